#pragma once
// The hunt's self-running debris and spray sprite.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>

/// The particle looks the effects emit.
enum ParticleTypes : int32_t {
    ParticleTypeSpark = 2,
    ParticleTypeSparkSmall = 3,
    ParticleTypeWood = 10,
    ParticleTypeGround = 11,
    ParticleTypeMud = 12,
};

class Box2dParticle : public QVBase<engine::Sprite> {
public:
    /// A particle of the kind at the position with the speed and acceleration (pixels per frame) and the
    /// three floats of its kind (life, fade, scale). Empty when it cannot be made.
    static std::shared_ptr<Box2dParticle> createWithWorld(b2World* world, int kind, const engine::Vec2& position,
                                                          const engine::Vec2& speed, const engine::Vec2& acceleration,
                                                          float first, float second, float third, bool levelHasWater,
                                                          float waterLine);
    void update(float dt) override;

    int32_t kind = 0;
    engine::Vec2 speed;
    engine::Vec2 acceleration;
    float life = 0.0f;

protected:
    Box2dParticle() = default;
};
