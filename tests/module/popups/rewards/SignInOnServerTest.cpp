// The sign-in calendar against the stand-in server program on a free loopback port: a premium day claimed a
// second time, after a restart that lost the day's mark, is not paid again.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "module/data/GameDataRecords.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/NetDataMgr.h"
#include "module/popups/rewards/PopupRegister.h"
#include "tests/module/popups/StandInServerFixture.h"

namespace {

class SignInOnServer : public OnStandInServer<RewardPopupTest> {
protected:
    void SetUp() override
    {
        OnStandInServer<RewardPopupTest>::SetUp();
        data->getMiscData()->createdTime = static_cast<int32_t>(kStartTime);
        data->getMiscData()->signInDay = 0;
        data->getMiscData()->signInValueB = 0;
    }
    static int32_t premium() { return GameDataNew::sharedData()->currentPremiumCurrencyAmount(); }
    int32_t mask() const { return data->getMiscData()->signInDay; }
    /// Claims today's day in a calendar of its own and waits until the server has answered.
    void claim(int32_t day)
    {
        auto popup = PopupRegister::create(layer);
        open(popup);
        tapButton(popup->buttonWithId(day));
        ASSERT_TRUE(popup->claimPending) << "the grant went out";
        ASSERT_TRUE(waitUntil([&] { return !popup->claimPending; }));
        ASSERT_TRUE(waitUntil([] { return NetDataMgr::getInstance()->pendingTelegrams().empty(); }));
        popup->removeFromParent();
    }

    std::shared_ptr<TutorialLayer> layer = TutorialLayer::create();
};

TEST_F(SignInOnServer, APremiumDayClaimedAgainAfterItsMarkWasLostIsPaidOnce)
{
    for (const int32_t day : {3, 6}) {
        now = kStartTime + day * 86400.0;
        const int32_t before = premium();
        claim(day);
        const int32_t paid = premium() - before;
        EXPECT_EQ(paid, day == 3 ? 100 : 150) << "day " << day;
        EXPECT_EQ(mask() & (1 << day), 1 << day) << "day " << day;

        // The game was killed with the grant out and the save batch with the mark not yet on the server: it
        // starts again from the server's older copy, which offers the day again, and its grants' file.
        data->getMiscData()->signInDay &= ~(1 << day);
        NetDataMgr::getInstance()->loadUnsettledGrants();
        ASSERT_TRUE(PopupRegister::todayClaimable()) << "day " << day;
        claim(day);
        EXPECT_EQ(premium() - before, paid) << "day " << day << " paid once";
        EXPECT_EQ(mask() & (1 << day), 1 << day) << "the second claim marks the day, day " << day;
    }
}

} // namespace
