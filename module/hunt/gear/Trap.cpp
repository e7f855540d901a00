/*
 * Runs the life of a trap from the throw to its removal: flight, arming, springing, holding a
 * catch and being lifted away. initWithWorld leaves what differs by kind to the virtual init and
 * createTrapBody, then links body and sprite. From then on the body leads: update copies its
 * position and angle to the sprite, counts the frame timers and arms the trap once it has rested
 * or aged enough. A catch must be set before triggerTrap runs, since holdsCatch decides whether
 * the sprung trap stays disarmed or gets ready to arm again.
 */
#include "module/hunt/gear/Trap.h"

#include "module/data/GameData.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/gear/TrapPart.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <algorithm>

namespace {

constexpr engine::Color3B kWaterTint{205, 220, 255};
// Given to the trigger fixture by armTrap; a mask of 0 makes a fixture collide with nothing.
constexpr uint16_t kArmedTriggerMask = 0x7AFF;

} // namespace

std::shared_ptr<TrapPart> TrapPart::create()
{
    return qv_engine_allocator<TrapPart>::allocWith([](TrapPart& made) {
        if (!hunt_sprites::initWithFrameOrEmpty(made, "empty.png"))
            return false;
        made.setAnchorPoint({0.0f, 0.0f});
        return true;
    });
}

std::shared_ptr<Trap> Trap::createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                            bool water, float surfaceY)
{
    return qv_engine_allocator<Trap>::allocWith(
        [&](Trap& made) { return made.initWithWorld(world, position, facingRight, water, surfaceY); });
}

std::shared_ptr<Trap> Trap::create()
{
    return qv_engine_allocator<Trap>::allocWith([](Trap& made) { return made.init(); });
}

Trap::~Trap() = default;

bool Trap::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    // Defaults for the ground trap. A derived init must set its own values after this call, or
    // they are overwritten.
    equipmentId = EquipmentIdGroundTrap;
    playsSounds = true;
    autoArmDelay = kAutoArmDelay;
    armed = false;
    scheduleUpdate();
    return true;
}

bool Trap::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, bool facingRight, bool water,
                         float surfaceY)
{
    // init is virtual, so the derived class sets itself up here, before there is a body.
    if (!init() || !physicsWorld)
        return false;
    QVUtils::setCascadeColorEnabledForAllChildren(this, true);
    world = physicsWorld;
    // Position and world come before createTrapBody because an override may build the body from
    // them, as the flying traps do.
    setPosition(position);
    hasWater = water;
    waterY = surfaceY;
    createTrapBody();
    if (!trapBody)
        return false;
    const float side = facingRight ? 0.5f : -0.5f;
    // The body starts half a metre up and half a metre to the thrown side; the sprite catches up
    // on the next update.
    trapBody->SetTransform(Box2dHelper::toMeters(position) + b2Vec2(side, 0.5f), 0.0f);
    Box2dHelper::setBodyNode(trapBody, this);
    updateSpeed({facingRight ? 2.0f : -2.0f, 2.0f});
    return true;
}

bool Trap::isTriggeringFixture(b2Fixture*) { return false; }
// The base makes no body, so initWithWorld fails for a class that does not override this.
void Trap::createTrapBody() {}

void Trap::removeTrapBody()
{
    caughtActors.clear();
    if (trapBody) {
        Box2dHelper::setBodyNode(trapBody, nullptr);
        trapBody->GetWorld()->DestroyBody(trapBody);
        trapBody = nullptr;
        // DestroyBody frees the fixtures with the body, so these pointers would dangle if kept.
        triggerFixture = bodyFixture = nullptr;
    }
    unscheduleUpdate();
}

void Trap::catchZombiesToTrap(const std::vector<std::shared_ptr<Actor>>& actors)
{
    triggered = true;
    caughtActors = actors;
    holdsCatch = true;
    // Looks at the first actor alone. An empty list skips this and still counts as a use and a
    // held catch.
    if (equipmentId == EquipmentIdGroundTrap && !caughtActors.empty() && caughtActors.front()) {
        const auto& first = caughtActors.front();
        // Plutonium zombies and the kind that vanishes when hit are taken out by the trap, not caught; the
        // scene then counts them as removed by the player's gear.
        if (first->isPlutoniumZombie || first->vanishesWhenHit) {
            first->catchType = equipmentId;
            first->wasCaughtByHit = true;
            // caughtActors still shares ownership here, so the actor outlives its own removal;
            // first refers into that vector and must not be used after clear().
            first->removeActorInstantly();
            caughtActors.clear();
            // Lets the next triggerTrap take its empty branch, so the trap can arm again.
            holdsCatch = false;
            return;
        }
    }
    GameData::sharedData()->itemUsedWithEquipmentWithId(equipmentId);
}

void Trap::triggerTrap()
{
    if (!armed)
        return;
    // Read before the reset below. With the default delay the limit is 140 frames since the last
    // trigger: springing at 130 sets quickRearm, at 200 it does not.
    quickRearm = triggerTimer < autoArmDelay + 20.0f;
    triggerTimer = 0.0f;
    triggered = false;
    armed = false;
    if (holdsCatch) {
        if (triggerFixture)
            Box2dHelper::changeFixtureMaskBits(triggerFixture, 0x0000);
    } else {
        // Restarting the age lets update arm the trap again after autoArmDelay frames. wasArmed
        // stays true, so resting does not arm it sooner.
        age = 0.0f;
        autoArmDone = false;
    }
    if (playsSounds)
        playSound("trap_setoff.aifc", 0.3f);
}

void Trap::armTrap()
{
    if (armed || holdsCatch)
        return;
    wasArmed = true;
    quickRearm = false;
    openTimer = 0.0f;
    armed = true;
    if (triggerFixture)
        Box2dHelper::changeFixtureMaskBits(triggerFixture, kArmedTriggerMask);
    playSound("trap_set.aifc", 0.7f);
}

void Trap::updateSpeed(const b2Vec2& velocity)
{
    if (!trapBody || trapBody->GetType() == b2_staticBody)
        return;
    trapBody->SetLinearVelocity(velocity);
    if (velocity.LengthSquared() > 0.0f)
        trapBody->SetAwake(true);
}

void Trap::addForceFromPoint(float, const engine::Vec2&) {}

void Trap::startedReelingInToShip()
{
    reeledToShip = true;
    for (b2Fixture* fixture : {bodyFixture, triggerFixture})
        if (fixture)
            Box2dHelper::changeFixtureMaskBits(fixture, 0x0000);
}

void Trap::playSound(const char* name, float volume) const
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(name, volume, getPosition());
}

void Trap::update(float)
{
    if (!trapBody)
        return;
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    if (hasWater) {
        const bool below = getPositionY() < waterY;
        const bool jaws = equipmentId == EquipmentIdGroundTrap;
        if (below != inWater) {
            inWater = below;
            // Stored before the cap below: a trap falling at -12 leaves waterVelocity.y at -12 and
            // goes on at -8.
            waterVelocity = trapBody->GetLinearVelocity();
            if (jaws) {
                trapBody->SetAngularDamping(below ? 3.0f : 2.0f);
                trapBody->SetLinearDamping(below ? 2.5f : 0.6f);
                const b2Vec2 v = trapBody->GetLinearVelocity();
                if (below && v.y < -8.0f)
                    trapBody->SetLinearVelocity({v.x, -8.0f});
            }
            // The first look only finds out which side the trap starts on.
            if (waterChecked)
                waterSplash = true;
        }
        waterChecked = true;
        // b is 1 at or above the surface (white) and 0 from 70 px down (full tint). At 35 px deep
        // b is 0.5 and red becomes 205 + 0.5 * 50 = 230.
        const float b = 1.0f - std::clamp((waterY - getPositionY()) / 70.0f, 0.0f, 1.0f);
        auto channel = [b](uint8_t c) { return static_cast<uint8_t>(static_cast<float>(c) + b * (255.0f - c)); };
        setColor({channel(kWaterTint.r), channel(kWaterTint.g), channel(kWaterTint.b)});
    }
    if (age < 1000.0f)
        age += ratio;
    if (age >= autoArmDelay && !autoArmDone) {
        // Set even if armTrap then refuses because the trap is already armed, so age gets one try
        // per cycle.
        autoArmDone = true;
        armTrap();
    }
    openTimer += ratio;
    triggerTimer += ratio;
    setPosition(Box2dHelper::toPixels(trapBody->GetPosition()));
    setRotation(-trapBody->GetAngle() * Box2dHelper::kDegreesPerRadian);
    if (trapBody->GetLinearVelocity().Length() < 0.5f && std::fabs(trapBody->GetAngularVelocity()) < 1.0f)
        restTimer += ratio;
    else
        restTimer = 0.0f;
    if (!wasArmed && restTimer > 10.0f)
        armTrap();
}
