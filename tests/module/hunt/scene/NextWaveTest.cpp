// The wave-won popup's next-wave button once the popup takes taps: the hunt leaves for the next wave's hunt,
// whose area, level and zombies follow the wave number the cleared wave raised.
#include "engine/events/InputInjector.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/hunt/scene/GameplayPopupTypes.h"
#include "module/popups/gameplay/GameplayPopup.h"
#include "module/ui/ButtonData.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class NextWaveTest : public ZombieWorldTest {
protected:
    void SetUp() override
    {
        ZombieWorldTest::SetUp();
        GameScene::setSceneChangeHandler([this](int id) { sceneChanges.push_back(id); });
        // A player long past the tutorials: none of their layers takes the taps meant for the popup.
        for (const char* ids : {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"})
            for (const char* id = ids; *id; ++id)
                GameData::sharedData()->updateTutorialAsCompleted(static_cast<uint8_t>(*id));
        TutorialLayer::setCurrentTutorial(0);
    }
    void TearDown() override
    {
        GameScene::setSceneChangeHandler(nullptr);
        auto state = GameState::sharedState();
        state->bossHunt = state->zombieWaveHunt = false;
        // The next wave's plan is for its own hunt, not the next test's.
        state->zombiesToSpawn.clear();
        state->zombiesToCatch = 0;
        ZombieWorldTest::TearDown();
    }
    std::vector<int> sceneChanges;
};

TEST_F(NextWaveTest, TheNextWaveButtonLeavesForTheHuntOfTheRaisedWave)
{
    // Wave 4 is the first area's last; clearing it raises the wave to 5, the second area's first.
    const struct {
        int cleared;
        WorldThemes nextTheme;
    } cases[] = {{3, static_cast<WorldThemes>(0)}, {4, static_cast<WorldThemes>(1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.cleared << " cleared");
        sceneChanges.clear();
        auto state = GameState::sharedState();
        state->zombieWaveHunt = true;
        state->bossHunt = true; // a stale flag the next wave clears
        auto& wave = *GameData::sharedData()->getZombieWaveData();
        wave.active = true;
        wave.waveNumber = c.cleared;
        ASSERT_NE(start(), nullptr);
        state->bossHunt = false;
        sendPlayerAway();
        const auto only = zombieAt(-1000.0f, kOrdinaryZombieTemplate);
        ASSERT_TRUE(only);
        scene->level->totalZombieCount = 1;
        only->vanishesWhenHit = true;
        only->catchType = EquipmentIdHarpoon1;
        only->wasCaughtByHit = true;
        only->removeActorInstantly();
        seconds(10.0f);
        ASSERT_EQ(scene->endPopupType, GameplayPopupTypeZombieWaveWon);
        auto* popup = dynamic_cast<GameplayPopup*>(scene->endPopup.get());
        ASSERT_TRUE(popup);
        ASSERT_EQ(wave.waveNumber, c.cleared + 1);
        // The popup takes taps once its opening has ended and its buttons have slid in.
        for (int i = 0; i < 600 && (popup->buttonsLocked || !popup->buttonsShown); ++i)
            frames(1);
        seconds(1.0f);
        const auto button = popup->buttonWithId(GameplayPopup::kNextWaveButton);
        ASSERT_TRUE(button && button->getContainerNode());
        // The next wave draws from the zombies the player's level has unlocked: a player who reached the
        // second area's waves has its zombies.
        const int32_t level = GameData::sharedData()->playerLevel();
        GameData::sharedData()->setPlayerLevel(100);
        // A tap on the button, as a player's finger.
        auto& fingers = *engine::Director::instance().getInputInjector();
        const engine::Vec2 at = button->getContainerNode()->convertToWorldSpace(engine::Vec2(0, 0));
        fingers.touchBegan(9, at);
        frames(1);
        fingers.touchEnded(9, at);
        seconds(2.0f);

        EXPECT_EQ(sceneChanges, std::vector<int>{2}) << "on to another hunt, once";
        EXPECT_TRUE(state->zombieWaveHunt);
        EXPECT_FALSE(state->bossHunt);
        EXPECT_EQ(state->levelNumber, static_cast<int32_t>(LevelInfo::levelNumberForZombieWave(c.nextTheme)));
        const auto counts = GameData::sharedData()->getZombieNumbersByCurrentWaveNumber(c.cleared + 1);
        ASSERT_EQ(counts.size(), 3u);
        const int sum = counts[0] + counts[1] + counts[2];
        EXPECT_EQ(static_cast<int>(state->zombiesToSpawn.size()), sum) << "regular, elite and boss zombies, in that order";
        const auto next = LevelInfo::levelInfoForLevelNumber(LevelInfo::levelNumberForZombieWave(c.nextTheme));
        ASSERT_TRUE(next);
        EXPECT_EQ(state->zombiesToCatch, std::min(next->maxZombieCount, sum));
        GameData::sharedData()->setPlayerLevel(level);
        engine::Director::instance().reset();
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    }
}

// The waves are offered from level 17 on, and only as many as the level opens (five per area): each of them
// must draw zombies of its area for the player's level, or its hunt would wait for catches that never come.
TEST_F(NextWaveTest, EveryWaveALevelOpensDrawsZombiesToCatch)
{
    auto data = GameData::sharedData();
    const int32_t before = data->playerLevel();
    GameState::sharedState()->zombieWaveHunt = true;
    for (const int32_t level : {17, 29, 30, 44, 45, 59, 60, 79, 80}) {
        data->setPlayerLevel(level);
        const int32_t most = data->getMaxWaveForZombieWaves();
        for (int32_t wave = 0; wave < most; ++wave) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", wave " << wave);
            const auto theme = static_cast<WorldThemes>(wave / 5);
            const auto counts = data->getZombieNumbersByCurrentWaveNumber(wave);
            ASSERT_EQ(counts.size(), 3u);
            ASSERT_GT(counts[0], 0);
            EXPECT_FALSE(data->arrayOfRandomZombiesWithThemeAndCount(theme, counts[0], false, false).empty());
        }
    }
    data->setPlayerLevel(before);
}

} // namespace
