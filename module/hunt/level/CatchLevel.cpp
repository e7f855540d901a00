#include "module/hunt/level/CatchLevel.h"

#include "module/hunt/actors/Actor.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/util/QVUtils.h"

void CatchLevel::spawnInititalEnemies()
{
    Level::spawnInititalEnemies();
}

void CatchLevel::zombiesCaught(const std::vector<std::weak_ptr<Actor>>& caught, CatchTypes catchType,
                               EquipmentIds equipmentId)
{
    for (const auto& weak : caught) {
        const auto actor = weak.lock();
        if (!actor)
            continue;
        ++caughtZombieCount;
        ++zombiesNotLiftedCount;
        hunt_trace::note("catch", QVUtils::sprintf("actor %d, catch type %d, gear %d", actor->actorNumber,
                                                   static_cast<int>(catchType), static_cast<int>(equipmentId)));
        actor->catchRegisteredtoShip();
    }
}
