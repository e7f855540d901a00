// The physics particle: bounces off the level by ray casts, lands, fades by its kind, the frame-rate rules,
// water, wind, the smoke colour and refused input.
#include "module/hunt/effects/ParticleRayCastCallback.h"
#include "tests/module/hunt/effects/EffectsWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives particles through a small physics world and compares their velocity, opacity, colour and
// scale with worked-out values. The tests that step time call `settle` with a frame rate first,
// create a particle with the fixture's `particle` helper, then advance with `frames` or
// `untilFinished` and read the particle's fields. The look tables instead inspect particles
// straight after creation, and two of them reseed the shared `srand48` generator so that the
// random set-up can be repeated. The last test calls the ray callback directly in a bare Box2D
// world.
class ParticleTest : public EffectsWorldTest {};

/// Drops a spark onto the ground and follows it to its end.
struct Flight {
    bool bounced = false;
    // Starts far above the level so that the first `std::min` replaces it with a real height.
    float lowest = 1e9f;
    // Negative means the fade has not been seen yet; the loop relies on this to record only the
    // first drop.
    float fadeStart = -1.0f; // seconds until the opacity first drops
};

TEST_F(ParticleTest, BouncesOffTheLevelAndFadesWithTheSameLifeAt60And30)
{
    groundAt(0.0f);
    Flight flights[2];
    const int rates[2] = {60, 30};
    for (int k = 0; k < 2; ++k) {
        // The rate has to be in force before the spark is made and stepped, because the frame
        // length below is worked out from the same number.
        settle(rates[k]);
        const float frameSeconds = 1.0f / static_cast<float>(rates[k]);
        // The arguments run: type, position, velocity, acceleration, life in seconds, damping,
        // bounce. A bounce above 0 is what sends the spark back up instead of letting it land at
        // the first touch.
        Box2dParticle* spark = particle(ParticleTypeSpark, {0.0f, 60.0f}, {1.0f, -6.0f}, {0.0f, -0.3f}, 1.0f, 1.0f, 0.6f);
        ASSERT_NE(spark, nullptr);
        Flight& flight = flights[k];
        float previousVy = spark->velocity.y;
        // Frames count from 1, so `frame * frameSeconds` is the time that has passed once the step
        // is done. The limit of 400 only stops a spark that never ends: a life of 1 second plus
        // nine fade steps is about 69 frames at 60 fps and 39 at 30.
        for (int frame = 1; frame < 400 && !spark->isFinished; ++frame) {
            frames(1);
            flight.lowest = std::min(flight.lowest, spark->getPositionY());
            // A bounce is seen as the vertical speed changing sign from falling to rising between
            // two frames. The acceleration points down throughout, so only a collision can cause
            // this.
            if (previousVy < 0.0f && spark->velocity.y > 0.0f)
                flight.bounced = true;
            previousVy = spark->velocity.y;
            if (flight.fadeStart < 0.0f && spark->getOpacity() < 255)
                flight.fadeStart = static_cast<float>(frame) * frameSeconds;
        }
        EXPECT_TRUE(spark->isFinished) << rates[k];
        EXPECT_EQ(spark->getParent(), nullptr) << "a finished particle leaves its parent";
        EXPECT_TRUE(flight.bounced) << rates[k];
        // Half a unit of tolerance allows for contact rounding. A spark that slipped past the ray
        // cast would keep falling and go far below it.
        EXPECT_GE(flight.lowest, -0.5f) << "never through the ground at " << rates[k];
    }
    // The life is counted in seconds at either rate; the fade then runs its nine steps, one a frame.
    EXPECT_NEAR(flights[0].fadeStart, 1.0f, 1.0f / 60.0f + 1e-4f);
    // One frame of tolerance, since the fade can only start on a frame boundary, and these are
    // twice as long at 30 fps.
    EXPECT_NEAR(flights[1].fadeStart, 1.0f, 1.0f / 30.0f + 1e-4f);
}

// Position moves by the velocity once a frame, so 3 units a frame make 3 * 60 = 180 in a second at
// 60 fps but 3 * 30 = 90 at 30. Acceleration is scaled by the frame ratio: 60 steps of -0.1 and 30
// steps of -0.2 both end at -6.
TEST_F(ParticleTest, VelocityIsPerFrameWhileAccelerationFollowsTheClock)
{
    float distance[2];
    float fallSpeed[2];
    const int rates[2] = {60, 30};
    for (int k = 0; k < 2; ++k) {
        settle(rates[k]);
        // The last argument makes the particle worldless, so no ray cast can disturb the sums, and
        // a damping of 1 leaves the speed untouched.
        Box2dParticle* drop = particle(ParticleTypeSpark, {0.0f, 1000.0f}, {3.0f, 0.0f}, {0.0f, -0.1f}, 10.0f, 1.0f,
                                       0.0f, false, 0.0f, false);
        // Puts the ground line far out of reach, so the drop cannot land within the measured
        // second.
        drop->addGroundPositionY(-1e6f);
        frames(rates[k]); // one second
        distance[k] = drop->getPositionX();
        fallSpeed[k] = drop->velocity.y;
    }
    EXPECT_NEAR(distance[0], 180.0f, 0.5f);
    EXPECT_NEAR(distance[1], 90.0f, 0.5f) << "half the distance a second at 30 fps";
    EXPECT_NEAR(fallSpeed[0], -6.0f, 0.01f);
    EXPECT_NEAR(fallSpeed[1], fallSpeed[0], 0.01f) << "the same gain of speed a second";
}

TEST_F(ParticleTest, ABounceOfZeroLandsOnTheFirstSurface)
{
    groundAt(0.0f);
    settle(60);
    // A squashing kind fades as soon as it lands; a spark lies still until its life is over.
    Box2dParticle* bubble = particle(ParticleTypeSwampBubble, {0.0f, 20.0f}, {0.0f, -5.0f}, {0.0f, -0.1f}, 1.0f, 1.0f, 0.0f);
    // Same height, speed and bounce as the bubble, set 40 units aside; only the type differs, so
    // what happens after landing comes from the kind alone.
    Box2dParticle* spark = particle(ParticleTypeSpark, {40.0f, 20.0f}, {0.0f, -5.0f}, {0.0f, -0.1f}, 1.0f, 1.0f, 0.0f);
    // Falling 5.1, 5.2, 5.3 and 5.4 units a frame covers the 20 units in the fourth frame, so six
    // frames leave a small margin.
    frames(6);
    EXPECT_TRUE(bubble->hasLanded);
    EXPECT_TRUE(spark->hasLanded);
    EXPECT_NEAR(spark->getPositionY(), 0.0f, 1.0f);
    EXPECT_EQ(spark->spin, 0.0f);
    // Covers the ten squash steps of the bubble, yet keeps the total at 18 frames, well inside the
    // spark's life of 60.
    frames(12);
    EXPECT_TRUE(bubble->isFinished) << "ten squash steps after landing";
    EXPECT_FALSE(spark->isFinished);
    EXPECT_EQ(spark->getOpacity(), 255) << "a landed spark waits for its life";
    // About 42 frames of life remain and the fade takes nine more, so the end comes after roughly
    // 51 frames.
    EXPECT_LT(untilFinished(*spark), 60);
}

// Zero velocity and zero acceleration together skip the wait for the life: the particle has 5
// seconds left but starts to fade at once.
TEST_F(ParticleTest, AStillParticleFadesFromTheFirstFrame)
{
    settle(60);
    Box2dParticle* still = particle(ParticleTypeSpark, {0.0f, 300.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, 5.0f, 1.0f, 0.0f);
    frames(1);
    // 255 - 30 = 225 after one step. The expected value uses the same float product and truncating
    // cast, so a rounding error cannot split the two.
    EXPECT_EQ(still->getOpacity(), static_cast<uint8_t>(255.0f * (1.0f - 30.0f / 255.0f)));
    // Eight more steps take off 240, which is more than the 225 left; with the step already made
    // that is nine.
    EXPECT_EQ(untilFinished(*still), 8) << "nine steps of 30/255";
}

TEST_F(ParticleTest, AWorldlessSnowflakeLandsOnItsGroundLineAndSquashesAway)
{
    settle(60);
    Box2dParticle* flake = particle(ParticleTypeKioskSnow, {0.0f, 100.0f}, {0.0f, -2.0f}, {0.0f, 0.0f}, 15.0f, 1.0f,
                                    0.0f, false, 0.0f, false);
    ASSERT_NE(flake, nullptr);
    EXPECT_TRUE(flake->hasNoWorld);
    EXPECT_TRUE(flake->flutters);
    // With no world to cast rays into, this line is the only surface the flake can land on.
    flake->addGroundPositionY(50.0f);
    int frame = 0;
    // At its starting 2 units a frame the flake needs about 25 frames for the 50 units; 200 keeps
    // the loop from hanging, and the assertion after it tells a landing from a timeout.
    while (!flake->hasLanded && frame < 200) {
        frames(1);
        ++frame;
    }
    ASSERT_TRUE(flake->hasLanded);
    // The height is exact, so landing must place the flake on the line and not leave it where the
    // last step ended.
    EXPECT_FLOAT_EQ(flake->getPositionY(), 50.0f);
    frames(3);
    // Only the height shrinks while the width keeps its base scale, which tells a squash from a
    // plain shrink.
    EXPECT_LT(flake->getScaleY(), flake->baseScale) << "squashing";
    EXPECT_FLOAT_EQ(flake->getScaleX(), flake->baseScale);
    EXPECT_LE(untilFinished(*flake), 10);
}

TEST_F(ParticleTest, UnderWaterASparkTurnsBlackAndSlowsWhileABubbleRisesAndPops)
{
    settle(60);
    // The two trailing arguments switch water on and set its surface at 200. The two sparks differ
    // only in height: this one starts above the surface, the next one below it.
    Box2dParticle* dry = particle(ParticleTypeSpark, {0.0f, 300.0f}, {2.0f, 0.0f}, {0.0f, -0.1f}, 5.0f, 1.0f, 0.0f, true, 200.0f);
    Box2dParticle* wet = particle(ParticleTypeSpark, {0.0f, 100.0f}, {2.0f, 0.0f}, {0.0f, -0.1f}, 5.0f, 1.0f, 0.0f, true, 200.0f);
    frames(1);
    const float r = FPSManager::sharedManager()->FPSRatio();
    EXPECT_EQ(wet->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(dry->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_NEAR(wet->velocity.x, 2.0f * 0.95f, 1e-5f);
    // Under water the acceleration is cut to 0.7 before it is added, and the new speed is then
    // multiplied by 0.95. With a ratio of 1 that gives -0.1 * 0.7 * 0.95 = -0.0665, against -0.1
    // in the air.
    EXPECT_NEAR(wet->velocity.y, -0.1f * 0.7f * r * 0.95f, 1e-5f);
    EXPECT_NEAR(dry->velocity.y, -0.1f * r, 1e-5f);

    // Counted before the bubble exists. The bubble then joins and leaves, so the one extra child
    // at the end can only be the pop. Both sparks live 5 seconds, longer than the 100 frames
    // allowed, and do not change the count.
    const std::size_t before = holder->frontBatchNode->getChildrenCount();
    Box2dParticle* bubble = particle(ParticleTypeAirBubble, {0.0f, 180.0f}, {0.0f, 1.0f}, {0.0f, 0.1f}, 5.0f, 1.0f,
                                     0.8f, true, 200.0f);
    frames(1);
    EXPECT_NEAR(bubble->velocity.y, 1.0f + 0.1f * r, 1e-5f) << "a bubble is not slowed by the water";
    // From 180 the bubble needs 20 units; starting at 1 unit a frame and gaining 0.1 each frame,
    // it gets there in about 13 frames.
    const int rising = untilFinished(*bubble, 100);
    EXPECT_LT(rising, 100);
    EXPECT_GE(bubble->getPositionY(), 200.0f) << "it popped at the surface";
    EXPECT_EQ(holder->frontBatchNode->getChildrenCount(), before + 1) << "the pop animation";
}

TEST_F(ParticleTest, AGustRunsAboutAHundredFramesAndASecondOneWaits)
{
    settle(60);
    // A life of 50 seconds, and a ground line far below, keep the flake flying for the whole gust.
    Box2dParticle* flake = particle(ParticleTypeKioskSnow, {0.0f, 5000.0f}, {0.0f, -0.5f}, {0.0f, 0.0f}, 50.0f, 1.0f,
                                    0.0f, false, 0.0f, false);
    flake->addGroundPositionY(-1e6f);
    flake->addWindWithRatio(2.0f, true);
    frames(10);
    // Asks for a different strength and the opposite direction, so the two checks below would show
    // if the running gust had been replaced.
    flake->addWindWithRatio(7.0f, false);
    EXPECT_FLOAT_EQ(flake->windStrength, 2.0f);
    EXPECT_TRUE(flake->windToRight);
    // Brings the gust to 100 frames, the last point where it must still blow; two frames later it
    // must be over. The gap of two absorbs rounding in the summed time.
    frames(90);
    EXPECT_TRUE(flake->hasWind);
    frames(2);
    EXPECT_FALSE(flake->hasWind) << "the gust ends when its time passes 1";
}

TEST_F(ParticleTest, SmokeTurnsFromOrangeToWhiteInItsColourTime)
{
    settle(60);
    Box2dParticle* smoke = particle(ParticleTypeExplosionSmoke, {0.0f, 300.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, 5.0f, 1.0f, 0.0f);
    EXPECT_EQ(smoke->getColor(), engine::Color3B(255, 100, 0));
    EXPECT_GE(smoke->colourChangeTime, 0.2f);
    EXPECT_LT(smoke->colourChangeTime, 0.4f);
    // After one step the colour must lie strictly between the two ends: green has left 100 and
    // blue has not reached 255.
    frames(1);
    EXPECT_GT(smoke->getColor().g, 100);
    EXPECT_LT(smoke->getColor().b, 255);
    // Frames to cover the drawn time, rounded up, plus one spare. For 0.3 seconds: 0.3 / 0.016667
    // is just under 18, so 18 + 1 = 19.
    const int needed = static_cast<int>(std::ceil(smoke->colourChangeTime / 0.016667f)) + 1;
    frames(needed);
    EXPECT_EQ(smoke->getColor(), engine::Color3B(255, 255, 255));
    // Runs on past the end of the change to show that the colour stays at white and does not
    // overshoot or wrap.
    frames(10);
    EXPECT_EQ(smoke->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(ParticleTest, TypeLooksAndUnknownTypes)
{
    struct Case {
        int type;
        int fadeKind;
        float alphaStep;
        bool persistent, actors, bubble, drop;
    };
    const Case cases[] = {
        {ParticleTypeBlood, 0, 30.0f / 255.0f, false, false, false, false},
        {ParticleTypeSquareSpark, 0, 90.0f / 255.0f, false, false, false, false},
        {ParticleTypeJetpackRing, 1, 15.0f / 255.0f, false, false, false, false},
        {ParticleTypeSwampBubble, 3, 0.0f, false, true, false, false},
        {ParticleTypeGunFlame, 4, 0.0f, false, false, false, false},
        {ParticleTypeSnowflake, 3, 0.0f, true, true, false, false},
        {ParticleTypeAirBubble, 3, 0.0f, false, false, true, false},
        {ParticleTypeWaterDrop, 3, 0.0f, false, false, false, true},
        {32, 0, 30.0f / 255.0f, false, false, false, false},
        {500, 0, 30.0f / 255.0f, false, false, false, false},
    };
    // Types 32 and 500 lie beyond the known kinds and must still give a particle, with the plain
    // fade and a fixed scale, instead of null.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Box2dParticle* made = particle(c.type, {0.0f, 300.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, 1.0f, 0.5f, 0.0f);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->fadeKind, c.fadeKind);
        // Kinds 3 and 4 do not fade by an alpha step, so the 0 in their rows is only a filler and
        // is not compared.
        if (c.fadeKind <= 2) {
            EXPECT_FLOAT_EQ(made->alphaStep, c.alphaStep);
        }
        EXPECT_EQ(made->isPersistent, c.persistent);
        EXPECT_EQ(made->collidesWithActors, c.actors);
        EXPECT_EQ(made->isAirBubble, c.bubble);
        EXPECT_EQ(made->isWaterDrop, c.drop);
        // Each case passes a damping of 0.5. Air bubbles and water drops ignore it and set 0.98
        // across and 1 down; the others must keep what they were given.
        if (c.bubble || c.drop) {
            EXPECT_FLOAT_EQ(made->dampingX, 0.98f) << "its own damping";
            EXPECT_FLOAT_EQ(made->dampingY, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(made->dampingX, 0.5f);
        }
        if (c.type > ParticleTypePlutoniumGlow) {
            EXPECT_FLOAT_EQ(made->baseScale, 0.75f) << "an invisible plain particle";
        }
    }
    Box2dParticle* tinted = particle(ParticleTypeHarpoonFlame, {0.0f, 300.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(tinted->getColor(), engine::Color3B(255, 180, 60));
    EXPECT_FALSE(tinted->isWhite);
}

// Each row gives the range that a type's random set-up may draw from; equal low and high values
// mean a fixed number. Every type is created many times and each result is held against its row.
// No frame is stepped, so the checks see exactly what creation left behind.
TEST_F(ParticleTest, EveryTypeTakesItsScaleSpinFadeColourAndFlags)
{
    // Flags: C meets actors, P persistent, F flutters, B air bubble, D water drop, O points along its velocity,
    // I fades in.
    struct Look {
        int type;
        float scaleLow, scaleHigh, spinRange, spinDamping;
        int fadeKind, stepLow, stepHigh; // the alpha step in 1/255 (fade kinds 0 to 2)
        float fadeSpeedLow, fadeSpeedHigh; // fade kinds 3 and 4
        float growth;
        uint8_t red, green, blueLow, blueHigh;
        float alphaLow, alphaHigh, colourTimeLow, colourTimeHigh;
        const char* flags;
    };
    constexpr uint8_t W = 255;
    const Look looks[] = {
        {0, 0.3f, 1.0f, 10.0f, 1.0f, 0, 30, 30, 0, 0, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {1, 0.3f, 1.0f, 10.0f, 1.0f, 0, 30, 30, 0, 0, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {2, 0.5f, 1.0f, 20.0f, 0.95f, 0, 30, 30, 0, 0, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {3, 0.2f, 1.0f, 20.0f, 0.95f, 0, 30, 30, 0, 0, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {4, 1.0f, 1.8f, 20.0f, 0.95f, 0, 30, 30, 0, 0, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {5, 0.5f, 0.5f, 0.0f, 1.0f, 0, 90, 90, 0, 0, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {6, 0.7f, 0.7f, 0.0f, 1.0f, 1, 15, 15, 0, 0, 0.025f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {7, 0.7f, 0.7f, 0.0f, 1.0f, 1, 15, 15, 0, 0, 0.015f, W, W, W, W, 0.6f, 0.6f, 0.2f, 0.2f, ""},
        {8, 0.2f, 0.6f, 0.0f, 1.0f, 3, 0, 0, 0.1f, 0.1f, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, "C"},
        {9, 0.2f, 1.0f, 0.0f, 1.0f, 3, 0, 0, 0.1f, 0.1f, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, "C"},
        {10, 0.5f, 1.0f, 40.0f, 0.98f, 0, 30, 30, 0, 0, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {11, 0.5f, 1.0f, 20.0f, 0.95f, 0, 30, 30, 0, 0, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {12, 0.5f, 1.0f, 20.0f, 0.95f, 0, 30, 30, 0, 0, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {13, 0.7f, 0.9f, 20.0f, 0.95f, 4, 0, 0, 0.02f, 0.06f, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {14, 0.7f, 1.0f, 20.0f, 0.95f, 4, 0, 0, 0.02f, 0.06f, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {15, 0.7f, 0.9f, 20.0f, 0.95f, 4, 0, 0, 0.02f, 0.06f, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {16, 0.7f, 1.0f, 20.0f, 0.95f, 4, 0, 0, 0.02f, 0.06f, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
        {17, 0.7f, 0.9f, 20.0f, 0.95f, 4, 0, 0, 0.02f, 0.06f, 0.01f, W, 180, 60, 60, 1, 1, 0.2f, 0.2f, ""},
        {18, 0.7f, 1.0f, 20.0f, 0.95f, 4, 0, 0, 0.02f, 0.06f, 0.01f, W, 210, 60, 60, 1, 1, 0.2f, 0.2f, ""},
        {19, 0.5f, 1.0f, 0.0f, 1.0f, 3, 0, 0, 0.1f, 0.1f, 0.01f, W, W, 0, 25, 1, 1, 0.2f, 0.2f, ""},
        {20, 0.5f, 1.1f, 0.0f, 1.0f, 0, 30, 30, 0, 0, 0.01f, W, W, 0, 25, 1, 1, 0.2f, 0.2f, ""},
        {21, 0.2f, 1.0f, 0.9f, 1.0f, 2, 3, 8, 0, 0, 0.008f, W, 100, 0, 0, 0.6f, 0.9f, 0.2f, 0.4f, ""},
        {22, 0.5f, 1.0f, 0.9f, 1.0f, 2, 3, 8, 0, 0, 0.01f, W, 100, 0, 0, 0.6f, 0.9f, 0.3f, 0.45f, ""},
        {23, 0.2f, 1.0f, 0.9f, 1.0f, 2, 3, 8, 0, 0, 0.008f, W, 100, 0, 0, 0.6f, 0.9f, 0.2f, 0.4f, ""},
        {24, 0.5f, 1.0f, 0.9f, 1.0f, 2, 3, 8, 0, 0, 0.01f, W, 100, 0, 0, 0.6f, 0.9f, 0.3f, 0.45f, ""},
        {25, 0.5f, 1.0f, 0.0f, 1.0f, 4, 0, 0, 0.1f, 0.1f, 0.01f, W, W, 0, W, 1, 1, 0.2f, 0.2f, ""},
        {26, 0.8f, 1.1f, 0.0f, 1.0f, 3, 0, 0, 0.1f, 0.1f, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, "CPF"},
        {27, 0.8f, 1.1f, 0.0f, 1.0f, 3, 0, 0, 0.1f, 0.1f, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, "F"},
        {28, 0.3f, 0.7f, 0.0f, 1.0f, 3, 0, 0, 0.1f, 0.1f, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, "B"},
        {29, 0.7f, 1.0f, 0.0f, 1.0f, 3, 0, 0, 0.1f, 0.1f, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, "B"},
        {30, 0.4f, 0.9f, 0.0f, 1.0f, 3, 0, 0, 0.1f, 0.1f, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, "DO"},
        {31, 0.7f, 1.0f, 0.0f, 1.0f, 0, 30, 30, 0, 0, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, "I"},
        {77, 0.75f, 0.75f, 0.0f, 1.0f, 0, 30, 30, 0, 0, 0.01f, W, W, W, W, 1, 1, 0.2f, 0.2f, ""},
    };
    // A fixed seed gives the same draws on every run, so the range checks cannot pass on one run
    // and fail on the next.
    srand48(28);
    constexpr int kSamples = 40;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.type);
        const std::string flags = look.flags;
        auto has = [&flags](char flag) { return flags.find(flag) != std::string::npos; };
        float lowest = 1e9f, highest = -1e9f;
        int stepLowest = 1000, stepHighest = -1;
        for (int i = 0; i < kSamples; ++i) {
            auto made = Box2dParticle::createWithWorld(world.get(), look.type, {0.0f, 300.0f}, {1.0f, 0.0f},
                                                       {0.0f, -0.2f}, 1.0f, 0.5f, 0.0f, false, 0.0f);
            ASSERT_NE(made, nullptr);
            const Box2dParticle& p = *made;
            lowest = std::min(lowest, p.baseScale);
            highest = std::max(highest, p.baseScale);
            ASSERT_GE(p.baseScale, look.scaleLow - 1e-5f);
            ASSERT_LE(p.baseScale, look.scaleHigh + 1e-5f);
            EXPECT_FLOAT_EQ(p.getScaleX(), p.baseScale);
            ASSERT_FLOAT_EQ(p.spinRange, look.spinRange);
            ASSERT_FLOAT_EQ(p.spinDamping, look.spinDamping);
            ASSERT_LE(std::fabs(p.spin), look.spinRange + 1e-5f);
            if (look.spinRange == 0.0f) {
                EXPECT_FLOAT_EQ(p.getRotation(), 0.0f);
            }
            ASSERT_EQ(p.fadeKind, look.fadeKind);
            if (look.fadeKind <= 2) {
                // Turns the step back into whole 1/255 units. Rounding matters: 30.0f / 255.0f *
                // 255.0f may come out slightly under 30, and a plain cast would make it 29.
                const int step = static_cast<int>(std::lround(p.alphaStep * 255.0f));
                stepLowest = std::min(stepLowest, step);
                stepHighest = std::max(stepHighest, step);
                ASSERT_GE(p.alpha, look.alphaLow - 1e-5f);
                ASSERT_LE(p.alpha, look.alphaHigh + 1e-5f);
            } else {
                EXPECT_FLOAT_EQ(p.fadeProgress, 1.0f);
                ASSERT_GE(p.fadeSpeed, look.fadeSpeedLow - 1e-5f);
                ASSERT_LE(p.fadeSpeed, look.fadeSpeedHigh + 1e-5f);
            }
            EXPECT_FLOAT_EQ(p.scaleGrowth, look.growth);
            const engine::Color3B colour = p.getColor();
            ASSERT_EQ(colour.r, look.red);
            ASSERT_EQ(colour.g, look.green);
            ASSERT_GE(colour.b, look.blueLow);
            ASSERT_LE(colour.b, look.blueHigh);
            // Compared with the colour actually drawn, not with the row: type 25 draws blue from 0
            // to 255, so it may turn out white or not.
            EXPECT_EQ(p.isWhite, colour == engine::Color3B(255, 255, 255));
            ASSERT_GE(p.colourChangeTime, look.colourTimeLow - 1e-5f);
            ASSERT_LE(p.colourChangeTime, look.colourTimeHigh + 1e-5f);
            EXPECT_EQ(p.collidesWithActors, has('C'));
            EXPECT_EQ(p.isPersistent, has('P'));
            EXPECT_EQ(p.flutters, has('F'));
            EXPECT_EQ(p.isAirBubble, has('B'));
            EXPECT_EQ(p.isWaterDrop, has('D'));
            EXPECT_EQ(p.orientsToVelocity, has('O'));
            EXPECT_EQ(p.fadesIn, has('I'));
            if (has('F')) {
                // Snow's own fall replaces the given acceleration.
                EXPECT_FLOAT_EQ(p.acceleration.x, 0.0f);
                // The drawn variation makes each flake fall differently: a value of 0.5 would give
                // -0.1 - 0.075 = -0.175, whatever acceleration was passed in.
                EXPECT_FLOAT_EQ(p.acceleration.y, -0.1f - 0.15f * p.flutterVariation);
            } else {
                EXPECT_FLOAT_EQ(p.acceleration.y, -0.2f);
            }
            if (has('I')) {
                EXPECT_FLOAT_EQ(p.fadeInDuration, 0.1f);
                // The particle starts invisible, so a frame drawn before the first update shows no
                // flash.
                EXPECT_EQ(p.getOpacity(), 0);
            }
        }
        // The draws cover the range, not one end of it.
        const float width = look.scaleHigh - look.scaleLow;
        // For a scale of 0.3 to 1.0 the width is 0.7, so some sample must be at or below 0.51 and
        // another at or above 0.79. With 40 even draws, missing an outer 30% has a chance of about
        // 0.7^40. A fixed scale has width 0 and must match exactly.
        EXPECT_LE(lowest, look.scaleLow + 0.3f * width + 1e-5f);
        EXPECT_GE(highest, look.scaleHigh - 0.3f * width - 1e-5f);
        if (look.fadeKind <= 2) {
            EXPECT_GE(stepLowest, look.stepLow);
            EXPECT_LE(stepHighest, look.stepHigh);
            if (look.stepHigh > look.stepLow) {
                EXPECT_LT(stepLowest, stepHighest) << "the smoke's step is drawn";
            }
        }
    }
}

// The set-up's draws decide every later draw of a hunt: a look with a spin range of 0 still draws its start
// rotation and spin (both stay 0); only the two jetpack rings draw neither.
TEST_F(ParticleTest, EveryLookButTheJetpackRingsDrawsItsRotationAndSpin)
{
    constexpr long kSeed = 91;
    struct Case {
        int type;
        int draws; // r0, the look's own draws, then the rotation and the spin
    };
    // Type 2 uses 5: r0, two of its own, rotation and spin. Type 5 has none of its own and uses 3,
    // while types 6 and 7 stop after r0. Adding or dropping a draw in a look changes its number
    // here.
    for (const Case& c : {Case{2, 5}, Case{5, 3}, Case{6, 1}, Case{7, 1}, Case{8, 4}, Case{19, 4}, Case{77, 3}}) {
        SCOPED_TRACE(c.type);
        srand48(kSeed);
        auto made = Box2dParticle::createWithWorld(world.get(), c.type, {0.0f, 300.0f}, {1.0f, 0.0f},
                                                   {0.0f, -0.2f}, 1.0f, 0.5f, 0.0f, false, 0.0f);
        ASSERT_NE(made, nullptr);
        // The first value creation did not use. It marks where in the sequence the set-up stopped.
        const long next = lrand48();
        srand48(kSeed);
        int used = 0;
        // Replays the sequence from the same seed and counts the values before the marker. After 5
        // draws the marker is the sixth value, so five mismatches are counted. The limit of 20
        // ends the search when no value matches.
        while (used < 20 && lrand48() != next)
            ++used;
        EXPECT_EQ(used, c.draws);
        if (made->spinRange == 0.0f) {
            EXPECT_FLOAT_EQ(made->getRotation(), 0.0f);
            EXPECT_FLOAT_EQ(made->spin, 0.0f);
        }
    }
}

// One bad value at a time, with the rest valid: velocity, acceleration, position, a life of zero,
// a negative life, and damping. Each must give null. A life that is merely too long is accepted
// and cut to `kLongestLife`.
TEST_F(ParticleTest, ValuesThatAreNotNumbersOrNoLifeAreRefused)
{
    const engine::Vec2 at{0.0f, 100.0f};
    EXPECT_EQ(particle(ParticleTypeSpark, at, {std::nanf(""), 1.0f}, {0.0f, 0.0f}, 1.0f, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(particle(ParticleTypeSpark, at, {1.0f, 1.0f}, {0.0f, INFINITY}, 1.0f, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(particle(ParticleTypeSpark, {std::nanf(""), 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, 1.0f, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(particle(ParticleTypeSpark, at, {1.0f, 1.0f}, {0.0f, 0.0f}, 0.0f, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(particle(ParticleTypeSpark, at, {1.0f, 1.0f}, {0.0f, 0.0f}, -2.0f, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(particle(ParticleTypeSpark, at, {1.0f, 1.0f}, {0.0f, 0.0f}, 1.0f, std::nanf(""), 0.0f), nullptr);
    Box2dParticle* longLived = particle(ParticleTypeSpark, at, {1.0f, 1.0f}, {0.0f, 0.0f}, 1e9f, 1.0f, 0.0f);
    ASSERT_NE(longLived, nullptr);
    EXPECT_FLOAT_EQ(longLived->life, Box2dParticle::kLongestLife);
}

TEST_F(ParticleTest, ActorsKickParticlesThatMeetThemAndOthersPassThrough)
{
    groundAt(0.0f);
    settle(60);
    auto zombie = humanoidAt({200.0f, 40.0f});
    ASSERT_TRUE(zombie);
    // Lets the zombie come to rest on the ground before its height is read; aiming at the spawn
    // height could miss the body.
    frames(20);
    const float torsoY = Box2dHelper::toPixels(zombie->mainBody->GetPosition()).y + 10.0f;
    Box2dParticle* bubble = particle(ParticleTypeSwampBubble, {150.0f, torsoY}, {8.0f, 0.0f}, {0.0f, 0.0f}, 5.0f, 1.0f, 0.5f);
    Box2dParticle* spark = particle(ParticleTypeSpark, {150.0f, torsoY}, {8.0f, 0.0f}, {0.0f, 0.0f}, 5.0f, 1.0f, 0.5f);
    // Unhindered, 8 units a frame for 15 frames is 120, from 150 to 270. The spark must therefore
    // be past 250, while the bubble has to turn back before the zombie at 200.
    frames(15);
    EXPECT_LT(bubble->getPositionX(), 200.0f) << "the bubble bounced back off the zombie";
    EXPECT_LT(bubble->velocity.x, 0.0f);
    EXPECT_GT(spark->getPositionX(), 250.0f) << "a spark does not meet actors";
}

TEST(ParticleRayTest, IgnoresABodyWithoutUserData)
{
    // Even when actors count: the level and actors are met in the bounce and kick tests above.
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    b2Fixture* fixture = body->CreateFixture(&box, 0.0f);
    ParticleRayCastCallback ray(true);
    // In Box2D a return of -1 means to skip this fixture and carry on with the ray. The callback
    // must also leave its `fixture` null, or the caller would take the body for a hit.
    EXPECT_EQ(ray.ReportFixture(fixture, b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 1.0f), 0.5f), -1.0f);
    EXPECT_EQ(ray.fixture, nullptr);
}

} // namespace
