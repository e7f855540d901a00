#pragma once
// The player levels at which harder zombie and hazard behaviours switch on, so that they arrive one by one.

/// Fixed player-level thresholds; compare the player's level with them.
class GameplayDifficultyInfo {
public:
    GameplayDifficultyInfo() = delete;

    /// Hazards may appear in hunts.
    static int levelWhenHazardsUnlock() { return 4; }
    /// Hazards appear in their normal number.
    static int levelWhenHazardsRaiseToNormalLevel() { return 5; }
    /// Random zombies are no longer one difficulty grade easier.
    static int levelWhenZombiesWalkNormalSpeed() { return 5; }
    static int levelWhenZombiesThrowWeapons() { return 7; }
    static int levelWhenZombiesStealBaits() { return 8; }
    static int levelWhenZombiesThrowWeaponsFaster() { return 9; }
    static int levelWhenZombiesEvadesToOtherDirection() { return 9; }
    /// Zombies may wear armour of the first grade.
    static int levelWhenZombieArmorLevel1Unlocks() { return 10; }
    /// Zombies wear armour at the normal rate.
    static int levelWhenZombieArmorsRaiseToNormalLevel() { return 12; }
    /// Zombies may wear armour of the second grade.
    static int levelWhenZombieArmorLevel2Unlocks() { return 13; }
};
