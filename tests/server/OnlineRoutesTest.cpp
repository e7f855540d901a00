// Activities, the ad-limit document and the score server of the stand-in server.

#include "tests/server/ServerTestSupport.h"

#include "server/Secrets.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cctype>

namespace {

const char* const kSalt = "0123456789abcdefghijklmnopqrstuv";

/// The digest in upper case: the server takes either case.
std::string sha256Hex(const std::string& text)
{
    std::string hex = server::digestOf(text);
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return hex;
}

class OnlineRoutes : public ServerTest {
protected:
    void SetUp() override
    {
        server::ServerSettings settings;
        settings.scoreSalt = kSalt;
        settings.settingsFolder = ZH_SOURCE_DIR "/assets/values";
        open(settings);
    }
    rapidjson::Document finish(const std::string& eventId, bool ad = false)
    {
        return ask("eventv2/finish", withSession("\"eventId\":\"" + eventId + "\",\"ad\":" + (ad ? "true" : "false")
                                                 + ",\"platform\":\"\",\"version\":\"1.5.0\""));
    }
    /// The ids of the open events of an activity in a list.
    static std::vector<std::string> openEvents(const rapidjson::Value& reply, const char* activityId)
    {
        std::vector<std::string> ids;
        for (const auto& activity : reply["eventCategoryForClientList"].GetArray()) {
            if (std::string(activity["id"].GetString()) != activityId)
                continue;
            for (const auto& event : activity["events"].GetArray())
                ids.emplace_back(event["id"].GetString());
        }
        return ids;
    }
    server::PlainReply post(const std::string& player, const std::string& score, const std::string& nonce, const std::string& hash)
    {
        return game->handlePlain({"POST", "/score/leaderboard", {{"player", player}, {"score", score}, {"nonce", nonce}, {"hash", hash}}});
    }
    static std::string signedHash(const std::string& player, const std::string& score, const std::string& nonce)
    {
        return sha256Hex(player + "&" + score + "&" + nonce + "&" + kSalt);
    }
};

} // namespace

TEST_F(OnlineRoutes, AnEventPaysItsPremiumOnceAndOpensItsFollowUp)
{
    // Activity 21: its first level goal and its twelve share events, one a word.
    std::vector<std::string> shareEvents;
    for (int event = 21003; event <= 21014; ++event)
        shareEvents.push_back("event" + std::to_string(event));
    const auto withShares = [&](const std::string& goal) {
        std::vector<std::string> open{goal};
        open.insert(open.end(), shareEvents.begin(), shareEvents.end());
        return open;
    };
    const rapidjson::Document session = login();
    EXPECT_EQ(openEvents(session, "21"), withShares("event21001")) << "the login reply lists the activities";

    const rapidjson::Document first = finish("event21001");
    EXPECT_EQ(number(first, "jewel_nums"), 105);
    ASSERT_TRUE(first["postEvent"].IsObject());
    EXPECT_STREQ(first["postEvent"]["id"].GetString(), "event21002");
    EXPECT_STREQ(first["postEvent"]["preEventId"].GetString(), "event21001");
    ASSERT_TRUE(first["postEvent"]["award"].IsString()) << "awards travel as JSON text";
    EXPECT_TRUE(server::parseJson(first["postEvent"]["award"].GetString())->IsArray());

    EXPECT_EQ(errorCode(finish("event21001")), "1011") << "a second claim pays nothing";
    EXPECT_EQ(number(ask("titan/hades", withSession()), "jewel_nums"), 105);
    EXPECT_EQ(openEvents(ask("eventv2/list", withSession("\"platform\":\"\",\"version\":\"1.5.0\"")), "21"),
              withShares("event21002"));

    const rapidjson::Document again = login(access);
    bool listed = false;
    for (const auto& event : again["accountInfoResponse"]["eventFinishedForClientList"].GetArray())
        listed = listed || std::string(event["event_id"].GetString()) == "event21001";
    EXPECT_TRUE(listed);
}

TEST_F(OnlineRoutes, EventsOutOfOrderOrUnknownAreRefused)
{
    login();
    EXPECT_EQ(errorCode(finish("event21002")), "1010");
    EXPECT_EQ(errorCode(finish("event-nobody-knows")), "1010");
    EXPECT_EQ(errorCode(ask("eventv2/finish", withSession("\"eventId\":\"event21001\",\"ad\":\"yes\",\"platform\":\"\",\"version\":\"1\""))),
              "1001");
    EXPECT_EQ(errorCode(ask("eventv2/finish", "{\"eventId\":\"event21001\",\"ad\":false,\"platform\":\"\",\"version\":\"1\"}")), "1002");
}

TEST_F(OnlineRoutes, AVideoDoublesASmallPremiumAward)
{
    login();
    EXPECT_EQ(number(finish("event95001", true), "jewel_nums"), 120);
    const rapidjson::Document plain = finish("event10001", false);
    EXPECT_EQ(number(plain, "jewel_nums"), 140);
    EXPECT_TRUE(plain["postEvent"].IsNull());
}

TEST_F(OnlineRoutes, AVideoDoublesAnEventsPremiumOnlyWhereTheClientOffersOne)
{
    struct Case {
        const char* id;
        const char* awards;
        bool asText; // the client's file writes "award" as JSON text
        bool ad;
        int64_t paid;
    };
    const Case cases[] = {
        {"event7001", R"([{"type":5,"num":49}])", true, true, 98},
        {"event7002", R"({"type":5,"num":50})", true, true, 50},
        {"event7003", R"([{"type":5,"num":10},{"type":5,"num":50}])", true, true, 60},
        {"event7004", R"([{"type":5,"num":49},{"type":4,"subType":2,"num":100}])", true, true, 98},
        {"event7005", R"([{"type":5,"num":49}])", true, false, 49},
        {"event7006", R"([{"type":5,"num":50}])", true, false, 50},
        {"event7007", R"([{"type":5,"num":49}])", false, true, 98},
        {"event7008", R"({"type":5,"num":50})", false, true, 50},
        {"event7009", R"([{"type":4,"subType":2,"num":100}])", true, true, 0},
        {"event7010", R"([{"type":5,"num":"49"}])", true, true, 0},
        {"event7011", R"([{"type":5,"num":49})", true, true, 0}, // a text that is not JSON pays nothing
        // The other awards beside the premium: a video is doubled only where the client offers one.
        {"event7012", R"([{"type":5,"num":10},{"type":2,"num":3,"stringId":"eN"}])", true, true, 10},
        {"event7013", R"([{"type":5,"num":10},{"type":3,"stringId":"aC"}])", true, true, 10},
        {"event7014", R"([{"type":6,"subType":4,"num":1},{"type":5,"num":10}])", true, true, 10},
        {"event7015", R"([{"type":5,"num":10},{"type":0,"subType":5,"num":39999}])", true, true, 20},
        {"event7016", R"([{"type":5,"num":10},{"type":0,"subType":5,"num":40000}])", true, true, 10},
        {"event7017", R"([{"type":5,"num":10},{"type":1,"subType":0,"num":1}])", true, true, 20},
        {"event7018", R"([{"type":5,"num":10},{"type":1,"subType":1,"num":1}])", true, true, 10},
        {"event7019", R"([{"type":5,"num":10},{"type":1,"subType":5,"num":1}])", true, true, 10},
        {"event7020", R"([{"type":5,"num":10},{"type":1,"subType":6,"num":1}])", true, true, 20},
        {"event7021", R"([{"type":5,"num":10},{"type":1,"subType":7,"num":1}])", true, true, 20},
        {"event7022", R"([{"type":5,"num":10},{"type":1,"subType":8,"num":1}])", true, true, 10},
        {"event7023", R"([{"type":5,"num":10},{"type":1,"num":1}])", true, true, 10}, // no sub type reads -3
        {"event7024", R"([{"type":5,"num":10},{"type":1,"subType":-1,"num":1}])", true, true, 10},
        {"event7025", R"([{"type":5,"num":10},{"type":7,"num":1}])", true, true, 20},
        {"event7026", R"([{"type":5,"num":10},{"type":2,"num":3,"stringId":"eN"}])", true, false, 10},
        {"event7027", R"([{"type":5,"num":1}])", true, false, 1}, // the smallest premium is paid too
    };
    server::JsonObject activity;
    activity.set("id", "7");
    for (const char* key : {"cycle_type", "cycle_config", "name", "description"})
        activity.set(key, "");
    activity.ensureArray("events");
    for (const Case& c : cases) {
        server::JsonObject event;
        event.set("id", c.id);
        event.set("description", "");
        event.set("preEventId", "void");
        event.set("condition", R"({"type":6,"standard":1,"tex1":"","tex2":""})");
        if (c.asText)
            event.set("award", c.awards);
        else
            event.set("award", *server::parseJson(c.awards));
        activity.append("events", event);
    }
    server::JsonObject file;
    file.ensureArray("fixedActivity");
    file.append("fixedActivity", activity);
    support::TempFolder settingsFolder;
    settingsFolder.write("fixedActivity.json", file.dump());
    server::ServerSettings settings;
    settings.settingsFolder = settingsFolder.path();
    open(settings);
    login();

    int64_t balance = number(ask("titan/hades", withSession()), "jewel_nums");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const rapidjson::Document reply = finish(c.id, c.ad);
        ASSERT_EQ(errorCode(reply), "");
        EXPECT_EQ(number(reply, "jewel_nums") - balance, c.paid);
        balance = number(reply, "jewel_nums");
    }
}

TEST_F(OnlineRoutes, AScoreWithTheSaltedHashIsRankedAndATamperedOneRefused)
{
    const std::string nonce = "1709634600.000000";
    const server::PlainReply first = post("Googlea", "30", nonce, signedHash("Googlea", "30", nonce));
    EXPECT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.body, R"({"rank":1,"total":1})");
    const server::PlainReply second = post("Googleb", "50", nonce, signedHash("Googleb", "50", nonce));
    EXPECT_EQ(second.body, R"({"rank":1,"total":2})");
    const server::PlainReply lower = post("Googlea", "10", nonce, signedHash("Googlea", "10", nonce));
    EXPECT_EQ(lower.body, R"({"rank":2,"total":2})") << "the best score is kept";

    struct Case {
        std::string player, score, hash;
    };
    for (const Case& c : {Case{"Googlea", "99", signedHash("Googlea", "30", nonce)}, Case{"Googlec", "30", signedHash("Googlea", "30", nonce)},
                          Case{"Googlea", "30", "00"}, Case{"Googlea", "030", signedHash("Googlea", "030", nonce)},
                          Case{"Googlea", "-1", signedHash("Googlea", "-1", nonce)}, Case{"", "1", signedHash("", "1", nonce)}}) {
        const server::PlainReply reply = post(c.player, c.score, nonce, c.hash);
        EXPECT_EQ(reply.status, 403) << c.player << " " << c.score;
        EXPECT_NE(reply.body.find("1012"), std::string::npos);
    }
    EXPECT_EQ(post("Googlea", "30", nonce, signedHash("Googlea", "30", nonce)).body, R"({"rank":2,"total":2})")
        << "refusals changed nothing";
    EXPECT_EQ(game->handlePlain({"GET", "/score/version", {{"check", "1"}}}).status, 200);
}

TEST_F(OnlineRoutes, AScoresPlayerTakes128BytesAndItsNonce32)
{
    const struct {
        std::string player, nonce;
        int status;
    } cases[] = {
        {std::string(128, 'p'), "1.0", 200},
        {std::string(129, 'p'), "1.0", 403},
        {"Googlea", std::string(32, '1'), 200},
        {"Googlea", std::string(33, '1'), 403},
    };
    for (const auto& c : cases)
        EXPECT_EQ(post(c.player, "5", c.nonce, signedHash(c.player, "5", c.nonce)).status, c.status)
            << c.player.size() << "-byte player, " << c.nonce.size() << "-byte nonce";
    // A score is a 32-bit number written in ten digits at most.
    for (const auto& [score, status] : {std::pair{"2147483647", 200}, std::pair{"1000000000", 200}, std::pair{"2147483648", 403},
                                        std::pair{"10000000000", 403}})
        EXPECT_EQ(post("Googleb", score, "1.0", signedHash("Googleb", score, "1.0")).status, status) << score;
}

TEST_F(OnlineRoutes, WithoutASaltNoScoreIsTaken)
{
    server::ServerSettings settings;
    settings.scoreSalt.clear();
    open(settings);
    const std::string nonce = "1.000000";
    EXPECT_EQ(post("Googlea", "3", nonce, signedHash("Googlea", "3", nonce)).status, 403);
}

TEST_F(OnlineRoutes, TheAdLimitDocumentIsServedUpTo64KiBAndNotOneByteMore)
{
    for (const auto& [size, status] : {std::pair{std::size_t{64 * 1024}, 200}, std::pair{std::size_t{64 * 1024 + 1}, 404}}) {
        support::TempFolder folder;
        folder.write("ad_limits_ios.txt", std::string(size, ' '));
        server::ServerSettings settings;
        settings.settingsFolder = folder.path();
        open(settings);
        const server::PlainReply reply = game->handlePlain({"GET", "/quenvari/ad_limits_ios.txt", {}});
        EXPECT_EQ(reply.status, status) << size << " bytes";
        EXPECT_EQ(reply.body.size(), status == 200 ? size : reply.body.size()) << size << " bytes";
    }
}

TEST_F(OnlineRoutes, TheAdLimitDocumentComesFromTheSettingsFolder)
{
    const server::PlainReply document = game->handlePlain({"GET", "/quenvari/ad_limits_ios.txt", {}});
    EXPECT_EQ(document.status, 200);
    const auto parsed = server::parseJson(document.body);
    ASSERT_TRUE(parsed && parsed->IsObject());
    EXPECT_TRUE(parsed->HasMember("limitPerDayMap"));

    open();
    EXPECT_EQ(game->handlePlain({"GET", "/quenvari/ad_limits_ios.txt", {}}).status, 404);
    EXPECT_EQ(game->handlePlain({"GET", "/elsewhere", {}}).status, 404);
}
