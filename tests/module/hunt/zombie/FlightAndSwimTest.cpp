// Flying and swimming in a stepped hunt: what each kind starts and stops with its flight, the glide's end,
// the ground contact that ends a flight, the swimming leg cycle and the swim targets of mysterious zombies.
#include "engine/actions/ActionComposition.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/scene/IKSystem.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Puts single zombies into flight, swimming or riding inside a stepped hunt and checks the state
// their hooks and frame updates leave behind. The tests start the hunt, send the player away and
// make zombies by template number; then they either call a hook directly or set fields by hand and
// step a few frames. still() holds a zombie in place for the flight tests, and the swim target and
// air bubble fixtures build on it, while the mount and silverware tests make their zombies without
// it. Tests that loop over cases mostly move x on for each new zombie, because the earlier ones
// stay in the same hunt and keep being stepped.
constexpr int kUmbrellaTag = 36000;

class FlightTest : public ZombieWorldTest {
protected:
    /// A zombie of the template that stays where it stands, far from the player.
    std::shared_ptr<Zombie> still(int templ, float x = 0.0f)
    {
        // Both switches sit on one shared object, so they are not limited to the zombie made here.
        // A test that needs reactions has to turn zombieNoReaction off again after each call to
        // still(), as the bubble tests do.
        DebugVariables::sharedVariables()->zombiesStayInPlace = true;
        DebugVariables::sharedVariables()->zombieNoReaction = true;
        auto zombie = zombieAt(x, templ);
        // The zombie has been through two frame updates before a test gets it. Those frames also
        // step the zombies made earlier in the same test.
        frames(2);
        return zombie;
    }
};

TEST_F(FlightTest, TheUmbrellaOpensWithItsSwayAndOnlyALandingClosesIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto caught = still(32, -600.0f); // zombie 16
    ASSERT_NE(caught->umbrellaSprite, nullptr);
    // The hooks are called directly, so the test needs no real flight path. The sway is recognised
    // by its type, an endless repeat under the umbrella's tag.
    caught->flyingOrSwimmingAnimationStarted();
    EXPECT_NE(dynamic_cast<engine::RepeatForever*>(caught->getActionByTag(kUmbrellaTag)), nullptr) << "the sway runs";
    // The first argument marks a zombie that was caught; the same call with false, further down,
    // is the landing.
    caught->flyingOrSwimmingAnimationStopped(true, false);
    EXPECT_NE(dynamic_cast<engine::RepeatForever*>(caught->getActionByTag(kUmbrellaTag)), nullptr)
        << "a caught zombie keeps its umbrella open";

    const auto lander = still(32, 600.0f);
    lander->flyingOrSwimmingAnimationStarted();
    seconds(0.1f);
    lander->flyingOrSwimmingAnimationStopped(false, false);
    // The cast gives null both for no action and for a finite one, so a folding action may still
    // run under the same tag here. Only the check after the fold asks for the tag to be free.
    EXPECT_EQ(dynamic_cast<engine::RepeatForever*>(lander->getActionByTag(kUmbrellaTag)), nullptr);
    // Twice the folding time, so the scale has reached 0 and the finished action has gone from the
    // tag.
    seconds(0.2f);
    EXPECT_FLOAT_EQ(lander->umbrellaScale, 0.0f) << "folded in a tenth of a second";
    EXPECT_EQ(lander->getActionByTag(kUmbrellaTag), nullptr);
}

TEST_F(FlightTest, WingsOpenForAFlightAndFoldIntoAShieldAfterIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto flier = still(33); // zombie 17
    ASSERT_NE(flier->rightWing, nullptr);
    ASSERT_NE(flier->wingThird, nullptr);
    flier->flyingOrSwimmingAnimationStarted();
    // The open wings and the folded picture are never shown together: starting a flight shows the
    // right wing and hides wingThird, and stopping it swaps them. The permanent body armour goes
    // with the folded picture.
    EXPECT_TRUE(flier->rightWing->isVisible());
    EXPECT_FALSE(flier->wingThird->isVisible());
    EXPECT_FALSE(flier->hasPermanentBodyArmor) << "open wings cover nothing";
    flier->flyingOrSwimmingAnimationStopped(false, false);
    EXPECT_FALSE(flier->rightWing->isVisible());
    EXPECT_TRUE(flier->wingThird->isVisible());
    EXPECT_TRUE(flier->hasPermanentBodyArmor);
    EXPECT_FALSE(flier->hasShieldArmor) << "the folded wings are no wearing armour";

    // The flap sounds only with the wings open; the toggle keeps the two sounds alternating.
    const bool toggle = flier->wingFlapToggle;
    // The stop call above has hidden the right wing, so this flap has to leave the toggle as it
    // was.
    flier->wingFlapped();
    EXPECT_EQ(flier->wingFlapToggle, toggle);
    // Visibility is set by hand, without starting a flight, which shows that a visible wing is
    // enough for the flap to count.
    flier->rightWing->setVisible(true);
    flier->wingFlapped();
    EXPECT_NE(flier->wingFlapToggle, toggle);

    // The glide's end folds them back over 0.4 s.
    flier->clidingAnimationEnded();
    EXPECT_TRUE(flier->glideEnded);
    // A tenth of a second longer than the fold, so both wings have come to rest. Each has its own
    // final angle, 80 degrees for the right and 86 for the left.
    seconds(0.5f);
    EXPECT_NEAR(flier->rightWing->getRotation(), 80.0f, 0.5f);
    EXPECT_NEAR(flier->leftWing->getRotation(), 86.0f, 0.5f);
}

TEST_F(FlightTest, AGlideEndsTheUmbrellaFlight)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto glider = still(32);
    glider->flyingOrSwimmingAnimationStarted();
    // The stop hook is not called here; the glide's end has to switch the flight animation off by
    // itself.
    glider->clidingAnimationEnded();
    EXPECT_FALSE(glider->flyAnimationOn);
}

TEST_F(FlightTest, GroundContactEndsAFlightUnlessTheZombieIsJumping)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        const char* what;
        bool jumping;
        bool ends;
    };
    float x = -900.0f;
    for (const Case c : {Case{"standing", false, true}, Case{"jumping", true, false}}) {
        const auto flier = still(33, x);
        x += 600.0f;
        flier->flyingOrSwimmingAnimationStarted();
        // The state of a zombie in mid-flight is written by hand, since the start hook is only
        // asked for the animation. All these fields must be set before the ground contact below,
        // which reads hasJumped to decide.
        flier->isFlying = flier->isGliding = true;
        flier->jetpackOn = true;
        flier->hasJumped = c.jumping;
        // Called directly in place of a real ground contact. Standing, the animation, the flight
        // and the jetpack all go off; with hasJumped set, all three stay on.
        flier->resetGroundLiftoffTimer();
        EXPECT_EQ(flier->flyAnimationOn, !c.ends) << c.what;
        EXPECT_EQ(flier->isFlying, !c.ends) << c.what;
        EXPECT_EQ(flier->jetpackOn, c.jumping) << "the jetpack goes off on the ground unless jumping: " << c.what;
    }

    // The city's mysterious zombie skims the ground early in its swoop.
    const auto swooper = still(108, 300.0f);
    ASSERT_EQ(static_cast<int>(swooper->info->zombieId), 34);
    // The distance is measured from the start of the flight curve, which is placed that far to the
    // left of the zombie. At 100 points the contact is ignored, at 400 it ends the flight; the
    // limit expected is 350.
    for (const float along : {100.0f, 400.0f}) {
        swooper->flyingOrSwimmingAnimationStarted();
        swooper->isFlying = true;
        // Cleared so that the exemption for jumping zombies cannot be what keeps this one in the
        // air.
        swooper->hasJumped = false;
        swooper->flightCurveStart = {swooper->getPositionX() - along, 0.0f};
        swooper->resetGroundLiftoffTimer();
        EXPECT_EQ(swooper->isFlying, along <= 350.0f) << along;
        // A landing follows the same distance rule. Only the pass at 100 points tests it, because
        // at 400 the flight is already over.
        swooper->showLandingAnimation(1.0f);
        EXPECT_EQ(swooper->isFlying, along <= 350.0f) << along;
        // Ends the animation so that the next distance begins with a fresh start call.
        swooper->flyingOrSwimmingAnimationStopped(false, false);
    }
}

TEST_F(FlightTest, ASwimmerTakesItsSwimmingLegCycleAndWalksAgainAfterItsPath)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        // Counting the waypoints is enough to tell the cycles apart: 3 for the common swimming
        // cycle, 7 for the long one, and 5 for the kind that keeps its walk.
        std::size_t swimPoints; // of the foot path while swimming
        bool swimCycle;
    };
    float x = -900.0f;
    // Zombie 4, zombie 24 (its own long cycle) and zombie 21 (the tailed kind keeps its walk).
    for (const Case c : {Case{20, 3, true}, Case{40, 7, true}, Case{37, 5, false}}) {
        const auto swimmer = still(c.templ, x);
        x += 600.0f;
        // Counted before the swim starts, so the check at the end compares with this zombie's own
        // walk and not with a fixed number.
        const std::size_t walking = swimmer->legPoints[0]->waypoints.size();
        // Raised before the start call and lowered only after the stop call, so both hooks see a
        // zombie on a swim path.
        swimmer->followsSwimPath = true;
        swimmer->flyingOrSwimmingAnimationStarted();
        EXPECT_EQ(swimmer->walkAnimationForSwimming, c.swimCycle) << c.templ;
        EXPECT_EQ(swimmer->legPoints[0]->waypoints.size(), c.swimPoints) << c.templ;
        EXPECT_EQ(swimmer->legPoints[1]->waypoints.size(), c.swimPoints) << c.templ;
        // The second argument is true here and false in the flight tests. Both the swimming flag
        // and the foot path have to be back to walking afterwards.
        swimmer->flyingOrSwimmingAnimationStopped(false, true);
        swimmer->followsSwimPath = false;
        EXPECT_FALSE(swimmer->walkAnimationForSwimming) << c.templ;
        EXPECT_EQ(swimmer->legPoints[0]->waypoints.size(), walking) << c.templ;
    }
    const auto legs = still(20, 900.0f);
    legs->followsSwimPath = true;
    legs->flyingOrSwimmingAnimationStarted();
    // Heights scale with the zombie's step height and lengths with its step length, so the
    // expected points are built from its own ratios. With both ratios at 1 they would be 12 and
    // -16.
    EXPECT_FLOAT_EQ(legs->legPoints[0]->waypoints[0].y, 12.0f * legs->stepHeightRatio) << "the kick starts low";
    EXPECT_FLOAT_EQ(legs->legPoints[0]->waypoints[1].x, -16.0f * legs->stepLengthRatio);
}

TEST_F(FlightTest, RegularFliersBobOnTheirOwnWaves)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        // Bounds for the two wave heights, then the exact speed cap. Where low and high are equal
        // the height is fixed, as with 60 for the winged zombie; otherwise it may fall anywhere
        // between them, as with 30 to 90 for the umbrella.
        float lowA, highA, lowB, highB, cap;
    };
    // Zombies 16 (umbrella), 17 (wings), 18 (balloon), 19 (jetpack) and 1 (no flier of its own).
    const Case cases[] = {{32, 30, 90, 10, 15, 6}, {33, 60, 60, 10, 10, 6}, {34, 30, 70, 10, 15, 6},
                          {35, 50, 50, 100, 100, 11}, {12, 30, 30, 20, 20, 4}};
    float x = -1200.0f;
    for (const Case& c : cases) {
        const auto flier = still(c.templ, x);
        x += 500.0f;
        flier->isFlying = true;
        // The curve runs from 100 points behind the zombie to 400 ahead, so it stands a fifth of
        // the way along, clear of both ends.
        flier->flightCurveStart = flier->getPosition() - engine::Vec2{100.0f, 0.0f};
        flier->flightCurveEnd = flier->getPosition() + engine::Vec2{400.0f, 0.0f};
        // Asks for new wave values, so the single step below has to choose them and the checks do
        // not read old ones.
        flier->hoverWaveRestart = true;
        flier->followCurve(1.0f / 60.0f);
        EXPECT_GE(flier->hoverHeightA, c.lowA) << c.templ;
        EXPECT_LE(flier->hoverHeightA, c.highA) << c.templ;
        EXPECT_GE(flier->hoverHeightB, c.lowB) << c.templ;
        EXPECT_LE(flier->hoverHeightB, c.highB) << c.templ;
        EXPECT_FLOAT_EQ(flier->hoverSpeedCap, c.cap) << c.templ;
        // Grounded again, because still() steps this zombie too while the next one is being made.
        flier->isFlying = false;
    }
}

class SwimTargetTest : public FlightTest {
protected:
    /// A mysterious zombie that swims with the surface far above it and nothing in its way.
    std::shared_ptr<Zombie> openWater()
    {
        auto swimmer = still(109);
        // With a depth of 40 the highest swim target is y 2960, a long way above the start at
        // 1500. That keeps a rise easy to tell from an ordinary target.
        swimmer->waterSurfaceY = 3000.0f;
        swimmer->swimDepth = 40.0f;
        // With these lists empty there is no area that could end a path, so each plan is expected
        // to go on.
        swimmer->roofAreas.clear();
        swimmer->actionAreas.clear();
        swimmer->actionAreasTouched.clear();
        return swimmer;
    }
    const engine::Vec2 from{0.0f, 1500.0f};
};

TEST_F(SwimTargetTest, AMysteriousSwimmerRisesForThreePlansAfterItsOrdinaryOnes)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto swimmer = openWater();
    ASSERT_TRUE(swimmer->isMysterious);
    ASSERT_EQ(swimmer->swimTargetTriesLimit, 6);
    // Set to 0 by hand, so the count does not depend on the two frames still() has run. The limit
    // is only checked, since the plan numbers below rest on it being 6.
    swimmer->swimTargetTries = 0;
    auto rises = [&] {
        // Starts as false so that the true expected below can only have been written by the call.
        bool goesOn = false;
        const engine::Vec2 target = swimmer->calculateRandomSwimTarget(from, true, 300.0f, goesOn);
        EXPECT_TRUE(goesOn);
        // An exact comparison works because both sides come from the same subtraction, 3000 - 40 =
        // 2960.
        return target.y == swimmer->waterSurfaceY - swimmer->swimDepth;
    };
    // The first limit is 6: five ordinary plans, then three at the top of its depth.
    for (int plan = 1; plan <= 8; ++plan)
        EXPECT_EQ(rises(), plan >= 6) << "plan " << plan;
    // Plans 1 to 5 were ordinary and 6 to 8 rose; the third rise closes the round and puts the
    // counter back to 0.
    EXPECT_EQ(swimmer->swimTargetTries, 0) << "it counts afresh";
    // A new limit is drawn for each round, so it is read here and not assumed. A limit of 5 means
    // four ordinary plans and a rise on the fifth; a limit of 8 means seven and then the eighth.
    const int limit = swimmer->swimTargetTriesLimit;
    ASSERT_GE(limit, 5);
    ASSERT_LE(limit, 8);
    for (int plan = 1; plan < limit; ++plan)
        EXPECT_FALSE(rises()) << "plan " << plan << " of " << limit;
    EXPECT_TRUE(rises());
}

TEST_F(SwimTargetTest, ARoofAreaCloseAheadEndsThePathThere)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto swimmer = openWater();
    // Made ordinary by hand, which keeps the counted rises of mysterious swimmers out of this test
    // while openWater()'s empty surroundings stay in place.
    swimmer->isMysterious = false;
    struct Case {
        const char* what;
        float x;
        bool lands;
    };
    // The swimmer starts at x 0 and the call is given 300. An area at 150 lies within that, one at
    // 400 lies past it, and one at -150 is on the other side.
    for (const Case c : {Case{"close ahead", 150.0f, true}, Case{"behind", -150.0f, false},
                         Case{"ahead but too far", 400.0f, false}}) {
        // Takes out the area of the previous case, which could otherwise decide this one.
        swimmer->roofAreas.clear();
        auto area = ActionAreaRoofArea::create();
        // The top edge is at 1450 + 50 = 1500, the height the swimmer starts from.
        area->actionRect = engine::Rect{c.x, 1450.0f, 200.0f, 50.0f};
        area->areaWidth = 200.0f;
        swimmer->roofAreas.push_back(area);
        // Starts as true, the opposite of the rise test, so a path that ends must have written
        // false.
        bool goesOn = true;
        const engine::Vec2 target = swimmer->calculateRandomSwimTarget(from, true, 300.0f, goesOn);
        EXPECT_EQ(!goesOn, c.lands) << c.what;
        // Without a landing the target is random, so there is no position to compare it with.
        if (c.lands) {
            EXPECT_EQ(target, area->areaPosition()) << c.what;
        }
    }
}

// The parameter is the frame rate passed to start(). runner() relies on still() to hold the zombie
// on the spot while its fields say that it is running away.
class AirBubbleTest : public FlightTest, public ::testing::WithParamInterface<int> {
protected:
    /// Zombie 22 running for x 5000 on the spot, with the water surface at the height.
    std::shared_ptr<Zombie> runner(float surface)
    {
        auto zombie = still(38);
        zombie->waterSurfaceY = surface;
        zombie->runAwayFromLevel = true;
        zombie->idleWithTimer = false;
        zombie->targetMode = 0;
        zombie->moveTarget = {5000.0f, 0.0f};
        // Placed on the opposite side from the move target, so the two goals cannot be confused.
        zombie->hidingPlacePosition = {-5000.0f, 0.0f};
        return zombie;
    }
};

TEST_P(AirBubbleTest, ZombieTwentyTwoBlowsItsBubbleUnderWaterBeforeAnEvasiveJump)
{
    ASSERT_NE(start(GetParam()), nullptr);
    sendPlayerAway();
    const auto diver = runner(1000.0f);
    ASSERT_NE(diver->airBubbleSprite, nullptr);
    // runner() switched reactions off through still(); without them there would be no evasive jump
    // to prepare for.
    DebugVariables::sharedVariables()->zombieNoReaction = false;
    // Frames with the jump held off at the delay.
    auto framesAt = [&](float delay, int count) {
        for (int i = 0; i < count; ++i) {
            // Written again before each frame, so the countdown never reaches the jump and the
            // bubble can be watched for as long as needed.
            diver->evadeJumpDelay = delay;
            frames(1);
        }
    };
    framesAt(100.0f, 5);
    EXPECT_FALSE(diver->airBubbleSprite->isVisible()) << "only in the last 60 frames before the jump";
    // A delay of exactly 60 already counts as inside the last 60 frames. Ten frames at 0.02 give
    // the scale of 0.2 checked below.
    framesAt(60.0f, 10);
    EXPECT_TRUE(diver->airBubbleSprite->isVisible());
    EXPECT_NEAR(diver->airBubbleSprite->getScale(), 0.2f, 0.001f) << "0.02 a frame at any rate";
    // Unlimited growth would reach 0.2 + 50 x 0.02 = 1.2, so a result of 0.8 shows the cap.
    framesAt(60.0f, 50);
    EXPECT_FLOAT_EQ(diver->airBubbleSprite->getScale(), 0.8f) << "it stops growing";
    // Near the surface it shrinks by 0.1 a frame and goes.
    // (Standing or jumping, it stays above the ground, within 80 points of this surface.)
    diver->waterSurfaceY = groundY() + 50.0f;
    // Exactly the frames needed: 0.8 shrinking by 0.1 a frame is 0 after eight, and at 0 the
    // sprite is hidden as well.
    framesAt(60.0f, 8);
    EXPECT_FLOAT_EQ(diver->airBubbleSprite->getScale(), 0.0f);
    EXPECT_FALSE(diver->airBubbleSprite->isVisible());
}

TEST_P(AirBubbleTest, AtTheSurfaceZombieTwentyTwoJumpsEvenWhileItHoldsItsThrow)
{
    ASSERT_NE(start(GetParam()), nullptr);
    sendPlayerAway();
    struct Case {
        const char* what;
        float surfaceAbove; // points above the zombie
        bool keepsHold;
    };
    for (const Case c : {Case{"at the surface", 50.0f, true}, Case{"deep under", 1000.0f, false}}) {
        const auto diver = runner(0.0f);
        // Needed in each pass, because runner() has just switched reactions off again.
        DebugVariables::sharedVariables()->zombieNoReaction = false;
        // The surface is set relative to the zombie, whose height is known only once it exists;
        // the 0 given to runner() is just a placeholder.
        diver->waterSurfaceY = diver->getPositionY() + c.surfaceAbove;
        diver->instantThrow = diver->throwHeld = true;
        // No delay is left, so the very next frame has to deal with the jump. At the surface the
        // throw stays held, deep under it is let go, and in both cases a new delay is set.
        diver->evadeJumpDelay = 0.0f;
        frames(1);
        EXPECT_EQ(diver->throwHeld, c.keepsHold) << c.what;
        EXPECT_GT(diver->evadeJumpDelay, 0.0f) << "a new delay either way: " << c.what;
        // runner() makes each zombie at x 0, so this one is moved out of the way of the next.
        diver->teleportToPosition({diver->getPositionX() + 500.0f, diver->getPositionY()});
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, AirBubbleTest, ::testing::Values(60, 30),
                         [](const ::testing::TestParamInfo<int>& info) { return "fps" + std::to_string(info.param); });

class MountTest : public ZombieWorldTest {};

TEST_F(MountTest, ARiderHoldsOnToItsAnimalWithArmsAndLegs)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        const char* what;
        int templ;
        engine::Vec2 nearArm, farArm;
        bool legsOnMount;
        engine::Vec2 legs;
    };
    const Case cases[] = {
        {"a wolf's rider sits astride", 30, {25.0f, 5.0f}, {25.0f, 5.0f}, true, {2.0f, -9.0f}},
        {"a shark's rider out of the water holds on with its arms", 40, {15.0f, 35.0f}, {5.0f, 35.0f}, false, {}},
    };
    float x = -900.0f;
    for (const Case& c : cases) {
        const auto rider = zombieAt(x, c.templ);
        x += 900.0f;
        ASSERT_NE(rider->animalMount, nullptr) << c.what;
        // The hold is set by the frame update, so a few frames have to pass before the limb
        // targets are read.
        frames(3);
        EXPECT_EQ(rider->armIKSystems[0]->targetPoint, c.nearArm) << c.what;
        EXPECT_EQ(rider->armIKSystems[1]->targetPoint, c.farArm) << c.what;
        // The shark's rider has no fixed leg target to compare, and its legs entry in the table is
        // only a filler.
        if (c.legsOnMount) {
            EXPECT_EQ(rider->legIKSystems[0]->targetPoint, c.legs) << c.what;
            EXPECT_EQ(rider->legIKSystems[1]->targetPoint, c.legs) << c.what;
        }
    }
}

TEST_F(MountTest, AnAnimalKilledUnderItsRiderThrowsItClearAndOneThatRunsOffLeavesItStanding)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        const char* what;
        int templ;
        bool killed;
        bool mysterious;
    };
    const Case cases[] = {
        {"shot dead", 30, true, false},
        {"out of the level", 30, false, false},
        {"a mysterious rider's pig shot dead", 105, true, true},
    };
    float x = -1200.0f;
    for (const Case& c : cases) {
        const auto rider = zombieAt(x, c.templ);
        // A second rider 400 points away whose animal is left alone. It shows that losing an
        // animal affects only that animal's own rider.
        const auto other = zombieAt(x + 400.0f, 30);
        x += 1000.0f;
        const auto mount = rider->animalMount;
        ASSERT_NE(mount, nullptr) << c.what;
        ASSERT_NE(other->animalMount, nullptr) << c.what;
        ASSERT_EQ(rider->isMysterious, c.mysterious) << c.what;
        frames(3);
        if (!c.mysterious) {
            ASSERT_TRUE(rider->limbsHiddenForMount) << c.what;
        }
        // The jump and chase flags are cleared first, so whatever they hold after the frame comes
        // from losing the animal.
        rider->isJumping = rider->hasJumped = false;
        rider->isChasingPlayer = false;
        (c.killed ? mount->killed : mount->finished) = true;
        // One frame is enough for the rider to notice and let go. Killed or finished, the animal
        // is dropped and the hidden limbs come back; the jump is what tells the two apart.
        frames(1);
        EXPECT_EQ(rider->animalMount, nullptr) << c.what;
        EXPECT_FALSE(rider->limbsHiddenForMount) << c.what;
        EXPECT_EQ(rider->hasJumped, c.killed) << c.what << ": only a killed animal throws its rider";
        EXPECT_NE(other->animalMount, nullptr) << c.what << ": another rider keeps its own animal";
        // A mysterious zombie left on foot makes off far to the right; the others look for a hiding place.
        EXPECT_EQ(rider->isChasingPlayer, c.mysterious) << c.what;
        if (c.mysterious) {
            EXPECT_FLOAT_EQ(rider->moveTarget.x, 20000.0f) << c.what;
        } else {
            EXPECT_EQ(rider->targetMode, 4) << c.what;
        }
    }
}

TEST_F(MountTest, ASharksSideStartsFromItsRidersPlaceAgainstTheSurface)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto rider = zombieAt(-1000.0f, 40);
    const auto shark = rider->animalMount;
    ASSERT_NE(shark, nullptr);
    ASSERT_EQ(shark->kind, HazardKindShark);
    // Mounted before any frame, so the rider's in-water flag is not known yet: its place against the surface
    // decides. The side starts at 0 below the surface and 1 above it, then eases a quarter toward its target.
    struct Case {
        const char* what;
        float surfaceAbove; // points above the rider
        float side;
    };
    const Case cases[] = {{"below the surface", 100.0f, 0.25f}, {"above the surface", -100.0f, 0.75f}};
    for (const Case& c : cases) {
        rider->levelHasWater = true;
        rider->waterSurfaceY = rider->getPositionY() + c.surfaceAbove;
        // Left false in both cases, so the flag cannot explain the difference; only the surface
        // height changes.
        rider->isInWater = false;
        // Mounting the same shark again repeats the setup of the side. Below the surface it goes 0
        // + (1 - 0) / 4 = 0.25, above it 1 + (0 - 1) / 4 = 0.75.
        rider->addAnimalMount(shark);
        EXPECT_FLOAT_EQ(rider->mountSide, c.side) << c.what;
    }
}

TEST_F(MountTest, ARiderKnowsWhileItsAnimalIsScared)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto rider = zombieAt(-1000.0f, 105);
    ASSERT_NE(rider->animalMount, nullptr);
    ASSERT_EQ(rider->animalMount->kind, HazardKindMysteriousPig);
    frames(2);
    EXPECT_FALSE(rider->animalMountScared()) << "never scared yet";
    rider->animalMount->hazardScared();
    // The scare is set on the animal, and the rider is asked after the next frame.
    frames(1);
    EXPECT_TRUE(rider->animalMountScared());
    seconds(3.2f);
    EXPECT_FALSE(rider->animalMountScared()) << "the scare is over";
    // A zombie without an animal has to answer false and not fail on the empty mount.
    const auto walker = zombieAt(0.0f, 20);
    EXPECT_FALSE(walker->animalMountScared()) << "no animal, no scare";
}

TEST_F(MountTest, ARiderRisingFromTheGroundBringsItsAnimalUpWithIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    float x = -1000.0f;
    for (const int templ : {30, 40}) {
        const auto rider = zombieAt(x, templ);
        x += 900.0f;
        const auto mount = rider->animalMount;
        ASSERT_NE(mount, nullptr) << templ;
        frames(3);
        const auto hole = SpawnPoint::createWithPosition({rider->getPositionX(), groundY()}, GroundSpawnTypeHole, false);
        ASSERT_TRUE(hole);
        rider->spawnFromGroundAtSpawnPoint(hole);
        rider->groundPoseRatio = 0.2f; // deep in the hole, with a way to rise
        // A shark's side eases a quarter of the way toward its rider's side of the water surface with every
        // frame, and once more while its rider rises.
        const float water = rider->getPositionY() < rider->waterSurfaceY ? 1.0f : 0.0f;
        // Starts on the wrong side, so the easing has its full distance to cover and can be
        // measured.
        rider->mountSide = 1.0f - water;
        float lowest = rider->getPositionY(), highest = lowest;
        for (int i = 0; i < 20; ++i) {
            frames(1);
            if (i == 0 && mount->kind == HazardKindShark) {
                // Two steps in one frame leave 0.75 x 0.75 = 0.5625 of the way. Under water the
                // side goes from 0 to 0.4375, above water from 1 to 0.5625.
                EXPECT_NEAR(rider->mountSide, water + (1.0f - 2.0f * water) * 0.75f * 0.75f, 1e-4f);
            }
            // The position checks below hold only while the rider is still coming up, so the test
            // stops here if the rise ends early.
            ASSERT_TRUE(rider->isSpawning && rider->isRisingFromGround) << templ;
            EXPECT_TRUE(mount->risingFromGround) << templ << " frame " << i;
            EXPECT_NEAR(mount->getPositionX(), rider->getPositionX(), 0.5f) << templ << " frame " << i;
            // A wolf waits under its rider at its seat height; a shark is placed by the rider's side of the water
            // before the rider's last move of the frame.
            if (mount->kind == HazardKindShark) {
                const float side = rider->mountSide;
                // The height blends between two places: 10 points below the rider at side 1 and 50
                // above it at side 0. Halfway that is 20 above. The wide tolerance covers the
                // rider's later move in the same frame.
                EXPECT_NEAR(mount->getPositionY(), rider->getPositionY() - 10.0f * side + 50.0f * (1.0f - side), 15.0f)
                    << "frame " << i;
            } else {
                EXPECT_NEAR(mount->getPositionY(), rider->getPositionY() - mount->riderHeight, 0.5f) << "frame " << i;
            }
            lowest = std::min(lowest, rider->getPositionY());
            highest = std::max(highest, rider->getPositionY());
        }
        // Without this, a rider that never moved would pass all the checks on its animal's
        // position.
        EXPECT_GT(highest - lowest, 5.0f) << templ << " rises while its animal follows";
        seconds(1.0f);
        EXPECT_FALSE(rider->isSpawning) << templ;
        EXPECT_FALSE(mount->risingFromGround) << templ << " the animal goes its own way again";
    }
}

class ThrowPictureTest : public ZombieWorldTest {};

TEST_F(ThrowPictureTest, EachThrowerTakesItsOwnSilverware)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        const char* set;
    };
    float x = -900.0f;
    for (const Case c : {Case{34, "zombie_18_silver_"}, Case{59, "boss_18_silver_"}, Case{78, "boss_20_split_silver_"}}) {
        const auto thrower = zombieAt(x, c.templ);
        x += 600.0f;
        // The piece is picked at random, so several draws are looked at for each thrower.
        for (int i = 0; i < 8; ++i) {
            const std::string name = thrower->randomSilverwareName();
            // rfind with position 0 matches only at the very start, so this asks whether the name
            // begins with the set.
            EXPECT_EQ(name.rfind(c.set, 0), 0u) << c.templ << ": " << name;
            // The character right after the set name is the piece number: a name ending in
            // silver_3 gives '3' - '0' = 3.
            const int piece = name[std::string(c.set).size()] - '0';
            EXPECT_GE(piece, 1);
            EXPECT_LE(piece, 4);
        }
    }
}

} // namespace
