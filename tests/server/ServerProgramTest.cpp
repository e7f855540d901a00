// The zh_server program over HTTP on loopback: state across restarts, oversized bodies, many clients at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <cstdlib>

#include <sys/wait.h>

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

TEST(ServerProgram, EveryAcknowledgedUploadSurvivesAKillUnderLoad)
{
    // Many clients at once are answered in shared transactions: an answer may only go out once its
    // transaction committed, so nothing acknowledged is lost when the program dies mid-batch.
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database());
    constexpr int kClients = 12;
    std::vector<ProgramClient> clients;
    clients.reserve(kClients);
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back(process.port());
        ASSERT_TRUE(clients.back().login());
    }
    std::vector<int> acknowledged(kClients, -1);
    std::atomic<bool> stopping{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            ProgramClient& client = clients[static_cast<std::size_t>(c)];
            for (int round = 0; !stopping; ++round) {
                const rapidjson::Document reply = client.post(
                    "data/upload", client.withSession("\"pairs\":{\"MISC_DATA\":\"" + std::to_string(round) + "\"}"));
                if (!reply.IsObject() || reply.HasMember("error"))
                    return;
                acknowledged[static_cast<std::size_t>(c)] = round;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ::kill(process.pid(), SIGKILL);
    stopping = true;
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(process.restart());
    for (int c = 0; c < kClients; ++c) {
        ProgramClient again(process.port());
        ASSERT_TRUE(again.login(clients[static_cast<std::size_t>(c)].access));
        const rapidjson::Document pairs = again.post("data/download", again.withSession("\"x\":0"));
        const int last = acknowledged[static_cast<std::size_t>(c)];
        ASSERT_GE(last, 0) << "client " << c << " got no upload through before the kill";
        ASSERT_TRUE(pairs.IsObject() && pairs.HasMember("pairs") && pairs["pairs"].HasMember("MISC_DATA"));
        const int stored = std::atoi(pairs["pairs"]["MISC_DATA"].GetString());
        // The one in flight at the kill may or may not have landed; an acknowledged one always has.
        EXPECT_TRUE(stored == last || stored == last + 1) << "client " << c << ": stored " << stored << ", acknowledged " << last;
    }
}

namespace {

struct Outcome {
    int status = -1;
    std::string text;
};

/// Runs a shell command, bounded in time should the program start after all, and keeps what it printed.
Outcome runCommand(const std::string& command)
{
    Outcome outcome;
    FILE* pipe = ::popen(("timeout 20 " + command).c_str(), "r");
    if (!pipe)
        return outcome;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        outcome.text += buffer;
    const int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

} // namespace

TEST(ServerProgram, RefusesToStartWithoutItsSettings)
{
    // Each wrong command line exits 2 with one line on standard error naming what is wrong. A number that is
    // not one (once read as 0: port 0 took a free port, a balance of 0, no parent to watch) is refused too.
    struct Case {
        std::string arguments;
        std::string named;
    };
    const Case cases[] = {
        {"", "--port and --db are required"},
        {" --port 0", "--port and --db are required"},
        {" --db DB", "--port and --db are required"},
        {" --port 70000 --db DB", "--port"},
        {" --bogus 1", "unknown option \"--bogus\""},
        {" --port 0 --db", "--db needs a value"},
        {" --port abc --db DB", "--port"},
        {" --port 0 --db DB --max-headers 0", "--max-headers"},
        {" --port 0 --db DB --read-timeout-ms 5s", "--read-timeout-ms"},
        {" --port 0 --db DB --start-balance 12abc", "--start-balance"},
        {" --port 0 --db DB --min-version x", "--min-version"},
        {" --port 0 --db DB --parent self", "--parent"},
        {" --port 0 --db DB --threads 100000", "--threads"},
    };
    // A database of its own, so that a program that starts after all leaves nothing behind.
    support::DatabaseFolder folder;
    for (const Case& c : cases) {
        std::string arguments = c.arguments;
        if (const std::size_t at = arguments.find(" DB"); at != std::string::npos)
            arguments.replace(at + 1, 2, folder.database());
        const Outcome refused = runCommand(std::string(ZH_SERVER_PROGRAM) + arguments + " 2>&1 >/dev/null");
        EXPECT_EQ(refused.status, 2) << c.arguments;
        EXPECT_EQ(refused.text.rfind("zh_server: ", 0), 0u) << c.arguments << ": " << refused.text;
        EXPECT_NE(refused.text.find(c.named), std::string::npos) << c.arguments << ": " << refused.text;
        EXPECT_EQ(std::count(refused.text.begin(), refused.text.end(), '\n'), 1) << c.arguments << ": " << refused.text;
    }
    const Outcome help = runCommand(std::string(ZH_SERVER_PROGRAM) + " --help 2>/dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.text.rfind("usage: zh_server --port P --db FILE", 0), 0u) << help.text;
}
