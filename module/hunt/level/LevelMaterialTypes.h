#pragma once
// The ground materials the contact dispatch and the ground tests read; 0 for none.

#include <cstdint>

enum LevelMaterialTypes : int32_t {
    LevelMaterialNone = 0,
    LevelMaterialSoftGround = 1,
    LevelMaterialWood = 2,
    LevelMaterialRock = 3,
    LevelMaterialMetal = 4,
};
