// The zh_server program over HTTP on loopback: state across restarts, oversized bodies, many clients at once.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "server/ServerJson.h"
#include "tests/server/ProgramClient.h"
#include "tests/support/ServerProcess.h"

using support::ProgramClient;

TEST(ServerProgram, StateSurvivesARestart)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database());
    ASSERT_TRUE(process.running());
    std::string access;
    {
        ProgramClient client(process.port());
        ASSERT_TRUE(client.login());
        access = client.access;
        client.post("data/upload", client.withSession("\"pairs\":{\"HOME_LAND\":\"h1\"}"));
        client.post("product/buy", client.withSession("\"product_id\":\"product0031\",\"order_id\":\"o-1\""));
    }
    ASSERT_TRUE(process.restart());
    ProgramClient client(process.port());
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
    ProgramClient client(process.port());
    int status = 0;
    const rapidjson::Document refused = client.post("data/upload", std::string(2 * 1024 * 1024, '{'), &status);
    EXPECT_EQ(status, 413);
    ASSERT_TRUE(refused.IsObject());
    EXPECT_STREQ(refused["error"]["code"].GetString(), "1413");
    EXPECT_TRUE(ProgramClient(process.port()).login());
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
            ProgramClient client(process.port());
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
    // A number that is not one (once read as port 0, a free port) or is out of range is refused too.
    for (const std::string& arguments : {std::string(""), std::string(" --port 0"), std::string(" --db /tmp/x.db"),
                                        std::string(" --port 70000 --db /tmp/x.db"), std::string(" --bogus 1"),
                                        std::string(" --port abc --db /tmp/x.db"), std::string(" --port 0 --db /tmp/x.db --max-headers 0"),
                                        std::string(" --port 0 --db /tmp/x.db --read-timeout-ms 5s")}) {
        const int status = std::system((std::string(ZH_SERVER_PROGRAM) + arguments + " 2>/dev/null").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << arguments;
    }
    const int help = std::system((std::string(ZH_SERVER_PROGRAM) + " --help 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(help) && WEXITSTATUS(help) == 0);
}
