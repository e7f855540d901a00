/*
 * Checks what the product side knows about a zombie id: its stock thresholds, theme and machine
 * pictures, the level at which it unlocks, and its display name. The three lookups are tested
 * apart because they cover different sets of ids and answer unknown ones differently, with a
 * default record, level 0 or an empty name. None of them signals a missing kind through null.
 */
#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/ZombieInfoForProducts.h"

#include "module/util/TextManager.h"

#include <gtest/gtest.h>

namespace {

// Resolves the expected key at run time, so the name test holds whatever text the key currently
// maps to.
std::string text(const std::string& key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

struct ProductCase {
    int zombieId;
    int actorTemplate;
    // Limits for a low and a high stock. They may be equal, as in the row of kind 25 with 1 and 1,
    // which leaves no range between them.
    int few, many;
    int theme;
    bool mysterious;
    const char* head;
    const char* greyHead;
    // Mysterious kind 33 has no separate machine icons: its head picture fills all three icon
    // columns.
    const char* icon;
    const char* iconGrey;
    // Empty for kinds without a green icon, among them the boss and elite rows here and regular
    // kind 17.
    const char* iconGreen;
};

DATA_TEST(ZombieInfoForProducts, Rows)
{
    // Bosses and elites borrow the pictures of a regular kind but not always its limits: 4060
    // shows the head of kind 4, yet has 1 and 3 where kind 4 has 2 and 4. The template can also
    // differ from the one used for gameplay: kind 36 has 12 here and 67 there. A default record
    // carries template 12 as well, so only theme 8 and the missing icons set it apart from kind 1.
    const ProductCase cases[] = {
        {1, 12, 4, 6, 0, false, "zombie_head_1.png", "zombie_head_1_grey.png", "zombie_icon_1_on_machine.png",
            "zombie_icon_1_on_machine_grey.png", "zombie_icon_1_on_machine_green.png"},
        {4, 20, 2, 4, 0, false, "zombie_head_4.png", "zombie_head_4_grey.png", "zombie_icon_4_on_machine.png",
            "zombie_icon_4_on_machine_grey.png", "zombie_icon_4_on_machine_green.png"},
        {5, 21, 2, 2, 0, false, "zombie_head_5.png", "zombie_head_5_grey.png", "zombie_icon_5_on_machine.png",
            "zombie_icon_5_on_machine_grey.png", "zombie_icon_5_on_machine_green.png"},
        {16, 32, 4, 6, 3, false, "zombie_head_16.png", "zombie_head_16_grey.png", "zombie_icon_16_on_machine.png",
            "zombie_icon_16_on_machine_grey.png", "zombie_icon_16_on_machine_green.png"},
        {17, 33, 4, 6, 3, false, "zombie_head_17.png", "zombie_head_17_grey.png", "zombie_icon_17_on_machine.png",
            "zombie_icon_17_on_machine_grey.png", ""},
        {24, 40, 1, 3, 4, false, "zombie_head_24.png", "zombie_head_24_grey.png", "zombie_icon_24_on_machine.png",
            "zombie_icon_24_on_machine_grey.png", "zombie_icon_24_on_machine_green.png"},
        {25, 41, 1, 1, 4, false, "zombie_head_25.png", "zombie_head_25_grey.png", "zombie_icon_25_on_machine.png",
            "zombie_icon_25_on_machine_grey.png", "zombie_icon_25_on_machine_green.png"},
        {26, 110, 4, 6, 0, false, "zombie_head_101.png", "zombie_head_101_grey.png", "zombie_icon_101_on_machine.png",
            "zombie_icon_101_on_machine_grey.png", "zombie_icon_101_on_machine_green .png"},
        {29, 113, 4, 6, 3, false, "zombie_head_104.png", "zombie_head_104_grey.png", "zombie_icon_104_on_machine.png",
            "zombie_icon_104_on_machine_grey.png", "zombie_icon_104_on_machine_green .png"},
        {33, 107, 1, 1, 2, true, "zombie_head_Mysterious_3.png", "zombie_head_Mysterious_3_grey.png",
            "zombie_head_Mysterious_3.png", "zombie_head_Mysterious_3.png", "zombie_head_Mysterious_3.png"},
        {36, 12, 1, 1, 0, false, "zombie_head_special_1.png", "zombie_head_1_grey.png", "zombie_icon_1_on_machine.png",
            "zombie_icon_1_on_machine_grey.png", ""},
        {41, 22, 1, 1, 0, false, "zombie_head_special_6.png", "zombie_head_11_grey.png", "zombie_icon_11_on_machine.png",
            "zombie_icon_11_on_machine_grey.png", ""},
        {501, 42, 4, 6, 0, false, "zombie_head_1.png", "zombie_head_1_grey.png", "zombie_icon_1_on_machine.png",
            "zombie_icon_1_on_machine_grey.png", ""},
        {560, 45, 1, 3, 0, false, "zombie_head_4.png", "zombie_head_4_grey.png", "zombie_icon_4_on_machine.png",
            "zombie_icon_4_on_machine_grey.png", ""},
        {4000, 80, 4, 6, 0, false, "zombie_head_1.png", "zombie_head_1_grey.png", "zombie_icon_1_on_machine.png",
            "zombie_icon_1_on_machine_grey.png", ""},
        {4060, 83, 1, 3, 0, false, "zombie_head_4.png", "zombie_head_4_grey.png", "zombie_icon_4_on_machine.png",
            "zombie_icon_4_on_machine_grey.png", ""},
        {4080, 84, 1, 1, 0, false, "zombie_head_5.png", "zombie_head_5_grey.png", "zombie_icon_5_on_machine.png",
            "zombie_icon_5_on_machine_grey.png", ""},
        {4480, 104, 1, 1, 4, false, "zombie_head_25.png", "zombie_head_25_grey.png", "zombie_icon_25_on_machine.png",
            "zombie_icon_25_on_machine_grey.png", ""},
        {5000, 114, 2, 4, 6, false, "zombie_head_8.png", "zombie_head_8_grey.png", "zombie_icon_8_on_machine.png",
            "zombie_icon_8_on_machine_grey.png", "zombie_icon_8_on_machine_green.png"},
        {5510, 118, 4, 6, 6, false, "zombie_head_7.png", "zombie_head_7_grey.png", "zombie_icon_7_on_machine.png",
            "zombie_icon_7_on_machine_grey.png", "zombie_icon_7_on_machine_green.png"},
        // Kinds without a row keep the defaults.
        {521, 12, 4, 8, 8, false, "gameplay_end_no_zombies_icon.png", "", "", "", ""},
        {0, 12, 4, 8, 8, false, "gameplay_end_no_zombies_icon.png", "", "", "", ""},
        {3000, 12, 4, 8, 8, false, "gameplay_end_no_zombies_icon.png", "", "", "", ""},
        {-7, 12, 4, 8, 8, false, "gameplay_end_no_zombies_icon.png", "", "", "", ""},
    };
    for (const ProductCase& c : cases) {
        SCOPED_TRACE(c.zombieId);
        const auto info = ZombieInfoForProducts::infoWithZombieId(static_cast<ZombieIds>(c.zombieId));
        // Even -7 must produce a record, and the checks below dereference it.
        ASSERT_TRUE(info);
        // The requested id is kept in a default record too, so a matching id does not prove that a
        // row was found.
        EXPECT_EQ(info->zombieId, c.zombieId);
        EXPECT_EQ(info->actorTemplate, c.actorTemplate);
        EXPECT_EQ(info->fewStoredThreshold, c.few);
        EXPECT_EQ(info->manyStoredThreshold, c.many);
        EXPECT_EQ(info->theme, c.theme);
        EXPECT_EQ(info->isMysterious, c.mysterious);
        EXPECT_EQ(info->headPicture, c.head);
        EXPECT_EQ(info->greyHeadPicture, c.greyHead);
        EXPECT_EQ(info->machineIcon, c.icon);
        EXPECT_EQ(info->machineIconGrey, c.iconGrey);
        EXPECT_EQ(info->machineIconGreen, c.iconGreen);
    }
}

DATA_TEST(ZombieInfoForProducts, UnlockLevels)
{
    // Level 0 is ambiguous: it is the answer for kind 1 and also for the unknown id 9999. Elites
    // and bosses can share a regular kind's level, as 4020 does with kind 2 (level 4), and 4480
    // and 980 with kind 25 (level 81). Levels do not rise with the id, since 13 unlocks at 33 and
    // 12 at 36. Id 521 has a level although its product record is the default one.
    const std::pair<int, int> cases[] = {
        {1, 0}, {4000, 0}, {36, 0}, {701, 0}, {0, 0}, {9999, 0}, {2, 4}, {4020, 4}, {501, 10}, {521, 10}, {541, 10},
        {3004, 10}, {4, 12}, {5510, 12}, {31, 20}, {13, 33}, {12, 36}, {33, 46}, {34, 68}, {25, 81}, {980, 81},
        {4480, 81}, {35, 82}, {26, 82}, {29, 100},
    };
    for (const auto& [zombieId, level] : cases)
        EXPECT_EQ(ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(static_cast<ZombieIds>(zombieId)), level)
            << zombieId;
}

DATA_TEST(ZombieInfoForProducts, Names)
{
    // The number in the key is worked out per group: 26 becomes 26 + 75 = 101, 35 becomes 35 - 30
    // = 5, 41 becomes 41 - 35 = 6, and boss 541 becomes 41 / 20 + 1 = 3 in whole numbers. Kind 41
    // has its own super name here, whereas its card shows the name of kind 6.
    const std::pair<int, const char*> keys[] = {
        {1, "TEXT_ZOMBIE_NAME_1"}, {25, "TEXT_ZOMBIE_NAME_25"}, {26, "TEXT_ZOMBIE_NAME_101"},
        {29, "TEXT_ZOMBIE_NAME_104"}, {31, "TEXT_ZOMBIE_NAME_MYSTERIOUS_1"}, {35, "TEXT_ZOMBIE_NAME_MYSTERIOUS_5"},
        {41, "TEXT_SUPER_ZOMBIE_NAME_6"}, {501, "TEXT_BOSS_CARD_NAME_1"}, {541, "TEXT_BOSS_CARD_NAME_3"},
        {560, "TEXT_BOSS_CARD_NAME_4"}, {980, "TEXT_BOSS_CARD_NAME_25"},
    };
    for (const auto& [zombieId, key] : keys)
        EXPECT_EQ(ZombieInfoForProducts::zombieNameWithId(static_cast<ZombieIds>(zombieId)), text(key)) << zombieId;
    // These names are fixed strings and do not go through the text manager, so they stay the same
    // in every language.
    EXPECT_EQ(ZombieInfoForProducts::zombieNameWithId(ZombieIds(3000)), "plutonium swamp");
    EXPECT_EQ(ZombieInfoForProducts::zombieNameWithId(ZombieIds(3004)), "plutonium lagoon");
    // An empty name does not mean that the id is unknown: 4000 and 5000 have product rows, yet no
    // name. Code that shows names has to handle the empty string.
    for (int zombieId : {0, 30, 4000, 5000, 5500, 701, 570})
        EXPECT_EQ(ZombieInfoForProducts::zombieNameWithId(static_cast<ZombieIds>(zombieId)), "") << zombieId;
}

} // namespace
