// The unlock lists of the player levels.

#include "engine/scene/Director.h"
#include "module/guide/LevelProgressionData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

// Unwraps the number holders into plain ints and keeps their order, so that a comparison with a
// literal list checks the order too.
std::vector<int> idsOf(const std::shared_ptr<LevelProgressionData>& data)
{
    std::vector<int> ids;
    for (const auto& holder : data->unlockedItemIds)
        ids.push_back(holder->intValue());
    return ids;
}

// Sets up no player record, since the level is passed in with each request. The director is reset
// on both sides so that no state passes from one test to the next.
class LevelUnlocksTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override { engine::Director::instance().reset(); }
};

// The order within a row matters: level 6 has to give 55, 10, 4, not the sorted ids.
TEST_F(LevelUnlocksTest, RowsInTableOrder)
{
    struct Case {
        int level;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {1, {16, 92}}, {6, {55, 10, 4}}, {33, {32, 104}}, {36, {31, 103}},
        {46, {37, 107, 14, 120}}, {82, {91, 122, 123, 124}}, {105, {150}},
    };
    for (const Case& c : cases) {
        const auto data = LevelProgressionData::levelProgressionDataForLevel(c.level);
        ASSERT_TRUE(data);
        EXPECT_EQ(idsOf(data), c.ids) << "level " << c.level;
        EXPECT_TRUE(data->makesDroneFindZombie);
    }
}

TEST_F(LevelUnlocksTest, EveryLevelUnlocksItsOwnRow)
{
    // The whole table, level by level: an id moved to a neighbouring level shows here.
    const std::map<int, std::vector<int>> table = {
        {1, {16, 92}}, {2, {12}}, {3, {2}}, {4, {17, 93}}, {5, {54}}, {6, {55, 10, 4}}, {7, {18, 94}}, {8, {56}},
        {9, {11}}, {10, {19}}, {11, {57}}, {12, {20, 95}}, {13, {58}}, {14, {21}}, {15, {59, 6, 5}}, {16, {22, 96}},
        {17, {60}}, {18, {23, 97}}, {19, {24, 98}}, {20, {61, 8, 118}}, {21, {62}}, {22, {25, 99}}, {23, {63}},
        {24, {26}}, {25, {64}}, {26, {27, 100}}, {27, {65}}, {28, {28}}, {29, {66}}, {30, {29, 101}}, {31, {67}},
        {32, {30, 102, 119}}, {33, {32, 104}}, {34, {68, 13}}, {35, {70}}, {36, {31, 103}}, {37, {69}}, {38, {33}},
        {39, {71}}, {40, {34, 105}}, {41, {72}}, {42, {35}}, {43, {73}}, {44, {36, 106}}, {45, {74}},
        {46, {37, 107, 14, 120}}, {47, {7}}, {48, {38, 108}}, {49, {9}}, {50, {75}}, {51, {76}}, {52, {39, 109}},
        {53, {77}}, {54, {40}}, {55, {78}}, {56, {41, 110}}, {57, {79}}, {58, {42}}, {59, {80}}, {60, {43, 111}},
        {61, {81}}, {62, {44}}, {63, {82}}, {64, {45}}, {65, {83}}, {66, {46}}, {67, {84}}, {68, {47, 112, 121}},
        {69, {15}}, {70, {48, 113}}, {71, {85}}, {72, {86}}, {73, {49, 114}}, {74, {87}}, {75, {50}}, {76, {88}},
        {77, {51, 115}}, {78, {89}}, {79, {52}}, {80, {90}}, {81, {53, 116}}, {82, {91, 122, 123, 124}}, {83, {125}},
        {84, {126}}, {85, {127}}, {86, {128}}, {87, {129}}, {88, {130, 131}}, {89, {132}}, {90, {133}}, {91, {134}},
        {92, {135}}, {93, {136}}, {94, {137, 138}}, {95, {139}}, {96, {140}}, {97, {141}}, {98, {142}}, {99, {143}},
        {100, {144, 145}}, {101, {146}}, {102, {147}}, {103, {148}}, {104, {149}}, {105, {150}}
    };
    // A map drops a repeated key without a word, so a level typed twice above would leave fewer
    // than 105 entries and fail here.
    ASSERT_EQ(table.size(), 105u);
    for (const auto& [level, ids] : table) {
        const auto data = LevelProgressionData::levelProgressionDataForLevel(level);
        ASSERT_TRUE(data);
        EXPECT_EQ(idsOf(data), ids) << "level " << level;
    }
}

TEST_F(LevelUnlocksTest, LevelsOutsideTheTableUnlockNothing)
{
    // 0 and 106 lie directly beside the table's range of 1 to 105. Even there the caller gets an
    // object, never null, only with an empty list.
    for (int level : {-1, 0, 106, 500}) {
        const auto data = LevelProgressionData::levelProgressionDataForLevel(level);
        ASSERT_TRUE(data);
        EXPECT_TRUE(data->unlockedItemIds.empty()) << "level " << level;
        EXPECT_TRUE(data->makesDroneFindZombie);
    }
}

TEST_F(LevelUnlocksTest, EveryIdOnceExceptTheUnusedOnes)
{
    // A multiset, because an id unlocked by two levels must count as 2; a set would hide the
    // repetition.
    std::multiset<int> seen;
    for (int level = 1; level <= 105; ++level) {
        const auto ids = idsOf(LevelProgressionData::levelProgressionDataForLevel(level));
        EXPECT_FALSE(ids.empty()) << "level " << level;
        seen.insert(ids.begin(), ids.end());
    }
    // Ids 3 and 117 must appear at no level, all others from 2 to 150 exactly once.
    for (int id = 2; id <= 150; ++id)
        EXPECT_EQ(seen.count(id), id == 3 || id == 117 ? 0u : 1u) << "id " << id;
}

TEST_F(LevelUnlocksTest, EachAskBuildsAnIndependentList)
{
    const auto first = LevelProgressionData::levelProgressionDataForLevel(20);
    const auto second = LevelProgressionData::levelProgressionDataForLevel(20);
    EXPECT_EQ(idsOf(first), idsOf(second));
    // The two changes test different kinds of sharing. The 999 would show up in the second list if
    // both held the same number objects, and the removed last entry would be missing there if both
    // used the same list.
    first->unlockedItemIds.front()->setIntValue(999);
    first->unlockedItemIds.pop_back();
    EXPECT_EQ(idsOf(second), (std::vector<int>{61, 8, 118}));
}

} // namespace
