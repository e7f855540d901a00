// The factory's reward buttons: each opens its popup through the scene into its slot and the scene takes
// touches again once the last popup has closed; the buoy opens once and its drawn reward follows it; the
// level-up sign opens the level-up popup, raises the level once and leaves the new level's tutorial to the
// popup's closing; the slot machine follows a claimed challenge reward; the level-package button names the
// next package.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/data/AnalyticsHelper.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/net/GameCenterHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/rewards/PopupBuoy.h"
#include "module/popups/rewards/PopupLevelup.h"
#include "module/popups/rewards/PopupLucky.h"
#include "module/popups/rewards/PopupNewLvPackage.h"
#include "module/popups/rewards/PopupOnline.h"
#include "module/popups/rewards/PopupOpenActivity.h"
#include "module/popups/rewards/PopupRegister.h"
#include "module/popups/rewards/PopupSlotMachine.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Presses the factory's buttons and follows the popups they open through the scene's slots, or
// through `unslottedPopups` for those without one. Closing a popup through the fixture lets the
// scene empty the slot; the tests then read `popupOpen` and `uiTouchEnabled`, which come back only
// when no other popup is left. Other tests follow what a button or a closing sets off: a tutorial
// handed on, an analytics event, a scene change. Several change shared objects that outlive the
// scene and put them back with a scope guard or at the end.
class FactoryPopups : public FactoryTest {
protected:
    /// The popups of the class under the scene.
    template <typename T>
    int shown() const
    {
        int count = 0;
        // Looks at the scene's direct children only. The cast gives null for another class, so the
        // comparison adds 1 or 0; a class derived from `T` counts too.
        for (engine::Node* child : factory->getChildren())
            count += dynamic_cast<T*>(child) != nullptr;
        return count;
    }
};

TEST_F(FactoryPopups, EachRewardButtonOpensItsPopupInItsSlotAndTheSceneTakesTouchesAgainAfterIt)
{
    ASSERT_TRUE(enter());
    struct Case {
        int32_t id;
        // A pointer to a member, so that one loop can read a different slot of the current scene
        // for each case.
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
        // A copy of the pointer, which keeps the popup alive after the slot is emptied, so that
        // its listeners can still be read at the end.
        const std::shared_ptr<PopupController> popup = (*factory).*c.slot;
        ASSERT_TRUE(popup);
        EXPECT_TRUE(c.isRight(popup.get()));
        EXPECT_EQ(popup->getParent(), factory.get());
        EXPECT_FALSE(factory->uiTouchEnabled) << "the popup takes the touches";
        closePopup(popup);
        EXPECT_FALSE((*factory).*c.slot) << "the closing empties the slot";
        EXPECT_FALSE(factory->popupOpen);
        EXPECT_TRUE(factory->uiTouchEnabled);
        EXPECT_TRUE(popup->ownerListeners.empty()) << "the scene stops hearing the closed popup";
    }
}

TEST_F(FactoryPopups, TheBuoyOpensOnceHidesItsButtonAndItsDrawnRewardFollowsIt)
{
    ASSERT_TRUE(enter());
    pressButton(KioskScene::kBuoyButton);
    // Pressed twice in a row without closing; the count below would be 2 if the second press
    // opened another.
    pressButton(KioskScene::kBuoyButton);
    ASSERT_TRUE(factory->buoyPopup);
    EXPECT_EQ(shown<PopupBuoy>(), 1) << "a second tap while it is open does nothing";

    // Stands in for a watched video. The slot holds the base class, so the cast is needed to reach
    // the flag.
    static_cast<PopupBuoy&>(*factory->buoyPopup).videoWatched = true;
    closePopup(factory->buoyPopup);
    EXPECT_FALSE(factory->buoyPopup);
    ASSERT_EQ(shown<PopupGet>(), 1) << "the reward a watched video drew";
    EXPECT_FALSE(factory->uiTouchEnabled) << "still covered by the reward";
    // The reward popup has no slot of its own, so the list is where the test finds it to close it.
    ASSERT_EQ(factory->unslottedPopups.size(), 1u);
    closePopup(factory->unslottedPopups.front());
    EXPECT_TRUE(factory->uiTouchEnabled);
    EXPECT_FALSE(factory->popupOpen);
}

TEST_F(FactoryPopups, TheActivitiesButtonOpensTheActivitiesWithoutHoldingASlot)
{
    // The activities live in a shared object, so what an earlier test took from it is undone
    // before the button needs them.
    GameDataNew::sharedData()->forgetBuiltInActivities();
    ASSERT_TRUE(enter());
    pressButton(KioskScene::kActivityButton);
    ASSERT_EQ(shown<PopupOpenActivity_NET>(), 1) << "the built-in activities are there";
    EXPECT_TRUE(factory->popupOpen);
    ASSERT_EQ(factory->unslottedPopups.size(), 1u) << "kept alive while open";
    closePopup(factory->unslottedPopups.front());
    EXPECT_TRUE(factory->unslottedPopups.empty());
    EXPECT_FALSE(factory->popupOpen);
    EXPECT_TRUE(factory->uiTouchEnabled);
}

TEST_F(FactoryPopups, WithoutActivityDataTheActivitiesButtonAsksForItAndSaysSoInTheGamesOwnWords)
{
    const auto mirror = GameDataNew::sharedData();
    // The built-in activities are taken first, so that the empty data loaded next leaves the list
    // empty.
    mirror->ActivityDataloadTest();
    mirror->activityDataloadFromJson(json11::Json::object{}); // the built-ins were taken: nothing is left
    ASSERT_TRUE(mirror->activities().empty());
    ASSERT_TRUE(enter());
    pressButton(KioskScene::kActivityButton);
    EXPECT_EQ(shown<PopupOpenActivity_NET>(), 0);
    std::vector<std::string> tips;
    // The tip is recognised as a text directly under the scene at order 1000, which leaves out the
    // scene's other texts.
    for (engine::Node* child : factory->getChildren())
        if (const auto* tip = dynamic_cast<TextContainer*>(child); tip && tip->getLocalZOrder() == 1000)
            tips.push_back(tip->text());
    // Comparing the whole list also proves that the tip is shown once.
    EXPECT_EQ(tips, std::vector<std::string>{"活动数据同步中，请稍后再试！"});
    EXPECT_FALSE(factory->popupOpen);
}

TEST_F(FactoryPopups, TheBlackMarketAndTheActivitiesTakeAwayTheHintAtTheActivitiesButton)
{
    data->setPlayerLevel(11);
    for (const int32_t opened : {KioskScene::kBlackMarketButton, KioskScene::kActivityButton}) {
        SCOPED_TRACE(opened);
        ASSERT_TRUE(enter());
        // The icon has to be there first, or the check after the press would pass with nothing
        // taken away.
        ASSERT_TRUE(factory->activityButtonIcon && factory->activityButtonIcon->getParent());
        pressButton(opened);
        // Either is accepted: the scene has let go of the icon, or still holds it detached from
        // the tree.
        EXPECT_TRUE(!factory->activityButtonIcon || !factory->activityButtonIcon->getParent());
        factory.reset();
    }
}

TEST_F(FactoryPopups, TheShopAsksForTheNativeAdOnlyOnTheVVChannel)
{
    const std::shared_ptr<void> restore(nullptr, [](void*) { IAPHelper::keepPlatform(""); });
    for (const std::string channel : {"VV", "", "HW"}) {
        SCOPED_TRACE(channel);
        // The channel is set before the scene is made, so that the whole visit runs under it.
        IAPHelper::keepPlatform(channel);
        ASSERT_TRUE(enter());
        // Capturing starts after entering, so only lines written from the press onwards are
        // counted.
        support::LogCapture log;
        pressButton(KioskScene::kShopButton);
        ASSERT_TRUE(factory->shopScreen);
        EXPECT_EQ(log.count("JNI::showNativeAd(true)"), channel == "VV" ? 1u : 0u);
        closePopup(factory->shopScreen);
        factory.reset();
    }
}

TEST_F(FactoryPopups, TheShopOpenedInTheJetpackTutorialReportsItsTaskOnce)
{
    std::vector<std::string> events;
    AnalyticsHelper::resetForNewRun();
    AnalyticsHelper::setTransport([&events](const AnalyticsEvent& event) { events.push_back(event.id); });
    const auto tuning = DebugVariables::sharedVariables();
    tuning->analyticsServiceOff = false;
    // Runs at the end of the test even after a failed assertion. It is declared after `events`, so
    // the transport that refers to the vector is removed before the vector is destroyed.
    const std::shared_ptr<void> restore(nullptr, [tuning](void*) {
        tuning->analyticsServiceOff = true;
        AnalyticsHelper::setTransport(nullptr);
        AnalyticsHelper::resetForNewRun();
    });
    AnalyticsHelper::initializeHelper();
    ASSERT_TRUE(enter());
    factory->jetpackTutorial = true;
    // Drops the events of the start and of entering, so the count covers the two shop visits
    // alone.
    events.clear();
    // Both visits happen in the same scene with the tutorial flag on, so a report tied merely to
    // the opening would be counted twice.
    for (int visit = 0; visit < 2; ++visit) {
        pressButton(KioskScene::kShopButton);
        ASSERT_TRUE(factory->shopScreen);
        closePopup(factory->shopScreen);
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), "Tutorial:" + AnalyticsHelper::tutorialStringWithTutorialId(4) + ":Task01"), 1);
}

TEST_F(FactoryPopups, TheLevelUpSignOpensThePopupRaisesTheLevelOnceAndTheClosingStartsTheLevelsTutorial)
{
    data->setPlayerLevel(3);
    ASSERT_TRUE(enter());
    pressButton(KioskScene::kLevelUpButton);
    EXPECT_FALSE(factory->levelUpPopup) << "an unfinished mission does nothing";
    EXPECT_EQ(data->playerLevel(), 3);

    // Completed in the running scene, so the same sign that did nothing a moment ago now has to
    // work.
    completeMissions();
    ASSERT_TRUE(LevelProgressionInfo::sharedInfo()->areAllMissionsCompleted());
    pressButton(KioskScene::kLevelUpButton);
    // The typed copy gives access to `newLevel` and keeps the popup alive after the scene has
    // emptied its slot.
    const auto popup = std::dynamic_pointer_cast<PopupLevelup>(factory->levelUpPopup);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->newLevel, 4) << "made before the level rose";
    EXPECT_EQ(data->playerLevel(), 4);
    EXPECT_NE(factory->tutorialLayer->conversationId, 81) << "the level's tutorial waits for the popup";

    // Pressed with the popup still open: the level is 4 by now and its missions are unfinished, so
    // nothing may rise to 5.
    pressButton(KioskScene::kLevelUpButton);
    EXPECT_EQ(data->playerLevel(), 4) << "the new level's missions are open";
    closePopup(popup);
    EXPECT_FALSE(factory->levelUpPopup);
    EXPECT_EQ(factory->tutorialLayer->conversationId, 81) << "level 4's conversation after the popup";
    EXPECT_TRUE(TutorialLayer::isCurrentTutorial('m'));
}

TEST_F(FactoryPopups, AClaimedChallengeRewardOpensTheSlotMachineWithTheScenesCounters)
{
    ASSERT_TRUE(enter());
    pressButton(KioskScene::kLuckyButton);
    ASSERT_TRUE(factory->luckyPopup);
    // The event is sent by hand in place of a real claim, while the lucky draw is open as it would
    // be in play.
    QVUtils::dispatchCustomEvent("CHALLENGE_REWARD_CLAIMED");
    frames(1);
    ASSERT_TRUE(factory->slotMachinePopup);
    EXPECT_TRUE(dynamic_cast<PopupSlotMachine*>(factory->slotMachinePopup.get()));
    // The pointers themselves are compared: the slot machine must use the scene's own counters,
    // not copies that show the same numbers.
    EXPECT_EQ(factory->slotMachinePopup->currencyIndicator, factory->currencyIndicator);
    EXPECT_EQ(factory->slotMachinePopup->machinePartsIndicator, factory->machinePartsIndicator);
    // The upper popup is closed first. This shows that one closing doesn't free the scene while
    // another popup is still open.
    closePopup(factory->slotMachinePopup);
    EXPECT_FALSE(factory->slotMachinePopup);
    EXPECT_TRUE(factory->popupOpen) << "the lucky draw is still open";
    closePopup(factory->luckyPopup);
    EXPECT_FALSE(factory->popupOpen);
    EXPECT_TRUE(factory->uiTouchEnabled);
}

TEST_F(FactoryPopups, TheLevelPackageButtonNamesTheNextPackageAndHidesWhenNoneIsLeft)
{
    ASSERT_TRUE(enter());
    const auto next = PopupNewLvPackage::nextPackage();
    ASSERT_TRUE(next);
    ASSERT_TRUE(factory->levelPackageLabel);
    // The text depends on the player's level at entry: with a package for level 10, a player at 9
    // reads "From level 10" and one at 10 reads "Claim now".
    const std::string expected = data->playerLevel() < next->requireLv
                                     ? "From level " + std::to_string(next->requireLv)
                                     : std::string("Claim now");
    EXPECT_EQ(factory->levelPackageLabel->text(), expected);
    // At the package's own level it may be claimed; a level below, it names that level.
    for (const auto& [level, text] : {std::pair{next->requireLv - 1, "From level " + std::to_string(next->requireLv)},
                                      std::pair{next->requireLv, std::string("Claim now")}}) {
        data->setPlayerLevel(level);
        // The label is read right after the event with no frame between, so it has to be rewritten
        // while the event is being sent.
        QVUtils::dispatchCustomEvent(PopupNewLvPackage::kChangedEvent);
        EXPECT_EQ(factory->levelPackageLabel->text(), text) << "level " << level;
    }

    // A step far beyond the packages, so that no next one is found.
    data->getMiscData()->newLevelPackageStep = 100000;
    QVUtils::dispatchCustomEvent(PopupNewLvPackage::kChangedEvent);
    EXPECT_FALSE(factory->uiButtons.at(KioskScene::kLevelPackageButton)->isVisible()) << "no package is left";
    // Pressed although the button is hidden, to show that the handler itself also opens nothing
    // without a package.
    pressButton(KioskScene::kLevelPackageButton);
    EXPECT_FALSE(factory->newLvPackagePopup);
}

TEST_F(FactoryPopups, TheShopsClosingHandsTheCurrentTutorialOn)
{
    const struct {
        // The tutorial current when the shop closes; 0 means none. `currentAfter` is the one
        // expected after the closing: 'I' is over by then, while '0' goes on.
        char tutorial;
        int32_t pointedAt; // 0: no arrow
        bool missionsDisabled;
        char currentAfter;
    } cases[] = {
        {'I', KioskScene::kDroidButton, false, 0},
        {'0', KioskScene::kHomeButton, true, '0'},
        {0, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorial ? std::string(1, c.tutorial) : "none");
        ASSERT_TRUE(enter());
        pressButton(KioskScene::kShopButton);
        ASSERT_TRUE(factory->shopScreen);
        // Set after the shop has opened and before it closes, because the closing is what must
        // react to it.
        TutorialLayer::setCurrentTutorial(static_cast<uint8_t>(c.tutorial));
        closePopup(factory->shopScreen);
        ASSERT_FALSE(factory->shopScreen);
        const TutorialLayer& layer = *factory->tutorialLayer;
        EXPECT_EQ(layer.arrowShown, c.pointedAt != 0);
        // The arrow is expected exactly at the button's stored position, which is looked up by the
        // id in the table.
        if (c.pointedAt && layer.arrowHolder) {
            EXPECT_EQ(layer.arrowHolder->getPosition(), factory->uiButtonPositions.at(c.pointedAt));
        }
        if (c.pointedAt == KioskScene::kHomeButton) {
            EXPECT_TRUE(factory->uiButtons.at(KioskScene::kHomeButton)->isVisible());
        }
        // Covers the three rows' first buttons. A row without a button is passed over.
        for (int32_t id = KioskScene::kMissionButtonFirst; id < KioskScene::kMissionButtonFirst + 3; ++id) {
            if (const auto mission = factory->buttonDataWithId(id)) {
                EXPECT_EQ(mission->isDisabled(), c.missionsDisabled) << "mission " << id;
            }
        }
        EXPECT_TRUE(TutorialLayer::isCurrentTutorial(static_cast<uint8_t>(c.currentAfter)));
        factory.reset();
        // The current tutorial is static and outlives the scene, so it is cleared before the next
        // row enters.
        TutorialLayer::setCurrentTutorial(0);
    }
}

TEST_F(FactoryPopups, ASecondDroneBoughtEarlyLeavesForTheWorldMap)
{
    std::vector<int32_t> requested;
    SceneChanger::setObserver([&requested](int32_t id, bool) { requested.push_back(id); });
    // Declared after `requested`, so the observer that refers to the list is removed first, also
    // when an assertion ends the test early.
    const std::shared_ptr<void> quiet(nullptr, [](void*) { SceneChanger::setObserver({}); });
    const struct {
        int level;
        bool droneTipDone;
        int drones;
        bool leaves;
    } cases[] = {
        {8, false, 2, true},
        {9, false, 2, false},
        {8, true, 2, false},
        {8, false, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", drones " << c.drones << ", tip done " << c.droneTipDone);
        data->setPlayerLevel(c.level);
        if (c.droneTipDone)
            data->updateTutorialAsCompleted('R');
        else
            data->completedTutorials()->erase('R');
        // Drones are only ever added here, so the row with three has to come last. The assertion
        // after the loop catches a count that was already too high.
        while (data->currentDroidCountForDroidType(DroidTypeNormal) < c.drones)
            data->droidBoughtWithType(DroidTypeNormal, false);
        ASSERT_EQ(data->currentDroidCountForDroidType(DroidTypeNormal), c.drones);
        ASSERT_TRUE(enter());
        pressButton(KioskScene::kShopButton);
        const auto shop = factory->shopScreen;
        ASSERT_TRUE(shop);
        // Requests made before this point don't belong to the purchase and are dropped.
        requested.clear();
        // Only the event is sent; the drones were bought before entering, so the handler finds the
        // final count.
        QVUtils::dispatchCustomEvent("DROID_BOUGHT", nullptr);
        frames(1);
        EXPECT_EQ(requested, c.leaves ? std::vector<int32_t>{SCENE_WORLD_MAP} : std::vector<int32_t>{});
        EXPECT_EQ(factory->hasLeftScene, c.leaves);
        // The local `shop` pointer keeps the screen alive, so its listeners can be read even if
        // the scene has let go of it.
        EXPECT_EQ(shop->ownerListeners.empty(), c.leaves) << "the shop's events no longer reach a scene being left";
        factory.reset();
    }
}

TEST_F(FactoryPopups, WithTheScoreTestSwitchTheShopButtonAddsOneToTheLeaderboardScoreInstead)
{
    data->setPlayerLevel(10);
    const auto tuning = DebugVariables::sharedVariables();
    const auto games = GameCenterHelper::sharedHelper();
    for (const bool scoreTest : {false, true}) {
        SCOPED_TRACE(scoreTest);
        tuning->factoryTapScores = scoreTest;
        ASSERT_TRUE(enter());
        // Read after entering, so that the difference comes from the press alone.
        const int32_t before = games->currentScore();
        pressButton(KioskScene::kShopButton);
        EXPECT_EQ(games->currentScore(), before + (scoreTest ? 1 : 0));
        EXPECT_EQ(static_cast<bool>(factory->shopScreen), !scoreTest);
        // The shop opens only in the pass without the switch, so there is nothing to close in the
        // other.
        if (factory->shopScreen)
            closePopup(factory->shopScreen);
    }
    // The switch is shared by the whole program and would otherwise change the shop button for
    // later tests.
    tuning->factoryTapScores = false;
}

} // namespace
