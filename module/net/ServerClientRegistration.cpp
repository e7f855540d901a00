/*
 * Connects the player record, the user defaults and the play-time limit to the server client and
 * its neighbours. A stateless adapter passes the record's calls on to shared objects, which it
 * looks up inside each call, and the registration installs that adapter together with an upload
 * callback and two play-time hooks. Until registerServerClient has run, none of these links is in
 * place.
 */
#include "module/net/ServerClientRegistration.h"

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/QVStoreData.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameCenterHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/AntiIndulgence.h"
#include "module/util/QVUserDefault.h"

namespace {

/// The record's server: each call goes to the shared client, mirror or account record of its name.
class ServerClientForPlayerData final : public PlayerDataServer {
public:
    void dataUpload(const std::string& text, const std::string& key) override { NetDataMgr::getInstance()->dataUpload(text, key); }
    void Uploaddata() override { NetDataMgr::getInstance()->Uploaddata(); }
    void longeUpload() override { NetDataMgr::getInstance()->longeUpload(); }
    void productBuy(const std::string& productId, const std::string& orderId, Completion completion, int price) override
    {
        // The record's interface has no hunt argument, so forHunt takes its declared default on
        // this route.
        NetDataMgr::getInstance()->productBuy(productId, orderId, std::move(completion), price);
    }
    void productOrderQuery(const std::string& orderId, Completion completion) override
    {
        // The completion must go on exactly as given: productOrderQuery takes an empty one as the
        // start-up check and delivers the order itself. Wrapping it in a lambda would make it
        // non-empty and skip that delivery.
        NetDataMgr::getInstance()->productOrderQuery(orderId, std::move(completion));
    }
    void productOrderRefund(const std::string& orderId, Completion completion) override
    {
        NetDataMgr::getInstance()->productOrderRefund(orderId, std::move(completion));
    }
    void pieceGet(int partId, int count, int from, Completion completion) override
    {
        NetDataMgr::getInstance()->pieceGet(partId, count, from, std::move(completion));
    }
    void titanHermes(Completion completion, int amount, const char* rewardKind) override
    {
        // A null reward kind goes on as empty text, so the client needs no case for null.
        NetDataMgr::getInstance()->titanHermes(std::move(completion), amount, rewardKind ? rewardKind : "");
    }
    bool findActidataFroid(int32_t id) override { return GameDataNew::sharedData()->findActidataFroid(id) != nullptr; }
    int32_t perfectCurrentScore() override { return GameDataNew::sharedData()->perfectCurrentScore(); }
    bool getProduct(const QVStoreData& entry, int32_t times) override { return GameDataNew::sharedData()->getProduct(entry, times); }
    void clearAdData() override { FyberHelper::sharedHelper()->clearAdData(); }
    void updateAdData(std::span<const uint8_t> image) override { FyberHelper::sharedHelper()->updateAdData(image); }
    void updateAchievementScoreWithId(int32_t achievementId, int32_t value) override
    {
        GameCenterHelper::sharedHelper()->updateAchievementScoreWithId(achievementId, value);
    }
    // This ends in checkTimeForGame, whose result is dropped; a failed check acts by pausing the
    // game and showing its notice.
    void enteredForeground() override { QVStorageCloud::sharedUtil()->enteredForeground(); }
    std::string mineuserid() override { return QVStorageCloud::sharedUtil()->userInfo.mineuserid; }
};

} // namespace

void registerServerClient()
{
    // The adapter is registered by address, so it is static and outlives this call.
    static ServerClientForPlayerData server;
    PlayerDataServer::registerServer(&server);
    // Sections uploaded from the user defaults take the same dataUpload path as the record's own,
    // with the section name as the key.
    QVUserDefault::setServerUploader(
        [](const std::string& text, const std::string& section) { NetDataMgr::getInstance()->dataUpload(text, section); });
    // The first hook reads playTimeLimited on each call, so a change to the account record counts
    // without registering again.
    AntiIndulgence::setHooks({
        [] { return QVStorageCloud::sharedUtil()->userInfo.playTimeLimited; },
        [](bool copyCounts, int32_t playSeconds, int32_t frameSeconds) {
            const auto data = GameData::sharedData();
            // The counts are copied only on request and when a misc record exists; the save below
            // runs in either case, so a call with copyCounts false still writes what the record
            // already holds.
            if (const auto& misc = data->getMiscData(); misc && copyCounts) {
                misc->playTimeWall = playSeconds;
                misc->playTimeFrames = frameSeconds;
            }
            data->saveMiscData();
        },
    });
}
