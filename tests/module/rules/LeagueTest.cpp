// League ranks from the league score, the competition day and the global rank pairs.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameDataForRankInfo.h"
#include "module/net/GameDataNew.h"

#include <algorithm>
#include <string>

namespace {

// Rank infos are built from a score or a rank id alone; the global rank and competition day tests
// work on the competition record of the fixture.
class LeagueTest : public RulesTest {};

TEST_F(LeagueTest, RankSpans)
{
    // Progress counts from the start of the rank. Score 14 is in rank 1, which starts at 5 and
    // spans 10 points, so progress is 9 and one point is missing: almost complete.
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
        // Score minus progress is the first score of the rank, for example 1779 - 499 = 1280 for
        // rank 15.
        EXPECT_EQ(info->calculateStartingPerfectHunts(), c.score - c.progress) << c.score;
    }
    GameDataNew::sharedData()->updateCurrentScore(4);
    // With a score of 4, true gives the rank that opens at 5 and false the rank the score is in.
    EXPECT_EQ(GameDataForRankInfo::createWithStatus(true)->rankId, 1);
    EXPECT_EQ(GameDataForRankInfo::createWithStatus(false)->rankId, 0);
    // The score lives in a shared object outside the fixture's record, so it is put back for the
    // tests that follow.
    GameDataNew::sharedData()->updateCurrentScore(0);

    const auto rank = GameDataForRankInfo::createWithRankId(13);
    // Rank ids start at 0 but badge files and titles at 1, so rank 13 shows number 14.
    EXPECT_EQ(rank->badgeFile, "rank_badge_14.png");
    EXPECT_EQ(rank->badgeFrameFile, "rank_badge_gold.png");
    EXPECT_EQ(rank->rewardAccessory, 21);
    EXPECT_EQ(rank->title, "TEXT_RANK_TITLE_14");
    // A rank id above the ladder is clamped to the top rank, while scoreForRank gives 0 for one.
    EXPECT_EQ(GameDataForRankInfo::createWithRankId(99)->rankId, 20);
    EXPECT_EQ(GameDataForRankInfo::createWithRankId(4)->badgeFrameFile, "rank_badge_wood.png");
    // Ranks 13 to 16 all reward accessory 21; the lowest of them is returned.
    EXPECT_EQ(GameDataForRankInfo::rankIdForReward(21), 13);
    // No rank rewards accessory 5. The 0 returned for it is also the id of the first rank, so the
    // result alone does not tell them apart.
    EXPECT_EQ(GameDataForRankInfo::rankIdForReward(5), 0);
    EXPECT_EQ(GameDataForRankInfo::scoreForRank(21), 0);
    EXPECT_EQ(GameDataForRankInfo::scoreForRank(20), 5000);
}

TEST_F(LeagueTest, EveryRankOfTheLadderIsReachedAtItsScoreWithItsReward)
{
    // The span is the number of points inside a rank and completeAt the running sum of the spans,
    // for example 5 + 10 + 25 = 40 for rank 2. Accessory 0 means the rank gives none.
    struct Rank {
        int32_t span, completeAt, premium, accessory;
        const char* picture;
        const char* badge;
    };
    const char* rex = "rank_reward_icon_rex.png";
    // The row index is the rank id. Changing one span shifts completeAt in that row and in the
    // rows after it, and a new row also changes the 21 and 20 in the loop.
    const Rank ladder[] = {
        {5, 5, 5, 0, "", "rank_badge_wood.png"},
        {10, 15, 5, 0, "", "rank_badge_wood.png"},
        {25, 40, 10, 0, "", "rank_badge_wood.png"},
        {30, 70, 10, 16, "rank_reward_icon_stalker.png", "rank_badge_wood.png"},
        {40, 110, 15, 0, "", "rank_badge_wood.png"},
        {50, 160, 20, 17, "rank_reward_icon_exterminator_1.png", "rank_badge_metal.png"},
        {60, 220, 25, 0, "", "rank_badge_metal.png"},
        {70, 290, 30, 18, "rank_reward_icon_exterminator_2.png", "rank_badge_metal.png"},
        {80, 370, 35, 0, "", "rank_badge_metal.png"},
        {90, 460, 40, 19, "rank_reward_icon_sausage.png", "rank_badge_metal.png"},
        {100, 560, 45, 0, "", "rank_badge_gold.png"},
        {120, 680, 50, 20, "rank_reward_icon_ship.png", "rank_badge_gold.png"},
        {140, 820, 60, 0, "", "rank_badge_gold.png"},
        {160, 980, 70, 21, rex, "rank_badge_gold.png"},
        {300, 1280, 80, 21, rex, "rank_badge_gold.png"},
        {500, 1780, 90, 21, rex, "rank_badge_gold.png"},
        {1000, 2780, 100, 21, rex, "rank_badge_gold.png"},
        {2000, 4780, 120, 0, rex, "rank_badge_gold.png"},
        {3000, 7780, 150, 0, rex, "rank_badge_gold.png"},
        {4000, 11780, 180, 0, rex, "rank_badge_gold.png"},
        {5000, 16780, 200, 0, rex, "rank_badge_gold.png"},
    };
    for (int32_t id = 0; id < 21; ++id) {
        SCOPED_TRACE("rank " + std::to_string(id));
        const Rank& rank = ladder[id];
        EXPECT_EQ(GameDataForRankInfo::scoreForRank(id), rank.span);
        const auto fixed = GameDataForRankInfo::createWithRankId(id);
        EXPECT_EQ(fixed->rewardAmount, rank.premium);
        EXPECT_EQ(fixed->rewardAccessory, rank.accessory);
        EXPECT_EQ(fixed->rewardIcon, rank.picture);
        EXPECT_EQ(fixed->badgeFile, "rank_badge_" + std::to_string(id + 1) + ".png");
        EXPECT_EQ(fixed->badgeFrameFile, rank.badge);
        EXPECT_EQ(fixed->title, "TEXT_RANK_TITLE_" + std::to_string(id + 1));
        // One point below the rank's end keeps it; its end opens the next (the top rank stays).
        const auto last = GameDataForRankInfo::createWithScore(rank.completeAt - 1);
        EXPECT_EQ(last->rankId, id);
        EXPECT_EQ(last->progress, rank.span - 1);
        EXPECT_TRUE(last->almostComplete);
        const auto next = GameDataForRankInfo::createWithScore(rank.completeAt);
        // The end of a rank belongs to the next one: 15 is rank 2 with progress 0. Rank 20 keeps
        // its id and shows its full span.
        EXPECT_EQ(next->rankId, std::min(id + 1, 20));
        EXPECT_EQ(next->progress, id == 20 ? rank.span : 0);
        EXPECT_EQ(next->topRankComplete, id == 20);
    }
}

TEST_F(LeagueTest, GlobalRankKeepsWhatThePlayerLastSaw)
{
    auto& competition = *data->getCompetitionInfo();
    // The first pair is the current rank, the second the one the player last saw.
    competition.rankValues = {3, 30, 0, 0};
    data->updatePlayerGlobalRank(5, 50);
    // A second update before the player looks replaces the current pair only. The seen pair stays
    // {3, 30} and does not become {5, 50}, so the change shown covers both updates.
    data->updatePlayerGlobalRank(8, 80);
    EXPECT_EQ(competition.rankValues, (std::array<int32_t, 4>{8, 80, 3, 30}));
    EXPECT_TRUE(competition.rankFlag);
    // Looking at the rank copies the current pair over the seen one and clears the flag.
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
    // The stamp is the midnight that began the day. At 10:00, 36000 seconds have passed and 50400
    // are left.
    EXPECT_EQ(data->timeLeftForCompetitionToday(), 86400 - static_cast<int32_t>(now - competition.dayStamp));
    now += 86400;
    // The call that finds the day over returns 0 and also moves the stamp to the new midnight, so
    // it has to run before the stamp is compared.
    EXPECT_EQ(data->timeLeftForCompetitionToday(), 0);
    EXPECT_DOUBLE_EQ(competition.dayStamp, data->timeStampForMidnight());
}

} // namespace
