#pragma once
// The state of one of the gun's weapons: ammunition and its maximum.

#include <cstdint>
#include <memory>

class WeaponStateInfo {
public:
    static std::shared_ptr<WeaponStateInfo> create();

    int32_t weaponId = 0;
    int32_t ammo = 0;
    int32_t maxAmmo = 0;
    bool unlimited = false;

protected:
    WeaponStateInfo() = default;
};
