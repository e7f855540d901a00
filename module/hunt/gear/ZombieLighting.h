#pragma once
// A boss's thunder: a warning sign on the ground, then a bolt standing on the same spot that flickers for a
// second and hits the player who touches it. Both find the ground with RayCastCallbackForLighting.

#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/level/LevelRays.h"

#include <box2d/box2d.h>

#include <memory>

/// Keeps the closest hit on the level's ground, a breakable spawn object or a custom obstacle; the ray passes
/// through everything else.
class RayCastCallbackForLighting : public LevelRayHit {
protected:
    bool accepts(b2Fixture* candidate) const override;
};

class ZombieLightingGroundSign : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<ZombieLightingGroundSign> createWithWorld(b2World* world, const engine::Vec2& position);
    /// True also when no ground lies under the spot: the sign then stays an empty node.
    bool initWithWorld(b2World* world, const engine::Vec2& position);

    std::shared_ptr<engine::Sprite> indicator;
    /// Pixels; where the bolt will stand.
    engine::Vec2 groundPoint;
    /// False when no ground lies under the spot: no bolt follows such a sign.
    bool foundGround = false;

protected:
    ZombieLightingGroundSign() = default;
};

class ZombieLighting : public GraphicItem {
public:
    static constexpr float kSkyHeight = 1200.0f;

    static std::shared_ptr<ZombieLighting> createWithWorld(b2World* world, const engine::Vec2& position);
    /// True also without ground under the spot: the bolt then stays inactive, without body or picture.
    bool initWithWorld(b2World* world, const engine::Vec2& position);
    void update(float dt) override;
    void createLightingWithPosition(const engine::Vec2&) {}

    bool active = false;
    int32_t lastGroundFrame = 11;
    /// Seconds per ground-glow frame.
    float groundFrameInterval = 0.01f;
    int32_t groundFrame = 1;
    float groundFrameCountdown = 0.0f;
    float boltCountdown = 0.0f;
    /// Seconds left.
    float lifetime = 1.0f;
    engine::Vec2 groundPoint;
    float boltLength = 0.0f;
    float boltScaleX = 1.0f;
    float boltScaleY = 1.0f;
    std::shared_ptr<engine::Sprite> groundGlow;

protected:
    ZombieLighting() = default;

private:
    void glowStep(float step);
    void boltStep(float step);
    std::shared_ptr<engine::Sprite> glowFrame(int frame) const;
};
