// The shortage popup's coins for a watched video: paid once for a video watched to the end, nothing for one
// closed early, sent to the server with the answer, and offered only while the day's views last.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "module/net/IAPHelper.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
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
