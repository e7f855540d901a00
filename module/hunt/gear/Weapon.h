#pragma once
// The player's gun: its weapons with ammunition, shooting and reload delays, and their graphics.

#include "engine/render/Sprite.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Action;
}

class WeaponStateInfo;

class Weapon : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<Weapon> create();

    /// -1 busy, -2 empty (nothing fired), 1 fired ("EVENT_WEAPON_FIRED" with the id).
    int pullTrigger(bool weakShot);
    void shootingFinished();
    void shootingPauseForTime(float seconds);
    bool canChangeWeapon() const;
    bool canShootOrReload() const;
    void addAmmoToWeapon(EquipmentIds weaponId, int amount);
    void setAmmoToWeapon(EquipmentIds weaponId, int amount);
    void switchToWeapon(EquipmentIds weaponId);

    /// A normal (not weak) pull.
    int pullTrigger() { return pullTrigger(false); }
    /// One shot of the burst.
    void weaponFired(EquipmentIds weaponId);
    void shootingDelayFinished();
    void shootingPauseEnded();
    /// 0 without a state or with no delay.
    float reloadDelayRatio() const;
    void activateReloadDelay();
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
    void laserSightScale(float scale);
    void showLaserSightDot();
    void hideLaserSightDot();
    void updateDebugVariables();

    EquipmentIds currentWeaponId = EquipmentIdNoWeapon;
    std::map<int32_t, std::shared_ptr<WeaponStateInfo>> weapons;
    bool isBusy = false;

    engine::Vec2 loadingAnimationPosition;
    engine::Vec2 reloadLeftHandOffset;
    engine::Vec2 reloadRightHandOffset;
    bool shotDelayActive = false;
    bool shootingPaused = false;
    bool weakShot = false;
    /// Seconds.
    float shotDelay = 0.0f;
    float burstInterval = 0.0f;
    std::shared_ptr<engine::Sprite> gunSprite;
    std::shared_ptr<engine::Sprite> onGunSprite;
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
    float distanceCompensationAmount = 0.0f;
    float distanceCompensationStartDistance = 100.0f;
    float lookDistance = 60.0f;
    bool laserPathClear = false;
    bool hasLaserSight = false;
    bool shooting = false;
    /// The gun's pose while it is not aimed: x, y and rotation.
    float offHandX = 0.0f;
    float offHandY = 0.0f;
    float offHandRotation = -15.0f;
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
};
