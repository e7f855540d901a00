// League ranks from the league score, the competition day and the global rank pairs.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameDataForRankInfo.h"
#include "module/net/GameDataNew.h"

namespace {

class LeagueTest : public RulesTest {};

TEST_F(LeagueTest, RankSpans)
{
    struct Case {
        int32_t score;
        int32_t rank;
        int32_t progress;
        bool almost;
        bool top;
    };
    for (const Case c : {Case{0, 0, 0, false, false}, Case{4, 0, 4, true, false}, Case{5, 1, 0, false, false},
                         Case{14, 1, 9, true, false}, Case{1779, 15, 499, true, false}, Case{11780, 20, 0, false, false},
                         Case{16779, 20, 4999, true, false}, Case{16780, 20, 5000, false, true}, Case{90000, 20, 78220, false, true}}) {
        const auto info = GameDataForRankInfo::createWithScore(c.score);
        EXPECT_EQ(info->rankId, c.rank) << c.score;
        EXPECT_EQ(info->progress, c.progress) << c.score;
        EXPECT_EQ(info->almostComplete, c.almost) << c.score;
        EXPECT_EQ(info->topRankComplete, c.top) << c.score;
        EXPECT_EQ(info->calculateStartingPerfectHunts(), c.score - c.progress) << c.score;
    }
    GameDataNew::sharedData()->updateCurrentScore(4);
    EXPECT_EQ(GameDataForRankInfo::createWithStatus(true)->rankId, 1);
    EXPECT_EQ(GameDataForRankInfo::createWithStatus(false)->rankId, 0);
    GameDataNew::sharedData()->updateCurrentScore(0);

    const auto rank = GameDataForRankInfo::createWithRankId(13);
    EXPECT_EQ(rank->badgeFile, "rank_badge_14.png");
    EXPECT_EQ(rank->badgeFrameFile, "rank_badge_gold.png");
    EXPECT_EQ(rank->rewardAccessory, 21);
    EXPECT_EQ(rank->title, "TEXT_RANK_TITLE_14");
    EXPECT_EQ(GameDataForRankInfo::createWithRankId(99)->rankId, 20);
    EXPECT_EQ(GameDataForRankInfo::createWithRankId(4)->badgeFrameFile, "rank_badge_wood.png");
    EXPECT_EQ(GameDataForRankInfo::rankIdForReward(21), 13);
    EXPECT_EQ(GameDataForRankInfo::rankIdForReward(5), 0);
    EXPECT_EQ(GameDataForRankInfo::scoreForRank(21), 0);
    EXPECT_EQ(GameDataForRankInfo::scoreForRank(20), 5000);
}

TEST_F(LeagueTest, GlobalRankKeepsWhatThePlayerLastSaw)
{
    auto& competition = *data->getCompetitionInfo();
    competition.rankValues = {3, 30, 0, 0};
    data->updatePlayerGlobalRank(5, 50);
    data->updatePlayerGlobalRank(8, 80);
    EXPECT_EQ(competition.rankValues, (std::array<int32_t, 4>{8, 80, 3, 30}));
    EXPECT_TRUE(competition.rankFlag);
    data->playerRefreshedRank();
    EXPECT_EQ(competition.rankValues, (std::array<int32_t, 4>{8, 80, 8, 80}));
    EXPECT_FALSE(competition.rankFlag);
    EXPECT_EQ(saved().count(GameData::kCompetitionInfoKey), 1u);

    competition.winStreak = 4;
    data->resetWinStreak();
    EXPECT_EQ(competition.winStreak, 0);
}

TEST_F(LeagueTest, CompetitionDayEndsAtItsMidnight)
{
    auto& competition = *data->getCompetitionInfo();
    competition.dayStamp = data->timeStampForMidnight();
    EXPECT_EQ(data->timeLeftForCompetitionToday(), 86400 - static_cast<int32_t>(now - competition.dayStamp));
    now += 86400;
    EXPECT_EQ(data->timeLeftForCompetitionToday(), 0);
    EXPECT_DOUBLE_EQ(competition.dayStamp, data->timeStampForMidnight());
}

} // namespace
