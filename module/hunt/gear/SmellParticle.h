#pragma once
// One puff of a bait's smell: it rises, drifts, settles on the ground, bounces off it, is stirred by actors
// walking through it and fades. A picture only; zombies find baits through the level's sight checks.

#include "engine/render/Sprite.h"
#include "module/hunt/level/LevelRays.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>

/// Stops at the first fixture of an actor's body part.
class QueryCallbackForParticle : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override;
    b2Fixture* fixture = nullptr;
};

/// The nearest fixture of the level's ground or a custom obstacle.
class RayCastCallbackForParticles : public LevelRayHit {
protected:
    bool accepts(b2Fixture* candidate) const override;
};

class SmellParticle : public QVBase<engine::Sprite> {
public:
    /// Velocities are pixels per frame; an empty pointer when the picture cannot be set.
    static std::shared_ptr<SmellParticle> createWithWorld(b2World* world, const engine::Vec2& position,
                                                          const engine::Vec2& velocity, int smellId, float strength,
                                                          bool isBait);
    static std::shared_ptr<SmellParticle> create();
    bool init() override;
    bool initWithWorld(b2World* world, const engine::Vec2& position, const engine::Vec2& velocity, int smellId,
                       float strength, bool isBait);
    void update(float dt) override;
    void fadeParticle();
    /// Takes the position only when the id is its own.
    void updateBaitPosition(const engine::Vec2& position, int smellId);

    b2World* world = nullptr;
    /// Seconds before fading starts; -1 forces it.
    float life = 0.0f;
    engine::Vec2 velocity;
    float verticalDrift = -0.02f;
    float fullScale = 1.0f;
    float strength = 0.0f;
    /// Scale-in progress while growing, the opacity level while fading.
    float growth = 0.0f;
    float fadeStep = 0.02f;
    float bounce = 0.1f;
    float horizontalDamping = 0.99f;
    /// Seconds.
    float liftTimer = 0.0f;
    int32_t smellId = 0;
    bool growing = true;
    bool isBait = true;
    engine::Vec2 baitPosition;

protected:
    SmellParticle() = default;

private:
    void leave();
};
