// The catch work of the body pass, on each actor's root part: decayed actors leave the hunt (escaped, knocked
// out or dead), actors in their place in the cage go into the ship, and caught or harpooned zombies are
// registered, reeled to the ship's hook and lifted into the cage.
#include "module/hunt/scene/GameScene.h"

#include "engine/base/Random.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/CageHook.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/CapturingNet.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntRopes.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/Clock.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Carries each actor from being caught to leaving the hunt or sitting in the ship's cage. The
// stages are kept as flags on the actor, so each call moves it on by what is ready and returns
// early otherwise. harpoonCatch or the first part of catchStages marks the catch; later calls
// register it, singly or as a group, and pass it to reelAndLift, which starts the reeling and ends
// in liftToCage. The ship's hookHasZombie flag lets one catch at a time onto the hook, and the
// level's zombiesWaitingForLift drops as counted catches are lifted or lost.
constexpr int kDummyZombieTemplate = 8;
/// Ratio-weighted frames a caught zombie spends in the lift area before it goes up.
constexpr float kLiftFrames = 8.0f;
/// Metres the hook's rope takes in per frame, and the shortest it gets.
constexpr float kWinchPerFrame = 0.05f;
constexpr float kWinchShortest = 0.5f;

// Returns a reference to one static flag, so setHookRopeWinds can assign through it and the
// setting holds for every scene.
bool& hookRopeWinds()
{
    static bool winds = true;
    return winds;
}

using hunt_ropes::anchorDistance;
using hunt_ropes::makeRope;

/// The rope only ever shortens to its anchors' distance.
void shortenToAnchors(b2DistanceJoint* joint)
{
    if (!joint)
        return;
    const float distance = anchorDistance(joint);
    // Takes out slack as the catch comes closer, so it cannot fall back again. The length stops at
    // Box2D's linear slop instead of reaching zero.
    if (distance < joint->GetMaxLength())
        joint->SetMaxLength(std::max(distance, b2_linearSlop));
}

void scaleOutAndRemove(engine::Node& node)
{
    node.runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 0.0f)),
                                            engine::RemoveSelf::create()));
}

// Null for an actor that is not a zombie and for a zombie without info, so callers test the result
// before reading it.
const ZombieInfoForGameplay* infoOf(const Actor& actor)
{
    const auto* zombie = dynamic_cast<const Zombie*>(&actor);
    return zombie ? zombie->info.get() : nullptr;
}

/// The player's own harpoon without a balloon: the player's gun stays in its shot until the catch leaves the rope.
bool holdsPlayersGun(const Bullet& harpoon, const std::shared_ptr<Player>& player)
{
    const auto shooter = harpoon.shooter.lock();
    // The test for a live shooter comes first because an expired shooter and an absent player are
    // both null and would compare equal.
    return shooter && shooter == player && !harpoon.balloon && !harpoon.liftsWithBalloon;
}

} // namespace

void GameScene::machinePartRain(const engine::Vec2& position)
{
    // The hunt's own draws start from the clock once, the first time they are needed.
    static bool seeded = false;
    if (!seeded) {
        seeded = true;
        srand48(static_cast<long>(qv::clockSeconds()));
    }
    const auto data = GameData::sharedData();
    const int kind = static_cast<int>(std::labs(lrand48()) % 4);
    // Maps the part kind to the index of the plant whose level sets the amount: kind 1 reads plant
    // 3, kind 2 plant 1. A missing plant leaves the level at 0, and then every part drops with
    // amount 0.
    static constexpr int kPlantOfPart[4] = {0, 3, 1, 2};
    int plantLevel = 0;
    if (const auto& home = data->getHomeData())
        if (static_cast<std::size_t>(kPlantOfPart[kind]) < home->plants.size() && home->plants[kPlantOfPart[kind]])
            plantLevel = static_cast<int8_t>(home->plants[kPlantOfPart[kind]]->plantLevel);
    const int count = static_cast<int>(std::labs(lrand48()) % 6) + 3;
    const int playerLevel = data->playerLevel();
    // The total grows with the square of the player's level and is shared among 3 to 8 parts, both
    // steps rounding down. Level 10 with plant level 3 gives 10 * 30 / 20 = 15, so 5 parts get 3
    // each.
    const int base = static_cast<int>(static_cast<float>(playerLevel) * static_cast<float>(playerLevel * plantLevel) / 20.0f) / count;
    for (int i = 0; i < count; ++i) {
        const float u = static_cast<float>(static_cast<double>(engine::randomEngine()()) * 2.3283064365386963e-10);
        // Varies each part by up to a fifth either way before truncating: a base of 3 lies between
        // 2.4 and 3.6 and so drops as 2 or 3.
        level->dropMachinePartAtPosition(position, kind, static_cast<int>(static_cast<float>(base) * (1.0f + u * 0.4f - 0.2f)));
    }
}

// True means the actor's bodies are gone and it has left the hunt, so the later catch steps no
// longer apply to it.
bool GameScene::actorLeavesHunt(const std::shared_ptr<Actor>& actor, Zombie* zombie)
{
    if (!actor->isDecayed && !actor->removalRequested)
        return false;
    // The parameter is a reference to a pointer held elsewhere. This copy keeps the actor alive
    // while its bodies and other holders let go of it.
    auto keep = actor;
    if (actor->wasCaughtByHit && actor->isPlutoniumZombie) {
        level->addExplosionAtPosition(actor->getPosition(), ExplosionTypePlutonium);
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("wpn_grenade_explosion.aifc", 1.0f);
        if (zombie) {
            machinePartRain(actor->getPosition());
            AnalyticsHelper::trackCaughtPlutoniumZombieWithItemId(actor->catchType, levelInfo ? levelInfo->theme : WorldThemeSwamp);
            // catchStages leaves plutonium and vanishing zombies out of its own zombieCaught call,
            // so they are reported here, as they leave.
            level->zombieCaught(actor);
        }
    } else if (actor->wasCaughtByHit && actor->vanishesWhenHit) {
        level->zombieCaught(actor);
        if (zombie && zombie->info && !actor->catchRegistered) {
            // Nothing else registers this catch: the zombie is gone before any gear holds it.
            actor->catchRegistered = true;
            LevelProgressionInfo::sharedInfo()->zombieCaught(zombie->info->zombieId, static_cast<EquipmentIds>(actor->catchType));
            GameState::sharedState()->addCaughtZombie(zombie->info);
            hunt_trace::note("catch", QVUtils::sprintf("actor %d by %d, vanished", actor->actorNumber, actor->catchType));
        }
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("wpn_grenade_explosion.aifc", 1.0f);
        frontGraphics->addExplosionGraphicsWithPosition(actor->getPosition());
    }
    const auto input = player ? player->getControls() : nullptr;
    // The player's removal sets the level up for a retry; the zombie bookkeeping below is skipped
    // for it.
    if (actor.get() == player.get()) {
        retryLevel = true;
        level->playerRemoved(true);
    } else if (zombie) {
        actor->attachedListeners.clear();
        const auto self = std::static_pointer_cast<Zombie>(actor);
        // Keeps a mysterious zombie's remaining armour beyond the actor's life. It is called on
        // the escape paths, not when the zombie was caught or killed.
        auto storeMysteriousHealth = [&] {
            if (zombie->isMysterious)
                DebugVariables::sharedVariables()->mysteriousZombieArmourLeft = zombie->armorPoints;
        };
        // Both kinds of escape reach level->zombieEscaped. The difference is that this one also
        // tells the controls that the zombie ran away and sets escapedThisFrame, while the other
        // merely removes its icon.
        if (zombie->escaped && DebugVariables::sharedVariables()->escapeEndsHunt) {
            storeMysteriousHealth();
            level->zombieEscaped(zombie->info);
            if (input)
                input->zombieRanAwayLevel(self);
            escapedThisFrame = true;
            hunt_trace::note("escape", QVUtils::sprintf("actor %d, ends the hunt", actor->actorNumber));
        } else {
            if (input)
                input->removeZombieIconFromZombie(self);
            if (zombie->escaped) {
                storeMysteriousHealth();
                level->zombieEscaped(zombie->info);
                hunt_trace::note("escape", QVUtils::sprintf("actor %d", actor->actorNumber));
            }
        }
    }
    // A caught zombie that leaves before its lift waits for it no longer.
    if (actor->catchCounted && !actor->isLiftedToCage)
        level->zombiesWaitingForLift = std::max(0, level->zombiesWaitingForLift - 1);
    // The bodies go before the actor is told it was deleted, and the spawn icon is updated last,
    // when the actor's removal is complete.
    actor->removeDeadBody();
    removeActorBodies(actor);
    actor->actorDeletedOrPutInShip();
    level->updateClosestZombieSpawnIconStatus();
    return true;
}

// Moves an actor that has reached its place in the cage out of the physics world and the level,
// and hands it to the ship. True means the actor has left the hunt's care.
bool GameScene::actorPutIntoShip(const std::shared_ptr<Actor>& actor)
{
    if (!actor->isInCageFinalPosition)
        return false;
    auto keep = actor;
    actor->attachedListeners.clear();
    actor->removeDeadBody();
    // Loops over a copy of the list, so destroying a body may change the actor's own list without
    // upsetting the iteration.
    for (const auto& part : std::vector<std::shared_ptr<ActorBodyPart>>(actor->bodyParts))
        if (part->body)
            destroyBody(part->body);
    if (actor->mainBody)
        destroyBody(actor->mainBody);
    actor->bodyParts.clear();
    level->removeActor(actor);
    // Detached without cleanup because the actor lives on in the cage, and before the ship takes
    // it, as a node has one parent at a time.
    if (actor->getParent())
        actor->removeFromParentAndCleanup(false);
    if (level->cageShip)
        level->cageShip->addActorToCage(actor);
    actor->actorDeletedOrPutInShip();
    level->updateClosestZombieSpawnIconStatus();
    hunt_trace::note("cage", QVUtils::sprintf("actor %d in the ship", actor->actorNumber));
    return true;
}

// Turns a harpoon hit into a catch, once per hit: the pending flag is cleared at the start, and an
// actor already held by a net or trap is turned away.
void GameScene::harpoonCatch(const std::shared_ptr<Actor>& actor, Zombie* zombie)
{
    if (!actor->isHarpooned || actor->isCaughtOnNetOrTrap || !actor->harpoonCatchPending)
        return;
    actor->harpoonCatchPending = false;
    if (zombie)
        dropItemsFromZombie(std::static_pointer_cast<Zombie>(actor));
    actor->updateBaitOnGoundToNil();
    if (const auto harpoon = actor->stuckHarpoon) {
        if (actor->actorTemplate == kDummyZombieTemplate)
            level->dummyZombieCaught();
        const auto* info = infoOf(*actor);
        // Must run before the actor joins caughtActors, since the empty list marks it as the
        // harpoon's first catch. Only the first catch can call for a balloon this way; later ones
        // on the same harpoon leave its way of lifting unchanged.
        if (harpoon->caughtActors.empty() && info && info->liftsByBalloon) {
            actor->isImmobilized = true;
            balloonLiftPending = true;
            harpoon->liftsWithBalloon = true;
        }
        harpoon->caughtActors.push_back(actor);
    }
    // From here on catchStages skips its first stage for this actor, so the items are not dropped
    // and the catch is not counted a second time.
    actor->isCaughtOnNetOrTrap = true;
    actor->switchBodyToRagdollAndApplyRecentBulletForces();
    level->zombieCaught(actor);
    if (actor->isInMaskedContainer)
        switchActorContainer(actor);
    actor->letGoOfSpawnPoint();
    actor->currentRopeJoint = nullptr;
    // The side, direction and strength were stored on the actor at the hit and are played back now
    // that its body is a ragdoll.
    actor->startHarpoonHitAnimation(actor->harpoonHitSide, actor->harpoonHitFromRight, actor->harpoonHitStrength);
}

// Advances one actor by at most one stage per call: being caught, then registration with its net
// or group, then reeling and lifting.
void GameScene::catchStages(const std::shared_ptr<Actor>& actor, Zombie* zombie)
{
    const auto hunter = player;
    if (!actor->isCaughtOnNetOrTrap) {
        actor->catchOnNetOrTrap();
        // An actor with hit points left is not yet a catch; the next call tries again.
        if (actor->hitPoints > 0)
            return;
        if (zombie)
            dropItemsFromZombie(std::static_pointer_cast<Zombie>(actor));
        // Plutonium and vanishing zombies are counted in actorLeavesHunt instead, which keeps them
        // from being counted twice.
        if (!actor->isPlutoniumZombie && !actor->vanishesWhenHit)
            level->zombieCaught(actor);
        // A lone catch with no net or group to wait for is reported at once, as a group of one.
        if (!actor->net && !actor->isElectrocuted && actor->isImmobilized && actor->catchGroup.empty()) {
            level->zombiesCaught({actor}, CatchTypeGroup, static_cast<EquipmentIds>(actor->catchType));
            if (hunter)
                hunter->makeFace(static_cast<FaceTypes>(6));
        }
        return;
    }
    // A harpooned zombie hangs limp on its harpoon: the harpoon holds it as a net or trap would.
    if ((!actor->isImmobilized && !actor->isHarpooned) || actor->hitPoints > 0)
        return;
    if (actor->net) {
        // Three cases: an unregistered catch waits until the whole net is caught, a complete net
        // is registered in the else branch, and a registered one falls through to the lift.
        if (actor->catchRegistered || !actor->net->allCaught) {
            if (!actor->catchRegistered)
                return;
        } else {
            // A copy, because the list is also kept as the actor's catchGroup, which liftToCage
            // reads after the net has been removed.
            const auto caught = actor->net->caughtZombies;
            // The net's zombies go up as one: each is tied to the first, which the hook will take.
            for (const auto& weak : caught)
                if (const auto member = weak.lock(); member && member != actor && member->net == actor->net)
                    makeRope(world, actor->mainBody, b2Vec2(0.0f, 0.46875f), member->mainBody, b2Vec2(0.0f, 0.46875f), 0.0f);
            if (FrontGraphicsHolder::hasSharedHolder())
                frontGraphics->checkMultiCatchChallengeAnimationFromZombies(caught);
            level->zombiesCaught(caught, CatchTypeGroup, static_cast<EquipmentIds>(actor->catchType));
            // Set before returning, so the next call passes both this block and the group block
            // below and goes on to reeling.
            actor->catchRegistered = true;
            actor->catchGroup = caught;
            if (hunter)
                hunter->makeFace(static_cast<FaceTypes>(6));
            return;
        }
    }
    // The same for a group without a net. The loops start at 1, so entry 0 is neither waited for
    // nor tied to this actor. Members that no longer exist do not hold the group up.
    if (actor->catchGroup.size() >= 2 && !actor->catchRegistered) {
        for (std::size_t i = 1; i < actor->catchGroup.size(); ++i) {
            const auto member = actor->catchGroup[i].lock();
            if (member && !member->isCaughtOnNetOrTrap)
                return;
        }
        for (std::size_t i = 1; i < actor->catchGroup.size(); ++i)
            if (const auto member = actor->catchGroup[i].lock())
                makeRope(world, actor->mainBody, b2Vec2(0.0f, 0.46875f), member->mainBody, b2Vec2(0.0f, 0.46875f), 0.0f);
        level->zombiesCaught(actor->catchGroup, CatchTypeGroup, static_cast<EquipmentIds>(actor->catchType));
        if (hunter)
            hunter->makeFace(static_cast<FaceTypes>(6));
        actor->catchRegistered = true;
        return;
    }
    // Once lifted, the actor needs nothing more here; actorPutIntoShip takes over when it reaches
    // its final place in the cage.
    if (actor->isLiftedToCage)
        return;
    reelAndLift(actor);
}

void GameScene::setHookRopeWinds(bool winds) { hookRopeWinds() = winds; }

// Runs on each call until the catch is lifted. A catch not yet on the hook is tested for being
// near enough; one that is reeled in, or already in the lift area, is winched and timed.
void GameScene::reelAndLift(const std::shared_ptr<Actor>& actor)
{
    const auto& ship = level->cageShip;
    if (!ship || !ship->hook || !ship->hook->body)
        return;
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    const auto harpoon = actor->stuckHarpoon;
    // A harpoon's catch counts once its balloon carries it; a harpoon that has no balloon to lift it goes up
    // only from the hook, once the hook holds it.
    const bool harpoonLifts = !harpoon || harpoon->balloonAttached || (!harpoon->liftsWithBalloon && harpoon->attachedToCage);
    const bool inLiftArea = ship->isActorInShip(actor) && harpoonLifts && ship->liftAreaReady() && !ship->liftAreaBlocked();
    // A catch can enter the lift area without having been on the hook, which is why the rope joint
    // may be null below.
    if (actor->isReeledToShip || inLiftArea) {
        // Slack goes first so that the winch starts from the real distance. With a 3.0 rope and
        // anchors 2.6 apart, the rope becomes 2.6 and then, at ratio 1, 2.55. Inside the lift area
        // the winch stops.
        shortenToAnchors(actor->cageRopeJoint);
        // The ship's pull alone cannot raise a heavy ragdoll: the hook's rope winches the catch up to the cage.
        if (actor->cageRopeJoint && !inLiftArea && hookRopeWinds())
            actor->cageRopeJoint->SetMaxLength(std::max(actor->cageRopeJoint->GetMaxLength() - kWinchPerFrame * ratio, kWinchShortest));
        if (inLiftArea)
            actor->cageLiftTime += ratio;
        // The time adds up and is not reset when the catch drifts out of the area. At ratio 1 it
        // takes 8 frames, at ratio 2 it takes 4. If liftToCage is still waiting for others, it is
        // called again on the next pass.
        if (actor->cageLiftTime >= kLiftFrames)
            liftToCage(actor);
        return;
    }
    // The hook takes one catch at a time; the rest of a net or group comes along on the ropes tied
    // in catchStages. An electrocuted actor has to wait.
    if (!GameState::sharedState()->matchesFrameNumber(5) || actor->isElectrocuted || ship->hookHasZombie)
        return;
    // The hook's position is relative to the ship, so the two are added before comparing with
    // actors.
    const engine::Vec2 hookAt = ship->getPosition() + ship->hook->getPosition();
    const auto shooter = harpoon ? harpoon->shooter.lock() : nullptr;
    if (harpoon && player && shooter == player) {
        // The player's own harpoon: the player brings the catch to the hook, unless a balloon lifts it.
        if (harpoon->liftsWithBalloon)
            return;
        // Here the player's distance to the hook decides, not the catch's, because the catch hangs
        // on the player's rope. Every other catch is judged by its own distance in the last test.
        if (!harpoon->balloon) {
            if (player->getPosition().distance(hookAt) < 40.0f)
                startReelingToShip(actor);
            return;
        }
    }
    if (actor->getPosition().distance(hookAt) < 60.0f)
        startReelingToShip(actor);
}

// Ties the catch to the hook. It relies on reelAndLift having checked that the ship, its hook and
// the hook's body exist.
void GameScene::startReelingToShip(const std::shared_ptr<Actor>& actor)
{
    const auto& ship = level->cageShip;
    actor->isReeledToShip = true;
    if (actor->net)
        actor->net->startedReelingInToShip();
    else if (actor->trapBody)
        if (auto* trap = dynamic_cast<Trap*>(Box2dHelper::nodeFromBody(actor->trapBody)))
            trap->startedReelingInToShip();
    if (const auto harpoon = actor->stuckHarpoon) {
        // For a harpoon without a balloon, this flag is what lets reelAndLift accept the catch in
        // the lift area.
        harpoon->attachedToCage = true;
        harpoon->cageHook = ship->hook;
        // The player gets the gun back at this point, and the harpoon's rope passes from the
        // player to the hook.
        if (holdsPlayersGun(*harpoon, player)) {
            player->enableShootingAndChangingWeapon();
            handRopeToHook(harpoon);
        }
    }
    // The rope starts at the present distance between its anchors, so the catch is not jerked when
    // the joint appears; reelAndLift shortens it from there.
    if (actor->mainBody)
        actor->cageRopeJoint = makeRope(world, ship->hook->body, b2Vec2(0.0f, 0.0f), actor->mainBody, b2Vec2(0.0f, 0.3125f),
                                        (ship->hook->body->GetPosition() - actor->mainBody->GetWorldPoint(b2Vec2(0.0f, 0.3125f))).Length());
    ship->hookHasZombie = true;
    ship->reelInHook();
    hunt_trace::note("reel", QVUtils::sprintf("actor %d to the hook", actor->actorNumber));
}

// Lifts the catch and everyone tied to it together, once all are ready. Until then it returns
// before changing anything but the members' lift times, so it can be called repeatedly.
void GameScene::liftToCage(const std::shared_ptr<Actor>& actor)
{
    const auto& ship = level->cageShip;
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    const auto harpoon = actor->stuckHarpoon;
    // Copied, not referenced, since the harpoon that owns one of these lists is removed further
    // down.
    const std::vector<std::weak_ptr<Actor>> group = actor->isHarpooned && harpoon ? harpoon->caughtActors : actor->catchGroup;
    bool everyoneReady = true;
    for (const auto& weak : group) {
        const auto member = weak.lock();
        if (!member || member == actor)
            continue;
        if (ship->isActorInShip(member))
            member->cageLiftTime += ratio;
        // The actor's own 8 frames brought it here, but each other living member needs 8 as well.
        // One at 7.5 holds back the whole group for another pass.
        if (member->cageLiftTime < kLiftFrames)
            everyoneReady = false;
    }
    if (!everyoneReady)
        return;
    if (actor->linkedDisplayNode) {
        actor->linkedDisplayNode->removeFromParentAndCleanup(true);
        actor->linkedDisplayNode.reset();
    }
    // The hook's rope has to go before the teleport below, or it would pull the catch back towards
    // the hook.
    if (actor->cageRopeJoint)
        destroyJoint(actor->cageRopeJoint);
    if (actor->trapBody && !actor->net) {
        if (auto* trap = dynamic_cast<Trap*>(Box2dHelper::nodeFromBody(actor->trapBody))) {
            auto held = qv_adopt(static_cast<engine::Node*>(trap));
            trap->removeTrapBody();
            scaleOutAndRemove(*trap);
        }
        // The trap's body was removed above, so the pointer must not outlast it.
        actor->trapBody = nullptr;
    }
    // Kept in a local because the loop below may clear actor->net, when the actor is in its own
    // group, while the other members are still being compared with it.
    if (CapturingNet* net = actor->net) {
        auto held = qv_adopt(static_cast<engine::Node*>(net));
        net->removeBodies();
        scaleOutAndRemove(*net);
        // Every member of the net forgets it, so none removes it twice.
        for (const auto& weak : group)
            if (const auto member = weak.lock(); member && member->net == net) {
                member->net = nullptr;
                member->trapBody = nullptr;
            }
        actor->net = nullptr;
        actor->trapBody = nullptr;
    }
    std::vector<std::weak_ptr<Actor>> lifted;
    if (actor->isHarpooned && harpoon) {
        // Everything on a harpoon goes up with it, without the info checks applied to a catch
        // group.
        lifted = harpoon->caughtActors;
    } else if (!actor->catchGroup.empty()) {
        for (const auto& weak : actor->catchGroup) {
            const auto member = weak.lock();
            const auto* info = member ? infoOf(*member) : nullptr;
            // Members whose info keeps them out of group catches or lifts stay behind; an actor
            // without info is lifted.
            if (member && (!info || (!info->staysOutOfGroupCatches && !info->staysOutOfGroupLifts)))
                lifted.push_back(member);
        }
    } else {
        lifted.push_back(actor);
    }
    // If the filter left nobody, the actor still goes up alone.
    if (lifted.empty())
        lifted.push_back(actor);
    ship->zombiesLiftedToCageWithArray(lifted);
    if (harpoon) {
        // The harpoon can go now because lifted holds its own copy of the caught actors.
        removeBullet(harpoon, false);
        actor->stuckHarpoon.reset();
    }
    int counted = 0;
    for (const auto& weak : lifted) {
        const auto member = weak.lock();
        // A member lifted earlier is skipped, so it is not subtracted from the waiting count
        // again.
        if (!member || member->isLiftedToCage)
            continue;
        member->liftedToCage();
        // A member still outside is placed halfway between the ship's origin and the cage bottom:
        // with the ship at height 500 and an offset of -100, that is 450.
        if (!ship->isActorInsideCage(member))
            member->teleportToPosition({ship->getPositionX(), ship->getPositionY() + 0.5f * ship->cageBottomOffset});
        // Only counted catches are taken off, matching the catchCounted test in actorLeavesHunt.
        if (member->catchCounted)
            ++counted;
        hunt_trace::note("lift", QVUtils::sprintf("actor %d into the cage", member->actorNumber));
    }
    // Subtracted in one go for the whole group and held at zero, so the waiting count cannot turn
    // negative.
    level->zombiesWaitingForLift = std::max(0, level->zombiesWaitingForLift - counted);
}
