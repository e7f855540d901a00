#pragma once
// A stretch of the level over which the cage ship must not stop.

#include "engine/base/Geometry.h"

#include <memory>

class AreaForShipToAvoid {
public:
    static std::shared_ptr<AreaForShipToAvoid> create();

    engine::Rect rect;

protected:
    AreaForShipToAvoid() = default;
};
