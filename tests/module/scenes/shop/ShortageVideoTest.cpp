// The shortage popup's way out for each shortage, and its coins for a watched video: paid once for a video
// watched to the end, nothing for one closed early, sent to the server with the answer, and offered only while
// the day's views last.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "engine/render/Label.h"
#include "module/data/ProductOrderData.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/ui/BuyButton.h"
#include "module/util/TextContainer.h"
#include "tests/support/FloatingTip.h"
#include "tests/support/SavedSections.h"
#include "tests/support/VideoAnswer.h"

namespace {

// Builds shortage popups with createWithPrice, presses their buttons by id through buttonClicked
// and checks balances, capacity, requests and the popup's own state. A press that costs premium
// currency sends a request to the test server, and nothing is granted until the test answers it by
// its index. A video likewise pays when the test ends it: result 1 counts as watched, result 3 as
// closed early. The tests share the fixture's player data, server and clock, so balances are set
// before a popup is built and counts are compared with values read just before the press.
class ShortageVideoTest : public ShopTest {
protected:
    // Opens a coin shortage priced at 5000. A failed creation is recorded with EXPECT, since
    // gtest's fatal assertions need a void function, and null is returned, so callers assert on
    // the result themselves.
    std::shared_ptr<PopupNotEnoughResources> openShortage()
    {
        auto popup = PopupNotEnoughResources::createWithPrice(5000, 0, false);
        EXPECT_TRUE(popup);
        if (popup)
            open(popup);
        return popup;
    }
};

// The price is always 250 above the cash. At 100 coins for one premium, rounded up, that costs 3,
// so the first two rows sit on either side of the limit: a balance of 3 shows the exchange and 2
// hides it.
TEST_F(ShortageVideoTest, EachShortageOffersItsOwnWayOut)
{
    // No video to offer here: the coin shortage's picture stands centred when the exchange cannot be paid either.
    const int32_t price = data->currentCashAmount() + 250;
    const struct {
        int32_t currency, premium;
        ButtonGraphicTypes look; // 0: no main button
        bool shown, centred;
        std::size_t extra; // nodes beyond those of the plain resource shortage
    } cases[] = {{0, 3, 37, true, false, 0}, {0, 2, 37, false, true, 0}, {1, 0, 0, false, true, 0},
                 {2, 0, 177, true, false, 0}, {4, 0, 177, true, false, 1}};
    // The popup for currency 2 is the yardstick for the node counts: its own row must match it
    // exactly, and currency 4 must have one node more.
    const auto plainShortage = PopupNotEnoughResources::createWithPrice(price, 2, false);
    ASSERT_TRUE(plainShortage);
    const std::size_t plain = plainShortage->backgroundNode->getChildrenCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "currency " << c.currency << ", premium " << c.premium);
        // The balance must be in place before the popup is created, because the button's
        // visibility is checked straight after creation.
        GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(c.premium);
        auto popup = PopupNotEnoughResources::createWithPrice(price, c.currency, false);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->mainButton ? popup->mainButton->lookType : 0, c.look);
        if (popup->mainButton) {
            EXPECT_EQ(popup->mainButton->isVisible(), c.shown) << "the exchange of 3 is paid with a balance of 3";
            ASSERT_TRUE(popup->buttonWithId(PopupNotEnoughResources::kMainButton));
            // A hidden button must be disabled too, so that being out of sight also means it
            // cannot be pressed.
            EXPECT_EQ(popup->buttonWithId(PopupNotEnoughResources::kMainButton)->isDisabled(), !c.shown);
        }
        if (c.currency == 0) {
            ASSERT_TRUE(popup->exchangeButton);
            EXPECT_EQ(popup->exchangeButton->price, 3) << "250 coins lacking: 3 premium";
        }
        // Counts the nodes standing exactly at the centred spot. Two are expected or none, so
        // moving just one of the pair fails the check.
        int centred = 0;
        for (engine::Node* node : popup->backgroundNode->getChildren())
            centred += node->getPosition() == engine::Vec2(0, -30) ? 1 : 0;
        EXPECT_EQ(centred, c.centred ? 2 : 0) << "the glow and the picture";
        // Currencies 0 and 1 have other layouts, so their node counts are not compared with the
        // yardstick.
        if (c.currency != 1 && c.currency != 0) {
            EXPECT_EQ(popup->backgroundNode->getChildrenCount(), plain + c.extra) << "the factory's face on the fourth";
        }
    }
}

// Lacking 100 coins costs 1 premium and a balance of 1 pays it; lacking 101 rounds up to 2, so
// nothing is sent. With nothing lacking there is nothing to exchange, even with 5 in hand. The
// capacity raise costs 12, so 12 sends and 11 does not.
TEST_F(ShortageVideoTest, APaidWayOutIsAskedOnlyWithABalanceOfItsPrice)
{
    // Read once for all rows: no request is answered in this test, so the cash never changes.
    const int32_t cash = data->currentCashAmount();
    const struct {
        int32_t price, currency, premium;
        const char* request; // empty: nothing sent
    } cases[] = {{cash + 100, 0, 1, "account/jewelConsume"}, {cash + 101, 0, 1, ""}, {cash, 0, 5, ""},
                 {0, 9, 12, "product/buy"}, {0, 9, 11, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "currency " << c.currency << ", " << c.price - (c.currency == 0 ? cash : 0)
                                        << " lacking, premium " << c.premium);
        GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(c.premium);
        auto popup = PopupNotEnoughResources::createWithPrice(c.price, c.currency, false);
        ASSERT_TRUE(popup);
        open(popup);
        // Taken after opening, so the difference counts what the press alone sent and would also
        // show a request sent twice.
        const std::size_t from = server->count();
        popup->buttonClicked(c.currency == 0 ? PopupNotEnoughResources::kMainButton : PopupNotEnoughResources::kCapacityForPremium);
        ASSERT_EQ(server->count() - from, *c.request ? 1u : 0u);
        // With no request expected there is no entry at this index to read.
        if (*c.request) {
            EXPECT_EQ(server->path(from), c.request);
        }
    }
}

// Runs the coin exchange and the capacity raise against the same answer. Agreement grants 200 of
// either and shows no tip; refusal grants nothing and shows the tip.
TEST_F(ShortageVideoTest, APaidWayOutDeliversOnlyWhenTheServerAgrees)
{
    const std::optional<std::string> refusal = "Not enough plutonium.";
    for (const bool agreed : {true, false}) {
        SCOPED_TRACE(agreed ? "agreed" : "refused");
        // Set anew on each pass, since the answers of the pass before carry balances of their own.
        GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(50);
        const int32_t cash = data->currentCashAmount();
        const int32_t capacity = data->currentzombieMaxLimit();
        const std::string answer = agreed ? R"({"jewel_nums":48,"cum_consume":2})" : R"({"error":{"code":"1004"},"jewel_nums":50})";
        auto exchange = PopupNotEnoughResources::createWithPrice(data->currentCashAmount() + 200, 0, false);
        ASSERT_TRUE(exchange);
        open(exchange);
        exchange->buttonClicked(PopupNotEnoughResources::kMainButton);
        // The newest request is the one the press has just sent, so the answer must come before
        // anything else is sent.
        server->reply(server->count() - 1, answer);
        EXPECT_EQ(data->currentCashAmount(), cash + (agreed ? 200 : 0)) << "an exchange of 2";
        // A refused exchange stays open, so the player can still choose another way out.
        EXPECT_EQ(exchange->closing, agreed);
        EXPECT_EQ(floatingTip(), agreed ? std::nullopt : refusal) << "the server's own words on a refusal, no tip else";
        // Lets time pass so that the next tip check does not read the tip of this purchase.
        seconds(3);

        // Currency 9 is the storage offer. It takes a price of 0, as it does not depend on a sum
        // lacking.
        auto room = PopupNotEnoughResources::createWithPrice(0, 9, false);
        ASSERT_TRUE(room);
        open(room);
        room->buttonClicked(PopupNotEnoughResources::kCapacityForPremium);
        server->reply(server->count() - 1, answer);
        EXPECT_EQ(data->currentzombieMaxLimit(), capacity + (agreed ? 200 : 0));
        EXPECT_EQ(floatingTip(), agreed ? std::nullopt : refusal);
        seconds(3);
    }
}

// An order is filed before its request leaves and is removed by an answer, even a refusal. A lost
// answer leaves open whether the server charged, so the order has to stay for a later recovery.
TEST_F(ShortageVideoTest, AnExchangeLeavesThePendingListOnAnyAnswerAndStaysWhenTheAnswerIsLost)
{
    struct Case {
        const char* what;
        int answer; // 0 agreed, 1 refused, 2 lost
        std::size_t pending;
    };
    for (const Case c : {Case{"agreed", 0, 0}, Case{"refused", 1, 0}, Case{"lost", 2, 1}}) {
        SCOPED_TRACE(c.what);
        // Starts from an empty list, so that the sizes checked below count this exchange alone.
        data->clearOrderData();
        GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(50);
        auto exchange = PopupNotEnoughResources::createWithPrice(data->currentCashAmount() + 200, 0, false);
        ASSERT_TRUE(exchange);
        open(exchange);
        exchange->buttonClicked(PopupNotEnoughResources::kMainButton);
        ASSERT_EQ(data->pendingOrders().size(), 1u) << "on file before it leaves";
        const std::size_t last = server->count() - 1;
        if (c.answer == 2)
            server->lose(last);
        else
            server->reply(last, c.answer == 0 ? R"({"jewel_nums":48,"cum_consume":2})" : R"({"error":{"code":"1004"},"jewel_nums":50})");
        EXPECT_EQ(data->pendingOrders().size(), c.pending);
    }
}

// The grant is 100 coins for each premium charged, taken from chargedAmount and not from itemId.
// The item stays at 3 throughout, so a grant based on it would give 300 coins even when 0 or 1 was
// charged.
TEST_F(ShortageVideoTest, ARecoveredExchangeGrantsWhatTheServerCharged)
{
    struct Case {
        int32_t charged;
        int32_t coins;
    };
    for (const Case c : {Case{0, 0}, Case{1, 100}, Case{3, 300}}) {
        auto order = std::make_shared<ProductOrderData>();
        order->buttonId = PopupNotEnoughResources::kMainButton;
        order->itemId = 3;
        order->chargedAmount = c.charged;
        const int32_t cash = data->currentCashAmount();
        // Called without a popup, as the grant needs nothing but the order and the player data.
        PopupNotEnoughResources::orderBoughtSucceed(order);
        EXPECT_EQ(data->currentCashAmount(), cash + c.coins) << c.charged << " charged";
    }
}

// Starting two steps below the maximum, one raise ends a step short and the button stays usable.
// Starting one step below, the raise lands exactly on the maximum and the button is disabled.
TEST_F(ShortageVideoTest, TheLastRaiseToTheMostCapacityClosesTheOffer)
{
    // Enough for both raises: even the 38 named in the answers covers another 12, so a low balance
    // cannot be what disables the button.
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(50);
    const int32_t most = GameData::kMostZombieCapacity;
    for (const int32_t before : {most - 2 * PopupNotEnoughResources::kCapacityStep, most - PopupNotEnoughResources::kCapacityStep}) {
        SCOPED_TRACE(testing::Message() << "from " << before);
        data->getGeneralInfo()->zombieCapacity = before;
        // Confirms that the limit is the stored value with nothing added, on which the arithmetic
        // below relies.
        ASSERT_EQ(data->currentzombieMaxLimit(), before);
        auto room = PopupNotEnoughResources::createWithPrice(0, 9, false);
        ASSERT_TRUE(room);
        open(room);
        room->buttonClicked(PopupNotEnoughResources::kCapacityForPremium);
        server->reply(server->count() - 1, R"({"jewel_nums":38,"cum_consume":12})");
        ASSERT_EQ(data->currentzombieMaxLimit(), before + PopupNotEnoughResources::kCapacityStep);
        const auto button = room->buttonWithId(PopupNotEnoughResources::kCapacityForPremium);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->isDisabled(), before + PopupNotEnoughResources::kCapacityStep == most);
    }
}

// The same button is pressed twice: the video closed early leaves the capacity alone and must not
// use up the offer, and the watched one raises it by one step.
TEST_F(ShortageVideoTest, TheStorageVideoRaisesTheCapacityOnlyWhenWatched)
{
    if (!IAPHelper::isShowAd())
        GTEST_SKIP() << "this platform offers no videos";
    // Has to exist before the first press, as it counts the videos shown and lets the test decide
    // how they end.
    support::AnsweredVideos videos;
    const int32_t capacity = data->currentzombieMaxLimit();
    auto room = PopupNotEnoughResources::createWithPrice(0, 9, false);
    ASSERT_TRUE(room && room->buttonWithId(PopupNotEnoughResources::kCapacityForVideo));
    open(room);
    room->buttonClicked(PopupNotEnoughResources::kCapacityForVideo);
    ASSERT_EQ(videos.shown, 1);
    support::AnsweredVideos::end(3);
    EXPECT_EQ(data->currentzombieMaxLimit(), capacity) << "closed early: nothing";
    // Moves the clock on an hour so that no wait between videos can hold back the second press.
    now += 3600;
    room->buttonClicked(PopupNotEnoughResources::kCapacityForVideo);
    ASSERT_EQ(videos.shown, 2);
    support::AnsweredVideos::end(1);
    EXPECT_EQ(data->currentzombieMaxLimit(), capacity + PopupNotEnoughResources::kCapacityStep);
}

// Kinds 1 and 3 lie on either side of the coins' kind 2, so a range check in place of an exact
// match would fail here.
TEST_F(ShortageVideoTest, OnlyCoinsFlyToTheCounter)
{
    auto popup = PopupNotEnoughResources::createWithPrice(data->currentCashAmount() + 200, 0, false);
    ASSERT_TRUE(popup);
    const std::size_t children = popup->getChildrenCount();
    for (const int32_t kind : {1, 3}) {
        popup->couldGatherRes(kind);
        EXPECT_EQ(popup->getChildrenCount(), children) << "kind " << kind;
    }
    popup->couldGatherRes(2);
    EXPECT_EQ(popup->getChildrenCount(), children + 1) << "the coin on its way";
}

// Tests one below the capacity and exactly at it; the count must turn red at equality, not first
// when it is exceeded.
TEST_F(ShortageVideoTest, TheStorageCountTurnsRedOnceTheStorageIsFull)
{
    const int32_t capacity = data->currentzombieMaxLimit();
    for (const int32_t stored : {capacity - 1, capacity}) {
        std::vector<std::shared_ptr<StoredZombiesDataObject>> zombies;
        for (int32_t i = 0; i < stored; ++i) {
            zombies.push_back(std::make_shared<StoredZombiesDataObject>());
            zombies.back()->zombieId = 1;
        }
        // The storage is filled before the popup is created, because the colour is read without
        // any later refresh.
        data->replaceStoredZombiesWithArray(zombies);
        auto popup = PopupNotEnoughResources::createWithPrice(0, 9, false);
        ASSERT_TRUE(popup && popup->capacityText && popup->capacityText->label());
        const engine::Color3B shown = popup->capacityText->label()->getColor();
        // Red alone does not tell the colours apart, since white also has 255 there; the green of
        // 0 does.
        EXPECT_EQ(shown.r == 255 && shown.g == 0, stored == capacity) << stored << " of " << capacity;
    }
}

TEST_F(ShortageVideoTest, ThePlantShortageLeadsToTheFactoryAndTheOthersJustClose)
{
    for (const int32_t currency : {4, 2}) {
        SCOPED_TRACE(testing::Message() << "currency " << currency);
        auto popup = PopupNotEnoughResources::createWithPrice(10, currency, false);
        ASSERT_TRUE(popup);
        open(popup);
        int toFactory = 0;
        // Counts the popup's event for going to the factory. It has to be registered before the
        // press, as the count is checked right after it with no time passing.
        auto listener = QVUtils::addCustomEventListenerCallWithVoid(popup->eventName("ANIMATED_OUT_and_go_to_fac"), [&toFactory] { ++toFactory; });
        popup->buttonClicked(PopupNotEnoughResources::kMainButton);
        EXPECT_EQ(toFactory, currency == 4 ? 1 : 0);
        // The plant shortage leaves by that event and is not marked as closing by the press;
        // currency 2 closes at once.
        EXPECT_EQ(popup->closing, currency != 4);
    }
}

TEST_F(ShortageVideoTest, TheVideosCoinsArePaidOnceForAWatchedVideoAndSentAtOnce)
{
    if (!IAPHelper::isShowAd())
        GTEST_SKIP() << "this platform offers no videos";
    support::AnsweredVideos videos;
    auto popup = openShortage();
    ASSERT_TRUE(popup && popup->buttonWithId(PopupNotEnoughResources::kCoinsForVideo));
    const int32_t coins = data->currentCashAmount();

    popup->buttonClicked(PopupNotEnoughResources::kCoinsForVideo);
    ASSERT_EQ(videos.shown, 1);
    support::AnsweredVideos::end(3);
    EXPECT_EQ(data->currentCashAmount(), coins) << "closed early: nothing";

    // Moves the clock past the wait between two videos; the popup stays the same one, so a video
    // closed early does not spend its offer.
    now += 31;
    // Saved before the paid video, so these sections lack the 2000 coins. After the restart the
    // coins can come only from what was sent to the server from this point on.
    const json11::Json::object sections = support::SavedSections::saveEverySection(*data);
    const std::size_t from = server->count();
    popup->buttonClicked(PopupNotEnoughResources::kCoinsForVideo);
    ASSERT_EQ(videos.shown, 2);
    support::AnsweredVideos::end(1);
    EXPECT_EQ(data->currentCashAmount(), coins + 2000);
    // Ends the same video a second time to prove that a repeated answer pays nothing more.
    support::AnsweredVideos::end(1);
    EXPECT_EQ(data->currentCashAmount(), coins + 2000) << "one answer, one grant";
    EXPECT_TRUE(popup->buttonWithId(PopupNotEnoughResources::kCoinsForVideo)->isDisabled()) << "one video an opening";
    support::SavedSections::restartFromTheServer(*data, *server, sections, from);
    EXPECT_EQ(data->currentCashAmount(), coins + 2000) << "the server holds the coins";
}

// With the limit at 1, the first popup offers a video and its watched end uses up the day's view,
// so the next popup must come without the button.
TEST_F(ShortageVideoTest, TheVideoIsOfferedWhileTheDaysViewsLast)
{
    if (!IAPHelper::isShowAd())
        GTEST_SKIP() << "this platform offers no videos";
    support::AnsweredVideos videos;
    const auto fyber = FyberHelper::sharedHelper();
    // The helper is shared between tests, so its limit is kept here and put back at the end.
    const int32_t limit = fyber->limitPerDayCoins;
    fyber->limitPerDayCoins = 1;
    auto below = openShortage();
    ASSERT_TRUE(below && below->buttonWithId(PopupNotEnoughResources::kCoinsForVideo)) << "no view yet: offered";
    below->buttonClicked(PopupNotEnoughResources::kCoinsForVideo);
    ASSERT_EQ(videos.shown, 1);
    support::AnsweredVideos::end(1);
    below->removeFromParent();
    // With the wait between videos over, the spent daily view is the one reason left for the
    // missing button.
    now += 31;
    auto at = openShortage();
    ASSERT_TRUE(at);
    EXPECT_FALSE(at->buttonWithId(PopupNotEnoughResources::kCoinsForVideo)) << "the day's one view spent: not offered";
    const int32_t coins = data->currentCashAmount();
    // Presses the id although the button is absent: the handler must refuse by itself, showing no
    // video and paying nothing.
    at->buttonClicked(PopupNotEnoughResources::kCoinsForVideo);
    EXPECT_EQ(videos.shown, 1);
    EXPECT_EQ(data->currentCashAmount(), coins);
    fyber->limitPerDayCoins = limit;
}

} // namespace
