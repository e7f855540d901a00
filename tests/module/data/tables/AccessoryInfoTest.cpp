/*
 * Checks the accessory table that ItemsInfo::accessoryInfoWithId serves against expectations
 * written out by hand. The tests fetch an info object through the accessory helper and compare its
 * fields: whole rows first, then bonus values, mission icons and finally ids that have no row.
 * Expected names are looked up by key through TextManager at run time, so the tests pin which text
 * a row uses and not its wording.
 */
#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"

#include "module/util/TextManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::string text(const std::string& key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

/// The select name a key gives in English: its text, or the name when the key has no text.
std::string selectName(const std::string& key, const std::string& name)
{
    // An empty result and an echo of the key both count as having no text. Row 16 uses one key for
    // both names, so it must end up with the plain name whichever branch is taken.
    const std::string value = text(key);
    return value.empty() || value == key ? name : value;
}

// The cast lets the tests use plain numbers, including ids such as 43 or -1 that have no row.
std::shared_ptr<AccessoryInfo> accessory(int id)
{
    return ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(id));
}

DATA_TEST(AccessoryInfo, Rows)
{
    struct Case {
        int id;
        // Does not follow the order of the ids: 31 has "ak" while 32 has "aS", so it cannot be
        // worked out from the id.
        const char* saveId;
        const char* nameKey;
        const char* selectKey;
        const char* codeName;
        const char* tabIcon;
        // Compared as a whole vector, so both the number and the order of the pictures count. Row
        // 5 needs the hat before the moustache.
        std::vector<std::string> sprites;
        // A price of 0 does not imply rewardOnly: rows 19, 31, 36 and 42 cost 0 and still expect
        // that flag to be false.
        int price, currency, sortOrder;
        const char* productId;
        bool ship, rewardOnly;
    };
    const Case cases[] = {
        {1, "aC", "TEXT_ACCESSORY_NORMAL_NAME_HUNTING_HAT", "TEXT_ACCESSORY_SELECT_NAME_HUNTING_HAT", "HuntingHat",
            "accessories_huntinghat_tab.png", {"accessories_huntinghat.png"}, 10000, 0, 2, "", false, false},
        {5, "aF", "TEXT_ACCESSORY_NORMAL_NAME_CHEF_HAT", "TEXT_ACCESSORY_SELECT_NAME_CHEF_HAT", "ChefHat",
            "accessories_cook_hat_tab.png", {"accessories_cook_hat.png", "accessories_cook_moustaches.png"}, 500, 1, 13,
            "product0002", false, false},
        {16, "aX", "TEXT_ACCESSORY_NORMAL_NAME_STALKER", "TEXT_ACCESSORY_NORMAL_NAME_STALKER", "RewardAccessoryStalker",
            "accessories_stalker_tab.png", {"accessories_stalker.png"}, 0, 0, 50, "", false, true},
        {19, "aa", "TEXT_ACCESSORY_NORMAL_NAME_MASTER_BAITER", "TEXT_ACCESSORY_NORMAL_NAME_MASTER_BAITER",
            "RewardAccessorySausage", "accessories_sausage_tab.png", {"accessories_sausage.png"}, 0, 0, 53, "", false,
            false},
        {25, "ad", "TEXT_ACCESSORY_NORMAL_NAME_SHIP_3", "TEXT_ACCESSORY_NORMAL_NAME_SHIP_3", "RewardAccessoryShip3",
            "accessories_ship_3_tab.png", {"accessories_ship_3.png"}, 0, 0, 56, "", true, true},
        {29, "ai", "TEXT_ACCESSORY_NORMAL_NAME_MUTANT", "TEXT_ACCESSORY_NORMAL_NAME_MUTANT", "RewardAccessoryMutant",
            "accessories_mutant_tab.png", {"accessories_mutant.png"}, 1100, 1, 22, "", false, false},
        {31, "ak", "TEXT_ACCESSORY_NORMAL_NAME_PUMPKIN", "TEXT_ACCESSORY_SELECT_NAME_PUMPKIN", "Pumpkin",
            "accessories_pumpkin_tab.png", {"accessories_pumpkin.png"}, 0, -1, 0, "product0023", false, false},
        {32, "aS", "TEXT_ACCESSORY_NORMAL_NAME_REINDEER", "TEXT_ACCESSORY_SELECT_NAME_TANG_SUIT", "reindeer",
            "accessories_reindeer_tab.png", {"accessories_reindeer.png"}, 1200, 1, 20, "product0022", false, false},
        {36, "aW", "TEXT_ACCESSORY_NORMAL_NAME_CLOWN", "TEXT_ACCESSORY_SELECT_NAME_TANG_SUIT", "Clown",
            "accessories_Clown_tab.png", {"accessories_Clown.png"}, 0, -1, 21, "", false, false},
        {42, "ar", "TEXT_ACCESSORY_NORMAL_NAME_MOUSE", "TEXT_ACCESSORY_SELECT_NAME_MOUSE", "Mouse",
            "accessories_mouse_tab.png", {"accessories_mouse.png"}, 0, -1, 29, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto info = accessory(c.id);
        // Stops the test here on a null pointer, because the checks below dereference info.
        ASSERT_TRUE(info);
        EXPECT_EQ(info->id, c.id);
        EXPECT_EQ(info->saveId, c.saveId);
        EXPECT_EQ(info->name, text(c.nameKey));
        // Takes the fallback from info->name, which the line above has just compared with the name
        // key's text.
        EXPECT_EQ(info->selectName, selectName(c.selectKey, info->name));
        EXPECT_EQ(info->codeName, c.codeName);
        EXPECT_EQ(info->tabIcon, c.tabIcon);
        EXPECT_EQ(info->sprites, c.sprites);
        EXPECT_EQ(info->price, c.price);
        EXPECT_EQ(info->currency, c.currency);
        EXPECT_EQ(info->sortOrder, c.sortOrder);
        EXPECT_EQ(info->premiumProductId, c.productId);
        EXPECT_EQ(info->isShip, c.ship);
        EXPECT_EQ(info->rewardOnly, c.rewardOnly);
    }
}

DATA_TEST(AccessoryInfo, EachRowGivesItsOneBonus)
{
    // Exact comparison works for values held as the same float literal. The f suffix matters: 0.05
    // as a double differs from 0.05f, and the check would fail without it.
    EXPECT_EQ(accessory(1)->increaseCoins, 0.05f);
    EXPECT_EQ(accessory(12)->increaseCoins, 0.15f);
    EXPECT_EQ(accessory(4)->increaseProductCountSwamp, 5);
    EXPECT_EQ(accessory(13)->increaseProductCountBeach, 5);
    EXPECT_EQ(accessory(10)->increaseProductCountSnow, 5);
    EXPECT_EQ(accessory(15)->increaseProductCountCity, 5);
    EXPECT_EQ(accessory(28)->increaseProductCountLagoon, 5);
    // The bonus for all themes stays in a field of its own and is not spread over the themes, so
    // the swamp field of the same accessory still reads 0.
    EXPECT_EQ(accessory(31)->increaseProductCountAllThemes, 5);
    EXPECT_EQ(accessory(31)->increaseProductCountSwamp, 0);
    EXPECT_EQ(accessory(42)->increaseZombieCount, 1);
    EXPECT_EQ(accessory(22)->increaseBossDroidCoolDown, 0.2f);
    EXPECT_EQ(accessory(24)->increaseStunTimeReduce, 0.5f);
    EXPECT_EQ(accessory(26)->increaseHighQualityZombie, 0.02f);
    EXPECT_EQ(accessory(30)->increaseHomelandPlayerHP, 5);
    EXPECT_EQ(accessory(33)->increaseHarpoonPower, 2.0f);
    EXPECT_EQ(accessory(39)->increaseJetpackThrust, 0.05f);
    EXPECT_EQ(accessory(35)->increaseHomeProduction, 0.2f);
    EXPECT_TRUE(accessory(36)->capsDamage);
    EXPECT_FALSE(accessory(35)->capsDamage);
    // Carries two effects at once, a coin bonus of 0.05 and a hunt effect of kind 1 with value
    // 0.3.
    const auto vampire = accessory(41);
    EXPECT_EQ(vampire->increaseCoins, 0.05f);
    EXPECT_EQ(vampire->huntEffectValue, 0.3f);
    EXPECT_EQ(vampire->huntEffectKind, 1);
    // Has a row but none of the bonuses checked here, so these fields must read zero.
    const auto none = accessory(16);
    EXPECT_EQ(none->increaseCoins, 0.0f);
    EXPECT_EQ(none->increaseZombieCount, 0);
    EXPECT_EQ(none->huntEffectKind, 0);
}

DATA_TEST(AccessoryInfo, MissionIcons)
{
    EXPECT_EQ(accessory(9)->missionIcon, "mission_icon_wintercap.png");
    EXPECT_EQ(accessory(10)->missionIcon, "mission_icon_cowboyhat.png");
    // Id 0 has no row, so this is the default icon. Unlike the name and saveId, missionIcon is not
    // empty by default.
    EXPECT_EQ(accessory(0)->missionIcon, "mission_icon_cowboyhat.png");
}

DATA_TEST(AccessoryInfo, IdsWithoutARowKeepTheDefaults)
{
    // 0 and 43 lie right next to the tested rows 1 and 42, while -1 and 100 lie further out. Each
    // gives a real object that keeps the requested id, so a missing row shows in the empty saveId
    // and not in a null pointer.
    for (int id : {0, 43, -1, 100}) {
        SCOPED_TRACE(id);
        const auto info = accessory(id);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->id, id);
        EXPECT_EQ(info->saveId, "");
        EXPECT_EQ(info->name, "");
        EXPECT_EQ(info->selectName, "");
        EXPECT_EQ(info->currency, CurrencyTypeCoins);
        EXPECT_EQ(info->price, 0);
        EXPECT_EQ(info->sortOrder, 0);
        EXPECT_TRUE(info->sprites.empty());
    }
}

} // namespace
