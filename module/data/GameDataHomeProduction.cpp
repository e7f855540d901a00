// Home-base production: the five plants' workers, production cycles on the wall clock, accrual when
// workers change, gathering, speed-ups for premium currency and their daily count, the level-up test and
// the random resource amounts of rewards.

#include "module/data/GameData.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/HomelandPlantView.h"
#include "module/data/PlayerDataRandom.h"
#include "module/data/PlayerDataTime.h"
#include "module/data/SaturatedCounts.h"
#include "module/data/tables/FactoryProductCfg.h"
#include "module/data/tables/PlantLevelTable.h"
#include "module/util/Clock.h"
#include "module/util/QVLog.h"
#include "module/util/SoundPlayer.h"

namespace {

// The arsenal is the last of the five plants and follows other rules throughout: it makes items
// instead of a resource, needs a chosen product and never starts a cycle by itself.
constexpr int32_t kArsenal = 4;
// A full cycle of plants 0 to 3, two hours. Yields are always stated per full cycle, even when
// workers shorten it.
constexpr int32_t kCycleSeconds = 7200;
constexpr int32_t kShortestCycle = 2;
// Keeps a plant's cycle above zero: at the limit about 144 of the 7200 seconds remain.
constexpr float kMostTimeBonus = 0.98f;
// Caps what a finished cycle can leave in a ready slot; repairHomeData applies the same cap to
// loaded data.
constexpr int32_t kMostReadyAmount = 100000;
constexpr float kMostAmountBonus = 100.0f;
const char* const kFactoryTimerKey = "FactoryTimerCallback";

/// Premium-currency rate of a speed-up by the speed-ups already bought today.
constexpr std::array<int32_t, 6> kSpeedUpRates = {12, 18, 24, 30, 36, 36};

const char* const kPlantNames[] = {"PowerFactory", "SmeltingFactory", "LaboratoryFactory", "WaterFactory", "WeaponsFactory"};

/// The arsenal row a plant's slot names; rows come from saved data, so an unknown row reads as row 0.
const FactoryProductCfg& arsenalRow(int32_t row)
{
    return arsenalProducts[row >= 0 && row < static_cast<int32_t>(arsenalProducts.size()) ? static_cast<std::size_t>(row) : 0];
}

/// The `statBonus` entry that raises each arsenal product; any other product uses the last entry.
struct ArsenalBonus {
    int32_t product;
    std::size_t bonusIndex;
};
constexpr ArsenalBonus kArsenalBonuses[] = {{11, 11}, {12, 12}, {18, 13}, {20, 14}, {19, 15}, {14, 16}};
constexpr std::size_t kOtherArsenalBonus = 17;

// Product 18, for example, is raised by statBonus[13], while a product without a row uses
// statBonus[17].
std::size_t arsenalBonusIndex(int32_t product)
{
    for (const ArsenalBonus& row : kArsenalBonuses) {
        if (row.product == product)
            return row.bonusIndex;
    }
    return kOtherArsenalBonus;
}

/// The longest arsenal cycle, before any speed bonus.
int32_t slowestArsenalSeconds()
{
    float minutes = 0;
    for (const FactoryProductCfg& row : arsenalProducts)
        minutes = std::max(minutes, row.minutes);
    return static_cast<int32_t>(minutes * 60);
}

// Cycle ends and accrual stamps are saved on this clock in whole seconds, so they can be compared
// with it directly after a restart.
int32_t nowSeconds()
{
    return static_cast<int32_t>(qv::clockSeconds());
}

void logProductionEnd(int32_t end)
{
    qv::log("Change tekeTimet  %s", dayStampText(localTimeOf(end)).c_str());
}

} // namespace

// Returns null when the home data is not loaded or the index is out of range. The public methods
// rely on this as their check, so keep it when changing the lookup.
std::shared_ptr<FactoryDataObject> GameData::plantData(int32_t plant) const
{
    if (!_home || plant < 0 || static_cast<std::size_t>(plant) >= _home->plants.size())
        return nullptr;
    return _home->plants[static_cast<std::size_t>(plant)];
}

// The pointer leads into the live home record although the method is const: writing through it
// changes the player's stock. It is null without home data and for slots outside 0 to 3.
int32_t* GameData::homeResource(int32_t slot) const
{
    if (!_home)
        return nullptr;
    switch (slot) {
    case 0: return &_home->power;
    case 1: return &_home->smelting;
    case 2: return &_home->laboratory;
    case 3: return &_home->water;
    default: return nullptr;
    }
}

GameData::WorkerSums GameData::workerSums(int32_t plant, const std::vector<StoredZombiePtr>& workers, int32_t row) const
{
    WorkerSums sums;
    // Plants 0 to 3 read their own production bonus from entries 2 to 5; the arsenal's entry
    // depends on the product, so its sums change with the chosen row.
    const std::size_t ownProduction = plant == kArsenal ? arsenalBonusIndex(arsenalRow(row).itemId) : static_cast<std::size_t>(2 + plant);
    for (const auto& worker : workers) {
        // Entry 0 raises production everywhere and entries 1 and 6 shorten time everywhere. Plants
        // 0 to 3 add one time entry of their own, 7 to 10. Plant 1 thus reads 0 and 3 for
        // production, and 1, 6 and 8 for time.
        sums.production += worker->statBonus[0] + worker->statBonus[ownProduction];
        sums.time += worker->statBonus[1] + worker->statBonus[6];
        if (plant != kArsenal)
            sums.time += worker->statBonus[static_cast<std::size_t>(7 + plant)];
        sums.quality += static_cast<float>(worker->quality);
        sums.level += static_cast<float>(worker->level);
        // The stat with the plant's own number is the one that counts fully there; the other four
        // are pooled and weigh far less in the yield.
        for (int32_t stat = 0; stat < 5; ++stat)
            (stat == plant ? sums.own : sums.other) += static_cast<float>(baseStatOfZombie(*worker, stat));
    }
    return sums;
}

int32_t GameData::cycleYieldOf(const FactoryDataObject& plant, const WorkerSums& sums) const
{
    // At level 2 the factor is 20. One worker of quality 2 and level 5 with own stat 10 and other
    // stats 20 adds 1 + 2 + 1 + 1 = 5, so without bonuses a cycle yields 100.
    const float f = 10.0f * static_cast<float>(plant.plantLevel);
    return static_cast<int32_t>((1 + _accessoryTotals.plantOutputBonus) * (1 + sums.production) * f
                                * (0.5f * sums.quality + sums.own / 5 + sums.level / 5 + sums.other / 20));
}

void GameData::applyWorkerSums(int32_t plantIndex, const WorkerSums& sums)
{
    // The plant is not tested for null here; callers must have found it with plantData first.
    FactoryDataObject& plant = *plantData(plantIndex);
    if (plantIndex == kArsenal) {
        // For the arsenal this is no amount: any value other than -1 tells StartProduction that
        // workers are assigned. The number of items comes from bonusValue and the product's tier
        // when the cycle ends.
        plant.cycleYield = static_cast<int32_t>(sums.own);
        // The share of the product's time that the workers save. Quality 4 and own stat 40 give (5
        // + 20) / 100 = 0.25.
        plant.arsenalTimeFactor = (1.25f * sums.quality + 0.5f * sums.own) / 100;
        plant.bonusValue = sums.production;
        plant.speedFactor = sums.time;
        return;
    }
    // This has to come before cycleYield changes: it books the time already worked at the old
    // yield, which would otherwise be paid at the new one.
    FactoryTimerCallbackLastRes(plantIndex);
    plant.cycleYield = cycleYieldOf(plant, sums);
    const float t = std::min(sums.time, kMostTimeBonus);
    if (plant.productionEnd > 0) {
        // Time stamps need double precision; the cycle keeps its start and takes the new length.
        const auto start = static_cast<int32_t>(plant.productionEnd - (1.0 - plant.speedFactor) * kCycleSeconds);
        // The start is worked back with the old speedFactor, so that field may only be overwritten
        // further down. A cycle from 1000 to 8200 without bonus that gets t = 0.25 keeps its start
        // at 1000 and now ends at 6400. The end may fall in the past, and the next timer call then
        // finishes it.
        plant.productionEnd = static_cast<int32_t>((1.0 - t) * kCycleSeconds + start);
        logProductionEnd(plant.productionEnd);
    }
    plant.bonusValue = sums.production;
    plant.speedFactor = t;
}

void GameData::clearPlantProduction(FactoryDataObject& plant)
{
    // The -1 marks a plant without workers and keeps StartProduction from beginning a cycle. A
    // running cycle is dropped with what it had accrued, but amounts already in the ready slots
    // stay to be gathered.
    plant.cycleYield = -1;
    plant.productionEnd = 0;
    plant.lastAccrual = 0;
    plant.bonusValue = 0;
    plant.speedFactor = 0;
}

void GameData::FactoryStarToProduce()
{
    if (!_home)
        return;
    engine::Scheduler* scheduler = engine::Director::instance().getScheduler();
    // Removing the old timer first means that calling this again still leaves a single timer
    // running.
    scheduler->unschedule(kFactoryTimerKey, this);
    scheduler->schedule([this](float) { FactoryTimerCallback(); }, this, 0.1f, engine::kRepeatForever, 0.0f, false, kFactoryTimerKey);
    // Plants whose saved cycle is still set are left alone by StartProduction, and a cycle that
    // ended while the game was closed is finished by the first timer call. The resume flag keeps
    // the arsenal from starting without the player.
    for (std::size_t plant = 0; plant < _home->plants.size(); ++plant)
        StartProduction(static_cast<int32_t>(plant), true);
}

void GameData::setProductionpPrepare(int32_t plantIndex, const std::vector<StoredZombiePtr>& workers, int32_t row)
{
    const auto plant = plantData(plantIndex);
    if (!plant)
        return;
    // The list replaces the whole crew: everyone is released first, so a zombie left out of the
    // new list becomes idle. It also means that workers who stay are not taken for arrivals from
    // another plant below.
    for (const auto& zombie : _storedZombies) {
        if (zombie->plant == plantIndex)
            zombie->plant = -1;
    }
    // A worker taken from another plant leaves it: that plant is worked out again without it.
    std::vector<int32_t> leftPlants;
    // The plants left behind must be noted before the new assignment overwrites worker->plant.
    // Each is listed once, however many workers it loses.
    for (const auto& worker : workers) {
        if (worker && worker->plant != -1 && worker->plant != plantIndex
            && std::find(leftPlants.begin(), leftPlants.end(), worker->plant) == leftPlants.end()) {
            qv::log("stored zombie %d moves from plant %d to plant %d", worker->serial, worker->plant, plantIndex);
            leftPlants.push_back(worker->plant);
        }
    }
    if (workers.empty()) {
        clearPlantProduction(*plant);
    } else {
        const WorkerSums sums = workerSums(plantIndex, workers, row);
        for (const auto& worker : workers)
            worker->plant = plantIndex;
        applyWorkerSums(plantIndex, sums);
    }
    if (HomelandPlantView* view = HomelandPlantView::viewOfPlant(plantIndex))
        view->updetleZombiePlant(workers);
    // Runs after the workers have moved, because workersOf finds a crew by the plant stored in
    // each zombie. Saving is switched off here since a single save of the home data follows for
    // all plants.
    for (const int32_t left : leftPlants) {
        setProducPrepareLvup(left, false);
        if (HomelandPlantView* view = HomelandPlantView::viewOfPlant(left))
            view->updetleZombiePlant(workersOf(left));
    }
    // Two records change: the assignment is kept in the zombies, the yields and cycle ends in the
    // home data.
    saveZombieData();
    saveHomeData();
}

std::vector<StoredZombiePtr> GameData::workersOf(int32_t plantIndex) const
{
    std::vector<StoredZombiePtr> workers;
    for (const auto& zombie : _storedZombies) {
        if (zombie->plant == plantIndex)
            workers.push_back(zombie);
    }
    return workers;
}

// Works the plant out again with its present crew, for when its level or its workers changed. A
// running cycle continues with new figures; a plant without workers loses it.
void GameData::setProducPrepareLvup(int32_t plantIndex, bool save)
{
    const auto plant = plantData(plantIndex);
    if (!plant)
        return;
    const std::vector<StoredZombiePtr> workers = workersOf(plantIndex);
    if (workers.empty())
        clearPlantProduction(*plant);
    else
        applyWorkerSums(plantIndex, workerSums(plantIndex, workers, plant->resourceSlot));
    if (save)
        saveHomeData();
}

// Shows what a crew would bring without changing the plant or the zombies. The formulas repeat
// those of applyWorkerSums and StartProduction, so a change there has to be made here as well.
GameData::ProductionPreview GameData::getProductionPrepare(int32_t plantIndex, const std::vector<StoredZombiePtr>& workers, int32_t row) const
{
    ProductionPreview preview;
    const auto plant = plantData(plantIndex);
    if (!plant)
        return preview;
    const WorkerSums sums = workerSums(plantIndex, workers, row);
    const float t = plantIndex == kArsenal ? sums.time : std::min(sums.time, kMostTimeBonus);
    preview.own = static_cast<int32_t>(sums.own);
    preview.other = static_cast<int32_t>(sums.other);
    preview.timeBonus = static_cast<int32_t>(100 * t);
    if (plantIndex == kArsenal) {
        const auto minutes = static_cast<int32_t>(arsenalRow(row).minutes);
        preview.yieldOrMinutes = minutes;
        // The minutes saved, not the minutes left: a 60-minute product with quality 4 and own stat
        // 40 saves 60 * 25 / 100 = 15.
        preview.cycleOrSavedMinutes = static_cast<int32_t>(static_cast<float>(minutes) * (1.25f * sums.quality + 0.5f * sums.own) / 100);
        preview.bonus = static_cast<int32_t>(sums.production);
    } else {
        preview.yieldOrMinutes = workers.empty() ? 0 : cycleYieldOf(*plant, sums);
        // The length of a cycle in minutes: 120 with no workers, and 90 with a time bonus of 0.25.
        preview.cycleOrSavedMinutes = workers.empty() ? 120 : static_cast<int32_t>((1 - t) * 120);
        // A percentage for these plants, while the arsenal's bonus above is a plain number of
        // extra items.
        preview.bonus = static_cast<int32_t>(100 * sums.production);
    }
    return preview;
}

void GameData::StartProductionType(int32_t plantIndex, int32_t row)
{
    const auto plant = plantData(plantIndex);
    // The product can't change while a cycle runs, because the row is read again at its end to
    // decide the tier. An end of 0, for no cycle, passes this test.
    if (plantIndex == kArsenal && plant && nowSeconds() >= plant->productionEnd)
        plant->resourceSlot = row;
}

void GameData::StartProduction(int32_t plantIndex, bool resume)
{
    const auto plant = plantData(plantIndex);
    // A set end means a cycle is running or waits for the timer to finish it, and starting anew
    // would lose it.
    if (!plant || plant->productionEnd > 0)
        return;
    if (plant->cycleYield == -1) {
        plant->productionEnd = 0;
        return;
    }
    // Output that has not been gathered blocks the next cycle, which would overwrite it. The count
    // comes from saved data, so it is limited to the slots that exist.
    const auto valid = std::min<std::size_t>(plant->readyCount, plant->readyAmount.size());
    if (std::any_of(plant->readyAmount.begin(), plant->readyAmount.begin() + static_cast<std::ptrdiff_t>(valid), [](int32_t a) { return a > 0; }))
        return;
    // Gathering empties the slots but leaves the count; resetting it here is what lets the new
    // cycle be sped up.
    plant->readyCount = 0;
    if (plantIndex == kArsenal) {
        if (resume)
            return;
        const auto seconds = static_cast<int32_t>(static_cast<float>(arsenalRow(plant->resourceSlot).minutes * 60) * (1 - plant->arsenalTimeFactor));
        // A 60-minute product with a time factor of 0.25 takes 2700 seconds. Strong crews can push
        // the factor past 1 and the result below zero, which the shortest cycle of 2 seconds
        // catches.
        plant->productionEnd = nowSeconds() + std::max(kShortestCycle, seconds);
    } else {
        const auto seconds = static_cast<int32_t>((1 - plant->speedFactor) * kCycleSeconds);
        plant->productionEnd = nowSeconds() + std::max(kShortestCycle, seconds);
        logProductionEnd(plant->productionEnd);
        // A zero stamp says that nothing has been booked in this cycle, so it will pay the full
        // yield unless workers change.
        plant->lastAccrual = 0;
        plant->accruedAmount = 0;
    }
    saveHomeData();
}

void GameData::FactoryTimerCallback()
{
    if (!_home)
        return;
    const int32_t now = nowSeconds();
    for (std::size_t index = 0; index < _home->plants.size(); ++index) {
        FactoryDataObject& plant = *_home->plants[index];
        // Skips idle plants, whose end is 0, and cycles still running. Finishing a cycle sets its
        // end to 0, so each is handled once although the timer fires ten times a second.
        if (plant.productionEnd <= 0 || plant.productionEnd > now)
            continue;
        const auto plantIndex = static_cast<int32_t>(index);
        if (plantIndex != kArsenal) {
            factoryREsGEg(plantIndex);
            continue;
        }
        // Back to -1, so the arsenal makes one batch per order and waits until its workers are set
        // again.
        plant.cycleYield = -1;
        plant.productionEnd = 0;
        // Items are the workers' bonus plus the product's tier: a bonus of 3 and tier 2 give 5. It
        // is written before the view and the callback are told, since CouldGetRes reads this slot.
        plant.readyAmount[0] = std::min(saturatedSum(saturatedCount(plant.bonusValue), arsenalRow(plant.resourceSlot).tier), kMostReadyAmount);
        if (HomelandPlantView* view = HomelandPlantView::viewOfPlant(plantIndex))
            view->couldGatherRes(plant.readyAmount[0]);
        if (_gatherReadyCallback)
            _gatherReadyCallback(CouldGetRes());
        saveHomeData();
    }
}

// Finishes a cycle and moves its output to ready slot 0. It counts up to productionEnd rather than
// to the present, so a speed-up also pays the remaining time in full.
void GameData::factoryREsGEg(int32_t plantIndex)
{
    const auto plant = plantData(plantIndex);
    if (!plant)
        return;
    if (plant->lastAccrual != 0) {
        // Only the stretch since the last booking is still owed. With 180 accrued, 1800 seconds
        // left and a yield of 360, it adds 90 and leaves 270 ready.
        const int32_t d = std::min(plant->productionEnd - plant->lastAccrual, kCycleSeconds);
        if (d > 0)
            plant->accruedAmount += static_cast<float>(d) * static_cast<float>(plant->cycleYield) / kCycleSeconds;
        plant->readyAmount[0] = static_cast<int32_t>(std::lround(plant->accruedAmount));
    } else {
        plant->readyAmount[0] = plant->cycleYield;
    }
    plant->readyAmount[0] = std::min(plant->readyAmount[0], kMostReadyAmount);
    // Clearing the end is what stops the timer from finishing the same cycle again, and the count
    // of 1 makes the slot visible to gatherProduction.
    plant->productionEnd = 0;
    plant->readyCount = 1;
    plant->lastAccrual = 0;
    plant->accruedAmount = 0;
    if (plantIndex != kArsenal) {
        // The view shows the ready amounts from slot 0 on.
        if (HomelandPlantView* view = HomelandPlantView::viewOfPlant(plantIndex))
            view->couldGatherRes(0);
        if (_gatherReadyCallback)
            _gatherReadyCallback(CouldGetRes());
        saveHomeData();
    }
}

// Books the output made so far in a running cycle, so that the yield can change in the middle.
// Idle plants, ended cycles and the arsenal are left untouched.
void GameData::FactoryTimerCallbackLastRes(int32_t plantIndex)
{
    const auto plant = plantData(plantIndex);
    const int32_t now = nowSeconds();
    if (!plant || plantIndex == kArsenal || plant->productionEnd <= 0 || now >= plant->productionEnd)
        return;
    // The first booking counts from 7200 seconds before the end, so a shortened cycle still adds
    // up to one full yield. With a yield of 720 and the end at 10000, a call at 6400 books 3600
    // seconds, or 360. Later bookings count from the previous one.
    const float perSecond = static_cast<float>(plant->cycleYield) / kCycleSeconds;
    if (plant->lastAccrual != 0)
        plant->accruedAmount += static_cast<float>(std::min(now - plant->lastAccrual, kCycleSeconds)) * perSecond;
    else
        plant->accruedAmount = static_cast<float>(std::min(now - plant->productionEnd + kCycleSeconds, kCycleSeconds)) * perSecond;
    plant->lastAccrual = now;
}

// The result mixes codes and amounts. 0 means nothing to gather; 1 means already gathered or, for
// the arsenal, items handed over; 2 means the arsenal is still working. Otherwise it is the amount
// added to the stock.
int32_t GameData::gatherProduction(int32_t plantIndex)
{
    const auto plant = plantData(plantIndex);
    if (!plant)
        return 0;
    // The flag stays set after a gathering until setcanSpeedUp clears it, so repeated calls in
    // between add nothing.
    if (plant->gathered)
        return 1;
    if (plantIndex == kArsenal) {
        if (plant->readyAmount[0] <= 0)
            return plant->productionEnd > 0 ? 2 : 0;
        if (HomelandPlantView* view = HomelandPlantView::viewOfPlant(plantIndex))
            view->cGatherOver(0);
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_squeezer_part_collect_2.aifc", 1.0f);
        // The count the cycle made: the workers, and with them the bonus, may have changed since it ended.
        const int32_t items = plant->readyAmount[0];
        // The slot is emptied before the items are handed over, and the local copy carries the
        // number.
        plant->readyAmount[0] = 0;
        buyOneAmmoForEquipment(arsenalRow(plant->resourceSlot).itemId, items);
        plant->productionEnd = 0;
        saveHomeData();
        return 1;
    }
    if (plant->readyCount == 0)
        return 0;
    // A slot from damaged data would drop the output: it goes to the plant's own resource instead.
    int32_t* resource = homeResource(plant->resourceSlot);
    if (!resource)
        resource = homeResource(plantIndex);
    // Summed in 64 bits because the slots together could exceed 32; the result is cut to the
    // largest int32 value before it goes to the stock.
    int64_t sum = 0;
    const auto valid = std::min<std::size_t>(plant->readyCount, plant->readyAmount.size());
    for (std::size_t i = 0; i < valid; ++i) {
        sum += plant->readyAmount[i];
        plant->readyAmount[i] = 0;
    }
    if (sum == 0)
        return 0;
    const auto amount = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
    *resource = saturatedSum(*resource, amount);
    plant->gathered = true;
    plant->productionEnd = 0;
    saveHomeData();
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_squeezer_part_collect.aifc", 1.0f);
    if (HomelandPlantView* view = HomelandPlantView::viewOfPlant(plantIndex))
        view->cGatherOver(0);
    return amount;
}

// True when at least one plant holds output. The gather-ready callback receives this answer for
// the whole base, not for the plant that just finished.
bool GameData::CouldGetRes() const
{
    if (!_home)
        return false;
    for (std::size_t index = 0; index < _home->plants.size(); ++index) {
        const FactoryDataObject& plant = *_home->plants[index];
        // The arsenal keeps its finished items in slot 0 without counting the slot.
        if (static_cast<int32_t>(index) == kArsenal && plant.readyAmount[0] > 0)
            return true;
        const auto valid = std::min<std::size_t>(plant.readyCount, plant.readyAmount.size());
        for (std::size_t i = 0; i < valid; ++i) {
            if (plant.readyAmount[i] > 0)
                return true;
        }
    }
    return false;
}

int32_t GameData::ToSpeedUpProduction(int32_t plantIndex)
{
    const auto plant = plantData(plantIndex);
    // Only one speed-up may be open at a time: the plant is remembered until
    // ToSpeedUpProductionBack releases it. Refused as well are the arsenal, idle plants, and
    // plants whose output is ready or whose gathered flag is still set.
    if (!plant || _pendingSpeedUpPlant != -1 || plant->gathered || plant->productionEnd <= 0 || plantIndex == kArsenal
        || plant->readyCount >= 1)
        return 0;
    _pendingSpeedUpPlant = plantIndex;
    return 1;
}

int32_t GameData::ToSpeedUpProductionBack(int32_t plantIndex, bool paid)
{
    const auto plant = plantData(plantIndex);
    if (plant) {
        // The price of this speed-up, before it counts for the day.
        const int32_t price = priceSpeedUpProduction(plantIndex);
        // The count stops at 5, the index of the last rate. A speed-up that was not paid still
        // finishes the cycle but does not raise the next price.
        if (paid && plant->speedUpsToday <= 4)
            plant->speedUpsToday += 1;
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("plutonium_purchase.aifc", 1.0f);
        AnalyticsHelper::trackUsedPlutoniumForHomelandBoost(price, kPlantNames[std::clamp(plantIndex, 0, kArsenal)]);
        // Has to follow the price calculation: it sets productionEnd to 0, after which the price
        // would come out as 0.
        factoryREsGEg(plantIndex);
        saveHomeData();
    }
    // Released even when the plant was not found, or no further speed-up could be opened.
    _pendingSpeedUpPlant = -1;
    return 0;
}

// Covers a speed-up whose cycle ended by itself in the meantime: one cycle's worth goes straight
// into the stock. The ready slot is only read, so its output can still be gathered on top.
int32_t GameData::grantSpeedUpAfterItsCycle(int32_t plantIndex)
{
    const auto plant = plantData(plantIndex);
    if (!plant || plantIndex == kArsenal)
        return 0;
    int32_t* resource = homeResource(plant->resourceSlot);
    if (!resource)
        resource = homeResource(plantIndex);
    if (!resource)
        return 0;
    // The ended cycle's booked product while it waits to be gathered: the workers may have left since, which
    // forgets the yield per cycle. Once gathered, the yield the plant makes per cycle now.
    const int32_t booked = plant->readyCount >= 1 && !plant->gathered ? plant->readyAmount[0] : 0;
    // The lower limit matters when the workers have left: their yield of -1 then grants 0 rather
    // than taking one from the stock.
    const int32_t amount = std::clamp(booked > 0 ? booked : plant->cycleYield, 0, kMostReadyAmount);
    *resource = saturatedSum(*resource, amount);
    saveHomeData();
    return amount;
}

// The same conditions as ToSpeedUpProduction, but without looking at a speed-up open elsewhere and
// without opening one.
bool GameData::CheckCanSpeedUp(int32_t plantIndex) const
{
    const auto plant = plantData(plantIndex);
    return plant && plant->productionEnd != 0 && plantIndex != kArsenal && !plant->gathered && plant->readyCount == 0;
}

int32_t GameData::priceSpeedUpProduction(int32_t plantIndex) const
{
    const auto plant = plantData(plantIndex);
    const int32_t now = nowSeconds();
    if (!plant || plantIndex == kArsenal || now >= plant->productionEnd)
        return 0;
    const int32_t rate = kSpeedUpRates[static_cast<std::size_t>(std::clamp(plant->speedUpsToday, 0, 5))];
    // The price falls with the time left: 3600 seconds at rate 18 cost 9. The minimum of 1 keeps
    // the last seconds from rounding to nothing.
    const float price = std::max(1.0f, static_cast<float>(plant->productionEnd - now) * static_cast<float>(rate) / kCycleSeconds);
    return static_cast<int32_t>(std::lround(price));
}

// Clears the mark left by gathering. Until then the plant can be neither gathered nor sped up
// again.
void GameData::setcanSpeedUp(int32_t plantIndex)
{
    if (const auto plant = plantData(plantIndex))
        plant->gathered = false;
}

// Refreshes the level-up flag of every plant, not just the one asked for, since all of them draw
// on the same stocks.
bool GameData::plantCouldLvup(int32_t plantIndex)
{
    if (!_home)
        return false;
    for (std::size_t index = 0; index < _home->plants.size(); ++index) {
        FactoryDataObject& plant = *_home->plants[index];
        // Reset first, so plants skipped by the next test, such as those at the highest level, end
        // up with false.
        plant.canLevelUp = false;
        if (plant.plantLevel < 1 || plant.plantLevel > kMostPlantLevel - 1 || index >= plantLevelUpResources.size())
            continue;
        const PlantLevelRow& row = plantLevelTable[plant.plantLevel];
        const int32_t* first = homeResource(plantLevelUpResources[index][0]);
        const int32_t* second = homeResource(plantLevelUpResources[index][1]);
        // The row of the current level holds the conditions for leaving it. A plant whose second
        // slot names no resource needs only the first amount.
        plant.canLevelUp = playerLevel() >= row.playerLevel && first && *first >= row.resourceA && (!second || *second >= row.resourceB);
    }
    const auto plant = plantData(plantIndex);
    return plant && plant->canLevelUp;
}

// Brings loaded home data back into the ranges the other methods count on. It returns whether
// anything changed, and writes only the records that did.
bool GameData::repairHomeData()
{
    if (!_home)
        return false;
    bool homeRepaired = false;
    const int32_t now = nowSeconds();
    for (std::size_t index = 0; index < _home->plants.size(); ++index) {
        FactoryDataObject& plant = *_home->plants[index];
        if (plant.plantLevel < 1 || plant.plantLevel > kMostPlantLevel) {
            qv::log("home data: plant %zu at level %d, brought into 1 to %d", index, plant.plantLevel, kMostPlantLevel);
            plant.plantLevel = static_cast<uint8_t>(std::clamp<int>(plant.plantLevel, 1, kMostPlantLevel));
            homeRepaired = true;
        }
        // No cycle lasts longer than the slowest product: a later end was written by a wrong clock or damage.
        const int32_t longest = static_cast<int32_t>(index) == kArsenal ? slowestArsenalSeconds() : kCycleSeconds;
        if (plant.productionEnd < 0 || (plant.productionEnd > 0 && plant.productionEnd - now > longest)) {
            qv::log("home data: plant %zu ends at %d, %d s from now; the cycle is cut to %d s", index, plant.productionEnd,
                    plant.productionEnd - now, longest);
            // A negative end becomes no cycle, while one too far ahead is cut to a full cycle from
            // now. The accrual goes too, because its stamp was measured against the end being
            // replaced.
            plant.productionEnd = plant.productionEnd < 0 ? 0 : now + longest;
            plant.lastAccrual = 0;
            plant.accruedAmount = 0;
            homeRepaired = true;
        }
        // Workers add fractions of an item per cycle; a bonus far beyond that was written by damage.
        if (!(plant.bonusValue >= 0.0f && plant.bonusValue <= kMostAmountBonus)) {
            // The test is written as a negation so that a NaN, which fails both comparisons, is
            // caught as well.
            qv::log("home data: plant %zu has an amount bonus of %g, kept as 0", index, static_cast<double>(plant.bonusValue));
            plant.bonusValue = 0.0f;
            homeRepaired = true;
        }
        if (plant.readyCount > plant.readyAmount.size()) {
            plant.readyCount = static_cast<uint8_t>(plant.readyAmount.size());
            homeRepaired = true;
        }
        for (int32_t& ready : plant.readyAmount) {
            const int32_t fixed = std::clamp(ready, 0, kMostReadyAmount);
            if (fixed != ready) {
                qv::log("home data: plant %zu holds a ready amount of %d, kept as %d", index, ready, fixed);
                ready = fixed;
                homeRepaired = true;
            }
        }
    }
    for (int32_t slot = 0; slot < 4; ++slot) {
        int32_t* stock = homeResource(slot);
        if (stock && *stock < 0) {
            qv::log("home data: resource %d at %d, set to 0", slot, *stock);
            *stock = 0;
            homeRepaired = true;
        }
    }
    bool zombiesRepaired = false;
    std::vector<int32_t> working;
    // Zombies are told apart by serial. The first entry in the list keeps its plant, and a later
    // one with the same serial is released.
    for (const auto& zombie : _storedZombies) {
        if (zombie->plant == -1)
            continue;
        const bool unknownPlant = zombie->plant < 0 || zombie->plant > kArsenal;
        const bool twice = std::find(working.begin(), working.end(), zombie->serial) != working.end();
        if (unknownPlant || twice) {
            qv::log("home data: stored zombie %d %s; released", zombie->serial, unknownPlant ? "works in no plant" : "works in a second plant");
            zombie->plant = -1;
            zombiesRepaired = true;
            continue;
        }
        working.push_back(zombie->serial);
    }
    if (zombiesRepaired)
        saveZombieData();
    if (homeRepaired)
        saveHomeData();
    return homeRepaired || zombiesRepaired;
}

// The highest level among plants 0 to 3; the arsenal has its own query below. Without home data
// the result is 0.
int32_t GameData::getGameDataForHomeAnyLeve() const
{
    int32_t highest = 0;
    for (int32_t plant = 0; plant < kArsenal; ++plant) {
        if (const auto data = plantData(plant))
            highest = std::max<int32_t>(highest, data->plantLevel);
    }
    return highest;
}

int32_t GameData::getGameDataForHomeWeaponsLeve() const
{
    const auto arsenal = plantData(kArsenal);
    return arsenal ? arsenal->plantLevel : 0;
}

int32_t GameData::getResourceBaseNumber(int32_t type, int32_t count) const
{
    // The type is not a plant index: types 0, 1 and 2 take their level from plants 2, 0 and 1, and
    // any other type from plant 3.
    const int32_t plantIndex = type == 0 ? 2 : type == 1 ? 0 : type == 2 ? 1 : 3;
    const auto plant = plantData(plantIndex);
    const int32_t level = plant ? plant->plantLevel : 1;
    int32_t b = PlayerDataRandom::below(14);
    // Draws below 4 are repeated, which leaves 4 to 13. The limit of 10000 draws ends the loop
    // even if the generator keeps giving low numbers.
    for (int draws = 1; b < 4 && draws < 10000; ++draws)
        b = PlayerDataRandom::below(14);
    // This comes to 5 * level * b per count, so level 2 with a draw of 10 gives 100. At level 1
    // the amounts run from 20 to 65.
    return count * static_cast<int32_t>(10.0 * level * 5 * (b * 0.1));
}

// Stores only the time stamp that checkToSpeedUpProductionNewDaty compares with; the plants' daily
// counts are not touched here. The result is 1 even without a record to write to.
int32_t GameData::updetToSpeedUpProductionNewDaty()
{
    if (!_miscData)
        return 1;
    _miscData->speedUpDayStamp = dayStampText(localTimeOf(qv::clockNow()));
    saveMiscData();
    return 1;
}

bool GameData::isEquipment(int32_t id)
{
    return id == 0 || id == 2 || id == 4 || id == 5 || id == 7 || id == 8 || (id >= 17 && id <= 24);
}

int32_t GameData::checkToSpeedUpProductionNewDaty() const
{
    if (!_miscData)
        return 0;
    // Gives 1 once the stored stamp lies before today, and keeps doing so until a new stamp is
    // written.
    return dayStampBeforeTodayUtc8(_miscData->speedUpDayStamp) ? 1 : 0;
}
