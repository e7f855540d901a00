// The factory's economy: a finished product travels its machine's pipe to the counter, customers buy
// from the counter for coins and report the sales to the missions, and a rewarded video can load every
// idle machine with cheap stored zombies.

#include "module/scenes/factory/KioskScene.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/scenes/factory/KioskGraphics.h"
#include "module/scenes/factory/KioskProducts.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/util/DebugVariables.h"
#include "module/util/SoundPlayer.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// The draw is split at 0.33 and 0.66, so 0.2 gives the first name, 0.5 the second and 0.66 or
// above the third.
const char* oneOfThree(const char* first, const char* second, const char* third)
{
    const double u = VorbelMathUtil::lrand48Unit();
    return u < 0.33 ? first : u < 0.66 ? second : third;
}

} // namespace

void KioskScene::productReady(ZombieMachine* machine)
{
    if (!machine)
        return;
    // Counted before the hasLeftScene test, so a product finished after the player has left still
    // registers on the machine although nothing enters a pipe.
    machine->increaseProductReadyCount(1);
    if (hasLeftScene)
        return;
    const auto record = GameData::sharedData()->machineDataWithIdNumber(machine->machineId);
    // A machine without a record is treated as product level 0.
    const ProductIds productId = MachineInfo::productIdWithMachineId(machine->machineId, record ? record->productLevel : 0);
    auto product = ProductInTube::createWithProductId(productId);
    if (!product)
        return;
    // The introduction's products pay nothing, so nothing of theirs needs to survive a restart.
    if (record && !introRunning) {
        // Machine and batch travel with the product through pipe and counter, so that the sale can
        // later be booked against the batch it was released in.
        product->machineId = machine->machineId;
        product->batch = GameData::sharedData()->machineProductReleased(*record, ProductsInfo::infoWithProductId(productId)->price);
    }
    product->path = movePointArrayWithMachineId(machine->machineId);
    if (pipeProductLayer)
        pipeProductLayer->addChild(product.get(), 1);
    // The product has to be listed before its first step: with a path of fewer than two points
    // that step delivers at once and erases it from this list, and a later push would leave a
    // delivered product behind.
    productsInPipes.push_back(product);
    startProductAnimationStep(product);
    updateMissionGhostValues();
    if (!introRunning)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(oneOfThree("item_ready_01.aifc", "item_ready_02.aifc", "item_ready_03.aifc"),
                                                             0.8f);
    // firstProductScrollDone makes this a one-time event. After 0.2 seconds the view scrolls to
    // snap position 0 for 1.5 seconds, and the tutorial continues once it has arrived.
    if (zombieUsageTutorial && waitingForFirstProduct && machine->machineId == 1 && !firstProductScrollDone && tutorialProductionStarted) {
        firstProductScrollDone = true;
        scrollNode->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2f), engine::EaseSineInOut::create(engine::MoveTo::create(1.5f, {0.0f, snapPosition(0)})),
            engine::CallFunc::create([this] { productReadyAtZombieTutorial(); }), nullptr));
    }
}

// Moves the product along one segment and calls itself again when that move ends. A path of three
// points gives two moves; the third call finds one point left and hands the product to the
// counter.
void KioskScene::startProductAnimationStep(const std::shared_ptr<ProductInTube>& product)
{
    if (!product)
        return;
    if (product->path.size() < 2) {
        // The argument must not be a reference to the list's own element, because erasing would
        // then invalidate it while it is still needed below. Callers pass a shared_ptr of their
        // own.
        const auto found = std::find(productsInPipes.begin(), productsInPipes.end(), product);
        if (found != productsInPipes.end())
            productsInPipes.erase(found);
        addProductToKiosk(product->productId, true, product->machineId, product->batch);
        product->removeFromParent();
        return;
    }
    const engine::Vec2 from = product->path[0];
    const engine::Vec2 to = product->path[1];
    product->setPosition(from);
    // Converts radians to degrees with the sign flipped and turns the result so that upward travel
    // is 0. Moving from (0,0) to (0,10) gives atan2(-10, 0), or -90 degrees, which becomes 90 - 90
    // = 0.
    product->setRotation(std::atan2(from.y - to.y, from.x - to.x) * -57.29578f - 90.0f);
    // The product owns its running action and the action owns the callback, so a shared_ptr
    // captured there would form a cycle.
    std::weak_ptr<ProductInTube> held = product;
    // Dividing distance by speed keeps the pace equal on long and short segments.
    product->runAction(engine::Sequence::create(engine::MoveTo::create(from.distance(to) / kProductSpeed, to),
                                                engine::CallFunc::create([this, held] {
                                                    if (auto moving = held.lock())
                                                        startProductAnimationStep(moving);
                                                }),
                                                nullptr));
    // Both end points were copied above, so the running move is unaffected. The point being
    // approached becomes path[0] for the next step.
    product->path.erase(product->path.begin());
}

void KioskScene::addProductToKiosk(ProductIds productId, bool sound, int32_t machineId, int32_t batch)
{
    auto product = ProductOnCounter::createWithProductId(productId);
    if (!product)
        return;
    product->machineId = machineId;
    product->batch = batch;
    // Products are appended here and sold from the front, so the oldest one goes first.
    productsOnCounter.push_back(product);
    if (kioskGraphics)
        kioskGraphics->addProductToCounter(product);
    report("factory product " + std::to_string(productId) + " on the counter");
    // With a car already at the kiosk no other is called; the sale itself calls the next one if
    // products remain.
    if (!carAtKiosk)
        driveFirstCarToKiosk();
    updateMissionGhostValues();
    if (sound && !introRunning)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("item_arrive_01.aifc", 1.0f);
}

// Serves one customer, or with sellAll empties the counter without register, sounds or flying
// coins. A sell-all must run before hasLeftScene is set, or it returns without selling.
void KioskScene::sellCurrentProductsToCustomer(bool sellAll)
{
    if (hasLeftScene)
        return;
    const auto sound = SoundPlayer::sharedPlayer();
    if (!sellAll) {
        if (kioskGraphics)
            kioskGraphics->pullCashRegisterHandle();
        carAtKiosk = false;
        // The leaving sound fades as the ratio grows: 0.75 at ratio 0, 0.375 at 0.5, and none from
        // 1 upwards.
        const float ratio = currentSnapRatio();
        if (ratio < 1.0f)
            sound->playGlobalSoundWithFile("kiosk_customer_leave_01.aifc", (1.0f - ratio) * 0.75f);
        sound->playGlobalSoundWithFile("cashreg_counter_lever.aifc", ratio > 0.5f ? 0.15f : 0.5f);
    }
    const int onCounter = static_cast<int>(productsOnCounter.size());
    int toSell = onCounter;
    // A customer takes one product while the counter holds up to ten, and otherwise everything
    // above ten: 11 sells 1, 15 sells 5 and leaves 10.
    if (!sellAll)
        toSell = onCounter == 0 ? 0 : onCounter <= 10 ? 1 : onCounter - 10;
    // The tally keeps the order in which each product was first sold.
    std::vector<std::pair<ProductIds, int>> tally;
    tally.reserve(5);
    int total = 0;
    bool machineSold = false;
    const auto data = GameData::sharedData();
    for (int i = 0; i < toSell && !productsOnCounter.empty(); ++i) {
        // Copying the pointer keeps the product alive after its erasure from the counter, since
        // the tally still reads its id.
        const auto product = productsOnCounter.front();
        lastSoldPrice = ProductsInfo::infoWithProductId(product->productId)->price;
        if (product->machineId && data->machineProductSold(product->machineId, product->batch, lastSoldPrice))
            machineSold = true;
        total += lastSoldPrice;
        productsOnCounter.erase(productsOnCounter.begin());
        if (kioskGraphics)
            kioskGraphics->removeProductFromCounter(product);
        const auto entry = std::find_if(tally.begin(), tally.end(), [&](const auto& each) { return each.first == product->productId; });
        if (entry != tally.end())
            entry->second += 1;
        else
            tally.emplace_back(product->productId, 1);
    }
    soldCount = 0;
    for (const auto& entry : tally)
        soldCount += entry.second;
    // Missions hear of the sale before the completion check below, so a sale that finishes the
    // last mission raises the level-up at once.
    if (!introRunning)
        for (const auto& [productId, count] : tally)
            LevelProgressionInfo::sharedInfo()->productSold(productId, count);
    if (LevelProgressionInfo::sharedInfo()->areAllMissionsCompleted())
        showLevelUpGraphicsWithSoundEffect(true);
    if (soldCount > 0 && !sellAll)
        report("factory customer bought " + std::to_string(soldCount) + " for " + std::to_string(introRunning ? 0 : total) + " coins");
    else if (soldCount > 0)
        report("factory sold " + std::to_string(soldCount) + " on leaving for " + std::to_string(introRunning ? 0 : total) + " coins");
    // Introduction sales clear the counter but credit no coins. The balance is credited here,
    // before and independently of the coin animation.
    if (!introRunning && total > 0) {
        data->addCashWithAmount(total, true);
        if (!sellAll)
            tweenCoinsToPlayer(total);
    }
    // The machines' paid counts go to disk with the coins, so a restart neither pays nor loses a sale.
    if (machineSold)
        data->saveMachineData();
    updateMissionGhostValues();
    if (!productsOnCounter.empty())
        driveFirstCarToKiosk();
}

// The caller has already credited the amount, so returning early costs nothing but the animation.
void KioskScene::tweenCoinsToPlayer(int amount)
{
    auto bubble = KioskCashAnimation::createWithCashAmount(amount, -1);
    if (!bubble || !coinsLayer || !kioskGraphics || !kioskGraphics->kioskNode)
        return;
    coinsLayer->addChild(bubble.get());
    const engine::Vec2 start = coinsLayer->convertToNodeSpace(kioskGraphics->kioskNode->convertToWorldSpace({20.0f, 120.0f}));
    bubble->setPosition(start);
    // Without an indicator the target stays at the start, and the bubble makes a small loop before
    // it is removed.
    engine::Vec2 target = start;
    if (currencyIndicator) {
        target = coinsLayer->convertToNodeSpace(currencyIndicator->cashPosition());
        currencyIndicator->addCash(amount, 0.5f, 1.0f);
    }
    engine::BezierConfig curve;
    // BezierBy takes offsets from the start. From (100,50) to (300,400) the end is (200,350) and
    // the control points are (150,0) and (200,20).
    curve.endPosition = target - start;
    curve.controlPoint_1 = engine::Vec2{target.x - 50.0f, start.y} - start;
    curve.controlPoint_2 = engine::Vec2{target.x, start.y + 20.0f} - start;
    bubble->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::EaseSineIn::create(engine::BezierBy::create(1.0f, curve)),
                                               engine::RemoveSelf::create(), nullptr));
    if (DebugVariables::sharedVariables()->hideUserInterface)
        coinsLayer->setVisible(false);
}

std::vector<std::shared_ptr<ZombieMachine>> KioskScene::orderZombieMachinesByCoins() const
{
    // Sorting a copy leaves the scene's own machine order untouched. Machines with equal totals
    // may come out in either order.
    std::vector<std::shared_ptr<ZombieMachine>> ordered = machines;
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a->getTotalPrice() > b->getTotalPrice(); });
    return ordered;
}

void KioskScene::TryAutoStartAllMachines()
{
    // Machines draw on the same stored zombies, so the highest total price gets first pick and
    // later machines see what is left.
    for (const auto& machine : orderZombieMachinesByCoins())
        if (machine->isBought() && !machine->isMachineRunning())
            autoStartZombieMachine(machine);
}

// Loads a machine completely or not at all: candidates are gathered first, and neither machine nor
// storage changes until every slot can be filled.
void KioskScene::autoStartZombieMachine(const std::shared_ptr<ZombieMachine>& machine)
{
    const auto& info = machine->getMachineInfo();
    const std::array<ZombieIds, 3> kinds{info->zombieId1, info->zombieId2, info->zombieId3};
    const std::array<int, 3> needed{info->zombieCapacity1, info->zombieCapacity2, info->zombieCapacity3};
    std::vector<int32_t> wanted;
    for (ZombieIds kind : kinds)
        if (kind != ZombieIdNone)
            wanted.push_back(kind);
    std::array<std::vector<StoredZombiePtr>, 3> groups;
    for (const auto& zombie : GameData::sharedData()->GetStoredZombiesByLevelWithIds(wanted, true)) {
        // Zombies above quality 2 or level 1, or with a plant value other than -1, are never used
        // up by an automatic start.
        if (zombie->quality > 2 || zombie->level > 1 || zombie->plant != -1)
            continue;
        // The break puts each zombie in one slot only. If two slots want the same kind, needing 2
        // and 1, the first two go to the first slot and the third to the second.
        for (int k = 0; k < 3; ++k)
            if (kinds[k] != ZombieIdNone && zombie->zombieId == kinds[k] && static_cast<int>(groups[k].size()) < needed[k]) {
                groups[k].push_back(zombie);
                break;
            }
    }
    // A slot without a kind stays empty, so it passes only if its capacity is 0.
    for (int k = 0; k < 3; ++k)
        if (static_cast<int>(groups[k].size()) < needed[k])
            return;
    for (const auto& group : groups)
        for (const auto& zombie : group)
            if (machine->addZombieWithId(static_cast<ZombieIds>(zombie->zombieId))) {
                // A zombie leaves storage only after the machine has accepted it; a refused one
                // stays stored.
                removeStoredZombieForMachine(zombie->serial);
                updateMissionGhostValues();
            }
    sendSavesOfStart(machine);
}
