#pragma once
// Set-up of the rule tests: on top of the player-data tests' fresh folder, fixed clock and time zone, a
// new player's record restored from no sections, a fixed seed, and a look at which sections a rule saved.

#include "tests/module/data/PlayerDataFixture.h"

#include <set>
#include <string>

#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/net/NetDataTelegram.h"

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

    std::shared_ptr<GameData> data;
};
