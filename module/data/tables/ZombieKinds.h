#pragma once
// The id sets that describe a zombie kind and the traits a zombie record stores.

#include <cstdint>

/// A zombie kind: what the player owns, sees and is rewarded with. Families:
/// 1-25 regular (five per area), 26-29 special, 31-35 mysterious, 36-41 super, bosses 501, 521, 541 and
/// 560-980 in steps of 20, boss helpers 701, 881, 882, plutonium 3000-3004, elite 4000-4480 in steps
/// of 20, christmas 5000, 5010, 5020 and the christmas boss phases 5500, 5510.
enum ZombieIds : int32_t {
    ZombieIdNone = 0,
    ZombieIdFirstRegular = 1,
    ZombieIdLastRegular = 25,
    ZombieIdFirstSpecial = 26,
    ZombieIdLastSpecial = 29,
    ZombieIdFirstMysterious = 31,
    ZombieIdLastMysterious = 35,
    ZombieIdFirstSuper = 36,
    ZombieIdLastSuper = 41,
    ZombieIdBoss1 = 501,
    ZombieIdBoss2 = 521,
    ZombieIdBoss3 = 541,
    /// Bosses of the regular kinds 4 to 25: 560 + 20 x (kind - 4).
    ZombieIdBoss4 = 560,
    ZombieIdBoss25 = 980,
    ZombieIdBossHelper1 = 701,
    ZombieIdBossHelper2 = 881,
    ZombieIdBossHelper3 = 882,
    ZombieIdFirstPlutonium = 3000,
    ZombieIdLastPlutonium = 3004,
    /// Elite kind of regular kind k: 4000 + 20 x (k - 1).
    ZombieIdFirstElite = 4000,
    ZombieIdLastElite = 4480,
    ZombieIdChristmas1 = 5000,
    ZombieIdChristmas2 = 5010,
    ZombieIdChristmas3 = 5020,
    ZombieIdChristmasBoss1 = 5500,
    ZombieIdChristmasBoss2 = 5510,
};

/// Armour worn by a zombie; 0 none. 1-10 are the wooden (odd) and metal (even) armour of each area in the
/// order swamp, beach, snow, city, lagoon; 11 a second metal armour of the beach, 12 one without an area.
enum ArmorTypes : int32_t {
    ArmorTypeNone = 0,
    ArmorTypeSwampWood = 1,
    ArmorTypeSwampMetal = 2,
    ArmorTypeBeachWood = 3,
    ArmorTypeBeachMetal = 4,
    ArmorTypeSnowWood = 5,
    ArmorTypeSnowMetal = 6,
    ArmorTypeCityWood = 7,
    ArmorTypeCityMetal = 8,
    ArmorTypeLagoonWood = 9,
    ArmorTypeLagoonMetal = 10,
    ArmorTypeBeachSecondMetal = 11,
    ArmorTypeWithoutArea = 12,
};

/// A zombie's special feature; 0 none. Values above 3 belong to the random zombie groups.
enum ZombieSpecialFeatures : int32_t {
    ZombieSpecialFeatureNone = 0,
    ZombieSpecialFeatureStealsBait = 1,
    ZombieSpecialFeatureThrowsHammer = 2,
    ZombieSpecialFeatureThrowsHammerFast = 3,
};

/// A zombie's second feature; 0 none.
enum ZombieSecondSpecialFeatures : int32_t {
    ZombieSecondSpecialFeatureNone = 0,
    ZombieSecondSpecialFeatureEvadesToOtherDirection = 1,
};

/// Difficulty grade of a zombie; 0 means one is drawn when the zombie is spawned.
enum ZombieDifficyltyLevel : int32_t {
    ZombieDifficultyDrawn = 0,
};

/// Health grade of a zombie; 0 means one is drawn when the zombie is spawned.
enum ZombieHealthLevel : int32_t {
    ZombieHealthDrawn = 0,
};

/// How `ZombieInfoForGameplay::zombieCountWithZombieId` draws a count.
enum ZombieCountModifiers : int32_t {
    ZombieCountPlainDraw = 0,
    ZombieCountMinimum = 1,
    ZombieCountMaximum = 2,
    /// A draw that is halved half of the time.
    ZombieCountHalvedSometimes = 3,
    /// A draw that is halved most of the time.
    ZombieCountHalvedMostly = 4,
    /// A draw that turns a zero into one half of the time.
    ZombieCountZeroToOneSometimes = 5,
    ZombieCountMiddle = 6,
};

/// The boss number 1 to 25 of a boss kind (501, 521, 541, then 560 to 980 in steps of 20); 0 for any other kind.
constexpr int bossNumberForZombieId(int zombieId)
{
    switch (zombieId) {
    case ZombieIdBoss1: return 1;
    case ZombieIdBoss2: return 2;
    case ZombieIdBoss3: return 3;
    default:
        if (zombieId >= ZombieIdBoss4 && zombieId <= ZombieIdBoss25 && (zombieId - ZombieIdBoss4) % 20 == 0)
            return 4 + (zombieId - ZombieIdBoss4) / 20;
        return 0;
    }
}

/// The regular kind 1 to 25 of an elite kind (4000 + 20 x (kind - 1)); 0 for any other kind.
constexpr int regularKindForEliteZombieId(int zombieId)
{
    if (zombieId >= ZombieIdFirstElite && zombieId <= ZombieIdLastElite && (zombieId - ZombieIdFirstElite) % 20 == 0)
        return 1 + (zombieId - ZombieIdFirstElite) / 20;
    return 0;
}
