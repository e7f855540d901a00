// The leaderboard score: raised from level 6, the score achievements, the health check and the post to
// the score server with its salted hash, and the rank it answers.

#include "LoopbackServer.h"
#include "OnlineFixture.h"

#include "module/data/GameDataRecords.h"
#include "module/net/GameCenterHelper.h"
#include "module/util/DebugVariables.h"
#include "module/util/SaveLoadWrapper.h"

#include <atomic>
#include <mutex>

namespace {

// Given to the score keeper, built into the expected hash and searched for in the log, so all
// three uses must share this one constant.
const char* const kSalt = "0123456789abcdefghijklmnopqrstuv";

// Runs a GameCenterHelper against a small HTTP server that answers the health check and the score
// post. The handlers run on the server's threads, hence the atomic counter and the mutex around
// `posts`. Scores meant for the platform leaderboard arrive through the games-service host instead
// and are collected in `platformScores`.
class Score : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        server.routes().Get("/version", [this](const httplib::Request&, httplib::Response& response) {
            ++healthChecks;
            response.set_content("1", "text/plain");
        });
        server.routes().Post("/leaderboard", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(mutex);
            posts.push_back(request.body);
            response.status = answerStatus;
            response.set_content(answer, "application/json");
        });
        ASSERT_TRUE(server.start());
        GameCenterHelper::setScoreServer({server.url(""), kSalt});
        // The hash function just wraps its input as H(...), so a test can read in the posted body
        // exactly which text was hashed.
        GameCenterHelper::setGamesServiceHost({[] { return true; }, [this] { return playerId; },
                                               [](const std::string& text) { return "H(" + text + ")"; },
                                               [this](const std::string&, int score) { platformScores.push_back(score); }, nullptr,
                                               nullptr});
        // Level 6 is the lowest at which a score is raised; at level 5 the calls would have no
        // effect.
        data->setPlayerLevel(6);
    }
    void TearDown() override
    {
        // The helper goes before the server it talks to. The host set in SetUp() holds `this`, so
        // it is replaced before the fixture ends, and the games service goes back to off for tests
        // that do not ask for it.
        helper.reset();
        server.stop();
        DebugVariables::sharedVariables()->gamesServiceOff = true;
        GameCenterHelper::setGamesServiceHost({});
        GameCenterHelper::setScoreServer({});
        OnlineTest::TearDown();
    }
    /// With the games service on: a keeper whose health check has ended.
    void startOnline()
    {
        DebugVariables::sharedVariables()->gamesServiceOff = false;
        helper = GameCenterHelper::create();
        ASSERT_TRUE(drainUntil([&] { return helper->serverChecked(); }));
    }
    // Also true when nothing was posted, so the tests count the bodies as well.
    bool waitForPost() { return drainUntil([&] { return !helper->pendingSubmission(); }); }
    // Copies under the lock, so a test can look through the bodies while the server is still
    // running.
    std::vector<std::string> sentBodies()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return posts;
    }

    LoopbackServer server;
    std::shared_ptr<GameCenterHelper> helper;
    std::string playerId = "g-17";
    std::atomic<int> healthChecks{0};
    std::mutex mutex;
    std::vector<std::string> posts;
    // The post handler reads the status and the answer on a server thread, so tests change them
    // before startOnline().
    int answerStatus = 200;
    std::string answer = R"({"rank":3,"total":99})";
    std::vector<int> platformScores;
};

} // namespace

TEST_F(Score, WithTheGamesServiceOffTheScoreStaysOnTheDevice)
{
    helper = GameCenterHelper::create();
    helper->increaseCurrentScore(25);
    EXPECT_EQ(helper->currentScore(), 25);
    // One raise of 25 goes to both achievements, 34 and 36, as well as to the score, and is
    // already saved when the call returns.
    EXPECT_EQ(helper->achievementScore(34), 25);
    EXPECT_EQ(helper->achievementScore(36), 25);
    EXPECT_EQ(qv::SaveLoadWrapper::loadDictionary("jfjdhn3gmpxm").at("sda14").asInt(), 25);
    EXPECT_TRUE(platformScores.empty());
    EXPECT_EQ(healthChecks.load(), 0);
    EXPECT_FALSE(helper->pendingSubmission());
}

TEST_F(Score, BelowLevelSixNothingChanges)
{
    data->setPlayerLevel(5);
    helper = GameCenterHelper::create();
    helper->increaseCurrentScore(25);
    EXPECT_EQ(helper->currentScore(), 0);
    EXPECT_EQ(helper->achievementScore(34), 0);
}

TEST_F(Score, ThePostCarriesTheSaltedHashAndTheRankIsKept)
{
    startOnline();
    EXPECT_EQ(healthChecks.load(), 1);
    EXPECT_TRUE(helper->serverReachable());
    helper->increaseCurrentScore(0);
    ASSERT_TRUE(waitForPost());
    const auto bodies = sentBodies();
    ASSERT_EQ(bodies.size(), 1u) << "a raise by 0 still posts";
    // The nonce is the fixture's frozen time in seconds, with six decimals.
    const std::string nonce = "1709634600.000000";
    EXPECT_EQ(bodies[0], "player=Googleg-17&score=0&nonce=" + nonce + "&hash=H%28Googleg-17%260%26" + nonce + "%26" + kSalt + "%29");
    EXPECT_EQ(platformScores, std::vector<int>{0});
    // "rank" goes to index 0 and "total" to index 1.
    EXPECT_EQ(data->getCompetitionInfo()->rankValues[0], 3);
    EXPECT_EQ(data->getCompetitionInfo()->rankValues[1], 99);
    EXPECT_FALSE(logged(kSalt)) << "the salt is never logged";
}

TEST_F(Score, APostInFlightIsNotFollowedByAnother)
{
    startOnline();
    helper->increaseCurrentScore(1);
    // Nothing is drained between the two raises, so the first post is still pending. The second
    // raise is added and told to the platform, but no post is sent or queued for it.
    helper->increaseCurrentScore(1);
    ASSERT_TRUE(waitForPost());
    EXPECT_EQ(sentBodies().size(), 1u);
    EXPECT_EQ(helper->currentScore(), 2);
    EXPECT_EQ(platformScores, (std::vector<int>{1, 2}));
}

TEST_F(Score, ARefusedPostEndsThePostsOfTheRun)
{
    answerStatus = 403;
    answer = R"({"error":"hash"})";
    startOnline();
    helper->increaseCurrentScore(4);
    ASSERT_TRUE(waitForPost());
    EXPECT_TRUE(helper->submissionFailed());
    // submissionFailed() lasts for the life of this keeper, so the second raise reaches the
    // platform leaderboard without a second post.
    helper->increaseCurrentScore(4);
    EXPECT_FALSE(helper->pendingSubmission());
    EXPECT_EQ(sentBodies().size(), 1u);
    EXPECT_EQ(platformScores.size(), 2u) << "the platform leaderboard still hears of it";
}

TEST_F(Score, AnAnswerWithoutRankGivesTheDefaults)
{
    answer = R"({"note":"ok"})";
    startOnline();
    helper->increaseCurrentScore(2);
    ASSERT_TRUE(waitForPost());
    // 10 and 20 stand in for a missing "rank" and "total"; the answer itself still counts as a
    // success.
    EXPECT_EQ(data->getCompetitionInfo()->rankValues[0], 10);
    EXPECT_EQ(data->getCompetitionInfo()->rankValues[1], 20);
}

TEST_F(Score, AnUnreachableServerGetsNoPost)
{
    server.stop();
    DebugVariables::sharedVariables()->gamesServiceOff = false;
    helper = GameCenterHelper::create();
    // The check ends on a failed connection too, so waiting for it works without a server;
    // serverReachable() tells the two outcomes apart.
    ASSERT_TRUE(drainUntil([&] { return helper->serverChecked(); }));
    EXPECT_FALSE(helper->serverReachable());
    helper->increaseCurrentScore(3);
    EXPECT_FALSE(helper->pendingSubmission());
    EXPECT_FALSE(helper->showGlobalRank());
}

TEST_F(Score, OtherRequestsFinishingChangeNothing)
{
    startOnline();
    helper->increaseCurrentScore(1);
    ConnectionResult other;
    // An id that cannot be the pending one. The result is marked as failed so that a keeper which
    // did not compare ids would wrongly give up its post.
    other.connectionId = helper->pendingSubmission()->connectionId + 1000;
    other.failed = true;
    helper->connectionFinished(other);
    EXPECT_FALSE(helper->submissionFailed());
    EXPECT_TRUE(helper->pendingSubmission());
    ASSERT_TRUE(waitForPost());
}
