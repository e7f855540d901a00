#pragma once
// The design data of one accessory: what the player wears, two ships, and items that are only won.

#include "engine/base/Geometry.h"
#include "module/data/tables/AccessoryIds.h"
#include "module/data/tables/CurrencyTypes.h"

#include <cstdint>
#include <string>
#include <vector>

/// One accessory, built by `ItemsInfo::accessoryInfoWithId`. The player data sums the bonuses of every
/// owned accessory; the hunt effect comes only from the worn one.
struct AccessoryInfo {
    AccessoryIds id = AccessoryIdNone;
    std::string saveId;
    std::string name;
    /// Label in the accessory selection roll.
    std::string selectName;
    /// Name under which purchases are reported to analytics.
    std::string codeName;
    std::string tabIcon;
    std::string missionIcon;
    std::vector<std::string> sprites;
    /// Fraction added to the value of the coins dropped in the hunt.
    float increaseCoins = 0.0f;
    /// Fraction added to the production of the home-base plants.
    float increaseHomeProduction = 0.0f;
    int32_t increaseProductCountAllThemes = 0;
    int32_t increaseProductCountSwamp = 0;
    int32_t increaseProductCountBeach = 0;
    int32_t increaseProductCountSnow = 0;
    int32_t increaseProductCountCity = 0;
    int32_t increaseProductCountLagoon = 0;
    int32_t increaseZombieCount = 0;
    float increaseBossDroidCoolDown = 0.0f;
    float increaseStunTimeReduce = 0.0f;
    float increaseHighQualityZombie = 0.0f;
    int32_t increaseHomelandPlayerHP = 0;
    float increaseHarpoonPower = 0.0f;
    float increaseJetpackThrust = 0.0f;
    /// While owned, damage per hit is at most 1.
    bool capsDamage = false;
    /// The worn accessory's blood sucking in the hunt: the chance of a hit to heal, and the points healed.
    float huntEffectValue = 0.0f;
    int32_t huntEffectKind = 0;
    int32_t price = 0;
    CurrencyTypes currency = CurrencyTypeNotForSale;
    /// Chosen as the player's ship; never worn, left out of the roll and the counts.
    bool isShip = false;
    /// Listed and counted only once owned.
    bool rewardOnly = false;
    /// Accessory lists are sorted by it, lowest first.
    int32_t sortOrder = 0;
    std::string premiumProductId;
    /// Clip rectangles of the shop's mannequin under the accessory; the first is used, none leaves it whole.
    std::vector<engine::Rect> mannequinClipRects;
    /// Worn by the shop's mannequin; false shows only the accessory's own pictures.
    bool showsMannequin = true;
    /// Given on the game's social page, not sold.
    bool socialPage = false;
};
