#pragma once
// One reward entry: what a reward popup or the long-range award hands out.

#include <cstdint>
#include <string>

#include "module/util/Json.h"

/// A reward entry: its type (0 one plant resource, 1 all plant resources, 2 zombies of a kind, 3 a zombie
/// bag, 4 an item, 5 an accessory, 6 coins, 7 a collectible piece, 8 player level, 9 premium currency).
struct QVStoreData {
    int32_t type = 0;
    int32_t subType = -1;
    int32_t num = 1;
    /// Zombie quality and level for zombie rewards.
    int32_t quality = 1;
    int32_t level = 1;
    /// Row id, limit and draw weight of the popup table the entry came from.
    int32_t entryId = 0;
    bool valid = true;
    int32_t limit = 0;
    float weight = 0;
    std::string icon;
    std::string text;
    float iconScale = 1.0f;

    /// The special-zombie part id (5 to 8) of a piece entry's sub type 0 to 3; any other sub type gives 5.
    /// The long-range award and the lucky-draw popup share it.
    static int32_t zombieChipIdBySubType(int32_t subType);
    /// Sets the entry's icon frame (and its scale where the kind has one) for the type and sub type.
    const std::string& initProductName(int32_t type, int32_t subType);
    /// Fills the entry from a server list's object: "type", then each other key only when present
    /// ("mask" overrides "level"); then the icon.
    void json_to(const json11::Json& json);
    /// The entry's display text; empty for types without one. An item entry also takes the item scale.
    std::string getDescription();
};
