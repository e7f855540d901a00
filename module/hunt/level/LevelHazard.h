#pragma once
// An animal hazard node carried as body user data, paused and resumed with the hunt.

#include "engine/render/Sprite.h"
#include "module/hunt/level/HazardKinds.h"
#include "module/hunt/level/HazardMovementTypes.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class ActionAreaCliff;
class Bait;
class ChallengeIndicator;
class LevelInfo;
class Zombie;

class LevelHazard : public QVBase<engine::Sprite> {
public:
    /// Answers -1.
    int priority() const { return -1; }
    void updatePlayerPosition(const engine::Vec2& position) { playerPosition = position; }
    void updateProjectedPlayerPosition(const engine::Vec2& velocity) { playerVelocity = velocity; }
    bool playerTouchedHazard();
    bool hasZombieOnBack() const { return rider != nullptr; }
    void putZombieOnBack(const std::shared_ptr<Zombie>& zombie);
    engine::Vec2 riderPosition() const;
    void updateToRiderPosition(const engine::Vec2& position);
    void teleportToRiderPosition();
    void spawningFromGroundWithZombiePosition(const engine::Vec2& position);
    void spawnedFromTheGround() { risingFromGround = false; }
    void notSpawningFromGroundAnymore() { risingFromGround = false; }
    void riderUpdatedMovingDirection(bool right) { riderMovingRight = right; }
    void updateDirectionInstantly(bool right);
    void zombiePaniced();
    void zombieWarlike() { riderWarlike = true; }
    void zombieCaught();
    void killHazardAfterZombieCaught() { killed = true; }
    void chasePlayer() { chasingPlayer = true; }
    void electrocutingEnded() { electrocuted = false; }
    void updateBaitOnGround(const std::shared_ptr<Bait>& bait);
    void baitRemoved();
    void runAwayFromLevel();
    void jellyFishWasThrown(const b2Vec2& velocity);
    void hazardScared();
    bool isScared() const;
    void gotHitByHarpoonAtWorldPosition(const engine::Vec2& point);
    void playDeathSound();
    void jump();
    bool canSeePlayer();
    void playWolfGrowlingSound();
    std::shared_ptr<engine::Sprite> getFrontOfZombieSprite() const { return frontSprite; }
    void showActiveChallengeIcon();
    void removeChallengeIndicator();
    void addPossibleChallengeAnimationToHud();
    void removeFromWorld();
    void showAttackAnimation() {}

    std::vector<std::string> tentacleFrameNames;
    int32_t tentacleFrameCount = 8;
    /// Seconds.
    float pigSurgeTimer = 1.0f;
    float pigKeepDistance = 800.0f;
    float pigSpeed = 12.0f;
    float pigFarFactor = 1.0f;
    float pigNearFactor = 1.0f;
    bool pigSurgeArmed = false;
    float pigJumpDelay = 0.0f;
    float pigHeadBlend = 0.0f;
    float waterLevel = 0.0f;
    engine::Vec2 lastPosition;
    bool hasLastPosition = false;
    float strandedFrames = 0.0f;
    float bestTargetDistance = 10000.0f;
    float noProgressTime = 0.0f;
    bool risingFromGround = false;
    bool hasBaitTarget = false;
    bool runningAway = false;
    bool chasingPlayer = false;
    bool riderOnBack = false;
    bool thrown = false;
    bool riderPanicked = false;
    bool riderWarlike = false;
    std::shared_ptr<engine::Sprite> jellyBodySprite;
    std::shared_ptr<engine::Sprite> jellyTailSprite;
    std::array<std::shared_ptr<engine::Sprite>, 4> tentacleHolders;
    std::array<std::shared_ptr<engine::Sprite>, 4> tentacleSprites;
    std::shared_ptr<engine::Sprite> mainSprite;
    /// Shark head, wolf or pig head, jellyfish membrane.
    std::shared_ptr<engine::Sprite> frontSprite;
    std::shared_ptr<engine::Sprite> lightningHolder;
    std::shared_ptr<Bait> baitTarget;
    std::shared_ptr<Bait> carriedBait;
    engine::Vec2 mainSpriteBasePosition;
    bool landingBobActive = false;
    bool runAnimationAllowed = false;
    bool jumpAnimationActive = false;
    float jumpAnimationProgress = 0.0f;
    float landingBobProgress = 0.0f;
    float bobOffsetY = 0.0f;
    float stuckFrames = 0.0f;
    float lastX = 0.0f;
    engine::Vec2 areaStart;
    engine::Vec2 areaEnd;
    engine::Vec2 flightTarget;
    bool nextTargetIsEnd = false;
    float runPhase = 0.0f;
    /// Metres per second.
    float maxSpeed = 0.0f;
    float acceleration = 0.0f;
    float animationPhase = 0.0f;
    float crawlPhase = 0.0f;
    float turnProgress = 0.0f;
    float rideTime = 0.0f;
    bool facingRight = false;
    bool removedFromWorld = false;
    int32_t currentFrame = 0;
    int32_t currentFrameAlt = 0;
    bool active = false;
    bool turning = false;
    std::vector<std::shared_ptr<ActionAreaCliff>> cliffAreas;
    engine::Vec2 playerPosition;
    engine::Vec2 playerVelocity;
    bool runToRight = false;
    b2World* world = nullptr;
    float bodyRadius = 0.0f;
    bool passFlag = false;
    bool jumpCooldownActive = false;
    float jumpCooldownFrames = 0.0f;
    float jumpStrength = 0.0f;
    float riderHeight = 0.0f;
    float shakePhase = 0.0f;
    float lightningTimer = 0.0f;
    float colourFlashTimer = 0.0f;
    int32_t hostileVariant = 0;
    std::shared_ptr<ChallengeIndicator> challengeIndicator;
    float colourFlashToggle = 0.0f;
    bool growled = false;
    bool collisionsOff = false;
    std::shared_ptr<engine::Sprite> frontHolder;
    engine::Vec2 riderPositionTarget;
    engine::Vec2 swimStart;
    engine::Vec2 swimTarget;
    engine::Vec2 swimNextTarget;
    float pulseTime = 0.0f;
    float pulseDuration = 0.0f;
    bool swimTargetsReady = false;
    bool swimRight = false;
    bool riderMovingRight = false;
    float mouthOpenTime = 0.0f;
    bool mouthClosed = true;
    float smokeTimer = 0.0f;
    std::shared_ptr<engine::Sprite> flamePoint;
    engine::Vec2 lastSmokePoint;
    std::shared_ptr<LevelInfo> levelInfo;
    float pigRunPhase = 0.0f;
    /// Seconds; -1 when not scared.
    float scaredTime = -1.0f;
    bool littleBoss = false;
    int32_t jumpsSinceGround = 0;
    b2Body* body = nullptr;
    b2Body* hitBody = nullptr;
    engine::Rect touchRect;
    bool electrocuted = false;
    bool removeOutsideLevel = false;
    bool finished = false;
    bool killed = false;
    bool flippedRight = false;
    /// A HazardKinds value.
    int32_t kind = HazardKindFlyer;
    /// A HazardMovementTypes value.
    int32_t movementType = HazardMovementCirclingFlyer;
    int32_t starfishColour = 0;
    float aliveFrames = 0.0f;
    /// Seconds; -1 is unlimited.
    float lifetime = -1.0f;
    bool riderHeld = false;
    std::shared_ptr<Zombie> rider;

protected:
    LevelHazard() = default;
};
