#pragma once
// One carried equipment slot of the hunt: a record the HUD's lists hold, never added to the scene. The usage
// group caps how many of its members may be out in the level at once.

#include "engine/render/Sprite.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <memory>

namespace engine {
class Label;
}

class InventoryItem : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<InventoryItem> createWithItemId(EquipmentIds itemId, int32_t count);
    bool initWithItemId(EquipmentIds itemId, int32_t count);

    /// The slot's icon at 102 of 255 (selected) or fully drawn.
    void selectItem();
    void deselectItem();

    EquipmentIds itemId = EquipmentIdNone;
    int32_t itemCount = 0;
    /// Uses taken from the slot that are still out in the level.
    int32_t pendingUseCount = 0;
    /// -1 unlimited.
    int32_t maxPendingUses = 0;
    int32_t usageGroup = 0;
    bool isWeapon = false, isBait = false, isSpecialItem = false;
    std::shared_ptr<engine::Sprite> itemIcon;
    std::weak_ptr<engine::Label> linkedLabel;

protected:
    InventoryItem() = default;
};
