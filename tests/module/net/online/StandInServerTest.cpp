// The online services against the real stand-in server on a free loopback port: activities listed at login
// and finished once, the ad-limit document, and a score posted with the right hash and with a wrong one.

#include "LoopbackServer.h"
#include "OnlineFixture.h"

#include "module/data/GameDataRecords.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameCenterHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/QVStorageCloud.h"
#include "module/net/ServiceSettings.h"
#include "module/util/DebugVariables.h"
#include "tests/support/ServerProcess.h"

#include <openssl/sha.h>

#include <cstdio>

namespace {

// Passed to the server process at its start and to the keeper in the tests. A post is accepted
// when both sides hash with the same salt.
const char* const kSalt = "k3y-of-the-stand-in-score-server!";

// Gives 64 lowercase digits for the 32 bytes of the digest. The format keeps leading zeros, so a
// byte of 10 becomes "0a", and the buffer holds two digits and the closing zero.
std::string sha256Hex(const std::string& text)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    char byte[3];
    for (const unsigned char value : digest) {
        std::snprintf(byte, sizeof byte, "%02x", value);
        hex += byte;
    }
    return hex;
}

// Starts the real server as a separate process with its own database folder and points the
// client's singletons at it. Each test then makes real requests and drains the main thread until
// the answer has come. As the port differs from run to run, each address is built from the base
// URL of `stand`.
class StandInServer : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // The server and sender of the base fixture are put aside, so that requests travel to the
        // process started below.
        server.reset();
        NetDataMgr::getInstance()->setSender(nullptr);
        stand = std::make_unique<support::ServerProcess>(
            database.database(), std::vector<std::string>{"--settings", ZH_SOURCE_DIR "/assets/values", "--score-salt", kSalt});
        ASSERT_GT(stand->port(), 0);
        NetDataMgr::getInstance()->setBaseUrl(stand->baseUrl());
        // User data and activities live in singletons that outlast a test. Clearing them makes the
        // login below a first one, and lets the built-in activities join its first load again.
        QVStorageCloud::sharedUtil()->userInfo = QVStorageCloud::userData{};
        GameDataNew::sharedData()->forgetBuiltInActivities();
    }
    void TearDown() override
    {
        // The client goes before the process, so no transfer is left waiting on a server that has
        // ended. The addresses cleared below carry its port and would be useless to the next test.
        engine::HttpClient::destroyInstance();
        stand.reset();
        DebugVariables::sharedVariables()->gamesServiceOff = true;
        GameCenterHelper::setGamesServiceHost({});
        GameCenterHelper::setScoreServer({});
        FyberHelper::setSettingsAddress("");
        OnlineTest::TearDown();
    }
    /// Runs a request and waits for its completion; answers its error kind.
    int request(const std::function<void(NetDataMgr::Completion)>& send)
    {
        std::optional<int> kind;
        send([&kind](const ErrorNetMsg& outcome) { kind = outcome.kind; });
        EXPECT_TRUE(drainUntil([&] { return kind.has_value(); }));
        return kind.value_or(-1);
    }
    // The address, salt and host are set before create(), because the new keeper starts its health
    // check straight away. They are shared settings, so a second call replaces the salt of the
    // first; the keeper made here starts with no failed post.
    std::shared_ptr<GameCenterHelper> scoreKeeper(const std::string& salt)
    {
        GameCenterHelper::setScoreServer({stand->baseUrl() + "score", salt});
        GameCenterHelper::setGamesServiceHost({[] { return true; }, [] { return std::string("hunter-1"); }, sha256Hex,
                                               [](const std::string&, int) {}, nullptr, nullptr});
        DebugVariables::sharedVariables()->gamesServiceOff = false;
        auto helper = GameCenterHelper::create();
        EXPECT_TRUE(drainUntil([&] { return helper->serverChecked(); }));
        EXPECT_TRUE(helper->serverReachable());
        return helper;
    }

    support::DatabaseFolder database;
    std::unique_ptr<support::ServerProcess> stand;
};

} // namespace

TEST_F(StandInServer, ActivitiesComeWithTheLoginAndAnEventIsPaidOnce)
{
    ASSERT_EQ(request([](auto done) { NetDataMgr::getInstance()->newSession(done); }), 0);
    const auto mirror = GameDataNew::sharedData();
    const auto growth = mirror->findActidataFroid(21);
    ASSERT_TRUE(growth);
    // Its first level goal, then a share event for each of its twelve words.
    ASSERT_EQ(growth->events.size(), 13u);
    EXPECT_EQ(growth->events[0]->id, "event21001");
    EXPECT_EQ(growth->events[12]->id, "event21014");
    EXPECT_EQ(growth->events[0]->standard, 5);
    EXPECT_TRUE(mirror->findActidataFroid(9998)) << "the built-in activities join the first load";
    // Taken after the login, which loads the balance, so that the differences below come from the
    // event alone.
    const int32_t balance = mirror->currentPremiumCurrencyAmount();
    const int32_t coins = data->currentCashAmount();

    ASSERT_EQ(request([](auto done) { NetDataMgr::getInstance()->eventFinish("event21001", 21, false, done); }), 0);
    // The 5 is the `standard` read from the event above. This amount and the 50 coins are kept in
    // different places, so each is checked after both claims.
    EXPECT_EQ(mirror->currentPremiumCurrencyAmount(), balance + 5);
    EXPECT_EQ(data->currentCashAmount() - coins, 50) << "the coin award is paid on the device";
    EXPECT_TRUE(mirror->activityEveentIsOk("event21001"));
    EXPECT_EQ(growth->events[0]->id, "event21002") << "the follow-up took its place";

    // The repeated claim ends with error kind 1, and neither the premium balance nor the coins
    // move.
    EXPECT_EQ(request([](auto done) { NetDataMgr::getInstance()->eventFinish("event21001", 21, false, done); }), 1);
    EXPECT_EQ(mirror->currentPremiumCurrencyAmount(), balance + 5);
    EXPECT_EQ(data->currentCashAmount() - coins, 50) << "a second claim grants nothing";
}

TEST_F(StandInServer, TheAdLimitDocumentOfTheServerReplacesEveryDefault)
{
    // Set before create(), since the helper requests its settings while it is being created.
    FyberHelper::setSettingsAddress(stand->baseUrl() + "quenvari/ad_limits_ios.txt");
    const auto helper = FyberHelper::create();
    ASSERT_TRUE(drainUntil([&] { return !helper->pendingSettingsRequest(); }));
    std::string error;
    const json11::Json document =
        json11::Json::parse(engine::FileUtils::instance().getStringFromFile("ad_limits_ios.txt"), error);
    ASSERT_TRUE(document.is_object()) << error;
    engine::ValueMap asRead;
    for (const auto& [key, value] : document.object_items()) {
        // A value that is not a number would be turned into 0 by int_value(), so it has to stop
        // the test here.
        ASSERT_TRUE(value.is_number()) << key;
        asRead[key] = engine::Value(value.int_value());
    }
    // Every key of the document is a setting the gate takes.
    auto check = FyberHelper::create();
    // -1 is put in first, so the value found later can have come from the document alone. This
    // second helper is fed directly, without waiting for a download.
    check->limitPerDayMap = -1;
    check->handleSettingsWithDictionary(asRead);
    EXPECT_EQ(helper->NormalStageAdFrequency, document["NormalStageAdFrequency"].int_value());
    EXPECT_EQ(helper->BossStageWeaponLimit, document["BossStageWeaponLimit"].int_value());
    EXPECT_EQ(helper->RandomZombie5Limit, document["RandomZombie5Limit"].int_value());
    EXPECT_EQ(helper->idPromotion, document["idPromotion"].int_value());
    EXPECT_EQ(check->limitPerDayMap, document["limitPerDayMap"].int_value());
    // Adding a key to the document or removing one has to be matched here.
    EXPECT_EQ(document.object_items().size(), 37u);
}

TEST_F(StandInServer, AScoreWithTheRightHashIsRankedAndOneWithAWrongSaltRefused)
{
    // Below level 6 the raise would do nothing, and no post would be there to judge.
    data->setPlayerLevel(6);
    const auto helper = scoreKeeper(kSalt);
    helper->increaseCurrentScore(40);
    ASSERT_TRUE(drainUntil([&] { return !helper->pendingSubmission(); }));
    EXPECT_FALSE(helper->submissionFailed());
    // The first score in a new database is rank 1 of 1.
    EXPECT_EQ(data->getCompetitionInfo()->rankValues[0], 1);
    EXPECT_EQ(data->getCompetitionInfo()->rankValues[1], 1);

    // A second keeper is needed because the salt is set before creation. It hashes the same kind
    // of text with another salt, so the server works out a different hash and refuses the post.
    const auto forger = scoreKeeper("not-the-salt-the-server-knows-00");
    forger->increaseCurrentScore(1000);
    ASSERT_TRUE(drainUntil([&] { return !forger->pendingSubmission(); }));
    EXPECT_TRUE(forger->submissionFailed());
    EXPECT_EQ(data->getCompetitionInfo()->rankValues[1], 1) << "the forged score was not ranked";
    EXPECT_FALSE(logged(kSalt));
}

TEST_F(StandInServer, TheGamesBuiltInSaltIsTheOneTheServerStartsWith)
{
    // The first process has to end before another one opens the same database folder.
    stand.reset();
    // Without "--score-salt" the server falls back to its own default, which is what this test
    // compares with the game's constant. NetDataMgr still points at the old port, but
    // scoreKeeper() takes its address from the new `stand`.
    stand = std::make_unique<support::ServerProcess>(database.database(), std::vector<std::string>{});
    ASSERT_GT(stand->port(), 0);
    data->setPlayerLevel(6);
    const auto helper = scoreKeeper(service_settings::kScoreSalt);
    helper->increaseCurrentScore(7);
    ASSERT_TRUE(drainUntil([&] { return !helper->pendingSubmission(); }));
    EXPECT_FALSE(helper->submissionFailed()) << "the default salts of the two sides agree";
    EXPECT_FALSE(logged(service_settings::kScoreSalt));
}
