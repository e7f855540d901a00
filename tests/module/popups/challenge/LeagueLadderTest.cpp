// The league ladder: each rank's column from the player's league points and recorded titles, a title claimed
// once through the server, and drags that begin on a badge scrolling the ladder.

#include "tests/module/popups/challenge/ChallengeFixture.h"

#include "module/data/GameDataForRankInfo.h"
#include "module/net/GameDataNew.h"
#include "module/popups/challenge/PopupCompetition.h"
#include "module/ui/ScrollController.h"
#include "module/util/DebugVariables.h"

#include <array>

namespace {

// Compares the ladder's columns with points and titles written straight into the account, then
// claims titles through the fake server and drags the ladder by touch. The account is filled
// before openLadder(), since the columns are built from it when the popup is created. state()
// reduces a column's flags to one word that the tests compare. A claim locks the popup and stays
// in flight until its reply, which records the title in the account even if the popup has closed
// by then.
class LeagueLadder : public ChallengePopupTest {
protected:
    void setPoints(int32_t points) { GameDataNew::sharedData()->updateCurrentScore(points); }
    // Records the title directly, without a request, as if it had been claimed in an earlier
    // session.
    void recordTitle(int32_t rank) { GameDataNew::sharedData()->account()->designation_ids.push_back(designationIdOfRank(rank)); }
    std::shared_ptr<PopupCompetition> openLadder()
    {
        auto popup = PopupCompetition::createWithTutorialLayer(layer);
        EXPECT_TRUE(popup);
        if (popup) {
            open(popup);
            listen(popup);
        }
        return popup;
    }
    /// A column in short: claimable, claimed, current (with its fill) or locked.
    static std::string state(const PopupCompetition& popup, int32_t rank)
    {
        const RankItem& column = *popup.rankItems[static_cast<std::size_t>(rank)];
        // The order of the checks matters: a reached column is first tested for claimed, then for
        // claimable, and what is left is the rank the player stands on.
        if (!column.reached)
            return "locked";
        if (column.claimed)
            return "claimed";
        if (column.claimable)
            return popup.buttonWithId(PopupCompetition::kFirstClaimButton + rank) ? "claimable" : "claimable without button";
        return column.highlighted ? "current " + std::to_string(static_cast<int>(std::lround(column.fillRatio * 100))) + "%" : "current";
    }
    /// Rank sums of the step scores below `rank`.
    static int32_t pointsBelow(int32_t rank)
    {
        int32_t sum = 0;
        // `rank` itself is left out, so the sum is the score at which that rank begins:
        // pointsBelow(3) adds the steps of ranks 0, 1 and 2, and pointsBelow(0) is 0.
        for (int32_t r = 0; r < rank; ++r)
            sum += GameDataForRankInfo::scoreForRank(r);
        return sum;
    }
};

TEST_F(LeagueLadder, ANewPlayerStandsOnTheFirstRankWithTheRestLocked)
{
    auto popup = openLadder();
    ASSERT_EQ(popup->rankItems.size(), 21u);
    EXPECT_EQ(state(*popup, 0), "current 0%");
    for (int32_t rank = 1; rank <= 20; ++rank)
        EXPECT_EQ(state(*popup, rank), "locked") << rank;
    EXPECT_TRUE(popup->buttonWithId(PopupCompetition::kFirstBadgeButton));
    EXPECT_FALSE(popup->buttonWithId(PopupCompetition::kFirstBadgeButton + 1)) << "locked columns register no button";
    EXPECT_TRUE(data->isTutorialCompleted('Z'));
}

TEST_F(LeagueLadder, EarnedRanksOfferTheirTitleUntilItIsRecorded)
{
    setPoints(pointsBelow(3) + 7); // rank 3 spans 30
    recordTitle(1);
    auto popup = openLadder();
    EXPECT_EQ(state(*popup, 0), "claimable");
    EXPECT_EQ(state(*popup, 1), "claimed");
    EXPECT_EQ(state(*popup, 2), "claimable");
    // 7 of the 30 points are made: 7 / 30 = 0.233, rounded to 23%.
    EXPECT_EQ(state(*popup, 3), "current 23%");
    EXPECT_EQ(state(*popup, 4), "locked");
}

TEST_F(LeagueLadder, AtTheTopEveryRankIsEarnedAndTheBadgeReplacesTheBar)
{
    // The sum takes in the step of rank 20 as well. Just reaching that rank would leave it
    // current; completing it makes it claimable like the others.
    setPoints(pointsBelow(21));
    auto popup = openLadder();
    for (int32_t rank = 0; rank <= 20; ++rank)
        EXPECT_EQ(state(*popup, rank), "claimable") << rank;
    EXPECT_FLOAT_EQ(popup->progressNode->getPositionY(), popup->popupSize.height / 2 - 154);
}

TEST_F(LeagueLadder, ATitleIsClaimedOnceAndItsColumnTurnsClaimed)
{
    // Ranks 0 and 1 are complete and rank 2 has just begun, so two titles are on offer.
    setPoints(pointsBelow(2));
    auto popup = openLadder();
    const std::size_t from = server->count();
    // Button ids are a base plus the rank, so this is the title of rank 1.
    press(popup, PopupCompetition::kFirstClaimButton + 1);
    const auto sent = requestsOf("designation/finish", from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(popup->inputDisabled);
    EXPECT_TRUE(PopupCompetition::claimInFlight());
    // While the reply is on its way no other title goes out.
    popup->buttonClicked(PopupCompetition::kFirstClaimButton, nullptr, popup->buttonWithId(PopupCompetition::kFirstClaimButton));
    EXPECT_EQ(requestsOf("designation/finish", from).size(), 1u);

    server->reply(sent[0], R"({"jewel_nums":25})");
    frames(1);
    EXPECT_FALSE(popup->inputDisabled);
    EXPECT_FALSE(popup->pendingClaim);
    EXPECT_EQ(state(*popup, 1), "claimed");
    EXPECT_FALSE(popup->buttonWithId(PopupCompetition::kFirstClaimButton + 1));
    EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], 1);
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 25);
    // Only the column of the claimed rank changes; the other title is still on offer.
    EXPECT_EQ(state(*popup, 0), "claimable");
}

TEST_F(LeagueLadder, ARefusedOrLateClaimLeavesTheLadderAsItWas)
{
    setPoints(pointsBelow(2));
    auto popup = openLadder();
    const std::size_t from = server->count();
    press(popup, PopupCompetition::kFirstClaimButton);
    auto sent = requestsOf("designation/finish", from);
    ASSERT_EQ(sent.size(), 1u);
    // An error reply must unlock the popup and leave the title claimable, so that the player can
    // try again.
    server->reply(sent[0], R"({"error":{"code":"1001"}})");
    frames(1);
    EXPECT_EQ(state(*popup, 0), "claimable");
    EXPECT_FALSE(popup->inputDisabled);
    EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], 0);

    // Closed while the claim runs: the reply changes the account only.
    press(popup, PopupCompetition::kFirstClaimButton);
    sent = requestsOf("designation/finish", from);
    // Counted from the same start, so sent[0] is the refused claim and sent[1] the new one.
    ASSERT_EQ(sent.size(), 2u);
    // The back key closes the popup although the claim has locked its input.
    popup->onKeyReleased(static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK), nullptr);
    seconds(0.5);
    server->reply(sent[1], R"({"jewel_nums":5})");
    frames(1);
    EXPECT_FALSE(PopupCompetition::claimInFlight());
    // The title is in the account, while the closed popup keeps its old column and sends no cash
    // event.
    EXPECT_TRUE(GameDataNew::sharedData()->checkdesignationFinish(0));
    EXPECT_TRUE(popup->rankItems[0]->claimable) << "the closed popup is not rebuilt";
    EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], 0);
}

TEST_F(LeagueLadder, ADragThatStartsOnABadgeScrollsTheLadder)
{
    setPoints(pointsBelow(2));
    auto popup = openLadder();
    // Rank 2 is the current column. Its badge is a button, and a touch that begins there has to be
    // able to turn into a scroll.
    const engine::Vec2 badge = screenPoint(popup->buttonWithId(PopupCompetition::kFirstBadgeButton + 2)->getContainerNode());
    const std::size_t from = server->count();
    tap(badge);
    EXPECT_TRUE(requestsOf("designation/finish", from).empty()) << "a badge tap does nothing";

    input().touchBegan(kTapFinger, badge);
    frames(1);
    // Offsets are measured from the badge, not from the last point. 20 to the left is still a tap
    // to the popup; by 60 the scroll has taken the touch over.
    input().touchMoved(kTapFinger, badge + engine::Vec2(-20, 0));
    frames(1);
    EXPECT_FALSE(popup->activeScrollTouch);
    input().touchMoved(kTapFinger, badge + engine::Vec2(-60, 0));
    frames(1);
    EXPECT_EQ(popup->activeScrollController, popup->ladderScroll);
    input().touchMoved(kTapFinger, badge + engine::Vec2(-200, 0));
    frames(1);
    input().touchEnded(kTapFinger, badge + engine::Vec2(-200, 0));
    frames(1);
    // A drag to the left moves the content to the left, below its starting position of 0.
    EXPECT_LT(popup->ladderContent->getPositionX(), 0.0f);
    EXPECT_TRUE(requestsOf("designation/finish", from).empty());
}

// The tuning table's test layout draws the columns taller (the height grows by 160 a rank step over 21
// instead of 100) and sets the row 60 lower; off, the columns stand as in play.
TEST_F(LeagueLadder, TheTestLayoutSwitchDrawsTallerColumnsSetLower)
{
    struct Row {
        bool testLayout;
        float columnY;
        std::array<float, 3> badgeY; // ranks 0, 10 and 20
    };
    // The badge rises with the column's growth. For rank 10 that is 100 * 10 / 21 = 47.6, so 53
    // becomes 101; in the test layout it is 160 * 10 / 21 = 76.2, so 53 becomes 129.
    const Row rows[] = {
        {false, -220, {53, 101, 148}},
        {true, -280, {53, 129, 205}},
    };
    for (const Row& row : rows) {
        // The switch is shared by the whole program and read while the ladder is built. It goes
        // back to false before the first ASSERT, because a failed one would leave the test with
        // the switch still on.
        DebugVariables::sharedVariables()->rankListLayout = row.testLayout;
        auto popup = openLadder();
        DebugVariables::sharedVariables()->rankListLayout = false;
        ASSERT_TRUE(popup);
        const int32_t ranks[] = {0, 10, 20};
        for (std::size_t i = 0; i < 3; ++i) {
            const RankItem& column = *popup->rankItems[static_cast<std::size_t>(ranks[i])];
            EXPECT_FLOAT_EQ(column.getPositionY(), row.columnY) << row.testLayout << " rank " << ranks[i];
            EXPECT_FLOAT_EQ(column.badgeNode->getPositionY(), row.badgeY[i]) << row.testLayout << " rank " << ranks[i];
        }
        // Removes this ladder before the next layout is opened on the same scene.
        popup->removeFromParent();
    }
}

} // namespace
