// The missions of each player level, and the batch and ratio targets they are built with.

#include "module/guide/LevelProgressionInfo.h"

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/MachineInfo.h"
#include "module/util/QVLog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

/// One factory call of the table.
enum class Entry : uint8_t {
    // Marks an unused slot of a table row. missionsForPlayerLevel skips it, so a row may list
    // fewer than four missions without saying so.
    None,
    SellCount,       // product type, count
    SellBatch,       // product type, machine: one batch at its current level
    SellBatchAt,     // product type, machine, product level
    SellRatio,       // product type, ratio
    SellAny,         // count
    SellAnyRatio,    // ratio
    BuyItem,         // equipment
    ItemTrack,       // equipment, track, level
    BuyMachine,      // machine
    MachineTo,       // machine, level
    OwnDrones,       // count
    Plant,           // product type
    BuyAccessory,    // accessory
    OwnAccessories,  // count
};

// One table cell in compact form. What a, b and c hold depends on the entry kind, as noted beside
// each enumerator, and missionsForPlayerLevel casts them back to the ids the factories want. The
// helpers below keep the order of the fields right for each kind.
struct MissionEntry {
    Entry entry = Entry::None;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};

constexpr MissionEntry sell(int32_t type, int32_t count) { return {Entry::SellCount, type, count}; }
constexpr MissionEntry sellBatch(int32_t type, int32_t machine) { return {Entry::SellBatch, type, machine}; }
constexpr MissionEntry sellBatchAt(int32_t type, int32_t machine, int32_t level)
{
    return {Entry::SellBatchAt, type, machine, level};
}
// The ratio travels as an int and becomes a float only when the factory is called, so a table
// ratio has no fraction.
constexpr MissionEntry sellX(int32_t type, int32_t ratio) { return {Entry::SellRatio, type, ratio}; }
constexpr MissionEntry sellAny(int32_t count) { return {Entry::SellAny, count}; }
constexpr MissionEntry sellAnyX(int32_t ratio) { return {Entry::SellAnyRatio, ratio}; }
constexpr MissionEntry buyItem(int32_t item) { return {Entry::BuyItem, item}; }
// Track comes before level here, while the factory takes level before track; the switch in
// missionsForPlayerLevel swaps them. So itemTrack(0, 1, 2) is item 0, second track, level 2.
constexpr MissionEntry itemTrack(int32_t item, int32_t track, int32_t level) { return {Entry::ItemTrack, item, track, level}; }
constexpr MissionEntry buyMachine(int32_t machine) { return {Entry::BuyMachine, machine}; }
constexpr MissionEntry machineTo(int32_t machine, int32_t level) { return {Entry::MachineTo, machine, level}; }
constexpr MissionEntry ownDrones(int32_t count) { return {Entry::OwnDrones, count}; }
constexpr MissionEntry plant(int32_t type) { return {Entry::Plant, type}; }
constexpr MissionEntry buyAccessory(int32_t accessory) { return {Entry::BuyAccessory, accessory}; }
constexpr MissionEntry ownAccessories(int32_t count) { return {Entry::OwnAccessories, count}; }

// The missions of one player level, in the order they are handed out. Four is the upper limit and
// only the row of level 43 fills it; the rest of a shorter row is initialised to Entry::None. A
// fifth mission for a level needs a larger array here.
struct LevelMissions {
    std::array<MissionEntry, 4> entries;
};

// Levels 1 to 105; ratios are whole numbers (x1 to x11).
constexpr std::array<LevelMissions, LevelProgressionInfo::kLastMissionLevel> kMissionTable{{
    /*   1 */ {{sell(100, 1)}},
    /*   2 */ {{buyItem(22)}},
    /*   3 */ {{sellBatch(100, 1)}},
    /*   4 */ {{buyMachine(2), itemTrack(0, 0, 1)}},
    /*   5 */ {{machineTo(1, 1), sellBatchAt(110, 2, 0)}},
    /*   6 */ {{sellAny(30), machineTo(2, 1), buyItem(4)}},
    /*   7 */ {{buyMachine(3), itemTrack(0, 1, 1), ownDrones(2)}},
    /*   8 */ {{plant(120), machineTo(3, 1), itemTrack(0, 0, 2)}},
    /*   9 */ {{sellAny(60), buyItem(5), plant(120)}},
    /*  10 */ {{sell(130, 1), itemTrack(22, 0, 1), itemTrack(22, 1, 1)}},
    /*  11 */ {{sellBatchAt(130, 4, 1), machineTo(4, 1), itemTrack(0, 1, 2)}},
    /*  12 */ {{sellBatchAt(140, 5, 0), itemTrack(22, 0, 2), itemTrack(22, 1, 2)}},
    /*  13 */ {{plant(120), machineTo(5, 1), itemTrack(0, 0, 3)}},
    /*  14 */ {{plant(120), sellBatchAt(150, 6, 0), itemTrack(0, 1, 3)}},
    /*  15 */ {{sellAnyX(3), machineTo(6, 1), buyItem(1)}},
    /*  16 */ {{sellBatchAt(160, 7, 1), sellX(140, 2), itemTrack(1, 0, 1)}},
    /*  17 */ {{sellAnyX(4), machineTo(7, 1), itemTrack(1, 1, 1)}},
    /*  18 */ {{sellBatchAt(170, 8, 1), buyAccessory(2), itemTrack(1, 0, 2)}},
    /*  19 */ {{sellBatchAt(180, 9, 1), plant(120), itemTrack(1, 1, 2)}},
    /*  20 */ {{sellAnyX(4), machineTo(8, 1), plant(120)}},
    /*  21 */ {{sellBatchAt(180, 9, 4), sellX(110, 2), machineTo(9, 1)}},
    /*  22 */ {{sell(190, 30), sell(170, 60), machineTo(8, 2)}},
    /*  23 */ {{sellAnyX(4), sellX(160, 3), machineTo(10, 1)}},
    /*  24 */ {{sellX(150, 1), sellBatchAt(200, 11, 0), machineTo(9, 2)}},
    /*  25 */ {{sellAnyX(5), sellX(190, 2), machineTo(11, 1)}},
    /*  26 */ {{sellBatchAt(210, 12, 0), sellBatchAt(140, 5, 4), machineTo(10, 2)}},
    /*  27 */ {{sellX(180, 3), sellBatchAt(210, 12, 4), machineTo(12, 1)}},
    /*  28 */ {{sellAnyX(6), sellBatchAt(220, 13, 0), sellX(130, 1)}},
    /*  29 */ {{sell(190, 80), sell(120, 120), machineTo(13, 1)}},
    /*  30 */ {{sellX(160, 2), machineTo(12, 2), sellX(150, 1)}},
    /*  31 */ {{sellAnyX(6), sellX(230, 2), machineTo(14, 1)}},
    /*  32 */ {{buyAccessory(9), sellX(240, 2), sellX(180, 1)}},
    /*  33 */ {{sellX(260, 3), sellX(240, 3), sellX(170, 2)}},
    /*  34 */ {{sellAnyX(8), machineTo(15, 1), buyItem(7)}},
    /*  35 */ {{sell(260, 60), sellX(140, 2), machineTo(17, 1)}},
    /*  36 */ {{sellX(250, 3), sellX(190, 1), machineTo(15, 2)}},
    /*  37 */ {{sellAnyX(10), sellX(240, 3), machineTo(16, 1)}},
    /*  38 */ {{sellX(270, 1), machineTo(17, 2), sellX(130, 1)}},
    /*  39 */ {{sellAnyX(10), sellX(220, 1), machineTo(18, 1)}},
    /*  40 */ {{sellX(280, 2), sellX(250, 2), machineTo(16, 2)}},
    /*  41 */ {{sell(100, 150), sell(280, 40), machineTo(19, 1)}},
    /*  42 */ {{sellX(290, 1), sellX(270, 1), sellX(150, 1)}},
    /*  43 */ {{sellAnyX(11), sellX(260, 4), sellX(230, 4), machineTo(20, 1)}},
    /*  44 */ {{sellX(300, 2), sellX(250, 3), sellX(160, 2)}},
    /*  45 */ {{sellAnyX(11), sell(280, 60), machineTo(21, 1)}},
    /*  46 */ {{sellX(310, 3), sellX(230, 2), buyItem(23)}},
    /*  47 */ {{buyItem(2), itemTrack(23, 0, 1), itemTrack(23, 1, 1)}},
    /*  48 */ {{sellX(320, 4), itemTrack(2, 0, 1), itemTrack(2, 1, 1)}},
    /*  49 */ {{sellAnyX(11), buyItem(21), itemTrack(2, 1, 2)}},
    /*  50 */ {{sell(310, 80), machineTo(22, 1), itemTrack(2, 0, 2)}},
    /*  51 */ {{machineTo(23, 1), itemTrack(23, 0, 2), itemTrack(23, 1, 2)}},
    /*  52 */ {{sellX(330, 2), sellX(140, 2), sellX(280, 2)}},
    /*  53 */ {{sell(330, 80), sellX(190, 3), machineTo(24, 1)}},
    /*  54 */ {{sellX(340, 1), sellX(320, 3), sellX(120, 3)}},
    /*  55 */ {{sell(340, 40), sellX(250, 3), machineTo(25, 1)}},
    /*  56 */ {{sellAnyX(11), sellX(350, 4), sellX(210, 3)}},
    /*  57 */ {{sellX(320, 3), sellX(150, 2), machineTo(26, 1)}},
    /*  58 */ {{sellX(360, 2), sellX(260, 3), sellX(180, 3)}},
    /*  59 */ {{sellX(330, 3), sellX(300, 3), machineTo(27, 1)}},
    /*  60 */ {{sellX(370, 3), sellX(350, 3), sellX(160, 3)}},
    /*  61 */ {{sellAnyX(11), sell(370, 60), machineTo(28, 1)}},
    /*  62 */ {{sellX(380, 2), sellX(230, 3), sellX(270, 2)}},
    /*  63 */ {{sell(380, 40), sell(100, 200), machineTo(29, 1)}},
    /*  64 */ {{sellX(390, 2), sellX(280, 3), sellX(110, 4)}},
    /*  65 */ {{sellX(370, 4), sell(170, 200), machineTo(30, 1)}},
    /*  66 */ {{sellX(240, 3), sellX(400, 1), sellX(350, 2)}},
    /*  67 */ {{sellAnyX(11), sellX(120, 3), machineTo(31, 1)}},
    /*  68 */ {{sellX(410, 3), sellX(110, 2), sellX(120, 2)}},
    /*  69 */ {{sellAnyX(5), sellX(190, 2), buyItem(8)}},
    /*  70 */ {{sellX(420, 4), sellX(310, 2), sellX(350, 2)}},
    /*  71 */ {{sell(410, 80), sellX(250, 3), machineTo(32, 1)}},
    /*  72 */ {{sellX(260, 2), sellX(250, 2), machineTo(33, 1)}},
    /*  73 */ {{sellAnyX(8), sellX(430, 3), sellX(220, 1)}},
    /*  74 */ {{sell(430, 80), sellX(150, 1), machineTo(34, 1)}},
    /*  75 */ {{sellX(440, 1), sellX(420, 4), sellX(340, 1)}},
    /*  76 */ {{sell(440, 40), sellX(300, 2), machineTo(35, 1)}},
    /*  77 */ {{sellAnyX(8), sellX(450, 3), sellX(430, 4)}},
    /*  78 */ {{sellX(420, 3), sellX(170, 3), machineTo(36, 1)}},
    /*  79 */ {{sellX(460, 2), sellX(410, 4), sellX(130, 2)}},
    /*  80 */ {{sellX(430, 4), sellX(390, 1), machineTo(37, 1)}},
    /*  81 */ {{sellAny(3000), sellX(400, 4), sellX(350, 4)}},
    /*  82 */ {{buyMachine(39), sell(360, 60), sell(460, 80)}},
    /*  83 */ {{machineTo(39, 1), sellAny(2000), sell(300, 80)}},
    /*  84 */ {{buyMachine(40), sell(480, 100), ownAccessories(6)}},
    /*  85 */ {{machineTo(40, 1), sellAny(3000), sell(400, 80)}},
    /*  86 */ {{buyMachine(41), sell(490, 80), sell(390, 60)}},
    /*  87 */ {{machineTo(41, 1), sell(500, 80), sell(470, 60)}},
    /*  88 */ {{buyMachine(42), sell(480, 100), sell(380, 100)}},
    /*  89 */ {{machineTo(42, 1), sellAny(4000), sell(290, 100)}},
    /*  90 */ {{buyMachine(43), sell(490, 100), sell(350, 100)}},
    /*  91 */ {{machineTo(43, 1), sellAny(5000), ownAccessories(8)}},
    /*  92 */ {{buyMachine(44), sell(200, 100), sell(470, 60)}},
    /*  93 */ {{machineTo(44, 1), sell(560, 100), sell(500, 100)}},
    /*  94 */ {{buyMachine(45), sell(540, 100), sell(440, 100)}},
    /*  95 */ {{machineTo(45, 1), sellAny(6000), sell(270, 100)}},
    /*  96 */ {{buyMachine(46), sell(220, 100), sell(390, 100)}},
    /*  97 */ {{machineTo(46, 1), sellAny(7000), ownAccessories(10)}},
    /*  98 */ {{buyMachine(47), sell(340, 100), sell(500, 100)}},
    /*  99 */ {{machineTo(47, 1), sell(400, 100), sell(460, 100)}},
    /* 100 */ {{buyMachine(48), sell(210, 120), sell(360, 120)}},
    /* 101 */ {{machineTo(48, 1), sellAny(7000), sell(560, 120)}},
    /* 102 */ {{buyMachine(49), sell(600, 80), sell(350, 120)}},
    /* 103 */ {{machineTo(49, 1), sell(540, 120), sell(380, 120)}},
    /* 104 */ {{buyMachine(50), sell(610, 80), ownAccessories(12)}},
    /* 105 */ {{machineTo(50, 1), sellAny(7500), sell(340, 120)}},
}};

/// Rounds halves away from zero.
int32_t roundedAway(double value) { return static_cast<int32_t>(std::round(value)); }

// Tells the ratio missions apart for the target check in missionsForPlayerLevel: they start with
// target 0 and would otherwise be dropped.
bool isRatioEntry(Entry entry) { return entry == Entry::SellRatio || entry == Entry::SellAnyRatio; }

} // namespace

// Walks the row of the level and turns each cell into a mission through the factory for its kind,
// keeping the table order. Level 5, for example, gives a machine 1 upgrade to level 1, then a sale
// of product 110 whose count is one batch of machine 2 at product level 0. Cells that yield no
// mission, or a count target of 0 or less, are dropped, so the list can be shorter than the row,
// even empty.
std::vector<MissionDataPtr> LevelProgressionInfo::missionsForPlayerLevel(int32_t playerLevel) const
{
    std::vector<MissionDataPtr> list;
    // Level 0, negative levels and levels past the end of the table are handled before the index
    // is formed, so the row lookup below stays in range.
    if (playerLevel < 1 || playerLevel > kLastMissionLevel) {
        if (auto none = MissionData::missionDataForNoMission())
            list.push_back(std::move(none));
        return list;
    }
    for (const MissionEntry& e : kMissionTable[static_cast<std::size_t>(playerLevel - 1)].entries) {
        const auto type = static_cast<ProductTypes>(e.a);
        MissionDataPtr mission;
        switch (e.entry) {
        // The continue belongs to the for loop, so an unused slot bypasses the null and target
        // checks below; the other cases break out of the switch and go through them.
        case Entry::None: continue;
        case Entry::SellCount: mission = MissionData::missionDataForSellCertainProductType(type, e.b); break;
        // Fixes the target at the batch size the player's machine has at this moment, so it can
        // differ between players. Level 3 uses it for product 100 and machine 1.
        case Entry::SellBatch:
            mission = MissionData::missionDataForSellCertainProductType(
                type, productCountWithCurrentMachine(static_cast<MachineIds>(e.b)));
            break;
        // Here the product level comes from the table, so the player's own machine doesn't matter:
        // level 21 asks for one batch of machine 9 at product level 4, whatever level the player
        // has reached with it.
        case Entry::SellBatchAt:
            mission = MissionData::missionDataForSellCertainProductType(
                type, productCountWithMachineId(static_cast<MachineIds>(e.b), e.c));
            break;
        case Entry::SellRatio:
            mission = MissionData::missionDataForSellCertainProductTypeWithRatio(type, static_cast<float>(e.b));
            break;
        case Entry::SellAny: mission = MissionData::missionDataForSellAnyProductsWithCount(e.a); break;
        case Entry::SellAnyRatio:
            mission = MissionData::missionDataForSellAnyProductsWithRatio(static_cast<float>(e.a));
            break;
        case Entry::BuyItem: mission = MissionData::missionDataForBuyingItem(static_cast<EquipmentIds>(e.a)); break;
        case Entry::ItemTrack:
            mission = MissionData::missionDataForBuyingItemUpgrade(static_cast<EquipmentIds>(e.a), e.c,
                                                                   static_cast<MissionUpgradeType>(e.b));
            break;
        case Entry::BuyMachine: mission = MissionData::missionDataForBuyingMachine(static_cast<MachineIds>(e.a)); break;
        case Entry::MachineTo:
            mission = MissionData::missionDataForBuyingMachineUpgrade(static_cast<MachineIds>(e.a), e.b);
            break;
        case Entry::OwnDrones: mission = MissionData::missionDataForBuyingDroidWithCount(e.a); break;
        case Entry::Plant: mission = MissionData::missionDataForAnyPlantUpgrade(type, 1); break;
        case Entry::BuyAccessory:
            mission = MissionData::missionDataForBuyingAccessory(static_cast<AccessoryIds>(e.a));
            break;
        case Entry::OwnAccessories: mission = MissionData::missionDataForhasAccessoryNum(e.a); break;
        }
        if (!mission)
            continue;
        // A count target of 0 would be taken for an unsettled ratio and could never be met as meant.
        if (!isRatioEntry(e.entry) && mission->target <= 0) {
            qv::log("Mission %d of player level %d has target %d; left out", static_cast<int>(list.size()), playerLevel,
                    mission->target);
            continue;
        }
        list.push_back(std::move(mission));
    }
    return list;
}

// Size of one batch: the product amount in the machine's design record for that product level. The
// machine and level must have such a record, since the result is dereferenced at once.
int32_t LevelProgressionInfo::productCountWithMachineId(MachineIds machine, int level) const
{
    return MachineInfo::infoWithMachineId(machine, level, 0)->productAmount;
}

// One batch at the level the player's own machine has now. With no game data, or no record of the
// machine, it counts as level 0, so the caller still gets a batch size.
int32_t LevelProgressionInfo::productCountWithCurrentMachine(MachineIds machine) const
{
    const auto data = GameData::sharedData();
    const auto record = data ? data->machineDataWithIdNumber(machine) : nullptr;
    return productCountWithMachineId(machine, record ? record->productLevel : 0);
}

// Turns a ratio into a count of products of any type. The three largest batches among the bought
// machines are added up, multiplied by the ratio and rounded to a step. Batches of 40, 30, 20 and
// 10 with ratio 3 give 90 * 3 = 270, which stays 270; with ratio 6 they give 540, which is above
// 500 and becomes 550. With no bought machine the result is the minimum of 10.
int32_t LevelProgressionInfo::anyProductTargetWithRatio(float ratio) const
{
    const auto data = GameData::sharedData();
    std::vector<int32_t> batches;
    if (data) {
        for (const auto& machine : data->machineDataArray()) {
            if (machine->bought)
                batches.push_back(productCountWithMachineId(static_cast<MachineIds>(machine->machineId), machine->productLevel));
        }
    }
    // Largest first, so that the loop below can take the top three from the front; with fewer than
    // three machines it takes what there is.
    std::sort(batches.begin(), batches.end(), std::greater<>());
    // Three 32-bit amounts can add up to more than 32 bits hold, so the sum is kept in 64.
    int64_t sum = 0;
    for (std::size_t i = 0; i < batches.size() && i < 3; ++i)
        sum += batches[i];
    const int32_t d = roundedAway(std::max(ratio, 0.0f) * static_cast<double>(sum));
    // Exactly 500 still uses the step of 10; 501 is the first value rounded to a multiple of 50,
    // and becomes 500.
    const int32_t step = d > 500 ? 50 : 10;
    // The division is done in double so that the rounding sees the fraction: 540 / 50 is 10.8 and
    // goes up to 11, where integer division would give 10. The lower bound keeps a settled target
    // above 0, which isMet would count as reached at score 0.
    return std::max(roundedAway(static_cast<double>(d) / step) * step, 10);
}

// Turns a ratio into a count for one product: the batch size of a machine that makes it, times the
// ratio, rounded to tens. A batch of 24 with ratio 2 gives 48, so 4.8 rounds to 5 and the target
// is 50; a batch of 25 with ratio 1 gives 2.5, which rounds to 3 and makes 30.
int32_t LevelProgressionInfo::productTargetWithRatio(float ratio, ProductTypes type) const
{
    // Serves as the batch size when there is no game data or no machine makes the product, so
    // ratio 3 then means 30.
    int32_t perBatch = 10;
    if (const auto data = GameData::sharedData()) {
        for (const auto& machine : data->machineDataArray()) {
            // The first match decides. Unlike anyProductTargetWithRatio, this doesn't ask whether
            // the machine has been bought.
            if (machine->productType() == type) {
                perBatch = MachineInfo::infoWithMachineId(static_cast<MachineIds>(machine->machineId),
                                                          machine->productLevel, 0, true)
                               ->productAmount;
                break;
            }
        }
    }
    const int32_t target = roundedAway(std::max(ratio, 0.0f) * static_cast<double>(perBatch) / 10.0) * 10;
    return std::max(target, 10);
}
