/*
 * Reads the actors' kind and dead fields at the moment of the call, so the answers follow later
 * changes.
 */
#include "module/hunt/scene/Box2dCallbackHelper.h"

#include "module/hunt/actors/Actor.h"

bool Box2dCallbackHelper::actorsAreSameType(const std::shared_ptr<Actor>& first, const std::shared_ptr<Actor>& second)
{
    if (!first || !second)
        return false;
    return first->actorKind == second->actorKind;
}

bool Box2dCallbackHelper::actorIsDead(const std::shared_ptr<Actor>& actor)
{
    return actor->isDead;
}
