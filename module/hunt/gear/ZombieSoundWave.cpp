/*
 * Spawns a shock wave that slides sideways at a fixed speed while its picture grows and shakes.
 * Creation sets the signed speed, opens the contact filter and starts the actions. From then on
 * update() re-applies the speed and counts the life in scaled frame time until it raises
 * removeRequested. The two turnTo methods switch contacts by swapping the body's filter mask.
 */
#include "module/hunt/gear/ZombieSoundWave.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/gear/GearEffects.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

namespace {

// Both filter states keep this category; only the mask differs between them.
constexpr uint16_t kCategory = 0x2000;
constexpr uint16_t kMask = 0x0003;

} // namespace

std::shared_ptr<ZombieSoundWave> ZombieSoundWave::createWithWorld(b2World* world, const engine::Vec2& position,
                                                                  bool towardsRight)
{
    return qv_engine_allocator<ZombieSoundWave>::allocWith(
        [&](ZombieSoundWave& made) { return made.initWithWorld(world, position, towardsRight); });
}

bool ZombieSoundWave::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, bool towardsRight)
{
    if (gear_effects::notANumber("ZombieSoundWave", {position}))
        return false;
    if (!GraphicItem::initWithWorld(physicsWorld, hunt_sprites::spriteOrEmpty("boss_17_sound_wave.png"), {1.0f, 1.0f},
                                    position, 0.0f, b2Vec2(0.0f, 0.0f), 0.0f, 0.4f, 1, false, false, false, 0.0f))
        return false;
    // The sign must be settled before the velocity is set below, and update() reuses the signed
    // value.
    if (!towardsRight)
        speed = -speed;
    turnToNormal();
    body->SetLinearVelocity(b2Vec2(speed, 0.0f));
    body->SetFixedRotation(true);
    setCascadeOpacityEnabled(true);
    setOpacity(0);
    setScale(0.0f);
    // The steps run in turn: a 0.05 s fade, then 2 s of growth, so full size comes after 2.05 s.
    runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::FadeTo::create(0.05f, 255)),
                                       engine::EaseSineOut::create(engine::ScaleTo::create(2.0f, 1.0f))));
    const float a = trembleAmplitude;
    const float t = trembleStepTime;
    // Starting at (0, a) closes the diamond-shaped path, so the loop repeats without a jump. One
    // round takes four steps, 0.2 s with the default step time.
    graphic->setPosition(0.0f, a);
    graphic->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(t, {-a, 0.0f}), engine::MoveTo::create(t, {0.0f, -a}),
                                 engine::MoveTo::create(t, {a, 0.0f}), engine::MoveTo::create(t, {0.0f, a}))));
    return true;
}

void ZombieSoundWave::turnToInvincible()
{
    invincibleLeft = invincibleDuration;
    if (body)
        Box2dHelper::changeBodyFilterBits(body, kCategory, 0x0000);
}

void ZombieSoundWave::turnToNormal()
{
    if (body)
        Box2dHelper::changeBodyFilterBits(body, kCategory, kMask);
}

void ZombieSoundWave::update(float dt)
{
    GraphicItem::update(dt);
    if (!body)
        return;
    // Set anew each frame, so contacts and gravity cannot build up a change of speed.
    body->SetLinearVelocity(b2Vec2(speed, 0.0f));
    if (speed != 0.0f)
        body->SetAwake(true);
    const float step = level_pieces::ratio() * dt;
    if (!removeRequested) {
        lifeCounter += step;
        if (lifeCounter >= lifeTime)
            removeRequested = true;
        return;
    }
    if (invincibleLeft > 0.0f)
        invincibleLeft -= step;
    if (invincibleLeft <= 0.0f) {
        invincibleLeft = 0.0f;
        turnToNormal();
    }
}
