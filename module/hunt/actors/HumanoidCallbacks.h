#pragma once
// The ray casts and area queries of the humanoids: ground under the legs, ground ahead, the kick's
// victims and the gun barrel's obstacles. Each decides by the dynamic type of the body's user data.

#include <box2d/box2d.h>

#include <memory>

class Actor;

/// The nearest accepted fixture of a ray, with its point, normal and fraction.
struct RayCastResult {
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
    float fraction = 1.0f;

    /// Keeps the hit and answers its fraction, so the ray clips to the nearest one.
    float keep(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal, float hitFraction)
    {
        fixture = hit;
        point = hitPoint;
        normal = hitNormal;
        fraction = hitFraction;
        return hitFraction;
    }
};

/// The nearest fixture a humanoid can stand on; living actors count, dead ones and the caster do not.
class RayCastCallbackForTouchingGround : public b2RayCastCallback, public RayCastResult {
public:
    explicit RayCastCallbackForTouchingGround(const std::shared_ptr<Actor>& caster) : owner(caster) {}
    float ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal, float hitFraction) override;

    /// Once it is gone, the player's parts are skipped and others taken.
    std::weak_ptr<Actor> owner;
};

/// The first fixture of the ground or a solid level object.
class QueryCallbackForOnlyGround : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* hit) override;
    b2Fixture* fixture = nullptr;
};

/// The first fixture of the level's own ground.
class QueryCallbackForGroundMaterial : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* hit) override;
    b2Fixture* fixture = nullptr;
};

/// The first fixture of a living actor of the other kind.
class QueryCallback : public b2QueryCallback {
public:
    explicit QueryCallback(const std::shared_ptr<Actor>& caster) : owner(caster) {}
    bool ReportFixture(b2Fixture* hit) override;
    b2Fixture* fixture = nullptr;
    std::weak_ptr<Actor> owner;
};

/// The gun barrel's ray: the nearest scenery, custom obstacle or ground, or a living enemy.
class RayCastCallback : public b2RayCastCallback, public RayCastResult {
public:
    explicit RayCastCallback(const std::shared_ptr<Actor>& caster) : owner(caster), hadOwner(caster != nullptr) {}
    float ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal, float hitFraction) override;

    std::weak_ptr<Actor> owner;
    bool hadOwner = true;
};

/// The throw arc's ray: the nearest ground, breakable spawn object or custom obstacle.
class RayCastCallbackForThrowing : public b2RayCastCallback, public RayCastResult {
public:
    float ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal, float hitFraction) override;
};
