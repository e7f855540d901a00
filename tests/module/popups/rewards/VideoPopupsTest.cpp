// The rewarded-video popups: find-now, free coins, trials and free premium; each acts only on a video watched
// to the end.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "module/data/GameState.h"
#include "module/popups/rewards/PopupVideos.h"
#include "module/util/TextContainer.h"

namespace {

using VideoPopups = RewardPopupTest;

// End type 1 is a video watched to its end, 0 one that was not. Either way the button is spent for
// this opening, but coins and the flying coin come with type 1 alone.
TEST_F(VideoPopups, FreeCoinsOncePerOpeningWatchedOrNot)
{
    for (int endType : {0, 1}) {
        now += 3600; // past the placement's interval
        auto popup = PopupCoinsVideo::create();
        open(popup);
        listen(popup);
        const int32_t coins = data->currentCashAmount();
        // Counted before the press, because the coin that flies is added as a child of the popup.
        const std::size_t children = popup->getChildrenCount();
        press(popup, 1);
        endVideo(endType);
        EXPECT_EQ(data->currentCashAmount(), coins + (endType == 1 ? 2000 : 0)) << endType;
        EXPECT_EQ(popup->getChildrenCount(), children + (endType == 1 ? 1 : 0)) << "one coin flies";
        EXPECT_TRUE(popup->buttonWithId(1)->isDisabled());
        // Gives the coin time to land, which sends the second of the two cash events.
        seconds(1.1);
        EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], endType == 1 ? 2 : 0) << "at the grant and at the landing";
        // Listeners and counts belong to the fixture and outlive this pass's popup. Both are
        // emptied so that the next pass counts from zero through its own listeners.
        listeners.clear();
        events.clear();
        popup->removeFromParent();
    }
}

TEST_F(VideoPopups, FindNowReportsItsAreaAndClosesWhenTheOfferEnds)
{
    // The popup closes itself when its area's flag is off, as the second half shows, so the flag
    // must be on before it opens.
    GameState::sharedState()->videoSpeedUpOffered = {true, true, true, true, true};
    auto popup = PopupWatchVideo::createWithTheme(2);
    open(popup);
    int reportedArea = -1;
    // The area travels as a pointer in the event's user data and is copied out during the call.
    // The lambda holds a reference to a local, so the listener must not fire once this test's body
    // has ended.
    listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        popup->eventName("DROID_WATCHED_VIDEO"), [&](engine::EventCustom* e) { reportedArea = *static_cast<int32_t*>(e->getUserData()); }));
    press(popup, 1);
    endVideo(1);
    EXPECT_EQ(reportedArea, 2);
    EXPECT_TRUE(popup->closing);

    auto waiting = PopupWatchVideo::createWithTheme(2);
    open(waiting);
    // A few frames pass first, so that staying open is shown with the popup's updates running.
    frames(3);
    EXPECT_FALSE(waiting->closing);
    GameState::sharedState()->videoSpeedUpOffered[2] = false;
    frames(1);
    EXPECT_TRUE(waiting->closing) << "closes by itself once the area's offer has ended";
    // Sets every flag back to false. GameState is shared, and offers left on would reach later
    // tests.
    GameState::sharedState()->videoSpeedUpOffered = {};
}

TEST_F(VideoPopups, ATrialIsReportedOnlyForAWatchedVideo)
{
    auto popup = PopupProbationVideo::create(VideoPlacementWeaponTrial);
    open(popup);
    int reports = 0;
    listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(popup->eventName("DROID_WATCHED_VIDEO"), [&] { ++reports; }));
    press(popup, 1);
    // End type 2 counts as unwatched too. Unlike the free coins, the trial keeps its button
    // usable, so the same popup can be tried again.
    endVideo(2);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(popup->closing);
    press(popup, 1);
    endVideo(1);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(popup->closing);
}

TEST_F(VideoPopups, FreePremiumComesFromTheServerAndTheCoinTabFromTheRecord)
{
    FyberHelper::sharedHelper()->limitPerDayCoins = 5;
    auto popup = PopupDiamondVideo::create();
    open(popup);
    // Marks where this test's requests begin, so that grants sent earlier are not found by the
    // search.
    const std::size_t sent = server->count();
    press(popup, 1);
    endVideo(1);
    const std::vector<std::size_t> grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grantAmount(grants[0]), 10);
    EXPECT_EQ(server->body(grants[0])["reward"].string_value(), "freePremium");
    // The server answers 42 though 10 was asked for. The balance must become the answered figure,
    // so a client that added its own 10 would fail here.
    payGrant(grants[0], 42);
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 42);

    // Button ids and tab numbers differ: button 3 leads to tab 2.
    press(popup, 3);
    EXPECT_EQ(popup->currentTab, 2);
    EXPECT_TRUE(popup->coinButton->isVisible());
    EXPECT_FALSE(popup->premiumButton->isVisible());
    EXPECT_TRUE(popup->coinDayText->isVisible());
    press(popup, 3);
    EXPECT_EQ(popup->currentTab, 2) << "the current tab changes nothing";
    const int32_t coins = data->currentCashAmount();
    for (int i = 0; i < 3; ++i) {
        // The clock moves a minute and a frame runs before each press, so the popup can take in
        // the new time first. Button 1 now serves the coin tab.
        now += 60;
        frames(1);
        press(popup, 1);
        endVideo(1);
    }
    EXPECT_EQ(data->currentCashAmount(), coins + 3 * 2000);
    // Three coin videos out of the limit of 5 leave 2. The premium video watched earlier did not
    // use up any of them.
    EXPECT_EQ(FyberHelper::sharedHelper()->getcoinLimit(), 2);
}

} // namespace
