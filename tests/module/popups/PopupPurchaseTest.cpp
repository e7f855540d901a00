// Price checks of price buttons in every currency, local debits, and premium orders through the server.

#include "tests/module/popups/PopupFixture.h"

#include "module/data/ErrorNetMsg.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/net/NetDataMgr.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <sstream>

namespace {

// The look decides how a price is paid: buttons with the coin look are settled locally at once,
// those with the premium look through the server.
constexpr int32_t kCoinLook = 60;
constexpr int32_t kPremiumLook = 61;

// Opens one popup of type 6 per test and taps real price buttons on it, with a scripted server
// that answers only when the test tells it to.
class Purchase : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        popup = RecordingPopup::create(6);
        // Opened before any button is tapped, since a popup takes no input until its opening has
        // finished.
        open(popup);
        listen(popup);
    }

    // Puts each button on the same spot in the middle of the popup. A test that makes several has
    // to remove the previous one or move it away, or the tap could land on the wrong button.
    std::shared_ptr<BuyButton> priceButton(int32_t look, int32_t id, int price, const std::string& product = "")
    {
        std::shared_ptr<BuyButton> button = popup->createBuybuttonWithType(look, id, price);
        button->setPosition(0, 0);
        // The product belongs to the stored button and is found by id, so `id` must not be in use
        // already in this popup.
        popup->buttonWithId(id)->serverProductId = product;
        return button;
    }
    void press(const std::shared_ptr<BuyButton>& button) { tap(screenPoint(button)); }

    /// The player's four part stocks, in the order of a parts record.
    std::array<int32_t, 4> stocks() const
    {
        // The order must match `setStocks` and `partsAboveStock`; the fourth value is the smelting
        // stock, whose setter is the one for part 4.
        return {data->currentMachinePart1Amount(), data->currentMachinePart2Amount(), data->currentMachinePart3Amount(),
                data->currentMachinekSmelting()};
    }
    /// Stocks that differ part by part, so a part checked against another part's stock shows.
    void setStocks(const std::array<int32_t, 4>& stock)
    {
        data->updateCurrentMachinePart1Amount(stock[0]);
        data->updateCurrentMachinePart2Amount(stock[1]);
        data->updateCurrentMachinePart3Amount(stock[2]);
        data->updateCurrentMachinePart4Amount(stock[3]);
        // Reading the values back catches a setter that writes another part's stock. A failure
        // here leaves this helper only, and the calling test goes on.
        ASSERT_EQ(stocks(), stock);
    }
    /// Parts a little under each stock, and part `shortPart` (0-3) `extra` above its stock.
    std::shared_ptr<MachinePartsInfo> partsAboveStock(int32_t extra, int shortPart = 3) const
    {
        // With stocks of 7, 30, 20 and 12, `extra` 2 and `shortPart` 3, the need is 6, 28, 17 and
        // 14. The parts that are not short lie 1, 2 and 3 under their stocks, so after a purchase
        // a different rest shows which amount was taken from which stock.
        auto need = stocks();
        for (int i = 0; i < 4; ++i)
            need[i] = i == shortPart ? need[i] + extra : need[i] - i - 1;
        auto parts = std::make_shared<MachinePartsInfo>();
        parts->machinePart1 = need[0];
        parts->machinePart2 = need[1];
        parts->machinePart3 = need[2];
        parts->machinePartSmelting = need[3];
        return parts;
    }

    std::string fileText(const std::string& name) const
    {
        // Binary mode keeps the bytes as they are, so the text can be written back unchanged. A
        // file that cannot be opened gives an empty string.
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::shared_ptr<RecordingPopup> popup;
};

TEST_F(Purchase, CoinPricesInEveryNonPremiumCurrencyAreCheckedAgainstCoinsAndParts)
{
    // `cashOverPrice` is counted from the price of 100, so -1 means 99 coins. `partsShort` is -1
    // when the button asks for no parts, 0 when the stock is just enough, and otherwise the amount
    // that is missing from part `shortPart`.
    struct Case {
        const char* name;
        int32_t currency;
        int32_t cashOverPrice;
        int32_t partsShort;
        bool buys;
        int32_t reportedCurrency;
        int32_t reportedAmount;
        bool listsParts;
        int shortPart = 3;
    };
    // A coin shortage reports the whole price, not the gap: one coin short of 100 reports 100. If
    // only parts are short, currency 4 is reported with amount 0 and no list; if both are short,
    // coins are reported and the parts are listed. In the row for the first part the need is 8
    // against a stock of 7, which a check against the second part's 30 would let through.
    const Case cases[] = {
        {"exactly enough coins", 0, 0, -1, true, 0, 0, false},
        {"one coin short", 0, -1, -1, false, 0, 100, false},
        {"parts short, coins enough", 0, 0, 2, false, 4, 0, false},
        {"coins and parts short", 0, -1, 2, false, 0, 100, true},
        {"enough, with parts", 0, 5, 0, true, 0, 0, false},
        // Each part one over its own stock but under the others' larger stocks.
        {"first part short", 0, 0, 1, false, 4, 0, false, 0},
        {"second part short", 0, 0, 1, false, 4, 0, false, 1},
        {"third part short", 0, -1, 1, false, 0, 100, true, 2},
        {"machine-part currency paid in coins", 4, 0, -1, true, 0, 0, false},
        {"machine-part currency short", 4, -1, -1, false, 4, 100, false},
        {"capacity currency paid in coins", 9, 3, -1, true, 0, 0, false},
    };
    // Raised for each case so that a grant can be traced to its own button.
    int32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        popup->bought.clear();
        data->updateCurrentCashAmount(100 + c.cashOverPrice);
        setStocks({7, 30, 20, 12});
        auto button = priceButton(kCoinLook, ++id, 100);
        button->currencyKind = c.currency;
        // A negative `partsShort` leaves `neededParts` unset, which is different from asking for
        // parts that are in stock.
        if (c.partsShort >= 0)
            button->neededParts = partsAboveStock(c.partsShort, c.shortPart);
        // Taken after the stocks are set and before the tap, so a comparison with it shows what
        // the purchase alone changed.
        const auto before = stocks();

        press(button);
        if (c.buys) {
            EXPECT_EQ(popup->bought, std::vector<int32_t>{id});
            EXPECT_EQ(data->currentCashAmount(), c.cashOverPrice);
            EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], 1);
            EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 0);
            if (c.partsShort == 0) {
                // Each part's own amount taken from its own stock: 7-1, 30-2, 20-3, and the smelting in full.
                EXPECT_EQ(stocks(), (std::array<int32_t, 4>{1, 2, 3, 0})) << "the parts were taken";
            } else {
                EXPECT_EQ(stocks(), before) << "no parts asked, none taken";
            }
        } else {
            EXPECT_TRUE(popup->bought.empty());
            EXPECT_EQ(data->currentCashAmount(), 100 + c.cashOverPrice) << "nothing debited";
            EXPECT_EQ(stocks(), before);
            EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], 0);
            // Stops the test before `shortage` is read, because it could still hold the report of
            // an earlier case. The row with currency 4 on the button is compared with 0 below,
            // although its table entry says 4; the rows that are short of parts only keep their 4.
            ASSERT_EQ(events["NOT_ENOUGH_RESOURCES"], 1);
            // The currency type a shortage reports is the table's, not the button's.
            EXPECT_EQ(shortage.currencyType, c.reportedCurrency == 4 && c.currency == 4 ? 0 : c.reportedCurrency);
            EXPECT_EQ(shortage.amount, c.reportedAmount);
            ASSERT_EQ(static_cast<bool>(shortage.missingParts), c.listsParts);
            if (c.listsParts) {
                // Only the short part is listed, by what it lacks.
                const std::array<int32_t, 4> lacking = {shortage.missingParts->machinePart1, shortage.missingParts->machinePart2,
                                                        shortage.missingParts->machinePart3,
                                                        shortage.missingParts->machinePartSmelting};
                // With the third part one short this becomes 0, 0, 1, 0, so a list that also named
                // parts in stock would fail.
                std::array<int32_t, 4> expected = {0, 0, 0, 0};
                expected[c.shortPart] = c.partsShort;
                EXPECT_EQ(lacking, expected);
            }
            // The shortage minimized the popup; bring it back for the next case.
            seconds(0.25);
            EXPECT_FALSE(popup->isVisible());
            popup->maximizePopup();
            seconds(0.25);
        }
        // Frees the spot in the middle of the popup for the next case's button.
        popup->removeButtonWithId(id);
    }
}

TEST_F(Purchase, PremiumShortagesReportTheirCurrencyOrTheMissingParts)
{
    // `balanceOverPrice` is counted from the price of 50, and `partsShort` is again -1 for a
    // button without parts.
    struct Case {
        const char* name;
        int32_t balanceOverPrice;
        int32_t partsShort;
        int32_t reportedCurrency;
        int32_t reportedAmount;
        bool listsParts;
    };
    // Unlike with coins, a shortage of parts alone does list the parts here, and it reports
    // currency -1 with amount 0. A premium shortage reports currency 1 and the whole price of 50.
    const Case cases[] = {
        {"one short", -1, -1, 1, 50, false},
        {"short with parts short", -1, 3, 1, 50, true},
        {"enough but parts short", 0, 3, -1, 0, true},
    };
    int32_t id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        setPremium(50 + c.balanceOverPrice);
        setStocks({7, 30, 20, 12});
        auto button = priceButton(kPremiumLook, ++id, 50, "product0033");
        if (c.partsShort >= 0)
            button->neededParts = partsAboveStock(c.partsShort);
        // The count runs on over the cases, so the check compares with the number just before the
        // tap and not with zero.
        const std::size_t sent = server->count();
        press(button);
        EXPECT_EQ(server->count(), sent) << "no order is sent";
        EXPECT_TRUE(data->pendingOrders().empty());
        ASSERT_EQ(events["NOT_ENOUGH_RESOURCES"], 1);
        EXPECT_EQ(shortage.currencyType, c.reportedCurrency);
        EXPECT_EQ(shortage.amount, c.reportedAmount);
        ASSERT_EQ(static_cast<bool>(shortage.missingParts), c.listsParts);
        if (c.listsParts) {
            // The button asks for 12 + 3 = 15 of a stock of 12, so 3 are missing.
            EXPECT_EQ(shortage.missingParts->machinePartSmelting, 3);
        }
        // The popup has been minimized by the shortage and must be back at full size before the
        // next case can tap it.
        popup->maximizePopup();
        seconds(0.25);
        popup->removeButtonWithId(id);
    }
}

TEST_F(Purchase, ANegativePriceIsRefusedWithALogLine)
{
    // Ten coins would cover a price of -50, so a check of the balance alone would let the purchase
    // through, and debiting it would raise the coins to 60.
    data->updateCurrentCashAmount(10);
    // Must exist before the tap, or the log line would be written before anything captures it.
    support::LogCapture log;
    press(priceButton(kCoinLook, 7, -50));
    EXPECT_TRUE(popup->bought.empty());
    EXPECT_EQ(data->currentCashAmount(), 10);
    EXPECT_TRUE(log.contains("has the price -50"));
}

TEST_F(Purchase, PriceButtonsThePopupPaysItselfOnlyReportTheClick)
{
    // With no coins against a price of 500, a price check would report a shortage; its absence
    // shows that this look skips the check.
    data->updateCurrentCashAmount(0);
    press(priceButton(71, 8, 500));
    EXPECT_EQ(popup->clicked, std::vector<int32_t>{8});
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 0);
    EXPECT_EQ(popup->buttonWithId(8)->buttonKind, PopupController::kKindPaidByPopupLook71);
    // The fallback of 0 keeps the lookup from running on a button that was not created and fails
    // the comparison instead.
    EXPECT_EQ(popup->createBuybuttonWithType(168, 9, 5) ? popup->buttonWithId(9)->buttonKind : 0, PopupController::kKindPaidByPopup);
}

TEST_F(Purchase, APremiumPurchaseTheServerConfirmsIsStoredSentAndGrantedOnce)
{
    setPremium(100);
    auto button = priceButton(kPremiumLook, 31, 25, "product0036");
    press(button);
    // Asserted before the request is looked up, so the code below has one to work with.
    ASSERT_EQ(requestsOf("product/buy"), 1u);
    const std::size_t request = lastRequestOf("product/buy");
    const json11::Json body = server->body(request);
    EXPECT_EQ(body["product_id"].string_value(), "product0036");
    // The order is already on file while the server has not answered, and its id is the one that
    // was sent. That is what makes a lost reply recoverable.
    ASSERT_EQ(data->pendingOrders().size(), 1u);
    const ProductOrderPtr order = data->pendingOrders().front();
    EXPECT_EQ(order->orderId, body["order_id"].string_value());
    EXPECT_EQ(order->productId, "product0036");
    EXPECT_EQ(order->screenCode, kTestScreenCode);
    EXPECT_TRUE(button->busy) << "the loader shows";
    EXPECT_TRUE(popup->inputDisabled);
    // The tap comes while the first request is still open, and the disabled input has to swallow
    // it.
    press(button);
    EXPECT_EQ(requestsOf("product/buy"), 1u) << "no second order while one runs";

    // The reply ends the whole purchase within this call: the grant, the new balance, the removal
    // of the order and the release of button and popup are checked without stepping a frame.
    server->reply(request, R"({"jewel_nums":75,"cum_consume":25})");
    EXPECT_EQ(popup->bought, std::vector<int32_t>{31});
    EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], 1);
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 75);
    EXPECT_TRUE(data->pendingOrders().empty());
    EXPECT_FALSE(button->busy);
    EXPECT_FALSE(popup->inputDisabled);
    EXPECT_FALSE(popup->pendingBuyButton);

    // The same request is answered again with a lower balance. The order is settled by now, so
    // neither a grant nor an event may follow.
    server->reply(request, R"({"jewel_nums":50,"cum_consume":50})");
    EXPECT_EQ(popup->bought.size(), 1u) << "a second reply grants nothing";
    EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], 1);
}

TEST_F(Purchase, APremiumPurchaseTheServerRefusesGrantsNothingAndFreesTheButton)
{
    setPremium(100);
    auto button = priceButton(kPremiumLook, 32, 25, "product0036");
    press(button);
    const std::size_t request = lastRequestOf("product/buy");
    // A refusal is an answer too. Unlike a lost reply it takes the order off file, so nothing
    // remains to ask about at the next start.
    server->reply(request, R"({"error":{"code":"1004","message":"Not enough plutonium."}})");
    EXPECT_TRUE(popup->bought.empty());
    EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], 0);
    EXPECT_TRUE(data->pendingOrders().empty()) << "a refusal settles the order";
    EXPECT_FALSE(button->busy);
    EXPECT_FALSE(popup->inputDisabled);
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 100);
}

TEST_F(Purchase, APremiumPriceOfZeroIsGrantedAtOnceWithoutARequest)
{
    // A balance of zero covers a price of zero, and with nothing to charge the grant comes without
    // an order on file and without disabled input left behind.
    setPremium(0);
    const std::size_t sent = server->count();
    press(priceButton(kPremiumLook, 33, 0, "product0036"));
    EXPECT_EQ(popup->bought, std::vector<int32_t>{33});
    EXPECT_EQ(server->count(), sent);
    EXPECT_TRUE(data->pendingOrders().empty());
    EXPECT_FALSE(popup->inputDisabled);
}

TEST_F(Purchase, APremiumButtonWithoutAProductSpendsThroughTheConsumeRequest)
{
    // 1 is the smallest amount that is sent, and so the smallest that is filed first.
    int32_t id = 34;
    for (const int32_t price : {1, 40}) {
        SCOPED_TRACE(price);
        // Set anew for each price, so the replies can state simple rests: 60 - 1 = 59 and 60 - 40
        // = 20.
        setPremium(60);
        // The server keeps the requests of the earlier round, so the check below looks for one
        // more than before.
        const std::size_t before = requestsOf("account/jewelConsume");
        popup->bought.clear();
        const auto button = priceButton(kPremiumLook, id, price);
        press(button);
        ASSERT_EQ(requestsOf("account/jewelConsume"), before + 1);
        const std::size_t request = lastRequestOf("account/jewelConsume");
        EXPECT_EQ(server->body(request)["jewel_nums"].int_value(), price);
        ASSERT_EQ(data->pendingOrders().size(), 1u) << "the bare amount is on file before it leaves";
        // The id on file and the id sent must be the same, or the reply could not be matched to
        // the order it settles.
        EXPECT_EQ(data->pendingOrders().front()->orderId, server->body(request)["order_id"].string_value());
        EXPECT_EQ(data->pendingOrders().front()->productId, "");
        server->reply(request, "{\"jewel_nums\":" + std::to_string(60 - price) + ",\"cum_consume\":" +
                                   std::to_string(price) + "}");
        EXPECT_EQ(popup->bought, std::vector<int32_t>{id});
        EXPECT_TRUE(data->pendingOrders().empty()) << "settled by the reply";
        button->setPosition(5000, 5000); // out of the next button's way
        ++id;
    }
}

TEST_F(Purchase, AProductWithAPendingOrderIsAskedAboutInsteadOfOrderedAgain)
{
    // Files an order for the same product directly, as if an earlier purchase had been left
    // without an answer.
    const ProductOrderPtr older = GameDOrder::getProductOrderData(35, kTestScreenCode);
    older->productId = "product0036";
    ASSERT_TRUE(data->addOrderData(older, false));
    setPremium(100);
    // The pending order turns this tap into a question about the old order, so the product cannot
    // be charged a second time while the first outcome is unknown.
    press(priceButton(kPremiumLook, 35, 25, "product0036"));
    EXPECT_EQ(requestsOf("product/buy"), 0u);
    ASSERT_EQ(requestsOf("product/orderQuery"), 1u);
    const std::size_t request = lastRequestOf("product/orderQuery");
    EXPECT_EQ(server->body(request)["order_id"].string_value(), older->orderId);
    ASSERT_EQ(data->pendingOrders().size(), 1u) << "no second order is written";
    // The answer about the old order counts as this purchase: it grants to the button just pressed
    // and settles the order.
    server->reply(request, R"({"jewel_nums":75,"cum_consume":25})");
    EXPECT_EQ(popup->bought, std::vector<int32_t>{35});
    EXPECT_TRUE(data->pendingOrders().empty());
}

TEST_F(Purchase, AReplyAfterThePopupClosedSettlesTheOrderOnceAndTheDroppedPopupIsNotTouched)
{
    setPremium(100);
    int grants = 0;
    {
        // The inner scope ends the test's hold on the button and the counter before the last
        // frames run.
        auto button = priceButton(kPremiumLook, 36, 25, "product0036");
        press(button);
        // Counted outside the popup, which the scene drops once it has gone.
        auto counter = QVUtils::addCustomEventListenerCallWithVoid(popup->eventName("CASH_AMOUNT_UPDATED"), [&] { ++grants; });
        // The running purchase has disabled the popup's input, but the back key still closes it.
        input().keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
        seconds(0.2);
        EXPECT_EQ(popup->getParent(), nullptr);
        // Gives up the fixture's listeners along with the test's own reference to the popup; the
        // two frames after that let releases put off to the end of a frame happen before the reply
        // arrives.
        listeners.clear();
        popup.reset();
        frames(2);
        const std::size_t request = lastRequestOf("product/buy");
        server->reply(request, R"({"jewel_nums":75,"cum_consume":25})");
        // The second reply comes with a balance of 50. The count of one and the final balance of
        // 75 show that neither its grant nor its balance was taken over.
        server->reply(request, R"({"jewel_nums":50,"cum_consume":50})");
        EXPECT_EQ(grants, 1);
    }
    frames(2);
    EXPECT_TRUE(data->pendingOrders().empty());
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 75);
}

TEST_F(Purchase, AnOrderWhoseReplyIsLostStaysInTheOrderFileAndIsDeliveredOnceAtTheNextStart)
{
    setPremium(100);
    press(priceButton(kPremiumLook, 37, 25, "product0036"));
    const std::size_t request = lastRequestOf("product/buy");
    const std::string orderId = server->body(request)["order_id"].string_value();
    // The request fails without an answer, so it is unknown whether the server charged. The popup
    // is freed, but the order has to stay on file.
    server->lose(request);
    EXPECT_TRUE(popup->bought.empty());
    EXPECT_FALSE(popup->inputDisabled) << "the button is usable again";
    ASSERT_TRUE(data->getProductOrderByid(orderId));

    // A new run reads the order file and asks the server, which delivers through the screen's hook.
    const std::string orders = fileText(GameData::kOrderFileName);
    // The text was read first, so the order can be put back whatever the clearing does to the
    // file.
    data->clearOrderData();
    // The temporary stream closes at the end of the statement, so the file is complete before
    // `checkOrder` runs.
    std::ofstream(file(GameData::kOrderFileName), std::ios::binary) << orders;
    GameDOrder::resetRunState();
    int delivered = 0;
    // Registered before `checkOrder`, so the hook is in place when the reply delivers the order.
    // It counts only an order with both the lost id and button 37.
    GameDOrder::setDeliveryHook(kTestScreenCode, [&](const ProductOrderPtr& order) {
        delivered += order->orderId == orderId && order->buttonId == 37;
    });
    const std::size_t before = server->count();
    GameDOrder::checkOrder();
    ASSERT_EQ(requestsOf("product/orderQuery"), 1u);
    const std::size_t query = lastRequestOf("product/orderQuery");
    // Request numbers grow in the order of sending, so this shows that the query belongs to the
    // new start and not to the first purchase.
    EXPECT_GE(query, before);
    EXPECT_EQ(server->body(query)["order_id"].string_value(), orderId);
    server->reply(query, R"({"jewel_nums":75,"cum_consume":25})");
    // The repeated answer must not deliver again, which the count of one below confirms.
    server->reply(query, R"({"jewel_nums":75,"cum_consume":25})");
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(data->getProductOrderByid(orderId));
    EXPECT_TRUE(popup->bought.empty()) << "the popup of the lost reply is not granted again";

    // One more start finds no order on file, so the number of queries stays at the one sent
    // before.
    GameDOrder::resetRunState();
    GameDOrder::checkOrder();
    EXPECT_EQ(requestsOf("product/orderQuery"), 1u) << "nothing is pending any more";
}

} // namespace
