#pragma once
// A projectile of the player's guns and of the flying tesla trap: harpoons with their rope, darts, net, bomb,
// tesla and freezer balls, one class chosen by the weapon id. It flies, stalls, ages, sticks and draws its
// lightning itself; the contact dispatch marks its hits and the scene's body pass removes it after the step.

#include "engine/render/Sprite.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

class Actor;
class Bait;
class Balloon;
class RopeDrawData;

class Bullet : public QVBase<engine::Sprite> {
public:
    /// The shot of the gun (0 to 10) or a flying tesla trap's ball (21, a tesla ball at 20 metres per second) at
    /// the pixel position along the angle (radians), at the record's speed; the charge ratio (0 to 1) sets the
    /// harpoons' and the tesla ball's strength. Empty for any other id or when its picture cannot be made.
    static std::shared_ptr<Bullet> createWithWorld(b2World* world, EquipmentIds weaponId, float chargeRatio,
                                                   const engine::Vec2& position, float angle,
                                                   const std::shared_ptr<Actor>& shooter, bool waterPresent,
                                                   float waterSurfaceY);
    ~Bullet() override;

    bool init() override;
    void update(float dt) override;

    /// Spent: the flight properties end and the shaft meets only ground, scenery and items.
    void bulletHit();
    /// On the first contact only: the flight properties end.
    void bulletHitFirstObject();
    /// Bounce of a projectile not yet spent; under 100 pixels per second it is spent.
    void bounceFromSurface();
    /// Hangs loosely in an actor for 15 to 50 frames.
    void stuckGentlyToActor();
    void harpoonStuck();
    /// The flying picture returns two frames later.
    void harpoonUnstuck();
    /// The first target stops the ball dead and makes it collide with nothing; later ones extend the chain.
    void addElectrocuteTarget(const std::shared_ptr<engine::Node>& target);
    engine::Vec2 lastElectrocuteTargetPosition() const;
    void electrocutingEnded();
    /// Off hides the light; on shows it for three calls and hides it for six.
    void blinkHomingLight(bool on);
    void clearHomingTarget();
    /// The net's opening: its larger circles take over the collisions after 6 and 12 frames.
    void bulletAdvanceFrame();
    void transformBullet();
    /// The tesla ball's speed and horizontal damping by the charge.
    void updateBulletWithChargeRatio(float ratio);
    void updateInitialSpeed(float speed, float angle);
    /// A harpoon's flight: 1 flies straight at the launch speed without gravity, 0 leaves it to gravity.
    void updatePropertiesWithLifeTimeRatio(float ratio);
    void updateHarpoonGravityScale();
    /// Asks for the rope to be drawn once, at the next update, from the gun to the harpoon.
    void drawRopeFromPoint(const engine::Vec2& from, const engine::Vec2& to);
    void removeRope();
    /// The rope shrinks into the point and goes.
    void removeRopeWithScaleToPosition(const engine::Vec2& point);
    /// Makes the rope container under the parent, hidden until drawn.
    void configureRopeContainer(const std::shared_ptr<engine::Sprite>& parent);
    /// count + 1 segments; the last is drawn only to the harpoon and starts hidden.
    void configureRopeWithTotalRopePieceCount(int count, float pieceLength);
    /// Water damping of a rope body below the surface.
    void updateWaterStatusForRopeBody(b2Body* ropeBody);
    void makeBulletIneffective();
    void unstuckFromActor();
    /// True for the harpoon guns 0, 1, 2 and 10.
    static bool isHarpoon(int weaponId);
    /// True for the dart guns: the tranquilizer, the freezer and the mysterious tranquilizer.
    static bool isDart(int weaponId);

    /// Frames; the age stops counting here.
    static constexpr float kMaxAge = 1000.0f;

    // --- timers and the net's opening ---
    /// Seconds between two drawings of the ball's flicker and of the chain.
    float teslaFlickerTimer = 0.0f;
    float chainFlickerTimer = 0.0f;
    int32_t homingBlinkCounter = 0;
    b2World* world = nullptr;
    /// Frames since the net left the gun, and its opening stage.
    float netOpenFrames = 0.0f;
    int32_t netStage = 0;
    /// A harpoon's body after its hit is set once.
    bool afterHitApplied = false;
    std::shared_ptr<engine::Sprite> flickerContainer;
    std::shared_ptr<engine::Sprite> chainContainer;
    /// Radians and metres per second of the launch.
    float angle = 0.0f;
    float initialSpeed = 0.0f;
    float startScale = 1.0f;
    float endScale = 1.0f;
    /// The harpoon's massive tip, which meets nothing.
    b2Fixture* harpoonTip = nullptr;
    /// The fixture that collides: a harpoon's shaft, a dart's, the bomb's or the ball's circle, the net's smallest.
    b2Fixture* harpoonShaft = nullptr;
    /// Radius 0.3, 0.8 and 1.2 metres.
    b2Fixture* netCircles[3] = {nullptr, nullptr, nullptr};
    std::shared_ptr<engine::Sprite> stuckSprite;
    /// Frames until the flying picture shows again.
    float revealTimer = 0.0f;
    float gentleStickTimer = 0.0f;
    /// A gentle stick to an actor; the joint belongs to the world.
    b2Joint* gentleStickJoint = nullptr;
    /// Consecutive frames below the stall speed.
    float slowFrames = 0.0f;
    /// A harpoon's gravity scale is their product: half under water, and growing as the life-time ratio falls.
    float gravityFactor = 1.0f;
    float gravityRatio = 1.0f;
    bool waterSeen = false;
    bool underwater = false;
    float ageAtHit = 0.0f;
    bool stuckGently = false;
    float bounceTimer = 0.0f;
    bool bounced = false;
    /// The harpoon record calls it a harpoon.
    bool harpoonMarked = false;
    bool isNet = false;
    bool stretchWithSpeed = true;
    /// The record's net flag. How many zombies a net holds is the net's own count, not the shot's.
    bool isNetShot = false;
    /// The strength at creation; damage is lowered as the shot does its damage.
    int32_t initialHitPower = 1;
    float recordScale = 1.0f;
    std::shared_ptr<engine::Sprite> projectileSprite;
    /// The freezer dart's blinking light, a child of its picture.
    std::shared_ptr<engine::Sprite> homingLight;

    int32_t weaponId = EquipmentIdNone;
    /// Cleared when the hunt destroys the body.
    b2Body* body = nullptr;
    bool removed = false;
    /// A harpoon (0, 1, 2 and 10): rope, stick and reel.
    bool hasRope = false;
    /// The shot's strength: armour, level objects, the dart's dose, the chain's length.
    int32_t damage = 1;
    int32_t piercePower = 1;
    bool hasHit = false;
    bool firstObjectHit = false;
    bool isStuck = false;
    bool stopped = false;
    bool stuckInGround = false;
    float stuckAngle = 0.0f;
    int32_t hitMaterial = 0;
    /// Frames flown, up to kMaxAge.
    float lifeFrames = 0.0f;
    int32_t piercedCount = 0;
    int32_t maxPierced = 5;
    Bait* harpoonedBait = nullptr;
    /// A flying tesla trap's ball.
    bool fromTrap = false;
    bool hitActor = false;
    /// The shot crossed the water surface this frame, at this velocity.
    bool splashPending = false;
    b2Vec2 splashSpeed{0.0f, 0.0f};
    /// The tesla ball's horizontal damping per frame.
    float airDrag = 1.0f;
    bool netCaughtSomething = false;
    bool isElectrocuting = false;
    /// The ball has had a first electrocution target.
    bool hasShockedTarget = false;
    std::vector<std::weak_ptr<engine::Node>> electrocuteTargets;
    /// Frames the chain waits: 10 after each new target, 60 for the final shock; counted down by update.
    float shockDelay = 0.0f;
    bool shockSoundPlayed = false;
    bool multiCatchShown = false;
    bool registeredAsFreezer = false;
    float homingDelay = 0.0f;
    std::weak_ptr<engine::Node> homingTarget;
    std::weak_ptr<Actor> shooter;
    bool isReelingIn = false;
    std::shared_ptr<Actor> stuckActor;
    int32_t teslaTargetCount = 0;
    engine::Vec2 hitPoint;
    bool passesThrough = false;
    int32_t passThroughLeft = 0;
    int32_t passThroughStart = 0;
    bool sticksAtHitPoint = false;
    /// The rope's segments, one per rope body and one to the harpoon.
    std::vector<std::shared_ptr<RopeDrawData>> ropePieces;
    std::shared_ptr<engine::Sprite> ropeContainer;
    int32_t ropePieceCount = 0;
    /// Pixels.
    float ropePieceLength = 0.0f;
    int32_t ropeSubPieceCount = 4;
    bool ropeDrawRequested = false;
    engine::Vec2 ropeStart;
    engine::Vec2 ropeEnd;
    bool ropeSlowed = false;
    bool mysteriousLevel = false;
    std::shared_ptr<Balloon> balloon;
    /// The actors the shot is linked to; told when it is made ineffective or sticks in the ground.
    std::vector<std::weak_ptr<Actor>> linkedActors;

    // --- a stuck harpoon's joints, reel and return, kept by the scene's body pass ---
    /// The zombies this harpoon caught, in the order they were tied to it.
    std::vector<std::weak_ptr<Actor>> caughtActors;
    float pierceWait = 0.0f;
    int32_t removedPieces = 0;
    b2Joint* groundWeld = nullptr;
    b2Joint* baitWeld = nullptr;
    b2Joint* headJoint = nullptr;
    b2Joint* bodyJoint = nullptr;
    bool inHead = false;
    bool inBody = false;
    float stuckTime = 0.0f;
    float pullTime = 0.0f;
    bool missed = false;
    float returnTime = 0.0f;
    bool lifeLimited = false;
    float lifeLeft = 0.0f;
    /// 1 after the shot, falling by 0.05 a frame; drives a harpoon's flight.
    float lifeTimeRatio = 0.0f;
    float hitFrame = -1.0f;
    bool isReelingBack = false;
    float reelBackProgress = 0.0f;
    b2Vec2 savedPosition{0.0f, 0.0f};
    /// The harpoon item's balloon feature, read at the shot.
    bool liftsWithBalloon = false;
    bool balloonPending = false;
    float balloonCountdown = 0.0f;
    bool balloonAttached = false;
    bool balloonLiftUnderWay = false;
    /// The cage ship's hook while the rope hangs on it.
    std::weak_ptr<engine::Node> cageHook;
    bool attachedToCage = false;
    bool waterPresent = false;
    /// Pixels.
    float waterSurfaceY = 0.0f;

protected:
    Bullet() = default;

private:
    bool initWithWorld(b2World* physicsWorld, EquipmentIds weapon, float chargeRatio, const engine::Vec2& position,
                       float launchAngle, const std::shared_ptr<Actor>& owner, bool water, float surfaceY);
    void makeBody(const engine::Vec2& position, float speed);
    void updateWater();
    void updateTeslaFlicker(float ratio);
    void checkStall();
    void drawChain(float ratio);
    void drawRope();

    /// The record's picture of a stuck harpoon.
    std::string stuckFrameName;
};
