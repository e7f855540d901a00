// The factory's reward buttons: each opens its popup through the scene into its slot and the scene takes
// touches again once the last popup has closed; the buoy opens once and its drawn reward follows it; the
// level-up sign opens the level-up popup, raises the level once and leaves the new level's tutorial to the
// popup's closing; the slot machine follows a claimed challenge reward.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/guide/LevelProgressionInfo.h"
#include "module/net/GameDataNew.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/rewards/PopupBuoy.h"
#include "module/popups/rewards/PopupLevelup.h"
#include "module/popups/rewards/PopupLucky.h"
#include "module/popups/rewards/PopupNewLvPackage.h"
#include "module/popups/rewards/PopupOnline.h"
#include "module/popups/rewards/PopupOpenActivity.h"
#include "module/popups/rewards/PopupRegister.h"
#include "module/popups/rewards/PopupSlotMachine.h"

namespace {

class FactoryPopups : public FactoryTest {
protected:
    void press(int32_t id)
    {
        auto button = factory->buttonDataWithId(id);
        if (!button) {
            // Buttons the scene makes only on some channels or days: the dispatch is the same.
            button = ButtonData::create();
            button->buttonId = id;
        }
        factory->buttonPressed(button);
        frames(1);
    }
    /// Closes the popup with its own animation and lets its closing run.
    void close(std::shared_ptr<PopupController> popup)
    {
        seconds(0.5);
        popup->animateOut();
        seconds(0.5);
    }
    /// The popups of the class under the scene.
    template <typename T>
    int shown() const
    {
        int count = 0;
        for (engine::Node* child : factory->getChildren())
            count += dynamic_cast<T*>(child) != nullptr;
        return count;
    }
    void completeMissions()
    {
        const auto missions = LevelProgressionInfo::sharedInfo();
        missions->updateCurrentMissions();
        missions->testUpdateAllMissionScore();
        missions->updateCurrentMissions();
    }
};

TEST_F(FactoryPopups, EachRewardButtonOpensItsPopupInItsSlotAndTheSceneTakesTouchesAgainAfterIt)
{
    ASSERT_TRUE(enter());
    struct Case {
        int32_t id;
        std::shared_ptr<PopupController> KioskScene::*slot;
        bool (*isRight)(PopupController*);
    };
    const Case cases[] = {
        {KioskScene::kLuckyButton, &KioskScene::luckyPopup, [](PopupController* p) { return dynamic_cast<PopupLucky*>(p) != nullptr; }},
        {KioskScene::kRegisterButton, &KioskScene::registerPopup,
         [](PopupController* p) { return dynamic_cast<PopupRegister*>(p) != nullptr; }},
        {KioskScene::kLevelPackageButton, &KioskScene::newLvPackagePopup,
         [](PopupController* p) { return dynamic_cast<PopupNewLvPackage*>(p) != nullptr; }},
        {KioskScene::kOnlineButton, &KioskScene::onlinePopup, [](PopupController* p) { return dynamic_cast<PopupOnline*>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(factory->buttonDataWithId(c.id)) << "the level-4 factory has the button";
        tapAt(buttonPoint(c.id));
        const std::shared_ptr<PopupController> popup = (*factory).*c.slot;
        ASSERT_TRUE(popup);
        EXPECT_TRUE(c.isRight(popup.get()));
        EXPECT_EQ(popup->getParent(), factory.get());
        EXPECT_FALSE(factory->uiTouchEnabled) << "the popup takes the touches";
        close(popup);
        EXPECT_FALSE((*factory).*c.slot) << "the closing empties the slot";
        EXPECT_FALSE(factory->popupOpen);
        EXPECT_TRUE(factory->uiTouchEnabled);
        EXPECT_TRUE(popup->ownerListeners.empty()) << "the scene stops hearing the closed popup";
    }
}

TEST_F(FactoryPopups, TheBuoyOpensOnceHidesItsButtonAndItsDrawnRewardFollowsIt)
{
    ASSERT_TRUE(enter());
    press(KioskScene::kBuoyButton);
    press(KioskScene::kBuoyButton);
    ASSERT_TRUE(factory->buoyPopup);
    EXPECT_EQ(shown<PopupBuoy>(), 1) << "a second tap while it is open does nothing";

    static_cast<PopupBuoy&>(*factory->buoyPopup).videoWatched = true;
    close(factory->buoyPopup);
    EXPECT_FALSE(factory->buoyPopup);
    ASSERT_EQ(shown<PopupGet>(), 1) << "the reward a watched video drew";
    EXPECT_FALSE(factory->uiTouchEnabled) << "still covered by the reward";
    ASSERT_EQ(factory->unslottedPopups.size(), 1u);
    close(factory->unslottedPopups.front());
    EXPECT_TRUE(factory->uiTouchEnabled);
    EXPECT_FALSE(factory->popupOpen);
}

TEST_F(FactoryPopups, TheActivitiesButtonOpensTheActivitiesWithoutHoldingASlot)
{
    GameDataNew::sharedData()->forgetBuiltInActivities();
    ASSERT_TRUE(enter());
    press(KioskScene::kActivityButton);
    ASSERT_EQ(shown<PopupOpenActivity_NET>(), 1) << "the built-in activities are there";
    EXPECT_TRUE(factory->popupOpen);
    ASSERT_EQ(factory->unslottedPopups.size(), 1u) << "kept alive while open";
    close(factory->unslottedPopups.front());
    EXPECT_TRUE(factory->unslottedPopups.empty());
    EXPECT_FALSE(factory->popupOpen);
    EXPECT_TRUE(factory->uiTouchEnabled);
}

TEST_F(FactoryPopups, TheLevelUpSignOpensThePopupRaisesTheLevelOnceAndTheClosingStartsTheLevelsTutorial)
{
    data->setPlayerLevel(3);
    ASSERT_TRUE(enter());
    press(KioskScene::kLevelUpButton);
    EXPECT_FALSE(factory->levelUpPopup) << "an unfinished mission does nothing";
    EXPECT_EQ(data->playerLevel(), 3);

    completeMissions();
    ASSERT_TRUE(LevelProgressionInfo::sharedInfo()->areAllMissionsCompleted());
    press(KioskScene::kLevelUpButton);
    const auto popup = std::dynamic_pointer_cast<PopupLevelup>(factory->levelUpPopup);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->newLevel, 4) << "made before the level rose";
    EXPECT_EQ(data->playerLevel(), 4);
    EXPECT_NE(factory->tutorialLayer->conversationId, 81) << "the level's tutorial waits for the popup";

    press(KioskScene::kLevelUpButton);
    EXPECT_EQ(data->playerLevel(), 4) << "the new level's missions are open";
    close(popup);
    EXPECT_FALSE(factory->levelUpPopup);
    EXPECT_EQ(factory->tutorialLayer->conversationId, 81) << "level 4's conversation after the popup";
    EXPECT_TRUE(TutorialLayer::isCurrentTutorial('m'));
}

TEST_F(FactoryPopups, AClaimedChallengeRewardOpensTheSlotMachineWithTheScenesCounters)
{
    ASSERT_TRUE(enter());
    press(KioskScene::kLuckyButton);
    ASSERT_TRUE(factory->luckyPopup);
    QVUtils::dispatchCustomEvent("CHALLENGE_REWARD_CLAIMED");
    frames(1);
    ASSERT_TRUE(factory->slotMachinePopup);
    EXPECT_TRUE(dynamic_cast<PopupSlotMachine*>(factory->slotMachinePopup.get()));
    EXPECT_EQ(factory->slotMachinePopup->currencyIndicator, factory->currencyIndicator);
    EXPECT_EQ(factory->slotMachinePopup->machinePartsIndicator, factory->machinePartsIndicator);
    close(factory->slotMachinePopup);
    EXPECT_FALSE(factory->slotMachinePopup);
    EXPECT_TRUE(factory->popupOpen) << "the lucky draw is still open";
    close(factory->luckyPopup);
    EXPECT_FALSE(factory->popupOpen);
    EXPECT_TRUE(factory->uiTouchEnabled);
}

} // namespace
