#include "module/hunt/gear/PickableItemsInfo.h"

#include "module/util/QVAllocator.h"

namespace {

std::shared_ptr<PickableItemsInfo> infoOfKind(int kind)
{
    auto info = qv_managed_allocator<PickableItemsInfo>::alloc();
    info->kind = kind;
    info->amount = 1;
    return info;
}

} // namespace

std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickableNet() { return infoOfKind(KindNet); }
std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickableTranquilizerArrow()
{
    return infoOfKind(KindTranquilizerArrow);
}
std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickableMysteriousTranquilizerArrow()
{
    return infoOfKind(KindMysteriousTranquilizerArrow);
}
std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickableFreezerAmmo() { return infoOfKind(KindFreezerAmmo); }
std::shared_ptr<PickableItemsInfo> PickableItemsInfo::createWithPickableTeslaAmmo() { return infoOfKind(KindTeslaAmmo); }
