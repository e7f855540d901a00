// The bounds of the request fields, at their edges: a client sending a field's lowest or highest value must
// be served, one past must be refused, and a refused request must leave nothing behind.

#include "tests/server/ServerTestSupport.h"

namespace {

std::string longeRecord(const std::string& date, const std::string& prop)
{
    return "\"data\":{\"hPower\":1,\"hRange\":2,\"jPower\":3,\"jFlytime\":4,\"addHealth\":5,\"laser\":6,"
           "\"battery\":7,\"health\":8,\"level\":9,\"stage\":10,\"date\":\""
           + date + "\",\"prop\":\"" + prop + "\"}";
}

} // namespace

TEST_F(ServerTest, LongRangeTextsOfTheLongestLengthAreKeptAndOneByteMoreStoresNothing)
{
    login();
    const std::string longest(4096, '7');
    ask("longe/data/upload", withSession(longeRecord(longest, longest)));
    rapidjson::Document back = ask("longe/data/download", withSession());
    EXPECT_EQ(std::string(back["date"].GetString()), longest);
    EXPECT_EQ(std::string(back["prop"].GetString()), longest);

    // One byte past, in either text: refused, and the record uploaded before stays as it was.
    const std::string tooLong(4097, '8');
    for (const auto& [date, prop] : {std::pair{tooLong, std::string("2,3")}, std::pair{std::string("20240305"), tooLong}}) {
        const rapidjson::Document refused = ask("longe/data/upload", withSession(longeRecord(date, prop)));
        EXPECT_EQ(errorCode(refused), "1001") << date.size() << " " << prop.size();
        back = ask("longe/data/download", withSession());
        EXPECT_EQ(std::string(back["date"].GetString()), longest);
        EXPECT_EQ(std::string(back["prop"].GetString()), longest);
    }
}

TEST_F(ServerTest, EveryBoundedNumberTakesItsLowestAndHighestValueAndRefusesOnePast)
{
    login();
    struct Case {
        const char* path;
        std::string members;
        const char* field; // the field refused one past its edge
    };
    // Each row sends one field at an edge, the others at ordinary values.
    const Case inRange[] = {
        {"boss/commit", "\"type\":101,\"level\":1,\"time\":100", ""},
        {"boss/commit", "\"type\":505,\"level\":1,\"time\":100", ""},
        {"boss/commit", "\"type\":201,\"level\":0,\"time\":100", ""},
        {"boss/commit", "\"type\":201,\"level\":1000,\"time\":100", ""},
        {"boss/commit", "\"type\":202,\"level\":1,\"time\":1", ""},
        {"boss/commit", "\"type\":203,\"level\":1,\"time\":180000", ""},
        {"boss/ranking", "\"type\":505,\"start\":0,\"end\":0", ""},
        {"boss/ranking", "\"type\":101,\"start\":1000000,\"end\":1000000", ""},
        {"piece/get", "\"piece_id\":\"piece0001\",\"piece_nums\":1", ""},
        {"piece/get", "\"piece_id\":\"piece0002\",\"piece_nums\":1000", ""},
        {"piece/get", "\"piece_id\":\"piece0003\",\"piece_nums\":1,\"type\":0", ""},
        {"piece/get", "\"piece_id\":\"piece0004\",\"piece_nums\":1,\"type\":1000", ""},
        {"account/jewelConsume", "\"jewel_nums\":1,\"order_id\":\"lowest\"", ""},
    };
    for (const Case& c : inRange)
        EXPECT_EQ(errorCode(ask(c.path, withSession(c.members))), "") << c.path << " " << c.members;

    const Case outOfRange[] = {
        {"boss/commit", "\"type\":100,\"level\":1,\"time\":100", "type"},
        {"boss/commit", "\"type\":506,\"level\":1,\"time\":100", "type"},
        // Within the range, a map's hundred and its ninety-ninth name no boss.
        {"boss/commit", "\"type\":200,\"level\":1,\"time\":100", "type"},
        {"boss/commit", "\"type\":199,\"level\":1,\"time\":100", "type"},
        {"boss/commit", "\"type\":201,\"level\":-1,\"time\":100", "level"},
        {"boss/commit", "\"type\":201,\"level\":1001,\"time\":100", "level"},
        {"boss/commit", "\"type\":201,\"level\":1,\"time\":0", "time"},
        {"boss/ranking", "\"type\":201,\"start\":-1,\"end\":1", "start"},
        {"boss/ranking", "\"type\":201,\"start\":1,\"end\":1000001", "end"},
        {"piece/get", "\"piece_id\":\"piece0001\",\"piece_nums\":1001", "piece_nums"},
        {"piece/get", "\"piece_id\":\"piece0001\",\"piece_nums\":1,\"type\":-1", "type"},
        {"piece/get", "\"piece_id\":\"piece0001\",\"piece_nums\":1,\"type\":1001", "type"},
        {"account/jewelConsume", "\"jewel_nums\":0,\"order_id\":\"nothing\"", "jewel_nums"},
        {"account/jewelConsume", "\"jewel_nums\":1000000001,\"order_id\":\"too-many\"", "jewel_nums"},
    };
    for (const Case& c : outOfRange) {
        const rapidjson::Document reply = ask(c.path, withSession(c.members));
        ASSERT_EQ(errorCode(reply), "1001") << c.path << " " << c.members;
        EXPECT_NE(std::string(reply["error"]["message"].GetString()).find(c.field), std::string::npos)
            << c.path << ": " << reply["error"]["message"].GetString();
    }

    // The times at the edges rank; the largest spending is a well-formed order the balance cannot cover.
    const rapidjson::Document ranked = ask("boss/ranking", withSession("\"type\":203,\"start\":1,\"end\":1"));
    EXPECT_EQ(ranked["self"]["time"].GetInt64(), 180000);
    EXPECT_EQ(errorCode(ask("account/jewelConsume", withSession("\"jewel_nums\":1000000000,\"order_id\":\"largest\""))),
              "1004");
}

TEST_F(ServerTest, ASpendingOfNothingIsNoOrderAndChargesNothing)
{
    login();
    const int64_t before = number(ask("titan/hades", withSession()), "jewel_nums");
    ASSERT_GT(before, 0);
    EXPECT_EQ(errorCode(ask("account/jewelConsume", withSession("\"jewel_nums\":0,\"order_id\":\"free\""))), "1001");
    // Never filed: the order is unknown, so a client recovering it cannot take it for a charged one.
    EXPECT_EQ(errorCode(ask("product/orderQuery", withSession("\"order_id\":\"free\""))), "1006");
    EXPECT_EQ(number(ask("titan/hades", withSession()), "jewel_nums"), before);

    // The smallest spending is charged as one.
    EXPECT_EQ(number(ask("account/jewelConsume", withSession("\"jewel_nums\":1,\"order_id\":\"one\"")), "jewel_nums"),
              before - 1);
    EXPECT_EQ(number(ask("product/orderQuery", withSession("\"order_id\":\"one\"")), "order_nums"), 1);
}

TEST_F(ServerTest, EveryBoundedTextTakesItsLongestLengthAndRefusesOneMore)
{
    login();
    const auto text = [](std::size_t length) { return std::string(length, 'A'); };
    struct Case {
        const char* path;
        std::string members;
        const char* field; // "" when the text is taken; else the field refused
    };
    const Case cases[] = {
        {"account/rename", "\"newName\":\"" + text(48) + "\"", ""},
        {"account/rename", "\"newName\":\"" + text(49) + "\"", "newName"},
        {"account/jewelConsume", "\"jewel_nums\":1,\"order_id\":\"" + text(128) + "\"", ""},
        {"account/jewelConsume", "\"jewel_nums\":1,\"order_id\":\"" + text(129) + "\"", "order_id"},
        {"product/buy", "\"product_id\":\"" + text(65) + "\",\"order_id\":\"o\"", "product_id"},
        {"bind/v2", "\"userId\":\"" + text(65) + "\",\"bindId\":\"a@b\",\"udid\":\"d\",\"bindPassword\":\"abc\"", "userId"},
        {"bind/v2", "\"userId\":\"x\",\"bindId\":\"" + text(255) + "\",\"udid\":\"d\",\"bindPassword\":\"abc\"", "bindId"},
        // A grant's code, its reward kind and its id.
        {"titan/zeus", "\"code\":\"" + text(4097) + "\"", "code"},
        {"titan/zeus", "\"code\":\"A\",\"grant_id\":\"" + text(65) + "\"", "grant_id"},
        {"titan/zeus", "\"code\":\"A\",\"reward\":\"" + text(65) + "\"", "reward"},
    };
    for (const Case& c : cases) {
        const rapidjson::Document reply = ask(c.path, withSession(c.members));
        if (*c.field == '\0') {
            EXPECT_EQ(errorCode(reply), "") << c.path << " " << c.members.size();
            continue;
        }
        ASSERT_EQ(errorCode(reply), "1001") << c.path << " " << c.members.size();
        EXPECT_NE(std::string(reply["error"]["message"].GetString()).find(c.field), std::string::npos)
            << c.path << ": " << reply["error"]["message"].GetString();
    }
    // The longest texts are the ones kept: the order is filed under its whole id, the name is the one shown.
    EXPECT_EQ(number(ask("product/orderQuery", withSession("\"order_id\":\"" + text(128) + "\"")), "order_nums"), 1);
    EXPECT_EQ(errorCode(ask("product/orderQuery", withSession("\"order_id\":\"" + text(129) + "\""))), "1001");
    ask("boss/commit", withSession("\"type\":101,\"level\":1,\"time\":100"));
    EXPECT_EQ(std::string(ask("boss/ranking", withSession("\"type\":101,\"start\":1,\"end\":1"))["self"]["nickname"].GetString()),
              text(48));
    // At their longest a grant's code, kind and id reach the pay rules: "A" is worth 0, which no reward pays.
    EXPECT_EQ(errorCode(ask("titan/zeus", withSession("\"code\":\"" + text(4096) + "\",\"reward\":\"" + text(64)
                                                      + "\",\"grant_id\":\"" + text(64) + "\""))),
              "1013");
    // At their longest a product id or the other texts of a login reach the rules past the field checks.
    EXPECT_EQ(errorCode(ask("product/buy", withSession("\"product_id\":\"" + text(64) + "\",\"order_id\":\"o2\""))), "1005");
    const rapidjson::Document bound = ask("bind/v2", withSession("\"userId\":\"" + text(64) + "\",\"bindId\":\"" + text(254)
                                                                 + "\",\"udid\":\"d\",\"bindPassword\":\"abc\""));
    ASSERT_EQ(errorCode(bound), "1001");
    EXPECT_NE(std::string(bound["error"]["message"].GetString()).find("bindPassword"), std::string::npos)
        << bound["error"]["message"].GetString();
}

TEST_F(ServerTest, ASessionTakesTheLongestDeviceIdAndAccessTokenAndRefusesLonger)
{
    const auto open = [this](const std::string& accessToken, const std::string& deviceId) {
        server::JsonObject device;
        device.set("deviceId", deviceId);
        server::JsonObject body;
        body.set("accessToken", accessToken);
        body.set("userData", device);
        body.set("platform", "");
        body.set("version", "1.5.0");
        return ask("newSessionV2", body.dump());
    };
    EXPECT_TRUE(open("", std::string(128, 'd')).HasMember("sessionToken"));
    EXPECT_EQ(errorCode(open("", std::string(129, 'd'))), "1001");
    // A token of the longest length is looked up (and is no account's); one more is refused as a field.
    const std::string unknown = errorCode(open(std::string(128, 't'), "device-1"));
    EXPECT_NE(unknown, "1001");
    EXPECT_NE(unknown, "");
    EXPECT_EQ(errorCode(open(std::string(129, 't'), "device-1")), "1001");
}

TEST_F(ServerTest, BossChallengesStartOnFiveMapsAndRankWithWhoAndWhatLevel)
{
    login();
    for (const char* map : {"map1", "map5"})
        EXPECT_EQ(errorCode(ask("boss/XChallenge", withSession(std::string("\"map\":\"") + map + "\""))), "") << map;
    for (const char* map : {"map0", "map6", "mop1", "map", "map10"})
        EXPECT_EQ(errorCode(ask("boss/XChallenge", withSession(std::string("\"map\":\"") + map + "\""))), "1001") << map;

    ask("account/rename", withSession("\"newName\":\"Hunter\""));
    ask("boss/commit", withSession("\"type\":302,\"level\":17,\"time\":4200"));
    const rapidjson::Document page = ask("boss/ranking", withSession("\"type\":302,\"start\":1,\"end\":1"));
    ASSERT_EQ(page["rankingForClients"].Size(), 1u);
    const rapidjson::Value& row = page["rankingForClients"][0];
    ASSERT_TRUE(row.HasMember("userId") && row["userId"].IsString());
    EXPECT_STRNE(row["userId"].GetString(), "");
    EXPECT_STREQ(row["nickname"].GetString(), "Hunter");
    EXPECT_EQ(row["level"].GetInt64(), 17);
    EXPECT_EQ(row["time"].GetInt64(), 4200);
    EXPECT_STREQ(page["self"]["userId"].GetString(), row["userId"].GetString());
}

TEST_F(ServerTest, PieceAndTitleIdsAreTheirNumbersInFourDigitsOnly)
{
    login();
    for (const char* id : {"piece000a", "piece 001", "piece_001", "piece00001", "piece0000", "piece0005"}) {
        const rapidjson::Document reply = ask("piece/get", withSession(std::string("\"piece_id\":\"") + id + "\",\"piece_nums\":1"));
        EXPECT_EQ(errorCode(reply), "1001") << id;
    }
    for (const char* id : {"designation00x1", "designation0000", "designation0031"})
        EXPECT_EQ(errorCode(ask("designation/finish", withSession(std::string("\"designation_id\":\"") + id + "\""))), "1001") << id;
    EXPECT_EQ(errorCode(ask("piece/get", withSession("\"piece_id\":\"piece0004\",\"piece_nums\":1"))), "");
    EXPECT_EQ(errorCode(ask("designation/finish", withSession("\"designation_id\":\"designation0030\""))), "");
}
