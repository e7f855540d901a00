/*
 * Runs the level's enemy spawner against holes that are made ready by hand, and checks when, from
 * where and how often zombies come out. The fixture listens for the spawn event and notes the
 * frame and the hole of each one, so a test sets up holes, triggers the spawner through the
 * run-away, a bait or a direct call, runs frames and compares the notes. The later tests cover the
 * level's bookkeeping around it: escapes, the delayed run-away and what is unlinked when an actor
 * is removed.
 */
#include "engine/events/EventDispatcher.h"
#include "module/data/GameState.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/effects/HitAnimation.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "tests/module/hunt/level/LevelFixture.h"

#include <cmath>
#include <vector>

namespace {

// spawnFrames and spawnedFrom grow together in the listener, so the same index in both means the
// same spawn.
class SpawningTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        // The callback holds a pointer to this fixture, so the listener must not outlive it.
        listener = QVUtils::addCustomEventListenerCallWithEventCustom("EVENT_ZOMBIE_SPAWNED", [this](engine::EventCustom* event) {
            const auto* info = static_cast<const Level::ZombieSpawnInfo*>(event->getUserData());
            spawnFrames.push_back(static_cast<int>(engine::Director::instance().getTotalFrames()));
            spawnedFrom.push_back(info->spawnPoint);
            EXPECT_FALSE(info->zombieInfo) << "a hole's spawn carries its point, not a record";
        });
    }
    void TearDown() override
    {
        // Let go first, so that nothing sent while the level is taken down is noted as a spawn.
        listener.reset();
        LevelTest::TearDown();
    }
    /// A hole ready to spawn: its zombie assigned, its head out.
    std::shared_ptr<SpawnPoint> readyHole(float x, GroundSpawnTypes type = GroundSpawnTypeHatch, int zombieId = 11)
    {
        // The level makes this hole and keeps it in its own spawnPoints, so its scheduler can pick
        // it.
        auto point = level->addEnemyGroundSpawnPointAtPosition({x, 0.0f}, true, true, nullptr, type);
        auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
        info->zombieId = static_cast<ZombieIds>(zombieId);
        point->updateZombieInfoWithObject(info);
        // Set directly to skip the head's wait and rise, which would otherwise put a random delay
        // in front of each spawn.
        point->fullyRisen = true;
        return point;
    }

    CustomListenerHandle listener;
    std::vector<int> spawnFrames;
    std::vector<std::shared_ptr<SpawnPoint>> spawnedFrom;
};

TEST_F(SpawningTest, WithoutABaitOrARunAwayNothingSpawns)
{
    // Seeing a bait is not enough on its own: the level's list of baits is empty and no run-away
    // was sent. The 600 frames are 10 s, over thirty ticks of the spawner.
    readyHole(300.0f)->seesBait = true;
    runFrames(600);
    EXPECT_TRUE(spawnFrames.empty());
}

TEST_F(SpawningTest, RunAwayEmptiesEveryReadyHoleOnceOnTheSpawnersRhythm)
{
    for (float x : {-600.0f, -200.0f, 200.0f, 600.0f})
        readyHole(x);
    level->makeAllZombieRunAway();
    runFrames(60 * 10);
    // Four spawns at no more than 36 frames apart are over within about 150 frames, so the rest of
    // the 600 would show any hole that opened twice.
    ASSERT_EQ(spawnFrames.size(), 4u) << "one zombie from each hole, never more";
    for (std::size_t i = 0; i < spawnedFrom.size(); ++i)
        for (std::size_t j = i + 1; j < spawnedFrom.size(); ++j)
            EXPECT_NE(spawnedFrom[i], spawnedFrom[j]);
    // The spawner ticks every 0.3 s and waits 1 or 2 ticks between spawns; a hole lets its zombie out 0.08 s later.
    for (std::size_t i = 1; i < spawnFrames.size(); ++i) {
        // One tick is 0.3 * 60 = 18 frames and two are 36. The delay of 0.08 s is the same for all
        // four holes and drops out of the difference.
        const int gap = spawnFrames[i] - spawnFrames[i - 1];
        EXPECT_TRUE(std::abs(gap - 18) <= 1 || std::abs(gap - 36) <= 1) << gap;
    }
    for (const auto& point : level->spawnPoints)
        EXPECT_FALSE(point->active);
    // The hole's zombie counts as awaiting while it climbs, so this has to be back at 0 once all
    // are out, or the cap would stay lowered.
    EXPECT_EQ(level->zombiesAwaitingSpawn, 0);
    EXPECT_EQ(level->zombiesSpawned, 4);
}

TEST_F(SpawningTest, TheCapCountsZombiesStillClimbingOut)
{
    readyHole(300.0f);
    level->makeAllZombieRunAway();
    for (int i = 0; i < 19; ++i)
        addZombie({-900.0f + 10.0f * static_cast<float>(i), 50.0f});
    // 19 zombies in the level plus this one make 20, the cap. Without counting it, the spawner
    // would see room for one more and open the hole.
    level->zombiesAwaitingSpawn = 1;
    runFrames(300);
    EXPECT_TRUE(spawnFrames.empty()) << "19 zombies and 1 on its way fill the level";
    level->zombiesAwaitingSpawn = 0;
    // Two seconds hold six ticks, more than the wait of one or two that a spawn needs. Only one
    // hole exists, so one spawn is the most there can be.
    runFrames(120);
    EXPECT_EQ(spawnFrames.size(), 1u);
}

TEST_F(SpawningTest, AHoleSeventyPixelsFromThePlayerStaysShut)
{
    // The two distances straddle the limit: exactly 70 is still too close, 70.01 is far enough.
    const auto near = readyHole(70.0f);
    const auto far = readyHole(-70.01f);
    // The spawner needs a list of baits that is not empty; a null entry is enough for this test.
    level->baitsOnGround.push_back(nullptr);
    const auto player = Player::createWithWorld(world.get(), {0.0f, 0.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9),
                                                ActorSubTypeNone);
    ASSERT_TRUE(player);
    player->setPosition(0.0f, 0.0f);
    level->addPlayer(player, true);
    // The tick writes what the holes see every fifth frame; the sight lines are not built, so it is set here.
    for (int tick = 0; tick < 20 && spawnedFrom.empty(); ++tick) {
        // Written again before each call, because the frames run below let the level's tick
        // overwrite it.
        near->seesBait = far->seesBait = true;
        level->enemySpawnScheduler();
        // Long enough for the chosen hole to let its zombie out, about 5 frames, so the loop's
        // condition sees the spawn before the next try. Several tries are needed because the
        // spawner lets ticks pass between spawns.
        runFrames(20);
    }
    ASSERT_EQ(spawnedFrom.size(), 1u);
    EXPECT_EQ(spawnedFrom.front(), far);
    EXPECT_TRUE(near->active);
}

TEST_F(SpawningTest, UnderTheRunAwayAHoleBesideThePlayerOpensThoughItSeesNoBait)
{
    const auto beside = readyHole(10.0f);
    ASSERT_TRUE(addPlayer({0.0f, 0.0f}));
    level->makeAllZombieRunAway();
    for (int tick = 0; tick < 20 && spawnedFrom.empty(); ++tick) {
        // The run-away lifts both conditions of the ordinary spawn: this hole sees no bait and is
        // 10 from the player, well inside the limit of 70.
        beside->seesBait = false;
        level->enemySpawnScheduler();
        runFrames(20);
    }
    ASSERT_EQ(spawnedFrom.size(), 1u);
    EXPECT_EQ(spawnedFrom.front(), beside);
}

TEST_F(SpawningTest, SpawnTimesInSecondsMatchAtSixtyAndThirtyFramesPerSecond)
{
    std::vector<double> seconds[2];
    for (int run = 0; run < 2; ++run) {
        const int fps = run == 0 ? 60 : 30;
        TearDown();
        // Each run gets a fresh level, and the notes are cleared by hand because they belong to
        // the test object and outlast the rebuild.
        SetUp();
        spawnFrames.clear();
        engine::Director::instance().setAnimationInterval(1.0 / fps);
        FPSManager::sharedManager()->setTargetFPS(fps);
        // Seeded after the setup and before the holes are made, so both runs draw the same waits.
        // With different draws a gap could be 0.3 s in one run and 0.6 s in the other, far beyond
        // the tolerance.
        srand48(7);
        for (float x : {-600.0f, -300.0f, 0.0f, 300.0f, 600.0f})
            readyHole(x, GroundSpawnTypeHatch, 3);
        level->makeAllZombieRunAway();
        runFrames(fps * 8, fps);
        for (int frame : spawnFrames)
            seconds[run].push_back(static_cast<double>(frame) / fps);
    }
    // The manager is shared by the whole program, so later tests would otherwise run with a target
    // of 30. It is put back before the first ASSERT, which could leave the test early.
    FPSManager::sharedManager()->setTargetFPS(60);
    ASSERT_EQ(seconds[0].size(), 5u);
    ASSERT_EQ(seconds[1].size(), seconds[0].size());
    // One frame of the slower run is the finest step both can agree on; the tiny extra absorbs
    // rounding in the division.
    for (std::size_t i = 0; i < seconds[0].size(); ++i)
        EXPECT_NEAR(seconds[0][i], seconds[1][i], 1.0 / 30 + 1e-9) << "spawn " << i;
}

TEST_F(SpawningTest, EscapesCountOnceAndWaveEscapesWearTheHomeDown)
{
    level->totalZombieCount = 3;
    level->zombiesInPlayCount = 3;
    auto plain = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
    level->zombieEscaped(plain);
    EXPECT_EQ(level->escapedZombieCount, 1);
    EXPECT_EQ(level->zombiesInPlayCount, 2);

    GameState::sharedState()->zombieWaveHunt = true;
    auto elite = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
    elite->isElite = true;
    level->homeDurability = 4;
    level->zombieEscaped(elite);
    // An elite escape takes 3 from the home: 4 - 3 = 1. The next two would together take more than
    // the 1 that is left, which is what tests the floor.
    EXPECT_EQ(level->homeDurability, 1);
    level->zombieEscaped(plain);
    level->zombieEscaped(elite);
    EXPECT_EQ(level->homeDurability, 0) << "never below 0";
    // This state is shared between tests. The checks above are all EXPECT, so a failed one still
    // reaches this line.
    GameState::sharedState()->zombieWaveHunt = false;
}

TEST_F(SpawningTest, RunAwayIsScheduledAndSentOnce)
{
    const auto zombie = addZombie({0.0f, 50.0f});
    level->makeAllZombieRunAwayAfterDelay(0.5f);
    // At 60 frames per second this delay would end after 6 frames and the first after 30. Looking
    // at frame 20 therefore tells which of them is in force.
    level->makeAllZombieRunAwayAfterDelay(0.1f);
    runFrames(20);
    EXPECT_FALSE(level->allRunAway) << "the first delay holds";
    runFrames(60);
    EXPECT_TRUE(level->allRunAway);
    EXPECT_TRUE(zombie->runAwayFromLevel);
    // Cleared by hand so that a second order would show. With allRunAway already set, the call
    // below leaves the zombie alone.
    zombie->runAwayFromLevel = false;
    level->makeAllZombieRunAway();
    EXPECT_FALSE(zombie->runAwayFromLevel) << "sent away once";
}

TEST_F(SpawningTest, WaveHuntsSpawnFromEveryActiveHoleAtOnce)
{
    const auto shut = readyHole(-300.0f);
    shut->disableSpawnPoint();
    readyHole(0.0f);
    readyHole(300.0f);
    level->spawnAllZombieFromSpawnPoint();
    // Ten frames cover the 5 a zombie needs to leave but not the 18 of one spawner tick, so two
    // spawns here cannot come from the usual rhythm.
    runFrames(10);
    EXPECT_EQ(spawnFrames.size(), 2u);
    EXPECT_TRUE(std::find(spawnedFrom.begin(), spawnedFrom.end(), shut) == spawnedFrom.end());
}

TEST_F(SpawningTest, RemovingThePlayerClearsItAsEveryonesTarget)
{
    const auto player = Player::createWithWorld(world.get(), {0.0f, 0.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9),
                                                ActorSubTypeNone);
    ASSERT_TRUE(player);
    level->addPlayer(player, true);
    const auto zombie = addZombie({100.0f, 50.0f});
    zombie->nearestEnemy = player;
    level->removeActor(player);
    EXPECT_FALSE(level->getPlayer1());
    // The test still holds the player, so the weak pointer cannot have expired by the player's
    // destruction; the level must have cleared it.
    EXPECT_TRUE(zombie->nearestEnemy.expired());
    level->removeActor(zombie);
    EXPECT_TRUE(level->zombies.empty());
    EXPECT_TRUE(level->actors.empty());
}

TEST_F(SpawningTest, RemovingAnActorUnlinksOnlyItsOwnHitFlashes)
{
    const auto zombie = addZombie({100.0f, 50.0f});
    const auto other = addZombie({-100.0f, 50.0f});
    front->hitAnimations.clear();
    front->addZombieHitAnimation(EquipmentIdHarpoon1, {100.0f, 60.0f}, 0.0f, zombie, false);
    front->addZombieHitAnimation(EquipmentIdHarpoon1, {-100.0f, 60.0f}, 0.0f, other, false);
    ASSERT_EQ(front->hitAnimations.size(), 2u);
    level->removeActor(zombie);
    // The flash of the removed zombie stays in the list and only loses its link, which is why the
    // indices still match the order of adding.
    EXPECT_EQ(front->hitAnimations[0]->getLinkedActor(), nullptr);
    EXPECT_EQ(front->hitAnimations[1]->getLinkedActor(), other);
    front->hitAnimations.clear();
}

} // namespace
