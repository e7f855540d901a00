#pragma once
// What a pickable item carries: its kind and the amount, value or id the pick-up gives the player. Records
// are filled by one factory and never changed after.

#include "module/data/tables/EquipmentIds.h"
#include "module/data/tables/MachineIds.h"

#include <cstdint>
#include <memory>
#include <string>

class PickableItemsInfo {
public:
    /// The kinds the pick-up switches on; 0 is none of them.
    enum Kinds : int32_t {
        KindEquipmentAmmo = 1,
        KindWeapon = 2,
        KindGadget = 6,
        KindNet = 7,
        KindCoin = 9,
        KindTranquilizerArrow = 11,
        KindTeslaAmmo = 12,
        KindMachinePart = 13,
        KindFreezerAmmo = 14,
        KindPlutonium = 15,
        KindMysteriousTranquilizerArrow = 16,
    };

    static std::shared_ptr<PickableItemsInfo> create();
    static std::shared_ptr<PickableItemsInfo> createWithPickableNet();
    static std::shared_ptr<PickableItemsInfo> createWithPickableCoin(int coinValue);
    static std::shared_ptr<PickableItemsInfo> createWithPickableTranquilizerArrow();
    static std::shared_ptr<PickableItemsInfo> createWithPickableTeslaAmmo();
    static std::shared_ptr<PickableItemsInfo> createWithPickableMachinePart(MachinePartIds part, int amount);
    static std::shared_ptr<PickableItemsInfo> createWithPickableFreezerAmmo();
    static std::shared_ptr<PickableItemsInfo> createWithPickablePlutonium();
    static std::shared_ptr<PickableItemsInfo> createWithPickableMysteriousTranquilizerArrow();

    int32_t kind = 0;
    /// Gadgets only: 1 jetpack, 2 laser sight.
    int32_t subKind = -3;
    /// Ammunition and weapons: the amount given; no factory makes those kinds, so it stays 0.
    int32_t count = 0;
    int32_t coinValue = 0;
    int32_t partAmount = 0;
    int32_t partId = -1;
    std::string frameName;
    EquipmentIds itemId = EquipmentIdNone;

protected:
    PickableItemsInfo() = default;
};
