// The unlock lists of the player levels.

#include "engine/scene/Director.h"
#include "module/guide/LevelProgressionData.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

std::vector<int> idsOf(const std::shared_ptr<LevelProgressionData>& data)
{
    std::vector<int> ids;
    for (const auto& holder : data->unlockedItemIds)
        ids.push_back(holder->intValue());
    return ids;
}

class LevelUnlocksTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override { engine::Director::instance().reset(); }
};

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

TEST_F(LevelUnlocksTest, LevelsOutsideTheTableUnlockNothing)
{
    for (int level : {-1, 0, 106, 500}) {
        const auto data = LevelProgressionData::levelProgressionDataForLevel(level);
        ASSERT_TRUE(data);
        EXPECT_TRUE(data->unlockedItemIds.empty()) << "level " << level;
        EXPECT_TRUE(data->makesDroneFindZombie);
    }
}

TEST_F(LevelUnlocksTest, EveryIdOnceExceptTheUnusedOnes)
{
    std::multiset<int> seen;
    for (int level = 1; level <= 105; ++level) {
        const auto ids = idsOf(LevelProgressionData::levelProgressionDataForLevel(level));
        EXPECT_FALSE(ids.empty()) << "level " << level;
        seen.insert(ids.begin(), ids.end());
    }
    for (int id = 2; id <= 150; ++id)
        EXPECT_EQ(seen.count(id), id == 3 || id == 117 ? 0u : 1u) << "id " << id;
}

TEST_F(LevelUnlocksTest, EachAskBuildsAnIndependentList)
{
    const auto first = LevelProgressionData::levelProgressionDataForLevel(20);
    const auto second = LevelProgressionData::levelProgressionDataForLevel(20);
    EXPECT_EQ(idsOf(first), idsOf(second));
    first->unlockedItemIds.front()->setIntValue(999);
    first->unlockedItemIds.pop_back();
    EXPECT_EQ(idsOf(second), (std::vector<int>{61, 8, 118}));
}

} // namespace
