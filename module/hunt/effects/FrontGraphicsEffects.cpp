// The front effects layer's one-shot effects: explosions, hit flashes, particle bursts, bubble pops, motor
// clouds and flying debris. Each returns at once; what it makes ends by itself.
#include "module/hunt/scene/FrontGraphicsHolder.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameState.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/effects/EffectRandom.h"
#include "module/hunt/effects/HitAnimation.h"
#include "module/hunt/effects/MotorCloud.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/scene/Box2dParticle.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/net/GameCenterHelper.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>

using effect_random::spread;
using effect_random::uniform;

namespace {

constexpr float kPi = 3.14159265f;

/// How a piece of debris leaves: its angle, velocity and spin.
struct DebrisThrow {
    // In radians: the umbrella and the mask convert their sprites' degrees before they fill the
    // same argument.
    float angle;
    b2Vec2 velocity;
    float spin;
};

/// Draws a throw in the order angle, x speed, y speed, spin: one statement a draw.
DebrisThrow debrisThrow(float speedX, float liftY, float speedY, float spinRange)
{
    const float angle = 6.0f * spread();
    const float vx = speedX * spread();
    // Uses uniform() where the other draws use spread(), so a piece leaves upwards at liftY or
    // faster. With a lift of 3 and a speed of 3 it gets 3 to 6, while angle, x speed and spin may
    // take either sign.
    const float vy = liftY + speedY * uniform();
    const float spin = spinRange * spread();
    return {angle, b2Vec2(vx, vy), spin};
}

// Counterclockwise radians with y upwards: pi / 2 points up, which the splashes rely on, and -pi /
// 2 down, as for the snowflakes.
engine::Vec2 unit(float angle)
{
    return {std::cos(angle), std::sin(angle)};
}

engine::Vec2 plus(const engine::Vec2& a, const engine::Vec2& b)
{
    return {a.x + b.x, a.y + b.y};
}

engine::Vec2 times(const engine::Vec2& v, float s)
{
    return {v.x * s, v.y * s};
}

/// The trails' heading (degrees, clockwise) as the opposite direction in radians.
float oppositeOf(float headingDegrees)
{
    // A heading of 0 (right) gives pi, so the exhaust goes left; a heading of 90 (down) gives pi /
    // 2, straight up.
    return (180.0f - headingDegrees) * kPi / 180.0f;
}

/// A burst's count kept within 0 and the cap; a count that is not a number emits nothing.
int burstCount(float count, const char* what)
{
    // Must stay ahead of the cast, because converting a NaN or an out-of-range float to int is
    // undefined. Infinity ends here as well and gives 0, not the cap; so do negative counts.
    if (!std::isfinite(count) || count < 1.0f)
        return 0;
    if (count > static_cast<float>(FrontGraphicsHolder::kMaxBurstParticles)) {
        qv::log("FrontGraphicsHolder: %s of %g particles cut to %d", what, static_cast<double>(count),
                FrontGraphicsHolder::kMaxBurstParticles);
        return FrontGraphicsHolder::kMaxBurstParticles;
    }
    // Drops the fraction, so 2.9 gives 2. A caller that wants a partial particle to count has to
    // round up first, as the water splash does.
    return static_cast<int>(count);
}

/// The muzzle sparks' velocity: a spread direction with an upward lift of 2.
engine::Vec2 flameVelocity(float angle, float range, float maxSpeed)
{
    // The sine is subtracted below, so this angle runs clockwise, opposite to unit(). An angle of
    // -pi / 2 therefore means up: without spread, y becomes 2 + s.
    const float a = angle + range * spread();
    const float s = maxSpeed * uniform();
    return {s * std::cos(a), 2.0f - s * std::sin(a)};
}

// Whatever the peak, the second step ends at scale 0.5, so a ring is still half size when its fade
// takes it away.
engine::FiniteTimeAction* scaleUpThenDown(float firstTime, float firstScale, float secondTime)
{
    return engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(firstTime, firstScale)),
                                    engine::EaseSineIn::create(engine::ScaleTo::create(secondTime, 0.5f)));
}

// The removal comes last, so delay plus fade sets how long the node stays in the layer, whatever
// other actions run beside it.
engine::FiniteTimeAction* fadeAndRemove(float delay, float fade)
{
    return engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(fade, 0),
                                    engine::RemoveSelf::create());
}

} // namespace

std::shared_ptr<Box2dParticle> FrontGraphicsHolder::emitParticleWithVelocity(int kind, const engine::Vec2& position,
                                                                             const engine::Vec2& velocity,
                                                                             const engine::Vec2& acceleration,
                                                                             float first, float second, float third)
{
    // Checked before anything is created, so without a layer no particle is put into the world.
    // Callers that go on to set opacity or rotation must test the result, as null also comes back
    // when the creation fails.
    if (!frontBatchNode)
        return nullptr;
    // The smoke rows feed life, damping and bounce into the last three numbers, in that order. The
    // water state is passed along with every particle.
    auto particle = Box2dParticle::createWithWorld(world, kind, position, velocity, acceleration, first, second, third,
                                                   levelHasWater, waterSurfaceY);
    if (particle)
        frontBatchNode->addChild(particle.get(), 0);
    return particle;
}

// --- explosions ---

namespace {

// Each spread is multiplied by uniform() and added to its base, so its sign gives the direction of
// the variation. A speed of 44 with a spread of 14 gives 44 to 58; an acceleration of -0.1 with a
// spread of -0.1 gives -0.1 to -0.2.
struct SmokeRow {
    int kind;
    int count;
    float speed, speedSpread;
    float accelerationY, accelerationSpread;
    float life, lifeSpread, damping, bounce;
};

// 50 particles in all, against 24 for the plutonium table, which has no spark row.
constexpr SmokeRow kBombRows[] = {
    {ParticleTypeExplosionSmoke, 26, 44.0f, 14.0f, -0.1f, -0.1f, 0.1f, 0.1f, 0.75f, 0.9f},
    {ParticleTypeSparkBig, 12, 10.0f, 30.0f, -0.05f, -0.15f, 0.4f, 0.2f, 0.8f, 0.8f},
    {ParticleTypeExplosionSmokeBig, 12, 7.0f, 5.0f, 0.1f, -0.1f, 0.1f, 0.2f, 0.9f, 0.8f},
};

constexpr SmokeRow kPlutoniumRows[] = {
    {ParticleTypePlutoniumSmoke, 18, 24.0f, 14.0f, -0.1f, -0.1f, 0.1f, 0.1f, 0.75f, 0.9f},
    {ParticleTypePlutoniumSmokeBig, 6, 7.0f, 5.0f, 0.1f, -0.1f, 0.1f, 0.2f, 0.9f, 0.8f},
};

} // namespace

void FrontGraphicsHolder::addExplosionGraphicsWithPosition(const engine::Vec2& position)
{
    addExplosion(position, false);
}

void FrontGraphicsHolder::addPlutoniumExplosionGraphicsWithPosition(const engine::Vec2& position)
{
    addExplosion(position, true);
}

void FrontGraphicsHolder::addExplosion(const engine::Vec2& position, bool plutonium)
{
    // Needed for the rings, which use the node directly; the particles further down test it for
    // themselves.
    if (!frontBatchNode)
        return;
    // The plutonium rings are their own pictures, and the first grows less.
    if (auto ring = hunt_sprites::spriteOrEmpty(plutonium ? "plutonium_explosion_ring_1.png" : "explosion_ring_1.png")) {
        ring->setPosition(position);
        ring->setRotation(360.0f * uniform());
        frontBatchNode->addChild(ring.get());
        ring->runAction(engine::Spawn::create(scaleUpThenDown(0.07f, plutonium ? 1.0f : 1.5f, 0.175f),
                                              fadeAndRemove(0.07f, 0.175f)));
    }
    if (auto ring = hunt_sprites::spriteOrEmpty(plutonium ? "plutonium_explosion_ring_2.png" : "explosion_ring_2.png")) {
        ring->setPosition(position);
        frontBatchNode->addChild(ring.get());
        // The ring is taken off after 0.14 + 0.28 = 0.42 s, so it is still on its way to 200
        // degrees when it disappears.
        ring->runAction(engine::Spawn::create(scaleUpThenDown(0.14f, 1.2f, 0.28f), fadeAndRemove(0.14f, 0.28f),
                                              engine::RotateTo::create(0.56f, 200.0f)));
    }
    // The tables have three and two rows, so start and end must be picked by the same flag; a
    // mixed pair would walk outside an array.
    auto rows = plutonium ? std::begin(kPlutoniumRows) : std::begin(kBombRows);
    const auto last = plutonium ? std::end(kPlutoniumRows) : std::end(kBombRows);
    for (; rows != last; ++rows)
        for (int i = 0; i < rows->count; ++i) {
            // 6.3 is just over a full turn, so the directions cover the whole circle. The leading
            // 2 pi does not change the direction.
            const float theta = 2.0f * kPi + 6.3f * spread();
            // One statement a draw: speed, acceleration, life.
            const float speed = rows->speed + rows->speedSpread * uniform();
            const float accelerationY = rows->accelerationY + rows->accelerationSpread * uniform();
            const float life = rows->life + rows->lifeSpread * uniform();
            emitParticleWithVelocity(rows->kind, position, times(unit(theta), speed), {0.0f, accelerationY}, life,
                                     rows->damping, rows->bounce);
        }
}

// --- hit flashes ---

std::shared_ptr<HitAnimation> FrontGraphicsHolder::addHitFlash(int type, const engine::Vec2& position, float startScale,
                                                               const std::shared_ptr<Actor>& actor, float scaleTo,
                                                               float scaleTime, float delay, float fade, bool listed,
                                                               float startDelay)
{
    // Growth runs beside a sequence that waits, fades and ends the flash. Every call here keeps
    // delay + fade equal to scaleTime, such as 0.15 + 0.1 = 0.25, so the flash reaches full size
    // just as it vanishes. A longer scaleTime would be cut short by the removal.
    if (!frontBatchNode)
        return nullptr;
    auto flash = HitAnimation::createWithType(type);
    if (!flash)
        return nullptr;
    flash->setPosition(position);
    flash->setScale(startScale);
    frontBatchNode->addChild(flash.get());
    // A null or dead actor is not linked. The link is set before the point inside the actor is
    // calculated.
    if (actor && !actor->isDead) {
        flash->linkedActor = actor;
        flash->calculatePointInsideActor(position);
    }
    // A listed flash has a second owner besides its parent, and actorRemoved can reach it. The end
    // callback must therefore release both, or the list would keep finished flashes.
    if (listed)
        hitAnimations.push_back(flash);
    // The flash is the action's target, alive while the action runs; the holder may go first.
    qv_weak<FrontGraphicsHolder> holder = weakSelf();
    auto* end = engine::CallFuncN::create([holder, listed](engine::Node* node) {
        auto* done = dynamic_cast<HitAnimation*>(node);
        if (!done)
            return;
        done->animationFinished();
        const auto layer = holder.lock();
        // With no list entry to release, or no holder left to ask, leaving the parent is enough.
        if (!listed || !layer) {
            done->removeFromParent();
            return;
        }
        // The callback gets a raw node, but hitSpriteRemoved needs the shared pointer, so the
        // entry is looked up. That call erases from the vector being walked; the loop has to
        // return at once and not touch its iterator again.
        for (const auto& entry : layer->hitAnimations)
            if (entry.get() == done) {
                layer->hitSpriteRemoved(entry);
                return;
            }
        // A listed flash that has already left the list must still leave the scene.
        done->removeFromParent();
    });
    engine::FiniteTimeAction* action = engine::Spawn::create(
        engine::EaseSineOut::create(engine::ScaleTo::create(scaleTime, scaleTo)),
        engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(fade, 0), end));
    // The delay wraps growth and fade alike. Until it has passed, the flash is already in the
    // layer at startScale, which is why the delayed ring starts at 0.
    if (startDelay > 0.0f)
        action = engine::Sequence::create(engine::DelayTime::create(startDelay), action);
    flash->runAction(action);
    return flash;
}

void FrontGraphicsHolder::addZombieHitAnimation(int weaponId, const engine::Vec2& position, float angle,
                                                const std::shared_ptr<Actor>& actor, bool headHit)
{
    int type = HitAnimationZombie;
    // A head hit with the mysterious harpoon gun is treated as a body hit: the actor is not told,
    // no sparks fly and the plain flash is used.
    if (headHit && weaponId != EquipmentIdMysteriousHarpoonGun) {
        // The null test covers the actor's reaction alone; the helper call, the sparks and the
        // head flash go ahead without an actor.
        if (actor)
            actor->wasHitToHead();
        if (weaponId >= EquipmentIdHarpoon1 && weaponId <= EquipmentIdHarpoon3)
            GameCenterHelper::sharedHelper()->headshotWithHarpoon();
        addHeadShotParticlesToPosition(position);
        type = HitAnimationZombieHead;
    }
    (void)angle;
    const bool dart = weaponId == EquipmentIdTranquilizerGun || weaponId == EquipmentIdMysteriousTranquilizerGun ||
                      weaponId == EquipmentIdFreezerGun;
    // The dart flash starts at 0.4 of its size and lasts 0.15 s; the other one grows from nothing
    // and takes 0.25 s.
    if (dart)
        addHitFlash(type, position, 0.4f, actor, 1.4f, 0.15f, 0.1f, 0.05f, true);
    else
        addHitFlash(type, position, 0.0f, actor, 1.4f, 0.25f, 0.15f, 0.1f, true);
}

void FrontGraphicsHolder::addMysteriousZombieHitAnimation(const engine::Vec2& position, float,
                                                          const std::shared_ptr<Actor>& actor)
{
    // The ring starts 0.05 s after the flash and runs twice as long. The opacity is set before the
    // fade begins, so it fades from 200, not from full strength.
    if (auto ring = addHitFlash(HitAnimationMysteriousRing, position, 0.0f, actor, 1.4f, 0.4f, 0.2f, 0.2f, true, 0.05f))
        ring->setOpacity(200);
    addHitFlash(HitAnimationMysterious, position, 0.2f, actor, 1.1f, 0.2f, 0.1f, 0.1f, true);
}

void FrontGraphicsHolder::addPlayerHitAnimationToPosition(const engine::Vec2& position,
                                                          const std::shared_ptr<Actor>& actor)
{
    addHitFlash(HitAnimationPlayer, position, 0.0f, actor, 1.4f, 0.25f, 0.15f, 0.1f, false);
}

void FrontGraphicsHolder::addLevelHazardHitAnimation(int, const engine::Vec2& position)
{
    addHitFlash(HitAnimationHazard, position, 0.0f, nullptr, 1.4f, 0.25f, 0.15f, 0.1f, false);
}

void FrontGraphicsHolder::addSurfboardHitAnimationToPoint(const engine::Vec2& point)
{
    // Borrows the zombie flash, but with no actor to link and no list entry.
    addHitFlash(HitAnimationZombie, point, 0.2f, nullptr, 1.4f, 0.2f, 0.1f, 0.1f, false);
}

void FrontGraphicsHolder::addBalloonPopToPosition(const engine::Vec2& position)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("balloon_pop.aifc", 0.6f, position);
    addHitFlash(HitAnimationBalloon, position, 0.0f, nullptr, 1.5f, 0.1f, 0.05f, 0.05f, false);
}

void FrontGraphicsHolder::hitSpriteRemoved(const std::shared_ptr<HitAnimation>& flash)
{
    // A copy: the argument may be the very entry erased below.
    const std::shared_ptr<HitAnimation> hitAnimation = flash;
    if (!hitAnimation)
        return;
    const auto found = std::find(hitAnimations.begin(), hitAnimations.end(), hitAnimation);
    if (found != hitAnimations.end())
        hitAnimations.erase(found);
    // Runs even if the flash was not in the list, so calling this twice for one flash does not
    // depend on the first call's erase.
    hitAnimation->removeFromParent();
}

void FrontGraphicsHolder::actorRemoved(const std::shared_ptr<Actor>& actor)
{
    // The list is walked in place, so a flash's actorRemoved must not add to hitAnimations or
    // erase from it.
    for (const auto& flash : hitAnimations)
        if (flash)
            flash->actorRemoved(actor);
}

// --- particle bursts ---

void FrontGraphicsHolder::addHeadShotParticlesToPosition(const engine::Vec2& position)
{
    for (int i = 0; i < 5; ++i) {
        // -pi / 2 is up for flameVelocity. The sparks fan out by up to one radian to each side,
        // and the lift of 2 adds to a speed of up to 9, so the fastest rises at 11.
        const engine::Vec2 velocity = flameVelocity(-kPi / 2.0f, 1.0f, 9.0f);
        if (auto particle = emitParticleWithVelocity(ParticleTypeHeadshot, position, velocity, {0.0f, -0.15f},
                                                     0.1f + 0.2f * uniform(), 0.95f, 0.8f))
            particle->setOpacity(static_cast<uint8_t>(200.0f + 50.0f * uniform()));
    }
}

void FrontGraphicsHolder::shootBulletType(int equipmentId, const engine::Vec2& position, float angle, int actorKind)
{
    shootBulletType(equipmentId, position, angle, actorKind, false);
}

void FrontGraphicsHolder::shootBulletType(int equipmentId, const engine::Vec2& position, float angle, int, bool)
{
    // Of the numbered harpoons only the third gets the harpoon flame here; an id that matches
    // neither test falls through to the gun flame.
    const bool harpoon = equipmentId == EquipmentIdHarpoon3 || equipmentId == EquipmentIdMysteriousHarpoonGun;
    const bool tesla = equipmentId == EquipmentIdTeslaGun;
    const int first = harpoon ? ParticleTypeHarpoonFlame : tesla ? ParticleTypeTeslaFlame : ParticleTypeGunFlame;
    const int second = harpoon ? ParticleTypeHarpoonFlameSecond : tesla ? ParticleTypeTeslaFlameSecond
                                                                        : ParticleTypeGunFlameSecond;
    // The velocity gets a statement of its own, so its two draws come before the one for the life
    // inside the call.
    auto flame = [&](int kind, float range, float speed, float accelerationY) {
        const engine::Vec2 velocity = flameVelocity(angle, range, speed);
        if (auto particle = emitParticleWithVelocity(kind, position, velocity, {0.0f, accelerationY},
                                                     0.1f + 0.2f * uniform(), 0.95f, 0.8f))
            particle->setOpacity(static_cast<uint8_t>(200.0f + 50.0f * uniform()));
    };
    // Six fast sparks in a wide fan, then four slower ones in a narrower fan that fall less
    // steeply: ten for each shot.
    for (int i = 0; i < 6; ++i)
        flame(first, 1.0f, 9.0f, -0.15f);
    for (int i = 0; i < 4; ++i)
        flame(second, 0.7f, 5.0f, -0.1f);
}

void FrontGraphicsHolder::shootBubbles(const engine::Vec2& position, float angle)
{
    for (int i = 0; i < 6; ++i) {
        // Up to one radian to either side of the shot, at a speed of 4 to 6. The positive
        // acceleration then bends the bubbles upwards.
        const float heading = angle + spread();
        const float speed = 4.0f + 2.0f * uniform();
        emitParticleWithVelocity(ParticleTypeAirBubble, position, times(unit(heading), speed), {0.0f, 0.1f}, 5.0f, 1.0f,
                                 0.8f);
    }
}

void FrontGraphicsHolder::emitRisingBubbles(int count, int kind, const engine::Vec2& position, float placeSpread,
                                            float driftSpread, float rise)
{
    for (int i = 0; i < count; ++i) {
        // Separate statements fix the order of the draws, which C++ leaves open between the
        // arguments of one call. Place and drift go to both sides, while the start speed is 0 or
        // upwards.
        const float dx = placeSpread * spread();
        const float vx = driftSpread * spread();
        const float vy = rise * uniform();
        emitParticleWithVelocity(kind, plus(position, {dx, 0.0f}), {vx, vy}, {0.0f, 0.1f}, 5.0f, 1.0f, 0.8f);
    }
}

void FrontGraphicsHolder::addBreathingBubble(const engine::Vec2& position)
{
    emitRisingBubbles(1, ParticleTypeAirBubble, position, 10.0f, 0.2f, 0.1f);
}

void FrontGraphicsHolder::createBurpBubbles(const engine::Vec2& position)
{
    // The ten big bubbles start slowly, at up to 1.5; the six small ones start closer together and
    // reach 3.5, so they can run ahead.
    emitRisingBubbles(10, ParticleTypeAirBubbleBig, position, 30.0f, 0.7f, 1.5f);
    emitRisingBubbles(6, ParticleTypeAirBubble, position, 20.0f, 0.5f, 3.5f);
}

void FrontGraphicsHolder::createJetPackBubbles(const engine::Vec2& position, float heading, int count,
                                               const engine::Vec2& carrierVelocity)
{
    // Passing through burstCount caps a large count and turns a negative one into 0.
    const int n = burstCount(static_cast<float>(count), "jetpack bubbles");
    const float theta0 = oppositeOf(heading);
    for (int i = 0; i < n; ++i) {
        // This heading is in radians and hides the parameter, which is in degrees; theta0 was
        // taken from the parameter before the loop.
        const float heading = theta0 + 0.2f * spread();
        const engine::Vec2 own = times(unit(heading), 1.0f + 2.5f * uniform());
        // The bubbles inherit part of the carrier's motion: a carrier at (10, 10) adds (8, 3) to
        // their own velocity.
        emitParticleWithVelocity(ParticleTypeAirBubble, position,
                                 plus(own, {0.8f * carrierVelocity.x, 0.3f * carrierVelocity.y}), {0.0f, 0.1f}, 5.0f,
                                 1.0f, 0.8f);
    }
}

void FrontGraphicsHolder::addWaterSplashParticles(const engine::Vec2& surfacePoint, float strength)
{
    // Rounding up lets a weak splash show: a strength of 0.1 gives 0.6 and so one drop, 0.5 gives
    // three. Zero or less gives none.
    const int n = burstCount(std::ceil(6.0f * strength), "a water splash");
    for (int i = 0; i < n; ++i) {
        // Drops start 2 above the surface point and up to 20 to either side, then leave upwards at
        // 0.5 to 4 until the negative acceleration pulls them back.
        const engine::Vec2 at = plus(surfacePoint, {20.0f * spread(), 2.0f});
        const engine::Vec2 velocity{1.5f * spread(), 0.5f + 3.5f * uniform()};
        emitParticleWithVelocity(ParticleTypeWaterDrop, at, velocity, {0.0f, -0.2f}, 5.0f, 1.0f, 0.8f);
    }
}

void FrontGraphicsHolder::addZombieSpawnAreaSplashToPoint(const engine::Vec2& point, int splashSize)
{
    // Below the surface the splash size plays no part: about half the calls emit nothing, the
    // others a few bubbles. A point exactly on the surface takes the swamp branch below.
    if (levelHasWater && point.y < waterSurfaceY) {
        if (uniform() < 0.5f)
            return;
        const int n = static_cast<int>(VorbelMathUtil::randomNumberFrom(1, 3));
        emitRisingBubbles(n, ParticleTypeAirBubble, point, 2.0f, 0.7f, 1.5f);
        return;
    }
    const bool small = splashSize == 1;
    // Rounds to 2 to 4 drops for a small splash and 4 to 9 otherwise. A small draw of 0.3 gives
    // 2.6, so three drops. Just one branch of the choice is evaluated, so either size uses one
    // draw.
    const int drops = static_cast<int>(std::lround(small ? 2.0f + 2.0f * uniform() : 4.0f + 5.0f * uniform()));
    for (int i = 0; i < drops; ++i) {
        const float speed = small ? 1.0f + 5.0f * uniform() : 4.0f + 5.0f * uniform();
        // Drops leave within 0.4 radians of straight up. The small splash is slower and is pulled
        // down harder, so its arcs stay lower.
        emitParticleWithVelocity(ParticleTypeSwampBubbleSmall, point, times(unit(kPi / 2.0f + 0.4f * spread()), speed),
                                 {0.0f, small ? -0.35f : -0.25f}, 5.0f, 0.9f, 0.0f);
    }
    const int bubbles = static_cast<int>(std::lround(small ? 2.0f + uniform() : 4.0f + 2.0f * uniform()));
    for (int i = 0; i < bubbles; ++i) {
        // The bubbles fan out wider than the drops, up to a full radian from the vertical, and
        // move at 1 to 2.3.
        const float heading = kPi / 2.0f + spread();
        const float speed = 1.0f + 1.3f * uniform();
        emitParticleWithVelocity(ParticleTypeSwampBubble, point, times(unit(heading), speed), {0.0f, -0.1f}, 5.0f, 0.9f,
                                 0.0f);
    }
}

void FrontGraphicsHolder::addRocketRingToPosition(const engine::Vec2& position, float heading,
                                                  const engine::Vec2& carrierVelocity, bool faint)
{
    // The ring is pushed out backwards at 2.5 but is carried along. With heading 0 and a carrier
    // at (10, 0) it moves at -2.5 + 8 = 5.5, so it drops behind the carrier by 4.5.
    const engine::Vec2 velocity =
        plus(times(unit(oppositeOf(heading)), 2.5f), {0.8f * carrierVelocity.x, 0.3f * carrierVelocity.y});
    emitParticleWithVelocity(faint ? ParticleTypeJetpackRingFaint : ParticleTypeJetpackRing, position, velocity,
                             {0.0f, 0.0f}, 0.2f, 0.99f, 0.0f);
}

void FrontGraphicsHolder::addRocketParticlesToPosition(const engine::Vec2& position, float heading,
                                                       const engine::Vec2& carrierVelocity)
{
    // About four calls in ten make a spark, so a caller can ask at a steady rate and still get an
    // uneven trail.
    if (uniform() >= 0.4f)
        return;
    // One angle serves both velocity and acceleration, so the spark keeps speeding up along its
    // own exhaust direction. Unlike the ring, it takes over the carrier's whole velocity.
    const float a = oppositeOf(heading) + 0.4f * spread();
    const engine::Vec2 velocity = plus(times(unit(a), 0.5f + uniform()), carrierVelocity);
    // Drawn before the particle exists, so the number of draws is the same whether or not one is
    // made.
    const float rotation = 360.0f * uniform();
    if (auto particle = emitParticleWithVelocity(ParticleTypeSquareSpark, position, velocity, times(unit(a), 0.5f),
                                                 0.05f + 0.1f * uniform(), 0.99f, 0.0f))
        particle->setRotation(rotation);
}

void FrontGraphicsHolder::createPlutoniumParticle(const engine::Vec2& position, float heading,
                                                  const engine::Vec2& carrierVelocity)
{
    const float a = oppositeOf(heading) + 0.4f * spread();
    // The glow may start with no speed of its own and then just moves with the carrier, sinking
    // slowly through its acceleration of -0.05.
    const engine::Vec2 velocity = plus(times(unit(a), 1.2f * uniform()), carrierVelocity);
    const float rotation = 360.0f * uniform();
    if (auto particle = emitParticleWithVelocity(ParticleTypePlutoniumGlow, position, velocity, {0.0f, -0.05f},
                                                 0.3f + 0.3f * uniform(), 0.99f, 0.0f))
        particle->setRotation(rotation);
}

std::shared_ptr<Box2dParticle> FrontGraphicsHolder::addSnowFlakeToPosition(const engine::Vec2& position)
{
    // Starts downwards at speed 1, up to 0.4 radians off the vertical. The flake is handed back to
    // the caller, or null when there is no layer.
    return emitParticleWithVelocity(ParticleTypeSnowflake, position, unit(-kPi / 2.0f + 0.4f * spread()),
                                    {0.0f, -0.35f}, 15.0f, 0.9f, 0.0f);
}

// --- bubble pops ---

bool FrontGraphicsHolder::addPoppingBubbleAnimationToPosition(const engine::Vec2& position, float scale)
{
    // A bubble deeper than 20 below the surface does not pop, and false tells the caller so. With
    // the surface at 300, one at 279 is refused and one at 280 pops.
    if (position.y < waterSurfaceY - 20.0f)
        return false;
    engine::Node* parent = levelFrontBatchNode ? levelFrontBatchNode.get() : frontBatchNode.get();
    auto pop = qv_adopt(engine::Sprite::create());
    if (!parent || !pop)
        return false;
    // The sprite starts on a blank frame; the pictures come from the animation.
    hunt_sprites::initWithFrameOrEmpty(*pop, "empty.png");
    // Shifts the pop by up to 7 up or down, so that neighbouring pops do not line up.
    pop->setPosition(position.x, position.y + 14.0f * uniform() - 7.0f);
    pop->setScale(scale);
    parent->addChild(pop.get(), 3);
    std::vector<engine::SpriteFrame*> frames;
    // A missing picture is skipped, and the animation plays with those that were found.
    for (int i = 1; i <= 5; ++i)
        if (auto* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(
                QVUtils::sprintf("air_bubble_pop_%d.png", i)))
            frames.push_back(frame);
    // With no picture at all, the blank sprite lives for 0.08 s, the length of five frames at
    // 0.016 s, and the call still counts as a pop.
    if (frames.empty()) {
        pop->runAction(engine::Sequence::create(engine::DelayTime::create(0.08f), engine::RemoveSelf::create()));
        return true;
    }
    pop->runAction(engine::Sequence::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.016f)), engine::RemoveSelf::create()));
    return true;
}

void FrontGraphicsHolder::addPoppingBigBubbleAnimationToPosition(const engine::Vec2& position)
{
    engine::Node* parent = levelFrontBatchNode ? levelFrontBatchNode.get() : frontBatchNode.get();
    if (!parent)
        return;
    if (auto bubble = hunt_sprites::spriteOrEmpty("air_bubble_big.png")) {
        bubble->setPosition(position);
        parent->addChild(bubble.get(), 1);
        // Fade and growth both end at 0.05 s, and the removal sits behind the growth. Lengthening
        // the fade alone would let the removal cut it off.
        bubble->runAction(engine::Spawn::create(
            engine::Sequence::create(engine::DelayTime::create(0.025f), engine::FadeTo::create(0.025f, 0)),
            engine::EaseSineOut::create(
                engine::Sequence::create(engine::ScaleTo::create(0.05f, 1.1f), engine::RemoveSelf::create()))));
    }
    if (auto ring = hunt_sprites::spriteOrEmpty("air_bubble_big_pop.png")) {
        ring->setPosition(position);
        ring->setOpacity(150);
        ring->setScale(0.5f);
        parent->addChild(ring.get(), 1);
        // The same pattern over 0.08 s: the ring brightens from 150 to full for 0.05 s, then fades
        // in the remaining 0.03 s while it grows to 2.2.
        ring->runAction(engine::Spawn::create(
            engine::Sequence::create(engine::FadeTo::create(0.05f, 255), engine::FadeTo::create(0.03f, 0)),
            engine::EaseSineOut::create(
                engine::Sequence::create(engine::ScaleTo::create(0.08f, 2.2f), engine::RemoveSelf::create()))));
    }
    const int n = static_cast<int>(VorbelMathUtil::randomNumberFrom(10, 14));
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 at = plus(position, {40.0f * spread(), 40.0f * spread()});
        // These go through emitParticleWithVelocity and so into the front batch node, even when
        // the two pictures above went to the level's own node.
        emitParticleWithVelocity(ParticleTypeAirBubbleBig, at, {2.5f * spread(), 1.5f * spread()}, {0.0f, 0.1f}, 5.0f,
                                 1.0f, 0.8f);
    }
}

// --- motor clouds ---

void FrontGraphicsHolder::addMotorCloudToPosition(const engine::Vec2& position, float heading,
                                                  const engine::Vec2& carrierVelocity, bool driftsBack)
{
    if (!frontBatchNode)
        return;
    auto cloud = MotorCloud::create();
    if (!cloud)
        return;
    // The local pointer is dropped on return, so the parent has to hold the cloud by then.
    frontBatchNode->addChild(cloud.get(), 0);
    cloud->setPosition(position);
    cloud->calculateSpeedFromStartingAngle(heading, carrierVelocity, driftsBack);
}

// --- debris ---

void FrontGraphicsHolder::addDebris(const std::shared_ptr<engine::Sprite>& sprite, const engine::Vec2& factors,
                                    const engine::Vec2& position, float angle, const b2Vec2& velocity, float spin)
{
    // A piece without a picture or a layer is dropped silently, so the loops that throw debris
    // need no checks of their own.
    if (!sprite || !frontBatchNode)
        return;
    auto item = GraphicItem::createWithWorld(world, sprite, factors, position, angle, velocity, spin, 0.4f, 1, false,
                                             false, levelHasWater, waterSurfaceY);
    if (item)
        addGraphicItem(item);
}

void FrontGraphicsHolder::addDebris(const std::string& frame, const engine::Vec2& factors, const engine::Vec2& position,
                                    float angle, const b2Vec2& velocity, float spin)
{
    // Plain string literals end up here as well, since a shared_ptr is not built implicitly from a
    // raw pointer.
    addDebris(hunt_sprites::spriteOrEmpty(frame), factors, position, angle, velocity, spin);
}

void FrontGraphicsHolder::addBeakingArmorToPosition(const engine::Vec2& position, int armorType, int zombieId)
{
    // This condition governs the helmet alone; the seven pieces below fly for any armor type and
    // zombie.
    if (armorType >= 1 && armorType <= 11 && zombieId != 12) {
        // The helmet starts 35 to 45 above the position, the pieces from an area around it.
        const engine::Vec2 at = plus(position, {10.0f * spread(), 40.0f + 5.0f * spread()});
        const DebrisThrow toss = debrisThrow(4.0f, 3.0f, 3.0f, 10.0f);
        addDebris(QVUtils::sprintf("zombie_armor_%d_helmet.png", armorType), {0.8f, 0.8f}, at, toss.angle, toss.velocity,
                  toss.spin);
    }
    // Offsets from the position: zombie 25 gets x from -30 to 30 and y from -20 to 60, the others
    // -20 to 20 both ways.
    const engine::Rect area = zombieId == 25 ? engine::Rect{-30.0f, -20.0f, 60.0f, 80.0f}
                                             : engine::Rect{-20.0f, -20.0f, 40.0f, 40.0f};
    // The odd types from 1 to 9 use piece set 1. Everything else, 11 included, uses set 2.
    const bool wooden = armorType == 1 || armorType == 3 || armorType == 5 || armorType == 7 || armorType == 9;
    for (int i = 0; i < 7; ++i) {
        const engine::Vec2 at = plus(position, {area.origin.x + uniform() * area.size.width,
                                                area.origin.y + uniform() * area.size.height});
        // One draw is kept in a variable and compared twice; drawing again for the second test
        // would shift the shares away from about a third each.
        const float r = uniform();
        const int piece = r < 0.33f ? 1 : r < 0.66f ? 2 : 3;
        const DebrisThrow toss = debrisThrow(4.0f, 3.0f, 3.0f, 10.0f);
        addDebris(QVUtils::sprintf("zombie_armor_%d_piece_%d.png", wooden ? 1 : 2, piece), {1.0f, 1.0f}, at, toss.angle,
                  toss.velocity, toss.spin);
    }
}

void FrontGraphicsHolder::addBeakingWingsToPosition(const engine::Vec2& position)
{
    // The index picks the picture, so each of the four pieces flies exactly once.
    for (int i = 1; i <= 4; ++i) {
        const engine::Vec2 at = plus(position, {20.0f * spread(), 20.0f * spread()});
        const DebrisThrow toss = debrisThrow(4.0f, 3.0f, 3.0f, 10.0f);
        addDebris(QVUtils::sprintf("wings_piece_%d.png", i), {1.0f, 1.0f}, at, toss.angle, toss.velocity, toss.spin);
    }
}

namespace {

/// The picture of one piece of a broken spawn object, chosen by one draw.
std::string spawnObjectPiece(int spawnType, int theme, float r)
{
    auto third = [r](const char* format) { return QVUtils::sprintf(format, r < 0.33f ? 1 : r < 0.66f ? 2 : 3); };
    // Shares of 40, 40 and 20 percent: a draw of 0.5 gives piece 1 in the thirds above 0.33 and
    // 0.66 no longer, but piece 2 in both schemes, while 0.7 gives 3 there and 2 here.
    auto halloween = [r](const char* format) { return QVUtils::sprintf(format, r < 0.4f ? 1 : r < 0.8f ? 2 : 3); };
    // The types with their own pictures are tested before the theme, so they look the same in
    // every theme.
    if (spawnType >= 5715 && spawnType <= 5718)
        return halloween("halloween_game_pumpkin_piece_%d.png");
    if (spawnType >= 5719 && spawnType <= 5722)
        return halloween("halloween_game_coffin_piece_%d.png");
    if (spawnType >= 5723 && spawnType <= 5726)
        return halloween("halloween_game_bucket_piece_%d.png");
    // Six nearly equal shares: the lower half of the draw gives castle pieces, the upper half
    // snowflakes.
    if (spawnType == 5714) {
        if (r < 0.16f)
            return "snow_castle_particle_1.png";
        if (r < 0.33f)
            return "snow_castle_particle_2.png";
        if (r < 0.5f)
            return "snow_castle_particle_3.png";
        if (r < 0.66f)
            return "snowflake_1.png";
        return r < 0.83f ? "snowflake_2.png" : "snowflake_4.png";
    }
    if (theme == 1)
        return third("beach_sand_castle_particle_%d.png");
    if (theme == 3)
        return third("city_box_particle_%d.png");
    if (theme == 4)
        return spawnType == 5711 ? third("lagoon_breakable_spawn_item_particle_%d.png")
                                 : third("lagoon_breakable_spawn_item_underwater_particle_%d.png");
    // Any theme not named above falls back to the snow castle pieces.
    return third("snow_castle_particle_%d.png");
}

} // namespace

void FrontGraphicsHolder::addBreakingSpawnObjectParticlesToPosition(const engine::Vec2& position, int spawnPositionType)
{
    const int theme = GameState::sharedState()->levelTheme;
    const bool castle = spawnPositionType == 5714;
    for (int i = 0; i < 10; ++i) {
        // Type 5714 scatters over a larger area: up to 80 to each side and 40 to 120 above the
        // position, against 40 to each side and 30 to 70 above for the rest.
        const engine::Vec2 at = castle ? plus(position, {80.0f * spread(), 40.0f + 80.0f * uniform()})
                                       : plus(position, {40.0f * spread(), 30.0f + 40.0f * uniform()});
        // The piece is drawn after the place and before the throw; moving the line would change
        // which draws feed which value.
        const std::string piece = spawnObjectPiece(spawnPositionType, theme, uniform());
        const DebrisThrow toss = debrisThrow(5.0f, 2.0f, 3.0f, 10.0f);
        addDebris(piece, {1.0f, 1.0f}, at, toss.angle, toss.velocity, toss.spin);
    }
}

int FrontGraphicsHolder::addBaitEatingParticlesToPosition(const engine::Vec2& position)
{
    // Gives 3 to 6 pieces. Rounding makes 3 and 6 half as likely as 4 and 5, since each covers
    // half as much of the range.
    const int count = static_cast<int>(std::lround(3.0f + 3.0f * uniform()));
    for (int i = 0; i < count; ++i) {
        const float r = uniform();
        const char* frame = r < 0.33f   ? "brains_eating_particle_1.png"
                            : r < 0.66f ? "brains_eating_particle_2.png"
                                        : "brains_eating_particle_3.png";
        const engine::Vec2 at = plus(position, {10.0f * spread(), 10.0f * spread()});
        const DebrisThrow toss = debrisThrow(3.0f, 2.0f, 2.0f, 10.0f);
        addDebris(frame, {1.0f, 1.0f}, at, toss.angle, toss.velocity, toss.spin);
    }
    // The number drawn, not the number made: addDebris may drop pieces without changing it.
    return count;
}

void FrontGraphicsHolder::addUmbrellaToPosition(const engine::Vec2& position, const std::shared_ptr<engine::Sprite>& sprite)
{
    // Tested here although addDebris tests it too, because the sprite's rotation is read before
    // that call.
    if (!sprite)
        return;
    const float vx = 2.0f * spread();
    const float vy = 3.0f + 2.0f * uniform();
    const float spin = 5.0f * spread();
    // The piece keeps the angle the sprite had instead of a random one. Clockwise degrees become
    // counterclockwise radians, so a rotation of 90 is passed as about -1.57.
    addDebris(sprite, {0.8f, 0.8f}, position, -sprite->getRotation() * kPi / 180.0f, b2Vec2(vx, vy), spin);
}

void FrontGraphicsHolder::addHalloweenMaskToPosition(const engine::Vec2& position,
                                                     const std::shared_ptr<engine::Sprite>& sprite, bool flip)
{
    if (!sprite || !frontBatchNode)
        return;
    const float vx = 2.0f * spread();
    const float vy = 3.0f + 2.0f * uniform();
    const float spin = 5.0f * spread();
    // Builds the item itself with the same settings as addDebris, which does not hand back the
    // item that the flip below needs. That is also why the layer is tested above.
    auto item = GraphicItem::createWithWorld(world, sprite, {0.8f, 0.8f}, position, -sprite->getRotation() * kPi / 180.0f,
                                             b2Vec2(vx, vy), spin, 0.4f, 1, false, false, levelHasWater, waterSurfaceY);
    if (!item)
        return;
    // Negating the current scale mirrors the mask and keeps its size; setting -1 would lose any
    // scale the item already has.
    if (flip)
        item->setScaleY(-item->getScaleY());
    addGraphicItem(item);
}
