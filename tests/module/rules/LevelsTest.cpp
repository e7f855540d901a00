// The player level: its cap, the level-up's cleared counters, unlock levels, perfect hunts and achievements.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/net/GameCenterHelper.h"

namespace {

// These tests change the general info directly and then check which of its values a rule clears,
// keeps or caps.
class LevelsTest : public RulesTest {};

TEST_F(LevelsTest, LevelIsCappedAndLevelUpClearsItsCounters)
{
    data->setPlayerLevel(120);
    EXPECT_EQ(data->playerLevel(), 106);
    EXPECT_EQ(saved().count(GameData::kGeneralInfoKey), 1u);

    auto& general = *data->getGeneralInfo();
    // Fills the seven counters with non-zero values, so a missed one shows up in the sum. The
    // total of 99 is not a counter of the level and must survive the level-up.
    const auto fill = [&general] {
        general.cashBoughtSinceLevelUp = 1;
        general.cashSpentSinceLevelUp = 2;
        general.cashEarnedSinceLevelUp = 3;
        general.storedSinceLevelUp = 4;
        general.levelStartsSinceLevelUp = 5;
        general.levelCounterA = 6;
        general.levelCounterC = 7;
        general.cashEarnedTotal = 99;
    };
    fill();
    // At the cap the level stays at 106, yet the counters are cleared as on a real level-up.
    data->playerLeveledUp();
    EXPECT_EQ(data->playerLevel(), 106);
    EXPECT_EQ(general.cashBoughtSinceLevelUp + general.cashSpentSinceLevelUp + general.cashEarnedSinceLevelUp
                  + general.storedSinceLevelUp + general.levelStartsSinceLevelUp + general.levelCounterA + general.levelCounterC,
              0);
    EXPECT_EQ(general.cashEarnedTotal, 99);

    data->setPlayerLevel(11);
    fill();
    data->playerLeveledUp();
    EXPECT_EQ(data->playerLevel(), 12);
    EXPECT_EQ(general.levelCounterC, 0);

    // The top of the table: 105 reaches 106 and clears its counters, 106 itself and 107 stay at 106.
    data->setPlayerLevel(105);
    EXPECT_EQ(data->playerLevel(), 105);
    fill();
    data->playerLeveledUp();
    EXPECT_EQ(data->playerLevel(), 106);
    EXPECT_EQ(general.storedSinceLevelUp, 0);
    for (const int32_t level : {106, 107}) {
        data->setPlayerLevel(level);
        EXPECT_EQ(data->playerLevel(), 106) << level;
    }
}

TEST_F(LevelsTest, UnlockLevelsAndPerfectHunts)
{
    EXPECT_EQ(GameData::levelWhenThemeUnlocks(WorldThemeSwamp), 1);
    EXPECT_EQ(GameData::levelWhenThemeUnlocks(WorldThemeCity), 46);
    EXPECT_EQ(GameData::levelWhenThemeUnlocks(WorldThemeChristmas), 68);
    // The expected level comes from the table entry of zombie 31, so it follows when that entry
    // changes.
    EXPECT_EQ(GameData::levelWhenMysteriousLevelForThemeUnlocks(WorldThemeSwamp),
              ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(static_cast<ZombieIds>(31)));
    // A theme outside the known ones takes the lagoon's name.
    EXPECT_EQ(GameData::themeNameWithTheme(static_cast<WorldThemes>(9)), GameData::themeNameWithTheme(WorldThemeLagoon));

    // Christmas and the lagoon share one counter, so 2 + 1 = 3 is read back for either. An invalid
    // theme such as -1 reads that counter too.
    data->addPerfectHuntsForTheme(WorldThemeChristmas, 2);
    data->addPerfectHuntsForTheme(WorldThemeLagoon, 1);
    EXPECT_EQ(data->perfectHuntsForTheme(WorldThemeLagoon), 3);
    EXPECT_EQ(data->perfectHuntsForTheme(static_cast<WorldThemes>(-1)), 3);
    EXPECT_EQ(data->perfectHuntsForTheme(WorldThemeSwamp), 0);

    // Zero is not stored as the new amount: the count becomes 1. The 7 below is taken as it is.
    data->updateOpenedZombieCardAmount(0);
    EXPECT_EQ(data->getGeneralInfo()->openedCardCount, 1);
    data->updateOpenedZombieCardAmount(7);
    EXPECT_EQ(data->getGeneralInfo()->openedCardCount, 7);
}

TEST_F(LevelsTest, AchievementsReportTheRecord)
{
    setLevel(1);
    data->getGeneralInfo()->storedTotal = 42;
    data->updateAchievements();
    const auto helper = GameCenterHelper::sharedHelper();
    // The helper is shared and may hold higher scores from other tests, so the checks ask for at
    // least the value.
    EXPECT_GE(helper->achievementScore(16), 42);
    EXPECT_GE(helper->achievementScore(31), 1);
    EXPECT_GE(helper->achievementScore(1), 1);
    // Scores only rise.
    data->getGeneralInfo()->storedTotal = 5;
    data->updateAchievements();
    EXPECT_GE(helper->achievementScore(16), 42);
}

} // namespace
