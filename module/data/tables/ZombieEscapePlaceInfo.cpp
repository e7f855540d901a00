/*
 * Allocates an escape place and stores its kind and point; exactPosition keeps its value, so a new
 * place starts with the random aim.
 */
#include "module/data/tables/ZombieEscapePlaceInfo.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<ZombieEscapePlaceInfo> ZombieEscapePlaceInfo::createWithType(int placeType, const engine::Vec2& point)
{
    std::shared_ptr<ZombieEscapePlaceInfo> place = qv_managed_allocator<ZombieEscapePlaceInfo>::alloc();
    place->initWithType(placeType, point);
    return place;
}

bool ZombieEscapePlaceInfo::initWithType(int type, const engine::Vec2& point)
{
    placePosition = point;
    placeType = type;
    return true;
}
