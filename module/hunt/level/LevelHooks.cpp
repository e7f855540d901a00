// Hooks of the level whose work belongs to sight lines, equipment, pickups, explosions and hazards. Until
// those are built they do the least their callers need.
#include "module/hunt/level/Level.h"

#include "module/hunt/scene/HuntTrace.h"
#include "module/util/QVUtils.h"

void Level::actorUsedEquipment(const std::shared_ptr<Actor>&, EquipmentIds, float, float) {}
void Level::actorUsedEquipment(const std::shared_ptr<Actor>&, EquipmentIds) {}
void Level::makeWaterSplashToPosition(WaterSplashTypes, const engine::Vec2&, const b2Vec2&, bool) {}
std::shared_ptr<LevelHazard> Level::addJellyFishHazardToPosition(const engine::Vec2&) { return nullptr; }
void Level::addLevelObjectsAndShipToLevel() {}
void Level::createWorld() {}
void Level::tutorialCharacterHidden() {}
void Level::updateDebugVariables() {}
void Level::zombiesCaught(const std::vector<std::weak_ptr<Actor>>&, CatchTypes, EquipmentIds) {}
void Level::allZombiesLiftedToCage() {}
void Level::updateLayerPositionsWithRatio(const engine::Vec2&, const engine::Vec2&) {}
void Level::gameEnded() {}
void Level::collectAllRemainingItemsToPlayer() {}
void Level::zombieRushStarted() {}
void Level::customLevelObjectDestroyedWithId(int) {}
void Level::dummyZombieCaught() {}
void Level::dropPlutoniumAtPosition(const engine::Vec2&) {}
void Level::checkHazardsToBeRemoved() {}
void Level::updateClosestZombiePlayerCanShoot() {}
bool Level::sendZombieVisibilityRayCastFromPosition(const engine::Vec2&, const std::shared_ptr<Zombie>&) { return false; }
bool Level::sendPlayerVisibilityRayCastFromPosition(const engine::Vec2&) { return false; }
std::shared_ptr<Bait> Level::closestBaitActorCanSeeAtPosition(const engine::Vec2&, bool, bool) { return nullptr; }
std::shared_ptr<Bait> Level::closestBaitActorCouldSeeAtPosition(const engine::Vec2&) { return nullptr; }
void Level::baitRemoved(const std::shared_ptr<Bait>&) {}
void Level::pickUpItem(const std::shared_ptr<engine::Node>&) {}
bool Level::canTrapMoveToTarget(const std::shared_ptr<Trap>&, const engine::Vec2&) { return false; }
void Level::dropCoinAtPosition(const engine::Vec2&, int) {}
void Level::dropMachinePartAtPosition(const engine::Vec2&, int, int) {}
void Level::addPickableNetWithInfo(const std::shared_ptr<PickableItemsInfo>&, const engine::Vec2&, const b2Vec2&) {}
void Level::addPickableTranquilizerArrowWithInfo(const std::shared_ptr<PickableItemsInfo>&, const engine::Vec2&,
                                                 const b2Vec2&, float, bool) {}
void Level::addPickableFreezerAmmoWithInfo(const std::shared_ptr<PickableItemsInfo>&, const engine::Vec2&,
                                           const b2Vec2&, float, bool) {}
void Level::addPickableTeslaAmmoWithInfo(const std::shared_ptr<PickableItemsInfo>&, const engine::Vec2&, const b2Vec2&) {}
std::shared_ptr<engine::Node> Level::checkNearestElectrocuteTargetWithPosition(const engine::Vec2&) { return nullptr; }
void Level::tryToFindHomingTargetForBullet(const std::shared_ptr<Bullet>&) {}
void Level::registerFreezerGunBullet(const std::shared_ptr<Bullet>&) {}
void Level::freezerGunBulletRemoved(const std::shared_ptr<Bullet>&) {}
void Level::trapTriggered(const std::shared_ptr<Trap>&) {}
void Level::breakTrap(const std::shared_ptr<Trap>&) {}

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
