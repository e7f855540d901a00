// The reward tables as the game ships them, read through the CSV reader, the two weighted picks and their
// frequencies, and the checked formatting of text-table formats.

#include "module/popups/rewards/PopupLucky.h"
#include "module/popups/rewards/RewardTables.h"

#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using rewards::RewardList;

// Loads the reward tables from the shipped CSV files and from small ones the tests write, then
// checks the two weighted picks, first at chosen values and then over many draws. The temporary
// folder comes first in the search paths, so a file written there stands in for the shipped one of
// the same name. The paths belong to one shared FileUtils instance, which is why TearDown clears
// them. The RewardFormats tests at the end need no files and so do without the fixture.
class RewardTables : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::instance().setSearchPaths({folder.path(), ZH_SOURCE_DIR "/assets/values"}); }
    void TearDown() override { engine::FileUtils::instance().setSearchPaths({}); }

    // Sets nothing but the weight. The total is passed to the picks separately, so a test can make
    // it larger than the sum of the list.
    static RewardList weights(std::initializer_list<float> values)
    {
        RewardList list;
        for (float w : values) {
            auto entry = std::make_shared<QVStoreData>();
            entry->weight = w;
            list.push_back(entry);
        }
        return list;
    }

    support::TempFolder folder;
};

TEST_F(RewardTables, ShippedTablesKeepTheRulesThePopupsRelyOn)
{
    rewards::WeightedTable lucky;
    ASSERT_TRUE(rewards::loadWeightedTable("luckyPackage.csv", "SubType", false, lucky));
    EXPECT_GE(lucky.entries.size(), 12u) << "the board shows twelve cells";
    float sum = 0;
    for (const auto& entry : lucky.entries) {
        EXPECT_GT(entry->weight, 0);
        EXPECT_GT(entry->num, 0);
        EXPECT_FALSE(entry->icon.empty());
        sum += entry->weight;
    }
    // The picks scale their random number by this total. If it exceeded the sum of the weights,
    // some draws would land beyond the last entry.
    EXPECT_FLOAT_EQ(lucky.totalWeight, sum);

    rewards::WeightedTable video;
    ASSERT_TRUE(rewards::loadWeightedTable("videoAward.csv", "SubType", false, video));
    EXPECT_FALSE(video.entries.empty());
    for (const auto& entry : video.entries)
        EXPECT_NE(entry->type, 0) << "a pending award of kind 0 would be drawn again at every opening";

    rewards::WeightedTable buoy;
    ASSERT_TRUE(rewards::loadWeightedTable("buoyPackage.csv", "subType", true, buoy));
    ASSERT_FALSE(buoy.entries.empty());
    for (const auto& entry : buoy.entries) {
        if (entry->type == 9) {
            EXPECT_GT(entry->entryId, 8) << "premium rows pay their table amount, which the server can check";
        }
    }

    RewardList online;
    ASSERT_TRUE(rewards::loadOnlineTable("onlinetime.csv", online));
    ASSERT_GE(online.size(), 2u);
    for (const auto& entry : online) {
        EXPECT_NE(entry->entryId, 0);
        EXPECT_GE(entry->limit, 0);
        EXPECT_EQ(entry->level, 1);
    }

    std::map<int32_t, rewards::LevelPackagePtr> packages;
    ASSERT_TRUE(rewards::loadLevelPackages("newLvPackage.csv", packages));
    int32_t expected = 1;
    int32_t lastLevel = 0;
    // The map is walked in order of its ids, so a gap shows at once: with ids 1, 2 and 4 the third
    // step expects 3. Levels must rise strictly as well, starting above 0.
    for (const auto& [id, package] : packages) {
        EXPECT_EQ(id, expected++) << "packages are claimed in an unbroken sequence";
        EXPECT_GE(package->reward.size(), 2u) << "the popup shows two rewards of package " << id;
        EXPECT_GT(package->requireLv, lastLevel);
        lastLevel = package->requireLv;
    }
}

TEST_F(RewardTables, ReadersFollowTheColumnRules)
{
    // An empty cell, 0 and x3 all read as 0 in the first column, which leaves the rows numbered 1
    // and 2.
    folder.write("onlinetime.csv", "ID,StoreType,subType,num,randrom,quality,limit\n"
                                   "1,6,0,100,5,1,5\n"
                                   ",6,0,999,5,1,7\n"
                                   "0,6,0,999,5,1,7\n"
                                   "2,9,0,50,5,3,10\n"
                                   "x3,9,0,70,5,3,20\n");
    RewardList online;
    ASSERT_TRUE(rewards::loadOnlineTable("onlinetime.csv", online));
    ASSERT_EQ(online.size(), 2u) << "rows whose first column reads 0 are left out";
    EXPECT_EQ(online[1]->num, 50);
    EXPECT_EQ(online[1]->limit, 10);
    EXPECT_EQ(online[1]->quality, 3);
    // The file has no icon column, so the loader itself chooses the icon for the reward.
    EXPECT_EQ(online[1]->icon, "premium_amount_icon_currency.png");

    // In this table the second row names the columns, not the first. The doubled quotes are CSV
    // escapes, so a reward cell holds JSON text, either a list or a single object.
    folder.write("newLvPackage.csv", "ignored row, naming nothing\n"
                                     "ID,reward,requireLv\n"
                                     "1,\"[{\"\"type\"\":6,\"\"subType\"\":0,\"\"num\"\":500},{\"\"type\"\":9,\"\"num\"\":10}]\",2\n"
                                     "1,\"{\"\"type\"\":9,\"\"num\"\":99}\",3\n"
                                     "2,\"{\"\"type\"\":9,\"\"num\"\":20}\",4\n"
                                     "4,\"[{\"\"type\"\":6,\"\"subType\"\":0,\"\"num\"\":1}]\",9\n"
                                     "0,\"{\"\"type\"\":6}\",1\n");
    std::map<int32_t, rewards::LevelPackagePtr> packages;
    ASSERT_TRUE(rewards::loadLevelPackages("newLvPackage.csv", packages));
    // The numbers 1, 2 and 4 remain: the repeated 1 and the row numbered 0 are dropped. The loader
    // accepts the gap at 3; only the test of the shipped table demands an unbroken sequence.
    EXPECT_EQ(packages.size(), 3u);
    ASSERT_EQ(packages[1]->reward.size(), 2u) << "the first row of a number wins";
    EXPECT_EQ(packages[1]->reward[1]->num, 10);
    EXPECT_EQ(packages[1]->requireLv, 2);
    ASSERT_EQ(packages[2]->reward.size(), 1u) << "a lone object is the only entry";
    EXPECT_EQ(packages[2]->reward[0]->type, 9);

    // Reading stops at the first character that cannot belong to the number, and text without a
    // leading number gives 0.
    EXPECT_EQ(rewards::readInt("-12abc"), -12);
    EXPECT_EQ(rewards::readInt(""), 0);
    EXPECT_EQ(rewards::readInt("abc"), 0);
    EXPECT_FLOAT_EQ(rewards::readFloat("2.5"), 2.5f);
}

TEST_F(RewardTables, MissingFilesLeaveTablesEmptyAndAreTriedAgain)
{
    RewardList online;
    EXPECT_FALSE(rewards::loadOnlineTable("no_such_table.csv", online));
    EXPECT_TRUE(online.empty());
    rewards::WeightedTable table;
    EXPECT_FALSE(rewards::loadWeightedTable("no_such_table.csv", "SubType", false, table));
    // The file appears under the name that has just failed, so a loader that remembered the
    // failure would not find it.
    folder.write("no_such_table.csv", "ID,StoreType,SubType,num,randrom\n1,6,0,10,1\n");
    EXPECT_TRUE(rewards::loadWeightedTable("no_such_table.csv", "SubType", false, table));
    EXPECT_EQ(table.entries.size(), 1u);
}

TEST_F(RewardTables, IntervalPickBoundaries)
{
    // With a total of 6 the entries cover the open intervals 0 to 1, 1 to 3 and 3 to 6. A draw of
    // 2/6 lands on 2 and picks entry 1; 1/6 lands exactly on the edge at 1 and returns the
    // previous pick, passed as the last argument.
    const RewardList list = weights({1, 2, 3});
    EXPECT_EQ(rewards::intervalPick(list, 3, 6, 0.0, 2), 2) << "r = 0 keeps the previous pick";
    EXPECT_EQ(rewards::intervalPick(list, 3, 6, 0.5 / 6, 0), 0);
    EXPECT_EQ(rewards::intervalPick(list, 3, 6, 1.0 / 6, 2), 2) << "a boundary hits no entry";
    EXPECT_EQ(rewards::intervalPick(list, 3, 6, 2.0 / 6, 0), 1);
    EXPECT_EQ(rewards::intervalPick(list, 3, 6, 5.0 / 6, 0), 2);
    // Only the first two are walked while the total counts all three.
    EXPECT_EQ(rewards::intervalPick(list, 2, 6, 4.0 / 6, 1), 1) << "beyond the walked entries the previous stands";

    // This pick takes each weight off the scaled draw in turn. 1.5 less the first weight leaves
    // 0.5, which falls within entry 1. In the last case 3 less both weights still leaves 1, so the
    // result is -1, and no previous pick is there to fall back on.
    EXPECT_EQ(rewards::remainderPick(weights({1, 1, 2}), 4, 1.5 / 4), 1);
    EXPECT_EQ(rewards::remainderPick(weights({1, 1, 2}), 4, 0.0), 0);
    EXPECT_EQ(rewards::remainderPick(weights({1, 1}), 4, 0.75), -1) << "beyond the entries nothing is picked";
}

TEST_F(RewardTables, PicksFollowTheWeightsOverManyDraws)
{
    rewards::WeightedTable lucky;
    ASSERT_TRUE(rewards::loadWeightedTable("luckyPackage.csv", "SubType", false, lucky));
    rewards::WeightedTable video;
    ASSERT_TRUE(rewards::loadWeightedTable("videoAward.csv", "SubType", false, video));
    constexpr int kDraws = 100000;
    engine::setRandomSeed(4242);
    const auto check = [](const rewards::WeightedTable& table, const std::vector<int>& counts, const char* name) {
        for (std::size_t i = 0; i < table.entries.size(); ++i) {
            const double expected = table.entries[i]->weight / table.totalWeight;
            // Over 100000 draws the standard deviation of a share is at most about 0.0016, so 0.01
            // leaves a margin of six deviations.
            EXPECT_NEAR(counts[i] / double(kDraws), expected, 0.01) << name << " entry " << i;
        }
    };
    std::vector<int> counts(lucky.entries.size());
    int previous = 0;
    for (int i = 0; i < kDraws; ++i) {
        // The last result is handed back in, because a draw on an edge returns it unchanged.
        // Starting from 0 keeps even the first result a valid index.
        previous = rewards::intervalPick(lucky.entries, lucky.entries.size(), lucky.totalWeight, engine::random01(), previous);
        ++counts[static_cast<std::size_t>(previous)];
    }
    check(lucky, counts, "interval pick");

    std::vector<int> videoCounts(video.entries.size());
    for (int i = 0; i < kDraws; ++i) {
        const int picked = rewards::remainderPick(video.entries, video.totalWeight, engine::random01());
        // Stops before a -1 is cast to an unsigned index far outside the counts.
        ASSERT_GE(picked, 0);
        ++videoCounts[static_cast<std::size_t>(picked)];
    }
    check(video, videoCounts, "remainder pick");
}

TEST(RewardFormats, ConversionsAreCheckedBeforeUse)
{
    struct Case {
        const char* format;
        const char* signature;
        std::vector<rewards::FormatArg> args;
        const char* shown;
    };
    // The signature has one letter per expected conversion, d for a number and s for a string, and
    // %% does not count as one. When the conversions differ in kind or number, as in %s against d
    // or two %d against one, the format is shown as it stands. The same goes for %n and a lone %
    // at the end.
    const std::vector<Case> cases{
        {"Level %d", "d", {7}, "Level 7"},
        {"%d/%d", "dd", {3, 5}, "3/5"},
        {"Watch %d videos%s", "ds", {100, std::string(" ")}, "Watch 100 videos "},
        {"100%% sure: %d", "d", {2}, "100% sure: 2"},
        {"No number here", "d", {7}, "No number here"},
        {"Level %s", "d", {7}, "Level %s"},
        {"Level %d %d", "d", {7}, "Level %d %d"},
        {"Level %n", "d", {7}, "Level %n"},
        {"Cut %", "d", {7}, "Cut %"},
        {"TEXT_LV_GET1", "d", {7}, "TEXT_LV_GET1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rewards::formatChecked(c.format, c.signature, c.args), c.shown) << c.format;
}

TEST(RewardFormats, PieceIdsOfPartRewards)
{
    // Subtypes 0 to 3 map to the subtype plus 5, so 2 gives 7. The values just outside, -1 and 4,
    // fall back to 5, the piece of subtype 0.
    for (const auto& [subType, piece] : std::vector<std::pair<int, int>>{{0, 5}, {1, 6}, {2, 7}, {3, 8}, {-1, 5}, {4, 5}})
        EXPECT_EQ(PopupLucky::getZombieChipIdBySubType(subType), piece) << subType;
}

} // namespace
