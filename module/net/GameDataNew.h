#pragma once
// The server-side account mirror: what the game server last told about the account, kept in
// "savePlayerData.json". The same object holds the activities, the zombies of the last grant and the
// announcement. Split by concern: GameDataNew.cpp (the mirror and its file), GameDataNewGrants.cpp (reward
// grants), GameDataNewActivities.cpp (activities).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "module/data/QVStoreData.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/util/Json.h"
#include "module/util/QVBase.h"

/// One activity event the account has finished.
struct EventFinishedForClient {
    std::string event_id;
    std::string finish_ts;

    json11::Json to_json() const;
};

/// The account record the server owns: balance, counts, titles, finished events and pieces.
struct PlayerAccountData {
    int32_t jewel_nums = 0;
    int32_t perfect_nums = 0;
    int32_t cum_consume = 0;
    std::vector<std::string> designation_ids;
    std::vector<EventFinishedForClient> eventFinishedForClientList;
    /// "10" marks an account the server has blocked.
    std::string invalid_flg;
    std::string invalid_res;
    /// Count of each collectible piece by piece id.
    std::map<std::string, int32_t> pieces;

    /// Fills the record from the mirror file or the login reply's "accountInfoResponse"; pieces are only
    /// added ("pieceInfoForClient"), never emptied.
    void jsonTo(const json11::Json& json);
    /// The mirror file's object; pieces are written under "pieceInfoForClientList", the key `jsonTo` reads
    /// them back from as well.
    json11::Json to_json() const;
    /// Empties the record; the two account texts become the one byte 0xFF (not blocked).
    void clear();
    /// The piece reply: "pieceInfoForClient" replaces one piece's count; the exchange also stores the
    /// piece's special zombie.
    void jsonTopieceZombiePart(const json11::Json& reply, bool exchange);
    /// The piece list of a reply ("pieceInfoForClientList") replaces the named pieces' counts.
    void jsonTopieceZombiePartArry(const json11::Json& reply);
};

/// One timed activity of the server.
struct ActivityData {
    int32_t id = 0;
    json11::Json source;
};

/// The mirror of the server account (main thread only).
class GameDataNew : public QVBase<engine::Node> {
public:
    /// The shared mirror, made on first use from the mirror file; empty if the node cannot be made.
    static std::shared_ptr<GameDataNew> sharedData();
    ~GameDataNew() override = default;

    /// An empty account, read from the mirror file when there is one.
    void _init();
    void loadPlayerDatafromFile();
    /// Writes the account over the mirror file.
    void savePlayerData() const;
    /// The login reply's "accountInfoResponse" replaces the account, which is saved at once.
    void PlayerAccountDataFromJson(const json11::Json& accountInfo);
    /// Empties the account and saves it (logout, account switch, reset).
    void clearPlayerData();
    const std::shared_ptr<PlayerAccountData>& account() const { return _account; }

    /// The server-held premium balance ("jewel_nums" of the last reply).
    int32_t currentPremiumCurrencyAmount() const { return _account->jewel_nums; }
    /// Takes a balance a reply reported; saved by the request frame after the reply.
    void updateCurrentPremiumCurrencyAmount(int32_t amount) { _account->jewel_nums = amount; }
    /// The account's cumulative premium spending.
    int32_t cumulativeConsumption() const { return _account->cum_consume; }
    void setCumulativeConsumption(int32_t amount) { _account->cum_consume = amount; }
    /// The perfect-hunt count as last received from the server.
    int32_t perfectCurrentScore() const { return _account->perfect_nums; }
    void updateCurrentScore(int32_t score) { _account->perfect_nums = score; }
    /// Whether the event id (exact text) is among the finished events.
    bool activityEveentIsOk(const std::string& eventId) const;
    /// Whether the title of the league rank (0 to 29) was earned.
    bool checkdesignationFinish(int32_t leagueRank) const;
    /// The count of each collectible piece by piece id.
    const std::map<std::string, int32_t>& pieces() const { return _account->pieces; }
    /// The announcement text of the last "notice/fetch" reply.
    std::string announcementText;

    // Activities.
    /// The activity list of a login or list reply ("eventCategoryForClientList").
    void activityDataloadFromJson(const json11::Json& reply);
    /// An event-finish reply for the event of that id and index.
    void activityDataUpdeteFromJson(const std::string& eventId, int32_t eventIndex, const json11::Json& reply);
    /// The activities the server announced, replacing the earlier list.
    void setActivities(const json11::Json::array& activities);
    /// The first activity with the id, or empty.
    std::shared_ptr<ActivityData> findActidataFroid(int32_t id) const;

    // Boss rankings.
    /// A ranking page of the challenge of map index and boss index (0 to 4 each).
    void RankingData(int32_t map, int32_t boss, const json11::Json& reply);

    // Grants: each hands the reward to the player record's rule, which saves its own section.
    /// Grants a reward entry `times` over; false for the types granted elsewhere (7 and 9 by the server) or unknown.
    bool getProduct(const QVStoreData& entry, int32_t times);
    /// One plant resource: kind 0 power, 1 smelting, 2 laboratory, 3 water.
    void addRes(int32_t kind, int32_t amount);
    /// Kind 0: the amount to every plant resource.
    void addRess(int32_t kind, int32_t amount);
    /// Stores zombies of a kind (zombie id not 0) or conjures them with the conjure kind (zombie id 0).
    void addZombies(int32_t count, int32_t level, int32_t quality, int32_t zombieId, int32_t conjureKind);
    /// Raises an equipment item's stock, or adds ammunition beyond its cap.
    void addProperty(int32_t equipmentId, int32_t amount);
    /// Owns and wears the accessory.
    void addFashion(int32_t accessoryId);
    /// Kind 0 the amount of coins; kind 1 the coins of the player's level band.
    void addGloda(int32_t kind, int32_t amount);
    /// Mode 1 sets the player level to the value, mode 0 raises it by the value.
    void addPlayerLevel(int32_t mode, int32_t value);
    /// The zombies of the last zombie grant, and whether the summoning popup should show them.
    const std::vector<StoredZombiePtr>& grantedZombies() const { return _grantedZombies; }
    bool showGrantedZombies() const { return _showGrantedZombies; }
    void setShowGrantedZombies(bool show) { _showGrantedZombies = show; }

protected:
    GameDataNew() = default;

private:
    std::shared_ptr<PlayerAccountData> _account = std::make_shared<PlayerAccountData>();
    std::vector<std::shared_ptr<ActivityData>> _activities;
    std::vector<StoredZombiePtr> _grantedZombies;
    bool _showGrantedZombies = false;
};

/// The title id of a league rank: "designation" and four digits of rank + 1; empty outside 0 to 29.
std::string designationIdOfRank(int32_t leagueRank);
/// The piece id of a piece index: "piece" and four digits of index + 1.
std::string pieceIdOfIndex(int32_t pieceIndex);
