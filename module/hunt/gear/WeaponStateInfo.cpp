#include "module/hunt/gear/WeaponStateInfo.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<WeaponStateInfo> WeaponStateInfo::create()
{
    return qv_managed_allocator<WeaponStateInfo>::alloc();
}
