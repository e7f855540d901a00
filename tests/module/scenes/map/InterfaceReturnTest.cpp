// The map's interface hidden for a tutorial conversation and shown again at its end, and the floating
// message a search bar's buttons answer with when there is nothing to buy or watch, and where the counters stand.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/scenes/map/WorldMapMarkers.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/ui/ButtonData.h"
#include "module/ui/GameplayProgressBar.h"

#include <gtest/gtest.h>

namespace {

// False also for a button that does not exist or has no container, so a check for hidden alone
// does not prove that the button was made.
bool containerShown(WorldMap& map, int32_t id)
{
    const auto button = map.buttonDataWithId(id);
    return button && button->getContainerNode() && button->getContainerNode()->isVisible();
}

/// The floating messages on the map: its text containers at z-order 1000.
std::vector<TextContainer*> floatingMessages(WorldMap& map)
{
    std::vector<TextContainer*> found;
    // Both the type and the z-order must match, because the map may hold other text containers
    // that are not floating messages.
    for (engine::Node* child : map.getChildren())
        if (auto* text = dynamic_cast<TextContainer*>(child); text && child->getLocalZOrder() == 1000)
            found.push_back(text);
    return found;
}

} // namespace

/// A map visit that opens with a tutorial conversation.
class IntroTest : public WorldMapTest {
protected:
    /// The map built and run until the conversation shows; empty when another or none runs.
    WorldMap* showMapInConversation(int conversation)
    {
        WorldMap* built = showMap();
        if (!built)
            return nullptr;
        // The conversation does not have to be up as soon as the map is built, so the map gets 30
        // steps to open it.
        step(30);
        // The id is compared so that a different conversation, with its own effects on the
        // interface, does not pass for the wanted one.
        return built->tutorialLayer && built->tutorialLayer->conversationId == conversation ? built : nullptr;
    }
};

// Leaves exactly the tutorial 'R' open for the visit, with the second drone that its conversation
// is about.
class SecondDroneIntro : public IntroTest {
protected:
    /// A player below level 9 with a second drone and its introduction not yet had.
    void SetUp() override
    {
        IntroTest::SetUp();
        setLevel(8);
        // These tutorials are marked as done so that none of them takes the place of the wanted
        // conversation. 'R' is not among them, and the assertion below makes sure it is still
        // open.
        for (uint8_t tutorial : {'G', 'J', 'P', 'Q', 'N', 'O', 'U', 'W', 'X', 'f'})
            data->updateTutorialAsCompleted(tutorial);
        data->droidBoughtWithType(DroidTypeNormal, false);
        // The player starts with one drone, so one purchase must make two.
        ASSERT_EQ(data->currentDroidCountForDroidType(DroidTypeNormal), 2);
        ASSERT_FALSE(data->isTutorialCompleted('R'));
    }
};

TEST_F(SecondDroneIntro, TheConversationHidesTheInterfaceAndItsEndShowsItAgainByLevel)
{
    WorldMap* built = showMapInConversation(22);
    ASSERT_TRUE(built) << "the second drone's introduction runs";
    ASSERT_TRUE(built->secondDroneIntro);
    ASSERT_TRUE(built->currencyIndicator);
    EXPECT_FALSE(built->currencyIndicator->isVisible());
    for (int32_t id : {WorldMap::ButtonKiosk, WorldMap::ButtonShop, WorldMap::ButtonHome})
        EXPECT_FALSE(containerShown(*built, id)) << "button " << id << " hidden during the conversation";
    EXPECT_FALSE(built->searchProgressBars.front()->isVisible());

    // Each tap is followed by a step, so the conversation can move on before the next tap.
    ASSERT_TRUE(tapThroughConversation(*built->tutorialLayer, [] { step(); }));
    // A few more steps let the map carry out what follows the end of the conversation.
    step(5);
    EXPECT_TRUE(data->isTutorialCompleted('R'));
    EXPECT_FALSE(built->secondDroneIntro);
    // Both kinds of touch have to come back, or the player could see the interface again but not
    // use it.
    EXPECT_TRUE(built->mapTouchEnabled && built->droneTouchEnabled);
    EXPECT_TRUE(built->currencyIndicator->isVisible());
    for (int32_t id : {WorldMap::ButtonKiosk, WorldMap::ButtonShop, WorldMap::ButtonHome, WorldMap::ButtonActivity,
                       WorldMap::ButtonDroidShop})
        EXPECT_TRUE(containerShown(*built, id)) << "button " << id << " shown again";
    // Level 8: below the zombie wave (above 16), the boss challenge (above 10) and the challenges (12).
    EXPECT_FALSE(containerShown(*built, WorldMap::ButtonZombieWave));
    // This element and the next two may be absent at level 8. When absent they count as not shown,
    // so they are checked only if they exist.
    if (built->bossChallengeButton) {
        EXPECT_FALSE(built->bossChallengeButton->isVisible());
    }
    if (built->challengeProgressBar) {
        EXPECT_FALSE(built->challengeProgressBar->isVisible());
    }
    if (built->droidShopElement) {
        EXPECT_TRUE(built->droidShopElement->isVisible());
    }
    for (const auto& icon : built->availableZombieIcons)
        EXPECT_TRUE(icon->isVisible());
    ASSERT_FALSE(built->searchProgressBars.empty());
    EXPECT_TRUE(built->searchProgressBars.front()->isVisible()) << "the swamp's bar is always shown again";
    // Starts at 1 because the swamp's bar, at 0, was just found visible.
    for (std::size_t area = 1; area < built->searchProgressBars.size(); ++area)
        EXPECT_FALSE(built->searchProgressBars[area]->isVisible()) << "area " << area << " is above level 8";
}

// Nico's first introduction, at level 13: past the boss challenge's level and the challenges', not the
// zombie wave's or the beach's.
TEST_F(IntroTest, NicosFirstIntroductionShowsTheInterfaceAgainWithTheBossAndChallengesOfItsLevel)
{
    // Level 13 lies between the limits: above 10 for the boss and 12 for the challenges, but below
    // 17 for the wave and 18 for the beach.
    setLevel(13);
    // Here 'R' is marked as done and 'P' is left out, the reverse of the second drone's fixture,
    // so that 'P' is the introduction that starts.
    for (uint8_t tutorial : {'G', 'R', 'J', 'Q', 'N', 'O', 'U', 'W', 'X', 'f'})
        data->updateTutorialAsCompleted(tutorial);
    for (const auto& drone : data->getDroidData(DroidTypeNormal))
        drone->hasFoundZombies = false;
    ASSERT_FALSE(data->isTutorialCompleted('P'));
    WorldMap* built = showMapInConversation(18);
    ASSERT_TRUE(built) << "Nico's first introduction runs";
    ASSERT_TRUE(built->nicoIntro1Pending);
    // Asserted without a condition, unlike at level 8: at this level both elements must exist, and
    // the checks below use them directly.
    ASSERT_TRUE(built->bossChallengeButton && built->challengeProgressBar);
    EXPECT_FALSE(built->bossChallengeButton->isVisible()) << "hidden during the conversation";
    EXPECT_FALSE(built->challengeProgressBar->isVisible());
    EXPECT_FALSE(containerShown(*built, WorldMap::ButtonDroidShop));

    ASSERT_TRUE(tapThroughConversation(*built->tutorialLayer, [] { step(); }));
    step(5);
    EXPECT_TRUE(data->isTutorialCompleted('P'));
    EXPECT_TRUE(built->mapTouchEnabled && built->droneTouchEnabled);
    EXPECT_TRUE(built->currencyIndicator->isVisible());
    EXPECT_TRUE(built->bossChallengeButton->isVisible()) << "above level 10";
    EXPECT_TRUE(built->challengeProgressBar->isVisible()) << "from level 12";
    const auto challenges = built->buttonDataWithId(WorldMap::ButtonChallenges);
    ASSERT_TRUE(challenges);
    // Visibility and taps are separate states, so a bar that is shown again could still be dead to
    // taps.
    EXPECT_FALSE(challenges->isDisabled()) << "the challenge bar answers taps again";
    EXPECT_FALSE(containerShown(*built, WorldMap::ButtonZombieWave)) << "only above level 16";
    EXPECT_TRUE(built->searchProgressBars.front()->isVisible());
    // The next line reads the second bar, so the list must have one.
    ASSERT_GT(built->searchProgressBars.size(), 1u);
    EXPECT_FALSE(built->searchProgressBars[1]->isVisible()) << "the beach opens at level 18";
    // The introduction ends at the drone shop: its button shown and pointed at.
    const auto shop = built->buttonDataWithId(WorldMap::ButtonDroidShop);
    ASSERT_TRUE(shop && shop->getContainerNode());
    EXPECT_TRUE(shop->getContainerNode()->isVisible());
    EXPECT_TRUE(shop->isHighlighted());
    // The conversation is over, yet its layer still exists, because it draws the arrow to the shop
    // button.
    EXPECT_TRUE(built->tutorialLayer->arrowShown);
}

// Starts from a swamp whose drones have all finished, so that the bar's two buttons can only
// answer with a message.
class FloatingMessage : public WorldMapTest {
protected:
    void SetUp() override
    {
        WorldMapTest::SetUp();
        drone = showSwampWithASearchingDrone();
        ASSERT_TRUE(drone);
        // Every swamp drone done: the bar has nothing to sell or to play.
        for (const auto& each : data->getDroidData(DroidTypeNormal))
            if (each->theme == 0)
                each->hasFoundZombies = true;
        // The bar learns of the finished drones while the map runs, so steps are needed before its
        // flag can be checked.
        step(10);
        bar = map()->searchProgressBars.front();
        ASSERT_TRUE(bar->allDronesFound);
    }
    int consumeRequests() const
    {
        // The purchase request is looked for by its path, so other requests do not count.
        int count = 0;
        for (std::size_t i = 0; i < server->count(); ++i)
            count += server->path(i) == "account/jewelConsume" ? 1 : 0;
        return count;
    }

    std::shared_ptr<GameDataForDroids> drone;
    std::shared_ptr<WorldMapSearchProgress> bar;
};

TEST_F(FloatingMessage, FindNowWithEveryDroneDoneFloatsOneMessageAboveTheBarAndBuysNothing)
{
    // With plenty of premium, a lack of it cannot be the reason that nothing is bought.
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(1000);
    // The button is tapped twice in a row: the second tap comes while the first message is still
    // up and must not add another.
    tapMapButton(WorldMap::ButtonFindNow + 0);
    tapMapButton(WorldMap::ButtonFindNow + 0);
    const auto messages = floatingMessages(*map());
    ASSERT_EQ(messages.size(), 1u) << "one message at a time";
    EXPECT_EQ(messages.front()->text(), "All drones are ready");
    EXPECT_TRUE(map()->isShowingMessage);
    EXPECT_EQ(consumeRequests(), 0) << "nothing is bought";
    // Two frames ran since the first tap: the message is rising from the bar, still small and faint.
    const engine::Vec2 start = bar->convertToWorldSpaceAR({0, 40});
    EXPECT_FLOAT_EQ(messages.front()->getPositionX(), start.x);
    // The rise starts 40 points above the bar's centre. After two frames the message must have
    // left that point but not yet covered half of its 100 points.
    EXPECT_GT(messages.front()->getPositionY(), start.y);
    EXPECT_LT(messages.front()->getPositionY(), start.y + 50);
    EXPECT_GT(messages.front()->getScale(), 0.5f);
    EXPECT_LT(messages.front()->getScale(), 1.0f);
    EXPECT_LT(messages.front()->getOpacity(), 255);

    step(30); // half a second: risen by 100 points, fully shown
    // Finding the message still on the map also shows that the pointer taken earlier can still be
    // read. After the longer wait below it cannot.
    ASSERT_EQ(floatingMessages(*map()).size(), 1u);
    EXPECT_NEAR(messages.front()->getPositionY() - start.y, 100.0f, 0.5f);
    EXPECT_EQ(messages.front()->getOpacity(), 255);
    step(90); // past 0.4 s of rising, 1 s of pause and 0.2 s of fading
    EXPECT_TRUE(floatingMessages(*map()).empty()) << "the message removes itself";
    // The flag has to clear along with the message, since it is what a later message depends on.
    EXPECT_FALSE(map()->isShowingMessage);

    tapMapButton(WorldMap::ButtonWatchVideo + 0);
    ASSERT_EQ(floatingMessages(*map()).size(), 1u) << "a new message once the last one is gone";
    EXPECT_EQ(floatingMessages(*map()).front()->text(), "All drones are ready") << "the video button says the same";
}

TEST_F(FloatingMessage, AVideoButtonWithNoVideoSaysSo)
{
    // Undoes the fixture's finished state, because with all drones done the button would answer
    // with the other message.
    for (const auto& each : data->getDroidData(DroidTypeNormal))
        each->hasFoundZombies = false;
    step(10);
    ASSERT_FALSE(bar->allDronesFound);
    // Set after the steps and directly before the tap, so the tap finds the flag as the test needs
    // it.
    bar->videoUnavailable = true;
    tapMapButton(WorldMap::ButtonWatchVideo + 0);
    const auto messages = floatingMessages(*map());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front()->text(), "No video right now. Try again later.");
}

TEST_F(WorldMapTest, TheCountersStandByTheLuckyButtonWithoutAStoredZombieCounter)
{
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    const auto lucky = built->buttonDataWithId(WorldMap::ButtonLucky);
    // The positions below are worked out from this button, so it must exist and have a container.
    ASSERT_TRUE(lucky && lucky->getContainerNode()) << "the fixture's channel shows ads";
    const engine::Vec2 b = lucky->getContainerNode()->getPosition();
    const engine::Size s = lucky->touchRect.size;
    const float m = built->uiMargin;
    const float H = HardwareDetection::realWinSize().height;
    const float W = HardwareDetection::realWinSize().width;
    ASSERT_TRUE(built->currencyIndicator);
    // The counters stand 6 points left of the button's left edge. With the button centred at (900,
    // 600) and 100 by 100 in size, cash stands at (844, 627) and premium below it at (844, 593).
    EXPECT_EQ(built->currencyIndicator->cashBasePosition, engine::Vec2(b.x - s.width / 2 - 6, b.y + s.height / 2 - 23));
    EXPECT_EQ(built->currencyIndicator->premiumBasePosition, engine::Vec2(b.x - s.width / 2 - 6, b.y - s.height / 2 + 43));
    // With a popup open the counter keeps the height of the cash line and moves to two margins
    // from the right edge: 1096 for a width of 1136 and a margin of 20.
    EXPECT_EQ(built->currencyIndicator->popupOpenPosition, engine::Vec2(W - 2 * m, b.y + s.height / 2 - 23));
    EXPECT_FALSE(built->currencyIndicator->hasZombieCounter) << "the factory button carries the stored-zombie count";
    ASSERT_TRUE(built->machinePartsIndicator);
    const float X = HardwareDetection::ipXmatching();
    // Hidden means 150 points above the open place. With a height of 640 and a margin of 20 that
    // is 770 against 620, beyond the upper edge.
    EXPECT_EQ(built->machinePartsIndicator->hiddenPosition, engine::Vec2(X + m, H - m + 150));
    EXPECT_EQ(built->machinePartsIndicator->popupOpenPosition, engine::Vec2(X + m, H - m));
}
