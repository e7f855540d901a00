#pragma once
// The server-side account mirror: what the game server last told about the account, kept in
// "savePlayerData.json". The same object holds the activities, the black-market offers, the zombies of the
// last grant, the announcement and the boss rankings. Split by concern: GameDataNew.cpp (the mirror and its
// file), GameDataNewGrants.cpp (reward grants), GameDataNewActivities.cpp (activities),
// GameDataNewBlackMarket.cpp (offers), GameDataNewRankings.cpp (boss rankings).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "module/data/QVStoreData.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/net/ActivityData.h"
#include "module/net/BlackMarkeData.h"
#include "module/net/QVRankingData.h"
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

struct GameDataForHome;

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
    /// Writes again the mirror and offer files whose last write failed (a read-only folder); the upload tick
    /// calls it for the shared mirror, if it was made, as no later change may come before the next start.
    void saveUnwrittenFiles() const;
    static void saveUnwrittenFilesOfShared();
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

    // Activities (GameDataNewActivities.cpp).
    /// Replaces the activities from the reply's "eventCategoryForClientList", adds the built-in ones on the
    /// run's first load, keeps the activity of the current meal-time window and sorts them for display.
    void activityDataloadFromJson(const json11::Json& reply);
    /// Appends the activities of "fixedActivity.json", once per run.
    void ActivityDataloadTest();
    /// Lets the next load add the built-in activities again, as in a new run (tests).
    void forgetBuiltInActivities() { _builtInActivitiesAdded = false; }
    /// The live activities, in display order.
    const std::vector<ActivityPtr>& activities() const { return _activities; }
    /// The first activity with the id, or empty.
    ActivityPtr findActidataFroid(int32_t id) const;
    /// Sets the event's progress (and for some types its target and condition icon) from the player data.
    void judgeActivityCondition(const ActivityEventPtr& event) const;
    /// Whether a rewarded video may double the event's awards.
    static bool canPlayAD(const ActivityEventPtr& event);
    /// The server confirmed the event of the activity: records it finished, grants its awards and takes
    /// the follow-up event.
    void activityDataUpdeteFromJson(const std::string& eventId, int32_t activityId, const json11::Json& reply);
    /// The awards of the last event finished with every award valid.
    const std::vector<ActivityAwardPtr>& lastEventAwards() const { return _lastEventAwards; }

    // Black market (GameDataNewBlackMarket.cpp).
    /// Reads the offer pools of "blackMarke.csv" when none are loaded.
    void loadblackMarke();
    /// The offer pools by "pos", rows in table order.
    const std::map<int32_t, std::vector<BlackMarkePtr>>& blackMarketPools() const { return _blackMarketPools; }
    /// The offers on display; the view changes them and then saves.
    std::vector<BlackMarkePtr>& blackMarketOffers() { return _blackMarketOffers; }
    /// Writes the offers on display to their file; false when the write failed.
    bool saveBlackMaketData() const;
    /// Reads the offers back from their file when none are on display.
    void BlackMarketDataloadTest();
    /// The amount of a resource offer of a tier (0 to 3) and resource kind.
    int32_t getBlackMarketResource(int32_t tier, int32_t kind);
    /// The pieces of a piece offer of a tier (0 to 2); sets the offer's price.
    static int32_t getBlackMarketZombiePart(const BlackMarkePtr& offer, int32_t tier, int32_t piece);
    /// The offer's icon for the type and sub type (also its name key and scale where they have one).
    static std::string initProductNames(const BlackMarkePtr& offer, int32_t type, int32_t subType);

    // Boss rankings (GameDataNewRankings.cpp).
    static constexpr int kRankingMaps = 5;
    static constexpr int kRankingBosses = 5;
    /// A ranking page of the challenge of map index and boss index (0 to 4 each): its rows are appended
    /// and the local best time is checked.
    void RankingData(int32_t map, int32_t boss, const json11::Json& reply);
    /// Sends the local best time when it is within the challenge's limit and beats the server's (milliseconds).
    void CheckLocalBossTime(int32_t map, int32_t boss, float serverTime);
    /// Puts the player's own time (milliseconds) into the cached ranking, sorted and cut to 50 rows.
    void mineRankupdate(int32_t map, int32_t boss, float time);
    /// The cached rows of a challenge; empty outside the 5 x 5 challenges.
    const std::vector<QVRankingPtr>& rankings(int32_t map, int32_t boss) const;
    /// The player's own row of a challenge, or empty.
    QVRankingPtr ownRankRow(int32_t map, int32_t boss) const;
    /// Forgets every cached ranking and own row (a new account's rankings start empty).
    void clearRankings();

    // Grants (GameDataNewGrants.cpp): each hands the reward to the player record's rule, which saves its own section.
    /// Grants an activity award or a bought offer, twice as much where `doubled` allows; false when the
    /// type and sub type grant nothing here (logged).
    bool getProduct(const ActivityAwardPtr& award, bool doubled);
    /// Grants a reward entry `times` over; false for the types granted elsewhere (7 and 9 by the server) or unknown.
    bool getProduct(const QVStoreData& entry, int32_t times);
    /// One plant resource: kind 0 power, 1 smelting, 2 laboratory, 3 water.
    void addRes(int32_t kind, int32_t amount);
    /// Kind 0: the amount to every plant resource.
    void addRess(int32_t kind, int32_t amount);
    /// Conjures `times` zombies with the conjure kind.
    void addZombie(int32_t kind, int32_t level, int32_t quality, int32_t zombieId, int32_t times);
    /// Ten conjures of a zombie bag.
    void addZombies(int32_t kind, int32_t level, int32_t quality, int32_t zombieId);
    /// Stores zombies of a kind (zombie id not 0) or conjures them with the conjure kind (zombie id 0).
    void addZombies(int32_t count, int32_t level, int32_t quality, int32_t zombieId, int32_t conjureKind);
    /// Adds stock to the item named by its id text, up to its maximum.
    void addProperty(const std::string& stringId, int32_t amount);
    /// Raises an equipment item's stock, or adds ammunition beyond its cap.
    void addProperty(int32_t equipmentId, int32_t amount);
    /// Owns and wears the accessory named by its id text, or by the id when the text is empty.
    void addFashion(const std::string& stringId, int32_t accessoryId);
    /// Owns and wears the accessory.
    void addFashion(int32_t accessoryId);
    /// Grants coins.
    void addGlod(int32_t amount);
    /// Kind 0 the amount of coins; kind 1 the coins of the player's level band.
    void addGloda(int32_t kind, int32_t amount);
    /// Mode 1 sets the player level to the value, mode 0 raises it by the value.
    void addPlayerLevel(int32_t mode, int32_t value);
    /// Adds to the mirror's count of piece 1 to 4 ("piece0001" to "piece0004").
    void addzombiesChip(int32_t piece, int32_t amount);
    /// The zombies of the last zombie grant, and whether the summoning popup should show them.
    const std::vector<StoredZombiePtr>& grantedZombies() const { return _grantedZombies; }
    bool showGrantedZombies() const { return _showGrantedZombies; }
    /// Forgets the last grant once its zombies have been shown.
    void clearGrantedZombies() { _grantedZombies.clear(); }
    void setShowGrantedZombies(bool show) { _showGrantedZombies = show; }

protected:
    GameDataNew() = default;

private:
    /// Award type 0: plant resources 0 to 3, or 4 and 5 every machine resource.
    bool grantResourceAward(int32_t subType, int32_t amount);
    /// Award type 1: conjured zombies, zombie bags, or one of the super zombies.
    bool grantZombieAward(const ActivityAwardData& award, int32_t times, int32_t amount);

    std::shared_ptr<PlayerAccountData> _account = std::make_shared<PlayerAccountData>();
    std::map<int32_t, std::vector<BlackMarkePtr>> _blackMarketPools;
    std::vector<BlackMarkePtr> _blackMarketOffers;
    mutable bool _mirrorFileUnwritten = false;
    mutable bool _offersFileUnwritten = false;
    std::vector<ActivityPtr> _activities;
    std::vector<ActivityAwardPtr> _lastEventAwards;
    bool _builtInActivitiesAdded = false;
    std::vector<StoredZombiePtr> _grantedZombies;
    bool _showGrantedZombies = false;
    std::shared_ptr<GameDataForHome> _homeData;
    std::array<std::array<std::vector<QVRankingPtr>, kRankingBosses>, kRankingMaps> _rankings;
    std::array<std::array<QVRankingPtr, kRankingBosses>, kRankingMaps> _ownRankRows;
};

/// The title id of a league rank: "designation" and four digits of rank + 1; empty outside 0 to 29.
std::string designationIdOfRank(int32_t leagueRank);
/// The piece id of a piece index: "piece" and four digits of index + 1.
std::string pieceIdOfIndex(int32_t pieceIndex);
