/*
 * Finds the nearest ground along a ray: cast clears the old result, and ReportFixture narrows the
 * ray hit by hit.
 */
#include "module/hunt/gear/GroundRay.h"

#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/util/CachedCast.h"

float GroundRay::ReportFixture(b2Fixture* fixture, const b2Vec2& at, const b2Vec2&, float fraction)
{
    if (fixture->GetFilterData().maskBits == 0)
        return -1.0f;
    engine::Node* node = Box2dHelper::nodeFromBody(fixture->GetBody());
    const bool ground = qv::cachedCast<Level>(node) || qv::cachedCast<BreakableSpawnObject>(node) ||
        qv::cachedCast<CustomObstacle>(node) || (_sceneryToo && qv::cachedCast<SceneryItem>(node));
    if (!ground)
        return -1.0f;
    hit = true;
    point = at;
    // Clips the ray here, so later reports are nearer: hits at 0.8, then 0.3, leave the point at
    // 0.3.
    return fraction;
}

bool GroundRay::cast(b2World& world, const b2Vec2& from, const b2Vec2& offset)
{
    hit = false;
    const b2Vec2 to = from + offset;
    // Box2D asserts on a zero-length ray; this also catches offsets rounded away.
    if ((to - from).LengthSquared() > 0.0f)
        world.RayCast(this, from, to);
    return hit;
}
