/*
 * Steps a particle simulation by hand and checks emission, ageing, movement and the blending of
 * values. The tests start from one steady emitter, alter the few fields they are about, advance it
 * with run and read the live particles. Because the step and the rate are powers of two, counts
 * and ages can be predicted exactly, and most expected values are worked out for a whole number of
 * steps.
 */
#include "engine/render/ParticleSimulation.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Steps of 1/8 s and rates in eighths keep the arithmetic exact.
constexpr float kStep = 0.125f;

// At 8 per second and 1/8 s per step, one particle is born per step. The negative duration means
// emission without end, and the limit of 100 is far above the number alive at once, so it does not
// interfere unless a test lowers it.
ParticleEmitterConfig steadyEmitter()
{
    ParticleEmitterConfig config;
    config.totalParticles = 100;
    config.emissionRate = 8.0f;
    config.life = 1.0f;
    config.duration = -1.0f;
    return config;
}

// All steps of one call share the same origin, which is (0, 0) unless given.
void run(ParticleSimulation& simulation, int steps, const Vec2& origin = {})
{
    for (int i = 0; i < steps; ++i)
        simulation.update(kStep, origin);
}

TEST(ParticleSimulation, EmitsAtTheRateUntilTheLimit)
{
    ParticleEmitterConfig config = steadyEmitter();
    // The 28 steps below last 3.5 s, so with a life of 100 s no particle dies and the count shows
    // emission alone. Without the limit it would reach 28.
    config.life = 100.0f;
    config.totalParticles = 12;
    ParticleSimulation simulation(config);
    run(simulation, 1);
    EXPECT_EQ(simulation.particles().size(), 1u);
    run(simulation, 7);
    EXPECT_EQ(simulation.particles().size(), 8u); // 8 per second for 1 s
    run(simulation, 20);
    EXPECT_EQ(simulation.particles().size(), 12u); // capped at the total
}

TEST(ParticleSimulation, ParticlesDieAfterTheirLife)
{
    ParticleSimulation simulation(steadyEmitter());
    run(simulation, 20);
    // A particle lives through 8 steps of 1/8 s counting its birth step and is gone on the 8th: 7 alive.
    EXPECT_EQ(simulation.particles().size(), 7u);
}

TEST(ParticleSimulation, DurationStopsEmissionAndTheSystemFinishes)
{
    ParticleEmitterConfig config = steadyEmitter();
    config.duration = 1.0f;
    ParticleSimulation simulation(config);
    // 8 steps of 1/8 s add up to exactly 1.0 without rounding, so the test can tell reaching the
    // duration from passing it, which the ninth step does.
    run(simulation, 8);
    EXPECT_TRUE(simulation.isActive()); // exactly at the duration it still runs
    run(simulation, 1);
    EXPECT_FALSE(simulation.isActive());
    EXPECT_FALSE(simulation.isFinished()); // live particles run out their lives
    // Stopping and finishing are separate states: emission has ended, but the system finishes only
    // when the last particle is gone, within another second.
    const std::size_t left = simulation.particles().size();
    EXPECT_GT(left, 0u);
    run(simulation, 8);
    EXPECT_TRUE(simulation.isFinished());

    // After a reset two steps must give two particles again, so nothing of the first run's time or
    // emission carries over.
    simulation.reset();
    EXPECT_TRUE(simulation.isActive());
    EXPECT_TRUE(simulation.particles().empty());
    run(simulation, 2);
    EXPECT_EQ(simulation.particles().size(), 2u);
}

TEST(ParticleSimulation, EndlessEmitterStopsOnlyWhenAsked)
{
    ParticleSimulation simulation(steadyEmitter());
    // 400 steps are 50 s, long past any single life, so births and deaths balance at one per step.
    run(simulation, 400);
    EXPECT_TRUE(simulation.isActive());
    simulation.stop();
    const std::size_t before = simulation.particles().size();
    run(simulation, 1);
    EXPECT_EQ(simulation.particles().size(), before - 1); // none emitted, the oldest died
}

TEST(ParticleSimulation, GravityModeMovesWithSpeedAndGravity)
{
    ParticleEmitterConfig config = steadyEmitter();
    config.totalParticles = 1;
    config.life = 10.0f;
    config.speed = 100.0f;
    config.angle = 0.0f;
    config.gravity = Vec2(0, -100);
    config.sourcePosition = Vec2(5, 0);
    ParticleSimulation simulation(config);
    run(simulation, 1, Vec2(300, 200));
    ASSERT_EQ(simulation.particles().size(), 1u);
    const Particle& p = simulation.particles()[0];
    // The origin is kept in startPosition and not added to position, which begins at the emitter's
    // own offset (5, 0).
    EXPECT_EQ(p.startPosition, Vec2(300, 200));
    // Velocity first takes gravity for the step, then moves the particle.
    EXPECT_NEAR(p.position.x, 5 + 12.5f, 1e-4f);
    EXPECT_NEAR(p.position.y, -1.5625f, 1e-4f);
    run(simulation, 1);
    EXPECT_NEAR(simulation.particles()[0].position.y, -1.5625f - 3.125f, 1e-4f);
}

TEST(ParticleSimulation, RadiusModeOrbitsOnAShrinkingRadius)
{
    ParticleEmitterConfig config = steadyEmitter();
    config.totalParticles = 1;
    config.mode = ParticleEmitterMode::RADIUS;
    config.startRadius = 100.0f;
    config.endRadius = 0.0f;
    config.rotatePerSecond = 90.0f;
    ParticleSimulation simulation(config);
    // The birth step counts as well: after 4 steps the age is 0.5 s, and the radius is halfway
    // from 100 to 0. The distance from the centre must agree with it.
    run(simulation, 4); // half the life
    ASSERT_EQ(simulation.particles().size(), 1u);
    const Particle& p = simulation.particles()[0];
    EXPECT_NEAR(p.radius, 50.0f, 1e-3f);
    EXPECT_NEAR(p.position.length(), 50.0f, 1e-3f);
}

TEST(ParticleSimulation, VariancesDrawFromItsOwnSeededStream)
{
    ParticleEmitterConfig config = steadyEmitter();
    config.speed = 50.0f;
    config.speedVariance = 40.0f;
    config.angleVariance = 180.0f;
    // The second argument is the seed: a and b share one, c has another. They take turns in one
    // test, so equal results for a and b also show that the streams do not disturb each other.
    ParticleSimulation a(config, 7), b(config, 7), c(config, 8);
    run(a, 5);
    run(b, 5);
    run(c, 5);
    ASSERT_EQ(a.particles().size(), 5u);
    bool differs = false;
    for (std::size_t i = 0; i < 5; ++i) {
        // Compared exactly, not within a tolerance, because equal seeds must repeat the same
        // arithmetic.
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        // One differing position among the five is enough, so a chance match of a single particle
        // does not fail the test.
        differs |= a.particles()[i].position != c.particles()[i].position;
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleSimulation, SizesColoursAndSpinMoveTowardTheirEnds)
{
    ParticleEmitterConfig config = steadyEmitter();
    config.totalParticles = 1;
    config.startSize = 10.0f;
    config.endSize = 30.0f;
    config.startColor = Color4F(1, 0, 0, 1);
    config.endColor = Color4F(0, 0, 1, 0);
    config.endSpin = 80.0f;
    ParticleSimulation simulation(config);
    // Half of the life has passed, so each value is midway: size (10 + 30) / 2 = 20, red and alpha
    // 0.5, and rotation 40 on its way to 80.
    run(simulation, 4);
    const Particle& p = simulation.particles()[0];
    EXPECT_NEAR(p.size, 20.0f, 1e-4f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.rotation, 40.0f, 1e-3f);
}

} // namespace
} // namespace engine
