#pragma once
// A detail node carried as body user data and moved with its body.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class DetailObject : public QVBase<engine::Sprite> {
public:
    b2Body* body = nullptr;

protected:
    DetailObject() = default;
};
