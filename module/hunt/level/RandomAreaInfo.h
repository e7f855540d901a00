#pragma once
// An area of a level in which decoration or zombies are placed at random.

#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>

enum RandomAreaTypes : int32_t {
    RandomAreaTypeDecoration = 0,
};

class RandomAreaInfo {
public:
    static std::shared_ptr<RandomAreaInfo> create();

    RandomAreaTypes type = RandomAreaTypeDecoration;
    engine::Rect rect;

protected:
    RandomAreaInfo() = default;
};
