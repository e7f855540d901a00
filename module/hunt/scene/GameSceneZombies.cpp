// Zombies in the hunt scene. Until their scene work is built, a spawned zombie is made, placed in the middle
// layer and listed by the level.
#include "module/hunt/scene/GameScene.h"

#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/QVUtils.h"

namespace {

constexpr int kZombieZOrder = 11;
/// The zombie of a spawn that names none.
constexpr ActorTemplates kDefaultZombieTemplate = static_cast<ActorTemplates>(11);

} // namespace

void GameScene::handleZombieSpawn(void* spawnInfo)
{
    const auto* info = static_cast<const Level::ZombieSpawnInfo*>(spawnInfo);
    if (!info)
        return;
    std::shared_ptr<ZombieInfoForGameplay> record = info->spawnPoint ? info->spawnPoint->zombieInfo : info->zombieInfo;
    if (!record)
        record = ZombieInfoForGameplay::createWithZombieTemplate(kDefaultZombieTemplate);
    auto zombie = addZombieWithCoords(info->position, record);
    if (!zombie)
        return;
    if (info->spawnPoint && (info->spawnType == GroundSpawnTypeHole || info->spawnType == GroundSpawnTypeHatch)) {
        info->spawnPoint->isInUse = true;
        zombie->spawnFromGroundAtSpawnPoint(info->spawnPoint);
    }
    if (info->hasInitialSpeed)
        zombie->setSpeed(b2Vec2(info->initialSpeed.x, info->initialSpeed.y));
}

void GameScene::actorMadeNoise(void*) {}

std::shared_ptr<Zombie> GameScene::addZombieWithCoords(const engine::Vec2& position,
                                                       const std::shared_ptr<ZombieInfoForGameplay>& info)
{
    auto zombie = Zombie::createWithWorld(world, position, info);
    if (!zombie)
        return nullptr;
    middleGraphics->addBatchNodeItem(zombie, kZombieZOrder);
    level->zombieAdded(zombie);
    hunt_trace::note("spawn", QVUtils::sprintf("actor %d, template %d at (%.1f, %.1f)", zombie->actorNumber,
                                               static_cast<int>(info->actorTemplate), position.x, position.y));
    return zombie;
}

void GameScene::switchActorContainer(void*) {}
