#pragma once
// A boss lightning strike that stuns the player it touches.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class ZombieLighting : public QVBase<engine::Sprite> {
public:
    b2Body* body = nullptr;

protected:
    ZombieLighting() = default;
};
