// The buoy and reward-received popups, the online-time rewards and the level packages: claims in turn, their
// countdowns and levels, doubling by video, and premium parts that the server must pay before a claim stands.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "module/data/GameDataRecords.h"
#include "module/popups/rewards/PopupBuoy.h"
#include "module/popups/rewards/PopupNewLvPackage.h"
#include "module/popups/rewards/PopupOnline.h"
#include "tests/support/SavedSections.h"

#include <numeric>

namespace {

// Each test presses the popup's own buttons and reads the outcome from the player's misc data, the
// coins and the requests the server recorded. Premium claims follow one path: note the request
// count, press, collect the "titan/zeus" requests made since, then refuse or pay one by its index
// and check what moved.
class ClaimPopups : public RewardPopupTest {
protected:
    GameDataForMiscData& misc() { return *data->getMiscData(); }
    /// The player data's per-frame step after a second of wall clock.
    void playSeconds(int n)
    {
        // The update gets a delta of 0, so the countdown can only move by the clock in now. A step
        // of slightly over one second keeps rounding in the floating-point clock from leaving a
        // step just short of a whole second.
        for (int i = 0; i < n; ++i) {
            now += 1.01;
            data->update(0);
        }
    }
    /// The player's record is saved, dropped and read back, as at the next start.
    void restart()
    {
        // The sections must be gathered before the reset, which replaces the progress with default
        // data; saved afterwards they would hold only the defaults.
        const json11::Json::object sections = support::SavedSections::saveEverySection(*data);
        data->resetCurrentGameProgressWithDefaultData();
        data->updateGameProgressWithDictionary(sections);
    }
    int resources() const
    {
        // The four amounts are summed because the second online row's kind is not fixed by the
        // test: a larger sum proves a payment whichever resource it went to.
        return data->currentMachinePart1Amount() + data->currentMachinePart2Amount() + data->currentMachinePart3Amount()
               + data->currentMachinekSmelting();
    }
};

// --- Online-time rewards ---

TEST_F(ClaimPopups, OnlineRewardsAreClaimableInTurnAfterTheirCountdowns)
{
    // The comma operator runs the load first and then yields the list, so the rows are never read
    // before their table is filled.
    const rewards::RewardList& rows = (PopupOnline::loadBuoydata(), PopupOnline::onlineRows());
    ASSERT_GE(rows.size(), 3u);
    ASSERT_EQ(misc().onlineRewardIndex, 0);
    ASSERT_EQ(misc().onlineCountdown, 0) << "a new player's first reward is ready at once";
    auto popup = PopupOnline::create();
    open(popup);
    const int32_t coins = data->currentCashAmount();
    press(popup, PopupOnline::kClaimButtonId);
    EXPECT_EQ(data->currentCashAmount(), coins + rows[0]->num);
    EXPECT_EQ(misc().onlineRewardIndex, 1);
    // The row's limit is in minutes and the countdown in seconds: a limit of 5 starts a countdown
    // of 300.
    EXPECT_EQ(misc().onlineCountdown, rows[1]->limit * 60) << "the next row's limit starts its countdown";

    press(popup, PopupOnline::kClaimButtonId);
    EXPECT_EQ(misc().onlineRewardIndex, 1) << "not claimable while the countdown runs";

    // Half of limit * 60 is a whole number for every limit, so the two halves played before and
    // after the restart add up to exactly the full countdown.
    playSeconds(rows[1]->limit * 60 / 2);
    restart();
    EXPECT_EQ(misc().onlineRewardIndex, 1);
    EXPECT_EQ(misc().onlineCountdown, rows[1]->limit * 60 / 2) << "the countdown survives the restart";
    playSeconds(rows[1]->limit * 60 / 2);
    // The bound is below 1, not equal to 0, so the test does not depend on how the countdown comes
    // to rest at its end.
    EXPECT_LT(misc().onlineCountdown, 1);
    const int32_t before = resources();
    press(popup, PopupOnline::kClaimButtonId);
    EXPECT_EQ(misc().onlineRewardIndex, 2);
    EXPECT_GT(resources(), before);
    EXPECT_EQ(misc().onlineCountdown, rows[2]->limit * 60);
}

// A game killed just after a claim starts again from what the server holds: the reward and the step to the
// next row, doubled by a video or not, so the row is never offered twice.
TEST_F(ClaimPopups, AnOnlineClaimReachesTheServerAsItIsMade)
{
    const rewards::RewardList& rows = (PopupOnline::loadBuoydata(), PopupOnline::onlineRows());
    ASSERT_GE(rows.size(), 1u);
    ASSERT_EQ(rows[0]->type, 6) << "the first row pays coins";
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "doubled" : "plain");
        // Both passes must start on the first row with no countdown; without this the doubled pass
        // would begin on the row the plain pass had moved to.
        misc().onlineRewardIndex = 0;
        misc().onlineCountdown = 0;
        auto popup = PopupOnline::create();
        open(popup);
        if (doubled) {
            press(popup, PopupOnline::kDoubleButtonId);
            endVideo(1);
            ASSERT_TRUE(popup->doubled);
        }
        // Read after the video has ended, so the difference measured below comes from the claim
        // alone.
        const int32_t coins = data->currentCashAmount();
        // The record and the request count are taken just before the press. The restart is given
        // this older record and the point from which requests count, so the claim can be found
        // again only in what was sent to the server.
        const json11::Json::object before = support::SavedSections::saveEverySection(*data);
        const std::size_t from = server->count();
        press(popup, PopupOnline::kClaimButtonId);
        const int32_t paid = rows[0]->num * (doubled ? 2 : 1);
        ASSERT_EQ(data->currentCashAmount(), coins + paid);
        restartFromTheServer(before, from);
        EXPECT_EQ(data->currentCashAmount(), coins + paid);
        EXPECT_EQ(misc().onlineRewardIndex, 1);
        popup->removeFromParent();
    }
}

TEST_F(ClaimPopups, ADoubledPremiumRowIsClaimedOnlyWhenTheServerPays)
{
    const rewards::RewardList& rows = (PopupOnline::loadBuoydata(), PopupOnline::onlineRows());
    int32_t premiumRow = -1;
    // The last row of type 9 wins if there are several, and -1 means there is none. That is
    // checked before the value is cast to an unsigned index, where -1 would become a huge number.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->type == 9)
            premiumRow = static_cast<int32_t>(i);
    ASSERT_GE(premiumRow, 0);
    misc().onlineRewardIndex = premiumRow;
    misc().onlineCountdown = 0;
    auto popup = PopupOnline::create();
    open(popup);
    press(popup, PopupOnline::kDoubleButtonId);
    ASSERT_EQ(videosShown, 1);
    endVideo(1);
    EXPECT_TRUE(popup->doubled);

    // This mark stays the same for the whole test, so the list of grants grows from one to two
    // when the claim is tried again, and the second try is found at index 1.
    const std::size_t sent = server->count();
    press(popup, PopupOnline::kClaimButtonId);
    std::vector<std::size_t> grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grantAmount(grants[0]), rows[static_cast<std::size_t>(premiumRow)]->num * 2);
    EXPECT_EQ(server->body(grants[0])["reward"].string_value(), "online");
    EXPECT_EQ(misc().onlineRewardIndex, premiumRow) << "nothing moves before the server answers";
    // This press comes while the first grant is still unanswered. It must send nothing, or the
    // same row could be paid twice.
    press(popup, PopupOnline::kClaimButtonId);
    EXPECT_EQ(requestsOf("titan/zeus", sent).size(), 1u) << "one claim at a time";

    refuseGrant(grants[0]);
    EXPECT_EQ(misc().onlineRewardIndex, premiumRow) << "a refused grant does not advance the claim";
    EXPECT_TRUE(popup->doubled) << "the doubling is kept for the next try";
    press(popup, PopupOnline::kClaimButtonId);
    grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 2u);
    // The balance expected below is the 120 given with this answer, not the old balance plus the
    // grant: the popup's claim takes over the figure the server reports.
    payGrant(grants[1], 120);
    EXPECT_EQ(misc().onlineRewardIndex, premiumRow + 1);
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 120);
    EXPECT_FALSE(popup->doubled);
}

TEST_F(ClaimPopups, TheLastOnlineRewardHidesTheButtons)
{
    const rewards::RewardList& rows = (PopupOnline::loadBuoydata(), PopupOnline::onlineRows());
    // A last row of type 9 would wait for the server after the press, and the index would not yet
    // have moved when the checks below run.
    ASSERT_NE(rows.back()->type, 9);
    misc().onlineRewardIndex = static_cast<int32_t>(rows.size()) - 1;
    misc().onlineCountdown = 0;
    auto popup = PopupOnline::create();
    open(popup);
    press(popup, PopupOnline::kClaimButtonId);
    // With 5 rows the claim starts at index 4 and moves it to 5, one past the end. Such an index
    // means nothing is left, and it must not be used to look up a row.
    EXPECT_FALSE(PopupOnline::checkOnline());
    EXPECT_FALSE(popup->claimButton->isVisible());
    auto empty = PopupOnline::create();
    ASSERT_TRUE(empty) << "opened with nothing left it shows only its text";
    // The popup is created successfully but its claim button is null in this state, so code that
    // touches the button has to check it first.
    EXPECT_FALSE(empty->claimButton);
}

// --- Level packages ---

std::shared_ptr<PopupNewLvPackage> makePackagePopup()
{
    return qv_engine_allocator<PopupNewLvPackage>::allocWith([](PopupNewLvPackage& popup) { return popup.init(); });
}

TEST_F(ClaimPopups, LevelPackagesAreClaimedOnceInOrder)
{
    ASSERT_EQ(misc().newLevelPackageStep, 1) << "a new player's first package is number 1";
    const rewards::LevelPackagePtr first = PopupNewLvPackage::GetData(1);
    ASSERT_TRUE(first);
    // Tests the edge of the level check: if the package requires level 5, level 4 is still locked,
    // and level 5 opens it further down.
    data->setPlayerLevel(first->requireLv - 1);
    auto popup = makePackagePopup();
    open(popup);
    int changes = 0;
    auto changed = QVUtils::addCustomEventListenerCallWithVoid(PopupNewLvPackage::kChangedEvent, [&] { ++changes; });
    const std::size_t sent = server->count();
    press(popup, PopupNewLvPackage::kClaimButtonId);
    EXPECT_TRUE(requestsOf("titan/zeus", sent).empty()) << "locked below its level";
    EXPECT_EQ(misc().newLevelPackageStep, 1);

    data->setPlayerLevel(first->requireLv);
    // The level was set straight on the player data while the popup was already open and locked,
    // so the popup is made to look at it again before the next press.
    popup->updateUI();
    const int32_t coins = data->currentCashAmount();
    press(popup, PopupNewLvPackage::kClaimButtonId);
    std::vector<std::size_t> grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(server->body(grants[0])["reward"].string_value(), "levelPackage");
    EXPECT_EQ(data->currentCashAmount(), coins) << "nothing is granted before the premium part is paid";
    refuseGrant(grants[0]);
    EXPECT_EQ(misc().newLevelPackageStep, 1) << "a refused grant does not advance the claim";
    EXPECT_EQ(data->currentCashAmount(), coins);

    // The refusal must leave the package claimable, so this press sends a second grant request
    // without the popup being reopened.
    press(popup, PopupNewLvPackage::kClaimButtonId);
    grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 2u);
    payGrant(grants[1]);
    EXPECT_EQ(misc().newLevelPackageStep, 2);
    // The 500 coins arrive only with the paid grant. A single amount also shows that the refused
    // first try left nothing behind to be added later.
    EXPECT_EQ(data->currentCashAmount(), coins + 500);
    // A lower bound, since the count runs over the locked press, the refusal and the paid claim,
    // and the test does not fix which of them raise the event.
    EXPECT_GE(changes, 2);
    press(popup, PopupNewLvPackage::kClaimButtonId);
    EXPECT_EQ(misc().newLevelPackageStep, 2) << "package 2 needs its own level";
}

TEST_F(ClaimPopups, ADoubledPackageGrantsTwiceAndAsksTheServerForTwice)
{
    const rewards::LevelPackagePtr first = PopupNewLvPackage::GetData(1);
    data->setPlayerLevel(first->requireLv);
    auto popup = makePackagePopup();
    open(popup);
    press(popup, PopupNewLvPackage::kDoubleButtonId);
    endVideo(1);
    const int32_t coins = data->currentCashAmount();
    const std::size_t sent = server->count();
    press(popup, PopupNewLvPackage::kClaimButtonId);
    const std::vector<std::size_t> grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 1u);
    // Twice the package's premium part of 10. The coins double along with it, from 500 to 1000,
    // but are added only once the grant is paid.
    EXPECT_EQ(grantAmount(grants[0]), 20);
    payGrant(grants[0]);
    EXPECT_EQ(data->currentCashAmount(), coins + 1000);
    EXPECT_FALSE(popup->doubled);
}

TEST_F(ClaimPopups, APackageOfThreeGrantsAllAndTheSequenceEndsAtItsGap)
{
    rewards::LevelPackagePtr three;
    int32_t number = 1;
    // GetData gives null for the first number without a package, which ends the loop. With
    // packages 1 to 8 it stops at number 9, so last is 8. If several packages hold three rewards,
    // the last of them is kept.
    for (; PopupNewLvPackage::GetData(number); ++number)
        if (PopupNewLvPackage::GetData(number)->reward.size() == 3)
            three = PopupNewLvPackage::GetData(number);
    ASSERT_TRUE(three);
    const int32_t last = number - 1;
    misc().newLevelPackageStep = three->ID;
    data->setPlayerLevel(100);
    auto popup = makePackagePopup();
    open(popup);
    const int32_t coins = data->currentCashAmount();
    const std::size_t children = popup->getChildrenCount();
    const std::size_t sent = server->count();
    press(popup, PopupNewLvPackage::kClaimButtonId);
    // A loop instead of a fixed count, because the package found may have no premium part; then no
    // request is made and the claim has to complete on its own.
    for (std::size_t grant : requestsOf("titan/zeus", sent))
        payGrant(grant);
    EXPECT_EQ(popup->getChildrenCount(), children + 3) << "three pictures fly";
    EXPECT_GT(data->currentCashAmount(), coins);
    EXPECT_EQ(misc().newLevelPackageStep, three->ID + 1);

    // The step is placed one past the last package, where nextPackage gives null.
    // nextPackageClaimable must cope with that null and answer false.
    misc().newLevelPackageStep = last + 1;
    EXPECT_FALSE(PopupNewLvPackage::nextPackage()) << "no package after the last number";
    EXPECT_FALSE(PopupNewLvPackage::nextPackageClaimable());
}

// --- Buoy and reward received ---

TEST_F(ClaimPopups, TheBuoyDrawsOnlyForAWatchedVideo)
{
    auto buoy = PopupBuoy::create();
    open(buoy);
    listen(buoy);
    press(buoy, PopupBuoy::kWatchButtonId);
    // Ending with 0 leaves the video unwatched. The buoy has to stay open and accept another
    // press, which is then ended with 1.
    endVideo(0);
    EXPECT_FALSE(buoy->videoWatched);
    EXPECT_EQ(events["START_ANIMATING_OUT"], 0);
    press(buoy, PopupBuoy::kWatchButtonId);
    endVideo(1);
    EXPECT_TRUE(buoy->videoWatched);
    EXPECT_EQ(events["START_ANIMATING_OUT"], 1);
    EXPECT_EQ(FyberHelper::sharedHelper()->viewsToday(VideoPlacementExploration), 2) << "each started video counts";
}

TEST_F(ClaimPopups, TheBuoyRowPaysByItsRowIdAtThePlayerLevel)
{
    PopupBuoy::loadBuoydata();
    const rewards::RewardList& rows = PopupBuoy::buoyTable().entries;
    data->setPlayerLevel(10);
    struct Case {
        int32_t rowId;
        int32_t expected;
    };
    // At level 10 rows 1, 3 and 4 pay 150 and rows 5, 7 and 8 pay 300 whatever their table amount
    // says. The -1 marks a row that pays the table's own amount, as row 9 does.
    for (const Case& c : {Case{1, 150}, Case{3, 150}, Case{4, 150}, Case{5, 300}, Case{7, 300}, Case{8, 300}, Case{9, -1}}) {
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row->entryId == c.rowId; });
        ASSERT_NE(found, rows.end()) << c.rowId;
        // Copied before the popup exists, so a popup that wrote its amount into the shared row
        // would not change the figure it is compared with.
        const int32_t tableAmount = (*found)->num;
        // getindex is the position in the list, not the row id, and PopupGet takes its row from
        // it. It must therefore be set before create is called.
        PopupBuoy::getindex = static_cast<int>(found - rows.begin());
        auto get = PopupGet::create();
        ASSERT_TRUE(get);
        EXPECT_EQ(get->reward->num, c.expected < 0 ? tableAmount : c.expected) << "row " << c.rowId;
    }
}

TEST_F(ClaimPopups, ARefusedPremiumBuoyRewardCanBeClaimedAgain)
{
    PopupBuoy::loadBuoydata();
    const rewards::RewardList& rows = PopupBuoy::buoyTable().entries;
    const auto premium = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row->type == 9; });
    ASSERT_NE(premium, rows.end());
    PopupBuoy::getindex = static_cast<int>(premium - rows.begin());
    auto get = PopupGet::create();
    open(get);
    const std::size_t sent = server->count();
    press(get, PopupGet::kClaimButtonId);
    press(get, PopupGet::kClaimButtonId);
    std::vector<std::size_t> grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 1u) << "claimed once";
    EXPECT_EQ(server->body(grants[0])["reward"].string_value(), "buoy");
    refuseGrant(grants[0]);
    // The refusal has to enable the button again, or the reward would be lost. After a paid grant
    // it stays disabled, so the same reward cannot be claimed a second time.
    EXPECT_FALSE(get->buttonWithId(PopupGet::kClaimButtonId)->isDisabled());
    press(get, PopupGet::kClaimButtonId);
    grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 2u);
    payGrant(grants[1]);
    EXPECT_TRUE(get->buttonWithId(PopupGet::kClaimButtonId)->isDisabled());
}

} // namespace
