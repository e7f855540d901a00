#pragma once
// The fixtures every player-data and rules test derives from. `PlayerDataTest` needs only the data layer;
// `NewPlayerTest` and `RulesTest` also drive the server client; `DATA_TEST` is a test of its own suite on
// `PlayerDataTest`. Test programs that link the server client or the scenes register them with the lower
// layers at start (RegisterServerClient.cpp, RegisterScreens.cpp), as the module's start-up hook does;
// those that link the player data put its time zone, clock and seeding back before every test, fixture or
// not (PlayerDataReset.cpp), for the tests of other layers that touch the record.

#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameState.h"
#include "module/data/PlayerDataRandom.h"
#include "module/net/NetDataMgr.h"
#include "module/util/Clock.h"
#include "module/util/Json.h"
#include "tests/support/FakeServer.h"
#include "tests/support/SavedSections.h"
#include "tests/support/WritableFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>

/// A fresh writable folder, the time zone UTC, the clock fixed at `now` and the player data's seeding
/// reset, for each test.
class PlayerDataTest : public ::testing::Test {
protected:
    /// 2024-03-05 10:30:00 UTC.
    static constexpr double kStartTime = 1709634600.0;

    void SetUp() override
    {
        _folder.emplace();
        setTimeZone("UTC");
        now = kStartTime;
        qv::setClock([this] { return now; });
        PlayerDataRandom::resetSeeding();
    }
    void TearDown() override
    {
        qv::setClock(nullptr);
        _folder.reset();
    }
    static void setTimeZone(const char* zone)
    {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    /// The full path of a file in the writable folder.
    std::string file(const std::string& name) const { return _folder->file(name); }

    double now = kStartTime;

private:
    std::optional<support::WritableFolder> _folder;
};

/// A test like `TEST(suite, name)` run on `PlayerDataTest`, for the suites named after the class under test
/// (which a `TEST_F` fixture of the same name would hide).
#define DATA_TEST(suite, name) \
    GTEST_TEST_(suite, name, PlayerDataTest, ::testing::internal::GetTypeId<PlayerDataTest>())

/// A new player restored from no sections, a fake server behind the client, and no batch pending.
class NewPlayerTest : public PlayerDataTest {
protected:
    void SetUp() override
    {
        PlayerDataTest::SetUp();
        server = std::make_unique<FakeServer>();
        data = GameData::sharedData();
        ASSERT_TRUE(data);
        data->updateGameProgressWithDictionary(json11::Json::object{});
        // Orders live beside the sections: an earlier test's in this process must not look pending here.
        data->clearOrderData();
        // So does the long-range record (its batteries): an earlier test's must not carry over either.
        data->loadLongData();
        *data->longData() = GameDataLonge{};
        NetDataMgr::getInstance()->Uploaddata();
    }
    void TearDown() override
    {
        server.reset();
        PlayerDataTest::TearDown();
    }

    std::unique_ptr<FakeServer> server;
    std::shared_ptr<GameData> data;
};

/// A new player's record reset to the defaults and restored from no sections, the running state
/// cleared, `lrand48` seeded, requests sent nowhere, and a look at which sections a rule saved.
class RulesTest : public PlayerDataTest {
protected:
    void SetUp() override
    {
        PlayerDataTest::SetUp();
        NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
        const auto state = GameState::sharedState();
        state->clearData();
        state->levelTheme = 0;
        state->appInBackground = false;
        state->zombieWaveRewards.clear();
        data = GameData::sharedData();
        data->resetCurrentGameProgressWithDefaultData();
        data->updateGameProgressWithDictionary(json11::Json::object{});
        srand48(12345);
        clearSaved();
    }

    void TearDown() override
    {
        clearSaved();
        NetDataMgr::getInstance()->setSender(nullptr);
        PlayerDataTest::TearDown();
    }

    /// The sections saved since the last `clearSaved`.
    std::set<std::string> saved() const { return support::SavedSections::keys(); }
    /// Sends the pending batch nowhere, so `saved` starts empty.
    void clearSaved() { support::SavedSections::mark(); }

    void setLevel(int32_t level) { data->getGeneralInfo()->playerLevel = level; }

    std::shared_ptr<GameData> data;
};
