// The login session: the device's identity goes up, the server's copy of the player comes back.

#include "module/data/GameData.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/net/NetScreens.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/JNI.h"
#include "module/platform/HardwareDetection.h"

namespace {

constexpr const char* kClientVersion = "1.5.0";

} // namespace

json11::Json NetDataMgr::sessionInfoJson() const
{
    const QVStorageCloud::userData& record = QVStorageCloud::sharedUtil()->userInfo;
    // During an account switch the stored accessToken still belongs to the old account, so the
    // pending one is sent. The reply handler replaces the stored token only once the server has
    // accepted the login.
    json11::Json::object body{
        {"accessToken", record.switchPending ? record.pendingAccessToken : record.accessToken},
        {"userData",
         json11::Json::object{
             {"deviceId", HardwareDetection::currentDeviceId()},
             {"deviceName", "ios9"},
             {"deviceOS", "ios"},
             {"deviceModel", "ios9"},
             {"versionString", GameData::sharedData()->currentGameVersionString()},
             {"parseInstallationId", nullptr},
             {"clientPlatform", 1},
             {"gameId", "0001"},
         }},
        {"platform", IAPHelper::CurrentPlatform()},
        {"version", kClientVersion},
    };
    // newSession picks its path with the same test, so the SDK path and the sdk_token member go
    // together; a change to one condition must be made to the other.
    if (JNI::useSdkLogin())
        body["sdk_token"] = record.extraStr;
    return body;
}

void NetDataMgr::newSession(Completion completion)
{
    auto telegram = std::make_shared<NetDataTelegram>();
    telegram->path = JNI::useSdkLogin() ? "newSessionSDK" : "newSessionV2";
    telegram->body = sessionInfoJson();
    // Both handlers hold the bare manager pointer, so the manager must outlive every telegram that
    // is still pending.
    telegram->onSucceed = [this](const json11::Json& reply, const Telegram& sent) { newSessionSucceed(reply, sent); };
    telegram->onFail = [this](const ErrorNetMsg& error, const Telegram& sent) { return newSessionFail(error, sent); };
    telegram->onComplete = std::move(completion);
    // A session without its token would leave every later request refused.
    telegram->needs = {{"sessionToken", json11::Json::STRING}, {"user", json11::Json::STRING}};
    sendHttpPostTelegram(telegram);
}

// Order matters here: identity first, then the old mirror is emptied on a switch, then the reply's
// blocks are applied, and the record is saved last.
void NetDataMgr::newSessionSucceed(const json11::Json& reply, const Telegram&)
{
    const std::shared_ptr<QVStorageCloud> cloud = QVStorageCloud::sharedUtil();
    QVStorageCloud::userData& record = cloud->userInfo;
    // Only the user id and the session token are guaranteed by the telegram's needs; the other
    // fields become empty when the reply leaves them out.
    record.mineuserid = reply["user"].string_value();
    record.sessionToken = reply["sessionToken"].string_value();
    record.accessToken = reply["accessToken"].string_value();
    record.nickname = reply["ggUserBasicInfoDataForClient"]["nickname"].string_value();
    record.sdkId = reply["sdkId"].string_value();
    // Only the step from 0 to 1 registers the player, so a later login at status 1 or 2 does not
    // register again. Clear sets 0 and thereby allows a new registration.
    if (record.userCloudStatus == 0) {
        record.userCloudStatus = 1;
        JNI::qvRegister(record.mineuserid, true);
    }
    record.sessionOpened = true;

    const std::shared_ptr<GameDataNew> mirror = GameDataNew::sharedData();
    // Another account logged in: what its reply does not name (pieces, a block) must not stay from the one before.
    if (record.switchPending)
        mirror->clearPlayerData();
    // A block missing from the reply leaves the mirror as it is, which after a switch means
    // emptied.
    if (reply.hasObject("accountInfoResponse"))
        mirror->PlayerAccountDataFromJson(reply["accountInfoResponse"]);
    if (reply.hasObject("pieceInfoForClientList"))
        mirror->account()->jsonTopieceZombiePartArry(reply);
    if (reply.hasObject("dataDownloadPairs"))
        GameData::sharedData()->updateGameProgressWithDictionary(reply["dataDownloadPairs"]);
    else if (!GameData::sharedData()->getGeneralInfo())
        // A new account has no saved sections: the player starts from the new-player record, not from none.
        GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
    if (reply.hasObject("eventCategoryForClientList"))
        mirror->activityDataloadFromJson(reply);
    // The flag is dropped only here because the token choice and the clearing above depend on it.
    // Status 2 overrides the 1 that a first session may have set a few lines earlier.
    if (record.switchPending) {
        record.accountEmail = _pendingBindEmail;
        record.password = _pendingBindPassword;
        record.userCloudStatus = 2;
        record.switchPending = false;
        if (netScreens().showMainMenu)
            netScreens().showMainMenu();
    }
    // One write at the end covers identity, status and login details together; sdkId and
    // sessionOpened are not among the saved keys and live in memory only.
    cloud->saveUserDataToFile();
}

// True lets the completion hear of the failure and drops the telegram; the account record is not
// changed here, switchPending included.
bool NetDataMgr::newSessionFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}
