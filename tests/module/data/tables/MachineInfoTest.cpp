/*
 * Checks the machine tables: what each machine makes and from which zombies, how long it takes,
 * when it can be built and what building and upgrading cost. Records come from
 * MachineInfo::infoWithMachineId, which combines a table row with the machine's level, the
 * player's level and the bonus from owned accessories. The MachineTable tests therefore set up a
 * player first, while the cost tests call static functions with just an id and a level. Most tests
 * end with ids or levels outside the table, because the functions must answer those too, and they
 * do so differently for rows and for costs.
 */
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/data/tables/ProductsInfo.h"

#include "tests/module/data/tables/PlayerRecordFixture.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <set>

namespace {

// Gives the tests player data to read, since production time and batch size depend on the player
// as well as on the table.
class MachineTable : public PlayerRecordTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as it prepares the player record whose level is set
        // next.
        PlayerRecordTest::SetUp();
        // High enough that machine 1 shows its table times. Below player level 5 it would report
        // 20 seconds and the time tables would not match.
        setPlayerLevel(20);
    }
    // Shortens the casts and fills in a level of 0. The accessory bonus applies unless
    // withoutBonus is true, so tests of plain table amounts need either no accessories or that
    // flag.
    static std::shared_ptr<MachineInfo> machine(int id, int level = 0, bool withoutBonus = false)
    {
        return MachineInfo::infoWithMachineId(static_cast<MachineIds>(id), level, 0, withoutBonus);
    }
};

TEST_F(MachineTable, Rows)
{
    // Each zombie slot is a pair of kind and count, and {0, 0} marks a slot the machine does not
    // use.
    struct Case {
        int id;
        bool threeLevels;
        int productType, juice;
        int zombies[3][2];
        int mysterious, build, upgrade;
        const char* analyticsName;
        const char* title;
    };
    // A sample of rows, read at level 0. Machine 52 is the odd one: it borrows the product, juice
    // and title of machine 1 but has its own name, no mysterious zombie and a build level of 9999,
    // far above the 104 of machine 50.
    const Case cases[] = {
        {1, false, 100, 1, {{1, 3}, {0, 0}, {0, 0}}, 31, 1, 5, "Machine1", "product_1_title_graphics.png"},
        {4, true, 130, 6, {{1, 2}, {3, 2}, {0, 0}}, 31, 10, 11, "Machine4", "product_4_title_graphics.png"},
        {15, false, 240, 15, {{11, 4}, {0, 0}, {0, 0}}, 33, 32, 34, "Machine15", "product_15_title_graphics.png"},
        {29, true, 380, 29, {{8, 3}, {13, 3}, {3, 3}}, 31, 62, 63, "Machine29", "product_29_title_graphics.png"},
        {41, false, 500, 41, {{26, 3}, {14, 3}, {24, 3}}, 31, 86, 87, "Machine41", "product_41_title_graphics.png"},
        {42, false, 520, 39, {{27, 3}, {0, 0}, {0, 0}}, 32, 88, 89, "Machine42", "product_42_title_graphics.png"},
        {50, false, 620, 41, {{29, 3}, {20, 3}, {25, 3}}, 34, 104, 105, "Machine50", "product_50_title_graphics.png"},
        {52, false, 100, 1, {{1, 1}, {0, 0}, {0, 0}}, 0, 9999, 0, "Undefined", "product_1_title_graphics.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto info = machine(c.id);
        EXPECT_EQ(info->machineId, c.id);
        EXPECT_EQ(info->threeLevelMachine, c.threeLevels);
        // The two sorts of machine differ in their top level, and the flag and the maximum must
        // agree: 3 for a three-level machine and 5 for the others.
        EXPECT_EQ(info->maxProductLevel, c.threeLevels ? 3 : 5);
        EXPECT_EQ(info->maxSpeedLevel, 0);
        EXPECT_EQ(info->productType, c.productType);
        EXPECT_EQ(info->juiceType, c.juice);
        EXPECT_EQ(info->zombieId1, c.zombies[0][0]);
        EXPECT_EQ(info->zombieCapacity1, c.zombies[0][1]);
        EXPECT_EQ(info->zombieId2, c.zombies[1][0]);
        EXPECT_EQ(info->zombieCapacity2, c.zombies[1][1]);
        EXPECT_EQ(info->zombieId3, c.zombies[2][0]);
        EXPECT_EQ(info->zombieCapacity3, c.zombies[2][1]);
        EXPECT_EQ(info->mysteriousZombieId, c.mysterious);
        EXPECT_EQ(info->levelWhenCanBuild, c.build);
        EXPECT_EQ(info->levelWhenCanUpgrade, c.upgrade);
        EXPECT_EQ(info->boostPrice, 10);
        EXPECT_EQ(info->boostMinSeconds, 5);
        EXPECT_EQ(info->analyticsName, c.analyticsName);
        EXPECT_EQ(info->titleGraphics, c.title);
    }
}

TEST_F(MachineTable, EveryMachineRowWithItsSecondsAtEachLevel)
{
    // Product type, juice, zombies by slot (kind, count), mysterious kind, top level, the seconds of levels 0 to
    // 5 (a three-level machine stays at its level 3), and the player levels to build and to upgrade.
    struct Row {
        int id, productType, juice;
        int zombies[3][2];
        int mysterious, top;
        int seconds[6];
        int build, upgrade;
    };
    // A three-level machine repeats its last time in the columns for levels 4 and 5, since a
    // higher level is read as its top one. Machine 4 stays at 4800 from level 3 on.
    const Row rows[] = {
        {1, 100, 1, {{1, 3}, {0, 0}, {0, 0}}, 31, 5, {60, 90, 120, 150, 180, 210}, 1, 5},
        {2, 110, 2, {{2, 3}, {0, 0}, {0, 0}}, 31, 5, {90, 120, 150, 180, 210, 240}, 4, 6},
        {3, 120, 3, {{3, 2}, {0, 0}, {0, 0}}, 31, 5, {120, 150, 180, 210, 240, 270}, 7, 8},
        {4, 130, 6, {{1, 2}, {3, 2}, {0, 0}}, 31, 3, {2400, 3000, 3600, 4800, 4800, 4800}, 10, 11},
        {5, 140, 4, {{4, 2}, {0, 0}, {0, 0}}, 31, 5, {240, 270, 300, 330, 360, 390}, 12, 13},
        {6, 150, 7, {{2, 2}, {4, 2}, {0, 0}}, 31, 3, {3600, 4200, 4800, 5400, 5400, 5400}, 14, 15},
        {7, 160, 5, {{5, 1}, {0, 0}, {0, 0}}, 31, 5, {600, 660, 720, 780, 840, 900}, 16, 17},
        {8, 170, 8, {{6, 3}, {0, 0}, {0, 0}}, 32, 5, {60, 90, 120, 150, 180, 210}, 18, 20},
        {9, 180, 9, {{7, 3}, {0, 0}, {0, 0}}, 32, 5, {90, 120, 150, 180, 210, 240}, 19, 21},
        {10, 190, 10, {{8, 3}, {0, 0}, {0, 0}}, 32, 5, {120, 150, 180, 210, 240, 270}, 22, 23},
        {11, 200, 11, {{6, 2}, {8, 2}, {0, 0}}, 32, 3, {2400, 3000, 3600, 4800, 4800, 4800}, 24, 25},
        {12, 210, 12, {{9, 2}, {0, 0}, {0, 0}}, 32, 5, {240, 270, 300, 330, 360, 390}, 26, 27},
        {13, 220, 13, {{7, 2}, {9, 2}, {0, 0}}, 32, 3, {3600, 4200, 4800, 5400, 5400, 5400}, 28, 29},
        {14, 230, 14, {{10, 1}, {0, 0}, {0, 0}}, 32, 5, {600, 660, 720, 780, 840, 900}, 30, 31},
        {15, 240, 15, {{11, 4}, {0, 0}, {0, 0}}, 33, 5, {60, 90, 120, 150, 180, 210}, 32, 34},
        {16, 250, 16, {{12, 3}, {0, 0}, {0, 0}}, 33, 5, {120, 150, 180, 210, 240, 270}, 36, 37},
        {17, 260, 17, {{13, 3}, {0, 0}, {0, 0}}, 33, 5, {90, 120, 150, 180, 210, 240}, 33, 35},
        {18, 270, 18, {{11, 2}, {13, 2}, {0, 0}}, 33, 3, {2400, 3000, 3600, 4800, 4800, 4800}, 38, 39},
        {19, 280, 19, {{14, 2}, {0, 0}, {0, 0}}, 33, 5, {240, 270, 300, 330, 360, 390}, 40, 41},
        {20, 290, 20, {{12, 2}, {14, 2}, {0, 0}}, 33, 3, {3600, 4200, 4800, 5400, 5400, 5400}, 42, 43},
        {21, 300, 21, {{15, 1}, {0, 0}, {0, 0}}, 33, 5, {600, 660, 720, 780, 840, 900}, 44, 45},
        {22, 310, 22, {{16, 4}, {0, 0}, {0, 0}}, 34, 5, {60, 90, 120, 150, 180, 210}, 46, 50},
        {23, 320, 23, {{17, 3}, {0, 0}, {0, 0}}, 34, 5, {90, 120, 150, 180, 210, 240}, 48, 51},
        {24, 330, 24, {{18, 3}, {0, 0}, {0, 0}}, 34, 5, {120, 150, 180, 210, 240, 270}, 52, 53},
        {25, 340, 25, {{16, 2}, {18, 2}, {0, 0}}, 34, 3, {2400, 3000, 3600, 4800, 4800, 4800}, 54, 55},
        {26, 350, 26, {{19, 2}, {0, 0}, {0, 0}}, 34, 5, {240, 270, 300, 330, 360, 390}, 56, 57},
        {27, 360, 27, {{17, 2}, {19, 2}, {0, 0}}, 34, 3, {3600, 4200, 4800, 5400, 5400, 5400}, 58, 59},
        {28, 370, 28, {{20, 1}, {0, 0}, {0, 0}}, 34, 5, {600, 660, 720, 780, 840, 900}, 60, 61},
        {29, 380, 29, {{8, 3}, {13, 3}, {3, 3}}, 31, 3, {3600, 4200, 4800, 5400, 5400, 5400}, 62, 63},
        {30, 390, 30, {{5, 2}, {10, 2}, {0, 0}}, 31, 3, {3600, 4200, 4800, 5400, 5400, 5400}, 64, 65},
        {31, 400, 31, {{20, 2}, {15, 2}, {0, 0}}, 34, 3, {3600, 4200, 4800, 5400, 5400, 5400}, 66, 67},
        {32, 410, 32, {{21, 4}, {0, 0}, {0, 0}}, 35, 5, {60, 90, 120, 150, 180, 210}, 68, 71},
        {33, 420, 33, {{22, 3}, {0, 0}, {0, 0}}, 35, 5, {90, 120, 150, 180, 210, 240}, 70, 72},
        {34, 430, 34, {{23, 3}, {0, 0}, {0, 0}}, 35, 5, {120, 150, 180, 210, 240, 270}, 73, 74},
        {35, 440, 35, {{21, 2}, {23, 2}, {0, 0}}, 35, 3, {2400, 3000, 3600, 4800, 4800, 4800}, 75, 76},
        {36, 450, 36, {{24, 2}, {0, 0}, {0, 0}}, 35, 5, {240, 270, 300, 330, 360, 390}, 77, 78},
        {37, 460, 37, {{22, 2}, {24, 2}, {0, 0}}, 35, 3, {3600, 4200, 4800, 5400, 5400, 5400}, 79, 80},
        {38, 470, 38, {{25, 3}, {0, 0}, {0, 0}}, 35, 5, {600, 660, 720, 780, 840, 900}, 81, 82},
        {39, 480, 39, {{26, 3}, {0, 0}, {0, 0}}, 31, 5, {300, 360, 420, 480, 540, 600}, 82, 83},
        {40, 490, 40, {{26, 2}, {9, 2}, {0, 0}}, 31, 5, {600, 660, 720, 780, 840, 900}, 84, 85},
        {41, 500, 41, {{26, 3}, {14, 3}, {24, 3}}, 31, 5, {1200, 1440, 1680, 1920, 2160, 2400}, 86, 87},
        {42, 520, 39, {{27, 3}, {0, 0}, {0, 0}}, 32, 5, {300, 360, 420, 480, 540, 600}, 88, 89},
        {43, 540, 40, {{27, 2}, {26, 2}, {0, 0}}, 32, 5, {600, 660, 720, 780, 840, 900}, 90, 91},
        {44, 560, 41, {{27, 2}, {20, 2}, {4, 2}}, 32, 5, {1800, 2160, 2520, 2880, 3240, 3600}, 92, 93},
        {45, 570, 39, {{28, 3}, {0, 0}, {0, 0}}, 33, 5, {600, 660, 720, 780, 840, 900}, 94, 95},
        {46, 580, 40, {{28, 2}, {19, 2}, {0, 0}}, 33, 5, {1200, 1320, 1440, 1560, 1680, 1800}, 96, 97},
        {47, 590, 41, {{28, 3}, {5, 3}, {15, 3}}, 33, 5, {3600, 3900, 4200, 4500, 4800, 5100}, 98, 99},
        {48, 600, 39, {{29, 3}, {0, 0}, {0, 0}}, 34, 5, {600, 660, 720, 780, 840, 900}, 100, 101},
        {49, 610, 40, {{29, 2}, {15, 2}, {0, 0}}, 34, 5, {1200, 1320, 1440, 1560, 1680, 1800}, 102, 103},
        {50, 620, 41, {{29, 3}, {20, 3}, {25, 3}}, 34, 5, {3300, 3600, 3900, 4200, 4500, 4800}, 104, 105},
    };
    // Guards the table itself: a row dropped by accident would otherwise just leave a machine
    // unchecked.
    ASSERT_EQ(std::size(rows), 50u);
    for (const Row& row : rows) {
        // Runs to 5 for the three-level machines too, so that levels past their top are covered as
        // well.
        for (int level = 0; level <= 5; ++level) {
            SCOPED_TRACE("machine " + std::to_string(row.id) + " at level " + std::to_string(level));
            // The bonus is switched off so the records show the table alone, whatever the player
            // owns.
            const auto info = machine(row.id, level, true);
            EXPECT_EQ(info->productType, row.productType);
            EXPECT_EQ(info->juiceType, row.juice);
            EXPECT_EQ(info->zombieId1, row.zombies[0][0]);
            EXPECT_EQ(info->zombieCapacity1, row.zombies[0][1]);
            EXPECT_EQ(info->zombieId2, row.zombies[1][0]);
            EXPECT_EQ(info->zombieCapacity2, row.zombies[1][1]);
            EXPECT_EQ(info->zombieId3, row.zombies[2][0]);
            EXPECT_EQ(info->zombieCapacity3, row.zombies[2][1]);
            EXPECT_EQ(info->mysteriousZombieId, row.mysterious);
            EXPECT_EQ(info->maxProductLevel, row.top);
            // The flag is derived from the top level in the row, so the two cannot drift apart in
            // this table.
            EXPECT_EQ(info->threeLevelMachine, row.top == 3);
            // Machine 2 at level 3 reads column 3, which is 180. The column is the machine's
            // current level, not the one it would be raised to.
            EXPECT_EQ(info->productionSeconds, row.seconds[level]);
            EXPECT_EQ(info->levelWhenCanBuild, row.build);
            EXPECT_EQ(info->levelWhenCanUpgrade, row.upgrade);
        }
    }
}

TEST_F(MachineTable, ThreeLevelMachinesAndOwnNames)
{
    // Kept as a separate list from the rows above, so changing a machine between the two sorts
    // means changing both. A change made in just one place fails.
    const std::set<int> threeLevels = {4, 6, 11, 13, 18, 20, 25, 27, 29, 30, 31, 35, 37};
    std::set<std::string> names;
    for (int id = 1; id <= 50; ++id) {
        const auto info = machine(id);
        EXPECT_EQ(info->threeLevelMachine, threeLevels.count(id) == 1) << id;
        names.insert(info->analyticsName);
        // The machine's product agrees with its product kind.
        for (int level = 0; level <= 5; ++level)
            EXPECT_EQ(MachineInfo::productIdWithMachineId(static_cast<MachineIds>(id), level),
                ProductsInfo::productIdWithProductType(info->productType, level)) << id << " " << level;
    }
    // A set drops duplicates, so 50 names for 50 machines means no two share one. Machines with
    // the same name could not be told apart by it.
    EXPECT_EQ(names.size(), 50u);
}

TEST_F(MachineTable, BatchesAndTimesByLevel)
{
    struct Case {
        int id, level, amount, size, seconds;
    };
    // The batch grows in steps of 10, 20, 40 and 60 with sizes 1 to 4. A five-level machine moves
    // up a step at levels 1, 3 and 5, while a three-level machine does so at every level. Levels
    // outside the range are pulled to the nearest end: machine 2 at 9 reads as 5 and at -2 as 0,
    // and machine 4 at 5 reads as 3.
    const Case cases[] = {
        {2, 0, 10, 1, 90}, {2, 1, 20, 2, 120}, {2, 2, 20, 2, 150}, {2, 3, 40, 3, 180}, {2, 4, 40, 3, 210},
        {2, 5, 60, 4, 240}, {2, 9, 60, 4, 240}, {2, -2, 10, 1, 90},
        {4, 0, 10, 1, 2400}, {4, 1, 20, 2, 3000}, {4, 2, 40, 3, 3600}, {4, 3, 60, 4, 4800}, {4, 5, 60, 4, 4800},
        {6, 5, 60, 4, 5400}, {7, 3, 40, 3, 780}, {41, 5, 60, 4, 2400}, {44, 2, 20, 2, 2520}, {47, 4, 40, 3, 4800},
        {52, 0, 10, 1, 240}, {52, 5, 60, 4, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.level));
        const auto info = machine(c.id, c.level);
        EXPECT_EQ(info->productAmount, c.amount);
        EXPECT_EQ(info->machineSize, c.size);
        EXPECT_EQ(info->productionSeconds, c.seconds);
    }
}

TEST_F(MachineTable, FirstMachineIsFastForNewPlayers)
{
    // The limit itself: at player level 5 the table time is back, and machine 1 at level 3 takes
    // its 150 seconds.
    setPlayerLevel(5);
    EXPECT_EQ(machine(1, 3)->productionSeconds, 150);
    // One level lower the time is 20 seconds whatever the machine's own level, as levels 3 and 0
    // show. Machine 2 keeps its 90, so the rule belongs to machine 1 alone.
    setPlayerLevel(4);
    EXPECT_EQ(machine(1, 3)->productionSeconds, 20);
    EXPECT_EQ(machine(1, 0)->productionSeconds, 20);
    EXPECT_EQ(machine(2, 0)->productionSeconds, 90);
}

TEST_F(MachineTable, IdsWithoutARowReadAsMachineOne)
{
    // The record keeps the id that was asked for and takes the rest from machine 1. Code that
    // looks at machineId can therefore not tell from the record that there was no row. Id 52 is
    // absent from the list because it has a row of its own.
    for (int id : {0, 51, 53, 60, -4}) {
        const auto info = machine(id, 2);
        EXPECT_EQ(info->machineId, id);
        EXPECT_EQ(info->productType, 100) << id;
        EXPECT_EQ(info->zombieId1, 1) << id;
        EXPECT_EQ(info->analyticsName, "Machine1") << id;
        // The product lookup has the same fallback: 501 is what machine 1 makes at level 2.
        EXPECT_EQ(MachineInfo::productIdWithMachineId(static_cast<MachineIds>(id), 2), 501) << id;
    }
}

TEST_F(MachineTable, ThemeBonusIsTheLargestStatOfTheMachinesThemes)
{
    // The accessories add up by theme: swamp 5 + 5 = 10, snow 5 + 5 = 10, and beach just the 5
    // that counts for every theme.
    ownAccessories({4, 10, 31}); // swamp +5, snow +5, every theme +5
    // Fatal checks on the player's stats, because the amounts below are computed from them and
    // would be misleading if these were off.
    ASSERT_EQ(data->statIncreaseProductCountSwamp(), 10);
    ASSERT_EQ(data->statIncreaseProductCountBeach(), 5);
    ASSERT_EQ(data->statIncreaseProductCountSnow(), 10);
    // At level 0 the batch is 10, plus the best stat among the machine's themes. Machine 2 gets 10
    // + 10 = 20 and machine 42 gets 10 + 5 = 15. For a machine of several themes the stats are not
    // added together.
    const std::pair<int, int> cases[] = {
        {29, 20}, {30, 20}, {2, 20}, {39, 20}, {42, 15}, {31, 20}, {48, 15}, {32, 15}, {8, 15},
    };
    for (const auto& [id, amount] : cases) {
        EXPECT_EQ(machine(id)->productAmount, amount) << id;
        // With the bonus off each of these machines gives the plain batch of 10 again, although
        // the accessories are still owned.
        EXPECT_EQ(machine(id, 0, true)->productAmount, 10) << id;
    }
    ownAccessories({4, 13}); // swamp +5, beach +5: the snow and city machine 31 starts from 0
    EXPECT_EQ(machine(31)->productAmount, 10);
    // The bonus is a flat addition and does not grow with the batch: 60 at level 3 plus 5 makes
    // 65.
    EXPECT_EQ(machine(29, 3)->productAmount, 65);
    // Called without the other arguments, the function uses level 0 and includes the bonus: 10 +
    // 5.
    EXPECT_EQ(MachineInfo::infoWithMachineId(MachineIds(29))->productAmount, 15);
}

TEST_F(MachineTable, ProductsByLevelAndPumpingSpeed)
{
    // The product of machine 1 changes every second level, giving three products over six levels.
    const std::pair<int, int> machineOne[] = {{0, 500}, {1, 500}, {2, 501}, {3, 501}, {4, 502}, {5, 502}};
    for (const auto& [level, product] : machineOne)
        EXPECT_EQ(MachineInfo::productIdWithMachineId(MachineIds(1), level), product) << level;
    // Machine 4 makes the same product at every level, so for it a higher level changes the batch
    // and the time but not the product.
    for (int level = 0; level <= 5; ++level)
        EXPECT_EQ(MachineInfo::productIdWithMachineId(MachineIds(4), level), 701);
    EXPECT_EQ(MachineInfo::productIdWithMachineId(MachineIds(2), 5), 553);
    EXPECT_EQ(MachineInfo::productIdWithMachineId(MachineIds(50), 3), 5302);
    // The two calls differ in the last flag alone, which lowers the speed from 1 to 0.3 here. The
    // results are compared exactly, so the function must return these very float values.
    EXPECT_EQ(MachineInfo::pumpingSpeedWithId(MachineIds(7), 3, 0, true), 0.3f);
    EXPECT_EQ(MachineInfo::pumpingSpeedWithId(MachineIds(7), 3, 0, false), 1.0f);
}

TEST_F(MachineTable, MachineOfAProductTypeAmongThePlayersMachines)
{
    // A type no machine makes gives MachineIdNone and not the fallback to machine 1 that the row
    // lookup uses.
    EXPECT_EQ(MachineInfo::machineIdWithProductType(ProductTypes(999)), MachineIdNone);
    const auto& owned = data->machineDataArray();
    // Without any owned machine the loop below would check nothing and still pass.
    ASSERT_FALSE(owned.empty());
    for (const auto& machine : owned) {
        // The first record of the list with the type answers, in list order.
        const auto first = std::find_if(owned.begin(), owned.end(),
            [&](const auto& other) { return other->productType() == machine->productType(); });
        // If two owned machines make the same type, both loop rounds expect the id of the earlier
        // one. The order of the player's list therefore decides the answer.
        EXPECT_EQ(MachineInfo::machineIdWithProductType(static_cast<ProductTypes>(machine->productType())),
            (*first)->machineId) << machine->machineId;
    }
}

DATA_TEST(MachineCosts, CoinsAndParts)
{
    struct Case {
        int id, level;
        int build, upgrade, buildParts, upgradeParts;
    };
    // Cases around the ends of the table. Machine 4 has three levels, so from level 3 on its
    // upgrade costs 0, while machine 5 keeps its last price at levels 5 and 7. Ids without costs,
    // 52 included, give 0 everywhere; they do not fall back to machine 1 as the rows do.
    const Case cases[] = {
        {1, 0, 0, 20, 0, 0}, {1, 1, 0, 300, 0, 12}, {1, 4, 0, 20000, 0, 800},
        {4, 2, 500, 35000, 30, 1500}, {4, 3, 500, 0, 30, 0}, {4, 4, 500, 0, 30, 0},
        {5, 5, 1500, 40000, 120, 3200}, {5, 7, 1500, 40000, 120, 3200},
        {9, 0, 4000, 5000, 500, 625}, {50, 4, 1300000, 6000000, 650000, 3000000},
        {0, 0, 0, 0, 0, 0}, {51, 1, 0, 0, 0, 0}, {52, 1, 0, 0, 0, 0}, {100, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.level));
        const auto id = static_cast<MachineIds>(c.id);
        EXPECT_EQ(MachineInfo::buildCostWithId(id), c.build);
        EXPECT_EQ(MachineInfo::upgradeCostWithId(id, c.level), c.upgrade);
        // The last argument chooses the question: false asks for the parts to build the machine,
        // true for the parts to raise it from the given level.
        const auto building = MachineInfo::partsNeededForUpgradeWithId(id, c.level, false);
        const auto raising = MachineInfo::partsNeededForUpgradeWithId(id, c.level, true);
        // Every kind of part is needed in the same number, so one expected value serves for all
        // four.
        for (int part = 0; part <= 3; ++part) {
            EXPECT_EQ(building->partCountWithMachinePartsId(static_cast<MachinePartIds>(part)), c.buildParts);
            EXPECT_EQ(raising->partCountWithMachinePartsId(static_cast<MachinePartIds>(part)), c.upgradeParts);
        }
    }
    // A level below 0, which no caller should pass, reads no column before the first.
    EXPECT_EQ(MachineInfo::upgradeCostWithId(MachineIds(3), -5), 300);
}

DATA_TEST(MachineCosts, EveryMachineAtEveryLevel)
{
    // Coins to build and to raise to levels 1 to 5, then the parts of each kind the same way.
    struct Row {
        // Column 0 is the price to build and column n the price to reach level n. Three-level
        // machines hold 0 in columns 4 and 5, as there is nothing left to buy.
        int id;
        int coins[6];
        int parts[6];
    };
    const Row rows[] = {
        {1, {0, 20, 300, 1000, 9000, 20000}, {0, 0, 12, 40, 360, 800}},
        {2, {100, 200, 1000, 3000, 12000, 25000}, {0, 0, 40, 120, 480, 1000}},
        {3, {300, 300, 2000, 5000, 15000, 30000}, {0, 0, 60, 150, 500, 1200}},
        {4, {500, 1500, 10000, 35000, 0, 0}, {30, 60, 450, 1500, 0, 0}},
        {5, {1500, 2000, 5000, 9000, 18000, 40000}, {120, 160, 400, 720, 1440, 3200}},
        {6, {2000, 3000, 12000, 45000, 0, 0}, {160, 240, 960, 3600, 0, 0}},
        {7, {4000, 4000, 9000, 16000, 24000, 50000}, {320, 320, 640, 1280, 1920, 4000}},
        {8, {4000, 4000, 8000, 18000, 30000, 60000}, {320, 320, 720, 1440, 2400, 4800}},
        {9, {4000, 5000, 10000, 20000, 35000, 70000}, {500, 625, 1250, 2500, 4375, 8750}},
        {10, {6000, 5000, 14000, 24000, 40000, 80000}, {625, 750, 1750, 3000, 5000, 10000}},
        {11, {7000, 7000, 25000, 90000, 0, 0}, {875, 875, 3125, 11250, 0, 0}},
        {12, {8000, 8000, 15000, 25000, 45000, 100000}, {1800, 1800, 3600, 6000, 11000, 24000}},
        {13, {9000, 9000, 40000, 120000, 0, 0}, {2500, 2600, 12000, 35000, 0, 0}},
        {14, {10000, 10000, 25000, 35000, 55000, 150000}, {3600, 3600, 9000, 12000, 20000, 54000}},
        {15, {10000, 10000, 20000, 30000, 50000, 120000}, {4200, 4200, 9000, 13000, 21000, 54000}},
        {16, {20000, 20000, 30000, 50000, 80000, 180000}, {5400, 5400, 9000, 14000, 23000, 54000}},
        {17, {15000, 15000, 25000, 40000, 65000, 150000}, {10000, 10000, 15000, 25000, 40000, 90000}},
        {18, {20000, 25000, 80000, 200000, 0, 0}, {12000, 15000, 45000, 120000, 0, 0}},
        {19, {25000, 30000, 40000, 60000, 100000, 250000}, {16000, 19000, 26000, 38000, 64000, 160000}},
        {20, {25000, 35000, 100000, 300000, 0, 0}, {18000, 25000, 72000, 210000, 0, 0}},
        {21, {30000, 40000, 50000, 80000, 150000, 350000}, {22000, 30000, 40000, 56000, 110000, 250000}},
        {22, {25000, 25000, 50000, 70000, 120000, 200000}, {25000, 25000, 36000, 50000, 90000, 150000}},
        {23, {30000, 30000, 60000, 80000, 140000, 250000}, {35000, 35000, 70000, 90000, 150000, 280000}},
        {24, {35000, 35000, 70000, 90000, 160000, 280000}, {40000, 40000, 75000, 100000, 180000, 320000}},
        {25, {40000, 40000, 120000, 300000, 0, 0}, {42000, 42000, 150000, 350000, 0, 0}},
        {26, {40000, 40000, 80000, 120000, 200000, 350000}, {45000, 45000, 100000, 140000, 220000, 400000}},
        {27, {40000, 40000, 160000, 400000, 0, 0}, {50000, 50000, 180000, 450000, 0, 0}},
        {28, {40000, 40000, 100000, 140000, 250000, 400000}, {50000, 50000, 120000, 160000, 280000, 450000}},
        {29, {50000, 50000, 200000, 400000, 0, 0}, {55000, 60000, 300000, 600000, 0, 0}},
        {30, {50000, 50000, 400000, 800000, 0, 0}, {55000, 65000, 400000, 850000, 0, 0}},
        {31, {50000, 50000, 400000, 800000, 0, 0}, {60000, 70000, 450000, 900000, 0, 0}},
        {32, {50000, 50000, 120000, 160000, 300000, 500000}, {50000, 50000, 120000, 160000, 300000, 500000}},
        {33, {60000, 60000, 150000, 200000, 350000, 600000}, {60000, 60000, 150000, 200000, 350000, 600000}},
        {34, {70000, 70000, 180000, 250000, 400000, 650000}, {70000, 70000, 180000, 250000, 400000, 650000}},
        {35, {75000, 75000, 500000, 800000, 0, 0}, {75000, 75000, 500000, 800000, 0, 0}},
        {36, {80000, 80000, 200000, 300000, 500000, 800000}, {80000, 80000, 200000, 300000, 500000, 800000}},
        {37, {90000, 90000, 600000, 1000000, 0, 0}, {90000, 90000, 600000, 1000000, 0, 0}},
        {38, {100000, 100000, 250000, 400000, 700000, 1200000}, {100000, 100000, 250000, 400000, 700000, 1200000}},
        {39, {225000, 300000, 600000, 1050000, 1500000, 1950000}, {150000, 200000, 400000, 700000, 1000000, 1300000}},
        {40, {300000, 375000, 750000, 1200000, 1800000, 2250000}, {200000, 250000, 500000, 800000, 1200000, 1500000}},
        {41, {375000, 450000, 900000, 1500000, 2100000, 2700000}, {250000, 300000, 600000, 1000000, 1400000, 1800000}},
        {42, {300000, 375000, 750000, 1200000, 1800000, 2250000}, {200000, 250000, 500000, 800000, 1200000, 1500000}},
        {43, {450000, 600000, 1050000, 1500000, 2100000, 2700000}, {300000, 400000, 700000, 1000000, 1400000, 1800000}},
        {44, {600000, 750000, 1200000, 1800000, 2400000, 3000000}, {400000, 500000, 800000, 1200000, 1600000, 2000000}},
        {45, {350000, 400000, 600000, 1000000, 1300000, 1800000}, {350000, 400000, 600000, 1000000, 1300000, 1800000}},
        {46, {450000, 500000, 800000, 1300000, 1700000, 2300000}, {450000, 500000, 800000, 1300000, 1700000, 2300000}},
        {47, {550000, 600000, 1000000, 1600000, 2000000, 2700000}, {550000, 600000, 1000000, 1600000, 2000000, 2700000}},
        {48, {900000, 1100000, 2000000, 2600000, 3200000, 4000000}, {450000, 550000, 1000000, 1300000, 1600000, 2000000}},
        {49, {1100000, 1300000, 2400000, 3200000, 4000000, 5000000}, {550000, 650000, 1200000, 1600000, 2000000, 2500000}},
        {50, {1300000, 1500000, 3000000, 3800000, 4800000, 6000000}, {650000, 750000, 1500000, 1900000, 2400000, 3000000}},
    };
    // As with the rows above, the size is checked so that no machine can fall out of the table
    // unseen.
    ASSERT_EQ(std::size(rows), 50u);
    for (const Row& row : rows) {
        const auto id = static_cast<MachineIds>(row.id);
        // The build price takes no level, so it is checked once per machine.
        EXPECT_EQ(MachineInfo::buildCostWithId(id), row.coins[0]) << "machine " << row.id;
        for (int level = 0; level <= 5; ++level) {
            SCOPED_TRACE("machine " + std::to_string(row.id) + " at level " + std::to_string(level));
            // An upgrade from a level is priced in the column of the next one: level 0 reads
            // column 1 and level 4 column 5. Level 5 would need column 6, which does not exist, so
            // it stays at 5. For machine 1 both levels 4 and 5 give 20000.
            const int column = std::min(level + 1, 5);
            EXPECT_EQ(MachineInfo::upgradeCostWithId(id, level), row.coins[column]);
            const auto building = MachineInfo::partsNeededForUpgradeWithId(id, level, false);
            const auto raising = MachineInfo::partsNeededForUpgradeWithId(id, level, true);
            for (int part = 0; part <= 3; ++part) {
                // The parts to build stay the same whatever level is passed along, so this reads
                // column 0 in every round.
                EXPECT_EQ(building->partCountWithMachinePartsId(static_cast<MachinePartIds>(part)), row.parts[0]);
                // Parts follow the same columns as coins: raising machine 1 from level 1 reads
                // column 2 and needs 12 of each kind.
                EXPECT_EQ(raising->partCountWithMachinePartsId(static_cast<MachinePartIds>(part)), row.parts[column]);
            }
        }
    }
}

DATA_TEST(MachinePartsInfo, CountsGoBelowZeroAndIgnoreBadInput)
{
    // Starts with no parts, so the sums below depend on the calls in this test alone.
    MachinePartsInfo parts;
    parts.addPartsWithPartId(MachinePartSmelting, 3);
    EXPECT_EQ(parts.machinePartSmelting, 3);
    // Removing more than there is does not stop at 0: 3 - 5 = -2. Callers that must not go into
    // debt have to compare the counts first.
    parts.removePartsWithPartId(MachinePartSmelting, 5);
    EXPECT_EQ(parts.partCountWithMachinePartsId(MachinePartSmelting), -2);
    // A negative amount is ignored in place of being turned round; taken literally, removing -5
    // would have raised the count to 3.
    parts.removePartsWithPartId(MachinePartSmelting, -5);
    parts.addPartsWithPartId(MachinePartSmelting, 0);
    EXPECT_EQ(parts.machinePartSmelting, -2);
    parts.addPartsWithPartId(MachinePart1, 1);
    parts.addPartsWithPartId(MachinePart2, 2);
    parts.addPartsWithPartId(MachinePart3, 3);
    EXPECT_EQ(parts.machinePart1, 1);
    EXPECT_EQ(parts.machinePart2, 2);
    EXPECT_EQ(parts.machinePart3, 3);
    // Part ids run from 0 to 3. Changes under 4 or -1 are dropped without touching a neighbouring
    // count, and reading such an id gives 0.
    parts.addPartsWithPartId(static_cast<MachinePartIds>(4), 9);
    parts.removePartsWithPartId(static_cast<MachinePartIds>(-1), 9);
    EXPECT_EQ(parts.partCountWithMachinePartsId(static_cast<MachinePartIds>(4)), 0);
    // Adds all four counts as a last check that the bad ids changed nothing: 1 + 2 + 3 - 2 = 4.
    EXPECT_EQ(parts.machinePart1 + parts.machinePart2 + parts.machinePart3 + parts.machinePartSmelting, 4);
}

} // namespace
