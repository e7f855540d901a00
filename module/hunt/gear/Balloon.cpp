#include "module/hunt/gear/Balloon.h"

#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

std::shared_ptr<Balloon> Balloon::createWithWorld(b2World*, const engine::Vec2& position)
{
    auto balloon = qv_engine_allocator<Balloon>::allocWith(
        [](Balloon& made) { return hunt_sprites::initWithFrameOrEmpty(made, "empty.png"); });
    if (balloon)
        balloon->setPosition(position);
    return balloon;
}

void Balloon::removedFromGame() { unscheduleAllCallbacks(); }
