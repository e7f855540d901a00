// A regular zombie's frame in a stepped hunt: its day from wandering to noticing the player, fleeing, hiding
// and sleeping, at 60 and at 30 frames per second; the decision maker, sight and moods.
#include "engine/events/EventDispatcher.h"
#include "module/data/tables/ZombieEscapePlaceInfo.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/util/Clock.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> statesOf(const Zombie& zombie)
{
    std::vector<std::string> states;
    for (const auto& change : zombie.stateChanges)
        states.push_back(change.state);
    return states;
}

bool contains(const std::vector<std::string>& states, const std::string& state)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

/// Index of the first occurrence, or the size when absent.
std::size_t firstOf(const std::vector<std::string>& states, const std::string& state)
{
    return static_cast<std::size_t>(std::find(states.begin(), states.end(), state) - states.begin());
}

class DayTest : public ZombieWorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(DayTest, WandersNoticesThePlayerFleesHidesAndSleeps)
{
    ASSERT_NE(start(GetParam()), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20); // regular 4, it neither chases nor throws
    ASSERT_NE(zombie, nullptr);
    zombie->hidingPlaces.push_back(ZombieEscapePlaceInfo::createWithType(0, {-1200.0f, groundY()}));
    seconds(4.0f);
    const auto wandering = statesOf(*zombie);
    ASSERT_FALSE(wandering.empty());
    EXPECT_TRUE(contains(wandering, "wander") || contains(wandering, "idle"));
    EXPECT_FALSE(contains(wandering, "notice")) << "the player is far away";

    // The player walks up on its right: it notices, panics and runs for the hiding place on its left.
    putPlayerAt(zombie->getPositionX() + 250.0f);
    seconds(6.0f);
    auto states = statesOf(*zombie);
    ASSERT_LT(firstOf(states, "notice"), states.size());
    EXPECT_LT(firstOf(states, "notice"), firstOf(states, "flee"));
    EXPECT_LT(firstOf(states, "flee"), firstOf(states, "hide"));
    EXPECT_EQ(zombie->mood, 2);
    EXPECT_EQ(zombie->targetMode, 4);
    EXPECT_FLOAT_EQ(zombie->awareness, 1.0f);
    EXPECT_LT(zombie->getPositionX(), 0.0f) << "it ran away from the player";
    sendPlayerAway();
    seconds(8.0f);
    states = statesOf(*zombie);
    EXPECT_LT(firstOf(states, "hide"), firstOf(states, "hidden")) << "it reached its hiding place";
    EXPECT_NEAR(zombie->getPositionX(), -1200.0f, 60.0f);

    // Tranquilliser darts drain it until it falls asleep, caught, and it snores three times.
    zombie->tranquilizerDartCount = 2;
    seconds(3.0f);
    EXPECT_TRUE(zombie->isAsleep);
    EXPECT_TRUE(zombie->isCaught);
    EXPECT_EQ(zombie->catchType, 5);
    // Asleep it counts as caught: the hunt takes it on its road to the cage.
    const auto asleep = statesOf(*zombie);
    ASSERT_LT(firstOf(asleep, "sleep"), asleep.size());
    EXPECT_LT(firstOf(asleep, "sleep"), firstOf(asleep, "caught"));
    seconds(6.0f);
    EXPECT_FLOAT_EQ(zombie->snoreCount, 3.0f) << "three snores per sleep";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, DayTest, ::testing::Values(60, 30),
                         [](const auto& info) { return "fps" + std::to_string(info.param); });

// A panicking zombie that runs into a wall too high to jump looks for another hiding place after the
// same time at either rate.
class FleeStuckTest : public ZombieWorldTest, public ::testing::WithParamInterface<int> {
protected:
    /// A wall of the level's own ground at x, far too high to jump.
    void wallAt(float x)
    {
        b2BodyDef def;
        def.position = Box2dHelper::toMeters(x, groundY() + 400.0f);
        b2Body* wall = scene->world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(10.0f * Box2dHelper::kMetresPerPixel, 400.0f * Box2dHelper::kMetresPerPixel);
        wall->CreateFixture(&box, 0.0f);
        Box2dHelper::setBodyNode(wall, scene->level.get());
    }
    /// A regular zombie running for its hiding place on the left from the player on its right, held back by
    /// a wall just ahead of it for half a second.
    std::shared_ptr<Zombie> fleeingIntoAWall()
    {
        if (!start(GetParam()))
            return nullptr;
        sendPlayerAway();
        const auto zombie = zombieAt(0.0f, 20);
        if (!zombie)
            return nullptr;
        zombie->hidingPlaces.push_back(ZombieEscapePlaceInfo::createWithType(0, {-1200.0f, groundY()}));
        putPlayerAt(250.0f);
        seconds(1.0f);
        zombie->makeZombiePanicAndRunAway();
        frames(1);
        EXPECT_EQ(zombie->targetMode, 4) << "it runs for its hiding place";
        wallAt(zombie->getPositionX() - 50.0f);
        seconds(0.5f);
        return zombie;
    }
    /// Frames the panicking zombie, the player kept at playerX, until it gives up (toggles
    /// `hidingStarted`); 0 when it did not within four seconds or its count restarted without a give-up.
    int framesToGiveUp(Zombie& zombie, float playerX = 250.0f)
    {
        const bool hidingBefore = zombie.hidingStarted;
        for (int frame = 1; frame <= 4 * fpsNow && zombie.mood == 2; ++frame) {
            putPlayerAt(playerX);
            frames(1);
            if (zombie.hidingStarted != hidingBefore)
                return frame;
            if (zombie.fleeStuckFrames <= 0) {
                ADD_FAILURE() << "the count restarted without a give-up, frame " << frame;
                return 0;
            }
        }
        return 0;
    }
};

TEST_P(FleeStuckTest, AZombieFleeingIntoAWallLooksForAnotherHidingPlaceAfterTheSameTime)
{
    const auto zombie = fleeingIntoAWall();
    ASSERT_NE(zombie, nullptr);
    ASSERT_GT(zombie->fleeStuckFrames, 0) << "held back by the wall";
    // Counted afresh from here, the count runs until the zombie gives up and restarts it.
    zombie->fleeStuckFrames = 0;
    zombie->progressCheckX = zombie->getPositionX();
    const bool hidingBefore = zombie->hidingStarted;
    int counted = 0;
    int frame = 0;
    for (; frame < 4 * fpsNow && zombie->mood == 2; ++frame) {
        putPlayerAt(250.0f);
        frames(1);
        if (zombie->fleeStuckFrames > 0) {
            ++counted;
            ASSERT_EQ(zombie->hidingStarted, hidingBefore) << "gave up early, frame " << counted;
        } else if (counted > 0) {
            break;
        }
    }
    ASSERT_EQ(zombie->mood, 2);
    ASSERT_LT(frame, 4 * fpsNow) << "it never gave up";
    EXPECT_NE(zombie->hidingStarted, hidingBefore) << "the restart is the give-up, not progress";
    // The give-up comes on the 101st frame at 60 (100 still count on) and on the 51st at 30.
    EXPECT_EQ(counted + 1, fpsNow == 60 ? 101 : 51) << "at " << fpsNow;
}

TEST_P(FleeStuckTest, TurningAroundRestartsTheCount)
{
    const auto zombie = fleeingIntoAWall();
    ASSERT_NE(zombie, nullptr);
    ASSERT_FALSE(zombie->facingRight);
    ASSERT_GT(zombie->fleeStuckFrames, 10.0f) << "half a second against the wall";
    // Facing the way it already faces is no turn.
    const float counted = zombie->fleeStuckFrames;
    const float checkX = zombie->progressCheckX;
    zombie->updateMovingDirectionToRight(false);
    EXPECT_FLOAT_EQ(zombie->fleeStuckFrames, counted);
    EXPECT_FLOAT_EQ(zombie->progressCheckX, checkX);
    // Turned away (it turns back to its hiding place on the next frame): both counts start again here.
    zombie->framesWithoutProgress = 3.0f;
    zombie->updateMovingDirectionToRight(true);
    const float x = zombie->getPositionX();
    EXPECT_EQ(zombie->fleeStuckFrames, 0.0f);
    EXPECT_EQ(zombie->framesWithoutProgress, 0.0f);
    EXPECT_FLOAT_EQ(zombie->progressCheckX, x);
    EXPECT_FLOAT_EQ(zombie->directionStartX, x);
    // So the give-up takes its whole time from the turn, not what was left of it before.
    EXPECT_EQ(framesToGiveUp(*zombie), fpsNow == 60 ? 101 : 51) << "at " << fpsNow;
}

TEST_P(FleeStuckTest, AZombieThatPanicsOnItsFirstFrameCountsFromNothing)
{
    // A new zombie faces right: it runs for a hiding place on its right, away from the player, into a wall,
    // from its very first frame, with no standing still or turn before that would restart the count.
    ASSERT_NE(start(GetParam()), nullptr);
    putPlayerAt(-250.0f);
    const auto zombie = zombieAt(0.0f, 20);
    ASSERT_NE(zombie, nullptr);
    ASSERT_TRUE(zombie->facingRight);
    zombie->hidingPlaces.push_back(ZombieEscapePlaceInfo::createWithType(0, {1200.0f, groundY()}));
    wallAt(zombie->getPositionX() + 50.0f);
    zombie->idleWithTimer = false;
    zombie->nearestEnemyPosition = playerAt();
    zombie->makeZombiePanicAndRunAway();
    ASSERT_TRUE(zombie->findGoodHidingPlaceAndSetItAsMovingTarget(false));
    ASSERT_EQ(zombie->targetMode, 4);
    ASSERT_GT(zombie->moveTarget.x, zombie->getPositionX());
    // A head start of one frame shows at 60 per second; at 30 the count's steps of just under 2 hide it.
    EXPECT_EQ(framesToGiveUp(*zombie, -250.0f), fpsNow == 60 ? 101 : 51) << "at " << fpsNow;
    EXPECT_TRUE(zombie->facingRight) << "it never turned";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FleeStuckTest, ::testing::Values(60, 30),
                         [](const auto& info) { return "fps" + std::to_string(info.param); });

class TimingTest : public ZombieWorldTest {};

TEST_F(TimingTest, SleepComesAfterTheSameTimeAtEitherFrameRate)
{
    // The tranquilliser drains once a frame unscaled, so it takes twice as long in seconds at 30 per second;
    // awareness is scaled by the frame-rate ratio and fills in the same time.
    std::vector<float> asleepAfter;
    std::vector<float> aware;
    for (int fps : {60, 30}) {
        ASSERT_NE(start(fps), nullptr);
        sendPlayerAway();
        const auto zombie = zombieAt(0.0f, 20);
        zombie->tranquilizerDartCount = 1;
        int frame = 0;
        while (!zombie->isAsleep && frame < 2000) {
            frames(1);
            ++frame;
        }
        asleepAfter.push_back(static_cast<float>(frame) / static_cast<float>(fps));
        TearDown();
        SetUp();
    }
    ASSERT_EQ(asleepAfter.size(), 2u);
    EXPECT_NEAR(asleepAfter[1], 2.0f * asleepAfter[0], 0.2f);
}

class DecisionTest : public ZombieWorldTest {};

TEST_F(DecisionTest, HidingTargetsAreKeptAndWanderTargetsKeepAwayFromThePlayer)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20);
    zombie->targetMode = 4;
    zombie->moveTarget = {-900.0f, 0.0f};
    zombie->decideWhatToDoNext();
    EXPECT_EQ(zombie->targetMode, 4);
    EXPECT_FLOAT_EQ(zombie->moveTarget.x, -900.0f);

    // A wander target within 150 points of the player on the zombie's side is clamped to 150.
    zombie->targetMode = 0;
    zombie->nearestEnemyPosition = {zombie->getPositionX() + 100.0f, 0.0f};
    zombie->aliveTime = 0.0f;
    int clamped = 0;
    for (int i = 0; i < 60; ++i) {
        zombie->decideWhatToDoNext();
        if (zombie->idleWithTimer || zombie->targetMode != 0)
            continue;
        EXPECT_LE(zombie->moveTarget.x, zombie->nearestEnemyPosition.x - 150.0f + 0.01f);
        if (std::fabs(zombie->moveTarget.x - (zombie->nearestEnemyPosition.x - 150.0f)) < 0.01f)
            ++clamped;
        zombie->targetMode = 0;
    }
    EXPECT_GT(clamped, 0);
}

TEST_F(DecisionTest, EscapeSpawnPointIsTheFirstFreeOneFarEnough)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20);
    auto pointAt = [](float x) {
        auto point = SpawnPoint::create();
        point->setPosition(x, 0.0f);
        return point;
    };
    struct Case {
        std::vector<float> offsets;
        float reserved; // 0 for none
        bool firstEnabled = false; // a zombie is coming out of the first one
    };
    for (const Case& c : {Case{{300.0f, 600.0f}, 600.0f}, Case{{6000.0f, 600.0f}, 6000.0f}, Case{{100.0f, -399.0f}, 0.0f},
                          Case{{600.0f, 900.0f}, 900.0f, true}}) {
        zombie->knownSpawnPoints.clear();
        zombie->hidingPlaces.clear();
        zombie->targetMode = 0;
        for (float dx : c.offsets)
            zombie->knownSpawnPoints.push_back(pointAt(zombie->getPositionX() + dx));
        zombie->knownSpawnPoints.front()->active = c.firstEnabled;
        const bool found = zombie->findGoodHidingPlaceAndSetItAsMovingTarget(false);
        EXPECT_EQ(found, c.reserved != 0.0f);
        if (found) {
            EXPECT_EQ(zombie->targetMode, 2);
            EXPECT_FLOAT_EQ(zombie->moveTarget.x, zombie->getPositionX() + c.reserved);
            ASSERT_NE(zombie->spawnPoint, nullptr);
            EXPECT_TRUE(zombie->spawnPoint->isInUse);
        }
        zombie->letGoOfSpawnPoint();
    }
}

TEST_F(DecisionTest, ZombieSunkIntoItsSpawnPointCanComeOutOfItAgain)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20);
    const auto hole = SpawnPoint::createWithPosition({0.0f, 0.0f}, GroundSpawnTypeHole, false);
    ASSERT_TRUE(hole);
    hole->disableSpawnPoint();
    hole->isInUse = true;
    zombie->spawnPoint = hole;
    zombie->groundPoseRatio = 0.99f;
    zombie->updateGroundHidePose(0.1f);
    EXPECT_TRUE(hole->active) << "the hole is enabled again";
    EXPECT_EQ(hole->zombieInfo, zombie->info) << "with this zombie waiting in it";
    EXPECT_FALSE(hole->isInUse);
    EXPECT_TRUE(zombie->removalRequested || zombie->isDecayed);
}

TEST_F(DecisionTest, AThiefSinkingIntoItsHoleTakesItsBaitOutOfTheHunt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        const char* what;
        bool closedHole;
        float from;
        bool gone;
    };
    // Each step sinks it by 0.018 (0.02 at nine tenths): past 0.53 in a closed hole, past 0.7 in an open one.
    const Case cases[] = {
        {"closed hole, past 0.53", true, 0.52f, true},
        {"open hole, not yet at 0.7", false, 0.52f, false},
        {"open hole, past 0.7", false, 0.69f, true},
        {"already past it", false, 0.71f, false},
    };
    float x = -1200.0f;
    for (const Case& c : cases) {
        const auto thief = zombieAt(x, 20);
        x += 500.0f;
        const auto hole = SpawnPoint::createWithPosition({thief->getPositionX(), 0.0f}, GroundSpawnTypeHole, false);
        ASSERT_TRUE(hole);
        hole->isDeepHole = c.closedHole;
        thief->spawnPoint = hole;
        const auto bait = Bait::createWithWorld(scene->world, thief->getPosition(), true, EquipmentIdBrainBait, 5, false, 0.0f);
        ASSERT_NE(bait, nullptr);
        bait->zombieRunningAwayWithBait();
        thief->carriedBait = bait;
        thief->groundPoseRatio = c.from;
        thief->updateGroundHidePose(0.02f);
        EXPECT_EQ(thief->carriedBait == nullptr, c.gone) << c.what;
        EXPECT_EQ(bait->finished, c.gone) << "the level removes a finished bait: " << c.what;
    }
}

TEST_F(DecisionTest, GroundBlocksTheSightButActorsDoNot)
{
    ASSERT_NE(start(), nullptr);
    const auto zombie = zombieAt(-1250.0f, 20);
    const auto other = zombieAt(-1300.0f, 20); // stands between the zombie and the player
    frames(1);
    const engine::Vec2 eye = zombie->getPosition() + engine::Vec2{0.0f, 42.0f};
    EXPECT_TRUE(zombie->sendRayCastToPosition(playerAt())) << "only actors on the way";
    EXPECT_FALSE(zombie->sendRayCastToPosition({eye.x - 100.0f, groundY() - 50.0f})) << "the ground is in the way";
    EXPECT_FALSE(zombie->sendRayCastToPosition({eye.x + 700.0f, eye.y})) << "beyond 600 points";
    EXPECT_TRUE(zombie->sendRayCastToPosition({eye.x + 599.0f, eye.y})) << "just inside 600 points";
    EXPECT_FALSE(zombie->sendRayCastToPosition({eye.x + 601.0f, eye.y})) << "just beyond 600 points";
    // A player standing still in a bush is seen only from close by.
    scene->player->isInBush = true;
    scene->player->resetSpeed();
    EXPECT_FALSE(zombie->sendRayCastToPosition({eye.x - 100.0f, eye.y}));
    EXPECT_TRUE(zombie->sendRayCastToPosition({eye.x - 70.0f, eye.y}));
    EXPECT_TRUE(zombie->sendRayCastToPosition({eye.x - 79.0f, eye.y})) << "just inside 80 points";
    EXPECT_FALSE(zombie->sendRayCastToPosition({eye.x - 81.0f, eye.y})) << "just beyond 80 points";
    (void)other;
}

class MoodTest : public ZombieWorldTest {};

TEST_F(MoodTest, PanicIsAnnouncedOnceAndTheSwitchStopsEveryMood)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20);
    int scared = 0;
    auto listener = QVUtils::addCustomEventListenerCallWithVoid(zombie->eventName("GOT_SCARED"), [&scared] { ++scared; });
    zombie->makeZombiePanicAndRunAway();
    zombie->makeZombiePanicAndRunAway();
    EXPECT_EQ(scared, 1);
    EXPECT_EQ(zombie->mood, 2);
    EXPECT_TRUE(zombie->noticeMark->isVisible());

    DebugVariables::sharedVariables()->zombiesIgnorePlayer = true;
    zombie->attackCycleOn = true;
    zombie->makeZombieBackToNormal();
    EXPECT_FALSE(zombie->attackCycleOn) << "back to normal still ends the reaction";
    EXPECT_EQ(zombie->mood, 2);
    zombie->makeZombieWarlikeAndChasePlayer();
    EXPECT_EQ(zombie->mood, 2);
    DebugVariables::sharedVariables()->zombiesIgnorePlayer = false;
    zombie->makeZombieBackToNormal();
    EXPECT_EQ(zombie->mood, 1);
}

TEST_F(MoodTest, GrowlTimerRunsEvenForTheSilentKindAndLaughingSilencesForGood)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20);
    zombie->growlTimer = 0.5f;
    zombie->makeGrowlCheck();
    EXPECT_GE(zombie->growlTimer, 120.0f);
    EXPECT_LE(zombie->growlTimer, 270.0f);
    zombie->makeZombieLaughWithVolume(0.5f);
    EXPECT_TRUE(zombie->laughing);
    zombie->growlTimer = 0.5f;
    zombie->makeGrowlCheck();
    EXPECT_FLOAT_EQ(zombie->growlTimer, 120.0f) << "a laughing zombie never growls again";
}

} // namespace

namespace {

class SeedTest : public ZombieWorldTest {
protected:
    /// Where three wandering zombies are after ten seconds of a hunt drawn from the seed.
    std::vector<float> wanderedTo(long seed)
    {
        srand48(seed);
        qv::setClock([seed] { return 1700000000.0 + static_cast<double>(seed); });
        start();
        sendPlayerAway();
        std::vector<std::shared_ptr<Zombie>> zombies;
        for (float x : {-600.0f, 0.0f, 600.0f})
            zombies.push_back(zombieAt(x, 22));
        seconds(10.0f);
        std::vector<float> xs;
        for (const auto& zombie : zombies)
            xs.push_back(zombie->getPositionX());
        TearDown();
        SetUp();
        return xs;
    }
};

TEST_F(SeedTest, OneSeedIsOneHuntAndTwoSeedsDiffer)
{
    const auto first = wanderedTo(7);
    EXPECT_EQ(first, wanderedTo(7));
    EXPECT_NE(first, wanderedTo(8));
}

} // namespace

#include "module/hunt/gear/Bait.h"

namespace {

class BaitTest : public ZombieWorldTest {};

TEST_F(BaitTest, BaitIsNoticedApproachedAndEaten)
{
    for (int fps : {60, 30}) {
        ASSERT_NE(start(fps), nullptr);
        sendPlayerAway();
        const auto zombie = zombieAt(0.0f, 22);
        seconds(0.5f);
        // Bites without their kicks, so the bait stays where it lies.
        DebugVariables::sharedVariables()->baitBites = false;
        const auto bait = Bait::createWithWorld(scene->world, {zombie->getPositionX() + 250.0f, groundY() + 5.0f}, true,
                                                EquipmentIdBrainBait, 41, false, 0.0f);
        ASSERT_NE(bait, nullptr);
        zombie->updateBaitOnGound(bait);
        zombie->targetMode = 0;
        zombie->idleWithTimer = false;
        zombie->decideWhatToDoNext();
        EXPECT_EQ(zombie->targetMode, 1);
        EXPECT_FLOAT_EQ(zombie->moveTarget.x, bait->getPositionX() - 10.0f) << "it stops short of the bait";
        seconds(8.0f);
        const auto& changes = zombie->stateChanges;
        auto seen = [&changes](const char* state) {
            for (const auto& change : changes)
                if (change.state == state)
                    return true;
            return false;
        };
        EXPECT_TRUE(seen("bait")) << fps;
        EXPECT_TRUE(seen("eat")) << fps;
        EXPECT_TRUE(zombie->waitingAtBait);
        EXPECT_NEAR(zombie->getPositionX(), bait->getPositionX() - 10.0f, 25.0f);
        ASSERT_EQ(zombie->eatenBaitIds.size(), 1u);
        EXPECT_EQ(zombie->eatenBaitIds[0], 41) << "a bait is known by its serial number";
        EXPECT_TRUE(bait->beingEaten);
        EXPECT_TRUE(bait->finished) << "eaten up within the eight seconds";
        // The bait is gone: the next decision.
        zombie->updateBaitOnGoundToNil();
        frames(2);
        EXPECT_FALSE(zombie->waitingAtBait);
        TearDown();
        SetUp();
    }
}

TEST_F(BaitTest, AZombieAtItsBaitBitesOnlyWhileTheBaitLiesAheadAndFree)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    DebugVariables::sharedVariables()->zombiesStayInPlace = true;
    struct Case {
        const char* what;
        EquipmentIds kind;
        float ahead; // points in front of the zombie
        bool carried;
        bool keepsEating;
        int darts;
        bool usedUp;
        int templ = 22;
    };
    const Case cases[] = {
        {"a brain in reach", EquipmentIdBrainBait, 20.0f, false, true, 0, false},
        {"a drugged brain: its first bite drugs and uses it up", EquipmentIdTranquilizerBait, 20.0f, false, true, 1, true},
        {"a bait behind the zombie", EquipmentIdBrainBait, -20.0f, false, false, 0, false},
        {"a bait just out of reach", EquipmentIdBrainBait, 36.0f, false, false, 0, false},
        {"a bait a thief carries", EquipmentIdBrainBait, 20.0f, true, false, 0, false},
        {"a boss at a brain", EquipmentIdBrainBait, 20.0f, false, true, 0, false, 42},
        {"a boss at a drugged brain: used up as well", EquipmentIdTranquilizerBait, 20.0f, false, true, 1, true, 42},
    };
    float x = -1200.0f;
    for (const Case& c : cases) {
        const auto zombie = zombieAt(x, c.templ);
        x += 300.0f;
        frames(2);
        const float ahead = zombie->facingRight ? c.ahead : -c.ahead;
        const auto bait = Bait::createWithWorld(scene->world, {zombie->getPositionX() + ahead, groundY() + 5.0f}, true,
                                                c.kind, 7, false, 0.0f);
        ASSERT_NE(bait, nullptr);
        if (c.carried)
            bait->zombieRunningAwayWithBait();
        zombie->updateBaitOnGound(bait);
        zombie->awareness = 0.0f;
        zombie->waitingAtBait = true;
        frames(1);
        EXPECT_EQ(zombie->waitingAtBait, c.keepsEating) << c.what;
        EXPECT_EQ(zombie->tranquilizerDartCount, c.darts) << c.what;
        EXPECT_EQ(bait->finished, c.usedUp) << c.what;
        EXPECT_EQ(bait->eaten > 0.0f, c.keepsEating) << c.what;
    }
}

TEST_F(BaitTest, AThiefCarriesItsBaitOffAndDropsItWhenStunned)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto thief = zombieAt(0.0f, 12, 1);
    ASSERT_TRUE(thief->stealsBait);
    frames(2);
    const auto bait = Bait::createWithWorld(scene->world, {thief->getPositionX() + 100.0f, groundY() + 5.0f}, true,
                                            EquipmentIdBrainBait, 3, false, 0.0f);
    ASSERT_NE(bait, nullptr);
    thief->idleWithTimer = false;
    thief->targetMode = 0;
    thief->updateBaitOnGound(bait);
    thief->decideWhatToDoNext();
    ASSERT_EQ(thief->targetMode, 1);
    for (int i = 0; i < 300 && !thief->carriedBait; ++i)
        frames(1);
    ASSERT_EQ(thief->carriedBait, bait);
    EXPECT_TRUE(bait->carried) << "a carried bait collides with nothing and nobody else takes it";
    EXPECT_FALSE(bait->canZombieTakeBait());

    // A second thief at the carried bait takes nothing.
    const auto other = zombieAt(thief->getPositionX() - 60.0f, 12, 1);
    frames(2);
    other->updateBaitOnGound(bait);
    other->targetMode = 1;
    other->moveTarget = bait->getPosition();
    other->teleportToPosition({bait->getPositionX(), groundY() + 40.0f});
    frames(2);
    EXPECT_EQ(other->carriedBait, nullptr);

    thief->stunActor(StunReasonDefault);
    ASSERT_TRUE(thief->isStunned);
    frames(1);
    EXPECT_EQ(thief->carriedBait, nullptr);
    EXPECT_FALSE(bait->carried) << "the stunned thief lets the bait fall free";
}

} // namespace

namespace {

class KeepDistanceTest : public ZombieWorldTest {};

TEST_F(KeepDistanceTest, MysteriousZombiesDrawTheirDistanceAndEaseTheirPaceToIt)
{
    ASSERT_NE(start(), nullptr);
    putPlayerAt(-1400.0f);
    // The distance each kind draws, and the pace ratios within it.
    struct Case {
        int templ;
        float nearest, farthest, withinLow, withinHigh;
    };
    // Template 105 rides its beast in a catch level, which moves it: the walking kinds show the pace.
    for (const Case c : {Case{106, 550, 850, 1.2f, 1.2f}, Case{107, 550, 850, 1.2f, 1.2f},
                         Case{108, 750, 800, 1.4f, 1.5f}, Case{109, 500, 750, 1.1f, 1.2f}}) {
        SCOPED_TRACE(c.templ);
        const auto zombie = zombieAt(600.0f, c.templ);
        ASSERT_NE(zombie, nullptr);
        ASSERT_TRUE(zombie->isMysterious);
        frames(20);
        zombie->mood = 2;
        zombie->keepDistanceReached = false;
        zombie->keepDistance = 5000.0f;
        zombie->keepDistanceTimer = 0.001f;
        zombie->keepDistanceSpeed = 0.0f;
        frames(1);
        ASSERT_TRUE(zombie->isRunning) << "a mysterious zombie always runs";
        EXPECT_GE(zombie->keepDistance, c.nearest);
        EXPECT_LE(zombie->keepDistance, c.farthest);
        EXPECT_GE(zombie->keepDistanceTimer, 1.9f);
        EXPECT_LE(zombie->keepDistanceTimer, 4.0f);
        EXPECT_GE(zombie->speedRatioWithinKeepDistance, c.withinLow);
        EXPECT_LE(zombie->speedRatioWithinKeepDistance, c.withinHigh);
        EXPECT_GT(zombie->keepDistanceSpeed, 0.0f);
        EXPECT_LE(zombie->keepDistanceSpeed, 0.15f) << "the pace eases in, at most 0.15 a frame";
        EXPECT_FLOAT_EQ(zombie->movementSpeed, zombie->keepDistanceSpeed);
        zombie->removeActorInstantly();
        frames(1);
    }
}

TEST_F(KeepDistanceTest, MysteriousZombiesJumpWhenAskedButZombieThirtyFourOnlyOffRoofs)
{
    ASSERT_NE(start(), nullptr);
    putPlayerAt(-1400.0f);
    for (const int templ : {106, 109, 108}) {
        SCOPED_TRACE(templ);
        const auto zombie = zombieAt(600.0f, templ);
        frames(30);
        const bool roofOnly = static_cast<int>(zombie->info->zombieId) == 34;
        zombie->jumpRequested = false;
        zombie->evadeJumpRequested = true;
        zombie->evadeJumpDelay = 100.0f;
        frames(1);
        EXPECT_EQ(zombie->jumpRequested, !roofOnly);
        EXPECT_FALSE(zombie->evadeJumpRequested);
        zombie->removeActorInstantly();
        frames(1);
    }
}

} // namespace
