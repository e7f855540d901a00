#pragma once
// The player's gun: its eleven weapons with ammunition, shooting delays, bursts, pauses and reload delays, the
// laser sight and the muzzle flame. It fires no projectile itself: a shot is "EVENT_WEAPON_FIRED" with the id,
// and the armed humanoid that holds the gun launches it.

#include "engine/render/Sprite.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Action;
}

class WeaponStateInfo;

class Weapon : public QVBase<engine::Sprite> {
public:
    static constexpr int kWeaponCount = 11;
    /// Tags of the reload motion's actions, stopped by every shot and by stopPossibleReloading.
    static constexpr int kReloadActionTag = 200;
    static constexpr int kReloadHandActionTag = 201;

    static std::shared_ptr<Weapon> create();
    bool init() override;
    void update(float dt) override;

    void switchToWeapon(EquipmentIds weaponId);
    /// -1 busy, -2 no ammunition (nothing changes), 1 fired.
    int pullTrigger(bool weak);
    /// A normal (not weak) pull.
    int pullTrigger() { return pullTrigger(false); }
    /// One shot of the burst.
    void weaponFired(EquipmentIds weaponId);
    void shootingFinished();
    void shootingDelayFinished();
    void shootingPauseForTime(float seconds);
    void shootingPauseEnded();
    bool canChangeWeapon() const;
    bool canShootOrReload() const;
    /// 0 without a state or with no delay.
    float reloadDelayRatio() const;
    void activateReloadDelay();
    void addAmmoToWeapon(EquipmentIds weaponId, int amount);
    void setAmmoToWeapon(EquipmentIds weaponId, int amount);
    /// 0 for an id outside the guns.
    int weaponTotalAmmoWith(EquipmentIds weaponId) const;
    std::string formatedWeaponAmmoString() const;
    void showLoadedWeapon();
    void showUnloadedWeapon();
    bool isWeaponGraphicUnloaded() const;
    void weaponLoaded();
    void stopPossibleReloading();
    /// Sends "EVENT_WEAPON_LOADED".
    void sendWeaponLoadedEvent();
    /// Sends "EVENT_PLAY_GUN_SOUND_EFFECT" with the file name.
    void playGunSound(const std::string& name);
    void weaponSpecificShootAnimationAndSounds();
    void gunFlameAnimationFinished();
    engine::Vec2 currentRightHandPositionToNode(const std::shared_ptr<engine::Node>& node);
    engine::Vec2 currentLeftHandPositionToNode(const std::shared_ptr<engine::Node>& node);
    engine::Vec2 harpoonRopeStartingPositionToNode(const std::shared_ptr<engine::Node>& node);
    engine::Vec2 getBarrelPositionToNode(const std::shared_ptr<engine::Node>& node);
    engine::Vec2 getBulletShellExitPositionToNode(const std::shared_ptr<engine::Node>& node);
    engine::Vec2 getClipPositionToNode(const std::shared_ptr<engine::Node>& node);
    engine::Vec2 getLocalBarrelPosition() const;
    engine::Vec2 getCurrentLoadingAnimationPosition() const { return loadingAnimationPosition; }
    float getCurrentLoadingAnimationRotation() const { return loadingAnimationRotation; }
    /// A point on a circle of 15 pixels at the ratio of a full turn.
    static engine::Vec2 getPositionWithRatio(float ratio);
    void laserSightScale(float scale);
    void showLaserSightDot();
    void hideLaserSightDot();
    void updateDebugVariables();

    engine::Vec2 loadingAnimationPosition;
    engine::Vec2 reloadLeftHandOffset;
    engine::Vec2 reloadRightHandOffset;
    bool shotDelayActive = false;
    bool shootingPaused = false;
    bool weakShot = false;
    /// Seconds.
    float shotDelay = 0.0f;
    float burstInterval = 0.0f;
    /// The gun pictures and their loaded projectiles by weapon id; the tesla gun has no projectile picture.
    std::array<std::shared_ptr<engine::Sprite>, kWeaponCount> gunSprites;
    std::array<std::shared_ptr<engine::Sprite>, kWeaponCount> onGunSprites;
    std::shared_ptr<WeaponStateInfo> currentState;
    std::shared_ptr<engine::Sprite> laserLine;
    std::shared_ptr<engine::Sprite> laserDot;
    std::shared_ptr<engine::Sprite> flameContainer;
    std::shared_ptr<engine::Sprite> flameSprite;
    std::shared_ptr<engine::Action> flameAction;
    engine::Vec2 shellExitPoint{10.0f, 2.0f};
    engine::Vec2 clipPoint;
    engine::Vec2 rightHandPoint;
    engine::Vec2 leftHandPoint;
    bool readyToShoot = false;
    bool reloading = false;
    engine::Vec2 reloadGunPosition;
    float loadingAnimationRotation = 0.0f;
    /// By weapon id.
    std::vector<std::shared_ptr<WeaponStateInfo>> weaponStates;
    int32_t triggerThresholdFrames = 5;
    /// Degrees.
    float defaultAngle = 5.0f;
    float shotPower = 0.75f;
    bool showsThrowPreview = false;
    float previewYOffset = 0.0f;
    float previewGravity = 1.0f;
    float previewSpeedScale = 1.0f;
    float previewDampingX = 1.0f;
    float previewDampingY = 1.0f;
    float previewLaunchSpeed = 1.0f;
    bool previewSmallDots = false;
    bool hasAutoaim = false;
    /// Degrees: an aim at or below it counts as turned backwards. The gun tables give no other value.
    float lowestAimingAngle = -90.0f;
    /// The owner holds the lowered gun further forward and lower; no gun in the tables is held so.
    bool shortGrip = false;
    float distanceCompensationAmount = 0.0f;
    float distanceCompensationStartDistance = 100.0f;
    float lookDistance = 60.0f;
    bool laserPathClear = false;
    bool hasLaserSight = false;
    bool shooting = false;
    /// The current state's ammunition; null until the first switch.
    int32_t* currentAmmo = nullptr;
    EquipmentIds currentWeaponId = EquipmentIdNoWeapon;
    /// The gun's pose while it is not aimed: x, y and rotation (degrees).
    struct OffHandPose {
        float x = 0.0f;
        float y = 0.0f;
        float rotation = -15.0f;
    };
    OffHandPose offHandPose;
    float recoilPushSpeed = 0.0f;
    float upperBodyKickAngle = 0.0f;
    float upperBodyKickTime = 0.0f;
    float kickBackAmount = 0.0f;
    float kickBackTime = 0.0f;
    float gunPushDistance = 0.0f;
    int32_t burstCount = 1;
    int32_t burstShotsFired = 0;

protected:
    Weapon() = default;

private:
    static bool isGunId(int id) { return id >= 0 && id < kWeaponCount; }
    int ammoLeft() const { return currentAmmo ? *currentAmmo : 0; }
    /// The picture that shows the gun loaded: the on-gun projectile, or none.
    std::shared_ptr<engine::Sprite> loadedPicture(int id) const;
    void showLoadedPicture(bool shown, bool everyGun);
    engine::Vec2 weaponPointToNode(const engine::Vec2& point, const std::shared_ptr<engine::Node>& node) const;
};
