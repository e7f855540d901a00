// Load run of the stand-in game server: clients log in, upload batches of save sections and download them
// again, all at once. Checks that every section the server acknowledged is there, in its newest copy, in the
// account that sent it; prints requests per second and the 99th-percentile latency of the load run and of a
// single client (the baseline, measured in the same run), and their ratio. Not a test: it fails only when
// data was lost or mixed.
//
//     server_load_bench [clients (32)] [batches per client (200)]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "server/ServerJson.h"
#include "tests/support/ServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSections[] = {"MISC_DATA", "GENERAL_INFO", "ZOMBIE_DATA", "HOME_LAND", "MACHINE_DATA"};
constexpr int kSectionsPerBatch = 3;

struct Totals {
    std::mutex mutex;
    std::vector<double> latencies;
    std::atomic<int> requests{0};
    std::atomic<int> failures{0};
    std::vector<std::string> problems;

    void problem(std::string text)
    {
        std::lock_guard lock(mutex);
        if (problems.size() < 10)
            problems.push_back(std::move(text));
        ++failures;
    }
};

class Player {
public:
    Player(int port, Totals& totals) : _http("127.0.0.1", port), _totals(totals)
    {
        _http.set_keep_alive(true);
        _http.set_tcp_nodelay(true);
        _http.set_read_timeout(60, 0);
    }

    std::optional<rapidjson::Document> post(const std::string& path, const std::string& body)
    {
        const Clock::time_point start = Clock::now();
        const httplib::Result result = _http.Post(("/" + path).c_str(), body, "application/json; charset=utf-8");
        _latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++_totals.requests;
        if (!result || result->status != 200) {
            _lastFailure = result ? "status " + std::to_string(result->status) : httplib::to_string(result.error());
            return std::nullopt;
        }
        std::optional<rapidjson::Document> reply = server::parseJson(result->body);
        if (!reply || !reply->IsObject() || reply->HasMember("error")) {
            _lastFailure = result->body;
            return std::nullopt;
        }
        return reply;
    }

    /// Logs in, uploads the batches, downloads and compares with what the server acknowledged.
    void play(int batches)
    {
        const std::optional<rapidjson::Document> session = post(
            "newSessionV2", R"({"accessToken":"","userData":{"deviceId":"bench"},"platform":"","version":"1.5.0"})");
        if (!session || !session->HasMember("sessionToken")) {
            _totals.problem("login failed: " + _lastFailure);
            return;
        }
        const std::string token = (*session)["sessionToken"].GetString();
        const std::string user = (*session)["user"].GetString();
        std::map<std::string, std::string> acknowledged;
        std::string filler(600, 'x');
        for (int batch = 0; batch < batches; ++batch) {
            server::JsonObject pairs;
            std::map<std::string, std::string> sent;
            for (int i = 0; i < kSectionsPerBatch; ++i) {
                const std::string key = kSections[(batch + i) % std::size(kSections)];
                sent[key] = user + "/" + key + "/" + std::to_string(batch) + "/" + filler;
                pairs.set(key, sent[key]);
            }
            server::JsonObject body;
            body.set("sessionToken", token);
            body.set("gameId", "0001");
            body.set("pairs", pairs);
            if (post("data/upload", body.dump())) {
                for (auto& [key, text] : sent)
                    acknowledged[key] = text;
            }
        }
        const std::optional<rapidjson::Document> download =
            post("data/download", R"({"gameId":"0001","sessionToken":")" + token + "\"}");
        if (!download || !download->HasMember("pairs") || !(*download)["pairs"].IsObject()) {
            _totals.problem(user + ": download failed");
            return;
        }
        const rapidjson::Value& pairs = (*download)["pairs"];
        for (const auto& [key, text] : acknowledged) {
            const auto found = pairs.FindMember(key.c_str());
            if (found == pairs.MemberEnd() || !found->value.IsString() || text != found->value.GetString())
                _totals.problem(user + ": section " + key + " lost or not the newest copy");
        }
        for (auto member = pairs.MemberBegin(); member != pairs.MemberEnd(); ++member) {
            if (std::string(member->value.GetString()).rfind(user + "/", 0) != 0)
                _totals.problem(user + ": holds another account's section " + member->name.GetString());
        }
        std::lock_guard lock(_totals.mutex);
        _totals.latencies.insert(_totals.latencies.end(), _latencies.begin(), _latencies.end());
    }

private:
    httplib::Client _http;
    Totals& _totals;
    std::vector<double> _latencies;
    std::string _lastFailure;
};

struct Measure {
    double requestsPerSecond = 0;
    double p99Milliseconds = 0;
    int failures = 0;
};

Measure run(int port, int clients, int batches)
{
    Totals totals;
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] { Player(port, totals).play(batches); });
    for (std::thread& thread : threads)
        thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const std::string& problem : totals.problems)
        std::fprintf(stderr, "problem: %s\n", problem.c_str());
    std::sort(totals.latencies.begin(), totals.latencies.end());
    Measure measure;
    measure.requestsPerSecond = totals.requests / seconds;
    if (!totals.latencies.empty())
        measure.p99Milliseconds = totals.latencies[std::min(totals.latencies.size() - 1, totals.latencies.size() * 99 / 100)];
    measure.failures = totals.failures;
    return measure;
}

} // namespace

int main(int argc, char** argv)
{
    const int clients = argc > 1 ? std::max(1, std::atoi(argv[1])) : 32;
    const int batches = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database());
    if (!process.running()) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    const Measure single = run(process.port(), 1, batches);
    const Measure load = run(process.port(), clients, batches);
    std::printf("baseline, 1 client x %d batches:   %8.0f requests/s, p99 %6.2f ms\n", batches, single.requestsPerSecond,
                single.p99Milliseconds);
    std::printf("load, %d clients x %d batches:    %8.0f requests/s, p99 %6.2f ms\n", clients, batches,
                load.requestsPerSecond, load.p99Milliseconds);
    std::printf("ratio load / baseline:          %8.2f x throughput, %6.2f x p99 latency\n",
                single.requestsPerSecond > 0 ? load.requestsPerSecond / single.requestsPerSecond : 0.0,
                single.p99Milliseconds > 0 ? load.p99Milliseconds / single.p99Milliseconds : 0.0);
    const int failures = single.failures + load.failures;
    std::printf("%s\n", failures == 0 ? "every acknowledged section is in its account, newest copy"
                                      : "SECTIONS LOST OR MIXED");
    return failures == 0 ? 0 : 1;
}
