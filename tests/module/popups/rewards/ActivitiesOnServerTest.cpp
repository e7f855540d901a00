// The activities popup against the stand-in server program on a free loopback port: a claim doubled by a video
// finishes the event there once and pays its premium award twice.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "engine/base/MainThreadQueue.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/ChartboostHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/popups/rewards/PopupOpenActivity.h"
#include "tests/module/popups/StandInServerFixture.h"

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace {

constexpr int32_t kSpending = 10; // the stand-in's spending activity: 100 premium spent pays 20 premium

class ActivitiesOnServer : public OnStandInServer<RewardPopupTest> {
protected:
    static std::shared_ptr<ButtonData> claimButtonOf(const std::shared_ptr<PopupController>& popup, const std::string& eventId)
    {
        for (const auto& button : popup->buttons)
            if (button->ownerText == eventId && button->buttonId < PopupOpenActivity_NET::kFirstVideoButtonId)
                return button;
        return nullptr;
    }

    std::shared_ptr<TutorialLayer> layer = TutorialLayer::create();
};

TEST_F(ActivitiesOnServer, ADoubledClaimFinishesTheEventOnceAndPaysTwice)
{
    ASSERT_TRUE(GameDataNew::sharedData()->findActidataFroid(kSpending)) << "the session brought the server's activities";
    const int32_t before = GameDataNew::sharedData()->currentPremiumCurrencyAmount();
    GameDataNew::sharedData()->setCumulativeConsumption(100);
    auto popup = PopupOpenActivity_NET::createActivity(layer, kSpending);
    open(popup);
    ASSERT_EQ(popup->activityId, kSpending);
    ASSERT_TRUE(claimButtonOf(popup, "event10001"));

    tapButton(popup->buttonWithId(PopupOpenActivity_NET::kFirstVideoButtonId));
    endVideo(1);
    // The same button tapped twice: a fast reply may take it away between the taps, and then the second tap
    // lands on nothing.
    const auto claim = claimButtonOf(popup, "event10001");
    ASSERT_TRUE(claim) << "the video left the claim in place";
    tapButton(claim);
    tapButton(claim); // busy: not sent again
    ASSERT_TRUE(waitUntil([&] { return GameDataNew::sharedData()->activityEveentIsOk("event10001"); }));
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), before + 40) << "20 premium, doubled by the video";
    EXPECT_FALSE(claimButtonOf(popup, "event10001")) << "finished once";
    ASSERT_TRUE(waitUntil([] { return NetDataMgr::getInstance()->pendingTelegrams().empty(); }));
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), before + 40) << "paid once";
}

} // namespace
