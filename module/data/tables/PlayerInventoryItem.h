#pragma once
// One kind of equipment the player carries into a hunt, and how much of it.

#include "module/data/tables/EquipmentIds.h"

#include <cstdint>
#include <memory>

/// A carried item; the hunt's controls make one button for each. A plain shared record: it draws nothing.
class PlayerInventoryItem {
public:
    /// A new record with both values set; the count is kept as given, 0 and negative values included.
    static std::shared_ptr<PlayerInventoryItem> createWithId(EquipmentIds itemId, int32_t count);
    /// Sets both values; answers true.
    bool initWithId(EquipmentIds itemId, int32_t count);

    EquipmentIds itemId = EquipmentIdNone;
    int32_t count = 0;

protected:
    PlayerInventoryItem() = default;
};
