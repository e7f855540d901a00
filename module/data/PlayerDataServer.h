#pragma once
// What the player record asks of the game-server client, the account mirror and the account record,
// which live above this folder: the client registers itself here at start-up.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "module/data/ErrorNetMsg.h"

struct QVStoreData;

/// The reward kinds a premium grant names, so the server can check the amount against that kind's rewards.
namespace premium_kinds {
inline constexpr const char* kLucky = "lucky";
inline constexpr const char* kVideoAward = "videoAward";
inline constexpr const char* kBuoy = "buoy";
inline constexpr const char* kOnline = "online";
inline constexpr const char* kLevelPackage = "levelPackage";
inline constexpr const char* kSignIn = "signIn";
inline constexpr const char* kFreePremium = "freePremium";
inline constexpr const char* kLongRange = "longRange";
inline constexpr const char* kMachinePart = "machinePart";
} // namespace premium_kinds

/// The server side of the player record; each operation forwards to the operation of the same name
/// on the client (`NetDataMgr`), the account mirror (`GameDataNew`), the online services (`FyberHelper`,
/// `GameCenterHelper`) or the account record (`QVStorageCloud`). Main thread only.
class PlayerDataServer {
public:
    using Completion = std::function<void(const ErrorNetMsg&)>;

    virtual ~PlayerDataServer() = default;

    /// The registered server; before a registration, one that keeps nothing and logs each drop.
    static PlayerDataServer& sharedServer();
    /// Makes the server the record talks to; null returns to the unregistered one. Not owned.
    static void registerServer(PlayerDataServer* server);

    // Save sections (`NetDataMgr`).
    /// Puts a section text into the pending upload batch.
    virtual void dataUpload(const std::string& text, const std::string& key) = 0;
    /// Sends the pending batch, if any.
    virtual void Uploaddata() = 0;
    /// Sends the pending batch now, after a grant whose sections are saved: the periodic send is up to 10 s
    /// away, and a game ended meanwhile would come back without the grant (or offer it again). Every grant
    /// of coins, premium, parts, zombies or items that is not an order on file calls it.
    static void sendGrantNow() { sharedServer().Uploaddata(); }
    /// Uploads the long-range record.
    virtual void longeUpload() = 0;

    // Orders and grants (`NetDataMgr`).
    virtual void productBuy(const std::string& productId, const std::string& orderId, Completion completion, int price) = 0;
    virtual void productOrderQuery(const std::string& orderId, Completion completion) = 0;
    /// Asks the premium of a charged order placed for the running hunt back (once on the server).
    virtual void productOrderRefund(const std::string& orderId, Completion completion) = 0;
    virtual void pieceGet(int partId, int count, int from, Completion completion) = 0;
    /// A premium grant of the amount, naming its reward kind (`premium_kinds`).
    virtual void titanHermes(Completion completion, int amount, const char* rewardKind) = 0;

    // The account mirror (`GameDataNew`).
    /// Whether the mirror holds the activity with this id.
    virtual bool findActidataFroid(int32_t id) = 0;
    virtual int32_t perfectCurrentScore() = 0;
    /// Grants a reward entry the given number of times; false when the entry grants nothing.
    virtual bool getProduct(const QVStoreData& entry, int32_t times) = 0;

    // The online services (`FyberHelper`, `GameCenterHelper`).
    /// Empties the rewarded-video counts before "DATA_AD_INFO" is restored.
    virtual void clearAdData() = 0;
    /// Hands over the unpacked "DATA_AD_INFO" record.
    virtual void updateAdData(std::span<const uint8_t> image) = 0;
    /// Sets an achievement's progress under the achievements' update rule.
    virtual void updateAchievementScoreWithId(int32_t achievementId, int32_t value) = 0;

    // The account record (`QVStorageCloud`).
    virtual void enteredForeground() = 0;
    /// The player's id on the server.
    virtual std::string mineuserid() = 0;
};
