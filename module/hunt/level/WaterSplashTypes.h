#pragma once
// Who made a splash on the water surface.

#include <cstdint>

enum WaterSplashTypes : int32_t {
    WaterSplashTypeActor = 0,
    WaterSplashTypeBait = 1,
    WaterSplashTypeItem = 2,
    WaterSplashTypeTrap = 3,
    WaterSplashTypeHarpoon = 4,
    WaterSplashTypeBullet = 5,
};
