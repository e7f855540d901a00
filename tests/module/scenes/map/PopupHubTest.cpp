// The map's popup hub: which open popups hear an event, a video reward that arrives while the map waits for
// its refresh, and what closing a popup restores beneath it.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/net/FyberHelper.h"
#include "module/scenes/map/PopupDroid.h"
#include "module/scenes/menu/FrontPopups.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/scenes/shop/ShopTabButton.h"
#include "module/scenes/shop/ShopTypes.h"
#include "module/ui/ButtonData.h"
#include "module/util/QVUtils.h"

#include <gtest/gtest.h>

// Runs the popup hub on a real map centred on the swamp, where the first drone is still searching.
// Tests open popups through the map, let frames pass so the animations end, then check which
// popups the map still holds, which of them take input and what the drone's data says. The video
// host and several map values are shared by the whole process, so the host is set before the map
// is built and taken away again before the base fixture ends.
class PopupHubTest : public WorldMapTest {
protected:
    void SetUp() override
    {
        WorldMapTest::SetUp();
        // The find-now video stays open only while the map offers it, and the map offers it only while the
        // host has a video ready and the allowance is not used up.
        FyberHelper::setVideoHost({[] {}, [] { return 4; }, [] {}, [] {}});
        // Views counted by an earlier test would use up the allowance, so they are dropped before
        // the map first asks whether it may offer the video.
        FyberHelper::sharedHelper()->forgetViewTimes();
        drone = showSwampWithASearchingDrone();
        ASSERT_TRUE(drone);
    }
    void TearDown() override
    {
        FyberHelper::setVideoHost({});
        WorldMapTest::TearDown();
    }
    // Opens a popup for area 0, the swamp, the same way the map opens its own, and waits 30
    // frames, half a second, for it to come in.
    std::shared_ptr<PopupController> open(MapPopupKind kind)
    {
        auto popup = createMapPopup(kind, 0);
        map()->openPopupWithPopupController(popup);
        step(30);
        return popup;
    }
    // Starts the closing animation and runs 60 frames, a second, because the map lets go of a
    // popup and restores what lies beneath only as the frames run.
    static void close(const std::shared_ptr<PopupController>& popup)
    {
        popup->animateOut();
        step(60);
    }
    // A popup counts as shown when it is both visible and open to input. Expecting false is
    // therefore met by a popup that is hidden, or by one still visible with its input disabled.
    static void shown(const std::shared_ptr<PopupController>& popup, bool expected)
    {
        EXPECT_EQ(popup->isVisible() && !popup->inputDisabled, expected);
    }

    // The data record of the searching drone, not its node on the map; a finished search shows in
    // its hasFoundZombies.
    std::shared_ptr<GameDataForDroids> drone;
};

// Two popups are open, so a plain event is handled twice, while a typed name, made by eventName,
// reaches one popup's listener. The same typed video event is then sent twice, first with the map
// waiting for its refresh and then without, to tell the kept reward from the one paid at once.
TEST_F(PopupHubTest, PlainEventsReachEveryOpenPopupsListenerAndTypedOnesOnlyTheirOwn)
{
    const auto video = open(MapPopupKind::WatchVideo);
    open(MapPopupKind::ZombieWaveRule);
    // A plain event runs its handler once per open popup: two bursts of 30 particles.
    const std::size_t particles = map()->effectsNode->getChildrenCount();
    QVUtils::dispatchCustomEvent("DROID_BOUGHT");
    EXPECT_EQ(map()->effectsNode->getChildrenCount(), particles + 60);

    int32_t area = 0;
    // The area travels as a pointer to a local variable, which is enough because the handlers run
    // inside the dispatch call.
    QVUtils::dispatchCustomEvent("DROID_WATCHED_VIDEO_999", &area);
    EXPECT_FALSE(drone->hasFoundZombies) << "no open popup has that type";

    // While the map waits for its refresh, the reward is only kept for the rebuilt map.
    WorldMap::needWaitRefresh = true;
    QVUtils::dispatchCustomEvent(video->eventName("DROID_WATCHED_VIDEO"), &area);
    EXPECT_FALSE(drone->hasFoundZombies);
    // The reward is kept as the area's number, here 0 for the swamp, which is why the empty value
    // has to be kNoArea and not 0. Keeping it also ends the wait, so the next event takes the
    // direct way.
    EXPECT_EQ(WorldMap::worldThemeWhichNeedBoostDroid, 0);
    EXPECT_FALSE(WorldMap::needWaitRefresh);

    // Cleared by hand so that the last check can show that a reward paid at once leaves nothing to
    // be kept.
    WorldMap::worldThemeWhichNeedBoostDroid = WorldMap::kNoArea;
    QVUtils::dispatchCustomEvent(video->eventName("DROID_WATCHED_VIDEO"), &area);
    EXPECT_TRUE(drone->hasFoundZombies) << "the video finished the swamp's search";
    EXPECT_EQ(WorldMap::worldThemeWhichNeedBoostDroid, WorldMap::kNoArea);
}

// Three popups are stacked: launch popup, shop, shortage popup. Closing one may bring back only
// the one directly beneath it, so the launch popup has to stay away until the shop itself closes.
TEST_F(PopupHubTest, ClosingTheShortagePopupOverTheShopBringsBackTheShopNotTheLaunchPopup)
{
    drone->hasFoundZombies = true;
    map()->openDroidPopupWithDroidData(drone, nullptr);
    step(30);
    const auto launch = map()->droidPopup;
    ASSERT_TRUE(launch);
    map()->wantsToUpgradeEquipment(0);
    step(30);
    ASSERT_TRUE(map()->shopScreen);
    EXPECT_EQ(map()->shopOverDroidPopup, drone) << "the launch popup waits under the shop";
    const auto shop = map()->shopScreen;
    // The shop is minimized before the shortage is reported, so the later check that it is shown
    // proves that closing the shortage popup restored it.
    shop->minimizePopup();
    map()->notEnoughResources(1, 50);
    step(30);
    const auto shortage = map()->notEnoughResourcesPopup;
    ASSERT_TRUE(shortage);
    close(shortage);
    EXPECT_FALSE(map()->notEnoughResourcesPopup);
    shown(shop, true);
    shown(launch, false);
    // The shop still counts as an open popup, so the map must not take itself as free when the
    // shortage popup goes.
    EXPECT_TRUE(map()->isPopupOpen);

    // The shop closes: the launch popup comes back.
    std::static_pointer_cast<PopupController>(shop)->animateOut();
    step(60);
    EXPECT_FALSE(map()->shopScreen);
    shown(launch, true);
}

TEST_F(PopupHubTest, AnOpenPopupAsksForTheRealAccountPopupsOnceEach)
{
    // The shop's settings ask for the account popups with its own typed events.
    map()->openEquipmentShop();
    step(30);
    const auto shop = std::static_pointer_cast<PopupController>(map()->shopScreen);
    ASSERT_TRUE(shop);
    // Builds the event name from the shop's own type, so the shop's listeners hear it, and passes
    // the shop as the sender.
    const auto ask = [&shop](const char* word) { QVUtils::dispatchCustomEvent(shop->eventName(word), shop.get()); };
    ask("EVENT_ProfilePopupBind");
    ask("EVENT__NicknameSet");
    step(30);
    const auto bind = map()->profileBindPopup;
    const auto nickname = map()->nicknamePopup;
    EXPECT_TRUE(std::dynamic_pointer_cast<ProfilePopupBind>(bind));
    EXPECT_TRUE(std::dynamic_pointer_cast<PopupNicknameSet>(nickname));
    ASSERT_TRUE(bind && nickname);
    // The account popups hang on the map and not on the shop that asked for them.
    EXPECT_EQ(bind->getParent(), map());
    EXPECT_EQ(nickname->getParent(), map());
    // Asked again while they are open, the map keeps the ones it has.
    ask("EVENT_ProfilePopupBind");
    ask("EVENT__NicknameSet");
    // Comparing the pointers shows that a second request neither replaces the open popup nor
    // builds another in its place.
    EXPECT_EQ(map()->profileBindPopup, bind);
    EXPECT_EQ(map()->nicknamePopup, nickname);
    close(nickname);
    EXPECT_FALSE(map()->nicknamePopup);
    close(bind);
    EXPECT_FALSE(map()->profileBindPopup);
    close(shop);
}

TEST_F(PopupHubTest, AccountPopupsDoNotHoldTheInterfaceAway)
{
    const auto bind = createMapPopup(MapPopupKind::ProfileBind);
    const auto nickname = createMapPopup(MapPopupKind::NicknameSet);
    ASSERT_TRUE(bind && nickname);
    // The popups are made here instead of being asked for by event, so the map's fields are filled
    // by hand; closing has to empty them as usual.
    map()->profileBindPopup = bind;
    map()->openPopupWithPopupController(bind);
    map()->nicknamePopup = nickname;
    map()->openPopupWithPopupController(nickname);
    step(30);
    EXPECT_FALSE(map()->mapTouchEnabled);
    // Only the first of the two is closed. The nickname popup stays open, yet the map must report
    // no open popup and take touches again.
    close(bind);
    EXPECT_FALSE(map()->profileBindPopup);
    EXPECT_FALSE(map()->isPopupOpen) << "the nickname popup does not count";
    EXPECT_TRUE(map()->mapTouchEnabled);
}

// No launch popup was open before the shop, so the one found afterwards was built by the closing:
// the wave flag alone leads the player back to the wave view.
TEST_F(PopupHubTest, ClosingTheShopDuringAZombieWaveReopensTheWavesLaunchPopup)
{
    GameState::sharedState()->zombieWaveHunt = true;
    map()->openEquipmentShop();
    step(30);
    ASSERT_TRUE(map()->shopScreen);
    std::static_pointer_cast<PopupController>(map()->shopScreen)->animateOut();
    step(60);
    EXPECT_FALSE(map()->shopScreen);
    const auto launch = std::dynamic_pointer_cast<PopupDroid>(map()->droidPopup);
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->currentView, PopupDroid::ViewZombieWave);
    EXPECT_TRUE(map()->isPopupOpen);
    // The flag lives in the shared state, which outlives this map.
    GameState::sharedState()->zombieWaveHunt = false;
}

// The second case, without the introduction, shows that the highlight comes from the pending flag
// and is not how the button looks anyway. Each pass closes its shop so that the next one opens a
// new one.
TEST_F(PopupHubTest, TheDroneShopOpenedDuringNicosIntroductionHighlightsItsBuyButton)
{
    struct Case {
        bool introduction;
        bool highlighted;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.introduction);
        map()->nicoIntro1Pending = c.introduction;
        map()->openDroidShop();
        step(60);
        const auto shop = map()->shopScreen;
        ASSERT_TRUE(shop);
        const auto buy = shop->buttonWithId(shopbutton::kBuy);
        ASSERT_TRUE(buy);
        EXPECT_EQ(buy->isHighlighted(), c.highlighted);
        std::static_pointer_cast<PopupController>(shop)->animateOut();
        step(60);
    }
}

TEST_F(PopupHubTest, TheLaunchPopupOpensTheShopOnTheTabItAsksForAndAnAccessoryOnTheViewsOwnFirst)
{
    drone->hasFoundZombies = true;
    map()->openDroidPopupWithDroidData(drone, nullptr);
    step(30);
    ASSERT_TRUE(map()->droidPopup);
    map()->wantsToUpgradeEquipment(4);
    step(30);
    ASSERT_TRUE(map()->shopScreen);
    EXPECT_EQ(map()->shopScreen->currentView, SHOP_VIEW_EQUIPMENT);
    // The expected tab is worked out from the equipment id by the shop's own mapping, so the test
    // holds if the tabs are renumbered.
    EXPECT_EQ(map()->shopScreen->currentTab, ShopTabButton::tabButtonIdWithEquipmentId(4));
    std::static_pointer_cast<PopupController>(map()->shopScreen)->animateOut();
    step(60);
    // The second request needs a closed shop; otherwise its view and tab could be left over from
    // the first.
    ASSERT_FALSE(map()->shopScreen);

    map()->wantsToBuyAccessory();
    step(30);
    ASSERT_TRUE(map()->shopScreen);
    EXPECT_EQ(map()->shopScreen->currentView, SHOP_VIEW_EXTRAS);
    // Any tab will do as long as the extras view has it: a tab number kept from the equipment view
    // would find no button here.
    EXPECT_TRUE(map()->shopScreen->tabButtonWithId(map()->shopScreen->currentTab)) << "tab " << map()->shopScreen->currentTab;
}
