#pragma once
// A weapon a zombie threw: hammer, snowball, silverware, mine or dynamite.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class ThrownZombieWeapon : public QVBase<engine::Sprite> {
public:
    void explosion();

    int32_t weaponType = 0;
    bool hasHitPlayer = false;
    b2Body* body = nullptr;

protected:
    ThrownZombieWeapon() = default;
};
