#pragma once
// The kinds of explosion the level applies after a step; 1 is the plutonium blast.

#include <cstdint>

enum ExplosionType : int32_t {
    ExplosionTypeNormal = 0,
    ExplosionTypePlutonium = 1,
    ExplosionTypeBoss = 2,
    ExplosionTypeMissile = 3,
};
