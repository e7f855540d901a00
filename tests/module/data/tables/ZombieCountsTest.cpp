/*
 * Checks how many zombies a kind contributes for a given list size and modifier, and how heavily
 * each kind weighs in a random choice. Fixed modifiers are compared exactly, while random ones are
 * run hundreds or thousands of times and judged by the range or the frequencies they produce. Each
 * drawing test seeds the C library's 48-bit generator first, so its frequencies repeat from run to
 * run. The bonus comes from the player's accessories, which is why the count tests sit on the
 * player record fixture.
 */
#include "module/data/tables/ZombieInfoForGameplay.h"

#include "tests/module/data/tables/PlayerRecordFixture.h"

#include <cstdlib>
#include <map>

namespace {

class ZombieCounts : public PlayerRecordTest {
protected:
    int count(int zombieId, int listSize, ZombieCountModifiers modifier)
    {
        return ZombieInfoForGameplay::zombieCountWithZombieId(static_cast<ZombieIds>(zombieId), listSize, modifier);
    }
    /// The smallest and largest of many plain draws.
    std::pair<int, int> drawnRange(int zombieId, int listSize)
    {
        srand48(11);
        // Both start values lie outside the counts under test, so the first draw replaces them.
        int low = 1000, high = -1;
        // With at most five possible values in the tables below, 400 draws make missing either end
        // very unlikely.
        for (int i = 0; i < 400; ++i) {
            const int value = count(zombieId, listSize, ZombieCountPlainDraw);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        return {low, high};
    }
};

TEST_F(ZombieCounts, RangesByKindListSizeAndBonus)
{
    struct Case {
        int zombieId, listSize, low, high, highWithBonus;
    };
    const Case cases[] = {
        {1, 1, 2, 5, 5}, {1, 2, 1, 3, 3}, {1, 3, 0, 3, 4}, {6, 7, 0, 3, 4}, {11, 1, 2, 5, 5}, {21, 4, 0, 4, 4},
        {2, 1, 0, 3, 4}, {7, 2, 2, 3, 3}, {13, 1, 0, 4, 4}, {22, 2, 2, 3, 3},
        {3, 1, 0, 2, 3}, {8, 3, 0, 2, 2}, {3, 4, 0, 2, 3}, {12, 1, 0, 3, 3}, {23, 9, 0, 3, 3},
        {4, 1, 0, 1, 1}, {24, 3, 0, 1, 1}, {26, 1, 1, 2, 2}, {29, 5, 1, 2, 2}, {501, 1, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zombieId) + " in a list of " + std::to_string(c.listSize));
        // The previous pass ended with the hat owned, so the plain ranges need it taken away
        // first.
        ownAccessories({});
        EXPECT_EQ(count(c.zombieId, c.listSize, ZombieCountMinimum), c.low);
        EXPECT_EQ(count(c.zombieId, c.listSize, ZombieCountMaximum), c.high);
        EXPECT_EQ(drawnRange(c.zombieId, c.listSize), std::make_pair(c.low, c.high));
        ownAccessories({5}); // the chef hat: one more zombie
        // Some rows expect the same maximum with and without the hat, so this confirms that the
        // bonus is really active before they are compared.
        ASSERT_EQ(data->statIncreaseZombieCount(), 1);
        EXPECT_EQ(count(c.zombieId, c.listSize, ZombieCountMaximum), c.highWithBonus);
        // The bonus may raise only the upper end: kind 1 in a list of 3 goes from 0..3 to 0..4,
        // and its low stays 0.
        EXPECT_EQ(drawnRange(c.zombieId, c.listSize), std::make_pair(c.low, c.highWithBonus));
    }
}

TEST_F(ZombieCounts, FixedModifiersDoNotDraw)
{
    srand48(5);
    const long first = lrand48();
    srand48(5);
    EXPECT_EQ(count(5, 1, ZombieCountMinimum), 0);
    EXPECT_EQ(count(5, 1, ZombieCountMaximum), 1);
    // The middle rounds down: kind 26 spans 1 to 2 and gives 1, kind 1 spans 2 to 5 and gives 3.
    EXPECT_EQ(count(26, 1, ZombieCountMiddle), 1);
    EXPECT_EQ(count(1, 1, ZombieCountMiddle), 3);
    // Had one of the four calls drawn a number, the sequence would have moved on and this value
    // would differ.
    EXPECT_EQ(lrand48(), first);
}

TEST_F(ZombieCounts, FifthKindsAreSkippedHalfTheTime)
{
    srand48(3);
    int zeros = 0;
    for (int i = 0; i < 2000; ++i)
        zeros += count(5, 2, ZombieCountPlainDraw) == 0 ? 1 : 0;
    // Half skipped, and half of the rest draw 0: about three quarters.
    EXPECT_NEAR(zeros / 2000.0, 0.75, 0.05);
    for (int i = 0; i < 2000; ++i)
        zeros += count(4, 2, ZombieCountPlainDraw) == 0 ? 1 : 0;
    // The counter still holds the first loop's zeros, expected to be 0.75 * 2000 = 1500, so they
    // are subtracted here.
    EXPECT_NEAR((zeros - 1500) / 2000.0, 0.5, 0.06);
}

TEST_F(ZombieCounts, ModifiersThatChangeADrawnCount)
{
    srand48(17);
    std::map<int, int> zeroToOne;
    for (int i = 0; i < 2000; ++i)
        zeroToOne[count(4, 1, ZombieCountZeroToOneSometimes)]++;
    // Kind 4 draws 0 or 1; half of the zeros become one.
    EXPECT_NEAR(zeroToOne[1] / 2000.0, 0.75, 0.05);

    std::map<int, int> skippedStaysZero;
    for (int i = 0; i < 2000; ++i)
        skippedStaysZero[count(5, 1, ZombieCountZeroToOneSometimes)]++;
    // Kind 5: a skipped draw (half) returns 0 at once; a drawn 0 becomes 1 half the time.
    EXPECT_NEAR(skippedStaysZero[0] / 2000.0, 0.625, 0.05);
    EXPECT_NEAR(skippedStaysZero[1] / 2000.0, 0.375, 0.05);

    // Kind 1 alone draws 2 to 5; only a halved count can be 1.
    std::map<int, int> halvedMostly, halvedSometimes;
    for (int i = 0; i < 2000; ++i) {
        halvedMostly[count(1, 1, ZombieCountHalvedMostly)]++;
        halvedSometimes[count(1, 1, ZombieCountHalvedSometimes)]++;
    }
    // Integer halving turns 2 and 3 into 1, and 4 and 5 into 2, so half of the halved draws give
    // 1.
    EXPECT_NEAR(halvedMostly[1] / 2000.0, 0.8 * 0.5, 0.05);
    // A result of 3 or more must be an unhalved draw, and three of the four possible draws
    // qualify.
    EXPECT_NEAR((halvedMostly[3] + halvedMostly[4] + halvedMostly[5]) / 2000.0, 0.2 * 0.75, 0.04);
    EXPECT_NEAR(halvedSometimes[1] / 2000.0, 0.5 * 0.5, 0.05);
    EXPECT_NEAR((halvedSometimes[3] + halvedSometimes[4] + halvedSometimes[5]) / 2000.0, 0.5 * 0.75, 0.05);
    EXPECT_EQ(halvedMostly.count(0) + halvedSometimes.count(0), 0u);
}

DATA_TEST(ZombieRandomProbability, Weights)
{
    const std::pair<int, float> cases[] = {
        {1, 0.25f}, {3, 0.25f}, {4, 0.06f}, {10, 0.06f}, {12, 0.25f}, {14, 0.025f}, {20, 0.025f}, {23, 0.25f},
        {25, 0.025f}, {4000, 0.25f}, {4060, 0.06f}, {4180, 0.06f}, {4260, 0.025f}, {4440, 0.25f}, {4480, 0.025f},
        {26, 0.13f}, {27, 0.13f}, {28, 0.3f}, {29, 0.3f}, {5000, 0.33f}, {5020, 0.33f},
        {0, 0.0f}, {31, 0.0f}, {36, 0.0f}, {501, 0.0f}, {980, 0.0f}, {3000, 0.0f}, {4010, 0.0f}, {5500, 0.0f},
    };
    // The floats are compared exactly, so a weight that is merely close fails.
    for (const auto& [zombieId, weight] : cases)
        EXPECT_EQ(ZombieInfoForGameplay::zombieRandomProbability(static_cast<ZombieIds>(zombieId)), weight) << zombieId;
}

} // namespace
