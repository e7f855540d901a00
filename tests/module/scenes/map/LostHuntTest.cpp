// A hunt lost to the zombies or to the clock leaves the running state's flag behind, and the world map that
// follows offers the power-ups once.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/data/tables/LevelInfo.h"
#include "module/hunt/scene/GameScene.h"
#include "module/popups/rewards/PopupSmallOffers.h"

#include <gtest/gtest.h>

namespace {

class LostHunt : public WorldMapTest {
protected:
    /// Plays into a swamp hunt through the scene changer; the running hunt, or null.
    GameScene* startHunt()
    {
        const auto state = GameState::sharedState();
        state->bossHunt = false;
        state->zombieWaveHunt = false;
        state->levelNumber = LevelInfo::levelNumberForTheme(WorldThemeSwamp);
        if (!director().getRunningScene()) {
            director().replaceScene(engine::Scene::create());
            step();
        }
        SceneChanger::sharedChanger()->changeScene(SCENE_HUNT, true);
        for (int frame = 0; frame < 900; ++frame) {
            if (auto* hunt = dynamic_cast<GameScene*>(director().getRunningScene()); hunt && !director().isInTransition())
                return hunt;
            step();
        }
        return nullptr;
    }
    WorldMap* backOnTheMap()
    {
        SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP, true);
        if (!stepUntilRunning("WorldMap", 900))
            return nullptr;
        step(5);
        return dynamic_cast<WorldMap*>(director().getRunningScene());
    }
};

TEST_F(LostHunt, TheNextMapOffersThePowerUpsOnceAfterADefeatOrATimeOut)
{
    settledPlayer(30);
    for (const bool timeOut : {false, true}) {
        GameScene* hunt = startHunt();
        ASSERT_TRUE(hunt) << "the hunt runs; now " << running();
        EXPECT_FALSE(GameState::sharedState()->needShowPowerUpDialog) << "a new hunt starts without the offer";
        step(30);
        if (timeOut)
            hunt->showTimeOutScreen();
        else
            hunt->showLoseingScreen();
        ASSERT_TRUE(hunt->isPaused);

        WorldMap* map = backOnTheMap();
        ASSERT_TRUE(map) << "now " << running();
        EXPECT_TRUE(dynamic_cast<PopupPowerUp*>(map->powerUpPopup.get())) << (timeOut ? "time-out" : "defeat");
        EXPECT_FALSE(GameState::sharedState()->needShowPowerUpDialog) << "the map took the offer";
    }

    // A hunt left through its way out without a defeat leaves no offer.
    ASSERT_TRUE(startHunt());
    WorldMap* map = backOnTheMap();
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->powerUpPopup);
}

} // namespace
