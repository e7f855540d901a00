// The premium-currency order road: ids, the pending-order file, lost replies and redelivery.

#include "tests/support/LogCapture.h"
#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameDOrder.h"
#include "module/data/GameData.h"
#include "module/data/ProductOrderData.h"
#include "module/net/GameDataNew.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/SaveLoadWrapper.h"

#include <filesystem>
#include <regex>

namespace {

class Orders : public PlayerDataTest {
protected:
    void SetUp() override
    {
        PlayerDataTest::SetUp();
        data = GameData::sharedData();
        ASSERT_TRUE(data);
        data->clearOrderData();
        std::filesystem::remove(file(GameData::kOrderFileName));
        GameDOrder::resetRunState();
        // Sections an earlier case in this process saved may wait in the upload batch; these cases count
        // their own requests, so that batch goes out, unanswered, before they begin.
        {
            FakeServer earlier;
            NetDataMgr::getInstance()->Uploaddata();
        }
        QVStorageCloud::sharedUtil()->userInfo.mineuserid = "u42";
        for (int code : {11, 12, 13, 15, 17, 19, 20, 21, 22, 23, 24, -1})
            GameDOrder::setDeliveryHook(code, nullptr);
    }

    ProductOrderPtr place(const std::string& productId, int screenCode, int buttonId)
    {
        ProductOrderPtr order = GameDOrder::getProductOrderData(buttonId, screenCode);
        order->productId = productId;
        EXPECT_TRUE(data->addOrderData(order, false));
        return order;
    }

    std::vector<std::string> fileRows() const
    {
        std::vector<std::string> rows;
        const engine::ValueMap map = qv::SaveLoadWrapper::loadDictionary(GameData::kOrderFileName);
        const auto found = map.find(GameData::kOrderFileName);
        if (found != map.end())
            for (const engine::Value& row : found->second.asValueVector())
                rows.push_back(row.asString());
        return rows;
    }

    void writeFileRows(const std::vector<std::string>& rows) const
    {
        engine::ValueVector values;
        for (const std::string& row : rows)
            values.emplace_back(row);
        engine::ValueMap map;
        map[GameData::kOrderFileName] = engine::Value(std::move(values));
        ASSERT_TRUE(qv::SaveLoadWrapper::writeDictionary(map, GameData::kOrderFileName));
    }

    std::shared_ptr<GameData> data;
};

} // namespace

TEST_F(Orders, IdsJoinUserTimeAFourDigitNumberAndAStrongPart)
{
    const std::regex form("u42-20240305103000-(\\d{4})-[0-9a-f]{16}");
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) {
        ProductOrderData order;
        order.setPderId();
        std::smatch match;
        ASSERT_TRUE(std::regex_match(order.orderId, match, form)) << order.orderId;
        const int number = std::stoi(match[1]);
        EXPECT_GE(number, 1001);
        EXPECT_LE(number, 9999);
        ids.insert(order.orderId);
    }
    // The strong part keeps orders of one second apart even where the number repeats.
    EXPECT_EQ(ids.size(), 200u);
}

TEST_F(Orders, TheFileMirrorsTheListAfterEveryChange)
{
    const ProductOrderPtr first = place("gem_pack", 21, 5050);
    first->viewId = 9;
    first->itemId = 11;
    data->saveOrderData();
    const ProductOrderPtr second = place("boost", 17, 3);
    EXPECT_EQ(fileRows(), (std::vector<std::string>{first->orderId + ",gem_pack,21,9,11,5050",
                                                    second->orderId + ",boost,17,-1,-1,3"}));
    EXPECT_EQ(data->getProductOrderProductId("boost"), second);
    EXPECT_EQ(data->getProductOrderByid(first->orderId), first);

    data->removeOrderDaataById("no such order");
    EXPECT_EQ(fileRows().size(), 2u);
    data->removeOrderDaataById(first->orderId);
    EXPECT_EQ(fileRows(), (std::vector<std::string>{second->orderId + ",boost,17,-1,-1,3"}));

    GameDOrder::clearOrder();
    EXPECT_TRUE(data->pendingOrders().empty());
    // The file stays, with the key and an empty list.
    ASSERT_TRUE(std::filesystem::exists(file(GameData::kOrderFileName)));
    const engine::ValueMap map = qv::SaveLoadWrapper::loadDictionary(GameData::kOrderFileName);
    ASSERT_TRUE(map.contains(GameData::kOrderFileName));
    EXPECT_TRUE(map.at(GameData::kOrderFileName).asValueVector().empty());
}

TEST_F(Orders, RowsLoadByTheirSixParts)
{
    writeFileRows({"o1,p1,21,9,11,5050", "broken,row", "o3,p3,13,-1,-1,2", "o4,,12,-1,-1,3"});
    data->loadOrderData();
    const auto& orders = data->pendingOrders();
    ASSERT_EQ(orders.size(), 4u);
    EXPECT_EQ(orders[0]->orderId, "o1");
    EXPECT_EQ(orders[0]->screenCode, 21);
    EXPECT_EQ(orders[0]->viewId, 9);
    EXPECT_EQ(orders[0]->itemId, 11);
    EXPECT_EQ(orders[0]->buttonId, 5050);
    EXPECT_TRUE(orders[1]->orderId.empty());
    EXPECT_EQ(orders[1]->screenCode, -1);
    EXPECT_EQ(orders[1]->buttonId, -1);
    EXPECT_EQ(orders[2]->screenCode, 13);
    // An order without a product id keeps its place in the row.
    EXPECT_EQ(orders[3]->orderId, "o4");
    EXPECT_TRUE(orders[3]->productId.empty());
    EXPECT_EQ(orders[3]->screenCode, 12);

    // With orders pending the file is not read again.
    writeFileRows({"o9,p9,21,1,1,1"});
    data->loadOrderData();
    EXPECT_EQ(data->pendingOrders().size(), 4u);
}

TEST_F(Orders, NumbersOfADamagedFileAreReadAsTheirLeadingDigitsAndSaturate)
{
    writeFileRows({"o1,p1,99999999999999999999,-99999999999,7x, 12", "o2,p2,,abc,+3,-0"});
    data->loadOrderData();
    const auto& orders = data->pendingOrders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0]->screenCode, 2147483647);
    EXPECT_EQ(orders[0]->viewId, -2147483647 - 1);
    EXPECT_EQ(orders[0]->itemId, 7);
    EXPECT_EQ(orders[0]->buttonId, 12);
    EXPECT_EQ(orders[1]->screenCode, 0);
    EXPECT_EQ(orders[1]->viewId, 0);
    EXPECT_EQ(orders[1]->itemId, 3);
    EXPECT_EQ(orders[1]->buttonId, 0);
}

TEST_F(Orders, AFailedWriteIsReportedAndTheOrderKept)
{
    // A folder where the file should be makes every write fail.
    std::filesystem::create_directories(file(GameData::kOrderFileName));
    const ProductOrderPtr order = GameDOrder::getProductOrderData(7, 21);
    order->productId = "gem_pack";
    EXPECT_FALSE(data->addOrderData(order, false));
    EXPECT_EQ(data->getProductOrderByid(order->orderId), order);

    // The next write, once possible, carries it.
    std::filesystem::remove_all(file(GameData::kOrderFileName));
    EXPECT_TRUE(data->saveOrderData());
    ASSERT_EQ(fileRows().size(), 1u);
    EXPECT_EQ(fileRows()[0], order->orderId + ",gem_pack,21,-1,-1,7");
}

TEST_F(Orders, ALostReplyKeepsTheOrderAndTheNextStartDeliversIt)
{
    FakeServer server;
    const ProductOrderPtr order = place("gem_pack", 21, 5053);
    int told = -1;
    NetDataMgr::getInstance()->productBuy(order->productId, order->orderId, [&](const ErrorNetMsg& e) { told = e.kind; }, 30);
    ASSERT_EQ(server.count(), 1u);
    EXPECT_EQ(server.path(0), "product/buy");
    EXPECT_EQ(server.body(0)["order_id"].string_value(), order->orderId);
    EXPECT_EQ(server.body(0)["product_id"].string_value(), "gem_pack");
    server.lose(0);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(data->getProductOrderByid(order->orderId), order);
    EXPECT_EQ(fileRows().size(), 1u);

    // The next start: the list is read from the file and each order asked about without a callback.
    const std::vector<std::string> saved = fileRows();
    data->clearOrderData();
    writeFileRows(saved);
    std::vector<ProductOrderPtr> delivered;
    GameDOrder::setDeliveryHook(21, [&](const ProductOrderPtr& o) { delivered.push_back(o); });
    GameDOrder::checkOrder();
    ASSERT_EQ(server.count(), 2u);
    EXPECT_EQ(server.path(1), "product/orderQuery");
    EXPECT_EQ(server.body(1)["order_id"].string_value(), order->orderId);
    server.reply(1, R"({"jewel_nums":90,"cum_consume":110})");
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0]->buttonId, 5053);
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 90);
    EXPECT_EQ(GameDataNew::sharedData()->cumulativeConsumption(), 110);
    EXPECT_TRUE(data->pendingOrders().empty());
    // The file lets the order go with the next upload round, once the delivery's save is out.
    NetDataMgr::getInstance()->Uploaddata();
    if (server.count() > 2)
        server.reply(server.count() - 1, "{}");
    EXPECT_TRUE(fileRows().empty());

    // A second check in the same run does not read the file again. Whether the upload round sent a save
    // depends on what else is unsaved in the process, so count from after it.
    const size_t sent = server.count();
    writeFileRows(saved);
    GameDOrder::checkOrder();
    EXPECT_EQ(server.count(), sent);
}

TEST_F(Orders, ARecoveredOrderStaysPendingOnlyWhileTheHookThatGrantsItIsMissing)
{
    struct Case {
        int screenCode;
        bool staysPending;
    };
    // The hook of 16 does nothing, 12 is refunded only when the server says it was for a hunt, and 14, 23, 24
    // and -1 have none: the confirmation settles them. 11 (the home base's speed-up), 13, 15 (the drone
    // popup's refill), 17 (the machine popup's boost), 19, 20, 21 and 22 (the map's find-now) grant the
    // purchase, and their hooks are not registered here.
    const std::vector<Case> cases{{11, true}, {12, false}, {22, true}, {14, false}, {23, false}, {24, false}, {-1, false},
                                  {13, true}, {15, true},  {17, true}, {19, true},  {20, true},  {21, true}};
    FakeServer server;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].screenCode);
        data->clearOrderData();
        const ProductOrderPtr order = place("lure", cases[i].screenCode, 2);
        GameDOrder::checkOrder();
        ASSERT_EQ(server.count(), i + 1);
        server.reply(i, R"({"jewel_nums":5,"cum_consume":0})");
        EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 5);
        EXPECT_EQ(data->getProductOrderByid(order->orderId) != nullptr, cases[i].staysPending);
        NetDataMgr::getInstance()->Uploaddata();
        ASSERT_EQ(server.count(), i + 1) << "the hooks here save nothing";
        EXPECT_EQ(fileRows().size(), cases[i].staysPending ? 1u : 0u);
    }
}

TEST_F(Orders, TheServerAnswerSettlesAnOrderAndATransferFailureDoesNot)
{
    FakeServer server;
    const ProductOrderPtr refused = place("a", 21, 1);
    const ProductOrderPtr timedOut = place("b", 21, 2);
    const ProductOrderPtr bought = place("c", 21, 3);
    for (const ProductOrderPtr& order : {refused, timedOut, bought})
        NetDataMgr::getInstance()->productBuy(order->productId, order->orderId, nullptr, 10);
    ASSERT_EQ(server.count(), 3u);
    server.reply(0, R"({"error":{"code":"1001"}})");
    server.status(1, 500);
    EXPECT_FALSE(data->getProductOrderByid(refused->orderId));
    EXPECT_TRUE(data->getProductOrderByid(timedOut->orderId));
    // A status 200 whose body is not JSON settles nothing and leaves the mirrored balance alone.
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(77);
    int garbled = -1;
    NetDataMgr::getInstance()->productOrderQuery(timedOut->orderId, [&](const ErrorNetMsg& e) { garbled = e.kind; });
    server.reply(3, "<html>sign in to the hotspot</html>");
    EXPECT_EQ(garbled, 2);
    EXPECT_TRUE(data->getProductOrderByid(timedOut->orderId));
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 77);
    // The popup's own query grants through its callback, not through a delivery hook.
    int told = -1;
    GameDOrder::setDeliveryHook(21, [](const ProductOrderPtr&) { FAIL() << "delivered twice"; });
    server.reply(2, R"({"jewel_nums":1,"cum_consume":0})");
    NetDataMgr::getInstance()->productOrderQuery(timedOut->orderId, [&](const ErrorNetMsg& e) { told = e.kind; });
    server.reply(4, R"({"jewel_nums":0,"cum_consume":0})");
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(data->getProductOrderByid(refused->orderId));
    EXPECT_FALSE(data->getProductOrderByid(timedOut->orderId));
    EXPECT_FALSE(data->getProductOrderByid(bought->orderId));
}

TEST_F(Orders, ARecoveredOrderIsDeliveredAsTheProductTheServerSoldAndAsTheFilesOnlyWhenTheServerNamesNone)
{
    struct Case {
        const char* reply;
        const char* delivered; // nullptr: nothing delivered
        int button;
        bool damaged;
    };
    const Case cases[] = {
        {R"({"jewel_nums":5,"cum_consume":0})", "product0061", 1, false},
        {R"({"jewel_nums":5,"cum_consume":0,"product_id":"product0061"})", "product0061", 1, false},
        {R"({"jewel_nums":5,"cum_consume":0,"product_id":"product0062"})", "product0062", 2, true},
        {R"({"jewel_nums":5,"cum_consume":0,"product_id":""})", nullptr, 0, true},
    };
    FakeServer server;
    std::vector<ProductOrderPtr> delivered;
    GameDOrder::setDeliveryHook(19, [&](const ProductOrderPtr& o) { delivered.push_back(o); },
                                GameDOrder::sellsProducts({{"product0061", 1}, {"product0062", 2}}));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.reply);
        delivered.clear();
        data->clearOrderData();
        const ProductOrderPtr order = place("product0061", 19, 1);
        GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(0);
        support::LogCapture log;
        GameDOrder::checkOrder();
        ASSERT_EQ(server.count(), i + 1);
        server.reply(i, c.reply);
        if (c.delivered) {
            ASSERT_EQ(delivered.size(), 1u);
            EXPECT_EQ(delivered[0]->productId, c.delivered);
            EXPECT_EQ(delivered[0]->buttonId, c.button);
        } else {
            EXPECT_TRUE(delivered.empty());
        }
        EXPECT_EQ(log.contains("damaged order file"), c.damaged);
        EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 5) << "the balance is the reply's, delivered or not";
        EXPECT_FALSE(data->getProductOrderByid(order->orderId)) << "settled";
    }
}
