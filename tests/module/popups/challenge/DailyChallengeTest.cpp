// The daily challenge popup lays out the challenge's status once per status, accepts, claims once while the
// reward spin is shown, and changes the challenge only after the confirmation popup was confirmed.

#include "tests/module/popups/challenge/ChallengeFixture.h"

#include "module/popups/challenge/PopupChallenge.h"
#include "module/popups/challenge/PopupConfirmNewChallenge.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/util/TextContainer.h"

namespace {

// Drives the daily challenge popup by writing the wanted status into the current challenge and
// comparing the parts then on screen. The popup works on the same item that challenge() returns,
// so a test fills the item before it creates the popup and later sees the effect of a press in it.
// shown() turns the visible parts into one string, which makes a comparison fail for a surplus
// part as well as for a missing one. The reward spin and the popup's opener are played by the
// tests, which pay or drop the claim, call changeChallenge() and bring the popup back.
class DailyChallenge : public ChallengePopupTest {
protected:
    std::shared_ptr<GameDataForChallengeItem> challenge() { return data->getCurrentChallengeData(); }
    std::shared_ptr<PopupChallenge> openPopup()
    {
        auto popup = PopupChallenge::createWithTutorialLayer(layer);
        EXPECT_TRUE(popup);
        if (popup)
            open(popup);
        return popup;
    }
    /// What the popup shows as the set of its parts on screen.
    static std::string shown(const PopupChallenge& popup)
    {
        // Names are joined in the order of the add calls below, so the expected strings must keep
        // that order: "accept change card", not "change accept card".
        std::string parts;
        const auto add = [&parts](const char* name, bool on) {
            if (on)
                parts += std::string(parts.empty() ? "" : " ") + name;
        };
        add("accept", onScreen(popup.acceptButton));
        add("change", onScreen(popup.changeButton));
        add("claim", onScreen(popup.claimButton));
        add("active", onScreen(popup.activeNode));
        add("countdown", onScreen(popup.nextDayNode));
        // Both title lines are required; a half-shown title reads as missing.
        add("completed", onScreen(popup.completedTitleLine1) && onScreen(popup.completedTitleLine2));
        add("failed", onScreen(popup.failedTitleLine1) && onScreen(popup.failedTitleLine2));
        // The card is judged by its own hidden flag, not by onScreen(), and may be null.
        add("card", popup.challengeItem && !popup.challengeItem->hidden);
        return parts;
    }
};

TEST_F(DailyChallenge, EachStatusOpensWithItsOwnLayout)
{
    struct Case {
        int32_t status;
        bool changed, claimed, finishShown;
        const char* expected;
    };
    // The second and third rows differ only in `changed`, which takes the change button away. For
    // status 2 the claim decides: unclaimed shows the button, claimed shows the countdown.
    const Case cases[] = {
        {0, false, false, false, "accept change card"},
        {1, false, false, false, "accept change card"},
        {1, true, false, false, "accept card"},
        {4, false, false, false, "active card"},
        {2, false, true, false, "countdown completed"},
        {2, false, false, true, "claim completed"},
        {3, false, false, true, "countdown failed"},
        {5, false, false, false, "card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto item = challenge();
        ASSERT_TRUE(item);
        // All four fields are written in each round, because the item is shared and would
        // otherwise keep values from the row before.
        item->status = c.status;
        item->changed = c.changed;
        item->rewardClaimed = c.claimed;
        item->finishShown = c.finishShown;
        auto popup = PopupChallenge::createWithTutorialLayer(layer);
        ASSERT_TRUE(popup);
        // Laid out at creation: a finished challenge seen before shows its end screen without waiting.
        scene->addChild(popup.get(), 800);
        EXPECT_EQ(shown(*popup), c.expected);
        // Takes the popup off the scene before the next row adds its own.
        popup->removeFromParent();
    }
}

TEST_F(DailyChallenge, AFirstCompletionPlaysOnceThenTheClaimButtonComesIn)
{
    // finishShown isn't set here, so the end animation is still to come; the popup sets it itself
    // when it opens.
    challenge()->status = 2;
    auto popup = openPopup();
    EXPECT_TRUE(challenge()->finishShown) << "the end animation is marked as played at once";
    EXPECT_FALSE(onScreen(popup->claimButton));
    // Long enough for the end animation to finish and the claim button to arrive.
    seconds(2.0);
    EXPECT_EQ(shown(*popup), "claim completed");

    // A second opening shows the end screen at once.
    auto again = PopupChallenge::createWithTutorialLayer(layer);
    scene->addChild(again.get(), 800);
    EXPECT_EQ(shown(*again), "claim completed");
}

TEST_F(DailyChallenge, AcceptingStartsTheChallengeAndShowsItRunning)
{
    challenge()->status = 0;
    challenge()->changed = false;
    auto popup = openPopup();
    pressKind(popup, PopupChallenge::kAcceptKind);
    EXPECT_EQ(challenge()->status, 4);
    EXPECT_GT(challenge()->startTime, 0.0);
    // The data change with the press itself, while the layout is checked one frame later.
    frames(1);
    EXPECT_EQ(shown(*popup), "active card");
}

TEST_F(DailyChallenge, ARewardIsClaimedOnceAndLaidOutWhenThePopupIsBack)
{
    auto item = challenge();
    item->status = 2;
    // With the end animation marked as played, the claim button is there as soon as the popup
    // opens.
    item->finishShown = true;
    auto popup = openPopup();
    // Called before the first press, since this call registers the listener. The reference stays
    // valid and shows the running count.
    int& claimed = counted("CHALLENGE_REWARD_CLAIMED");
    pressKind(popup, PopupChallenge::kClaimKind);
    // The claim of the first press is still waiting, so this one must not send the event again.
    pressKind(popup, PopupChallenge::kClaimKind);
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(item->rewardClaimed) << "marked when the spin pays";
    EXPECT_TRUE(data->isChallengeClaimWaiting());
    EXPECT_TRUE(popup->claimPending);

    // The opener shows the reward spin over it; meanwhile nothing is laid out again.
    popup->minimizePopup();
    seconds(0.5);
    // Either the whole popup is hidden or the old claim button still stands. Both mean that no new
    // layout was made.
    EXPECT_TRUE(onScreen(popup->claimButton) || !popup->isVisible());
    EXPECT_FALSE(popup->nextDayNode->isVisible());

    // The spin closed unpulled: nothing paid, the claim can be made again.
    data->dropChallengeClaim();
    // The claim was dropped before the popup comes back, so it finds nothing waiting and nothing
    // paid, and clears claimPending.
    popup->maximizePopup();
    seconds(0.5);
    EXPECT_FALSE(popup->claimPending);
    EXPECT_EQ(shown(*popup), "claim completed");

    pressKind(popup, PopupChallenge::kClaimKind);
    // The counter runs on from the first claim: 1 + 1 = 2.
    EXPECT_EQ(claimed, 2);
    popup->minimizePopup();
    seconds(0.5);
    EXPECT_TRUE(data->payChallengeClaim()) << "the spin's payment";
    EXPECT_TRUE(item->rewardClaimed);
    popup->maximizePopup();
    seconds(0.5);
    EXPECT_FALSE(popup->claimPending);
    EXPECT_EQ(shown(*popup), "countdown completed");
    EXPECT_TRUE(data->isTutorialCompleted('d'));
}

TEST_F(DailyChallenge, TheChangeAsksFirstAndHappensOnlyWhenConfirmed)
{
    auto item = challenge();
    item->status = 0;
    item->changed = false;
    // Copied by value, because the confirmed change alters the item; the copies are matched with
    // the history entry at the end.
    const int32_t oldType = item->type, oldSubType = item->subType, oldTarget = item->target;
    const std::size_t historyBefore = data->getCompetitionInfo()->history.size();
    auto popup = openPopup();
    int& asked = counted("CHALLENGE_CHANGE");

    // Asked, then closed without confirming: the popup comes back with its challenge as it was.
    pressKind(popup, PopupChallenge::kChangeKind);
    EXPECT_EQ(asked, 1);
    seconds(0.5);
    EXPECT_FALSE(popup->isVisible()) << "the change request minimizes the popup";
    // The test creates the confirmation itself, in the place of the popup's opener.
    auto confirm = PopupConfirmNewChallenge::create();
    ASSERT_TRUE(confirm);
    open(confirm);
    listen(confirm);
    press(confirm, PopupController::kCloseButtonId);
    seconds(0.5);
    EXPECT_EQ(events["ANIMATED_OUT"], 1);
    EXPECT_FALSE(confirm->confirmed);
    popup->maximizePopup();
    seconds(0.5);
    EXPECT_EQ(item->status, 0);
    EXPECT_EQ(shown(*popup), "accept change card");

    // Asked and confirmed: the opener carries the change out after the confirmation closed.
    pressKind(popup, PopupChallenge::kChangeKind);
    // The change request minimizes the popup again; wait for that before the confirmation opens.
    seconds(0.5);
    auto yes = PopupConfirmNewChallenge::create();
    open(yes);
    press(yes, PopupConfirmNewChallenge::kConfirmButtonId);
    EXPECT_TRUE(yes->confirmed);
    EXPECT_EQ(item->status, 0) << "the press only records the answer";
    seconds(0.5);
    // Called while the popup is still minimized. That is why the progress bar has its refresh
    // switched off until maximizePopup() turns it on again.
    popup->changeChallenge();
    EXPECT_EQ(item->status, 1);
    EXPECT_TRUE(item->changed);
    // The replaced challenge is added to the history, exactly one entry for one confirmed change.
    EXPECT_EQ(data->getCompetitionInfo()->history.size(), historyBefore + 1);
    EXPECT_FALSE(popup->challengeItem->progressBar->challengeRefreshEnabled) << "the bar keeps the old challenge while hidden";
    popup->maximizePopup();
    seconds(0.5);
    EXPECT_TRUE(popup->challengeItem->progressBar->challengeRefreshEnabled);
    EXPECT_EQ(shown(*popup), "accept card") << "a changed challenge cannot be changed again";
    const auto& old = data->getCompetitionInfo()->history.back();
    EXPECT_EQ(old->type, oldType);
    EXPECT_EQ(old->subType, oldSubType);
    EXPECT_EQ(old->target, oldTarget);
}

TEST_F(DailyChallenge, TheCountdownMovesEveryFrame)
{
    challenge()->status = 3;
    challenge()->finishShown = true;
    auto popup = openPopup();
    // A copy, so that it keeps the old text while the label moves on.
    const std::string before = popup->nextDayTimeText->text();
    // Two seconds, so that a text counting whole seconds must have changed too.
    seconds(2.0);
    EXPECT_NE(popup->nextDayTimeText->text(), before);
}

} // namespace
