/*
 * Turns Box2D contacts into game reactions. When a contact begins, the nodes of its two bodies are
 * tried as a projectile, then as a trap, then as one of seven other kinds, and the first match
 * handles the pair alone. A projectile's contact is first measured into a Hit, which the reaction
 * for the struck kind reads while it changes the projectile and the target. The solve callbacks
 * come later in the step for bodies that touch: one lets projectiles through boards and balloons,
 * the other notes actors standing on ground and settles loose graphic items. All of it runs inside
 * the world step, when Box2D allows no body to be created or destroyed.
 */
#include "module/hunt/scene/ContactListener.h"

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/data/tables/ZombieKinds.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/actors/Humanoid.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/gear/Poisons.h"
#include "module/hunt/gear/Surfboard.h"
#include "module/hunt/gear/ThrownZombieWeapon.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/gear/TrapNormal.h"
#include "module/hunt/gear/TrapFlyingNormal.h"
#include "module/hunt/gear/TrapPart.h"
#include "module/hunt/gear/ZombieBalloon.h"
#include "module/hunt/gear/ZombieBubble.h"
#include "module/hunt/gear/ZombieLighting.h"
#include "module/hunt/gear/ZombieMissile.h"
#include "module/hunt/gear/ZombieSoundWave.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/LevelFixtureData.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/LevelObject.h"
#include "module/hunt/zombie/ThrownWeaponTypes.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/CapturingNet.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/util/CachedCast.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <typeinfo>

namespace {

constexpr float kPi = b2_pi;

// lrand48 gives 0 to 2^31 - 1, and the largest values round up to 2^31 as floats, so the result
// runs from 0 to 1 with both ends possible.
float uniform()
{
    return static_cast<float>(lrand48()) / 2147483648.0f;
}

// Maps 0 to 1 onto -1 to 1, so that a random spin or kick can go either way; 0.75 gives 0.5.
float spread()
{
    return 2.0f * uniform() - 1.0f;
}

float deg(float radians)
{
    return radians * Box2dHelper::kDegreesPerRadian;
}

int wholeDegrees(float radians)
{
    int value = static_cast<int>(deg(radians)) % 360;
    return value < 0 ? value + 360 : value;
}

// Gives the distance of an angle from 180 degrees, 0 to 180, whichever way round is shorter.
// Callers pass a difference plus 180 and so get the plain angle between two directions: travel 350
// and body 10 give 520, then 160, then 20.
int fold(int x)
{
    int a = std::abs(x % 360 - 180) % 360;
    return a > 180 ? 360 - a : a;
}

engine::Node* nodeOf(b2Fixture* fixture)
{
    return Box2dHelper::nodeFromBody(fixture->GetBody());
}

// Reactions in actors and effects take a shared handle, while the contact leads only to a raw
// pointer.
template <typename T>
std::shared_ptr<T> held(T* object)
{
    return qv_adopt(object);
}

void playSound(const char* file, float volume)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(file, volume);
}

void playSoundAt(const char* file, float volume, const engine::Vec2& position)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(file, volume, position);
}

// Actors are touched through their body parts, so the part leads to the actor. Null means that the
// node is no body part or that its part has no owner.
std::shared_ptr<Actor> ownerOf(engine::Node* node)
{
    auto* part = qv::cachedCast<ActorBodyPart>(node);
    return part ? part->getOwner() : nullptr;
}

bool isPlayer(const std::shared_ptr<Actor>& actor)
{
    return actor && actor->actorKind == ActorKindPlayer;
}

/// The material of a ground or obstacle fixture; -1 for an obstacle fixture without one.
int materialOf(b2Fixture* fixture, bool obstacle)
{
    // A ground fixture without data still gets a reaction, as material none. The -1 for an
    // obstacle makes targetContact skip it.
    auto* data = static_cast<LevelFixtureData*>(Box2dHelper::fixtureData(fixture));
    if (!data)
        return obstacle ? -1 : LevelMaterialNone;
    return data->material;
}

/// The projectile's side of one contact, with the values every reaction reads.
struct Hit {
    // Borrowed for the length of one contact callback; the Hit lives on the stack of
    // projectileContact.
    Bullet* bullet = nullptr;
    std::shared_ptr<Bullet> shared;
    b2Contact* contact = nullptr;
    // In metres, as Box2D gives it; pixelPoint converts it for nodes and effects.
    b2Vec2 point{0.0f, 0.0f};
    // The direction of the manifold's normal in radians.
    float alpha = 0.0f;
    // The direction of flight in radians, taken from the velocity; it can differ from the angle of
    // the body, and yaw is that difference.
    float travel = 0.0f;
    // The speed on arrival in metres per second. It stays as measured when a reaction changes the
    // body, so 0.7 of it means 0.7 of the arrival speed.
    float speed = 0.0f;
    float pixelSpeed = 0.0f;
    // False for a blow with the tail, which can neither stick nor pierce.
    bool tipFirst = true;
    // True when the flight goes into the surface rather than along it; on an actor it is set
    // without a test.
    bool steep = false;
    bool noseOn = false;
    // Whole degrees between the flight and the body's angle, 0 to 180; 0 is a projectile flying
    // exactly nose first.
    int yaw = 0;
    // The direction of flight mirrored at the surface, in radians; velocityAlong sends the body
    // there.
    float reflected = 0.0f;
    // In degrees and with the sign turned, unlike the physics angles.
    float effectRotation = 0.0f;

    engine::Vec2 pixelPoint() const { return Box2dHelper::toPixels(point); }
    b2Body* body() const { return bullet->body; }
    /// The projectile body's angle; 0 once the body is gone.
    float bodyAngle() const { return body() ? body()->GetAngle() : 0.0f; }

    // Replaces the whole velocity, so anything added earlier is lost. The body is looked up at
    // each call and may be missing, so a reaction can end the projectile and still use these
    // helpers.
    void velocityAlong(float amount) const
    {
        if (body() && body()->GetType() != b2_staticBody)
            body()->SetLinearVelocity(b2Vec2(amount * std::cos(reflected), amount * std::sin(reflected)));
    }
    // Works on the velocity of the moment, not on the measured speed, so its place after
    // velocityAlong or addVelocity matters.
    void scaleVelocity(float factor) const
    {
        if (body() && body()->GetType() != b2_staticBody)
            body()->SetLinearVelocity(factor * body()->GetLinearVelocity());
    }
    void addVelocity(const b2Vec2& extra) const
    {
        if (body() && body()->GetType() != b2_staticBody)
            body()->SetLinearVelocity(body()->GetLinearVelocity() + extra);
    }
    /// 3 metres per second in the direction from the node to the projectile.
    void pushAwayFrom(const engine::Node& node) const
    {
        const engine::Vec2 from = node.getPosition();
        const engine::Vec2 to = bullet->getPosition();
        // When both positions are equal, atan2 gives 0 and the push goes along positive x.
        const float direction = std::atan2(to.y - from.y, to.x - from.x);
        addVelocity(b2Vec2(3.0f * std::cos(direction), 3.0f * std::sin(direction)));
    }
    void freezerSound() const { playSoundAt("freezer_gun_miss.aifc", 0.7f, bullet->getPosition()); }
    // The flag is set before bulletHit, so that the call already finds the projectile marked as
    // stopped.
    void stop() const
    {
        bullet->stopped = true;
        bullet->bulletHit();
    }
    // Box2D enables a contact again at each update, so this lets the bodies through each other for
    // the current step only.
    void disable() const { contact->SetEnabled(false); }
    EquipmentIds weapon() const { return static_cast<EquipmentIds>(bullet->weaponId); }
    bool isDart() const { return Bullet::isDart(bullet->weaponId); }
    /// Darts stop on it, the freezer with its sound.
    void stopDart() const
    {
        if (!isDart())
            return;
        if (weapon() == EquipmentIdFreezerGun)
            freezerSound();
        stop();
    }
};

std::shared_ptr<FrontGraphicsHolder> front()
{
    return FrontGraphicsHolder::sharedHolder();
}

bool isHardGround(int material)
{
    return material == LevelMaterialRock || material == LevelMaterialMetal;
}

/// Tranquilizer and freezer darts skid off rock and metal with a spin.
void dartSkidsOffHardGround(const Hit& hit)
{
    // The lower limit keeps a slow dart moving: 50 metres per second leaves with 15, while 20
    // would leave with 6 and is raised to 10.
    hit.velocityAlong(std::max(0.3f * hit.speed, 10.0f));
    if (hit.body())
        hit.body()->SetAngularVelocity(20.0f * spread());
    // Comes after the velocity and the spin, because both need the body and are skipped without
    // one.
    hit.stop();
    if (hit.weapon() == EquipmentIdFreezerGun)
        hit.freezerSound();
}

/// A fast harpoon glances off and flies on; a slow one stops where it struck.
void ricochetOffGround(const Hit& hit)
{
    Bullet& bullet = *hit.bullet;
    bullet.stuckInGround = false;
    playSound("wpn_harpoon_hit_rock_01.aifc", 1.0f);
    // At 30 metres per second the harpoon leaves mirrored with 21 and bulletHit is not called, so
    // it can hit again. At 20 or less the velocity is left alone and only the impact is shown.
    if (hit.speed > 20.0f) {
        bullet.bulletHitFirstObject();
        hit.velocityAlong(0.7f * hit.speed);
        front()->addSparklesAtPosition(bullet.getPosition(), hit.alpha);
    } else {
        front()->bulletHit(0, hit.shared, hit.pixelPoint(), hit.effectRotation, nullptr);
    }
}

/// Ten pixels along the projectile's body: where the effect of a buried tip shows.
engine::Vec2 tipOffset(const Hit& hit)
{
    const float bodyAngle = hit.bodyAngle();
    return {10.0f * std::cos(bodyAngle), 10.0f * std::sin(bodyAngle)};
}

/// A harpoon sticks in wood only when it arrives tip first, steep and nose on; otherwise it splinters or tumbles.
void woodContact(const Hit& hit, const engine::Vec2& along)
{
    // A slow hit shows the impact however it arrives. A fast one shows it when it sticks or
    // strikes with the tail, so a fast tip that glances off leaves just the splinters.
    bool effect = hit.speed <= 20.0f;
    if (hit.tipFirst && hit.steep && hit.noseOn) {
        hit.bullet->stuckInGround = true;
        playSound("wpn_harpoon_hit_tree_01.aifc", 1.0f);
        effect = true;
    } else if (hit.tipFirst) {
        front()->addWoodSplintersAtPosition(hit.pixelPoint(), hit.alpha);
    } else {
        // A tail blow keeps half its velocity and gets a spin of 0 to 10 radians per second,
        // turning in one direction only.
        hit.scaleVelocity(0.5f);
        if (hit.body())
            hit.body()->SetAngularVelocity(10.0f * uniform());
        effect = true;
    }
    if (effect) {
        const engine::Vec2 point = hit.pixelPoint();
        front()->bulletHit(0, hit.shared, {point.x + along.x, point.y + along.y}, hit.effectRotation, nullptr);
    }
}

/// Only a fast, tip-first, steep harpoon buries itself; a weak or flat hit counts as soft ground and slides.
void softGroundContact(const Hit& hit, const engine::Vec2& along)
{
    Bullet& bullet = *hit.bullet;
    // All three are needed: a tip-first, nose-on harpoon at 499 pixels per second is still weak.
    const bool weak = !(hit.tipFirst && hit.noseOn && hit.pixelSpeed >= 500.0f);
    if (weak)
        bullet.hitMaterial = LevelMaterialSoftGround;
    if (!hit.steep) {
        bullet.hitMaterial = LevelMaterialSoftGround;
        // A fast flat hit is cut to 1 metre per second in the mirrored direction. The halving
        // further down then works on the velocity left here, not on the arrival speed.
        if (hit.speed > 20.0f) {
            hit.velocityAlong(1.0f);
            bullet.bulletHitFirstObject();
        }
    }
    engine::Vec2 point = hit.pixelPoint();
    // Asks for the material as it stands after the changes above. A strong, steep hit sticks only
    // where the ground itself is soft ground; on another material that gets here it just shows the
    // effect.
    if (bullet.hitMaterial == LevelMaterialSoftGround) {
        if (weak || !hit.steep) {
            hit.scaleVelocity(0.5f);
            Box2dHelper::changeBodyFriction(hit.body(), 0.98f);
        } else {
            bullet.stuckInGround = true;
            point = {point.x + along.x, point.y + along.y};
        }
    }
    front()->bulletHit(0, hit.shared, point, hit.effectRotation, nullptr);
}

void groundContact(const Hit& hit, int material)
{
    Bullet& bullet = *hit.bullet;
    // Recorded before any reaction, because softGroundContact may replace it and then reads it
    // back.
    bullet.hitMaterial = material;
    const EquipmentIds weapon = hit.weapon();
    // Tesla shots end on ground of any material, so they are dealt with before the material is
    // looked at.
    if (weapon == EquipmentIdTeslaGun) {
        bullet.bulletHit();
        return;
    }
    // Must stand before the general test for hard ground, which would send these two darts to the
    // harpoon's ricochet.
    if (isHardGround(material) && (weapon == EquipmentIdTranquilizerGun || weapon == EquipmentIdFreezerGun)) {
        dartSkidsOffHardGround(hit);
        return;
    }
    // The mysterious tranquilizer glances off every material, wood and soft ground too.
    if (isHardGround(material) || weapon == EquipmentIdMysteriousTranquilizerGun) {
        ricochetOffGround(hit);
        return;
    }
    if (weapon == EquipmentIdFreezerGun) {
        hit.freezerSound();
        hit.stop();
        return;
    }
    if (weapon == EquipmentIdTranquilizerGun) {
        bullet.stuckInGround = true;
        // The angle is saved before the stop, since bodyAngle gives 0 once the body is gone.
        bullet.stuckAngle = hit.bodyAngle();
        hit.stop();
        return;
    }
    // Tesla, freezer and both tranquilizer guns have returned by now, so what follows is the
    // harpoon's behaviour on wood and soft ground.
    const engine::Vec2 along = tipOffset(hit);
    if (material == LevelMaterialWood)
        woodContact(hit, along);
    else
        softGroundContact(hit, along);
}

// Takes the actor out at once, without its harpoon reaction. The catch type, here an equipment id,
// and the flag must be set first, so that the removal finds them.
void vanish(Actor& actor, const Hit& hit, bool head)
{
    if (head)
        actor.wasHitToHead();
    actor.catchType = hit.weapon();
    actor.wasCaughtByHit = true;
    actor.removeActorInstantly();
}

/// The wooden armour of the swamp, the beach, the snow and the city sounds of wood; any other armour, the
/// lagoon's wooden one too, sounds of metal.
constexpr bool soundsWooden(int32_t armour)
{
    return armour == ArmorTypeSwampWood || armour == ArmorTypeBeachWood || armour == ArmorTypeSnowWood ||
           armour == ArmorTypeCityWood;
}

/// Permanent armour, or armour the harpoon cannot pierce, turns it away; true when the contact ends there.
bool armourTurnsHarpoon(const Hit& hit, Actor& actor, bool head)
{
    Bullet& bullet = *hit.bullet;
    bool permanent = false;
    // Head and body have separate permanent armour, and only the part that was struck counts: a
    // permanent helmet does not turn a hit on the body.
    if ((actor.hasPermanentHeadArmor && head) || (actor.hasPermanentBodyArmor && !head)) {
        if (auto* humanoid = qv::cachedCast<Humanoid>(&actor))
            humanoid->wasShotOnPermanentArmorWithHarpoon(hit.shared);
        permanent = true;
    }
    bool armourHit = false;
    if (actor.hasArmor) {
        // Without pierce power a harpoon does not touch ordinary armour here: armourHit stays
        // false and the caller carries on as with a bare actor. Permanent armour counts whatever
        // the power is.
        if (!(bullet.piercePower < 1 && !permanent)) {
            if (!permanent)
                actor.wasHitOnArmorWithBullet(hit.shared);
            armourHit = true;
        }
    } else {
        armourHit = permanent;
    }
    if (!armourHit)
        return false;
    front()->addSparklesAtPosition(bullet.getPosition(), hit.alpha);
    bullet.bulletHitFirstObject();
    playSound(permanent ? "wpn_harpoon_hit_rock_01.aifc"
                        : (soundsWooden(actor.armorType) ? "wpn_harpoon_hit_armor_wood.aifc" : "wpn_harpoon_hit_armor_metal.aifc"),
              1.0f);
    // Read after the armour has taken its hit, so changes made by that call count. With no armour
    // points and some pierce power left, the harpoon goes on into the actor in the same contact.
    if (!(actor.armorPoints > 0 || bullet.piercePower == 0 || permanent))
        return false;
    if (permanent) {
        bullet.bounceFromSurface();
        // The order matters: velocityAlong replaces the velocity and pushAwayFrom adds 3 metres
        // per second to it. The other way round the push would be lost.
        hit.velocityAlong(0.7f * hit.speed);
        hit.pushAwayFrom(actor);
        // Ends a bounce that is too slow: arriving at 14 metres per second leaves 9.8 and ends it,
        // 15 leaves 10.5 and flies on.
        if (0.7f * hit.speed < 10.0f)
            bullet.bulletHit();
    } else {
        hit.velocityAlong(0.7f * hit.speed);
    }
    return true;
}

/// A point ahead of the contact along the projectile's travel.
engine::Vec2 aheadOf(const engine::Vec2& relative, const Hit& hit, float distance)
{
    // Uses the measured direction of flight, so the point stays the same when the body has been
    // turned or bounced meanwhile. The distance is in pixels.
    return {relative.x + distance * std::cos(hit.travel), relative.y + distance * std::sin(hit.travel)};
}

/// A harpoon with pierce power left passes through the actor and flies on, slowed by each pierce.
void harpoonPassesThrough(const Hit& hit, Actor& actor, const engine::Vec2& relative, bool head)
{
    Bullet& bullet = *hit.bullet;
    if (actor.isPlutoniumZombie || actor.vanishesWhenHit) {
        vanish(actor, hit, head);
        hit.disable();
        // vanish does not change the projectile's power, so the pierce is paid for here.
        --bullet.piercePower;
    } else {
        // Without this the solver would push the harpoon and the actor apart and spoil the flight
        // through.
        hit.disable();
        if (actor.isMysterious && actor.armorPoints > 0) {
            // Copied before the calls below, so that a change they make to the actor cannot mix
            // the two ball mode branches.
            const bool ballMode = actor.isInBallMode;
            if (ballMode) {
                bullet.bounceFromSurface();
                hit.velocityAlong(0.7f * hit.speed);
                hit.pushAwayFrom(actor);
                bullet.bulletHit();
            }
            actor.harpoonHitAtPosition(aheadOf(relative, hit, 50.0f), hit.shared, 2);
            if (ballMode) {
                bullet.bulletHitFirstObject();
                // A harpoon that met the ball has bounced and ended, so it skips the spin and the
                // slowing meant for one that flies on.
                return;
            }
        } else {
            actor.harpoonHitAtPosition(relative, hit.shared, 0);
        }
        if (hit.body())
            hit.body()->SetAngularVelocity(hit.body()->GetAngularVelocity() + 2.0f * spread());
    }
    if (hit.pixelSpeed > 100.0f && bullet.piercePower > 0 && hit.body()) {
        // The power left, divided by the damage, is the share of the velocity kept: power 2 with
        // damage 4 turns 30 metres per second into 15. The lower limit of 1 avoids a division by
        // zero.
        hit.scaleVelocity(static_cast<float>(bullet.piercePower) / static_cast<float>(std::max(bullet.damage, 1)));
        if (hit.body()->GetLinearVelocity().Length() * Box2dHelper::kPixelsPerMetre < 100.0f) {
            const float angle = hit.body()->GetAngle();
            // Keeps the harpoon from hanging in the air after a pierce: below 100 pixels per
            // second it gets 3.125 metres per second along its own axis, which is 100 pixels at 32
            // pixels per metre.
            hit.body()->SetLinearVelocity(b2Vec2(3.125f * std::cos(angle), 3.125f * std::sin(angle)));
        }
    }
    bullet.bulletHitFirstObject();
}

void harpoonActorContact(const Hit& hit, Actor& actor, const engine::Vec2& relative)
{
    Bullet& bullet = *hit.bullet;
    // The y axis points up and the contact is relative to the actor, so a point exactly on the
    // line still counts as body.
    const bool head = relative.y > actor.headLineY;
    // Armour comes first, and the pierce power is read again below because the armour's reaction
    // may have changed it.
    if (armourTurnsHarpoon(hit, actor, head))
        return;
    // The last actor allowed is not passed: with maxPierced 3, counts 0 and 1 fly through and
    // count 2 goes on to the next test.
    const bool pass = hit.tipFirst && hit.noseOn && hit.pixelSpeed >= 500.0f &&
                      bullet.piercedCount < bullet.maxPierced - 1 && bullet.piercePower >= 1;
    if (pass) {
        harpoonPassesThrough(hit, actor, relative, head);
        return;
    }
    // A weaker hit still goes in when it is well aligned: 60 pixels per second is enough at a yaw
    // of 15, but not at 25. Nothing goes in without pierce power.
    if (hit.tipFirst && ((hit.pixelSpeed > 100.0f && hit.noseOn) || (hit.yaw < 20 && hit.pixelSpeed > 50.0f)) &&
        bullet.piercePower >= 1) {
        if (actor.isPlutoniumZombie || actor.vanishesWhenHit) {
            vanish(actor, hit, head);
            hit.disable();
            --bullet.piercePower;
        } else {
            actor.harpoonHitAtPosition(aheadOf(relative, hit, 8.0f), hit.shared, 1);
        }
        bullet.bulletHitFirstObject();
        return;
    }
    // What is left are tail blows, slow or slanted hits and harpoons without pierce power.
    actor.harpoonHitAtPosition(relative, hit.shared, 2);
    bullet.bulletHitFirstObject();
}

void actorContact(const Hit& hit, Actor& actor)
{
    const engine::Vec2 point = hit.pixelPoint();
    // Pixels from the actor's position to the contact, without any rotation of the actor;
    // headLineY is compared in this space.
    const engine::Vec2 relative{point.x - actor.getPositionX(), point.y - actor.getPositionY()};
    // The rope tells harpoons from all other projectiles, whose effect is left to the actor.
    if (!hit.bullet->hasRope) {
        if (hit.weapon() == EquipmentIdTeslaGun) {
            // The shot passes through the body, and an actor that is dead or already electrocuted
            // is not hit again.
            hit.disable();
            if (actor.hitPoints >= 1 && !actor.isElectrocuted)
                actor.bulletHitAtPosition(relative, hit.shared);
        } else {
            actor.bulletHitAtPosition(relative, hit.shared);
        }
        hunt_trace::note("hit", QVUtils::sprintf("weapon %d on actor %d", hit.weapon(), actor.actorNumber));
        return;
    }
    harpoonActorContact(hit, actor, relative);
    hunt_trace::note("hit", QVUtils::sprintf("harpoon on actor %d", actor.actorNumber));
}

/// The hostile boss and a shark with a rider on its back survive every projectile.
bool survivesProjectiles(const LevelHazard& hazard, bool ridden)
{
    return hazard.movementType == HazardMovementBossRunner || (hazard.movementType == HazardMovementShark && ridden);
}

void hazardDeathSound(LevelHazard& hazard)
{
    // Must run before killed is set, or the sound would be skipped. hazardStruck leaves a survivor
    // unmarked, so that one sounds again at the next strike.
    if (!hazard.killed)
        hazard.playDeathSound();
}

void hazardStruck(LevelHazard& hazard, bool ridden)
{
    hazardDeathSound(hazard);
    if (!survivesProjectiles(hazard, ridden))
        hazard.killed = true;
}

void bounceOffHazard(const Hit& hit, const LevelHazard& hazard, float factor)
{
    Bullet& bullet = *hit.bullet;
    bullet.bulletHitFirstObject();
    bullet.bounceFromSurface();
    // With the factor 0.5, a speed of 30 metres per second becomes 15, to which the push adds 3.
    // An arrival below 20 leaves less than 10 and ends the projectile.
    hit.velocityAlong(factor * hit.speed);
    hit.pushAwayFrom(hazard);
    if (factor * hit.speed < 10.0f)
        bullet.bulletHit();
}

/// The mysterious harpoon and the tranquilizer darts: they stop in a hazard, but only scare the mysterious walker.
void mysteriousHarpoonOnHazard(const Hit& hit, LevelHazard& hazard, bool ridden)
{
    Bullet& bullet = *hit.bullet;
    if (hazard.kind != HazardKindMysteriousPig) {
        hazardStruck(hazard, ridden);
        bullet.stopped = true;
        bullet.bulletHit();
        // Slows whatever body is left after bulletHit to 30 % of its velocity; without a body
        // nothing happens.
        hit.scaleVelocity(0.3f);
    } else if (bullet.piercePower > 0) {
        const engine::Vec2 local = Box2dHelper::toPixels(hit.body() ? hit.body()->GetPosition() : hit.point);
        const engine::Node* parent = bullet.getParent();
        // The position is in the space of the projectile's parent and is converted to the world's;
        // without a parent it is used as it is.
        hazard.gotHitByHarpoonAtWorldPosition(parent ? parent->convertToWorldSpace(local) : local);
        hazard.hazardScared();
        bullet.stopped = true;
        bounceOffHazard(hit, hazard, 0.5f);
    }
}

/// A roped harpoon bounces off a ridden walker or shark and passes through any other hazard.
void harpoonOnHazard(const Hit& hit, LevelHazard& hazard, bool ridden)
{
    // A harpoon that is already stuck neither kills nor bounces, so being dragged across a hazard
    // does no harm.
    const bool stuck = hit.bullet->isStuck;
    if ((hazard.kind == HazardKindWolf || hazard.kind == HazardKindShark) && ridden) {
        if (!stuck) {
            hazardStruck(hazard, ridden);
            bounceOffHazard(hit, hazard, 0.5f);
        }
        return;
    }
    // Also done for a stuck harpoon, so that neither pushes the other in this step.
    hit.disable();
    if (!stuck)
        hazardStruck(hazard, ridden);
}

/// The tesla shot electrocutes the hazard and jumps on from it; the chain needs the level's own handle to it.
void teslaOnHazard(const Hit& hit, LevelHazard& hazard, bool ridden, const std::shared_ptr<Level>& level)
{
    Bullet& bullet = *hit.bullet;
    hazardDeathSound(hazard);
    // A survivor just makes its sound: it joins no chain, and the shot is neither ended nor let
    // through here.
    if (survivesProjectiles(hazard, ridden))
        return;
    hazard.killed = true;
    hazard.electrocuted = true;
    // The contact gives only a reference, so the level's list is searched for the same object. The
    // handle stays empty when the level is gone or does not list the hazard.
    std::shared_ptr<LevelHazard> listed;
    if (level)
        for (const auto& candidate : level->hazards)
            if (candidate.get() == &hazard)
                listed = candidate;
    // Added before bulletHit, so that the end of the shot finds the target in its list.
    bullet.addElectrocuteTarget(listed);
    hit.disable();
    bullet.bulletHit();
    // A shot fired by a trap does not count as a use of the gun.
    if (!bullet.fromTrap)
        GameData::sharedData()->itemUsedWithEquipmentWithId(EquipmentIdTeslaGun);
}

void hazardContact(const Hit& hit, LevelHazard& hazard, const std::shared_ptr<Level>& level)
{
    const bool ridden = hazard.hasZombieOnBack();
    const EquipmentIds weapon = hit.weapon();
    // These weapons are tested before the rope, so a mysterious harpoon does not get the ordinary
    // harpoon's reaction even if it has one.
    if (weapon == EquipmentIdMysteriousHarpoonGun || weapon == EquipmentIdTranquilizerGun ||
        weapon == EquipmentIdMysteriousTranquilizerGun) {
        mysteriousHarpoonOnHazard(hit, hazard, ridden);
    } else if (hit.bullet->hasRope) {
        harpoonOnHazard(hit, hazard, ridden);
    } else if (weapon == EquipmentIdTeslaGun) {
        teslaOnHazard(hit, hazard, ridden, level);
    } else if (weapon == EquipmentIdFreezerGun) {
        hazardDeathSound(hazard);
        hazard.killed = true;
        hit.stop();
        hit.freezerSound();
        hit.scaleVelocity(0.3f);
    }
}

/// Reads the contact's geometry into the hit; false when the projectile ends on it instead (a mysterious
/// harpoon striking with its tail).
bool measureHit(Hit& hit, Bullet* projectile, b2Contact* contact, bool onActor)
{
    hit.bullet = projectile;
    hit.shared = held(projectile);
    hit.contact = contact;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // A contact without manifold points, as with a sensor, has no point to read, so the body's
    // position stands in.
    hit.point = contact->GetManifold()->pointCount > 0 ? manifold.points[0] : projectile->body->GetPosition();
    // Moves the node to the contact, because sparkles, sounds and the push away from a target use
    // the node's position.
    projectile->setPosition(hit.pixelPoint());
    const b2Vec2 normal = contact->GetManifold()->localNormal;
    hit.alpha = std::atan2(normal.y, normal.x);
    const b2Vec2 velocity = projectile->body->GetLinearVelocity();
    hit.travel = std::atan2(velocity.y, velocity.x);
    hit.speed = velocity.Length();
    hit.pixelSpeed = Box2dHelper::kPixelsPerMetre * hit.speed;

    const int travelDeg = wholeDegrees(hit.travel);
    const int bodyDeg = wholeDegrees(projectile->body->GetAngle());
    // 180 is a flight straight against the normal and 90 one along the surface. On flat ground
    // with the normal at 90, a flight at 330 gives 120 and one at 335 gives 115.
    const int impact = fold(static_cast<int>(deg(hit.alpha) + 180.0f - static_cast<float>(travelDeg)));
    // The added 180 cancels the one inside fold, which leaves the angle between flight and body.
    hit.yaw = fold(travelDeg + 180 - bodyDeg);

    const b2Vec2 position = projectile->body->GetPosition();
    const float theta = projectile->body->GetAngle();
    // Projects the contact onto the body's axis, in pixels: positive lies towards the tip,
    // negative towards the tail.
    const float alongAxis =
        ((hit.point.x - position.x) * std::cos(theta) + (hit.point.y - position.y) * std::sin(theta)) *
        Box2dHelper::kPixelsPerMetre;
    const bool mysteriousHarpoon = projectile->weaponId == EquipmentIdMysteriousHarpoonGun;
    // More than 2 pixels behind the origin is a tail blow, but only from the tenth frame on; a
    // younger projectile counts as tip first wherever it is touched.
    if (alongAxis < -2.0f && projectile->lifeFrames >= 10.0f) {
        if (mysteriousHarpoon) {
            // The projectile has ended, so false keeps the caller from running the target's
            // reaction.
            projectile->bulletHit();
            return false;
        }
        hit.tipFirst = false;
    }
    if (onActor) {
        hit.steep = true;
        // A projectile in its first ten frames counts as nose on at any yaw. Later the limit is 80
        // degrees, or 89 above 500 pixels per second.
        hit.noseOn = projectile->lifeFrames < 10.0f || hit.yaw <= (hit.pixelSpeed > 500.0f ? 89 : 80);
    } else {
        // With the limit of 118, the flight at 330 from the example above is steep and the one at
        // 335 is flat. The mysterious harpoon's 110 accepts both.
        hit.steep = impact >= (mysteriousHarpoon ? 110 : 118);
        hit.noseOn = hit.yaw <= (hit.pixelSpeed > 700.0f ? 60 : 45);
    }
    // With the normal at 90 degrees and a flight at -45, this gives 180 + 45 - 180 = 45: down to
    // the right becomes up to the right.
    hit.reflected = 2.0f * hit.alpha - hit.travel - kPi;
    hit.effectRotation = -deg(hit.alpha);
    return true;
}

void levelObjectContact(const Hit& hit, LevelObject& object)
{
    Bullet& projectile = *hit.bullet;
    if (projectile.hasRope) {
        // Metres from the contact to the object's position; the last argument below is a unit
        // vector along the harpoon's axis.
        const b2Vec2 offset = Box2dHelper::toMeters(object.getPosition()) - hit.point;
        const float angle = projectile.body->GetAngle();
        object.applyDamage(projectile.damage, false, offset, 1.0f, b2Vec2(std::cos(angle), std::sin(angle)));
        front()->bulletHit(0, hit.shared, hit.pixelPoint(), -90.0f - deg(hit.alpha), nullptr);
    }
    hit.stopDart();
}

/// Only a clean first hit harpoons the bait; darts stop on it.
void baitContact(const Hit& hit, Bait& bait)
{
    Bullet& projectile = *hit.bullet;
    if (projectile.hasRope) {
        // The bait is noted before bulletHit, so that the call finds it. The pointer does not own
        // the bait.
        if (hit.tipFirst && hit.noseOn && hit.pixelSpeed >= 500.0f && projectile.piercedCount == 0)
            projectile.harpoonedBait = &bait;
        projectile.bulletHit();
    } else if (hit.weapon() == EquipmentIdTranquilizerGun || hit.weapon() == EquipmentIdFreezerGun) {
        hit.stop();
    }
}

void breakableContact(const Hit& hit, BreakableSpawnObject& breakable)
{
    Bullet& projectile = *hit.bullet;
    if (hit.isDart()) {
        hit.stop();
    } else if (projectile.hasRope && !projectile.isStuck) {
        projectile.bulletHit();
        // Nearly stops the harpoon: 30 metres per second become 0.3.
        hit.scaleVelocity(0.01f);
        // Only marks the object, since Box2D lets no body be destroyed inside a contact callback.
        breakable.hitRequested = true;
        breakable.breakCause = 3;
    }
}

/// A harpoon knocks a surfboard once, before it hit anything else; tesla shots pass, darts stop.
void surfboardContact(const Hit& hit, Surfboard& board)
{
    Bullet& projectile = *hit.bullet;
    if (projectile.hasRope) {
        // Asked before bulletHitFirstObject below, so a harpoon that has struck something else
        // leaves the board alone.
        if (!projectile.isStuck && !projectile.firstObjectHit) {
            board.hitWithHarpoon();
            front()->addSparklesAtPosition(projectile.getPosition(), hit.alpha);
            const float angle = projectile.body->GetAngle();
            const engine::Vec2 at = projectile.getPosition();
            front()->addSurfboardHitAnimationToPoint({at.x + 15.0f * std::cos(angle), at.y + 15.0f * std::sin(angle)});
            projectile.bulletHitFirstObject();
            playSound("wpn_harpoon_hit_rock_01.aifc", 0.7f);
            hit.velocityAlong(0.7f * hit.speed);
        }
    } else if (hit.isDart()) {
        hit.stop();
    } else if (hit.weapon() == EquipmentIdTeslaGun) {
        // Covers the step in which the contact begins; PreSolve does the same again for each step
        // in which the two still touch.
        hit.disable();
    }
}

/// Any projectile pops the bubble; a harpoon is flung away from it, a dart nudged and stopped.
void bubbleContact(const Hit& hit, ZombieBubble& bubble)
{
    Bullet& projectile = *hit.bullet;
    // A popped bubble can still report contacts, and these must not move the projectile again.
    if (bubble.popped)
        return;
    bubble.popBubble();
    const engine::Vec2 from = projectile.getPosition();
    const engine::Vec2 to = bubble.getPosition();
    const float direction = std::atan2(to.y - from.y, to.x - from.x);
    if (projectile.hasRope) {
        projectile.bounceFromSurface();
        hit.scaleVelocity(0.2f);
        hit.addVelocity(b2Vec2(120.0f * std::cos(direction), 120.0f * std::sin(direction)));
    } else if (hit.isDart()) {
        if (hit.weapon() == EquipmentIdFreezerGun)
            hit.freezerSound();
        projectile.stopped = true;
        hit.scaleVelocity(0.2f);
        hit.addVelocity(b2Vec2(30.0f * std::cos(direction), 30.0f * std::sin(direction)));
        // Uses the body without a test, so it has to stay before bulletHit.
        projectile.body->SetAngularVelocity(0.4f * projectile.body->GetAngularVelocity());
        projectile.bulletHit();
    } else {
        projectile.bulletHit();
    }
}

/// The reaction chosen by what the projectile struck.
void targetContact(const Hit& hit, engine::Node* target, b2Fixture* targetFixture, const std::shared_ptr<Actor>& actor,
                   const std::shared_ptr<Level>& level)
{
    Bullet& projectile = *hit.bullet;
    // The kinds are tried in this order and the first match decides, so a node that is of two
    // kinds gets the earlier reaction.
    if (qv::cachedCast<Level>(target)) {
        groundContact(hit, materialOf(targetFixture, false));
    } else if (actor) {
        actorContact(hit, *actor);
    } else if (auto* object = qv::cachedCast<LevelObject>(target)) {
        levelObjectContact(hit, *object);
    } else if (auto* bait = qv::cachedCast<Bait>(target)) {
        baitContact(hit, *bait);
    } else if (auto* breakable = qv::cachedCast<BreakableSpawnObject>(target)) {
        breakableContact(hit, *breakable);
    } else if (auto* hazard = qv::cachedCast<LevelHazard>(target)) {
        hazardContact(hit, *hazard, level);
    } else if (auto* board = qv::cachedCast<Surfboard>(target)) {
        surfboardContact(hit, *board);
    } else if (auto* bubble = qv::cachedCast<ZombieBubble>(target)) {
        bubbleContact(hit, *bubble);
    } else if (qv::cachedCast<CustomObstacle>(target)) {
        const int material = materialOf(targetFixture, true);
        // An obstacle with a material behaves exactly like ground of that material, ricochets and
        // sticking included.
        if (material >= 0)
            groundContact(hit, material);
    } else {
        // For any other target: a harpoon slower than 20 metres per second ends with 1 % of its
        // velocity, a faster one gets no reaction here.
        if (projectile.hasRope && hit.speed < 20.0f && !projectile.isStuck) {
            projectile.bulletHit();
            hit.scaleVelocity(0.01f);
        }
        hit.stopDart();
    }
}

void projectileContact(Bullet* projectile, b2Fixture* targetFixture, b2Contact* contact,
                       const std::shared_ptr<Level>& level)
{
    engine::Node* target = nodeOf(targetFixture);
    std::shared_ptr<Actor> actor = ownerOf(target);
    // Dead actors do not stop projectiles. This comes before the test for an ended projectile, so
    // one that has ended passes through them too.
    if (actor && actor->hitPoints < 1) {
        contact->SetEnabled(false);
        return;
    }
    // A projectile that has had its hit reacts no more, and measureHit reads the body without a
    // test.
    if (projectile->hasHit || !projectile->body)
        return;
    Hit hit;
    if (measureHit(hit, projectile, contact, actor != nullptr))
        targetContact(hit, target, targetFixture, actor, level);
}

/// A random kick of a ground trap that lands or hits a trap part.
void kickTrap(Trap& trap, float belowSpeed)
{
    // A trap already rising at the limit or faster is not kicked, so repeated contacts do not add
    // up without end.
    if (!trap.trapBody || trap.trapBody->GetLinearVelocity().y >= belowSpeed)
        return;
    // Two named draws fix their order; as arguments of one call they could be evaluated in either.
    // Draws of 0.75 and 0.5 add 2.5 sideways and 15 upwards.
    const float first = uniform();
    const float second = uniform();
    trap.trapBody->SetLinearVelocity(trap.trapBody->GetLinearVelocity() + b2Vec2((2.0f * first - 1.0f) * 5.0f, 10.0f * second + 10.0f));
}

/// Flying tesla traps spare the player and ice traps freeze him; any other trap throws him into a jump.
void playerOnTrap(Trap& trap, const std::shared_ptr<Actor>& player)
{
    if (trap.equipmentId == EquipmentIdFlyingTeslaTrap)
        return;
    if (trap.equipmentId == EquipmentIdFlyingIceTrap) {
        // An ice trap that already holds a catch leaves the player alone.
        if (!trap.holdsCatch) {
            trap.catchZombiesToTrap({player});
            player->stunActor(StunReasonBoss);
        }
        return;
    }
    // Triggering comes first, then the player is put into a jump he did not start himself, with
    // the frame counter at 10.
    trap.trapTriggered();
    player->isJumping = true;
    player->hasJumped = false;
    player->showJumpingAnimation();
    player->jumpFrames = 10;
}

/// An empty trap catches a zombie that is free to be caught.
void zombieOnTrap(Trap& trap, const std::shared_ptr<Actor>& zombie)
{
    // A zombie that is held elsewhere, dead, still rising or electrocuted is left out, so no two
    // devices claim it.
    if (zombie->isHarpooned || zombie->isCaught || zombie->isDead || zombie->isRisingFromGround || zombie->isElectrocuted)
        return;
    if (qv::cachedCast<TrapNormal>(&trap) && !trap.holdsCatch) {
        // The zombie is marked before it is handed over, so the trap receives it as caught and
        // tied to the trap's body. For the flying trap no marks are set here.
        zombie->catchType = trap.equipmentId;
        zombie->isCaught = true;
        zombie->trapBody = trap.trapBody;
        zombie->isImmobilized = true;
        trap.catchZombiesToTrap({zombie});
    } else if (qv::cachedCast<TrapFlyingNormal>(&trap) && !trap.holdsCatch) {
        trap.catchZombiesToTrap({zombie});
    }
}

/// A hazard dies in the trap; the boss and a ridden shark hand over their rider instead.
void hazardInTrap(Trap& trap, LevelHazard& hazard)
{
    // The flying tesla trap answers with its shock sound and is not triggered.
    if (trap.equipmentId == EquipmentIdFlyingTeslaTrap)
        playSoundAt("wpn_tesla_shock_1.ogg", 0.2f, trap.getPosition());
    else
        trap.trapTriggered();
    if (survivesProjectiles(hazard, hazard.hasZombieOnBack())) {
        // A survivor without a rider gives the trap nothing to hold, and it is not killed either.
        if (hazard.rider) {
            hazard.rider->isCaught = true;
            trap.catchZombiesToTrap({hazard.rider});
        }
    } else {
        hazard.killed = true;
    }
}

void trapContact(Trap& trap, b2Fixture* trapFixture, b2Fixture* otherFixture)
{
    engine::Node* other = nodeOf(otherFixture);
    // Stands before the test of the trap's state, so a bubble pushes a closed or unarmed trap as
    // well.
    if (auto* bubble = qv::cachedCast<ZombieBubble>(other)) {
        trap.addForceFromPoint(7.0f, bubble->getPosition());
        bubble->popBubble();
        return;
    }
    // Three conditions for everything below: the touched fixture is one that triggers, the trap is
    // fully open and it is armed.
    if (!trap.isTriggeringFixture(trapFixture) || !trap.isTrapFullyOpened() || !trap.armed)
        return;
    if (const std::shared_ptr<Actor> actor = ownerOf(other)) {
        if (isPlayer(actor))
            playerOnTrap(trap, actor);
        else
            zombieOnTrap(trap, actor);
        return;
    }
    if (qv::cachedCast<Level>(other)) {
        // Only the ground trap goes off on the level or on other traps. Landing kicks it while it
        // rises slower than 10 metres per second, another trap only below 2.
        if (trap.equipmentId == EquipmentIdGroundTrap) {
            trap.trapTriggered();
            kickTrap(trap, 10.0f);
        }
    } else if (qv::cachedCast<TrapPart>(other) || qv::cachedCast<Trap>(other)) {
        if (trap.equipmentId == EquipmentIdGroundTrap) {
            trap.trapTriggered();
            kickTrap(trap, 2.0f);
        }
    } else if (auto* hazard = qv::cachedCast<LevelHazard>(other)) {
        hazardInTrap(trap, *hazard);
    }
}

void poisonContact(Poisons& poison, engine::Node* partner, Player* player)
{
    // A poison that is hidden or has not settled yet does nothing to the player.
    if (poison.isVisible() && poison.settled && player) {
        if (poison.singlePoison)
            player->setpoisons_2();
        else
            player->setpoisons();
    }
    // Does not depend on the test above: this is how the poison comes to rest when it reaches the
    // level.
    if (qv::cachedCast<Level>(partner))
        poison.staticBody();
}

/// The net's sensor gathers free zombies up to the net gun's capacity and pops bubbles.
void netSensorContact(b2Fixture* fixture, CapturingNetSensor& sensor, const std::shared_ptr<Actor>& actor,
                      engine::Node* partner)
{
    // The body's solid fixtures do not catch, and a sensor without a net has nothing to hand its
    // catch to.
    if (!fixture->IsSensor() || !sensor.net)
        return;
    if (actor) {
        const auto record = GameData::sharedData()->equipmentDataWithId(EquipmentIdNetGun);
        // Without the net gun's record the net holds one zombie.
        const int capacity = (record ? record->upgradeLevel2 : 0) + 1;
        if (!actor->isHarpooned && !actor->isCaught && !actor->isDead &&
            static_cast<int>(sensor.net->caughtZombies.size()) < capacity)
            sensor.net->zombieCaught(actor);
    } else if (auto* bubble = qv::cachedCast<ZombieBubble>(partner)) {
        // With strength 0 there is no push: the net just drops to 40 % of its velocity. The
        // position is read before the bubble pops.
        sensor.net->addForceFromPoint(0.0f, bubble->getPosition());
        bubble->popBubble();
    }
}

/// Dynamite passes the player, mines explode on him; anything else thrown fast enough stuns him, once.
void thrownWeaponContact(ThrownZombieWeapon& thrown, Player* player)
{
    // Contacts with anything but the player end here, as do repeated ones with him.
    if (!player || thrown.hasHitPlayer)
        return;
    const int type = thrown.weaponType;
    if (type == ThrownWeaponDynamite || type == ThrownWeaponDynamiteVariant)
        return;
    if (type == ThrownWeaponMine || type == ThrownWeaponMineSecond) {
        thrown.explosion();
        return;
    }
    // The speed must be above 3 metres per second to stun. The mark below is set after a slower
    // touch too, so a weapon lying on the ground does not stun later.
    if (thrown.body && thrown.body->GetLinearVelocity().Length() > 3.0f)
        player->stunActor(GameState::sharedState()->bossHunt ? StunReasonBoss : StunReasonThrownWeapon);
    thrown.hasHitPlayer = true;
}

/// A bubble throws the player back and pops; trap parts pop it too.
void zombieBubbleContact(ZombieBubble& bubble, const std::shared_ptr<Actor>& actor, Player* player, engine::Node* partner)
{
    if (player && !bubble.popped) {
        const engine::Vec2 from = bubble.getPosition();
        const engine::Vec2 to = player->getPosition();
        const float direction = std::atan2(to.y - from.y, to.x - from.x);
        // Replaces the player's speed with 12 metres per second away from the bubble; the block on
        // moving keeps him from steering against it for 12 frames.
        player->setSpeed(b2Vec2(12.0f * std::cos(direction), 12.0f * std::sin(direction)));
        player->disableMovingForFrames(12.0f);
        if (bubble.stunsPlayer)
            player->stunActor(StunReasonBoss);
        bubble.popBubble();
    } else if (!actor && qv::cachedCast<TrapPart>(partner)) {
        bubble.popBubble();
    }
}

/// Contacts 5 to 11: the first fixture's node is the named kind, the partner is the other fixture's.
bool otherContact(b2Fixture* fixture, b2Fixture* partnerFixture)
{
    engine::Node* node = nodeOf(fixture);
    engine::Node* partner = nodeOf(partnerFixture);
    const std::shared_ptr<Actor> actor = ownerOf(partner);
    // Null unless the partner is a body part of the player, so the reactions below need just one
    // test.
    auto* player = isPlayer(actor) ? qv::cachedCast<Player>(actor.get()) : nullptr;
    if (auto* poison = qv::cachedCast<Poisons>(node)) {
        poisonContact(*poison, partner, player);
        return true;
    }
    if (qv::cachedCast<ZombieLighting>(node)) {
        if (player)
            player->hitByLighting();
        return true;
    }
    if (auto* wave = qv::cachedCast<ZombieSoundWave>(node)) {
        if (player) {
            // The wave is switched before the player reacts, so it is already invincible when his
            // reaction runs.
            wave->turnToInvincible();
            player->hitBySoundWave();
        }
        return true;
    }
    if (auto* sensor = qv::cachedCast<CapturingNetSensor>(node)) {
        netSensorContact(fixture, *sensor, actor, partner);
        return true;
    }
    if (auto* thrown = qv::cachedCast<ThrownZombieWeapon>(node)) {
        thrownWeaponContact(*thrown, player);
        return true;
    }
    if (auto* bubble = qv::cachedCast<ZombieBubble>(node)) {
        zombieBubbleContact(*bubble, actor, player, partner);
        return true;
    }
    if (auto* missile = qv::cachedCast<ZombieMissile>(node)) {
        // Other partners, such as a trap or a bubble, do not set the missile off.
        if (qv::cachedCast<Level>(partner) || qv::cachedCast<CustomObstacle>(partner) ||
            qv::cachedCast<ActorBodyPart>(partner))
            missile->groundHit();
        return true;
    }
    return false;
}

/// An actor's touch below its leg circle counts as standing on ground.
void actorTouchesGround(b2Contact* contact, Actor& actor)
{
    if (!actor.mainBody)
        return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const float mainY = actor.mainBody->GetPosition().y;
    for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
        // The leg circle's centre is in pixels from the main body. At 32 pixels per metre, -32
        // means one metre down: a contact 1.2 metres below counts, one 0.5 below does not.
        if (manifold.points[i].y - mainY < actor.legCircleCenterY / Box2dHelper::kPixelsPerMetre) {
            actor.resetGroundLiftoffTimer();
            // One low point is enough; a second would only reset the timer again.
            break;
        }
    }
}

/// A graphic item bounces off what it hit when fast enough; at rest on the ground it lands (not on an actor).
void graphicItemTouch(GraphicItem& item, b2Contact* contact, bool withActor)
{
    const b2Vec2 velocity = item.body->GetLinearVelocity();
    // A cheap measure of speed, the sum of both parts: (2, -1.5) gives 3.5 and is enough to
    // bounce.
    const float energy = std::fabs(velocity.x) + std::fabs(velocity.y);
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const int points = contact->GetManifold()->pointCount;
    if (energy > 3.0f && item.bounceEnabled && points > 0) {
        const b2Vec2 d = manifold.points[0] - item.body->GetPosition();
        // The longer side of the offset from centre to contact picks the axis: 1 for a hit above
        // or below, 2 for one from the side.
        item.bounce(std::fabs(d.y) > std::fabs(d.x) ? 1 : 2);
    }
    if (withActor)
        return;
    // Landing needs an item that hardly moves or turns and has not been asked to go.
    if (energy <= 1.0f && std::fabs(item.body->GetAngularVelocity()) <= 0.05f && !item.removeRequested) {
        for (int i = 0; i < points; ++i) {
            // A touch from above does not count as lying on the ground.
            if (manifold.points[i].y <= item.body->GetPosition().y) {
                item.groundHit();
                // Brings the node to where the body came to rest.
                item.setPosition(Box2dHelper::toPixels(item.body->GetPosition()));
                if (!item.keepGraphicUpright && item.graphic)
                    item.graphic->setRotation(-deg(item.body->GetAngle()));
                break;
            }
        }
    }
}

/// What the solve callbacks ask of a body's node. They run for every touching contact in every step, so the
/// answers are kept per dynamic type: one look-up per node instead of a cast per question.
struct SolveKinds {
    bool bodyPart = false;
    bool bullet = false;
    bool graphicItem = false;
    bool level = false;
    bool surfboard = false;
    bool balloon = false;
};

/// The answers for a type not met before, or met in another's slot: the casts the callbacks used to make.
[[gnu::noinline]] SolveKinds askSolveKinds(engine::Node* node)
{
    // Each answer depends on the node's dynamic type alone, which is why it can be kept for all
    // nodes of that type. Subclasses count as well.
    SolveKinds kinds;
    kinds.bodyPart = dynamic_cast<ActorBodyPart*>(node) != nullptr;
    kinds.bullet = dynamic_cast<Bullet*>(node) != nullptr;
    kinds.graphicItem = dynamic_cast<GraphicItem*>(node) != nullptr;
    kinds.level = dynamic_cast<Level*>(node) != nullptr;
    kinds.surfboard = dynamic_cast<Surfboard*>(node) != nullptr;
    kinds.balloon = dynamic_cast<ZombieBalloon*>(node) != nullptr;
    return kinds;
}

inline SolveKinds solveKindsOf(engine::Node* node)
{
    // A body without a node is of no kind, and typeid needs an object to look at.
    if (!node)
        return {};
    // A small table indexed by the type's address; a type that lands on another's slot is asked again.
    struct Slot {
        // Null marks an unused slot; no type has that address, so the first look-up fills it.
        const std::type_info* type = nullptr;
        SolveKinds kinds;
    };
    // One table per thread, so no lock is needed; it lasts as long as the thread.
    static thread_local std::array<Slot, 64> slots;
    const std::type_info* type = &typeid(*node);
    // The lowest four bits are dropped because alignment makes them much the same for all types:
    // 0x1230 becomes 0x123, which is 291, slot 35.
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % slots.size()];
    // The whole address is compared, not just the slot, so two types sharing a slot cost extra
    // casts but never give a wrong answer.
    if (slot.type != type) {
        slot.type = type;
        slot.kinds = askSolveKinds(node);
    }
    return slot.kinds;
}

/// One side of a contact that is of a kind, with the other side and its kinds; no node when neither side is.
struct SolveSide {
    engine::Node* node = nullptr;
    engine::Node* other = nullptr;
    SolveKinds otherKinds;
};

/// The two nodes of a contact and their kinds.
struct SolvePair {
    explicit SolvePair(b2Contact* contact)
        : a(nodeOf(contact->GetFixtureA())), b(nodeOf(contact->GetFixtureB())), kindsA(solveKindsOf(a)),
          kindsB(solveKindsOf(b))
    {
    }
    /// A when it is of the kind, else B when it is.
    SolveSide sideOfKind(bool SolveKinds::*kind) const
    {
        // When both sides are of the kind, A is taken and B becomes the other.
        if (kindsA.*kind)
            return {a, b, kindsB};
        if (kindsB.*kind)
            return {b, a, kindsA};
        return {};
    }

    // The nodes must stay declared before the kinds: members are initialised in this order, and
    // the kinds are computed from the nodes.
    engine::Node* a;
    engine::Node* b;
    SolveKinds kindsA;
    SolveKinds kindsB;
};

} // namespace

void ContactListener::BeginContact(b2Contact* contact)
{
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    engine::Node* a = nodeOf(fixtureA);
    engine::Node* b = nodeOf(fixtureB);
    if (!a || !b)
        return;
    // B is tried before A, so when two projectiles meet, B's reacts and A's is its target.
    if (auto* bullet = qv::cachedCast<Bullet>(b)) {
        projectileContact(bullet, fixtureA, contact, level);
        return;
    }
    if (auto* bullet = qv::cachedCast<Bullet>(a)) {
        projectileContact(bullet, fixtureB, contact, level);
        return;
    }
    if (auto* trap = qv::cachedCast<Trap>(a)) {
        trapContact(*trap, fixtureA, fixtureB);
        return;
    }
    if (auto* trap = qv::cachedCast<Trap>(b)) {
        trapContact(*trap, fixtureB, fixtureA);
        return;
    }
    // Each kind is tried on A, then on B, before the next kind.
    using Kind = bool (*)(engine::Node*);
    // The order decides who handles a mixed pair: net sensors stand before bubbles, so a bubble
    // touching the net goes to netSensorContact. otherContact tests its node in the same order,
    // and both lists need the same kinds.
    static constexpr Kind kinds[] = {
        [](engine::Node* node) { return qv::cachedCast<Poisons>(node) != nullptr; },
        [](engine::Node* node) { return qv::cachedCast<ZombieLighting>(node) != nullptr; },
        [](engine::Node* node) { return qv::cachedCast<ZombieSoundWave>(node) != nullptr; },
        [](engine::Node* node) { return qv::cachedCast<CapturingNetSensor>(node) != nullptr; },
        [](engine::Node* node) { return qv::cachedCast<ThrownZombieWeapon>(node) != nullptr; },
        [](engine::Node* node) { return qv::cachedCast<ZombieBubble>(node) != nullptr; },
        [](engine::Node* node) { return qv::cachedCast<ZombieMissile>(node) != nullptr; },
    };
    for (Kind isKind : kinds) {
        if (isKind(a)) {
            otherContact(fixtureA, fixtureB);
            return;
        }
        if (isKind(b)) {
            // The fixtures are swapped, because otherContact expects the matched kind first.
            otherContact(fixtureB, fixtureA);
            return;
        }
    }
}

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold*)
{
    const SolvePair pair(contact);
    const SolveSide projectile = pair.sideOfKind(&SolveKinds::bullet);
    if (!projectile.node || !projectile.other)
        return;
    // The cast needs no check, because the kinds came from a dynamic_cast on a node of the same
    // type.
    auto* bullet = static_cast<Bullet*>(projectile.node);
    if (projectile.otherKinds.surfboard) {
        // Repeated in each step, because Box2D enables the contact again before calling this.
        if (bullet->weaponId == EquipmentIdTeslaGun || bullet->weaponId == EquipmentIdFreezerGun)
            contact->SetEnabled(false);
    } else if (projectile.otherKinds.balloon) {
        // Any projectile flies through a balloon without being deflected, and the balloon is told
        // of the hit in each step of the touch.
        contact->SetEnabled(false);
        static_cast<ZombieBalloon*>(projectile.other)->hitWithHarpoon();
    }
}

void ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*)
{
    const SolvePair pair(contact);
    if (!pair.a && !pair.b)
        return;
    GraphicItem* item = nullptr;
    bool withActor = false;
    bool onLevel = false;
    if (const SolveSide part = pair.sideOfKind(&SolveKinds::bodyPart); part.node) {
        // Called for every touching contact each step: the owner is looked up only when it is needed.
        if (part.otherKinds.bullet)
            return;
        const std::shared_ptr<Actor> actor = static_cast<ActorBodyPart*>(part.node)->getOwner();
        if (!actor)
            return;
        // Comes before the question about items, so an actor can stand on whatever it touches,
        // loose items included.
        actorTouchesGround(contact, *actor);
        if (!part.otherKinds.graphicItem)
            return;
        item = static_cast<GraphicItem*>(part.other);
        // An item touching an actor may bounce off it but does not land on it.
        withActor = true;
    } else if (const SolveSide loose = pair.sideOfKind(&SolveKinds::graphicItem); loose.node) {
        item = static_cast<GraphicItem*>(loose.node);
        onLevel = loose.otherKinds.level;
    } else {
        return;
    }
    // Loose items react to actors and to the level; between two items nothing happens.
    if (!item->body || (!withActor && !onLevel))
        return;
    graphicItemTouch(*item, contact, withActor);
}
