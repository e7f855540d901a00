#include "module/hunt/scene/CatchDataNode.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<CatchDataNode> CatchDataNode::create()
{
    return qv_engine_allocator<CatchDataNode>::allocWith([](CatchDataNode& made) { return made.init(); });
}

std::shared_ptr<CatchDataNode> CatchDataNode::createWithActorArray(const std::vector<std::shared_ptr<Actor>>& actors,
                                                                   CatchTypes catchType)
{
    auto record = create();
    if (!record)
        return nullptr;
    record->catchType = catchType;
    record->actors.assign(actors.begin(), actors.end());
    return record;
}
