/*
 * Drives the HUD through pickups of coins, plutonium, parts and challenge points, and checks when
 * each amount becomes visible compared with when it is stored. The tests step simulated time to
 * just before and just after a landing, so their waits depend on the flight times. Balances live
 * in shared data objects, which is why expectations are built from a value read at the start and
 * not from fixed numbers. Flying nodes are held by shared pointers here, so their parent and final
 * position can still be read after the HUD drops them.
 */
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/hunt/controls/CoinCollectIndicator.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/net/GameDataNew.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/ui/GameplayProgressBar.h"
#include "tests/module/hunt/controls/ControlsFixture.h"

#include <algorithm>

using engine::Vec2;

// Adds readers for the text on the two currency counters. Comparing that text with the stored
// balance is what lets a test see an amount that is credited but not yet shown, or still rolling.
class CollectingTest : public ControlsTest {
protected:
    /// What the cash counter's label shows.
    std::string cashShown() const { return controls->currencyIndicator->counters[CurrencyIndicator::kCash].label->getString(); }
    std::string premiumShown() const
    {
        return controls->currencyIndicator->counters[CurrencyIndicator::kPremium].label->getString();
    }
    static std::string number(int value) { return std::to_string(value); }
};

// Follows 5 + 7 = 12 coins from pickup to counter. The checks at 0.45 s and 0.55 s bracket the
// landing; the last one, 0.45 s later, lies past the 0.4 s roll.
TEST_F(CollectingTest, CoinsFlyToTheCashCounterWhichShowsThemOnlyWhenTheyArriveAndRollsThemUp)
{
    Controls& hud = build();
    const auto data = GameData::sharedData();
    const int before = data->currentCashAmount();
    auto coins = CoinCollectIndicator::create();
    scene->addChild(coins.get());
    coins->setPosition(Vec2(300, 200));
    coins->addCoinWithNumber(5);
    ASSERT_TRUE(coins->coinHolder) << "the first coin starts the spinning coin";
    const auto holder = coins->coinHolder;
    coins->addCoinWithNumber(7);
    EXPECT_EQ(coins->coinHolder, holder) << "later coins only add to the total";
    EXPECT_EQ(coins->coinTotal, 12);
    // The total is already 12 here, but the label is read only after some frames have been
    // stepped.
    frames(12);
    EXPECT_EQ(coins->totalLabel->getString(), "12");

    hud.coinsCollected(coins);
    EXPECT_EQ(coins->getParent(), &hud) << "taken into the HUD at the same screen point";
    EXPECT_EQ(coins->getPosition(), Vec2(300, 200));
    seconds(0.45f);
    EXPECT_EQ(data->currentCashAmount(), before) << "credited on arrival, not at pickup";
    EXPECT_EQ(cashShown(), number(before));
    seconds(0.1f);
    EXPECT_EQ(data->currentCashAmount(), before + 12);
    EXPECT_EQ(coins->getParent(), nullptr);
    // Read in the middle of the roll, so only a range can be checked: at least the old balance,
    // and still short of the new one.
    const int rolling = std::stoi(cashShown());
    EXPECT_GE(rolling, before);
    EXPECT_LT(rolling, before + 12) << "the counter rolls up over 0.4 s";
    // The label is tinted while it rolls and must be white again once the final number stands.
    EXPECT_EQ(hud.currencyIndicator->counters[CurrencyIndicator::kCash].label->getColor(), (engine::Color3B{255, 210, 0}));
    seconds(0.45f);
    EXPECT_EQ(cashShown(), number(before + 12));
    EXPECT_EQ(hud.currencyIndicator->counters[CurrencyIndicator::kCash].label->getColor(), (engine::Color3B{255, 255, 255}));
}

// Three pieces queue 0.1 s apart and fly 0.5 s each, so they land at about 0.6, 0.7 and 0.8 s. The
// first wait ends between the first and second landing, the second wait after the third.
TEST_F(CollectingTest, PlutoniumIsHeldBackUntilEachPieceArrivesAndPickupsLeaveATenthApart)
{
    Controls& hud = build();
    const auto account = GameDataNew::sharedData();
    const int before = account->currentPremiumCurrencyAmount();
    std::vector<std::shared_ptr<engine::Sprite>> pieces;
    for (int i = 0; i < 3; ++i) {
        auto piece = QVUtils::createSprite("plutonium_item.png");
        scene->addChild(piece.get());
        pieces.push_back(piece);
        // What the level does at pickup: the account is credited at once, the counter holds the unit back.
        account->updateCurrentPremiumCurrencyAmount(account->currentPremiumCurrencyAmount() + 1);
        // Must match the credit above: the balance grows by 3 and 3 are held back, so the counter
        // still shows the starting amount.
        hud.addDelayedPremiumCurrency(1);
        hud.plutoniumCollected(piece);
    }
    hud.addDelayedPremiumCurrency(0);
    hud.addDelayedPremiumCurrency(-4);
    EXPECT_EQ(hud.currencyIndicator->delayedPremiumAmount(), 3) << "0 and below change nothing";
    EXPECT_FLOAT_EQ(hud.plutoniumCollectDelay, 0.3f);
    frames(1);
    // Refreshes the text explicitly, so the check below sees the held-back amount and not an older
    // label.
    hud.currencyIndicator->updateCurrencyLabels();
    EXPECT_EQ(premiumShown(), number(before)) << "the three are held back";
    seconds(0.62f);
    EXPECT_EQ(pieces[0]->getParent(), nullptr) << "the first leaves at 0.1 s and lands 0.5 s later";
    EXPECT_NE(pieces[1]->getParent(), nullptr);
    EXPECT_EQ(premiumShown(), number(before + 1)) << "released as it lands";
    seconds(0.25f);
    EXPECT_EQ(hud.currencyIndicator->delayedPremiumAmount(), 0);
    EXPECT_EQ(premiumShown(), number(before + 3));
    EXPECT_FLOAT_EQ(hud.plutoniumCollectDelay, 0.0f) << "the queue delay runs down, not below 0";
    // Releases 5 with nothing held back, which must leave 0 and not -5.
    hud.applyDelayedPremiumCurrency(5);
    EXPECT_EQ(hud.currencyIndicator->delayedPremiumAmount(), 0) << "never below 0";
}

// Checks the end point of both flights, not just that the nodes disappear.
TEST_F(CollectingTest, CoinsAndPlutoniumReachTheirCornerBeforeTheyAreRemoved)
{
    Controls& hud = build();
    auto coins = CoinCollectIndicator::create();
    scene->addChild(coins.get());
    coins->setPosition(Vec2(300, 200));
    coins->addCoinWithNumber(5);
    auto piece = QVUtils::createSprite("plutonium_item.png");
    scene->addChild(piece.get());
    piece->setPosition(Vec2(500, 120));
    hud.addDelayedPremiumCurrency(1);
    hud.plutoniumCollected(piece);
    hud.coinsCollected(coins);
    // Removed in the frame the flight ends, at its end: a removal stepped first left them a step short.
    struct Flight {
        const char* what;
        engine::Node* node;
        Vec2 corner;
    };
    // The two targets share the same x, 80 in from the right edge, but plutonium ends 40 lower
    // than coins. Raw pointers are enough because coins and piece outlive the list.
    const std::vector<Flight> flights{{"coins", coins.get(), Vec2(hud.screenSize.width - 80, hud.screenSize.height - 60)},
                                      {"plutonium", piece.get(), Vec2(hud.screenSize.width - 80, hud.screenSize.height - 100)}};
    // Long enough for both: plutonium needs about 0.6 s including its queue delay, coins a little
    // over half a second at most.
    seconds(1.0f);
    for (const Flight& flight : flights) {
        EXPECT_EQ(flight.node->getParent(), nullptr) << flight.what;
        EXPECT_NEAR(flight.node->getPositionX(), flight.corner.x, 0.01f) << flight.what;
        EXPECT_NEAR(flight.node->getPositionY(), flight.corner.y, 0.01f) << flight.what;
    }
}

// Covers the limits on both counters. Held-back cash is itself capped at the balance, while for
// premium the test only requires that the shown number stops at 0.
TEST_F(CollectingTest, AHeldBackAmountNeverShowsBelowZeroOrPastTheBalance)
{
    Controls& hud = build();
    CurrencyIndicator& counters = *hud.currencyIndicator;
    const int cash = GameData::sharedData()->currentCashAmount();
    // With an empty balance the cap would be 0 too, and the checks below could not tell a capped
    // amount from one that was ignored.
    ASSERT_GT(cash, 0);
    counters.addDelayedCash(-30);
    EXPECT_EQ(counters.currentDelayedCashAmount(), 0) << "a negative amount holds nothing back";
    counters.addDelayedCash(cash + 500);
    counters.updateCurrencyLabels();
    EXPECT_EQ(counters.currentDelayedCashAmount(), cash) << "at most the whole balance";
    EXPECT_EQ(cashShown(), "0");
    // Releasing more than is held back must show exactly the balance, not 1000 above it; no label
    // refresh is called here, so the release has to update the text itself.
    counters.applyDelayedCash(cash + 1000);
    EXPECT_EQ(cashShown(), number(cash));
    counters.addDelayedPremiumCurrency(1000);
    counters.updateCurrencyLabels();
    EXPECT_EQ(premiumShown(), "0") << "more held back than stored shows nothing, not a negative number";
}

// Collects a resource and then a machine part while the first sound is still pending, then follows
// the clean-up of everything the two pickups added to the HUD.
TEST_F(CollectingTest, PartsFlyWithTheirNumberAndTwoWithinASecondPlayOneSound)
{
    Controls& hud = build();
    auto resource = QVUtils::createSprite("resPowerIcon.png");
    scene->addChild(resource.get());
    auto info = PickableItemsInfo::createWithPickableNet();
    info->partAmount = 3;
    // Taken before the first pickup, as the baseline for both the growth check and the final check
    // that nothing is left behind.
    const std::size_t childrenBefore = hud.getChildrenCount();
    hud.resourceCollected(Vec2(400, 200), info, resource);
    frames(7);
    EXPECT_EQ(resource->getParent(), &hud);
    EXPECT_FLOAT_EQ(resource->getScale(), 0.6f);
    // The pending sound is visible as a scheduled callback under this key; it must be gone about
    // 1.6 s later.
    EXPECT_TRUE(hud.isScheduled("delayed_play_squeezer_part_sound"));
    hud.machinePartCollectedAtPosition(Vec2(500, 200), 14, 2);
    EXPECT_GE(hud.getChildrenCount(), childrenBefore + 3) << "the resource, its +3 and the part group";
    seconds(0.6f);
    EXPECT_EQ(resource->getParent(), nullptr) << "the resource vanishes at the corner";
    EXPECT_NEAR(resource->getPositionX(), hud.screenSize.width - 80, 0.01f) << "its flight's last step before the removal";
    EXPECT_NEAR(resource->getPositionY(), hud.screenSize.height - 100, 0.01f);
    seconds(1.0f);
    EXPECT_FALSE(hud.isScheduled("delayed_play_squeezer_part_sound"));
    seconds(2.5f);
    EXPECT_EQ(hud.getChildrenCount(), childrenBefore) << "labels and the part group remove themselves";
}

// Runs three pointers against one challenge, so the cases build on each other and their order
// matters: 9 - 7 = 2, then 2 - 1 = 1, then 1 - 5 stops at 0 instead of -4.
TEST_F(CollectingTest, AChallengePointerLowersThePendingScoreWhenItLands)
{
    Controls& hud = build();
    auto challenge = std::make_shared<GameDataForChallengeItem>();
    challenge->init();
    challenge->status = 4;
    challenge->target = 20;
    challenge->score = 9;
    challenge->points = 9;
    hud.currentChallenge = challenge;
    struct Case {
        int carried;
        int pendingAfter;
    };
    for (const Case& c : {Case{7, 2}, Case{1, 1}, Case{5, 0}}) {
        auto pointer = ChallengeIndicator::createWithType(true);
        pointer->pointCount = c.carried;
        scene->addChild(pointer.get());
        pointer->setPosition(Vec2(300, 300));
        // The pointer is only queued here; the HUD picks it up, reparents it and empties the queue
        // during the next frame.
        FrontGraphicsHolder::sharedHolder()->addChallengeIndicatorForHud(pointer);
        frames(1);
        EXPECT_EQ(pointer->getParent(), &hud) << "the HUD takes the queued pointer";
        EXPECT_TRUE(FrontGraphicsHolder::sharedHolder()->hudChallengeIndicators.empty());
        const int before = challenge->points;
        // This wait and the next bracket the landing, between 0.8 s and 0.95 s after the pickup
        // frame.
        seconds(0.8f);
        EXPECT_EQ(challenge->points, before) << "not before it lands";
        seconds(0.15f);
        EXPECT_EQ(challenge->points, c.pendingAfter) << c.carried << " points landing";
        EXPECT_EQ(pointer->getParent(), nullptr);
        if (hud.challengePanel) {
            // Removed where the flight ends, on the challenge bar.
            const Vec2 bar = hud.challengePanel->getPosition() +
                             (hud.challengeProgressBar ? hud.challengeProgressBar->getPosition() : Vec2(0, 0));
            EXPECT_NEAR(pointer->getPositionX(), bar.x, 0.01f);
            EXPECT_NEAR(pointer->getPositionY(), bar.y, 0.01f);
        }
    }
    // With the challenge cleared, the landing handler is called directly and no time is stepped,
    // so the pointer must be removed within the call itself.
    hud.currentChallenge.reset();
    auto stray = ChallengeIndicator::createWithType(true);
    hud.addChild(stray.get());
    hud.addChallengePointWithIndicator(stray);
    EXPECT_EQ(stray->getParent(), nullptr) << "no challenge: the pointer just goes";
}
