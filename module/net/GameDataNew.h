#pragma once
// The server-side account mirror: what the game server last told about the account.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

private:
    GameDataNew() = default;

    int32_t _premiumCurrency = 0;
    int32_t _cumulativeConsumption = 0;
    int32_t _perfectCurrentScore = 0;
    std::map<std::string, int32_t> _pieces;
    std::vector<std::shared_ptr<ActivityData>> _activities;
};
