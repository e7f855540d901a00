/*
 * Turns a score into a rank with its progress, and looks up the title, reward and badge that go
 * with it. The table kRanks drives everything: a row holds the points needed within that rank, not
 * a running total, so starting scores are sums of the rows before. createWithScore walks the table
 * while createWithRankId takes the rank directly, and both end in fillDescription, which needs
 * rankId to be in range already.
 */
#include "module/data/GameDataForRankInfo.h"

#include <algorithm>
#include <array>

#include "module/data/PlayerDataServer.h"
#include "module/util/TextManager.h"

namespace {

// The row index is the zero-based rank id. An accessory of 0 means the rank rewards none.
struct RankRow {
    int32_t span;
    int32_t premium;
    int32_t accessory;
    const char* rewardIcon;
};

constexpr const char* kRexIcon = "rank_reward_icon_rex.png";

constexpr std::array<RankRow, GameDataForRankInfo::kRankCount> kRanks = {{
    {5, 5, 0, ""},
    {10, 5, 0, ""},
    {25, 10, 0, ""},
    {30, 10, 16, "rank_reward_icon_stalker.png"},
    {40, 15, 0, ""},
    {50, 20, 17, "rank_reward_icon_exterminator_1.png"},
    {60, 25, 0, ""},
    {70, 30, 18, "rank_reward_icon_exterminator_2.png"},
    {80, 35, 0, ""},
    {90, 40, 19, "rank_reward_icon_sausage.png"},
    {100, 45, 0, ""},
    {120, 50, 20, "rank_reward_icon_ship.png"},
    {140, 60, 0, ""},
    {160, 70, 21, kRexIcon},
    {300, 80, 21, kRexIcon},
    {500, 90, 21, kRexIcon},
    {1000, 100, 21, kRexIcon},
    {2000, 120, 0, kRexIcon},
    {3000, 150, 0, kRexIcon},
    {4000, 180, 0, kRexIcon},
    {5000, 200, 0, kRexIcon},
}};

constexpr int32_t kTopRank = GameDataForRankInfo::kRankCount - 1;

} // namespace

// pending counts one more point than the stored score.
std::shared_ptr<GameDataForRankInfo> GameDataForRankInfo::createWithStatus(bool pending)
{
    return createWithScore(PlayerDataServer::sharedServer().perfectCurrentScore() + (pending ? 1 : 0));
}

std::shared_ptr<GameDataForRankInfo> GameDataForRankInfo::createWithScore(int32_t score)
{
    auto info = std::make_shared<GameDataForRankInfo>();
    int32_t start = 0;
    int32_t rank = 0;
    // A score of 20 passes 5 and 15 but not 40, giving rank 2 with start 15 and progress 5 of 25.
    while (rank < kTopRank && score >= start + kRanks[static_cast<std::size_t>(rank)].span) {
        start += kRanks[static_cast<std::size_t>(rank)].span;
        ++rank;
    }
    info->rankId = rank;
    info->rankSpan = kRanks[static_cast<std::size_t>(rank)].span;
    info->progress = score - start;
    info->score = score;
    // True when one more point fills the rank, as with score 4 in rank 0.
    info->almostComplete = info->progress + 1 >= info->rankSpan;
    // The loop stops at the top rank, so only there can progress reach the span.
    if (rank == kTopRank && info->progress >= info->rankSpan) {
        info->topRankComplete = true;
        info->almostComplete = false;
    }
    info->fillDescription();
    return info;
}

// Leaves score and progress at their defaults.
std::shared_ptr<GameDataForRankInfo> GameDataForRankInfo::createWithRankId(int32_t rankId)
{
    auto info = std::make_shared<GameDataForRankInfo>();
    info->rankId = std::clamp(rankId, 0, kTopRank);
    info->fillDescription();
    return info;
}

void GameDataForRankInfo::fillDescription()
{
    const RankRow& row = kRanks[static_cast<std::size_t>(rankId)];
    title = nameForRank(rankId);
    titleOneLine = title;
    std::replace(titleOneLine.begin(), titleOneLine.end(), '\n', ' ');
    rewardAmount = row.premium;
    rewardAccessory = row.accessory;
    rewardIcon = row.rewardIcon;
    // File numbers start at 1, so rank 0 uses badge 1.
    badgeFile = "rank_badge_" + std::to_string(rankId + 1) + ".png";
    badgeFrameFile = rankId <= 4 ? "rank_badge_wood.png" : rankId <= 9 ? "rank_badge_metal.png" : "rank_badge_gold.png";
}

// Gives the rank's own span; calculateStartingPerfectHunts gives the sum before it.
int32_t GameDataForRankInfo::scoreForRank(int32_t rankId)
{
    return rankId >= 0 && rankId <= kTopRank ? kRanks[static_cast<std::size_t>(rankId)].span : 0;
}

// The lowest matching rank wins: 21 gives 13. No match gives 0.
int32_t GameDataForRankInfo::rankIdForReward(int32_t accessoryId)
{
    for (int32_t rank = 0; rank <= kTopRank; ++rank) {
        if (accessoryId != 0 && kRanks[static_cast<std::size_t>(rank)].accessory == accessoryId)
            return rank;
    }
    return 0;
}

std::string GameDataForRankInfo::nameForRank(int32_t rankId)
{
    return TextManager::sharedManager()->localizedStringForKey("TEXT_RANK_TITLE_" + std::to_string(rankId + 1));
}

// For rank 3 this is 5 + 10 + 25 = 40.
int32_t GameDataForRankInfo::calculateStartingPerfectHunts() const
{
    int32_t start = 0;
    for (int32_t rank = 0; rank < rankId && rank <= kTopRank; ++rank)
        start += kRanks[static_cast<std::size_t>(rank)].span;
    return start;
}
