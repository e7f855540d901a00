/*
 * Builds a circle body with a picture and a rope from a set of look values, so the balloon and the
 * windmill share one build and update path. While attached, calls to updateRopeToPosition stretch
 * the rope and record its length. balloonDropped freezes that length, after which update itself
 * hangs the rope, pushes the body upwards and asks for removal when the timer runs out.
 */
#include "module/hunt/gear/ZombieBalloon.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/gear/GearEffects.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRadius = 0.78125f;
constexpr engine::Color3B kRopeColour{180, 180, 180};
constexpr float kPictureY = -2.0f;

} // namespace

std::shared_ptr<ZombieBalloon> ZombieBalloon::createWithWorld(b2World* world, const engine::Vec2& position)
{
    return qv_engine_allocator<ZombieBalloon>::allocWith(
        [&](ZombieBalloon& made) { return made.initWithWorld(world, position); });
}

std::shared_ptr<ZombieWindmill> ZombieWindmill::createWindmillWithWorld(b2World* world, const engine::Vec2& position)
{
    return qv_engine_allocator<ZombieWindmill>::allocWith(
        [&](ZombieWindmill& made) { return made.initWithWorld(world, position); });
}

bool ZombieBalloon::initWithWorld(b2World* physicsWorld, const engine::Vec2& position)
{
    return buildWithLook(physicsWorld, position,
                         Look{"zombie_balloon.png", "zombie_balloon_rope.png", 23.0f, 37.0f, 70.0f, 100.0f, 1.0f, false});
}

bool ZombieWindmill::initWithWorld(b2World* physicsWorld, const engine::Vec2& position)
{
    // With the same radius, a density of 2 doubles the balloon's mass, so the equal lift force in
    // update accelerates the windmill half as much.
    return buildWithLook(physicsWorld, position,
                         Look{"boss_18_windmill.png", "boss_18_balloon_rope.png", 13.0f, 74.0f, 140.0f, 200.0f, 2.0f, true});
}

bool ZombieBalloon::buildWithLook(b2World* physicsWorld, const engine::Vec2& position, const Look& look)
{
    if (gear_effects::notANumber("ZombieBalloon", {position}))
        return false;
    if (!GraphicItem::init() || !physicsWorld)
        return false;
    world = physicsWorld;
    interactive = false;
    attached = true;
    // Stands in until the first stretch: a balloon dropped before that hangs 100 pixels of rope, a
    // windmill 200.
    ropeLength = look.startRope;
    shortestHeldRope = look.shortestRope;
    ropeTextureLength = look.ropeTextureLength;
    setPosition(position);

    body = gear_effects::circleBody(*world, position,
                                    {kRadius, 0.0f, look.density, 0.0f, 0.4f, 0x0200, 0x0040, 1.0f, 0.0f});
    Box2dHelper::setBodyNode(body, this);

    graphic = hunt_sprites::spriteOrEmpty("empty.png");
    if (!graphic)
        return false;
    graphic->setAnchorPoint({0.0f, 0.0f});
    addChild(graphic.get());
    if (auto picture = hunt_sprites::spriteOrEmpty(look.picture)) {
        picture->setPosition(0.0f, kPictureY);
        graphic->addChild(picture.get());
        // Only the picture turns, half a turn per second; the rope is its sibling under graphic
        // and so keeps its own angle.
        if (look.spins)
            picture->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 180.0f)));
    }
    ropeSprite = hunt_sprites::spriteOrEmpty(look.rope);
    if (ropeSprite) {
        ropeSprite->setPosition(0.0f, kPictureY - look.ropeBelowPicture);
        // The pivot lies near the rope's left end, so turning and stretching leave the balloon's
        // end almost in place.
        ropeSprite->setAnchorPoint({0.05f, 0.5f});
        ropeSprite->setColor(kRopeColour);
        graphic->addChild(ropeSprite.get(), -1);
    }
    return true;
}

void ZombieBalloon::updateRopeToPosition(const engine::Vec2& point)
{
    engine::Node* parent = getParent();
    if (!parent || !ropeSprite || !graphic)
        return;
    const engine::Vec2 a = parent->convertToNodeSpace(graphic->convertToWorldSpace(ropeSprite->getPosition()));
    const engine::Vec2 d = point - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    ropeSprite->setRotation(-std::atan2(d.y, d.x) * Box2dHelper::kDegreesPerRadian);
    ropeSprite->setScaleX(length / ropeTextureLength);
    // The held length is kept for the drop, with a floor: 50 measured pixels are stored as 70 for
    // a balloon. Once dropped it must stay fixed, as update derives the rope's end from it.
    if (attached)
        ropeLength = std::max(length, shortestHeldRope);
}

void ZombieWindmill::updateRopeToPosition(const engine::Vec2& point) { ZombieBalloon::updateRopeToPosition(point); }

void ZombieBalloon::balloonDropped()
{
    attached = false;
    dropTimer = 300.0f;
}

void ZombieBalloon::update(float dt)
{
    GraphicItem::update(dt);
    if (attached)
        return;
    // At a ratio of 1 the 300 units last 300 updates, at 2 only 150.
    dropTimer -= FPSManager::sharedManager()->FPSRatio();
    if (dropTimer <= 0.0f)
        removeRequested = true;
    // Box2D by default clears forces after a step, so the lift is applied again on each update
    // while the rise is slower than 15 metres per second.
    if (body && body->GetLinearVelocity().y < 15.0f)
        body->ApplyForceToCenter(b2Vec2(0.0f, 100.0f), true);
    updateRopeToPosition({getPositionX(), getPositionY() - ropeLength});
}
