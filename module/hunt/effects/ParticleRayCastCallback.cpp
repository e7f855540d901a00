/*
 * Filters what a Box2D ray meets by the node behind each body. Returning -1 makes Box2D ignore the
 * fixture and carry on, while accepted hits go through keep.
 */
#include "module/hunt/effects/ParticleRayCastCallback.h"

#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/util/CachedCast.h"

float ParticleRayCastCallback::ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal,
                                             float hitFraction)
{
    engine::Node* node = Box2dHelper::nodeFromBody(hit->GetBody());
    if (!node)
        return -1.0f;
    if (qv::cachedCast<ActorBodyPart>(node)) {
        if (!collidesWithActors)
            return -1.0f;
        // Written on each accepted hit, because Box2D reports fixtures in no fixed order and a
        // later one may replace an actor.
        hitActor = true;
        return keep(hit, hitPoint, hitNormal, hitFraction);
    }
    if (qv::cachedCast<Level>(node) || qv::cachedCast<CustomObstacle>(node)) {
        hitActor = false;
        return keep(hit, hitPoint, hitNormal, hitFraction);
    }
    return -1.0f;
}
