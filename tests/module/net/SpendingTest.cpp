// Spending a bare premium amount on the server: the request, the mirror's balance and the outcome.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameDOrder.h"
#include "module/data/GameData.h"
#include "module/data/ProductOrderData.h"
#include "module/net/GameDataNew.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/SaveLoadWrapper.h"

namespace {

// Drives the spending client against a fake server that holds requests by index until a test
// replies, loses them or gives them a bad status. The fixture fixes a starting balance and clears
// the shared singletons. A test then usually places an order in GameData, sends a buy, a query or
// a bare spend, and answers the newest request at `count() - 1`. What follows is read from three
// places: the completion's outcome, the balance mirror in GameDataNew, and the pending orders, in
// memory and in the order file. Memory and file are checked apart because a confirmed order leaves
// memory before it leaves the file.
constexpr const char* kOrderId = "u42-20240305103000-1234";

// Holds the fake server and a log of outcomes. The client, the mirror and the order store are
// singletons that outlive a test, so the fixture sets their state at the start and clears orders
// and token at the end.
class Spending : public PlayerDataTest {
protected:
    void SetUp() override
    {
        PlayerDataTest::SetUp();
        server = std::make_unique<FakeServer>();
        QVStorageCloud::sharedUtil()->userInfo.sessionToken = "token";
        // Known figures make a change, or the lack of one, visible: a reply of 70 and 130 moves
        // both, while a failed spend must still show 100.
        GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(100);
        GameDataNew::sharedData()->setCumulativeConsumption(40);
        // The tests reuse one order id, so an order left from before would answer a lookup meant
        // for the new one.
        GameData::sharedData()->clearOrderData();
    }
    void TearDown() override
    {
        // Undone in reverse of SetUp: orders and token first, then the server, and the base
        // fixture last.
        GameData::sharedData()->clearOrderData();
        QVStorageCloud::sharedUtil()->userInfo.sessionToken = "";
        server.reset();
        PlayerDataTest::TearDown();
    }
    NetDataMgr& client() { return *NetDataMgr::getInstance(); }

    /// The order ids the order file holds, as the next start reads them.
    static std::vector<std::string> orderIdsInFile()
    {
        std::vector<std::string> ids;
        // Reads the file afresh instead of asking GameData, because an order settled for this run
        // may still be stored for the next start.
        const engine::ValueMap file = qv::SaveLoadWrapper::loadDictionary(GameData::kOrderFileName);
        const auto rows = file.find(GameData::kOrderFileName);
        // A missing key or a value that is no vector gives an empty list, so "no file" and "no
        // orders" look the same to the caller.
        if (rows != file.end() && rows->second.getType() == engine::Value::Type::VECTOR)
            for (const engine::Value& row : rows->second.asValueVector())
                ids.push_back(row.asString().substr(0, row.asString().find(',')));
        return ids;
    }

    std::unique_ptr<FakeServer> server;
    // Its size is the number of completions run, so loops clear it before each case and then
    // expect exactly 1.
    std::vector<ErrorNetMsg> told;
    // Captures the fixture, so a request holding this completion must not be answered once the
    // fixture is gone.
    NetDataTelegram::Completion record = [this](const ErrorNetMsg& outcome) { told.push_back(outcome); };
};

} // namespace

TEST_F(Spending, TheReplysBalanceIsInTheMirrorBeforeTheCompletionRuns)
{
    // -1 cannot be mistaken for a real balance. The values are read inside the completion, since a
    // check after the reply could not tell whether the mirror was updated before or after it ran.
    int32_t balanceWhenTold = -1;
    int32_t spentWhenTold = -1;
    client().accountJewelConsume(30, kOrderId, [&](const ErrorNetMsg& outcome) {
        told.push_back(outcome);
        balanceWhenTold = GameDataNew::sharedData()->currentPremiumCurrencyAmount();
        spentWhenTold = GameDataNew::sharedData()->cumulativeConsumption();
    });
    ASSERT_EQ(server->count(), 1u);
    EXPECT_EQ(server->path(0), "account/jewelConsume");
    const json11::Json body = server->body(0);
    EXPECT_EQ(body["jewel_nums"].int_value(), 30);
    EXPECT_EQ(body["order_id"].string_value(), kOrderId);
    EXPECT_EQ(body["sessionToken"].string_value(), "token");
    EXPECT_EQ(body["gameId"].string_value(), "0001");
    // With the four fields above, this rejects any extra field in the request.
    EXPECT_EQ(body.object_items().size(), 4u);
    // The request itself debits nothing.
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 100);

    // The total must come from the reply and not from local sums: 40 + 30 would give 70, but the
    // server says 130.
    server->reply(0, R"({"jewel_nums":70,"cum_consume":130})");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, 0);
    EXPECT_EQ(balanceWhenTold, 70);
    EXPECT_EQ(spentWhenTold, 130);
}

TEST_F(Spending, AnAmountBelowOneSucceedsAtOnceWithoutARequest)
{
    for (const int amount : {0, -5}) {
        told.clear();
        client().accountJewelConsume(amount, kOrderId, record);
        // Nobody has answered anything here, so the completion must have run inside the call
        // itself.
        ASSERT_EQ(told.size(), 1u) << amount;
        EXPECT_EQ(told[0].kind, 0);
        EXPECT_EQ(told[0].code, 0);
        EXPECT_TRUE(told[0].message.empty());
    }
    // The shortcut must also cope with having no completion to call.
    client().accountJewelConsume(0, kOrderId, nullptr);
    // Counts over the whole test: neither 0, nor -5, nor the call without a completion sent
    // anything.
    EXPECT_EQ(server->count(), 0u);
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 100);
}

TEST_F(Spending, FailuresReachTheCompletionAndLeaveBalanceAndOrdersAlone)
{
    // This request keeps no order: even an order that happens to share the id stays pending.
    ProductOrderPtr order = GameDOrder::getProductOrderData(1, 20);
    order->orderId = kOrderId;
    // Asserted because the later lookups prove nothing unless the order was really stored.
    ASSERT_TRUE(GameData::sharedData()->addOrderData(order, false));

    struct Case {
        const char* name;
        std::function<void(FakeServer&, std::size_t)> answer;
        int kind;
    };
    // The refusal also carries a balance of 0. The mirror must stay at 100, so figures that come
    // beside an error are not applied.
    const std::vector<Case> cases{
        {"refused", [](FakeServer& s, std::size_t i) { s.reply(i, R"({"error":{"code":"7"},"jewel_nums":0})"); }, 1},
        {"lost", [](FakeServer& s, std::size_t i) { s.lose(i); }, 2},
        {"bad status", [](FakeServer& s, std::size_t i) { s.status(i, 502); }, 3},
    };
    for (const Case& c : cases) {
        told.clear();
        client().accountJewelConsume(25, kOrderId, record);
        // Earlier cases are already answered, so the last index is the request just sent.
        c.answer(*server, server->count() - 1);
        ASSERT_EQ(told.size(), 1u) << c.name;
        EXPECT_EQ(told[0].kind, c.kind) << c.name;
        EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 100) << c.name;
        EXPECT_TRUE(GameData::sharedData()->getProductOrderByid(kOrderId)) << c.name;
    }
    // The log was cleared before each case, so this entry belongs to the last one, "bad status":
    // its code is the HTTP status.
    EXPECT_EQ(told[0].code, 502);
}

TEST_F(Spending, AnOrderEndsOnTheServersAnswerAboutItAndNotOnARefusedSession)
{
    // `stillPending` says whether the order must survive the answer, to be asked about again
    // later.
    struct Case {
        const char* name;
        std::function<void(FakeServer&, std::size_t)> answer;
        bool stillPending;
    };
    // Just the first answer decides the order itself. The session refusal, the lost request and
    // the 502 say nothing certain about the charge, so dropping the order there could lose a
    // purchase.
    const std::vector<Case> cases{
        {"refused for balance", [](FakeServer& s, std::size_t i) { s.reply(i, R"({"error":{"code":"1004"}})"); }, false},
        {"session ended", [](FakeServer& s, std::size_t i) { s.reply(i, R"({"error":{"code":"1002"}})"); }, true},
        {"lost", [](FakeServer& s, std::size_t i) { s.lose(i); }, true},
        {"bad status", [](FakeServer& s, std::size_t i) { s.status(i, 502); }, true},
    };
    // Buying and querying must treat an answer alike, so the four cases run for both, eight rounds
    // in total.
    for (const bool query : {false, true}) {
        for (const Case& c : cases) {
            // Three of the four cases leave the order pending, and the next round adds one under
            // the same id.
            GameData::sharedData()->clearOrderData();
            ProductOrderPtr order = GameDOrder::getProductOrderData(1, 20);
            order->orderId = kOrderId;
            ASSERT_TRUE(GameData::sharedData()->addOrderData(order, false));
            told.clear();
            if (query)
                client().productOrderQuery(kOrderId, record);
            else
                client().productBuy("product0031", kOrderId, record, 5);
            c.answer(*server, server->count() - 1);
            ASSERT_EQ(told.size(), 1u) << c.name;
            EXPECT_EQ(static_cast<bool>(GameData::sharedData()->getProductOrderByid(kOrderId)), c.stillPending)
                << c.name << (query ? " (query)" : " (buy)");
        }
    }
}

// The delivery of a recovered order goes by what the server says it charged; a reply that does not say leaves
// the charge unknown, which no screen may take for a charge of 0 (or for the last order's charge).
TEST_F(Spending, AnOrderQuerySaysWhatTheOrderChargedOrLeavesItUnknown)
{
    std::vector<int32_t> charged;
    // The hook notes the amount at the moment of delivery. It refers to a local vector, so it has
    // to be removed before the test returns.
    GameDOrder::setDeliveryHook(20, [&](const ProductOrderPtr& order) { charged.push_back(order->chargedAmount); });
    struct Case {
        const char* reply;
        int32_t charged;
    };
    // The number 60 is taken as it is, and an explicit 0 stays a real charge of 0. A missing field
    // and the text "60" both give -1, the mark for unknown.
    for (const Case c : {Case{R"({"jewel_nums":40,"cum_consume":60,"order_nums":60})", 60},
                         Case{R"({"jewel_nums":40,"cum_consume":60,"order_nums":0})", 0},
                         Case{R"({"jewel_nums":40,"cum_consume":60})", -1},
                         Case{R"({"jewel_nums":40,"cum_consume":60,"order_nums":"60"})", -1}}) {
        SCOPED_TRACE(c.reply);
        charged.clear();
        GameData::sharedData()->clearOrderData();
        ProductOrderPtr order = GameDOrder::getProductOrderData(1, 20);
        order->orderId = kOrderId;
        // If a silent reply left the field alone, the delivery would see 25 here instead of -1.
        order->chargedAmount = 25; // an earlier answer's
        ASSERT_TRUE(GameData::sharedData()->addOrderData(order, false));
        // No completion is passed, so the delivery has to come through the hook.
        client().productOrderQuery(kOrderId, nullptr);
        server->reply(server->count() - 1, c.reply);
        // Comparing the whole vector also checks that the order was delivered exactly once.
        EXPECT_EQ(charged, std::vector<int32_t>{c.charged});
    }
    GameDOrder::setDeliveryHook(20, nullptr);
}

// A delivery is saved in the next upload batch: until the server has that batch, a run that ends must find the
// order again at its next start, or the premium spent would buy nothing.
TEST_F(Spending, AConfirmedOrderStaysInItsFileUntilTheSaveOfItsDeliveryIsAnswered)
{
    const std::vector<std::string> order{kOrderId};
    for (const bool query : {false, true}) {
        // Together with the outer loop this gives four rounds: bought or queried, with the upload
        // answered at once or lost first.
        for (const bool firstUploadLost : {false, true}) {
            const std::string name = std::string(query ? "query" : "buy") + (firstUploadLost ? ", first upload lost" : "");
            GameData::sharedData()->clearOrderData();
            ProductOrderPtr placed = GameDOrder::getProductOrderData(1, 20);
            placed->orderId = kOrderId;
            ASSERT_TRUE(GameData::sharedData()->addOrderData(placed, false));
            // What a delivery saves goes into the upload batch.
            const auto deliver = [this](const ErrorNetMsg& outcome) {
                if (outcome.kind == 0)
                    client().dataUpload("delivered", "GENERAL_INFO");
            };
            if (query)
                client().productOrderQuery(kOrderId, deliver);
            else
                client().productBuy("product0061", kOrderId, deliver, 60);
            server->reply(server->count() - 1, R"({"jewel_nums":40,"cum_consume":60})");
            // From here memory and file differ on purpose: the order is no longer pending in this
            // run but can still be recovered.
            EXPECT_FALSE(GameData::sharedData()->getProductOrderByid(kOrderId)) << name << ": settled for this run";
            EXPECT_EQ(orderIdsInFile(), order) << name << ": kept for a start before the delivery is saved";

            client().Uploaddata();
            // Makes sure the newest request is the upload, since the lines below lose or answer it
            // by that index.
            ASSERT_EQ(server->path(server->count() - 1), "data/upload") << name;
            EXPECT_EQ(orderIdsInFile(), order) << name << ": the save is on its way";
            if (firstUploadLost) {
                server->lose(server->count() - 1);
                EXPECT_EQ(orderIdsInFile(), order) << name;
                // The lost batch must be sent again by a later round, and the order stays in the
                // file until that second try is answered.
                client().Uploaddata();
                ASSERT_EQ(server->path(server->count() - 1), "data/upload") << name;
            }
            // An empty object is enough: the order leaves the file because the upload was
            // answered, not because of what the answer holds.
            server->reply(server->count() - 1, "{}");
            EXPECT_TRUE(orderIdsInFile().empty()) << name;
        }
    }
}

TEST_F(Spending, AConfirmedOrderWhoseDeliverySavedNothingLeavesItsFileAtTheNextUploadRound)
{
    ProductOrderPtr placed = GameDOrder::getProductOrderData(1, 20);
    placed->orderId = kOrderId;
    ASSERT_TRUE(GameData::sharedData()->addOrderData(placed, false));
    // Anything saved before the purchase goes out first.
    client().Uploaddata();
    // With no request sent, `count() - 1` would wrap round to a huge index.
    if (server->count() > 0)
        server->reply(server->count() - 1, "{}");
    client().productBuy("product0061", kOrderId, record, 60);
    server->reply(server->count() - 1, R"({"jewel_nums":40,"cum_consume":60})");
    // Checks the premise: `record` just logs the outcome, so this purchase leaves no batch to wait
    // for.
    ASSERT_FALSE(client().pendingUploadBatch());
    const std::size_t sent = server->count();
    // The round sends no request, yet it must still release the order; otherwise the next start
    // would find it again.
    client().Uploaddata();
    EXPECT_EQ(server->count(), sent) << "nothing to upload";
    EXPECT_TRUE(orderIdsInFile().empty());
}

// The start-up check may run while the placing screen's own request still waits (the player went back to the
// menu and pressed Play): that request's reply delivers the order, so the check must not deliver it as well,
// whichever reply comes first.
TEST_F(Spending, AStartUpCheckLeavesAnOrderWhoseOwnRequestStillWaitsToThatRequest)
{
    // Counts deliveries from the hook and from the screen's completion together, so a double
    // delivery shows as 2.
    int delivered = 0;
    GameDOrder::setDeliveryHook(20, [&](const ProductOrderPtr&) { ++delivered; });
    for (const bool bareAmount : {false, true}) {
        delivered = 0;
        GameData::sharedData()->clearOrderData();
        ProductOrderPtr placed = GameDOrder::getProductOrderData(1, 20);
        placed->orderId = kOrderId;
        placed->productId = bareAmount ? "" : "product0061";
        ASSERT_TRUE(GameData::sharedData()->addOrderData(placed, false));
        const auto deliverOnSuccess = [&](const ErrorNetMsg& outcome) {
            if (outcome.kind == 0)
                ++delivered;
        };
        if (bareAmount)
            client().accountJewelConsume(60, kOrderId, deliverOnSuccess);
        else
            client().productBuy("product0061", kOrderId, deliverOnSuccess, 60);
        // Taken before the check runs, because the check may add requests and the last index would
        // then be a different one.
        const std::size_t placing = server->count() - 1;
        GameDOrder::resetRunState();
        GameDOrder::checkOrder();
        const char* const name = bareAmount ? "bare amount" : "product";
        // Were the check to ask, its answer could come first and deliver; the placing reply then delivers again.
        for (std::size_t i = placing + 1; i < server->count(); ++i)
            if (server->path(i) == "product/orderQuery")
                server->reply(i, std::string(R"({"jewel_nums":40,"cum_consume":60,"order_nums":60,"product_id":")")
                                     + placed->productId + "\"}");
        // The placing reply comes after any answer to the check, the order in which a second
        // delivery could slip in.
        server->reply(placing, R"({"jewel_nums":40,"cum_consume":60})");
        EXPECT_EQ(delivered, 1) << name;

        // A placing request that was lost leaves the order to the next check, which delivers it.
        delivered = 0;
        ProductOrderPtr lost = GameDOrder::getProductOrderData(1, 20);
        // A suffix of its own keeps this order apart from the one settled above.
        lost->orderId = std::string(kOrderId) + "-lost";
        lost->productId = placed->productId;
        ASSERT_TRUE(GameData::sharedData()->addOrderData(lost, false));
        client().productBuy("product0061", lost->orderId, deliverOnSuccess, 60);
        server->lose(server->count() - 1);
        GameDOrder::resetRunState();
        GameDOrder::checkOrder();
        // Shows that the check did ask this time: a lost request no longer counts as waiting.
        ASSERT_EQ(server->path(server->count() - 1), "product/orderQuery") << name;
        server->reply(server->count() - 1, std::string(R"({"jewel_nums":40,"cum_consume":60,"order_nums":60,"product_id":")")
                                               + lost->productId + "\"}");
        EXPECT_EQ(delivered, 1) << name << ": the check delivers what the lost request could not";

        // The check asked first, then the screen asks about the same pending order before the check's answer
        // came: the screen's answer delivers, the check's does not.
        delivered = 0;
        ProductOrderPtr asked = GameDOrder::getProductOrderData(1, 20);
        asked->orderId = std::string(kOrderId) + "-asked";
        asked->productId = placed->productId;
        ASSERT_TRUE(GameData::sharedData()->addOrderData(asked, false));
        const std::string answer = std::string(R"({"jewel_nums":40,"cum_consume":60,"order_nums":60,"product_id":")")
                                   + asked->productId + "\"}";
        GameDOrder::resetRunState();
        GameDOrder::checkOrder();
        // Kept because the screen's query below becomes the newest request.
        const std::size_t check = server->count() - 1;
        ASSERT_EQ(server->path(check), "product/orderQuery") << name;
        client().productOrderQuery(asked->orderId, deliverOnSuccess);
        // The check's answer is given first on purpose. It must neither deliver nor keep the
        // screen's answer, which follows, from delivering.
        server->reply(check, answer);
        server->reply(server->count() - 1, answer);
        EXPECT_EQ(delivered, 1) << name << ": the screen's own query delivers, the check's answer does not";
        EXPECT_FALSE(GameData::sharedData()->getProductOrderByid(asked->orderId)) << name;
    }
    // The hook refers to the local counter, so it must not outlive the test.
    GameDOrder::setDeliveryHook(20, nullptr);
}
