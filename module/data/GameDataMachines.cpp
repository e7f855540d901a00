// Machines of the player: their records as the restore makes them, buying, upgrades, batches, boosts and
// the pay-out of products finished while the factory is not shown.

#include "module/data/GameData.h"
#include "module/data/PlayerDataServer.h"

#include <algorithm>

#include "module/data/SaturatedCounts.h"
#include "module/data/SaveImage.h"
#include "module/data/tables/MachineInfo.h"
#include "module/util/Clock.h"
#include <cmath>
#include "module/data/tables/ProductsInfo.h"
#include "module/util/DataNode.h"
#include "module/util/TimerController.h"

// Adds one machine record, read from the save when a reader is given, otherwise new. In a new set
// only "mA" starts as bought.
void GameData::machineDataWithIdString(const std::string& textId, SaveImageReader* entries, bool withCounters)
{
    auto machine = std::make_shared<GameDataForMachine>();
    machine->textId = textId;
    machine->machineId = machineIdNumberWithString(textId);
    if (entries) {
        updateMachineDataWithDictionary(*machine, *entries, withCounters);
    } else {
        machine->bought = textId == "mA";
        machine->stateTime = qv::clockNow();
    }
    const auto design = MachineInfo::infoWithMachineId(static_cast<MachineIds>(machine->machineId));
    machine->designValues = {design->zombieId1,        design->zombieId2,  design->zombieId3,
                             design->zombieCapacity1,  design->zombieCapacity2, design->productType,
                             design->zombieCapacity3,  design->juiceType,  design->mysteriousZombieId};
    // A saved level above the design's top is cut back to it: a stored 5 with a top of 3 becomes
    // 3.
    machine->productLevel = static_cast<uint8_t>(std::min<int32_t>(machine->productLevel, design->maxProductLevel));
    machine->speedLevel = static_cast<uint8_t>(std::min<int32_t>(machine->speedLevel, design->maxSpeedLevel));
    _machines.push_back(std::move(machine));
}

bool GameData::updateMachineDataWithDictionary(GameDataForMachine& machine, SaveImageReader& reader, bool withCounters)
{
    machine.readEntry(reader, withCounters);
    return reader.ok();
}

namespace {

using MachinePtr = std::shared_ptr<GameDataForMachine>;

// The design at the machine's present levels, so it must be fetched again after an upgrade.
std::shared_ptr<MachineInfo> designOf(const GameDataForMachine& machine)
{
    return MachineInfo::infoWithMachineId(static_cast<MachineIds>(machine.machineId), machine.productLevel, machine.speedLevel);
}

// Empties each slot but keeps the slots themselves.
void emptySlots(GameDataForMachine& machine)
{
    for (auto& slot : machine.zombieSlots)
        slot.clear();
}

// Goes up one level at most and returns false, with nothing changed, once the design's top is
// reached.
bool raiseProductLevel(GameDataForMachine& machine)
{
    if (machine.productLevel >= designOf(machine)->maxProductLevel)
        return false;
    machine.productLevel += 1;
    return true;
}

bool raiseSpeedLevel(GameDataForMachine& machine)
{
    if (machine.speedLevel >= designOf(machine)->maxSpeedLevel)
        return false;
    machine.speedLevel += 1;
    return true;
}

} // namespace

// Marks the machine as owned and saves it; the price is not taken here.
void GameData::buyMachine(const MachinePtr& machine)
{
    if (!machine)
        return;
    machine->bought = true;
    saveMachineDataWithObject(machine, true);
    saveHomeData();
}

void GameData::buyUpgradeForProduct(const MachinePtr& machine)
{
    if (!machine)
        return;
    raiseProductLevel(*machine);
    saveMachineDataWithObject(machine, true);
    saveHomeData();
}

// Raises the same product level as buyUpgradeForProduct, so the two share one ladder and one
// maximum; the difference is that the home data is not saved here.
void GameData::buyUpgradeForCapacity(const MachinePtr& machine)
{
    if (!machine)
        return;
    raiseProductLevel(*machine);
    saveMachineDataWithObject(machine, true);
}

void GameData::buyUpgradeForSpeed(const MachinePtr& machine)
{
    if (!machine)
        return;
    raiseSpeedLevel(*machine);
    saveMachineDataWithObject(machine, true);
}

// Production amount has no level of its own; it rises with the speed level.
void GameData::buyUpgradeForProductionAmount(const MachinePtr& machine)
{
    buyUpgradeForSpeed(machine);
}

// Opens a new batch with its counters at 0. A call while a batch is running is ignored, so it
// can't restart the clock or lose the unsold count.
void GameData::startMachineProduction(const MachinePtr& machine)
{
    if (!machine || machine->producing)
        return;
    machine->producing = true;
    // A boosted batch has no start time; updateKioskSceneDataToCurrentTime takes it as finished
    // without looking at the clock.
    machine->productionStart = machine->boosted ? 0 : TimerController::currentTimeStamp();
    machine->machineValueA = 0;
    machine->unsoldProducts = 0;
    machine->unsoldCoins = 0;
    saveMachineDataWithObject(machine, true);
    // Counted after the flag is set, so the machine just started is included.
    const auto running = std::count_if(_machines.begin(), _machines.end(), [](const MachinePtr& each) { return each->producing; });
    if (running >= 10)
        PlayerDataServer::sharedServer().updateAchievementScoreWithId(33, 1);
}

// Closes the running batch. Products not yet sold move to waitingBatch, so that machineProductSold
// can still settle them while the machine starts again. There is one such place per machine, and a
// newer batch replaces an older one.
void GameData::machineProductionFinished(const MachinePtr& machine)
{
    if (!machine || !machine->producing)
        return;
    if (machine->unsoldProducts > 0) {
        auto waiting = std::make_shared<WaitingMachineBatch>();
        waiting->boosted = machine->boosted;
        waiting->productionStart = machine->productionStart;
        waiting->released = machine->machineValueA;
        waiting->zombieSlots = machine->zombieSlots;
        // Copied before the count goes up below, because a later sale finds the waiting batch by
        // this number.
        waiting->productCount = machine->productCount;
        waiting->unsoldProducts = machine->unsoldProducts;
        waiting->unsoldCoins = machine->unsoldCoins;
        machine->waitingBatch = std::move(waiting);
    }
    machine->producing = false;
    machine->boosted = false;
    emptySlots(*machine);
    // The count also serves as the batch number, so raising it separates the next batch from the
    // one just closed.
    machine->productCount += 1;
    machine->unsoldProducts = 0;
    machine->unsoldCoins = 0;
    saveMachineDataWithObject(machine, true);
    if (_generalInfo) {
        _generalInfo->productionsFinished += 1;
        saveGeneralData();
    }
}

// Notes a product as out but unsold and returns its batch number, which the caller passes to
// machineProductSold at the sale. The coin sum saturates instead of overflowing. Nothing is saved
// here.
int32_t GameData::machineProductReleased(GameDataForMachine& machine, int32_t coins)
{
    machine.unsoldProducts += 1;
    machine.unsoldCoins = saturatedSum(machine.unsoldCoins, coins);
    return machine.productCount;
}

// Settles a sale against the batch that made the product: the running one, the waiting one, or one
// already replaced. If batch 4 is waiting while 5 runs, a sale for 4 lowers the waiting counts,
// and a sale for 3 lowers only _unsoldCoinsSavedAsPaid and returns false.
bool GameData::machineProductSold(int32_t machineId, int32_t batch, int32_t coins)
{
    const auto machine = machineDataWithIdNumber(machineId);
    if (!machine)
        return false;
    if (machine->producing && machine->productCount == batch) {
        if (machine->unsoldProducts <= 0)
            return false;
        machine->unsoldProducts -= 1;
        // Held at 0, so a sale worth more than the noted sum can't make it negative.
        machine->unsoldCoins = std::max(machine->unsoldCoins - coins, 0);
        return true;
    }
    if (const auto& waiting = machine->waitingBatch; waiting && waiting->productCount == batch) {
        waiting->unsoldProducts -= 1;
        waiting->unsoldCoins = std::max(waiting->unsoldCoins - coins, 0);
        // Its last product: the batch ends on disk as well.
        if (waiting->unsoldProducts <= 0)
            machine->waitingBatch.reset();
        return true;
    }
    // A batch a newer one replaced: its coins are on disk already, now they are in the record too.
    _unsoldCoinsSavedAsPaid = std::max(_unsoldCoinsSavedAsPaid - coins, 0);
    return false;
}

// Sets the start to 0, as startMachineProduction does for a boosted machine, so the next catch-up
// counts the whole batch as done.
void GameData::machineBoosted(const MachinePtr& machine)
{
    if (!machine)
        return;
    machine->boosted = true;
    machine->productionStart = 0;
    saveMachineDataWithObject(machine, true);
}

// Catches up on the time the factory was not shown: works out how many products each running
// machine should have finished, pays for those not yet counted and closes full batches. Does
// nothing when no time has passed since the kiosk was last saved.
void GameData::updateKioskSceneDataToCurrentTime()
{
    const double now = TimerController::currentTimeStamp();
    if (!_kiosk || now - _kiosk->lastSaveTime <= 0)
        return;
    bool anyRunning = false;
    for (const auto& machine : _machines) {
        if (!machine->producing)
            continue;
        anyRunning = true;
        const auto design = designOf(*machine);
        const int32_t n = design->productAmount;
        const int32_t d = design->productionSeconds;
        // A start ahead of the clock (the clock was set back) would hold the batch for ever: it counts from now.
        if (!machine->boosted && machine->productionStart > now)
            machine->productionStart = now;
        // Capped at the batch's full time, so a long absence pays for one batch and no more.
        const double elapsed = std::min<double>(std::round(now - machine->productionStart), d);
        // Brings the released count back within the design's amount, so that it can't exceed a
        // full batch.
        if (machine->machineValueA > n)
            machine->machineValueA = static_cast<uint8_t>(std::max(n, 0));
        int32_t finished = n;
        // Only whole products count. With 10 products in 60 seconds each takes 6, so 25 seconds
        // finish 4; if 1 was already released, 3 are added. An amount or time of 0 finishes none
        // and avoids dividing by zero.
        if (!machine->boosted)
            finished = n > 0 && d > 0 ? static_cast<int32_t>(std::floor(std::max(elapsed, 0.0) / (static_cast<double>(d) / n))) : 0;
        const int32_t added = std::max(finished - machine->machineValueA, 0);
        if (added >= 1) {
            const int32_t product = MachineInfo::productIdWithMachineId(static_cast<MachineIds>(machine->machineId), machine->productLevel);
            const int32_t price = ProductsInfo::infoWithProductId(static_cast<ProductIds>(product))->price;
            // The counters are single bytes, so they stop at 255 instead of wrapping round to a
            // small number.
            machine->machineValueA = static_cast<uint8_t>(std::min(machine->machineValueA + added, 255));
            machine->machineValueB = static_cast<uint8_t>(std::min(machine->machineValueB + added, 255));
            addCashWithAmount(price * added, true);
        }
        // Checked even when nothing was added, so a batch that was already full is closed too.
        if (machine->machineValueA >= n) {
            machine->producing = false;
            machine->boosted = false;
            emptySlots(*machine);
        }
        machine->stateTime = now;
    }
    // One save after the loop covers all machines; with none running there is nothing to write.
    if (anyRunning) {
        saveMachineData();
        saveKioskData();
    }
}

// Returns the shared record itself, so changes made by the caller reach the player's data; null
// when no machine has the number.
std::shared_ptr<GameDataForMachine> GameData::machineDataWithIdNumber(int32_t machineId) const
{
    const auto found = std::find_if(_machines.begin(), _machines.end(), [machineId](const MachinePtr& machine) { return machine->machineId == machineId; });
    return found == _machines.end() ? nullptr : *found;
}

// Uses the first machine of the type, bought or not, and its present product level. A type that no
// machine has gives product 500.
int32_t GameData::currentProductLevelWithProductType(int32_t productType) const
{
    for (const auto& machine : _machines) {
        if (machine->productType() == productType)
            return ProductsInfo::productIdWithProductType(static_cast<ProductTypes>(productType), machine->productLevel);
    }
    return 500;
}

// Lists one entry per bought machine in record order, so a type made by two of them would appear
// twice.
std::vector<std::shared_ptr<DataNode>> GameData::unlockedProductTypes() const
{
    std::vector<std::shared_ptr<DataNode>> types;
    for (const auto& machine : _machines) {
        if (machine->bought)
            types.push_back(DataNode::dataWithInt(machine->productType()));
    }
    return types;
}

bool GameData::isValidProductId(int32_t productId)
{
    struct Range {
        int32_t first;
        int32_t last;
    };
    // Both ends are included: 502 is valid and 503 is not. A range such as 701 to 701 holds a
    // single product.
    static constexpr Range kRanges[] = {
        {500, 502},   {551, 553},   {601, 603},   {701, 701},   {801, 803},   {901, 901},   {1001, 1003}, {1101, 1103},
        {1201, 1203}, {1301, 1303}, {1401, 1401}, {1501, 1503}, {1601, 1601}, {1701, 1703}, {1801, 1803}, {1901, 1903},
        {2001, 2003}, {2101, 2101}, {2201, 2203}, {2301, 2301}, {2401, 2403}, {2501, 2503}, {2601, 2603}, {2701, 2703},
        {2801, 2801}, {2901, 2903}, {3001, 3001}, {3101, 3103}, {3201, 3201}, {3301, 3301}, {3401, 3401},
    };
    return std::any_of(std::begin(kRanges), std::end(kRanges),
                       [productId](const Range& range) { return productId >= range.first && productId <= range.last; });
}

void GameData::unlockAllMachine()
{
    for (const auto& machine : _machines) {
        const auto design = MachineInfo::infoWithMachineId(static_cast<MachineIds>(machine->machineId));
        machine->bought = true;
        // The lower bound keeps a negative maximum from turning into a large level in the byte: -1
        // would become 255.
        machine->productLevel = static_cast<uint8_t>(std::max(design->maxProductLevel, 0));
        machine->speedLevel = static_cast<uint8_t>(std::max(design->maxSpeedLevel, 0));
    }
    saveMachineData();
}
