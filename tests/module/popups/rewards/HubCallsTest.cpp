// The hubs' calls: each opens its popup on the hub with the counters linked, and a hub's arrival shows the
// level-up popup when the level's missions are met, otherwise the day's sign-in once a day.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "module/data/GameDataRecords.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/popups/rewards/PopupBuoy.h"
#include "module/popups/rewards/PopupLevelup.h"
#include "module/popups/rewards/PopupRegister.h"
#include "module/popups/rewards/RewardPopups.h"

namespace {

// Gives each test a hub on the fixture's scene and a player created at the current time with no
// sign-in claimed, so that an arrival has a reward to offer. The closed callback counts the popups
// that have finished closing.
class HubCalls : public RewardPopupTest {
protected:
    void SetUp() override
    {
        RewardPopupTest::SetUp();
        // The note that the sign-in was shown is kept outside the player data and this fixture;
        // left over from an earlier test, it would suppress the popup here.
        reward_popups::forgetSignInShown();
        data->getMiscData()->createdTime = static_cast<int32_t>(now);
        data->getMiscData()->signInDay = 0;
        data->getMiscData()->signInValueB = 0;
        hub.scene = scene;
        hub.closed = [this](PopupController&) { ++closedPopups; };
    }
    reward_popups::Hub hub;
    int closedPopups = 0;
};

TEST_F(HubCalls, TheSignInShowsOnceADayWhileTodaysRewardIsOpen)
{
    // The level-up takes precedence on arrival, so the missions must be unmet for the sign-in to
    // appear at all.
    LevelProgressionInfo::sharedInfo()->updateCurrentMissions();
    ASSERT_FALSE(LevelProgressionInfo::sharedInfo()->areAllMissionsCompleted());
    auto first = reward_popups::showArrivalPopups(hub);
    ASSERT_TRUE(std::dynamic_pointer_cast<PopupRegister>(first));
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_FALSE(reward_popups::showArrivalPopups(hub)) << "once a day";
    // The popup gets time to finish coming in before it is sent out, and again to leave, since the
    // hub hears of the closing only after that.
    seconds(0.4);
    first->animateOut();
    seconds(0.4);
    EXPECT_EQ(closedPopups, 1);

    now += 86400;
    // signInDay holds one bit per day: on day 1 the claimed bit is 1 << 1, which is 2. A day later
    // bit 2 is still clear, so the popup shows again.
    data->getMiscData()->signInDay = 1 << data->checkHowManyDays();
    EXPECT_FALSE(reward_popups::showArrivalPopups(hub)) << "nothing when today's reward is claimed";
    now += 86400;
    EXPECT_TRUE(std::dynamic_pointer_cast<PopupRegister>(reward_popups::showArrivalPopups(hub))) << "a new day";
}

TEST_F(HubCalls, MetMissionsShowTheLevelUpAndRaiseTheLevel)
{
    const int32_t level = data->playerLevel();
    const std::shared_ptr<LevelProgressionInfo> missions = LevelProgressionInfo::sharedInfo();
    missions->updateCurrentMissions();
    missions->testUpdateAllMissionScore();
    // The missions are refreshed again after their scores are set, so that the completed state
    // rests on the new scores.
    missions->updateCurrentMissions();
    ASSERT_TRUE(missions->areAllMissionsCompleted());
    auto popup = std::dynamic_pointer_cast<PopupLevelup>(reward_popups::showArrivalPopups(hub));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->newLevel, level + 1);
    // The level has already risen when the call returns, before any button of the popup is
    // pressed.
    EXPECT_EQ(data->playerLevel(), level + 1);
    EXPECT_FALSE(missions->areAllMissionsCompleted()) << "the new level's missions begin";
}

TEST_F(HubCalls, TheBuoyLeadsToTheRewardAfterAWatchedVideo)
{
    auto buoy = std::dynamic_pointer_cast<PopupBuoy>(reward_popups::openBuoy(hub));
    ASSERT_TRUE(buoy);
    seconds(0.4);
    press(buoy, PopupBuoy::kWatchButtonId);
    endVideo(1);
    seconds(0.5);
    std::shared_ptr<PopupGet> reward;
    // The hub opens the reward popup by itself once the buoy has closed and returns no pointer to
    // it, so it is looked for among the scene's children.
    for (engine::Node* child : scene->getChildren())
        if (auto* get = dynamic_cast<PopupGet*>(child))
            reward = std::static_pointer_cast<PopupGet>(get->shared_from_this());
    EXPECT_TRUE(reward) << "the reward-received popup follows the buoy";
}

} // namespace
