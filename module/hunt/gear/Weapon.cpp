// Until the gun is built: ammunition by weapon, and a trigger that fires while ammunition lasts.
#include "module/hunt/gear/Weapon.h"

#include "module/hunt/gear/WeaponStateInfo.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

std::shared_ptr<Weapon> Weapon::create()
{
    return qv_engine_allocator<Weapon>::allocWith(
        [](Weapon& made) { return hunt_sprites::initWithFrameOrEmpty(made, "empty.png"); });
}

int Weapon::pullTrigger(bool)
{
    if (isBusy)
        return -1;
    const auto found = weapons.find(currentWeaponId);
    if (found == weapons.end() || (found->second->ammo <= 0 && !found->second->unlimited))
        return -2;
    if (!found->second->unlimited)
        --found->second->ammo;
    isBusy = true;
    int id = currentWeaponId;
    QVUtils::dispatchCustomEvent("EVENT_WEAPON_FIRED", &id);
    return 1;
}

void Weapon::shootingFinished() { isBusy = false; }
void Weapon::shootingPauseForTime(float) {}
bool Weapon::canChangeWeapon() const { return !isBusy; }
bool Weapon::canShootOrReload() const { return !isBusy; }

void Weapon::addAmmoToWeapon(EquipmentIds weaponId, int amount)
{
    const auto found = weapons.find(weaponId);
    if (found != weapons.end())
        found->second->ammo = std::min(found->second->ammo + amount, found->second->maxAmmo);
}

void Weapon::setAmmoToWeapon(EquipmentIds weaponId, int amount)
{
    auto& state = weapons[weaponId];
    if (!state)
        state = WeaponStateInfo::create();
    state->weaponId = weaponId;
    state->ammo = amount;
    state->maxAmmo = amount;
}

void Weapon::switchToWeapon(EquipmentIds weaponId) { currentWeaponId = weaponId; }

// The gun's shooting rhythm, reloads, laser and flame wait for their own work; these forms do nothing.
void Weapon::weaponFired(EquipmentIds) {}
void Weapon::shootingDelayFinished() {}
void Weapon::shootingPauseEnded() {}
float Weapon::reloadDelayRatio() const { return 0.0f; }
void Weapon::activateReloadDelay() {}
int Weapon::weaponTotalAmmoWith(EquipmentIds) const { return 0; }
std::string Weapon::formatedWeaponAmmoString() const { return {}; }
void Weapon::showLoadedWeapon() {}
void Weapon::showUnloadedWeapon() {}
bool Weapon::isWeaponGraphicUnloaded() const { return false; }
void Weapon::weaponLoaded() {}
void Weapon::stopPossibleReloading() {}
void Weapon::sendWeaponLoadedEvent() {}
void Weapon::playGunSound(const std::string&) {}
void Weapon::weaponSpecificShootAnimationAndSounds() {}
void Weapon::gunFlameAnimationFinished() {}
engine::Vec2 Weapon::currentRightHandPositionToNode(const std::shared_ptr<engine::Node>&) { return {}; }
engine::Vec2 Weapon::currentLeftHandPositionToNode(const std::shared_ptr<engine::Node>&) { return {}; }
engine::Vec2 Weapon::harpoonRopeStartingPositionToNode(const std::shared_ptr<engine::Node>&) { return {}; }
void Weapon::laserSightScale(float) {}
void Weapon::showLaserSightDot() {}
void Weapon::hideLaserSightDot() {}
void Weapon::updateDebugVariables() {}
