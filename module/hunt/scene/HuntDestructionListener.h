#pragma once
// Box2D destroys a body's joints and fixtures with the body. This listener hears of each so that no game
// object keeps a pointer to one that is gone.

#include "module/hunt/scene/RaySurfaces.h"

#include <box2d/box2d.h>

#include <functional>

class HuntDestructionListener : public b2DestructionListener {
public:
    /// Called for every joint Box2D destroys implicitly, and by the scene for joints it destroys itself.
    std::function<void(b2Joint*)> jointGone;
    /// Called for every fixture Box2D destroys with its body.
    std::function<void(b2Fixture*)> fixtureGone;

    void SayGoodbye(b2Joint* joint) override
    {
        if (jointGone)
            jointGone(joint);
    }
    void SayGoodbye(b2Fixture* fixture) override
    {
        ray_surfaces::bodyGone(fixture->GetBody());
        if (fixtureGone)
            fixtureGone(fixture);
    }
};
