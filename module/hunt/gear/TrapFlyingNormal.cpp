/*
 * Steers an airborne trap each frame until it holds a catch, and blows it up when the catch is
 * fired. Creation, steering and the final burst come from the shared flying_trap helpers, which
 * get the kTesla record for their tuning. The base trap step runs before steering, and triggerTrap
 * goes on only if fireHeldCatch returns true.
 */
#include "module/hunt/gear/TrapFlyingNormal.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr flying_trap::Kind kTesla{400.0f, 20.0f, "trap_flying_normal_light_off.png", "trap_flying_normal_light_on.png",
                                   true, true};

/// A ring or smoke puff at the trap that grows, fades and goes.
void addBurstEffect(engine::Node* parent, const engine::Vec2& at, const char* frame, uint8_t opacity, float toScale,
                    float seconds)
{
    auto effect = hunt_sprites::spriteOrEmpty(frame);
    if (!parent || !effect)
        return;
    effect->setPosition(at);
    // The quotient runs from 0 to 1, so a draw of 1073741824 turns the sprite by 180 degrees.
    effect->setRotation(360.0f * static_cast<float>(lrand48()) / 2147483648.0f);
    effect->setScale(0.3f);
    effect->setOpacity(opacity);
    parent->addChild(effect.get());
    // Growing and fading run together; removal comes last, so spent sprites do not pile up on the
    // parent.
    effect->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseSineOut::create(engine::ScaleTo::create(seconds, toScale)),
                              engine::FadeTo::create(seconds, 0)),
        engine::RemoveSelf::create()));
}

} // namespace

std::shared_ptr<TrapFlyingNormal> TrapFlyingNormal::createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                    const engine::Rect& flightRect, bool water, float surfaceY)
{
    return flying_trap::create<TrapFlyingNormal>(world, position, facingRight, flightRect, water, surfaceY);
}

bool TrapFlyingNormal::init()
{
    return initFlyingTrap(EquipmentIdFlyingTeslaTrap, "trap_flying_normal.png", kTesla.lightOff);
}

void TrapFlyingNormal::catchZombiesToTrap(const std::vector<std::shared_ptr<Actor>>& actors)
{
    Trap::catchZombiesToTrap(actors);
}

void TrapFlyingNormal::addForceFromPoint(float strength, const engine::Vec2& point)
{
    if (!trapBody)
        return;
    const engine::Vec2 at = Box2dHelper::toPixels(trapBody->GetPosition());
    // The angle points from the given point to the trap, so a positive strength pushes it away: a
    // point directly to the left gives 0 and a push to the right.
    const float a = std::atan2(at.y - point.y, at.x - point.x);
    updateSpeed(trapBody->GetLinearVelocity() + b2Vec2(strength * std::cos(a), strength * std::sin(a)));
}

void TrapFlyingNormal::triggerTrap()
{
    if (!fireHeldCatch())
        return;
    // The effects hang on the parent, so they do not move or turn with the trap.
    engine::Node* parent = getParent();
    addBurstEffect(parent, getPosition(), "explosion_ring_2.png", 204, 0.7f, 0.2f);
    addBurstEffect(parent, getPosition(), "explosion_smoke_2.png", 229, 1.5f, 0.6f);
    flying_trap::burst(*this);
}

void TrapFlyingNormal::update(float dt)
{
    Trap::update(dt);
    if (!trapBody || holdsCatch)
        return;
    flying_trap::steer(*this, *this, kTesla);
}
