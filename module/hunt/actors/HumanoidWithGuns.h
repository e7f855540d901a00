#pragma once
// The armed humanoid: aims, fires through the middle layer and holds the long rope of its harpoon.

#include "module/hunt/actors/Humanoid.h"

#include <vector>

class Weapon;

class HumanoidWithGuns : public Humanoid {
public:
    /// An armed humanoid initialised without bodies; empty when init fails.
    static std::shared_ptr<HumanoidWithGuns> create();
    ~HumanoidWithGuns() override;

    bool init() override;
    void update(float dt) override;

    // --- overrides of the actor's and the humanoid's operations ---
    void actorDied() override;
    float aimingRatioFromRawAimingAngle(float angle) override;
    void shootBulletType(EquipmentIds equipmentId, const engine::Vec2& position, float angle) override;
    void gamePaused() override;
    void gameResumed() override;
    void gameEnded() override;
    void updateDebugVariables() override;
    void updateTweenAction(float value, const std::string& key) override;
    void stopActionsByIdSum(int idSum) override;
    void stopActionsExceptIdSum(int idSum) override;
    void meleeAttackFinished() override;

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
    /// Degrees counter-clockwise as seen facing right: where the gun points now, upper body included.
    float shootingAngle() const;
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
    /// Degrees, written by the level's auto-aim each frame; -1 while it has no target.
    float autoAimAngle = -1.0f;
    /// The action tags of the recoil and the death.
    static constexpr int kKickBackTag = 4;
    static constexpr int kShootingRotationTag = 8;
    static constexpr int kShoulderPushTag = 16;
    static constexpr int kDeathTag = 16384;

protected:
    /// The barrel's end in the actor's space for the gun's present pose.
    engine::Vec2 barrelPositionInActor() const;
    /// The barrel's end in the actor's space for the pose of the coming shot.
    engine::Vec2 barrelPositionForShot();

private:
    void stopRecoilBits(int idSum, bool set);
    void shootFromMiddleLayer(EquipmentIds equipmentId, const engine::Vec2& start, float angle);
    /// The net gun's shot: a net chain from the muzzle into the middle layer.
    void shootNet(const engine::Vec2& start, float angle, bool underWater);

protected:
    HumanoidWithGuns() = default;
};
