// What every request is checked for before a route runs: the path, the body, the session.

#include "tests/server/ServerTestSupport.h"

#include <fstream>
#include <sstream>

// Sends requests that must be stopped before or at the start of a route and checks the status and
// error code of each refusal. The order of the checks shows in the codes: a body that is no JSON
// object gives 1001, a readable one without a valid token 1002, and only with a session do the
// fields themselves matter. The ServerJson tests call the parser directly, for the number and text
// rules the body check rests on. The last test holds the client's error texts against the server's
// own route table.
TEST_F(ServerTest, BodiesThatAreNotAJsonObjectAreRefusedWithAnErrorObject)
{
    login();
    struct Case {
        const char* body;
        int status;
        const char* code;
    };
    // The last two bodies are proper objects, so they pass the body check and fail only for want
    // of a token, with status 200 and code 1002. The tiny number is therefore no parse error,
    // while the huge one is.
    const Case cases[] = {
        {"", 400, "1001"},
        {"not json", 400, "1001"},
        {"[1,2]", 400, "1001"},
        {"\"text\"", 400, "1001"},
        {"{\"sessionToken\":", 400, "1001"},
        {"{} trailing", 400, "1001"},
        {"{\"n\":143013011e301}", 400, "1001"}, // beyond the double range
        {"{\"n\":1.1111111111111111e-340}", 200, "1002"},
        {"{}", 200, "1002"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorCode(ask("data/download", c.body, c.status)), c.code) << c.body;

    // Nesting beyond the bound is refused rather than parsed on the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The brackets balance, so nothing is wrong with the syntax. At 200000 bytes the body is also
    // answered with 400 and not with the 413 of an oversized one.
    EXPECT_EQ(errorCode(ask("data/download", deep, 400)), "1001");
}

TEST(ServerJson, NumbersKeepRapidJsonsTypesAndReadExactly)
{
    // Each value sits at or past the edge of a type, so that reading it by a shortcut would change
    // its type or its last digit.
    const std::optional<rapidjson::Document> read = server::parseJson(
        "[7, -5, 3000000000, -3000000000, 18446744073709551616, 0.1, 1e-324, 1.1111111111111111e-340, 9007199254740993.0]");
    ASSERT_TRUE(read && read->IsArray());
    const rapidjson::Value& v = *read;
    EXPECT_TRUE(v[0].IsInt() && v[0].GetInt() == 7);
    EXPECT_TRUE(v[1].IsInt() && v[1].GetInt() == -5);
    // Above the largest int, 2147483647, but within unsigned int.
    EXPECT_TRUE(!v[2].IsInt() && v[2].IsUint() && v[2].GetUint() == 3000000000u);
    EXPECT_TRUE(!v[3].IsInt() && v[3].IsInt64() && v[3].GetInt64() == -3000000000);
    // This is 2^64, one more than the largest unsigned 64-bit integer, so it becomes a double,
    // which holds it exactly.
    EXPECT_TRUE(v[4].IsDouble() && v[4].GetDouble() == 18446744073709551616.0);
    EXPECT_EQ(v[5].GetDouble(), 0.1);
    // Less than half the smallest positive double, about 4.9e-324, so it rounds to zero and is not
    // refused.
    EXPECT_EQ(v[6].GetDouble(), 0.0);
    EXPECT_EQ(v[7].GetDouble(), 0.0);
    EXPECT_EQ(v[8].GetDouble(), 9007199254740992.0); // 2^53 + 1 rounds to even
    // The first three exceed the largest double, about 1.798e308, and are refused instead of
    // becoming infinity; the last has an exponent without digits.
    for (const char* text : {"[1e309]", "[-1.8e308]", "[143013011e301]", "[1.5e]"})
        EXPECT_FALSE(server::parseJson(text)) << text;
}

TEST(ServerJson, StringsMustBeUtf8AtTheEdgesOfEachRange)
{
    struct Case {
        const char* text;
        bool utf8;
    };
    // The good ones are the first and last code points of the ranges, such as U+0080, U+D7FF and
    // U+10FFFF. The bad ones lie just outside: c1 bf is an overlong U+007F, ed a0 80 the surrogate
    // U+D800 and f4 90 80 80 is U+110000. The last two are a cut sequence and one whose second
    // byte is no continuation.
    const Case cases[] = {
        {"\x7f", true},          {"\xc2\x80", true},          {"\xdf\xbf", true},      {"\xe0\xa0\x80", true},
        {"\xed\x9f\xbf", true},  {"\xee\x80\x80", true},       {"\xf0\x90\x80\x80", true}, {"\xf4\x8f\xbf\xbf", true},
        {"\x80", false},         {"\xc1\xbf", false},         {"\xe0\x9f\xbf", false}, {"\xed\xa0\x80", false},
        {"\xf0\x8f\xbf\xbf", false}, {"\xf4\x90\x80\x80", false}, {"\xf5\x80\x80\x80", false}, {"\xe2\x82", false},
        {"\xe2\x28\xa1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server::isUtf8(c.text), c.utf8) << c.text;
        bool notUtf8 = false;
        EXPECT_EQ(server::parseJson(std::string("{\"k\":\"") + c.text + "\"}", &notUtf8).has_value(), c.utf8) << c.text;
        // The flag tells the two kinds of refusal apart: it is set for bad text and stays clear
        // for text that parses.
        EXPECT_EQ(notUtf8, !c.utf8) << c.text;
    }
    // Escapes decode to UTF-8, except a lone surrogate; keys are held to it too.
    bool notUtf8 = false;
    // The two surrogate escapes form one code point, U+1F600, and so are good text.
    EXPECT_TRUE(server::parseJson("{\"k\":\"\\uD83D\\uDE00\\u00e9\"}", &notUtf8));
    EXPECT_FALSE(server::parseJson("{\"k\":\"\\uDC00\"}", &notUtf8));
    EXPECT_TRUE(notUtf8);
    EXPECT_FALSE(server::parseJson("{\"\xff\":1}", &notUtf8));
    EXPECT_TRUE(notUtf8);
    // The flag is still true from the call before, so this also shows that parseJson clears it
    // when the fault is in the syntax.
    EXPECT_FALSE(server::parseJson("{\"k\":", &notUtf8));
    EXPECT_FALSE(notUtf8);
}

TEST_F(ServerTest, OversizedBodiesAndUnknownPathsAreRefused)
{
    login();
    // The value alone fills 1 MiB, so the members around it push the body over that size.
    const std::string big = withSession("\"pairs\":{\"MISC_DATA\":\"" + std::string(1024 * 1024, 'a') + "\"}");
    EXPECT_EQ(errorCode(ask("data/upload", big, 413)), "1413");
    EXPECT_EQ(errorCode(ask("no/such/path", withSession(), 404)), "1404");
    // Nothing of the refused batch was stored.
    EXPECT_TRUE(ask("data/download", withSession())["pairs"].ObjectEmpty());
}

TEST_F(ServerTest, EveryPathButSessionCreationAndPublicInformationNeedsAValidToken)
{
    // Written by hand and not drawn from the route table, so a new path that needs a session has
    // to be added here to be covered.
    const char* sessionPaths[] = {
        "data/upload",    "data/download",      "longe/data/upload", "longe/data/download", "product/buy",
        "account/jewelConsume", "product/orderQuery", "bind/v2",     "account/rename",      "account/perfect",
        "account/tenAward", "designation/finish", "piece/get",       "piece/exchange",      "piece/info",
        "boss/XChallenge", "boss/commit",       "boss/ranking",      "titan/hades",         "titan/zeus",
    };
    login();
    const std::string realToken = token;
    // No token, one of plausible form that was not issued, and the real one with a letter added,
    // which a comparison of the beginning only would accept.
    for (const std::string& bad : {std::string(), std::string("0123456789abcdef0123456789abcdef"), realToken + "x"}) {
        // withSession builds its body from this member, so the assignment changes the token of the
        // posts below.
        token = bad;
        for (const char* path : sessionPaths)
            EXPECT_EQ(errorCode(ask(path, withSession())), "1002") << path << " with token '" << bad << "'";
    }
    // A token that is not text is no token.
    EXPECT_EQ(errorCode(ask("titan/hades", "{\"sessionToken\":12,\"gameId\":\"0001\"}")), "1001");

    // With the token empty, the two public paths must still answer without an error.
    token = "";
    EXPECT_EQ(errorCode(ask("settings/fetch", withSession("\"platform\":\"android\",\"version\":\"1.5.0\""))), "");
    EXPECT_EQ(errorCode(ask("sysTime", withSession())), "");
}

TEST_F(ServerTest, MissingOrMistypedFieldsNameTheField)
{
    login();
    struct Case {
        const char* path;
        const char* members;
        const char* field;
    };
    // Where a field sits inside another, as MISC_DATA in pairs or hRange in data, the message
    // names the inner one. The amounts of 1e300 and -1e300 fit no integer type and must be refused
    // as numbers, not converted.
    const Case cases[] = {
        {"data/upload", "", "pairs"},
        {"data/upload", "\"pairs\":[]", "pairs"},
        {"data/upload", "\"pairs\":{\"MISC_DATA\":5}", "MISC_DATA"},
        {"product/buy", "\"order_id\":\"o1\"", "product_id"},
        {"product/buy", "\"product_id\":\"product0031\",\"order_id\":7", "order_id"},
        {"account/jewelConsume", "\"jewel_nums\":\"5\",\"order_id\":\"o2\"", "jewel_nums"},
        {"account/jewelConsume", "\"jewel_nums\":-5,\"order_id\":\"o3\"", "jewel_nums"},
        {"account/jewelConsume", "\"jewel_nums\":2.5,\"order_id\":\"o4\"", "jewel_nums"},
        {"account/jewelConsume", "\"jewel_nums\":1e300,\"order_id\":\"o5\"", "jewel_nums"},
        {"account/jewelConsume", "\"jewel_nums\":-1e300,\"order_id\":\"o6\"", "jewel_nums"},
        {"titan/zeus", "", "code"},
        {"piece/get", "\"piece_id\":\"piece0005\",\"piece_nums\":1", "piece_id"},
        {"piece/get", "\"piece_id\":\"piece0001\",\"piece_nums\":0", "piece_nums"},
        {"designation/finish", "\"designation_id\":\"designation0031\"", "designation_id"},
        {"designation/finish", "\"designation_id\":\"designation0000\"", "designation_id"},
        {"piece/get", "\"piece_id\":\"piece0000\",\"piece_nums\":1", "piece_id"},
        {"boss/commit", "\"type\":106,\"level\":1,\"time\":100", "type"},
        {"boss/commit", "\"type\":101,\"level\":1,\"time\":180001", "time"},
        {"boss/XChallenge", "\"map\":\"map6\"", "map"},
        {"bind/v2", "\"userId\":\"x\",\"bindId\":\"a@b\",\"udid\":\"d\",\"bindPassword\":\"abc\"", "bindPassword"},
        {"longe/data/upload", "\"data\":{\"hPower\":1}", "hRange"},
    };
    for (const Case& c : cases) {
        const rapidjson::Document reply = ask(c.path, withSession(c.members));
        // Stops the test on any other reply, since the next line reads the message of the error
        // object.
        ASSERT_EQ(errorCode(reply), "1001") << c.path << " " << c.members;
        // Code 1001 is shared by all these cases, so only the field's name in the message shows
        // that the intended check refused the request.
        EXPECT_NE(std::string(reply["error"]["message"].GetString()).find(c.field), std::string::npos)
            << c.path << ": " << reply["error"]["message"].GetString();
    }
}

TEST(ServerErrorTexts, EveryPathHasTheClientsTextsForItsRefusals)
{
    std::ifstream file(ZH_SOURCE_DIR "/assets/values/neterror.json");
    std::ostringstream text;
    text << file.rdbuf();
    const std::optional<rapidjson::Document> texts = server::parseJson(text.str());
    ASSERT_TRUE(texts && texts->IsObject());
    // The paths come from the server's own table, so a route added without texts for the client
    // fails here.
    const server::RouteTable routes = server::buildRouteTable();
    for (const std::string& path : routes.paths()) {
        ASSERT_TRUE(texts->HasMember(path.c_str())) << path;
        const rapidjson::Value& codes = (*texts)[path.c_str()];
        EXPECT_TRUE(codes.HasMember("1001")) << path;
        // Only a path that needs a session can refuse a token, so the text for 1002 is asked of
        // those alone, while 1001 is asked of every path.
        if (routes.find(path)->access == server::Access::Session) {
            EXPECT_TRUE(codes.HasMember("1002")) << path;
        }
    }
}
