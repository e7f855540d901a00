// The world map's and the drone popup's premium purchases against the stand-in server on a free port: a reply
// lost before a restart still brings what the premium paid for, once.

#include "tests/module/net/LiveServerFixture.h"

#include "module/data/GameDOrder.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/DroidInfo.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/scenes/map/PopupDroid.h"
#include "module/scenes/map/WorldMap.h"
#include "tests/support/LogCapture.h"

class LiveMap : public LiveServerTest {
protected:
    void SetUp() override
    {
        LiveServerTest::SetUp();
        ASSERT_EQ(login().kind, 0);
    }
    /// Sends the order as a bare amount with its reply lost, the order on file as the screen placed it.
    void loseBareOrder(const ProductOrderPtr& order, int amount)
    {
        ASSERT_TRUE(data->addOrderData(order, false));
        relay->swallow("account/jewelConsume");
        EXPECT_EQ(await([&](auto done) { client().accountJewelConsume(amount, order->orderId, done); }).kind, 2);
    }
};

TEST_F(LiveMap, ABossFindNowWhoseReplyIsLostFinishesTheAreasBossSearchOnceAfterARestart)
{
    const int32_t area = 1;
    data->droidBoughtWithType(DroidTypeBoss, false);
    const auto bosses = data->getDroidData(DroidTypeBoss);
    ASSERT_FALSE(bosses.empty());
    bosses.front()->updateCurrentTheme(area);
    bosses.front()->hasFoundZombies = false;
    DroidSearchTimer& timer = data->getGeneralInfo()->droidTimers[5 + area];
    timer.searchAdvance = 0;

    auto order = GameDOrder::getProductOrderData(WorldMap::kBossFindNowOrderButton, WorldMap::kOrderScreenCode);
    order->itemId = area;
    ASSERT_NO_FATAL_FAILURE(loseBareOrder(order, 7));
    EXPECT_EQ(serverBalance(), 93) << "the server charged the find-now";
    EXPECT_EQ(timer.searchAdvance, 0);

    ASSERT_NO_FATAL_FAILURE(restartAndRecover());
    const double full = DroidInfo::zombieFindIntervalWithDroidType(DroidTypeBoss, static_cast<WorldThemes>(area));
    EXPECT_EQ(timer.searchAdvance, full) << "the area's boss search is complete";
    EXPECT_FALSE(data->getProductOrderByid(order->orderId));

    timer.searchAdvance = 0;
    GameDOrder::resetRunState();
    GameDOrder::checkOrder();
    ASSERT_TRUE(settle());
    EXPECT_EQ(timer.searchAdvance, 0) << "once";
    EXPECT_EQ(serverBalance(), 93) << "charged once";
}

TEST_F(LiveMap, ADroneRefillWhoseReplyIsLostStocksItsEquipmentOnceAndAnEditedOneNothing)
{
    // A bought gun with ammunition to spare and its refill price.
    std::shared_ptr<GameDataForEquipment> gun;
    int32_t price = -1;
    for (const auto& record : data->getEquipmentData()) {
        price = PopupDroid::refillPriceOf(record->equipmentId);
        if (price > 0 && record->equipmentId != 0) {
            gun = record;
            break;
        }
    }
    ASSERT_TRUE(gun);
    gun->bought = true;
    gun->amount = 0;

    auto order = GameDOrder::getProductOrderData(EquipmentTypeSecondaryGun, PopupDroid::kOrderScreenCode);
    order->itemId = gun->equipmentId;
    ASSERT_NO_FATAL_FAILURE(loseBareOrder(order, price));
    ASSERT_NO_FATAL_FAILURE(restartAndRecover());
    EXPECT_EQ(gun->amount, 1) << "the refill paid for";
    EXPECT_TRUE(data->pendingOrders().empty());
    ASSERT_NO_FATAL_FAILURE(restartAndRecover());
    EXPECT_EQ(gun->amount, 1) << "once";

    // A file edited to a refill the charge does not pay for.
    auto edited = GameDOrder::getProductOrderData(EquipmentTypeSecondaryGun, PopupDroid::kOrderScreenCode);
    edited->itemId = gun->equipmentId;
    ASSERT_NO_FATAL_FAILURE(loseBareOrder(edited, price + 1));
    support::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(restartAndRecover());
    EXPECT_EQ(gun->amount, 1);
    EXPECT_TRUE(log.contains("damaged order file"));
    EXPECT_TRUE(data->pendingOrders().empty());
}
