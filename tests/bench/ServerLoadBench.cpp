// Load run of the stand-in game server: clients log in, upload batches of save sections and download them
// again, all at once. Checks that every section the server acknowledged is there, in its newest copy, in the
// account that sent it; prints requests per second and the 99th-percentile latency of the load run and of a
// single client (the baseline, measured in the same run), and their ratio. A third run starts many kept-alive
// clients at once and prints the 99th percentile of each client's first answer beside that of all requests
// (goal: every first answer within 100 ms at 256 clients), while 128 connections sit stalled part-way through
// a request. Not a test: it fails only when data was lost or mixed.
//
//     server_load_bench [clients (32)] [batches per client (200)] [kept-alive clients (256)] [-- server options]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
constexpr int kStalled = 128;

struct Totals {
    std::mutex mutex;
    std::vector<double> latencies;
    /// Each client's first request, its connection included.
    std::vector<double> firsts;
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
        _totals.firsts.push_back(_latencies.front());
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
    double firstP99Milliseconds = 0;
    double firstMostMilliseconds = 0;
    /// Clients that got through their whole run.
    int completed = 0;
    int failures = 0;
};

double percentile99(std::vector<double>& values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

/// All clients connect and send their first request at once, once every thread is ready.
Measure run(int port, int clients, int batches)
{
    Totals totals;
    std::mutex gate;
    std::condition_variable opened;
    int ready = 0;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            Player player(port, totals);
            {
                std::unique_lock lock(gate);
                ++ready;
                opened.notify_all();
                opened.wait(lock, [&] { return ready == clients; });
            }
            player.play(batches);
        });
    }
    {
        std::unique_lock lock(gate);
        opened.wait(lock, [&] { return ready == clients; });
    }
    const Clock::time_point start = Clock::now();
    for (std::thread& thread : threads)
        thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const std::string& problem : totals.problems)
        std::fprintf(stderr, "problem: %s\n", problem.c_str());
    Measure measure;
    measure.requestsPerSecond = totals.requests / seconds;
    measure.p99Milliseconds = percentile99(totals.latencies);
    measure.firstP99Milliseconds = percentile99(totals.firsts);
    measure.firstMostMilliseconds = totals.firsts.empty() ? 0 : totals.firsts.back();
    measure.completed = static_cast<int>(totals.firsts.size());
    measure.failures = totals.failures;
    return measure;
}

/// Connections that stop part-way through a request (in the request line, in the header, in the body) and
/// stay open: a server that gives each a worker of its own runs out of workers for the real clients.
class StalledConnections {
public:
    StalledConnections(int port, int count)
    {
        const char* starts[] = {"POST /sysT", "POST /sysTime HTTP/1.1\r\nHost: x\r\nX-Slow: ",
                                "POST /sysTime HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{"};
        for (int i = 0; i < count; ++i) {
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(port));
            if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                ::send(socket, starts[i % 3], std::strlen(starts[i % 3]), MSG_NOSIGNAL);
            _sockets.push_back(socket);
        }
    }
    ~StalledConnections()
    {
        for (const int socket : _sockets)
            ::close(socket);
    }
    StalledConnections(const StalledConnections&) = delete;
    StalledConnections& operator=(const StalledConnections&) = delete;

private:
    std::vector<int> _sockets;
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> numbers;
    std::vector<std::string> serverOptions;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            serverOptions.assign(argv + i + 1, argv + argc);
            break;
        }
        if (std::string(argv[i]) == "--help") {
            std::printf("usage: server_load_bench [clients] [batches] [kept-alive clients] [-- zh_server options]\n");
            return 0;
        }
        char* end = nullptr;
        const long given = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || given <= 0 || given > 100000) {
            std::fprintf(stderr, "server_load_bench: \"%s\" is not a count from 1 to 100000 (--help shows the usage)\n", argv[i]);
            return 2;
        }
        if (numbers.size() == 3) {
            std::fprintf(stderr, "server_load_bench: at most three counts, not a fourth \"%s\" (--help shows the usage)\n", argv[i]);
            return 2;
        }
        numbers.emplace_back(argv[i]);
    }
    const auto number = [&](std::size_t at, int fallback) { return at < numbers.size() ? std::atoi(numbers[at].c_str()) : fallback; };
    const int clients = number(0, 32);
    const int batches = number(1, 200);
    const int keptAlive = number(2, 256);
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database(), serverOptions);
    if (!process.running()) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    const Measure single = run(process.port(), 1, batches);
    const Measure load = run(process.port(), clients, batches);
    // Fewer batches each: the point is the first answer of many clients connecting at once.
    const int keptAliveBatches = std::max(1, batches / 10);
    Measure many;
    {
        const StalledConnections stalled(process.port(), kStalled);
        many = run(process.port(), keptAlive, keptAliveBatches);
    }
    std::printf("baseline, 1 client x %d batches:   %8.0f requests/s, p99 %6.2f ms, first answer %6.2f ms\n", batches,
                single.requestsPerSecond, single.p99Milliseconds, single.firstP99Milliseconds);
    std::printf("load, %d clients x %d batches:    %8.0f requests/s, p99 %6.2f ms, first answer p99 %6.2f ms\n", clients,
                batches, load.requestsPerSecond, load.p99Milliseconds, load.firstP99Milliseconds);
    std::printf("kept alive, %d clients x %d batches, %d stalled connections: %6.0f requests/s, p99 %6.2f ms, first "
                "answer p99 %6.2f ms (slowest %6.2f ms)\n",
                keptAlive, keptAliveBatches, kStalled, many.requestsPerSecond, many.p99Milliseconds, many.firstP99Milliseconds,
                many.firstMostMilliseconds);
    std::printf("ratio load / baseline:          %8.2f x throughput, %6.2f x p99 latency\n",
                single.requestsPerSecond > 0 ? load.requestsPerSecond / single.requestsPerSecond : 0.0,
                single.p99Milliseconds > 0 ? load.p99Milliseconds / single.p99Milliseconds : 0.0);
    std::printf("ratio kept alive first answer p99 / baseline first answer: %6.2f x; every first answer within "
                "100 ms: %s\n",
                single.firstP99Milliseconds > 0 ? many.firstP99Milliseconds / single.firstP99Milliseconds : 0.0,
                many.completed == keptAlive && many.firstMostMilliseconds <= 100.0 ? "yes" : "no");
    const int failures = single.failures + load.failures + many.failures;
    std::printf("%s\n", failures == 0 ? "every acknowledged section is in its account, newest copy"
                                      : "SECTIONS LOST OR MIXED");
    return failures == 0 ? 0 : 1;
}
