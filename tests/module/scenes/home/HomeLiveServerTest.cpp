// The home base's paid speed-up against the stand-in server on a free port: a reply lost before a restart
// still brings what the premium paid for, once, also when the plant's cycle ended meanwhile.

#include "tests/module/net/LiveServerFixture.h"

#include "module/data/GameDOrder.h"
#include "module/data/GameDataRecords.h"
#include "module/scenes/home/HomeLand.h"
#include "module/util/Clock.h"

TEST_F(LiveServerTest, ASpeedUpWhoseReplyIsLostAndWhoseCycleEndsGivesTheCyclesProductOnceAfterARestart)
{
    ASSERT_EQ(login().kind, 0);
    ASSERT_TRUE(data->getHomeData());
    FactoryDataObject& plant = *data->getHomeData()->plants[0];
    plant.cycleYield = 15;
    plant.productionEnd = static_cast<int32_t>(qv::clockSeconds()) + 3600;
    plant.readyCount = 0;
    plant.gathered = false;
    ASSERT_TRUE(data->CheckCanSpeedUp(0));

    // Placed as the scene places it: the plant in the order, the order on file before it leaves.
    const ProductOrderPtr order = GameDOrder::getProductOrderData(HomeLand::kSpeedUpButton, HomeLand::kOrderScreenCode);
    order->itemId = 0;
    ASSERT_TRUE(data->addOrderData(order, false));
    relay->swallow("account/jewelConsume");
    EXPECT_EQ(await([&](auto done) { client().accountJewelConsume(6, order->orderId, done); }).kind, 2);
    EXPECT_EQ(serverBalance(), 94) << "the server charged the speed-up";

    // The game is gone until the cycle has ended on its own: its product waits to be gathered.
    plant.readyAmount[0] = plant.cycleYield;
    plant.readyCount = 1;
    plant.productionEnd = 0;
    ASSERT_FALSE(data->CheckCanSpeedUp(0));
    const int32_t power = data->getHomeData()->power;

    ASSERT_NO_FATAL_FAILURE(restartAndRecover());
    EXPECT_EQ(data->getHomeData()->power, power + 15) << "the premium spent brings the cycle's product";
    EXPECT_EQ(plant.readyAmount[0], 15) << "the cycle's own product still waits";
    EXPECT_FALSE(data->getProductOrderByid(order->orderId));

    GameDOrder::resetRunState();
    GameDOrder::checkOrder();
    ASSERT_TRUE(settle());
    EXPECT_EQ(data->getHomeData()->power, power + 15) << "once";
    EXPECT_EQ(serverBalance(), 94) << "charged once";
}
