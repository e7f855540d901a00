/*
 * Checks that the engine's random helpers are repeatable and stay in range. setRandomSeed governs
 * both random01 and randomInt, so each test seeds first and its draws don't depend on what ran
 * before it.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

TEST(Random, Uniform01IsTheNextOutputTimesTwoToTheMinus32)
{
    engine::setRandomSeed(1234);
    std::mt19937 reference(1234);
    for (int i = 0; i < 1000; ++i) {
        const double u = engine::random01();
        // Exact equality holds because a 32-bit output divided by 2^32 fits a double without
        // rounding. The largest result is 4294967295 / 4294967296, just below 1.
        EXPECT_EQ(u, static_cast<double>(reference()) / 4294967296.0);
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
    }
}

TEST(Random, SameSeedRepeatsTheSequence)
{
    engine::setRandomSeed(99);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(engine::randomInt(-1000, 1000));
    engine::setRandomSeed(99);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(engine::randomInt(-1000, 1000), first[static_cast<size_t>(i)]);
}

TEST(Random, RandomIntStaysInsideInclusiveBounds)
{
    engine::setRandomSeed(7);
    struct Range {
        int min, max;
    };
    // {5, 3} covers swapped bounds, {-2, -2} a single value, and the full int range a span of 2^32
    // values, more than an int can count.
    for (const Range range : {Range{3, 5}, Range{5, 3}, Range{-2, -2}, Range{INT_MIN, INT_MAX}, Range{INT_MIN, INT_MIN + 1}}) {
        SCOPED_TRACE(std::to_string(range.min) + ".." + std::to_string(range.max));
        const int low = std::min(range.min, range.max);
        const int high = std::max(range.min, range.max);
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int value = engine::randomInt(range.min, range.max);
            EXPECT_GE(value, low);
            EXPECT_LE(value, high);
            seen.insert(value);
        }
        // Small ranges must reach both ends.
        if (int64_t{high} - low < 3) {
            EXPECT_TRUE(seen.count(low));
            EXPECT_TRUE(seen.count(high));
        }
    }
}

} // namespace
