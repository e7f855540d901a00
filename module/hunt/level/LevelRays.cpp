/*
 * Casts rays through the physics world and records a fixture that the subclass's accepts lets
 * through. clearBetween turns pixels into metres and calls cast, which searches only the named
 * surface kinds when there are any and the whole world otherwise; hits come back through
 * ReportFixture. The result stays in the object's fields, which no cast resets, so use a new
 * object for each ray.
 */
#include "module/hunt/level/LevelRays.h"

#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/RaySurfaces.h"
#include "module/util/CachedCast.h"

namespace {

/// The stop rule of the ground-only ray: what collides and is ground, an object or scenery.
class GroundOnlyRay : public LevelRayHit {
protected:
    bool accepts(b2Fixture* candidate) const override
    {
        // A zero mask collides with nothing, so scenery that is only decoration does not count as
        // ground.
        if (candidate->GetFilterData().maskBits == 0)
            return false;
        engine::Node* node = Box2dHelper::nodeFromBody(candidate->GetBody());
        return qv::cachedCast<Level>(node) || qv::cachedCast<BreakableSpawnObject>(node) ||
               qv::cachedCast<CustomObstacle>(node) || qv::cachedCast<SceneryItem>(node);
    }
};

} // namespace

float LevelRayHit::ReportFixture(b2Fixture* hitFixture, const b2Vec2& hitPoint, const b2Vec2& hitNormal,
                                 float hitFraction)
{
    if (!accepts(hitFixture))
        return 1.0f;
    fixture = hitFixture;
    point = hitPoint;
    normal = hitNormal;
    fraction = hitFraction;
    // Box2D cuts the ray to the returned fraction: 0.4 leaves its first 40 percent.
    return hitFraction;
}

bool LevelRayHit::clearBetween(b2World& world, const engine::Vec2& from, const engine::Vec2& to)
{
    const b2Vec2 start = Box2dHelper::toMeters(from);
    const b2Vec2 end = Box2dHelper::toMeters(to);
    // Box2D asserts on a ray of no length; such a ray sees everything.
    if ((end - start).LengthSquared() > 0.0f)
        cast(world, start, end);
    return fraction < 0.0001f;
}

void LevelRayHit::cast(b2World& world, const b2Vec2& start, const b2Vec2& end)
{
    // Zero names no kinds to narrow the search, so the world's own cast has to be used.
    if (const unsigned kinds = surfaceKinds())
        ray_surfaces::rayCast(&world, this, start, end, kinds);
    else
        world.RayCast(this, start, end);
}

unsigned RayCastCallbackForExplosions::surfaceKinds() const
{
    return ray_surfaces::kLevel;
}

bool RayCastCallbackForExplosions::accepts(b2Fixture* candidate) const
{
    return qv::cachedCast<Level>(Box2dHelper::nodeFromBody(candidate->GetBody())) != nullptr;
}

unsigned RayCastCallbackForBalloon::surfaceKinds() const
{
    return ray_surfaces::kSightKinds;
}

bool RayCastCallbackForBalloon::accepts(b2Fixture* candidate) const
{
    engine::Node* node = Box2dHelper::nodeFromBody(candidate->GetBody());
    return qv::cachedCast<Level>(node) || qv::cachedCast<BreakableSpawnObject>(node) || qv::cachedCast<CustomObstacle>(node);
}

namespace level_rays {

bool groundBetween(b2World& world, const engine::Vec2& from, const engine::Vec2& to)
{
    GroundOnlyRay ray;
    ray.clearBetween(world, from, to);
    // The upper bound drops a hit at the very end, such as the floor under the target: on a 200
    // pixel ray the last 2 pixels do not count.
    return ray.fraction > 0.0001f && ray.fraction < 0.99f;
}

} // namespace level_rays
