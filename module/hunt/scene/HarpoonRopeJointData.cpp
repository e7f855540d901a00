/*
 * Makes the record through the managed allocator, as its constructor is protected.
 */
#include "module/hunt/scene/HarpoonRopeJointData.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<HarpoonRopeJointData> HarpoonRopeJointData::create()
{
    return qv_managed_allocator<HarpoonRopeJointData>::alloc();
}
