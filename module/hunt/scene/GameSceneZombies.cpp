// Zombies in the hunt scene: every zombie of a hunt is made here, listed by the level and wired to the scene
// through its own numbered events; the scene answers them (throws, noise, boss skills and splits, HUD moods).
#include "module/hunt/scene/GameScene.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/DataNode.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <cmath>
#include <functional>

namespace {

// Children of the middle layer with a higher number are drawn in front: the rider (11) sits
// between its mount (10) and the mount's front sprite (12), and a caught zombie at 7 falls behind
// all three. Changing one number alone can break that order.
constexpr int kZombieZOrder = 11;
constexpr int kCaughtZombieZOrder = 7;
constexpr int kMountZOrder = 10;
constexpr int kMountFrontZOrder = 12;
/// The riders' templates: on a wolf, on a shark, on the boss wolf, on the boss shark, on the mysterious beast.
constexpr int kWolfRider = 30;
constexpr int kSharkRider = 40;
constexpr int kBossWolfRider = 55;
constexpr int kBossSharkRider = 65;
constexpr int kMysteriousRider = 105;
/// The zombie of a spawn that names none.
constexpr ActorTemplates kDefaultZombieTemplate = static_cast<ActorTemplates>(11);

/// Elites run the boss behaviour and send its hit event, so the scene wires them as bosses.
bool isBossInfo(const ZombieInfoForGameplay& info)
{
    return info.isBoss || info.isElite;
}

// lrand48 yields 0 to 2147483647, so the quotient in double stays below 1, but narrowing to float
// can round the largest draws up to exactly 1.0. Don't use the result to index an array without a
// clamp.
float randomUnit()
{
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}

/// The kinds with a throw of their own; every other kind is thrown as dynamite.
bool throwsDynamite(int kind)
{
    // Keep this list in step with the cases in zombieThrewWeapon. A kind that has its own case
    // there but is absent here would use up a random draw for a throw type it ignores; one listed
    // here without a case there would fly as dynamite with type 0.
    switch (kind) {
    case ThrownWeaponHammer:
    case ThrownWeaponSnowball:
    case ThrownWeaponSilverware:
    case ThrownWeaponMine:
    case ThrownWeaponJellyfish:
    case ThrownWeaponBubble:
    case ThrownWeaponThunder:
    case ThrownWeaponSoundWave:
    case ThrownWeaponSoundWaveSecond:
    case ThrownWeaponMissile:
    case ThrownWeaponMineSecond:
        return false;
    default:
        return true;
    }
}

} // namespace

// Builds a zombie, puts it in the middle layer and the level, then wires its events, mount, bait,
// icon and health bar. The world, level and both graphics holders must exist before the call.
// Returns null when there is no info or creation fails, and callers test for that before they
// touch the zombie.
std::shared_ptr<Zombie> GameScene::addZombieWithCoords(const engine::Vec2& position,
                                                       const std::shared_ptr<ZombieInfoForGameplay>& info)
{
    if (!info)
        return nullptr;
    // The override rewrites the record in place, keeping its features and armour but setting both
    // levels to 0. The record is shared, so one that came from a spawn point stays changed there.
    // It has to run before creation and before the boss test below, since both read the record.
    if (const int forced = DebugVariables::sharedVariables()->forcedZombieTemplate; forced != 0)
        info->updateInfoWithZombieTemplate(static_cast<ActorTemplates>(forced), info->specialFeature, info->secondSpecialFeature,
                                           info->armorType, static_cast<ZombieDifficyltyLevel>(0), static_cast<ZombieHealthLevel>(0));
    auto zombie = Zombie::createWithWorld(world, position, info);
    if (!zombie)
        return nullptr;
    zombie->knownSpawnPoints = level->spawnPoints;
    middleGraphics->addBatchNodeItem(zombie, kZombieZOrder);
    zombie->setPosition(position);
    level->zombieAdded(zombie);

    // The handlers are stored on the zombie itself, so they capture a plain pointer: a shared one
    // would let the zombie keep itself alive through its own listeners. Where a callee needs
    // ownership, sharedSelf supplies it when the event fires.
    Zombie* raw = zombie.get();
    // The event name is built from the zombie and the word, so the same word on two zombies
    // reaches separate handlers. The list passed as the first argument decides who holds the
    // listener: the zombie or the scene.
    auto listen = [&](auto& into, const char* word, std::function<void(engine::EventCustom*)> handler) {
        into.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(zombie->eventName(word), std::move(handler)));
    };
    auto& own = zombie->attachedListeners;
    listen(own, "THROW_WEAPON", [this](engine::EventCustom* event) { zombieThrewWeapon(event->getUserData()); });
    // The controls are looked up when the event fires, not when it is wired, so a zombie may be
    // added before the controls exist or outlive them.
    listen(own, "GOT_SCARED", [this, raw](engine::EventCustom*) {
        if (controls)
            controls->zombieGotScared(std::static_pointer_cast<Zombie>(raw->sharedSelf()));
    });
    listen(own, "WAR_LIKE", [this, raw](engine::EventCustom*) {
        if (controls)
            controls->zombieWarlike(std::static_pointer_cast<Zombie>(raw->sharedSelf()));
    });
    listen(own, "BACK_TO_NORMAL", [this, raw](engine::EventCustom*) {
        if (controls)
            controls->zombieBackToNormal(std::static_pointer_cast<Zombie>(raw->sharedSelf()));
    });
    listen(own, "EVENT_SWITCH_CONTAINER", [this](engine::EventCustom* event) { handleSwitchActorContainer(event->getUserData()); });
    listen(own, "MADE_NOISE", [this](engine::EventCustom* event) { actorMadeNoise(event->getUserData()); });
    if (isBossInfo(*info)) {
        // One skill pair per boss, chosen by its id; the same two words mean a different skill for each.
        auto pair = [&](const char* start, const char* end, void (Controls::*onHud)(), void (Controls::*offHud)(),
                        void (Player::*onPlayer)(), void (Player::*offPlayer)()) {
            // The member pointers are captured by value because the parameters of pair are gone by
            // the time the event arrives. HUD and player are tested separately, so either can
            // react without the other.
            listen(own, start, [this, onHud, onPlayer](engine::EventCustom*) {
                if (controls)
                    (controls.get()->*onHud)();
                if (player)
                    (player.get()->*onPlayer)();
            });
            listen(own, end, [this, offHud, offPlayer](engine::EventCustom*) {
                if (controls)
                    (controls.get()->*offHud)();
                if (player)
                    (player.get()->*offPlayer)();
            });
        };
        // Ids 920, 900 and 521 share the THREAT words but get different reactions, and 960 gets no
        // pair at all. Any other boss or elite falls through to the seal pair, so a new id with a
        // skill of its own needs a branch before the last else.
        const int id = static_cast<int>(info->zombieId);
        if (id == 920)
            pair("THREAT_PLAYER", "THREAT_OVER", &Controls::zombiePressurePlayer, &Controls::zombiePressureOver,
                 &Player::zombiePressurePlayer, &Player::zombiePressureOver);
        else if (id == 900)
            pair("THREAT_PLAYER", "THREAT_OVER", &Controls::zombieConfusedPlayer, &Controls::zombieConfusedOver,
                 &Player::zombieConfusedPlayer, &Player::zombieConfusedOver);
        else if (id == 521)
            pair("THREAT_PLAYER", "THREAT_OVER", &Controls::zombieThreatPlayer, &Controls::zombieThreatOver,
                 &Player::showThreatIcon, &Player::hideThreatIcon);
        else if (id == 960)
            listen(own, "EVENT_ZOMBIE_JELLYFISH_HARPOOON", [this](engine::EventCustom* event) {
                // This word is listened to again below for every zombie, so one event from id 960
                // both leaves a starfish and adds a little jellyfish boss. Here an event without a
                // position is ignored.
                if (const auto* at = static_cast<const engine::Vec2*>(event->getUserData()))
                    addStarfishLeftByBoss(*at);
            });
        else
            pair("SEAL_PLAYER", "SEAL_OVER", &Controls::zombieSealPlayer, &Controls::zombieSealOver, &Player::showSealIcon,
                 &Player::hideSealIcon);
        listen(own, "BOSS_GET_HIT", [this, raw](engine::EventCustom*) { bossGetHit(raw); });
        listen(own, "BOSS_SPLIT", [this, raw](engine::EventCustom*) { bossSplit(raw); });
        // A summon takes the same path as a split: both add one zombie chosen by the boss's
        // template.
        listen(own, "BOSS_SUMMON", [this, raw](engine::EventCustom*) { bossSplit(raw); });
        // Called directly, without a hit, so the level learns of the boss as soon as it is wired
        // and not only at its first BOSS_GET_HIT.
        level->bossGetHit(raw);
    }
    // Used by the harpoon handlers below: an event without user data gives a default position, and
    // the little boss is still requested there.
    auto positionOf = [](engine::EventCustom* event) {
        const auto* at = static_cast<const engine::Vec2*>(event->getUserData());
        return at ? *at : engine::Vec2{};
    };
    // This listener and the three harpoon ones go into the scene's list instead of the zombie's.
    // Their handlers capture the scene and not the zombie, so they don't rely on it still being
    // alive.
    listen(sceneListeners, "HIT_SURFBOARD", [this](engine::EventCustom* event) {
        if (const auto* kind = static_cast<const int*>(event->getUserData()))
            surfboardGetHit(*kind);
    });
    // The odd spelling is part of the event name. Listener and sender must use the same word
    // letter for letter, so correcting it on one side alone would silence the event.
    listen(sceneListeners, "EVENT_ZOMBIE_WOLF_HARPOOON", [this, positionOf](engine::EventCustom* event) { zombieWolfHarpoon(positionOf(event)); });
    listen(sceneListeners, "EVENT_ZOMBIE_OWL_HARPOOON", [this, positionOf](engine::EventCustom* event) { zombieOwlHarpoon(positionOf(event)); });
    listen(sceneListeners, "EVENT_ZOMBIE_JELLYFISH_HARPOOON",
           [this, positionOf](engine::EventCustom* event) { zomebieJellyFishHarpoon(positionOf(event)); });
    listen(own, "BOSS_VIEW", [this](engine::EventCustom*) { level->showViewlayer(); });
    listen(own, "BOSS_VIEW_OVER", [this](engine::EventCustom*) { level->hideViewlayer(); });
    addAnimalMountForZombie(zombie, position);

    // The nearest bait in play, the first of equally near ones.
    std::shared_ptr<Bait> nearest;
    // Also the limit of the search: a bait at this distance or farther is never chosen, and the
    // zombie is then told of none. With baits at 300, 120 and 120, the second is kept, because the
    // third is not strictly nearer.
    float best = 50000.0f;
    for (const auto& bait : level->baitsOnGround) {
        if (!bait)
            continue;
        const float distance = bait->getPosition().distance(zombie->getPosition());
        if (distance < best) {
            best = distance;
            nearest = bait;
        }
    }
    if (nearest)
        zombie->updateBaitOnGound(nearest);
    // Dummies get no icon, but the health bar below is requested for them as well.
    if (!zombie->isDummy && player)
        if (const auto input = player->getControls())
            input->createZombieIconForZombie(zombie);
    if (const auto bar = frontGraphics->addHealthBar())
        zombie->linkHealthBar(bar);
    hunt_trace::note("spawn", QVUtils::sprintf("actor %d, template %d at (%.1f, %.1f), armour %d", zombie->actorNumber,
                                               static_cast<int>(info->actorTemplate), position.x, position.y,
                                               static_cast<int>(info->armorType)));
    return zombie;
}

// Handles a spawn request: picks a record, has addZombieWithCoords build the zombie, then applies
// what depends on how it enters. Later steps may override earlier ones, so their order matters.
void GameScene::handleZombieSpawn(void* spawnInfo)
{
    const auto* spawn = static_cast<const Level::ZombieSpawnInfo*>(spawnInfo);
    if (!spawn)
        return;
    // The spawn point's record wins, then the one in the request, then a new default record. A
    // spawn point without a record therefore doesn't block the request's own.
    std::shared_ptr<ZombieInfoForGameplay> record = spawn->spawnPoint ? spawn->spawnPoint->zombieInfo : nullptr;
    if (!record)
        record = spawn->zombieInfo;
    if (!record)
        record = ZombieInfoForGameplay::createWithZombieTemplate(kDefaultZombieTemplate);
    auto zombie = addZombieWithCoords(spawn->position, record);
    if (!zombie)
        return;
    if (spawn->spawnPoint) {
        // Out of a spawn point: it waits there until the player comes near.
        zombie->spawnedByEvent = true;
        zombie->spawnPoint = spawn->spawnPoint;
        // Marked only once the zombie exists: a failed creation has already returned and leaves
        // the spawn point unclaimed.
        spawn->spawnPoint->isInUse = true;
    }
    if (zombie->isDummy) {
        // A practice dummy stands still with its lowest point on the spawn position.
        zombie->updateMovingDirectionInstantlyToRight(false);
        // lowestPointY is measured from the zombie's position. With a spawn at y 100 and a lowest
        // point of -40, the zombie moves to 140, which puts that point at 100.
        zombie->teleportToPosition({zombie->getPositionX(), zombie->getPositionY() - zombie->lowestPointY});
        // A static body is not moved by gravity or collisions. The torso body is fetched
        // separately and needs the same change. Box2D refuses a type change while the world is
        // stepping, so this must run outside a step.
        if (zombie->mainBody)
            zombie->mainBody->SetType(b2_staticBody);
        if (b2Body* torso = zombie->currentTorsoBody())
            torso->SetType(b2_staticBody);
    }
    if (spawn->hasInitialSpeed) {
        zombie->setSpeed(b2Vec2(spawn->initialSpeed.x, spawn->initialSpeed.y));
        // Facing follows the horizontal speed: (-3, 5) turns the zombie left, while (0, 5) leaves
        // its direction as it was.
        if (spawn->initialSpeed.x > 0.0f)
            zombie->updateMovingDirectionInstantlyToRight(true);
        else if (spawn->initialSpeed.x < 0.0f)
            zombie->updateMovingDirectionInstantlyToRight(false);
    }
    if (spawn->spawnType == 3) {
        zombie->spawnFromBackground();
    } else if (spawn->spawnType == GroundSpawnTypeHole || spawn->spawnType == GroundSpawnTypeHatch) {
        // The new zombie sits in the middle layer, so this first switch takes it into the masked
        // container before it starts to emerge. Called on an actor already masked, it would do the
        // reverse.
        switchActorContainer(zombie);
        if (spawn->spawnPoint) {
            // Runs after the initial speed was applied, so the spawn point's facing wins over the
            // one taken from the speed.
            zombie->updateMovingDirectionInstantlyToRight(spawn->spawnPoint->facingRight);
            zombie->spawnFromGroundAtSpawnPoint(spawn->spawnPoint);
        }
    }
    // The level may already be in its run-away state when this zombie arrives, so a latecomer has
    // to be told on its own.
    if (level->allRunAway)
        zombie->runAwayFromLevelWhenPossible();
}

// A toggle, not a setter: each call moves the actor to the other side according to
// isInMaskedContainer, and two calls bring it back. Callers must know which side the actor is on.
void GameScene::switchActorContainer(const std::shared_ptr<Actor>& actor)
{
    if (!actor)
        return;
    // Holds the actor while it has no parent. The argument is only a reference, so detaching could
    // otherwise release the last owner halfway through the move.
    auto keep = actor;
    if (actor->isInMaskedContainer) {
        actor->isInMaskedContainer = false;
        // A node can have one parent at a time, so it is detached before being added again.
        // Passing false keeps its running actions and callbacks through the move.
        if (actor->getParent())
            actor->removeFromParentAndCleanup(false);
        middleGraphics->addBatchNodeItem(actor, actor->isCaughtOnNetOrTrap ? kCaughtZombieZOrder : kZombieZOrder);
    } else {
        // The flag is set even if the fallback below leaves the actor in the middle layer. The
        // next switch then still takes the way out and restores the z order.
        actor->isInMaskedContainer = true;
        if (actor->getParent())
            actor->removeFromParentAndCleanup(false);
        // A zombie swallowed by a bottom fish hands over the fish's own container for this switch.
        const auto* zombie = dynamic_cast<const Zombie*>(actor.get());
        if (zombie && zombie->handOverContainer)
            zombie->handOverContainer->addChild(actor.get());
        else
            level->addActorToMaskedContainer(actor);
        // Without a container of its own the actor stays in the middle layer.
        if (!actor->getParent())
            middleGraphics->addBatchNodeItem(actor, kZombieZOrder);
    }
    // Told last, in both directions, when the flag and the parent have already changed.
    actor->containerSwitched();
}

void GameScene::handleSwitchActorContainer(void* actorData)
{
    if (const auto* data = static_cast<const Actor::ActorData*>(actorData))
        switchActorContainer(data->actor);
}

// Turns a THROW_WEAPON event into a projectile in the level. The throw info carries both the kind
// and the starting point; the target comes from the enemy position the thrower has stored.
void GameScene::zombieThrewWeapon(void* thrownData)
{
    const auto* thrown = static_cast<const Zombie::ThrownData*>(thrownData);
    if (!thrown || !thrown->zombie || !thrown->throwInfo)
        return;
    const Zombie& thrower = *thrown->zombie;
    const engine::Vec2 start = thrown->throwInfo->point(0);
    const int kind = thrown->throwInfo->intValue();
    // Raises the aim from the enemy's position to torso height; without a player nothing is added.
    const float torso = player ? player->torsoHeight : 0.0f;
    const engine::Vec2 target{thrower.nearestEnemyPosition.x, thrower.nearestEnemyPosition.y + torso};
    // Only dynamite flies by a throw type; the other kinds must not take its draw from the shared generator.
    int throwType = 0;
    if (throwsDynamite(kind) && !thrower.fixedDynamiteThrow && player) {
        const float d = thrower.getPosition().distance(player->getPosition());
        // Beyond 250 gives type 1 and under 100 gives type 4. In between, both limits included, a
        // draw picks 2 or 3. So 300 gives 1, 80 gives 4 and 150 gives either 2 or 3. A thrower
        // with a fixed throw, or a scene without a player, keeps type 0.
        throwType = d > 250.0f ? 1 : d < 100.0f ? 4 : (randomUnit() < 0.5f ? 2 : 3);
    }
    hunt_trace::note("throw", QVUtils::sprintf("actor %d, kind %d from (%.0f, %.0f) to (%.0f, %.0f), type %d", thrower.actorNumber,
                                               kind, start.x, start.y, target.x, target.y, throwType));
    if (!level)
        return;
    const auto& sprite = thrown->weaponSprite;
    const auto speed = static_cast<ZombieWeaponThrowSpeed>(thrower.weaponThrowSpeed);
    const int templ = static_cast<int>(thrower.actorTemplate);
    switch (kind) {
    case ThrownWeaponHammer: level->addThrownHammerWithWeaponSprite(sprite, start, target, speed); break;
    case ThrownWeaponSnowball: level->addThrownSnowballWithWeaponSprite(sprite, start, target, speed); break;
    case ThrownWeaponSilverware: level->addThrownSilverwareWithWeaponSprite(sprite, start, target, speed); break;
    case ThrownWeaponMine: level->addThrownMinesWithWeaponSprite(sprite, start, target, speed, ThrownWeaponMine); break;
    case ThrownWeaponJellyfish: level->addThrownJellyFish(start, target); break;
    case ThrownWeaponBubble:
        // Template 79, which bossSplit gives to most splits, throws with 2 and true; 66 throws
        // with 5 and true; every other thrower uses 1 and false.
        level->addThrownBubble(start, target, templ == 79 ? 2 : templ == 66 ? 5 : 1, templ == 79 || templ == 66);
        break;
    case ThrownWeaponThunder: level->addThrownThunder(); break;
    case ThrownWeaponSoundWave:
    case ThrownWeaponSoundWaveSecond:
        // The flag is true when the enemy is to the right of the thrower; equal x counts as left.
        level->addThrownSoundWave(start, thrower.getPositionX() < thrower.nearestEnemyPosition.x);
        break;
    case ThrownWeaponMissile: level->addThrownMissile(start); break;
    case ThrownWeaponMineSecond:
        // Straight up, 50 pixels above the hand.
        level->addThrownMinesWithWeaponSprite(sprite, start, {start.x, start.y + 50.0f}, speed, ThrownWeaponMineSecond);
        break;
    default: {
        // Dynamite goes for where the player is now, not for the stored enemy position the other
        // kinds use. That stored position serves only when there is no player.
        const engine::Vec2 at = player ? player->getPosition() + engine::Vec2{0.0f, torso} : target;
        level->addThrownDynamiteWithWeaponSprite(sprite, start, at, static_cast<DynamiteThrowTypes>(throwType),
                                                 kind == ThrownWeaponDynamiteVariant);
        break;
    }
    }
}

// Passes a noise on to the other actors within range. The event's value is the hearing distance,
// and actors at exactly that distance still hear it: with 200, one at 200 reacts and one at 201
// does not.
void GameScene::actorMadeNoise(void* actorData)
{
    const auto* data = static_cast<const Actor::ActorData*>(actorData);
    if (!data || !data->actor || !level)
        return;
    const auto maker = data->actor;
    // Read once before the loop, so all listeners get the same place even if a reaction moves the
    // maker.
    const engine::Vec2 at = maker->getPosition();
    const float hearing = data->value;
    // Hearing may add or remove actors: walk by index over those present when the noise was made.
    const std::size_t count = level->actors.size();
    // The first bound leaves out actors added during the walk; the second stops it early if the
    // list has shrunk.
    for (std::size_t i = 0; i < count && i < level->actors.size(); ++i) {
        // A copy of the pointer, not a reference into the list: the listener stays alive while it
        // reacts, even if the list changes under it.
        const auto listener = level->actors[i];
        if (!listener || listener == maker)
            continue;
        if (listener->getPosition().distance(at) <= hearing)
            listener->noiseHeardFromPosition(at);
    }
}

void GameScene::bossSplit(Zombie* boss)
{
    if (!boss)
        return;
    const int parent = static_cast<int>(boss->actorTemplate);
    // Template 52 splits into 77 and 61 into 78; any other boss gives 79.
    const int split = parent == 52 ? 77 : parent == 61 ? 78 : 79;
    const auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(split), ZombieSpecialFeatureNone,
                                                                     ZombieSecondSpecialFeatureNone, ArmorTypeNone);
    // Places the split 50 to the left and 100 above: a boss at (400, 200) gives (350, 300). It
    // goes through the same wiring as any other zombie, but skips the entry steps of
    // handleZombieSpawn.
    auto zombie = addZombieWithCoords(boss->getPosition() + engine::Vec2{-50.0f, 100.0f}, info);
    if (!zombie)
        return;
    // The split holds its boss weakly (set by addSplitZombie).
    boss->addSplitZombie(zombie);
}

// Gives a rider its animal, chosen by template. Mounts are made by CatchLevel alone, so on another
// kind of level, or with a template that isn't a rider's, the zombie stays on foot.
void GameScene::addAnimalMountForZombie(const std::shared_ptr<Zombie>& zombie, const engine::Vec2& position)
{
    const auto catchLevel = std::dynamic_pointer_cast<CatchLevel>(level);
    if (!catchLevel)
        return;
    const int rider = static_cast<int>(zombie->actorTemplate);
    std::shared_ptr<LevelHazard> mount;
    if (rider == kWolfRider || rider == kBossWolfRider)
        mount = catchLevel->addHostileHazardToPosition(position, rider == kBossWolfRider);
    else if (rider == kSharkRider || rider == kBossSharkRider)
        mount = catchLevel->addSharkHazardToPosition(position, rider == kBossSharkRider);
    else if (rider == kMysteriousRider)
        mount = catchLevel->addHostileMysteriousHazardToPosition(position);
    if (!mount)
        return;
    // The mount lives with its rider in the middle layer, just behind it.
    if (mount->getParent())
        mount->removeFromParentAndCleanup(false);
    // The level has made the mount and may have given it a parent, hence the detach just above.
    // The same holds for the front sprite below.
    middleGraphics->addBatchNodeItem(mount, kMountZOrder);
    zombie->addAnimalMount(mount);
    // Boss riders are put on the animal's back at once; the others are only linked to it here.
    if (rider == kBossWolfRider || rider == kBossSharkRider)
        mount->putZombieOnBack(zombie);
    if (rider == kMysteriousRider)
        if (const auto front = mount->getFrontOfZombieSprite()) {
            if (front->getParent())
                front->removeFromParentAndCleanup(false);
            // The beast is drawn in two parts so that the rider appears between its body and its
            // front.
            middleGraphics->addBatchNodeItem(front, kMountFrontZOrder);
        }
    hunt_trace::note("mount", QVUtils::sprintf("actor %d rides a hazard of kind %d", zombie->actorNumber, mount->kind));
}

void GameScene::addStarfishLeftByBoss(const engine::Vec2& position)
{
    const auto catchLevel = std::dynamic_pointer_cast<CatchLevel>(level);
    if (!catchLevel)
        return;
    // Drawn only after the level check, so a level that can't hold a starfish uses up no random
    // number.
    const int colour = static_cast<int>(VorbelMathUtil::randomNumberFrom(0, 2));
    catchLevel->addStarFishHazardToPosition(position, colour, true);
    hunt_trace::note("hazard", QVUtils::sprintf("starfish %d at (%.0f, %.0f)", colour, position.x, position.y));
}

void GameScene::zombieWolfHarpoon(const engine::Vec2& position)
{
    if (const auto catchLevel = std::dynamic_pointer_cast<CatchLevel>(level))
        catchLevel->addHostileBossLittleToPosition(position);
    hunt_trace::note("hazard", QVUtils::sprintf("little wolf boss at (%.0f, %.0f)", position.x, position.y));
}

void GameScene::zombieOwlHarpoon(const engine::Vec2& position)
{
    if (const auto catchLevel = std::dynamic_pointer_cast<CatchLevel>(level))
        catchLevel->addHostileOwlBossLittleToPosition(position);
    hunt_trace::note("hazard", QVUtils::sprintf("little owl boss at (%.0f, %.0f)", position.x, position.y));
}

void GameScene::zomebieJellyFishHarpoon(const engine::Vec2& position)
{
    if (const auto catchLevel = std::dynamic_pointer_cast<CatchLevel>(level))
        catchLevel->addJellyFishBossLittleToPosition(position);
    hunt_trace::note("hazard", QVUtils::sprintf("little jellyfish boss at (%.0f, %.0f)", position.x, position.y));
}

// Maps the kind of a surfboard hit to the player's stun reason: 2 gives 4, 4 gives 9 and 6 gives
// 13. Other kinds leave the player unaffected.
void GameScene::surfboardGetHit(int kind)
{
    if (!player)
        return;
    switch (kind) {
    case 2: player->stunActor(static_cast<StunReasons>(4)); break;
    case 4: player->stunActor(static_cast<StunReasons>(9)); break;
    case 6: player->stunActor(static_cast<StunReasons>(13)); break;
    default: break;
    }
}

// Forwards BOSS_GET_HIT events. The first report, at spawn, goes straight to the level and does
// not pass through here.
void GameScene::bossGetHit(Zombie* boss)
{
    if (level)
        level->bossGetHit(boss);
}
