#pragma once
// The player: the armed humanoid steered from the touch controls. It adds no virtual operations; the
// overrides below keep the base's slot order.

#include "engine/base/Color.h"
#include "module/data/tables/AccessoryIds.h"
#include "module/hunt/actors/HumanoidWithGuns.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class CoinCollectIndicator;
class Controls;
class Crosshair;
class HealthBar;
class LevelInfo;
class PickUpIndicator;
class WeaponChangeIndicator;
struct JetpackInfo;

namespace qv {
class SoundSource;
}

class Player : public HumanoidWithGuns {
public:
    /// A new player at the pixel position; empty when it cannot be built.
    static std::shared_ptr<Player> createWithWorld(b2World* world, const engine::Vec2& position, int actorKind,
                                                   ActorTemplates actorTemplate, ActorSubTypes subType);
    ~Player() override;
    /// The health bar's height above the main body, pixels.
    static constexpr float kHealthBarHeight = 75.0f;
    /// Frames a harpoon takes to charge fully, from the tuned charge time.
    static float harpoonFullChargeFrames();

    // --- overrides, in slot order ---
    bool init() override;
    void update(float dt) override;
    void actorDecayed() override;
    void immortalActorHitpointsHitZero() override;
    void actorDied() override;
    void removeJetPack() override;
    void removeLaserSight() override;
    void machinePartPickedUpWithType(const std::shared_ptr<PickableItemsInfo>& info,
                                     const std::shared_ptr<engine::Node>& node) override;
    void meleeHitReceived(bool fromRight, int strength) override;
    void updateMaxSpeed(float speed) override;
    void armorDamageDone(int amount) override;
    void damageDone(int amount) override;
    void stunActor(StunReasons reason) override;
    void resetGroundLiftoffTimer() override;
    void trapPickedUpWithId(EquipmentIds equipmentId) override;
    void changeDefaultFace(FaceTypes face) override;
    void makeFace(FaceTypes face) override;
    void finishedMakingFace(const std::shared_ptr<engine::Sprite>& face) override;
    void stunEnded() override;
    void updateDebugVariables() override;
    void addJetPack() override;
    void addLaserSight() override;
    void netPickedUp() override;
    void tranquilizerArrowPickedUp() override;
    void freezerArrowPickedUp() override;
    void teslaAmmoPickedUp() override;
    void baitPickedUp(EquipmentIds equipmentId) override;
    void bulletHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet) override;
    void showJumpingAnimation() override;
    void updateTweenAction(float value, const std::string& key) override;
    void linkHealthBar(const std::shared_ptr<HealthBar>& bar) override;
    bool switchToWeapon(EquipmentIds equipmentId) override;
    void oneBulletAddedToCurrentWeapon() override;
    void weaponLoaded() override;
    void gunShot() override;
    void gunOrTurretFired(EquipmentIds equipmentId) override;
    void addWeaponAmmoWithId(EquipmentIds equipmentId, int count) override;
    void addWeaponWithId(EquipmentIds equipmentId, int count) override;
    void finalBulletShot() override;
    void calculateWeaponAngleForShooting() override;

    // --- steering, aim, faces and colours ---
    /// Steering applied before the step (walking, jumping, aiming from the controls).
    void updatePlayerBeforeSolve(float factor, bool mirrored, bool secondPlayer,
                                 const std::shared_ptr<Player>& otherPlayer);
    /// The player's per-frame tick after the step; stores the aim the next step applies.
    void playerTick(float dt);
    void associateControls(const std::shared_ptr<Controls>& controls);
    std::shared_ptr<Controls> getControls() const { return controls.lock(); }
    /// The one-touch scheme is on: the tuning switch and the controls' own flag.
    bool inOneTouchMode(const std::shared_ptr<Controls>& input) const;
    std::shared_ptr<Crosshair> getCrosshair() const { return crosshair; }
    void stopPossibleChargeSound();
    void updateJetpackWithJetpackInfo(const std::shared_ptr<JetpackInfo>& info);
    void startRocket();
    void stopRocket();
    void stopRocketSound();
    /// The jetpack's bubbles, rings, sparks and puffs at the flame; `hovering` keeps the bubbles few.
    void jetpackEffects(float ratio, float capacity, bool hovering);
    /// Answers true.
    bool touchedCliffBottomArea();
    /// Slows the player by the factor for that many seconds.
    void PlayerShowly(float factor, float seconds);
    void saveCurrentPlayerSpeed();
    engine::Vec2 averageSpeedWithFrameCount(int frames);
    /// The throw arc's marker and dots from the start (pixels) for the throw speed (pixels per frame).
    void drawThrowGraphicsWithThrowSpeed(const engine::Vec2& speed, const engine::Vec2& start, bool flag);
    void hideThrowGraphics();
    /// Where a ray between the two points (pixels) meets the ground first; (0, 0) for no hit.
    engine::Vec2 sendThrowRaycastFromPosition(const engine::Vec2& from, const engine::Vec2& to);
    void changeColorForPlayer(const engine::Color3B& colour);

    /// The costume frame of an alien-rig part for the worn accessory (the plain frame when it has none).
    enum CostumePart { CostumeShoulder, CostumeRightForearm, CostumeLeftForearm, CostumeRightLeg, CostumeLeftLeg,
                       CostumeRightFoot, CostumeRightFootTip, CostumeLeftFoot, CostumeLeftFootTip };
    static const char* costumeFrame(int accessory, CostumePart part);
    /// The kept piece of the worn accessory with that frame (hangers: "hanger_1", "hanger_2"), or empty.
    std::shared_ptr<engine::Sprite> accessoryPart(const std::string& frame) const;
    /// The rig, costume and head accessory (called from init).
    void buildRig();
    void buildHeadAccessory();
    /// The swinging pieces, antennas and hangers for this frame.
    void updateAccessorySwing();

    // --- pick-ups, status and life ---
    void ammoOrTrapPickedUpWithId(EquipmentIds equipmentId);
    void itemUsageCountLoweredWithItemId(EquipmentIds equipmentId);
    void coinPickedUpWithItemInfo(const std::shared_ptr<PickableItemsInfo>& info);
    bool hasWeaponWithWeaponId(EquipmentIds equipmentId);
    void hitByLighting();
    void hitBySoundWave();
    void setpoisons();
    void setpoisons_2();
    void setpoisons_2over();
    void showThreatIcon();
    void hideThreatIcon();
    void zombieConfusedPlayer();
    void zombieConfusedOver();
    void showSealIcon();
    void hideSealIcon();
    void zombiePressurePlayer();
    void zombiePressureOver();
    void enterInPursueMode();
    void resetToWaitingPosition();
    void resetToStartingPosition();
    void invincibilityEnded();
    void Resurrection();
    void addHitPoint(int amount);
    void startIronDrugEffect();
    void showActiveChallengeIcon(bool flag);
    void showDeactiveChallengeIcon(bool flag);
    void removeChallengeIndicator();
    void addPossibleChallengeAnimationToHud();
    void sendDuplicateChallengeIconToHud();

    // --- steering fields, in declared order ---
    std::weak_ptr<Controls> controls;
    std::shared_ptr<Crosshair> crosshair;
    std::shared_ptr<qv::SoundSource> chargeSound;
    /// Seconds.
    float breathingBubbleTimer = 2.0f;
    float movementForceShare = 0.0f;
    /// Degrees; the armed humanoid's aimAngle is this frame's.
    float previousAimAngle = 0.0f;
    bool hasCityJetpack = false;
    int32_t rocketEffectCounter = 0;
    float tapShotBlockFrames = 0.0f;
    float touchMoveDirection = 0.0f;
    float touchHoldFrames = 0.0f;
    float touchMoveHoldFrames = 0.0f;
    /// One-touch mode: this frame's moving touch relative to the main body (rounded pixels), and its tap shot.
    bool hasMovingTouch = false;
    float touchDx = 0.0f;
    float touchDy = 0.0f;
    bool tapShotRequested = false;
    std::shared_ptr<engine::Sprite> jetpackSprite;
    std::shared_ptr<engine::Sprite> jetpackFlame;
    float jetpackFlameIntensity = 0.0f;
    bool cliffBoost = false;
    float touchAimFrames = 0.0f;
    float rocketIgnition = 0.0f;
    float jetpackFuelUsed = 0.0f;
    float boostFrames = 0.0f;
    int32_t jetpackRampFrames = 0;
    float jetpackThrust = 0.0f;
    float throwArcPhase = 0.0f;
    int32_t damageFlashFrames = 0;
    int32_t weakShotFlashFrames = 0;
    int32_t weakShotFlashCountdown = 0;
    bool weakShotFlashOn = false;
    float weaponChangeCooldown = 0.0f;
    float pickUpSoundCooldown = 0.0f;
    float afterburnFrames = 0.0f;
    /// Metres per second.
    float rocketMaxUpSpeed = 0.0f;
    float crosshairFadeFrames = 0.0f;
    /// Radians.
    float crosshairAngle = 0.0f;
    bool tickEnabled = false;
    std::shared_ptr<CoinCollectIndicator> coinIndicator;
    std::shared_ptr<PickUpIndicator> pickUpIndicator;
    std::shared_ptr<WeaponChangeIndicator> weaponChangeIndicator;
    float coinCollectFrames = 0.0f;
    /// The last 14 body velocities, oldest first.
    std::vector<engine::Vec2> speedHistory;
    engine::Vec2 coinIndicatorTarget;
    engine::Vec2 pickUpIndicatorTarget;
    engine::Vec2 weaponChangeIndicatorTarget;
    float jetpackCeilingY = 0.0f;
    float jetpackFuel = 0.0f;
    AccessoryIds wornAccessory = static_cast<AccessoryIds>(0);
    float teslaChargeSoundCooldown = 0.0f;
    float jetpackLoopGain = 1.0f;
    float moveRatioOverride = 0.0f;
    /// The nearest shootable zombie the level writes each frame; (-10000, -10000) for none.
    engine::Vec2 closestTargetPosition{-10000.0f, -10000.0f};
    float closestTargetHeight = 0.0f;
    /// How far above its position the player is looked at, pixels.
    float eyeHeight = 40.0f;

    // --- status fields, in declared order ---
    std::vector<engine::Color3B> tintColours{{255, 242, 0}, {255, 255, 255}};
    /// faceA1, faceB1, faceC1, faceD3, faceD1, faceD2, faceE1, faceE2, faceG1.
    std::array<std::shared_ptr<engine::Sprite>, 9> faceSprites;
    double lastCoinSoundTime = 0.0;
    std::shared_ptr<engine::Sprite> threatIcon;
    std::shared_ptr<engine::Sprite> sealIcon;
    std::shared_ptr<LevelInfo> levelInfo;
    std::shared_ptr<ChallengeIndicator> challengeIndicator;
    engine::Vec2 startPosition;
    bool vulnerable = false;
    bool damageBlocked = false;
    bool stunImmune = false;
    bool poisonGuard = false;
    float poisonGuardSeconds = 0.0f;
    int32_t baseHitPoints = 2;

    // --- rig fields ---
    std::shared_ptr<engine::Sprite> laserSprite;
    std::shared_ptr<engine::Sprite> robotAntennaBall;
    std::shared_ptr<engine::Sprite> robotAntennaStalk;
    std::shared_ptr<engine::Sprite> rightAntennaBall;
    engine::Vec2 rightAntennaRest;
    std::shared_ptr<engine::Sprite> leftAntennaBall;
    engine::Vec2 leftAntennaRest;
    std::shared_ptr<engine::Sprite> rightAntennaStalk;
    std::shared_ptr<engine::Sprite> leftAntennaStalk;
    std::shared_ptr<engine::Sprite> weaponBelt;
    engine::Size screenSize;
    std::shared_ptr<engine::Sprite> zombieMask;

    // --- costume swing ---
    engine::Vec2 robotAntennaRest;
    engine::Vec2 robotAntennaVelocity;
    engine::Vec2 rightAntennaVelocity;
    engine::Vec2 leftAntennaVelocity;
    std::array<engine::Vec2, 2> hangerVelocities{};
    std::array<engine::Vec2, 2> hangerRests{};
    engine::Vec2 accessorySwingOffset;
    engine::Vec2 accessorySwingVelocity;
    float accessorySwingSpeed = 0.0f;
    float accessorySwingRamp = 0.0f;
    engine::Vec2 sausageRest;

    std::shared_ptr<HealthBar> healthBar;
    bool hasJetpack = false;

    // --- further state of the rig, the steering and the status ---
    /// Kept head-accessory pieces by frame name.
    std::map<std::string, std::shared_ptr<engine::Sprite>> accessoryParts;
    bool hasLaserSight = false;
    bool isRocketBurning = false;
    bool jetpackAllowed = true;
    std::shared_ptr<qv::SoundSource> jetpackLoop;
    /// Frames the rocket's flying pose has built up (0..8).
    float flyingPoseFrames = 0.0f;
    float waterSpeedHold = 0.0f;
    /// The upper-body lean of the flight and the swim tilt (degrees).
    float flightLean = 0.0f;
    float swimTilt = 0.0f;
    /// `PlayerShowly`: seconds of slow-down left.
    float showlySeconds = 0.0f;
    bool ironDrugActive = false;
    FaceTypes defaultFace = static_cast<FaceTypes>(-1);
    FaceTypes madeFace = static_cast<FaceTypes>(-1);
    bool isMakingFace = false;
    std::shared_ptr<engine::Sprite> defaultFaceSprite;
    bool isMoving = false;
    std::shared_ptr<engine::Sprite> ironDrugGlow;

protected:
    Player() = default;

private:
    void updateJetpack(const std::shared_ptr<Controls>& input);
    /// The gun aims by itself this frame: its flag, the switch and a target.
    bool autoAimApplies() const;
    void readOneTouchInput(const std::shared_ptr<Controls>& input);
    void steerOneTouchWalk(const std::shared_ptr<Controls>& input, float r);
    bool oneTouchStuck();
    void updateCrosshair(float aim, bool canCharge);
    void updateThrowArc(float aim, bool canCharge);
    /// The stun's armour cost and the health bar; the long-range record follows.
    void loseArmorForStun(StunReasons reason);
    /// The long-range mode carries the health left from stage to stage in its record.
    void keepLongeHealth();
    /// Shown, grown in once, then coloured or grey.
    void showChallengeIcon(bool active, bool instant);
    /// The HUD's counter of the gun in hand follows its magazine.
    void showAmmoOfCurrentWeapon();
};
