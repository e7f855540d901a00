#include "module/hunt/gear/SmellParticle.h"

#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

std::shared_ptr<SmellParticle> SmellParticle::createWithWorld(b2World*, const engine::Vec2& position,
                                                              const engine::Vec2&, const engine::Vec2& baitPosition,
                                                              int baitId, float, bool)
{
    auto particle = qv_engine_allocator<SmellParticle>::allocWith(
        [](SmellParticle& made) { return hunt_sprites::initWithFrameOrEmpty(made, "empty.png"); });
    if (!particle)
        return nullptr;
    particle->setPosition(position);
    particle->baitId = baitId;
    particle->baitPosition = baitPosition;
    return particle;
}

void SmellParticle::updateBaitPosition(const engine::Vec2& position, int id)
{
    if (id == baitId)
        baitPosition = position;
}
