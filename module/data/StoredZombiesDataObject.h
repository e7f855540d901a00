#pragma once
// One caught zombie in the player's storage.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

/// A stored zombie: kind, quality 1-5, attribute, level 1-10, plant, experience, skills and stat bonuses.
struct StoredZombiesDataObject {
    /// 1 for every record made.
    int32_t storedMark = 1;
    /// Unique within a run only; given from GameData's serial counter when stored or restored.
    int32_t serial = 0;
    int32_t zombieId = 0;
    int32_t quality = 1;
    /// 0 to 4.
    int32_t attribute = 0;
    /// 1 to 10.
    int32_t level = 1;
    /// The home-base plant the zombie works in (0 to 4), -1 for none.
    int32_t plant = -1;
    /// 0 to 65535.
    int32_t experience = 0;
    /// One skill for quality 4, two for quality 5.
    std::vector<int32_t> skills;
    /// Home-plant bonuses raised by the skills; rebuilt from them on restore.
    std::array<float, 18> statBonus{};
    /// The current strengthening target (`GetCurrentUpgradeZombieId` reads it).
    bool selected = false;
    /// The zombie list's mark: its row is selected, or, on a food pack's first zombie, the pack is chosen as food
    /// (the automatic food choice sets it too). Not saved.
    bool listSelected = false;
    /// The zombie list's mark: the row shows the zombie at work in a plant (not saved).
    bool atPlant = false;
};

using StoredZombiePtr = std::shared_ptr<StoredZombiesDataObject>;
