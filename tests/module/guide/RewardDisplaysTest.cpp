// Reward displays: the four resources revealed in turn and credited (or only shown), the black-market
// offers shown once, and a display whose offer is missing.

#include "tests/module/guide/GuideFixture.h"

#include "engine/render/Label.h"
#include "module/net/GameDataNew.h"

#include <array>

namespace {

// Starts reward conversations on the tutorial layer and checks three things: the player's resource
// amounts, the nodes hung on giftBagNode and the taps needed to finish. A display's nodes stay on
// giftBagNode after the closing tap, so removegiftBagAction has to run before the next display is
// counted. Credited amounts come from random draws seeded from the clock, so creditedBy puts the
// clock and the seeding back before each show, which makes amounts from separate shows comparable.
class RewardDisplaysTest : public GuideTest {
protected:
    std::array<int32_t, 4> resources() const
    {
        // The order is fixed here and creditedBy subtracts index by index, so both snapshots must
        // come from this method.
        return {data->currentMachinePart2Amount(), data->currentMachinePart1Amount(), data->currentMachinekSmelting(),
                data->currentMachinePart3Amount()};
    }
    std::string labelText(int tag) const
    {
        // A dynamic_cast of null gives null, so a missing child and a child that is no label both
        // read as "none".
        auto* label = dynamic_cast<engine::Label*>(layer->giftBagNode->getChildByTag(tag));
        return label ? label->getString() : std::string("none");
    }
    bool shown(int tag) const
    {
        engine::Node* node = layer->giftBagNode->getChildByTag(tag);
        return node && node->isVisible();
    }
    /// Shows the display with the draws started afresh; the amounts credited.
    std::array<int32_t, 4> creditedBy(int conversation, int factor)
    {
        // The draws seed again from the same second.
        now = kStartTime;
        PlayerDataRandom::resetSeeding();
        const auto before = resources();
        layer->removegiftBagAction();
        layer->showConversationWithId(conversation, factor);
        // Read before the tap: the credit has to arrive when the display is shown, not when it is
        // dismissed.
        const auto after = resources();
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and would not
        // compile in this function.
        EXPECT_EQ(tapThrough(), 1);
        return {after[0] - before[0], after[1] - before[1], after[2] - before[2], after[3] - before[3]};
    }
};

TEST_F(RewardDisplaysTest, FourResourcesAreCreditedWithTheMultiplier)
{
    const auto once = creditedBy(112, 1);
    const auto twice = creditedBy(112, 2);
    // Factor 7 tells a fixed doubling from a multiplier that is honoured: a draw of 10 must give
    // 20 here, not 70.
    const auto fixed = creditedBy(113, 7);
    for (std::size_t i = 0; i < 4; ++i) {
        // Without this, four zero credits would satisfy the doubling checks below.
        EXPECT_GT(once[i], 0);
        EXPECT_EQ(twice[i], 2 * once[i]);
        EXPECT_EQ(fixed[i], 2 * once[i]) << "113 always doubles";
    }
}

TEST_F(RewardDisplaysTest, AmountOnlyDisplayRevealsLeftToRight)
{
    layer->rewardAmount = 35;
    const auto before = resources();
    layer->showConversationWithId(114, 1);
    EXPECT_EQ(resources(), before) << "114 only shows";
    EXPECT_TRUE(layer->dimShown);
    // The labels carry their text from the start, even while they are still hidden.
    for (int tag : {405, 407, 409, 411})
        EXPECT_EQ(labelText(tag), "X35");
    const int pictures[] = {404, 406, 408, 410};
    for (int turn = 0; turn < 4; ++turn) {
        // Pictures with an index below the turn are visible: none at turn 0, 404 and 406 at turn
        // 2. The fourth comes in after the last check of the loop, so it is checked below.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shown(pictures[i]), i < turn) << "turn " << turn << " picture " << i;
        seconds(0.3);
        frames(1);
    }
    EXPECT_TRUE(shown(410) && shown(411));
    EXPECT_EQ(tapThrough(), 1);
    EXPECT_EQ(layer->giftBagNode->getChildrenCount(), 12u) << "the display stays until it is cleared";
    layer->removegiftBagAction();
    EXPECT_EQ(layer->giftBagNode->getChildrenCount(), 0u);
}

TEST_F(RewardDisplaysTest, BlackMarketOffers)
{
    const auto market = GameDataNew::sharedData();
    auto offer = std::make_shared<BlackMarkeData>();
    // The credit is expected to follow subType 1 and quality 2, and the price is the cost: 100
    // cash less 30 leaves 70.
    offer->type = 0;
    offer->subType = 1;
    offer->quality = 2;
    offer->num = 17;
    offer->cost = 30;
    market->blackMarketOffers() = {offer};
    data->getGeneralInfo()->cash = 100;

    // 110: the first offer is credited and paid for.
    const int32_t power = data->currentMachinePart1Amount();
    layer->showConversationWithId(110, 1);
    const int32_t credited = data->currentMachinePart1Amount() - power;
    EXPECT_EQ(data->getGeneralInfo()->cash, 70);
    EXPECT_EQ(credited, market->getBlackMarketResource(1, 2));
    bool amountShown = false;
    for (engine::Node* node : layer->giftBagNode->getChildren()) {
        // 'X' is added to a std::string, so a credit of 250 gives the text "X250".
        if (auto* label = dynamic_cast<engine::Label*>(node))
            amountShown = label->getString() == 'X' + std::to_string(credited);
    }
    EXPECT_TRUE(amountShown);
    EXPECT_EQ(tapThrough(), 1);

    // 111 asks for a second offer the list does not have: nothing is shown, the tap still ends it.
    layer->removegiftBagAction();
    layer->showConversationWithId(111, 1);
    EXPECT_EQ(layer->giftBagNode->getChildrenCount(), 0u);
    EXPECT_EQ(data->getGeneralInfo()->cash, 70);
    EXPECT_EQ(tapThrough(), 1);

    // 115 shows the chosen offer, twice the same, and credits nothing.
    data->setButtonId(0);
    std::string icon;
    for (int i = 0; i < 2; ++i) {
        layer->removegiftBagAction();
        const auto before = resources();
        layer->showConversationWithId(115, 1);
        EXPECT_EQ(resources(), before);
        EXPECT_EQ(layer->giftBagNode->getChildrenCount(), 3u);
        // The first pass records the icon that the display left in the shared offer; the second
        // must find the same one.
        if (i == 0)
            icon = offer->icon;
        EXPECT_EQ(offer->icon, icon);
        EXPECT_EQ(tapThrough(), 1);
    }
    // Index 5 lies past the single offer, so the display has nothing to build.
    data->setButtonId(5);
    layer->removegiftBagAction();
    layer->showConversationWithId(115, 1);
    EXPECT_EQ(layer->giftBagNode->getChildrenCount(), 0u);
    EXPECT_EQ(tapThrough(), 1);
    // The offers belong to the shared GameDataNew and would otherwise still be there for later
    // tests.
    market->blackMarketOffers().clear();
}

} // namespace
