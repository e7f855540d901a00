#pragma once
// The save sections the player record handed to the server client since the last mark: the texts in
// the client's pending upload batch.

#include "module/data/GameData.h"
#include "module/net/NetDataMgr.h"
#include "module/util/Json.h"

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
