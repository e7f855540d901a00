/*
 * Builds the record of a machine at a product level from one table row per machine, then adjusts
 * it with the player's current data. The shorter factories pass defaults to the longest one, which
 * allocates a record and has initWithMachineId fill it. That method reads the shared GameData for
 * the theme bonus and, for machine 1, the player level, so the same arguments can give other
 * numbers later in a game. The static lookups at the end answer single questions without building
 * a record.
 */
#include "module/data/tables/MachineInfo.h"

#include "module/data/GameData.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/util/QVAllocator.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

/// The themes whose product-count stat raises a machine's batch size.
enum BonusThemes : uint8_t {
    // The theme number is the bit position, so a row can join several themes with |. The byte has
    // room for themes 0 to 7 only.
    SwampBonus = 1 << WorldThemeSwamp,
    BeachBonus = 1 << WorldThemeBeach,
    SnowBonus = 1 << WorldThemeSnow,
    CityBonus = 1 << WorldThemeCity,
    LagoonBonus = 1 << WorldThemeLagoon,
};

// A pair of zeros marks a slot the machine does not use; used slots come first in each row.
struct ZombieSlot {
    int8_t zombieId;
    int8_t capacity;
};

// The machine field, not the position in the table, identifies a row, because the ids jump from 50
// to 52.
struct MachineRow {
    int8_t machine;
    int16_t productType;
    int8_t juiceType;
    ZombieSlot zombies[3];
    int8_t mysteriousZombieId;
    bool threeLevels;
    // Base and step count only when threeLevels is false; otherwise the ladder below gives the
    // seconds. Each row fills one of the two and leaves the other at zero.
    int16_t productionBase;
    int16_t productionStep;
    /// The seconds of levels 0 to 3 of a three-level machine.
    std::array<int16_t, 4> productionLadder;
    uint8_t bonusThemes;
    int16_t levelWhenCanBuild;
    int16_t levelWhenCanUpgrade;
};

// machine, product type, juice, zombies needed (kind, capacity) by slot, mysterious kind, three levels,
// production seconds (base + step per level, or the seconds of levels 0 to 3), bonus themes,
// player level to build, player level to upgrade
constexpr MachineRow kMachines[] = {
    {1, 100, 1, {{1, 3}, {0, 0}, {0, 0}}, 31, false, 60, 30, {}, SwampBonus, 1, 5},
    {2, 110, 2, {{2, 3}, {0, 0}, {0, 0}}, 31, false, 90, 30, {}, SwampBonus, 4, 6},
    {3, 120, 3, {{3, 2}, {0, 0}, {0, 0}}, 31, false, 120, 30, {}, SwampBonus, 7, 8},
    {4, 130, 6, {{1, 2}, {3, 2}, {0, 0}}, 31, true, 0, 0, {2400, 3000, 3600, 4800}, SwampBonus, 10, 11},
    {5, 140, 4, {{4, 2}, {0, 0}, {0, 0}}, 31, false, 240, 30, {}, SwampBonus, 12, 13},
    {6, 150, 7, {{2, 2}, {4, 2}, {0, 0}}, 31, true, 0, 0, {3600, 4200, 4800, 5400}, SwampBonus, 14, 15},
    {7, 160, 5, {{5, 1}, {0, 0}, {0, 0}}, 31, false, 600, 60, {}, SwampBonus, 16, 17},
    {8, 170, 8, {{6, 3}, {0, 0}, {0, 0}}, 32, false, 60, 30, {}, BeachBonus, 18, 20},
    {9, 180, 9, {{7, 3}, {0, 0}, {0, 0}}, 32, false, 90, 30, {}, BeachBonus, 19, 21},
    {10, 190, 10, {{8, 3}, {0, 0}, {0, 0}}, 32, false, 120, 30, {}, BeachBonus, 22, 23},
    {11, 200, 11, {{6, 2}, {8, 2}, {0, 0}}, 32, true, 0, 0, {2400, 3000, 3600, 4800}, BeachBonus, 24, 25},
    {12, 210, 12, {{9, 2}, {0, 0}, {0, 0}}, 32, false, 240, 30, {}, BeachBonus, 26, 27},
    {13, 220, 13, {{7, 2}, {9, 2}, {0, 0}}, 32, true, 0, 0, {3600, 4200, 4800, 5400}, BeachBonus, 28, 29},
    {14, 230, 14, {{10, 1}, {0, 0}, {0, 0}}, 32, false, 600, 60, {}, BeachBonus, 30, 31},
    {15, 240, 15, {{11, 4}, {0, 0}, {0, 0}}, 33, false, 60, 30, {}, SnowBonus, 32, 34},
    {16, 250, 16, {{12, 3}, {0, 0}, {0, 0}}, 33, false, 120, 30, {}, SnowBonus, 36, 37},
    {17, 260, 17, {{13, 3}, {0, 0}, {0, 0}}, 33, false, 90, 30, {}, SnowBonus, 33, 35},
    {18, 270, 18, {{11, 2}, {13, 2}, {0, 0}}, 33, true, 0, 0, {2400, 3000, 3600, 4800}, SnowBonus, 38, 39},
    {19, 280, 19, {{14, 2}, {0, 0}, {0, 0}}, 33, false, 240, 30, {}, SnowBonus, 40, 41},
    {20, 290, 20, {{12, 2}, {14, 2}, {0, 0}}, 33, true, 0, 0, {3600, 4200, 4800, 5400}, SnowBonus, 42, 43},
    {21, 300, 21, {{15, 1}, {0, 0}, {0, 0}}, 33, false, 600, 60, {}, SnowBonus, 44, 45},
    {22, 310, 22, {{16, 4}, {0, 0}, {0, 0}}, 34, false, 60, 30, {}, CityBonus, 46, 50},
    {23, 320, 23, {{17, 3}, {0, 0}, {0, 0}}, 34, false, 90, 30, {}, CityBonus, 48, 51},
    {24, 330, 24, {{18, 3}, {0, 0}, {0, 0}}, 34, false, 120, 30, {}, CityBonus, 52, 53},
    {25, 340, 25, {{16, 2}, {18, 2}, {0, 0}}, 34, true, 0, 0, {2400, 3000, 3600, 4800}, CityBonus, 54, 55},
    {26, 350, 26, {{19, 2}, {0, 0}, {0, 0}}, 34, false, 240, 30, {}, CityBonus, 56, 57},
    {27, 360, 27, {{17, 2}, {19, 2}, {0, 0}}, 34, true, 0, 0, {3600, 4200, 4800, 5400}, CityBonus, 58, 59},
    {28, 370, 28, {{20, 1}, {0, 0}, {0, 0}}, 34, false, 600, 60, {}, CityBonus, 60, 61},
    {29, 380, 29, {{8, 3}, {13, 3}, {3, 3}}, 31, true, 0, 0, {3600, 4200, 4800, 5400}, SwampBonus | BeachBonus | SnowBonus, 62, 63},
    {30, 390, 30, {{5, 2}, {10, 2}, {0, 0}}, 31, true, 0, 0, {3600, 4200, 4800, 5400}, SwampBonus | BeachBonus, 64, 65},
    {31, 400, 31, {{20, 2}, {15, 2}, {0, 0}}, 34, true, 0, 0, {3600, 4200, 4800, 5400}, SnowBonus | CityBonus, 66, 67},
    {32, 410, 32, {{21, 4}, {0, 0}, {0, 0}}, 35, false, 60, 30, {}, LagoonBonus, 68, 71},
    {33, 420, 33, {{22, 3}, {0, 0}, {0, 0}}, 35, false, 90, 30, {}, LagoonBonus, 70, 72},
    {34, 430, 34, {{23, 3}, {0, 0}, {0, 0}}, 35, false, 120, 30, {}, LagoonBonus, 73, 74},
    {35, 440, 35, {{21, 2}, {23, 2}, {0, 0}}, 35, true, 0, 0, {2400, 3000, 3600, 4800}, LagoonBonus, 75, 76},
    {36, 450, 36, {{24, 2}, {0, 0}, {0, 0}}, 35, false, 240, 30, {}, LagoonBonus, 77, 78},
    {37, 460, 37, {{22, 2}, {24, 2}, {0, 0}}, 35, true, 0, 0, {3600, 4200, 4800, 5400}, LagoonBonus, 79, 80},
    {38, 470, 38, {{25, 3}, {0, 0}, {0, 0}}, 35, false, 600, 60, {}, LagoonBonus, 81, 82},
    {39, 480, 39, {{26, 3}, {0, 0}, {0, 0}}, 31, false, 300, 60, {}, SwampBonus, 82, 83},
    {40, 490, 40, {{26, 2}, {9, 2}, {0, 0}}, 31, false, 600, 60, {}, SwampBonus, 84, 85},
    {41, 500, 41, {{26, 3}, {14, 3}, {24, 3}}, 31, false, 1200, 240, {}, SwampBonus, 86, 87},
    {42, 520, 39, {{27, 3}, {0, 0}, {0, 0}}, 32, false, 300, 60, {}, BeachBonus, 88, 89},
    {43, 540, 40, {{27, 2}, {26, 2}, {0, 0}}, 32, false, 600, 60, {}, BeachBonus, 90, 91},
    {44, 560, 41, {{27, 2}, {20, 2}, {4, 2}}, 32, false, 1800, 360, {}, BeachBonus, 92, 93},
    {45, 570, 39, {{28, 3}, {0, 0}, {0, 0}}, 33, false, 600, 60, {}, SnowBonus, 94, 95},
    {46, 580, 40, {{28, 2}, {19, 2}, {0, 0}}, 33, false, 1200, 120, {}, SnowBonus, 96, 97},
    {47, 590, 41, {{28, 3}, {5, 3}, {15, 3}}, 33, false, 3600, 300, {}, SnowBonus, 98, 99},
    {48, 600, 39, {{29, 3}, {0, 0}, {0, 0}}, 34, false, 600, 60, {}, CityBonus, 100, 101},
    {49, 610, 40, {{29, 2}, {15, 2}, {0, 0}}, 34, false, 1200, 120, {}, CityBonus, 102, 103},
    {50, 620, 41, {{29, 3}, {20, 3}, {25, 3}}, 34, false, 3300, 300, {}, CityBonus, 104, 105},
    {52, 100, 1, {{1, 1}, {0, 0}, {0, 0}}, 0, false, 240, 0, {}, SwampBonus, 9999, 0},
};

constexpr int kPlaceholderMachine = MachineIdPlaceholder;
/// While the player level is at most this, machine 1 finishes every batch in its short time.
constexpr int kFirstMachineShortTimeLevel = 4;
// Replaces the table's seconds for machine 1 at every product level, not just at level 0.
constexpr int32_t kFirstMachineShortSeconds = 20;
constexpr int32_t kBoostPrice = 10;
constexpr int32_t kBoostMinSeconds = 5;

/// Batch size and machine size by product level.
struct BatchStep {
    int8_t productAmount;
    int8_t machineSize;
};
// Indexed by product level 0 to 5. Levels 2 and 4 keep the batch of the level before; for products
// with three grades, these are the levels where ProductsInfo moves on to the next grade instead.
constexpr std::array<BatchStep, 6> kFiveLevelBatches = {{{10, 1}, {20, 2}, {20, 2}, {40, 3}, {40, 3}, {60, 4}}};
// Indexed by product level 0 to 3, so its length must stay one above the top level set in
// initWithMachineId.
constexpr std::array<BatchStep, 4> kThreeLevelBatches = {{{10, 1}, {20, 2}, {40, 3}, {60, 4}}};

/// The row of an id; ids without one read as machine 1, the first row.
const MachineRow& rowForMachine(int machineId)
{
    // The returned reference points into the constant table, so it stays valid for the whole run.
    for (const MachineRow& row : kMachines) {
        if (row.machine == machineId)
            return row;
    }
    // Id 51, for example, has no row and lands here, as does 0.
    return kMachines[0];
}

/// The largest product-count stat of the bonus themes; the swamp's is where the search starts, else 0.
int32_t themeBonus(uint8_t bonusThemes)
{
    // Bonuses of several themes do not add up: for machine 30, a swamp stat of 2 and a beach stat
    // of 5 give 5, not 7.
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // Without the swamp bit the search starts at 0, so a negative stat of another theme cannot
    // shrink the batch.
    int32_t bonus = (bonusThemes & SwampBonus) ? data->statIncreaseProductCountSwamp() : 0;
    if (bonusThemes & BeachBonus)
        bonus = std::max(bonus, data->statIncreaseProductCountBeach());
    if (bonusThemes & SnowBonus)
        bonus = std::max(bonus, data->statIncreaseProductCountSnow());
    if (bonusThemes & CityBonus)
        bonus = std::max(bonus, data->statIncreaseProductCountCity());
    if (bonusThemes & LagoonBonus)
        bonus = std::max(bonus, data->statIncreaseProductCountLagoon());
    return bonus;
}

} // namespace

std::shared_ptr<MachineInfo> MachineInfo::infoWithMachineId(MachineIds machineId)
{
    return infoWithMachineId(machineId, 0, 0, false);
}

std::shared_ptr<MachineInfo> MachineInfo::infoWithMachineId(MachineIds machineId, int productLevel, int speedLevel)
{
    return infoWithMachineId(machineId, productLevel, speedLevel, false);
}

std::shared_ptr<MachineInfo> MachineInfo::infoWithMachineId(MachineIds machineId, int productLevel, int speedLevel,
    bool withoutBonus)
{
    // The constructor is protected, so records are made through the managed allocator and are
    // still unfilled until the next line runs.
    std::shared_ptr<MachineInfo> info = qv_managed_allocator<MachineInfo>::alloc();
    info->initWithMachineId(machineId, productLevel, speedLevel, withoutBonus);
    return info;
}

// Assigns every field of the record, so one that was filled before can be filled again with no
// leftovers. The speed level is accepted but unnamed, and nothing here depends on it.
void MachineInfo::initWithMachineId(MachineIds id, int productLevel, int, bool withoutBonus)
{
    const MachineRow& row = rowForMachine(id);
    // Keeps the id that was asked for even when the row is machine 1's. For id 51 the record says
    // 51, while its name and picture below come from row 1.
    machineId = id;
    threeLevelMachine = row.threeLevels;
    // Must be set before the clamp below, which uses it as the upper end.
    maxProductLevel = threeLevelMachine ? 3 : 5;
    maxSpeedLevel = 0;
    boostPrice = kBoostPrice;
    boostMinSeconds = kBoostMinSeconds;

    // Keeps the index inside both the batch tables and the seconds ladder: level 9 of machine 4
    // reads as 3, and -1 reads as 0.
    const int level = std::clamp(productLevel, 0, static_cast<int>(maxProductLevel));
    // Machine 4 at level 2 gets 40 products and size 3, while machine 5 at level 2 gets 20
    // products and size 2.
    const BatchStep batch = threeLevelMachine ? kThreeLevelBatches[level] : kFiveLevelBatches[level];
    productAmount = batch.productAmount;
    machineSize = batch.machineSize;

    zombieId1 = static_cast<ZombieIds>(row.zombies[0].zombieId);
    zombieId2 = static_cast<ZombieIds>(row.zombies[1].zombieId);
    zombieId3 = static_cast<ZombieIds>(row.zombies[2].zombieId);
    zombieCapacity1 = row.zombies[0].capacity;
    zombieCapacity2 = row.zombies[1].capacity;
    zombieCapacity3 = row.zombies[2].capacity;
    mysteriousZombieId = static_cast<ZombieIds>(row.mysteriousZombieId);
    productType = static_cast<ProductTypes>(row.productType);
    juiceType = static_cast<JuiceTypes>(row.juiceType);
    levelWhenCanBuild = row.levelWhenCanBuild;
    levelWhenCanUpgrade = row.levelWhenCanUpgrade;
    // Tests the row rather than the asked id, so only the placeholder's own row takes this branch.
    // It has no title picture of its own and borrows that of machine 1.
    if (row.machine == kPlaceholderMachine) {
        analyticsName = "Undefined";
        titleGraphics = "product_1_title_graphics.png";
    } else {
        analyticsName = "Machine" + std::to_string(row.machine);
        titleGraphics = "product_" + std::to_string(row.machine) + "_title_graphics.png";
    }
    // Machine 5 at level 3 takes 240 + 30 x 3 = 330 seconds; machine 4 at level 3 reads 4800
    // straight from its ladder.
    productionSeconds = threeLevelMachine ? row.productionLadder[level] : row.productionBase + row.productionStep * level;
    // Has to follow the normal calculation, since it overrides it. At player level 4 machine 1
    // takes 20 seconds; at player level 5 and product level 0 it is back to 60. Ids that fell back
    // to row 1 are treated the same way.
    if (row.machine == MachineIdFirst && GameData::sharedData()->playerLevel() <= kFirstMachineShortTimeLevel)
        productionSeconds = kFirstMachineShortSeconds;

    // Added last, on top of the batch chosen above, so the bonus never changes machineSize.
    // Machine 1 at level 0 with a swamp stat of 5 makes 10 + 5 = 15 products.
    if (!withoutBonus)
        productAmount += themeBonus(row.bonusThemes);
}

ProductIds MachineInfo::productIdWithMachineId(MachineIds machineId, int productLevel)
{
    // The level goes on without clamping, because the grade thresholds in ProductsInfo accept any
    // number. Machine 2 at level 2 has type 110 and so gives product 552. The placeholder carries
    // type 100 and gives machine 1's products.
    return ProductsInfo::productIdWithProductType(static_cast<ProductTypes>(rowForMachine(machineId).productType),
        productLevel);
}

float MachineInfo::pumpingSpeedWithId(MachineIds, int, int, bool boosted)
{
    // Only the boost flag matters; machine and levels are ignored.
    return boosted ? 0.3f : 1.0f;
}

MachineIds MachineInfo::machineIdWithProductType(ProductTypes productType)
{
    // Searches the machines the player has, not the design table, and skips null entries. When
    // several make the type, the order of the array decides.
    for (const auto& machine : GameData::sharedData()->machineDataArray()) {
        if (machine && machine->productType() == productType)
            return static_cast<MachineIds>(machine->machineId);
    }
    return MachineIdNone;
}
