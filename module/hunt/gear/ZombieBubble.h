#pragma once
// A boss bubble: pops on contact; may stun the player.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class ZombieBubble : public QVBase<engine::Sprite> {
public:
    void popBubble();

    bool isPopped = false;
    bool stunsPlayer = false;
    b2Body* body = nullptr;

protected:
    ZombieBubble() = default;
};
