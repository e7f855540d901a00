/*
 * Puts PointerMap through a long random run of insertions and erasures and compares it with
 * std::unordered_map, then checks a few edge cases by hand. The keys are addresses into a static
 * block and are never read through.
 */
#include "engine/base/PointerMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

// Keys 16 bytes apart in one block, the way neighbouring objects of one size lie, so that their homes crowd
// and erasing has long runs to shift back, across the end of the table too.
struct Block {
    // 4096 slots, matching the largest key count below; a larger count would need a larger block.
    alignas(16) unsigned char bytes[16 * 4096];
    const void* key(std::size_t i) const { return bytes + 16 * i; }
};

TEST(PointerMap, AgreesWithAReferenceMapThroughInsertionsErasuresAndGrowth)
{
    static Block block;
    for (const std::size_t keyCount : {8u, 100u, 4096u}) {
        engine::PointerMap<std::size_t> map;
        std::unordered_map<const void*, std::size_t> reference;
        // Seeded with the key count, so a failure comes back at the same step on the next run.
        std::mt19937 random(static_cast<unsigned>(keyCount));
        for (int step = 0; step < 20000; ++step) {
            const void* key = block.key(random() % keyCount);
            // Two of three steps set and one erases, so the map settles at about two thirds of the
            // keys: few enough to leave gaps, enough to make it grow.
            switch (random() % 3) {
            case 0:
            case 1:
                map.set(key, static_cast<std::size_t>(step));
                reference[key] = static_cast<std::size_t>(step);
                break;
            default:
                map.erase(key);
                reference.erase(key);
                break;
            }
            ASSERT_EQ(map.size(), reference.size()) << "keys " << keyCount << ", step " << step;
            // A full comparison looks up every key, so with 4096 keys it is done only every 97th
            // step.
            if (step % 97 == 0 || keyCount <= 100) {
                for (std::size_t i = 0; i < keyCount; ++i) {
                    const auto found = reference.find(block.key(i));
                    const std::size_t* value = map.find(block.key(i));
                    ASSERT_EQ(value != nullptr, found != reference.end()) << "keys " << keyCount << ", step " << step;
                    // The assertion above has shown that both maps agree on presence, so found can
                    // be dereferenced here.
                    if (value) {
                        ASSERT_EQ(*value, found->second);
                    }
                }
            }
        }
        map.clear();
        EXPECT_TRUE(map.empty());
        EXPECT_EQ(map.find(block.key(0)), nullptr);
    }
}

TEST(PointerMap, EmptyMapsFindNothingAndIgnoreErasures)
{
    static int object;
    engine::PointerMap<int> map;
    EXPECT_EQ(map.find(&object), nullptr);
    map.erase(&object);
    map.set(&object, 3);
    // Replaces the value under the same key, so the size stays 1.
    map.set(&object, 4);
    EXPECT_EQ(map.size(), 1u);
    ASSERT_NE(map.find(&object), nullptr);
    EXPECT_EQ(*map.find(&object), 4);
    map.erase(&object);
    // The key is already gone, and erasing it again must change nothing.
    map.erase(&object);
    EXPECT_TRUE(map.empty());
}

} // namespace
