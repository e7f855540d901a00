#pragma once
// The ray a zombie's eye and its swimming plans cast: it stops only on the ground, a breakable spawn object
// or a custom obstacle; actors, items and sensors let it through.

#include <box2d/box2d.h>

class RayCastCallbackForZombieVision : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& hitPoint, const b2Vec2& hitNormal, float hitFraction) override;

    b2Fixture* fixture = nullptr;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
    float fraction = 0.0f;
};
