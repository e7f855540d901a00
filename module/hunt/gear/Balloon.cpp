/*
 * Builds a small balloon from an empty node, a picture child and a Box2D circle, then lets the
 * body drive the node. While active, each update copies the body's place and angle to the node,
 * grows the scale and pushes the body up and upright. After removedFromGame the node is no longer
 * moved here.
 */
#include "module/hunt/gear/Balloon.h"

#include "module/hunt/gear/GearEffects.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"

#include <algorithm>

namespace {

constexpr float kGrowFrames = 20.0f;
constexpr float kStartScale = 0.3f;

} // namespace

std::shared_ptr<Balloon> Balloon::createWithWorld(b2World* world, const engine::Vec2& position)
{
    return qv_engine_allocator<Balloon>::allocWith([&](Balloon& made) { return made.initWithWorld(world, position); });
}

std::shared_ptr<Balloon> Balloon::create()
{
    return qv_engine_allocator<Balloon>::allocWith([](Balloon& made) { return made.init(); });
}

bool Balloon::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    balloonAge = 0.0f;
    setScale(kStartScale);
    return true;
}

bool Balloon::initWithWorld(b2World* world, const engine::Vec2& position)
{
    if (gear_effects::notANumber("Balloon", {position}))
        return false;
    // Box2D cannot create a body while the world is stepping, so a locked world ends the build
    // here.
    if (!init() || !world || world->IsLocked())
        return false;
    setPosition(position);
    balloonSprite = hunt_sprites::spriteOrEmpty("balloon.png");
    if (balloonSprite) {
        balloonSprite->setAnchorPoint({0.5f, 0.1f});
        addChild(balloonSprite.get());
    }
    balloonBody = gear_effects::circleBody(*world, position, {0.625f, 0.75f, 1.0f, 0.4f, 0.8f, 0x0080, 0x2600, 1.0f, 0.0f});
    Box2dHelper::setBodyNode(balloonBody, this);
    Box2dHelper::changeBodyMass(balloonBody, 0.3f);
    active = true;
    scheduleUpdate();
    return true;
}

void Balloon::update(float)
{
    if (!active || !balloonBody)
        return;
    setPosition(Box2dHelper::toPixels(balloonBody->GetPosition()));
    setRotation(-balloonBody->GetAngle() * Box2dHelper::kDegreesPerRadian);
    // Clamping first holds the scale at 1 from age 20 on; an age of 10 gives 0.3 + 0.7 * 10 / 20 =
    // 0.65.
    balloonAge = std::min(balloonAge, kGrowFrames);
    setScale(kStartScale + (1.0f - kStartScale) * balloonAge / kGrowFrames);
    balloonAge += FPSManager::sharedManager()->FPSRatio();
    // Lift and uprighting are applied once an update, whatever the frame rate.
    if (balloonBody->GetLinearVelocity().y < 10.0f)
        balloonBody->ApplyForce(b2Vec2(0.0f, 30.0f), balloonBody->GetWorldPoint(b2Vec2(0.0f, 0.75f)), true);
    // The torque opposes the tilt in proportion: 0.5 radians gives -0.6.
    balloonBody->ApplyTorque(-1.2f * balloonBody->GetAngle(), true);
}

void Balloon::removedFromGame()
{
    active = false;
    unscheduleUpdate();
}
