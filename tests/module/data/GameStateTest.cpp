// The running hunt state: the frame counter, the level number and the per-hunt lists.

#include "tests/support/PlayerDataFixture.h"

#include "module/util/DebugVariables.h"
#include "module/data/GameState.h"
#include "module/data/tables/ZombieInfoForGameplay.h"

#include <gtest/gtest.h>

// These cases exercise the one shared hunt state, so each sets the values it depends on first.
// They check that the frame counter wraps, that a debug setting can replace the chosen level, and
// which lists and flags are emptied at a level start or by clearData.
DATA_TEST(GameState, TheFrameCounterRunsFromOneToFiveHundred)
{
    GameState& state = *GameState::sharedState();
    state.resetFrameNumber();
    int matches500 = 0;
    for (int i = 0; i < 500; ++i) {
        state.advanceOneFrame();
        ASSERT_GE(state.frameNumber, 1);
        ASSERT_LE(state.frameNumber, 500);
        EXPECT_TRUE(state.matchesFrameNumber(1));
        matches500 += state.matchesFrameNumber(500);
    }
    // Counting starts at 1, so the 499th advance reaches 500 and the 500th wraps to 1. Over that
    // cycle 1 matches on every frame, 500 once, and 0 is refused.
    EXPECT_EQ(state.frameNumber, 1);
    EXPECT_EQ(matches500, 1);
    EXPECT_FALSE(state.matchesFrameNumber(0));
}

DATA_TEST(GameState, TheDebugOverrideWinsOverTheChosenLevel)
{
    GameState& state = *GameState::sharedState();
    DebugVariables& debug = *DebugVariables::sharedVariables();
    const int saved = debug.levelOverride;
    // -1 means no override, so the requested 37 stands; 12 then replaces it.
    debug.levelOverride = -1;
    state.updateLevelNumberWithNumber(37);
    EXPECT_EQ(state.levelNumber, 37);
    debug.levelOverride = 12;
    state.updateLevelNumberWithNumber(37);
    EXPECT_EQ(state.levelNumber, 12);
    // The debug variables are shared too, and a leftover 12 would change the level in later cases.
    debug.levelOverride = saved;
}

DATA_TEST(GameState, LevelStartEmptiesTheResultsButKeepsThePlan)
{
    GameState& state = *GameState::sharedState();
    const auto zombie = ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(2));
    state.zombiesToSpawn = {zombie};
    state.addSpawnedZombie(zombie);
    // One zombie sits in all three lists, so the checks show that only the result lists are
    // emptied.
    state.caughtZombies.push_back(zombie);
    state.levelStarted();
    EXPECT_EQ(state.zombiesToSpawn.size(), 1u);
    EXPECT_TRUE(state.spawnedZombies.empty());
    EXPECT_TRUE(state.caughtZombies.empty());
    // Emptying the list leaves room for at least 30 spawned zombies.
    EXPECT_GE(state.spawnedZombies.capacity(), 30u);

    state.bossHunt = true;
    state.damageCap = true;
    state.stunReduction = 0.5f;
    state.clearData();
    EXPECT_FALSE(state.bossHunt);
    EXPECT_FALSE(state.damageCap);
    EXPECT_EQ(state.stunReduction, 0);
}
