#pragma once
// What a pickable item carries, by kind.

#include <cstdint>
#include <memory>

class PickableItemsInfo {
public:
    /// Pickable kinds.
    enum Kinds : int32_t { KindNet = 7, KindTranquilizerArrow = 11, KindTeslaAmmo = 12, KindFreezerAmmo = 14,
                           KindMysteriousTranquilizerArrow = 16 };

    static std::shared_ptr<PickableItemsInfo> createWithPickableNet();
    static std::shared_ptr<PickableItemsInfo> createWithPickableTranquilizerArrow();
    static std::shared_ptr<PickableItemsInfo> createWithPickableMysteriousTranquilizerArrow();
    static std::shared_ptr<PickableItemsInfo> createWithPickableFreezerAmmo();
    static std::shared_ptr<PickableItemsInfo> createWithPickableTeslaAmmo();

    int32_t kind = 0;
    int32_t value = 0;
    int32_t machinePartId = -1;
    int32_t amount = 0;

protected:
    PickableItemsInfo() = default;
};
