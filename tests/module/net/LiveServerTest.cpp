// The server client and the stand-in server together on loopback: sessions, save sections, spending,
// grants and the error kinds of everything that can go wrong on the way.

#include "tests/module/net/LiveServerFixture.h"

#include <sys/socket.h>
#include <netinet/in.h>

#include "module/data/GameConfig.h"
#include "module/data/GameDOrder.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/ProductOrderData.h"
#include "module/platform/AntiIndulgence.h"
#include "module/util/QVAllocator.h"
#include "tests/support/LogCapture.h"

// Plays whole exchanges between the client and a real server process, then compares what the
// client holds with what the server holds. Local data changes collect in a pending batch that
// settle sends until none is left, while await turns a request's completion into a result the test
// can check. Replies are lost by telling the relay to swallow a path: the server has acted, but
// the client has not heard. serverBalance goes straight to the server's port, so it shows the
// truth on that side. Delivery hooks, the network probe, the configuration and the scene sit in
// shared objects, so tests that change them put them back.
TEST_F(LiveServerTest, ASessionRestoresTheSectionsTheServerHolds)
{
    ASSERT_EQ(login().kind, 0);
    const QVStorageCloud::userData& record = QVStorageCloud::sharedUtil()->userInfo;
    EXPECT_FALSE(record.sessionToken.empty());
    EXPECT_FALSE(record.mineuserid.empty());
    EXPECT_EQ(record.userCloudStatus, 1);
    // A new account starts with 100 premium; the balances in the later tests are counted from this
    // number.
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 100);

    // The expected amount is taken relative to the current one, so the test does not depend on
    // what a new player starts with.
    const int32_t cash = data->currentCashAmount() + 1234;
    data->cashBoughtWithAmount(1234);
    // The section has to be on the server before the local data is reset, or the next login would
    // have no newer cash to bring back.
    ASSERT_TRUE(settle());

    // The device starts over from new-player data and logs in with its access token again.
    const std::string accessToken = record.accessToken;
    data->resetCurrentGameProgressWithDefaultData();
    data->updateGameProgressWithDictionary(json11::Json::object{});
    // Guards the check below: if the reset had left the same amount, the restore would seem to
    // work without doing anything.
    ASSERT_NE(data->currentCashAmount(), cash);
    ASSERT_EQ(login().kind, 0);
    // The same access token shows that the second login reached the same account and did not
    // create a fresh one.
    EXPECT_EQ(QVStorageCloud::sharedUtil()->userInfo.accessToken, accessToken);
    EXPECT_EQ(data->currentCashAmount(), cash);

    // The download gives the same.
    data->resetCurrentGameProgressWithDefaultData();
    EXPECT_EQ(await([](auto done) { client().dataDownload(done); }).kind, 0);
    EXPECT_EQ(data->currentCashAmount(), cash);
}

TEST_F(LiveServerTest, AChangedSectionGoesUpOnceWithItsNewestText)
{
    ASSERT_EQ(login().kind, 0);
    ASSERT_TRUE(settle());
    // Login and the settling after it may already have uploaded sections, so only the difference
    // from this count is checked.
    const int before = relay->requests("data/upload");
    data->cashBoughtWithAmount(10);
    data->cashBoughtWithAmount(20);
    const int32_t cash = data->currentCashAmount();
    // Both purchases are in one pending batch, so the first call sends it and the second has
    // nothing to send. The count therefore rises by one, not two.
    client().Uploaddata();
    client().Uploaddata();
    ASSERT_TRUE(settle());
    EXPECT_EQ(relay->requests("data/upload"), before + 1);

    // This change stays on the device. The download replaces it with the server's text, which
    // proves that the upload carried the sum of both purchases, 10 + 20.
    data->cashBoughtWithAmount(-5000);
    ASSERT_EQ(await([](auto done) { client().dataDownload(done); }).kind, 0);
    EXPECT_EQ(data->currentCashAmount(), cash);
}

TEST_F(LiveServerTest, ABatchWhoseReplyIsLostIsSentAgainAndArrives)
{
    ASSERT_EQ(login().kind, 0);
    ASSERT_TRUE(settle());
    // Set only after settling, so the one dropped reply counted below belongs to this test's batch
    // and not to the login's. The relay goes on dropping until passAll.
    relay->swallow("data/upload");
    data->cashBoughtWithAmount(777);
    const int32_t cash = data->currentCashAmount();
    // One send only: settle would repeat the batch for five rounds, lose each reply and return
    // false.
    ASSERT_TRUE(sendOnce());
    EXPECT_EQ(relay->dropped(), 1);
    ASSERT_TRUE(client().pendingUploadBatch()) << "the failed batch waits for the next send";

    relay->passAll();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(client().pendingUploadBatch());
    // With the local amount wiped, the value checked below can only have come from the server.
    data->resetCurrentGameProgressWithDefaultData();
    ASSERT_EQ(await([](auto done) { client().dataDownload(done); }).kind, 0);
    EXPECT_EQ(data->currentCashAmount(), cash);
}

TEST_F(LiveServerTest, SpendingIsConfirmedOrRefusedByTheServersBalance)
{
    ASSERT_EQ(login().kind, 0);
    const ProductOrderPtr cheap = GameDOrder::getProductOrderData(1, 21);
    // The order is recorded before the request goes out, so that a lost reply leaves something to
    // ask about. A confirmed purchase removes it again: 100 - 15 leaves 85 and the order is gone.
    cheap->productId = "product0033";
    ASSERT_TRUE(data->addOrderData(cheap, false));
    EXPECT_EQ(await([&](auto done) { client().productBuy("product0033", cheap->orderId, done, 15); }).kind, 0);
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 85);
    EXPECT_EQ(GameDataNew::sharedData()->cumulativeConsumption(), 15);
    EXPECT_FALSE(data->getProductOrderByid(cheap->orderId));

    const ProductOrderPtr dear = GameDOrder::getProductOrderData(2, 21);
    dear->productId = "product0016";
    ASSERT_TRUE(data->addOrderData(dear, false));
    // The price of 1600 exceeds the remaining 85, so the server answers with a refusal of kind 1.
    // That is a definite answer, unlike a lost reply: the order is settled and the balance stays
    // at 85.
    const ErrorNetMsg refused = await([&](auto done) { client().productBuy("product0016", dear->orderId, done, 1600); });
    EXPECT_EQ(refused.kind, 1);
    EXPECT_EQ(refused.code, 1004);
    EXPECT_EQ(refused.message, "Not enough plutonium.");
    EXPECT_FALSE(data->getProductOrderByid(dear->orderId)) << "a refusal settles the order";
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 85);

    // No local order stands behind this id, so only the server can notice the repeat. Both calls
    // report success, but 85 - 40 = 45 is charged once; a second charge would leave 5.
    EXPECT_EQ(await([](auto done) { client().accountJewelConsume(40, "bare-1", done); }).kind, 0);
    EXPECT_EQ(await([](auto done) { client().accountJewelConsume(40, "bare-1", done); }).kind, 0);
    EXPECT_EQ(serverBalance(), 45) << "a repeated order id charges once";
}

TEST_F(LiveServerTest, AnOrderWhoseReplyIsLostIsDeliveredOnceAfterARestart)
{
    ASSERT_EQ(login().kind, 0);
    const ProductOrderPtr order = GameDOrder::getProductOrderData(7, 21);
    order->productId = "product0036";
    ASSERT_TRUE(data->addOrderData(order, false));
    // Only the reply is dropped. The request still reaches the server, which is why the two sides
    // disagree about the balance below.
    relay->swallow("product/buy");
    const ErrorNetMsg lost = await([&](auto done) { client().productBuy("product0036", order->orderId, done, 25); });
    // Kind 2 says that the outcome is unknown, so the order must stay pending. Removing it here
    // would lose a purchase of 25 that the server has already charged.
    EXPECT_EQ(lost.kind, 2);
    EXPECT_EQ(serverBalance(), 75) << "the server charged";
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 100) << "the client never heard";
    ASSERT_TRUE(data->getProductOrderByid(order->orderId));

    // The next start reads the pending order from its file and asks the server about it.
    reloadOrders();
    relay->passAll();
    int delivered = 0;
    // Counts only this order's id, so a delivery of some other order for screen 21 could not make
    // the test pass.
    GameDOrder::setDeliveryHook(21, [&](const ProductOrderPtr& recovered) { delivered += recovered->orderId == order->orderId; });
    GameDOrder::checkOrder();
    ASSERT_TRUE(settle());
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(data->getProductOrderByid(order->orderId));
    // Recovery also brings the client's balance into line: 100 before, 75 after, the same as the
    // server's.
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 75);

    // Asking once more finds nothing pending: nothing is delivered or charged again.
    GameDOrder::resetRunState();
    GameDOrder::checkOrder();
    ASSERT_TRUE(settle());
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(serverBalance(), 75);
    // The hook holds references to this function's locals, so it has to be removed before they go
    // out of scope.
    GameDOrder::setDeliveryHook(21, nullptr);
}

TEST_F(LiveServerTest, AnOrderFileEditedToAnotherPurchaseDeliversTheProductPaidFor)
{
    ASSERT_EQ(login().kind, 0);
    const ProductOrderPtr order = GameDOrder::getProductOrderData(7, 21);
    order->productId = "product0036";
    ASSERT_TRUE(data->addOrderData(order, false));
    relay->swallow("product/buy");
    EXPECT_EQ(await([&](auto done) { client().productBuy("product0036", order->orderId, done, 25); }).kind, 2);
    EXPECT_EQ(serverBalance(), 75) << "the server charged the item";

    // The player edits the pending order into the ten-zombie summon: another screen, button and product.
    std::string orders = fileText(GameData::kOrderFileName);
    // The order's text as it is saved: id, product, screen 21, two unset fields, and button 7, the
    // last matching the first argument of getProductOrderData.
    const std::string paid = order->orderId + ",product0036,21,-1,-1,7";
    // Stops the test here if the saved layout ever changes; the replacement below needs a valid
    // position, and std::string::replace throws on npos.
    ASSERT_NE(orders.find(paid), std::string::npos) << orders;
    orders.replace(orders.find(paid), paid.size(), order->orderId + ",product0062,19,-1,-1,2");
    // The same steps as reloadOrders, but with the edited text written in place of the saved one.
    data->clearOrderData();
    writeFile(GameData::kOrderFileName, orders);
    GameDOrder::resetRunState();
    relay->passAll();

    std::vector<std::string> shopDeliveries;
    int summons = 0;
    // Each hook is registered with the products and buttons its screen sells. The edited line is a
    // valid pair for screen 19, product0062 with button 2, so the file alone looks plausible and
    // only the server's record can expose it.
    GameDOrder::setDeliveryHook(21, [&](const ProductOrderPtr& recovered) { shopDeliveries.push_back(recovered->productId); },
                                GameDOrder::sellsProducts({{"product0036", GameDOrder::kAnyButton}}));
    GameDOrder::setDeliveryHook(19, [&](const ProductOrderPtr&) { ++summons; },
                                GameDOrder::sellsProducts({{"product0061", 1}, {"product0062", 2}}));
    // The capture must exist before checkOrder runs, since the message about the edit is logged
    // during recovery.
    support::LogCapture log;
    GameDOrder::checkOrder();
    ASSERT_TRUE(settle());
    EXPECT_EQ(shopDeliveries, std::vector<std::string>{"product0036"}) << "delivered as what the server sold";
    EXPECT_EQ(summons, 0) << "never as the purchase the file was edited to";
    EXPECT_TRUE(log.contains("damaged order file")) << "the edit is logged";
    EXPECT_FALSE(data->getProductOrderByid(order->orderId));
    EXPECT_EQ(serverBalance(), 75) << "nothing charged again";
    GameDOrder::setDeliveryHook(21, nullptr);
    GameDOrder::setDeliveryHook(19, nullptr);
}

TEST_F(LiveServerTest, GrantsWhoseRepliesAreLostArriveOnceLater)
{
    ASSERT_EQ(login().kind, 0);
    // Two different kinds of grant lose their replies, premium and pieces, so both have to pass
    // through the same keeping and resending.
    relay->swallow("titan/zeus");
    relay->swallow("piece/get");
    support::LogCapture log;
    // Shared, so a completion that comes after a failed assertion still has somewhere to write.
    auto premium = std::make_shared<std::optional<ErrorNetMsg>>();
    auto piece = std::make_shared<std::optional<ErrorNetMsg>>();
    client().titanHermes([premium](const ErrorNetMsg& e) { *premium = e; }, 150, premium_kinds::kSignIn);
    client().pieceGet(7, 3, [piece](const ErrorNetMsg& e) { *piece = e; });
    // The completions cannot be waited for, because they stay silent until the grants are settled.
    // The log line, one for each grant, is the sign that both replies were lost.
    ASSERT_TRUE(waitUntil([&] { return log.count("sent again later") == 2; }));
    EXPECT_FALSE(*premium) << "the caller waits for the grant, not for the lost reply";
    EXPECT_FALSE(*piece);
    // The server has already paid: 100 + 150 = 250. Paying again on the resend would make it 400.
    EXPECT_EQ(serverBalance(), 250);

    // A new login ends the session the grants were sent with; sent again, they carry the new one.
    ASSERT_EQ(login().kind, 0);
    // Replies pass again only after the new login, so the grants are still open when the session
    // changes. The next Uploaddata then sends them along.
    relay->passAll();
    client().Uploaddata();
    ASSERT_TRUE(waitUntil([&] { return premium->has_value() && piece->has_value(); }));
    EXPECT_EQ((*premium)->kind, 0);
    EXPECT_EQ((*piece)->kind, 0);
    EXPECT_EQ(serverBalance(), 250) << "paid once although sent twice";
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 250);
    EXPECT_EQ(GameDataNew::sharedData()->pieces().at("piece0003"), 3);
    // An empty list means that a later start has nothing left to send.
    EXPECT_EQ(fileText("unsettledGrants.json"), "[]");
}

TEST_F(LiveServerTest, AGrantWithoutItsAnswerWhenTheProcessEndsIsSentAtTheNextStart)
{
    ASSERT_EQ(login().kind, 0);
    relay->swallow("titan/zeus");
    support::LogCapture log;
    // A grant without a completion is kept and resent like any other, so the record on disk does
    // not depend on a waiting caller.
    client().titanHermes(nullptr, 100, premium_kinds::kSignIn);
    ASSERT_TRUE(waitUntil([&] { return log.count("sent again later") == 1; }));
    EXPECT_EQ(serverBalance(), 200);
    const std::string kept = fileText("unsettledGrants.json");
    // The request's path is kept so that it can be sent again, but the session token is not. This
    // is why a login has to come before the resend below.
    EXPECT_NE(kept.find("titan/zeus"), std::string::npos);
    EXPECT_EQ(kept.find(QVStorageCloud::sharedUtil()->userInfo.sessionToken), std::string::npos) << "no token on disk";

    // The next start knows only the file; it logs in again and sends the grant with the next batch.
    client().loadUnsettledGrants();
    ASSERT_EQ(login().kind, 0);
    relay->passAll();
    client().Uploaddata();
    // With no completion to wait for, the test watches the client's balance. The settle after it
    // lets the requests still in flight finish, so the file is read only after their replies.
    ASSERT_TRUE(waitUntil([&] { return GameDataNew::sharedData()->currentPremiumCurrencyAmount() == 200; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(serverBalance(), 200) << "paid once although sent twice";
    EXPECT_EQ(fileText("unsettledGrants.json"), "[]");
}

// The kind tells a caller what is known about the request: 1 is the server's refusal with its own
// code and text, 2 a transfer without a usable reply, 3 an HTTP status that becomes the code, and
// 4 no network. Kind 2 covers both a body that is not JSON and a connection that fails, since
// neither tells whether the server acted.
TEST_F(LiveServerTest, EachWayOfFailingHasItsKind)
{
    // A refusal: a session token the server never issued.
    QVStorageCloud::sharedUtil()->userInfo.sessionToken = "forged";
    const ErrorNetMsg refused = await([](auto done) { client().dataDownload(done); });
    EXPECT_EQ(refused.kind, 1);
    EXPECT_EQ(refused.code, 1002);
    EXPECT_EQ(refused.message, "Your session has ended. Please log in again.");

    ASSERT_EQ(login().kind, 0);
    // A status other than 200.
    auto unknown = std::make_shared<NetDataTelegram>();
    // The telegram is built by hand to reach a path the server does not serve. Its success and
    // failure handlers do nothing; the outcome is read through onComplete.
    unknown->path = "no/such/request";
    unknown->body = json11::Json::object{};
    unknown->onSucceed = [](const json11::Json&, const auto&) {};
    unknown->onFail = [](const ErrorNetMsg&, const auto&) { return true; };
    auto status = std::make_shared<std::optional<ErrorNetMsg>>();
    unknown->onComplete = [status](const ErrorNetMsg& e) { *status = e; };
    client().sendHttpPostTelegram(unknown);
    ASSERT_TRUE(waitUntil([&] { return status->has_value(); }));
    EXPECT_EQ((*status)->kind, 3);
    EXPECT_EQ((*status)->code, 404);

    // A status-200 page that is not JSON settles nothing.
    relay->garble("product/orderQuery");
    const ErrorNetMsg garbled = await([](auto done) { client().productOrderQuery("o-1", done); });
    EXPECT_EQ(garbled.kind, 2);
    relay->passAll();

    // A refused connection.
    const int closed = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads
    // which it is. The socket never listens and is then closed, so a connection to that port is
    // refused.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(closed, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(closed, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(closed);
    // The new address goes around the relay, so the failure comes from the connection itself. The
    // port is stored in network byte order and needs ntohs before it is printed.
    client().setBaseUrl("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    const ErrorNetMsg unreachable = await([](auto done) { client().dataDownload(done); });
    EXPECT_EQ(unreachable.kind, 2);
    EXPECT_FALSE(unreachable.message.empty());

    // No network: nothing is sent, and the caller hears it at once.
    ChartboostHelper::sharedHelper()->setNetworkProbe([] { return false; });
    // A plain local captured by reference is enough here, because the completion runs before
    // dataDownload returns. Nothing waits in between, and the assertion below depends on that.
    std::optional<ErrorNetMsg> offline;
    client().dataDownload([&](const ErrorNetMsg& e) { offline = e; });
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->kind, 4);
    EXPECT_EQ(offline->message, "网络连接错误，请检查网络");
    EXPECT_EQ(inFlight(), 0u);
    // TearDown settles once more, so the probe that reports no network must be gone by then.
    ChartboostHelper::sharedHelper()->setNetworkProbe(nullptr);
}

TEST_F(LiveServerTest, TokensDigestsAndAccessKeysNeverReachTheLog)
{
    // Capturing starts before the first login, since the exchange that brings the tokens is where
    // they could first be logged.
    support::LogCapture log;
    ASSERT_EQ(login().kind, 0);
    // This is a copy, not a reference: the second login writes to the same record, and the tokens
    // from both sessions are searched for below.
    const QVStorageCloud::userData record = QVStorageCloud::sharedUtil()->userInfo;
    ASSERT_EQ(await([](auto done) { client().accountBind("hunter@example.com", "secret-password", done); }).kind, 0);
    ASSERT_EQ(login().kind, 0);
    data->cashBoughtWithAmount(1);
    ASSERT_TRUE(settle());
    const std::string digest = client().pendingBindPassword();
    // These two checks keep the search meaningful. An empty digest or a nearly empty log would let
    // it pass without proving anything.
    ASSERT_EQ(digest.size(), 32u);
    ASSERT_GT(log.lines().size(), 4u);
    for (const std::string& secret : {record.sessionToken, record.accessToken, QVStorageCloud::sharedUtil()->userInfo.sessionToken,
                                      digest, std::string("secret-password")}) {
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(log.count(secret), 0u) << "a secret in the log";
    }
    // Binding the account moved the status from the 1 of a fresh login to 2.
    EXPECT_EQ(QVStorageCloud::sharedUtil()->userInfo.userCloudStatus, 2);
}

TEST_F(LiveServerTest, TheServerClockFeedsThePlayTimeLimitAndTheClockCheck)
{
    // The fixture's device clock is set to the real time, which the server process also goes by.
    // From here on, any gap between the two is one the test makes itself.
    now = static_cast<double>(std::time(nullptr));
    engine::Director::instance().reset();
    // The warning is looked up by tag among the running scene's children, so there has to be a
    // scene; a plain node takes the place of the real notice.
    engine::Director::instance().runWithScene(engine::Scene::create());
    netScreens().makeWarning = [](WarningNotice, const std::string&) {
        return qv_adopt(engine::Node::create());
    };
    ASSERT_EQ(login().kind, 0);
    ASSERT_TRUE(settle());
    // Each server time saves the misc record again, so from here on one send at a time.
    QVStorageCloud::sharedUtil()->userInfo.playTimeLimited = true;
    // The return-to-game check of a player with a session asks for the server clock.
    EXPECT_FALSE(QVStorageCloud::sharedUtil()->checkTimeForGame());
    // settle would find a newly saved batch after each round and give up after five, so a single
    // send is used while the play-time limit is on.
    ASSERT_TRUE(sendOnce());
    EXPECT_GT(AntiIndulgence::lastServerTime(), 0);
    // Five seconds of tolerance cover the time between reading the clock at the start and the
    // server's reply.
    EXPECT_NEAR(static_cast<double>(AntiIndulgence::lastServerTime()), now, 5);
    EXPECT_FALSE(engine::Director::instance().getRunningScene()->getChildByTag(1001));
    EXPECT_FALSE(engine::Director::instance().isPaused());

    // The device clock two hours ahead of the server's stops the game behind the warning.
    now += 7200;
    // sysTime only sends the request. The clocks are compared when the reply arrives, so the scene
    // can be checked only after the wait.
    client().sysTime();
    ASSERT_TRUE(sendOnce());
    EXPECT_TRUE(engine::Director::instance().getRunningScene()->getChildByTag(1001));
    EXPECT_TRUE(engine::Director::instance().isPaused());
    // Back in step: the warning goes and play resumes.
    now -= 7200;
    client().sysTime();
    ASSERT_TRUE(sendOnce());
    EXPECT_FALSE(engine::Director::instance().getRunningScene()->getChildByTag(1001));
    EXPECT_FALSE(engine::Director::instance().isPaused());
    // Switched off before TearDown: with the limit on, each server time saves the misc record
    // again, and the final settle would not run empty.
    QVStorageCloud::sharedUtil()->userInfo.playTimeLimited = false;
    engine::Director::instance().reset();
}

TEST_F(LiveServerTest, TheStandInServersSettingsOpenTheLongRangeModeWithAPriceForEveryUpgradeStep)
{
    const auto config = GameConfig::sharedData();
    // Clears what an earlier run may have parsed, so that isParsed turning true below means this
    // request's reply has arrived.
    config->resetForNewRun();
    client().GameConfig();
    ASSERT_TRUE(waitUntil([&] { return config->isParsed(); }));
    EXPECT_TRUE(config->rowsLoaded()) << "the mode's switch";
    // Every kind and step has its row: the upgrade popup prices each step from 0 to 25.
    for (int kind = 0; kind < GameConfig::kUpgradeKinds; ++kind)
        for (int level = 0; level <= 20; level += 5) {
            // The level is the start of a step: 0, 5, 10, 15 and 20 give five steps, the last one
            // leading up to 25.
            const auto row = config->LongCfg(kind, level);
            // A missing row ends the test here, because the lines below read through the pointer.
            ASSERT_TRUE(row) << "kind " << kind << " level " << level;
            EXPECT_EQ(row->kind, kind);
            // The price may lie in either value, so only the sum has to be positive.
            EXPECT_GT(row->valueA + row->valueB, 0) << "kind " << kind << " level " << level;
            EXPECT_EQ(row->getrestype().size(), 2u) << "two home resources a step";
        }
    EXPECT_GT(config->getAddValues(0, 5), 0.0f);
    // A won stage pays: eight levels of stage 1.
    const auto award = config->LongeGetAward(1, 8, false, 0);
    EXPECT_FALSE(award.empty());
    // The configuration is shared by the whole process; later tests should not start with this
    // server's rows.
    config->resetForNewRun();
}

TEST_F(LiveServerTest, AHuntPurchaseWhoseReplyIsLostGetsItsPremiumBackOnceAfterARestart)
{
    ASSERT_EQ(login().kind, 0);
    // A revival (a bare amount) and the mysterious level's paid retry, placed as the level-end popup places them.
    const ProductOrderPtr revival = GameDOrder::getProductOrderData(1, GameDOrder::kHuntScreenCode);
    // The revival has no product id and the retry has one, so both ways of paying, by bare amount
    // and by product, go through the refund.
    ASSERT_TRUE(data->addOrderData(revival, false));
    const ProductOrderPtr retry = GameDOrder::getProductOrderData(2, GameDOrder::kHuntScreenCode);
    retry->productId = "product0241";
    ASSERT_TRUE(data->addOrderData(retry, false));
    relay->swallow("account/jewelConsume");
    relay->swallow("product/buy");
    // The last argument marks the order as placed for a hunt. The server keeps that mark and gives
    // premium back only for orders that have it.
    EXPECT_EQ(await([&](auto done) { client().accountJewelConsume(8, revival->orderId, done, true); }).kind, 2);
    EXPECT_EQ(await([&](auto done) { client().productBuy("product0241", retry->orderId, done, 50, true); }).kind, 2);
    // 100 - 8 - 50 = 42. Both charges stand although neither reply arrived.
    EXPECT_EQ(serverBalance(), 42) << "the server charged both";

    // The first refund's reply is lost too: the order stays pending and is asked back at the start after.
    const auto restart = [&] {
        // restartAndRecover is not used because it lets all replies through, which would undo the
        // swallowing of the refund's reply. An assertion failing in here leaves only the lambda,
        // so the calls are wrapped in ASSERT_NO_FATAL_FAILURE.
        reloadOrders();
        GameDOrder::checkOrder();
        ASSERT_TRUE(settle());
    };
    relay->passAll();
    relay->swallow("product/orderRefund");
    ASSERT_NO_FATAL_FAILURE(restart());
    // The server has refunded 42 + 8 + 50 = 100, but the client did not hear it and keeps both
    // orders.
    EXPECT_EQ(serverBalance(), 100) << "given back";
    EXPECT_EQ(data->pendingOrders().size(), 2u) << "the refunds' replies were lost";
    relay->passAll();
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_TRUE(data->pendingOrders().empty());
    // The second run asks for the same refunds again and gets an answer without another payment;
    // paying twice would make 158.
    EXPECT_EQ(serverBalance(), 100) << "once";
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 100);
    // A third run has no pending orders, so the balance cannot move any more.
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(serverBalance(), 100);
}

TEST_F(LiveServerTest, OnlyAnOrderPlacedForTheHuntIsGivenBack)
{
    ASSERT_EQ(login().kind, 0);
    // A speed-up's bare amount rewritten in the file as a revival: the server knows it was not for a hunt.
    const ProductOrderPtr order = GameDOrder::getProductOrderData(1, 11);
    ASSERT_TRUE(data->addOrderData(order, false));
    relay->swallow("account/jewelConsume");
    // Sent without the hunt mark, unlike the revival in the test above. The server charges 100 - 6
    // = 94 and remembers the order as an ordinary one.
    EXPECT_EQ(await([&](auto done) { client().accountJewelConsume(6, order->orderId, done); }).kind, 2);
    // From here on the local record claims to be a hunt order, both in memory and in the file; the
    // server's own record is unchanged.
    order->screenCode = GameDOrder::kHuntScreenCode;
    ASSERT_TRUE(data->saveOrderData());
    // Only the reply to the charge is swallowed, so the refusal of the refund gets through to the
    // client with its code.
    EXPECT_EQ(await([&](auto done) { client().productOrderRefund(order->orderId, done); }).code, 1014)
        << "the server refuses to give back an order not placed for a hunt";
    relay->passAll();
    // The refused refund leaves the charge in place: 94, not 100.
    EXPECT_EQ(serverBalance(), 94);
}
