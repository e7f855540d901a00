// The map's buttons and arrival open the reward, video and wave popups themselves, with their own popup types,
// and the map's hub takes each back when it has closed.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/data/tables/DroidInfo.h"
#include "module/net/FyberHelper.h"
#include "module/popups/rewards/PopupLucky.h"
#include "module/popups/rewards/PopupOpenActivity.h"
#include "module/popups/rewards/PopupSlotMachine.h"
#include "module/popups/rewards/PopupSmallOffers.h"
#include "module/popups/rewards/PopupZombieWave.h"
#include "module/popups/rewards/PopupZombieWheel.h"
#include "module/ui/ButtonData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// The newest popup on the map, or null.
PopupController* topPopup(WorldMap* map)
{
    PopupController* found = nullptr;
    for (engine::Node* child : map->getChildren())
        if (auto* popup = dynamic_cast<PopupController*>(child); popup && !popup->closing)
            found = popup;
    return found;
}

} // namespace

TEST_F(WorldMapTest, ItsButtonsOpenTheRewardPopupsThemselves)
{
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    step(5);
    struct Case {
        int32_t button;
        int32_t popupType;
        std::function<bool(PopupController*)> isReal;
    };
    const std::vector<Case> cases{
        {WorldMap::ButtonLucky, 34, [](PopupController* p) { return dynamic_cast<PopupLucky*>(p) != nullptr; }},
        {WorldMap::ButtonActivity, 19, [](PopupController* p) { return dynamic_cast<PopupOpenActivity_NET*>(p) != nullptr; }},
        {WorldMap::ButtonZombieWave, 28, [](PopupController* p) { return dynamic_cast<PopupZombieWave*>(p) != nullptr; }},
        {WorldMap::ButtonZombieWheel, 33, [](PopupController* p) { return dynamic_cast<PopupZombieWheel*>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<ButtonData> button = built->buttonDataWithId(c.button);
        ASSERT_TRUE(button) << c.button;
        built->buttonReleased(button);
        step();
        PopupController* popup = topPopup(built);
        ASSERT_TRUE(popup) << c.button;
        EXPECT_TRUE(c.isReal(popup)) << c.button;
        EXPECT_EQ(popup->popupType, c.popupType) << c.button;
        EXPECT_TRUE(built->isPopupOpen) << c.button;
        popup->animateOut();
        step(60);
        EXPECT_FALSE(topPopup(built)) << c.button;
        EXPECT_FALSE(built->isPopupOpen) << "the hub took popup " << c.button << " back";
    }

    // The wave popup opened from the map asks for its rules; the map opens the real rules popup over it.
    built->openZombieWaveDialog();
    step();
    built->openZombieWaveRuleDialog();
    step();
    EXPECT_TRUE(dynamic_cast<PopupZombieWaveRule*>(built->zombieWaveRulePopup.get()));

    built->openSlotMachine();
    step();
    EXPECT_TRUE(dynamic_cast<PopupSlotMachine*>(built->slotMachinePopup.get()));
}

TEST_F(WorldMapTest, ALostHuntAndTheCoinReminderOpenTheirPopupsAtArrival)
{
    settledPlayer(30);
    GameState::sharedState()->needShowPowerUpDialog = true;
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    step(5);
    ASSERT_TRUE(dynamic_cast<PopupPowerUp*>(built->powerUpPopup.get()));
    EXPECT_FALSE(GameState::sharedState()->needShowPowerUpDialog);
    // Its equipment choice is the map's to carry out: the shop opens and the picker closes.
    std::weak_ptr<PopupController> powerUp = built->powerUpPopup;
    built->powerUpPopup->buttonClicked(1);
    step(60);
    EXPECT_TRUE(built->shopScreen);
    EXPECT_TRUE(powerUp.expired() || powerUp.lock()->closing);

    mapHeld.reset();
    PopupCoinsVideo::showCionsAD = true;
    FyberHelper::sharedHelper()->forgetViewTimes();
    built = showMap();
    ASSERT_TRUE(built);
    step(5);
    bool coinsOffered = false;
    for (engine::Node* child : built->getChildren())
        coinsOffered = coinsOffered || dynamic_cast<PopupCoinsVideo*>(child) != nullptr;
    EXPECT_EQ(coinsOffered, FyberHelper::sharedHelper()->canPlayAdWithPlacementId(VideoPlacementFreeCoins));
    EXPECT_FALSE(PopupCoinsVideo::showCionsAD) << "offered once";
}

TEST_F(WorldMapTest, TheFindNowVideoOfAnAreaClosesWhenTheMapStopsOfferingIt)
{
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    step(5);
    built->openWatchVideoPopupWithTheme(0);
    ASSERT_TRUE(dynamic_cast<PopupWatchVideo*>(built->watchVideoPopup.get()));
    std::weak_ptr<PopupController> video = built->watchVideoPopup;
    step(60);
    // The map's search display writes the offer flag each frame; with no searching drone in area 0 it is clear.
    EXPECT_FALSE(GameState::sharedState()->videoSpeedUpOffered[0]);
    EXPECT_TRUE(video.expired()) << "closed itself without a tap and the map let it go";
    EXPECT_FALSE(built->watchVideoPopup);
}
