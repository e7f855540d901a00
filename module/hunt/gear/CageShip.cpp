#include "module/hunt/gear/CageShip.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/ActionTween.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/actors/Humanoid.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/AreaForShipToAvoid.h"
#include "module/hunt/gear/CageHook.h"
#include "module/hunt/gear/GroundRay.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/CatchDataNode.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint16_t kShipCategory = 0x0200;
constexpr uint16_t kFloorOpenMask = 0x6E1C;
constexpr uint16_t kFloorClosedMask = 0x0220;
constexpr float kHookStartBelow = 60.0f;
constexpr const char* kDepthKey = "_positionOffsetYFromDepth";

b2Vec2 metres(float x, float y) { return Box2dHelper::toMeters(x, y); }

std::shared_ptr<engine::Sprite> part(const std::string& frame, const engine::Vec2& anchor, const engine::Vec2& at)
{
    auto sprite = hunt_sprites::spriteOrEmpty(frame);
    if (!sprite)
        sprite = qv_adopt(engine::Sprite::create());
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    return sprite;
}

void setPausedTree(engine::Node* node, bool paused)
{
    if (!node)
        return;
    if (paused)
        node->pause();
    else
        node->resume();
    for (engine::Node* child : node->getChildren())
        setPausedTree(child, paused);
}

/// The first actor of a catch, or null once it is gone.
std::shared_ptr<Actor> firstActor(const std::shared_ptr<CatchDataNode>& catchData)
{
    if (!catchData || catchData->actors.empty())
        return nullptr;
    return catchData->actors.front().lock();
}

} // namespace

std::shared_ptr<CageShip> CageShip::createWithWorld(b2World* world, const engine::Vec2& position, engine::Node* parent,
                                                    int baseZOrder, const engine::Vec2& leftBorder,
                                                    const engine::Vec2& rightBorder)
{
    return qv_engine_allocator<CageShip>::allocWith([&](CageShip& made) {
        return made.initWithWorld(world, position, parent, baseZOrder, leftBorder, rightBorder);
    });
}

CageShip::~CageShip() = default;

bool CageShip::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    hookUp = true;
    scheduleUpdateWithPriority(-2);
    return true;
}

b2Fixture* CageShip::addFixture(const b2Shape& shape, float friction, uint16_t mask)
{
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = friction;
    def.density = 0.0f;
    def.restitution = 0.0f;
    def.filter.categoryBits = kShipCategory;
    def.filter.maskBits = mask;
    return shipBody->CreateFixture(&def);
}

bool CageShip::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, engine::Node* parent, int baseZOrder,
                             const engine::Vec2& left, const engine::Vec2& right)
{
    if (!init() || !physicsWorld)
        return false;
    world = physicsWorld;
    hookUp = inForeground = true;
    cageBottomOffset = -170.0f;
    setPosition(position);
    firstMoveOut = true;
    hoverBaseY = hoverY = position.y;
    groundPeak = groundFollowY = 0.0f;
    catchQueue.clear();
    followAreas.clear();
    heightAreas.clear();
    arrivalDuration = 5.0f;
    leftBorder = left;
    rightBorder = right;
    bobPhase = 0.0f;
    targetPosition = position;

    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.allowSleep = true;
    shipBody = world->CreateBody(&def);
    Box2dHelper::setBodyNode(shipBody, this);
    const engine::Vec2 wallPoints[] = {{195, -179}, {195, -24}, {-73, -32}, {-73, -179},
                                       {-52, -179}, {-52, -46}, {74, -46},  {74, -179}};
    b2Vec2 chainPoints[8];
    for (int i = 0; i < 8; ++i)
        chainPoints[i] = metres(wallPoints[i].x, wallPoints[i].y);
    b2ChainShape walls;
    walls.CreateLoop(chainPoints, 8);
    wallsFixture = addFixture(walls, 0.0f, 0x0000);
    auto polygon = [](std::initializer_list<engine::Vec2> points) {
        b2Vec2 vertices[4];
        int n = 0;
        for (const engine::Vec2& p : points)
            vertices[n++] = metres(p.x, p.y);
        b2PolygonShape shape;
        shape.Set(vertices, n);
        shape.m_radius = 0.01f;
        return shape;
    };
    floorFixture = addFixture(polygon({{95, -179}, {-73, -179}, {-73, -188}, {95, -188}}), 0.7f, 0x0000);
    leftUndersideFixture = addFixture(polygon({{-52, -179}, {-198, -179}, {-132, -218}}), 0.0f, 0x0000);
    rightUndersideFixture = addFixture(polygon({{168, -218}, {228, -179}, {74, -179}}), 0.0f, 0x0000);
    plateFixture = addFixture(polygon({{124, -192}, {81, -188}, {77, -196}, {124, -199}}), 0.9f, 0xFFFF);
    shipBody->SetTransform(Box2dHelper::toMeters(position), 0.0f);

    cageBack = part("ship_cage_back.png", {0.0f, 0.0f}, {-61.0f, -187.0f});
    addChild(cageBack);
    createHook();
    rope = part("ship_rope.png", {0.5f, 0.0f}, {0.0f, 0.0f});
    addChild(rope);

    auto data = GameData::sharedData();
    const auto misc = data->getMiscData();
    const int shipId = misc ? misc->selectedShipId : 0;
    const bool kaiDriver = misc && misc->selectedAccessoryId == 21;
    const auto levelInfo = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(GameState::sharedState()->levelNumber));
    const bool mysteriousLevel = levelInfo && levelInfo->mysteriousLevel == 1;
    // A level with a raised water surface keeps the mysterious ship hovering at it.
    hasLevelHoverHeight = levelInfo && levelInfo->hasWater;
    levelHoverHeight = hasLevelHoverHeight ? levelInfo->waterLineY : 0.0f;
    const char* suffix = shipId == 25 ? "_3" : shipId == 20 ? "_2" : "";
    const std::string driverName = kaiDriver && !mysteriousLevel ? std::string("ship_driver_kai") + suffix + ".png"
                                                                 : std::string("ship_driver") + suffix + ".png";
    base = part(std::string("ship_base") + suffix + ".png", {85.0f / 300.0f, 235.0f / 250.0f}, position);
    if (parent)
        parent->addChild(base.get(), baseZOrder);
    driver = part(driverName, {0.0f, 0.0f}, {0.0f, 0.0f});
    base->addChild(driver.get(), -1);
    motor = part("ship_motor.png", {0.5f, 0.5f}, {163.0f, 21.0f});
    base->addChild(motor.get());
    motor->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.25f, 1.0f, 1.0f)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.35f, 0.92f, 1.0f)))));
    motorFlame = part("ship_motor_flame.png", {0.5f, 0.8f}, {12.0f, 20.0f});
    motorFlame->setRotation(90.0f);
    motor->addChild(motorFlame.get(), -1);
    motorFlame->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.25f, 1.0f, 1.0f)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.35f, 0.8f, 0.8f)))));
    baseRope = part("ship_rope.png", {0.5f, 0.0f}, {85.0f, 235.0f});
    base->addChild(baseRope.get());
    ropeMotor = part("ship_rope_motor.png", {0.0f, 0.0f}, {73.0f, 196.0f});
    base->addChild(ropeMotor.get());
    ropeMask = part("ship_rope_mask.png", {0.0f, 0.0f}, {61.0f, 176.0f});
    base->addChild(ropeMask.get());
    door = part(std::string("ship_door") + suffix + ".png", {0.0f, 0.0f}, {119.0f, 61.0f});
    base->addChild(door.get());
    doorSlideX = baseAnchorX + 79.0f;
    previousX = position.x;
    return true;
}

void CageShip::createHook()
{
    hook = CageHook::createWithWorld(world, {getPositionX(), getPositionY() - kHookStartBelow});
    if (!hook)
        return;
    addChild(hook);
    b2DistanceJointDef def;
    def.bodyA = shipBody;
    def.bodyB = hook->body;
    def.localAnchorA.SetZero();
    def.localAnchorB.SetZero();
    def.collideConnected = false;
    const float distance = (hook->body->GetPosition() - shipBody->GetPosition()).Length();
    def.minLength = 0.0f;
    def.maxLength = distance;
    def.length = distance;
    ropeJoint = static_cast<b2DistanceJoint*>(world->CreateJoint(&def));
    ropeLength = distance;
    desiredRopeLength = 46.875f;
    ropeJoint->SetMaxLength(desiredRopeLength);
}

void CageShip::updateMoveTarget(const engine::Vec2& target)
{
    engine::Vec2 t = target;
    if (isMysteriousShip && std::fabs(t.x - targetPosition.x) < 800.0f && t.x < targetPosition.x)
        t.x = targetPosition.x;
    targetPosition = t;
    targetPosition.x = std::min(std::max(targetPosition.x, leftBorder.x + 150.0f), rightBorder.x - 100.0f);
    targetPosition.y = std::max(targetPosition.y, 200.0f);
    if (isMysteriousShip)
        return;
    for (const auto& area : followAreas) {
        if (!area->isPositionXBetweenPoints(targetPosition.x))
            continue;
        const float toLeft = targetPosition.x - area->leftX;
        const float toRight = area->rightX - targetPosition.x;
        targetPosition.x = toLeft < toRight ? area->leftX : area->rightX;
    }
}

bool CageShip::canFollowPlayer() const
{
    return !arriving && !movingBetweenLayers && !liftedAwaitingBackground && catchQueue.empty();
}

void CageShip::addCatchData(const std::shared_ptr<CatchDataNode>& catchData)
{
    if (!catchData)
        return;
    if (isMysteriousShip)
        stopRoaming = true;
    catchQueue.push_back(catchData);
    if (!currentCatch)
        currentCatch = catchData;
    if (!movingBetweenLayers && !inForeground)
        moveToForeground();
}

void CageShip::zombiesLiftedToCageWithArray(const std::vector<std::weak_ptr<Actor>>& actors)
{
    hookHasZombie = false;
    const auto first = actors.empty() ? nullptr : actors.front().lock();
    if (!first)
        return;
    auto found = std::find_if(catchQueue.begin(), catchQueue.end(), [&](const std::shared_ptr<CatchDataNode>& c) {
        return std::any_of(c->actors.begin(), c->actors.end(),
                           [&](const std::weak_ptr<Actor>& a) { return a.lock() == first; });
    });
    if (found == catchQueue.end())
        return;
    const bool wasCurrent = *found == currentCatch;
    catchQueue.erase(found);
    if (wasCurrent)
        currentCatch = catchQueue.empty() ? nullptr : catchQueue.front();
    liftedAwaitingBackground = true;
    hookUp = false;
    reelingIn = true;
    reelingOut = false;
    closeFloor();
    scheduleOnce([this](float) { moveToBackground(); }, 1.5f, "delayed_move_to_background");
}

void CageShip::reelInHook()
{
    if (isMysteriousShip && base && base->getParent())
        base->getParent()->reorderChild(base.get(), 9);
    scheduleOnce([this](float) { startReelingInHook(); }, 0.3f, "delayed_reel_in_hook");
    hookUp = reelingIn = reelingOut = false;
}

void CageShip::playSound(const char* name, float volume)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(name, volume, {getPositionX(), getPositionY() - 200.0f});
}

void CageShip::startReelingInHook()
{
    playSound("winch_up-1.aifc", 0.8f);
    openFloor();
    reelingIn = true;
    reelingOut = false;
}

void CageShip::startReelingOutHook()
{
    playSound("winch_down-1.aifc", 0.8f);
    hookUp = false;
    reelingIn = false;
    reelingOut = true;
}

void CageShip::reelOutHook()
{
    scheduleOnce([this](float) { startReelingOutHook(); }, 2.0f, "start_reeling_out_hook");
    unschedule("delayed_reel_in_hook");
    hookUp = false;
}

void CageShip::openFloor()
{
    if (floorFixture)
        Box2dHelper::changeFixtureFilterBits(floorFixture, kShipCategory, kFloorOpenMask);
}

void CageShip::closeFloor()
{
    if (floorFixture)
        Box2dHelper::changeFixtureFilterBits(floorFixture, kShipCategory, kFloorClosedMask);
}

void CageShip::moveToBackground()
{
    liftedAwaitingBackground = false;
    if (currentCatch)
        return;
    if (isMysteriousShip) {
        if (!inForeground)
            return;
        changeFiltersForBackgroundPosition();
        changeFiltersForForegroundPosition();
        if (base && base->getParent())
            base->getParent()->reorderChild(base.get(), 5);
        inForeground = false;
        return;
    }
    movingBetweenLayers = true;
    inForeground = false;
    if (base && base->getParent())
        base->getParent()->reorderChild(base.get(), 5);
    QVUtils::setCascadeColorEnabledForAllChildren(this, true);
    QVUtils::setCascadeColorEnabledForAllChildren(base.get(), true);
    runAction(engine::EaseSineInOut::create(engine::TintTo::create(1.2f, backgroundTint)));
    base->runAction(engine::EaseSineInOut::create(engine::TintTo::create(1.2f, backgroundTint)));
    base->runAction(engine::EaseSineInOut::create(engine::ScaleTo::create(1.2f, 0.75f)));
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseSineInOut::create(engine::ScaleTo::create(1.2f, 0.75f)),
                              engine::EaseSineInOut::create(engine::EaseBackOut::create(
                                  engine::ActionTween::create(1.2f, kDepthKey, positionOffsetYFromDepth, -70.0f)))),
        engine::CallFunc::create([this] { movedToBackground(); })));
    if (hook)
        hook->moveToBackground();
    changeFiltersForBackgroundPosition();
    if (door)
        door->runAction(engine::EaseSineInOut::create(engine::MoveTo::create(0.8f, {doorSlideX, door->getPositionY()})));
    playSound("vehicle_move_out.aifc", firstMoveOut ? 0.5f : 1.0f);
    firstMoveOut = false;
}

void CageShip::movedToBackground()
{
    movingBetweenLayers = false;
    if (currentCatch)
        moveToForeground();
}

void CageShip::moveToForeground()
{
    movingBetweenLayers = true;
    QVUtils::setCascadeColorEnabledForAllChildren(this, true);
    QVUtils::setCascadeColorEnabledForAllChildren(base.get(), true);
    const engine::Color3B white{255, 255, 255};
    runAction(engine::TintTo::create(0.9f, white));
    base->runAction(engine::TintTo::create(0.9f, white));
    base->runAction(engine::ScaleTo::create(0.9f, 1.0f));
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.9f, 1.0f),
                              engine::EaseSineInOut::create(engine::EaseBackOut::create(
                                  engine::ActionTween::create(0.8f, kDepthKey, positionOffsetYFromDepth, 0.0f)))),
        engine::CallFunc::create([this] { movedToForeground(); })));
    scheduleOnce([this](float) { changeFiltersForForegroundPosition(); }, 0.9f, "delayed_change_to_foreground_filters");
    playSound("vehicle_move_in.aifc", 1.0f);
}

void CageShip::movedToForeground() { movingBetweenLayers = false; }

void CageShip::changeFiltersForBackgroundPosition()
{
    for (b2Fixture* fixture : {wallsFixture, floorFixture, leftUndersideFixture, rightUndersideFixture})
        if (fixture)
            Box2dHelper::changeFixtureMaskBits(fixture, 0x0000);
    // The plate never collides again.
    if (plateFixture)
        Box2dHelper::changeFixtureFilterBits(plateFixture, 0x0000, 0x0000);
}

void CageShip::changeFiltersForForegroundPosition()
{
    inForeground = true;
    if (base && base->getParent())
        base->getParent()->reorderChild(base.get(), 9);
    for (b2Fixture* fixture : {wallsFixture, floorFixture, leftUndersideFixture, rightUndersideFixture})
        if (fixture)
            Box2dHelper::changeFixtureMaskBits(fixture, kFloorClosedMask);
}

void CageShip::updateToMysteriousShip()
{
    isMysteriousShip = true;
    if (base)
        base->addChild(part("harpoon_gun_Mysterious_base.png", {0.5f, 0.5f}, {199.0f, 51.0f}).get());
    moveToBackground();
}

void CageShip::moveToPosition(const engine::Vec2& target)
{
    moveToPosition(target, (getPosition() + target) * 0.5f);
}

void CageShip::moveToPosition(const engine::Vec2& target, const engine::Vec2& control)
{
    arriving = true;
    arrivalStart = getPosition();
    arrivalEnd = target;
    arrivalControl = control;
    bobPhase = 0.0f;
    arrivalProgress = 0.0f;
}

std::shared_ptr<AreaForShipToAvoid> CageShip::addAreaForShipToAvoid(const engine::Vec2& a, const engine::Vec2& b)
{
    auto area = AreaForShipToAvoid::createWithPoints(a, b);
    if (!area)
        return nullptr;
    heightAreas.push_back(area);
    if (debugAreas && FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addDebugLineFromPosition({area->leftX, area->leftHeight},
                                                                      {area->rightX, area->rightHeight});
    return area;
}

void CageShip::addAreaToAvoid(const std::shared_ptr<AreaForShipToAvoid>& area, bool toFollowAreas)
{
    if (area)
        (toFollowAreas ? followAreas : heightAreas).push_back(area);
}

void CageShip::addShipAvoidAreasToEmptySpaces(bool debug)
{
    debugAreas = debug;
    const auto first = nextAvoidAreaAtPositionX(leftBorder.x - 200.0f, true);
    if (first)
        addAreaForShipToAvoid({leftBorder.x - 200.0f, leftBorder.y}, {first->leftX, first->leftHeight});
    const auto last = nextAvoidAreaAtPositionX(rightBorder.x + 200.0f, false);
    if (last)
        addAreaForShipToAvoid({rightBorder.x + 200.0f, rightBorder.y}, {last->rightX, last->rightHeight});
    // Every step moves x past an area's end, so the walk ends; the bound guards against areas that do not.
    float x = first ? first->rightX + 2.0f : 0.0f;
    for (std::size_t steps = 0; x < rightBorder.x && steps < 4 * heightAreas.size() + 4; ++steps) {
        if (const auto inside = avoidAreaAtPositionX(x)) {
            x = inside->rightX + 2.0f;
            continue;
        }
        const auto r = nextAvoidAreaAtPositionX(x, true);
        const auto l = nextAvoidAreaAtPositionX(x, false);
        if (!r || !l)
            break;
        addAreaForShipToAvoid({r->leftX, r->leftHeight}, {l->rightX, l->rightHeight});
        x = l->leftX + 2.0f;
    }
}

std::shared_ptr<AreaForShipToAvoid> CageShip::nextAvoidAreaAtPositionX(float x, bool toTheRight) const
{
    std::shared_ptr<AreaForShipToAvoid> nearest;
    float best = 0.0f;
    for (const auto& area : heightAreas) {
        if (toTheRight ? area->leftX < x : area->leftX > x)
            continue;
        const float distance = std::fabs(area->leftX - x);
        if (!nearest || distance < best) {
            nearest = area;
            best = distance;
        }
    }
    return nearest;
}

std::shared_ptr<AreaForShipToAvoid> CageShip::avoidAreaAtPositionX(float x) const
{
    for (const auto& area : heightAreas)
        if (area->isPositionXBetweenPoints(x))
            return area;
    return nullptr;
}

bool CageShip::isActorInsideCage(const std::shared_ptr<engine::Node>& actor) const
{
    if (!actor)
        return false;
    const engine::Vec2 p = actor->getPosition();
    return p.y > getPositionY() + cageBottomOffset - 10.0f && p.y < getPositionY() - 15.0f &&
        p.x > getPositionX() - 90.0f && p.x < getPositionX() + 100.0f;
}

bool CageShip::isActorInShip(const std::shared_ptr<engine::Node>& actor) const
{
    const auto* humanoid = dynamic_cast<const Humanoid*>(actor.get());
    if (!humanoid || !humanoid->mainBody)
        return false;
    const bool longRange = GameState::sharedState()->levelKind == 6;
    const float floorY = getPositionY() + cageBottomOffset - 5.0f - (longRange ? 100.0f : 0.0f);
    const engine::Vec2 check{getPositionX(), getPositionY() - (longRange ? 205.0f : 105.0f)};
    const float radius = longRange ? 450.0f : 250.0f;
    const engine::Vec2 p = humanoid->getPosition();
    const float top = p.y + humanoid->bodyHeightBase * std::sin(humanoid->mainBody->GetAngle() + kPi / 2.0f);
    return p.y > floorY && top > floorY && p.distance(check) < radius;
}

void CageShip::addActorToCage(const std::shared_ptr<engine::Node>& actor)
{
    if (!actor)
        return;
    actor->setPosition(actor->getPosition() - getPosition());
    if (actor->getParent())
        actor->removeFromParentAndCleanup(false);
    addChild(actor);
}

void CageShip::runActionToAllSpritesInsideSprite(engine::Node* sprite, engine::Action* action)
{
    if (!sprite || !action)
        return;
    std::vector<std::pair<engine::Node*, int>> open{{sprite, 0}};
    while (!open.empty()) {
        auto [node, depth] = open.back();
        open.pop_back();
        if (depth >= 4)
            continue;
        for (engine::Node* child : node->getChildren()) {
            if (child->isVisible())
                child->runAction(action->clone());
            open.emplace_back(child, depth + 1);
        }
    }
}

void CageShip::gamePaused()
{
    setPausedTree(this, true);
    setPausedTree(base.get(), true);
}

void CageShip::gameResumed()
{
    setPausedTree(this, false);
    setPausedTree(base.get(), false);
}

void CageShip::updateTweenAction(float value, const std::string& key)
{
    if (key == kDepthKey)
        positionOffsetYFromDepth = value;
}

// --- the frame ---

void CageShip::roam(float dt)
{
    float low = -75.0f;
    float high = 140.0f;
    if (hasLevelHoverHeight) {
        const float level = levelHoverHeight - 90.0f;
        low = level - 75.0f;
        high = level + 140.0f;
    }
    if (targetPosition.y < groundFollowY) {
        roamHoverTimer = 0.0f;
        roamHigh = true;
    }
    const float t = roamHoverTimer - dt;
    roamHoverTimer = t > 0.0f ? t : 2.0f;
    if (std::fabs(getPositionY() - targetPosition.y) < 10.0f || !hoverStarted || t <= 0.0f) {
        roamHoverTimer = 2.0f;
        const float r = static_cast<float>(lrand48()) / 2147483648.0f;
        roamHeightOffset = roamHigh ? high - 140.0f * r : low + 75.0f * r;
        roamHigh = !roamHigh;
        hoverStarted = true;
        if (!stopRoaming)
            updateMoveTarget({rightBorder.x - 500.0f,
                              std::max(hoverBaseY + roamHeightOffset, groundFollowY + roamHeightOffset)});
    }
}

void CageShip::tiltMotor()
{
    if (motor) {
        const float goal = std::clamp(10.0f * (getPositionX() - previousX), -70.0f, 70.0f) - 90.0f;
        motor->setRotation(motor->getRotation() + (goal - motor->getRotation()) * 0.3f);
    }
    previousX = getPositionX();
}

void CageShip::flightHeight()
{
    if (isMysteriousShip) {
        const b2Vec2 from = shipBody->GetPosition() + b2Vec2(12.0f, 0.0f);
        GroundRay ray(true);
        if (ray.cast(*world, from, {0.0f, -500.0f * Box2dHelper::kMetresPerPixel}) && std::fabs(ray.point.x - from.x) <= 0.05f) {
            const float h = ray.point.y * Box2dHelper::kPixelsPerMetre + 275.0f;
            groundAheadNotRising = !(h > groundPeak);
            if (h > groundPeak)
                groundPeak = h;
            if (groundFollowY < groundPeak)
                groundFollowY += std::min(groundPeak - groundFollowY, 5.0f);
            else
                groundFollowY -= std::min(groundFollowY, 1.5f);
            groundPeak -= std::min(groundPeak, 1.5f);
        } else {
            groundAheadNotRising = false;
        }
        return;
    }
    bool found = false;
    float highest = 0.0f;
    const float x = getPositionX() - 80.0f;
    for (const auto& area : heightAreas) {
        if (!area->isPositionXBetweenPoints(x, 300.0f))
            continue;
        found = true;
        const float h = area->heightFromPositionX(x, 300.0f);
        if (h > highest) {
            highest = h;
            targetPosition.y = std::max(h + hoverBaseY, hoverBaseY);
        }
    }
    if (!found)
        targetPosition.y = hoverBaseY;
}

float CageShip::speeds()
{
    if ((movingBetweenLayers || (inForeground && !catchConfirmed) || liftedAwaitingBackground) && !isMysteriousShip) {
        velocityX = velocityY = 0.0f;
        return 0.0f;
    }
    if (currentCatch && !hookHasZombie) {
        if (const auto actor = firstActor(currentCatch)) {
            engine::Vec2 goal = actor->getPosition();
            if (currentCatch->catchType == CatchTypeHarpoon) {
                goal.x = player ? player->getPositionX() : goal.x;
                goal.y += 100.0f;
            }
            if (goal.y > getPositionY() + cageBottomOffset - 100.0f)
                targetPosition.y = goal.y + 150.0f;
            if (isMysteriousShip)
                updateMoveTarget({goal.x, std::max(std::min(goal.y + 400.0f, 750.0f), targetPosition.y)});
            else
                updateMoveTarget({goal.x, targetPosition.y});
        }
    }
    float top = isMysteriousShip ? 13.5f : inForeground ? 9.0f : 5.0f;
    if (!arriving && !movingBetweenLayers && !liftedAwaitingBackground && catchQueue.empty())
        top *= 0.6f;
    const float dx = targetPosition.x - getPositionX();
    if (dx > 30.0f) {
        velocityX = std::min(velocityX + 0.15f, top);
    } else if (dx < -30.0f) {
        velocityX = std::max(velocityX - 0.15f, -top);
    } else {
        velocityX *= 0.9f;
        if (currentCatch && hookUp && !reelingIn)
            startReelingOutHook();
    }
    if (isMysteriousShip) {
        const float limit = groundAheadNotRising && velocityY > 0.0f ? 3.5f : 2.0f;
        float a = targetPosition.y >= getPositionY() ? 0.2f : -0.2f;
        const float gap = std::fabs(targetPosition.y - getPositionY());
        if (gap <= 35.0f) {
            velocityY *= 0.9f;
            a *= gap / 35.0f;
        }
        smoothedClimb += (a - smoothedClimb) * 0.5f;
        velocityY = std::clamp(velocityY + smoothedClimb, -limit, limit);
        return velocityY;
    }
    const float d = targetPosition.y - hoverY;
    if (d > 10.0f) {
        velocityY += 0.15f;
        if (velocityY < 0.0f)
            velocityY += 0.3f;
        velocityY = std::min(velocityY, 6.0f);
    } else if (d < -10.0f) {
        velocityY -= 0.15f;
        if (velocityY > 0.0f)
            velocityY -= 0.3f;
        velocityY = std::max(velocityY, -6.0f);
    } else {
        velocityY *= 0.9f;
    }
    return velocityY;
}

void CageShip::integrate(float climb, float ratio)
{
    hoverY += climb * ratio;
    bobPhase += 0.025f * ratio;
    setPosition(getPositionX() + velocityX * ratio,
                positionOffsetYFromDepth + std::sin(bobPhase) * 5.0f * getScale() + hoverY);
}

void CageShip::pullHookedActors()
{
    if (!currentCatch || !hook)
        return;
    const float n = static_cast<float>(currentCatch->actors.size());
    const engine::Vec2 hookAt = hook->getPosition() + getPosition();
    for (const auto& weak : currentCatch->actors) {
        const auto actor = weak.lock();
        // The scene hangs a hooked actor on the hook by its cage rope.
        if (!actor || !actor->cageRopeJoint || !actor->mainBody || actor->mainBody->GetType() != b2_dynamicBody)
            continue;
        const engine::Vec2 p = actor->getPosition();
        const float d = p.distance(hookAt);
        const float a = std::atan2(hookAt.y - p.y, hookAt.x - p.x);
        actor->mainBody->SetAwake(true);
        actor->mainBody->ApplyForceToCenter({1.25f * d * std::cos(a), 1.25f * d * std::sin(a) + 200.0f + 25.0f * n},
                                            true);
    }
}

void CageShip::winch(float ratio)
{
    if (!hook || !hook->body || !ropeJoint)
        return;
    const float actual = (ropeJoint->GetAnchorA() - ropeJoint->GetAnchorB()).Length();
    if (reelingIn) {
        stallTimer = pullTimer = 0.0f;
        lastHookPosition = hook->getPosition();
        hookStuck = false;
        hook->body->SetAwake(true);
        if (actual > 1.0f && reelTimer <= 340.0f) {
            ropeLength = std::max(ropeLength - 0.3f, 1.0f);
            reelTimer += ratio;
        } else if (currentCatch && hookHasZombie) {
            bool allUp = true;
            for (const auto& weak : currentCatch->actors)
                if (const auto actor = weak.lock(); actor && getPositionY() - actor->getPositionY() > 100.0f)
                    allUp = false;
            if (allUp)
                ropeLength = 0.1f;
        } else {
            reelTimer = 0.0f;
            hookUp = true;
            reelingIn = false;
            ropeLength = 2.0f;
        }
    } else if (reelingOut) {
        reelTimer = 0.0f;
        hook->body->SetAwake(true);
        const bool harpoonCatch = currentCatch && currentCatch->catchType == CatchTypeHarpoon;
        if (currentCatch && !hookHasZombie)
            if (const auto actor = firstActor(currentCatch))
                desiredRopeLength = (getPositionY() - (actor->getPositionY() + (harpoonCatch ? 120.0f : 40.0f))) /
                    Box2dHelper::kPixelsPerMetre;
        if (hookHasZombie || harpoonCatch)
            hookStuck = false;
        if (hook->getPosition().distance(lastHookPosition) <= 25.0f && !hookHasZombie && !hookStuck) {
            stallTimer += ratio;
        } else {
            stallTimer = 0.0f;
            lastHookPosition = hook->getPosition();
        }
        if (stallTimer > 100.0f) {
            stallTimer = 0.0f;
            lastHookPosition = hook->getPosition();
            hookStuck = true;
        }
        if (hookStuck && currentCatch) {
            pullTimer += ratio;
            if (pullTimer > 180.0f) {
                pullTimer = 0.0f;
                teleportNow = true;
            }
            const engine::Vec2 hookAt = hook->getPosition() + getPosition();
            for (const auto& weak : currentCatch->actors) {
                const auto actor = weak.lock();
                if (!actor || !actor->mainBody)
                    continue;
                const float a = std::atan2(hookAt.y - actor->getPositionY(), hookAt.x - actor->getPositionX());
                actor->mainBody->SetAwake(true);
                actor->mainBody->ApplyForceToCenter({300.0f * std::cos(a), 300.0f * std::sin(a)}, true);
                if (teleportNow)
                    actor->teleportToPosition({getPositionX(), getPositionY() + cageBottomOffset + 60.0f});
            }
            teleportNow = false;
        }
        ropeLength += ropeLength < desiredRopeLength ? 0.2f : ropeLength > desiredRopeLength ? -0.05f : 0.0f;
    }
    ropeJoint->SetMaxLength(std::max(ropeLength, b2_linearSlop));
    const float diff = std::min(std::fabs(ropeLength - actual), 7.0f);
    if (hook->body->GetType() == b2_staticBody)
        return;
    const b2Vec2 v = hook->body->GetLinearVelocity();
    if (ropeLength < actual && hook->getPositionY() < 0.0f)
        hook->body->SetLinearVelocity({0.95f * v.x, 0.95f * v.y + diff});
    else if (ropeLength > actual)
        hook->body->SetLinearVelocity({0.95f * v.x, 0.95f * v.y - diff});
}

void CageShip::limitHook(float ratio)
{
    if (!hook || !hook->body)
        return;
    b2Body* hookBody = hook->body;
    const float k = std::pow(0.7f, 1.0f / ratio);
    b2Vec2 v = hookBody->GetLinearVelocity();
    v.x += k * (-hook->getPositionX() / Box2dHelper::kPixelsPerMetre);
    hookBody->SetLinearVelocity(v);
    const b2Vec2 ship = shipBody->GetPosition();
    b2Vec2 at = hookBody->GetPosition();
    const float limit = 48.0f * Box2dHelper::kMetresPerPixel;
    if (at.x - ship.x > limit)
        at.x = ship.x + 1.5f;
    else if (ship.x - at.x > limit)
        at.x = ship.x - 1.5f;
    if (ship.y - at.y < limit)
        at.y = ship.y - 1.5f;
    if (at != hookBody->GetPosition())
        hookBody->SetTransform(at, hookBody->GetAngle());
    hook->setPosition(Box2dHelper::toPixels(hookBody->GetPosition()) - getPosition());
    const engine::Vec2 h = hook->getPosition();
    const float a = std::atan2(-h.y, -h.x);
    const float rotation = -a * Box2dHelper::kDegreesPerRadian - 90.0f;
    if (rope) {
        rope->setRotation(rotation);
        rope->setPosition(-32.0f * std::cos(a), -32.0f * std::sin(a));
        rope->setScaleY((h.length() - 32.0f) / 10.0f - 0.2f);
    }
    if (baseRope) {
        baseRope->setRotation(rotation);
        baseRope->setScaleY(3.2f);
    }
}

void CageShip::update(float dt)
{
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    if (isMysteriousShip && !arriving && !movingBetweenLayers && !liftedAwaitingBackground && catchQueue.empty())
        roam(dt);
    tiltMotor();
    if (arriving) {
        velocityX = 0.0f;
        if (arrivalDelay > 0.0f) {
            arrivalDelay -= dt;
        } else {
            arrivalProgress += dt / arrivalDuration;
            if (arrivalProgress >= 1.0f) {
                arriving = false;
                arrivalProgress = 1.0f;
            }
            const float s = std::sin(arrivalProgress * kPi / 2.0f);
            const float u = 1.0f - s;
            setPosition(arrivalStart * (u * u) + arrivalControl * (2.0f * s * u) + arrivalEnd * (s * s));
            hoverY = getPositionY();
        }
    } else {
        flightHeight();
        integrate(speeds(), ratio);
    }
    shipBody->SetTransform(Box2dHelper::toMeters(getPosition()), 0.0f);
    if (base)
        base->setPosition(getPosition());
    pullHookedActors();
    winch(ratio);
    limitHook(ratio);
}
