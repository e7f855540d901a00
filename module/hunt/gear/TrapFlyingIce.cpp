/*
 * Flies a trap that hunts its target for about seven seconds and then ends itself. update lets the
 * trap base copy the body's position first, because steer works from it. A touch and the end of
 * the lifetime both go through catchZombiesToTrap, whose holdsCatch stops the steering and lets
 * triggerTrap burst the trap.
 */
#include "module/hunt/gear/TrapFlyingIce.h"

#include "engine/actions/ActionComposition.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/util/QVAllocator.h"

#include <cstdio>

namespace {

// So long a range keeps the push almost full: at 500 px it is 2 * (1 - 0.0005) = 1.999 a call,
// until the speed reaches 12.
constexpr flying_trap::Kind kIce{1000000.0f, 12.0f, "empty.png", "empty.png", false, false};

} // namespace

std::shared_ptr<TrapFlyingIce> TrapFlyingIce::createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                    const engine::Rect& flightRect, bool water, float surfaceY)
{
    return flying_trap::create<TrapFlyingIce>(world, position, facingRight, flightRect, water, surfaceY);
}

bool TrapFlyingIce::init()
{
    if (!initFlyingTrap(EquipmentIdFlyingIceTrap, "ball/1.png", kIce.lightOff))
        return false;
    std::vector<engine::SpriteFrame*> ballFrames;
    for (int n : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11}) {
        char name[24];
        std::snprintf(name, sizeof name, "ball/%d.png", n);
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name))
            ballFrames.push_back(frame);
    }
    // With no frames found, the still first picture stays.
    if (!ballFrames.empty())
        picture->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(ballFrames, 0.1f))));
    lifetime = 7.0f;
    return true;
}


// The ice trap keeps no catch and counts no use: touching the player only ends it.
void TrapFlyingIce::catchZombiesToTrap(const std::vector<std::shared_ptr<Actor>>&)
{
    triggered = true;
    // caughtActors stays empty, so burst aims at the trap's own position.
    holdsCatch = true;
}

void TrapFlyingIce::addForceFromPoint(float, const engine::Vec2&) {}

void TrapFlyingIce::triggerTrap()
{
    if (fireHeldCatch())
        flying_trap::burst(*this);
}

void TrapFlyingIce::update(float dt)
{
    Trap::update(dt);
    if (!trapBody)
        return;
    if (lifetime >= 0.0f)
        lifetime -= dt;
    else
        catchZombiesToTrap({});
    if (holdsCatch)
        return;
    flying_trap::steer(*this, *this, kIce);
    const float vx = trapBody->GetLinearVelocity().x;
    if (vx < 0.0f)
        picture->setFlippedX(true);
    else if (vx > 0.0f)
        picture->setFlippedX(false);
}
