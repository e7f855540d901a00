// A humanoid standing, walking to a target, crouching and jumping in a stepped world, at 60 and at 30
// frames per second.
#include "module/hunt/actors/JointData.h"
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "tests/module/hunt/actors/ActorWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// Steps a humanoid through a physics world and checks that its motion depends on elapsed time and
// not on the number of frames. The comparison tests go through `run`, which lays the ground, lets
// the actor stand for a second, starts the motion and samples the position every 1/30 second, so
// equal indices mean equal moments at 60 and at 30 frames per second. Between two rates they tear
// the world down and set it up again. The other tests place actors by hand and either step frames
// or call the movement methods directly, treating one call as one frame of walking.
class MotionTest : public ActorWorldTest {
protected:
    /// The main body's position (pixels) sampled every 1/30 second over the run.
    struct Run {
        std::vector<engine::Vec2> path;
        // Kept with the path so that a test can still question the actor after the run, before it
        // tears the world down.
        std::shared_ptr<TestHumanoid> actor;
    };
    // `start` is called once, after the standing second. `steer` is called before the steps,
    // including those of the standing second, so a steered actor may already be under way at the
    // first sample.
    Run run(int fps, float seconds, const std::function<void(TestHumanoid&)>& start,
            const std::function<void(TestHumanoid&)>& steer = nullptr)
    {
        settle(fps);
        groundAt(0.0f);
        Run result;
        result.actor = humanoidAt({0.0f, 30.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
        TestHumanoid& actor = *result.actor;
        // The hook refers to `steer` and the actor by reference, so it must not outlive this call;
        // it is cleared before returning.
        stepper->beforeStep = [&actor, &steer] {
            if (steer)
                steer(actor);
        };
        frames(fps); // one second to stand
        start(actor);
        // 60 frames per second gives a sample every second frame and 30 gives one every frame. The
        // rate has to be a multiple of 30 for the spacing to be exact, and below 30 the divisor
        // would become zero.
        const int perSample = fps / 30;
        const int total = static_cast<int>(seconds * static_cast<float>(fps));
        for (int i = 0; i < total; ++i) {
            // Sampling comes before the step, so the first sample shows the actor as `start` left
            // it and the last one lies 1/30 second before the end of the run.
            if (i % perSample == 0)
                result.path.push_back(Box2dHelper::toPixels(actor.mainBody->GetPosition()));
            frames(1);
        }
        stepper->beforeStep = nullptr;
        return result;
    }
};

/// The two leg targets a rig set-up would give, at the actor's rest points.
void giveLegPoints(Humanoid& actor)
{
    // The phases 0 and 0.5 set the legs half a step apart, which the footstep and walking tests
    // rely on.
    for (std::size_t i = 0; i < 2; ++i) {
        actor.legPoints[i] = AnimationPoint::createWithDefaultPosition(actor.defaultFootTargets[i], false,
                                                                       i == 0 ? 0.0f : 0.5f);
        actor.addChild(actor.legPoints[i]);
        actor.legPoints[i]->setPosition(actor.defaultFootTargets[i]);
    }
}

void expectSamePath(const std::vector<engine::Vec2>& a, const std::vector<engine::Vec2>& b, float tolerance)
{
    // A different length ends the helper here, before the loop could read past the end of the
    // shorter path.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, tolerance) << "sample " << i;
        EXPECT_NEAR(a[i].y, b[i].y, tolerance) << "sample " << i;
    }
}

TEST_F(MotionTest, StandingComesToRestOnItsLegsAtEitherFrameRate)
{
    std::vector<float> restY;
    for (int fps : {60, 30}) {
        auto result = run(fps, 0.5f, [](TestHumanoid&) {});
        EXPECT_TRUE(result.actor->isGroundUnderLegs()) << fps;
        // Half a second after the standing second, the actor must have stopped bouncing or
        // sinking: less than 0.05 m/s is left vertically.
        EXPECT_LT(std::fabs(result.actor->mainBody->GetLinearVelocity().y), 0.05f) << fps;
        // The leg circle rests on the ground: its bottom is (W + 1) below its centre.
        const float circleBottom = result.path.back().y + result.actor->legCircleCenterY - (result.actor->halfWidth + 1.0f);
        EXPECT_NEAR(circleBottom, 0.0f, 1.0f) << fps;
        restY.push_back(result.path.back().y);
        // The test framework renews the fixture only between tests, so the loop does it by hand to
        // give the next rate an empty world. Ending on `SetUp` leaves a fixture for the
        // framework's own final `TearDown`.
        TearDown();
        SetUp();
    }
    EXPECT_NEAR(restY[0], restY[1], 1.0f);
}

TEST_F(MotionTest, WalkingToATargetTakesTheSamePathAtEitherFrameRate)
{
    constexpr float kTarget = 150.0f;
    std::vector<std::vector<engine::Vec2>> paths;
    for (int fps : {60, 30}) {
        auto steer = [](TestHumanoid& actor) {
            // Box2D works in metres, with 32 pixels to one, while the target is in pixels.
            const float x = actor.mainBody->GetPosition().x * 32.0f;
            // Walking stops one pixel short of the target, at 149, and the tolerance of 2 below
            // covers that gap and a small overrun. At 3 m/s, or 96 px/s, the distance takes about
            // a second and a half, so the actor has time to arrive and stand.
            const float speed = x < kTarget - 1.0f ? 3.0f : 0.0f;
            actor.updateMaxSpeed(3.0f);
            actor.updateLegFrictionWithRatio(speed);
            actor.updateMovementSpeed(speed);
            actor.setSpeed(b2Vec2(speed, actor.mainBody->GetLinearVelocity().y));
        };
        auto result = run(fps, 2.0f, [](TestHumanoid&) {}, steer);
        EXPECT_NEAR(result.path.back().x, kTarget, 2.0f) << fps;
        paths.push_back(result.path);
        TearDown();
        SetUp();
    }
    // Both paths must agree within one pixel at each sample, on the way as well as at the target.
    expectSamePath(paths[0], paths[1], 1.0f);
}

TEST_F(MotionTest, CrouchLowersTheTorsoOnItsHeightJoint)
{
    for (int fps : {60, 30}) {
        // A duration of zero applies the crouch at once, so the run only has to let the bodies
        // follow the joint.
        auto result = run(fps, 0.5f, [](TestHumanoid& actor) { actor.bodyHeight(0.5f, 0.0f); });
        TestHumanoid& actor = *result.actor;
        EXPECT_FLOAT_EQ(actor.spriteOffsetYFromHeight, -35.0f);
        // The 35-pixel drop is 35 / 32 = 1.09375 m. The upper limit is half a pixel more, 35.5 /
        // 32 = 1.109375, which leaves the joint a narrow gap between its limits.
        EXPECT_FLOAT_EQ(actor.heightJoint->GetLowerLimit(), 1.09375f);
        EXPECT_FLOAT_EQ(actor.heightJoint->GetUpperLimit(), 1.109375f);
        EXPECT_FLOAT_EQ(actor.heightJointData->offset, 1.09375f);
        // Measured between the two bodies, so the result does not depend on how high the actor
        // stands.
        const float drop = (actor.mainBody->GetPosition().y - actor.torsoBody->GetPosition().y) * 32.0f;
        EXPECT_NEAR(drop, 35.0f, 1.0f) << fps;
        TearDown();
        SetUp();
    }
}

TEST_F(MotionTest, TweenedCrouchFollowsTheClockNotTheFrames)
{
    std::vector<float> ratios;
    for (int fps : {60, 30}) {
        // The run covers half of the 0.2-second tween: six frames at 60 per second, three at 30. A
        // tween that counted frames would be twice as far along at the higher rate.
        auto result = run(fps, 0.1f, [](TestHumanoid& actor) { actor.bodyHeight(0.5f, 0.2f); });
        ratios.push_back(result.actor->currentHeightRatio);
        TearDown();
        SetUp();
    }
    EXPECT_NEAR(ratios[0], ratios[1], 0.05f);
    // Strictly between 1 and 0.5, so the tween is neither waiting to start nor already finished
    // when the ratios are compared.
    EXPECT_LT(ratios[0], 1.0f);
    EXPECT_GT(ratios[0], 0.5f);
}

TEST_F(MotionTest, JumpRisesAndLandsAtEitherFrameRate)
{
    std::vector<std::vector<engine::Vec2>> paths;
    for (int fps : {60, 30}) {
        // An unforced jump needs ground under the legs, which the standing second in `run`
        // provides. The flight takes about 2 × 12 / 25 = 0.96 s, so 1.5 s also covers the landing.
        auto result = run(fps, 1.5f, [](TestHumanoid& actor) { actor.applyJumpForce(false); });
        EXPECT_TRUE(result.actor->hasJumped);
        // Starts below any height the path can reach, so the first sample replaces it.
        float peak = -1e9f;
        for (const auto& p : result.path)
            peak = std::max(peak, p.y);
        // 12 m/s against 25 m/s²: about 2.9 m above the start.
        EXPECT_NEAR(peak - result.path.front().y, 12.0f * 12.0f / 50.0f * 32.0f, 8.0f) << fps;
        EXPECT_TRUE(result.actor->isGroundUnderLegs()) << fps << ": landed";
        paths.push_back(result.path);
        TearDown();
        SetUp();
    }
    // Box2D's step integrates the flight with the frame's time step: at the top the two paths part by about
    // v·Δt/2 (4 to 5 pixels); the rise and the landing agree.
    expectSamePath(paths[0], paths[1], 6.0f);
}

TEST_F(MotionTest, JumpInTheAirIsRefused)
{
    settle(60);
    auto actor = humanoidAt({0.0f, 500.0f});
    // The flag is set beforehand to show that a refused jump clears it and does not merely leave
    // it alone.
    actor->isJumping = true;
    actor->applyJumpForce(false);
    EXPECT_FALSE(actor->isJumping);
    EXPECT_FALSE(actor->hasJumped);
    actor->applyJumpForce(true);
    EXPECT_TRUE(actor->hasJumped) << "a forced jump needs no ground";
    // No frame has been stepped since the jump, so gravity has not yet taken anything off the 12
    // m/s.
    EXPECT_FLOAT_EQ(actor->mainBody->GetLinearVelocity().y, 12.0f);
}

TEST_F(MotionTest, ZombieSetsOffOnTheFifthFrameThePlayerAtOnce)
{
    settle(60);
    auto zombie = humanoidAt({0.0f, 500.0f}, ActorKindZombie);
    auto player = humanoidAt({100.0f, 500.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    std::vector<float> zombieSpeeds;
    // The world is not stepped here: each call counts as one frame of the zombie's delay, giving
    // four zeros and then the full speed.
    for (int i = 0; i < 6; ++i) {
        zombie->updateMovementSpeed(2.0f);
        zombieSpeeds.push_back(zombie->movementSpeed);
    }
    EXPECT_EQ(zombieSpeeds, (std::vector<float>{0, 0, 0, 0, 2, 2}));
    // Changing direction drops the speed to zero on the first call and does not carry on at 2.
    zombie->updateMovementSpeed(-2.0f);
    EXPECT_FLOAT_EQ(zombie->movementSpeed, 0.0f) << "reversing costs another four frames";
    player->updateMovementSpeed(2.0f);
    EXPECT_FLOAT_EQ(player->movementSpeed, 2.0f);
    // The refused call leaves the earlier speed of 2 standing; it neither reverses it nor clears
    // it.
    player->isStationaryLevel = true;
    player->updateMovementSpeed(-1.0f);
    EXPECT_FLOAT_EQ(player->movementSpeed, 2.0f) << "a player kept in place does not walk";
}

TEST_F(MotionTest, KickKnocksTheEnemyAheadBackWithinItsSpeedLimit)
{
    settle(60);
    groundAt(0.0f);
    auto kicker = humanoidAt({0.0f, 30.0f});
    // The victim stands 25 pixels ahead of the kicker and the bystander 25 behind, so equal
    // distances leave direction as the only difference.
    auto victim = humanoidAt({25.0f, 30.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    auto bystander = humanoidAt({-25.0f, 30.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    // The kick moves the second leg point, whose position is checked below, so the points must
    // exist before it starts.
    giveLegPoints(*kicker);
    frames(30);
    // Sets the cap that the knockback is measured against: the peak must come close to 4 m/s
    // without passing it.
    victim->updateMaxSpeed(4.0f);
    kicker->performMeleeAttack(0);
    EXPECT_TRUE(kicker->isMeleeAttacking);
    kicker->performMeleeAttack(0); // a second kick while kicking is ignored
    float fastest = 0.0f, bystanderFastest = 0.0f;
    // The speed is followed over 12 frames, or 0.2 s, because the peak may fall on any of them.
    // The bystander's is taken without its sign, so a push either way would show.
    for (int i = 0; i < 12; ++i) {
        frames(1);
        fastest = std::max(fastest, victim->mainBody->GetLinearVelocity().x);
        bystanderFastest = std::max(bystanderFastest, std::fabs(bystander->mainBody->GetLinearVelocity().x));
    }
    EXPECT_GT(fastest, 3.5f) << "knocked away from the kicker";
    EXPECT_LE(fastest, 4.0f + 1e-3f) << "no faster than its limit";
    EXPECT_FALSE(victim->hasRecoveredFromMelee);
    EXPECT_LT(bystanderFastest, 0.1f) << "the kick reaches only ahead";
    // Makes 36 frames since the kick, or 0.6 s, past its 0.45 s.
    frames(24);
    EXPECT_FALSE(kicker->isMeleeAttacking) << "the kick ends after 0.45 s";
    EXPECT_NEAR(kicker->legPoints[1]->getPositionX(), 3.0f, 0.5f);
    EXPECT_NEAR(kicker->legPoints[1]->getPositionY(), -40.0f, 0.5f);
    // Brings the total to 96 frames, or 1.6 s, beyond the 1.2 s of recovery.
    frames(60);
    EXPECT_TRUE(victim->hasRecoveredFromMelee) << "1.2 s after the kick";
}

TEST_F(MotionTest, AbortedKickStopsTheKickingLegWhereItIs)
{
    settle(60);
    auto kicker = humanoidAt({0.0f, 500.0f});
    giveLegPoints(*kicker);
    kicker->performMeleeAttack(0);
    // Four frames are about 0.07 s, so the kick is cut off well before its end at 0.45 s.
    frames(4);
    kicker->abortMeleeAttack();
    EXPECT_FALSE(kicker->isMeleeAttacking);
    // The position is relative to the actor, so its fall through the empty world does not count.
    // The 30 frames that follow last longer than a whole kick, so a tween left running would move
    // the leg.
    const engine::Vec2 stopped = kicker->legPoints[1]->getPosition();
    frames(30);
    EXPECT_NEAR(kicker->legPoints[1]->getPositionX(), stopped.x, 1e-3f);
    EXPECT_NEAR(kicker->legPoints[1]->getPositionY(), stopped.y, 1e-3f);
    EXPECT_FLOAT_EQ(kicker->upperBodyRotationFromMeleeAttack, 0.0f);
}

TEST_F(MotionTest, TheNextJumpTakesOverTheLandingSquash)
{
    settle(60);
    groundAt(0.0f);
    auto player = humanoidAt({0.0f, 30.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    frames(30);
    player->showLandingAnimation(1.0f);
    // Six frames, or 0.1 s, bring the squash far enough for its offset to be above zero when it is
    // interrupted.
    frames(6);
    EXPECT_GT(player->upperBodyScaleOffset, 0.0f) << "the landing squashes the upper body";
    // The jump stops the scale tweens by their tag before it runs its own.
    player->stopActionsByIdSum(HumanoidTagJumpOffsets);
    const float held = player->upperBodyScaleOffset;
    frames(10);
    // A scale tween still running would have changed the offset during these ten frames; an
    // unchanged value shows that the tag reached it.
    EXPECT_FLOAT_EQ(player->upperBodyScaleOffset, held);
}

TEST_F(MotionTest, GroundUnderTheLegsIsALivingOtherActorNeverADeadOneOrItself)
{
    settle(60);
    auto zombie = humanoidAt({0.0f, 500.0f});
    // The player hovers 20 pixels above the zombie's head circle, within its ray's depth.
    const float headTop = 500.0f + zombie->torsoHeight + zombie->torsoBaseOffsetY + zombie->halfWidth;
    auto player = humanoidAt({0.0f, headTop + 20.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    EXPECT_TRUE(player->isGroundUnderLegs()) << "a living zombie carries the player";
    // Only the flag changes. No frame is stepped, so the distance between the two actors is the
    // same and the different answer comes from the zombie being dead.
    zombie->isDead = true;
    EXPECT_FALSE(player->isGroundUnderLegs()) << "a dead one does not, nor do the player's own bodies";
}

TEST_F(MotionTest, EachLegSplashesOncePerStepAndOnlyOnTheGround)
{
    settle(60);
    groundAt(0.0f);
    auto front = FrontGraphicsHolder::sharedHolder();
    auto walker = humanoidAt({0.0f, 30.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    auto flier = humanoidAt({200.0f, 600.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    // One actor is on the ground and the other 600 pixels up, both with the same legs and speed
    // limit, so ground contact alone separates their splash counts.
    for (auto* actor : {walker.get(), flier.get()}) {
        giveLegPoints(*actor);
        actor->updateMaxSpeed(3.0f);
    }
    // Lets the walker settle on its legs. The flier falls meanwhile, but half a second is far too
    // short for it to reach the ground.
    frames(30);
    // Counts the passes of the leg points through the footstep window and the splashes (each flips the
    // front layer's foot), walking in place for two seconds.
    auto walk = [&front](Humanoid& actor) {
        int passes = 0, splashes = 0;
        // Remembers for each leg whether it was inside the window, so that the several frames of
        // one pass count once.
        std::array<bool, 2> inWindow{};
        bool foot = front->leftFootStep;
        for (int i = 0; i < 120; ++i) {
            actor.updateMovementSpeed(3.0f);
            for (std::size_t leg = 0; leg < 2; ++leg) {
                const float phase = actor.legPoints[leg]->phase;
                const bool within = phase > 0.45f && phase < 0.55f;
                passes += within && !inWindow[leg] ? 1 : 0;
                inWindow[leg] = within;
            }
            // Only one flip can be seen per call. That is enough, because legs half a step apart
            // are not both inside a window a tenth of a step wide.
            splashes += front->leftFootStep != foot ? 1 : 0;
            foot = front->leftFootStep;
        }
        return std::make_pair(passes, splashes);
    };
    const auto [walkerPasses, walkerSplashes] = walk(*walker);
    // Without this lower bound, equal counts could also mean zero passes and zero splashes.
    EXPECT_GE(walkerPasses, 3);
    EXPECT_EQ(walkerSplashes, walkerPasses) << "one splash per pass of each leg";
    const auto [flierPasses, flierSplashes] = walk(*flier);
    EXPECT_GE(flierPasses, 3);
    EXPECT_EQ(flierSplashes, 0) << "no ground under the legs";
}

// The footstep flag is set on the first frame of the window, ground or not: a foot that finds ground only
// later within the window splashes on its next step.
TEST_F(MotionTest, AStepBegunInTheAirSplashesOnlyOnTheNextStep)
{
    settle(60);
    // The player hovers within reach of the zombie below and the world is not stepped, so the
    // zombie's `isDead` switches the ground on and off without moving anything.
    auto zombie = humanoidAt({0.0f, 500.0f});
    const float headTop = 500.0f + zombie->torsoHeight + zombie->torsoBaseOffsetY + zombie->halfWidth;
    auto player = humanoidAt({0.0f, headTop + 20.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    zombie->isDead = true; // no ground under the player until it lives again
    // One leg only, so that each flip of the front layer's foot is its splash.
    player->legPoints[0] = AnimationPoint::createWithDefaultPosition(player->defaultFootTargets[0], false, 0.0f);
    player->addChild(player->legPoints[0]);
    player->updateMaxSpeed(3.0f);
    auto front = FrontGraphicsHolder::sharedHolder();
    auto inWindow = [&player] {
        const float phase = player->legPoints[0]->phase;
        return phase > 0.45f && phase < 0.55f;
    };
    // Walks until the leg enters the window and then while it stays in it; counts the splashes meanwhile.
    auto pass = [&](const std::function<void()>& onEntering) {
        int splashes = 0;
        bool foot = front->leftFootStep;
        auto step = [&] {
            player->updateMovementSpeed(3.0f);
            splashes += front->leftFootStep != foot ? 1 : 0;
            foot = front->leftFootStep;
        };
        // Both loops share the counter, so 400 calls bound the whole pass and a leg that stands
        // still fails the test instead of hanging it.
        int frame = 0;
        for (; frame < 400 && !inWindow(); ++frame)
            step();
        if (onEntering)
            onEntering();
        for (; frame < 400 && inWindow(); ++frame)
            step();
        EXPECT_LT(frame, 400) << "the leg passes the window";
        return splashes;
    };
    // Two calls set the leg walking, and the check makes sure it is still outside the window.
    // Otherwise the first pass would begin halfway through a step.
    player->updateMovementSpeed(3.0f);
    player->updateMovementSpeed(3.0f);
    ASSERT_FALSE(inWindow());
    // The order of the two passes matters: this one uses up its step without a splash and leaves
    // the zombie alive, so the next finds ground from the start.
    EXPECT_EQ(pass([&zombie] { zombie->isDead = false; }), 0) << "the ground came within the window";
    ASSERT_TRUE(player->isGroundUnderLegs());
    EXPECT_EQ(pass(nullptr), 1) << "the next step finds ground on entering";
}

TEST_F(MotionTest, GroundPosesFollowTheHoleDepth)
{
    settle(60);
    auto actor = humanoidAt({0.0f, 500.0f});
    // Without a spawn point the hole is 50 deep.
    const float deep = 50.0f - actor->lowestPointY;
    // This is the reverse of the rise below: under a ratio of 0.65, a height of `deep` minus some
    // distance stands for 0.65 minus that distance × 0.65 / 200.
    EXPECT_NEAR(actor->actorGroundRiseRatioForOffset(10.0f), 1.0f - ((deep - 10.0f) * 0.65f / 200.0f + 0.35f), 1e-5f);

    // Rising: up to the rim over the last fifth, from 200 below it before 0.65.
    actor->spawnPosition = {100.0f, 200.0f};
    struct Rise {
        float ratio, y;
    };
    // Ratio 0.9 is halfway through the last fifth, so half of the 50 counts. 0.7 lies on the level
    // stretch before it. 0.5 is 0.15 short of 0.65, which puts the actor about 46 pixels below
    // `deep`.
    for (const Rise& c : {Rise{0.9f, 0.5f * 50.0f - actor->lowestPointY}, Rise{0.7f, deep},
                          Rise{0.5f, deep - 0.15f / 0.65f * 200.0f}}) {
        actor->setActorGroundRisePoseWithRatio(c.ratio, true);
        EXPECT_NEAR(actor->getPositionX(), 100.0f, 1e-3f) << c.ratio;
        EXPECT_NEAR(actor->getPositionY(), 200.0f + c.y, 1e-3f) << c.ratio;
    }

    // Hiding: a fifth of the way to the pose at each call.
    actor->teleportToPosition({0.0f, 0.0f});
    actor->upperBodyNode->setRotation(12.0f);
    actor->setActorGroundHidePoseWithRatio(0.15f);
    // Position eases by a fifth per call, but the rotation of 12 set above is expected to be gone
    // after a single one.
    const float first = 0.2f * (0.5f * 50.0f - actor->lowestPointY);
    EXPECT_NEAR(actor->getPositionY(), first, 1e-3f);
    EXPECT_FLOAT_EQ(actor->upperBodyNode->getRotation(), 0.0f);
    actor->setActorGroundHidePoseWithRatio(0.7f);
    // The second call starts from where the first ended, so it covers a fifth of the remaining
    // distance and not of the whole.
    EXPECT_NEAR(actor->getPositionY(), first + 0.2f * (deep - 100.0f - first), 1e-3f);
    actor->isDead = true;
    actor->setActorGroundHidePoseWithRatio(1.0f);
    EXPECT_NEAR(actor->getPositionY(), first + 0.2f * (deep - 100.0f - first), 1e-3f) << "the dead stay put";
}

TEST_F(MotionTest, StandingPoseIsTakenOnceWhileTheSpeedStaysLow)
{
    settle(60);
    auto player = humanoidAt({0.0f, 500.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    giveLegPoints(*player);
    player->upperBodyRotationFromRunning = 10.0f;
    // 0.9 is a speed above zero, yet low enough to count as standing.
    player->updateMovementSpeed(0.9f);
    EXPECT_TRUE(player->isStandingPoseSet);
    // The counts are taken after the first low-speed call; the same number after the second shows
    // that no further tweens were started.
    const std::size_t tweens = player->getNumberOfRunningActions();
    const std::size_t legMoves = player->legPoints[0]->getNumberOfRunningActions();
    EXPECT_EQ(legMoves, 1u) << "the leg heads back to rest";
    player->updateMovementSpeed(0.9f);
    EXPECT_EQ(player->getNumberOfRunningActions(), tweens) << "no second pose";
    // Each low-speed call multiplies the lean by 0.7, so two calls take it from 10 to 7 and then
    // to 4.9, even though the pose itself is taken once.
    EXPECT_NEAR(player->upperBodyRotationFromRunning, 10.0f * 0.7f * 0.7f, 1e-4f) << "the lean still eases";
    player->updateMovementSpeed(2.0f);
    EXPECT_FALSE(player->isStandingPoseSet) << "walking again";
    // The phase is set to 0.5 and already moved on by this same call: 2 / 190 is about 0.0105 at
    // an FPS ratio of 1.
    EXPECT_FLOAT_EQ(player->legPoints[1]->phase, 0.5f + 2.0f / 190.0f * FPSManager::sharedManager()->FPSRatio())
        << "the second leg restarts half a step behind";
}

TEST_F(MotionTest, KickedActorStandsAgainOnceItHasRecovered)
{
    settle(60);
    auto player = humanoidAt({0.0f, 500.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    giveLegPoints(*player);
    // Walking first clears the pose, so the checks below can tell a refused pose from one left
    // over.
    player->updateMovementSpeed(2.0f);
    EXPECT_FALSE(player->isStandingPoseSet);
    player->meleeHitReceived(true, 0);
    player->updateMovementSpeed(0.0f);
    EXPECT_FALSE(player->isStandingPoseSet) << "still reeling from the kick";
    // 80 frames are about 1.33 s, just past the 1.2 s of recovery.
    frames(80);
    EXPECT_TRUE(player->hasRecoveredFromMelee);
    player->updateMovementSpeed(0.0f);
    EXPECT_TRUE(player->isStandingPoseSet) << "recovered: it stands again";
    // Walking and stopping once more shows that the kick has no lasting hold on the pose.
    player->updateMovementSpeed(2.0f);
    player->updateMovementSpeed(0.0f);
    EXPECT_TRUE(player->isStandingPoseSet) << "and goes on standing whenever it stops";
}

} // namespace
