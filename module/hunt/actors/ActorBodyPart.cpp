/*
 * Builds the records that link a physics body back to its actor and to the node it moves. Both
 * factories go through makePart; a root differs in having no parent body and a fixed kind.
 * setOwnerAndContainer stores the owner and node, and the three static tests keep no state.
 */
#include "module/hunt/actors/ActorBodyPart.h"

#include "module/hunt/actors/Actor.h"
#include "module/hunt/scene/Box2dCallbackHelper.h"
#include "module/util/QVAllocator.h"

namespace {

std::shared_ptr<ActorBodyPart> makePart(const std::shared_ptr<Actor>& owner, b2Body* body, b2Body* parentBody,
                                        const std::shared_ptr<engine::Node>& node, int kind)
{
    auto part = qv_engine_allocator<ActorBodyPart>::allocWith([](ActorBodyPart& made) { return made.init(); });
    // An empty result means that init failed, so a caller that stores or dereferences the part has
    // to allow for null.
    if (!part)
        return nullptr;
    part->setOwnerAndContainer(owner, node);
    part->bodyKind = kind;
    part->body = body;
    part->parentBody = parentBody;
    return part;
}

} // namespace

void ActorBodyPart::setOwnerAndContainer(const std::shared_ptr<Actor>& actor, const std::shared_ptr<engine::Node>& node)
{
    // The shared pointers are held weakly here: the actor's list owns its parts, so a strong
    // reference back would form a cycle and neither side would be freed. The raw copies are meant
    // to be read through liveOwner and liveAffectingContainer, which test expiry first.
    owner = actor;
    ownerActor = actor.get();
    affectingContainer = node;
    containerNode = node.get();
}

std::shared_ptr<ActorBodyPart> ActorBodyPart::createActorBodyPartRootWithOwner(const std::shared_ptr<Actor>& owner,
                                                                               b2Body* body,
                                                                               const std::shared_ptr<engine::Node>& node)
{
    return makePart(owner, body, nullptr, node, ActorBodyKindRoot);
}

std::shared_ptr<ActorBodyPart> ActorBodyPart::createActorBodyPartChildWithOwner(const std::shared_ptr<Actor>& owner,
                                                                                b2Body* body, b2Body* parentBody,
                                                                                const std::shared_ptr<engine::Node>& node,
                                                                                int kind)
{
    return makePart(owner, body, parentBody, node, kind);
}

bool ActorBodyPart::actorsAreSameType(const std::shared_ptr<Actor>& first, const std::shared_ptr<Actor>& second)
{
    return Box2dCallbackHelper::actorsAreSameType(first, second);
}

bool ActorBodyPart::actorIsDead(const std::shared_ptr<Actor>& actor)
{
    return Box2dCallbackHelper::actorIsDead(actor);
}

bool ActorBodyPart::actorIsPlayer(const std::shared_ptr<Actor>& actor)
{
    return actor && actor->actorKind == ActorKindPlayer;
}
