// Sessions, save sections, orders, grants, pieces and titles held by the server.

#include <chrono>

#include "server/Database.h"
#include "tests/server/ServerTestSupport.h"

TEST_F(ServerTest, ALoginWithTheAccessTokenReturnsToTheSameAccountAndEndsTheOldSession)
{
    const rapidjson::Document first = login();
    const std::string user = first["user"].GetString();
    EXPECT_EQ(first["accountInfoResponse"]["jewel_nums"].GetInt64(), 100);
    EXPECT_FALSE(first.HasMember("dataDownloadPairs")) << "a new account has nothing to restore";
    ask("data/upload", withSession("\"pairs\":{\"MISC_DATA\":\"m1\"}"));
    const std::string oldToken = token;

    const rapidjson::Document again = login(access);
    EXPECT_EQ(again["user"].GetString(), user);
    EXPECT_EQ(again["accessToken"].GetString(), access);
    EXPECT_STREQ(again["dataDownloadPairs"]["MISC_DATA"].GetString(), "m1");
    EXPECT_NE(token, oldToken);

    const std::string newToken = token;
    token = oldToken;
    EXPECT_EQ(errorCode(ask("data/download", withSession())), "1002");
    token = newToken;
    EXPECT_EQ(errorCode(ask("data/download", withSession())), "");

    EXPECT_EQ(errorCode(login("not-an-issued-token")), "1003");
}

TEST_F(ServerTest, SectionsReplaceOlderCopiesAndOnlyKnownNamesAreStored)
{
    login();
    ask("data/upload", withSession("\"pairs\":{\"MISC_DATA\":\"old\",\"TUTORIALS\":\"t\"}"));
    ask("data/upload", withSession("\"pairs\":{\"MISC_DATA\":\"new\"}"));
    // One unknown name refuses the whole batch.
    EXPECT_EQ(errorCode(ask("data/upload", withSession("\"pairs\":{\"GENERAL_INFO\":\"g\",\"../etc\":\"x\"}"))), "1008");
    const rapidjson::Document pairs = ask("data/download", withSession());
    EXPECT_STREQ(pairs["pairs"]["MISC_DATA"].GetString(), "new");
    EXPECT_STREQ(pairs["pairs"]["TUTORIALS"].GetString(), "t");
    EXPECT_FALSE(pairs["pairs"].HasMember("GENERAL_INFO"));

    // Another account sees none of it.
    login();
    EXPECT_TRUE(ask("data/download", withSession())["pairs"].ObjectEmpty());
}

TEST_F(ServerTest, AnOrderIsChargedOnceAndAnsweredAgainWithoutCharging)
{
    login();
    const std::string buy = "\"product_id\":\"product0033\",\"order_id\":\"order-1\"";
    const rapidjson::Document first = ask("product/buy", withSession(buy));
    EXPECT_EQ(number(first, "jewel_nums"), 85);
    EXPECT_EQ(number(first, "cum_consume"), 15);
    const rapidjson::Document repeated = ask("product/buy", withSession(buy));
    EXPECT_EQ(number(repeated, "jewel_nums"), 85);
    EXPECT_EQ(number(ask("product/orderQuery", withSession("\"order_id\":\"order-1\"")), "jewel_nums"), 85);

    // A bare spending by order id, repeated.
    const std::string consume = "\"jewel_nums\":30,\"order_id\":\"order-2\"";
    EXPECT_EQ(number(ask("account/jewelConsume", withSession(consume)), "jewel_nums"), 55);
    EXPECT_EQ(number(ask("account/jewelConsume", withSession(consume)), "jewel_nums"), 55);

    // A refusal for balance is settled too: asking again answers the same refusal.
    const std::string tooDear = "\"product_id\":\"product0016\",\"order_id\":\"order-3\"";
    EXPECT_EQ(errorCode(ask("product/buy", withSession(tooDear))), "1004");
    EXPECT_EQ(errorCode(ask("product/orderQuery", withSession("\"order_id\":\"order-3\""))), "1004");
    EXPECT_EQ(errorCode(ask("product/buy", withSession("\"product_id\":\"product9999\",\"order_id\":\"order-4\""))), "1005");
    EXPECT_EQ(errorCode(ask("product/orderQuery", withSession("\"order_id\":\"never-placed\""))), "1006");

    const rapidjson::Document balance = ask("titan/hades", withSession());
    EXPECT_EQ(number(balance, "jewel_nums"), 55);

    // Order ids belong to their account: the same id elsewhere is a new order.
    login();
    EXPECT_EQ(number(ask("product/buy", withSession(buy)), "jewel_nums"), 85);
}

TEST_F(ServerTest, AnOrderQueryTellsWhatTheOrderCharged)
{
    login();
    ask("product/buy", withSession("\"product_id\":\"product0033\",\"order_id\":\"bought\""));
    ask("account/jewelConsume", withSession("\"jewel_nums\":2,\"order_id\":\"exchanged\""));
    for (const auto& [orderId, charged] : {std::pair{"bought", 15}, std::pair{"exchanged", 2}}) {
        const rapidjson::Document reply = ask("product/orderQuery", withSession(std::string("\"order_id\":\"") + orderId + "\""));
        EXPECT_EQ(number(reply, "order_nums"), charged) << orderId;
        EXPECT_EQ(number(reply, "jewel_nums"), 83) << orderId;
    }
    // A refused order charged nothing and says so by its refusal alone.
    ask("account/jewelConsume", withSession("\"jewel_nums\":500,\"order_id\":\"too-dear\""));
    EXPECT_EQ(errorCode(ask("product/orderQuery", withSession("\"order_id\":\"too-dear\""))), "1004");
}

TEST_F(ServerTest, GrantCodesPayTheSumOfTheirPositionsOnlyInTheIssuedAlphabet)
{
    login();
    // A=0, B=1, ..., o=40, ..., 8=60 (position 60), 9=61 is never issued; a sign-in reward may pay 100.
    EXPECT_EQ(number(ask("titan/zeus", withSession("\"code\":\"8o\",\"reward\":\"signIn\"")), "jewel_nums"), 200);
    EXPECT_EQ(errorCode(ask("titan/zeus", withSession("\"code\":\"\",\"reward\":\"signIn\""))), "1013");
    for (const char* bad : {"9", "+", "/", "A-", "\\u00e9"})
        EXPECT_EQ(errorCode(ask("titan/zeus", withSession(std::string("\"code\":\"") + bad + "\""))), "1007") << bad;

    // A grant sent again after a lost reply pays once.
    const std::string once = "\"code\":\"K\",\"reward\":\"freePremium\",\"grant_id\":\"g-1\"";
    EXPECT_EQ(number(ask("titan/zeus", withSession(once)), "jewel_nums"), 210);
    EXPECT_EQ(number(ask("titan/zeus", withSession(once)), "jewel_nums"), 210);
    EXPECT_EQ(errorCode(ask("piece/get", withSession("\"piece_id\":\"piece0001\",\"piece_nums\":1,\"grant_id\":\"g-1\""))),
              "1001");
}

TEST_F(ServerTest, PiecesAddUpAndExchangeTakesTen)
{
    login();
    const rapidjson::Document got = ask("piece/get", withSession("\"piece_id\":\"piece0003\",\"piece_nums\":6"));
    EXPECT_STREQ(got["pieceInfoForClient"]["piece_id"].GetString(), "piece0003");
    EXPECT_EQ(got["pieceInfoForClient"]["piece_nums"].GetInt64(), 6);
    EXPECT_EQ(errorCode(ask("piece/exchange", withSession("\"piece_id\":\"piece0003\""))), "1010");
    const std::string retried = "\"piece_id\":\"piece0003\",\"piece_nums\":5,\"type\":12,\"grant_id\":\"p-1\"";
    ask("piece/get", withSession(retried));
    EXPECT_EQ(ask("piece/get", withSession(retried))["pieceInfoForClient"]["piece_nums"].GetInt64(), 11);
    EXPECT_EQ(ask("piece/exchange", withSession("\"piece_id\":\"piece0003\""))["pieceInfoForClient"]["piece_nums"].GetInt64(), 1);
    const rapidjson::Document list = ask("piece/info", withSession());
    ASSERT_EQ(list["pieceInfoForClientList"].Size(), 1u);
    EXPECT_EQ(list["pieceInfoForClientList"][0]["piece_nums"].GetInt64(), 1);
    EXPECT_EQ(login(access)["accountInfoResponse"]["pieceInfoForClient"]["piece0003"].GetInt64(), 1);
}

TEST_F(ServerTest, AnExchangeTakesExactlyTenPiecesAndNoFewer)
{
    login();
    const auto exchange = [&] { return ask("piece/exchange", withSession("\"piece_id\":\"piece0002\"")); };
    ask("piece/get", withSession("\"piece_id\":\"piece0002\",\"piece_nums\":9"));
    EXPECT_EQ(errorCode(exchange()), "1010") << "nine pieces";
    ask("piece/get", withSession("\"piece_id\":\"piece0002\",\"piece_nums\":1"));
    const rapidjson::Document ten = exchange();
    ASSERT_EQ(errorCode(ten), "") << "ten pieces";
    EXPECT_EQ(ten["pieceInfoForClient"]["piece_nums"].GetInt64(), 0);
    EXPECT_EQ(errorCode(exchange()), "1010") << "none left";
}

TEST_F(ServerTest, TheWholeBalanceCanBeSpentButNotOneMore)
{
    // A new account holds 100.
    struct Case {
        const char* spending;
        int64_t balance; // -1: refused
    };
    for (const Case& c : {Case{"\"jewel_nums\":100,\"order_id\":\"all\"", 0}, Case{"\"jewel_nums\":101,\"order_id\":\"more\"", -1}}) {
        login();
        const rapidjson::Document reply = ask("account/jewelConsume", withSession(c.spending));
        if (c.balance < 0) {
            EXPECT_EQ(errorCode(reply), "1004") << c.spending;
            EXPECT_EQ(number(ask("titan/hades", withSession()), "jewel_nums"), 100) << c.spending;
        } else {
            EXPECT_EQ(number(reply, "jewel_nums"), c.balance) << c.spending;
            EXPECT_EQ(number(reply, "cum_consume"), 100) << c.spending;
        }
    }
    // A purchase that costs what is left (15) empties the balance; the next one is refused.
    login();
    ask("account/jewelConsume", withSession("\"jewel_nums\":85,\"order_id\":\"most\""));
    EXPECT_EQ(number(ask("product/buy", withSession("\"product_id\":\"product0033\",\"order_id\":\"last\"")), "jewel_nums"), 0);
    EXPECT_EQ(errorCode(ask("product/buy", withSession("\"product_id\":\"product0033\",\"order_id\":\"after\""))), "1004");
}

TEST_F(ServerTest, ATitleIsPaidOnceAndListedInTheAccount)
{
    login();
    EXPECT_EQ(number(ask("designation/finish", withSession("\"designation_id\":\"designation0001_AD\"")), "jewel_nums"), 140);
    EXPECT_EQ(errorCode(ask("designation/finish", withSession("\"designation_id\":\"designation0001\""))), "1011");
    EXPECT_EQ(number(ask("designation/finish", withSession("\"designation_id\":\"designation0030\"")), "jewel_nums"), 160);
    // Every digit names a title, 9 and 0 too.
    EXPECT_EQ(number(ask("designation/finish", withSession("\"designation_id\":\"designation0029\"")), "jewel_nums"), 180);
    const rapidjson::Document account = login(access);
    const auto& titles = account["accountInfoResponse"]["designation_ids"];
    ASSERT_EQ(titles.Size(), 3u);
    EXPECT_STREQ(titles[0].GetString(), "designation0001");
}

TEST_F(ServerTest, BindingAndSwitchingToTheAccountOfALogin)
{
    const std::string digest = "0123456789ABCDEF0123456789ABCDEF";
    const rapidjson::Document first = login();
    const std::string firstUser = first["user"].GetString();
    const std::string bind = "\"userId\":\"" + firstUser + "\",\"bindId\":\"a@b.c\",\"udid\":\"d\",\"bindPassword\":\"" + digest + "\"";
    const rapidjson::Document bound = ask("bind/v2", withSession(bind));
    EXPECT_EQ(bound["userId"].GetString(), firstUser);

    // A second device's account meets the same login: with the right password it gets the first account's way in.
    const rapidjson::Document second = login();
    const std::string secondUser = second["user"].GetString();
    const std::string otherBind = "\"userId\":\"" + secondUser + "\",\"bindId\":\"a@b.c\",\"udid\":\"d2\",\"bindPassword\":\"";
    EXPECT_EQ(errorCode(ask("bind/v2", withSession(otherBind + "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\""))), "1009");
    const rapidjson::Document switched = ask("bind/v2", withSession(otherBind + digest + "\""));
    EXPECT_EQ(switched["userId"].GetString(), firstUser);
    const std::string newAccess = switched["newAccess"].GetString();
    EXPECT_EQ(login(newAccess)["user"].GetString(), firstUser);

    // Binding someone else's user id is refused.
    EXPECT_EQ(errorCode(ask("bind/v2", withSession("\"userId\":\"" + secondUser + "\",\"bindId\":\"x@y\",\"udid\":\"d\",\"bindPassword\":\"" + digest + "\""))), "1001");
}

TEST_F(ServerTest, FiveWrongBindPasswordsAreFreeAndTheFifthLocksForOneSecondThenTwo)
{
    const std::string right = "0123456789ABCDEF0123456789ABCDEF";
    const std::string wrong(32, 'F');
    const auto bind = [&](const std::string& user, const std::string& bindId, const std::string& password) {
        return ask("bind/v2", withSession("\"userId\":\"" + user + "\",\"bindId\":\"" + bindId + "\",\"udid\":\"d\",\"bindPassword\":\""
                                          + password + "\""));
    };
    const auto message = [](const rapidjson::Document& reply) {
        return reply.HasMember("error") ? std::string(reply["error"]["message"].GetString()) : std::string("(no error)");
    };
    // One login per account: each is bound by an owner of its own.
    for (const char* bindId : {"four@b.c", "five@b.c"}) {
        const std::string owner = login()["user"].GetString();
        ASSERT_EQ(errorCode(bind(owner, bindId, right)), "");
    }
    const std::string guesser = login()["user"].GetString();

    // Four wrong passwords leave the right one open.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(message(bind(guesser, "four@b.c", wrong)), "wrong password for this login") << i;
    EXPECT_EQ(errorCode(bind(guesser, "four@b.c", right)), "");

    // The fifth is still answered as a wrong password, and locks: the right one is refused at once.
    for (int i = 0; i < 4; ++i)
        bind(guesser, "five@b.c", wrong);
    const auto before = std::chrono::system_clock::now();
    EXPECT_EQ(message(bind(guesser, "five@b.c", wrong)), "wrong password for this login");
    const auto after = std::chrono::system_clock::now();
    EXPECT_EQ(message(bind(guesser, "five@b.c", right)), "too many wrong passwords for this login; try again later");

    // The lock's end, read from the database, is one second after the fifth try; the sixth (once the first lock
    // is over) locks for two.
    server::Database db;
    std::string error;
    ASSERT_TRUE(db.open(folder.database(), {}, error)) << error;
    const auto lockedUntil = [&] {
        server::Statement row = db.query("SELECT locked_until FROM bind_failures WHERE bind_id = 'five@b.c'");
        return row.next() ? row.integer(0) : int64_t{-1};
    };
    const auto ms = [](std::chrono::system_clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    };
    EXPECT_GE(lockedUntil(), ms(before) + 1000);
    EXPECT_LE(lockedUntil(), ms(after) + 1000);
    db.run("UPDATE bind_failures SET locked_until = 0 WHERE bind_id = 'five@b.c'");
    const auto sixth = std::chrono::system_clock::now();
    EXPECT_EQ(message(bind(guesser, "five@b.c", wrong)), "wrong password for this login");
    const auto sixthDone = std::chrono::system_clock::now();
    EXPECT_GE(lockedUntil(), ms(sixth) + 2000);
    EXPECT_LE(lockedUntil(), ms(sixthDone) + 2000);
}

TEST_F(ServerTest, ARightBindPasswordGivesBackAllFiveFreeTries)
{
    const std::string right = "0123456789ABCDEF0123456789ABCDEF";
    const std::string wrong(32, 'F');
    const std::string owner = login()["user"].GetString();
    const auto bind = [&](const std::string& password) {
        return errorCode(ask("bind/v2", withSession("\"userId\":\"" + owner + "\",\"bindId\":\"again@b.c\",\"udid\":\"d\",\"bindPassword\":\""
                                                    + password + "\"")));
    };
    ASSERT_EQ(bind(right), "");
    EXPECT_EQ(bind(wrong), "1009");
    EXPECT_EQ(bind(right), "") << "one wrong try locks nothing";
    // The wrong try before the right one is forgotten: four more are still free.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bind(wrong), "1009") << i;
    EXPECT_EQ(bind(right), "");
}

TEST_F(ServerTest, TheTenPerfectAwardIsDueOncePerTenPerfectHunts)
{
    login();
    EXPECT_EQ(errorCode(ask("account/tenAward", withSession())), "1010");
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(number(ask("account/perfect", withSession()), "perfect_nums"), i);
    EXPECT_EQ(number(ask("account/tenAward", withSession()), "jewel_nums"), 101);
    EXPECT_EQ(errorCode(ask("account/tenAward", withSession())), "1010");
}

TEST_F(ServerTest, BossRankingsOrderTheBestTimesOfEachAccount)
{
    std::vector<std::string> tokens;
    for (const int time : {30000, 20000, 25000}) {
        login();
        tokens.push_back(token);
        ask("boss/commit", withSession("\"type\":201,\"level\":5,\"time\":" + std::to_string(time)));
    }
    // A slower time does not replace a best one.
    token = tokens[1];
    ask("boss/commit", withSession("\"type\":201,\"level\":6,\"time\":29000"));
    token = tokens[0];
    const rapidjson::Document page = ask("boss/ranking", withSession("\"type\":201,\"start\":1,\"end\":2"));
    const auto& rows = page["rankingForClients"];
    ASSERT_EQ(rows.Size(), 2u);
    EXPECT_EQ(rows[0]["time"].GetInt64(), 20000);
    EXPECT_EQ(rows[1]["time"].GetInt64(), 25000);
    EXPECT_EQ(rows[1]["rank"].GetInt64(), 2);
    EXPECT_EQ(page["self"]["rank"].GetInt64(), 3);
    EXPECT_EQ(page["self"]["time"].GetInt64(), 30000);
    // Another challenge has no row of this account.
    EXPECT_TRUE(ask("boss/ranking", withSession("\"type\":305,\"start\":1,\"end\":50"))["self"].IsNull());
}

TEST_F(ServerTest, AnEqualBossTimeKeepsTheRowItTies)
{
    login();
    ask("boss/commit", withSession("\"type\":202,\"level\":5,\"time\":20000"));
    ask("boss/commit", withSession("\"type\":202,\"level\":9,\"time\":20000"));
    const rapidjson::Document tied = ask("boss/ranking", withSession("\"type\":202,\"start\":1,\"end\":1"));
    ASSERT_EQ(tied["rankingForClients"].Size(), 1u);
    EXPECT_EQ(tied["rankingForClients"][0]["level"].GetInt64(), 5) << "only a faster time replaces the row";
    ask("boss/commit", withSession("\"type\":202,\"level\":9,\"time\":19999"));
    const rapidjson::Document faster = ask("boss/ranking", withSession("\"type\":202,\"start\":1,\"end\":1"));
    EXPECT_EQ(faster["rankingForClients"][0]["level"].GetInt64(), 9);
    EXPECT_EQ(faster["rankingForClients"][0]["time"].GetInt64(), 19999);
}

TEST_F(ServerTest, TheLongRangeRecordComesBackAsUploaded)
{
    login();
    EXPECT_EQ(number(ask("longe/data/download", withSession()), "level"), 0);
    const std::string record = "\"data\":{\"hPower\":1,\"hRange\":2,\"jPower\":3,\"jFlytime\":4,\"addHealth\":5,\"laser\":6,"
                               "\"battery\":7,\"health\":8,\"level\":9,\"stage\":10,\"date\":\"20240305\",\"prop\":\"2,3\"}";
    ask("longe/data/upload", withSession(record));
    const rapidjson::Document back = ask("longe/data/download", withSession());
    EXPECT_EQ(number(back, "stage"), 10);
    EXPECT_STREQ(back["prop"].GetString(), "2,3");
}
