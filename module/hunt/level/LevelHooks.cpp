// The base level's hooks that do nothing: a theme level overrides those it uses, and the callers need nothing back
// (the jellyfish hook answers with no hazard).
#include "module/hunt/level/Level.h"

#include "module/hunt/scene/HuntTrace.h"
#include "module/util/QVUtils.h"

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
void Level::zombieRushStarted() {}
void Level::customLevelObjectDestroyedWithId(int) {}
void Level::dummyZombieCaught() {}
void Level::dropPlutoniumAtPosition(const engine::Vec2&) {}
