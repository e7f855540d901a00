// Enemy spawning and actor bookkeeping: the timed spawner, zombies joining and leaving the level, escapes,
// the boss and home-defence counts, and the run-away at the end of a hunt.
#include "module/hunt/level/Level.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/effects/MaskedActorContainer.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/level/SharedLists.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundEmitter.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kSpawnPointZOrder = 6;
/// A hole this close to the player stays shut.
constexpr float kSpawnPlayerDistance = 70.0f;


} // namespace

// Each call counts down one tick, and when the count runs out at most one hole is chosen to open.
// The next wait is drawn between one and three times the tuned base, so a base of 60 gives 60 to
// 180 calls.
void Level::enemySpawnScheduler()
{
    if (spawnPoints.empty())
        return;
    if (--spawnTickCountdown > 0)
        return;
    // Reset before the tests below, so a blocked spawner keeps its random rhythm.
    spawnTickCountdown = static_cast<int32_t>(
        std::lround(DebugVariables::sharedVariables()->spawnIntervalBase * (1.0f + 2.0f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f))));
    if (!spawningEnabled)
        return;
    // Zombies come only for bait on the ground, except during the run-away, when holes open
    // without it.
    if (baitsOnGround.empty() && !allRunAway)
        return;
    // Zombies whose holes are still opening count towards the limit too; otherwise several could
    // be started during the delay and overshoot it.
    if (zombiesAwaitingSpawn + static_cast<int32_t>(zombies.size()) >= DebugVariables::sharedVariables()->maxZombiesOnLevel)
        return;
    const auto player = getPlayer1();
    std::vector<std::shared_ptr<SpawnPoint>> candidates;
    for (const auto& point : spawnPoints) {
        if (!point || !point->fullyRisen)
            continue;
        // Without a player this is false, so no hole qualifies unless the run-away is on.
        const bool awayFromPlayer = player && point->spawnPosition.distance(player->getPosition()) > kSpawnPlayerDistance;
        if ((point->seesBait && awayFromPlayer) || allRunAway)
            candidates.push_back(point);
    }
    if (candidates.empty())
        return;
    const float n = static_cast<float>(candidates.size());
    // Taking a little off n keeps a draw of exactly 1 inside the list: with three candidates it
    // gives 2.9999, so index 2. The min below guards the same bound should rounding lose that
    // small difference.
    const auto index = static_cast<std::size_t>(std::floor(VorbelMathUtil::randomFloatFrom(0.0f, 1.0f) * (n - 0.0001f)));
    scheduleSpawnFromPoint(candidates[std::min(index, candidates.size() - 1)]);
}

// Opens the hole now and lets the zombie out when the opening animation's delay is over. The count
// raised here is lowered again in spawnZombieFromSpawnPoint, so the two must stay paired.
void Level::scheduleSpawnFromPoint(const std::shared_ptr<SpawnPoint>& point)
{
    ++zombiesAwaitingSpawn;
    point->startSpawningZombie();
    // The callback holds its own shared pointer, so the hole stays alive through the delay even if
    // it leaves spawnPoints meanwhile.
    runAction(engine::Sequence::create(engine::DelayTime::create(point->spawnAnimationDelay()),
                                       engine::CallFunc::create([this, point] { spawnZombieFromSpawnPoint(point); })));
    zombieSpawned();
}

void Level::spawnZombieFromSpawnPoint(const std::shared_ptr<SpawnPoint>& point)
{
    if (!point)
        return;
    // The event carries a pointer to this one shared record, so it has to be filled before the
    // dispatch. The next spawn overwrites it; a listener that needs the values later must copy
    // them.
    spawnData.position = point->spawnPosition;
    spawnData.spawnType = point->groundSpawnType;
    spawnData.spawnPoint = point;
    QVUtils::dispatchCustomEvent("EVENT_ZOMBIE_SPAWNED", &spawnData);
    point->active = false;
    // Lowered only after the dispatch, so the pending zombie still holds its place under the limit
    // while the event is sent out.
    --zombiesAwaitingSpawn;
}

void Level::spawnAllZombieFromSpawnPoint()
{
    // Walks a copy, so a change to spawnPoints during the loop cannot invalidate the iteration.
    // Every active hole opens at once, without the scheduler's tests for bait, player distance or
    // the zombie limit.
    for (const auto& point : std::vector<std::shared_ptr<SpawnPoint>>(spawnPoints))
        if (point && point->active)
            scheduleSpawnFromPoint(point);
}

std::shared_ptr<SpawnPoint> Level::addEnemyGroundSpawnPointAtPosition(const engine::Vec2& position, bool active,
                                                                      bool deepHole,
                                                                      const std::shared_ptr<MaskedActorContainer>& container,
                                                                      GroundSpawnTypes type)
{
    // The last argument marks a hole under water: the level must have water and the hole must lie
    // below its surface.
    auto point = SpawnPoint::createWithPosition(position, type, hasWater && position.y < waterLevel);
    if (!point)
        return nullptr;
    if (const auto middle = getGameBatchNode())
        middle->addBatchNodeItem(point, kSpawnPointZOrder);
    point->setPosition(position);
    point->isDeepHole = deepHole;
    point->headContainer = container;
    point->active = active;
    if (active)
        point->enableSpawnPoint();
    else
        point->disableSpawnPoint();
    spawnPoints.push_back(point);
    return point;
}

// Enters the zombie in both lists, since general code walks actors while aiming and the spawn
// limit walk zombies. The traps and escape places given here are the ones removeActor clears
// again.
void Level::zombieAdded(const std::shared_ptr<Zombie>& zombie)
{
    if (!zombie)
        return;
    actors.push_back(zombie);
    zombies.push_back(zombie);
    zombie->knownTraps = traps;
    zombie->hidingPlaces = zombieEscapePlaces;
    zombie->landingPlaces = roofEscapePoints;
    zombie->roofAreas = roofLandingAreas;
    updateClosestZombieSpawnIconStatus();
}

// Takes the actor out of the lists and drops the level's references to it as a target, so that
// nothing here goes on aiming at or chasing an actor that has left.
void Level::removeActor(const std::shared_ptr<Actor>& actor)
{
    if (!actor)
        return;
    shared_lists::eraseFirst(actors, actor.get());
    forgetAsHomingTarget(actor.get());
    // Hit flashes following the actor stop following it before it goes.
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->actorRemoved(actor);
    if (auto* zombie = dynamic_cast<Zombie*>(actor.get())) {
        shared_lists::eraseFirst(zombies, zombie);
        zombie->knownTraps.clear();
        zombie->hidingPlaces.clear();
        zombie->landingPlaces.clear();
        zombie->roofAreas.clear();
        if (closestShootableZombie.get() == zombie)
            closestShootableZombie.reset();
        // Must come after the zombie has left the list, or the search could choose it again. It
        // also replaces the target position the player still holds.
        updateClosestZombiePlayerCanShoot();
    }
    if (dynamic_cast<Player*>(actor.get())) {
        if (firstPlayer.lock() == actor)
            firstPlayer.reset();
        if (player2.lock() == actor)
            player2.reset();
        // Actors that had this player as their nearest enemy let go of it and are free to take
        // another.
        for (const auto& other : actors)
            if (other && other->getNearestEnemyActor() == actor)
                other->nearestEnemy.reset();
    }
}

// In a wave hunt an escape costs home durability, 3 for an elite and 1 for any other or for
// missing info, and never goes below 0: an elite escaping at 2 leaves 0. Other hunts refresh the
// zombie counts instead.
void Level::zombieEscaped(const std::shared_ptr<ZombieInfoForGameplay>& info)
{
    ++escapedZombieCount;
    --zombiesInPlayCount;
    if (GameState::sharedState()->zombieWaveHunt) {
        homeDurability = std::max(0, homeDurability - (info && info->isElite ? 3 : 1));
        updateHomelandDurability();
    } else {
        updateZombieCounts();
    }
}

void Level::updateHomelandDurability()
{
    if (const auto input = hud())
        input->updateHomelandDurability(homeDurability);
}

void Level::bossGetHit(Zombie* boss)
{
    if (!boss)
        return;
    // The health shown is updated on every hit, before the tests that decide whether the battle is
    // over, so the final blow reaches the display too.
    bossHealth = boss->hitPoints;
    bossMaxHealth = boss->maxHitPoints;
    updateBossHealth();
    // A split boss's pieces do not end the battle; the boss itself does once it has no hit points left.
    if (GameState::sharedState()->zombieWaveHunt || !boss->info || boss->spawnedBySplit || boss->hitPoints > 0)
        return;
    if (const auto input = hud()) {
        input->stopBossBattleTimeCount();
        input->getBossZombieId(static_cast<int>(boss->info->zombieId));
    }
}

void Level::updateBossHealth()
{
    if (const auto input = hud())
        input->updateBossHealth(bossHealth, bossMaxHealth);
}

void Level::updateMysteriousZombiePosition()
{
    const auto input = hud();
    if (!input)
        return;
    float ratio = 1.0f;
    // Progress follows the first zombie in the list, from 4300 past the left border to 700 before
    // the right one. With borders at 0 and 10000 the stretch is 4300 to 9300, so x = 6800 gives
    // 0.5. With no zombie or no level info the ratio stays 1.
    if (!zombies.empty() && zombies.front() && levelInfo) {
        const float start = levelInfo->leftBorder + 4300.0f;
        const float end = levelInfo->rightBorder - 700.0f;
        // A level whose stretch has no length has no progress to show: the zombie counts as through.
        ratio = end != start ? std::clamp((zombies.front()->getPositionX() - start) / (end - start), 0.0f, 1.0f) : 1.0f;
    }
    input->updateMysteriousPosition(ratio);
}

void Level::makeAllZombieRunAwayAfterDelay(float seconds)
{
    // The first call wins: a later one changes nothing, even if it asks for a shorter delay.
    if (runAwayScheduled)
        return;
    runAwayScheduled = true;
    schedule([this](float) { makeAllZombieRunAway(); }, seconds, "intervalled_zombie_run_away");
}

void Level::makeAllZombieRunAway()
{
    if (allRunAway)
        return;
    // A direct call can come before the timer, so the timer is removed under the same key it was
    // scheduled with.
    unschedule("intervalled_zombie_run_away");
    // From here on the spawner also opens holes without bait or distance to the player. Only
    // zombies already in the list are told to run below.
    allRunAway = true;
    for (const auto& zombie : zombies)
        if (zombie)
            zombie->runAwayFromLevelWhenPossible();
}

std::shared_ptr<SoundEmitter> Level::createSoundEmitterToPosition(const engine::Vec2& position, const std::string& file,
                                                                  float volume, float range, float fade, bool flag)
{
    auto emitter = SoundEmitter::createWithSoundFileName(file, volume, range, fade, flag ? 1 : 0);
    if (!emitter)
        return nullptr;
    emitter->setPosition(position);
    addChild(emitter.get());
    // The level also keeps the emitter in its own list, beside having it as a child node.
    soundEmitters.push_back(emitter);
    return emitter;
}

void Level::addActorToMaskedContainer(const std::shared_ptr<Actor>& actor)
{
    // Into its hole's container, cut at the hole's surface line; an actor without a hole goes nowhere here.
    if (!actor || !actor->spawnPoint || !actor->spawnPoint->headContainer)
        return;
    actor->spawnPoint->headContainer->addChild(actor.get());
}
