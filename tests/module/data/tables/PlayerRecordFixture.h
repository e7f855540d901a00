#pragma once
// Tables that read the player record: a fresh record with new-player defaults in a temporary writable
// folder, a fixed clock, and helpers that set the facts the tables read.

#include "engine/platform/FileUtils.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/util/Clock.h"
#include "module/util/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>

class PlayerRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("table_tests_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        engine::FileUtils::instance().setWritablePath(_folder.string() + "/");
        qv::setClock([] { return 1709634600.0; });
        data = GameData::sharedData();
        ASSERT_TRUE(data);
        data->updateGameProgressWithDictionary(json11::Json::object{});
        ownAccessories({});
    }
    void TearDown() override
    {
        qv::setClock(nullptr);
        std::filesystem::remove_all(_folder);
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

private:
    std::filesystem::path _folder;
};
