#pragma once
// A poison puddle; settles when its body turns static.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class Poisons : public QVBase<engine::Sprite> {
public:
    /// Turns the body static after a short delay.
    void staticBody();

    bool isSettled = false;
    /// The kind made for equipment 27.
    bool isSecondKind = false;
    b2Body* body = nullptr;

protected:
    Poisons() = default;
};
