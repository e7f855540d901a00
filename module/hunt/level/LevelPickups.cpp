// What a picked-up item gives and how it flies into the player; the drops of coins, machine parts and spent
// shots into the front effects layer.
#include "module/hunt/level/Level.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameData.h"
#include "module/data/SaturatedCounts.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/PickableItems.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr float kFlyInSeconds = 0.08f;
constexpr float kCollectAllFlyInSeconds = 0.25f;
constexpr float kCoinDropSpeed = 12.0f;

// A random number from 0 to 1 for the drop angles and speeds below.
float unitDraw() { return VorbelMathUtil::randomFloatFrom(0.0f, 1.0f); }

/// Straight up, give or take 15 degrees.
b2Vec2 dropVelocity(float speed)
{
    // A draw of 0 gives 75 degrees, 0.5 gives 90 and 1 gives 105. At a speed of 12 the widest
    // throw moves about 3.1 sideways and 11.6 upwards.
    const float angle = (90.0f + (2.0f * unitDraw() - 1.0f) * 15.0f) * Box2dHelper::kRadiansPerDegree;
    return {speed * std::cos(angle), speed * std::sin(angle)};
}

// Compares by address and removes one entry at most; an item that is not in the list is no error.
void eraseFirst(std::vector<std::shared_ptr<engine::Node>>& list, const engine::Node* item)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [item](const std::shared_ptr<engine::Node>& entry) { return entry.get() == item; });
    if (found != list.end())
        list.erase(found);
}

// Accepts an empty pointer, so the functions below can pass on what a create call returned without
// testing it.
void addToFrontLayer(const std::shared_ptr<engine::Node>& item)
{
    if (item && FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addBatchNodeItem(item);
}

} // namespace

// Sorts the item by its class: bait, trap, other graphic item, or plain node. In each case it
// leaves pickableItems, so it is not offered again, and except for plutonium it then flies to the
// player.
void Level::pickUpItem(const std::shared_ptr<engine::Node>& itemInList)
{
    // The caller may hand in the list's own entry, which the erase below destroys.
    const std::shared_ptr<engine::Node> item = itemInList;
    if (!item)
        return;
    const auto player = getPlayer1();
    if (auto bait = std::dynamic_pointer_cast<Bait>(item)) {
        if (player)
            player->baitPickedUp(bait->baitId);
        // The level is told through baitRemoved before the bait itself is told it was picked up.
        baitRemoved(bait);
        bait->pickedUp();
        eraseFirst(pickableItems, item.get());
        flyToPlayer(item);
        return;
    }
    if (auto trap = std::dynamic_pointer_cast<Trap>(item)) {
        // The trap's body goes first, so the trap no longer takes part in the physics while its
        // picture flies to the player.
        trap->removeTrapBody();
        if (player)
            player->trapPickedUpWithId(trap->equipmentId);
        // The pickup is recorded in the game data even when there is no player to receive the
        // trap.
        GameData::sharedData()->itemPickUpWithEquipmentWithId(trap->equipmentId);
        // A trap may be in two lists, traps and pickableItems, and has to leave both.
        const auto listed = std::find(traps.begin(), traps.end(), trap);
        if (listed != traps.end())
            traps.erase(listed);
        eraseFirst(pickableItems, item.get());
        flyToPlayer(item);
        return;
    }
    auto graphic = std::dynamic_pointer_cast<GraphicItem>(item);
    // A node that is not a GraphicItem has no info to credit, so it only leaves the list and
    // flies.
    if (!graphic) {
        eraseFirst(pickableItems, item.get());
        flyToPlayer(item);
        return;
    }
    graphic->pickedUp();
    const auto info = graphic->pickableInfo;
    // Plutonium is credited through the controls layer, which also receives the node. It returns
    // before flyToPlayer, which would stop the node's actions and remove it.
    if (info && info->kind == PickableItemsInfo::KindPlutonium) {
        graphic->stopAllActions();
        if (const auto input = hud()) {
            input->addDelayedPremiumCurrency(1);
            input->plutoniumCollected(graphic);
        }
        eraseFirst(pickableItems, item.get());
        return;
    }
    // Without info or a player nothing is credited, but the item is still taken off the list and
    // flown away.
    if (info && player)
        creditPickup(*player, info, graphic);
    eraseFirst(pickableItems, item.get());
    flyToPlayer(item);
}

// Gives the player what the info describes; which of its fields count depends on the kind. The
// list and the flight are left to pickUpItem.
void Level::creditPickup(Player& player, const std::shared_ptr<PickableItemsInfo>& info,
                         const std::shared_ptr<GraphicItem>& item)
{
    // The traced value is the coin value for a coin, the part amount for a machine part and the
    // plain count for other kinds.
    hunt_trace::note("pickup", QVUtils::sprintf("kind %d, value %d", info->kind,
                                                info->kind == PickableItemsInfo::KindCoin ? info->coinValue
                                                : info->kind == PickableItemsInfo::KindMachinePart ? info->partAmount
                                                                                                    : info->count));
    switch (info->kind) {
    case PickableItemsInfo::KindEquipmentAmmo:
        player.addWeaponAmmoWithId(info->itemId, info->count);
        break;
    // A weapon the player already has turns into ammo for it, with the same count.
    case PickableItemsInfo::KindWeapon:
        if (player.hasWeaponWithWeaponId(info->itemId))
            player.addWeaponAmmoWithId(info->itemId, info->count);
        else
            player.addWeaponWithId(info->itemId, info->count);
        break;
    // Subkind 2 is the laser sight and 1 the jet pack; other subkinds give nothing.
    case PickableItemsInfo::KindGadget:
        if (info->subKind == 2)
            player.addLaserSight();
        else if (info->subKind == 1)
            player.addJetPack();
        break;
    case PickableItemsInfo::KindNet:
        player.netPickedUp();
        break;
    case PickableItemsInfo::KindCoin:
        player.coinPickedUpWithItemInfo(info);
        // The coin effect appears where the player stands, not where the coin lay.
        if (FrontGraphicsHolder::hasSharedHolder())
            FrontGraphicsHolder::sharedHolder()->coinPickedUpAtPosition(player.getPosition());
        break;
    case PickableItemsInfo::KindTranquilizerArrow:
        player.tranquilizerArrowPickedUp();
        break;
    case PickableItemsInfo::KindTeslaAmmo:
        player.teslaAmmoPickedUp();
        break;
    case PickableItemsInfo::KindMachinePart:
        item->stopAllActions();
        player.machinePartPickedUpWithType(info, item);
        break;
    case PickableItemsInfo::KindFreezerAmmo:
        player.freezerArrowPickedUp();
        break;
    // Kinds without a case give nothing. Plutonium does not come this way, since pickUpItem deals
    // with it first.
    default:
        break;
    }
}

// Shrinks the item while moving it to where the player is now, then removes it. The target is read
// once, so the item does not follow a player who moves on; without a player it shrinks on the
// spot.
void Level::flyToPlayer(const std::shared_ptr<engine::Node>& item)
{
    const float seconds = collectAllItems ? kCollectAllFlyInSeconds : kFlyInSeconds;
    const auto player = getPlayer1();
    const engine::Vec2 target = player ? player->getPosition() : item->getPosition();
    // Actions still running, such as an idle movement, would otherwise compete with the flight for
    // position and scale.
    item->stopAllActions();
    // The shrink and the move run side by side for the same time, both starting slowly; the
    // removal waits for them to end.
    item->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseIn::create(engine::ScaleTo::create(seconds, 0.4f), 2.0f),
                              engine::EaseIn::create(engine::MoveTo::create(seconds, target), 2.0f)),
        engine::RemoveSelf::create()));
}

// Only sets the flag, which makes flyToPlayer take 0.25 seconds instead of 0.08 from then on.
void Level::collectAllRemainingItemsToPlayer() { collectAllItems = true; }

// Detaches the node from its parent only; an entry in pickableItems stays.
void Level::removePickableItemNode(const std::shared_ptr<engine::Node>& item)
{
    if (item)
        item->removeFromParent();
}

// Raises the value by the player's coin bonus and rounds up: 10 with a bonus of 0.25 is 12.5 and
// becomes 13.
void Level::dropCoinAtPosition(const engine::Vec2& position, int value)
{
    // A value beyond what the record holds is kept at the largest one.
    const double scaled = std::ceil(static_cast<double>(value) * (1.0 + GameData::sharedData()->statIncreaseCoins()));
    const double largest = static_cast<double>(std::numeric_limits<int32_t>::max());
    // The clamp has to come before the cast, because converting a double outside the int32 range
    // is undefined. A result that is not finite becomes the largest value and a negative one
    // becomes 0.
    const int32_t coins = static_cast<int32_t>(std::clamp(std::isfinite(scaled) ? scaled : largest, 0.0, largest));
    addPickableCoinWithInfo(PickableItemsInfo::createWithPickableCoin(coins), position, dropVelocity(kCoinDropSpeed));
}

void Level::addPickableCoinWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                    const b2Vec2& velocity)
{
    // Nothing is drawn or listed when the coin cannot be made. Otherwise it joins both the front
    // layer, which shows it, and pickableItems, from which pickUpItem later removes it.
    auto coin = PickableCoin::createWithWorld(world, info, position, velocity, itemsLandAtDropHeight);
    if (!coin)
        return;
    addToFrontLayer(coin);
    pickableItems.push_back(coin);
}

void Level::dropMachinePartAtPosition(const engine::Vec2& position, int partId, int amount)
{
    const b2Vec2 direction = dropVelocity(1.0f);
    // The direction has length 1, so this second draw alone sets the speed, between 6 and 12.
    const float speed = 6.0f + 6.0f * unitDraw();
    addPickableMachinePartWithInfo(
        PickableItemsInfo::createWithPickableMachinePart(static_cast<MachinePartIds>(partId), amount), position,
        {direction.x * speed, direction.y * speed});
}

void Level::addPickableMachinePartWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                           const b2Vec2& velocity)
{
    auto part = PickableMachinePart::createWithWorld(world, info, position, velocity, itemsLandAtDropHeight);
    if (!part)
        return;
    addToFrontLayer(part);
    pickableItems.push_back(part);
}

void Level::addPickableEquipmentWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                         const b2Vec2& velocity)
{
    // Equipment is listed like coins and parts, but does not receive itemsLandAtDropHeight.
    auto equipment = PickableEquipment::createWithWorld(world, info, position, velocity);
    if (!equipment)
        return;
    addToFrontLayer(equipment);
    pickableItems.push_back(equipment);
}

void Level::addPickableNetWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                   const b2Vec2& velocity)
{
    // A net goes to the front layer only and is not entered in pickableItems here. It is given the
    // water level as well.
    addToFrontLayer(PickableNet::createWithWorld(world, info, position, velocity, hasWater, waterLevel));
}

void Level::addPickableTranquilizerArrowWithInfo(const std::shared_ptr<PickableItemsInfo>& info,
                                                 const engine::Vec2& position, const b2Vec2& velocity, float angle,
                                                 bool stuck)
{
    // The arrow also gets its angle, whether it is stuck, and the ground body. Like the net it is
    // not listed here.
    addToFrontLayer(PickableTranquilizerArrow::createWithWorld(world, info, position, velocity, angle, stuck, groundBody,
                                                               hasWater, waterLevel));
}

void Level::addPickableFreezerAmmoWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                           const b2Vec2& velocity, float angle, bool stuck)
{
    addToFrontLayer(PickableFreezerGunAmmo::createWithWorld(world, info, position, velocity, angle, stuck, groundBody,
                                                            hasWater, waterLevel));
}

void Level::addPickableTeslaAmmoWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                         const b2Vec2& velocity)
{
    // Tesla ammo starts at angle 0 and is told about the ground but not about water.
    addToFrontLayer(PickableTeslaAmmo::createWithWorld(world, info, position, velocity, 0.0f, groundBody));
}

void Level::addPickablePlutoniumWithInfo(const std::shared_ptr<PickableItemsInfo>&, const engine::Vec2&, const b2Vec2&) {}
