#pragma once
// The player's gun: its weapons with ammunition, shooting and reload delays, and their graphics.

#include "engine/render/Sprite.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"

#include <algorithm>
#include <map>
#include <memory>

class WeaponStateInfo;

class Weapon : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<Weapon> create();

    /// -1 busy, -2 empty (nothing fired), 1 fired ("EVENT_WEAPON_FIRED" with the id).
    int pullTrigger(bool weakShot);
    void shootingFinished();
    void shootingPauseForTime(float seconds);
    bool canChangeWeapon() const;
    bool canShootOrReload() const;
    void addAmmoToWeapon(EquipmentIds weaponId, int amount);
    void setAmmoToWeapon(EquipmentIds weaponId, int amount);
    void switchToWeapon(EquipmentIds weaponId);

    EquipmentIds currentWeaponId = EquipmentIdNoWeapon;
    std::map<int32_t, std::shared_ptr<WeaponStateInfo>> weapons;
    bool isBusy = false;

protected:
    Weapon() = default;
};
