/*
 * Checks the equipment table and the upgrade prices that ItemsInfo serves. The first tests compare
 * whole rows, the fallback for ids without a row, the unlock levels that tie ammunition to its
 * gun, and the id predicates. The ItemsUpgradePrices tests then walk through upgrade levels,
 * including levels past the end of a price list. Expected names go through TextManager, so they
 * pin the text key and not the wording. The refill test also switches a shared DebugVariables
 * flag, which it has to set back.
 */
#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/ItemsInfo.h"

#include "module/util/DebugVariables.h"
#include "module/util/TextManager.h"

#include <gtest/gtest.h>

namespace {

std::string text(const std::string& key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

// One expected row. The two optional keys may be null, but nameKey may not, because it is always
// turned into a std::string.
struct EquipmentCase {
    int id;
    const char* saveId;
    int type;
    // Not unique: rows 8 and 15 are both "FreezerGun" and differ in id, saveId and type.
    const char* codeName;
    const char* nameKey;
    const char* gameplayKey; // null: the name
    const char* selectKey;   // null: the name
    const char* icon;
    const char* missionIcon;
    const char* effectKey;
    // An equipment id that can be looked up in the same table. The net gun, id 4, points to item
    // 11, and the freezer gun, id 8, points to item 15.
    int ammoItemId;
    bool unlimited;
    int unlockLevel, max1, max2, ammoPerUpgrade, baseAmmo, coinPrice, premiumPrice;
    const char* productId;
};

DATA_TEST(ItemsInfo, EquipmentRows)
{
    const EquipmentCase cases[] = {
        {0, "eB", 1, "HarpoonM1", "TEXT_EQUIPMENT_NORMAL_NAME_HARPOON_1", "TEXT_EQUIPMENT_GAMEPLAY_NAME_HARPOON_1",
            "TEXT_EQUIPMENT_SELECT_NAME_HARPOON_1", "equipment_icon_harpoon1.png", "mission_icon_harpoon_v1.png", "",
            -3, true, 0, 3, 3, 1, 0, 0, 0, ""},
        {1, "eC", 1, "HarpoonM2", "TEXT_EQUIPMENT_NORMAL_NAME_HARPOON_2", "TEXT_EQUIPMENT_GAMEPLAY_NAME_HARPOON_2",
            "TEXT_EQUIPMENT_SELECT_NAME_HARPOON_2", "equipment_icon_harpoon2.png", "mission_icon_harpoon_v2.png", "",
            -3, true, 15, 3, 3, 1, 0, 3500, 800, "product0051"},
        {4, "eD", 2, "NetGun", "TEXT_EQUIPMENT_NORMAL_NAME_NET_GUN", "TEXT_EQUIPMENT_GAMEPLAY_NAME_NET_GUN", nullptr,
            "equipment_icon_net_gun.png", "mission_icon_netgun.png", "", 11, false, 6, 4, 4, 4, 4, 300, 100, ""},
        {8, "eM", 2, "FreezerGun", "TEXT_EQUIPMENT_NORMAL_NAME_FREEZERGUN", nullptr, nullptr,
            "equipment_icon_freezegun.png", "mission_icon_freezergun.png", "", 15, false, 69, 4, 4, 4, 4, 25000, 800,
            "product0055"},
        {9, "eU", 2, "Tranquilizer", "TEXT_EQUIPMENT_NORMAL_NAME_TRANQUILIZER", nullptr, nullptr,
            "equipment_icon_tranquilizer.png", "mission_icon_tranquilizer.png", "", -3, false, 9, 4, 4, 2, 6, 1500, 500,
            ""},
        {10, "eV", 1, "HarpoonM3", "TEXT_EQUIPMENT_NORMAL_NAME_HARPOON_3", "TEXT_EQUIPMENT_GAMEPLAY_NAME_HARPOON_3",
            "TEXT_EQUIPMENT_SELECT_NAME_HARPOON_3", "equipment_icon_harpoon3.png", "mission_icon_harpoon_v3.png", "",
            -3, true, 47, 3, 3, 1, 0, 20000, 800, ""},
        {15, "eS", 5, "FreezerGun", "TEXT_CONSUMABLE_ICE_BALL", nullptr, nullptr, "equipment_icon_freezer_gun_ammo.png",
            "empty_popup.png", "TEXT_CONSUMABLE_FREEZER_BULLET_EFFECT", -3, false, 69, 0, 0, 1, 0, 0, 15, "product0039"},
        {17, "eG", 3, "NormalBait", "TEXT_EQUIPMENT_NORMAL_NAME_BAIT", nullptr, nullptr, "equipment_icon_bait.png",
            "empty_popup.png", "", -3, true, 0, 0, 0, 1, 0, 0, 0, ""},
        {21, "eK", 4, "FlyingTrap", "TEXT_EQUIPMENT_NORMAL_NAME_TESLA_TRAP", nullptr, nullptr,
            "equipment_icon_trap_flying.png", "mission_icon_flying_trap.png", "TEXT_CONSUMABLE_TRAP_FLYING_EFFECT", -3,
            false, 49, 4, 4, 1, 0, 10000, 30, "product0038"},
        {23, "eL", 6, "JetpackCity", "TEXT_EQUIPMENT_NORMAL_NAME_JETPACK_CITY", nullptr, nullptr,
            "equipment_icon_jetpack_city.png", "mission_icon_jetpack_city.png", "", -3, false, 46, 3, 3, 1, 0, 10000, 0,
            ""},
        {24, "eT", 4, "IronDrug", "TEXT_EQUIPMENT_NORMAL_NAME_IRON_DRUG", nullptr, nullptr,
            "equipment_icon_iron_drug.png", "empty_popup.png", "TEXT_CONSUMABLE_IRON_DRUG_EFFECT", -3, false, 10, 0, 0,
            1, 0, 0, 15, "product0033"},
    };
    for (const EquipmentCase& c : cases) {
        SCOPED_TRACE(c.id);
        const auto item = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(c.id));
        // Ends the test on a null pointer before the field checks dereference it.
        ASSERT_TRUE(item);
        // Resolved once because it is also the expected gameplay and select name wherever those
        // keys are null.
        const std::string name = text(c.nameKey);
        EXPECT_EQ(item->id, c.id);
        EXPECT_EQ(item->saveId, c.saveId);
        EXPECT_EQ(item->type, c.type);
        EXPECT_EQ(item->codeName, c.codeName);
        EXPECT_EQ(item->name, name);
        // The null test has to come before text(), since building a std::string from a null
        // pointer is undefined.
        EXPECT_EQ(item->gameplayName, c.gameplayKey ? text(c.gameplayKey) : name);
        EXPECT_EQ(item->selectName, c.selectKey ? text(c.selectKey) : name);
        EXPECT_EQ(item->icon, c.icon);
        EXPECT_EQ(item->missionIcon, c.missionIcon);
        // Compared as the raw key, unlike the names: the row holds the key itself and not its
        // translated text.
        EXPECT_EQ(item->effectTextKey, c.effectKey);
        EXPECT_EQ(item->ammoItemId, c.ammoItemId);
        EXPECT_EQ(item->unlimited, c.unlimited);
        EXPECT_EQ(item->unlockLevel, c.unlockLevel);
        EXPECT_EQ(item->maxUpgradeLevel1, c.max1);
        EXPECT_EQ(item->maxUpgradeLevel2, c.max2);
        EXPECT_EQ(item->ammoPerUpgrade, c.ammoPerUpgrade);
        EXPECT_EQ(item->baseAmmo, c.baseAmmo);
        EXPECT_EQ(item->coinPrice, c.coinPrice);
        EXPECT_EQ(item->premiumPrice, c.premiumPrice);
        EXPECT_EQ(item->premiumProductId, c.productId);
    }
}

DATA_TEST(ItemsInfo, IdsWithoutARowReadAsTheFirstHarpoonGun)
{
    // Covers gaps between rows, such as 3 and 13, as well as values below and above the table.
    for (int id : {-3, -1, 3, 6, 13, 16, 25, 26, 29, 1000}) {
        const auto item = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(id));
        // The object keeps the id that was asked for while the fields checked below come from the
        // first harpoon gun. Comparing ids therefore cannot reveal that the fallback was used, and
        // code that saves item->saveId would write "eB".
        EXPECT_EQ(item->id, id);
        EXPECT_EQ(item->saveId, "eB") << id;
        EXPECT_EQ(item->codeName, "HarpoonM1") << id;
        EXPECT_EQ(item->type, EquipmentTypeHarpoonGun) << id;
        EXPECT_TRUE(item->unlimited) << id;
    }
}

DATA_TEST(ItemsInfo, AmmunitionUnlocksWithItsGun)
{
    for (int gun : {4, 5, 7, 8}) {
        const auto item = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(gun));
        // Follows the gun's ammoItemId back into the table. For gun 8 this reaches item 15, and
        // both unlock at level 69. If the two levels drifted apart, a player could have one
        // without the other.
        EXPECT_EQ(ItemsInfo::infoWithEquipmentId(item->ammoItemId)->unlockLevel, item->unlockLevel) << gun;
    }
}

DATA_TEST(ItemsInfo, ValidAndWeaponIds)
{
    // The valid range is closed, from -1 to 24, and both ends are tested from each side. Valid
    // does not mean that a row exists: -1 passes here but reads as the first harpoon gun in the
    // lookup above.
    EXPECT_FALSE(ItemsInfo::isValidEquipment(-2));
    EXPECT_TRUE(ItemsInfo::isValidEquipment(-1));
    EXPECT_TRUE(ItemsInfo::isValidEquipment(24));
    EXPECT_FALSE(ItemsInfo::isValidEquipment(25));
    // A true answer does not promise a gun, as the "none" id and the freezer ammunition give it
    // too.
    EXPECT_TRUE(ItemsInfo::isWeaponWithItemId(EquipmentIdNone));
    EXPECT_TRUE(ItemsInfo::isWeaponWithItemId(EquipmentIdFreezerAmmo));
    EXPECT_FALSE(ItemsInfo::isWeaponWithItemId(static_cast<EquipmentIds>(16)));
    EXPECT_FALSE(ItemsInfo::isWeaponWithItemId(EquipmentIdBrainBait));
}

DATA_TEST(ItemsUpgradePrices, GeneralUpgrades)
{
    struct Case {
        int id;
        // Prices indexed by upgrade level, one array for each of the two separate upgrade tracks.
        // Id 22 shows why both are needed: the tracks agree until the last step, which costs 8000
        // on one and 10000 on the other.
        int track1[3];
        int track2[3];
    };
    const Case cases[] = {
        {1, {1500, 5000, 25000}, {1000, 4000, 20000}},
        {2, {15000, 20000, 150000}, {15000, 20000, 150000}},
        {22, {500, 1500, 8000}, {500, 1500, 10000}},
        {23, {10000, 15000, 150000}, {10000, 15000, 150000}},
        {0, {100, 300, 3500}, {250, 900, 4000}},
        {4, {100, 300, 3500}, {250, 900, 4000}},
    };
    for (const Case& c : cases) {
        const auto id = static_cast<EquipmentIds>(c.id);
        for (int level = 0; level <= 2; ++level) {
            EXPECT_EQ(ItemsInfo::generalUpgrade1PriceForItemId(id, level), c.track1[level]) << c.id << " " << level;
            EXPECT_EQ(ItemsInfo::generalUpgrade2PriceForItemId(id, level), c.track2[level]) << c.id << " " << level;
        }
        // Any other level, negative ones too, costs the last price.
        for (int level : {3, 7, -1}) {
            EXPECT_EQ(ItemsInfo::generalUpgrade1PriceForItemId(id, level), c.track1[2]) << c.id << " " << level;
            EXPECT_EQ(ItemsInfo::generalUpgrade2PriceForItemId(id, level), c.track2[2]) << c.id << " " << level;
        }
    }
}

DATA_TEST(ItemsUpgradePrices, AmmunitionUpgrades)
{
    struct Case {
        int id;
        // The first three columns belong to levels 0 to 2, and the fourth serves every other level
        // tested.
        int prices[4];
        const char* productIds[4];
    };
    const Case cases[] = {
        {5, {10, 20, 80, 240}, {"product0207", "product0208", "product0209", "product0210"}},
        {7, {20, 30, 90, 240}, {"product0213", "product0214", "product0215", "product0216"}},
        {8, {30, 50, 120, 280}, {"product0219", "product0220", "product0221", "product0222"}},
        {20, {30, 80, 160, 580}, {"product0201", "product0202", "product0203", "product0204"}},
        {21, {30, 80, 160, 580}, {"product0201", "product0202", "product0203", "product0204"}},
        {4, {20, 30, 120, 380}, {"product0201", "product0202", "product0203", "product0204"}},
        {0, {20, 30, 120, 380}, {"product0201", "product0202", "product0203", "product0204"}},
    };
    for (const Case& c : cases) {
        const auto id = static_cast<EquipmentIds>(c.id);
        for (int level : {0, 1, 2, 3, 9, -1}) {
            // Levels 3, 9 and -1 all map to the last column, so for id 5 they expect 240 and
            // "product0210". The lower bound matters, because -1 used directly would read before
            // the start of the array.
            const int column = level >= 0 && level <= 2 ? level : 3;
            EXPECT_EQ(ItemsInfo::ammoUpgradePriceForItemId(id, level), c.prices[column]) << c.id << " " << level;
            EXPECT_EQ(ItemsInfo::ammoUpgradeJewelProductID(id, level), c.productIds[column]) << c.id << " " << level;
            EXPECT_EQ(ItemsInfo::ammoUpgradeCurrencyTypeForItemId(id, level), CurrencyTypePremium);
        }
    }
}

DATA_TEST(ItemsUpgradePrices, RefillUpgrades)
{
    struct Case {
        int id;
        // The first two columns are paid in coins and the last two in premium currency, which is
        // why the numbers fall from 100000 to 120. The product ids are empty in the coin columns.
        int prices[4];
        const char* productIds[4];
    };
    const Case cases[] = {
        {7, {20000, 100000, 120, 400}, {"", "", "product0217", "product0218"}},
        {8, {30000, 100000, 120, 400}, {"", "", "product0223", "product0223"}},
        {21, {20000, 200000, 120, 400}, {"", "", "product0205", "product0206"}},
        {5, {10000, 60000, 120, 400}, {"", "", "product0211", "product0212"}},
        {20, {10000, 60000, 120, 400}, {"", "", "product0205", "product0206"}},
        {0, {10000, 60000, 120, 400}, {"", "", "product0205", "product0206"}},
    };
    for (const Case& c : cases) {
        const auto id = static_cast<EquipmentIds>(c.id);
        for (int level = 0; level <= 4; ++level) {
            // Capping at the top is enough because this loop starts at level 0. Level 4 expects
            // the same price and product as level 3.
            const int column = std::min(level, 3);
            EXPECT_EQ(ItemsInfo::refillTimeUpgradePriceForItemId(id, level), c.prices[column]) << c.id << " " << level;
            EXPECT_EQ(ItemsInfo::refillTimeUpgradeJewelProductID(id, level), c.productIds[column]) << c.id << " " << level;
            // The switch of currency after level 1 must match the point where the product ids
            // begin, or a price would be read in the wrong currency.
            EXPECT_EQ(ItemsInfo::refillTimeUpgradeCurrencyTypeForItemId(id, level),
                level <= 1 ? CurrencyTypeCoins : CurrencyTypePremium);
        }
    }
}

DATA_TEST(ItemsUpgradePrices, RefillIntervals)
{
    // A reference to the shared object, not a copy, so that setting the flag below reaches the
    // code that picks the interval.
    DebugVariables& debug = *DebugVariables::sharedVariables();
    struct Case {
        int id, level;
        float shortInterval, longInterval;
    };
    // The expected values fall by a fixed amount per level. For id 7 the short interval fits 1800
    // - 300 * level, giving 600 at level 4 and -300 at level 7. For id 5 it fits 1200 - 240 *
    // level, giving 240 at level 4. The long interval fits 3600 - 600 * level for both.
    const Case cases[] = {
        {5, 0, 1200, 3600}, {5, 4, 240, 1200}, {7, 4, 600, 1200}, {7, 7, -300, -600}, {8, 2, 720, 2400},
        {0, 1, 1500, 3000}, {20, 3, 900, 1800},
    };
    for (const Case& c : cases) {
        const auto id = static_cast<EquipmentIds>(c.id);
        // With realTimings on, the short interval is expected, and with it off the long one. The
        // flag is set before each query, so no row depends on what the previous one left behind.
        debug.realTimings = true;
        EXPECT_EQ(ItemsInfo::refillIntervalForItemId(id, c.level), c.shortInterval) << c.id << " " << c.level;
        debug.realTimings = false;
        EXPECT_EQ(ItemsInfo::refillIntervalForItemId(id, c.level), c.longInterval) << c.id << " " << c.level;
    }
    // The loop ends with the flag off. It belongs to a shared object, so leaving it that way would
    // give later tests in the same process the long intervals.
    debug.realTimings = true;
}

} // namespace
