// The zh_server program over HTTP on loopback: state across restarts, oversized bodies, many clients at once.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "server/ServerJson.h"
#include "tests/support/ServerProcess.h"

namespace {

struct Client {
    explicit Client(int port) : http("127.0.0.1", port)
    {
        // A loaded machine (sanitizers, parallel tests) can hold a reply for seconds; this checks content, not speed.
        http.set_connection_timeout(30, 0);
        http.set_read_timeout(60, 0);
    }

    rapidjson::Document post(const std::string& path, const std::string& body, int* status = nullptr)
    {
        const httplib::Result result = http.Post(("/" + path).c_str(), body, "application/json; charset=utf-8");
        if (status)
            *status = result ? result->status : -1;
        std::optional<rapidjson::Document> reply = result ? server::parseJson(result->body) : std::nullopt;
        return reply ? std::move(*reply) : rapidjson::Document();
    }
    bool login(const std::string& accessToken = "")
    {
        rapidjson::Document reply = post("newSessionV2", "{\"accessToken\":\"" + accessToken
                                                             + "\",\"userData\":{\"deviceId\":\"d\"},\"platform\":\"\",\"version\":\"1.5.0\"}");
        if (!reply.IsObject() || !reply.HasMember("sessionToken"))
            return false;
        token = reply["sessionToken"].GetString();
        access = reply["accessToken"].GetString();
        user = reply["user"].GetString();
        return true;
    }
    std::string withSession(const std::string& members) const
    {
        return "{\"sessionToken\":\"" + token + "\",\"gameId\":\"0001\"," + members + "}";
    }

    httplib::Client http;
    std::string token;
    std::string access;
    std::string user;
};

} // namespace

TEST(ServerProgram, StateSurvivesARestart)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database());
    ASSERT_TRUE(process.running());
    std::string access;
    {
        Client client(process.port());
        ASSERT_TRUE(client.login());
        access = client.access;
        client.post("data/upload", client.withSession("\"pairs\":{\"HOME_LAND\":\"h1\"}"));
        client.post("product/buy", client.withSession("\"product_id\":\"product0031\",\"order_id\":\"o-1\""));
    }
    ASSERT_TRUE(process.restart());
    Client client(process.port());
    ASSERT_TRUE(client.login(access));
    const rapidjson::Document pairs = client.post("data/download", client.withSession("\"x\":0"));
    EXPECT_STREQ(pairs["pairs"]["HOME_LAND"].GetString(), "h1");
    // The order was settled before the restart: asking again charges nothing.
    const rapidjson::Document again = client.post("product/buy", client.withSession("\"product_id\":\"product0031\",\"order_id\":\"o-1\""));
    EXPECT_EQ(again["jewel_nums"].GetInt64(), 95);
}

TEST(ServerProgram, AnOversizedBodyGetsAnErrorObjectAndTheServerGoesOn)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database());
    Client client(process.port());
    int status = 0;
    const rapidjson::Document refused = client.post("data/upload", std::string(2 * 1024 * 1024, '{'), &status);
    EXPECT_EQ(status, 413);
    ASSERT_TRUE(refused.IsObject());
    EXPECT_STREQ(refused["error"]["code"].GetString(), "1413");
    EXPECT_TRUE(Client(process.port()).login());
}

TEST(ServerProgram, ConcurrentClientsKeepTheirOwnSectionsAndBalances)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database());
    constexpr int kClients = 16;
    constexpr int kRounds = 20;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            Client client(process.port());
            if (!client.login()) {
                ++failures;
                return;
            }
            for (int round = 0; round < kRounds; ++round) {
                const std::string text = client.user + "-" + std::to_string(round);
                client.post("data/upload", client.withSession("\"pairs\":{\"MISC_DATA\":\"" + text + "\"}"));
                // Each client spends through one order id per round, twice, from the same 100.
                client.post("account/jewelConsume",
                            client.withSession("\"jewel_nums\":1,\"order_id\":\"r" + std::to_string(round) + "\""));
                client.post("account/jewelConsume",
                            client.withSession("\"jewel_nums\":1,\"order_id\":\"r" + std::to_string(round) + "\""));
            }
            const rapidjson::Document pairs = client.post("data/download", client.withSession("\"x\":0"));
            const rapidjson::Document balance = client.post("titan/hades", client.withSession("\"x\":0"));
            // A reply that is missing or an error object counts as a failure, never as a crash of the test.
            const bool sectionsBack = pairs.IsObject() && pairs.HasMember("pairs") && pairs["pairs"].IsObject()
                                      && pairs["pairs"].HasMember("MISC_DATA") && pairs["pairs"]["MISC_DATA"].IsString()
                                      && pairs["pairs"]["MISC_DATA"].GetString() == client.user + "-" + std::to_string(kRounds - 1);
            const bool balanceRight = balance.IsObject() && balance.HasMember("jewel_nums") && balance["jewel_nums"].IsInt64()
                                      && balance["jewel_nums"].GetInt64() == 100 - kRounds;
            if (!sectionsBack || !balanceRight)
                ++failures;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
}

TEST(ServerProgram, RefusesToStartWithoutItsSettings)
{
    for (const std::string& arguments : {std::string(""), std::string(" --port 0"), std::string(" --db /tmp/x.db"),
                                        std::string(" --port 70000 --db /tmp/x.db"), std::string(" --bogus 1")}) {
        const int status = std::system((std::string(ZH_SERVER_PROGRAM) + arguments + " 2>/dev/null").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << arguments;
    }
}
