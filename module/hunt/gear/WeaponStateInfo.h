#pragma once
// The state of one of the gun's weapons: its picture container, ammunition and reload delay.

#include <cstdint>
#include <memory>

namespace engine {
class Sprite;
}

class WeaponStateInfo {
public:
    static std::shared_ptr<WeaponStateInfo> createWithWeaponSpriteContainer(
        const std::shared_ptr<engine::Sprite>& container);

    bool init();
    bool initWithWeaponSpriteContainer(const std::shared_ptr<engine::Sprite>& container);

    bool graphicUnloaded = false;
    int32_t ammo = 0;
    int32_t maxAmmo = 0;
    /// Frames; counted down by the gun's update and may end below zero.
    float reloadDelayLeft = 0.0f;
    /// Frames; 0 means no reload delay.
    int32_t reloadDelayFrames = 0;
    /// Holds the gun's picture and its loaded projectile; shown only while the gun is selected.
    std::shared_ptr<engine::Sprite> weaponSpriteContainer;

protected:
    WeaponStateInfo() = default;
};
