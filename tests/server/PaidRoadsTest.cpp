// The zh_server program over HTTP: prizes and sales of the products the client names, activity events
// claimed once each, the long-range award table in a file of its own, and replies that stay UTF-8 whatever
// the database holds.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "server/ServerJson.h"
#include "server/routes/RewardLimits.h"
#include "tests/server/ProgramClient.h"
#include "tests/support/ServerProcess.h"

using support::ProgramClient;

namespace {

// Runs the server as a process of its own for each test, on a fresh database folder, and judges it
// mainly by its JSON replies. Request bodies are built as bare member fragments that the client
// wraps with its session token, so login comes before any post that needs a session. Expected
// balances are running sums from a new account's 100, so adding, dropping or moving a paid post
// shifts every number after it. The settings folder named here is both given to the server and
// read directly by the tests, so the two sides are compared on the same files.
const std::string kSettings = ZH_SOURCE_DIR "/assets/values";

// Empty means only that the reply holds no error member. A post without a readable answer gives a
// null document and so also yields an empty code; a test that must prove success checks a balance
// or a member as well.
std::string errorCode(const rapidjson::Document& reply)
{
    return reply.IsObject() && reply.HasMember("error") ? reply["error"]["code"].GetString() : "";
}

// The -1 stands for a reply without a balance, such as a refusal, and cannot be mistaken for a
// real one here, where the expected balances are all positive.
int64_t balanceOf(const rapidjson::Document& reply)
{
    return reply.IsObject() && reply.HasMember("jewel_nums") ? reply["jewel_nums"].GetInt64() : -1;
}

// Binary mode keeps line endings as they are on disk, since the text is compared byte for byte
// with what the server sends. A file that cannot be opened reads as empty text.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives members without braces, ready for withSession. Nothing is escaped, so the ids must hold no
// quote or backslash.
std::string buy(const std::string& productId, const std::string& orderId)
{
    return "\"product_id\":\"" + productId + "\",\"order_id\":\"" + orderId + "\"";
}

} // namespace

TEST(PaidRoads, PrizeProductsPayTheirPremiumOnceAndAQueryNamesTheProduct)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database());
    ProgramClient client(process.port());
    ASSERT_TRUE(client.login());
    // What a new account holds. The fifteen prizes add 263 to make 363, and the two sales at 50
    // bring it down to 263.
    int64_t balance = 100;
    // The slot machine's and the zombie waves' prizes, each at the premium the client shows flying in.
    const std::vector<std::pair<std::string, int64_t>> prizes = {
        {"product0301", 2},  {"product0302", 3},  {"product0303", 5},  {"product0304", 8},  {"product0305", 10},
        {"product0306", 15}, {"product0307", 20}, {"product1101", 5},  {"product1104", 5},  {"product1105", 15},
        {"product1108", 15}, {"product1109", 30}, {"product1112", 30}, {"product1113", 50}, {"product1116", 50}};
    for (const auto& [product, prize] : prizes) {
        // Made from the product id, so each product gets an order of its own and only the
        // deliberate repeat below shares one.
        const std::string orderId = "prize-" + product;
        balance += prize;
        EXPECT_EQ(balanceOf(client.post("product/buy", client.withSession(buy(product, orderId)))), balance) << product;
        // The expected balance is not raised between the two posts: product0301 must answer 102
        // both times, as the order id and not the product decides whether a purchase is new.
        EXPECT_EQ(balanceOf(client.post("product/buy", client.withSession(buy(product, orderId)))), balance)
            << product << ": the same order pays once";
    }
    const rapidjson::Document query = client.post("product/orderQuery", client.withSession("\"order_id\":\"prize-product0307\""));
    EXPECT_EQ(query["order_nums"].GetInt64(), 0) << "a prize charged nothing";
    EXPECT_STREQ(query["product_id"].GetString(), "product0307");
    // The ids just before the first slot machine prize and just after the last wave prize are
    // refused, so a product is looked up and not accepted by the look of its name.
    EXPECT_EQ(errorCode(client.post("product/buy", client.withSession(buy("product0300", "o-300")))), "1005");
    EXPECT_EQ(errorCode(client.post("product/buy", client.withSession(buy("product1117", "o-1117")))), "1005");

    // The mysterious zombies' lure and the mysterious level's retry cost 50; the pumpkin is shown at no price.
    for (const auto& [product, price] : std::vector<std::pair<std::string, int64_t>>{
             {"product0240", 50}, {"product0241", 50}, {"product0023", 0}}) {
        balance -= price;
        EXPECT_EQ(balanceOf(client.post("product/buy", client.withSession(buy(product, "sale-" + product)))), balance) << product;
        const rapidjson::Document sold = client.post("product/orderQuery", client.withSession("\"order_id\":\"sale-" + product + "\""));
        // For a sale, order_nums is the amount charged: 50 for the lure, 0 for the pumpkin. The
        // free one is still stored as an order that can be queried.
        EXPECT_EQ(sold["order_nums"].GetInt64(), price) << product;
        EXPECT_STREQ(sold["product_id"].GetString(), product.c_str());
    }
    // Spends an amount directly, without a product. The order has to exist before the query below,
    // which reads product_id from its reply.
    client.post("account/jewelConsume", client.withSession("\"jewel_nums\":4,\"order_id\":\"bare\""));
    EXPECT_STREQ(client.post("product/orderQuery", client.withSession("\"order_id\":\"bare\""))["product_id"].GetString(), "")
        << "a bare amount names no product";
}

TEST(PaidRoads, EveryEventOfTheServersAndTheClientsBuiltInActivitiesIsClaimedOnce)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database(), {"--settings", kSettings});
    ProgramClient client(process.port());
    ASSERT_TRUE(client.login());

    // Every event id with the event before it: the server's list and the client's own file.
    std::map<std::string, std::string> before;
    const rapidjson::Document listed = client.post("eventv2/list", client.withSession("\"platform\":\"\",\"version\":\"1.5.0\""));
    ASSERT_TRUE(listed.HasMember("eventCategoryForClientList"));
    std::set<std::string> shareEvents;
    for (const auto& activity : listed["eventCategoryForClientList"].GetArray())
        for (const auto& event : activity["events"].GetArray()) {
            // Keyed by event id, so an event found in both the server's list and the client's file
            // is claimed once, with the file's predecessor taking the place of the listed one. The
            // predecessor "void" means that nothing has to be finished first.
            before[event["id"].GetString()] = event["preEventId"].GetString();
            if (std::string(activity["id"].GetString()) == "21") {
                // The condition is JSON text inside a JSON string, so it needs a parse of its own.
                const std::optional<rapidjson::Document> condition = server::parseJson(event["condition"].GetString());
                if (condition && (*condition)["type"].GetInt() == 21)
                    shareEvents.insert((*condition)["sub"].GetInt() < 12 ? event["id"].GetString() : "");
            }
        }
    // Ids are collected in a set, so a repeated event does not count twice. An event whose sub is
    // 12 or more goes in as an empty id, which would raise twelve proper events to 13.
    EXPECT_EQ(shareEvents.size(), 12u) << "activity 21 has a share event for each of its twelve words";
    const std::optional<rapidjson::Document> builtIn = server::parseJson(readFile(kSettings + "/fixedActivity.json"));
    ASSERT_TRUE(builtIn && builtIn->HasMember("fixedActivity"));
    std::size_t builtInEvents = 0;
    for (const auto& activity : (*builtIn)["fixedActivity"].GetArray())
        for (const auto& event : activity["events"].GetArray()) {
            before[event["id"].GetString()] = event["preEventId"].GetString();
            ++builtInEvents;
        }
    // Without this, an empty list in the file would let the test pass with only the server's
    // events.
    ASSERT_GT(builtInEvents, 0u);

    // Follow-up events only open once the one before is finished: claim in rounds.
    std::set<std::string> claimed;
    // The map runs in id order, not in the order of the chains. If event a waits for b, the first
    // pass skips a and claims b, the second claims a, and the third claims nothing and ends the
    // loop.
    for (bool progress = true; progress;) {
        progress = false;
        for (const auto& [event, pre] : before) {
            if (claimed.count(event) || (pre != "void" && !claimed.count(pre)))
                continue;
            const rapidjson::Document reply = client.post(
                "eventv2/finish", client.withSession("\"eventId\":\"" + event + "\",\"ad\":false,\"platform\":\"\",\"version\":\"1.5.0\""));
            EXPECT_EQ(errorCode(reply), "") << event;
            // Marked even when the expectation above failed, so an event is posted once in this
            // loop and a refusal cannot keep the rounds going forever.
            claimed.insert(event);
            progress = true;
        }
    }
    // An event whose predecessor is in neither source, or whose chain forms a circle, is never
    // claimed and shows up here as a shortfall.
    EXPECT_EQ(claimed.size(), before.size());
    // The member x is a filler: withSession puts a comma before the members, so an empty fragment
    // would make the body invalid JSON.
    const int64_t balance = balanceOf(client.post("titan/hades", client.withSession("\"x\":0")));
    for (const auto& [event, pre] : before) {
        const rapidjson::Document again = client.post(
            "eventv2/finish", client.withSession("\"eventId\":\"" + event + "\",\"ad\":false,\"platform\":\"\",\"version\":\"1.5.0\""));
        EXPECT_EQ(errorCode(again), "1011") << event << " claimed twice";
    }
    EXPECT_EQ(balanceOf(client.post("titan/hades", client.withSession("\"x\":0"))), balance) << "a second claim pays nothing";
}

TEST(PaidRoads, TheServerServesItsAwardTableNotTheClientsChanceTable)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database(), {"--settings", kSettings});
    ProgramClient client(process.port());
    // Posted without a login or a session token, as the settings are public.
    const rapidjson::Document settings = client.post("settings/fetch", "{\"platform\":\"\",\"version\":\"1.5.0\"}");
    ASSERT_TRUE(settings.HasMember("longeAward"));
    const std::string awardText = settings["longeAward"].GetString();
    EXPECT_EQ(awardText, readFile(kSettings + "/longeAwards.csv"));
    // Also keeps the check above meaningful: were the two files equal, it could not tell which one
    // was served.
    EXPECT_NE(awardText, readFile(kSettings + "/longAward.csv")) << "the chance table is the client's own";

    // An award table: three header rows (kind, sub kind, quality), then level, slot, stages covered, amounts.
    const std::vector<std::vector<std::string>> rows = server::csvRows(awardText);
    // More than three rows means at least one award after the headers; more than three columns
    // means at least one amount after level, slot and stages.
    ASSERT_GT(rows.size(), 3u);
    ASSERT_GT(rows[0].size(), 3u);
    bool paysPremium = false;
    for (std::size_t column = 3; column < rows[0].size(); ++column)
        paysPremium = paysPremium || rows[0][column] == "9";
    EXPECT_TRUE(paysPremium) << "a premium column (kind 9)";
    for (std::size_t row = 3; row < rows.size(); ++row) {
        // Stops the test on a short row, because the lines below index its cells. It also holds
        // each row to the width of the header, so that every amount has a kind.
        ASSERT_EQ(rows[row].size(), rows[0].size()) << row;
        EXPECT_GE(std::stoi(rows[row][0]), 0) << row;
        EXPECT_LT(std::stoi(rows[row][0]), 10) << row;
        EXPECT_LT(std::stoi(rows[row][1]), 3) << row;
        EXPECT_GT(std::stoi(rows[row][2]), 0) << row << ": a row covers stages";
    }
    // The long-range grant is bounded by that table: the most one level's rows pay.
    const std::set<long> none = server::allowedRewardAmounts(kSettings, "longRange");
    EXPECT_TRUE(none.empty()) << "long-range amounts are a range, not a list";
    // The shipped table's most lies between these two: 1 is within it and 2 is beyond it.
    EXPECT_TRUE(server::rewardAmountAllowed(kSettings, "longRange", 1));
    EXPECT_FALSE(server::rewardAmountAllowed(kSettings, "longRange", 2));
}

TEST(PaidRoads, TextStoredBeforeTheUtf8CheckIsServedAsUtf8)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database());
    std::string oldPlayer;
    {
        // The client lives in a block of its own so that it is gone before the server stops; only
        // the player's id is kept for the update.
        ProgramClient client(process.port());
        ASSERT_TRUE(client.login());
        oldPlayer = client.user;
        // Puts the player on the ranking of type 201, through which the nickname is later served
        // to someone else.
        client.post("boss/commit", client.withSession("\"type\":201,\"level\":5,\"time\":20000"));
    }
    // The server is down while the test writes to its database file, and then starts again on the
    // changed row.
    process.stop();
    // As an older server stored it: a nickname with a lone continuation byte, a cut sequence and an overlong form.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(folder.database().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* update = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE accounts SET nickname = ? WHERE user_id = ?", -1, &update, nullptr), SQLITE_OK);
        // The literal is split before b because a hex escape takes every hex digit that follows,
        // and b is one. The last three bytes are a whole euro sign, which has to survive.
        const std::string name = "a\x80" "b\xe2\x82" "\xc0\xaf" "\xe2\x82\xac";
        // The length is passed in bytes and SQLite stores them without checking the encoding,
        // which is how the broken name gets in.
        sqlite3_bind_text(update, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 2, oldPlayer.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
        sqlite3_finalize(update);
        // The step also ends with SQLITE_DONE when no row matches, so only the count proves that
        // the player's name was changed.
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
    }
    ASSERT_TRUE(process.start());
    ProgramClient other(process.port());
    ASSERT_TRUE(other.login());
    // Posted directly and not through the client's post, which hands back a parsed document: the
    // raw bytes of the body are what is checked first.
    const httplib::Result page = other.http.Post("/boss/ranking", other.withSession("\"type\":201,\"start\":1,\"end\":10"),
                                                 "application/json");
    ASSERT_TRUE(page);
    EXPECT_TRUE(server::isUtf8(page->body)) << page->body;
    const std::optional<rapidjson::Document> reply = server::parseJson(page->body);
    ASSERT_TRUE(reply);
    ASSERT_EQ((*reply)["rankingForClients"].Size(), 1u);
    // Five replacements in all: one for the lone byte, two for the cut sequence and two for the
    // overlong form.
    EXPECT_STREQ((*reply)["rankingForClients"][0]["nickname"].GetString(),
                 "a\xef\xbf\xbd" "b\xef\xbf\xbd\xef\xbf\xbd" "\xef\xbf\xbd\xef\xbf\xbd" "\xe2\x82\xac")
        << "each byte that starts no sequence becomes U+FFFD; good text stays";
}

TEST(PaidRoads, AnOrderPlacedForTheHuntIsGivenBackOnceAndNoOtherIs)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database());
    ProgramClient client(process.port());
    ASSERT_TRUE(client.login());
    const auto refund = [&](const std::string& orderId) {
        return client.post("product/orderRefund", client.withSession("\"order_id\":\"" + orderId + "\""));
    };
    // The scope member marks the order as placed for a hunt, which is what makes it refundable
    // later: 100 - 8 leaves 92.
    EXPECT_EQ(balanceOf(client.post("account/jewelConsume",
                                    client.withSession("\"jewel_nums\":8,\"order_id\":\"revival\",\"scope\":\"hunt\""))), 92);
    EXPECT_EQ(balanceOf(client.post("product/buy", client.withSession(buy("product0241", "retry") + ",\"scope\":\"hunt\""))), 42);
    // Placed without a scope, this order is the one that must not be given back.
    EXPECT_EQ(balanceOf(client.post("account/jewelConsume", client.withSession("\"jewel_nums\":2,\"order_id\":\"speed-up\""))), 40);
    const rapidjson::Document asked = client.post("product/orderQuery", client.withSession("\"order_id\":\"retry\""));
    EXPECT_STREQ(asked["scope"].GetString(), "hunt") << "the query says the order was for a hunt";
    EXPECT_FALSE(client.post("product/orderQuery", client.withSession("\"order_id\":\"speed-up\"")).HasMember("scope"));

    // Only the order's own charge returns: 40 + 8 is 48, and the 50 of the retry then makes 98.
    EXPECT_EQ(balanceOf(refund("revival")), 48);
    EXPECT_EQ(balanceOf(refund("revival")), 48) << "once";
    EXPECT_EQ(balanceOf(refund("retry")), 98);
    EXPECT_EQ(errorCode(refund("speed-up")), "1014") << "an order not placed for a hunt";
    EXPECT_EQ(errorCode(refund("never-placed")), "1006");
    // A hunt order the balance did not cover charged nothing and gives nothing back.
    EXPECT_EQ(errorCode(client.post("account/jewelConsume",
                                    client.withSession("\"jewel_nums\":500,\"order_id\":\"short\",\"scope\":\"hunt\""))), "1004");
    // The refund answers with the order's own refusal, not with the code for an order that does
    // not exist.
    EXPECT_EQ(errorCode(refund("short")), "1004");
    // The refused refunds moved nothing: 98 is the first 100 less the 2 of the speed-up.
    EXPECT_EQ(balanceOf(client.post("product/orderQuery", client.withSession("\"order_id\":\"retry\""))), 98);
}
