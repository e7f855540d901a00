#pragma once
// The flying cage ship: it arrives, follows the player over its avoid areas, lowers its hook over each catch,
// lifts the caught zombies into its cage and moves between the background and the foreground.

#include "engine/actions/ActionTween.h"
#include "engine/base/Color.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"
#include "module/util/QVShared.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

class Actor;
class AreaForShipToAvoid;
class CageHook;
class CatchDataNode;
class Player;

class CageShip : public QVBase<engine::Sprite>,
                 public engine::ActionTweenDelegate,
                 public QVShared<CageShip> {
public:
    static std::shared_ptr<CageShip> createWithWorld(b2World* world, const engine::Vec2& position,
                                                     engine::Node* parent, int baseZOrder,
                                                     const engine::Vec2& leftBorder, const engine::Vec2& rightBorder);
    ~CageShip() override;
    void update(float dt) override;
    bool init() override;
    void updateTweenAction(float value, const std::string& key) override;

    bool initWithWorld(b2World* world, const engine::Vec2& position, engine::Node* parent, int baseZOrder,
                       const engine::Vec2& leftBorder, const engine::Vec2& rightBorder);
    void createHook();
    /// Where the ship flies: kept inside the borders and off the follow areas.
    void updateMoveTarget(const engine::Vec2& target);
    bool canFollowPlayer() const;
    /// Queues a catch for the ship to lift.
    void addCatchData(const std::shared_ptr<CatchDataNode>& catchData);
    void zombiesLiftedToCageWithArray(const std::vector<std::weak_ptr<Actor>>& actors);
    void reelInHook();
    void startReelingInHook();
    void startReelingOutHook();
    void reelOutHook();
    void openFloor();
    void closeFloor();
    void moveToBackground();
    void moveToForeground();
    void movedToBackground();
    void movedToForeground();
    void changeFiltersForBackgroundPosition();
    void changeFiltersForForegroundPosition();
    void updateToMysteriousShip();
    /// A scripted flight along a curve through the control point (halfway to the target without one).
    void moveToPosition(const engine::Vec2& target);
    void moveToPosition(const engine::Vec2& target, const engine::Vec2& control);
    std::shared_ptr<AreaForShipToAvoid> addAreaForShipToAvoid(const engine::Vec2& a, const engine::Vec2& b);
    void addAreaToAvoid(const std::shared_ptr<AreaForShipToAvoid>& area, bool toFollowAreas);
    /// Fills the gaps between the height areas so the ship's height follows them from border to border.
    void addShipAvoidAreasToEmptySpaces(bool debug);
    std::shared_ptr<AreaForShipToAvoid> nextAvoidAreaAtPositionX(float x, bool toTheRight) const;
    std::shared_ptr<AreaForShipToAvoid> avoidAreaAtPositionX(float x) const;
    bool isActorInsideCage(const std::shared_ptr<engine::Node>& actor) const;
    bool isActorInShip(const std::shared_ptr<engine::Node>& actor) const;
    /// Puts the node into the ship at the same screen position.
    void addActorToCage(const std::shared_ptr<engine::Node>& actor);
    /// A caught zombie is lifted only while the ship waits over the playfield, not on its way between layers
    /// or while it takes the last catch away.
    bool liftAreaReady() const { return inForeground && !arriving; }
    bool liftAreaBlocked() const { return movingBetweenLayers || liftedAwaitingBackground; }
    void runActionToAllSpritesInsideSprite(engine::Node* sprite, engine::Action* action);
    void gamePaused();
    void gameResumed();

    // --- the ship's flight, hook and picture, with their first values ---
    /// Rope between the ship body and the hook body; cleared by the scene when Box2D destroys it.
    b2DistanceJoint* ropeJoint = nullptr;
    /// Metres.
    float desiredRopeLength = 46.875f;
    std::shared_ptr<engine::Sprite> rope;
    std::shared_ptr<engine::Sprite> baseRope;
    std::shared_ptr<engine::Sprite> motor;
    std::shared_ptr<engine::Sprite> motorFlame;
    std::shared_ptr<engine::Sprite> ropeMotor;
    std::shared_ptr<engine::Sprite> ropeMask;
    std::shared_ptr<engine::Sprite> door;
    std::shared_ptr<engine::Sprite> cageBack;
    std::shared_ptr<engine::Sprite> driver;
    bool groundAheadNotRising = false;
    bool hasLevelHoverHeight = false;
    float levelHoverHeight = 0.0f;
    float hoverY = 0.0f;
    float reelTimer = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    float bobPhase = 0.0f;
    float previousX = 0.0f;
    b2Fixture* plateFixture = nullptr;
    b2Fixture* floorFixture = nullptr;
    b2Fixture* wallsFixture = nullptr;
    b2Fixture* leftUndersideFixture = nullptr;
    b2Fixture* rightUndersideFixture = nullptr;
    float cageOffsetX = 68.0f;
    float cageOffsetY = -108.0f;
    bool firstMoveOut = true;
    float baseAnchorX = 85.0f;
    float baseAnchorY = 235.0f;
    engine::Vec2 arrivalEnd;
    engine::Vec2 arrivalStart;
    engine::Vec2 arrivalControl;
    float arrivalProgress = 0.0f;
    float ropeLength = 0.0f;
    float positionOffsetYFromDepth = 0.0f;
    float doorSlideX = 164.0f;
    engine::Vec2 leftBorder;
    engine::Vec2 rightBorder;
    std::shared_ptr<CatchDataNode> currentCatch;
    std::vector<std::shared_ptr<AreaForShipToAvoid>> followAreas;
    std::vector<std::shared_ptr<AreaForShipToAvoid>> heightAreas;
    float stallTimer = 0.0f;
    float pullTimer = 0.0f;
    engine::Vec2 lastHookPosition;
    float smoothedClimb = 0.0f;
    bool hoverStarted = false;
    bool stopRoaming = false;
    bool isMysteriousShip = false;
    float groundPeak = 0.0f;
    float groundFollowY = 0.0f;
    engine::Vec2 targetPosition;
    float cageBottomOffset = -170.0f;
    float hoverBaseY = 0.0f;
    /// Seconds.
    float arrivalDuration = 5.0f;
    float arrivalDelay = 0.0f;
    bool arriving = false;
    bool inForeground = true;
    bool liftedAwaitingBackground = false;
    bool catchConfirmed = false;
    bool hookHasZombie = false;
    bool hookStuck = false;
    bool teleportNow = false;
    bool movingBetweenLayers = false;
    bool hookUp = true;
    bool reelingIn = false;
    bool reelingOut = false;
    engine::Color3B backgroundTint{0, 0, 0};
    std::shared_ptr<engine::Sprite> base;
    std::vector<std::shared_ptr<CatchDataNode>> catchQueue;
    std::shared_ptr<Player> player;
    std::shared_ptr<CageHook> hook;
    b2Body* shipBody = nullptr;
    b2World* world = nullptr;
    /// The mysterious ship's roaming: seconds, the high or low half and the chosen offset.
    float roamHoverTimer = 0.0f;
    bool roamHigh = false;
    float roamHeightOffset = 0.0f;

    bool debugAreas = false;

protected:
    CageShip() = default;

private:
    void roam(float dt);
    void tiltMotor();
    void flightHeight();
    float speeds();
    void integrate(float climb, float ratio);
    void pullHookedActors();
    void winch(float ratio);
    void limitHook(float ratio);
    b2Fixture* addFixture(const b2Shape& shape, float friction, uint16_t mask);
    void playSound(const char* name, float volume);
};
