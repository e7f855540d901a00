#pragma once
// The server-side account mirror: what the game server last told about the account.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "module/data/QVStoreData.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/util/Json.h"

/// One timed activity of the server.
struct ActivityData {
    int32_t id = 0;
    json11::Json source;
};

/// The mirror of the server account (main thread only).
class GameDataNew {
public:
    /// The shared mirror, made on first use.
    static std::shared_ptr<GameDataNew> sharedData();

    /// The server-held premium balance ("jewel_nums" of the last reply).
    int32_t currentPremiumCurrencyAmount() const { return _premiumCurrency; }
    void updateCurrentPremiumCurrencyAmount(int32_t amount) { _premiumCurrency = amount; }
    /// The account's cumulative premium spending.
    int32_t cumulativeConsumption() const { return _cumulativeConsumption; }
    void setCumulativeConsumption(int32_t amount) { _cumulativeConsumption = amount; }
    /// The player's league score (perfect hunts) as last received from the server.
    int32_t perfectCurrentScore() const { return _perfectCurrentScore; }
    void updatePerfectCurrentScore(int32_t score) { _perfectCurrentScore = score; }
    /// The count of each collectible piece by piece id.
    const std::map<std::string, int32_t>& pieces() const { return _pieces; }
    /// Takes "pieceInfoForClient" of a piece reply: the named piece's count is replaced.
    void updatePieceFromReply(const json11::Json& reply);
    /// The activities the server announced, replacing the earlier list.
    void setActivities(const json11::Json::array& activities);
    /// The first activity with the id, or empty.
    std::shared_ptr<ActivityData> findActidataFroid(int32_t id) const;
    /// Writes the mirror after a good reply; the mirror's file joins with the online services.
    void savePlayerData() const {}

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

private:
    GameDataNew() = default;

    int32_t _premiumCurrency = 0;
    int32_t _cumulativeConsumption = 0;
    int32_t _perfectCurrentScore = 0;
    std::map<std::string, int32_t> _pieces;
    std::vector<std::shared_ptr<ActivityData>> _activities;
    std::vector<StoredZombiePtr> _grantedZombies;
    bool _showGrantedZombies = false;
};
