#pragma once
// Set-up of the rule tests: a fresh writable folder, a fixed clock, seed and time zone, a new player's
// record restored from no sections, and a look at which sections a rule saved.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/PlayerDataRandom.h"
#include "module/net/NetDataMgr.h"
#include "module/net/NetDataTelegram.h"
#include "module/util/Clock.h"
#include "module/util/Json.h"

class RulesTest : public ::testing::Test {
protected:
    /// Tuesday 2024-03-05 10:30:00 UTC.
    static constexpr double kStartTime = 1709634600.0;

    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("rules_tests_" + std::to_string(::getpid()) + "_" + std::to_string(_count++));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        engine::FileUtils::instance().setWritablePath(_folder.string() + "/");
        setTimeZone("UTC");
        now = kStartTime;
        qv::setClock([this] { return now; });
        PlayerDataRandom::resetSeeding();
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
        NetDataMgr::getInstance()->Uploaddata();
        NetDataMgr::getInstance()->setSender(nullptr);
        qv::setClock(nullptr);
        std::filesystem::remove_all(_folder);
    }

    static void setTimeZone(const char* zone)
    {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

    /// The sections saved since the last `clearSaved`.
    std::set<std::string> saved() const
    {
        std::set<std::string> keys;
        if (const auto& batch = NetDataMgr::getInstance()->pendingUploadBatch()) {
            for (const auto& [key, text] : batch->body["pairs"].object_items())
                keys.insert(key);
        }
        return keys;
    }
    /// Sends the pending batch nowhere, so `saved` starts empty.
    void clearSaved() { NetDataMgr::getInstance()->Uploaddata(); }

    void setLevel(int32_t level) { data->getGeneralInfo()->playerLevel = level; }

    double now = kStartTime;
    std::shared_ptr<GameData> data;

private:
    static inline int _count = 0;
    std::filesystem::path _folder;
};
