/*
 * Checks the gameplay record of a zombie, which can be created from an actor template or from a
 * zombie id that is first mapped to a template. The template decides the kind, pictures, laugh and
 * traits, while the caller's feature, armour, difficulty and health values are stored alongside.
 * Further tests cover reusing a record for another template, the random body variant of one
 * template, and the armour table. Most cases are table rows of plain ints that are cast to the
 * enums at the call.
 */
#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/ZombieInfoForGameplay.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TemplateCase {
    int actorTemplate;
    int zombieId;
    // The id under which the zombie is stored, which can differ from zombieId. Boss 501 and elite
    // 4000 are both stored as kind 1, while 5510 is stored as itself.
    int storedZombieId;
    const char* picture;
    // Not always the coloured picture's name with a suffix: template 119 pairs special picture 6
    // with the white picture of 11. Both names therefore need their own column.
    const char* whitePicture;
    const char* laugh;
};

DATA_TEST(ZombieInfoForGameplay, TemplatesGiveKindsPicturesAndLaughs)
{
    // Several templates may share a kind and still differ in looks: 0, 2 and 120 give kind 1 with
    // picture 1_1, while 12 gives kind 1 with picture 1_2. Template 74 has the placeholder picture
    // in both columns.
    const TemplateCase cases[] = {
        {0, 1, 1, "zombie_end_screen_1_1.png", "zombie_end_screen_1_1_white.png", "vo_zombie_laugh_yellow_01.aifc"},
        {2, 1, 1, "zombie_end_screen_1_1.png", "zombie_end_screen_1_1_white.png", "vo_zombie_laugh_yellow_01.aifc"},
        {120, 1, 1, "zombie_end_screen_1_1.png", "zombie_end_screen_1_1_white.png", "vo_zombie_laugh_yellow_01.aifc"},
        {12, 1, 1, "zombie_end_screen_1_2.png", "zombie_end_screen_1_2_white.png", "vo_zombie_laugh_yellow_01.aifc"},
        {18, 3, 3, "zombie_end_screen_3_2.png", "zombie_end_screen_3_2_white.png", "vo_zombie_laugh_green_01.aifc"},
        {20, 4, 4, "zombie_end_screen_4.png", "zombie_end_screen_4_white.png", "vo_zombie_laugh_pink_01.aifc"},
        {41, 25, 25, "zombie_end_screen_25.png", "zombie_end_screen_25_white.png", "vo_zombie_laugh_white_01.aifc"},
        {80, 4000, 1, "zombie_end_screen_1_2.png", "zombie_end_screen_1_2_white.png", "vo_zombie_laugh_yellow_01.aifc"},
        {104, 4480, 25, "zombie_end_screen_25.png", "zombie_end_screen_25_white.png", "vo_zombie_laugh_white_01.aifc"},
        {42, 501, 1, "zombie_end_screen_1_2.png", "zombie_end_screen_1_2_white.png", "vo_zombie_laugh_yellow_01.aifc"},
        {66, 980, 25, "zombie_end_screen_25.png", "zombie_end_screen_25_white.png", "vo_zombie_laugh_white_01.aifc"},
        {78, 881, 20, "zombie_end_screen_18.png", "zombie_end_screen_18_white.png", "vo_zombie_laugh_green_01.aifc"},
        {118, 5510, 5510, "zombie_end_screen_2.png", "zombie_end_screen_2_white.png", "vo_zombie_laugh_white_01.aifc"},
        {71, 4, 4, "zombie_special_end_screen_5.png", "zombie_end_screen_5_white.png", "vo_zombie_laugh_pink_01.aifc"},
        {119, 11, 11, "zombie_special_end_screen_6.png", "zombie_end_screen_11_white.png", "vo_zombie_laugh_pink_01.aifc"},
        {74, 3002, 1, "empty.png", "empty.png", "vo_zombie_laugh_white_01.aifc"},
        {109, 35, 35, "zombie_end_screen_Mysterious_5.png", "zombie_end_screen_Mysterious_5_white.png",
            "vo_zombie_laugh_white_01.aifc"},
        {112, 28, 28, "zombie_end_screen_103_2.png", "zombie_end_screen_103_2_white.png", "vo_zombie_laugh_pink_01.aifc"},
        {116, 5020, 5020, "zombie_end_screen_7.png", "zombie_end_screen_7_white.png", "vo_zombie_laugh_blue_01.aifc"},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.actorTemplate);
        const auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(c.actorTemplate));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->actorTemplate, c.actorTemplate);
        EXPECT_EQ(info->zombieId, c.zombieId);
        EXPECT_EQ(info->storedZombieId, c.storedZombieId);
        EXPECT_EQ(info->endScreenPicture, c.picture);
        EXPECT_EQ(info->endScreenWhitePicture, c.whitePicture);
        EXPECT_EQ(info->laughSound, c.laugh);
    }
}

DATA_TEST(ZombieInfoForGameplay, DefaultsAndModifiersAreStored)
{
    // The five modifiers have different values (2, 1, 7, 3, 4), so two arguments stored in each
    // other's field would show up below.
    const auto info = ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplates(2), ZombieSpecialFeatures(2),
        ZombieSecondSpecialFeatures(1), ArmorTypes(7), ZombieDifficyltyLevel(3), ZombieHealthLevel(4));
    EXPECT_TRUE(info->countsAsCatch);
    EXPECT_TRUE(info->canHaveSpecialFeature);
    EXPECT_TRUE(info->canHaveArmor);
    EXPECT_TRUE(info->hasIdleActions);
    EXPECT_FALSE(info->isBoss);
    EXPECT_FALSE(info->isElite);
    EXPECT_FALSE(info->isAggressive);
    EXPECT_FALSE(info->hasHalloweenMask);
    // An ordinary kind notices at the same distance in both directions. Some boss rows further
    // down raise this to 800.
    EXPECT_EQ(info->noticeDistance, 600.0f);
    EXPECT_EQ(info->noticeDistanceMirrored, 600.0f);
    EXPECT_EQ(info->actorSubType, ActorSubTypeFirst);
    EXPECT_EQ(info->specialFeature, 2);
    EXPECT_EQ(info->secondSpecialFeature, 1);
    EXPECT_EQ(info->armorType, 7);
    EXPECT_EQ(info->difficulty, 3);
    EXPECT_EQ(info->healthLevel, 4);
}

DATA_TEST(ZombieInfoForGameplay, RegularAndEliteKindsShareTraits)
{
    struct Case {
        int actorTemplate;
        bool small, big, special, armour, elite;
    };
    // Elite templates run parallel to the regular kinds from 80 upwards: 83 is 80 + 3, the elite
    // of kind 4, and 96 is 80 + 16, the elite of kind 17. Each must show the same four traits as
    // its regular counterpart, so 83 matches 20 and 96 matches 33.
    const Case cases[] = {
        {12, false, false, true, true, false},  // kind 1
        {20, true, false, false, false, false}, // kind 4
        {23, false, false, false, true, false}, // kind 7: no feature, armour allowed
        {33, false, false, true, false, false}, // kind 17: feature, no armour
        {41, false, true, false, false, false}, // kind 25
        {83, true, false, false, false, true},  // elite of kind 4
        {96, false, false, true, false, true},  // elite of kind 17
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actorTemplate);
        const auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(c.actorTemplate));
        EXPECT_EQ(info->isSmallZombie, c.small);
        EXPECT_EQ(info->isBigZombie, c.big);
        EXPECT_EQ(info->canHaveSpecialFeature, c.special);
        EXPECT_EQ(info->canHaveArmor, c.armour);
        EXPECT_EQ(info->isElite, c.elite);
        // Nets and tranquilizers have a set duration only on elites here; regular kinds keep zero
        // in both fields.
        EXPECT_EQ(info->netHoldSeconds, c.elite ? 5.0f : 0.0f);
        EXPECT_EQ(info->tranquilizerSleepSeconds, c.elite ? 3.0f : 0.0f);
    }
}

DATA_TEST(ZombieInfoForGameplay, BossRowsSetTimingAndFlags)
{
    struct Case {
        int actorTemplate;
        bool countsAsCatch, special, armour, aggressive, big;
        float skill, pause, recovery, sleep, notice;
        // The feature the template forces on the zombie, or 0 when the caller's choice stays.
        int feature;
    };
    // Flags and timings vary independently. Template 77 has the flags of 42 except that it does
    // not count as a catch, and it pauses 7 seconds instead of 6.
    const Case cases[] = {
        {42, true, true, true, true, false, 2, 6, 1.5f, 3, 800, 0},
        {45, true, false, false, false, false, 3, 8, 1.5f, 3, 600, 0},
        {48, true, true, true, false, false, 0, 6, 0, 3, 600, 8},
        {50, true, true, true, true, false, 1.5f, 8, 0.5f, 2, 600, 0},
        {53, true, true, true, false, false, 5, 10, 2, 3, 600, 8},
        {60, true, true, true, false, false, 1, 0.5f, 0.1f, 3, 600, 0},
        {65, true, false, false, false, true, 1, 3, 0.1f, 3, 600, 0},
        {66, true, false, false, true, true, 1, 7, 0.1f, 3, 600, 0},
        {77, false, true, true, true, false, 2, 7, 1.5f, 3, 800, 0},
        {78, false, true, true, true, false, 0.9f, 3, 0.1f, 3, 600, 0},
        {117, true, true, true, true, false, 1, 6, 0.1f, 3, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actorTemplate);
        // Feature 1 is passed in every row so that a forced feature can be told from a kept one.
        const auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(c.actorTemplate),
            ZombieSpecialFeatures(1), ZombieSecondSpecialFeatureNone, ArmorTypeNone);
        EXPECT_TRUE(info->isBoss);
        EXPECT_EQ(info->netHoldSeconds, 5.0f);
        EXPECT_EQ(info->countsAsCatch, c.countsAsCatch);
        EXPECT_EQ(info->canHaveSpecialFeature, c.special);
        EXPECT_EQ(info->canHaveArmor, c.armour);
        EXPECT_EQ(info->isAggressive, c.aggressive);
        EXPECT_EQ(info->isBigZombie, c.big);
        EXPECT_EQ(info->skillSeconds, c.skill);
        EXPECT_EQ(info->skillPauseSeconds, c.pause);
        EXPECT_EQ(info->skillRecoverySeconds, c.recovery);
        EXPECT_EQ(info->tranquilizerSleepSeconds, c.sleep);
        EXPECT_EQ(info->noticeDistance, c.notice);
        EXPECT_EQ(info->noticeDistanceMirrored, c.notice);
        // Templates 48 and 53 replace the passed 1 with 8. The others keep it, even 45, 65 and 66,
        // whose canHaveSpecialFeature is false: that flag does not clear the stored feature.
        EXPECT_EQ(info->specialFeature, c.feature != 0 ? c.feature : 1);
    }
}

DATA_TEST(ZombieInfoForGameplay, OtherKindsFlags)
{
    const auto plutonium = ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplates(72));
    EXPECT_FALSE(plutonium->canHaveSpecialFeature);
    EXPECT_FALSE(plutonium->canHaveArmor);
    const auto mysterious = ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplates(105));
    EXPECT_FALSE(mysterious->canHaveSpecialFeature);
    EXPECT_TRUE(mysterious->canHaveArmor);
    const auto super = ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplates(70));
    EXPECT_TRUE(super->isSmallZombie);
    const auto christmas = ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplates(114));
    // Aggression is separate from boss status, so code must not infer one from the other.
    EXPECT_TRUE(christmas->isAggressive);
    EXPECT_FALSE(christmas->isBoss);
    // Template 2, just below this run, does have idle actions, as the defaults test shows.
    for (int actorTemplate = 3; actorTemplate <= 8; ++actorTemplate)
        EXPECT_FALSE(ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplates(actorTemplate))->hasIdleActions);
}

// A record can be given a new template in place. Most fields then take the new template's values,
// but a few survive from the old one, and this test pins down which.
DATA_TEST(ZombieInfoForGameplay, RetemplatingKeepsOnlyTheKeptFields)
{
    // Template 65 is a big boss without armour, with skill times of 1 and 3 seconds, so it differs
    // from template 12 in both the kept and the reset fields.
    const auto info = ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplates(65));
    // Set by hand because a fresh record of template 12 has this flag false; finding it true
    // afterwards proves that the update leaves it alone.
    info->isSmallZombie = true;
    info->updateInfoWithZombieTemplate(ActorTemplates(12), ZombieSpecialFeatureNone, ZombieSecondSpecialFeatureNone,
        ArmorTypeNone, ZombieDifficultyDrawn, ZombieHealthDrawn);
    // From here to isBigZombie the values belong to template 65 or were set by hand. A fresh
    // record of template 12 would have zero net and sleep times and neither size flag.
    EXPECT_EQ(info->netHoldSeconds, 5.0f);
    EXPECT_EQ(info->tranquilizerSleepSeconds, 3.0f);
    EXPECT_EQ(info->skillRecoverySeconds, 0.1f);
    EXPECT_TRUE(info->isSmallZombie);
    EXPECT_TRUE(info->isBigZombie);
    // The remaining fields follow the new template: the boss flag drops, the skill times return to
    // zero and armour becomes allowed.
    EXPECT_FALSE(info->isBoss);
    EXPECT_FALSE(info->isAggressive);
    EXPECT_EQ(info->skillSeconds, 0.0f);
    EXPECT_EQ(info->skillPauseSeconds, 0.0f);
    EXPECT_TRUE(info->canHaveArmor);
    EXPECT_EQ(info->zombieId, 1);
}

DATA_TEST(ZombieInfoForGameplay, TemplateOneDrawsItsBodyVariant)
{
    // This variant is drawn from the engine's generator, so that one is seeded, not the C
    // library's.
    engine::setRandomSeed(7);
    int first = 0, second = 0;
    for (int i = 0; i < 400; ++i) {
        const auto info = ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplateVariedBody);
        // Rules out a third value, which the next line would otherwise count as the second
        // variant.
        ASSERT_TRUE(info->actorSubType == ActorSubTypeFirst || info->actorSubType == ActorSubTypeSecond);
        (info->actorSubType == ActorSubTypeFirst ? first : second)++;
    }
    // An even split gives about 200 each with a standard deviation of 10, so 150 leaves a margin
    // of five deviations.
    EXPECT_GT(first, 150);
    EXPECT_GT(second, 150);
}

DATA_TEST(ZombieInfoForGameplay, KindsMapToTemplates)
{
    // Regular kinds follow no single formula: 4 and 25 map to id + 16, but 1, 2 and 3 map to 12,
    // 15 and 18. Boss rows count up from 42 in steps of 20 ids, so 700 gives 42 + 200 / 20 = 52.
    // Elites count up from 80 the same way, so 4480 gives 80 + 480 / 20 = 104.
    const std::pair<int, int> cases[] = {
        {0, 0}, {1, 12}, {2, 15}, {3, 18}, {4, 20}, {25, 41}, {26, 110}, {29, 113}, {36, 67}, {40, 71}, {41, 119},
        {78, 78}, {501, 42}, {521, 43}, {541, 44}, {560, 45}, {700, 52}, {980, 66}, {701, 77}, {882, 79},
        {4000, 80}, {4480, 104}, {5000, 114}, {5010, 115}, {5020, 116}, {5500, 117}, {5510, 118},
    };
    for (const auto& [zombieId, actorTemplate] : cases) {
        SCOPED_TRACE(zombieId);
        const auto info = ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(zombieId));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->actorTemplate, actorTemplate);
    }
    // The kind comes from the template and not from the argument: id 41 selects template 119,
    // whose kind is 11.
    EXPECT_EQ(ZombieInfoForGameplay::createWithZombieId(ZombieIds(41))->zombieId, 11);
    EXPECT_EQ(ZombieInfoForGameplay::createWithZombieId(ZombieIds(0))->endScreenPicture, "zombie_end_screen_1_1.png");
    // Unknown ids give null here, so callers must check the result. Ids between two rows, such as
    // 570 or 4010, are not rounded to a neighbour. Kind 35 is refused too, although template 109
    // produces a record of that kind.
    for (int zombieId : {-1, 30, 31, 35, 42, 77, 500, 570, 881, 1000, 3000, 3004, 4010, 4500, 5001, 5520})
        EXPECT_FALSE(ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(zombieId))) << zombieId;
}

DATA_TEST(ZombieInfoForGameplay, ArmorAmounts)
{
    // Indexed by armour type, so it needs one entry for each type from 0 to 13. Amounts do not
    // rise with the type: type 2 gives 8 and type 3 gives 6.
    const int expected[] = {0, 1, 8, 6, 10, 8, 12, 6, 10, 8, 12, 15, 20, 0};
    for (int type = 0; type <= 13; ++type)
        EXPECT_EQ(ZombieInfoForGameplay::armorAmountWithArmorType(static_cast<ArmorTypes>(type)), expected[type]) << type;
    // Types outside the table, negative or far too large, must yield no armour.
    EXPECT_EQ(ZombieInfoForGameplay::armorAmountWithArmorType(ArmorTypes(-1)), 0);
    EXPECT_EQ(ZombieInfoForGameplay::armorAmountWithArmorType(ArmorTypes(1000)), 0);
}

} // namespace
