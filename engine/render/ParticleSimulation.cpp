/*
 * Runs a particle emitter step by step on the CPU. update first emits what the elapsed time
 * allows, then ages, moves or removes each particle, including those just emitted. emit turns the
 * config's values and variances into a start state plus rates of change per second, and advance
 * applies these rates. Random values come from one seeded generator, so the same seed, config and
 * sequence of steps repeat the same particles, and the order of draws is part of the result.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace

ParticleSimulation::ParticleSimulation(ParticleEmitterConfig config, uint32_t seed)
    : _config(std::move(config)), _random(seed)
{
    // Reserves the full capacity so that emission up to the limit does not reallocate. A negative
    // limit counts as zero.
    _particles.reserve(static_cast<std::size_t>(std::max(0, _config.totalParticles)));
}

float ParticleSimulation::randomMinus1To1()
{
    // Maps a draw of 0 to -1 and 4294967295 to 1. The arithmetic is done in double because a float
    // cannot hold every 32-bit integer exactly.
    return static_cast<float>(static_cast<double>(_random()) / 4294967295.0 * 2.0 - 1.0);
}

// Ends emission only: living particles stay, and later updates go on moving them until they
// expire.
void ParticleSimulation::stop()
{
    _active = false;
    _elapsed = _config.duration;
    _emitCounter = 0.0f;
}

// Removes the living particles and restarts the clock. The generator is not seeded again, so the
// next run continues the random sequence.
void ParticleSimulation::reset()
{
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    _particles.clear();
}

void ParticleSimulation::update(float dt, const Vec2& origin)
{
    const auto total = static_cast<std::size_t>(std::max(0, _config.totalParticles));
    // A rate of zero or less skips the division below, and with it both emission and the duration
    // clock.
    if (_active && _config.emissionRate > 0.0f) {
        const float interval = 1.0f / _config.emissionRate;
        // Time is not saved up while the system is full, so a freed place is not followed by a
        // burst for the whole waiting time.
        if (_particles.size() < total)
            _emitCounter += dt;
        // The remainder carries over to the next step: at rate 10 and dt 0.25, two particles are
        // emitted and 0.05 stays in the counter.
        while (_particles.size() < total && _emitCounter >= interval) {
            emit(origin);
            _emitCounter -= interval;
        }
        _elapsed += dt;
        // A negative duration never ends by itself; emission then lasts until stop() is called.
        if (_config.duration >= 0.0f && _config.duration < _elapsed)
            stop();
    }

    // Dead particles are replaced by the last one, so the order of survivors may change.
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& particle = _particles[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0.0f) {
            advance(particle, dt);
            ++i;
        } else {
            // The index stays put, so the particle moved into this slot still gets its own step in
            // this pass. The reference must not be used after pop_back.
            particle = _particles.back();
            _particles.pop_back();
        }
    }
}

// Builds one particle, with each value being base + variance x a draw from -1 to 1. Adding,
// removing or reordering draws changes all later particles of the same seed.
void ParticleSimulation::emit(const Vec2& origin)
{
    const ParticleEmitterConfig& c = _config;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * randomMinus1To1());
    p.position.x = c.sourcePosition.x + c.sourcePositionVariance.x * randomMinus1To1();
    p.position.y = c.sourcePosition.y + c.sourcePositionVariance.y * randomMinus1To1();

    auto spread = [this](const Color4F& value, const Color4F& variance) {
        // One statement a draw, red to alpha: arguments of one call have no order of their own.
        const float r = clamp01(value.r + variance.r * randomMinus1To1());
        const float g = clamp01(value.g + variance.g * randomMinus1To1());
        const float b = clamp01(value.b + variance.b * randomMinus1To1());
        const float a = clamp01(value.a + variance.a * randomMinus1To1());
        return Color4F(r, g, b, a);
    };
    const Color4F start = spread(c.startColor, c.startColorVariance);
    const Color4F end = spread(c.endColor, c.endColorVariance);
    // A particle born with no life has nothing to fade over.
    const float life = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.color = start;
    // Rates are per second of life: red going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * randomMinus1To1());
    // An end size of exactly -1 means the particle has no size target; it also skips a draw, which
    // shifts the random values that follow.
    if (c.endSize != -1.0f) {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVariance * randomMinus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }
    const float startSpin = c.startSpin + c.startSpinVariance * randomMinus1To1();
    const float endSpin = c.endSpin + c.endSpinVariance * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    p.startPosition = origin;

    const float angle = degreesToRadians(c.angle + c.angleVariance * randomMinus1To1());
    // The two modes fill different fields, and advance reads the matching set, so the mode must
    // not change while particles are alive.
    if (c.mode == ParticleEmitterMode::GRAVITY) {
        const float speed = c.speed + c.speedVariance * randomMinus1To1();
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVariance * randomMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * randomMinus1To1();
    } else {
        p.radius = c.startRadius + c.startRadiusVariance * randomMinus1To1();
        const float endRadius = c.endRadius + c.endRadiusVariance * randomMinus1To1();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        p.angularSpeed = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * randomMinus1To1());
    }
    _particles.push_back(p);
}

void ParticleSimulation::advance(Particle& p, float dt) const
{
    if (_config.mode == ParticleEmitterMode::GRAVITY) {
        Vec2 radial;
        // At the origin there is no outward direction, so normalizing is skipped and neither
        // radial nor tangential acceleration acts.
        if (p.position.x != 0.0f || p.position.y != 0.0f)
            radial = p.position.normalized();
        // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        const Vec2 acceleration = radial * p.radialAccel + tangential + _config.gravity;
        // Velocity changes before position, so the step already moves with the new velocity. From
        // rest with a gravity of -100 on y and dt 0.1, the velocity becomes -10 and the position
        // moves by -1.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.angularSpeed * dt;
        p.radius += p.deltaRadius * dt;
        // The position is recomputed from angle and radius, replacing the one set in emit. Both
        // signs are negative, so angle 0 with radius 10 lies at (-10, 0).
        p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    // No clamping is needed for the fade itself: both end colours were clamped in emit, and a
    // particle is advanced only while it has life left.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

} // namespace engine
