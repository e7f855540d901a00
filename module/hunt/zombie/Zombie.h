#pragma once
// The hunted character. All behaviour and body set-up are members of this one class, split by concern
// over several source files. It adds no virtual operations; the overrides below keep the base's slot order.

#include "engine/render/Sprite.h"
#include "module/hunt/actors/Humanoid.h"
#include "module/hunt/zombie/ThrownWeaponTypes.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ActionAreaRoofArea;
class CatchIndicator;
class DataNode;
class HealthBar;
class HudZombieIcon;
class LevelHazard;
class LevelInfo;
class Surfboard;
class Trap;
class ZombieBalloon;
class ZombieEscapePlaceInfo;
class ZombieHead;
class ZombieInfoForGameplay;
struct GameDataForMiscData;

namespace qv {
class SoundSource;
}
namespace engine {
class FiniteTimeAction;
}

/// Set when a zombie with a throwing attack kind is created.
extern bool throwsWeaponAtPlayer;
/// The tranquilliser ratio most kinds copy.
extern float defaultTranquilizerRatio;
/// Harpoon hits on zombie 15's permanent armour since its last head shot (the player's record has no field).
extern int32_t permanentArmorHitCount;

class Zombie : public Humanoid {
public:
    /// Payload of "THROW_WEAPON": the flying sprite (may be empty), the throw start and kind, the thrower.
    struct ThrownData {
        std::shared_ptr<engine::Sprite> weaponSprite;
        std::shared_ptr<DataNode> throwInfo;
        std::shared_ptr<Zombie> zombie;
    };

    /// A zombie built and initialised from the record at the pixel position; empty when it cannot be built.
    static std::shared_ptr<Zombie> createWithWorld(b2World* world, const engine::Vec2& position,
                                                   const std::shared_ptr<ZombieInfoForGameplay>& info);

    using Humanoid::initWithWorld;
    /// Fills the zombie from its record, then builds the humanoid.
    bool initWithWorld(b2World* world, const engine::Vec2& position, const std::shared_ptr<ZombieInfoForGameplay>& info);
    /// What a head's headwear adds to the body's height: whole points, cut toward zero.
    static float bodyGrowthForHeadwear(float headwearHeight);

    // --- overrides, in slot order ---
    ~Zombie() override;
    void update(float dt) override;
    bool init() override;
    void actorDied() override;
    void wasStuckOnGroundWithHarpoon() override;
    void catchRegisteredtoShip() override;
    void linkedEquipmentWasMadeIneffective(EquipmentIds equipmentId) override;
    void updateMovingDirectionToRight(bool right) override;
    void switchBodyToRagdollAndApplyRecentBulletForces() override;
    void electrocutingEnded() override;
    bool wasHitOnArmorWithBullet(const std::shared_ptr<Bullet>& bullet) override;
    void armorDamageDone(int amount) override;
    void damageDone(int amount) override;
    void updateGroundRisePose(float step) override;
    void updateGroundHidePose(float step) override;
    void resetGroundLiftoffTimer() override;
    void actorRisenFromTheGround() override;
    void showLandingAnimation(float impact) override;
    void harpoonHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet, int mode) override;
    void gameEnded() override;
    void containerSwitched() override;
    void spawnFromGroundAtSpawnPoint(const std::shared_ptr<SpawnPoint>& spawnPoint) override;
    void noiseHeardFromPosition(const engine::Vec2& position) override;
    void performMeleeAttack(int kind) override;
    void abortMeleeAttack() override;
    void touchedEscapeArea() override;
    /// The level threw the zombie back up from a cliff pit's bottom (its record says it climbs back).
    void touchedCliffBottomArea();
    void updateBaitOnGound(const std::shared_ptr<Bait>& bait) override;
    void updateBaitOnGoundToNil() override;
    void actorHarpooned() override;
    void changeDefaultFace(FaceTypes face) override;
    void makeFace(FaceTypes face) override;
    void startHarpoonHitAnimation(int kind, bool fromRight, float strength) override;
    void removeActorInstantly() override;
    void catchOnNetOrTrap() override;
    void stunEnded() override;
    void disappearedToSpawnPosition(const std::shared_ptr<SpawnPoint>& spawnPoint) override;
    void updateDebugVariables() override;
    void armorBroken() override;
    void updateTweenAction(float value, const std::string& key) override;
    void wasHitToHead() override;
    std::shared_ptr<ChallengeIndicator> giveChallengeIndicator() override;
    void switchToBallMode() override;
    void switchFromBallMode() override;
    void checkObjectsInsideMeleeAttackArea(int kind) override;
    void wasShotInHeadWithHarpoon() override;
    void wasShotOnPermanentArmorWithHarpoon(const std::shared_ptr<Bullet>& bullet) override;
    void linkHealthBar(const std::shared_ptr<HealthBar>& bar) override;
    std::shared_ptr<engine::Sprite> ragdollHeadPicture() override;

    // --- the frame behaviours ---
    void zombieTick(float dt);
    void zombieTickChristmas(float dt);
    void bossTick(float dt);
    void bossTickChritsmas(float dt);

    // --- boss skills ---
    /// Starts the boss's skill when it may (a boss record, no skill running); it runs as attack action 4.
    void useBossSkill();
    /// Ends a running skill at once with its end events, and cancels its releases still to come.
    void stopBossSkill();
    /// Boss 17's volley opens and closes its wings unless it flies.
    void openSkillWings();
    void closeSkillWings();

    void addAnimalMount(const std::shared_ptr<LevelHazard>& hazard);
    void addSplitZombie(const std::shared_ptr<Zombie>& zombie);
    void linkCatchIndicator(const std::shared_ptr<CatchIndicator>& indicator);
    void removeArmorFromZombieInfo();
    void runAwayFromLevelWhenPossible();
    void mainZombieGetCaught();

    // --- targets, sight and hiding places ---
    void decideWhatToDoNext();
    bool findGoodHidingPlaceAndSetItAsMovingTarget(bool secondPass = false);
    bool checkVisibilityForNearestEnemy();
    /// Whether the line from the eye to the target is clear of ground and obstacles.
    bool sendRayCastToPosition(const engine::Vec2& target);
    void resetTresholdToJumpFromRoof();
    bool isZombieSleeping() const { return isAsleep; }

    // --- moods and voices ---
    void makeZombieWarlikeAndChasePlayer();
    void makeZombiePanicAndRunAway();
    void makeZombieBackToNormal();
    void removePossibleAwareMark();
    void makeGrowlCheck();
    void playPanicSound();
    void playWarlikeSound();
    void playPanicIdleSound();
    void playIdleSound();
    void playUseSkillSound();
    void makeZombieLaughWithVolume(float volume);

    // --- limbs ---
    void updateWalkAnimationForWalking(bool force);
    /// 1 normal arms, 2 two-handed eating, 3 one-handed eating.
    void setArmsAnimationTargetForType(int type);

    // --- hits and splitting ---
    void removeSplitZombie(Zombie* zombie);
    void dripPoisons(float);
    void dripPoisons103(float);
    void ZombieSetRed_101();
    void ZombieSetOrange_101();

    // --- catching and challenge icons ---
    void removeChallengeIndicator();
    void showActiveChallengeIcon(bool instant);
    void showDeactiveChallengeIcon(bool instant);
    void updateChallengeIconForEquipment();
    void challengeCheckAfterCatch();
    void addPossibleChallengeAnimationToHud();
    void dropItemsOnHand();
    void breakPossibleWings();

    // --- swimming, flying and landing ---
    void flyingOrSwimmingAnimationStarted();
    void flyingOrSwimmingAnimationStopped(bool keepSound, bool keepWalk);
    void calculateSwimmingPath();
    void checkIfSwimmingPathEnded();
    void startJetpack();
    /// One swim target from the start in the direction, at about the distance; `goesOn` is false at a
    /// landing area, the level border or the surface.
    engine::Vec2 calculateRandomSwimTarget(const engine::Vec2& start, bool right, float distance, bool& goesOn);
    /// Whether the ray from the start to the end is free below the allowed height; `reached` is the point short
    /// of what stops it.
    bool checkSwimPath(const engine::Vec2& from, const engine::Vec2& to, bool mayBreakSurface, engine::Vec2& reached);
    /// Follows the flight or swim curve with the hover wave; true when it set the speed.
    void followCurve(float dt);
    /// A swimming path is being followed.
    bool followsSwimPath = false;
    /// The swimming leg cycle, built unless it is already (or forced).
    void updateWalkAnimationForSwimming(bool force);
    /// The nearest roof area ahead within 2500 points of where the zombie last entered an action area.
    std::shared_ptr<ActionAreaRoofArea> checkClosesLandingAreaForSwimming(bool right);
    void checkSuitableLandingArea();
    /// The roof part of the landing choice: true when the zombie took off for a roof.
    bool landOnRoof();
    void clidingAnimationEnded();
    void wingFlapped();

    // --- rides ---
    void removeCurrentAnimalMount();
    /// Told by the level about every animal that leaves it; only the zombie's own mount counts, and the rider of
    /// an animal killed under it jumps clear before it dismounts.
    void animalMountRemovedFromWorld(const std::shared_ptr<LevelHazard>& hazard);
    /// True while the mount is scared; false without one.
    bool animalMountScared() const;
    void addPossibleSurfBoard();
    void addPossibleBalloon();
    /// Pulls the balloon to its place above the zombie and stretches its rope to the hand; a burst balloon is let
    /// go. A boss hangs from it by its own rule.
    void holdBalloon(float ratio, bool bossFrame);
    /// Carries the board or holds it up in one of its two poses, its body placed beside the zombie and the hands
    /// on its grips; a boss holds it further out.
    void holdSurfboard(float ratio, bool bossFrame);
    void updateAnimalMountStatusForShark();
    void prepareToSwitchToBallMode();
    void changeSurfBoardPosition();
    /// Pose 1: the board carried upright beside the zombie, this far ahead and up; its offset from the zombie.
    engine::Vec2 carrySurfboard(float distance, bool facingLeft);
    /// Poses 2 and 3, held: the timer changes the pose, the phase rises in pose 2 and falls in pose 3, and the
    /// grips follow the pose; the eased phase.
    float stepHeldSurfboard(float ratio, bool facingLeft);
    /// The held board faces the player: its picture flips, and left of the player its side and turn mirror.
    void turnSurfboardToPlayer(engine::Vec2& offset, float& angle, bool facingLeft);
    void startMysteriousSurfPose();
    /// Puts the board's body at the offset from the zombie, turned by the angle, and the hands on its grips.
    void placeSurfboard(const engine::Vec2& offset, float angle, bool nearHandOnly);
    void hideLimbsForDismount();
    void showLimbsAfterDismount();
    void animateEatingByBottomFish(const std::shared_ptr<engine::Sprite>& fish, const engine::Vec2& mouth);

    // --- throws ---
    void throwWeaponToPlayer();
    /// The release of a throw.
    void weaponThrown();
    /// A random piece of the silverware this kind throws.
    std::string randomSilverwareName() const;

    // --- body set-up ---
    void resetZombieEvadeJumpDelay();
    /// One regular type's set-up by its number 1 to 25, from the rows.
    void setUpRegularType(int type);
    /// A boss or split-boss template's set-up from its row; an unknown template gets boss 1's with a log line.
    void setUpBossType(int actorTemplate);
    static bool isBossTemplate(int actorTemplate);
    /// Elite 1 to 25: its regular twin's body and its hit points; an unknown one gets elite 1's with a log line.
    void setUpEliteType(int elite);
    /// Special zombies 101 to 104.
    void setUpSpecialType(int special);
    /// Plutonium, mysterious, christmas and christmas boss templates; any other gets the practice dummy.
    void setUpOtherType(int actorTemplate);
    static bool isOtherBodyTemplate(int actorTemplate);
    /// The christmas boss's second phase: two spring antennas on the body.
    void addAntennas();
    /// Boss 19's two foot motors with their flames.
    void addFootMotors();
    void ZombieInit_Other();

    /// One change of what the zombie does, at its own frame count: "wander", "idle", "bait", "eat", "notice",
    /// "flee", "chase", "hide", "hidden", "sleep", "normal", "escape".
    struct StateChange {
        std::string state;
        int32_t frame;
    };
    /// Records a change (a repeat of the last state is no change) for the runner and the tests.
    void noteState(const char* state);
    std::vector<StateChange> stateChanges;

    /// Which of the humanoid's extra upper-body rotation terms the zombie drives.
    static constexpr std::size_t kSwimTiltTerm = 2;
    static constexpr std::size_t kFlightTiltTerm = 3;
    static constexpr std::size_t kEatingTerm = 4;

    // --- data, in declared order ---
    /// The zombie's edge icon on the HUD; the controls set and clear it.
    std::shared_ptr<HudZombieIcon> hudIcon;
    std::shared_ptr<qv::SoundSource> flyingLoopSound;
    std::shared_ptr<engine::Sprite> accessorySprite;
    std::array<std::shared_ptr<engine::Sprite>, 8> tentacleSprites;
    std::shared_ptr<engine::Sprite> shineSprite;
    std::shared_ptr<engine::Sprite> ballSprite;
    float laughTimer = 1.7f;
    bool laughFaceToggle = true;
    bool flapPhaseHandled = false;
    int32_t lastFlightPathIndex = -1;
    int32_t swimTargetTries = 0;
    int32_t swimTargetTriesLimit = 6;
    int32_t surfPoseCount = 0;
    int32_t surfPoseLimit = 5;
    float keepDistanceTimer = 1.0f;
    float keepDistance = 800.0f;
    float keepDistanceNear = 550.0f;
    float keepDistanceSpeed = 12.0f;
    float speedRatioBeyondKeepDistance = 1.0f;
    float speedRatioWithinKeepDistance = 1.0f;
    bool keepDistanceReached = false;
    /// Seconds; counts down while positive.
    float ballModeDelay = -1.0f;
    int32_t lastArmAnimationVariant = -1;
    bool ballModeJustEnded = false;
    engine::Vec2 flightLegTarget1;
    engine::Vec2 flightLegTarget2;
    float swayOffsetX = 0.0f;
    float swayOffsetY = 0.0f;
    float swayVelocityX = 0.0f;
    float swayVelocityY = 0.0f;
    int32_t sparkleCountdown = 0;
    std::vector<std::shared_ptr<DataNode>> swimPath;
    /// Metres.
    float lastBodyX = 0.0f;
    float lastBodyY = 0.0f;
    float notMovingTime = 0.0f;
    std::shared_ptr<engine::Sprite> tailSprite2;
    std::shared_ptr<engine::Sprite> tailSprite3;
    std::shared_ptr<engine::Sprite> tailSprite4;
    float tailSegmentLength1 = 1.0f;
    float tailSegmentLength2 = 1.0f;
    float tailSegmentLength3 = 1.0f;
    std::shared_ptr<engine::Sprite> airBubbleSprite;
    bool limbsHiddenForMount = false;
    bool eatenByBottomFish = false;
    float bottomFishEatProgress = 0.0f;
    engine::Vec2 bottomFishEatStart;
    engine::Vec2 bottomFishEatTarget;
    float mountSide = 0.0f;
    float bubbleTimer = 0.0f;
    engine::Vec2 arm1AttackTarget;
    engine::Vec2 arm2AttackTarget;
    /// Frames.
    float sleepTime = 0.0f;
    float snoreCount = 0.0f;
    /// Seconds.
    float aliveTime = 0.0f;
    /// Frames of the boss tick, whatever their length; back to 0 on the frame after it reached 10000.
    int32_t animationFrame = 0;
    float noticeMarkOffset = 0.0f;
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;
    bool noiseHeard = false;
    bool awareMarkShown = false;
    bool enemyVisibleCached = false;
    int32_t visibilityCheckFrame = 0;
    float tiltOffset = 0.0f;
    bool umbrellaOpen = false;
    float liftoffTime = 0.0f;
    float surfboardMoveTimer = 0.0f;
    bool wingFlapToggle = false;
    int32_t startHitPoints = 0;
    bool bossSkillReady = false;
    bool bossSkillActive = false;
    float bossSkillTimer = 0.0f;
    float bossSkillRecovery = 0.0f;
    int32_t surfboardPosition = 1;
    engine::Vec2 surfboardGripFar;
    engine::Vec2 surfboardGripNear;
    /// A ThrownWeaponTypes value.
    int32_t attackKind = 0;
    float glideClock = 0.0f;
    float jetThrust = 0.0f;
    std::shared_ptr<engine::Sprite> umbrellaSprite;
    bool umbrellaDropped = false;
    bool handItemDropped = false;
    std::shared_ptr<engine::Sprite> jetpackFlame;
    std::shared_ptr<engine::Sprite> crosshairHint;
    std::shared_ptr<engine::Sprite> bossCrosshairHint;
    /// Whether the kind ever shows its crosshair hint (kind 15) or the boss's (780 and 5500); the others'
    /// stay hidden for life.
    bool kindShowsCrosshairHint() const;
    bool kindShowsBossCrosshairHint() const;
    std::shared_ptr<engine::Sprite> noticeMark;
    std::shared_ptr<engine::Sprite> awareMark;
    std::shared_ptr<engine::Sprite> awareMarkSprite;
    std::shared_ptr<engine::Sprite> vehicleMotorSprite;
    std::shared_ptr<engine::Sprite> vehicleMotorSprite2;
    std::shared_ptr<engine::Sprite> vehicleFlameSprite;
    std::shared_ptr<engine::Sprite> vehicleFlameSprite2;
    std::shared_ptr<engine::Sprite> antennaLine1;
    std::shared_ptr<engine::Sprite> antennaLine2;
    std::shared_ptr<engine::Sprite> antennaBall1;
    std::shared_ptr<engine::Sprite> antennaBall2;
    engine::Vec2 antennaBase1;
    engine::Vec2 antennaBase2;
    engine::Vec2 antennaVelocity1;
    engine::Vec2 antennaVelocity2;
    int32_t spawnReactionDone = 0;
    int32_t armAnimationReset = 0;
    bool crosshairHintShown = false;
    bool mayIgnorePlayerOnce = false;
    bool stealsBait = false;
    bool runningWithBait = false;
    std::shared_ptr<Bait> carriedBait;
    bool canFly = false;
    bool canGlide = false;
    float flightTimer = 0.0f;
    bool glideEnded = false;
    bool isFlying = false;
    bool isGliding = false;
    float landingTargetX = 0.0f;
    float landingTargetY = 0.0f;
    engine::Vec2 flightCurveStart;
    engine::Vec2 flightCurveEnd;
    engine::Vec2 flightCurveControl1;
    engine::Vec2 flightCurveControl2;
    std::vector<engine::Vec2> flightPath;
    int32_t flightPathIndex = 0;
    float segmentPauseTimer = 0.0f;
    float roofJumpThreshold = 0.0f;
    bool maySurf = false;
    bool mayUseBalloon = false;
    bool jetpackOn = false;
    float jetpackTargetY = 0.0f;
    float jetpackTime = 0.0f;
    int32_t jetpackDuration = 0;
    bool hideBlocked = false;
    float throwWindupStarted = 0.0f;
    float throwWindupFrames = 0.0f;
    float attackActionTimer = 0.0f;
    int32_t netStruggleFrames = 0;
    float randomPhase = 0.0f;
    float calmTimeAfterSpawn = 0.0f;
    float calmTime = 0.0f;
    bool flyAnimationOn = false;
    float moveRamp = 0.0f;
    float randomPhase2 = 0.0f;
    float awareness = 0.0f;
    float armAnimationTimer = 0.0f;
    float catchHelperTextOffsetY = 0.0f;
    float catchIndicatorOffsetY = 0.0f;
    float healthBarOffsetY = 0.0f;
    bool firstEvadeDelay = false;
    float growlTimer = 0.0f;
    float stuckLimit = 0.0f;
    float framesWithoutProgress = 0.0f;
    float directionStartX = 0.0f;
    /// 60-fps frames of panic without 30 points of progress.
    float fleeStuckFrames = 0.0f;
    float progressCheckX = 0.0f;
    float tranquilizerRatio = 0.0f;
    std::shared_ptr<ZombieHead> head;
    std::shared_ptr<CatchIndicator> catchIndicator;
    engine::Vec2 catchIndicatorPosition;
    std::shared_ptr<CatchIndicator> catchHelperText;
    engine::Vec2 catchHelperTextPosition;
    std::shared_ptr<Surfboard> surfboard;
    std::shared_ptr<ZombieBalloon> balloon;
    bool lastHideSideRight = false;
    std::vector<int32_t> eatenBaitIds;
    bool baitAchievementReported = false;
    std::string normalArmFrameName;
    float evadeJumpDelay = 0.0f;
    float eatArmTimer = 0.0f;
    int32_t roofJumpsLeft = 0;
    float surfboardAnimationPhase = 0.0f;
    float jumpOverChance = 0.0f;
    bool jumpsFromRoofs = false;
    bool hasThrowWeapon = false;
    bool throwInProgress = false;
    bool hidingStarted = false;
    bool evadeJumpRequested = false;
    bool surfboardAdded = false;
    bool balloonAdded = false;
    bool laughing = false;
    bool isRegularZombie = false;
    bool isBossZombie = false;
    float umbrellaScale = 0.0f;
    float effectScaleLimit = 0.0f;
    std::shared_ptr<engine::Sprite> leftWing;
    std::shared_ptr<engine::Sprite> rightWing;
    std::shared_ptr<engine::Sprite> wingThird;
    bool wingsBreakable = false;
    bool hoverWaveRestart = false;
    float hoverSpeedCap = 0.0f;
    float swimDepth = 40.0f;
    float hoverDurationA = 0.0f;
    float hoverDurationB = 0.0f;
    float hoverHeightA = 0.0f;
    float hoverHeightB = 0.0f;
    bool hoverHalfToggle = false;
    float hoverTargetHeight = 0.0f;
    float hoverHeight = 0.0f;
    float hoverDuration = 0.0f;
    float hoverTime = 0.0f;
    float hoverStartHeight = 0.0f;
    float hoverHeightDelta = 0.0f;
    float hoverSpeedCapNow = 0.0f;
    std::shared_ptr<GameDataForMiscData> miscData;
    float swimPathTimer = 0.0f;
    float challengeIconOffsetY = 0.0f;
    std::shared_ptr<ChallengeIndicator> challengeIndicator;
    bool challengeNeedsEquipment = false;
    int32_t challengeEquipment = -3;
    bool challengeEquipmentIneffective = false;
    std::vector<std::shared_ptr<Zombie>> splitZombies;
    float stepLengthRatio = 1.0f;
    float stepHeightRatio = 1.0f;
    bool walkAnimationForSwimming = false;
    std::shared_ptr<LevelInfo> levelInfo;
    float ballModeTime = 0.0f;
    /// For a split zombie: the boss it split from, while the boss lives (however it is held); never keeps it.
    qv_weak<Zombie> mainZombie;
    bool spawnedByEvent = false;
    bool spawnedBySplit = false;
    float surfPoseTarget = 0.0f;
    bool seesPanickingZombie = false;
    bool isDummy = false;
    bool escaped = false;
    bool touchedCliffBottom = false;
    bool idleFacingChoice = false;
    int32_t idleVariant = 0;
    bool throwHeld = false;
    bool instantThrow = false;
    /// 0 none, 1 normal, 2 panic, 3 warlike, 4 using a boss skill.
    int32_t mood = 0;
    /// Coins for armour damage, five per point; the scene drops them after the step and clears the count.
    int32_t pendingArmorCoins = 0;
    int32_t weaponThrowSpeed = 0;
    std::shared_ptr<ZombieInfoForGameplay> info;
    std::vector<std::shared_ptr<Trap>> knownTraps;
    std::vector<std::shared_ptr<ZombieEscapePlaceInfo>> hidingPlaces;
    std::vector<std::shared_ptr<ZombieEscapePlaceInfo>> landingPlaces;
    std::vector<std::shared_ptr<ActionAreaRoofArea>> roofAreas;
    bool runAwayFromLevel = false;
    bool inHidingPlace = false;
    bool attackCycleOn = false;
    bool crouchingInHidingPlace = false;
    bool attackActionChosen = false;
    /// 0 approach or chase, 1 jump, 2 short step, 3 throw, 4 boss skill.
    int32_t attackAction = 0;
    bool waitingAtBait = false;
    bool idleWithTimer = false;
    float idleFrames = 0.0f;
    engine::Vec2 moveTarget;
    /// What moveTarget is: 0 wander, 1 bait, 2 escape spawn point, 3 short step, 4 hiding place,
    /// 5 back-and-forth point, 6 the player.
    int32_t targetMode = 0;
    engine::Vec2 hidingPlacePosition;
    int32_t hitsTaken = 0;
    int32_t frameCount = 0;
    bool eatingBait = false;
    float biteTimer = 0.0f;
    int32_t armorHits = 0;
    /// The machine part the zombie carries, dropped with its catch: 14 once the christmas helmet is let go.
    /// 5 or more is a part.
    int32_t droppedItemKind = -1;

    // --- kept by the scene's catch work ---
    bool fixedDynamiteThrow = false;
    std::shared_ptr<engine::Node> handOverContainer;
    std::shared_ptr<LevelHazard> animalMount;
    std::shared_ptr<HealthBar> healthBar;

protected:
    Zombie() = default;

private:
    /// The boss frame; the christmas boss runs it with its own melee, jetpack and antenna rules.
    void runBossFrame(float dt, bool christmas);
    /// Step 10 of the boss frame: awareness of the player.
    void bossAwareness();
    /// The hiding state of the boss frame; true when the frame ends.
    bool bossHidingStep();
    /// The attack cycle of the boss frame; true when the frame ends.
    bool bossAttackCycle();
    /// A held or sleeping boss breaks free.
    void bossBreakFree(bool christmas);
    /// Lets go of a carried bait.
    void dropCarriedBait();
    /// Walking, arriving, melee, speeds, jumps and paths of a boss; true when the frame ends.
    bool bossMoveFirstHalf(float dt, bool christmas);
    /// Balloon, surfboard and flight effects of a boss.
    void bossMoveSecondHalf();
    float bossRunningSpeed(float distance);
    /// The boss feast of the bait thief.
    void bossFeast(float dt);
    /// The christmas boss's two spring antennas.
    void springAntennas();
    /// Whether the record gives the zombie a skill at all.
    bool hasBossSkill() const;
    void endBossSkill(bool withEvents);
    void thiefTakesBait();
    void showSkillWings(bool open);
    void runSkillSequence(const std::vector<engine::FiniteTimeAction*>& steps);
    /// The walk flag, the player as the target.
    void chasePlayer();
    void followChallengeIcon();
    /// The three tail pieces follow the near leg, each the length from the one before.
    void followTail(float first, float second, float third);
    void followUmbrella();
    void snoreWhileAsleep();
    /// A zombie spawned by an event or a split stands until the player comes within 1100 points.
    void waitForPlayerAfterSpawn();
    /// Now and then a sparkle over a plutonium zombie or an elite.
    void emitPlutoniumSparkles();
    /// The jetpack flame, thrust and lift of a flier.
    void runFlightEffects();
    /// The hover wave's half-wave durations, heights and speed cap by kind.
    void drawHoverWave(int kind, float pathLength);
    /// The drawn attack action as the zombie's difficulty allows it.
    int limitActionByDifficulty(int action) const;
    /// In a water level the swim path is planned again now or soon (now for a jump) and the short step becomes an
    /// approach; then the difficulty's limit.
    int limitActionForLevel(int action);
    /// At the bait the arms take the given animation again every 40 frames.
    void swingArmsAtBait(int armsType, float r);
    /// How long a throw action lasts, by the thrown kind.
    float throwActionFrames() const;
    /// A reaction without an action, or its time up: a chasing zombie goes for the player, any other ends it
    /// (true when the frame ends).
    bool chaseOrEndReaction(bool chases);
    /// The jump of a reaction, lasting the frames; a high jump (off a roof) for this one jump only.
    void startReactionJump(float frames, bool highJump);
    /// The first notice: the aware mark pops up, and its icon shows unless mood icons are off.
    void showAwareMarkOnNotice();
    /// Awareness gone: the aware mark shrinks and fades.
    void shrinkAwareMark();
    /// The aware mark's frame follows the awareness (0 to 1).
    void showAwarenessOnMark();
    /// Whether there is ground in front, asked at most once in one move: nothing between the move's
    /// questions moves a body, and each asks the world's broad phase.
    struct GroundAhead {
        Zombie& zombie;
        std::optional<bool> answer;
        bool operator()()
        {
            if (!answer)
                answer = zombie.isGroundFrontOfActor();
            return *answer;
        }
    };
    /// Frames without 5 points of progress toward the facing.
    void countFramesWithoutProgress(GroundAhead& groundAhead);
    /// A panicking zombie stuck for 100 frames with its target ahead plans a new hiding place; true when it did.
    bool replanWhenFleeStuck(bool targetAhead, GroundAhead& groundAhead);
    /// A jump out of being stuck (strength 15 off a cliff); the animation either only from the ground or always.
    void startStuckJump(bool cliffJump, bool roofJump, bool animateOnlyFromGround);
    /// At its move target (from x, r the frame ratio): what the target mode asks for now. A boss's skill chase
    /// keeps its target, and the bait thief boss keeps its bait where it took it.
    void arriveAtMoveTarget(float x, float r, bool boss);
    /// A zombie running with a bait holds it out in front: the arms reach for it instead of swinging.
    void reachForCarriedBait();
    /// An evasive jump asked for; a zombie that hides first picks its hiding place once.
    void requestEvadeJump();
    /// Stuck or with a reason to jump (from x on): mostly a stuck jump, else a new plan.
    void jumpOrRethinkWhenStuck(float x, bool cliffJump, bool roofJump, bool reason, bool animateOnlyFromGround);
    /// A swallow by the bottom fish and the flight or swim curve (when asked), else a glide; true when the
    /// frame ends.
    bool followPathOrGlide(float dt, bool curvesAndFish);
    /// Arrived at its escape spawn point: the zombie goes down into the ground there.
    void sinkIntoEscapeSpawnPoint();
    /// A mount other than a shark carries the zombie: a spawning rider rises with it, any other sits on it.
    /// True when such a mount carried it and the move ends.
    bool rideMount();
    /// Standing, the zombie drops its progress checks (from x on) and its drive, and stops running.
    void standStill(float x);
    /// Step 23 of the regular frame; true when the frame ends there.
    bool moveTowardsTarget(float dt);
    /// The city's mysterious zombie ignores the ground early in its swoop.
    bool swoopIgnoresGround() const;
    /// The rider's arm and leg targets on its animal.
    void holdOnToMount();
    /// One bite at the bait ahead, counted toward the five-baits achievement.
    void biteBait(Bait& bait);
    /// Steps 13 and 14: the widgets over the zombie.
    void placeWidgets();
    /// Step 17: awareness of the player.
    void updateAwareness();
    /// Step 21: the reaction cycle; true when the frame ends.
    bool runReactionCycle();
    /// Goes for the player: warlike, the player as target.
    void goForPlayer();
    /// The end of a reaction action; true when the frame ends.
    bool endReactionAction();
    void setBodyFilters(uint16_t torsoCategory, uint16_t torsoMask, uint16_t mainCategory, uint16_t mainMask);
    float runningSpeedTowardsPlayer(float distance);
    bool skipArmAnimationThisFrame = false;
    /// Set while the christmas zombies run the regular frame with their differences.
    bool christmasFrame = false;
    /// The christmas zombies' reaction cycle; true when the frame ends.
    bool runChristmasReactionCycle();
    /// "THROW_WEAPON" with the flying sprite (may be empty) released at the point of the sprite.
    void releaseThrow(const std::shared_ptr<engine::Sprite>& flying, engine::Node* from, const engine::Vec2& point);
};
