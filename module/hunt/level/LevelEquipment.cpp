// Equipment in the level: baits and traps thrown or set, the drug and the poisons, how zombies learn of baits,
// how traps are triggered, broken and taken back, and the help for homing and freezer shots.
#include "module/hunt/level/Level.h"

#include "module/data/GameData.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/Poisons.h"
#include "module/hunt/gear/TrapFlyingIce.h"
#include "module/hunt/gear/TrapFlyingNormal.h"
#include "module/hunt/gear/TrapNormal.h"
#include "module/hunt/level/LevelRays.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

/// Baits and traps are drawn in the middle layer at this z-order, poisons below them.
constexpr int kThrownItemZOrder = 8;
constexpr int kPoisonZOrder = 6;
/// More baits than this make the oldest rot.
constexpr std::size_t kBaitsBeforeDecay = 4;
/// On this level a plain bait does not rot by itself.
constexpr int kLevelWithLastingBaits = 206;
// Search limit for ordinary baits: one at exactly this distance or farther is not chosen. A super
// bait is exempt.
constexpr float kBaitSightRange = 1200.0f;
constexpr float kHomingRange = 800.0f;

bool isBaitId(EquipmentIds id)
{
    return id == EquipmentIdBrainBait || id == EquipmentIdTranquilizerBait || id == EquipmentIdSuperBait;
}

// Besides choosing the branch when spawning, this decides in trapTriggered which gear must hold a
// catch before it leaves the lists.
bool isTrapId(EquipmentIds id)
{
    return id == EquipmentIdGroundTrap || id == EquipmentIdFlyingTeslaTrap || id == EquipmentIdFlyingIceTrap;
}

// Compares addresses and removes only the first match. The result tells whether the item was
// listed, which breakTrap passes on to its caller.
template <typename T, typename U>
bool eraseFirst(std::vector<std::shared_ptr<T>>& list, const U* item)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [item](const std::shared_ptr<T>& entry) { return entry.get() == item; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

/// |r| mod n for a fresh draw.
long drawBelow(long n) { return std::labs(lrand48()) % n; }

} // namespace

// When facingRight is false, each puddle lies 40 to 70 px beyond the one before. For x = 100.7 and
// draws of 10 and 30 the row is 150, 220. A count of 0 gives an empty row.
std::vector<float> Level::poisonRowPositions(float x, bool facingRight, int count)
{
    std::vector<float> row;
    float at = std::trunc(x);
    for (int i = 0; i < count; ++i) {
        if (!facingRight)
            at += static_cast<float>(drawBelow(31) + 40);
        row.push_back(at);
    }
    return row;
}

void Level::actorUsedEquipment(const std::shared_ptr<Actor>& actor, EquipmentIds equipmentId)
{
    // An angle of -1 marks the item as put down rather than thrown, so exactly -1 cannot be used
    // as a throwing angle.
    actorUsedEquipment(actor, equipmentId, -1.0f, -1.0f);
}

// Chooses where the item appears, then leaves the making to spawnEquipmentToGameWidthId. Most
// items start 10 px ahead of the actor and 30 px up; an unknown id is logged and nothing is made.
void Level::actorUsedEquipment(const std::shared_ptr<Actor>& actor, EquipmentIds equipmentId, float angle,
                               float power)
{
    if (!actor)
        return;
    const float offset = actor->facingRight ? 10.0f : -10.0f;
    switch (equipmentId) {
    case EquipmentIdBrainBait:
    case EquipmentIdTranquilizerBait:
    case EquipmentIdSuperBait:
    case EquipmentIdGroundTrap:
    case EquipmentIdFlyingTeslaTrap:
    case EquipmentIdIronDrug:
    case EquipmentIdPoisonArea2: {
        const engine::Vec2 at{actor->getPositionX() + offset, actor->getPositionY() + 30.0f};
        spawnEquipmentToGameWidthId(equipmentId, at, actor->facingRight, angle, power);
        break;
    }
    case EquipmentIdPoisonArea1:
    case EquipmentIdFlyingIceTrap: {
        // These two kinds are placed at the first zombie, not at the actor, though the sideways
        // offset still follows the actor's facing. Without a zombie nothing is spawned.
        if (zombies.empty() || !zombies.front())
            return;
        const engine::Vec2 at{zombies.front()->getPositionX() + offset, zombies.front()->getPositionY()};
        spawnEquipmentToGameWidthId(equipmentId, at, actor->facingRight, angle, power);
        break;
    }
    default:
        qv::log("Level: no item %d to use", static_cast<int>(equipmentId));
        return;
    }
    if (isBaitId(equipmentId))
        tellZombiesOfBaits();
}

// Gives each zombie without a bait the closest one it can see, or an empty pointer if it sees
// none. Zombies that already have a bait are passed over, so calling this again does not redirect
// them. The loop walks a copy, so the zombie list may change during the updates.
void Level::tellZombiesOfBaits()
{
    for (const auto& zombie : std::vector<std::shared_ptr<Zombie>>(zombies))
        if (zombie && !zombie->baitOnGround)
            zombie->updateBaitOnGound(closestBaitActorCanSeeAtPosition(zombie->getPosition(), true, zombie->facingRight));
}

// Makes the item, enters it in the level's lists and gives it its throwing speed. Returns the bait
// or trap; the drug and the poisons leave the result empty even when they take effect, so an empty
// result does not by itself mean failure.
std::shared_ptr<engine::Node> Level::spawnEquipmentToGameWidthId(EquipmentIds equipmentId, const engine::Vec2& position,
                                                                 bool facingRight, float angle, float power)
{
    const bool thrown = angle != -1.0f;
    // For a throw the angle overrides the given facing: 0.8 rad faces right, 2.5 rad faces left,
    // and straight up counts as right.
    if (thrown)
        facingRight = static_cast<double>(angle) <= M_PI / 2.0;
    // The borders of the level info win over the level's own, which serve only when there is no
    // info.
    const float left = levelInfo ? levelInfo->leftBorder : leftBorder;
    const float bottom = levelInfo ? levelInfo->bottomBorder : bottomBorder;
    const float right = levelInfo ? levelInfo->rightBorder : rightBorder;
    const float top = levelInfo ? levelInfo->topBorder : topBorder;
    // The space handed to flying traps, kept 50 px from the sides, 160 above the bottom and 100
    // below the top. A level from (0, 0) to (2000, 1000) gives x 50 to 1950 and y 160 to 900.
    const engine::Rect flightArea{left + 50.0f, bottom + 160.0f, (right - left) - 100.0f, (top - bottom) - 100.0f - 160.0f};
    const auto middle = getGameBatchNode();
    auto sound = SoundPlayer::sharedPlayer();
    std::shared_ptr<engine::Node> made;
    b2Vec2 velocity{0.0f, 0.0f};
    if (thrown) {
        // The tuning values are in pixels while Box2D wants metres per second, hence the division.
        // A throw with power 0 still gets the base speed.
        const float speed = (equipmentThrowPowerScale * power + equipmentThrowBaseSpeed) / Box2dHelper::kPixelsPerMetre;
        velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    }

    if (isBaitId(equipmentId)) {
        sound->playGlobalSoundWithFile("brain_throw.aifc", 1.0f);
        // Each kind is made as its own class.
        const auto bait = Bait::createWithWorld(world, position, facingRight, equipmentId, nextBaitNumber, hasWater, waterLevel);
        if (!bait)
            return nullptr;
        if (middle)
            middle->addBatchNodeItem(bait, kThrownItemZOrder);
        pickableItems.push_back(bait);
        // The bait must be in this list before tellZombiesOfBaits runs below, since the search
        // looks only here. The number goes up only after a successful creation, so a failed one
        // uses none up.
        baitsOnGround.push_back(bait);
        ++nextBaitNumber;
        if (equipmentId != EquipmentIdBrainBait)
            GameData::sharedData()->itemUsedWithEquipmentWithId(equipmentId);
        // The new bait is already counted: with three on the ground, adding a fourth makes the
        // size 4 and the oldest starts to decay. It stays at the front until baitRemoved takes it
        // out.
        if (baitsOnGround.size() >= kBaitsBeforeDecay && baitsOnGround.front())
            baitsOnGround.front()->makeBaitDecay();
        // A brain bait decays with time except on the one level named above, and also when there
        // is no level info. A tranquilizer bait always does; a super bait does not.
        if (equipmentId == EquipmentIdBrainBait)
            bait->decaysOverTime = !(levelInfo && levelInfo->levelNumber == kLevelWithLastingBaits);
        else
            bait->decaysOverTime = equipmentId == EquipmentIdTranquilizerBait;
        // Box2D does not move static bodies, so only a bait that can move is given the throwing
        // speed.
        if (thrown && bait->body && bait->body->GetType() != b2_staticBody) {
            bait->body->SetLinearVelocity(velocity);
            if (velocity.LengthSquared() > 0.0f)
                bait->body->SetAwake(true);
        }
        made = bait;
        tellZombiesOfBaits();
    } else if (isTrapId(equipmentId)) {
        sound->playGlobalSoundWithFile("trap_throw.aifc", 1.0f);
        std::shared_ptr<Trap> trap;
        if (equipmentId == EquipmentIdGroundTrap)
            trap = TrapNormal::createWithWorld(world, position, facingRight, hasWater, waterLevel);
        else if (equipmentId == EquipmentIdFlyingTeslaTrap)
            trap = TrapFlyingNormal::createWithWorld(world, position, facingRight, flightArea, hasWater, waterLevel);
        else
            trap = TrapFlyingIce::createWithWorld(world, position, facingRight, flightArea, hasWater, waterLevel);
        if (!trap)
            return nullptr;
        if (middle)
            middle->addBatchNodeItem(trap, kThrownItemZOrder);
        pickableItems.push_back(trap);
        // Being listed here does not touch the player's usage count; trapTriggered and breakTrap
        // lower it when the trap goes.
        traps.push_back(trap);
        if (thrown)
            trap->updateSpeed(velocity);
        made = trap;
    } else if (equipmentId == EquipmentIdIronDrug) {
        sound->playGlobalSoundWithFile("trap_throw.aifc", 1.0f);
        GameData::sharedData()->itemUsedWithEquipmentWithId(equipmentId);
        if (const auto player = getPlayer1())
            player->startIronDrugEffect();
    } else if (equipmentId == EquipmentIdPoisonArea1 || equipmentId == EquipmentIdPoisonArea2) {
        const bool single = equipmentId == EquipmentIdPoisonArea2;
        // The first poison kind makes 3 to 5 puddles, the second exactly one.
        const int count = single ? 1 : 3 + static_cast<int>(drawBelow(3));
        const auto row = single ? std::vector<float>{std::trunc(position.x) +
                                                     (facingRight ? 0.0f : static_cast<float>(drawBelow(31) + 40))}
                                : poisonRowPositions(position.x, facingRight, count);
        for (const float x : row) {
            auto puddle = Poisons::createWithWorld(world, {x, position.y}, 0.0f);
            // One failed puddle does not stop the rest of the row.
            if (!puddle)
                continue;
            puddle->singlePoison = single;
            if (middle)
                middle->addBatchNodeItem(puddle, kPoisonZOrder);
            hunt_trace::note("poison", QVUtils::sprintf("at (%.1f, %.1f)", x, position.y));
        }
    }
    return made;
}

std::shared_ptr<Bait> Level::closestBaitActorCanSeeAtPosition(const engine::Vec2& position, bool longSight,
                                                              bool facingRight)
{
    return closestVisibleBait(position, longSight, facingRight, false);
}

// Looks to all sides, so the facing passed here is a mere placeholder, and uses the short sight
// setting.
std::shared_ptr<Bait> Level::closestBaitActorCouldSeeAtPosition(const engine::Vec2& position)
{
    return closestVisibleBait(position, false, false, true);
}

// A super bait ends the search at once, without a sight test or distance limit: one 3000 px away
// wins over a visible plain bait at 100. Otherwise the nearest visible bait wins, and at equal
// distance the one put down earlier.
std::shared_ptr<Bait> Level::closestVisibleBait(const engine::Vec2& position, bool longSight, bool facingRight,
                                                bool allAround)
{
    std::shared_ptr<Bait> best;
    float bestDistance = kBaitSightRange;
    for (const auto& bait : baitsOnGround) {
        if (!bait)
            continue;
        if (bait->baitId == EquipmentIdSuperBait)
            return bait;
        const engine::Vec2 at = bait->getPosition();
        // The ray is aimed 20 px above the bait's position, while the distance below is measured
        // to the position itself.
        if (!sendBaitVisibilityRayCastFromPosition(position, at + engine::Vec2{0.0f, 20.0f}, longSight, facingRight,
                                                   allAround))
            continue;
        const float distance = at.distance(position);
        if (distance < bestDistance) {
            best = bait;
            bestDistance = distance;
        }
    }
    return best;
}

void Level::baitRemoved(const std::shared_ptr<Bait>& bait)
{
    if (!bait)
        return;
    // This has to come before the new search, or a zombie could be handed the bait that is just
    // going away. Only zombies that were after this bait are redirected; they get the next visible
    // one or an empty pointer.
    eraseFirst(baitsOnGround, bait.get());
    for (const auto& zombie : std::vector<std::shared_ptr<Zombie>>(zombies))
        if (zombie && zombie->baitOnGround == bait)
            zombie->updateBaitOnGound(closestBaitActorCanSeeAtPosition(zombie->getPosition(), true, zombie->facingRight));
    bait->removeRequested = true;
    // Spawn points forget about bait only once the last one is gone.
    if (baitsOnGround.empty())
        for (const auto& point : spawnPoints)
            if (point)
                point->seesBait = false;
}

void Level::trapTriggered(const std::shared_ptr<Trap>& trap)
{
    if (!trap || !trap->armed || trap->smashed)
        return;
    trap->triggerTrap();
    // triggerTrap must run first, as holdsCatch is read for its outcome. A trap that caught
    // nothing stays in both lists and can be triggered again as long as it is armed and not
    // smashed.
    if (isTrapId(trap->equipmentId) && !trap->holdsCatch)
        return;
    eraseFirst(pickableItems, trap.get());
    eraseFirst(traps, trap.get());
    // The flying ice trap is left out of this count change here, while breakTrap lowers the count
    // for every kind.
    if (trap->equipmentId != EquipmentIdFlyingIceTrap)
        if (const auto player = getPlayer1())
            player->itemUsageCountLoweredWithItemId(trap->equipmentId);
}

// A trap that holds a catch cannot be broken and is left untouched. Otherwise the count,
// particles, lists, body and node are all dealt with, even if the trap was not in traps; the
// result says only whether it was listed there.
bool Level::breakTrap(const std::shared_ptr<Trap>& trap)
{
    if (!trap || trap->holdsCatch)
        return false;
    if (const auto player = getPlayer1())
        player->itemUsageCountLoweredWithItemId(trap->equipmentId);
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addBreakingTapParticlesToPosition(trap->getPosition(),
                                                                              static_cast<int>(trap->equipmentId));
    hunt_trace::note("trap", QVUtils::sprintf("gear %d broken at (%.1f, %.1f)", static_cast<int>(trap->equipmentId),
                                              trap->getPositionX(), trap->getPositionY()));
    eraseFirst(pickableItems, trap.get());
    const bool listed = eraseFirst(traps, trap.get());
    trap->removeTrapBody();
    trap->removeFromParent();
    return listed;
}

// Takes away only the physics body; the trap's node and its list entries remain.
void Level::removeTrap(const std::shared_ptr<Trap>& trap)
{
    if (trap)
        trap->removeTrapBody();
}

// Picks the nearest zombie closer than 800 px with no ground in between, skipping those
// immobilized, frozen or harpooned. With zombies at 500, 300 and 700 the target goes to the first,
// then the second, and the third is ignored. If none fits, the bullet keeps the target it had.
void Level::tryToFindHomingTargetForBullet(const std::shared_ptr<Bullet>& bullet)
{
    if (!bullet || !world)
        return;
    float best = kHomingRange;
    const engine::Vec2 from = bullet->getPosition();
    for (const auto& zombie : zombies) {
        if (!zombie || zombie->isImmobilized || zombie->hasFrozenLook || zombie->isHarpooned)
            continue;
        const engine::Vec2 to = zombie->getPosition();
        if (level_rays::groundBetween(*world, from, to))
            continue;
        const float distance = from.distance(to);
        if (distance < best) {
            bullet->homingTarget = zombie;
            best = distance;
        }
    }
}

// Duplicates are not checked and freezerGunBulletRemoved erases one entry, so each registration
// needs its own removal.
void Level::registerFreezerGunBullet(const std::shared_ptr<Bullet>& bullet)
{
    if (bullet)
        freezerBullets.push_back(bullet);
}

void Level::freezerGunBulletRemoved(const std::shared_ptr<Bullet>& bullet)
{
    if (!bullet)
        return;
    eraseFirst(freezerBullets, bullet.get());
    // The target is dropped even if the bullet was never registered.
    bullet->homingTarget.reset();
}
