// Small HTTP requests: results announced by number, JSON replies read at their top level, failures.

#include "LoopbackServer.h"
#include "OnlineFixture.h"

#include "engine/events/EventCustom.h"
#include "module/net/ConnectionHandler.h"
#include "module/util/QVUtils.h"

#include <map>
#include <mutex>

namespace {

// Requests go to a real HTTP server on the loopback address, and their results come back as
// events. The listener files a copy of each result under its connection id, and waitFor drains the
// main-thread queue until that id turns up, so a test sends, waits, then looks at the result.
// Reply bodies are added by the test while server threads read them, hence the mutex around that
// list.
class ConnectionHandlerTest : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        server.routes().Get(R"(/json/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on a thread of the server, while query() may be adding a body and
            // moving the strings in memory.
            std::lock_guard<std::mutex> lock(bodiesMutex);
            response.set_content(bodies.at(std::stoul(request.matches[1].str())), "application/json");
        });
        // The test server does not read GET bodies, so the announced length stands in for them.
        server.routes().Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(R"({"length":")" + request.get_header_value("Content-Length") + R"(","type":")"
                                     + request.get_header_value("Content-Type") + R"("})",
                                 "application/json");
        });
        server.routes().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(R"({"body":")" + request.body + R"(","type":")" + request.get_header_value("Content-Type") + R"("})",
                                 "application/json");
        });
        server.routes().Get("/fail", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content(R"({"rank":1})", "application/json");
        });
        // A good object under the status the path names.
        server.routes().Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1].str());
            response.set_content(R"({"rank":1})", "application/json");
        });
        // All routes are in place before the server begins to answer. A failure here keeps the
        // test body from running.
        ASSERT_TRUE(server.start());
        listener = QVUtils::addCustomEventListenerCallWithEventCustom(kConnectionRequestFinished, [this](engine::EventCustom* event) {
            const auto* result = static_cast<const ConnectionResult*>(event->getUserData());
            // A copy is kept because the handler drops the result after announcing it, and the
            // tests read the values later.
            finished[result->connectionId] = *result;
            // The result is still pending while its listeners run.
            stillPending[result->connectionId] = ConnectionHandler::sharedHandler()->connectionResultWithConnection(result->connectionId) != nullptr;
        });
    }
    void TearDown() override
    {
        // The listener goes first, so an event arriving during the shutdown no longer writes into
        // the maps of this test.
        listener.reset();
        server.stop();
        OnlineTest::TearDown();
    }
    ConnectionResultPtr get(const std::string& path, bool json = true, const std::string& data = "")
    {
        return ConnectionHandler::sharedHandler()->sendRequestToAddress(server.url(path), false, data, 15, json);
    }
    bool waitFor(const ConnectionResultPtr& result)
    {
        // Gives up with false after the five seconds of drainUntil, so callers assert on it before
        // using finished.at().
        return drainUntil([&] { return finished.count(result->connectionId) > 0; });
    }
    /// A path whose reply is the text.
    std::string query(const std::string& body)
    {
        std::lock_guard<std::mutex> lock(bodiesMutex);
        bodies.push_back(body);
        // The number in the path is the index of the body just added: the first query of a test is
        // "/json/0". Bodies are not removed, so a path stays valid for the whole test.
        return "/json/" + std::to_string(bodies.size() - 1);
    }

    LoopbackServer server;
    CustomListenerHandle listener;
    std::map<uint32_t, ConnectionResult> finished;
    std::map<uint32_t, bool> stillPending;
    std::mutex bodiesMutex;
    std::vector<std::string> bodies;
};

} // namespace

TEST_F(ConnectionHandlerTest, OnlyIntegersAndTextsOfTheTopLevelAreKept)
{
    // Seven entries but six names, as "i" comes twice. The fraction, the boolean, the nested
    // object and 5000000000, which is beyond 32 bits, keep their names but hold null.
    const auto result = get(query(R"({"i":5,"s":"text","f":1.5,"b":true,"big":5000000000,"o":{"x":1},"i":6})"));
    ASSERT_TRUE(waitFor(result));
    EXPECT_FALSE(result->failed);
    const engine::ValueMap& values = result->values;
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values.at("i"), engine::Value(6)) << "a repeated name keeps its last value";
    EXPECT_EQ(values.at("s"), engine::Value("text"));
    for (const char* empty : {"f", "b", "big", "o"})
        EXPECT_TRUE(values.at(empty).isNull()) << empty;
    // The result can still be looked up by id while listeners run and is gone once they are done.
    EXPECT_TRUE(stillPending.at(result->connectionId));
    EXPECT_FALSE(ConnectionHandler::sharedHandler()->connectionResultWithConnection(result->connectionId));
}

TEST_F(ConnectionHandlerTest, RepliesThatAreNoObjectOrAnErrorStatusFail)
{
    // An empty object counts as a failure although it is valid JSON. "/fail" and the status paths
    // send a good object, so there the status alone makes the request fail, and the values must
    // stay empty. "/missing" has no route.
    for (const std::string& path : {query("[]"), query("not json"), query("{}"), std::string("/fail"), std::string("/missing"),
                                    std::string("/status/300"), std::string("/status/302"), std::string("/status/399"),
                                    std::string("/status/400")}) {
        const auto result = get(path);
        ASSERT_TRUE(waitFor(result)) << path;
        EXPECT_TRUE(result->failed) << path;
        EXPECT_TRUE(result->values.empty()) << path;
    }
    // The edges of the good range.
    for (const std::string& path : {std::string("/status/200"), std::string("/status/201"), std::string("/status/299")}) {
        const auto result = get(path);
        ASSERT_TRUE(waitFor(result)) << path;
        EXPECT_FALSE(result->failed) << path;
        EXPECT_EQ(result->values.size(), 1u) << path;
    }
}

TEST_F(ConnectionHandlerTest, RequestsWithoutJsonSucceedOnlyWhenTheServerAnswered)
{
    // The reply is JSON, but since none was asked for it is not parsed and the values stay empty.
    const auto answered = get("/echo", false);
    ASSERT_TRUE(waitFor(answered));
    EXPECT_FALSE(answered->failed);
    EXPECT_TRUE(answered->values.empty());

    // With the port closed the connection is refused. Stopping again in TearDown does nothing,
    // because the thread has already been joined.
    server.stop();
    const auto refused = get("/echo", false);
    ASSERT_TRUE(waitFor(refused));
    EXPECT_TRUE(refused->failed);
}

TEST_F(ConnectionHandlerTest, BodiesAndHeadersFollowTheMethod)
{
    // The data must arrive unchanged and be labelled as a form, even though the reply is read as
    // JSON.
    const auto posted = ConnectionHandler::sharedHandler()->sendRequestToAddress(server.url("/echo"), true, "a=1&b=2", 15, true);
    ASSERT_TRUE(waitFor(posted));
    EXPECT_EQ(posted->values.at("body"), engine::Value("a=1&b=2"));
    EXPECT_EQ(posted->values.at("type"), engine::Value("application/x-www-form-urlencoded"));

    const auto got = get("/echo", true, "check=1");
    ASSERT_TRUE(waitFor(got));
    // "check=1" has 7 characters, which is the length the server reports back.
    EXPECT_EQ(got->values.at("length"), engine::Value("7")) << "a GET carries its data as the body";
}

TEST_F(ConnectionHandlerTest, TwoRequestsInFlightFinishEachOnItsOwn)
{
    // The handler is shared by the run: an earlier case's request may still be in flight.
    const auto handler = ConnectionHandler::sharedHandler();
    const std::size_t before = handler->pendingResults().size();
    const auto first = get(query(R"({"n":1})"));
    const auto second = get(query(R"({"n":2})"));
    EXPECT_NE(first->connectionId, second->connectionId);
    // Counted before the first wait, which would drain the queue and let a finished result leave
    // the pending ones.
    EXPECT_EQ(handler->pendingResults().size(), before + 2);
    ASSERT_TRUE(waitFor(first));
    ASSERT_TRUE(waitFor(second));
    // The two may finish in either order; what counts is that the reply with 1 belongs to the
    // first id and the reply with 2 to the second.
    EXPECT_EQ(finished.at(first->connectionId).values.at("n"), engine::Value(1));
    EXPECT_EQ(finished.at(second->connectionId).values.at("n"), engine::Value(2));
    EXPECT_FALSE(handler->connectionResultWithConnection(first->connectionId));
    EXPECT_FALSE(handler->connectionResultWithConnection(second->connectionId));
}

TEST_F(ConnectionHandlerTest, ParsingIsBoundedAndNeverThrows)
{
    // Nesting this deep must end in an empty map, not in an exhausted stack.
    EXPECT_TRUE(ConnectionHandler::parseJSON(std::string(100000, '[')).empty());
    EXPECT_TRUE(ConnectionHandler::parseJSON("").empty());
    // The lowest 32-bit value is still kept as an integer.
    EXPECT_EQ(ConnectionHandler::parseJSON(R"({"a":-2147483648})").at("a"), engine::Value(INT32_MIN));
    // A completion of a number no longer pending changes nothing.
    ConnectionHandler::sharedHandler()->handleValuesFromJSON({{"x", engine::Value(1)}}, 987654);
    ConnectionHandler::sharedHandler()->cleanUpConnectionAndShowError(true, 987654);
    // No request was sent in this test, so an entry here would mean that an unknown number had
    // been announced.
    EXPECT_TRUE(finished.empty());
}
