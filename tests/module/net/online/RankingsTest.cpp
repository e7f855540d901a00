// Boss rankings: pages cached per challenge, the player's own row, and the best time sent only when better.
// Each test reads and writes a mirror of its own: the shared one keeps its rankings for the run.

#include "OnlineFixture.h"

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/net/GameDataNew.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/QVAllocator.h"

namespace {

// Ranking pages are fed in as JSON, as the server would send them, and the tests check the cached
// rows, the player's own row and the "boss/commit" requests the fake server recorded. A local best
// time must be set before RankingData, which compares it with the server's and may send it. Times
// travel and are stored in milliseconds, while the cached rows hold seconds.
json11::Json row(int rank, const std::string& user, double milliseconds)
{
    return json11::Json::object{{"rank", rank}, {"nickname", "n" + user}, {"userId", user}, {"level", 9}, {"time", milliseconds}};
}

class Rankings : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // Rows with this user id are the player's own, which is how the mirror finds the row to
        // update.
        QVStorageCloud::sharedUtil()->userInfo.mineuserid = "me";
        _mirror = qv_engine_allocator<GameDataNew>::allocWith([](GameDataNew& fresh) {
            if (!fresh.init())
                return false;
            fresh._init();
            return true;
        });
        // A mirror whose init() failed must stop the test here, since mirror() dereferences the
        // pointer unchecked.
        ASSERT_TRUE(_mirror);
    }
    void TearDown() override
    {
        _mirror.reset();
        OnlineTest::TearDown();
    }
    GameDataNew& mirror() { return *_mirror; }
    void setBest(int map, int boss, int32_t milliseconds)
    {
        // Results lie in one list with five bosses to a map, so map 1, boss 0 is entry 5. The
        // index is not checked; both numbers must lie between 0 and 4.
        data->bossChallengeInfo()->bestResults[static_cast<std::size_t>(map * 5 + boss)] = milliseconds;
    }
    /// The boss commits sent since the test began: (type, time).
    std::vector<std::pair<int, int>> commits() const
    {
        std::vector<std::pair<int, int>> sent;
        for (std::size_t i = 0; i < server->count(); ++i) {
            // Other requests are passed over; path and body of a request share the same index.
            if (server->path(i) == "boss/commit")
                sent.emplace_back(server->body(i)["type"].int_value(), server->body(i)["time"].int_value());
        }
        return sent;
    }

private:
    std::shared_ptr<GameDataNew> _mirror;
};

} // namespace

TEST_F(Rankings, ABetterLocalTimeIsSentAndBecomesTheOwnRow)
{
    setBest(1, 0, 21000);
    // The local 21 s beats the server's 25.3 s, so it is sent with type 201, built from map 1 and
    // boss 0 counted from one. The own row then falls between 20 s and 30 s: its rank turns from 7
    // to 2, and "b" moves from 2 to 3.
    mirror().RankingData(1, 0, json11::Json::object{{"rankingForClients", json11::Json::array{row(1, "a", 20000), row(2, "b", 30000)}},
                                                    {"self", row(7, "me", 25300)}});
    EXPECT_EQ(commits(), (std::vector<std::pair<int, int>>{{201, 21000}}));
    const auto own = mirror().ownRankRow(1, 0);
    ASSERT_TRUE(own);
    EXPECT_FLOAT_EQ(own->time, 21.0f);
    const auto& rows = mirror().rankings(1, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], own);
    EXPECT_EQ(rows[1]->rank, 2);
    EXPECT_EQ(rows[2]->userId, "b");
    EXPECT_EQ(rows[2]->rank, 3);
}

TEST_F(Rankings, ASlowerLocalTimeSendsNothing)
{
    setBest(1, 1, 26000);
    // With no list of rankings in the reply, the own row is kept apart and is not added to the
    // page.
    mirror().RankingData(1, 1, json11::Json::object{{"self", row(7, "me", 25300)}});
    EXPECT_TRUE(commits().empty());
    EXPECT_FLOAT_EQ(mirror().ownRankRow(1, 1)->time, 25.3f);
    EXPECT_TRUE(mirror().rankings(1, 1).empty());
}

TEST_F(Rankings, OnlyTimesWithinTheChallengeLimitAreSent)
{
    struct Case {
        int map, boss;
        int32_t best;
        bool sent;
    };
    // A best of 0 is not sent, although it is below the server's 180 s. The other refused times
    // are over or at what their challenge allows.
    for (const Case& c : {Case{0, 0, 19999, true}, Case{0, 1, 25000, false}, Case{2, 1, 89999, true}, Case{3, 3, 40000, false},
                          Case{4, 4, 180000, false}, Case{4, 3, 0, false}}) {
        setBest(c.map, c.boss, c.best);
        // Commits pile up over the loop, so only the growth belongs to this case.
        const std::size_t before = commits().size();
        // Without "self" the server's time counts as an unbeaten 180 s.
        mirror().RankingData(c.map, c.boss, json11::Json::object{});
        EXPECT_EQ(commits().size() - before, c.sent ? 1u : 0u) << c.map << "/" << c.boss << " " << c.best;
    }
    EXPECT_EQ(commits().front(), (std::pair<int, int>{101, 19999}));
}

TEST_F(Rankings, ALocalUpdateSortsNumbersAndCutsToFifty)
{
    json11::Json::array page;
    for (int i = 0; i < 50; ++i)
        page.push_back(row(i + 1, 'p' + std::to_string(i), 10000 + 100 * i));
    mirror().RankingData(2, 2, json11::Json::object{{"rankingForClients", page}, {"self", json11::Json()}});
    mirror().mineRankupdate(2, 2, 12050);
    const auto& rows = mirror().rankings(2, 2);
    ASSERT_EQ(rows.size(), 50u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->rank, static_cast<int32_t>(i + 1));
    EXPECT_EQ(rows[21]->userId, "me");
    EXPECT_EQ(rows.back()->userId, "p48") << "the slowest row has gone";
}

TEST_F(Rankings, PagesAccumulateAndOnlyTheFirstRowOfAUserIsUpdated)
{
    const json11::Json page =
        json11::Json::object{{"rankingForClients", json11::Json::array{row(1, "me", 30000), row(2, "x", 31000), row(3, "me", 32000)}}};
    mirror().RankingData(3, 0, page);
    mirror().RankingData(3, 0, page);
    EXPECT_EQ(mirror().rankings(3, 0).size(), 6u) << "a page fetched twice is listed twice";
    // The new time is slower than the 30 s it replaces: the update does not compare, it overwrites
    // the first own row and sorts again.
    mirror().mineRankupdate(3, 0, 35000);
    const auto& rows = mirror().rankings(3, 0);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.back()->userId, "me");
    EXPECT_FLOAT_EQ(rows.back()->time, 35.0f);
    int stillOld = 0;
    for (const auto& r : rows)
        stillOld += r->userId == "me" && r->time == 30.0f;
    EXPECT_EQ(stillOld, 1) << "the second copy of the first page keeps its time";
}

TEST_F(Rankings, BrokenPagesAndOutOfRangeChallengesAreHarmless)
{
    // The bare number is skipped with a log line and the row after it is still read; a text in
    // place of the own row does no harm.
    mirror().RankingData(3, 1, json11::Json::object{{"rankingForClients", json11::Json::array{json11::Json(5), row(1, "a", 9000)}},
                                                    {"self", "text"}});
    EXPECT_EQ(mirror().rankings(3, 1).size(), 1u);
    EXPECT_TRUE(logged("not an object"));
    // Map and boss must be checked one by one: by the index used in setBest, map 0 with boss 5
    // would quietly land on map 1, boss 0.
    for (const auto& [map, boss] : std::vector<std::pair<int, int>>{{-1, 0}, {5, 0}, {0, 5}, {0, -1}}) {
        mirror().RankingData(map, boss, json11::Json::object{{"rankingForClients", json11::Json::array{row(1, "a", 1)}}});
        mirror().mineRankupdate(map, boss, 1000);
        mirror().CheckLocalBossTime(map, boss, 180000);
        EXPECT_TRUE(mirror().rankings(map, boss).empty());
        EXPECT_FALSE(mirror().ownRankRow(map, boss));
    }
}
