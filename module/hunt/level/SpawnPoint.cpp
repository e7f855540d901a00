#include "module/hunt/level/SpawnPoint.h"

#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

std::shared_ptr<SpawnPoint> SpawnPoint::create()
{
    return qv_engine_allocator<SpawnPoint>::allocWith(
        [](SpawnPoint& made) { return hunt_sprites::initWithFrameOrEmpty(made, "empty.png"); });
}

void SpawnPoint::updateZombieInfoWithObject(const std::shared_ptr<ZombieInfoForGameplay>& info) { zombieInfo = info; }
