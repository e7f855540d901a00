// Every regular level keeps to the layout rules of its group, so authored layouts cannot drift.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace level_catalogue;

bool among(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Both ends count, so a range with equal ends pins one value: snow gives 3 and 3 for the minimum
// count, and 4 fails.
bool between(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Stands in for the capacity a catalogue row leaves open, by kind. Kind 5706 falls to the default
// and adds 0, so a level with pits 5703, 5702 and 5706 holds 4 + 3 + 0 = 7 zombies.
int defaultCapacity(int kind)
{
    switch (kind) {
    case 5700: return 1;
    case 5701: return 2;
    case 5702: case 5704: return 3;
    case 5703: return 4;
    default: return 0;
    }
}

// The rules one run of levels must keep. Rows are written as plain aggregates, so the values in
// groups() must follow the order of these fields. The rules are function pointers, which means the
// lambdas given for them cannot capture anything.
struct Group {
    const char* name;
    // Both level numbers belong to the group; the test walks from first up to and including last.
    int first, last, theme;
    int leftLow, leftHigh, rightLow, rightHigh;
    // The minimum and the maximum count each have their own allowed range. The ranges may overlap,
    // so the order of the two counts within a level needs its own check.
    int minLow, minHigh, maxLow, maxHigh;
    int spawnsLow, spawnsHigh;
    std::vector<int> kinds;
    /// Whether a spawn height is allowed for a kind.
    bool (*heightAllowed)(int kind, int y);
    /// Whether an end height is allowed.
    bool (*endAllowed)(int height);
    // The flag rules are compared for equality, so they state exactly which levels carry the flag.
    // A level that gains the flag without being named here fails just like one that loses it.
    bool (*flatGround)(int level);
    int (*shipIncrease)(int level);
    bool (*evenTrees)(int level);
    /// The counts of the five picker groups never ask for more zombies than the pits hold.
    bool maxWithinCapacity;
    /// Levels of the group given in full that keep their own values.
    std::vector<int> exempt;
};

// Builds the table once, on the first call, and hands out a reference to it afterwards.
const std::vector<Group>& groups()
{
    // Heights are mostly stated as a range plus a step. In the city 240 passes because it lies
    // within 0 to 400 and 240 % 80 is 0, while 100 fails with a remainder of 20.
    static const std::vector<Group> all = {
        {"swamp", 2, 24, 0, -2500, -1000, 1300, 2500, 2, 8, 3, 15, 1, 5, {5700, 5701, 5702, 5703},
            [](int, int y) { return y == 0 || y == 125; }, [](int h) { return h == 0 || h == 125; },
            [](int) { return false; }, [](int l) { return among(l, {8, 17, 20}) ? 100 : 0; },
            [](int l) { return between(l, 5, 8) || between(l, 10, 17) || between(l, 19, 23); }, true, {}},
        {"beach", 39, 68, 1, -2410, -1690, 1760, 2470, 3, 6, 7, 14, 3, 7, {5700, 5701, 5702, 5703, 5706},
            [](int kind, int y) { return among(y, {0, 100, 200}) || (kind == 5706 && among(y, {300, 400})); },
            [](int h) { return among(h, {0, 100, 200}); },
            [](int l) { return !among(l, {39, 42, 44, 45, 49, 52, 54, 57, 61}); },
            [](int l) { return among(l, {41, 42, 43, 46, 48, 49, 52, 53, 54, 55, 58, 59, 60, 63, 67, 68}) ? 100 : 0; },
            [](int) { return false; }, true, {}},
        {"lagoon", 71, 95, 4, -3450, -2140, 2720, 3470, 5, 8, 6, 14, 3, 6, {5700, 5701, 5702, 5703, 5706},
            [](int, int y) { return between(y, 0, 600) && y % 100 == 0; },
            [](int h) { return between(h, 100, 600) && h % 100 == 0; }, [](int) { return false; },
            [](int) { return 0; }, [](int) { return false; }, true, {}},
        {"snow", 98, 127, 2, -2650, -2050, 2200, 3000, 3, 3, 9, 15, 3, 7, {5700, 5701, 5702, 5703, 5706},
            [](int, int y) { return among(y, {0, 100, 200, 300}); }, [](int h) { return among(h, {0, 100, 200}); },
            [](int l) { return !among(l, {101, 121, 123, 124, 125, 126, 127}); },
            [](int l) { return among(l, {101, 105, 107, 109, 113, 120, 122, 123, 127}) ? 0 : 100; },
            [](int) { return false; }, true, {}},
        {"city", 130, 154, 3, -3600, -2800, 2710, 3600, 3, 6, 8, 15, 4, 16, {5700, 5701, 5702, 5704, 5706},
            [](int, int y) { return between(y, 0, 400) && y % 80 == 0; },
            [](int h) { return between(h, 0, 400) && h % 80 == 0; }, [](int) { return true; },
            [](int l) { return l == 130 ? 0 : 80; }, [](int) { return false; }, true, {}},
        {"further lagoon", 156, 168, 4, -3200, -1150, 1200, 3450, 1, 1, 10, 10, 0, 6, {5700, 5701, 5702, 5703, 5706},
            [](int, int y) { return between(y, 0, 600) && y % 100 == 0; },
            [](int h) { return between(h, 200, 600) && h % 100 == 0; },
            [](int l) { return among(l, {161, 162, 165, 166}); }, [](int) { return 0; }, [](int) { return false; },
            false, {159}},
        {"further city", 178, 191, 3, -3520, -1050, -10, 3520, 1, 1, 12, 12, 0, 9, {5700, 5701, 5702, 5704, 5706},
            [](int, int y) { return between(y, 0, 400) && y % 80 == 0; },
            [](int h) { return between(h, 0, 240) && h % 80 == 0; }, [](int l) { return l <= 190; },
            [](int l) { return among(l, {186, 187}) ? 100 : among(l, {178, 180, 181, 182, 183, 184, 188, 189, 190}) ? 80 : 0; },
            [](int) { return false; }, false, {191}},
    };
    return all;
}

DATA_TEST(LevelCatalogue, RegularLevelsKeepToTheirGroupsRules)
{
    for (const Group& group : groups()) {
        for (int level = group.first; level <= group.last; ++level) {
            SCOPED_TRACE(std::string(group.name) + " level " + std::to_string(level));
            const Entry& entry = entryForLevel(level);
            // Checked first and fatally: if the lookup gave the entry of another level, every
            // later check would judge the wrong row. A failure here ends the whole test, not just
            // this level.
            ASSERT_EQ(entry.level, level);
            EXPECT_EQ(entry.theme, group.theme);
            // The value is streamed because a failed EXPECT_TRUE on its own would report just
            // false, not the border that broke the range.
            EXPECT_TRUE(between(entry.leftBorder, group.leftLow, group.leftHigh)) << entry.leftBorder;
            EXPECT_TRUE(between(entry.rightBorder, group.rightLow, group.rightHigh)) << entry.rightBorder;
            EXPECT_LT(entry.leftBorder, entry.rightBorder);
            EXPECT_EQ(entry.shipStartX, 0);
            // None of these bits may be set on a regular level. EvenTrees and FlatGround are left
            // out of the mask because they vary by level and are compared with the group's rules
            // below.
            EXPECT_EQ(entry.flags & (FixedZombies | Mysterious | Tutorial | NoZombieCameraFocus | LimitedBait |
                                        NoRankMeter | DelayedHuntEnd), 0);
            EXPECT_EQ(tutorialEntryForLevel(level), nullptr);
            EXPECT_TRUE(initialZombieRowsForLevel(level).empty());
            EXPECT_EQ((entry.flags & EvenTrees) != 0, group.evenTrees(level));
            EXPECT_EQ((entry.flags & FlatGround) != 0, group.flatGround(level));
            EXPECT_EQ(entry.shipIncrease, group.shipIncrease(level));

            // Exempt levels, 159 and 191, have already passed the checks on theme, borders, flags
            // and ship. From here on their counts, end heights and spawn rows are their own.
            if (std::find(group.exempt.begin(), group.exempt.end(), level) != group.exempt.end())
                continue;
            EXPECT_TRUE(zombieRowsForLevel(level).empty());
            EXPECT_TRUE(between(entry.minZombieCount, group.minLow, group.minHigh)) << int(entry.minZombieCount);
            EXPECT_TRUE(between(entry.maxZombieCount, group.maxLow, group.maxHigh)) << int(entry.maxZombieCount);
            // The ranges alone do not ensure this: in the swamp a minimum of 8 and a maximum of 3
            // would both be in range.
            EXPECT_LE(entry.minZombieCount, entry.maxZombieCount);
            EXPECT_TRUE(group.endAllowed(entry.leftEndHeight)) << entry.leftEndHeight;
            EXPECT_TRUE(group.endAllowed(entry.rightEndHeight)) << entry.rightEndHeight;

            const auto spawns = spawnRowsForLevel(level);
            EXPECT_TRUE(between(static_cast<int>(spawns.size()), group.spawnsLow, group.spawnsHigh)) << spawns.size();
            // Adds up what the level's pits hold by kind, for the comparison with the maximum
            // count after the loop.
            int capacity = 0;
            for (const SpawnRow& spawn : spawns) {
                EXPECT_TRUE(std::find(group.kinds.begin(), group.kinds.end(), spawn.kind) != group.kinds.end())
                    << spawn.kind;
                // The kind matters on the beach, where 300 and 400 are open to kind 5706 and
                // closed to the others.
                EXPECT_TRUE(group.heightAllowed(spawn.kind, spawn.y)) << spawn.kind << " at " << spawn.y;
                // The comparison is strict, so a spawn exactly on a border fails.
                EXPECT_GT(spawn.x, entry.leftBorder);
                EXPECT_LT(spawn.x, entry.rightBorder);
                EXPECT_TRUE(spawn.variant == 0 || (spawn.variant == 1 && spawn.kind == 5703)) << int(spawn.variant);
                // Rows of these groups state no capacity of their own, which is why the sum below
                // can rely on the kind alone. A row with its own number would make that sum wrong.
                EXPECT_EQ(spawn.capacity, -1);
                // The field is a bit mask over the level's listed zombies. These levels list none,
                // so no bit may be set.
                EXPECT_EQ(spawn.zombies, 0);
                capacity += defaultCapacity(spawn.kind);
            }
            // Left out for the two further groups: they allow a level with no spawn rows at all,
            // whose capacity of 0 would be below their fixed maximum of 10 or 12.
            if (group.maxWithinCapacity) {
                EXPECT_LE(entry.maxZombieCount, capacity);
            }
        }
    }
}

DATA_TEST(LevelCatalogue, SwampPitsStandInTheSwampsMiddleOrOnAnEndBlock)
{
    for (int level = 2; level <= 24; ++level) {
        const Entry& entry = entryForLevel(level);
        // The exact set of swamp levels with a block of 125 on at least one end. Adding or
        // removing an end block means changing this list too.
        const bool hasEndBlocks = among(level, {7, 8, 12, 15, 17, 20});
        EXPECT_EQ(entry.leftEndHeight == 125 || entry.rightEndHeight == 125, hasEndBlocks) << level;
        for (const SpawnRow& spawn : spawnRowsForLevel(level)) {
            EXPECT_TRUE(between(spawn.x, -1630, 1544)) << level << ": " << spawn.x;
            // A pit at 125 sits on the end block of its side.
            if (spawn.y == 125) {
                // The sign of x picks the side, and 0 counts as right. A pit at x -1200 and height
                // 125 needs a left end height of 125; the right end is not looked at.
                EXPECT_EQ(spawn.x < 0 ? entry.leftEndHeight : entry.rightEndHeight, 125) << level << ": " << spawn.x;
            }
        }
    }
}

DATA_TEST(LevelCatalogue, TablesListOnlyLevelsWithEntries)
{
    const auto all = entries();
    auto hasEntry = [&](int level) {
        return std::any_of(all.begin(), all.end(), [level](const Entry& entry) { return entry.level == level; });
    };
    // Spawn and zombie tables are keyed by level number apart from the entries, so a mistyped
    // number would leave rows no entry uses. The sweep covers 0 to 260; raise the limit when
    // higher numbers come into use.
    for (int level = 0; level <= 260; ++level) {
        if (hasEntry(level))
            continue;
        EXPECT_TRUE(spawnRowsForLevel(level).empty()) << level;
        EXPECT_TRUE(zombieRowsForLevel(level).empty()) << level;
        EXPECT_TRUE(initialZombieRowsForLevel(level).empty()) << level;
    }
    // Listed-zombie indices point at zombies the level lists.
    for (const Entry& entry : all) {
        // With n listed zombies the valid mask bits are 0 to n - 1, so a mask must stay below 1 <<
        // n. Three zombies allow masks up to 7, and 8 would point at a fourth. With none listed
        // the limit is 1 and just 0 passes.
        const int listed = static_cast<int>(zombieRowsForLevel(entry.level).size());
        for (const SpawnRow& spawn : spawnRowsForLevel(entry.level))
            EXPECT_LT(spawn.zombies, 1 << listed) << entry.level;
    }
}

} // namespace
