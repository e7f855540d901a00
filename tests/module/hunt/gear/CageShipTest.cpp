// The cage ship in a stepped world: its avoid areas, its approach over a catch, the hook and the lift.
#include "module/data/GameState.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/AreaForShipToAvoid.h"
#include "module/hunt/gear/CageHook.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/CatchDataNode.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "tests/module/hunt/actors/ActorWorld.h"

#include <cmath>

namespace {

TEST(AreaForShipToAvoidTest, HeightsFromFiveSamplesOrTheNearerEnd)
{
    // The points come in right end first, and the resulting line rises from 100 at x = 0 to 300 at
    // x = 1000, or 0.2 per pixel. The heights expected below follow from that slope, for example
    // 100 + 500 * 0.2 = 200 at x = 500.
    auto area = AreaForShipToAvoid::createWithPoints({1000.0f, 300.0f}, {0.0f, 100.0f});
    EXPECT_FLOAT_EQ(area->leftX, 0.0f) << "the ends are sorted by x";
    // The query point lies outside the area, but its 300 pixel width reaches in. Samples 60 apart
    // from x = -100 fall at -100, -40, 20, 80 and 140, and the highest, 100 + 140 * 0.2, gives
    // 128.
    EXPECT_FLOAT_EQ(area->heightFromPositionX(-100.0f, 300.0f), 128.0f);
    EXPECT_FLOAT_EQ(area->heightFromPositionX(-301.0f, 300.0f), 100.0f) << "left of the samples: the left height";
    EXPECT_FLOAT_EQ(area->heightFromPositionX(1000.0f, 300.0f), 300.0f);
    EXPECT_FLOAT_EQ(area->heightFromPositionX(500.0f), 200.0f);
    EXPECT_FLOAT_EQ(area->heightFromPositionX(2000.0f), 300.0f);
    // Both ends are below zero, so each sampled height is negative and the starting value of 0
    // wins.
    auto low = AreaForShipToAvoid::createWithPoints({0.0f, -50.0f}, {100.0f, -20.0f});
    EXPECT_FLOAT_EQ(low->heightFromPositionX(10.0f, 300.0f), 0.0f) << "the samples start from 0";
    // The second argument widens the check: -50 is left of the area, but 60 pixels of margin reach
    // x = 10. Without a margin the right end itself, x = 1000, counts as outside.
    EXPECT_TRUE(area->isPositionXBetweenPoints(-50.0f, 60.0f));
    EXPECT_FALSE(area->isPositionXBetweenPoints(1000.0f));
}

// Each test gets a fresh ship at (400, 500) between borders at x = 0 and x = 3000. The parameter
// is the frame rate, so waits are written in seconds or derived from fpsNow, never as a fixed
// count that suits one rate.
class CageShipTest : public ActorWorldTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ActorWorldTest::SetUp();
        settle(GetParam());
        ship = CageShip::createWithWorld(world.get(), {400.0f, 500.0f}, scene, 9, {0.0f, 100.0f}, {3000.0f, 100.0f});
        ASSERT_TRUE(ship);
        scene->addChild(ship.get());
    }
    void TearDown() override
    {
        // Without this reset the fixture's reference would last until its destructor, which runs
        // after the base class has torn down.
        ship.reset();
        ActorWorldTest::TearDown();
    }
    /// Runs frames until the test holds, at most the seconds given; false when it never did.
    bool within(float seconds, const std::function<bool()>& test)
    {
        // The condition is tested before each step, so one that already holds costs no frames. The
        // limit scales with the rate: 0.5 s is 30 frames at 60 and 15 at 30.
        for (int n = 0; n < static_cast<int>(seconds * static_cast<float>(fpsNow)); ++n) {
            if (test())
                return true;
            frames(1);
        }
        return test();
    }
    // The mask follows the ship's phase: the tests expect 0x0000 when built, 0x6E1C while reeling
    // in and 0x0220 once the catch is lifted.
    uint16_t floorMask() const { return ship->floorFixture->GetFilterData().maskBits; }
    /// Hands the ship a catch of the actor, after the level's first confirmed catch.
    void handOverCatch(const std::shared_ptr<Actor>& actor, CatchTypes type)
    {
        ship->catchConfirmed = true;
        auto catchData = CatchDataNode::create();
        catchData->catchType = type;
        // The catch refers to its actor weakly (a reader has to lock() it), so something else must
        // keep the actor alive while the ship works on it.
        catchData->actors.push_back(actor);
        ship->addCatchData(catchData);
    }
    std::shared_ptr<CageShip> ship;
};

TEST_P(CageShipTest, BuiltWithItsBodyHookAndRope)
{
    EXPECT_EQ(ship->shipBody->GetType(), b2_kinematicBody);
    EXPECT_EQ(Box2dHelper::nodeFromBody(ship->shipBody), ship.get());
    EXPECT_EQ(ship->plateFixture->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(floorMask(), 0x0000);
    ASSERT_TRUE(ship->hook);
    EXPECT_EQ(ship->hook->getParent(), ship.get());
    ASSERT_TRUE(ship->ropeJoint);
    // Rope lengths are in metres at 32 pixels each: the rope starts at 60 pixels, while the
    // desired length of 46.875 m is 1500 pixels.
    EXPECT_NEAR(ship->ropeLength, 60.0f / 32.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ship->desiredRopeLength, 46.875f);
    EXPECT_EQ(ship->base->getParent(), scene);
    EXPECT_TRUE(ship->hookUp);
    EXPECT_TRUE(ship->inForeground);
}

TEST_P(CageShipTest, FollowAreasKeepTheTargetOutAndBordersHoldIt)
{
    ship->addAreaToAvoid(AreaForShipToAvoid::createWithPoints({1000.0f, 0.0f}, {1400.0f, 0.0f}), true);
    struct Case {
        float x;
        float expected;
    };
    // The area spans 1000 to 1400, so a target inside moves to the nearer edge, and the midpoint
    // 1200 goes right. The borders hold the target 150 pixels in from the left and 100 from the
    // right. The requested height of 50 becomes 200 in each case.
    for (const Case& c : {Case{1100.0f, 1000.0f}, Case{1300.0f, 1400.0f}, Case{1200.0f, 1400.0f},
                          Case{50.0f, 150.0f}, Case{5000.0f, 2900.0f}}) {
        ship->updateMoveTarget({c.x, 50.0f});
        EXPECT_FLOAT_EQ(ship->targetPosition.x, c.expected) << c.x;
        EXPECT_FLOAT_EQ(ship->targetPosition.y, 200.0f);
    }
}

TEST_P(CageShipTest, ArrivesFliesOverTheCatchLowersTheHookAndLifts)
{
    groundAt(0.0f);
    auto zombie = humanoidAt({1000.0f, 60.0f});
    ASSERT_TRUE(zombie);
    // The arrival flight: a second's wait, then 2.5 s along the curve.
    ship->arrivalDelay = 1.0f;
    ship->arrivalDuration = 2.5f;
    ship->moveToPosition({600.0f, 450.0f});
    frames(fpsNow / 2);
    EXPECT_FLOAT_EQ(ship->getPositionX(), 400.0f) << "still waiting";
    // Half a second has passed of the 3.5 s that delay and flight take together, so this limit
    // leaves about half a second to spare.
    ASSERT_TRUE(within(3.5f, [&] { return !ship->arriving; }));
    EXPECT_NEAR(ship->getPositionX(), 600.0f, 0.5f);

    // Until the first catch is confirmed the ship only bobs.
    ship->updateMoveTarget({1500.0f, 450.0f});
    frames(fpsNow);
    EXPECT_NEAR(ship->getPositionX(), 600.0f, 0.5f);

    ship->catchConfirmed = true;
    auto catchData = CatchDataNode::create();
    catchData->catchType = CatchTypeGroup;
    catchData->actors.push_back(zombie);
    ship->addCatchData(catchData);
    EXPECT_EQ(ship->currentCatch, catchData);
    EXPECT_FALSE(ship->canFollowPlayer());
    ASSERT_TRUE(within(8.0f, [&] { return ship->reelingOut; })) << "over the catch the hook goes down";
    EXPECT_NEAR(ship->getPositionX(), zombie->getPositionX(), 40.0f);
    // The hook is a child of the ship, so its position is relative to it; the drop measured below
    // is rope paid out, not the ship's own bobbing.
    const float hookStartY = ship->hook->getPositionY();
    frames(fpsNow);
    EXPECT_LT(ship->hook->getPositionY(), hookStartY - 10.0f) << "the rope pays out";

    // The scene hangs the zombie on the hook and reels in.
    ship->hookHasZombie = true;
    // Reeling out stops at once, but reeling in starts only some frames later, hence the wait
    // before the floor mask is checked.
    ship->reelInHook();
    EXPECT_FALSE(ship->reelingOut);
    ASSERT_TRUE(within(0.5f, [&] { return ship->reelingIn; }));
    EXPECT_EQ(floorMask(), 0x6E1C) << "the floor opens for the catch";

    ship->zombiesLiftedToCageWithArray({zombie});
    EXPECT_FALSE(ship->hookHasZombie);
    EXPECT_FALSE(ship->currentCatch);
    EXPECT_TRUE(ship->catchQueue.empty());
    EXPECT_EQ(floorMask(), 0x0220) << "closed under the catch";
    EXPECT_TRUE(ship->liftedAwaitingBackground);
    ASSERT_TRUE(within(2.0f, [&] { return ship->movingBetweenLayers; }));
    EXPECT_FALSE(ship->inForeground);
    // With no category bits the plate matches no other fixture's mask, so it stops colliding as
    // soon as the move to the background starts.
    EXPECT_EQ(ship->plateFixture->GetFilterData().categoryBits, 0);
    ASSERT_TRUE(within(2.0f, [&] { return !ship->movingBetweenLayers; }));
    EXPECT_NEAR(ship->getScale(), 0.75f, 1e-3f);
    EXPECT_NEAR(ship->positionOffsetYFromDepth, -70.0f, 1e-3f);
    EXPECT_TRUE(ship->canFollowPlayer());
}

TEST_P(CageShipTest, ASecondCatchBringsTheShipStraightBack)
{
    ship->catchConfirmed = true;
    auto zombie = humanoidAt({500.0f, 60.0f});
    auto other = humanoidAt({800.0f, 60.0f});
    // The first catch handed over becomes the current one, and it stays in the queue while it is
    // being served.
    for (const auto& actor : {zombie, other}) {
        auto catchData = CatchDataNode::create();
        catchData->actors.push_back(actor);
        ship->addCatchData(catchData);
    }
    ship->zombiesLiftedToCageWithArray({other});
    // Two catches were queued and one is lifted. The one left is the current catch, which the
    // queue still counts.
    EXPECT_EQ(ship->catchQueue.size(), 1u) << "the matching catch leaves the queue";
    EXPECT_EQ(ship->currentCatch->actors.front().lock(), zombie) << "the current one stays";
    ship->zombiesLiftedToCageWithArray({humanoidAt({900.0f, 60.0f})});
    EXPECT_EQ(ship->catchQueue.size(), 1u) << "no catch holds a stranger";
}

TEST_P(CageShipTest, AHarpoonCatchIsFetchedOverThePlayerWithTheHook120PixelsAboveTheZombie)
{
    groundAt(0.0f);
    // The player carries the harpooned zombie on its rope: the ship goes to the player, not to the zombie.
    auto middle = qv_engine_allocator<MiddleGraphicsHolder>::allocWith([](MiddleGraphicsHolder& m) { return m.init(); });
    scene->addChild(middle.get());
    auto hunter = Player::createWithWorld(world.get(), {700.0f, 30.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9),
                                          ActorSubTypeNone);
    ASSERT_TRUE(hunter);
    middle->addBatchNodeItem(hunter, 10);
    auto input = Controls::createWithScreenSize({1136.0f, 640.0f});
    hunter->associateControls(input);
    actors.push_back(hunter);
    ship->player = hunter;
    auto zombie = humanoidAt({1000.0f, 60.0f});
    ASSERT_TRUE(zombie);
    handOverCatch(zombie, CatchTypeHarpoon);
    ASSERT_TRUE(within(8.0f, [&] { return ship->reelingOut; }));
    // Player and zombie start 300 pixels apart, so a tolerance of 40 tells which of them the ship
    // flew to.
    EXPECT_NEAR(ship->getPositionX(), hunter->getPositionX(), 40.0f);
    // These frames let the ship replace the 46.875 m it was built with by a length that suits this
    // zombie.
    frames(2);
    // With the ship at 500 and the zombie at 60, for instance, the hook should stop at 180, which
    // takes 320 pixels or 10 m of rope.
    EXPECT_NEAR(ship->desiredRopeLength * 32.0f, ship->getPositionY() - (zombie->getPositionY() + 120.0f), 1.0f);
}

TEST_P(CageShipTest, AHookStalledOnTheWayDownPullsItsCatchAndTeleportsItIntoTheCage)
{
    groundAt(0.0f);
    // A ledge between the ship and the zombie stops the hook, wide enough for the hook's swing as the ship slows.
    b2BodyDef ledgeDef;
    ledgeDef.position = Box2dHelper::toMeters(1000.0f, 250.0f);
    b2Body* ledge = world->CreateBody(&ledgeDef);
    b2PolygonShape slab;
    // SetAsBox takes half extents, so the ledge covers x from 400 to 1600 and y from 240 to 260. A
    // default body definition is static, so the hook cannot push it away.
    slab.SetAsBox(600.0f * Box2dHelper::kMetresPerPixel, 10.0f * Box2dHelper::kMetresPerPixel);
    b2FixtureDef slabFixture;
    slabFixture.shape = &slab;
    // The ground's own filter makes the hook meet the ledge as it would meet the ground.
    slabFixture.filter.categoryBits = hunt_filters::kGround.category;
    slabFixture.filter.maskBits = hunt_filters::kGround.mask;
    ledge->CreateFixture(&slabFixture);
    auto zombie = humanoidAt({1000.0f, 60.0f});
    ASSERT_TRUE(zombie);
    handOverCatch(zombie, CatchTypeGroup);
    ASSERT_TRUE(within(8.0f, [&] { return ship->reelingOut; }));
    ASSERT_TRUE(within(6.0f, [&] { return ship->hookStuck; })) << "the hook rests on the ledge";
    // Adding the ship's height turns the hook's relative position into a world height.
    EXPECT_GT(ship->hook->getPositionY() + ship->getPositionY(), 250.0f) << "stopped above the zombie";

    // 180 frame units of pulling, then the catch is put into the cage.
    int pulled = 0;
    auto inCage = [&] {
        // The catch should land 60 pixels above the cage bottom. The point is worked out anew on
        // each check because the ship may move.
        const engine::Vec2 cage = ship->getPosition() + engine::Vec2{0.0f, ship->cageBottomOffset + 60.0f};
        return zombie->getPosition().distance(cage) < 30.0f;
    };
    // Counting starts at the frame where the hook was first seen stuck; the ten second cap ends
    // the loop if the teleport never comes.
    while (!inCage() && pulled < 10 * fpsNow) {
        frames(1);
        ++pulled;
    }
    ASSERT_TRUE(inCage()) << "never teleported";
    // A frame unit is a sixtieth of a second, so the pull lasts 3 s at either rate: 180 frames at
    // 60, 90 at 30.
    const int expected = 180 * fpsNow / 60;
    EXPECT_GE(pulled, expected - 2);
    EXPECT_LE(pulled, expected + 3);
}

TEST_P(CageShipTest, GapsBetweenHeightAreasAreFilledFromBorderToBorder)
{
    ship->addAreaForShipToAvoid({500.0f, 200.0f}, {800.0f, 200.0f});
    ship->addAreaForShipToAvoid({1200.0f, 300.0f}, {1500.0f, 300.0f});
    // This runs after both areas are added, since the fillers depend on which gaps those leave.
    ship->addShipAvoidAreasToEmptySpaces(false);
    // The scan starts left of the border at x = 0, so the cover must reach at least 150 pixels
    // beyond it.
    for (float x = -150.0f; x < 3000.0f; x += 50.0f)
        EXPECT_TRUE(ship->avoidAreaAtPositionX(x)) << x;
    // The filler joins the facing ends, (800, 200) and (1200, 300); x = 1000 is halfway, hence
    // 250.
    EXPECT_FLOAT_EQ(ship->avoidAreaAtPositionX(1000.0f)->heightFromPositionX(1000.0f), 250.0f);
}

TEST_P(CageShipTest, TheMysteriousShipRoamsOverARaisedWaterSurface)
{
    // Level 2 has no raised water: the roam heights lie from 75 below to 140 above the hover height.
    ship->updateToMysteriousShip();
    ship->hoverBaseY = 200.0f;
    EXPECT_FALSE(ship->hasLevelHoverHeight);
    // Steps the world for 12 s and returns the lowest and highest target height seen. The target
    // is sampled rather than the ship's position, so lag in the flight does not matter.
    auto heights = [&](CageShip& roaming) {
        float lowest = 1e9f;
        float highest = -1e9f;
        for (int n = 0; n < 12 * fpsNow; ++n) {
            frames(1);
            lowest = std::min(lowest, roaming.targetPosition.y);
            highest = std::max(highest, roaming.targetPosition.y);
        }
        return std::pair{lowest, highest};
    };
    const auto dry = heights(*ship);
    EXPECT_GE(dry.first, 200.0f - 75.0f);
    EXPECT_LE(dry.second, 200.0f + 140.0f);

    // A lagoon level keeps its water at 560: the ship roams from 90 below it.
    GameState::sharedState()->levelNumber = 71;
    auto wet = CageShip::createWithWorld(world.get(), {400.0f, 500.0f}, scene, 9, {0.0f, 100.0f}, {3000.0f, 100.0f});
    ASSERT_TRUE(wet);
    scene->addChild(wet.get());
    EXPECT_TRUE(wet->hasLevelHoverHeight);
    EXPECT_FLOAT_EQ(wet->levelHoverHeight, 560.0f);
    wet->updateToMysteriousShip();
    wet->hoverBaseY = 200.0f;
    const auto high = heights(*wet);
    // The water adds 560 - 90 = 470 to the base of 200, so the targets must stay between 595 and
    // 810, against 125 to 340 without it.
    EXPECT_GE(high.first, 200.0f + 470.0f - 75.0f);
    EXPECT_LE(high.second, 200.0f + 470.0f + 140.0f);
    // The game state is shared, so the level goes back to 2 for the tests that run after this one.
    GameState::sharedState()->levelNumber = 2;
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CageShipTest, ::testing::Values(60, 30));

} // namespace
