// Until the level runtime is built, a level is its ground: one edge along the bottom border between the
// side borders, the zombies the definition places, and the counts the hunt's end reads.
#include "module/hunt/level/Level.h"

#include "module/data/InitialZombieInfo.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/SpawnPositionInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/level/LevelFixtureData.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/QVUtils.h"

#include <algorithm>

namespace {

/// The actor template of a spawn that carries no zombie record.
constexpr ActorTemplates kDefaultSpawnTemplate = static_cast<ActorTemplates>(11);

} // namespace

// The world may be gone by now (the scene deletes it first): the ground body is not touched.
Level::~Level() = default;

bool Level::initWithWorld(b2World* physicsWorld, const std::shared_ptr<MiddleGraphicsHolder>& middle,
                          const std::shared_ptr<LevelInfo>& info)
{
    if (!init() || !physicsWorld || !info)
        return false;
    world = physicsWorld;
    middleGraphics = middle;
    levelInfo = info;
    const float groundY = info->groundBlockHeight;
    leftBottom = {info->leftBorder, std::min(info->bottomBorder, groundY)};
    rightTop = {std::max(info->rightBorder, info->leftBorder + 1.0f), std::max(info->topBorder, groundY + 1.0f)};

    b2BodyDef def;
    groundBody = world->CreateBody(&def);
    b2EdgeShape edge;
    edge.SetTwoSided(Box2dHelper::toMeters(leftBottom.x, groundY), Box2dHelper::toMeters(rightTop.x, groundY));
    auto material = LevelFixtureData::createWithMaterial(LevelMaterialSoftGround);
    fixtureData.push_back(material);
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.friction = 0.8f;
    fixture.filter.categoryBits = hunt_filters::kGround.category;
    fixture.filter.maskBits = hunt_filters::kGround.mask;
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(material.get());
    groundBody->CreateFixture(&fixture);
    Box2dHelper::setBodyNode(groundBody, this);
    cameraFocusPoint = {(leftBottom.x + rightTop.x) * 0.5f, groundY};
    return true;
}

engine::Vec2 Level::playerStartingPosition() const
{
    const float groundY = levelInfo ? levelInfo->groundBlockHeight : 0.0f;
    return {leftBottom.x + 200.0f, groundY + 10.0f};
}

void Level::addPlayer(const std::shared_ptr<Player>& player, bool isFirst)
{
    if (!player)
        return;
    actors.insert(actors.begin(), player);
    if (isFirst)
        firstPlayer = player;
}

void Level::registerCamera(const std::shared_ptr<CameraHelper>& helper) { camera = helper; }

void Level::spawnInititalEnemies()
{
    if (!levelInfo)
        return;
    std::vector<std::pair<engine::Vec2, std::shared_ptr<ZombieInfoForGameplay>>> placed;
    for (const auto& initial : levelInfo->initialZombies)
        if (initial && initial->zombieInfo)
            placed.emplace_back(initial->position, initial->zombieInfo);
    const auto& listed = levelInfo->levelZombies;
    for (std::size_t i = 0; i < levelInfo->spawnPositions.size(); ++i) {
        const auto& position = levelInfo->spawnPositions[i];
        if (!position)
            continue;
        auto info = !listed.empty() ? listed[i % listed.size()] : nullptr;
        placed.emplace_back(position->position,
                            info ? info : ZombieInfoForGameplay::createWithZombieTemplate(kDefaultSpawnTemplate));
    }
    for (const auto& [position, info] : placed) {
        spawnData = ZombieSpawnInfo{};
        spawnData.position = {position.x, std::max(position.y, levelInfo->groundBlockHeight + 10.0f)};
        spawnData.zombieInfo = info;
        spawnData.spawnKind = -1;
        QVUtils::dispatchCustomEvent("EVENT_ZOMBIE_SPAWNED", &spawnData);
    }
}

void Level::spawnAllZombieFromSpawnPoint() {}
void Level::updateLayerPositionsWithRatio(const engine::Vec2&, const engine::Vec2&) {}
void Level::updateCameraPositionY(float, float) {}
void Level::updateClosestZombieSpawnIconStatus() {}
void Level::drawActionAreas(bool) {}
void Level::actorUsedEquipment(const std::shared_ptr<Actor>&, EquipmentIds) {}
void Level::makeAllZombieRunAwayAfterDelay(float) {}
void Level::makeAllZombieRunAway() { allRunAway = true; }
void Level::tutorialCharacterHidden() {}
void Level::gamePaused() {}
void Level::gameResumed() {}
void Level::updateDebugVariables() {}
void Level::gameEnded() {}
void Level::allZombiesLiftedToCage() {}

float Level::currentCatchPercentage() const
{
    return totalZombieCount > 0 ? 100.0f * static_cast<float>(caughtZombieCount) / static_cast<float>(totalZombieCount)
                                : 0.0f;
}

void Level::addExplosionAtPosition(const engine::Vec2& position, ExplosionType type)
{
    pendingExplosions.push_back({position, type});
}

void Level::createPossibleExplosionsAfterSolve()
{
    for (const auto& explosion : pendingExplosions)
        hunt_trace::note("explosion", QVUtils::sprintf("kind %d at (%.1f, %.1f)", static_cast<int>(explosion.type),
                                                       explosion.position.x, explosion.position.y));
    pendingExplosions.clear();
}

void Level::worldStepFinished()
{
    std::erase_if(actionAreas, [](const std::shared_ptr<LevelActionArea>& area) { return !area || area->isSpent; });
}

void Level::actionAreaHit(const std::shared_ptr<LevelActionArea>&, const std::shared_ptr<Actor>&) {}
void Level::allActionAreasTestedWithActor(const std::shared_ptr<Actor>&) {}
void Level::dropCoinAtPosition(const engine::Vec2&, int) {}
void Level::dropMachinePartAtPosition(const engine::Vec2&, int, int) {}
void Level::addPickableNetWithInfo(const std::shared_ptr<PickableItemsInfo>&, const engine::Vec2&, const b2Vec2&) {}
void Level::addPickableTranquilizerArrowWithInfo(const std::shared_ptr<PickableItemsInfo>&, const engine::Vec2&,
                                                 const b2Vec2&, float, bool) {}
void Level::addPickableFreezerAmmoWithInfo(const std::shared_ptr<PickableItemsInfo>&, const engine::Vec2&,
                                           const b2Vec2&, float, bool) {}
void Level::addPickableTeslaAmmoWithInfo(const std::shared_ptr<PickableItemsInfo>&, const engine::Vec2&, const b2Vec2&) {}
void Level::collectAllRemainingItemsToPlayer() {}
std::shared_ptr<engine::Node> Level::checkNearestElectrocuteTargetWithPosition(const engine::Vec2&) { return nullptr; }
void Level::tryToFindHomingTargetForBullet(const std::shared_ptr<Bullet>&) {}
void Level::registerFreezerGunBullet(const std::shared_ptr<Bullet>&) {}
void Level::freezerGunBulletRemoved(const std::shared_ptr<Bullet>&) {}
void Level::trapTriggered(const std::shared_ptr<Trap>&) {}
void Level::breakTrap(const std::shared_ptr<Trap>&) {}

void Level::removeActor(const std::shared_ptr<Actor>& actor)
{
    std::erase(actors, actor);
    std::erase_if(zombies, [&](const std::shared_ptr<Zombie>& zombie) { return zombie.get() == actor.get(); });
}

void Level::playerRemoved(bool) {}

void Level::zombieAdded(const std::shared_ptr<Zombie>& zombie)
{
    if (!zombie)
        return;
    actors.push_back(zombie);
    zombies.push_back(zombie);
    ++totalZombieCount;
    ++zombiesInPlayCount;
}

void Level::addActorToMaskedContainer(const std::shared_ptr<Actor>&) {}

void Level::zombieCaught(const std::shared_ptr<Actor>&)
{
    --zombiesInPlayCount;
}

void Level::zombiesCaught(const std::vector<std::weak_ptr<Actor>>&, CatchTypes, EquipmentIds) {}

void Level::zombieEscaped(const std::shared_ptr<ZombieInfoForGameplay>&)
{
    ++escapedZombieCount;
    --zombiesInPlayCount;
}

void Level::dummyZombieCaught() {}
void Level::makeWaterSplashToPosition(WaterSplashTypes, const engine::Vec2&, const b2Vec2&, bool) {}
void Level::bossGetHit(const std::shared_ptr<Zombie>&) {}

// The level runtime waits for its own work; these hooks do nothing.
void Level::actorUsedEquipment(const std::shared_ptr<Actor>&, EquipmentIds, float, float) {}
void Level::addZombieEscapePlace(int, const engine::Vec2&, bool) {}
void Level::customActionAreaHit(const std::shared_ptr<LevelActionArea>&, const std::shared_ptr<Actor>&) {}
void Level::customActionAreaHitEnded(const std::shared_ptr<LevelActionArea>&, const std::shared_ptr<Actor>&) {}
void Level::actionAreaHitEnded(const std::shared_ptr<LevelActionArea>&, const std::shared_ptr<Actor>&) {}
std::shared_ptr<LevelHazard> Level::addJellyFishHazardToPosition(const engine::Vec2&) { return nullptr; }
void Level::addLevelObjectsAndShipToLevel() {}
void Level::createWorld() {}
void Level::addCliffActionAreaToPosition(const engine::Vec2&, bool) {}
void Level::levelTick(float) {}
void Level::updateClosestActiveSpawnPointToPlayer() {}
void Level::addLevelEscapeActionAreaToPosition(const engine::Vec2&, bool) {}
void Level::actorEliminated(const std::shared_ptr<Actor>&) {}
void Level::updateZombieCounts() {}
void Level::zombieRushStarted() {}
void Level::customLevelObjectDestroyedWithId(int) {}
void Level::dropPlutoniumAtPosition(const engine::Vec2&) {}
