/*
 * Checks one ground hole at a time: how long its zombie takes to leave, how its head peeks and
 * dives, its awareness mark, its bubbles and the offset a zombie rises from. The fixture builds an
 * enabled hole with a zombie assigned, a test writes what the hole sees or its timers by hand, and
 * frames are then run until a flag changes or a count of frames is over. Expected values are
 * mostly frame counts at 60 frames per second, so they depend on the timing constants of the hole
 * and its head. The last two tests need no level and check the plain records for spawn positions
 * and random areas.
 */
#include "module/data/tables/SpawnPositionInfo.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/level/SpawnPoint.h"
#include "tests/module/hunt/level/LevelFixture.h"

namespace {

/// Holes outside the level's list, so the level's tick leaves what they see to the test.
class SpawnPointTest : public LevelTest {
protected:
    // The zombie must be assigned before the hole is enabled and started, because the exit timing
    // is read from the current zombie's id. The template stays 11 whatever id is asked for; only
    // zombieId is overridden.
    std::shared_ptr<SpawnPoint> hole(GroundSpawnTypes type = GroundSpawnTypeHole, int zombieId = 11)
    {
        auto point = SpawnPoint::createWithPosition({100.0f, 0.0f}, type, false);
        middle->addBatchNodeItem(point, 6);
        point->setPosition(100.0f, 0.0f);
        auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
        info->zombieId = static_cast<ZombieIds>(zombieId);
        point->updateZombieInfoWithObject(info);
        point->enableSpawnPoint();
        return point;
    }
    /// Frames until the condition holds, or -1 within the limit.
    template <typename Condition>
    int framesUntil(Condition condition, int limit)
    {
        // The condition is read after each frame, not before the first, so one that already holds
        // gives 1, not 0.
        for (int frame = 1; frame <= limit; ++frame) {
            runFrames(1);
            if (condition())
                return frame;
        }
        return -1;
    }
};

TEST_F(SpawnPointTest, ExitTimingFollowsTheZombieKind)
{
    struct Case {
        int zombieId;
        float delay;
        float move;
        int framesToLeave;
    };
    // 0.2 s is 12 frames, 0.08 s is 5 (the head's move ends within the frame that passes it).
    for (const Case& c : {Case{3, 0.1f, 0.1f, 12}, Case{10, 0.1f, 0.1f, 12}, Case{11, 0.0f, 0.08f, 5}}) {
        // The id picks the timing: ids 3 and 10 wait 0.1 s and move for 0.1 s, while id 11 leaves
        // without a wait and moves for 0.08 s. At 60 frames per second 0.08 s is 4.8 frames, which
        // rounds up to 5.
        const auto point = hole(GroundSpawnTypeHole, c.zombieId);
        EXPECT_FLOAT_EQ(point->spawnDelayWithCurrentZombie(), c.delay);
        EXPECT_FLOAT_EQ(point->spawnSpeedWithCurrentZombie(), c.move);
        EXPECT_FLOAT_EQ(point->spawnAnimationDelay(), c.delay + c.move);
        point->startSpawningZombie();
        EXPECT_TRUE(point->spawning);
        EXPECT_FALSE(point->active);
        runFrames(2);
        // Started again two frames into the exit. Had this restarted the timers, zombie 3 would
        // leave at frame 14 rather than 12 and zombie 11 at 7 rather than 5, both outside the
        // tolerance of one frame.
        point->startSpawningZombie();
        const int left = framesUntil([&] { return !point->spawning; }, 60);
        // The 2 adds back the frames run before the second start. A wait that ran out gives -1 + 2
        // = 1, which misses both expected counts, so no separate check for -1 is needed.
        EXPECT_NEAR(left + 2, c.framesToLeave, 1) << "zombie " << c.zombieId << ": a second start changes nothing";
    }
}

TEST_F(SpawnPointTest, AHuntPauseHoldsTheHeadsExitMoveAndTheResumeLetsTheZombieOut)
{
    // Zombie 3 leaves 12 frames after the start; a pause of 60 frames in between holds the head's move.
    const auto point = hole(GroundSpawnTypeHole, 3);
    point->startSpawningZombie();
    runFrames(2);
    point->gamePaused();
    // Five times the whole exit, so a head that kept moving through the pause would have let the
    // zombie out by now.
    runFrames(60);
    EXPECT_TRUE(point->spawning) << "the paused head has not let the zombie out";
    point->gameResumed();
    const int left = framesUntil([&] { return !point->spawning; }, 60);
    ASSERT_GT(left, 0) << "the resumed head lets it out";
    // Only frames outside the pause are counted: 2 before it and the rest after it. The sum of 12
    // shows that the move goes on from where it stopped and neither restarts nor jumps ahead.
    EXPECT_NEAR(left + 2, 12, 1);
}

TEST_F(SpawnPointTest, HeadPeeksAtASeenBaitRisesAndDivesWhenThePlayerLooksOn)
{
    const auto point = hole();
    point->couldSeeBait = true;
    point->baitPosition = {400.0f, 0.0f};
    // It waits 30 to 59 frames, then rises by 0.04 a frame.
    const int risen = framesUntil([&] { return point->fullyRisen; }, 120);
    // At 0.04 a frame the rise from 0 to 1 takes 25 frames, so the earliest full rise is 30 + 25 =
    // 55, just above this bound. The upper bound leaves a few frames of slack over the longest
    // wait. The lower bound also catches the -1 of a wait that ran out.
    ASSERT_GT(risen, 30 + 24);
    EXPECT_LE(risen, 60 + 27);
    EXPECT_TRUE(point->peeking);
    EXPECT_TRUE(point->zombieHead->isVisible());
    EXPECT_FLOAT_EQ(point->riseRatio, 1.0f);

    // The player in front of it and close: it dives after 10 to 19 frames, five times faster.
    point->seesPlayer = true;
    // The hole is at x 100, so the player is put 50 to whichever side the head faces, since the
    // side is not fixed by the test.
    point->playerPosition = point->facingRight ? engine::Vec2{150.0f, 0.0f} : engine::Vec2{50.0f, 0.0f};
    const int dived = framesUntil([&] { return point->belowSurface; }, 30);
    // Has to come before the upper bound, which -1 would pass.
    ASSERT_GT(dived, 0);
    EXPECT_LE(dived, 5);
    EXPECT_FALSE(point->fullyRisen);
    EXPECT_FALSE(point->peeking);
    const int hidden = framesUntil([&] { return !point->zombieHead->isVisible(); }, 60);
    EXPECT_GT(hidden, 0);
    EXPECT_FALSE(point->belowSurface);
    // 30 is the shortest wait before a peek, so a timer at or above it has been drawn anew and is
    // not what was left of the old one.
    EXPECT_GE(point->peekWaitTimer, 30.0f) << "fresh timers after the dive";
}

TEST_F(SpawnPointTest, AwarenessMarkGrowsAsThePlayerComesNear)
{
    const auto point = hole();
    point->seesPlayer = true;
    struct Case {
        float distance;
        int frame;
    };
    // The mark is held at both ends: 30 and 40 give the last frame, 19, and 300 and 500 the first,
    // 1. Distance 170 is halfway between 40 and 300, and frame 10 is halfway between 19 and 1.
    for (const Case& c : {Case{30.0f, 19}, Case{40.0f, 19}, Case{170.0f, 10}, Case{300.0f, 1}, Case{500.0f, 1}}) {
        point->playerPosition = {100.0f + c.distance, 0.0f};
        runFrames(1);
        EXPECT_EQ(point->awarenessFrame, c.frame) << c.distance << " px on a swamp level";
    }
}

TEST_F(SpawnPointTest, CityHatchShowsNoIndicatorAndNeverBubbles)
{
    const auto hatch = hole(GroundSpawnTypeHatch);
    const auto ground = hole(GroundSpawnTypeHole);
    EXPECT_FALSE(hatch->areaIndicator->isVisible());
    EXPECT_TRUE(ground->areaIndicator->isVisible());
    const float hatchTimer = hatch->bubbleTimer;
    const float groundTimer = ground->bubbleTimer;
    // Both holes live through the same 10 frames, so the ground hole's falling timer proves that
    // time passed while the hatch's stood still.
    runFrames(10);
    EXPECT_FLOAT_EQ(hatch->bubbleTimer, hatchTimer);
    EXPECT_LT(ground->bubbleTimer, groundTimer);
}

TEST_F(SpawnPointTest, AGroundHoleSplashesAsItBubblesUnlessAZombieIsStillRisingFromIt)
{
    ASSERT_TRUE(front->frontBatchNode);
    const struct {
        GroundSpawnTypes type;
        bool occupied;
        bool splashes;
    } cases[] = {{GroundSpawnTypeHole, false, true}, {GroundSpawnTypeHole, true, false}, {GroundSpawnTypeHatch, false, false}};
    for (const auto& c : cases) {
        const auto point = hole(c.type);
        point->isInUse = c.occupied;
        // A timer already below zero makes the bubble due on the very next frame, so one frame
        // decides each case.
        point->bubbleTimer = -1.0f;
        const std::size_t before = front->frontBatchNode->getChildrenCount();
        runFrames(1);
        EXPECT_EQ(front->frontBatchNode->getChildrenCount() > before, c.splashes)
            << "type " << c.type << (c.occupied ? ", occupied" : "");
        // The hole stays in the scene after its case, so it is shut before the next one counts the
        // front layer's children.
        point->disableSpawnPoint();
    }
}

TEST_F(SpawnPointTest, RisingZombieStartsFromTheHeadsExitPoint)
{
    const auto point = hole();
    ASSERT_TRUE(point->zombieHead);
    point->zombieHead->headPosition = {6.0f, 20.0f};
    point->zombieHead->spawnHeadOffset = {1.0f, -10.0f};
    // Across, the head's position and the offset add up: 6 + 1 = 7. With the head mirrored only
    // its position changes sign, so -6 + 1 = -5, and the height stays the same.
    EXPECT_EQ(point->spawnOffset(), engine::Vec2(7.0f, -30.0f));
    point->zombieHead->setScaleX(-1.0f);
    EXPECT_EQ(point->spawnOffset(), engine::Vec2(-5.0f, -30.0f)) << "a head facing left mirrors its anchor";
    EXPECT_TRUE(point->isDeepHole);
    EXPECT_EQ(point->awarenessFrame, -1);
}

TEST(SpawnPositionRecords, CapacityDefaultsOnlyReplaceMinusOne)
{
    struct Case {
        SpawnPositionTypes type;
        int32_t given;
        int32_t kept;
    };
    // -1 stands for "not given" and is replaced by the type's own default, while 0 is a real
    // capacity and is kept. The seasonal type has no default here, so its -1 remains and readers
    // of capacity can meet it.
    for (const Case& c : {Case{SpawnPositionTypeSwamp4, -1, 4}, Case{SpawnPositionTypeSwamp5, -1, 3},
                          Case{SpawnPositionTypeSwamp4, 0, 0}, Case{SpawnPositionTypeZombieWave, -1, 100},
                          Case{SpawnPositionTypeSeasonal, -1, -1}}) {
        const auto info = SpawnPositionInfo::createWithSpawnPositionType(c.type, {1.0f, 2.0f}, 0, c.given);
        EXPECT_EQ(info->capacity, c.kept) << c.type;
        EXPECT_TRUE(info->spawnPoints.empty());
        EXPECT_FALSE(info->skipped);
    }
    // Leaving the capacity out has the same result as passing -1.
    EXPECT_EQ(SpawnPositionInfo::createWithSpawnPositionType(SpawnPositionTypeSwamp4, {0.0f, 0.0f})->capacity, 4);
}

TEST(RandomAreaRecords, KeepTheirValuesAndStandAtTheirLeftEnd)
{
    const auto area = RandomAreaInfo::createWithRandomAreaType(RandomAreaTypeBottomFish, {-40.0f, 12.0f}, 300.0f);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->randomAreaType, RandomAreaTypeBottomFish);
    EXPECT_FLOAT_EQ(area->width, 300.0f);
    // The position is the point passed in; the middle of this area would be at x = -40 + 150 =
    // 110.
    EXPECT_EQ(area->getPosition(), engine::Vec2(-40.0f, 12.0f));
}

} // namespace
