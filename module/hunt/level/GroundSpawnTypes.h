#pragma once
// How a zombie comes out of a spawn point.

#include <cstdint>

enum GroundSpawnTypes : int32_t {
    GroundSpawnTypeHole = 0,
    GroundSpawnTypeDeepHole = 1,
};
