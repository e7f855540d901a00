// The shortage popup's way out for each shortage, and its coins for a watched video: paid once for a video
// watched to the end, nothing for one closed early, sent to the server with the answer, and offered only while
// the day's views last.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/ui/BuyButton.h"
#include "tests/support/SavedSections.h"
#include "tests/support/VideoAnswer.h"

namespace {

class ShortageVideoTest : public ShopTest {
protected:
    std::shared_ptr<PopupNotEnoughResources> openShortage()
    {
        auto popup = PopupNotEnoughResources::createWithPrice(5000, 0, false);
        EXPECT_TRUE(popup);
        if (popup)
            open(popup);
        return popup;
    }
};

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
    const auto plainShortage = PopupNotEnoughResources::createWithPrice(price, 2, false);
    ASSERT_TRUE(plainShortage);
    const std::size_t plain = plainShortage->backgroundNode->getChildrenCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "currency " << c.currency << ", premium " << c.premium);
        GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(c.premium);
        auto popup = PopupNotEnoughResources::createWithPrice(price, c.currency, false);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->mainButton ? popup->mainButton->lookType : 0, c.look);
        if (popup->mainButton) {
            EXPECT_EQ(popup->mainButton->isVisible(), c.shown) << "the exchange of 3 is paid with a balance of 3";
            ASSERT_TRUE(popup->buttonWithId(PopupNotEnoughResources::kMainButton));
            EXPECT_EQ(popup->buttonWithId(PopupNotEnoughResources::kMainButton)->isDisabled(), !c.shown);
        }
        if (c.currency == 0) {
            ASSERT_TRUE(popup->exchangeButton);
            EXPECT_EQ(popup->exchangeButton->price, 3) << "250 coins lacking: 3 premium";
        }
        int centred = 0;
        for (engine::Node* node : popup->backgroundNode->getChildren())
            centred += node->getPosition() == engine::Vec2(0, -30) ? 1 : 0;
        EXPECT_EQ(centred, c.centred ? 2 : 0) << "the glow and the picture";
        if (c.currency != 1 && c.currency != 0) {
            EXPECT_EQ(popup->backgroundNode->getChildrenCount(), plain + c.extra) << "the factory's face on the fourth";
        }
    }
}

TEST_F(ShortageVideoTest, APaidWayOutIsAskedOnlyWithABalanceOfItsPrice)
{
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
        const std::size_t from = server->count();
        popup->buttonClicked(c.currency == 0 ? PopupNotEnoughResources::kMainButton : PopupNotEnoughResources::kCapacityForPremium);
        ASSERT_EQ(server->count() - from, *c.request ? 1u : 0u);
        if (*c.request) {
            EXPECT_EQ(server->path(from), c.request);
        }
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
        auto listener = QVUtils::addCustomEventListenerCallWithVoid(popup->eventName("ANIMATED_OUT_and_go_to_fac"), [&toFactory] { ++toFactory; });
        popup->buttonClicked(PopupNotEnoughResources::kMainButton);
        EXPECT_EQ(toFactory, currency == 4 ? 1 : 0);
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

    now += 31;
    const json11::Json::object sections = support::SavedSections::saveEverySection(*data);
    const std::size_t from = server->count();
    popup->buttonClicked(PopupNotEnoughResources::kCoinsForVideo);
    ASSERT_EQ(videos.shown, 2);
    support::AnsweredVideos::end(1);
    EXPECT_EQ(data->currentCashAmount(), coins + 2000);
    support::AnsweredVideos::end(1);
    EXPECT_EQ(data->currentCashAmount(), coins + 2000) << "one answer, one grant";
    EXPECT_TRUE(popup->buttonWithId(PopupNotEnoughResources::kCoinsForVideo)->isDisabled()) << "one video an opening";
    support::SavedSections::restartFromTheServer(*data, *server, sections, from);
    EXPECT_EQ(data->currentCashAmount(), coins + 2000) << "the server holds the coins";
}

TEST_F(ShortageVideoTest, TheVideoIsOfferedWhileTheDaysViewsLast)
{
    if (!IAPHelper::isShowAd())
        GTEST_SKIP() << "this platform offers no videos";
    support::AnsweredVideos videos;
    const auto fyber = FyberHelper::sharedHelper();
    const int32_t limit = fyber->limitPerDayCoins;
    fyber->limitPerDayCoins = 1;
    auto below = openShortage();
    ASSERT_TRUE(below && below->buttonWithId(PopupNotEnoughResources::kCoinsForVideo)) << "no view yet: offered";
    below->buttonClicked(PopupNotEnoughResources::kCoinsForVideo);
    ASSERT_EQ(videos.shown, 1);
    support::AnsweredVideos::end(1);
    below->removeFromParent();
    now += 31;
    auto at = openShortage();
    ASSERT_TRUE(at);
    EXPECT_FALSE(at->buttonWithId(PopupNotEnoughResources::kCoinsForVideo)) << "the day's one view spent: not offered";
    const int32_t coins = data->currentCashAmount();
    at->buttonClicked(PopupNotEnoughResources::kCoinsForVideo);
    EXPECT_EQ(videos.shown, 1);
    EXPECT_EQ(data->currentCashAmount(), coins);
    fyber->limitPerDayCoins = limit;
}

} // namespace
