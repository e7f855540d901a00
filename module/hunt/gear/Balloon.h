#pragma once
// The small balloon that floats above the player and holds a harpoon's rope once the shot's flight ends: it
// grows in, rises and keeps itself upright. The scene ties the rope to it, destroys its body and removes it.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>

class Balloon : public QVBase<engine::Sprite> {
public:
    /// Empty when the balloon cannot be made.
    static std::shared_ptr<Balloon> createWithWorld(b2World* world, const engine::Vec2& position);
    /// A balloon without a body.
    static std::shared_ptr<Balloon> create();
    bool init() override;
    bool initWithWorld(b2World* world, const engine::Vec2& position);
    void update(float dt) override;
    /// The balloon no longer follows its body.
    void removedFromGame();

    /// Frame units since it was made.
    float balloonAge = 0.0f;
    bool active = false;
    std::shared_ptr<engine::Sprite> balloonSprite;
    /// Owned by the world; the scene destroys it.
    b2Body* balloonBody = nullptr;

protected:
    Balloon() = default;
};
