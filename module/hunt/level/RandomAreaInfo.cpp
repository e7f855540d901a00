/*
 * Makes the node that marks such an area: the factory leaves initialisation to the allocator's
 * callback, which sets up the base node first and then stores the values, keeping the position
 * field and the node's own position equal.
 */
#include "module/hunt/level/RandomAreaInfo.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<RandomAreaInfo> RandomAreaInfo::createWithRandomAreaType(RandomAreaTypes type,
                                                                         const engine::Vec2& position, float width)
{
    return qv_engine_allocator<RandomAreaInfo>::allocWith(
        [&](RandomAreaInfo& made) { return made.initWithRandomAreaType(type, position, width); });
}

bool RandomAreaInfo::initWithRandomAreaType(RandomAreaTypes type, const engine::Vec2& point, float areaWidth)
{
    if (!QVBase<engine::Node>::init())
        return false;
    randomAreaType = type;
    position = point;
    width = areaWidth;
    setPosition(point);
    return true;
}
