#pragma once
// The particle's ray: the nearest surface of the level or a custom obstacle, and actors' body parts when
// the particle collides with actors.

#include "module/hunt/actors/HumanoidCallbacks.h"

#include <box2d/box2d.h>

class ParticleRayCastCallback : public b2RayCastCallback, public RayCastResult {
public:
    explicit ParticleRayCastCallback(bool withActors) : collidesWithActors(withActors) {}
    float ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal, float hitFraction) override;

    bool collidesWithActors = false;
    /// The kept fixture belongs to an actor's body part.
    bool hitActor = false;
};
