// The world map's zombie cards button: it glows with the count of cards not yet looked at, and a tap opens
// the shop's cards, marks every card as seen and puts the glow out, also on the next visit.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/platform/HardwareDetection.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ScrollController.h"

#include <gtest/gtest.h>

namespace {

// Compares the map's count of unseen zombie cards with the glows and badges on its five area
// buttons, before and after the shop's cards are opened. What has been seen is a single number in
// the player data, openedCardCount, so opening the cards from one area settles all areas and the
// result carries over to the next map. The tests set that number, show the map, press a button and
// read both sides again.
class ZombieCards : public WorldMapTest {};

TEST_F(ZombieCards, ATapOpensTheCardsAndPutsOutTheGlowOfTheUnseenOnes)
{
    settledPlayer(30);
    WorldMap::lastWorldTheme = 0;
    data->getGeneralInfo()->openedCardCount = 0;
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    step(10);
    // Kept from before the tap, because the map's own count drops to 0 and openedCardCount must
    // end at exactly this number.
    const int32_t unseen = built->numberOfUnopenedCards();
    ASSERT_GE(unseen, 1) << "a level-30 player has unlocked zombies";
    const auto button = built->buttonDataWithId(WorldMap::ButtonZombieCards + 0);
    ASSERT_TRUE(button && button->getContainerNode());
    ASSERT_TRUE(built->unopenedCardsGlows[0] && built->unopenedCardsBadges[0]);
    EXPECT_TRUE(built->unopenedCardsGlows[0]->isVisible());
    EXPECT_TRUE(built->unopenedCardsBadges[0]->isVisible());

    // The touch rectangle is in the coordinates of the button's container, so its centre is
    // converted to world space before the tap.
    const engine::Rect& rect = button->touchRect;
    tapAt(button->getContainerNode()->convertToWorldSpace({rect.midX(), rect.midY()}));
    step(5);
    ASSERT_TRUE(built->shopScreen) << "the tap opens the shop";
    EXPECT_EQ(built->shopScreen->currentView, SHOP_VIEW_ZOMBIE_CARDS);
    EXPECT_FALSE(built->unopenedCardsGlows[0]->isVisible());
    EXPECT_FALSE(built->unopenedCardsBadges[0]->isVisible());
    EXPECT_EQ(built->numberOfUnopenedCards(), 0) << "every card counts as seen";
    EXPECT_EQ(data->getGeneralInfo()->openedCardCount, unseen);

    // The next visit shows no glow.
    built->shopScreen->animateOut();
    // The shop gets its steps to slide out before the map that holds it is released.
    step(40);
    mapHeld.reset();
    WorldMap* again = showMap();
    ASSERT_TRUE(again);
    step(10);
    ASSERT_TRUE(again->unopenedCardsGlows[0]);
    EXPECT_FALSE(again->unopenedCardsGlows[0]->isVisible());
    EXPECT_FALSE(again->unopenedCardsBadges[0]->isVisible());
}

TEST_F(ZombieCards, TheCardsSlideInFromTheTopMiddleOfTheWindow)
{
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    step(10);
    built->buttonReleased(built->buttonDataWithId(WorldMap::ButtonZombieCards + 0));
    ASSERT_TRUE(built->shopScreen);
    const engine::Size win = HardwareDetection::realWinSize();
    EXPECT_EQ(built->shopScreen->slideStartPosition, engine::Vec2(win.width / 2, win.height))
        << "the scene's own size is (1, 1): the window's is meant";
}

TEST_F(ZombieCards, EveryAreasGlowGoesOutAndTheCardsOfEveryAreaCountAsSeen)
{
    settledPlayer(100);
    data->getGeneralInfo()->openedCardCount = 0;
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    step(10);
    int32_t total = 0;
    for (int32_t theme = 0; theme < 5; ++theme) {
        // The total is summed from the player data area by area, independently of the map's own
        // count that it is compared with.
        const auto cards = data->arrayWithCurrentlyUnlockedZombiesWithTheme(static_cast<WorldThemes>(theme), true).size();
        EXPECT_GE(cards, 1u) << "area " << theme << " has cards at level 100";
        total += static_cast<int32_t>(cards);
    }
    ASSERT_EQ(built->numberOfUnopenedCards(), total);
    for (std::size_t slot = 0; slot < 5; ++slot) {
        ASSERT_TRUE(built->unopenedCardsGlows[slot] && built->unopenedCardsBadges[slot]);
        EXPECT_TRUE(built->unopenedCardsGlows[slot]->isVisible()) << "area " << slot;
    }

    // Only the button of area 2 is pressed, yet all five glows and badges must go out.
    built->buttonReleased(built->buttonDataWithId(WorldMap::ButtonZombieCards + 2));
    ASSERT_TRUE(built->shopScreen);
    for (std::size_t slot = 0; slot < 5; ++slot) {
        EXPECT_FALSE(built->unopenedCardsGlows[slot]->isVisible()) << "area " << slot;
        EXPECT_FALSE(built->unopenedCardsBadges[slot]->isVisible()) << "area " << slot;
    }
    EXPECT_EQ(data->getGeneralInfo()->openedCardCount, total) << "the cards of the five areas, no more";
}

TEST_F(ZombieCards, TheCardsOpenScrolledToTheLastOnlyWhileOneOrMoreIsUnseen)
{
    settledPlayer(100);
    for (const int32_t unseen : {0, 1}) {
        SCOPED_TRACE(testing::Message() << unseen << " unseen");
        WorldMap* built = showMap();
        ASSERT_TRUE(built);
        step(10);
        // With the opened count at 0, numberOfUnopenedCards() returns the full total, from which
        // the wanted rest is taken. With 30 cards and one unseen, 29 are stored as opened.
        data->getGeneralInfo()->openedCardCount = 0;
        data->getGeneralInfo()->openedCardCount = built->numberOfUnopenedCards() - unseen;
        ASSERT_EQ(built->numberOfUnopenedCards(), unseen);
        built->buttonReleased(built->buttonDataWithId(WorldMap::ButtonZombieCards + 0));
        ASSERT_TRUE(built->shopScreen && built->shopScreen->itemAreaScroll);
        const auto& scroll = built->shopScreen->itemAreaScroll;
        // Without room to scroll, the content would stay at its default position in both cases and
        // the comparison below would show nothing.
        ASSERT_GT(scroll->scrollRange.x, 0.0f) << "more cards than the view holds";
        ASSERT_TRUE(scroll->contentNode);
        const float x = scroll->contentNode->getPositionX();
        // Scrolling towards the last card moves the content left, so its x falls below the default
        // only when a card is unseen.
        EXPECT_EQ(x < scroll->defaultPosition.x, unseen > 0) << "x " << x << " from " << scroll->defaultPosition.x;
        built->shopScreen->animateOut();
        step(40);
        mapHeld.reset();
    }
}

} // namespace
