// The level's per-frame tick. Expensive work is spread over frames by the hunt's frame counter.
#include "module/hunt/level/Level.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/gear/TrapFlyingIce.h"
#include "module/hunt/gear/TrapFlyingNormal.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/level/ActionAreaWallBush.h"
#include "module/hunt/level/LevelRays.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/SoundEmitter.h"
#include "module/util/CachedCast.h"

#include <algorithm>
#include <cmath>

namespace {

bool everyNthFrame(int n) { return GameState::sharedState()->matchesFrameNumber(n); }

/// The rectangle holds the point (edges included).
bool holds(const engine::Rect& rect, const engine::Vec2& point)
{
    return point.x >= rect.origin.x && point.x <= rect.origin.x + rect.size.width && point.y >= rect.origin.y &&
           point.y <= rect.origin.y + rect.size.height;
}

/// The pick-up radius of an item without a pickable record.
constexpr float kPlainPickupRadius = 100.0f;
// Counted down by the frame ratio on each tick. At a ratio of 1 it goes 4.8, 3.8, 2.8, 1.8, 0.8,
// -0.2, so five ticks pass and the sixth scans.
constexpr float kPickupScanInterval = 4.8f;
constexpr int kShootLessonLevel = 205;

} // namespace

// Runs the parts in a fixed order. The bait pass drops finished baits before the nearest one is
// handed to the player, and before the spawn points look for bait. The player may be missing, so
// the steps that need one test for it.
void Level::levelTick(float dt)
{
    tickViewLayer(dt);
    hazardPass();
    updateMysteriousZombiePosition();
    const auto player = getPlayer1();
    if (everyNthFrame(2)) {
        if (player)
            for (const auto& emitter : soundEmitters)
                if (emitter && emitter->isActive())
                    emitter->updatePlayerPosition(player->getPosition());
        updateClosestActiveSpawnPointToPlayer();
    }
    checkHazardsToBeRemoved();
    // The first hunt's lesson points at the shoot button while a zombie is in the sights.
    if (everyNthFrame(5) && closestShootableZombie && GameState::sharedState()->levelNumber == kShootLessonLevel)
        if (const auto input = hud())
            input->highlightShootButton();
    tickDoorAreas();
    tickTraps();
    const auto nearestBait = tickBaits(player);
    if (everyNthFrame(10))
        tickZombiePanicSight();
    if (player)
        player->updateBaitOnGound(nearestBait);
    if (everyNthFrame(5))
        tickSpawnPointSight(player);
    tickPlayers();
}

// Two separate timers can hide the view layer: a count of ticks kept by the level and a time in
// the shared state that dt runs down.
void Level::tickViewLayer(float dt)
{
    const auto player = getPlayer1();
    if (viewLayer && player)
        viewLayer->setPosition(player->getPosition());
    if (viewLayerFrames > 0 && --viewLayerFrames == 0)
        hideViewlayer();
    auto state = GameState::sharedState();
    // -1 marks an idle timer. With 0.01 left and a dt of 0.016 the timer falls to -0.006; the next
    // tick sees a negative value other than -1, stores -1 and hides the layer once.
    if (state->viewLayerTimer >= 0.0f) {
        state->viewLayerTimer -= dt;
    } else if (state->viewLayerTimer != -1.0f) {
        state->viewLayerTimer = -1.0f;
        hideViewlayer();
    }
}

// Pushes whatever stands in a door area towards the side the area faces. Multiplying by d lets one
// set of tests serve both directions.
void Level::tickDoorAreas()
{
    for (const auto& area : doorActionAreas) {
        if (!area)
            continue;
        const float d = area->facingRight ? 1.0f : -1.0f;
        for (const auto& item : pickableItems) {
            b2Body* body = nullptr;
            if (auto* graphic = qv::cachedCast<GraphicItem>(item.get()))
                body = graphic->body;
            else if (auto* trap = qv::cachedCast<Trap>(item.get()))
                body = trap->trapBody;
            // Static bodies do not react to velocity and are passed over. The body's position is
            // in metres and must become pixels before it is compared with the rectangle.
            if (!body || body->GetType() == b2_staticBody || !holds(area->actionRect, Box2dHelper::toPixels(body->GetPosition())))
                continue;
            b2Vec2 velocity = body->GetLinearVelocity();
            // The item gains 0.5 a tick along the push until it passes 10, then is held at 10.
            // Facing left, a velocity of -12 gives 12 in the test and is cut to -10.
            if (velocity.x * d > 10.0f) {
                velocity.x = 10.0f * d;
            } else {
                // A body at rest may be asleep and would not be simulated, so it is woken before
                // the push.
                body->SetAwake(true);
                velocity.x += 0.5f * d;
            }
            body->SetLinearVelocity(velocity);
        }
        // The loop walks a copy, so it stays valid even if a push leads to a change in the actor
        // list.
        for (const auto& actor : std::vector<std::shared_ptr<Actor>>(actors)) {
            if (!actor || !holds(area->actionRect, actor->getPosition()))
                continue;
            if (qv::cachedCast<Zombie>(actor.get())) {
                // Zombies that can still move by themselves are not pushed. Frozen or harpooned
                // ones get twice the push of other actors.
                if (actor->hasFrozenLook || actor->isHarpooned)
                    actor->addSpeed(b2Vec2(3.125f * d, 0.0f));
            } else {
                actor->addSpeed(b2Vec2(1.5625f * d, 0.0f));
            }
        }
    }
}

// Breaks traps that fell out of the level and gives the flying ones their target for this tick.
void Level::tickTraps()
{
    for (std::size_t i = 0; i < traps.size(); ++i) {
        // The copied pointer keeps the trap alive after breakTrap has taken it off the list, and
        // allows the comparison below.
        const auto trap = traps[i];
        if (!trap)
            continue;
        if (trap->getPositionY() < bottomBorder - 50.0f) {
            breakTrap(trap);
            // If the slot no longer holds this trap, the next one has moved into it, so the index
            // steps back to visit the slot again. At index 0 the unsigned value wraps and the
            // loop's increment brings it back to 0.
            if (i >= traps.size() || traps[i] != trap)
                --i;
            continue;
        }
        if (auto* tesla = dynamic_cast<TrapFlyingNormal*>(trap.get())) {
            // The point far below stands for no target. It stays when no zombie is within 10000
            // pixels with a clear path.
            tesla->chaseTarget = {0.0f, -10000.0f};
            float best = 10000.0f;
            for (const auto& zombie : zombies) {
                if (!zombie || zombie->isHarpooned || zombie->hasFrozenLook)
                    continue;
                const engine::Vec2 at{zombie->getPositionX(), zombie->getPositionY() + 0.5f * zombie->standingHeight};
                const float distance = at.distance(trap->getPosition());
                // The distance is tested first, so a ray is cast only for a zombie closer than the
                // best one so far.
                if (distance < best && canTrapMoveToTarget(trap, at)) {
                    best = distance;
                    tesla->chaseTarget = at;
                }
            }
        } else if (auto* ice = dynamic_cast<TrapFlyingIce*>(trap.get())) {
            // The ice trap follows the player without a test for ground in between, and keeps its
            // last target when there is no player.
            if (const auto player = getPlayer1())
                ice->chaseTarget = {player->getPositionX(), player->getPositionY() + 0.5f * player->standingHeight};
        }
    }
}

// A missing trap or world counts as a clear path.
bool Level::canTrapMoveToTarget(const std::shared_ptr<Trap>& trap, const engine::Vec2& target)
{
    return !trap || !world || !level_rays::groundBetween(*world, trap->getPosition(), target);
}

// Updates the baits and returns the nearest one the player can reach: less than 36 pixels away,
// within 20 pixels in height and on the side the player faces. Returns null when there is none,
// which also clears the player's earlier bait.
std::shared_ptr<Bait> Level::tickBaits(const std::shared_ptr<Player>& player)
{
    std::shared_ptr<Bait> nearest;
    float radius = 36.0f;
    const bool smellNow = everyNthFrame(DebugVariables::sharedVariables()->fastSmell ? 3 : 6);
    for (std::size_t i = 0; i < baitsOnGround.size(); ++i) {
        const auto bait = baitsOnGround[i];
        if (!bait)
            continue;
        if (bait->getPositionY() < bottomBorder)
            bait->belowBottomBorder = true;
        if (bait->finished) {
            removeFinishedBait(bait);
            // The same step back as for traps: the removal may have moved the next bait into this
            // slot.
            if (i >= baitsOnGround.size() || baitsOnGround[i] != bait)
                --i;
            continue;
        }
        if (player) {
            const engine::Vec2 at = bait->getPosition();
            const engine::Vec2 from = player->getPosition();
            const float distance = at.distance(from);
            const bool inFront = player->facingRight ? at.x > from.x : at.x < from.x;
            if (distance < radius && from.y < at.y + 20.0f && from.y > at.y - 20.0f && inFront) {
                nearest = bait;
                // The radius shrinks to each bait found, so a later one must be closer to replace
                // it.
                radius = distance;
            }
        }
        if (FrontGraphicsHolder::hasSharedHolder()) {
            if (everyNthFrame(5))
                FrontGraphicsHolder::sharedHolder()->updateBaitPosition(bait->getPosition(), bait->serialNumber);
            if (smellNow) {
                // The smell weakens as the bait decays: a decay of 30 with a limit of 120 gives a
                // strength of 0.75. A limit of 0 counts as fully decayed, and decay beyond the
                // limit is held at strength 0.
                const float life = bait->decayLimit > 0 ? bait->decay / static_cast<float>(bait->decayLimit) : 1.0f;
                FrontGraphicsHolder::sharedHolder()->emitSmellFromPosition(bait->getPosition(), bait->serialNumber,
                                                                           std::max(0.0f, 1.0f - life), true);
            }
        }
    }
    if (everyNthFrame(10) && !baitsOnGround.empty())
        tellZombiesOfBaits();
    return nearest;
}

// The reference must not point into one of the lists erased here or it would dangle halfway
// through; tickBaits passes its own copy.
void Level::removeFinishedBait(const std::shared_ptr<Bait>& bait)
{
    const auto listed = std::find(pickableItems.begin(), pickableItems.end(), bait);
    if (listed != pickableItems.end())
        pickableItems.erase(listed);
    // Running actions are stopped first so that they cannot disturb the shrinking, after which the
    // node removes itself.
    bait->stopAllActions();
    bait->runAction(engine::Sequence::create(engine::EaseIn::create(engine::ScaleTo::create(0.08f, 0.4f), 2.0f),
                                             engine::RemoveSelf::create()));
    if (const auto player = getPlayer1())
        player->itemUsageCountLoweredWithItemId(bait->baitId);
    baitRemoved(bait);
}

// A zombie put to sleep keeps its panicking mood; only an awake one frightens the others.
void Level::tickZombiePanicSight()
{
    // Each zombie looks for one panicking zombie within 600 pixels and stops at the first it sees.
    // The ray cast comes last because it is needed only when the simple tests have passed.
    for (const auto& watcher : zombies) {
        if (!watcher)
            continue;
        watcher->seesPanickingZombie = false;
        for (const auto& other : zombies) {
            if (!other || other == watcher || other->mood != 2 || other->isAsleep || other->isLiftedToCage ||
                other->hasFrozenLook || other->isHarpooned)
                continue;
            if (other->getPosition().distance(watcher->getPosition()) > 600.0f)
                continue;
            if (sendZombieVisibilityRayCastFromPosition(watcher->getPosition() + engine::Vec2{0.0f, 20.0f}, other)) {
                watcher->seesPanickingZombie = true;
                break;
            }
        }
    }
}

// Both closest points are cleared and found anew on each pass, so a point that has become inactive
// cannot linger as the closest.
void Level::tickSpawnPointSight(const std::shared_ptr<Player>& player)
{
    closestBaitSeeingSpawnPoint.reset();
    closestActiveSpawnPoint.reset();
    const bool city = levelInfo && levelInfo->theme == WorldThemeCity;
    for (const auto& point : spawnPoints) {
        if (!point)
            continue;
        if (!point->active) {
            point->seesBait = false;
            continue;
        }
        if (player)
            point->playerPosition = player->getPosition();
        point->seesPlayer = false;
        // While everyone runs away no ray is cast and the point counts as not seeing the player.
        if (!allRunAway)
            point->seesPlayer = sendPlayerVisibilityRayCastFromPosition(point->spawnPosition + engine::Vec2{0.0f, 20.0f});
        const engine::Vec2 from{point->getPositionX(), point->getPositionY() + (city ? 20.0f : 0.0f)};
        point->seesBait = closestBaitActorCanSeeAtPosition(from, false, point->facingRight) != nullptr;
        const auto couldSee = closestBaitActorCouldSeeAtPosition(from);
        point->couldSeeBait = couldSee != nullptr;
        // Without a bait in reach the point keeps the last bait position it was given.
        if (couldSee)
            point->baitPosition = couldSee->getPosition();
        // The first candidate is taken as it is and a later one must be strictly closer. Without a
        // player no distance can be compared, so the first suitable point in the list stays.
        const auto nearer = [&](const std::shared_ptr<SpawnPoint>& best) {
            return !best || (player && point->getPosition().distance(player->getPosition()) <
                                           best->getPosition().distance(player->getPosition()));
        };
        if (nearer(closestActiveSpawnPoint))
            closestActiveSpawnPoint = point;
        if ((point->seesBait || point->couldSeeBait) && nearer(closestBaitSeeingSpawnPoint))
            closestBaitSeeingSpawnPoint = point;
    }
}

void Level::tickPlayers()
{
    for (const auto& player : std::vector<std::shared_ptr<Player>>(players)) {
        if (!player || player->isDead)
            break;
        if (zombies.empty()) {
            // With no zombies left the aim is set to values that stand for no target, so that an
            // old target is not kept.
            player->autoAimAngle = -1.0f;
            player->closestTargetPosition = {-10000.0f, -10000.0f};
        } else {
            autoAimForPlayer(player);
        }
        scanPickups(player);
    }
}

// Picks up loose items in reach at once, but only offers the closest suitable trap, which is taken
// when the controls have asked for it.
void Level::scanPickups(const std::shared_ptr<Player>& player)
{
    if (pickupScanCountdown > 0.0f) {
        pickupScanCountdown -= FPSManager::sharedManager()->FPSRatio();
        return;
    }
    pickupScanCountdown = kPickupScanInterval;
    std::shared_ptr<Trap> candidate;
    float candidateDistance = 1000.0f;
    const engine::Vec2 from = player->getPosition();
    for (std::size_t i = 0; i < pickableItems.size(); ++i) {
        const auto item = pickableItems[i];
        // Baits are left out here; tickBaits reports them to the player.
        if (!item || dynamic_cast<Bait*>(item.get()))
            continue;
        const float distance = item->getPosition().distance(from);
        if (auto trap = std::dynamic_pointer_cast<Trap>(item)) {
            const bool tesla = trap->equipmentId == EquipmentIdFlyingTeslaTrap;
            const bool inFront = player->facingRight ? trap->getPositionX() > from.x : trap->getPositionX() < from.x;
            // A trap must have aged 60 and hold no catch. The tesla trap can be taken from 180
            // pixels on either side, others from 120 and only in front of the player; the flying
            // ice trap is never offered.
            if (distance <= (tesla ? 180.0f : 120.0f) && trap->age >= 60.0f && !trap->holdsCatch &&
                trap->equipmentId != EquipmentIdFlyingIceTrap && distance < candidateDistance && (tesla || inFront)) {
                candidate = trap;
                candidateDistance = distance;
            }
            continue;
        }
        if (distance > pickupRadiusOf(*item))
            continue;
        pickUpItem(item);
        // Picking up may erase the item, so the slot is visited again if something else now fills
        // it.
        if (i >= pickableItems.size() || pickableItems[i] != item)
            --i;
    }
    const auto input = player->getControls();
    if (!candidate) {
        if (input)
            input->movedAwayFromPickableTraps();
        return;
    }
    if (input && input->trapPickUpRequested) {
        // The request is cleared before the pick-up, so one press takes one trap.
        input->trapPickUpRequested = false;
        pickUpItem(candidate);
    } else if (input) {
        input->equipmentCanBePickedUp(candidate->equipmentId);
    }
}

// Coins and machine parts have a radius of 0 until they reach a certain age, so a fresh drop is
// not collected on the spot. collectAllItems overrides that wait for these two kinds, but not for
// plutonium. Items without a record use the plain radius at any age.
float Level::pickupRadiusOf(const engine::Node& item) const
{
    const auto* graphic = dynamic_cast<const GraphicItem*>(&item);
    const auto* info = graphic ? graphic->pickableInfo.get() : nullptr;
    if (!info)
        return kPlainPickupRadius;
    const float age = graphic->ageFrames;
    switch (info->kind) {
    case PickableItemsInfo::KindCoin:
        return collectAllItems ? 10000.0f : age >= 25.0f ? 150.0f : 0.0f;
    case PickableItemsInfo::KindMachinePart:
        return collectAllItems ? 10000.0f : age >= 40.0f ? 150.0f : 0.0f;
    case PickableItemsInfo::KindPlutonium:
        return age >= 25.0f ? 80.0f : 0.0f;
    default:
        return kPlainPickupRadius;
    }
}
