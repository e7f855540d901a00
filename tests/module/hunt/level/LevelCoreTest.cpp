/*
 * Checks a level's bookkeeping on its own and then the start of a whole catch hunt. The first
 * group works on the fixture's bare level, calling its methods directly or running frames, and
 * reads back counts, the camera point, the aim and the view layer. The second group builds a full
 * GameScene, whose level takes its set-up from the shared GameState and DebugVariables; those must
 * be filled in before start() and are cleared again in TearDown.
 */
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/level/LevelFixture.h"

#include <algorithm>

namespace {

using LevelCoreTest = LevelTest;

// Makes a player without entering it in the level, so a test can call addPlayer itself and choose
// the slot. The result may be null, and the position is set again after creation so that the node
// stands exactly at the given point.
std::shared_ptr<Player> makePlayer(b2World* world, const engine::Vec2& at)
{
    auto player = Player::createWithWorld(world, at, ActorKindPlayer, static_cast<ActorTemplates>(9), ActorSubTypeNone);
    if (player)
        player->setPosition(at);
    return player;
}

TEST_F(LevelCoreTest, StartsWithItsStatedValues)
{
    EXPECT_EQ(level->frontLayerSetting, 1);
    EXPECT_TRUE(level->spawningEnabled);
    EXPECT_TRUE(level->cameraFollowsPlayer);
    EXPECT_FLOAT_EQ(level->shootingRange, 600.0f);
    EXPECT_FLOAT_EQ(level->leftWallAreaWidth, 200.0f);
    EXPECT_FLOAT_EQ(level->rightWallAreaWidth, 200.0f);
    EXPECT_FLOAT_EQ(level->equipmentThrowPowerScale, 500.0f);
    EXPECT_FLOAT_EQ(level->equipmentThrowBaseSpeed, 300.0f);
    ASSERT_TRUE(level->actionAreaDrawNode);
    EXPECT_FALSE(level->actionAreaDrawNode->isVisible());
    EXPECT_EQ(level->actionAreaDrawNode->getLocalZOrder(), 10);
    ASSERT_TRUE(level->cameraTargetNode);
    EXPECT_FALSE(level->cameraTargetNode->isVisible());
    // A static member, so this value is shared by all levels and does not belong to the one made
    // for this test.
    EXPECT_EQ(Level::spawnData.spawnType, -1);
}

TEST_F(LevelCoreTest, CameraFollowsThePlayerRemembersItAndTakesTheTargetNodeOtherwise)
{
    const auto player = makePlayer(world.get(), {120.0f, 40.0f});
    ASSERT_TRUE(player);
    level->addPlayer(player, true);
    EXPECT_EQ(level->cameraPoint(), engine::Vec2(120.0f, 40.0f));
    player->setPosition(300.0f, 40.0f);
    EXPECT_EQ(level->cameraPoint(), engine::Vec2(300.0f, 40.0f));
    // The local pointer keeps the player alive, so the level must answer from the point it
    // remembered and not from a player it still follows.
    level->removeActor(player);
    EXPECT_EQ(level->cameraPoint(), engine::Vec2(300.0f, 40.0f)) << "the last answer once the player is gone";
    level->cameraFollowsPlayer = false;
    level->cameraTargetNode->setPosition(-50.0f, 150.0f);
    EXPECT_EQ(level->cameraPoint(), engine::Vec2(-50.0f, 150.0f));
}

TEST_F(LevelCoreTest, PlayersAreListedFirstAndRemovedBySlot)
{
    const auto first = makePlayer(world.get(), {0.0f, 40.0f});
    const auto second = makePlayer(world.get(), {50.0f, 40.0f});
    level->addPlayer(first, true);
    level->addPlayer(second, false);
    ASSERT_EQ(level->players.size(), 2u);
    EXPECT_EQ(level->getPlayer2(), second);
    // The flag names the slot: true removes the first player, false the second.
    level->playerRemoved(false);
    EXPECT_FALSE(level->getPlayer2());
    ASSERT_EQ(level->players.size(), 1u);
    EXPECT_EQ(level->players.front(), first);
    level->playerRemoved(false);
    EXPECT_EQ(level->players.size(), 1u) << "no second player, nothing to remove";
    level->playerRemoved(true);
    EXPECT_TRUE(level->players.empty());
    EXPECT_EQ(level->actors.size(), 2u) << "the actor list is not touched";
}

TEST_F(LevelCoreTest, OnlyCountingZombiesAreCaughtAndTheShareIsAFraction)
{
    // The total is still 0 here, so the share has to be answered without dividing by it.
    EXPECT_FLOAT_EQ(level->currentCatchPercentage(), 0.0f) << "no zombies, no share";
    level->totalZombieCount = 4;
    level->catchTarget = 2;
    const auto counted = addZombie({0.0f, 50.0f});
    const auto helper = addZombie({40.0f, 50.0f});
    helper->info->countsAsCatch = false;
    level->zombieCaught(helper);
    EXPECT_EQ(level->caughtZombieCount, 0);
    EXPECT_FALSE(level->firstZombieEliminated);
    level->zombieCaught(counted);
    EXPECT_EQ(level->caughtZombieCount, 1);
    EXPECT_TRUE(level->firstZombieEliminated);
    EXPECT_FALSE(level->catchTargetReached);
    // One caught of four gives 0.25, a fraction of one despite the method's name.
    EXPECT_FLOAT_EQ(level->currentCatchPercentage(), 0.25f);
    level->zombieCaught(counted);
    EXPECT_EQ(level->caughtZombieCount, 1) << "a zombie reported again counts once";
    EXPECT_FALSE(level->catchTargetReached);
    // The second counted catch meets the target of 2; the total of 4 has no part in that.
    level->zombieCaught(addZombie({80.0f, 50.0f}));
    EXPECT_EQ(level->caughtZombieCount, 2);
    EXPECT_TRUE(level->catchTargetReached);
}

TEST_F(LevelCoreTest, WithoutZombiesThePlayerAimsAtNothing)
{
    const auto player = makePlayer(world.get(), {0.0f, 40.0f});
    level->addPlayer(player, true);
    // Both aim values are first set to something plausible, so the frame has to overwrite them
    // with the marks for no target: -1 and a point far outside the level.
    player->autoAimAngle = 30.0f;
    player->closestTargetPosition = {5.0f, 5.0f};
    runFrames(1);
    EXPECT_FLOAT_EQ(player->autoAimAngle, -1.0f);
    EXPECT_EQ(player->closestTargetPosition, engine::Vec2(-10000.0f, -10000.0f));
}

TEST_F(LevelCoreTest, ViewLayerIsBuiltOnceAndHidesAfterItsFrames)
{
    level->showViewlayer();
    ASSERT_NE(level->viewLayer, nullptr);
    // Kept only to compare identity with the layer after the second call.
    engine::Node* built = level->viewLayer;
    EXPECT_EQ(level->viewLayerFrames, 420);
    // Lets the counter fall well below 420, so the second call must be what brings it back to
    // full.
    runFrames(100);
    level->showViewlayer();
    EXPECT_EQ(level->viewLayer, built) << "shown again, not built again";
    EXPECT_EQ(level->viewLayerFrames, 420);
    // The counter alone needs 420 frames; the 70 beyond it leave room for the layer to become
    // invisible. The layer is hidden, not destroyed, so the pointer can still be read.
    runFrames(420 + 70);
    EXPECT_FALSE(level->viewLayer->isVisible());
    EXPECT_EQ(level->viewLayerFrames, 0);
}

TEST_F(LevelCoreTest, ViewLayerTimerCountsDownAndParks)
{
    auto state = GameState::sharedState();
    state->viewLayerTimer = 0.05f;
    runFrames(3);
    EXPECT_LT(state->viewLayerTimer, 0.0f);
    // Falling below zero is not the resting state: the following frames set the timer to exactly
    // -1, where it stays without counting further.
    runFrames(2);
    EXPECT_FLOAT_EQ(state->viewLayerTimer, -1.0f);
    runFrames(2);
    EXPECT_FLOAT_EQ(state->viewLayerTimer, -1.0f);
    level->hideViewlayer();
    EXPECT_EQ(level->viewLayer, nullptr) << "hiding before the layer exists does nothing";
}

TEST_F(LevelCoreTest, FaunaKeepsCallingOnTheLagoonThoughItIsSilent)
{
    level->levelInfo = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(71));
    ASSERT_EQ(level->levelInfo->theme, WorldThemeLagoon);
    // The level's own first call is due 2 to 5 seconds after it was made; this one stands in for it.
    level->unschedule("random_fauna_sound");
    level->randomFaunaSound();
    EXPECT_EQ(level->getNumberOfRunningActions(), 1u) << "the next call waits 2 to 9 seconds";
    // Nine seconds at 60 frames each, plus two, is 542 frames: longer than the longest wait, so at
    // least one call has come due and the action counted next is a new wait.
    runFrames(60 * 9 + 2);
    EXPECT_EQ(level->getNumberOfRunningActions(), 1u) << "and then waits again";
}

class CatchLevelStartTest : public HuntTest {
protected:
    void TearDown() override
    {
        // Both objects are shared between tests, so values left here would change the zombies of
        // the next hunt that is started.
        DebugVariables::sharedVariables()->extraInitialZombies = 0;
        GameState::sharedState()->zombiesToCatch = 0;
        HuntTest::TearDown();
    }
    // Starts a hunt and hands back its scene, or null if it could not be built. The catch number
    // is written first because the level is set up while the scene is created. Anything a test
    // wants in DebugVariables must be set before this call too.
    GameScene* start()
    {
        GameState::sharedState()->zombiesToCatch = 4;
        GameScene* scene = GameScene::create();
        if (scene)
            engine::Director::instance().runWithScene(scene);
        return scene;
    }
};

TEST_F(CatchLevelStartTest, ExtraZombiesWalkInBesideEachOther)
{
    DebugVariables::sharedVariables()->extraInitialZombies = 3;
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    const Level& level = *scene->level;
    ASSERT_EQ(level.zombies.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The extras stand 1000 units inside the left border at steps of 20: offsets 1000, 1020
        // and 1040.
        EXPECT_FLOAT_EQ(level.zombies[i]->getPositionX(), level.leftBorder + 1000.0f + 20.0f * static_cast<float>(i));
        // Placed at the start, not let out of a hole: they do not wait for the player.
        const auto zombie = std::dynamic_pointer_cast<Zombie>(level.zombies[i]);
        ASSERT_NE(zombie, nullptr);
        EXPECT_FALSE(zombie->spawnedByEvent);
    }
    EXPECT_EQ(level.catchTarget, 3);
    int waiting = 0;
    for (const auto& point : level.spawnPoints)
        waiting += point->active ? 1 : 0;
    // The total includes zombies still in their holes, one for each active point, as well as the
    // three already walking.
    EXPECT_EQ(level.totalZombieCount, waiting + 3);
    EXPECT_EQ(level.zombiesInPlayCount, level.totalZombieCount) << "placed, initial and extra zombies";
}

TEST_F(CatchLevelStartTest, AZombieComesOutOfItsHoleAndRises)
{
    // Without extras the zombie list starts empty, so the first zombie to appear is the one from
    // the hole.
    DebugVariables::sharedVariables()->extraInitialZombies = 0;
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    Level& level = *scene->level;
    std::shared_ptr<SpawnPoint> hole;
    for (const auto& point : level.spawnPoints)
        if (point->active)
            hole = point;
    ASSERT_TRUE(hole);
    hole->fullyRisen = true;
    level.makeAllZombieRunAway();
    // Looked at as it comes out: near the player and sent away, it decides at once to hide elsewhere, and the
    // hiding search lets go of its hole while it still rises.
    for (int i = 0; i < 60 && level.zombies.empty(); ++i)
        runFrames(1);
    ASSERT_EQ(level.zombies.size(), 1u);
    const auto zombie = level.zombies.front();
    // Compares pointers: the zombie carries the very info object the hole held, not an equal copy.
    EXPECT_EQ(zombie->info, hole->zombieInfo) << "the hole's own zombie";
    EXPECT_FLOAT_EQ(zombie->getPositionX(), hole->spawnPosition.x);
    EXPECT_EQ(zombie->spawnPoint, hole);
    // A hole that has let its zombie out is no longer active, so it drops out of a count of
    // waiting zombies like the one in the test above.
    EXPECT_FALSE(hole->active);
    EXPECT_EQ(level.zombiesSpawned, 1);
}

TEST_F(CatchLevelStartTest, AnEscapeIsCountedOnce)
{
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    Level& level = *scene->level;
    // Read before the zombie is added. The count must end one below this value, so placing a
    // zombie by hand does not raise it, while its escape does lower it.
    const int inPlay = level.zombiesInPlayCount;
    const auto zombie = scene->addZombieWithCoords(
        {level.rightBorder + 200.0f, 60.0f},
        ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(kOrdinaryZombieTemplate)));
    ASSERT_TRUE(zombie);
    runFrames(120);
    // The level has dropped the zombie from its list by now; the local pointer is what keeps it
    // readable.
    EXPECT_TRUE(zombie->escaped);
    EXPECT_EQ(level.escapedZombieCount, 1);
    EXPECT_EQ(level.zombiesInPlayCount, inPlay - 1);
    EXPECT_TRUE(std::find(level.zombies.begin(), level.zombies.end(), zombie) == level.zombies.end());
    // More frames with the zombie already gone, to show that the escape is not reported again.
    runFrames(60);
    EXPECT_EQ(level.escapedZombieCount, 1);
}

} // namespace
