/*
 * Finds the ground below a spot with a vertical ray, marks it with a sign, and stands a bolt of
 * fitting length on it. Both classes use groundUnder, and when it finds nothing they are still
 * created but stay empty. Each update of an active bolt steps the ground glow and then the bolt's
 * picture, and boltStep also runs down the lifetime that ends the object. The picture swaps leave
 * the body as it was built.
 */
#include "module/hunt/gear/ZombieLighting.h"

#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/gear/GearEffects.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/Clock.h"
#include "module/util/QVAllocator.h"

#include <cstdlib>

namespace {

constexpr float kFrameSeconds = 0.016667f;
constexpr engine::Color3B kSignColour{118, 176, 252};

/// The first bolt of a run seeds the draws from the clock.
bool boltSeeded = false;

/// The ground under x between the two heights (pixels); false when the ray finds none.
bool groundUnder(b2World* world, float x, float fromY, float toY, engine::Vec2& found)
{
    if (!world)
        return false;
    RayCastCallbackForLighting ray;
    world->RayCast(&ray, Box2dHelper::toMeters(x, fromY), Box2dHelper::toMeters(x, toY));
    // A fraction this close to 0 is read as no hit, so ground at the ray's very start is not found
    // either.
    if (ray.fraction < 0.0001f)
        return false;
    found = Box2dHelper::toPixels(ray.point);
    return true;
}

} // namespace

bool RayCastCallbackForLighting::accepts(b2Fixture* candidate) const
{
    engine::Node* node = Box2dHelper::nodeFromBody(candidate->GetBody());
    // A body without a node is refused too, since the casts need one to tell what was hit.
    return node && (dynamic_cast<Level*>(node) || dynamic_cast<BreakableSpawnObject*>(node) || dynamic_cast<CustomObstacle*>(node));
}

std::shared_ptr<ZombieLightingGroundSign> ZombieLightingGroundSign::createWithWorld(b2World* world,
                                                                                    const engine::Vec2& position)
{
    return qv_engine_allocator<ZombieLightingGroundSign>::allocWith(
        [&](ZombieLightingGroundSign& made) { return made.initWithWorld(world, position); });
}

bool ZombieLightingGroundSign::initWithWorld(b2World* world, const engine::Vec2& position)
{
    if (gear_effects::notANumber("ZombieLightingGroundSign", {position}))
        return false;
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    engine::Vec2 ground;
    if (!groundUnder(world, position.x, 800.0f, -500.0f, ground))
        return true;
    // A hit at exactly (0, 0) is replaced by the requested position.
    groundPoint = ground.x == 0.0f && ground.y == 0.0f ? position : ground;
    foundGround = true;
    setPosition(groundPoint);
    indicator = hunt_sprites::spriteOrEmpty("spawn_area_indicator.png");
    if (indicator) {
        indicator->setColor(kSignColour);
        addChild(indicator.get());
    }
    return true;
}

std::shared_ptr<ZombieLighting> ZombieLighting::createWithWorld(b2World* world, const engine::Vec2& position)
{
    return qv_engine_allocator<ZombieLighting>::allocWith(
        [&](ZombieLighting& made) { return made.initWithWorld(world, position); });
}

bool ZombieLighting::initWithWorld(b2World* physicsWorld, const engine::Vec2& position)
{
    if (gear_effects::notANumber("ZombieLighting", {position}))
        return false;
    engine::Vec2 ground;
    if (!groundUnder(physicsWorld, position.x, kSkyHeight, -500.0f, ground))
        return init();
    groundPoint = ground.x == 0.0f && ground.y == 0.0f ? position : ground;
    // The bolt spans from the sky height to the ground: ground at 200 gives a length of 1000, a
    // scale of 5 and a centre at 700.
    boltLength = kSkyHeight - groundPoint.y;
    boltScaleY = boltLength / 200.0f;
    auto bolt = hunt_sprites::spriteOrEmpty("zombie_lighting_long_1.png");
    if (!GraphicItem::initWithWorld(physicsWorld, bolt, {boltScaleX, boltScaleY},
                                    {groundPoint.x, groundPoint.y + boltLength * 0.5f}, 0.0f, b2Vec2(0.0f, 0.0f), 0.0f,
                                    0.4f, 1, false, false, false, 0.0f))
        return false;
    Box2dHelper::changeBodyFilterBits(body, 0x2000, 0x2603);
    body->SetType(b2_staticBody);
    groundGlow = glowFrame(1);
    if (groundGlow)
        addChild(groundGlow.get());
    groundFrame = 1;
    groundFrameCountdown = groundFrameInterval;
    active = true;
    return true;
}

std::shared_ptr<engine::Sprite> ZombieLighting::glowFrame(int frame) const
{
    auto glow = hunt_sprites::spriteOrEmpty("zombie_lighting_ground_" + std::to_string(frame) + ".png");
    if (!glow)
        return nullptr;
    // The node sits at the bolt's middle, so half the length down is the ground.
    glow->setPosition(0.0f, -boltLength * 0.5f);
    glow->setBlendFunc(engine::BlendFunc::additive());
    glow->setScaleY(0.5f);
    return glow;
}

// The base update is not called and the time passed in is ignored; steps come from the frame
// ratio. At a ratio of 1 the lifetime of 1 second ends on the 60th update.
void ZombieLighting::update(float)
{
    if (!active)
        return;
    const float step = level_pieces::ratio() * kFrameSeconds;
    glowStep(step);
    boltStep(step);
    if (lifetime > 0.0f)
        return;
    if (graphic)
        graphic->removeFromParent();
    if (groundGlow)
        groundGlow->removeFromParent();
    removeRequested = true;
}

void ZombieLighting::glowStep(float step)
{
    if (groundFrame > lastGroundFrame) {
        groundFrame = 1;
        return;
    }
    // At a ratio of 1 a step exceeds the 0.01 interval, so one update waits and the next swaps.
    // Eleven frames take 22 updates, plus one for the wrap above.
    if (groundFrameCountdown > 0.0f) {
        groundFrameCountdown -= step;
        return;
    }
    auto glow = glowFrame(groundFrame);
    if (groundGlow)
        groundGlow->removeFromParent();
    groundGlow = glow;
    if (groundGlow)
        addChild(groundGlow.get());
    groundFrameCountdown = groundFrameInterval;
    ++groundFrame;
}

void ZombieLighting::boltStep(float step)
{
    // Counted before the early return below, so waiting for the next picture does not prolong the
    // life.
    if (lifetime > 0.0f)
        lifetime -= step;
    if (boltCountdown > 0.0f) {
        boltCountdown -= step;
        return;
    }
    // The countdown starts at 0, so the first update already swaps the picture; at a ratio of 1,
    // three updates then wait and the fourth swaps again.
    boltCountdown = 0.05f;
    if (!boltSeeded) {
        srand48(static_cast<long>(qv::clockSeconds()));
        boltSeeded = true;
    }
    const int picture = 1 + static_cast<int>(lrand48() % 5);
    auto bolt = hunt_sprites::spriteOrEmpty("zombie_lighting_long_" + std::to_string(picture) + ".png");
    if (!bolt)
        return;
    // A fresh sprite starts unscaled, so the stretch is set again for each picture.
    bolt->setScaleY(boltScaleY);
    if (level_pieces::random01() < 0.5f)
        bolt->setScaleX(-1.0f);
    if (graphic)
        graphic->removeFromParent();
    graphic = bolt;
    addChild(graphic.get());
}
