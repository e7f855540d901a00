#pragma once
// The cage ship's hook: a node with a body that reels caught zombies up.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class CageHook : public QVBase<engine::Sprite> {
public:
    b2Body* body = nullptr;

protected:
    CageHook() = default;
};
