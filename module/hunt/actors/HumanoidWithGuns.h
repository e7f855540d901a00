#pragma once
// The armed humanoid: aims, fires through the middle layer and holds the long rope of its harpoon.

#include "module/hunt/actors/Humanoid.h"

#include <vector>

class Weapon;

class HumanoidWithGuns : public Humanoid {
public:
    // --- virtual operations the armed humanoid adds, in slot order ---
    /// True when the switch happened.
    virtual bool switchToWeapon(EquipmentIds equipmentId);
    virtual void oneBulletAddedToCurrentWeapon();
    virtual void weaponLoaded();
    virtual void gunShot();
    virtual void gunOrTurretFired(EquipmentIds equipmentId);
    virtual void addWeaponAmmoWithId(EquipmentIds equipmentId, int count);
    virtual void addWeaponWithId(EquipmentIds equipmentId, int count);
    virtual void finalBulletShot();
    virtual void calculateWeaponAngleForShooting();

    void humanoidWithGunsTick(float dt);
    /// The target rotation for the aiming angle.
    float calculateWeaponTargetPositionAndRotationWithAngle(float angle);
    /// Angle -1 lowers the gun.
    void gunAngleAndPositionWithAimingAngle(float angle);
    void pullGunTriggerOrDoMeleeAttack();
    void enableShootingAndChangingWeapon();
    void activateReloadDelay();
    /// Where a harpoon rope leaves the gun, in the actor's parent space.
    engine::Vec2 harpoonRopePositionFromWeapon();
    bool limitLookDistanceToZero() const { return lookDistanceLimited; }
    void setLimitLookDistanceToZero(bool limited);
    bool weaponHasAutoaim();
    float distanceCompensationAmountFromWeapon();
    float distanceCompensationStartDistanceFromWeapon();
    float aimingRatioFromCurrentWeaponRotation();
    void setWeaponRotationAndPositionForPickingUpWeapon();
    void gunAngleAndPositionWhenOffHand();
    void updateWeaponRotation();
    void reorderWeaponOverGrenade();
    void tweenWeaponRotationTargetFromUnsteadyHands();
    void rotateHeadMatchingAimingAngle(float angle);

    std::vector<std::shared_ptr<engine::EventListener>> weaponEventListeners;
    bool lookDistanceLimited = false;
    bool weaponsReady = false;
    /// The gun; one armed humanoid per hunt.
    std::shared_ptr<Weapon> weapon;
    float currentWeaponKickBackAmount = 0.0f;
    float barrelBlockedLength = 0.0f;
    float recoilPushFactor = 0.0f;
    engine::Vec2 weaponTargetPosition;
    float weaponTargetRotation = 0.0f;
    /// Frames.
    float gunShotTimer = 0.0f;
    /// -1 on construction, -3 after init, -2 for no gun.
    EquipmentIds currentWeaponId = static_cast<EquipmentIds>(-1);
    float chargeFrames = 0.0f;
    float fullChargeFrames = 0.0f;
    float chargeRatio = 0.0f;
    float weaponRotation = 0.0f;
    float maxLookDistance = 60.0f;
    float lookDistance = 60.0f;
    bool weaponAimed = false;
    bool weakShot = false;
    /// The rope joint that ties the current harpoon's long rope to the main body.
    b2RevoluteJoint* currentLongRope = nullptr;
    /// The aim stored by the player's tick and applied by the next step.
    float aimAngle = 0.0f;

protected:
    HumanoidWithGuns() = default;
};
