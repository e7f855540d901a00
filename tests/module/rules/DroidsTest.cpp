// Search drones: their area by level and tutorials, the shared search timer of an area, the next find and
// the shortcuts that finish a search.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/DroidInfo.h"

#include <cmath>

namespace {

// The drone rules read their search times from the tables and their progress from one timer per
// area, so the helpers below give each test both sides of the sum.
class DroidsTest : public RulesTest {
protected:
    // Taken from the table rather than written as a number, so the expected times follow when the
    // interval of an area is tuned.
    float interval(int32_t theme) const { return DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, static_cast<WorldThemes>(theme)); }
    // Returns a reference into the general info, so a write here changes what the next query sees.
    // The theme is used as an index and must be a valid area.
    DroidSearchTimer& timer(int32_t theme) { return data->getGeneralInfo()->droidTimers[static_cast<std::size_t>(theme)]; }
};

TEST_F(DroidsTest, NewDroneAreaByLevelAndTutorials)
{
    setLevel(40);
    data->droidBoughtWithType(DroidTypeNormal, false);
    EXPECT_EQ(data->normalDroids().back()->theme, 1);
    // The level stays at 40, so the completed tutorial alone moves the next drone from area 1 to
    // area 2.
    data->updateTutorialAsCompleted('U');
    data->droidBoughtWithType(DroidTypeNormal, true);
    EXPECT_EQ(data->normalDroids().back()->theme, 2);
    EXPECT_TRUE(data->normalDroids().back()->foundAtPurchase);
    // The record already holds one drone, so two purchases make three and the newest has id 3.
    EXPECT_EQ(data->currentDroidCountForDroidType(DroidTypeNormal), 3);
    EXPECT_EQ(data->highestDroidId(), 3);
    // Five more purchases would make eight drones, but the count stops at six.
    for (int i = 0; i < 5; ++i)
        data->droidBoughtWithType(DroidTypeNormal, false);
    EXPECT_EQ(data->currentDroidCountForDroidType(DroidTypeNormal), 6);
    EXPECT_EQ(data->droidWithDroidId(3), data->normalDroids()[2]);
    EXPECT_FALSE(data->droidWithDroidId(99));
}

TEST_F(DroidsTest, AreaTimerFindsOneDroneAfterAnother)
{
    setLevel(10);
    data->droidBoughtWithType(DroidTypeNormal, false);
    ASSERT_EQ(data->currentDroidCountWithWorldTheme(WorldThemeSwamp, DroidTypeNormal), 2);
    const double step = interval(0);
    // Both drones share this timer. With step + 100 seconds gone, the first find is due and the
    // second search is 100 seconds old, which leaves 2 x step - (step + 100) = step - 100.
    timer(0).searchStart = now - (step + 100);
    timer(0).searchAdvance = 0;
    const auto search = data->nextDroidToFindZombiesWithTheme(DroidTypeNormal, WorldThemeSwamp);
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->found);
    EXPECT_EQ(data->timeUntilAllDroidsFindZombiesWithTheme(WorldThemeSwamp), static_cast<int32_t>(std::lround(step - 100)));
    // With true the wait is 60 seconds longer here; once nothing is left to find, the same call
    // gives 0.
    EXPECT_EQ(data->timeUntilAllZombiesFound(true), static_cast<int32_t>(std::lround(step - 100)) + 60);
    EXPECT_TRUE(data->droidsHaveFoundZombies());

    timer(0).searchStart = now - 10;
    const auto waiting = data->nextDroidToFindZombies();
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->found);
    // Remaining time is rounded up, so a part of a second still counts as a whole one.
    EXPECT_EQ(waiting->secondsLeft, static_cast<int32_t>(std::ceil(step - 10)));
    EXPECT_FALSE(data->nextDroidToFindZombiesWithTheme(DroidTypeNormal, WorldThemeCity));
    EXPECT_FALSE(data->nextDroidToFindZombiesWithTheme(DroidTypeBoss, WorldThemeSwamp));
}

TEST_F(DroidsTest, WorldMapTutorialFindsInThreeSeconds)
{
    data->resetFirstDroidForWorldMapTutorial();
    ASSERT_EQ(data->normalDroids().size(), 1u);
    EXPECT_EQ(data->nextDroidToFindZombies()->secondsLeft, 3);
    // Exactly three seconds are enough: the find is due at the limit, not after it.
    now += 3;
    EXPECT_TRUE(data->nextDroidToFindZombies()->found);
    // Every drone found: nothing left to wait for.
    data->normalDroids()[0]->hasFoundZombies = true;
    EXPECT_EQ(data->timeUntilAllZombiesFound(true), 0);
    EXPECT_TRUE(data->allDroidsHaveFoundZombies());
}

TEST_F(DroidsTest, FinishingOneSearchPicksTheAreaByLevel)
{
    setLevel(30);
    data->droidBoughtWithType(DroidTypeNormal, false);
    data->normalDroids()[1]->updateCurrentTheme(1);
    // The purchase and the setup may save too, so the set is emptied to tie the save checked below
    // to the finished search.
    clearSaved();
    data->makeDroidFindOneZombie();
    // A search is finished by advancing the area's timer one full interval. The drone itself is
    // not marked as found, which is why it still counts as searching below.
    EXPECT_DOUBLE_EQ(timer(1).searchAdvance, interval(1));
    EXPECT_DOUBLE_EQ(timer(0).searchAdvance, 0);
    EXPECT_EQ(saved().count(GameData::kGeneralInfoKey), 1u);
    EXPECT_EQ(data->currentSearchingDroidCountWithWorldTheme(WorldThemeBeach), 1);
}

TEST_F(DroidsTest, FinishingOneSearchTakesTheNewestAreaTheLevelOpens)
{
    for (int i = 0; i < 4; ++i)
        data->droidBoughtWithType(DroidTypeNormal, false);
    ASSERT_EQ(data->normalDroids().size(), 5u);
    // One drone per area leaves the level as the only thing that decides which area is picked.
    for (int32_t theme = 0; theme < 5; ++theme)
        data->normalDroids()[static_cast<std::size_t>(theme)]->updateCurrentTheme(theme);
    // The pairs sit on both sides of a limit: 45 and 46 around the city, 67 and 68 around the
    // lagoon.
    const struct {
        int32_t level;
        WorldThemes finished;
    } cases[] = {{45, WorldThemeSnow}, {46, WorldThemeCity}, {67, WorldThemeCity}, {68, WorldThemeLagoon}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The advance of the previous case would otherwise remain in the timers and spoil the
        // comparison with zero.
        for (int32_t theme = 0; theme < 5; ++theme)
            timer(theme).searchAdvance = 0;
        setLevel(c.level);
        data->makeDroidFindOneZombie();
        for (int32_t theme = 0; theme < 5; ++theme)
            EXPECT_DOUBLE_EQ(timer(theme).searchAdvance, theme == c.finished ? interval(theme) : 0) << theme;
    }
}

} // namespace
