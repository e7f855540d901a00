// The zh_server program against clients that do not play by the rules: slow and idle senders, bodies and
// headers past the bounds, pipelining, broken framing, text that is not UTF-8, forged log lines, a second
// server on the same port and guessed bind passwords. Each talks to the real program on a free port.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/ServerJson.h"
#include "tests/server/ProgramClient.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using support::ProgramClient;

struct Reply {
    int status = 0;
    std::string body;
};

/// A raw loopback connection, for bytes no HTTP client would send.
class Wire {
public:
    explicit Wire(int port)
    {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(_socket);
            _socket = -1;
            return;
        }
        // A server that stops reading without closing must not hold a test in send for ever.
        const timeval most{10, 0};
        ::setsockopt(_socket, SOL_SOCKET, SO_SNDTIMEO, &most, sizeof most);
    }
    ~Wire()
    {
        if (_socket >= 0)
            ::close(_socket);
    }
    Wire(const Wire&) = delete;
    Wire& operator=(const Wire&) = delete;

    bool connected() const { return _socket >= 0; }

    /// False once the server no longer takes bytes.
    bool send(const std::string& bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t wrote = ::send(_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0)
                return false;
            sent += static_cast<std::size_t>(wrote);
        }
        return true;
    }
    void finishSending() { ::shutdown(_socket, SHUT_WR); }

    /// True when a byte of a reply (or the close) is waiting.
    bool readable()
    {
        pollfd ready{_socket, POLLIN, 0};
        return ::poll(&ready, 1, 0) > 0;
    }

    /// Whole replies, up to `count`, read until the deadline or the close; interim 100 replies are skipped.
    std::vector<Reply> replies(std::size_t count, milliseconds within = milliseconds(10000))
    {
        std::vector<Reply> got;
        const auto deadline = Clock::now() + within;
        while (got.size() < count) {
            if (std::optional<Reply> reply = takeReply()) {
                if (reply->status != 100)
                    got.push_back(std::move(*reply));
                continue;
            }
            if (!readSome(deadline))
                break;
        }
        return got;
    }
    std::optional<Reply> reply(milliseconds within = milliseconds(10000))
    {
        std::vector<Reply> one = replies(1, within);
        return one.empty() ? std::nullopt : std::optional<Reply>(std::move(one.front()));
    }

    /// True when the server closes the connection within the time; what it still sends is dropped.
    bool closedWithin(milliseconds within)
    {
        const auto deadline = Clock::now() + within;
        while (readSome(deadline))
            _pending.clear();
        return _closed;
    }

private:
    bool readSome(Clock::time_point deadline)
    {
        if (_closed)
            return false;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        pollfd ready{_socket, POLLIN, 0};
        if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0)
            return false;
        char buffer[65536];
        const ssize_t got = ::recv(_socket, buffer, sizeof buffer, 0);
        if (got <= 0) {
            _closed = true;
            return false;
        }
        _pending.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    std::optional<Reply> takeReply()
    {
        const std::size_t end = _pending.find("\r\n\r\n");
        if (end == std::string::npos || _pending.compare(0, 5, "HTTP/") != 0)
            return std::nullopt;
        std::string header = _pending.substr(0, end);
        for (char& c : header)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::size_t field = header.find("\r\ncontent-length:");
        const std::size_t length = field == std::string::npos ? 0 : std::stoul(header.substr(field + 17));
        if (_pending.size() < end + 4 + length)
            return std::nullopt;
        Reply reply{std::atoi(header.c_str() + header.find(' ') + 1), _pending.substr(end + 4, length)};
        _pending.erase(0, end + 4 + length);
        return reply;
    }

    int _socket = -1;
    std::string _pending;
    bool _closed = false;
};

std::string post(const std::string& path, const std::string& body, const std::string& headers = "")
{
    return "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
           + std::to_string(body.size()) + "\r\n" + headers + "\r\n" + body;
}

/// The resident memory of a process, in KiB.
long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

std::string errorCodeOf(const rapidjson::Document& reply)
{
    if (!reply.IsObject() || !reply.HasMember("error") || !reply["error"].IsObject() || !reply["error"].HasMember("code"))
        return "";
    return reply["error"]["code"].GetString();
}

/// A fresh client's request, answered within the time with status 200.
bool answeredWithin(int port, milliseconds within)
{
    Wire wire(port);
    const auto start = Clock::now();
    if (!wire.send(post("sysTime", "{}")))
        return false;
    const std::optional<Reply> reply = wire.reply(within);
    return reply && reply->status == 200 && Clock::now() - start < within;
}

/// A server of its own with two players.
struct TwoPlayers {
    TwoPlayers() : process(folder.database()), first(process.port()), second(process.port()) {}
    bool loggedIn() { return first.login() && second.login(); }

    support::DatabaseFolder folder;
    support::ServerProcess process;
    ProgramClient first;
    ProgramClient second;
};

} // namespace

TEST(HostileClients, SlowAndIdleSendersDoNotHoldUpOtherClients)
{
    support::DatabaseFolder folder;
    // Time-outs far past the test, so nothing but the server's design keeps the others answered.
    support::ServerProcess process(folder.database(), {"--idle-timeout-ms", "60000", "--read-timeout-ms", "60000"});
    ASSERT_TRUE(process.running());
    std::vector<std::unique_ptr<Wire>> stalled;
    std::vector<std::unique_ptr<Wire>> dripping;
    for (int i = 0; i < 40; ++i) {
        // Stopped in the request line, stopped in the body, and silent after connecting.
        stalled.push_back(std::make_unique<Wire>(process.port()));
        stalled.back()->send("POST /sysT");
        stalled.push_back(std::make_unique<Wire>(process.port()));
        stalled.back()->send("POST /sysTime HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{");
        stalled.push_back(std::make_unique<Wire>(process.port()));
        dripping.push_back(std::make_unique<Wire>(process.port()));
        dripping.back()->send("POST /sysTime HTTP/1.1\r\nHost: x\r\nX-Slow: ");
    }
    std::atomic<bool> done{false};
    std::thread drip([&] {
        for (int step = 0; step < 200 && !done; ++step) {
            for (auto& wire : dripping)
                wire->send("x");
            std::this_thread::sleep_for(milliseconds(50));
        }
    });
    std::this_thread::sleep_for(milliseconds(200));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(answeredWithin(process.port(), milliseconds(1000))) << "request " << i;
    done = true;
    drip.join();
}

TEST(HostileClients, ARequestMustArriveWholeWithinTheReadTimeOut)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database(), {"--read-timeout-ms", "400", "--idle-timeout-ms", "600"});
    Wire dripping(process.port());
    Wire shortBody(process.port());
    Wire silent(process.port());
    Wire keptAlive(process.port());
    ASSERT_TRUE(dripping.send("POST /sysTime HTTP/1.1\r\nHost: x\r\nX-Slow: "));
    ASSERT_TRUE(shortBody.send(post("sysTime", "{}").substr(0, 80)));
    ASSERT_TRUE(keptAlive.send(post("sysTime", "{}")));
    ASSERT_TRUE(keptAlive.reply());
    // A byte every 100 ms would renew a time-out per read for ever; the request's own deadline ends it.
    bool dripClosed = false;
    for (int step = 0; step < 50 && !dripClosed; ++step)
        dripClosed = !dripping.send("x") || dripping.closedWithin(milliseconds(100));
    EXPECT_TRUE(dripClosed);
    EXPECT_TRUE(shortBody.closedWithin(milliseconds(5000)));
    EXPECT_TRUE(silent.closedWithin(milliseconds(5000)));
    EXPECT_TRUE(keptAlive.closedWithin(milliseconds(5000)));
}

TEST(HostileClients, ConnectionsOverTheBoundAreTurnedAwayWithAnErrorObject)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database(), {"--max-connections", "4"});
    {
        std::vector<std::unique_ptr<Wire>> held;
        for (int i = 0; i < 4; ++i) {
            held.push_back(std::make_unique<Wire>(process.port()));
            held.back()->send("POST /sys");
        }
        std::this_thread::sleep_for(milliseconds(100));
        Wire extra(process.port());
        const std::optional<Reply> busy = extra.reply();
        ASSERT_TRUE(busy);
        EXPECT_EQ(busy->status, 503);
        const std::optional<rapidjson::Document> body = server::parseJson(busy->body);
        ASSERT_TRUE(body);
        EXPECT_EQ(errorCodeOf(*body), "1500");
    }
    // The held ones closed: room again, once the server has seen them go.
    bool answered = false;
    for (int i = 0; i < 50 && !answered; ++i) {
        answered = answeredWithin(process.port(), milliseconds(5000));
        if (!answered)
            std::this_thread::sleep_for(milliseconds(100));
    }
    EXPECT_TRUE(answered);
}

TEST(HostileClients, TheOpenFileLimitNeverLeavesAClientUnanswered)
{
    // Past the open-file limit the server cannot even take a client to turn it away: the client would wait.
    rlimit own{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &own), 0);
    const rlim_t high = own.rlim_max == RLIM_INFINITY ? 4096 : std::min<rlim_t>(own.rlim_max, 4096);
    struct Case {
        const char* name;
        rlimit openFiles;
        int status;
        bool said;
    };
    const Case cases[] = {
        {"a low soft limit below a high hard one is raised", {128, high}, 200, false},
        {"a low hard limit shrinks the connection bound", {256, 256}, 503, true},
    };
    for (const Case& c : cases) {
        support::TempFolder logs;
        support::DatabaseFolder folder;
        support::ServerProcess process(folder.database(), {}, logs.file("server.log"), c.openFiles);
        ASSERT_TRUE(process.running()) << c.name;
        std::vector<std::unique_ptr<Wire>> held;
        for (int i = 0; i < 300; ++i)
            held.push_back(std::make_unique<Wire>(process.port()));
        Wire fresh(process.port());
        ASSERT_TRUE(fresh.send(post("sysTime", "{}"))) << c.name;
        const std::optional<Reply> reply = fresh.reply(milliseconds(3000));
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, c.status) << c.name;
        EXPECT_EQ(logs.read("server.log").find("open-file limit allows") != std::string::npos, c.said) << c.name;
    }
}

TEST(HostileClients, BodiesAndHeadersPastTheBoundsAreRefusedWithoutGrowingTheServer)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database());
    ASSERT_TRUE(process.running());
    constexpr std::size_t kFlood = 96u * 1024 * 1024;
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
    const std::string headerLine = "X-Filler: " + std::string(8180, 'h') + "\r\n";
    std::string smallHeaders;
    for (int i = 0; i < 10000; ++i)
        smallHeaders += "X-" + std::to_string(i) + ": 1\r\n";
    struct Case {
        const char* name;
        std::string start;
        std::string repeated;
        std::size_t upTo;
        int status;
    };
    const Case cases[] = {
        {"96 MB chunked body", "POST /data/upload HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n", chunk, kFlood, 413},
        {"96 MB of 8 KB header lines", "POST /sysTime HTTP/1.1\r\nHost: x\r\n", headerLine, kFlood, 431},
        {"10,000 small headers", "POST /sysTime HTTP/1.1\r\nHost: x\r\n" + smallHeaders + "Content-Length: 2\r\n\r\n{}", "", 0, 431},
        {"Content-Length past the bound", "POST /data/upload HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\n", chunk, kFlood, 413},
    };
    for (const Case& c : cases) {
        const long before = residentKiB(process.pid());
        Wire wire(process.port());
        ASSERT_TRUE(wire.send(c.start)) << c.name;
        // Sends until the server answers or stops taking bytes.
        for (std::size_t sent = 0; sent < c.upTo && !wire.readable(); sent += c.repeated.size()) {
            if (!wire.send(c.repeated))
                break;
        }
        const std::optional<Reply> reply = wire.reply();
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, c.status) << c.name;
        EXPECT_TRUE(server::parseJson(reply->body)) << c.name;
        EXPECT_TRUE(wire.closedWithin(milliseconds(5000))) << c.name;
        const long grown = residentKiB(process.pid()) - before;
        EXPECT_LT(grown, 16 * 1024) << c.name << ": the server grew by " << grown << " KiB";
    }
    EXPECT_TRUE(ProgramClient(process.port()).login());
}

TEST(HostileClients, PipelinedRequestsAreAllAnsweredInOrder)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database());
    for (const int count : {2, 10, 300}) {
        // Known and unknown paths in a pattern, so the order shows in the statuses.
        std::string requests;
        std::vector<int> expected;
        for (int i = 0; i < count; ++i) {
            const bool known = i % 3 != 1;
            requests += post(known ? "sysTime" : "no/such" + std::to_string(i), "{}");
            expected.push_back(known ? 200 : 404);
        }
        Wire wire(process.port());
        ASSERT_TRUE(wire.send(requests)) << count;
        const std::vector<Reply> replies = wire.replies(static_cast<std::size_t>(count));
        ASSERT_EQ(replies.size(), static_cast<std::size_t>(count));
        std::vector<int> statuses;
        for (const Reply& reply : replies)
            statuses.push_back(reply.status);
        EXPECT_EQ(statuses, expected) << count;
    }
}

TEST(HostileClients, MalformedFramingIsRefusedAndClosedAtOnce)
{
    support::DatabaseFolder folder;
    support::ServerProcess process(folder.database());
    struct Case {
        const char* name;
        std::string bytes;
        bool finishSending;
        int status;
    };
    const std::string start = "POST /sysTime HTTP/1.1\r\nHost: x\r\n";
    const Case cases[] = {
        {"length -1", start + "Content-Length: -1\r\n\r\n{}", false, 400},
        {"length 2^64", start + "Content-Length: 18446744073709551616\r\n\r\n{}", false, 400},
        {"length 2^64-1", start + "Content-Length: 18446744073709551615\r\n\r\n{}", false, 413},
        {"two lengths", start + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", false, 400},
        {"length and chunked", start + "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", false, 400},
        {"gzip", start + "Transfer-Encoding: gzip\r\n\r\n{}", false, 400},
        {"gzip, chunked", start + "Transfer-Encoding: gzip, chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", false, 400},
        {"chunk longer than its size", start + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}XX0\r\n\r\n", false, 400},
        {"chunk size not hexadecimal", start + "Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n", false, 400},
        {"truncated chunk", start + "Transfer-Encoding: chunked\r\n\r\n5\r\n{}", true, 400},
        {"truncated header", start + "Content-Le", true, 400},
        {"not HTTP", "HELLO\r\n\r\n", false, 400},
    };
    for (const Case& c : cases) {
        Wire wire(process.port());
        ASSERT_TRUE(wire.send(c.bytes)) << c.name;
        if (c.finishSending)
            wire.finishSending();
        const std::optional<Reply> reply = wire.reply(milliseconds(1000));
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, c.status) << c.name;
        const std::optional<rapidjson::Document> body = server::parseJson(reply->body);
        ASSERT_TRUE(body) << c.name;
        EXPECT_FALSE(errorCodeOf(*body).empty()) << c.name;
        EXPECT_TRUE(wire.closedWithin(milliseconds(1000))) << c.name;
    }

    // Sound framing the same connection goes on after: a chunked body, and a client that waits for "100 Continue".
    Wire wire(process.port());
    ASSERT_TRUE(wire.send(start + "Transfer-Encoding: chunked\r\n\r\n1\r\n{\r\n1\r\n}\r\n0\r\n\r\n"));
    std::optional<Reply> reply = wire.reply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    ASSERT_TRUE(wire.send(start + "Expect: 100-continue\r\nContent-Length: 2\r\n\r\n"));
    std::this_thread::sleep_for(milliseconds(50));
    ASSERT_TRUE(wire.send("{}"));
    reply = wire.reply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_NE(reply->body.find("sysTime"), std::string::npos);
}

TEST(HostileClients, TextThatIsNotUtf8IsRefusedAndNeverServed)
{
    TwoPlayers players;
    ASSERT_TRUE(players.loggedIn());
    ProgramClient& renamer = players.first;
    ProgramClient& reader = players.second;
    for (const std::string& name : {std::string("bad\xff\xfe"), std::string("over\xc0\xaflong"), std::string("sur\xed\xa0\x80rogate"),
                                    std::string("cut\xe2\x82"), std::string("lone \\uDC00 escape")}) {
        int status = 0;
        const rapidjson::Document refused = renamer.post("account/rename", renamer.withSession("\"newName\":\"" + name + "\""), &status);
        // The client's "server refused" kind, so it shows its text for the path.
        EXPECT_EQ(status, 200) << name;
        EXPECT_EQ(errorCodeOf(refused), "1001") << name;
    }
    const rapidjson::Document renamed =
        renamer.post("account/rename", renamer.withSession("\"newName\":\"J\xc3\xa4ger \xe7\x8c\x8e\xf0\x9f\xa7\x9f\""));
    EXPECT_TRUE(renamed.IsObject() && errorCodeOf(renamed).empty());
    renamer.post("boss/commit", renamer.withSession("\"type\":201,\"level\":5,\"time\":31000"));

    const httplib::Result ranking = reader.http.Post("/boss/ranking", reader.withSession("\"type\":201,\"start\":1,\"end\":10"),
                                                     "application/json; charset=utf-8");
    ASSERT_TRUE(ranking);
    EXPECT_TRUE(server::isUtf8(ranking->body));
    const std::optional<rapidjson::Document> page = server::parseJson(ranking->body);
    ASSERT_TRUE(page && page->HasMember("rankingForClients") && (*page)["rankingForClients"].IsArray() && (*page)["rankingForClients"].Size() == 1)
        << ranking->body;
    EXPECT_STREQ((*page)["rankingForClients"][0]["nickname"].GetString(), "J\xc3\xa4ger \xe7\x8c\x8e\xf0\x9f\xa7\x9f");

    // Form fields of the score server are held to the same rule.
    const httplib::Result score = reader.http.Post("/score/leaderboard", "player=%FF%FE&score=1&nonce=n&hash=00",
                                                   "application/x-www-form-urlencoded");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->status, 400);
}

TEST(HostileClients, LoggedValuesAreEscaped)
{
    support::TempFolder logs;
    const std::string log = logs.file("server.log");
    support::DatabaseFolder folder;
    {
        support::ServerProcess process(folder.database(), {"--verbose"}, log);
        ProgramClient client(process.port());
        ASSERT_TRUE(client.login());
        const rapidjson::Document refused =
            client.post("data/upload", client.withSession("\"pairs\":{\"X\\nzh_server: forged answered\":\"x\"}"));
        EXPECT_EQ(errorCodeOf(refused), "1008");
    }
    std::stringstream text(logs.read("server.log"));
    EXPECT_NE(text.str().find("unknown section X\\x0azh_server: forged answered"), std::string::npos) << text.str();
    std::string line;
    while (std::getline(text, line))
        EXPECT_NE(line.rfind("zh_server: forged", 0), 0u) << line;
}

TEST(HostileClients, ASecondServerOnAPortInUseExitsWithAnError)
{
    support::DatabaseFolder folder;
    support::DatabaseFolder other;
    support::ServerProcess process(folder.database());
    ASSERT_TRUE(process.running());
    // `timeout` ends it should it listen after all.
    const std::string command = "timeout 20 " + std::string(ZH_SERVER_PROGRAM) + " --port " + std::to_string(process.port())
                                + " --db " + other.database() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("in use"), std::string::npos) << output;
    EXPECT_EQ(output.find("listening"), std::string::npos) << output;
    EXPECT_TRUE(ProgramClient(process.port()).login());
}

TEST(HostileClients, WrongBindPasswordsLockTheLoginForAWhile)
{
    TwoPlayers players;
    ASSERT_TRUE(players.loggedIn());
    ProgramClient& owner = players.first;
    ProgramClient& guesser = players.second;
    const std::string right(32, 'A');
    const auto bind = [](ProgramClient& client, const std::string& password) {
        return client.post("bind/v2", client.withSession("\"userId\":\"" + client.user
                                                         + "\",\"bindId\":\"hunter@example.com\",\"udid\":\"d\",\"bindPassword\":\""
                                                         + password + "\""));
    };
    ASSERT_TRUE(errorCodeOf(bind(owner, right)).empty());

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(errorCodeOf(bind(guesser, std::string(31, 'B') + static_cast<char>('0' + i % 10))), "1009") << i;
    // Locked: the right password is refused too, with the code the client shows as a wrong password.
    const rapidjson::Document locked = bind(guesser, right);
    ASSERT_EQ(errorCodeOf(locked), "1009");
    EXPECT_NE(std::string(locked["error"]["message"].GetString()).find("later"), std::string::npos);

    // The lock runs out by itself; tries while it holds do not lengthen it.
    rapidjson::Document switched;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    do {
        std::this_thread::sleep_for(milliseconds(250));
        switched = bind(guesser, right);
    } while (!errorCodeOf(switched).empty() && Clock::now() < deadline);
    ASSERT_TRUE(switched.IsObject() && switched.HasMember("userId"));
    EXPECT_EQ(std::string(switched["userId"].GetString()), owner.user);
    // A right password starts the count again: one wrong try is not locked out.
    EXPECT_EQ(errorCodeOf(bind(guesser, std::string(32, 'C'))), "1009");
    EXPECT_TRUE(errorCodeOf(bind(guesser, right)).empty());
}
