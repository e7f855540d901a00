#pragma once
// The custom obstacles the theme levels place.

#include <cstdint>

enum CustomObstacleItemIds : int32_t {
    CustomObstacleItemNone = 0,
};
