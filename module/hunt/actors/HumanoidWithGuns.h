#pragma once
// The armed humanoid: aims, fires through the middle layer and holds the long rope of its harpoon.

#include "module/hunt/actors/Humanoid.h"

class Weapon;

class HumanoidWithGuns : public Humanoid {
public:
    /// The gun; one armed humanoid per hunt.
    std::shared_ptr<Weapon> weapon;
    /// The rope joint that ties the current harpoon's long rope to the main body.
    b2RevoluteJoint* currentLongRope = nullptr;
    /// The aim stored by the player's tick and applied by the next step.
    float aimAngle = 0.0f;

protected:
    HumanoidWithGuns() = default;
};
