// What zombies throw and bosses send at the player: the launch velocity and spin of each throw, the
// projectile in the world and its place in the front layer. The level keeps no list of them.
#include "module/hunt/level/Level.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/GearEffects.h"
#include "module/hunt/gear/ThrownZombieWeapon.h"
#include "module/hunt/gear/ZombieBubble.h"
#include "module/hunt/gear/ZombieLighting.h"
#include "module/hunt/gear/ZombieMissile.h"
#include "module/hunt/gear/ZombieSoundWave.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/util/Clock.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kFrontZOrder = 10;
constexpr float kWeaponSpin = 15.0f;

// The distances are in pixels, but speed goes to the body in metres per second.
struct Arc {
    /// Below this distance the throw aims straight at the target.
    float straightBelow;
    /// The aim rises by lift x distance above the target.
    float lift;
    float speed;
};

// Any speed value other than normal takes the caller's fast lift and speed, aiming straight below
// 200 pixels. Normal throws share one arc, whatever the weapon.
Arc weaponArc(ZombieWeaponThrowSpeed speed, float fastLift, float fastSpeed)
{
    return speed != ZombieWeaponThrowSpeedNormal ? Arc{200.0f, fastLift, fastSpeed} : Arc{150.0f, 0.35f, 18.0f};
}

// One kind of dynamite throw. With targetMoved the thrower aims at a computed point instead of the
// target itself, and the fuse applies only to dynamite that is not the variant.
struct DynamiteRow {
    bool targetMoved;
    Arc arc;
    float spin;
    float fuse;
};

// A type without a case of its own falls to the default row, which throws the moved-target arc
// harder and with a longer fuse.
DynamiteRow dynamiteRow(DynamiteThrowTypes type)
{
    switch (type) {
    case DynamiteThrowTypeNormal: return {true, {0.0f, 5.0f, 16.0f}, 10.0f, 60.0f};
    case DynamiteThrowTypeFar: return {false, {100.0f, 0.17f, 20.0f}, 25.0f, 60.0f};
    case DynamiteThrowTypeLob: return {false, {50.0f, 3.5f, 10.0f}, 10.0f, 60.0f};
    case DynamiteThrowTypeNear: return {false, {0.0f, 0.0f, 9.0f}, 10.0f, 60.0f};
    default: return {true, {0.0f, 5.0f, 20.0f}, 10.0f, 80.0f};
    }
}

// Turns an arc into a velocity of fixed strength: distance changes the angle but not the speed.
// From (0, 0) to (400, 0) with lift 0.35 and speed 18, the aim rises by 140 pixels, the angle is
// about 19 degrees and the result is about (17.0, 5.9). Below straightBelow the rise is zero and
// the throw points at the target itself.
b2Vec2 launchVelocity(const engine::Vec2& from, const engine::Vec2& to, const Arc& arc)
{
    const float d = from.distance(to);
    const float rise = d < arc.straightBelow ? 0.0f : arc.lift * d;
    const float angle = std::atan2(to.y + rise - from.y, to.x - from.x);
    return b2Vec2(arc.speed * std::cos(angle), arc.speed * std::sin(angle));
}

// A coordinate that is not finite would run through atan2 into the body's velocity, so the throw
// methods call this before they build anything. Those with a single point pass it twice.
bool usable(const engine::Vec2& from, const engine::Vec2& to, const char* what)
{
    if (gear_effects::finite(from) && gear_effects::finite(to))
        return true;
    qv::log("Level: a %s aimed at a point that is not a number is dropped", what);
    return false;
}

// Ignores an empty pointer, so a caller may pass the result of a factory without testing it first.
void addToFront(const std::shared_ptr<engine::Node>& item)
{
    if (item)
        FrontGraphicsHolder::sharedHolder()->addBatchNodeItem(item, kFrontZOrder);
}

/// The random offsets of the bubbles come from a generator seeded once per run.
bool bubblesSeeded = false;

// Common path of the weapon throws. The spin is negated when the target lies to the right, so
// weapons thrown left and right turn opposite ways. Returns the item so that a caller can adjust
// it further, or null when it could not be made.
std::shared_ptr<ThrownZombieWeapon> throwWeapon(b2World* world, ThrownWeaponTypes type,
                                                const std::shared_ptr<engine::Sprite>& sprite, const engine::Vec2& from,
                                                const engine::Vec2& to, const Arc& arc, float spin, float gravity)
{
    const b2Vec2 velocity = launchVelocity(from, to, arc);
    auto item = ThrownZombieWeapon::createWithWorld(world, type, sprite, from, 0.0f, velocity,
                                                    from.x < to.x ? -spin : spin);
    if (!item)
        return nullptr;
    addToFront(item);
    // A scale below 1 makes the weapon fall more slowly than other bodies, which flattens its arc;
    // dynamite passes 1 and falls normally.
    item->body->SetGravityScale(gravity);
    hunt_trace::note("thrown", QVUtils::sprintf("kind %d at (%.0f, %.0f), %.1f m/s", static_cast<int>(type), from.x,
                                                from.y, velocity.Length()));
    return item;
}

} // namespace

void Level::addThrownHammerWithWeaponSprite(const std::shared_ptr<engine::Sprite>& weaponSprite,
                                            const engine::Vec2& from, const engine::Vec2& to,
                                            ZombieWeaponThrowSpeed speed)
{
    if (usable(from, to, "hammer"))
        throwWeapon(world, ThrownWeaponHammer, weaponSprite, from, to, weaponArc(speed, 0.2f, 25.0f), kWeaponSpin, 0.7f);
}

void Level::addThrownSilverwareWithWeaponSprite(const std::shared_ptr<engine::Sprite>& weaponSprite,
                                                const engine::Vec2& from, const engine::Vec2& to,
                                                ZombieWeaponThrowSpeed speed)
{
    if (usable(from, to, "silverware"))
        throwWeapon(world, ThrownWeaponSilverware, weaponSprite, from, to, weaponArc(speed, 0.27f, 20.0f), kWeaponSpin,
                    0.7f);
}

void Level::addThrownSnowballWithWeaponSprite(const std::shared_ptr<engine::Sprite>& weaponSprite,
                                              const engine::Vec2& from, const engine::Vec2& to,
                                              ZombieWeaponThrowSpeed speed)
{
    if (usable(from, to, "snowball"))
        throwWeapon(world, ThrownWeaponSnowball, weaponSprite, from, to, weaponArc(speed, 0.27f, 20.0f), kWeaponSpin,
                    0.7f);
}

void Level::addThrownMinesWithWeaponSprite(const std::shared_ptr<engine::Sprite>& weaponSprite, const engine::Vec2& from,
                                           const engine::Vec2& to, ZombieWeaponThrowSpeed speed, ThrownWeaponTypes type)
{
    if (usable(from, to, "mine"))
        throwWeapon(world, type, weaponSprite, from, to, weaponArc(speed, 0.27f, 20.0f), kWeaponSpin, 0.7f);
}

void Level::addThrownDynamiteWithWeaponSprite(const std::shared_ptr<engine::Sprite>& weaponSprite,
                                              const engine::Vec2& from, const engine::Vec2& target,
                                              DynamiteThrowTypes type, bool variant)
{
    if (!usable(from, target, "dynamite"))
        return;
    const DynamiteRow row = dynamiteRow(type);
    engine::Vec2 to = target;
    // The moved aim lies 100 pixels past the target and 200 above the thrower, whatever the
    // target's height. A normal throw from (0, 0) at (300, 50) aims at (400, 200); the lift of 5
    // then adds about 2236 pixels, so the stick leaves at about 81 degrees, almost straight up.
    if (row.targetMoved)
        to = {target.x >= from.x ? target.x + 100.0f : target.x - 100.0f, from.y + 200.0f};
    auto item = throwWeapon(world, variant ? ThrownWeaponDynamiteVariant : ThrownWeaponDynamite, weaponSprite, from, to,
                            row.arc, row.spin, 1.0f);
    // The variant burns for 240 whichever throw type was asked for; otherwise the fuse comes from
    // the row.
    if (item)
        item->fuse = variant ? 240.0f : row.fuse;
}

void Level::addThrownBubble(const engine::Vec2& from, const engine::Vec2& to, int count, bool stunsPlayer)
{
    if (!usable(from, to, "bubble"))
        return;
    if (!bubblesSeeded) {
        srand48(static_cast<long>(qv::clockSeconds()));
        bubblesSeeded = true;
    }
    for (int i = 0; i < count; ++i) {
        const long a = std::labs(lrand48());
        const long b = std::labs(lrand48());
        // The remainder runs from 0 to 140, so each offset lies between -40 and 100 and the
        // bubbles scatter more to the right and upwards. A draw of 250 leaves 109 and shifts the
        // aim by 69 pixels.
        const engine::Vec2 aim{to.x + static_cast<float>(a % 141 - 40), to.y + static_cast<float>(b % 141 - 40)};
        auto bubble = ZombieBubble::createWithWorld(world, from, aim);
        // A bubble that cannot be made is skipped and the remaining ones are still thrown.
        if (!bubble)
            continue;
        bubble->stunsPlayer = stunsPlayer;
        addToFront(bubble);
    }
}

// Places up to four warning signs around the spot where the player stands now. The positions are
// fixed at this moment, so a player who moves during the warning can get away from the bolts.
void Level::addThrownThunder()
{
    const auto player = getPlayer1();
    if (!player)
        return;
    const engine::Vec2 at = player->getPosition();
    if (!usable(at, at, "thunder"))
        return;
    // The strikes come after a second; the level stays with them until then.
    auto level = qv_adopt(this);
    bool first = true;
    for (const float dx : {75.0f, 225.0f, -75.0f, -225.0f}) {
        auto sign = ZombieLightingGroundSign::createWithWorld(world, {at.x + dx, at.y});
        if (!sign)
            continue;
        addToFront(sign);
        // The first sign that was really made carries the sound, so a failed sign does not silence
        // the thunder and four signs do not play it four times.
        const bool loud = first;
        first = false;
        // A sign that found no ground stays at the layer's origin; a bolt there would strike unwarned.
        const bool strikes = sign->foundGround;
        // The sign waits out its warning, then the bolt takes its place on the same spot.
        sign->runAction(engine::Sequence::create(
            engine::FadeIn::create(1.0f), engine::CallFuncN::create([level, loud, strikes, at](engine::Node* node) {
                if (strikes)
                    addToFront(ZombieLighting::createWithWorld(level->world, node->getPosition()));
                if (loud)
                    level_pieces::playSoundAt("zombie_thunder.aifc", 0.5f, at);
                // The callback runs inside the node's own action, so this reference keeps the node
                // alive while the holder drops it.
                auto keep = qv_adopt(node);
                FrontGraphicsHolder::sharedHolder()->removeBatchItem(keep);
            })));
    }
}

void Level::addThrownSoundWave(const engine::Vec2& position, bool facingRight)
{
    if (!usable(position, position, "sound wave"))
        return;
    auto wave = ZombieSoundWave::createWithWorld(world, position, facingRight);
    if (!wave)
        return;
    addToFront(wave);
    wave->body->SetGravityScale(0.0f);
}

void Level::addThrownMissile(const engine::Vec2& position)
{
    if (!usable(position, position, "missile"))
        return;
    engine::Rect area;
    // The area is inset 50 pixels at the left and right, 160 at the bottom and 100 at the top.
    // Borders 0 to 2000 across and 0 to 1000 up give x 50 to 1950 and y 160 to 900. Without a
    // level definition the rectangle keeps its default value.
    if (levelInfo)
        area = engine::Rect{levelInfo->leftBorder + 50.0f, levelInfo->bottomBorder + 160.0f,
                            levelInfo->rightBorder - levelInfo->leftBorder - 100.0f,
                            levelInfo->topBorder - levelInfo->bottomBorder - 260.0f};
    auto missile = ZombieMissile::createWithWorld(world, position, false, area, getPlayer1());
    if (!missile)
        return;
    addToFront(missile);
    missile->body->SetGravityScale(0.0f);
}

void Level::addThrownJellyFish(const engine::Vec2& from, const engine::Vec2& to)
{
    if (!usable(from, to, "jellyfish"))
        return;
    // A jellyfish thrown from above the water line leaves at 18; from the line or below it, at 12.
    const Arc arc{150.0f, 0.35f, from.y > waterLevel ? 18.0f : 12.0f};
    // The jellyfish joins the level as an ordinary hazard first and gets its launch velocity
    // afterwards, so no weapon body is made here.
    if (auto jellyfish = addJellyFishHazardToPosition(from))
        jellyfish->jellyFishWasThrown(launchVelocity(from, to, arc));
}
