#pragma once
// A loose part of a trap (its jaws); counts as ground for the humanoid's ground tests.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class Trap;

class TrapPart : public QVBase<engine::Sprite> {
public:
    b2Body* body = nullptr;
    Trap* trap = nullptr;

protected:
    TrapPart() = default;
};
