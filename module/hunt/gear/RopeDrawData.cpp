#include "module/hunt/gear/RopeDrawData.h"

#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

std::shared_ptr<RopeDrawData> RopeDrawData::create()
{
    return qv_engine_allocator<RopeDrawData>::allocWith(
        [](RopeDrawData& made) { return hunt_sprites::initWithFrameOrEmpty(made, "empty.png"); });
}
