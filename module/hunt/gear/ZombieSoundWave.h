#pragma once
// A shouting boss's shock wave: grows in, runs along the ground at a constant speed, trembles, hits the
// player once and goes after its life time.

#include "module/hunt/gear/GraphicItem.h"

#include <memory>

class ZombieSoundWave : public GraphicItem {
public:
    static std::shared_ptr<ZombieSoundWave> createWithWorld(b2World* world, const engine::Vec2& position,
                                                            bool towardsRight);
    bool initWithWorld(b2World* world, const engine::Vec2& position, bool towardsRight);
    void update(float dt) override;
    void groundHit() override {}
    /// Touches nothing more (the hit player included).
    void turnToInvincible();
    void turnToNormal();

    float invincibleDuration = 0.2f;
    /// Seconds at 60 frames per second.
    float lifeTime = 5.0f;
    /// Metres per second; negative towards the left.
    float speed = 15.0f;
    float trembleAmplitude = 1.5f;
    float trembleStepTime = 0.05f;
    float invincibleLeft = 0.0f;
    float lifeCounter = 0.0f;

protected:
    ZombieSoundWave() = default;
};
