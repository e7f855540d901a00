#pragma once
// The design data of the player's equipment, with the upgrade prices, the combat values of guns,
// harpoons and jetpacks, and the accessories. Every call builds a fresh record; nothing is cached.

#include "module/data/tables/AccessoryIds.h"
#include "module/data/tables/CurrencyTypes.h"
#include "module/data/tables/EquipmentIds.h"

#include <cstdint>
#include <memory>
#include <string>

struct AccessoryInfo;
struct HarpoonInfo;
struct JetpackInfo;
struct WeaponInfo;

/// One equipment item: save id, localised names, pictures, kind, unlock level, upgrade caps, ammunition
/// rule and prices. The builder depends only on its argument and the loaded text table, so callers may
/// use it inside sort comparisons.
class ItemsInfo {
public:
    /// The record of an id; ids without a row read as id 0's row and keep the asked id.
    static std::shared_ptr<ItemsInfo> infoWithEquipmentId(EquipmentIds id);
    /// True for -1 to 24.
    static bool isValidEquipment(int value);
    /// True for every id below 16, negative ids included: the guns and their ammunition.
    static bool isWeaponWithItemId(EquipmentIds id);

    /// Price of the next first-track level of a harpoon gun or jetpack.
    static int32_t generalUpgrade1PriceForItemId(EquipmentIds id, int level);
    /// Price of the next second-track level of a harpoon gun or jetpack.
    static int32_t generalUpgrade2PriceForItemId(EquipmentIds id, int level);
    /// Currency of an ammunition-capacity upgrade: always the premium currency.
    static CurrencyTypes ammoUpgradeCurrencyTypeForItemId(EquipmentIds id, int level);
    /// Premium price of the next ammunition-capacity level.
    static int32_t ammoUpgradePriceForItemId(EquipmentIds id, int level);
    /// Server product id of that upgrade.
    static std::string ammoUpgradeJewelProductID(EquipmentIds id, int level);
    /// Currency of a refill-rate upgrade: coins up to level 1, then the premium currency.
    static CurrencyTypes refillTimeUpgradeCurrencyTypeForItemId(EquipmentIds id, int level);
    /// Price of the next refill-rate level, in the currency above.
    static int32_t refillTimeUpgradePriceForItemId(EquipmentIds id, int level);
    /// Server product id of that upgrade; empty for the coin levels.
    static std::string refillTimeUpgradeJewelProductID(EquipmentIds id, int level);
    /// Seconds between two automatic refills at a refill level; not bounded below.
    static float refillIntervalForItemId(EquipmentIds id, int refillLevel);

    /// The projectile of a gun; guns 5 and 8 grow with the player's upgrade levels.
    static std::shared_ptr<WeaponInfo> weaponInfoById(EquipmentIds id);
    /// The same record; the flag has no effect.
    static std::shared_ptr<WeaponInfo> weaponInfoById(EquipmentIds id, bool flag);
    /// The shot of a harpoon gun at its power level (level1) and range level (level2).
    static std::shared_ptr<HarpoonInfo> harpoonInfoWithId(EquipmentIds id, int level1, int level2);
    /// The shot of a harpoon gun in the long-range mode, from the player's long-range progress.
    static std::shared_ptr<HarpoonInfo> harpoonInfLonge(EquipmentIds id);
    /// The jetpack at its thrust level (level1) and fuel level (level2).
    static std::shared_ptr<JetpackInfo> jetpackInfoWithGeneralLevel1(int level1, int level2);
    /// The city jetpack at its thrust and fuel levels.
    static std::shared_ptr<JetpackInfo> jetpackCityInfoWithGeneralLevel1(int level1, int level2);
    /// The jetpack in the long-range mode, from the player's long-range progress.
    static std::shared_ptr<JetpackInfo> jetpackInfoLonge();

    /// The record of an accessory; ids without a row keep the defaults.
    static std::shared_ptr<AccessoryInfo> accessoryInfoWithId(AccessoryIds id);

    EquipmentTypes type = EquipmentTypeNone;
    EquipmentIds id = EquipmentIdNone;
    /// The item's two-letter id in the player data and in server grants.
    std::string saveId;
    std::string name;
    std::string gameplayName;
    /// Label in the equipment selection roll.
    std::string selectName;
    /// Name in analytics and event texts.
    std::string codeName;
    std::string icon;
    std::string missionIcon;
    /// Text key (not localised) of a consumable's effect description.
    std::string effectTextKey;
    /// The ammunition stock that refills this gun.
    EquipmentIds ammoItemId = EquipmentIdNone;
    /// The harpoon guns and the brain bait never run out.
    bool unlimited = false;
    /// Player level from which the item is offered; gear lists sort by it.
    int32_t unlockLevel = 0;
    /// Cap of the first upgrade track: harpoon power, ammunition capacity, jetpack thrust.
    int32_t maxUpgradeLevel1 = 0;
    /// Cap of the second upgrade track: harpoon range, refill rate, jetpack fuel.
    int32_t maxUpgradeLevel2 = 0;
    /// Ammunition capacity added per level of the first track.
    int32_t ammoPerUpgrade = 0;
    /// Ammunition capacity at level 0, and the stock of a newly added item.
    int32_t baseAmmo = 0;
    int32_t coinPrice = 0;
    int32_t premiumPrice = 0;
    /// Server product id of a premium-currency purchase; empty when none.
    std::string premiumProductId;

protected:
    ItemsInfo() = default;
};
