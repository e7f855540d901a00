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

// The theme builders and the spawn-hole adders wait for the level runtime; the base forms do nothing.
void CatchLevel::createDecorationObjects() {}
void CatchLevel::createRandomBranches() {}
void CatchLevel::createRandomBottomFish() {}
void CatchLevel::createLevelObjectsToLevelWithLevelNumber(int) {}
void CatchLevel::createLevelObjectsWithJsonData(json11::Json&) {}
std::vector<std::shared_ptr<SpawnPoint>> CatchLevel::addSwampToPosition(const engine::Vec2&, int, int) { return {}; }
std::vector<std::shared_ptr<SpawnPoint>> CatchLevel::addSwampToPosition(const engine::Vec2& position, int type)
{
    return addSwampToPosition(position, type, 0);
}
std::vector<std::shared_ptr<SpawnPoint>> CatchLevel::addZombieWaveSpawnObjectToPosition(const engine::Vec2&, int, int)
{
    return {};
}
void CatchLevel::createLevelBackground() {}
void CatchLevel::addWallToPosition(const engine::Vec2&, bool, bool) {}
void CatchLevel::addDoorToPosition(const engine::Vec2&) {}
void CatchLevel::addGroundBlockWithId(int, const engine::Vec2&, bool) {}
void CatchLevel::addGameElementWithType(int, const engine::Vec2&, float) {}
engine::Vec2 CatchLevel::surfacePointAtPosition(const engine::Vec2& position) { return position; }
float CatchLevel::surfaceAngleAtPosition(const engine::Vec2&) { return 0.0f; }
