#pragma once
// A theme obstacle; its fixtures carry a LevelFixtureData like the ground's.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class CustomObstacle : public QVBase<engine::Sprite> {
public:
    int32_t itemId = 0;
    b2Body* body = nullptr;

protected:
    CustomObstacle() = default;
};
