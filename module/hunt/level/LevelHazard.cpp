#include "module/hunt/level/LevelHazard.h"

#include "module/hunt/zombie/Zombie.h"

void LevelHazard::putZombieOnBack(const std::shared_ptr<Zombie>& zombie) { rider = zombie; }
void LevelHazard::playDeathSound() {}
void LevelHazard::gotHitByHarpoonAtWorldPosition(const engine::Vec2&) {}
void LevelHazard::hazardScared() {}
