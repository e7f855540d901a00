/*
 * Allocates the record that carries a height joint's current lower limit.
 */
#include "module/hunt/actors/JointData.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<JointData> JointData::create()
{
    return qv_managed_allocator<JointData>::alloc();
}
