#pragma once
// An animal hazard node carried as body user data, paused and resumed with the hunt.

#include "engine/render/Sprite.h"
#include "module/hunt/level/HazardKinds.h"
#include "module/hunt/level/HazardMovementTypes.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>

class Zombie;

class LevelHazard : public QVBase<engine::Sprite> {
public:
    bool hasZombieOnBack() const { return rider != nullptr; }
    void putZombieOnBack(const std::shared_ptr<Zombie>& zombie);
    std::shared_ptr<engine::Sprite> getFrontOfZombieSprite() const { return frontSprite; }
    void playDeathSound();
    void gotHitByHarpoonAtWorldPosition(const engine::Vec2& point);
    void hazardScared();
    void electrocutingEnded() { isElectrocuted = false; }
    void killHazardAfterZombieCaught() { markedToDie = true; }

    int32_t hazardAnimal = HazardKindFlyer;
    int32_t hazardMotion = HazardMovementCirclingFlyer;
    bool markedToDie = false;
    bool isElectrocuted = false;
    std::shared_ptr<Zombie> rider;
    std::shared_ptr<engine::Sprite> frontSprite;
    b2Body* body = nullptr;

protected:
    LevelHazard() = default;
};
