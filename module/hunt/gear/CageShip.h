#pragma once
// The flying cage ship that lifts every registered catch into its cage.

#include "engine/base/Color.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

class Actor;
class AreaForShipToAvoid;
class CageHook;
class CatchDataNode;
class Player;

class CageShip : public QVBase<engine::Sprite> {
public:
    /// Queues a catch for the ship to lift.
    void addCatchData(const std::shared_ptr<CatchDataNode>& catchData);
    /// Puts the node into the ship at the same screen position.
    void addActorToCage(const std::shared_ptr<engine::Node>& actor);
    bool isActorInShip(const std::shared_ptr<Actor>& actor) const;
    bool isActorInsideCage(const std::shared_ptr<Actor>& actor) const;
    void reelInHook();
    void zombiesLiftedToCageWithArray(const std::vector<std::weak_ptr<Actor>>& actors);

    std::shared_ptr<CageHook> hook;
    bool hookBusy = false;
    bool liftAreaReady = false;
    bool liftAreaBlocked = false;
    float height = 0.0f;
    b2Body* body = nullptr;
    std::vector<std::shared_ptr<CatchDataNode>> catches;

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
    std::shared_ptr<Player> player;
    b2World* world = nullptr;
    /// The mysterious ship's roaming: seconds, the high or low half and the chosen offset.
    float roamHoverTimer = 0.0f;
    bool roamHigh = false;
    float roamHeightOffset = 0.0f;

protected:
    CageShip() = default;
};
