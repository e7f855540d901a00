// Finding zombies at once with the premium currency: the balance check, the order sent to the server, and
// what the map does with the reply (the search finished, or left alone with the server's message shown).

#include "tests/module/scenes/map/MapFixture.h"

#include "module/data/ProductOrderData.h"
#include "module/net/GameDataNew.h"
#include "module/scenes/map/WorldMapSearchProgress.h"
#include "module/ui/ButtonData.h"
#include "module/ui/BuyButton.h"

#include <gtest/gtest.h>

// Sets up a swamp with one searching drone and keeps three things the tests share: the drone, its
// search bar and the price on the bar's button. The price is read from the button, so the tests
// follow it when it changes.
class FindNowTest : public WorldMapTest {
protected:
    void SetUp() override
    {
        WorldMapTest::SetUp();
        drone = showSwampWithASearchingDrone();
        ASSERT_TRUE(drone);
        bar = map()->searchProgressBars.front();
        // A failed assertion here ends only SetUp, but GoogleTest then skips the test body, so no
        // test goes on with an empty bar or button.
        ASSERT_TRUE(bar && bar->findNowButton);
        price = bar->findNowButton->price;
        // A price of at least 1 keeps the balance of price - 1 in the shortage test from going
        // below zero.
        ASSERT_GT(price, 0);
    }
    /// Taps the middle of the swamp bar's find-now price button.
    void tapFindNow() { tapMapButton(WorldMap::ButtonFindNow + 0); }
    int requests() const
    {
        // Requests are counted by path, so other traffic of the map does not disturb the count.
        int count = 0;
        for (std::size_t i = 0; i < server->count(); ++i)
            count += server->path(i) == "account/jewelConsume" ? 1 : 0;
        return count;
    }
    static void setPremium(int32_t amount) { GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(amount); }

    std::shared_ptr<GameDataForDroids> drone;
    std::shared_ptr<WorldMapSearchProgress> bar;
    int32_t price = 0;
};

TEST_F(FindNowTest, APaidOrderFinishesTheSearchWhenTheServerAgrees)
{
    setPremium(price);
    tapFindNow();
    ASSERT_EQ(requests(), 1) << "a balance equal to the price is enough";
    // The order is the newest request right after the tap, so its index is the count less one.
    const std::size_t request = server->count() - 1;
    EXPECT_EQ(server->body(request)["jewel_nums"].int_value(), price);
    EXPECT_FALSE(map()->mapTouchEnabled) << "no touches while the order is on its way";
    EXPECT_FALSE(drone->hasFoundZombies);

    // The amount in the request is the price to spend; the one in the reply is the balance left,
    // here 0 because the player held exactly the price.
    server->reply(request, R"({"jewel_nums":0,"cum_consume":10})");
    EXPECT_TRUE(drone->hasFoundZombies);
    EXPECT_TRUE(map()->mapTouchEnabled);
    EXPECT_TRUE(data->isTutorialCompleted('J'));
    EXPECT_FALSE(map()->pendingFindNowBuyButton);
    EXPECT_EQ(data->getGeneralInfo()->droidTimers[0].searchAdvance, 0) << "no searcher left: the clock starts again";
    EXPECT_TRUE(data->pendingOrders().empty()) << "settled";
}

TEST_F(FindNowTest, ARefusedOrderLeavesTheSearchAndShowsTheServersMessage)
{
    setPremium(100);
    // Read before the tap, so that the check after the refusal can tell that the search clock was
    // neither restarted nor moved on by more than 1.0.
    const double clockBefore = data->getGeneralInfo()->droidTimers[0].searchAdvance;
    tapFindNow();
    ASSERT_EQ(requests(), 1);
    server->reply(server->count() - 1, R"({"error":{"code":"1004"},"jewel_nums":100})");
    EXPECT_FALSE(drone->hasFoundZombies);
    EXPECT_TRUE(map()->mapTouchEnabled);
    EXPECT_EQ(tip(), "Not enough plutonium.") << "the server's message is shown";
    EXPECT_NEAR(data->getGeneralInfo()->droidTimers[0].searchAdvance, clockBefore, 1.0);
    EXPECT_TRUE(data->pendingOrders().empty()) << "refused: nothing was charged";
}

TEST_F(FindNowTest, TooLittlePremiumOpensTheShortagePopupAndSendsNothing)
{
    // One below the price, the other side of the limit tested above: with a price of 10, a balance
    // of 10 buys and 9 does not.
    setPremium(price - 1);
    tapFindNow();
    EXPECT_EQ(requests(), 0);
    EXPECT_TRUE(map()->notEnoughResourcesPopup);
    EXPECT_FALSE(map()->mapTouchEnabled) << "the shortage popup holds the map";
    EXPECT_FALSE(drone->hasFoundZombies);
}

TEST_F(FindNowTest, AnOrderPaidAfterTheMapWasLeftStillFinishesTheSearch)
{
    setPremium(100);
    tapFindNow();
    ASSERT_EQ(requests(), 1);
    // The index is kept before the map is left, because the steps that follow may add requests and
    // the newest would then no longer be the order.
    const std::size_t request = server->count() - 1;
    // The back key is not held by the waiting order: the player leaves for the factory.
    map()->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
    step(90);
    ASSERT_NE(director().getRunningScene(), map());
    // The reply arrives with another scene running. The fixture holds the drone itself, so the
    // result can be read without the map.
    server->reply(request, R"({"jewel_nums":90,"cum_consume":10})");
    EXPECT_TRUE(drone->hasFoundZombies) << "the paid search is not lost";
    EXPECT_TRUE(data->isTutorialCompleted('J'));
}

TEST_F(FindNowTest, TheOrderIsOnFileBeforeItLeavesAndALostReplyKeepsIt)
{
    setPremium(100);
    tapFindNow();
    ASSERT_EQ(requests(), 1);
    const std::size_t request = server->count() - 1;
    // The size is asserted because the next line takes the front, which an empty list does not
    // have.
    ASSERT_EQ(data->pendingOrders().size(), 1u) << "on file before the reply";
    const ProductOrderPtr order = data->pendingOrders().front();
    // The same id on file and in the request ties the stored order to what the server was asked.
    EXPECT_EQ(order->orderId, server->body(request)["order_id"].string_value());
    EXPECT_EQ(order->screenCode, WorldMap::kOrderScreenCode);
    EXPECT_EQ(order->buttonId, WorldMap::kFindNowOrderButton);
    EXPECT_EQ(order->itemId, 0) << "the area travels with the order";
    // Losing the request differs from a refusal: a refusal settles the order and empties the list,
    // while silence leaves open whether it was paid.
    server->lose(request);
    EXPECT_EQ(data->pendingOrders().size(), 1u) << "kept for the recovery at the next start";
    EXPECT_FALSE(drone->hasFoundZombies);
}
