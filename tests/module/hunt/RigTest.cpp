/*
 * Checks how a point travels along timed waypoints and how a limb of two bones bends towards a
 * target. An AnimationPoint gets its waypoints, times and curve flags first; updateAnimation then
 * advances the phase and places the point. An IKSystem gets two sprites as joints and a target;
 * calculateJointRotations turns the sprites, and getCurrentPoint tells where the limb ends. Both
 * work in steps that the tests call themselves, so no frames are run.
 */
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/scene/IKSystem.h"
#include "tests/module/hunt/HuntFixture.h"

#include "engine/render/Sprite.h"
#include "module/util/QVAllocator.h"

#include <cmath>

namespace {

using RigTest = HuntTest;

TEST_F(RigTest, PhaseLoopsAndBounces)
{
    struct Case {
        bool backAndForth;
        bool reversing;
        float phase;
        float step;
        float expected;
        bool reversingAfter;
    };
    // A looping phase wraps: 0.9 + 0.3 = 1.2 becomes 0.2, and 0.1 - 0.3 = -0.2 becomes 0.8, but
    // exactly 1 stays 1. A bouncing phase is mirrored at the end and turns round: 1.2 becomes 0.8
    // in reverse, and 0.1 - 0.3 = -0.2 becomes 0.2 going forward.
    const Case cases[] = {
        {false, false, 0.9f, 0.3f, 0.2f, false}, {false, false, 0.0f, 2.5f, 0.5f, false},
        {false, false, 1.0f, 0.0f, 1.0f, false}, {false, false, 0.1f, -0.3f, 0.8f, false},
        {true, false, 0.9f, 0.3f, 0.8f, true},   {true, true, 0.1f, 0.3f, 0.2f, false},
    };
    for (const Case& c : cases) {
        auto point = AnimationPoint::createWithDefaultPosition({0.0f, 0.0f}, c.backAndForth, c.phase);
        ASSERT_TRUE(point);
        point->isReversing = c.reversing;
        point->updateWaypointsArray({{0, 0}, {1, 0}});
        point->updateWaypointTimesArray({0.0f, 1.0f});
        point->updateAnimation(c.step);
        EXPECT_NEAR(point->phase, c.expected, 1e-5f) << c.phase << " + " << c.step;
        EXPECT_EQ(point->isReversing, c.reversingAfter) << c.phase << " + " << c.step;
    }
}

TEST_F(RigTest, PathThroughWaypointsAndCurves)
{
    auto point = AnimationPoint::createWithDefaultPosition({100.0f, 50.0f}, false, 0.25f);
    ASSERT_TRUE(point);
    point->updateWaypointsArray({{0, 0}, {10, 0}, {10, 10}});
    point->updateWaypointTimesArray({0.0f, 0.5f, 1.0f});
    point->updateBezierArray({false, false, false});
    // A step of 0 places the point without moving the phase. Phase 0.25 is halfway through the
    // first segment, which gives (5, 0), added to the default position (100, 50).
    point->updateAnimation(0.0f);
    EXPECT_NEAR(point->getPositionX(), 105.0f, 1e-4f);
    EXPECT_NEAR(point->getPositionY(), 50.0f, 1e-4f);
    // Halfway from time 0.5 to 1 lies (10, 5), so the point is expected at (110, 55).
    point->updatePhaseTo(0.75f);
    point->updateAnimation(0.0f);
    EXPECT_NEAR(point->getPositionX(), 110.0f, 1e-4f);
    EXPECT_NEAR(point->getPositionY(), 55.0f, 1e-4f);
    // A phase equal to a waypoint time lies in the segment that ends there.
    point->updatePhaseTo(0.5f);
    point->updateAnimation(0.0f);
    EXPECT_NEAR(point->getPositionX(), 110.0f, 1e-4f);
    EXPECT_NEAR(point->getPositionY(), 50.0f, 1e-4f);

    // The flag makes the middle waypoint the control point of a quadratic curve from (0, 0) to
    // (10, 10). At phase 0.5 that is half of (10, 0) plus a quarter of (10, 10), or (7.5, 2.5).
    // The scale of 2 applies to this offset and not to the default position, giving (115, 55).
    point->updateBezierArray({false, true, false});
    point->waypointScale = 2.0f;
    point->updateAnimation(0.0f);
    EXPECT_NEAR(point->getPositionX(), 100.0f + 2.0f * 7.5f, 1e-4f);
    EXPECT_NEAR(point->getPositionY(), 50.0f + 2.0f * 2.5f, 1e-4f);
}

/// A limb of two bones of the lengths, rooted at (0, 0).
struct Limb {
    std::shared_ptr<IKSystem> system;
    std::shared_ptr<engine::Sprite> upper;
    std::shared_ptr<engine::Sprite> lower;
};

Limb makeLimb(float a, float b)
{
    // The struct owns the sprites. The test that drops the lower one depends on the system not
    // keeping it alive.
    Limb limb{IKSystem::create(), qv_adopt(engine::Sprite::create()), qv_adopt(engine::Sprite::create())};
    limb.system->addJoint(limb.upper, a, false, 0.0f, 0.0f);
    limb.system->addJoint(limb.lower, b, false, 0.0f, 0.0f);
    return limb;
}

float distance(const engine::Vec2& p, const engine::Vec2& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

TEST_F(RigTest, LimbReachesTargetsWithinItsLength)
{
    Limb limb = makeLimb(30.0f, 20.0f);
    ASSERT_TRUE(limb.system->isCalculating);
    EXPECT_FLOAT_EQ(limb.system->maxReach, 50.0f);
    // The target is about 39 from the root, between the 10 of a folded limb and the 50 of a
    // straight one, so it can be reached exactly with the elbow on either side.
    limb.system->setTargetPoint({30.0f, 25.0f});
    limb.system->calculateJointRotations();
    EXPECT_LT(distance(limb.system->getCurrentPoint(), {30.0f, 25.0f}), 0.01f);
    // The lower sprite sits at the elbow, one upper bone's length from the root.
    EXPECT_NEAR(distance(limb.lower->getPosition(), {0.0f, 0.0f}), 30.0f, 1e-3f);

    limb.system->updateInvertedAngles(true);
    limb.system->calculateJointRotations();
    EXPECT_LT(distance(limb.system->getCurrentPoint(), {30.0f, 25.0f}), 0.01f) << "the mirrored bend reaches too";
}

TEST_F(RigTest, LimbAtItsLimits)
{
    Limb limb = makeLimb(30.0f, 20.0f);
    // Farther than both bones: stretched straight towards the target.
    limb.system->setTargetPoint({300.0f, 400.0f});
    limb.system->calculateJointRotations();
    // The target is 500 away in the direction (0.6, 0.8), so the end stops at 50 along it, near
    // (30, 40).
    const engine::Vec2 end = limb.system->getCurrentPoint();
    EXPECT_NEAR(distance(end, {0.0f, 0.0f}), 50.0f, 0.05f);
    EXPECT_NEAR(end.x / 50.0f, 0.6f, 1e-3f);
    EXPECT_NEAR(end.y / 50.0f, 0.8f, 1e-3f);

    // Equal bones and a target at the root: no solution, the pose stays.
    Limb equal = makeLimb(25.0f, 25.0f);
    // A solvable target comes first, so the pose that has to stay is a bent one and not the
    // rotation of a fresh sprite.
    equal.system->setTargetPoint({20.0f, 0.0f});
    equal.system->calculateJointRotations();
    const float upper = equal.upper->getRotation();
    const float lower = equal.lower->getRotation();
    equal.system->setTargetPoint({0.0f, 0.0f});
    equal.system->calculateJointRotations();
    EXPECT_FLOAT_EQ(equal.upper->getRotation(), upper);
    EXPECT_FLOAT_EQ(equal.lower->getRotation(), lower);
}

TEST_F(RigTest, SmoothingCoversItsShareOfTheWay)
{
    Limb limb = makeLimb(30.0f, 20.0f);
    limb.system->setTargetPoint({40.0f, 0.0f});
    limb.system->calculateJointRotations();
    const engine::Vec2 start = limb.system->getCurrentPoint();
    limb.system->smoothingRatio = 0.2f;
    limb.system->setTargetPoint({0.0f, 40.0f});
    limb.system->calculateJointRotations();
    const engine::Vec2 step = limb.system->getCurrentPoint();
    // The share applies to the end point's straight way to the target, not to the joint angles:
    // from about (40, 0) a fifth of the way to (0, 40) is (32, 8). The start is read back from the
    // limb, so its own small error does not count.
    EXPECT_NEAR(step.x, start.x + 0.2f * (0.0f - start.x), 0.05f);
    EXPECT_NEAR(step.y, start.y + 0.2f * (40.0f - start.y), 0.05f);
}

TEST_F(RigTest, ALimbWhoseEndSpriteIsGoneIsLeftAsItIs)
{
    Limb limb = makeLimb(30.0f, 20.0f);
    limb.system->setTargetPoint({40.0f, 0.0f});
    limb.system->calculateJointRotations();
    const float upper = limb.upper->getRotation();
    // Dropping the last owner destroys the end sprite while the system still has the limb set up.
    // The next calculation must notice this and leave the upper bone alone.
    limb.lower.reset();
    limb.system->setTargetPoint({0.0f, 40.0f});
    limb.system->calculateJointRotations();
    EXPECT_FLOAT_EQ(limb.upper->getRotation(), upper);
    // Without its end bone the limb's end is taken to be the target.
    EXPECT_FLOAT_EQ(limb.system->getCurrentPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(limb.system->getCurrentPoint().y, 40.0f);
}

TEST_F(RigTest, StoppedLimbIgnoresNewJointsAndTargets)
{
    auto system = IKSystem::create();
    auto upper = qv_adopt(engine::Sprite::create());
    system->addJoint(upper, 10.0f, false, 0, 0);
    // Only one joint is in when the system stops, so the second slot has to stay empty. The frame
    // update after the new target must not turn the first sprite from its initial 0.
    system->stopCalculation();
    system->addJoint(qv_adopt(engine::Sprite::create()), 10.0f, false, 0, 0);
    EXPECT_FALSE(system->secondJoint);
    EXPECT_FALSE(system->isCalculating);
    system->setTargetPoint({5.0f, 5.0f});
    system->update(0.016f);
    EXPECT_FLOAT_EQ(upper->getRotation(), 0.0f);
}

} // namespace
