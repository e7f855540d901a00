// The zombie cards view and the mysterious summon popup.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "module/data/tables/ZombieInfoForCards.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/scenes/shop/PopupMysteriousConjure.h"
#include "module/scenes/shop/PopupZombieConjure.h"
#include "module/scenes/shop/ZombieCardItem.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ScrollController.h"
#include "module/util/TextContainer.h"

namespace {

// Checks the zombie cards view and the summon popup by driving them through the fixture and
// reading their state back. The expected cards are built from the game data, so their order is
// tested without a fixed list of ids. The draw test calls itemBought directly, with no purchase
// before it, and then lets the fixture's clock run the card animation to its end.
class CollectionTest : public ShopTest {};

TEST_F(CollectionTest, CardsStandInARowAreaByAreaThenBossesThenFiveStars)
{
    data->setPlayerLevel(60);
    openShop(SHOP_VIEW_ZOMBIE_CARDS);
    std::vector<int32_t> expected;
    for (int32_t theme = 0; theme <= 4; ++theme)
        for (const auto& kind : data->arrayWithCurrentlyUnlockedZombiesWithTheme(static_cast<WorldThemes>(theme), true))
            expected.push_back(kind->zombieId);
    for (const auto& kind : data->arrayWithCurrentlyUnlockedBossZombies())
        expected.push_back(kind->zombieId);
    for (const auto& kind : data->arrayWithCurrentlyFiveStars())
        expected.push_back(kind->zombieId);
    // The position loop below indexes items 0 to 2, so fewer than three cards must stop the test
    // here.
    ASSERT_GE(shop->bigItems.size(), 3u);
    std::vector<int32_t> shown;
    // The cast is unchecked: it relies on this view putting nothing but ZombieCardItem objects in
    // bigItems.
    for (const auto& item : shop->bigItems)
        shown.push_back(static_cast<ZombieCardItem*>(item.get())->cardZombieId);
    EXPECT_EQ(shown, expected);
    // The first three cards are expected at x = 166, 492 and 818.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(shop->bigItems[i]->getPositionX(), 166 + 326.0f * static_cast<float>(i));
    EXPECT_FALSE(shop->menuButtonGraphics->isVisible());
    shop->changeView(SHOP_VIEW_EQUIPMENT);
    EXPECT_TRUE(shop->bigItems.empty()) << "leaving the view removes the cards";

    // Shown again, the cards stand in an area of their own at its start, and the old area is gone.
    const std::size_t masks = shop->maskedContainers.size();
    // Both counts are taken while the equipment view is shown, so equal counts after the switch
    // mean that one area took the place of another and none piled up.
    const std::size_t scrolls = shop->scrollControllers.size();
    shop->changeView(SHOP_VIEW_ZOMBIE_CARDS);
    ASSERT_TRUE(shop->itemAreaContent);
    EXPECT_EQ(shop->bigItems.size(), expected.size());
    EXPECT_EQ(shop->maskedContainers.size(), masks);
    EXPECT_EQ(shop->scrollControllers.size(), scrolls);
    for (const auto& item : shop->bigItems)
        EXPECT_EQ(item->getParent(), shop->itemAreaContent.get());
    EXPECT_EQ(shop->itemAreaContent->getPosition(), shop->itemAreaStart);
}

TEST_F(CollectionTest, EachFamilyShowsItsOwnLines)
{
    auto regular = ZombieCardItem::createWithZombieIdId(1);
    ASSERT_TRUE(regular);
    EXPECT_EQ(regular->starsShown, ZombieInfoForCards::infoWithZombieId(static_cast<ZombieIds>(1))->stars);
    auto fiveStar = ZombieCardItem::createWithZombieIdId(40);
    ASSERT_TRUE(fiveStar);
    // A five-star card shows no stars; its two environment labels carry the award lines instead.
    EXPECT_EQ(fiveStar->starsShown, 0);
    EXPECT_EQ(fiveStar->environmentTitle->text(), TextManager::sharedManager()->localizedStringForKey("TEXT_SUPER_ZOMBIE_CARD_AWARD"));
    EXPECT_EQ(fiveStar->environmentText->text(), TextManager::sharedManager()->localizedStringForKey("TEXT_SUPER_ZOMBIE_CARD_AWARD_3"));
}

TEST_F(CollectionTest, TheMysteriousSummonShowsItsWeeklyPriceAndChances)
{
    auto popup = PopupMysteriousConjure::create();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->buyButtonWithButtonId(PopupMysteriousConjure::kBuy)->price, 1);
    EXPECT_EQ(popup->buttonWithId(PopupMysteriousConjure::kBuy)->serverProductId, "product0121");
    const std::vector<std::string> chances{"2%", "2%", "2%", "1%", "3%"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(popup->chanceTexts[i]->text(), chances[i]) << i;
    EXPECT_EQ(popup->icons.size(), 1u) << "one face-down card before a draw";
    // The price has reached 80 by count 23 and stays there for higher counts.
    EXPECT_EQ(PopupMysteriousConjure::priceForCount(23), 80);
    EXPECT_EQ(PopupMysteriousConjure::priceForCount(40), 80);
}

TEST_F(CollectionTest, ADrawTurnsItsCardsOneByOneAndGivesTheButtonsBack)
{
    data->setPlayerLevel(10);
    auto popup = PopupMysteriousConjure::create();
    ASSERT_TRUE(popup);
    open(popup);
    const std::size_t stored = data->getStoredZombies().size();
    // The zombies are stored within this call, before a card has turned; the animation only shows
    // results already granted, and input stays off meanwhile.
    popup->itemBought(PopupMysteriousConjure::kBuy);
    EXPECT_GE(popup->results.size(), 1u);
    EXPECT_GT(data->getStoredZombies().size(), stored);
    EXPECT_TRUE(popup->inputDisabled);
    EXPECT_EQ(popup->buyButtonWithButtonId(PopupMysteriousConjure::kBuy)->price, 2);
    // The wait grows by 0.6 seconds per result, as the cards turn one after another: three results
    // give 2.4 + 0.15 + 1.8 + 0.5 = 4.85 seconds.
    seconds(2.4 + 0.15 + 0.6 * static_cast<double>(popup->results.size()) + 0.5);
    EXPECT_FALSE(popup->inputDisabled);
    EXPECT_EQ(popup->movedCount, static_cast<int32_t>(popup->icons.size()));
    // The row is centred on x = 0 with 188 between cards: one card stands at 0, two at -94 and 94,
    // three at -188, 0 and 188.
    for (std::size_t i = 0; i < popup->icons.size(); ++i)
        EXPECT_NEAR(popup->icons[i]->getPositionX(), (static_cast<float>(popup->icons.size()) - 1) * -94 + 188.0f * i, 0.01);
}

} // namespace
