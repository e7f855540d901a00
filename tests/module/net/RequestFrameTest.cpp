// The request frame: message ids, the order of the handlers, error objects and what counts as a reply.

#include "tests/support/PlayerDataFixture.h"

#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "server/ErrorCodes.h"
#include "server/ServerSettings.h"

#include <fstream>
#include <sstream>

namespace {

// Sends telegrams through the real client and answers them by hand at the fake server, by the
// index of the request. The handlers of a telegram append a short text to `calls`, so a test
// compares both which handlers ran and in what order. Requests are counted from `first`, so `first
// + 1` is the second one a test sends.
class RequestFrame : public NewPlayerTest {
protected:
    void SetUp() override
    {
        NewPlayerTest::SetUp();
        engine::FileUtils::instance().setSearchPaths({ZH_SOURCE_DIR "/assets/values"});
        client().initNet();
        // Taken after initNet, so that requests sent during set-up do not shift the indexes the
        // tests use.
        first = server->count();
    }
    static NetDataMgr& client() { return *NetDataMgr::getInstance(); }

    /// A telegram of the path whose handlers append their names to `calls`.
    std::shared_ptr<NetDataTelegram> telegram(const std::string& path, bool withFailureHandler = true)
    {
        auto sent = std::make_shared<NetDataTelegram>();
        sent->path = path;
        sent->body = json11::Json::object{};
        sent->onSucceed = [this](const json11::Json&, const auto&) { calls.push_back("succeed"); };
        if (withFailureHandler) {
            sent->onFail = [this](const ErrorNetMsg& e, const auto&) {
                calls.push_back("fail " + std::to_string(e.kind));
                // With true returned here the completion handler still runs, as the "fail 1",
                // "complete 1 ..." pairs below expect.
                return true;
            };
        }
        sent->onComplete = [this](const ErrorNetMsg& e) {
            // Kind, code and message parted by spaces: a success has no message and reads
            // "complete 0 0 ", with the space at its end.
            calls.push_back("complete " + std::to_string(e.kind) + " " + std::to_string(e.code) + " " + e.message);
        };
        return sent;
    }

    std::size_t first = 0;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(RequestFrame, MessageIdsRiseAndRepliesFindTheirOwnTelegram)
{
    auto a = telegram("product/buy");
    auto b = telegram("product/buy");
    EXPECT_EQ(b->mid, a->mid + 1);
    const int before = b->mid;
    b->updeteMid();
    // b held the newest id, so a renewed id is again the next one up.
    EXPECT_EQ(b->mid, before + 1);
    client().sendHttpPostTelegram(a);
    client().sendHttpPostTelegram(b);
    ASSERT_EQ(server->count(), first + 2);
    // The second request is answered first. Its failure must come before the other's success in
    // `calls`, which shows that replies are matched to their telegram and not to the order of
    // sending. The reply holds only the code 1004, so the message text is supplied on the client's
    // side.
    server->reply(first + 1, R"({"error":{"code":"1004"}})");
    server->reply(first, "{}");
    EXPECT_EQ(calls, (std::vector<std::string>{"fail 1", "complete 1 1004 Not enough plutonium.", "succeed", "complete 0 0 "}));
}

// An error object of any of these shapes is a failure of kind 1, even an empty one; only the code
// and the message vary. "1004x" gives the code 1004 but no message, while a leading space or a
// minus sign leaves the code 0.
TEST_F(RequestFrame, TheErrorCodeIsTheLeadingDigitsOfItsText)
{
    const struct {
        const char* error;
        const char* completion;
    } cases[] = {
        {R"({"code":1004})", "complete 1 0 "}, // a number, not a text: no code and no text
        {R"({"code":"1004x"})", "complete 1 1004 "},
        {R"({"code":" 1004"})", "complete 1 0 "},
        {R"({"code":"-5"})", "complete 1 0 "},
        {R"({})", "complete 1 0 "},
    };
    // Moves on by one for each case, which holds as long as a failed request sends nothing further
    // by itself.
    std::size_t at = first;
    for (const auto& c : cases) {
        calls.clear();
        client().sendHttpPostTelegram(telegram("product/buy"));
        server->reply(at++, std::string(R"({"error":)") + c.error + "}");
        EXPECT_EQ(calls, (std::vector<std::string>{"fail 1", c.completion})) << c.error;
    }
}

TEST_F(RequestFrame, ABadStatusRunsTheFailureHandlerFirstAndAReplyThatIsNoObjectFails)
{
    client().sendHttpPostTelegram(telegram("notice/fetch"));
    server->status(first, 500);
    client().sendHttpPostTelegram(telegram("notice/fetch"));
    server->reply(first + 1, "[1,2]");
    // Two calls for each request, the failure handler and then the completion.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "fail 3");
    // Only the first 15 characters, "complete 3 500 ", are compared, so the wording of the message
    // is left open.
    EXPECT_EQ(calls[1].substr(0, 15), "complete 3 500 ");
    EXPECT_EQ(calls[2], "fail 2");
    // Without a failure handler the request is fire-and-forget: nobody is told, and it is no longer pending.
    calls.clear();
    auto unhandled = telegram("notice/fetch", false);
    client().sendHttpPostTelegram(unhandled);
    server->status(first + 2, 500);
    EXPECT_TRUE(calls.empty());
    for (const auto& pending : client().pendingTelegrams())
        EXPECT_NE(pending->mid, unhandled->mid);
}

TEST_F(RequestFrame, AHandlerThatSendsAgainLeavesOnlyItsOwnTelegramRemoved)
{
    // Requests from set-up may still be waiting, so the test compares against this number and not
    // against zero.
    const std::size_t pending = client().pendingTelegrams().size();
    auto outer = telegram("sysTime");
    // The new telegram joins the pending list while the outer one's reply is still being handled,
    // so removing the outer one must not rely on its being the last entry.
    outer->onSucceed = [this](const json11::Json&, const auto&) { client().sendHttpPostTelegram(telegram("sysTime")); };
    client().sendHttpPostTelegram(outer);
    server->reply(first, "{}");
    ASSERT_EQ(client().pendingTelegrams().size(), pending + 1);
    EXPECT_NE(client().pendingTelegrams().back()->mid, outer->mid);
}

TEST_F(RequestFrame, AGoodReplySavesTheMirrorAndAnErrorDoesNot)
{
    const std::string mirrorFile = file("savePlayerData.json");
    // With no file there at the start, the file's presence alone tells whether a reply saved the
    // mirror.
    std::remove(mirrorFile.c_str());
    client().titanHades();
    server->reply(first, R"({"error":{"code":"1002"}})");
    EXPECT_FALSE(std::ifstream(mirrorFile).good());
    client().titanHades();
    server->reply(first + 1, R"({"jewel_nums":0})");
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 0);
    std::ifstream saved(mirrorFile);
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find(R"("jewel_nums":0)"), std::string::npos);
}

TEST_F(RequestFrame, TheGrantAlphabetAndTheSessionCodeAreTheServers)
{
    // Checked when the test is compiled: if the client's and the server's codes drift apart, the
    // build stops.
    static_assert(NetDataMgr::kSessionEndedCode == server::errors::kBadSession);
    EXPECT_EQ(client().grantAlphabet(), server::kDefaultGrantAlphabet);
    // An alphabet of five characters is refused and the one in use stays.
    client().setGrantAlphabet("short");
    EXPECT_EQ(client().grantAlphabet(), server::kDefaultGrantAlphabet);
}
