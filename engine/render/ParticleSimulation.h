#pragma once
// Headless particle emission and motion: what a particle system draws, without drawing it.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {

/// How particles relate to their emitter once emitted.
enum class ParticlePositionType {
    FREE,     ///< emitted in world space: moving the emitter leaves them behind
    RELATIVE, ///< emitted in the emitter's parent space: moving the parent carries them
    GROUPED   ///< in the emitter's own space: they move with the emitter
};

/// Motion model: gravity (speed, gravity and accelerations) or radius (orbits that shrink or grow).
enum class ParticleEmitterMode { GRAVITY, RADIUS };

/// Everything a particle description sets; variances spread each value by up to plus or minus their amount.
struct ParticleEmitterConfig {
    int totalParticles = 0;
    float duration = -1.0f; ///< seconds of emission; -1 emits for ever
    float emissionRate = 0.0f; ///< particles per second
    float life = 0.0f, lifeVariance = 0.0f;
    float angle = 0.0f, angleVariance = 0.0f; ///< degrees, counter-clockwise from +x
    Vec2 sourcePosition, sourcePositionVariance;
    float startSize = 0.0f, startSizeVariance = 0.0f;
    float endSize = -1.0f, endSizeVariance = 0.0f; ///< -1 keeps the start size
    float startSpin = 0.0f, startSpinVariance = 0.0f;
    float endSpin = 0.0f, endSpinVariance = 0.0f;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    ParticleEmitterMode mode = ParticleEmitterMode::GRAVITY;
    // gravity mode
    Vec2 gravity;
    float speed = 0.0f, speedVariance = 0.0f;
    float radialAccel = 0.0f, radialAccelVariance = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVariance = 0.0f;
    // radius mode
    float startRadius = 0.0f, startRadiusVariance = 0.0f;
    float endRadius = 0.0f, endRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;
    std::string textureFileName;
    uint32_t blendSource = 0, blendDestination = 0;
};

/// One live particle.
struct Particle {
    Vec2 position;  ///< offset from the emission origin
    Vec2 startPosition; ///< the emitter's origin when it was emitted (world or parent space, by position type)
    Color4F color, deltaColor;
    float size = 0.0f, deltaSize = 0.0f;
    float rotation = 0.0f, deltaRotation = 0.0f;
    float timeToLive = 0.0f;
    Vec2 direction;
    float radialAccel = 0.0f, tangentialAccel = 0.0f;
    float angle = 0.0f, angularSpeed = 0.0f, radius = 0.0f, deltaRadius = 0.0f; ///< radius mode, radians
};

/// Emits and moves particles for one emitter. Its own random stream keeps the game's draws untouched.
class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleEmitterConfig config = {}, uint32_t seed = kDefaultSeed);

    /// Advances by dt seconds; new particles record `origin` as their start position.
    void update(float dt, const Vec2& origin);
    /// Stops emitting; live particles run out their lives.
    void stop();
    /// Starts emitting again from time 0 and drops every live particle.
    void reset();
    /// Reseeds the random stream (tests fix it).
    void seed(uint32_t value) { _random.seed(value); }

    bool isActive() const { return _active; }
    /// True once emission stopped and the last particle died.
    bool isFinished() const { return !_active && _particles.empty(); }
    const std::vector<Particle>& particles() const { return _particles; }
    float elapsed() const { return _elapsed; }
    ParticleEmitterConfig& config() { return _config; }
    const ParticleEmitterConfig& config() const { return _config; }

    static constexpr uint32_t kDefaultSeed = 5489u;

private:
    /// Uniform in [-1, 1].
    float randomMinus1To1();
    void emit(const Vec2& origin);
    void advance(Particle& particle, float dt) const;

    ParticleEmitterConfig _config;
    std::mt19937 _random;
    std::vector<Particle> _particles;
    bool _active = true;
    float _elapsed = 0.0f;
    float _emitCounter = 0.0f;
};

} // namespace engine
