/*
 * Runs the HTTP client against a small local server and checks what reaches the callbacks, and
 * when. Requests are sent from the test thread; replies come back through the main-thread queue,
 * so no callback runs until the test drains it. The fixture copies each reply into a vector for
 * the checks. One route echoes the request, and another holds it until the test ends, which makes
 * time-outs and aborted transfers visible without measuring time.
 */
#include "engine/platform/HttpClient.h"

#include "engine/base/MainThreadQueue.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

// What a callback saw, copied out because the response dies after the callback.
struct Reply {
    HttpClient* client = nullptr;
    // The thread the callback ran on, compared with the test's own.
    std::thread::id thread;
    bool succeed = false;
    long code = 0;
    std::string error;
    std::string body;
    std::string headers;
    std::string tag;
    int64_t requestId = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) { echo(request, response); });
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) { echo(request, response); });
        // Held until the test ends (or 10 s); what happened meanwhile is told by the counts, not by a clock.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // The wait below gives the mutex up, so several requests can be held here at the same
            // time.
            std::unique_lock<std::mutex> lock(slowMutex);
            ++slowEntered;
            // The predicate covers a release that came before this wait as well as spurious
            // wake-ups.
            slowReleased.wait_for(lock, 10s, [this] { return released; });
            ++slowAnswered;
            response.set_content("late", "text/plain");
        });
        // The system picks a free port, so test processes running side by side do not collide.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // A stop that comes before the server runs is lost, and the join in TearDown would wait for ever.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(server.is_running());
    }

    void TearDown() override
    {
        // The order matters. The client goes first, so it stops using the server; then the held
        // handlers are released, because the server thread could otherwise be kept waiting for up
        // to 10 s; the join comes last.
        HttpClient::destroyInstance();
        {
            std::lock_guard<std::mutex> lock(slowMutex);
            released = true;
        }
        slowReleased.notify_all();
        server.stop();
        serverThread.join();
        // Empties what is still queued, so that nothing that refers to this fixture runs during a
        // later test.
        engine::MainThreadQueue::shared().drain();
    }

    static void echo(const httplib::Request& request, httplib::Response& response)
    {
        response.set_header("X-Reply", "yes");
        // The test server does not read GET bodies, so the announced length stands in for them.
        response.set_content(request.method + "|" + request.get_header_value("X-Test") + "|"
                                 + request.get_header_value("Content-Length") + "|" + request.body,
                             "application/octet-stream");
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Sends the way the game does: a new request, handed over, our reference dropped at once.
    void send(const std::string& address, HttpRequest::Type type = HttpRequest::Type::GET, const std::string& body = {},
              const std::string& tag = {}, int64_t id = 0)
    {
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(address);
        request->setHeaders({"X-Test: abc"});
        // The size is passed along with the pointer, so zero bytes in the body survive.
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        request->setRequestId(id);
        request->setResponseCallback([this](HttpClient* client, HttpResponse* response) {
            Reply reply;
            reply.client = client;
            reply.thread = std::this_thread::get_id();
            reply.succeed = response->isSucceed();
            reply.code = response->getResponseCode();
            reply.error = response->getErrorBuffer();
            reply.body.assign(response->getResponseData().begin(), response->getResponseData().end());
            reply.headers.assign(response->getResponseHeader().begin(), response->getResponseHeader().end());
            reply.tag = response->getHttpRequest()->getTag();
            reply.requestId = response->getHttpRequest()->getRequestId();
            // Needs no lock: callbacks run inside drain, on the same thread that reads the vector.
            replies.push_back(reply);
        });
        HttpClient::instance().send(request);
        // The client must hold its own reference from here on; the callback still reads the tag
        // and id from the request.
        request->release();
    }

    // Drains the main-thread queue as frames would, until `count` replies arrived or time ran out.
    bool waitForReplies(size_t count, std::chrono::milliseconds limit = 5s)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (replies.size() < count && std::chrono::steady_clock::now() < deadline) {
            engine::MainThreadQueue::shared().drain();
            std::this_thread::sleep_for(1ms);
        }
        return replies.size() >= count;
    }

    // Steps a 1 ms clock until the condition holds; false after 5 s.
    template <class Condition>
    static bool waitFor(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        // Asks once more, so a condition that came true just as the time ran out still counts.
        return condition();
    }

    httplib::Server server;
    int port = 0;
    std::thread serverThread;
    std::mutex slowMutex;
    std::condition_variable slowReleased;
    // Guarded by slowMutex; set once, in TearDown, to let all held handlers go.
    bool released = false;
    // Atomic because the test thread reads both counters without taking the mutex.
    std::atomic<int> slowEntered{0};
    std::atomic<int> slowAnswered{0};
    std::vector<Reply> replies;
};

TEST_F(HttpClientTest, DeliversASuccessOnTheMainThreadWithTagAndId)
{
    // The id is 2^40 + 7, too large for 32 bits; cut down to that size it would come back as 7.
    const int64_t id = (int64_t{1} << 40) + 7;
    send(url("/echo"), HttpRequest::Type::GET, {}, "17", id);
    ASSERT_TRUE(waitForReplies(1));
    const Reply& reply = replies[0];
    EXPECT_EQ(reply.client, &HttpClient::instance());
    EXPECT_EQ(reply.thread, std::this_thread::get_id());
    EXPECT_TRUE(reply.succeed);
    EXPECT_EQ(reply.code, 200);
    EXPECT_EQ(reply.error, "");
    EXPECT_EQ(reply.body, "GET|abc||");
    // rfind with position 0 can match only at the start, so the status line must open the headers.
    EXPECT_EQ(reply.headers.rfind("HTTP/1.1 200", 0), 0u) << reply.headers;
    EXPECT_NE(reply.headers.find("X-Reply: yes"), std::string::npos);
    EXPECT_EQ(reply.tag, "17");
    EXPECT_EQ(reply.requestId, id);
}

TEST_F(HttpClientTest, SendsBodiesWithPostAndWithGet)
{
    // Eight bytes: the six of "a=1&b=", a zero byte and 0xff. The length is given because the
    // literal would otherwise end at the zero.
    const std::string binary("a=1&b=\0\xff", 8);
    send(url("/echo"), HttpRequest::Type::POST, binary, "post");
    send(url("/echo"), HttpRequest::Type::GET, "q=1", "get");
    send(url("/echo"), HttpRequest::Type::POST, {}, "empty post");
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_EQ(replies[0].tag, "post") << "replies come in the order sent";
    EXPECT_EQ(replies[0].body, "POST|abc|8|" + binary);
    // The length of "q=1" was announced, but the body part stays empty because the server does not
    // read it.
    EXPECT_EQ(replies[1].body, "GET|abc|3|");
    // An empty POST still announces its length as 0, where a GET without a body announces none.
    EXPECT_EQ(replies[2].body, "POST|abc|0|");
}

TEST_F(HttpClientTest, ANotFoundStatusIsACompletedTransfer)
{
    send(url("/nothing-here"));
    ASSERT_TRUE(waitForReplies(1));
    // Success means that the exchange completed; the status code carries the server's own verdict.
    EXPECT_TRUE(replies[0].succeed);
    EXPECT_EQ(replies[0].code, 404);
    EXPECT_EQ(replies[0].error, "");
}

TEST_F(HttpClientTest, ARefusedConnectionFailsWithCurlsErrorText)
{
    // A port held bound but never listening: connections to it are refused, and no other test's
    // server can take it meanwhile (a port closed at once could be reused by a parallel test).
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so the port asked for is 0 and the system chooses one; getsockname then
    // tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    send("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", HttpRequest::Type::GET, {}, "refused");
    // The socket stays bound until the reply is in. The result is asserted only after the close,
    // so a missing reply does not leave the port held.
    const bool replied = waitForReplies(1);
    ::close(probe);
    ASSERT_TRUE(replied);
    EXPECT_FALSE(replies[0].succeed);
    // No response ever arrived, so there is no status code to report.
    EXPECT_EQ(replies[0].code, 0);
    EXPECT_FALSE(replies[0].error.empty());
    EXPECT_EQ(replies[0].tag, "refused");
}

TEST_F(HttpClientTest, TheReadTimeOutAppliesToEveryLaterRequest)
{
    HttpClient::instance().setTimeoutForConnect(2);
    HttpClient::instance().setTimeoutForRead(1);
    send(url("/slow"), HttpRequest::Type::GET, {}, "first");
    // A second request shows that the setting lasts and is not used up by the first.
    send(url("/slow"), HttpRequest::Type::GET, {}, "second");
    // The limit leaves ample room for two read time-outs of 1 s each, even one after the other.
    ASSERT_TRUE(waitForReplies(2, 30s));
    EXPECT_EQ(slowAnswered, 0) << "both gave up while the server still held them";
    for (const Reply& reply : replies) {
        SCOPED_TRACE(reply.tag);
        EXPECT_FALSE(reply.succeed);
        EXPECT_NE(reply.error.find("timed out"), std::string::npos) << reply.error;
    }
    EXPECT_EQ(HttpClient::instance().getTimeoutForRead(), 1);
    EXPECT_EQ(HttpClient::instance().getTimeoutForConnect(), 2);
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched)
{
    const support::TempFolder folder;
    // The file exists and is readable, so the failure can only come from refusing this kind of
    // address.
    send("file://" + folder.write("local.txt", "on this machine only"), HttpRequest::Type::GET, {}, "file");
    send("not a url at all", HttpRequest::Type::GET, {}, "junk");
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_FALSE(replies[0].succeed);
    EXPECT_EQ(replies[0].body, "");
    EXPECT_FALSE(replies[0].error.empty());
    EXPECT_FALSE(replies[1].succeed);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsWithoutCallingBack)
{
    send(url("/slow"), HttpRequest::Type::GET, {}, "in flight");
    // The held transfer keeps the client busy, so this request is still waiting when the client is
    // destroyed.
    send(url("/echo"), HttpRequest::Type::GET, {}, "queued");
    // Waits until the server has the request in hand; destroying earlier could miss the case of a
    // transfer in flight.
    ASSERT_TRUE(waitFor([this] { return slowEntered == 1; }));
    HttpClient::destroyInstance();
    EXPECT_EQ(slowAnswered, 0) << "the transfer in flight was aborted, not waited for";
    // Anything posted during the shutdown would run here and show up in replies.
    engine::MainThreadQueue::shared().drain();
    EXPECT_TRUE(replies.empty());

    // A new client works as the first did.
    send(url("/echo"), HttpRequest::Type::GET, {}, "after");
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(replies[0].tag, "after");
}

TEST_F(HttpClientTest, RepliesPostedBeforeTheClientWentAwayAreDropped)
{
    send(url("/echo"), HttpRequest::Type::GET, {}, "posted");
    // Waiting without draining leaves the finished reply in the queue, which is the moment this
    // test needs.
    ASSERT_TRUE(waitFor([] { return engine::MainThreadQueue::shared().pending() > 0; }));
    HttpClient::destroyInstance();
    // The queued entry outlived its client, and running it now must not reach the callback.
    engine::MainThreadQueue::shared().drain();
    EXPECT_TRUE(replies.empty());
}

} // namespace
