#pragma once
// A projectile of the player's guns: harpoons with their rope, darts, bomb, tesla and freezer balls.
// The contact dispatch only marks it; the scene's body pass moves, removes and destroys it after the step.

#include "engine/render/Sprite.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

class Actor;
class Bait;
class Balloon;
class RopeDrawData;

class Bullet : public QVBase<engine::Sprite> {
public:
    /// A projectile at the pixel position flying at the speed (metres per second) along the angle (radians);
    /// id 21 is a flying tesla trap's ball. Empty when it cannot be built.
    static std::shared_ptr<Bullet> createWithWorld(b2World* world, EquipmentIds weaponId, float speed,
                                                   const engine::Vec2& position, float angle,
                                                   const std::shared_ptr<Actor>& shooter, bool levelHasWater,
                                                   float waterLine);
    ~Bullet() override;

    bool init() override;
    void update(float dt) override;

    /// Marks the projectile spent; narrows its first fixture's mask to 0x6E00.
    void bulletHit();
    /// On the first contact only: sets firstObjectHit.
    void bulletHitFirstObject();
    /// Bounce of a projectile not yet spent; under 100 pixels per second it is spent.
    void bounceFromSurface();
    void stuckGentlyToActor();
    void harpoonStuck();
    void harpoonUnstuck();
    void addElectrocuteTarget(const std::shared_ptr<engine::Node>& target);
    engine::Vec2 lastElectrocuteTargetPosition() const;
    void electrocutingEnded();
    void blinkHomingLight(bool on);
    void bulletAdvanceFrame();
    void transformBullet();
    void updateBulletWithChargeRatio(float ratio);
    void updateInitialSpeed(float speed, float angle);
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

    int32_t weaponId = EquipmentIdHarpoon1;
    /// Cleared when the hunt destroys the body.
    b2Body* body = nullptr;
    bool removed = false;
    bool hasRope = false;
    int32_t damage = 1;
    int32_t piercePower = 1;
    bool hasHit = false;
    bool firstObjectHit = false;
    bool isStuck = false;
    bool stopped = false;
    bool stuckInGround = false;
    float stuckAngle = 0.0f;
    int32_t hitMaterial = 0;
    float lifeFrames = 0.0f;
    int32_t piercedCount = 0;
    int32_t maxPierced = 5;
    Bait* harpoonedBait = nullptr;
    bool fromTrap = false;
    bool hitActor = false;
    bool splashPending = false;
    b2Vec2 splashSpeed{0.0f, 0.0f};
    float airDrag = 1.0f;
    bool netCaughtSomething = false;
    bool isElectrocuting = false;
    bool hasShockedTarget = false;
    std::vector<std::weak_ptr<engine::Node>> electrocuteTargets;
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
    bool isChained = false;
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
    /// A gentle stick to an actor; the joint belongs to the world.
    b2Joint* gentleStickJoint = nullptr;
    bool stuckGently = false;
    std::shared_ptr<Balloon> balloon;
    std::vector<std::weak_ptr<Actor>> carriedActors;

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
    bool levelHasWater = false;
    float waterLine = 0.0f;

protected:
    Bullet() = default;

private:
    void drawRope();
};
