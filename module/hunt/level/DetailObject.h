#pragma once
// A detail node carried as body user data and moved with its body.

#include "engine/render/Sprite.h"
#include "module/hunt/scene/RaySurfaces.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class DetailObject : public QVBase<engine::Sprite> {
public:
    b2Body* body = nullptr;

    /// Its body may outlive it in a world without the scene's goodbyes: the ground table forgets it here.
    ~DetailObject() override { ray_surfaces::nodeGone(this); }

protected:
    DetailObject() = default;
};
