/*
 * Holds a state and a set of pictures for each gun and takes the gun in hand through firing,
 * delay, pause and reload. init builds all the guns once; switchToWeapon then selects one and
 * copies its table rows into the fields, and must have run before a shot, since the ammunition
 * pointer is null until then. A shot passes from pullTrigger through weaponFired to
 * shootingDelayFinished and shootingFinished, linked by named timers. The flags readyToShoot,
 * shooting, shotDelayActive and shootingPaused decide together whether the next shot may start,
 * and custom events tell the rest of the game what happened.
 */
#include "module/hunt/gear/Weapon.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameData.h"
#include "module/data/SaturatedCounts.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/WeaponInfo.h"
#include "module/hunt/gear/WeaponStateInfo.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Anchors and positions are in the space of the gun's container, which shows or hides the gun and
// its projectile together.
struct GunPictures {
    const char* gun;
    engine::Vec2 gunAnchor;
    engine::Vec2 gunPosition;
    /// nullptr: the gun shows no loaded projectile.
    const char* onGun;
    engine::Vec2 onGunAnchor;
    engine::Vec2 onGunPosition;
    // The gun joins the container first at the default order, so -1 puts the projectile behind it,
    // while 0 or 1 draws it in front.
    int onGunZ;
};

constexpr engine::Vec2 kGunCorner{-11.0f, -17.0f};

// Indexed directly by gun id, so the order of the rows must match the ids.
const GunPictures kPictures[Weapon::kWeaponCount] = {
    {"harpoon_gun_v1.png", {0, 0}, kGunCorner, "harpoon_on_gun_v1.png", {0, 0.5f}, {28, 0}, 0},
    {"harpoon_gun_v2.png", {0, 0}, kGunCorner, "harpoon_on_gun_v2.png", {0, 0.5f}, {28, 0}, 0},
    {"harpoon_gun_v3.png", {0, 0}, kGunCorner, "harpoon_on_gun_v3.png", {0, 0.5f}, {28, 0}, 0},
    {"harpoon_gun.png", {0, 0}, kGunCorner, "harpoon_on_gun.png", {0, 0.5f}, {28, 0}, 0},
    {"net_gun.png", {0, 0}, kGunCorner, "net_on_gun.png", {0, 0.5f}, {18, -2}, 1},
    {"tranquilizer_gun.png", {0, 0}, kGunCorner, "tranquilizer_arrow_on_gun.png", {0, 0.5f}, {24, -1}, -1},
    {"bomb_gun.png", {0, 0}, kGunCorner, "bomb_gun_bomb_on_gun.png", {0, 0.5f}, {20, 0}, -1},
    {"tesla_gun.png", {0, 0}, kGunCorner, nullptr, {0, 0}, {0, 0}, 0},
    {"freezer_gun.png", {0, 0}, kGunCorner, "freezer_arrow_on_gun.png", {0, 0}, kGunCorner, 0},
    {"tranquilizer_gun.png", {0, 0}, kGunCorner, "tranquilizer_arrow_on_gun.png", {0, 0.5f}, {24, -1}, -1},
    {"harpoon_gun_Mysterious.png", {0.33035713f, 0.26f}, {0, 0}, "harpoon_on_gun_Mysterious.png", {0, 0.5f}, {31, 7},
     0},
};

/// The containers join the gun in this order, which sets their drawing order.
constexpr int kAddOrder[Weapon::kWeaponCount] = {0, 1, 2, 10, 3, 4, 5, 9, 6, 7, 8};

// One row per gun id, copied into the weapon's fields on a switch. Rows are filled by position, so
// moving a field shifts the meaning of the numbers in the whole table.
struct GunTuning {
    engine::Vec2 muzzle;
    engine::Vec2 leftHand;
    float shotDelay; // seconds, and the burst interval as well
    float recoilPushSpeed;
    float compensationAmount;
    float compensationStart;
    float kickAngle, kickTime, kickBack, kickBackTime, gunPush;
};

constexpr GunTuning kHarpoonTuning = {{29, 0}, {16, 0}, 0.5f, 1.0f, 60, 110, 5, 0.75f, 5, 0.2f, 0};

const GunTuning kTuning[Weapon::kWeaponCount] = {
    kHarpoonTuning,
    kHarpoonTuning,
    kHarpoonTuning,
    kHarpoonTuning,
    {{29, 0}, {18, -6}, 1.5f, 0.3f, 250, 150, 5, 0.75f, 5, 0.2f, 0},
    {{28, 0}, {10, 4}, 0.05f, 0.1f, 60, 150, 5, 0.75f, 5, 0.2f, 0},
    {{23, 0}, {12, 2}, 2.0f, 1.0f, 0, 100, 5, 0.75f, 5, 0.2f, 0},
    {{28, 0}, {10, 0}, 0.5f, 1.5f, 60, 150, 10, 0.75f, 7, 0.3f, 0},
    {{24, 0}, {10, 4}, 0.5f, 0.1f, 60, 150, 5, 0.75f, 5, 0.2f, 0},
    {{28, 0}, {10, 4}, 0.5f, 0.1f, 60, 150, 5, 0.75f, 5, 0.2f, 0},
    {{30, 7}, {-9, 7}, 0.5f, 0.0f, 60, 110, 0, 0, 3, 0.2f, 0},
};

// Looked up by id rather than by index. A gun without a row keeps the neutral values that
// switchToWeapon sets first.
struct PreviewTuning {
    int id;
    bool shows;
    float gravity;
    float speedScale;
    float yOffset;
    /// -1: left as the previous gun set it.
    int smallDots;
    bool autoaim;
};

// Rows whose second value is false show no throw preview, yet their gravity, speed scale and
// offset are still copied.
constexpr PreviewTuning kPreviews[] = {
    {4, true, 23, 0.15f, 0, -1, true},  {5, true, 0, 0.07f, 0, 1, false}, {7, false, 0, 0.07f, 6, 1, false},
    {8, false, 0, 0.07f, 0, -1, false}, {9, false, 10, 0.07f, 0, 0, false},
};

constexpr float kPreviewLaunchSpeed = 700.0f;
constexpr float kLaserLength = 50.0f;
// The last picture is listed twice and so stays up for two steps; the whole flame takes 8 times
// 0.02, or 0.16 seconds.
constexpr int kFlameFrames[] = {1, 2, 3, 4, 5, 6, 7, 7};

bool oneOf(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool showsLoadedOnRefill(int id)
{
    return oneOf(id, {0, 1, 2, 3, EquipmentIdNetGun, EquipmentIdMysteriousHarpoonGun});
}

/// Harpoon guns whose reload delay comes from the harpoon record.
bool readsHarpoonReloadDelay(int id)
{
    return oneOf(id, {EquipmentIdHarpoon1, EquipmentIdHarpoon2, EquipmentIdHarpoon3, EquipmentIdMysteriousHarpoonGun});
}

/// A sprite of the frame; a missing frame leaves an empty sprite and a log line.
std::shared_ptr<engine::Sprite> picture(const std::string& frame)
{
    auto sprite = qv_adopt(engine::Sprite::create());
    if (sprite && !hunt_sprites::initWithFrameOrEmpty(*sprite, frame))
        return nullptr;
    return sprite;
}

} // namespace

std::shared_ptr<Weapon> Weapon::create()
{
    return qv_engine_allocator<Weapon>::allocWith([](Weapon& made) {
        return hunt_sprites::initWithFrameOrEmpty(made, "empty.png") && made.init();
    });
}

// Returns false if a container, a state, the flame or the laser cannot be made. A gun or
// projectile picture that fails only leaves its slot null, which is why users of those slots check
// them.
bool Weapon::init()
{
    setAnchorPoint({0.0f, 0.0f});
    loadingAnimationPosition = reloadLeftHandOffset = reloadRightHandOffset = engine::Vec2{};
    shotDelayActive = shootingPaused = weakShot = false;
    shellExitPoint = {10.0f, 2.0f};
    clipPoint = {};
    readyToShoot = true;
    reloading = false;
    loadingAnimationRotation = 0.0f;
    triggerThresholdFrames = 5;
    defaultAngle = 5.0f;
    shotPower = 0.75f;
    lookDistance = 60.0f;
    currentWeaponId = EquipmentIdNoWeapon;
    currentAmmo = nullptr;
    offHandPose = OffHandPose{};
    burstCount = 1;
    burstShotsFired = 0;

    // Sized before the loop because the guns are visited in drawing order but stored by id: gun 10
    // is added fourth and still lands in slot 10.
    weaponStates.assign(kWeaponCount, nullptr);
    for (int id : kAddOrder) {
        const GunPictures& row = kPictures[id];
        auto container = picture("empty.png");
        if (!container)
            return false;
        container->setAnchorPoint({0.0f, 0.0f});
        // Each container starts hidden; switchToWeapon shows the one in use.
        container->setVisible(false);
        addChild(container.get());
        auto gun = picture(row.gun);
        if (gun) {
            gun->setAnchorPoint(row.gunAnchor);
            gun->setPosition(row.gunPosition);
            container->addChild(gun.get());
        }
        gunSprites[static_cast<std::size_t>(id)] = gun;
        if (row.onGun) {
            auto onGun = picture(row.onGun);
            if (onGun) {
                onGun->setAnchorPoint(row.onGunAnchor);
                onGun->setPosition(row.onGunPosition);
                container->addChild(onGun.get(), row.onGunZ);
            }
            onGunSprites[static_cast<std::size_t>(id)] = onGun;
        }
        auto state = WeaponStateInfo::createWithWeaponSpriteContainer(container);
        if (!state)
            return false;
        // Only these guns take a reload delay from the item table. The others keep what their
        // state was created with.
        if (readsHarpoonReloadDelay(id)) {
            if (auto harpoon = ItemsInfo::harpoonInfoWithId(static_cast<EquipmentIds>(id), 0, 0))
                state->reloadDelayFrames = harpoon->reloadDelayFrames;
        }
        weaponStates[static_cast<std::size_t>(id)] = state;
    }

    flameContainer = picture("empty.png");
    flameSprite = picture("empty.png");
    if (!flameContainer || !flameSprite)
        return false;
    flameContainer->setAnchorPoint({0.0f, 0.0f});
    // This position holds until the first switch, which moves the flame to the gun's own muzzle.
    flameContainer->setPosition(42.0f, 4.0f);
    flameContainer->setVisible(false);
    flameContainer->setScale(1.5f);
    flameSprite->setAnchorPoint({0.0f, 0.5f});
    flameContainer->addChild(flameSprite.get());
    addChild(flameContainer.get());
    std::vector<engine::SpriteFrame*> frames;
    for (int n : kFlameFrames) {
        char name[32];
        std::snprintf(name, sizeof name, "gunflame_%d.png", n);
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name))
            frames.push_back(frame);
        else
            qv::log("Sprite is Empty : %s", name);
    }
    // If no flame picture is found, a delay of the same 0.16 seconds takes its place, so the
    // callback that hides the container still runs.
    engine::FiniteTimeAction* animate =
        frames.empty() ? static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(0.02f * 8))
                       : engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.02f, 1));
    // Built once and kept, then run again for each shot.
    flameAction = qv_adopt<engine::Action>(
        engine::Sequence::create(animate, engine::CallFunc::create([this] { gunFlameAnimationFinished(); })));

    laserLine = picture("laser_thick.png");
    laserDot = picture("laser_dot.png");
    if (!laserLine || !laserDot)
        return false;
    laserLine->setVisible(false);
    laserLine->setAnchorPoint({0.0f, 0.5f});
    laserLine->setOpacity(153);
    addChild(laserLine.get());
    laserDot->setVisible(false);
    laserDot->setAnchorPoint({0.5f, 0.5f});
    laserDot->setOpacity(204);
    addChild(laserDot.get());

    // Without this the engine would not call update, and the reload delay would never run down.
    scheduleUpdate();
    return true;
}

// An id that is not a gun leaves the current one in place. Firing flags and pending timers are not
// touched here, so a caller should ask canChangeWeapon first.
void Weapon::switchToWeapon(EquipmentIds weaponId)
{
    if (!isGunId(weaponId)) {
        qv::log("Weapon: no gun %d", static_cast<int>(weaponId));
        return;
    }
    if (currentState && currentState->weaponSpriteContainer)
        currentState->weaponSpriteContainer->setVisible(false);
    currentState = weaponStates[static_cast<std::size_t>(weaponId)];
    if (currentState->weaponSpriteContainer)
        currentState->weaponSpriteContainer->setVisible(true);
    // Points into the state object, which weaponStates keeps alive, so each gun's count survives
    // switching away and back.
    currentAmmo = &currentState->ammo;

    // Everything goes back to neutral before the tables are applied, because not every gun sets
    // every field. Otherwise a net gun's preview would carry over to the gun chosen next.
    previewGravity = previewSpeedScale = previewDampingX = previewDampingY = previewLaunchSpeed = 1.0f;
    hasLaserSight = false;
    recoilPushSpeed = 0.0f;
    distanceCompensationAmount = 0.0f;
    distanceCompensationStartDistance = 100.0f;
    showsThrowPreview = false;
    hasAutoaim = false;
    laserDot->setVisible(false);
    laserLine->setVisible(false);
    laserPathClear = false;
    lookDistance = 60.0f;
    currentWeaponId = weaponId;
    clipPoint = {};
    triggerThresholdFrames = 5;
    previewYOffset = 0.0f;
    rightHandPoint = {0.0f, -6.0f};
    defaultAngle = 5.0f;

    const GunTuning& tuning = kTuning[weaponId];
    offHandPose = OffHandPose{};
    leftHandPoint = tuning.leftHand;
    // This gun places both hands at the same point, (-9, 7).
    if (weaponId == EquipmentIdMysteriousHarpoonGun)
        rightHandPoint = tuning.leftHand;
    shellExitPoint = {10.0f, 2.0f};
    // The flame's position also serves as the barrel position; see getLocalBarrelPosition.
    flameContainer->setPosition(tuning.muzzle);
    recoilPushSpeed = tuning.recoilPushSpeed;
    distanceCompensationAmount = tuning.compensationAmount;
    distanceCompensationStartDistance = tuning.compensationStart;
    upperBodyKickAngle = tuning.kickAngle;
    upperBodyKickTime = tuning.kickTime;
    kickBackAmount = tuning.kickBack;
    kickBackTime = tuning.kickBackTime;
    gunPushDistance = tuning.gunPush;
    for (const PreviewTuning& preview : kPreviews) {
        if (preview.id != weaponId)
            continue;
        showsThrowPreview = preview.shows;
        previewGravity = preview.gravity;
        previewSpeedScale = preview.speedScale;
        previewLaunchSpeed = kPreviewLaunchSpeed;
        previewYOffset = preview.yOffset;
        if (preview.smallDots >= 0)
            previewSmallDots = preview.smallDots == 1;
        hasAutoaim = preview.autoaim;
    }
    // The shot delay doubles as the burst interval, so with a burst of one the follow-up call of
    // weaponFired falls due together with the end of the delay.
    shotDelay = burstInterval = tuning.shotDelay;
    burstCount = 1;
    if (weaponId == EquipmentIdPlainHarpoon)
        triggerThresholdFrames = 1;
    // The bomb gun keeps the 5 degrees set above; the other guns take their angle from the game
    // data.
    if (weaponId != EquipmentIdBombGun)
        defaultAngle = GameData::sharedData()->weaponDefaultAngleWithId(weaponId);
    laserLine->setPosition(tuning.muzzle);
}

// Returns 1 when a shot starts, -1 while the gun is busy or paused, and -2 when it has no
// ammunition. The busy test comes first, so an empty gun that is still paused gives -1.
int Weapon::pullTrigger(bool weak)
{
    if (!readyToShoot || shooting || shotDelayActive || shootingPaused)
        return -1;
    if (ammoLeft() < 1)
        return -2;
    weakShot = weak;
    // The power also scales the delay: a harpoon gun waits 0.5 seconds after a full shot and 0.3
    // after a weak one.
    shotPower = weak ? 0.6f : 1.0f;
    // The flags change before weaponFired sends its event, so a listener finds the gun already
    // busy.
    shotDelayActive = true;
    shooting = true;
    readyToShoot = false;
    burstShotsFired = 0;
    weaponFired(currentWeaponId);
    unschedule("perform_shooting_delay_finished");
    scheduleOnce([this](float) { shootingDelayFinished(); }, shotDelay * shotPower, "perform_shooting_delay_finished");
    return 1;
}

// Spends one round per call and schedules itself for the next. With a burst of one, the first call
// fires and the second finds the count used up and resets it to zero. A burst also ends early when
// the ammunition runs out.
void Weapon::weaponFired(EquipmentIds weaponId)
{
    if (weaponId != currentWeaponId)
        return;
    if (ammoLeft() > 0 && burstShotsFired < burstCount) {
        --*currentAmmo;
        ++burstShotsFired;
        // The event carries the address of this local, so a listener must copy the id and not keep
        // the pointer.
        int id = weaponId;
        QVUtils::dispatchCustomEvent("EVENT_WEAPON_FIRED", &id);
        weaponSpecificShootAnimationAndSounds();
        scheduleOnce([this](float) { weaponFired(currentWeaponId); }, burstInterval * shotPower, "weapon_fired");
        return;
    }
    burstShotsFired = 0;
}

void Weapon::shootingDelayFinished()
{
    // A pause that began during the delay keeps the gun unready; shootingPauseEnded gives
    // readiness back later.
    shotDelayActive = false;
    if (!shootingPaused)
        readyToShoot = true;
    // The harpoon guns stay shooting until the harpoon's flight is over.
    if (currentWeaponId >= EquipmentIdNetGun && currentWeaponId != EquipmentIdMysteriousHarpoonGun)
        shootingFinished();
}

// Ends the shot. With rounds left, the projectile picture returns for any gun that has one; on an
// empty gun it stays hidden, the event goes out and a pause of one second begins.
void Weapon::shootingFinished()
{
    shooting = false;
    if (ammoLeft() > 0) {
        showLoadedPicture(true, true);
        return;
    }
    QVUtils::dispatchCustomEvent("EVENT_LAST_BULLET_FIRED", this);
    shootingPauseForTime(1.0f);
}

void Weapon::shootingPauseForTime(float seconds)
{
    // A new pause replaces the running one, even with a shorter time: a refill of 0.1 seconds cuts
    // short the one-second pause of an empty gun.
    unschedule("perform_shooting_pause_ended");
    scheduleOnce([this](float) { shootingPauseEnded(); }, seconds, "perform_shooting_pause_ended");
    shootingPaused = true;
    readyToShoot = false;
}

void Weapon::shootingPauseEnded()
{
    shootingPaused = false;
    // Set even if a shot is still under way, since pullTrigger tests shooting and shotDelayActive
    // separately.
    readyToShoot = true;
    if (!shooting && ammoLeft() > 0)
        showLoadedPicture(true, false);
}

bool Weapon::canChangeWeapon() const { return !shotDelayActive && !shooting; }

// Stricter than pullTrigger, which does not look at the reload delay, so callers that must respect
// the delay have to ask here first.
bool Weapon::canShootOrReload() const
{
    if (!readyToShoot || shootingPaused || shooting || shotDelayActive)
        return false;
    // The delay counts down past zero, so "over" is at or below it.
    return !currentState || currentState->reloadDelayFrames == 0 || currentState->reloadDelayLeft <= 0.0f;
}

// Gives 1 right after activation and falls towards 0: 15 frames left of 60 make 0.25. It can dip
// just below zero, because the countdown may overshoot. A gun with no delay returns 0, which also
// avoids dividing by zero.
float Weapon::reloadDelayRatio() const
{
    if (!currentState || currentState->reloadDelayFrames == 0)
        return 0.0f;
    return currentState->reloadDelayLeft / static_cast<float>(currentState->reloadDelayFrames);
}

void Weapon::activateReloadDelay()
{
    if (currentState)
        currentState->reloadDelayLeft = static_cast<float>(currentState->reloadDelayFrames);
}

void Weapon::addAmmoToWeapon(EquipmentIds weaponId, int amount)
{
    if (!isGunId(weaponId)) {
        qv::log("Weapon: no gun %d for ammunition", static_cast<int>(weaponId));
        return;
    }
    auto& state = *weaponStates[static_cast<std::size_t>(weaponId)];
    // The sum is saturated before it is capped, so a huge amount cannot wrap round. With 4 rounds,
    // a maximum of 5 and 3 added, the gun ends up with 5.
    state.ammo = std::min(saturatedSum(state.ammo, amount), state.maxAmmo);
    const bool slowRefill = weaponId == EquipmentIdNetGun || weaponId == EquipmentIdMysteriousTranquilizerGun;
    // The pause applies to the gun in hand, even when the ammunition was for another one.
    shootingPauseForTime(slowRefill ? 0.5f : 0.1f);
}

void Weapon::setAmmoToWeapon(EquipmentIds weaponId, int amount)
{
    if (!isGunId(weaponId)) {
        qv::log("Weapon: no gun %d for ammunition", static_cast<int>(weaponId));
        return;
    }
    auto& state = *weaponStates[static_cast<std::size_t>(weaponId)];
    // The amount becomes the new maximum as well, so later additions cannot go above it.
    state.ammo = state.maxAmmo = amount;
    const auto& onGun = onGunSprites[static_cast<std::size_t>(weaponId)];
    // The picture is only ever switched on here; an amount of zero leaves it as it was.
    if (amount >= 1 && onGun && showsLoadedOnRefill(weaponId))
        onGun->setVisible(true);
}

int Weapon::weaponTotalAmmoWith(EquipmentIds weaponId) const
{
    if (!isGunId(weaponId)) {
        qv::log("Weapon: no gun %d for ammunition", static_cast<int>(weaponId));
        return 0;
    }
    return weaponStates[static_cast<std::size_t>(weaponId)]->ammo;
}

std::string Weapon::formatedWeaponAmmoString() const
{
    char text[32];
    std::snprintf(text, sizeof text, "Ammo:, %d", ammoLeft());
    return text;
}

void Weapon::showLoadedWeapon()
{
    // Only the flag changes; the projectile sprite is handled by showLoadedPicture.
    if (currentState)
        currentState->graphicUnloaded = false;
}

void Weapon::showUnloadedWeapon()
{
    if (currentState)
        currentState->graphicUnloaded = true;
}

bool Weapon::isWeaponGraphicUnloaded() const { return currentState && currentState->graphicUnloaded; }

// Ends a reload by clearing the hand and gun offsets, so the pose returns to rest. The ammunition
// count does not change here.
void Weapon::weaponLoaded()
{
    showLoadedWeapon();
    reloading = false;
    readyToShoot = true;
    loadingAnimationRotation = 0.0f;
    loadingAnimationPosition = reloadLeftHandOffset = reloadRightHandOffset = engine::Vec2{};
}

void Weapon::stopPossibleReloading()
{
    // Without this return, a call during an ordinary shot delay would set readyToShoot too early.
    if (!reloading)
        return;
    unschedule("perform_send_weapon_loaded");
    stopAllActionsByTag(kReloadActionTag);
    stopAllActionsByTag(kReloadHandActionTag);
    reloading = false;
    readyToShoot = true;
    loadingAnimationRotation = 0.0f;
    loadingAnimationPosition = reloadLeftHandOffset = reloadRightHandOffset = engine::Vec2{};
}

void Weapon::sendWeaponLoadedEvent() { QVUtils::dispatchCustomEvent("EVENT_WEAPON_LOADED", this); }

void Weapon::playGunSound(const std::string& name)
{
    // The event takes a pointer to data that is not const, so a copy is passed. It lives only
    // until the dispatch returns.
    std::string copy = name;
    QVUtils::dispatchCustomEvent("EVENT_PLAY_GUN_SOUND_EFFECT", &copy);
}

void Weapon::weaponSpecificShootAnimationAndSounds()
{
    // The one stored flame action is reused, so a flame still playing must be stopped before it is
    // run again. The reload animations are cut off as well.
    flameContainer->stopAllActions();
    flameSprite->stopAllActions();
    stopAllActionsByTag(kReloadActionTag);
    stopAllActionsByTag(kReloadHandActionTag);
    if (!isGunId(currentWeaponId))
        return;
    flameContainer->setVisible(true);
    if (flameAction)
        flameSprite->runAction(flameAction.get());
    showLoadedPicture(false, true);
}

void Weapon::gunFlameAnimationFinished() { flameContainer->setVisible(false); }

// Returns null for an id that is not a gun and for a gun without a projectile picture, such as the
// tesla gun.
std::shared_ptr<engine::Sprite> Weapon::loadedPicture(int id) const
{
    return isGunId(id) ? onGunSprites[static_cast<std::size_t>(id)] : nullptr;
}

void Weapon::showLoadedPicture(bool shown, bool everyGun)
{
    // Refills, pauses and new ammunition bring back only the harpoons' and the net's picture; the other guns
    // show theirs again when a shot ends.
    if (!everyGun && !showsLoadedOnRefill(currentWeaponId))
        return;
    if (auto onGun = loadedPicture(currentWeaponId))
        onGun->setVisible(shown);
}

// Goes from weapon space through world space into the node's space. A null node yields world
// coordinates.
engine::Vec2 Weapon::weaponPointToNode(const engine::Vec2& point, const std::shared_ptr<engine::Node>& node) const
{
    const engine::Vec2 world = convertToWorldSpace(point);
    return node ? node->convertToNodeSpace(world) : world;
}

engine::Vec2 Weapon::currentRightHandPositionToNode(const std::shared_ptr<engine::Node>& node)
{
    return weaponPointToNode(rightHandPoint + reloadRightHandOffset, node);
}

engine::Vec2 Weapon::currentLeftHandPositionToNode(const std::shared_ptr<engine::Node>& node)
{
    // The left hand takes its offset only while reloading. The right hand takes it at all times
    // and relies on the end of a reload setting it back to zero.
    return weaponPointToNode(reloading ? leftHandPoint + reloadLeftHandOffset : leftHandPoint, node);
}

engine::Vec2 Weapon::harpoonRopeStartingPositionToNode(const std::shared_ptr<engine::Node>& node)
{
    return weaponPointToNode({16.0f, 0.0f}, node);
}

engine::Vec2 Weapon::getBarrelPositionToNode(const std::shared_ptr<engine::Node>& node)
{
    return weaponPointToNode(getLocalBarrelPosition(), node);
}

engine::Vec2 Weapon::getBulletShellExitPositionToNode(const std::shared_ptr<engine::Node>& node)
{
    return weaponPointToNode(shellExitPoint, node);
}

engine::Vec2 Weapon::getClipPositionToNode(const std::shared_ptr<engine::Node>& node)
{
    return weaponPointToNode(clipPoint, node);
}

engine::Vec2 Weapon::getLocalBarrelPosition() const
{
    return flameContainer ? flameContainer->getPosition() : engine::Vec2{};
}

// Walks a circle of radius 15 around the origin: ratio 0 gives (15, 0), and 0.25 gives (0, 15).
engine::Vec2 Weapon::getPositionWithRatio(float ratio)
{
    const float turn = 2.0f * static_cast<float>(M_PI) * ratio;
    return {15.0f * std::cos(turn), 15.0f * std::sin(turn)};
}

void Weapon::laserSightScale(float scale)
{
    laserLine->setScaleX(scale);
    // The dot sits 2 units past the end of the line, so a scale of 2 puts it 102 units from the
    // line's start.
    laserDot->setPosition(laserLine->getPosition() + engine::Vec2{laserLine->getScaleX() * kLaserLength + 2.0f, 0.0f});
}

void Weapon::showLaserSightDot() { laserDot->setVisible(hasLaserSight && laserPathClear); }
void Weapon::hideLaserSightDot() { laserDot->setVisible(false); }

void Weapon::update(float)
{
    // Only the gun in hand counts down, and only while it is idle; a gun switched away keeps its
    // remaining delay. The last step may go past zero, for example from 0.5 to -0.5 at a ratio of
    // 1.
    if (currentState && currentState->reloadDelayLeft > 0.0f && readyToShoot && !shooting && !shotDelayActive &&
        !shootingPaused)
        currentState->reloadDelayLeft -= FPSManager::sharedManager()->FPSRatio();
    const bool laserOn = hasLaserSight && laserPathClear;
    laserDot->setVisible(laserOn);
    laserLine->setVisible(laserOn);
    // Taking away the weapon's own rotation keeps the dot at a steady 45 degrees while the gun
    // turns.
    if (laserOn)
        laserDot->setRotation(45.0f - getRotation());
}

// Nothing to tune at run time in this build.
void Weapon::updateDebugVariables() {}
