#include "module/hunt/controls/CoinCollectIndicator.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<CoinCollectIndicator> CoinCollectIndicator::create()
{
    return qv_engine_allocator<CoinCollectIndicator>::allocWith([](CoinCollectIndicator& made) { return made.init(); });
}
