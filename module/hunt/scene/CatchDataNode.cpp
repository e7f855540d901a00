#include "module/hunt/scene/CatchDataNode.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<CatchDataNode> CatchDataNode::create()
{
    return qv_engine_allocator<CatchDataNode>::allocWith([](CatchDataNode& made) { return made.init(); });
}
