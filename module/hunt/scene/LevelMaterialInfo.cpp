/*
 * Runs the node's init inside the allocator's callback, which reports its result.
 */
#include "module/hunt/scene/LevelMaterialInfo.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<LevelMaterialInfo> LevelMaterialInfo::create()
{
    return qv_engine_allocator<LevelMaterialInfo>::allocWith([](LevelMaterialInfo& made) { return made.init(); });
}
