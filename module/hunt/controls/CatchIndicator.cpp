#include "module/hunt/controls/CatchIndicator.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<CatchIndicator> CatchIndicator::createWithCount(int count)
{
    auto indicator = qv_engine_allocator<CatchIndicator>::allocWith([](CatchIndicator& made) { return made.init(); });
    if (indicator)
        indicator->count = count;
    return indicator;
}
