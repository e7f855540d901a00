#pragma once
// The player's harpoon balloon that lifts a catch to the ship.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>

class Balloon : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<Balloon> createWithWorld(b2World* world, const engine::Vec2& position);
    void removedFromGame();

    b2Body* body = nullptr;

protected:
    Balloon() = default;
};
