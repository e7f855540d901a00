/*
 * Poses a humanoid's gun, keeps its barrel out of obstacles, drives the laser and the look
 * distance, and turns a shot into recoil, sound and a projectile. The aiming call stores a target
 * pose; the tick casts a ray along it and leaves the blocked length, which the next aiming call
 * uses to draw the gun back. Shots arrive by event in gunOrTurretFired, which fixes start and
 * angle, starts the recoil tweens and passes the shot through shootBulletType to the net or the
 * middle layer. The tweens return their values by name through updateTweenAction.
 */
#include "module/hunt/actors/HumanoidWithGuns.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTween.h"
#include "engine/base/Log.h"
#include "module/data/GameData.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/actors/HumanoidCallbacks.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/CapturingNet.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/util/DebugVariables.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <cmath>
#include <string_view>

namespace {

constexpr float kDegToRad = 0.017453292f;
// The shortest look distance with a gun out, and the one used when unarmed.
constexpr float kBaseLookDistance = 60.0f;
constexpr float kLaserLength = 600.0f;
constexpr int kWeaponZOrder = 3;
constexpr int kNetZOrder = 12;

// A random number from 0 to 1. Rounding to float can make the largest draws exactly 1, so it must
// not be used to index a table without a clamp.
float uniform()
{
    return static_cast<float>(lrand48()) / 2147483648.0f;
}

// Relies on the order of the ids: everything from EquipmentIdHarpoon1 to EquipmentIdPlainHarpoon
// counts. These are the guns whose projectile gets a rope.
bool isHarpoonGun(int id)
{
    return (id >= EquipmentIdHarpoon1 && id <= EquipmentIdPlainHarpoon) || id == EquipmentIdMysteriousHarpoonGun;
}

} // namespace

std::shared_ptr<HumanoidWithGuns> HumanoidWithGuns::create()
{
    return qv_engine_allocator<HumanoidWithGuns>::allocWith([](HumanoidWithGuns& made) { return made.init(); });
}

HumanoidWithGuns::~HumanoidWithGuns()
{
    // The listeners' lambdas hold a bare this, so they go before the weapon they reach through it.
    weaponEventListeners.clear();
    weapon.reset();
}

// Builds on the bodies and nodes of Humanoid::init, so that runs first and its failure ends this
// one. weaponsReady is set last, and until then update skips the gun's tick.
bool HumanoidWithGuns::init()
{
    if (!Humanoid::init())
        return false;
    currentWeaponId = EquipmentIdNone;
    currentWeaponKickBackAmount = 0.0f;
    barrelBlockedLength = 0.0f;
    maxLookDistance = lookDistance = kBaseLookDistance;
    weapon = Weapon::create();
    // As a child of upperBodyNode the gun tilts with the upper body, which is why the angle sums
    // below add that node's rotation.
    if (weapon && upperBodyNode) {
        weapon->setPosition(16.0f, 15.0f);
        upperBodyNode->addChild(weapon.get(), kWeaponZOrder);
    }
    // Emptied first, so a repeated init doesn't subscribe twice.
    weaponEventListeners.clear();
    weaponEventListeners.push_back(
        QVUtils::addCustomEventListenerCallWithVoid("EVENT_LAST_BULLET_FIRED", [this] { finalBulletShot(); }));
    weaponEventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(
        "EVENT_ONE_BULLET_ADDED_TO_WEAPON", [this] { oneBulletAddedToCurrentWeapon(); }));
    weaponEventListeners.push_back(
        QVUtils::addCustomEventListenerCallWithVoid("EVENT_WEAPON_LOADED", [this] { weaponLoaded(); }));
    weaponEventListeners.push_back(
        QVUtils::addCustomEventListenerCallWithEventCustom("EVENT_WEAPON_FIRED", [this](engine::EventCustom* event) {
            // The event carries a pointer to an int id; an event without data is ignored.
            const auto* id = event ? static_cast<const int*>(event->getUserData()) : nullptr;
            if (id)
                gunOrTurretFired(static_cast<EquipmentIds>(*id));
        }));
    for (std::size_t i = 0; i < 2; ++i) {
        auto point = AnimationPoint::createWithDefaultPosition(engine::Vec2{0.0f, 0.0f}, false, i == 0 ? 0.0f : 0.5f);
        if (!point)
            continue;
        // The path ends on the waypoint it starts from, so a repeated swing has no jump. The two
        // points differ only in the 0 and 0.5 given at their creation.
        point->updateWaypointsArray({engine::Vec2{16.0f, 12.0f}, engine::Vec2{0.0f, -5.0f}, engine::Vec2{16.0f, 12.0f}});
        point->updateWaypointTimesArray({0.0f, 0.5f, 1.0f});
        point->updateBezierArray({});
        addChild(point);
        point->setPosition(0.0f, -5.0f);
        armSwingPoints[i] = point;
    }
    if (mainBody) {
        auto self = std::static_pointer_cast<Actor>(sharedSelf());
        setupRootActorBodyPartWithOwner(self, mainBody, self);
        if (torsoBody)
            setupChildActorBodyPartWithOwner(self, ActorBodyKindTorso, torsoBody, mainBody, upperBodyNode);
    }
    weaponsReady = true;
    return true;
}

void HumanoidWithGuns::update(float dt)
{
    Humanoid::update(dt);
    if (weaponsReady)
        humanoidWithGunsTick(dt);
}

// The x of the result grows towards the side the actor faces, so callers that need game space
// subtract it when facing left.
engine::Vec2 HumanoidWithGuns::barrelPositionInActor() const
{
    if (!weapon)
        return {};
    // The gun's muzzle, as the gun's own barrel position gives it to a node.
    return convertToNodeSpace(weapon->convertToWorldSpace(weapon->getLocalBarrelPosition()));
}

engine::Vec2 HumanoidWithGuns::barrelPositionForShot()
{
    if (!weapon)
        return {};
    // The gun goes to the pose the shot takes for the reading and back to where the hands hold it.
    const engine::Vec2 savedPosition = weapon->getPosition();
    const float savedRotation = weapon->getRotation();
    // Runs before the target pose is read, since it is the place where a shot may correct that
    // pose.
    calculateWeaponAngleForShooting();
    weapon->setPosition(weaponTargetPosition);
    weapon->setRotation(weaponTargetRotation);
    const engine::Vec2 barrel = barrelPositionInActor();
    weapon->setPosition(savedPosition);
    weapon->setRotation(savedRotation);
    return barrel;
}

// The time step is ignored in favour of frameRatio(). It works from the pose stored by the last
// aiming call, not from the gun's eased position, except for the laser.
void HumanoidWithGuns::humanoidWithGunsTick(float)
{
    const float r = frameRatio();
    if (gunShotTimer > 0.0f)
        gunShotTimer -= r;
    if (!world || !weapon)
        return;
    const float u = upperBodyNode ? upperBodyNode->getRotation() : 0.0f;
    const engine::Vec2 here = getPosition();
    // The target is relative to the upper body, hence the torso offset in y and the mirrored x.
    engine::Vec2 pivot{facingRight ? here.x + weaponTargetPosition.x : here.x - weaponTargetPosition.x,
                       here.y + weaponTargetPosition.y + torsoBaseOffsetY};
    // Turns the gun's clockwise rotation into a counterclockwise angle, mirrored when facing left:
    // a rotation of 30 points to -30 degrees, or to -150.
    const float a = facingRight ? -(weaponTargetRotation + u) * kDegToRad
                                : -(180.0f - weaponTargetRotation - u) * kDegToRad;
    const float ahead = facingRight ? pivot.x - here.x : here.x - pivot.x;
    // The ray starts up to 15 pixels behind the grip, so an obstacle already between body and grip
    // is still met, but by no more than the grip's lead over the actor: a lead of 20 gives 15, of
    // 6 gives 6, and a grip behind the actor gives 0.
    const float pullBack = ahead > 0.0f ? std::min(ahead, 15.0f) : 0.0f;
    const engine::Vec2 direction{std::cos(a), std::sin(a)};
    // Taken before the pivot is pulled back, so the end stays 8 pixels past the muzzle.
    const engine::Vec2 barrelEnd = pivot + direction * (weapon->getLocalBarrelPosition().x + 8.0f);
    if (pullBack > 0.0f)
        pivot = pivot - direction * pullBack;

    const auto self = std::static_pointer_cast<Actor>(sharedSelf());
    lookDistanceLimited = false;
    int obstacle = 0;
    RayCastCallback barrel(self);
    const b2Vec2 from = Box2dHelper::toMeters(pivot);
    const b2Vec2 to = Box2dHelper::toMeters(barrelEnd);
    // Box2D asserts on a ray without length.
    if ((to - from).LengthSquared() > b2_epsilon * b2_epsilon)
        world->RayCast(&barrel, from, to);
    if (barrel.fixture)
        obstacle = obstacleTypeFromFixture(barrel.fixture);
    bool laserOn = true;
    if (obstacle == 1 || obstacle == 3 || obstacle == 4) {
        // The part of the ray beyond the hit: 60 pixels hit at fraction 0.75 leave 15 blocked. The
        // next aiming call pulls the gun back by it.
        barrelBlockedLength = pivot.distance(barrelEnd) * (1.0f - barrel.fraction);
        laserOn = false;
    } else {
        barrelBlockedLength = 0.0f;
    }
    if (!weaponAimed)
        laserOn = false;
    weapon->laserPathClear = laserOn;

    // The camera's look distance follows the beam for every gun; the gun shows the dot only with the sight.
    if (laserOn) {
        engine::Vec2 barrelPoint = barrelPositionInActor();
        if (!facingRight)
            barrelPoint.x = -barrelPoint.x;
        const engine::Vec2 laserStart = here + barrelPoint;
        // The laser uses the gun's real, eased rotation, so the beam leaves where the barrel is
        // drawn.
        const float beam = facingRight ? weapon->getRotation() + u : 180.0f - weapon->getRotation() - u;
        // With 90 added, sine and cosine give the direction of a clockwise angle: a beam of 0 is
        // (1, 0) and one of 90 is (0, -1), straight down.
        const float t = (beam + 90.0f) * kDegToRad;
        const engine::Vec2 laserEnd = laserStart + engine::Vec2{std::sin(t), std::cos(t)} * kLaserLength;
        RayCastCallback laser(self);
        world->RayCast(&laser, Box2dHelper::toMeters(laserStart), Box2dHelper::toMeters(laserEnd));
        if (laser.fixture) {
            const float d = laserStart.distance(Box2dHelper::toPixels(laser.point));
            // Held between the base and the gun's own distance. With a maximum of 150, a hit at 40
            // gives 60 and one at 200 gives 150.
            lookDistance = std::max(kBaseLookDistance, std::min(d, maxLookDistance));
            weapon->laserSightScale(d / 50.0f);
            weapon->showLaserSightDot();
        } else {
            lookDistance = maxLookDistance;
            // 12 is the full laser length over the same 50 pixels per unit as above.
            weapon->laserSightScale(12.0f);
            weapon->hideLaserSightDot();
        }
        // In this range the gun points behind the actor, so the view falls back to the base
        // distance, as it does during a reload.
        if ((weaponTargetRotation > 120.0f && weaponTargetRotation < 270.0f) || weapon->reloading)
            lookDistance = kBaseLookDistance;
    } else {
        lookDistance = obstacle == 4 ? kBaseLookDistance : maxLookDistance;
    }
}

// Turns a counterclockwise aim in degrees into the gun's clockwise rotation inside the tilted,
// mirrored upper body, and places the grip on an orbit around the shoulder. With a tilt of 10, an
// aim of 30 facing right and its mirror 150 facing left both give 320.
float HumanoidWithGuns::calculateWeaponTargetPositionAndRotationWithAngle(float angle)
{
    const float u = upperBodyNode ? upperBodyNode->getRotation() : 0.0f;
    float r = facingRight ? 360.0f - angle - u : angle + 180.0f - u;
    if (r > 360.0f)
        r -= 360.0f;
    // The rotation as a fraction of a counterclockwise turn; 320 gives about 0.11.
    const float e = (360.0f - r) / 360.0f;
    engine::Vec2 offset;
    const int templ = static_cast<int>(actorTemplate);
    if (templ == ActorTemplatePlayerChristmas) {
        // The orbit runs a tenth of a turn behind the aim, and the wrap keeps g in the range the
        // comparisons below expect.
        float g = e - 0.1f;
        if (g < 0.0f)
            g += 1.0f;
        const double ang = static_cast<double>(g) * 2.0 * 3.14159265358979323846;
        // The orbit is flatter at the back and in the lower half. Each radius changes where its
        // cosine or sine is zero, so the gun doesn't jump; moving these thresholds would make it
        // jump.
        const float rx = g > 0.25f && g < 0.75f ? 10.8f : 18.0f;
        const float ry = g > 0.5f ? 36.0f : 60.0f;
        offset = {static_cast<float>(std::cos(ang)) * rx, static_cast<float>(std::sin(ang)) * ry};
    } else if (templ == ActorTemplatePlayer) {
        const float k = std::fabs(u) / 10.0f;
        // The lag grows with the body's tilt and stops at 10 degrees: no tilt gives 0.1 of a turn,
        // 5 degrees 0.1375, 10 or more 0.175.
        float g = e - (k > 1.0f ? 0.175f : 0.1f + 0.075f * k);
        if (g < 0.0f)
            g += 1.0f;
        if (currentWeaponId == EquipmentIdMysteriousHarpoonGun) {
            // This gun keeps one grip point at every aim; only its rotation follows.
            offset = {24.0f, -13.0f};
        } else {
            const float ang = g * 2.0f * 3.14159265f;
            const float sx = g > 0.25f && g < 0.75f ? 0.6f : 1.0f;
            const float sy = g > 0.5f ? 0.6f : 1.0f;
            const engine::Vec2 radius = currentWeaponId == EquipmentIdTeslaGun ? engine::Vec2{28.0f, -10.0f}
                                                                                : engine::Vec2{20.0f, 16.0f};
            offset = {sx * radius.x * std::cos(ang), sy * radius.y * std::sin(ang)};
        }
    } else {
        const float ang = e * 2.0f * 3.14159265f;
        offset = {20.0f * std::cos(ang), 20.0f * std::sin(ang)};
    }
    weaponTargetPosition = shoulderRestPoint + offset;
    weaponTargetRotation = r;
    return r;
}

// Moves the gun one step towards its pose for this frame: the reload pose, the lowered pose for an
// angle of exactly -1, or the aim. Since -1 is a marker, a real aim just below zero has to come in
// as 359.
void HumanoidWithGuns::gunAngleAndPositionWithAimingAngle(float angle)
{
    if (!weapon)
        return;
    weaponAimed = false;
    const bool mysteriousHarpoon = currentWeaponId == EquipmentIdMysteriousHarpoonGun;
    float& aimLean = upperBodyRotationExtras[kAimLeanTerm];
    // The lean fades by a fifth a call, 10 to 8 to 6.4, unless the aimed branch below sets it
    // anew.
    aimLean = mysteriousHarpoon ? 0.0f : aimLean * 0.8f;
    float x = 0.0f, y = 0.0f, rot = 0.0f;
    engine::Vec2 extra;
    bool smoothed = false;
    const float b = barrelBlockedLength;
    if (weapon->reloading) {
        x = weapon->reloadGunPosition.x;
        y = weapon->reloadGunPosition.y;
        rot = weapon->loadingAnimationRotation;
    } else if (angle == -1.0f) {
        if (static_cast<int>(actorTemplate) == ActorTemplatePlayer) {
            x = weapon->offHandPose.x;
            y = weapon->offHandPose.y + 0.5f * spriteOffsetYFromRunning;
            rot = weapon->offHandPose.rotation - 2.0f * spriteOffsetYFromRunning;
        } else {
            x = weapon->shortGrip ? 20.0f : 14.0f;
            y = (weapon->shortGrip ? 18.0f : 15.0f) + 0.5f * spriteOffsetYFromRunning;
            rot = -58.0f - 2.0f * spriteOffsetYFromRunning;
        }
        // Stored so that the tick's barrel ray follows the lowered gun too. The reload branch
        // leaves the last target in place.
        weaponTargetPosition = {x, y};
        weaponTargetRotation = rot;
        const float rr = rot * kDegToRad;
        // Added on every call on top of the easing, so the settled offset is this over the easing
        // factor: at a frame ratio of 1 that is 0.18 / 0.2, or nine tenths of the blocked length.
        extra = {-0.18f * b * std::cos(rr), 0.18f * b * std::sin(rr)};
        smoothed = true;
    } else {
        rot = calculateWeaponTargetPositionAndRotationWithAngle(angle);
        x = weaponTargetPosition.x;
        y = weaponTargetPosition.y;
        const float rr = rot * kDegToRad;
        aimLean = mysteriousHarpoon ? 0.0f : 10.0f * std::sin(rr);
        weaponAimed = true;
        // With the easing of 0.5, half the blocked length settles at the whole of it, and the kick
        // at twice its amount. Changing the easing changes both.
        const float push = currentWeaponKickBackAmount + 0.5f * b;
        extra = {-push * std::cos(rr), push * std::sin(rr)};
    }
    // Keeps the rotation above 90, so easing from 350 to 10 runs on to 370 instead of turning all
    // the way back. The seam lies at straight down.
    if (rot <= 90.0f)
        rot += 360.0f;
    // The lowered gun drifts slowly, by 0.2 at a frame ratio of 1 and about 0.45 at 2; an aimed or
    // reloading gun covers half the way on each call.
    const float f = smoothed ? std::pow(0.2f, 1.0f / frameRatio()) : 0.5f;
    weaponRotation += (rot - weaponRotation) * f;
    const engine::Vec2 p = weapon->getPosition();
    engine::Vec2 next = p + (engine::Vec2{x, y} - p) * f + extra;
    next = next + engine::Vec2{-0.1f * spriteOffsetYFromRunning,
                               0.1f * spriteOffsetYFromJumpingAndLanding - 5.0f * upperBodyScaleOffset};
    weapon->setPosition(next);
    weapon->setRotation(weaponRotation);
    // The hands are read off the gun after it has moved, otherwise the arms would trail it by a
    // call.
    if (armIKSystems[0])
        armIKSystems[0]->setTargetPoint(weapon->currentRightHandPositionToNode(upperBodyNode));
    if (armIKSystems[1])
        armIKSystems[1]->setTargetPoint(weapon->currentLeftHandPositionToNode(upperBodyNode));
}

// Returns false and changes nothing when the gun is the same, can't be changed now, or the id is
// outside the range of guns. EquipmentIdNoWeapon is accepted and hides the gun.
bool HumanoidWithGuns::switchToWeapon(EquipmentIds id)
{
    if (!weapon || id == currentWeaponId || !weapon->canChangeWeapon())
        return false;
    if (id != EquipmentIdNoWeapon && (id < EquipmentIdHarpoon1 || id > EquipmentIdMysteriousHarpoonGun)) {
        engine::logMessage(qv::kLogTag, "HumanoidWithGuns: no gun %d; the weapon stays %d", static_cast<int>(id),
                           static_cast<int>(currentWeaponId));
        return false;
    }
    // Done while the old gun is still selected, since the reload belongs to it.
    weapon->stopPossibleReloading();
    currentWeaponId = id;
    weapon->setVisible(true);
    if (id == EquipmentIdNoWeapon) {
        isUnarmed = true;
        maxLookDistance = kBaseLookDistance;
        reorderWeaponOverGrenade();
        weapon->setVisible(false);
        return true;
    }
    isUnarmed = false;
    weapon->switchToWeapon(id);
    // Read only after the weapon has switched, as the value belongs to the new gun.
    maxLookDistance = weapon->lookDistance;
    reorderWeaponOverGrenade();
    // The new gun swings in from this pose. weaponRotation is copied because the easing starts
    // from it and not from the sprite; 370 also lies in the range above 90 that the easing works
    // in.
    weapon->setRotation(370.0f);
    weaponRotation = weapon->getRotation();
    weapon->setPosition(5.0f, 0.0f);
    return true;
}

// The weapon decides: an answer of zero or more counts as a shot, -2 goes to finalBulletShot,
// other negatives do nothing. Only the timer is started here; recoil and projectile follow from
// gunOrTurretFired.
void HumanoidWithGuns::pullGunTriggerOrDoMeleeAttack()
{
    if (!weapon || isUnarmed || isMeleeAttacking || weapon->isWeaponGraphicUnloaded())
        return;
    const int answer = weapon->pullTrigger(weakShot);
    if (answer >= 0)
        gunShot();
    else if (answer == -2)
        finalBulletShot();
}

void HumanoidWithGuns::oneBulletAddedToCurrentWeapon() {}
void HumanoidWithGuns::finalBulletShot() {}
// Empty here, so the shot takes the pose of the last aiming call.
void HumanoidWithGuns::calculateWeaponAngleForShooting() {}

void HumanoidWithGuns::weaponLoaded()
{
    if (weapon)
        weapon->weaponLoaded();
}

// Counted down by frameRatio() in the tick, so it lasts 30 ticks at a ratio of 1.
void HumanoidWithGuns::gunShot() { gunShotTimer = 30.0f; }

void HumanoidWithGuns::addWeaponAmmoWithId(EquipmentIds id, int count)
{
    if (weapon)
        weapon->addAmmoToWeapon(id, count);
}

// Unlike addWeaponAmmoWithId, the count goes to setAmmoToWeapon.
void HumanoidWithGuns::addWeaponWithId(EquipmentIds id, int count)
{
    if (weapon)
        weapon->setAmmoToWeapon(id, count);
}

// Answers a fired gun with the push, the projectile and three recoil tweens.
void HumanoidWithGuns::gunOrTurretFired(EquipmentIds id)
{
    if (!weapon || !mainBody)
        return;
    // The gun's recoil tuning; a weak shot's lower power shortens the recoil.
    const float T = weapon->shotPower;
    const float D = weapon->upperBodyKickAngle;
    const float E = weapon->upperBodyKickTime;
    const float K = weapon->kickBackAmount;
    const float F = weapon->kickBackTime;
    const float H = weapon->gunPushDistance;
    const float V = weapon->recoilPushSpeed;

    // Comes before the angle below, because it runs calculateWeaponAngleForShooting, which may
    // change weaponTargetRotation.
    const engine::Vec2 barrel = barrelPositionForShot();

    const float u = upperBodyNode ? upperBodyNode->getRotation() : 0.0f;
    const engine::Vec2 m = Box2dHelper::toPixels(mainBody->GetPosition());
    // For these two guns weaponTargetRotation is used as it stands, without the body's tilt.
    const bool straight = id == EquipmentIdMysteriousTranquilizerGun || id == EquipmentIdMysteriousHarpoonGun;
    float degrees = 0.0f;
    if ((DebugVariables::sharedVariables()->aimAssist && weapon->hasAutoaim) || id == EquipmentIdMysteriousTranquilizerGun) {
        if (facingRight)
            degrees = straight ? weaponTargetRotation : weaponTargetRotation + u;
        else
            degrees = straight ? weaponTargetRotation : 180.0f - weaponTargetRotation - u;
    } else {
        const float shooting = id == EquipmentIdMysteriousHarpoonGun ? weaponTargetRotation : shootingAngle();
        // With a gun rotation of 320 and a tilt of 10, shootingAngle gives -330. Facing right that
        // ends as a shot at 30 degrees, facing left at 150, its mirror.
        degrees = facingRight ? -shooting : shooting + 180.0f;
    }
    // Measured from the physics body, with the barrel's x mirrored by hand.
    const engine::Vec2 start{facingRight ? m.x + barrel.x : m.x - barrel.x, m.y + barrel.y};
    const float angle = -degrees * kDegToRad;

    // Pushes the actor away from the side it faces, with a slight lift.
    addSpeed(b2Vec2(facingRight ? -V * recoilPushFactor : V * recoilPushFactor, 0.2f));
    // Any other id still gives the recoil but no projectile from here.
    if (id >= EquipmentIdHarpoon1 && id <= EquipmentIdMysteriousHarpoonGun)
        shootBulletType(id, start, angle);

    // A second shot during the recoil would otherwise leave two tweens writing the same value.
    stopActionsByIdSum(kKickBackTag + kShootingRotationTag + kShoulderPushTag);
    const float g = weapon->getRotation() * kDegToRad;
    // The body kicks most with a level gun and not at all with a vertical one, in whole degrees: a
    // kick angle of 8 at a rotation of 320 gives -6.
    const float z = std::trunc(-(D * std::cos(g)));
    // Three tenths of the time out and seven tenths back, ending on 0 so no tilt remains. The name
    // must match the one tested in updateTweenAction.
    auto* rotation = engine::Sequence::create(
        engine::EaseOut::create(engine::ActionTween::create(E * T * 0.3f, "upperBodyRotationFromShooting", 0.0f, z), 2.0f),
        engine::EaseInOut::create(engine::ActionTween::create(E * T * 0.7f, "upperBodyRotationFromShooting", z, 0.0f), 2.0f));
    rotation->setTag(kShootingRotationTag);
    runAction(rotation);
    auto* kick = engine::Sequence::create(
        engine::EaseOut::create(engine::ActionTween::create(F * T * 0.3f, "currentWeaponKickBackAmount", 0.0f, K), 2.0f),
        engine::EaseIn::create(engine::ActionTween::create(F * T * 0.7f, "currentWeaponKickBackAmount", K, 0.0f), 2.0f));
    kick->setTag(kKickBackTag);
    runAction(kick);
    if (shoulderNode) {
        const engine::Vec2 s = shoulderRestPoint;
        engine::Vec2 q{s.x - H * std::cos(g), s.y + H * std::sin(g)};
        // The shoulder only moves back and never below its rest: a gun pointing straight up, down
        // or behind leaves it in place.
        if (q.x >= s.x)
            q = s;
        q.y = std::max(q.y, s.y);
        auto* push = engine::Sequence::create(
            engine::EaseOut::create(engine::MoveTo::create(1.5f * F * T, q), 2.0f),
            engine::EaseIn::create(engine::MoveTo::create(1.5f * F * T, s), 2.0f));
        push->setTag(kShoulderPushTag);
        // Runs on the shoulder's node, so stopping the actor's own actions doesn't reach it;
        // stopRecoilBits handles it apart.
        shoulderNode->runAction(push);
    }
}

// Shows the shot in the front layer, plays its sound and makes the projectile. Under water bubbles
// replace the muzzle graphics. Of the guns here, those outside the harpoon cases also report their
// use to GameData.
void HumanoidWithGuns::shootBulletType(EquipmentIds id, const engine::Vec2& start, float angle)
{
    const bool underWater = levelHasWater && start.y < waterSurfaceY;
    if (FrontGraphicsHolder::hasSharedHolder()) {
        if (underWater)
            FrontGraphicsHolder::sharedHolder()->shootBubbles(start, angle);
        else
            FrontGraphicsHolder::sharedHolder()->shootBulletType(id, start, angle, actorKind, weakShot);
    }
    const float q = chargeRatio;
    const float r = uniform();
    auto sound = [](const char* name, float volume) { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(name, volume); };
    auto pick = [r](const char* first, const char* second) { return r < 0.5f ? first : second; };
    float shotAngle = angle;
    switch (id) {
    case EquipmentIdNetGun:
        sound("wpn_net_shot.aifc", 1.0f);
        GameData::sharedData()->itemUsedWithEquipmentWithId(EquipmentIdNetGun);
        shootNet(start, angle, underWater);
        // The net is made by its own method and must not go on to the shared projectile path
        // below.
        return;
    case EquipmentIdTranquilizerGun:
    case EquipmentIdMysteriousTranquilizerGun:
        sound("wpn_dartgun_shot_01.aifc", 1.0f);
        GameData::sharedData()->itemUsedWithEquipmentWithId(id);
        // Scatters the dart by up to 0.02 radians, about 1.1 degrees, either way; a draw of 0.75
        // turns it by 0.01.
        shotAngle += (2.0f * r - 1.0f) * 0.02f;
        break;
    case EquipmentIdTeslaGun:
        sound(q < 0.9f ? "wpn_tesla_shot-1.aifc" : "wpn_tesla_shot-2.aifc", 0.9f);
        GameData::sharedData()->itemUsedWithEquipmentWithId(EquipmentIdTeslaGun);
        break;
    case EquipmentIdFreezerGun:
        sound("freezer_gun_shot.aifc", 1.0f);
        GameData::sharedData()->itemUsedWithEquipmentWithId(EquipmentIdFreezerGun);
        break;
    case EquipmentIdHarpoon1:
        // A charge of 0.9 or more takes the stronger pair of sounds, and the draw picks one of the
        // pair.
        sound(q < 0.9f ? pick("wpn_harpoon_shot-2_01.aifc", "wpn_harpoon_shot-2_02.aifc")
                       : pick("wpn_harpoon_shot-3_01.aifc", "wpn_harpoon_shot-3_02.aifc"),
              1.0f);
        break;
    default:
        sound(q < 0.9f ? pick("wpn_harpoon_shot-3_01.aifc", "wpn_harpoon_shot-3_02.aifc")
                       : pick("wpn_harpoon_shot-4_01.aifc", "wpn_harpoon_shot-4_02.aifc"),
              1.0f);
        break;
    }
    shootFromMiddleLayer(id, start, shotAngle);
}

void HumanoidWithGuns::shootNet(const engine::Vec2& start, float angle, bool underWater)
{
    engine::Node* parent = getParent();
    // The layer is expected two levels up, as the parent of the actor's parent; elsewhere in the
    // tree no net is made.
    auto* middle = dynamic_cast<MiddleGraphicsHolder*>(parent ? parent->getParent() : nullptr);
    if (!middle || !world)
        return;
    auto net = CapturingNet::createWithWorld(world, start, angle, underWater ? 25.0f : 20.0f, levelHasWater, waterSurfaceY);
    if (!net)
        return;
    middle->addBatchNodeItem(net, 12);
    hunt_trace::note("shot", QVUtils::sprintf("net from (%.1f, %.1f) at %.1f degrees", start.x, start.y,
                                              angle * Box2dHelper::kDegreesPerRadian));
}

void HumanoidWithGuns::shootFromMiddleLayer(EquipmentIds id, const engine::Vec2& start, float angle)
{
    engine::Node* parent = getParent();
    auto* middle = dynamic_cast<MiddleGraphicsHolder*>(parent ? parent->getParent() : nullptr);
    if (!middle)
        return;
    const bool underWater = levelHasWater && start.y < waterSurfaceY;
    const float q = chargeRatio;
    auto bullet = middle->shootBulletType(id, q, start, angle, std::static_pointer_cast<Actor>(sharedSelf()),
                                          world, levelHasWater, waterSurfaceY);
    if (!bullet)
        return;
    hunt_trace::note("shot", QVUtils::sprintf("weapon %d from (%.1f, %.1f) at %.1f degrees", static_cast<int>(id), start.x,
                                              start.y, angle * Box2dHelper::kDegreesPerRadian));
    // The Tesla shot takes its charge whole and gets neither speed nor rope.
    if (id == EquipmentIdTeslaGun) {
        bullet->updateBulletWithChargeRatio(q);
        return;
    }
    float speed = 0.0f;
    if (id == EquipmentIdMysteriousTranquilizerGun) {
        // At half charge this gives 55, and the harpoon below 100.
        speed = 50.0f * q + 30.0f;
    } else if (id == EquipmentIdMysteriousHarpoonGun) {
        speed = 100.0f * q + 50.0f;
    } else if (id >= EquipmentIdHarpoon1 && id <= EquipmentIdPlainHarpoon) {
        const auto tuning = DebugVariables::sharedVariables();
        // With a base of 3, a charge speed of 2 and half charge this is 60 + 20 = 80.
        speed = 20.0f * tuning->harpoonBaseSpeed + 20.0f * q * tuning->harpoonChargeSpeed;
    } else {
        return; // the darts, the bomb and the freezer keep their record's speed
    }
    // Reached only by guns whose speed is set here: 100 becomes 80 under water.
    if (underWater)
        speed *= 0.8f;
    if (isHarpoonGun(id))
        currentLongRope = middle->addLongRopeToBullet(bullet, mainBody, facingRight);
    bullet->updateInitialSpeed(speed, angle);
}

// Both answers are in the coordinates of the actor's parent; without a gun the rope starts at the
// actor.
engine::Vec2 HumanoidWithGuns::harpoonRopePositionFromWeapon()
{
    if (!weapon)
        return getPosition();
    engine::Node* parent = getParent();
    return weapon->harpoonRopeStartingPositionToNode(parent ? qv_adopt(parent) : nullptr);
}

void HumanoidWithGuns::setLimitLookDistanceToZero(bool limited)
{
    if (limited)
        lookDistanceLimited = true;
    else if (!isMeleeAttacking)
        lookDistanceLimited = false;
}

// The sign is turned to counterclockwise, but the side faced is not yet considered;
// gunOrTurretFired adds the half turn for the left.
float HumanoidWithGuns::shootingAngle() const
{
    // The gun was just turned to its aim, so a harpoon leaves along the aim the crosshair shows.
    const float u = upperBodyNode ? upperBodyNode->getRotation() : 0.0f;
    return weapon ? -(weapon->getRotation() + u) : -u;
}

bool HumanoidWithGuns::weaponHasAutoaim() { return weapon && weapon->hasAutoaim; }
float HumanoidWithGuns::distanceCompensationAmountFromWeapon() { return weapon ? weapon->distanceCompensationAmount : 0.0f; }
float HumanoidWithGuns::distanceCompensationStartDistanceFromWeapon()
{
    return weapon ? weapon->distanceCompensationStartDistance : 0.0f;
}

// Maps an aim onto the gun's usable arc, which is the full turn less the part below the lowest
// angle m. With m at -90 the arc is 270: an aim of 0 gives 0, 135 gives 0.5 and -90 gives 1.
// Angles between m and 0 come out negative, and m must not be -360.
float HumanoidWithGuns::aimingRatioFromRawAimingAngle(float a)
{
    const float m = weapon ? weapon->lowestAimingAngle : -90.0f;
    return a <= m ? (a + 360.0f) / (m + 360.0f) : a / (m + 360.0f);
}

float HumanoidWithGuns::aimingRatioFromCurrentWeaponRotation()
{
    return aimingRatioFromRawAimingAngle(weapon ? weapon->getRotation() : 0.0f);
}

void HumanoidWithGuns::setWeaponRotationAndPositionForPickingUpWeapon()
{
    if (!weapon)
        return;
    weapon->setRotation(370.0f);
    weaponRotation = weapon->getRotation();
    weapon->setPosition(5.0f, 0.0f);
}

void HumanoidWithGuns::gunAngleAndPositionWhenOffHand()
{
    if (!weapon)
        return;
    weapon->setRotation(-90.0f);
    // Copied so the next aiming call eases from this pose and not from the old rotation.
    weaponRotation = weapon->getRotation();
    weapon->setPosition(-6.0f, -10.0f);
}

// Puts the eased rotation back on the gun after something has turned it directly.
void HumanoidWithGuns::updateWeaponRotation()
{
    if (weapon)
        weapon->setRotation(weaponRotation);
}

void HumanoidWithGuns::reorderWeaponOverGrenade()
{
    // Reordering only makes sense for a child of this node, so the parent is checked first.
    if (weapon && upperBodyNode && weapon->getParent() == upperBodyNode.get())
        upperBodyNode->reorderChild(weapon.get(), kWeaponZOrder);
}

void HumanoidWithGuns::tweenWeaponRotationTargetFromUnsteadyHands() {}
void HumanoidWithGuns::rotateHeadMatchingAimingAngle(float) {}

void HumanoidWithGuns::enableShootingAndChangingWeapon()
{
    if (weapon)
        weapon->shootingFinished();
}

void HumanoidWithGuns::activateReloadDelay()
{
    if (weapon)
        weapon->activateReloadDelay();
}

void HumanoidWithGuns::updateDebugVariables()
{
    if (weapon)
        weapon->updateDebugVariables();
}

void HumanoidWithGuns::updateTweenAction(float value, const std::string& key)
{
    const std::string_view name = key;
    // The base sees every key first; the two recoil names are then stored here for the next pose.
    Humanoid::updateTweenAction(value, key);
    if (name == "upperBodyRotationFromShooting")
        upperBodyRotationExtras[kShootingTerm] = value;
    else if (name == "currentWeaponKickBackAmount")
        currentWeaponKickBackAmount = value;
}

// With set true it stops the tweens whose tag is in the sum, with false those whose tag is not.
// For a sum of only kKickBackTag, true stops the kick and false the body rotation and the shoulder
// push. The tags have to be separate bits.
void HumanoidWithGuns::stopRecoilBits(int idSum, bool set)
{
    for (int bit : {kKickBackTag, kShootingRotationTag})
        if (((idSum & bit) != 0) == set)
            stopAllActionsByTag(bit);
    if (((idSum & kShoulderPushTag) != 0) == set && shoulderNode)
        shoulderNode->stopAllActionsByTag(kShoulderPushTag);
}

void HumanoidWithGuns::stopActionsByIdSum(int idSum)
{
    Humanoid::stopActionsByIdSum(idSum);
    stopRecoilBits(idSum, true);
}

void HumanoidWithGuns::stopActionsExceptIdSum(int idSum)
{
    Humanoid::stopActionsExceptIdSum(idSum);
    stopRecoilBits(idSum, false);
}

void HumanoidWithGuns::meleeAttackFinished()
{
    // Holds the gun briefly, so that the end of a blow doesn't run straight into a shot.
    if (weapon)
        weapon->shootingPauseForTime(0.15f);
    Humanoid::meleeAttackFinished();
}

// Ends the gun's part in the actor: the tick stops, the weapon events are no longer heard, and
// then the base handles the death. A second call does nothing once isDead is set.
void HumanoidWithGuns::actorDied()
{
    if (isDead)
        return;
    weaponsReady = false;
    stopAllActionsByTag(kDeathTag);
    weaponEventListeners.clear();
    Humanoid::actorDied();
}

void HumanoidWithGuns::gamePaused() { Actor::gamePaused(); }
void HumanoidWithGuns::gameResumed() { Actor::gameResumed(); }
void HumanoidWithGuns::gameEnded() { Humanoid::gameEnded(); }

