/*
 * Moves and draws a hovering trap through free functions that take the trap and its flying fields
 * side by side; the FlyingTrap overrides at the end hand over to them. throwFrom runs the trap
 * base's set-up, which calls back into the overrides for looks and body, and then fixes the rise
 * target and flight rectangle. After that steer, called once per update, blinks the light and
 * picks one of three moves: chase, hover or the first rise. fireHeldCatch springs the trap once a
 * catch is held, and burst shrinks it away.
 */
#include "module/hunt/gear/TrapFlying.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/gear/GroundRay.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"

#include <cmath>

namespace flying_trap {

namespace {

constexpr float kPi = 3.14159265f;

std::shared_ptr<engine::Sprite> sprite(const char* frame)
{
    auto made = hunt_sprites::spriteOrEmpty(frame);
    // setUpLooks uses the result without a test, so a missing frame gives a blank sprite rather
    // than an empty pointer.
    return made ? made : qv_adopt(engine::Sprite::create());
}

void bleep(const Trap& trap, const char* name, float volume)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(name, volume, trap.getPosition());
}

} // namespace

bool throwFrom(Trap& trap, FlyingTrapFields& fields, b2World* world, const engine::Vec2& position, bool facingRight,
               const engine::Rect& flightRect, bool hasWater, float waterY)
{
    if (!trap.initWithWorld(world, position, facingRight, hasWater, waterY))
        return false;
    placeAfterThrow(fields, position, facingRight, flightRect);
    return true;
}

void setSpeed(Trap& trap, const b2Vec2& velocity)
{
    if (trap.trapBody)
        trap.trapBody->SetLinearVelocity(velocity);
}

void arm(Trap& trap)
{
    // The call names Trap:: because armTrap is virtual: a plain call would come back through
    // FlyingTrap::armTrap to here without end.
    if (!trap.armed && !trap.holdsCatch)
        trap.Trap::armTrap();
}

void setUpLooks(Trap& trap, FlyingTrapFields& fields, const char* pictureFrame, const char* lightFrame)
{
    // The pulse and the bob run on this holder and not on the trap, whose own position is
    // overwritten from the body on each update.
    fields.holder = sprite("empty.png");
    fields.holder->setAnchorPoint({0.0f, 0.0f});
    trap.addChild(fields.holder);
    fields.picture = sprite(pictureFrame);
    fields.picture->setAnchorPoint({0.5f, 0.5f});
    fields.holder->addChild(fields.picture.get());
    fields.light = sprite(lightFrame);
    fields.light->setAnchorPoint({0.5f, 0.5f});
    fields.holder->addChild(fields.light.get());
    for (engine::Sprite* grown : {fields.picture.get(), fields.light.get()}) {
        grown->setScale(0.2f);
        grown->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.0f)));
    }
    fields.blinkTimer = 120.0f;
    fields.blinkOnFrames = 8;
    // One pulse a second: 0.2 s up, 0.3 s down and 0.5 s of rest.
    fields.holder->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.2f, 1.02f)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 1.0f)), engine::DelayTime::create(0.5f))));
    fields.holder->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveTo::create(1.8f, {0.0f, 5.0f})),
                                 engine::EaseSineInOut::create(engine::MoveTo::create(1.8f, {0.0f, -5.0f})))));
}

// Needs the trap's world and position to be set. Without gravity the body hovers, and the damping
// brings it to rest when steer gives no push.
void createBody(Trap& trap)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.linearDamping = 2.0f;
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    def.position = Box2dHelper::toMeters(trap.getPosition());
    trap.trapBody = trap.world->CreateBody(&def);
    auto circle = [&trap](float radius, uint16_t mask) {
        b2CircleShape shape;
        shape.m_radius = radius;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 5.0f;
        fixture.friction = 0.0f;
        fixture.filter.categoryBits = 0x2000;
        fixture.filter.maskBits = mask;
        // CreateFixture copies the shape, so the local circle may go out of scope.
        return trap.trapBody->CreateFixture(&fixture);
    };
    trap.bodyFixture = circle(0.6f, 0x7AFF);
    // Wider than the body circle, so it reaches others first; its mask stays 0 until armTrap opens
    // it.
    trap.triggerFixture = circle(0.7f, 0x0000);
}

void placeAfterThrow(FlyingTrapFields& fields, const engine::Vec2& position, bool facingRight,
                     const engine::Rect& flightRect)
{
    // Thrown right from (100, 50), the trap first rises to (120, 190).
    fields.startTarget = {position.x + (facingRight ? 20.0f : -20.0f), position.y + 140.0f};
    fields.flightLeft = flightRect.origin.x;
    fields.flightRight = flightRect.origin.x + flightRect.size.width;
    fields.flightBottom = flightRect.origin.y;
    fields.flightTop = flightRect.origin.y + flightRect.size.height;
}

bool isGroundUnderTrap(const Trap& trap, float length)
{
    if (!trap.trapBody || !trap.world)
        return false;
    GroundRay ray;
    // length is in pixels, while the ray starts at the body's position in metres, hence the
    // conversion.
    return ray.cast(*trap.world, trap.trapBody->GetPosition(), {0.0f, -length * Box2dHelper::kMetresPerPixel});
}

// Needs a live trapBody and the looks from setUpLooks; neither is tested here. Each branch sets a
// heading and a term, and the push at the end is acceleration * (1 - term / range), so a term
// equal to range means no push at all.
void steer(Trap& trap, FlyingTrapFields& fields, const Kind& kind)
{
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    const float step = kind.blinksByRatio ? ratio : 1.0f;
    if (kind.blinksByRatio ? fields.blinkTimer <= 0.0f : fields.blinkTimer < 1.0f) {
        fields.blinkTimer = 180.0f;
        fields.lightOnTime = static_cast<float>(fields.blinkOnFrames);
        fields.light->setSpriteFrame(kind.lightOn);
    }
    fields.blinkTimer -= step;
    if (fields.lightOnTime > 0.0f) {
        // The call that lights the lamp already counts: with lightOnTime 8 and a step of 1, the
        // eighth call puts it out and bleeps.
        fields.lightOnTime -= step;
        if (fields.lightOnTime <= 0.0f) {
            fields.light->setSpriteFrame(kind.lightOff);
            bleep(trap, "tesla_mine_bleep_01.aifc", 0.6f);
        }
    }

    b2Body* body = trap.trapBody;
    const engine::Vec2 at = trap.getPosition();
    const float range = kind.chaseRange;
    const float d = at.distance(fields.chaseTarget);
    float heading = kPi / 2.0f;
    float term = range;
    float acceleration = 1.0f;
    float top = 3.0f;
    if (d < range && trap.armed) {
        heading = std::atan2(fields.chaseTarget.y - at.y, fields.chaseTarget.x - at.x);
        // Blinks get shorter as the target nears: at half the range 5 * 0.5 = 2.5 rounds to 3,
        // plus 2 gives 5, and the next line caps the wait at 10. At distance 0 they are 2 and 4.
        fields.blinkOnFrames = static_cast<int>(std::lround(5.0f * d / range)) + 2;
        fields.blinkTimer = std::min(fields.blinkTimer, 2.0f * static_cast<float>(fields.blinkOnFrames));
        // Shedding 2% a call wears off the old direction and takes the speed back under top, where
        // new pushes are let through.
        body->SetLinearVelocity(0.98f * body->GetLinearVelocity());
        if (!fields.chaseSoundPlayed) {
            fields.chaseSoundPlayed = true;
            bleep(trap, "tesla_mine_bleep_03.aifc", 1.0f);
        }
        acceleration = 2.0f;
        top = kind.chaseTopSpeed;
        // The push grows on approach: with range 400 and d 100 it is 2 * (1 - 0.25) = 1.5.
        term = d;
    } else if (fields.reachedStart) {
        fields.chaseSoundPlayed = false;
        fields.blinkOnFrames = 8;
        bool pushed = false;
        // A later push replaces the heading of an earlier one, so past the left edge with ground
        // close below the trap goes up, not right.
        auto push = [&](bool when, float direction) {
            if (when) {
                heading = direction;
                pushed = true;
            }
        };
        push(at.x < fields.flightLeft, 0.0f);
        push(at.x > fields.flightRight, kPi);
        push(at.y < fields.flightBottom, kPi / 2.0f);
        push(at.y > fields.flightTop, -kPi / 2.0f);
        push(isGroundUnderTrap(trap, 180.0f), kPi / 2.0f);
        // Half the range gives a push of 0.5; inside the rectangle and clear of the ground the
        // trap just drifts.
        term = pushed ? range / 2.0f : range;
    } else {
        heading = std::atan2(fields.startTarget.y - at.y, fields.startTarget.x - at.x);
        // Capped at range, because a larger term would turn the push negative and drive the trap
        // away from its target.
        term = std::min(at.distance(fields.startTarget), range);
        // The age limit ends the rise for a trap that cannot get within 25 px, such as one held up
        // by an obstacle.
        if (at.distance(fields.startTarget) < 25.0f || trap.age > 120.0f)
            fields.reachedStart = true;
        fields.blinkOnFrames = 8;
    }
    if (kind.slowerUnderWater && trap.hasWater && at.y < trap.waterY)
        acceleration *= 0.75f;
    // Tested before the push is added, so the speed can pass top by one push.
    if (body->GetLinearVelocity().Length() < top) {
        const float push = acceleration * (1.0f - term / range);
        const b2Vec2 delta{push * std::cos(heading), push * std::sin(heading)};
        body->SetLinearVelocity(body->GetLinearVelocity() + delta);
        if (delta.LengthSquared() > 0.0f)
            body->SetAwake(true);
    }
}

void burst(Trap& trap)
{
    // Keeps the shrinking trap from hitting things. The trigger's mask is cleared earlier, by
    // Trap::triggerTrap with a held catch.
    if (trap.bodyFixture)
        Box2dHelper::changeFixtureMaskBits(trap.bodyFixture, 0x0000);
    const engine::Vec2 to = !trap.caughtActors.empty() && trap.caughtActors.front()
        ? trap.caughtActors.front()->getPosition()
        : trap.getPosition();
    // Move and shrink run together; RemoveSelf waits for the longer one, 0.25 s.
    trap.runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.15f, to), engine::ScaleTo::create(0.25f, 0.0f)),
        engine::RemoveSelf::create()));
}

} // namespace flying_trap

bool FlyingTrap::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, bool facingRight,
                               const engine::Rect& flightRect, bool water, float surfaceY)
{
    return flying_trap::throwFrom(*this, *this, physicsWorld, position, facingRight, flightRect, water, surfaceY);
}

bool FlyingTrap::initFlyingTrap(EquipmentIds equipment, const char* pictureFrame, const char* lightFrame)
{
    if (!Trap::init())
        return false;
    // Must follow Trap::init, which sets the ground trap's id and turns sounds on. The id also
    // keeps this trap out of the base's ground-trap rules for water and catches.
    equipmentId = equipment;
    playsSounds = false;
    flying_trap::setUpLooks(*this, *this, pictureFrame, lightFrame);
    return true;
}

bool FlyingTrap::fireHeldCatch()
{
    if (!armed)
        return false;
    if (!holdsCatch) {
        triggered = false;
        return false;
    }
    // Trap:: is named because the derived triggerTrap calls this function. It disarms the trap, so
    // a second call returns false and the burst starts once.
    Trap::triggerTrap();
    return true;
}

void FlyingTrap::createTrapBody() { flying_trap::createBody(*this); }
// After removeTrapBody triggerFixture is null, and without the first test a null fixture would
// match it.
bool FlyingTrap::isTriggeringFixture(b2Fixture* fixture) { return fixture && fixture == triggerFixture; }
void FlyingTrap::armTrap() { flying_trap::arm(*this); }
void FlyingTrap::updateSpeed(const b2Vec2& velocity) { flying_trap::setSpeed(*this, velocity); }
