#pragma once
// How fast a zombie throws its weapon.

#include <cstdint>

enum ZombieWeaponThrowSpeed : int32_t {
    ZombieWeaponThrowSpeedNormal = 0,
    ZombieWeaponThrowSpeedFast = 1,
};
