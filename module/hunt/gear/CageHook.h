#pragma once
// The cage ship's hook: a heavy dynamic body on the ship's rope, and its picture.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>

class CageHook : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<CageHook> createWithWorld(b2World* world, const engine::Vec2& position);
    bool initWithWorld(b2World* world, const engine::Vec2& position);
    /// Only the weight's mask changes; the hook's own circle keeps meeting the ground in both layers.
    void moveToBackground();
    void moveToForeground();

    std::shared_ptr<engine::Sprite> hookSprite;
    b2Body* body = nullptr;
    b2World* world = nullptr;

protected:
    CageHook() = default;
};
