#pragma once
// What a zombie's throw releases. Any value not named (1, 3, 11) is dynamite, 11 its variant.

#include <cstdint>

enum ThrownWeaponTypes : int32_t {
    ThrownWeaponHammer = 0,
    ThrownWeaponDynamite = 1,
    ThrownWeaponSnowball = 2,
    ThrownWeaponSilverware = 4,
    ThrownWeaponMine = 5,
    ThrownWeaponJellyfish = 6,
    ThrownWeaponBubble = 7,
    ThrownWeaponThunder = 9,
    ThrownWeaponSoundWave = 10,
    ThrownWeaponDynamiteVariant = 11,
    ThrownWeaponSoundWaveSecond = 13,
    ThrownWeaponMissile = 14,
    ThrownWeaponMineSecond = 15,
};
