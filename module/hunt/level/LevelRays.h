#pragma once
// The level's ray casts: each callback keeps the closest fixture it accepts and clips the ray there; every
// other fixture is passed over. A fraction still 0 after the cast means nothing accepted lay in the way.

#include "engine/base/Geometry.h"

#include <box2d/box2d.h>

/// What a level ray records of the closest accepted fixture.
class LevelRayHit : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* hitFixture, const b2Vec2& hitPoint, const b2Vec2& hitNormal,
                        float hitFraction) override;
    /// Casts between two pixel points; true when nothing accepted lies between them.
    bool clearBetween(b2World& world, const engine::Vec2& from, const engine::Vec2& to);
    /// Casts between two metre points, which must differ, as Box2D's own cast would.
    void cast(b2World& world, const b2Vec2& start, const b2Vec2& end);

    b2Fixture* fixture = nullptr;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
    float fraction = 0.0f;

protected:
    virtual bool accepts(b2Fixture* candidate) const = 0;
    /// The surface kinds (ray_surfaces) that hold every fixture accepts takes, so a ray that meets none of them
    /// skips the world's tree; 0 when it takes others too.
    virtual unsigned surfaceKinds() const { return 0; }
};

/// Stops only at the level's own fixtures (ground and borders).
class RayCastCallbackForExplosions : public LevelRayHit {
protected:
    bool accepts(b2Fixture* candidate) const override;
    unsigned surfaceKinds() const override;
};

/// Stops at the level's ground, breakable spawn objects and custom obstacles.
class RayCastCallbackForBalloon : public LevelRayHit {
protected:
    bool accepts(b2Fixture* candidate) const override;
    unsigned surfaceKinds() const override;
};

/// The flying and swimming hazards' probes stop where the balloon's ray stops.
using RayCastCallbackForFlyingHazard = RayCastCallbackForBalloon;

namespace level_rays {

/// The sight rays of zombies, holes and the player stop where the balloon's ray stops.
using VisionRay = RayCastCallbackForBalloon;

/// Ground (the level's, breakable objects, custom obstacles, scenery that collides) lies between the pixel
/// points somewhere past their ends: a hit fraction strictly between 0.0001 and 0.99.
bool groundBetween(b2World& world, const engine::Vec2& from, const engine::Vec2& to);

} // namespace level_rays
