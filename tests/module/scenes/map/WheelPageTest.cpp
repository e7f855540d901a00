// The zombie wheel opened from each page of the map is that area's wheel, the last area's included.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/data/tables/WorldThemes.h"
#include "module/net/FyberHelper.h"
#include "module/popups/rewards/PopupZombieWheel.h"
#include "module/ui/ButtonData.h"

#include <gtest/gtest.h>

// Walks one player, a level past the lagoon's unlock, through the five map pages and opens the
// wheel on each, checking its video placement and its ten rewards.
TEST_F(WorldMapTest, TheWheelButtonOpensTheWheelOfThePageShown)
{
    settledPlayer(GameData::levelWhenThemeUnlocks(WorldThemeLagoon) + 1);
    for (int32_t page = 0; page <= 4; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        // The old map is released first, and the static page is set before showMap(), since the
        // new map opens on it.
        mapHeld.reset();
        WorldMap::lastWorldTheme = page;
        WorldMap* built = showMap();
        ASSERT_TRUE(built);
        step(5);
        ASSERT_EQ(built->currentAreaIndex, page);
        const std::shared_ptr<ButtonData> button = built->buttonDataWithId(WorldMap::ButtonZombieWheel);
        ASSERT_TRUE(button);
        built->buttonReleased(button);
        step();
        auto* wheel = dynamic_cast<PopupZombieWheel*>(built->zombieWheelPopup.get());
        ASSERT_TRUE(wheel) << "the page's wheel opens";
        EXPECT_EQ(wheel->placement, VideoPlacementSwampZombie + page) << "its own videos";
        ASSERT_EQ(wheel->rewards.size(), 10u);
        // Each area owns five consecutive zombie ids: page 0 allows 1 to 5, page 2 allows 11 to
        // 15.
        for (const ZombieWheelReward& segment : wheel->rewards) {
            EXPECT_GT(segment.zombieId, 5 * page) << "the area's own kinds";
            EXPECT_LE(segment.zombieId, 5 * page + 5);
        }
        wheel->animateOut();
        step(60);
    }
}
