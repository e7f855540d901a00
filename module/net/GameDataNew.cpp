/*
 * Keeps a local mirror of the account data the server sends, in memory and in a JSON file. Replies
 * and the file go through the same parser, jsonTo, so the keys written by to_json have to stay
 * readable there. Replies about pieces update the counts directly and can also grant a zombie. A
 * failed write is remembered in a flag, and saveUnwrittenFiles tries that file again.
 */
#include "module/net/GameDataNew.h"

#include <cstdio>

#include "module/data/GameData.h"
#include "module/data/PlayerDataServer.h"
#include "module/util/QVAllocator.h"
#include "module/util/SaveLoadWrapper.h"

namespace {

constexpr const char* kMirrorFileName = "savePlayerData.json";
constexpr int32_t kTitleCount = 30;
/// Zombie ids of the pieces: "piece0001" to "piece0003" give 36 to 38, any other piece 39.
constexpr int32_t kFirstPieceZombie = 36;
constexpr int32_t kLastPieceZombie = 39;
/// The shared mirror once made, for the upload tick, which must not make one.
const GameDataNew* sharedMade = nullptr;

int32_t pieceZombieId(const std::string& pieceId)
{
    for (int32_t index = 0; index < kLastPieceZombie - kFirstPieceZombie; ++index) {
        if (pieceId == pieceIdOfIndex(index))
            return kFirstPieceZombie + index;
    }
    return kLastPieceZombie;
}

/// Each member of a {piece id: count} object, inserted where the piece has no count yet.
void insertPieces(std::map<std::string, int32_t>& pieces, const json11::Json& counts)
{
    for (const auto& [pieceId, count] : counts.object_items())
        pieces.emplace(pieceId, count.int_value());
}

} // namespace

// Ranks count from 0 and ids from 1: rank 0 gives "designation0001", rank 29 "designation0030",
// and rank 30 an empty string.
std::string designationIdOfRank(int32_t leagueRank)
{
    if (leagueRank < 0 || leagueRank >= kTitleCount)
        return {};
    char id[32];
    std::snprintf(id, sizeof id, "designation%04d", leagueRank + 1);
    return id;
}

std::string pieceIdOfIndex(int32_t pieceIndex)
{
    char id[32];
    std::snprintf(id, sizeof id, "piece%04d", pieceIndex + 1);
    return id;
}

json11::Json EventFinishedForClient::to_json() const
{
    return json11::Json::object{{"event_id", event_id}, {"finish_ts", finish_ts}};
}

// Merges by different rules. The three numbers and both lists are replaced, so a key absent from
// the JSON resets them to 0 or empty. The two invalid fields change only when the flag is a
// string, and pieces are only added.
void PlayerAccountData::jsonTo(const json11::Json& json)
{
    jewel_nums = json["jewel_nums"].int_value();
    perfect_nums = json["perfect_nums"].int_value();
    cum_consume = json["cum_consume"].int_value();
    if (json["invalid_flg"].is_string()) {
        invalid_flg = json["invalid_flg"].string_value();
        invalid_res = json["invalid_res"].string_value();
    }
    designation_ids.clear();
    for (const json11::Json& id : json["designation_ids"].array_items())
        designation_ids.push_back(id.string_value());
    eventFinishedForClientList.clear();
    for (const json11::Json& event : json["eventFinishedForClientList"].array_items())
        eventFinishedForClientList.push_back({event["event_id"].string_value(), event["finish_ts"].string_value()});
    // Counts already held win: with "piece0001" at 5, an incoming 3 is ignored. New totals for a
    // held piece come in through the two piece methods below.
    if (json.hasObject("pieceInfoForClient"))
        insertPieces(pieces, json["pieceInfoForClient"]);
    // The mirror file keeps the counts under the key it writes; reading it back keeps them across a restart.
    if (json["pieceInfoForClientList"].is_object())
        insertPieces(pieces, json["pieceInfoForClientList"]);
}

json11::Json PlayerAccountData::to_json() const
{
    json11::Json::array titles(designation_ids.begin(), designation_ids.end());
    json11::Json::array events;
    for (const EventFinishedForClient& event : eventFinishedForClientList)
        events.push_back(event.to_json());
    // Written as an object of id and count, unlike the array of pieces that replies carry under
    // the same key; jsonTo accepts only the object form.
    json11::Json::object counts;
    for (const auto& [pieceId, count] : pieces)
        counts[pieceId] = count;
    return json11::Json::object{
        {"cum_consume", cum_consume},
        {"designation_ids", titles},
        {"eventFinishedForClientList", events},
        {"invalid_flg", invalid_flg},
        {"invalid_res", invalid_res},
        {"jewel_nums", jewel_nums},
        {"perfect_nums", perfect_nums},
        {"pieceInfoForClientList", counts},
    };
}

void PlayerAccountData::clear()
{
    jewel_nums = perfect_nums = cum_consume = 0;
    designation_ids.clear();
    eventFinishedForClientList.clear();
    pieces.clear();
    // The byte 0xFF does not occur in valid UTF-8, so a cleared field differs from an empty one
    // and from well-formed text.
    invalid_flg = std::string(1, '\xFF');
    invalid_res = std::string(1, '\xFF');
}

// The reply holds the new total, so it replaces the count: 2 over a held 5 leaves 2. Only memory
// changes here; the mirror file needs a separate savePlayerData.
void PlayerAccountData::jsonTopieceZombiePart(const json11::Json& reply, bool exchange)
{
    const json11::Json& piece = reply["pieceInfoForClient"];
    const std::string pieceId = piece["piece_id"].string_value();
    pieces[pieceId] = piece["piece_nums"].int_value();
    if (exchange) {
        // The server took the pieces: the zombie they bought goes to it now.
        GameData::sharedData()->addSpecialZombieToStorageWithZombieID(pieceZombieId(pieceId), 1);
        PlayerDataServer::sendGrantNow();
    }
}

void PlayerAccountData::jsonTopieceZombiePartArry(const json11::Json& reply)
{
    for (const json11::Json& piece : reply["pieceInfoForClientList"].array_items())
        pieces[piece["piece_id"].string_value()] = piece["piece_nums"].int_value();
}

std::shared_ptr<GameDataNew> GameDataNew::sharedData()
{
    static const std::shared_ptr<GameDataNew> instance = qv_engine_allocator<GameDataNew>::allocWith([](GameDataNew& mirror) {
        if (!mirror.init())
            return false;
        mirror._init();
        return true;
    });
    // The plain pointer stays valid because the static above keeps its owner.
    sharedMade = instance.get();
    return instance;
}

void GameDataNew::saveUnwrittenFilesOfShared()
{
    if (sharedMade)
        sharedMade->saveUnwrittenFiles();
}

void GameDataNew::saveUnwrittenFiles() const
{
    if (_mirrorFileUnwritten)
        savePlayerData();
    if (_offersFileUnwritten)
        saveBlackMaketData();
}

void GameDataNew::_init()
{
    // The account must exist before the load, which parses straight into it.
    _account = std::make_shared<PlayerAccountData>();
    loadPlayerDatafromFile();
    _activities.clear();
}

void GameDataNew::loadPlayerDatafromFile()
{
    std::string text;
    if (!qv::SaveLoadWrapper::loadStringFromFile(text, kMirrorFileName))
        return;
    std::string error;
    // Text that does not parse yields a null Json, read as zero numbers and empty lists, so the
    // start goes on with a blank account.
    _account->jsonTo(json11::Json::parse(text, error));
}

void GameDataNew::savePlayerData() const
{
    // Every write sets the flag anew, so a successful retry also ends the retrying.
    _mirrorFileUnwritten = !qv::SaveLoadWrapper::writeStringToFile(_account->to_json().dump(), kMirrorFileName);
}

void GameDataNew::PlayerAccountDataFromJson(const json11::Json& accountInfo)
{
    _account->jsonTo(accountInfo);
    savePlayerData();
}

void GameDataNew::clearPlayerData()
{
    _account->clear();
    savePlayerData();
}

bool GameDataNew::activityEveentIsOk(const std::string& eventId) const
{
    for (const EventFinishedForClient& event : _account->eventFinishedForClientList) {
        if (event.event_id == eventId)
            return true;
    }
    return false;
}

bool GameDataNew::checkdesignationFinish(int32_t leagueRank) const
{
    const std::string id = designationIdOfRank(leagueRank);
    for (const std::string& earned : _account->designation_ids) {
        // An out-of-range rank has an empty id, and a non-string entry in the JSON list is stored
        // as an empty string; without the empty test the two would match and count as earned.
        if (!id.empty() && earned == id)
            return true;
    }
    return false;
}
