/*
 * Builds the record that describes one pickable item. The named factories go through infoOfKind,
 * which takes a blank record from create, stamps the kind and sets a default picture; a factory
 * then fills just the fields that kind needs. Fields left alone keep the defaults from the class,
 * so read the kind before trusting a value.
 */
#include "module/hunt/gear/PickableItemsInfo.h"

#include "module/util/QVAllocator.h"

namespace {

std::shared_ptr<PickableItemsInfo> infoOfKind(int32_t kind)
{
    auto info = PickableItemsInfo::create();
    info->kind = kind;
    // Placeholder picture name; of the factories here only the net replaces it, so the other kinds
    // keep it.
    info->frameName = "empty.png";
    return info;
}

} // namespace

std::shared_ptr<PickableItemsInfo> PickableItemsInfo::create() { return qv_managed_allocator<PickableItemsInfo>::alloc(); }

std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickableNet()
{
    auto info = infoOfKind(KindNet);
    info->frameName = "net_compressed.png";
    return info;
}

std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickableCoin(int coinValue)
{
    auto info = infoOfKind(KindCoin);
    info->coinValue = coinValue;
    return info;
}

std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickableTranquilizerArrow()
{
    return infoOfKind(KindTranquilizerArrow);
}

std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickableTeslaAmmo() { return infoOfKind(KindTeslaAmmo); }

std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickableMachinePart(MachinePartIds part, int amount)
{
    auto info = infoOfKind(KindMachinePart);
    // The amount is stored as given, without a range check.
    info->partAmount = amount;
    info->partId = part;
    return info;
}

std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickableFreezerAmmo() { return infoOfKind(KindFreezerAmmo); }
std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickablePlutonium() { return infoOfKind(KindPlutonium); }

std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickableMysteriousTranquilizerArrow()
{
    return infoOfKind(KindMysteriousTranquilizerArrow);
}
