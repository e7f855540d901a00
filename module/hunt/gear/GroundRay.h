#pragma once
// A ray that stops at the closest piece of ground: the level's, a breakable spawn object or a custom obstacle
// (and, for the mysterious cage ship, scenery items). Fixtures that collide with nothing are passed through.

#include <box2d/box2d.h>

class GroundRay : public b2RayCastCallback {
public:
    explicit GroundRay(bool sceneryToo = false) : _sceneryToo(sceneryToo) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;
    /// Casts from the start by the offset (metres); true when the ray hit ground.
    bool cast(b2World& world, const b2Vec2& from, const b2Vec2& offset);

    bool hit = false;
    b2Vec2 point{0.0f, 0.0f};

private:
    bool _sceneryToo;
};
