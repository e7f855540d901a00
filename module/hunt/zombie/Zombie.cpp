// Until the zombie's behaviour and body types are built, a zombie is a humanoid standing where it spawned.
#include "module/hunt/zombie/Zombie.h"

#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/util/QVAllocator.h"

std::shared_ptr<Zombie> Zombie::createWithWorld(b2World* world, const engine::Vec2& position,
                                                const std::shared_ptr<ZombieInfoForGameplay>& info)
{
    if (!info)
        return nullptr;
    auto zombie = qv_engine_allocator<Zombie>::alloc();
    zombie->zombieInfo = info;
    if (!zombie->initWithWorld(world, position, ActorKindZombie, info->actorTemplate, ActorSubTypeNone, 0.0f))
        return nullptr;
    return zombie;
}

bool Zombie::init()
{
    return Humanoid::init();
}

void Zombie::update(float dt)
{
    Humanoid::update(dt);
}

void Zombie::removeActorInstantly()
{
    Humanoid::removeActorInstantly();
}

void Zombie::touchedEscapeArea()
{
    if (isDead || isHarpooned || isCaught || hasEscaped)
        return;
    hasEscaped = true;
    removeActorInstantly();
}

void Zombie::catchRegisteredtoShip() {}
void Zombie::switchToBallMode() { isInBallMode = true; }
void Zombie::switchFromBallMode() { isInBallMode = false; }
void Zombie::addAnimalMount(const std::shared_ptr<LevelHazard>& hazard) { animalMount = hazard; }
void Zombie::addSplitZombie(const std::shared_ptr<Zombie>& zombie) { splitZombies.push_back(zombie); }
void Zombie::linkCatchIndicator(const std::shared_ptr<CatchIndicator>& indicator) { catchIndicator = indicator; }
void Zombie::linkHealthBar(const std::shared_ptr<HealthBar>& bar) { healthBar = bar; }
void Zombie::removeArmorFromZombieInfo() {}
void Zombie::runAwayFromLevelWhenPossible() { runsAwayWhenPossible = true; }
void Zombie::mainZombieGetCaught() {}
