#pragma once
// Tables that read the player record: on top of the player-data fixture, a fresh record with new-player
// defaults and helpers that set the facts the tables read.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameDataRecords.h"

#include <algorithm>
#include <initializer_list>

class PlayerRecordTest : public PlayerDataTest {
protected:
    void SetUp() override
    {
        PlayerDataTest::SetUp();
        data = GameData::sharedData();
        ASSERT_TRUE(data);
        data->updateGameProgressWithDictionary(json11::Json::object{});
        ownAccessories({});
    }

    void setPlayerLevel(int level) { data->getGeneralInfo()->playerLevel = level; }
    /// The player owns exactly these accessories, and the bonus totals follow.
    void ownAccessories(std::initializer_list<int> ids)
    {
        for (const auto& accessory : data->accessoryDataArray())
            accessory->bought = std::find(ids.begin(), ids.end(), accessory->accessoryId) != ids.end();
        data->updateStatIncreaseValues();
    }

    std::shared_ptr<GameData> data;
};
