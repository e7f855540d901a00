/*
 * Filters for Box2D ray casts and overlap queries that decide which fixtures count as ground, as a
 * material, as an opponent or as an obstacle. Box2D calls ReportFixture once per candidate, and
 * the filter looks up the scene node behind the fixture's body and judges it by class. Rays hand
 * an accepted hit to keep, while queries store the fixture and stop the search. Actor tests lock a
 * weak owner first, because the caster may already be gone.
 */
#include "module/hunt/actors/HumanoidCallbacks.h"

#include "module/hunt/actors/Actor.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/gear/ThrownZombieWeapon.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/gear/TrapPart.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/DetailObject.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/LevelObject.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/util/CachedCast.h"

namespace {

engine::Node* nodeOf(b2Fixture* fixture)
{
    return Box2dHelper::nodeFromBody(fixture->GetBody());
}

// The fold stops at the first class that matches, so the order of the list affects only cost.
template <typename... Kinds>
bool isOneOf(engine::Node* node)
{
    return ((qv::cachedCast<Kinds>(node) != nullptr) || ...);
}

} // namespace

float RayCastCallbackForTouchingGround::ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal,
                                                      float hitFraction)
{
    // A zero mask collides with nothing, so such a fixture cannot carry an actor. Box2D takes -1
    // as skip and leaves the ray's length alone, so clipping from an earlier hit stays in force.
    if (hit->GetFilterData().maskBits == 0)
        return -1.0f;
    engine::Node* node = nodeOf(hit);
    if (!node)
        return -1.0f;
    bool accepted = false;
    if (auto* part = qv::cachedCast<ActorBodyPart>(node)) {
        const auto caster = owner.lock();
        const auto other = part->getOwner();
        // With a living caster, another living actor counts as ground, even one of the same type.
        // Without a caster, death is not checked and only the player is refused.
        if (!caster)
            accepted = !ActorBodyPart::actorIsPlayer(other);
        else
            accepted = other && other != caster && !other->isDead;
    } else {
        accepted = isOneOf<Level, LevelObject, CageShip, TrapPart, Trap, ThrownZombieWeapon, DetailObject,
                           BreakableSpawnObject, CustomObstacle, SceneryItem>(node);
    }
    return accepted ? keep(hit, hitPoint, hitNormal, hitFraction) : -1.0f;
}

bool QueryCallbackForOnlyGround::ReportFixture(b2Fixture* hit)
{
    if (!isOneOf<Level, LevelObject, DetailObject, CustomObstacle, BreakableSpawnObject>(nodeOf(hit)))
        return true;
    // Returning false ends the query, so this is the first match in Box2D's traversal order, not
    // necessarily the nearest. With no match, fixture keeps its previous value.
    fixture = hit;
    return false;
}

bool QueryCallbackForGroundMaterial::ReportFixture(b2Fixture* hit)
{
    if (!qv::cachedCast<Level>(nodeOf(hit)))
        return true;
    fixture = hit;
    return false;
}

bool QueryCallback::ReportFixture(b2Fixture* hit)
{
    auto* part = qv::cachedCast<ActorBodyPart>(nodeOf(hit));
    if (!part)
        return true;
    const auto other = part->getOwner();
    const auto caster = owner.lock();
    // Returning true continues the search, so a corpse or an ally overlapping the area does not
    // hide an opponent behind it.
    if (!other || other == caster || ActorBodyPart::actorsAreSameType(other, caster) || ActorBodyPart::actorIsDead(other))
        return true;
    fixture = hit;
    return false;
}

float RayCastCallback::ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal,
                                     float hitFraction)
{
    engine::Node* node = nodeOf(hit);
    if (!node)
        return 1.0f;
    bool accepted = false;
    if (auto* part = qv::cachedCast<ActorBodyPart>(node)) {
        const auto other = part->getOwner();
        const auto caster = owner.lock();
        // A ray made without an owner and one whose owner has since been destroyed are treated
        // alike.
        if (!hadOwner || !caster)
            accepted = !ActorBodyPart::actorIsPlayer(other);
        else
            accepted = other && other != caster && !ActorBodyPart::actorsAreSameType(other, caster) &&
                       !ActorBodyPart::actorIsDead(other);
    } else if (isOneOf<GraphicItem, Bullet>(node)) {
        // Tested before the scenery list, so this refusal wins if a node matches both.
        accepted = false;
    } else {
        accepted = isOneOf<SceneryItem, CustomObstacle, Level>(node);
    }
    return accepted ? keep(hit, hitPoint, hitNormal, hitFraction) : 1.0f;
}

float RayCastCallbackForThrowing::ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal,
                                                float hitFraction)
{
    // Body parts are not listed, so actors do not block a throw.
    if (!isOneOf<Level, BreakableSpawnObject, CustomObstacle>(nodeOf(hit)))
        return 1.0f;
    return keep(hit, hitPoint, hitNormal, hitFraction);
}
