#include "module/hunt/controls/HealthBar.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<HealthBar> HealthBar::create()
{
    return qv_engine_allocator<HealthBar>::allocWith([](HealthBar& made) { return made.init(); });
}
