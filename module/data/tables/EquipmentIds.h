#pragma once
// The player's equipment items and their kinds.

#include <cstdint>

/// An equipment item. 3, 6, 26, 27 and 29 have no design row of their own.
enum EquipmentIds : int32_t {
    EquipmentIdNone = -3,
    EquipmentIdNoWeapon = -2,
    EquipmentIdHarpoon1 = 0,
    EquipmentIdHarpoon2 = 1,
    EquipmentIdHarpoon3 = 2,
    EquipmentIdPlainHarpoon = 3,
    EquipmentIdNetGun = 4,
    EquipmentIdTranquilizerGun = 5,
    EquipmentIdBombGun = 6,
    EquipmentIdTeslaGun = 7,
    EquipmentIdFreezerGun = 8,
    EquipmentIdMysteriousTranquilizerGun = 9,
    EquipmentIdMysteriousHarpoonGun = 10,
    EquipmentIdNetAmmo = 11,
    EquipmentIdTranquilizerAmmo = 12,
    EquipmentIdTeslaAmmo = 14,
    EquipmentIdFreezerAmmo = 15,
    EquipmentIdBrainBait = 17,
    EquipmentIdTranquilizerBait = 18,
    EquipmentIdSuperBait = 19,
    EquipmentIdGroundTrap = 20,
    EquipmentIdFlyingTeslaTrap = 21,
    EquipmentIdJetpack = 22,
    EquipmentIdCityJetpack = 23,
    EquipmentIdIronDrug = 24,
    EquipmentIdPoisonArea1 = 26,
    EquipmentIdPoisonArea2 = 27,
    EquipmentIdFlyingIceTrap = 29,
};

/// The kind of an item; the equipment selection rolls group items by it.
enum EquipmentTypes : int32_t {
    EquipmentTypeNone = 0,
    /// The harpoon guns, the primary weapon.
    EquipmentTypeHarpoonGun = 1,
    EquipmentTypeSecondaryGun = 2,
    EquipmentTypeBrainBait = 3,
    /// Special baits, traps and the iron drug.
    EquipmentTypeSpecialItem = 4,
    EquipmentTypeAmmo = 5,
    EquipmentTypeJetpack = 6,
    /// Used by the selection roll for the accessories; no equipment row carries it.
    EquipmentTypeAccessory = 7,
};
