#pragma once
// The base of every character of the hunt: a sprite that owns a few Box2D bodies, each tagged with an
// ActorBodyPart. The virtual operations are how the scene, the contact dispatch, the level and the gear
// tell an actor what happened; most base versions do nothing and the subclasses fill them in.

#include "engine/actions/ActionTween.h"
#include "engine/base/Color.h"
#include "engine/render/Sprite.h"
#include "module/data/tables/ActorTemplates.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/hunt/actors/StunReasons.h"
#include "module/hunt/heads/FaceTypes.h"
#include "module/util/QVBase.h"
#include "module/util/QVShared.h"

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class ActorBodyPart;
class Bait;
class Bullet;
class CapturingNet;
class ChallengeIndicator;
class HarpoonRopeJointData;
class LevelActionArea;
class PickableItemsInfo;
class SpawnPoint;

namespace engine {
class EventListener;
class GLProgramState;
}

/// Actor kinds; actors of different kinds are enemies.
enum ActorKinds : int32_t {
    ActorKindPlayer = 1,
    ActorKindZombie = 2,
};

/// A character of the hunt. Made through qv_engine_allocator by the subclasses' create functions and held by
/// shared pointers; back references to actors are weak pointers.
class Actor : public QVBase<engine::Sprite>,
              public engine::ActionTweenDelegate,
              public QVShared<Actor> {
public:
    /// Payload of the per-actor events: the actor and one value (the hearing distance for noise, else 0).
    struct ActorData {
        std::shared_ptr<Actor> actor;
        float value = 0.0f;
    };

    /// Numbers the actors; each init takes the next value.
    static int32_t actorCount;
    /// The tint an actor takes in water.
    static constexpr engine::Color3B kWaterTintColor{205, 220, 255};

    ~Actor() override;

    /// Sprite of "empty.png", the next actor number, the defaults, the stun stars and the level's water
    /// values; schedules the per-frame update. The subclasses call it first from their own init.
    bool init() override;
    /// The actor's own per-frame work (timers, water, turning).
    void update(float dt) override;

    // --- non-virtual operations ---
    void setMaximumHitPoints(int hitPoints);
    /// The sum of the three vertical sprite offsets.
    float spriteOffsetY() const;
    /// Sets the gravity scale of every body, in order, stopping at the first that already has it.
    void updateGravityScale(float scale);
    /// Sets the linear damping of every body with the same stopping rule.
    void updateLinearDamping(float damping);
    /// Every non-static body gets the velocity, then the speed limits apply.
    void setSpeed(const b2Vec2& velocity);
    /// Every non-static body gets the main body's velocity plus this one.
    void addSpeed(const b2Vec2& velocity);
    /// The force at the centre of every dynamic body.
    void applyForce(const b2Vec2& force);
    /// Zero velocity on every non-static body.
    void resetSpeed();
    void checkSpeedLimits();
    /// Turns at once: facing, scale and turn ratio.
    void updateMovingDirectionInstantlyToRight(bool right);
    /// The two kinds differ.
    bool isActorEnemy(const std::shared_ptr<Actor>& other) const;
    std::shared_ptr<Actor> getNearestEnemyActor() const { return nearestEnemy.lock(); }
    /// The owning actor of a fixture whose body carries an ActorBodyPart, else empty.
    static std::shared_ptr<Actor> actorFromFixture(b2Fixture* fixture);
    engine::Vec2 worldPointToActorCoordinates(const engine::Vec2& point) const;
    engine::Vec2 actorPointToWorldCoordinates(const engine::Vec2& point) const;
    /// baseRotationOffset, negated when facing left.
    float rotationOffset() const;
    /// Dispatches "MADE_NOISE" with the actor's number and the distance.
    void makeNoiseWithHearingDistance(float distance);
    /// The per-actor event name: the word followed by the actor's number.
    std::string eventName(const char* word) const;
    /// Adds a body part to the body-part list and makes it the body's user data.
    void registerBodyPart(const std::shared_ptr<ActorBodyPart>& part);
    /// Forgets a body the hunt destroyed: the main body and every body part that held it.
    void bodyDestroyed(b2Body* body);

    /// Stores the colour and sets the tint shader's uniform.
    void setTintColor(float red, float green, float blue, float alpha);
    void tintInstantlyToColor(const engine::Color3B& color);
    void tintToColor(const engine::Color3B& color, float seconds);
    /// Gives every sprite below the node the tint program state, while it exists.
    void setFreezeShaderForChildren(engine::Node* node);
    void setGraphicsToFrozenForChildren(engine::Node* node);
    /// The jump's vertical speed; refused off the ground unless forced.
    void applyJumpForce(bool force);
    /// Velocities that bring every body to the position (pixels) in one 1/60 s step.
    void moveInstantlyToPosition(const engine::Vec2& position);
    /// Places every body at the position (pixels) at once.
    void teleportToPosition(const engine::Vec2& position);
    /// 0 nothing, 1 a living enemy, 3 a low obstacle, 4 an obstacle.
    int obstacleTypeFromFixture(b2Fixture* fixture) const;
    /// A world-space point in the space of the actor's parent.
    engine::Vec2 convertToGameSpace(const engine::Vec2& worldPoint) const;
    /// Whether the rectangle meets the 1-pixel strip at the actor's feet, lowered by offsetY.
    bool rectangleTouches(const engine::Rect& rect, float offsetY) const;
    /// The freezer's hit: frozen look, immobilised, caught; armour broken.
    void freezeActor();
    /// A 0.5-second fade in from the background.
    void spawnFromBackground();
    void landingAnimationFinished() { isLandingAnimationPlaying = false; }
    void spawningFinished() { isSpawning = false; }
    void stoppedGroundRising();
    void actorDecayTimerFinished() { actorDecayed(); }
    void actorPickedUpToCage() { actorDecayed(); }
    void actorGotToFinalPositionInCage();
    /// The links the scene drops when it deletes the actor or puts it in the ship.
    void actorDeletedOrPutInShip();
    void setFullOpacityForAllChildren();
    void stopAllActionsForChildren();
    static void pauseSchedulersAndActions(engine::Node* node);
    static void resumeSchedulersAndActions(engine::Node* node);
    static void removeAllSchedulersAndActions(engine::Node* node);
    void tryRemovingDeadSprite() {}
    void explodeHead() {}
    void itemUsageCountLoweredWithItemId(EquipmentIds) {}
    void setActorClimbingOverLedgePoseWithRatio(float) {}
    void updatePoseAtCoverWithRatio(float) {}
    /// Clears the spawn point's in-use flag and forgets it.
    void letGoOfSpawnPoint();
    /// Destroys a rope joint, lowering the joint count of the rope pieces it ties.
    void destroyHarpoonRope(b2DistanceJoint* joint);
    /// The frame-rate ratio of this frame (never 0).
    static float frameRatio();
    /// Registers "empty.png" from its transparent picture when the search paths reach it, so the holders
    /// made from it draw nothing; without the file the placeholder frame stays.
    static void useTransparentEmptyFrame();

    // --- virtual operations, in slot order ---
    virtual void actorDecayed();
    virtual void setActorGroundRisePoseWithRatio(float ratio);
    virtual void enteredScreen();
    virtual void leftScreen();
    virtual void changeMass(float mass);
    virtual void updateLegFrictionWithRatio(float ratio);
    virtual void immortalActorHitpointsHitZero();
    virtual void actorDied();
    virtual void addTraquilizerArrowToPosition(const engine::Vec2& position, float angle);
    virtual void removeJetPack();
    virtual void removeLaserSight();
    virtual float aimingRatioFromRawAimingAngle(float angle);
    virtual void machinePartPickedUpWithType(const std::shared_ptr<PickableItemsInfo>& info,
                                             const std::shared_ptr<engine::Node>& node);
    virtual void wasStuckOnGroundWithHarpoon();
    virtual void catchRegisteredtoShip();
    virtual void linkedEquipmentWasMadeIneffective(EquipmentIds equipmentId);
    virtual void liftedToCage();
    virtual void updateMovingDirectionToRight(bool right);
    virtual void shootBulletType(EquipmentIds equipmentId, const engine::Vec2& position, float angle);
    virtual void meleeHitReceived(bool fromRight, int strength);
    virtual void updateMovementSpeed(float speed);
    virtual void updateMaxSpeed(float speed);
    virtual void switchBodyToRagdollAndApplyRecentBulletForces();
    virtual void updateLegAnimation();
    virtual void updateArmAnimation();
    virtual void electrocutingEnded();
    virtual bool isOnAirForAirShot();
    virtual bool isGroundFrontOfActor();
    virtual bool isGroundUnderLegs();
    virtual bool wasHitOnArmorWithBullet(const std::shared_ptr<Bullet>& bullet);
    virtual void armorDamageDone(int amount);
    virtual void damageDone(int amount);
    virtual void removeDeadBody();
    virtual void updateRotationToCenterOfGravitation();
    virtual void resetPose();
    virtual void updateGroundRisePose(float step);
    virtual void updateGroundHidePose(float step);
    virtual void electrocute();
    virtual void stunActor(StunReasons reason);
    virtual void disableMovingForFrames(float frames);
    virtual void resetGroundLiftoffTimer();
    virtual void actorRisenFromTheGround();
    virtual void showLandingAnimation(float impact);
    virtual bool allowSpriteTint(const std::shared_ptr<engine::Sprite>& sprite);
    virtual void harpoonHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet, int mode);
    virtual void trapPickedUpWithId(EquipmentIds equipmentId);
    virtual void gamePaused();
    virtual void gameResumed();
    virtual void gameEnded();
    virtual void containerSwitched();
    virtual std::vector<engine::Vec2> pointsToTestExplosionHit();
    virtual void spawnFromGroundAtSpawnPoint(const std::shared_ptr<SpawnPoint>& spawnPoint);
    virtual void noiseHeardFromPosition(const engine::Vec2& position);
    virtual void performMeleeAttack(int kind);
    virtual void abortMeleeAttack();
    virtual void touchedEscapeArea();
    virtual void updateBaitOnGound(const std::shared_ptr<Bait>& bait);
    virtual void updateBaitOnGoundToNil();
    virtual void actorHarpooned();
    virtual void changeDefaultFace(FaceTypes face);
    virtual void makeFace(FaceTypes face);
    virtual void finishedMakingFace(const std::shared_ptr<engine::Sprite>& face);
    virtual void startHarpoonHitAnimation(int kind, bool fromRight, float strength);
    virtual void removeActorInstantly();
    virtual void catchOnNetOrTrap();
    virtual void stunEnded();
    virtual void stunInvincibleEnded();
    virtual void setActorGroundHidePoseWithRatio(float ratio);
    virtual void setActorGroundRisePoseWithRatio(float ratio, bool fromDeepHole);
    virtual float actorGroundRiseRatioForOffset(float offset);
    virtual void disappearedToSpawnPosition(const std::shared_ptr<SpawnPoint>& spawnPoint);
    virtual void updateDebugVariables();
    virtual void addJetPack();
    virtual void addLaserSight();
    virtual void armorBroken();
    virtual void netPickedUp();
    virtual void tranquilizerArrowPickedUp();
    virtual void freezerArrowPickedUp();
    virtual void teslaAmmoPickedUp();
    virtual void baitPickedUp(EquipmentIds equipmentId);
    virtual void showMidAirAnimation();
    virtual void bulletHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet);
    virtual void showJumpingAnimation();
    void updateTweenAction(float value, const std::string& key) override;
    virtual void wasHitToHead();
    virtual std::shared_ptr<ChallengeIndicator> giveChallengeIndicator();
    virtual void switchToBallMode();
    virtual void switchFromBallMode();

    // --- identity and links ---
    int32_t actorNumber = 0;
    int32_t actorKind = ActorKindZombie;
    ActorTemplates actorTemplate = ActorTemplateNone;
    ActorSubTypes actorSubType = ActorSubTypeNone;
    b2World* world = nullptr;
    /// The body whose position and velocity stand for the actor; cleared when the hunt destroys it.
    b2Body* mainBody = nullptr;
    std::vector<std::shared_ptr<ActorBodyPart>> bodyParts;
    std::weak_ptr<Actor> nearestEnemy;
    engine::Vec2 nearestEnemyPosition;
    std::shared_ptr<Bait> baitOnGround;
    std::shared_ptr<engine::Node> linkedDisplayNode;
    std::shared_ptr<SpawnPoint> spawnPoint;
    engine::Vec2 spawnPosition;
    bool isInMaskedContainer = false;

    // --- motion ---
    float maxSpeed = 0.0f;
    float speedFactor = 1.0f;
    float effectSpeedFactor = 1.0f;
    float speedLimitScale = 1.0f;
    float baseSpeedScale = 1.0f;
    float waterSpeedLevel = 0.0f;
    float movementSpeed = 0.0f;
    float defaultGravityScale = 1.0f;
    float defaultJumpSpeed = 12.0f;
    float jumpSpeed = 12.0f;
    bool mayJumpWithoutGround = false;
    bool isJumping = false;
    bool hasJumped = false;
    int32_t jumpFrames = 0;
    bool isLandingAnimationPlaying = false;
    float groundLiftoffTimerDefault = 6.0f;
    float groundLiftoffTimer = 0.0f;
    bool isGroundLiftoffTimerRunning = false;
    int32_t groundMaterial = 0;
    bool isMovingDisabled = false;
    float movingDisabledFrames = 0.0f;
    float baseRotationOffset = 0.0f;
    /// The main body's vertical speed before this frame's step (landing impact).
    float verticalSpeedBeforeStep = 0.0f;
    /// Seconds in the air, and seconds since the last jump (below 10): the second value each jump resets.
    float airTime = 0.0f;
    float timeSinceJump = 0.0f;
    bool isInMidAirPose = false;
    bool isMovingAtMaxSpeed = false;
    bool isSwimming = false;

    // --- looks ---
    float baseScaleX = 1.0f;
    bool facingRight = true;
    float turnRatio = 1.0f;
    bool isTurning = false;
    float spriteOffsetYFromRunning = 0.0f;
    float spriteOffsetYFromJumpingAndLanding = 0.0f;
    float spriteOffsetYFromHeight = 0.0f;
    float currentHeightRatio = 1.0f;
    float targetHeightRatio = 1.0f;
    /// The actor's outline relative to its position, pixels.
    engine::Rect actorRect;
    std::array<float, 4> tintColor{0.1f, 0.1f, 0.7f, 0.0f};
    engine::GLProgramState* tintShaderState = nullptr;
    static const char* const kTintFragmentShader;
    std::shared_ptr<engine::Sprite> stunContainer;
    std::array<std::shared_ptr<engine::Sprite>, 3> stunStars;

    // --- water ---
    bool levelHasWater = false;
    float waterSurfaceY = 0.0f;
    bool isInWater = false;
    bool isWaterStateKnown = false;
    /// Set at each crossing of the surface; the body pass reads and clears it for the splash.
    bool waterSurfaceCrossed = false;
    b2Vec2 velocityAtWaterCrossing{0.0f, 0.0f};
    bool isMysterious = false;
    bool isLiftedToCage = false;
    bool isStationaryLevel = false;

    // --- fields the humanoid and its subclasses use ---
    bool isUnarmed = false;
    bool harpoonAlwaysSticks = false;
    float previousMovementSpeed = 0.0f;
    float sameDirectionFrames = 0.0f;
    bool isMeleeAttacking = false;
    bool hasRecoveredFromMelee = false;
    bool abortsMeleeWhenHit = true;
    bool runningVariant = false;
    bool walksNormallyInWater = false;
    std::shared_ptr<engine::Node> bobDampingNode;
    float legFriction = 1.0f;
    /// How fast the arms follow their targets (0.1 slow, 1 at once); the humanoid hands it to both arm chains.
    float armIKSmoothing = 1.0f;
    int32_t tranquilizerDartCount = 0;
    /// Relative to the actor.
    engine::Vec2 harpoonHitPoint;
    /// 1 from the faced side, 0 from behind, 2 held without sticking.
    int32_t harpoonHitSide = 0;
    bool isHarpoonStuck = false;
    bool isHarpoonStuckDeep = false;
    bool isHarpoonStuckGently = false;
    bool isHeldByHarpoon = false;
    float harpoonHitStrength = 0.0f;
    bool harpoonHitFromRight = false;
    /// Set by a harpoon hit that holds the actor; the body pass ties the ropes and the harpoon after the step.
    bool harpoonRopePending = false;
    bool harpoonStickPending = false;
    bool harpoonInHead = false;
    bool harpoonInBody = false;
    /// Pixels from the torso body's centre to where the harpoon went in.
    engine::Vec2 harpoonBodyOffset;
    /// This actor's place among those the harpoon pierced, from 1.
    int32_t harpoonPierceOrder = 0;

    // --- hit points, armour and status ---
    int32_t maxHitPoints = 20;
    int32_t hitPoints = 20;
    int32_t armorPoints = 0;
    /// The player's health bar shows armorPoints against it.
    int32_t maxArmorPoints = 0;
    bool isArmorBroken = false;
    bool hasArmor = false;
    bool hasPermanentHeadArmor = false;
    /// Armour at or below the head line that never wears off; the body set-ups' lower-body armour.
    bool hasPermanentBodyArmor = false;
    /// 12 stops the projectile when the armour breaks.
    int32_t armorType = 0;
    bool isStunned = false;
    float stunFramesLeft = 0.0f;
    float stunCooldownFrames = 0.0f;
    bool isStunInvincible = false;
    int32_t stunInvincibleFrames = 0;
    bool isImmobilized = false;
    bool isCaught = false;
    /// The gear that hit or caught the actor last (freezer, tesla, harpoon, bullet, net, trap; 5 for asleep,
    /// the tranquilliser's id); -1 while nothing did. The catch's challenge score goes by it.
    int32_t catchType = -1;
    bool isElectrocuted = false;
    bool showsElectrocutedLook = false;
    bool hasFrozenLook = false;
    bool isHarpooned = false;
    bool isCaughtOnNetOrTrap = false;
    bool isDead = false;
    /// On its way out of the hunt though not yet dead: the player's aim passes over it.
    bool isDying = false;
    bool isDecayed = false;
    bool isInCageFinalPosition = false;
    float decayDelay = 4.0f;
    bool isPlutoniumZombie = false;
    bool vanishesWhenHit = false;
    bool wasCaughtByHit = false;
    bool isInBallMode = false;
    /// Contact points above this height over the actor's position hit the head (pixels).
    float headLineY = 0.0f;
    /// The centre of the leg circle below the actor's origin (pixels, negative).
    float legCircleCenterY = 0.0f;

    // --- spawning from the ground ---
    bool isSpawning = false;
    bool isRisingFromGround = false;
    float groundPoseRatio = 0.0f;

    // --- humanoid geometry and ragdoll links ---
    float torsoBaseOffsetY = 0.0f;
    float ragdollMass = 0.0f;
    b2Body* attachedBody = nullptr;
    void* ridingObject = nullptr;

    // --- lists kept for the scene, the level and the subclasses ---
    std::vector<std::shared_ptr<LevelActionArea>> actionAreas;
    std::vector<std::shared_ptr<LevelActionArea>> actionAreasTouched;
    std::vector<std::shared_ptr<SpawnPoint>> knownSpawnPoints;
    std::vector<std::weak_ptr<Actor>> relatedActors;
    std::vector<std::shared_ptr<engine::EventListener>> attachedListeners;

    // --- harpoon ropes ---
    std::vector<std::shared_ptr<HarpoonRopeJointData>> harpoonRopes;
    /// The rope that is shortened (a distance joint with a maximum length).
    b2DistanceJoint* currentRopeJoint = nullptr;
    std::shared_ptr<Bullet> stuckHarpoon;
    bool fastRopeShrink = false;

    // --- kept for the body pass and the catch work ---
    bool armorBrokeThisStep = false;
    bool wingsBrokeThisStep = false;
    std::vector<std::weak_ptr<Actor>> catchGroup;
    bool harpoonCatchPending = false;
    bool isReeledToShip = false;
    b2DistanceJoint* cageRopeJoint = nullptr;
    float cageLiftTime = 0.0f;
    bool catchRegistered = false;
    /// The level counted this actor as caught; each actor counts once however often its catch is reported.
    bool catchCounted = false;
    b2Body* trapBody = nullptr;
    CapturingNet* net = nullptr;
    /// Set by the hunt's removal request; the body pass destroys the actor's bodies after the step.
    bool removalRequested = false;

    // --- roles the zombie's behaviour drives ---
    /// Walk this frame; cleared near the start of every frame's behaviour.
    bool wantsToMove = false;
    /// The running speed applies.
    bool isRunning = false;
    bool jumpRequested = false;
    bool jumpForceApplied = false;
    /// Put to sleep by tranquillisers.
    bool isAsleep = false;
    /// 1 awake; darts drain it and 0 puts the actor to sleep.
    float wakefulness = 1.0f;
    /// Frames (scaled by the frame-rate ratio) spent caught or harpooned, not stunned; the zombie's tick counts
    /// it and the hunt camera stops looking at a zombie held too long.
    float capturedTime = 0.0f;
    /// A sleeping actor that leaves the hunt as caught.
    bool caughtAsleep = false;
    bool atCliff = false;
    bool cliffTowardsRight = false;
    bool onRoofLanding = false;
    bool inRoofArea = false;
    bool roofEdgeOnRight = false;
    engine::Vec2 roofEdge;
    /// Set by bush action areas; a still actor in a bush is hard to see.
    bool isInBush = false;
    /// How far above its position an actor is looked at.
    float sightTargetOffsetY = 0.0f;
    /// Mysterious zombies: a harpoon hit clears the flag and sets the delay (whole frames at 60 per second);
    /// the zombie's tick plays the hit sound once the delay has run out.
    bool hitSoundPlayed = true;
    int32_t hitSoundDelay = 0;

protected:
    Actor() = default;
    /// Sets the velocity of every non-static body, waking it for a non-zero one.
    void setVelocityOfEveryBody(const b2Vec2& velocity);
    void moveBodiesTo(const engine::Vec2& position, bool teleport);
    /// Takes every armour point at once (freezer, tesla).
    void breakArmorCompletely();

private:
    void updateWater();
    void updateStunStars();
    void updateTurn();
    void updateHarpoonRopes();
};
