/*
 * Runs a poison puddle from its fall to its end. Touches of the ground call staticBody, whose
 * timer turns the body static and starts the lifetime; update then counts that down and finally
 * hides the puddle and destroys its body. The settled flag links these steps: until it is set,
 * lifetime is not counted. Bubble bursts run beside this on their own countdown, in the air as
 * well as on the ground.
 */
#include "module/hunt/gear/Poisons.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameState.h"
#include "module/hunt/gear/GearEffects.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/Box2dParticle.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr const char* kSettleKey = "staticBodydt";
constexpr float kSettleDelay = 2.2f;
constexpr float kLifeSeconds = 10.0f;

engine::Color3B tintOfTheme()
{
    return GameState::sharedState()->levelTheme == 0 ? engine::Color3B{150, 90, 170} : engine::Color3B{190, 130, 200};
}

} // namespace

std::shared_ptr<Poisons> Poisons::createWithWorld(b2World* world, const engine::Vec2& position, float angle)
{
    return qv_engine_allocator<Poisons>::allocWith(
        [&](Poisons& made) { return made.initWithWorld(world, position, angle); });
}

bool Poisons::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, float angle)
{
    // Bad numbers are turned away before any sprite or body exists, since Box2D cannot simulate a
    // body with a NaN position or angle.
    if (gear_effects::notANumber("Poisons", {position}) || !std::isfinite(angle))
        return false;
    auto flat = hunt_sprites::spriteOrEmpty("spawn_area_indicator.png");
    if (!flat)
        return false;
    // Set before the base class receives the sprite; the drawing scales on graphic are set after
    // it, so keep the two in this order.
    flat->setScaleY(0.15f);
    if (!GraphicItem::initWithWorld(physicsWorld, flat, {1.0f, 0.8f}, position, angle, b2Vec2(0.0f, 0.0f), 0.0f, 0.4f,
                                    1, false, true, false, 0.0f))
        return false;
    // The two bit sets share no bit, so two puddles do not collide with each other through them.
    Box2dHelper::changeBodyFilterBits(body, 0x4000, 0x2E3F);
    const engine::Color3B tint = tintOfTheme();
    graphic->setScaleY(1.0f);
    graphic->setScaleX(0.6f);
    graphic->setColor(tint);
    // The glow is optional: without its picture the puddle still works, while a missing base
    // picture fails the whole init.
    if (auto glow = hunt_sprites::spriteOrEmpty("spawn_area_indicator.png")) {
        glow->setColor(tint);
        const engine::Size size = graphic->getContentSize();
        glow->setPosition(size.width * 0.5f, size.height * 0.5f);
        // The pulse scales around this random size. At 0.5 the glow swells from 0.5 by 0.9 to 0.6
        // by 1.08 and back, half a second each way.
        const float l = 0.5f + 0.1f * level_pieces::random01();
        glow->setScaleX(l);
        glow->setScaleY(1.8f * l);
        graphic->addChild(glow.get(), 2);
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::ScaleTo::create(0.5f, 1.2f * l, 1.2f * 1.8f * l)),
            engine::EaseSineInOut::create(engine::ScaleTo::create(0.5f, l, 1.8f * l)))));
    }
    return true;
}

void Poisons::staticBody()
{
    // Without this check a later touch would run staticBodydt again and refill the lifetime to 10
    // seconds.
    if (settled)
        return;
    scheduleOnce([this](float dt) { staticBodydt(dt); }, kSettleDelay, kSettleKey);
}

void Poisons::staticBodydt(float)
{
    // Changed from the timer, because Box2D does not allow a body's type to change while the world
    // is stepping.
    if (body)
        body->SetType(b2_staticBody);
    settled = true;
    lifetime = kLifeSeconds;
}

void Poisons::removeTrapBody()
{
    if (body && world)
        world->DestroyBody(body);
    // Clearing the pointer makes a second call harmless to the world and lets the other methods
    // see that the body is gone. Like any body destruction, this must not happen during a Box2D
    // step.
    body = nullptr;
    unscheduleUpdate();
}

void Poisons::poisonsdDropped()
{
    dropped = true;
    dropCountdown = 80;
    // A settled puddle is static and cannot be thrown, so it gets no velocity.
    if (!body || body->GetType() == b2_staticBody)
        return;
    using level_pieces::random01;
    const float vx = 2.0f * random01() - 1.0f;
    const float vy = 2.0f * random01() - 1.0f;
    const b2Vec2 velocity(vx, vy);
    const float spin = (2.0f * random01() - 1.0f) * 15.0f;
    body->SetLinearVelocity(velocity);
    body->SetAngularVelocity(spin);
    if (velocity.LengthSquared() > 0.0f || spin != 0.0f)
        body->SetAwake(true);
}

void Poisons::update(float dt)
{
    GraphicItem::update(dt);
    if (settled) {
        lifetime -= dt;
        if (lifetime <= 0.0f) {
            setVisible(false);
            removeTrapBody();
            // Leaves before bubbleStep, so the hidden puddle makes no last burst.
            return;
        }
    }
    bubbleStep();
}

void Poisons::bubbleStep()
{
    using level_pieces::random01;
    // Counts updates, not seconds. A countdown set to 20 drops to 19 in the same call and must
    // pass below 0, so the next burst comes 21 updates later.
    if (bubbleCountdown < 0) {
        const float u0 = random01();
        const float u1 = random01();
        const float u2 = random01();
        const float u3 = random01();
        // About seven bursts in ten are followed by a short wait of 20 to 40, the rest by a long
        // one of 50 to 80.
        bubbleCountdown = static_cast<int32_t>(u1 < 0.7f ? 20.0f + 20.0f * u2 : 50.0f + 30.0f * u2);
        // A draw of 0.35 gives file 4, named with a leading zero; the cap keeps a draw of exactly
        // 1 from asking for file 11.
        const int file = std::min(10, 1 + static_cast<int>(u0 * 10.0f));
        const std::string name = std::string("mud_gulb_") + (file < 10 ? "0" : "") + std::to_string(file) + ".aifc";
        level_pieces::playSoundAt(name, 0.02f + 0.25f * u3, getPosition());
        addPoisonsParticle();
    }
    --bubbleCountdown;
}

void Poisons::addPoisonsParticle()
{
    using level_pieces::random01;
    const engine::Size size = getContentSize();
    // In the puddle's own coordinates, because the bubbles are added as its children.
    const engine::Vec2 centre{size.width * 0.5f, size.height * 0.5f};
    auto burst = [&](int count, float spread, float baseSpeed, float extraSpeed, float fall) {
        for (int i = 0; i < count; ++i) {
            // Half pi points straight up, and spread is the largest tilt to either side in
            // radians.
            const float angle = 1.5707963f + (2.0f * random01() - 1.0f) * spread;
            const float speed = baseSpeed + extraSpeed * random01();
            auto bubble = Box2dParticle::createWithWorld(world, ParticleTypeSwampBubbleSmall, centre,
                                                         {std::cos(angle) * speed, std::sin(angle) * speed},
                                                         {0.0f, fall}, 5.0f, 0.9f, 0.0f, false, 0.0f);
            if (bubble)
                addChild(bubble.get());
        }
    };
    // Two to four bubbles in a narrow, fast jet, then two or three that leave slower and wider.
    burst(static_cast<int>(std::round(2.0f + 2.0f * random01())), 0.4f, 1.0f, 5.0f, -0.35f);
    burst(static_cast<int>(std::round(2.0f + random01())), 1.0f, 1.0f, 1.3f, -0.1f);
}
