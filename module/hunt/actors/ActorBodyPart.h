#pragma once
// The user data of every actor body: through it contacts, queries and the body pass reach the actor.

#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>

class Actor;

/// The kinds of body an actor has.
enum ActorBodyKinds : int32_t {
    ActorBodyKindRoot = 0,
    ActorBodyKindTorso = 1,
    ActorBodyKindRagdollLimb = 2,
    ActorBodyKindRagdollHead = 3,
    ActorBodyKindFree = 4,
};

/// One per body of an actor, owned by the actor's body-part list and set as that body's user data.
class ActorBodyPart : public QVBase<engine::Node> {
public:
    /// A root part (the actor's main body); empty when the node cannot initialise.
    static std::shared_ptr<ActorBodyPart> createActorBodyPartRootWithOwner(const std::shared_ptr<Actor>& owner,
                                                                           b2Body* body,
                                                                           const std::shared_ptr<engine::Node>& node);
    /// A part of the kind hanging from the parent body.
    static std::shared_ptr<ActorBodyPart> createActorBodyPartChildWithOwner(const std::shared_ptr<Actor>& owner,
                                                                            b2Body* body, b2Body* parentBody,
                                                                            const std::shared_ptr<engine::Node>& node,
                                                                            int kind);

    /// The owning actor, empty once it is gone.
    std::shared_ptr<Actor> getOwner() const { return owner.lock(); }
    /// The node this body moves, empty once it is gone.
    std::shared_ptr<engine::Node> getAffectingContainer() const { return affectingContainer.lock(); }
    /// The same two without taking a reference, for the body pass's look at every part each frame: null once
    /// gone.
    Actor* liveOwner() const { return owner.expired() ? nullptr : ownerActor; }
    engine::Node* liveAffectingContainer() const { return affectingContainer.expired() ? nullptr : containerNode; }
    /// Sets the owner and the node together with what the two lookups above answer.
    void setOwnerAndContainer(const std::shared_ptr<Actor>& actor, const std::shared_ptr<engine::Node>& node);

    /// Forwards to Box2dCallbackHelper.
    static bool actorsAreSameType(const std::shared_ptr<Actor>& first, const std::shared_ptr<Actor>& second);
    /// Forwards to Box2dCallbackHelper.
    static bool actorIsDead(const std::shared_ptr<Actor>& actor);
    /// The actor's kind is 1.
    static bool actorIsPlayer(const std::shared_ptr<Actor>& actor);

    int bodyKind = ActorBodyKindRoot;
    /// Cleared by the hunt's destruction listener path when the body goes.
    b2Body* body = nullptr;
    b2Body* parentBody = nullptr;

protected:
    ActorBodyPart() = default;

private:
    // Set only together, by setOwnerAndContainer, so the raw pointers never outlive what the weak ones say.
    std::weak_ptr<Actor> owner;
    std::weak_ptr<engine::Node> affectingContainer;
    Actor* ownerActor = nullptr;
    engine::Node* containerNode = nullptr;
};
