#pragma once
// The save sections the player record handed to the server client since the last mark: the texts in
// the client's pending upload batch.

#include "module/data/GameData.h"
#include "module/net/NetDataMgr.h"
#include "module/util/Json.h"
#include "tests/support/FakeServer.h"

#include <cstddef>
#include <set>
#include <string>

namespace support {

class SavedSections {
public:
    /// Starts the count: the pending batch is sent (wherever the client's sender sends it).
    static void mark() { NetDataMgr::getInstance()->Uploaddata(); }

    /// Each section saved since the mark, with its text.
    static json11::Json::object pairs()
    {
        const auto& batch = NetDataMgr::getInstance()->pendingUploadBatch();
        return batch ? batch->body["pairs"].object_items() : json11::Json::object{};
    }
    /// Marks, then saves every section of the record; each with its text.
    static json11::Json::object saveEverySection(GameData& data)
    {
        mark();
        data.saveCompletedTutorials();
        data.saveMiscData();
        data.saveGeneralData();
        data.saveHomeData();
        data.saveAccessoryData();
        data.saveEquipmentData();
        data.saveZombieData();
        data.saveKioskData();
        data.saveCompetitionData();
        data.saveBossChallengeTimeData();
        data.saveMachineData();
        data.saveZombieWaveData();
        data.saveDroidData();
        return pairs();
    }
    /// Starts the record again as a game killed now would: from what the server was sent since its request
    /// `from` (each section's newest text) over `before`, the record as it was at `from`. Nothing is sent.
    static void restartFromTheServer(GameData& data, const FakeServer& server, const json11::Json::object& before,
                                     std::size_t from)
    {
        json11::Json::object sections = before;
        for (std::size_t i = from; i < server.count(); ++i) {
            if (server.path(i) != "data/upload")
                continue;
            const json11::Json body = server.body(i);
            for (const auto& [key, text] : body["pairs"].object_items())
                sections[key] = text;
        }
        data.resetCurrentGameProgressWithDefaultData();
        data.updateGameProgressWithDictionary(sections);
    }
    /// The keys of the sections saved since the mark.
    static std::set<std::string> keys()
    {
        std::set<std::string> keys;
        for (const auto& [key, text] : pairs())
            keys.insert(key);
        return keys;
    }
    /// Whether the section was saved since the mark.
    static bool has(const std::string& key)
    {
        const json11::Json::object saved = pairs();
        const auto found = saved.find(key);
        return found != saved.end() && found->second.is_string();
    }
};

} // namespace support
