#pragma once
// A scenery node carried as body user data.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class SceneryItem : public QVBase<engine::Sprite> {
public:
    b2Body* body = nullptr;
    bool followsPosition = false;
    bool keepsRotation = false;

protected:
    SceneryItem() = default;
};
