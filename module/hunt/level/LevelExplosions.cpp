// Explosions: the sound and the player's knock-back at once, the spikes and the blast pictures right after the
// next physics step. Nothing but the player is moved.
#include "module/hunt/level/Level.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/LevelRays.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"
#include "module/util/SoundPlayer.h"

#include <cmath>
#include <cstdlib>

namespace {

// Measured in pixels from the player's own position. The test drops distances above this value, so
// a player at exactly 200 is still hit.
constexpr float kKnockBackRange = 200.0f;
constexpr int kSpikes = 18;
// The spread is taken off this length, so a spike is planned at 170 to 240 pixels before ground
// shortens it.
constexpr float kSpikeLength = 240.0f;
constexpr float kSpikeLengthSpread = 70.0f;
/// A spike stopped by ground sooner than this share of its length is not drawn.
constexpr float kShortestSpike = 0.3f;

float unitDraw() { return VorbelMathUtil::randomFloatFrom(0.0f, 1.0f); }

// Plutonium does not come through here, because addExplosionAtPosition skips the knock-back for
// it.
StunReasons stunReasonFor(ExplosionType type)
{
    switch (type) {
    case ExplosionTypeBoss: return StunReasonBossExplosion;
    case ExplosionTypeMissile: return StunReasonMissile;
    default: return StunReasonExplosion;
    }
}

} // namespace

// True means nothing blocks the line. Without a world nothing can block it, so the answer is true
// then too.
bool Level::sendExplosionRayCastFromPosition(const engine::Vec2& from, const engine::Vec2& to)
{
    if (!world)
        return true;
    RayCastCallbackForExplosions ray;
    return ray.clearBetween(*world, from, to);
}

void Level::addExplosionAtPosition(const engine::Vec2& position, ExplosionType type)
{
    // Tested before the sound and the queue, since one bad coordinate would spread into the
    // distance, the rays and the sprite positions.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        qv::log("Level: explosion of kind %d at a position that is not a number; dropped", static_cast<int>(type));
        return;
    }
    auto sound = SoundPlayer::sharedPlayer();
    if (type == ExplosionTypePlutonium) {
        sound->playGlobalSoundWithFile("plutonium_explosion.aifc", 1.0f);
    } else {
        sound->playGlobalSoundWithFile("wpn_grenade_explosion.aifc", 1.0f);
        knockPlayerBackFrom(position, type);
    }
    // Queued, because the spikes cast rays and createPossibleExplosionsAfterSolve draws them
    // later. The flag also picks which blast picture is shown.
    pendingExplosions.push_back({position, type != ExplosionTypePlutonium});
}

void Level::knockPlayerBackFrom(const engine::Vec2& position, ExplosionType type)
{
    const auto player = getPlayer1();
    if (!player)
        return;
    const engine::Vec2 at = player->getPosition();
    if (at.distance(position) > kKnockBackRange)
        return;
    const engine::Vec2 from{position.x, position.y + 10.0f};
    // One clear line is enough. The first ends near the player's feet and the second 50 pixels
    // higher, so low cover that stops the first does not shield the player.
    const bool hit = sendExplosionRayCastFromPosition(from, {at.x, at.y + 10.0f}) ||
                     sendExplosionRayCastFromPosition(from, {at.x, at.y + 60.0f});
    if (!hit)
        return;
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addPlayerHitAnimationToPosition(at, player);
    player->stunActor(stunReasonFor(type));
    player->hasJumped = true;
    player->isJumping = false;
    player->showJumpingAnimation();
    player->jumpFrames = 10;
    if (b2Body* body = player->mainBody; body && body->GetType() != b2_staticBody) {
        // The sideways push is added to the current speed, while the upward speed is replaced.
        // With the blast at x 300 and the player at x 250 moving at 2, the result is 2 - 6 = -4,
        // away from the blast. Equal x pushes right.
        const float vx = body->GetLinearVelocity().x + (position.x - at.x > 0.0f ? -6.0f : 6.0f);
        body->SetLinearVelocity(b2Vec2(vx, 12.0f));
        body->SetAwake(true);
    }
    hunt_trace::note("knock-back", QVUtils::sprintf("player from (%.1f, %.1f)", position.x, position.y));
}

void Level::createPossibleExplosionsAfterSolve()
{
    while (!pendingExplosions.empty()) {
        // Works from the newest entry backwards. pop_back at the end removes whatever is last by
        // then, so nothing called in this loop may queue another explosion.
        const QVUtils::ExplosionInfo explosion = pendingExplosions.back();
        const engine::Vec2 centre{explosion.position.x, explosion.position.y + 10.0f};
        int drawn = 0;
        if (explosion.withSpikes)
            for (int i = 0; i < kSpikes; ++i)
                drawn += addExplosionSpike(centre, i) ? 1 : 0;
        if (FrontGraphicsHolder::hasSharedHolder()) {
            if (explosion.withSpikes)
                FrontGraphicsHolder::sharedHolder()->addExplosionGraphicsWithPosition(explosion.position);
            else
                FrontGraphicsHolder::sharedHolder()->addPlutoniumExplosionGraphicsWithPosition(explosion.position);
        }
        hunt_trace::note("explosion", QVUtils::sprintf("at (%.1f, %.1f), %d spikes", explosion.position.x,
                                                       explosion.position.y, drawn));
        pendingExplosions.pop_back();
    }
}

// Answers whether the spike counts as drawn. That is also true without a picture holder, so the
// trace reports the spikes that had room.
bool Level::addExplosionSpike(const engine::Vec2& centre, int index)
{
    // Eighteen spikes stand 20 degrees apart, each shifted by up to 0.2 radians (about 11 degrees)
    // either way. The cast keeps the division from truncating to zero.
    const float a = static_cast<float>(index) / kSpikes * 2.0f * b2_pi + (2.0f * unitDraw() - 1.0f) * 0.2f;
    const float d = kSpikeLength - kSpikeLengthSpread * unitDraw();
    const engine::Vec2 direction{std::cos(a), std::sin(a)};
    float scale = 1.0f;
    engine::Vec2 target = centre + direction * d;
    if (world) {
        RayCastCallbackForExplosions ray;
        if (!ray.clearBetween(*world, centre, target)) {
            // With d at 200 and ground at fraction 0.5, the spike flies 100 pixels at half scale;
            // at fraction 0.25 it is dropped.
            if (ray.fraction < kShortestSpike)
                return false;
            scale = ray.fraction;
            target = centre + direction * (d * ray.fraction);
        }
    }
    const float duration = 0.15f + 0.15f * unitDraw();
    if (!FrontGraphicsHolder::hasSharedHolder())
        return true;
    auto spike = hunt_sprites::spriteOrEmpty("explosion_spike_1.png");
    spike->setAnchorPoint({0.88f, 0.5f});
    spike->setPosition(centre);
    // The angle runs counter-clockwise in radians, while the node turns clockwise in degrees,
    // hence the sign.
    spike->setRotation(-a * Box2dHelper::kDegreesPerRadian);
    spike->setScale(0.0f);
    FrontGraphicsHolder::sharedHolder()->addBatchNodeItem(spike);
    // All three tracks last the full duration. At 0.2 seconds the spike grows until 0.1, starts
    // fading at 0.14, and is removed once the move ends.
    spike->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::Sequence::create(engine::DelayTime::create(0.7f * duration), engine::FadeTo::create(0.3f * duration, 0)),
            engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.5f * duration, scale)),
                                     engine::EaseSineIn::create(engine::ScaleTo::create(0.5f * duration, 0.4f * scale,
                                                                                        0.2f * scale))),
            engine::EaseSineOut::create(engine::MoveTo::create(duration, target))),
        engine::RemoveSelf::create()));
    return true;
}
