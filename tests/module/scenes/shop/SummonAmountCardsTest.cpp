// A mysterious summon that wins coins or a plant resource: its cards show the amount under the kind's icon,
// turn face up like the zombie cards, and open no zombie card when tapped.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "module/data/ConjureData.h"
#include "module/scenes/shop/PopupMysteriousConjure.h"
#include "module/scenes/shop/PopupZombieConjure.h"
#include "module/util/TextContainer.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace {

// Buys one summon from the mysterious popup with its coin and resource rolls forced to win, then
// compares the popup's results, the cards built from them and the player's balances. Results and
// icons are parallel lists, so one index names the same prize in both. Balances are read before
// the purchase because itemBought pays out at once, while the cards turn only as time is advanced.
// The face-down state is therefore checked first, then the turned cards and the tap.
class SummonAmountCards : public ShopTest {};

/// The draw names of the sprites and the texts on the card's front.
std::pair<std::vector<std::string>, std::vector<std::string>> frontOf(const ConjureZombieIcon& card)
{
    // Child order is kept within each list, and a child that is neither a text nor a sprite is
    // dropped.
    std::vector<std::string> sprites, texts;
    for (engine::Node* child : card.cardFront->getChildren()) {
        if (auto* text = dynamic_cast<TextContainer*>(child))
            texts.push_back(text->text());
        else if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            sprites.push_back(sprite->getDrawName());
    }
    return {sprites, texts};
}

bool contains(const std::vector<std::string>& list, const std::string& wanted)
{
    return std::find(list.begin(), list.end(), wanted) != list.end();
}

TEST_F(SummonAmountCards, CoinsAndAResourceShowTheirAmountsUnderTheirIconsAndOpenNothing)
{
    data->setPlayerLevel(10);
    // The coin and resource rolls of the ladder certain to win.
    data->getMiscData()->mysteriousChances[2] = 1.0;
    data->getMiscData()->mysteriousChances[3] = 1.0;
    // Built plants: the resource won grows with the plant's level.
    auto& home = *data->getHomeData();
    for (const auto& plant : home.plants)
        plant->plantLevel = 2;
    // Indexed below by the result's type, so this order must match the values of the ConjureData
    // resource types.
    const std::array<int32_t, 4> resourcesBefore{home.power, home.smelting, home.laboratory, home.water};
    auto popup = PopupMysteriousConjure::create();
    ASSERT_TRUE(popup);
    open(popup);
    const int64_t cashBefore = data->currentCashAmount();
    popup->itemBought(PopupMysteriousConjure::kBuy);

    // Looked up with at(), so a prize type without an entry here throws and fails the test.
    const std::map<ConjureData::Type, std::string> icons{{ConjureData::Power, "resPowerIcons.png"},
                                                        {ConjureData::Smelting, "resSmeltingIcons.png"},
                                                        {ConjureData::Laboratory, "reslaboratoryIcons.png"},
                                                        {ConjureData::Water, "resWaterIcons.png"},
                                                        {ConjureData::Coins, "currency_shop_coins_1.png"}};
    int amounts = 0, coins = 0;
    // An assertion, because the loop uses the result's index on the icons too.
    ASSERT_EQ(popup->icons.size(), popup->results.size());
    for (std::size_t i = 0; i < popup->results.size(); ++i) {
        const auto& result = popup->results[i];
        const auto& card = popup->icons[i];
        if (result->type == ConjureData::Zombie) {
            EXPECT_EQ(card->conjureDataType, 4);
            continue;
        }
        ++amounts;
        coins += result->type == ConjureData::Coins ? result->amount : 0;
        if (result->type != ConjureData::Coins) {
            const std::array<int32_t, 4> now{home.power, home.smelting, home.laboratory, home.water};
            // Holds only while each resource type is won once: two power cards of 5 and 7 would
            // both be compared with a gain of 12.
            EXPECT_EQ(now[result->type] - resourcesBefore[result->type], result->amount) << "the amount shown is the amount given";
        }
        EXPECT_NE(card->conjureDataType, 4) << "card " << i;
        EXPECT_FALSE(card->zombieData) << "card " << i;
        EXPECT_FALSE(card->cardFront->isVisible()) << "card " << i << " starts face down";
        EXPECT_TRUE(card->cardBack->isVisible()) << "card " << i;
        const auto [sprites, texts] = frontOf(*card);
        EXPECT_TRUE(contains(sprites, icons.at(result->type))) << "card " << i << " of type " << result->type;
        EXPECT_TRUE(contains(sprites, "zombie_conjure_glow.png")) << "card " << i;
        // Comparing the whole list also proves that the amount is the only text on the front.
        EXPECT_EQ(texts, std::vector<std::string>{std::to_string(result->amount)}) << "card " << i;
        EXPECT_GT(result->amount, 0) << "card " << i;
    }
    // Also keeps the checks in the loop from passing unnoticed when only zombies were drawn.
    EXPECT_EQ(amounts, 2) << "one coin card and one resource card";
    EXPECT_GT(coins, 0);
    EXPECT_EQ(data->currentCashAmount(), cashBefore + coins) << "the coins shown are the coins given";

    // The wait grows by 0.6 seconds a card, so ten results would take 9.05 seconds in all.
    seconds(2.4 + 0.15 + 0.6 * static_cast<double>(popup->results.size()) + 0.5);
    for (std::size_t i = 0; i < popup->icons.size(); ++i) {
        EXPECT_TRUE(popup->icons[i]->cardFront->isVisible()) << "card " << i << " turned face up";
        EXPECT_FALSE(popup->icons[i]->cardBack->isVisible()) << "card " << i;
    }
    // A tap on an amount card opens no zombie card.
    for (std::size_t i = 0; i < popup->results.size(); ++i)
        if (popup->results[i]->type != ConjureData::Zombie) {
            // The point is the card's own anchor in world space, where a zombie card would be hit.
            EXPECT_NE(popup->zombieIconAtTouchPoint(popup->icons[i]->convertToWorldSpaceAR({0, 0})), popup->icons[i]) << "card " << i;
        }
}

} // namespace
