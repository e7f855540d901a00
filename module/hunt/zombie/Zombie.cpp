// Until the zombie's behaviour and body types are built, a zombie is a humanoid standing where it spawned:
// the overrides hand over to the humanoid.
#include "module/hunt/zombie/Zombie.h"

#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/util/QVAllocator.h"

bool throwsWeaponAtPlayer = false;
float defaultTranquilizerRatio = 1.0f;

std::shared_ptr<Zombie> Zombie::createWithWorld(b2World* world, const engine::Vec2& position,
                                                const std::shared_ptr<ZombieInfoForGameplay>& info)
{
    if (!info)
        return nullptr;
    auto zombie = qv_engine_allocator<Zombie>::alloc();
    if (!zombie->initWithWorld(world, position, info))
        return nullptr;
    return zombie;
}

bool Zombie::initWithWorld(b2World* world, const engine::Vec2& position,
                           const std::shared_ptr<ZombieInfoForGameplay>& record)
{
    spawnPosition = position;
    directionStartX = progressCheckX = position.x;
    info = record;
    return Humanoid::initWithWorld(world, position, ActorKindZombie, info->actorTemplate, ActorSubTypeNone, 0.0f);
}

Zombie::~Zombie() = default;

bool Zombie::init()
{
    return Humanoid::init();
}

void Zombie::update(float dt)
{
    Humanoid::update(dt);
    frameCount += 1;
}

void Zombie::removeActorInstantly()
{
    Humanoid::removeActorInstantly();
}

void Zombie::touchedEscapeArea()
{
    if (isDead || isHarpooned || isCaught || escaped)
        return;
    escaped = true;
    removeActorInstantly();
}

void Zombie::actorDied()
{
    Humanoid::actorDied();
    isRegularZombie = false;
    isBossZombie = false;
}

void Zombie::wasStuckOnGroundWithHarpoon() { Humanoid::wasStuckOnGroundWithHarpoon(); }
void Zombie::linkedEquipmentWasMadeIneffective(EquipmentIds id) { Humanoid::linkedEquipmentWasMadeIneffective(id); }
void Zombie::updateMovingDirectionToRight(bool right) { Humanoid::updateMovingDirectionToRight(right); }
void Zombie::switchBodyToRagdollAndApplyRecentBulletForces()
{
    Humanoid::switchBodyToRagdollAndApplyRecentBulletForces();
}
void Zombie::electrocutingEnded() { Humanoid::electrocutingEnded(); }
bool Zombie::wasHitOnArmorWithBullet(const std::shared_ptr<Bullet>& bullet)
{
    return Humanoid::wasHitOnArmorWithBullet(bullet);
}
void Zombie::armorDamageDone(int amount) { Humanoid::armorDamageDone(amount); }
void Zombie::damageDone(int amount) { Humanoid::damageDone(amount); }
void Zombie::updateGroundRisePose(float step) { Humanoid::updateGroundRisePose(step); }
void Zombie::updateGroundHidePose(float step) { Humanoid::updateGroundHidePose(step); }
void Zombie::resetGroundLiftoffTimer() { Humanoid::resetGroundLiftoffTimer(); }
void Zombie::actorRisenFromTheGround() { Humanoid::actorRisenFromTheGround(); }
void Zombie::showLandingAnimation(float impact) { Humanoid::showLandingAnimation(impact); }
void Zombie::harpoonHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet, int mode)
{
    Humanoid::harpoonHitAtPosition(position, bullet, mode);
}
void Zombie::gameEnded()
{
    hidingPlaces.clear();
    landingPlaces.clear();
    roofAreas.clear();
    knownTraps.clear();
    Humanoid::gameEnded();
}
void Zombie::containerSwitched() { Humanoid::containerSwitched(); }
void Zombie::spawnFromGroundAtSpawnPoint(const std::shared_ptr<SpawnPoint>& spawnPoint)
{
    Humanoid::spawnFromGroundAtSpawnPoint(spawnPoint);
}
void Zombie::noiseHeardFromPosition(const engine::Vec2& position) { Humanoid::noiseHeardFromPosition(position); }
void Zombie::performMeleeAttack(int kind) { Humanoid::performMeleeAttack(kind); }
void Zombie::abortMeleeAttack() { Humanoid::abortMeleeAttack(); }
void Zombie::updateBaitOnGound(const std::shared_ptr<Bait>& bait) { Humanoid::updateBaitOnGound(bait); }
void Zombie::updateBaitOnGoundToNil() { Humanoid::updateBaitOnGoundToNil(); }
void Zombie::actorHarpooned() { Humanoid::actorHarpooned(); }
void Zombie::changeDefaultFace(FaceTypes face) { Humanoid::changeDefaultFace(face); }
void Zombie::makeFace(FaceTypes face) { Humanoid::makeFace(face); }
void Zombie::startHarpoonHitAnimation(int kind, bool fromRight, float strength)
{
    Humanoid::startHarpoonHitAnimation(kind, fromRight, strength);
}
void Zombie::catchOnNetOrTrap() { Humanoid::catchOnNetOrTrap(); }
void Zombie::stunEnded() { Humanoid::stunEnded(); }
void Zombie::disappearedToSpawnPosition(const std::shared_ptr<SpawnPoint>& spawnPoint)
{
    Humanoid::disappearedToSpawnPosition(spawnPoint);
}
// A zombie has no debug values of its own.
void Zombie::updateDebugVariables() {}
void Zombie::armorBroken() { Humanoid::armorBroken(); }
void Zombie::updateTweenAction(float value, const std::string& key) { Humanoid::updateTweenAction(value, key); }
void Zombie::wasHitToHead() { Humanoid::wasHitToHead(); }
std::shared_ptr<ChallengeIndicator> Zombie::giveChallengeIndicator() { return challengeIndicator; }
void Zombie::catchRegisteredtoShip() {}
void Zombie::switchToBallMode() { isInBallMode = true; }
void Zombie::switchFromBallMode() { isInBallMode = false; }
void Zombie::checkObjectsInsideMeleeAttackArea(int kind) { Humanoid::checkObjectsInsideMeleeAttackArea(kind); }
void Zombie::wasShotInHeadWithHarpoon() { Humanoid::wasShotInHeadWithHarpoon(); }
void Zombie::wasShotOnPermanentArmorWithHarpoon(const std::shared_ptr<Bullet>& bullet)
{
    Humanoid::wasShotOnPermanentArmorWithHarpoon(bullet);
}
void Zombie::linkHealthBar(const std::shared_ptr<HealthBar>& bar) { healthBar = bar; }

void Zombie::zombieTick(float) {}
void Zombie::zombieTickChristmas() {}
void Zombie::bossTick(float) {}
void Zombie::bossTickChritsmas(float) {}

void Zombie::addAnimalMount(const std::shared_ptr<LevelHazard>& hazard) { animalMount = hazard; }
void Zombie::addSplitZombie(const std::shared_ptr<Zombie>& zombie) { splitZombies.push_back(zombie); }
void Zombie::linkCatchIndicator(const std::shared_ptr<CatchIndicator>& indicator) { catchIndicator = indicator; }
void Zombie::removeArmorFromZombieInfo() {}
void Zombie::runAwayFromLevelWhenPossible() { runAwayFromLevel = true; }
void Zombie::mainZombieGetCaught() {}
