#pragma once
// An animal of a hunt level that is neither a zombie nor the player: snakes and crabs, bats, pelicans, owls,
// pigeons and the christmas flyer, jellyfish, sharks, starfish, wolves, the mysterious pig and the boss wolf.
// It moves its own body each frame (LevelHazardFrame.cpp, LevelHazardSwimming.cpp, LevelHazardRunners.cpp);
// the level tests it against the player and removes it; the contact dispatch kills or scares it.

#include "engine/render/Sprite.h"
#include "module/data/tables/WorldThemes.h"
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
    using CliffAreas = std::vector<std::shared_ptr<ActionAreaCliff>>;

    // --- factories: empty when the sprite cannot be made ---
    static std::shared_ptr<LevelHazard> create();
    static std::shared_ptr<LevelHazard> createCrawlingHazardWithWorld(b2World* world, const engine::Vec2& position,
                                                                      WorldThemes theme, const CliffAreas& cliffs);
    static std::shared_ptr<LevelHazard> createJellyFishHazardWithWorld(b2World* world, const engine::Vec2& position,
                                                                       WorldThemes theme, float waterLevel,
                                                                       bool littleBoss);
    static std::shared_ptr<LevelHazard> createSharkHazardWithWorld(b2World* world, const engine::Vec2& position,
                                                                   WorldThemes theme, float waterLevel, bool littleBoss);
    static std::shared_ptr<LevelHazard> createHostileHazardWithWorld(b2World* world, const engine::Vec2& position,
                                                                     WorldThemes theme, const CliffAreas& cliffs,
                                                                     bool littleBoss);
    static std::shared_ptr<LevelHazard> createHostileMysteriousHazardWithWorld(b2World* world,
                                                                               const engine::Vec2& position,
                                                                               WorldThemes theme,
                                                                               const CliffAreas& cliffs);
    static std::shared_ptr<LevelHazard> createHostileHazardBoss(b2World* world, const engine::Vec2& position,
                                                                WorldThemes theme, const CliffAreas& cliffs);
    /// The float and the theme are not used.
    static std::shared_ptr<LevelHazard> createStarFishWithWorld(b2World* world, const engine::Vec2& position,
                                                                WorldThemes theme, float unused, int colour,
                                                                bool littleBoss);
    static std::shared_ptr<LevelHazard> createFlyingHazardWithWorld(b2World* world, const engine::Vec2& position,
                                                                    WorldThemes theme);
    static std::shared_ptr<LevelHazard> createCirclingFlyingHazardWithWorld(b2World* world, const engine::Rect& area,
                                                                            WorldThemes theme);
    static std::shared_ptr<LevelHazard> createPassingByFlyingHazardWithWorld(b2World* world, const engine::Vec2& start,
                                                                             const engine::Vec2& target,
                                                                             WorldThemes theme, bool notFirst);
    /// The owl boss (the cliff areas are not used).
    static std::shared_ptr<LevelHazard> createCirclingFlyingHazardBoss(b2World* world, const engine::Vec2& position,
                                                                       WorldThemes theme, const CliffAreas& cliffs,
                                                                       bool littleBoss);

    ~LevelHazard() override;
    /// The common set-up: the empty picture, facing right, active, the update at priority -1, the spark holder
    /// and the challenge pointer.
    bool init() override;
    bool initCrawlingHazardWithWorld(b2World* world, const engine::Vec2& position, WorldThemes theme,
                                     const CliffAreas& cliffs);
    bool initJellyFishHazardWithWorld(b2World* world, const engine::Vec2& position, float water, bool boss);
    bool initSharkHazardWithWorld(b2World* world, const engine::Vec2& position, float water, bool boss);
    bool initHostileHazardWithWorld(b2World* world, const engine::Vec2& position, const CliffAreas& cliffs, bool boss);
    bool initHostileMysteriousHazardWithWorld(b2World* world, const engine::Vec2& position, const CliffAreas& cliffs);
    bool initHostileHazardBoss(b2World* world, const engine::Vec2& position, const CliffAreas& cliffs);
    bool initStartFishHazardWithWorld(b2World* world, const engine::Vec2& position, int colour, bool boss);
    bool initFlyingHazardWithWorld(b2World* world, const engine::Vec2& position, WorldThemes theme);
    bool initCirclingFlyingHazardWithWorld(b2World* world, const engine::Rect& area, WorldThemes theme);
    bool initPassingByFlyingHazardWithWorld(b2World* world, const engine::Vec2& start, const engine::Vec2& target,
                                            WorldThemes theme, bool notFirst);
    bool initPassingByFlyingHazardBoss(b2World* world, const engine::Vec2& position, WorldThemes theme, bool boss);

    /// Answers -1.
    int priority() const { return -1; }
    /// The frame: common steps, the branch of the movement type, electrocution effects.
    void update(float dt) override;

    // --- operations other pieces call ---
    void updatePlayerPosition(const engine::Vec2& position) { playerPosition = position; }
    void updateProjectedPlayerPosition(const engine::Vec2& velocity) { playerVelocity = velocity; }
    /// Closes a shark's open mouth; always true.
    bool playerTouchedHazard();
    void putZombieOnBack(const std::shared_ptr<Zombie>& zombie);
    bool hasZombieOnBack() const { return riderOnBack; }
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
    /// The rider was caught: the mount waits a second and runs.
    void zombieCaught();
    void killHazardAfterZombieCaught() { killed = true; }
    void chasePlayer() { chasingPlayer = true; }
    void electrocutingEnded() { electrocuted = false; }
    void updateBaitOnGround(const std::shared_ptr<Bait>& bait);
    void baitRemoved();
    /// A ridden runner runs away from the player, a riderless one toward it; the pig always right.
    void runAwayFromLevel();
    void jellyFishWasThrown(const b2Vec2& velocity);
    void hazardScared();
    /// The scare time left as a share of the whole.
    float isScared() const;
    void gotHitByHarpoonAtWorldPosition(const engine::Vec2& point);
    void playDeathSound();
    /// Nothing during the cooldown; otherwise an upward push of `jumpStrength` x 15 m/s.
    void jump();
    /// Within 600 px with no ground, breakable object or obstacle between.
    bool canSeePlayer();
    void playWolfGrowlingSound();
    void resetWolfSprite();
    std::shared_ptr<engine::Sprite> getFrontOfZombieSprite() const { return frontHolder; }
    void showActiveChallengeIcon();
    void removeChallengeIndicator();
    void addPossibleChallengeAnimationToHud();
    /// Once: destroys the bodies; a killed hazard shrinks away and counts for the challenge, any other leaves.
    void removeFromWorld();
    void showAttackAnimation() {}

    // --- ground probes ---
    bool isGroundUnderLegsWithDebug(bool draw);
    bool isGroundUnderLegs() { return isGroundUnderLegsWithDebug(false); }
    bool isGroundFrontOfHazard();
    bool isInsideGround();

    // --- swimmers ---
    void calculateSwimTargets(bool keepDirection);
    engine::Vec2 calculateRandomSwimTarget(const engine::Vec2& from, bool right);
    struct SwimProbe {
        engine::Vec2 point;
        bool usable = false;
    };
    /// Turns one probe (its hit, if any) into a reachable point.
    SwimProbe checkSwimPath(const engine::Vec2& start, const engine::Vec2& end, bool hit, const engine::Vec2& hitPoint);
    bool isPlayerFrontOfShark();
    void animateSharkMouthOpen();
    void animateSharkMouthClosed();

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
    /// The water surface of a swimmer.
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
    /// Metres per second per frame.
    float acceleration = 0.0f;
    float animationPhase = 0.0f;
    float crawlPhase = 0.0f;
    float turnProgress = 0.0f;
    /// Frames.
    float rideTime = 0.0f;
    bool facingRight = false;
    bool removedFromWorld = false;
    int32_t currentFrame = 0;
    int32_t currentFrameAlt = 0;
    bool active = false;
    bool turning = false;
    CliffAreas cliffAreas;
    engine::Vec2 playerPosition;
    /// Pixels per second.
    engine::Vec2 playerVelocity;
    /// Told with the position each frame: a little-boss jellyfish does not chase a stunned player.
    bool playerStunned = false;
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
    /// The pig's node drawn in front of its rider.
    std::shared_ptr<engine::Sprite> frontHolder;
    engine::Vec2 riderPositionTarget;
    engine::Vec2 swimStart;
    engine::Vec2 swimTarget;
    engine::Vec2 swimNextTarget;
    /// Jellyfish pulse, seconds and pixels.
    float pulseElapsed = 0.0f;
    float pulseDuration = 0.0f;
    float contractDuration = 0.0f;
    float relaxDuration = 0.0f;
    float contracting = 0.0f;
    float bobFrom = 0.0f;
    float bobTo = 0.0f;
    float bobSpan = 0.0f;
    float bobOffset = 0.0f;
    bool swimTargetsReady = false;
    bool swimRight = false;
    bool riderMovingRight = false;
    /// Seconds.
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
    /// Flyers and starfish: a second body at the drawn position, hit by bullets.
    b2Body* hitBody = nullptr;
    /// Around the position; tested against the player.
    engine::Rect touchRect;
    bool electrocuted = false;
    bool removeOutsideLevel = false;
    bool finished = false;
    bool killed = false;
    bool flippedRight = false;
    /// A HazardKinds value.
    int32_t kind = HazardKindBat;
    /// A HazardMovementTypes value.
    int32_t movementType = HazardMovementCirclingFlyer;
    int32_t starfishColour = 0;
    /// Frames, counted while below 10000.
    float aliveFrames = 0.0f;
    /// Seconds; -1 is unlimited.
    float lifetime = -1.0f;
    bool riderHeld = false;
    std::shared_ptr<Zombie> rider;

protected:
    LevelHazard();

private:
    /// The body of the kind at the position with its fixtures, filter and user data.
    b2Body* makeBody(const engine::Vec2& position, float gravityScale);
    void addCircle(b2Body* target, float radius, const b2Vec2& centre, float friction, float density);
    /// Shows the challenge pointer when a hazard challenge wants one, else drops it.
    void offerChallengeIcon();
    void finishFlyerSetUp(const engine::Vec2& position, WorldThemes theme, bool boss, float speed);
    void addFlyerPictures(bool boss);
    bool prepareSwimmer();

    void frameSteps(float dt);
    void runTurn(float k);
    void faceVelocity(float vx);
    void flyerBranch();
    void christmasExhaust();
    void crawlerBranch();
    void starfishBranch();
    void electrocutionEffects();
    bool cliffAhead();
    /// The water steps; true when the swim branch should be skipped.
    bool waterSteps(float dt);
    void jellyfishBranch(float dt);
    void sharkBranch(float dt);
    float swimPathParameter(float dt, bool keepDirectionAtTarget);
    void runnerBranch(float dt);
    void bossRunnerBranch();
    bool wantsJumpAtPlayer(float threshold);
    /// The lift a runner gets while on the ground; `grounded` is this frame's answer of isGroundUnderLegs.
    void groundPush(bool grounded);
    void runnerTurn();
    void landingSquash(float step, float k);
    void jumpTilt();
    /// Stops the jump picture once it has run.
    void advanceJumpAnimation(float step);
    /// The wolf's set-up, shared by the boss wolf: its kind, pictures, body and facing.
    void setUpWolf(b2World* physics, const engine::Vec2& position, const CliffAreas& cliffs, bool boss);
    void runnerPictures(bool bossFrames);
    void pigPictures();
    void holdCarriedBait();
};
