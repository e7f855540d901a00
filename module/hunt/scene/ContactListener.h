#pragma once
// The hunt world's one contact listener. Box2D calls it inside the step, while the world is locked: it only
// sets flags, counters, velocities and filters on the objects involved and calls operations that do the
// same. It never creates or destroys a body or joint and keeps no queue; the scene's body pass acts on the
// flags after the step.

#include <box2d/box2d.h>

#include <memory>

class Level;

class ContactListener : public b2ContactListener {
public:
    ~ContactListener() override = default;

    /// The reaction chosen by the dynamic types of the two bodies' user-data nodes.
    void BeginContact(b2Contact* contact) override;
    /// Disables projectile contacts with surfboards (tesla, freezer) and balloons.
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    /// Ground touches of actors and the bounce and landing of graphic items.
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    std::shared_ptr<Level> level;
};
