#pragma once
// The numbers with which the hunt fires and flies: a gun's projectile, a harpoon shot and a jetpack.

#include <cstdint>
#include <string>

/// The projectile of a gun.
struct WeaponInfo {
    float speed = 0.0f;
    /// Power handed to the projectile; 0 for harpoons and nets.
    float power = 0.0f;
    /// The sprite is stretched along the flight by the speed.
    bool stretchBySpeed = false;
    bool isNet = false;
    float anchorX = 0.0f;
    float anchorY = 0.0f;
    std::string sprite;
    /// Frame of a harpoon stuck in a target.
    std::string stuckSprite;
};

/// The shot of a harpoon gun. The hunt's controls add each bonus to its base value; both power values
/// also receive the accessories' harpoon bonus.
struct HarpoonInfo {
    float baseSpeed = 0.0f;
    /// Launch speed added in proportion to the shot's charge.
    float chargeSpeed = 0.0f;
    /// Pause between two shots, in seconds.
    float reloadSeconds = 0.0f;
    int32_t ropePieces = 0;
    float baseSpeedBonus = 0.0f;
    float chargeSpeedBonus = 0.0f;
    int32_t ropePiecesBonus = 0;
    int32_t basePower = 0;
    int32_t chargePower = 0;
    /// The weapon shoots a harpoon with a rope.
    bool isHarpoon = false;
    /// Frames the gun waits after a harpoon's flight before it may fire again; 0 for every harpoon gun.
    int32_t reloadDelayFrames = 0;
};

/// A jetpack's thrust and fuel; the player multiplies the thrust by 1 + the accessories' jetpack bonus.
struct JetpackInfo {
    float thrust = 0.0f;
    float fuel = 0.0f;
    /// Frames the walking boost takes to build up (20 in every record).
    int32_t kind = 0;
    float baseThrust = 0.0f;
    float baseFuel = 0.0f;
};
