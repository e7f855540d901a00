#include "module/hunt/controls/Crosshair.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<Crosshair> Crosshair::create()
{
    return qv_engine_allocator<Crosshair>::allocWith([](Crosshair& made) { return made.init(); });
}
