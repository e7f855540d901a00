#pragma once
// A zombie's surfboard; a harpoon hit sends "HIT_SURFBOARD" followed by the rider's number.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

class Surfboard : public QVBase<engine::Sprite> {
public:
    void hitWithHarpoon();

    int32_t kind = 0;
    int32_t riderNumber = 0;
    b2Body* body = nullptr;

protected:
    Surfboard() = default;
};
