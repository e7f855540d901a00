/*
 * Builds catch records through the shared allocator. Both array factories end in the same
 * initialiser, and the record holds its actors by weak reference, so it keeps none of them alive.
 */
#include "module/hunt/scene/CatchDataNode.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<CatchDataNode> CatchDataNode::create()
{
    return qv_engine_allocator<CatchDataNode>::allocWith([](CatchDataNode& made) { return made.init(); });
}

std::shared_ptr<CatchDataNode> CatchDataNode::createWithActorArray(const std::vector<std::shared_ptr<Actor>>& actors,
                                                                   CatchTypes catchType)
{
    // The range constructor turns each shared handle into a weak one, keeping the order of the
    // actors.
    return createWithActorArray(std::vector<std::weak_ptr<Actor>>(actors.begin(), actors.end()), catchType);
}

std::shared_ptr<CatchDataNode> CatchDataNode::createWithActorArray(const std::vector<std::weak_ptr<Actor>>& caught,
                                                                   CatchTypes type)
{
    // The actors and the type are stored only after init has succeeded.
    return qv_engine_allocator<CatchDataNode>::allocWith(
        [&](CatchDataNode& made) { return made.init() && made.initWithActorArray(caught, type); });
}

bool CatchDataNode::initWithActorArray(const std::vector<std::weak_ptr<Actor>>& caught, CatchTypes type)
{
    actors = caught;
    catchType = type;
    return true;
}
