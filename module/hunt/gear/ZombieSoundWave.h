#pragma once
// A boss sound wave; once it hit the player it can no longer be hit (category 0x2000, mask 0).

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class ZombieSoundWave : public QVBase<engine::Sprite> {
public:
    void turnToInvincible();

    b2Body* body = nullptr;

protected:
    ZombieSoundWave() = default;
};
