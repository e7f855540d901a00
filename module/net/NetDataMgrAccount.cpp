// Account requests: binding a login (or switching to its account), renaming, perfect hunts and their award.

#include <cctype>

#include "module/data/GameData.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/CMD5.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/QVUtils.h"
#include "module/util/TextManager.h"

namespace {

// Both bonuses are paid only when the bind reply names the player's own user id; a reply that
// leads to an account switch pays neither.
constexpr int32_t kBindResources = 200;
constexpr int32_t kBindCash = 1000;

} // namespace

// Besides returning the digest, this stores it with the email in the pending members, because the
// bind reply is handled later and accountBindSucceed copies the credentials from there. The plain
// password itself is not kept in them.
std::string NetDataMgr::passwordToMd5(const std::string& email, const std::string& password)
{
    CMD5 md5;
    md5.setPlainText_64_(password.c_str());
    std::string digest = md5.getMD5Digest();
    // Only the letters of the hexadecimal digest change, so "3fa9" becomes "3FA9". The cast to
    // unsigned char is needed because toupper is undefined for negative values other than EOF,
    // which a signed char could hold.
    for (char& c : digest)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    _pendingBindEmail = email;
    _pendingBindPassword = digest;
    return digest;
}

void NetDataMgr::accountBind(const std::string& email, const std::string& password, Completion completion)
{
    const std::string digest = passwordToMd5(email, password);
    QVStorageCloud::userData& record = QVStorageCloud::sharedUtil()->userInfo;
    // Cleared before sending, so an id left by an earlier bind can't be taken for the answer to
    // this one.
    record.pendingUserId.clear();
    sendHttpPostTelegram(request("bind/v2",
                                 {{"userId", record.mineuserid},
                                  {"bindId", email},
                                  {"udid", HardwareDetection::currentDeviceId()},
                                  {"bindPassword", digest}},
                                 &NetDataMgr::accountBindSucceed, &NetDataMgr::accountBindFail, std::move(completion),
                                 {{"userId", json11::Json::STRING}}));
}

// The returned id decides the outcome. If it equals the local one, the login now belongs to this
// account; otherwise the login already stands for another account, and that account's id and token
// are only parked as pending while mineuserid stays unchanged.
void NetDataMgr::accountBindSucceed(const json11::Json& reply, const Telegram&)
{
    const std::shared_ptr<QVStorageCloud> cloud = QVStorageCloud::sharedUtil();
    QVStorageCloud::userData& record = cloud->userInfo;
    const std::string userId = reply["userId"].string_value();
    if (userId == record.mineuserid) {
        record.userCloudStatus = 2;
        record.accountEmail = _pendingBindEmail;
        record.password = _pendingBindPassword;
        // The status and credentials must be set before this call, or the file would keep the old
        // ones.
        cloud->saveUserDataToFile();
        GameData::sharedData()->addMachinekAllres(kBindResources);
        GameData::sharedData()->cashBoughtWithAmount(kBindCash);
        return;
    }
    record.switchPending = true;
    record.userCloudStatus = 1;
    record.pendingUserId = userId;
    // This member is not among the needs listed in accountBind; json11 gives an empty string if it
    // is missing or not a string.
    record.pendingAccessToken = reply["newAccess"].string_value();
}

// Nothing is undone here. Returning true lets the caller hear the failure now, whereas
// keepGrantForResend returns false to hold the caller back until a resend is answered.
bool NetDataMgr::accountBindFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}

void NetDataMgr::accountRename(const std::string& newName, Completion completion)
{
    // Both numbers are listed as needs because json11 reads a missing number as 0.
    sendHttpPostTelegram(request("account/rename", {{"newName", newName}}, &NetDataMgr::accountRenameSucceed,
                                 &NetDataMgr::accountRenameFail, std::move(completion),
                                 {{"jewel_nums", json11::Json::NUMBER}, {"cum_consume", json11::Json::NUMBER}}));
}

void NetDataMgr::accountRenameSucceed(const json11::Json& reply, const Telegram&)
{
    applyOrderReply(reply);
}

bool NetDataMgr::accountRenameFail(const ErrorNetMsg& error, const Telegram&)
{
    if (error.kind == 3)
        displayTipsMsg(TextManager::sharedManager()->localizedStringForKey("TEXT_CHANGE_NICKNAME_ERROR"));
    const std::shared_ptr<QVStorageCloud> cloud = QVStorageCloud::sharedUtil();
    // The flag is cleared for every kind of failure, not just the one that shows the tip, and then
    // saved so that the file agrees with memory.
    cloud->userInfo.changeName = false;
    cloud->saveUserDataToFile();
    return true;
}

void NetDataMgr::accountPerfect(Completion completion)
{
    sendHttpPostTelegram(request("account/perfect", {}, &NetDataMgr::accountPerfectSucceed, &NetDataMgr::accountPerfectFail,
                                 std::move(completion), {{"perfect_nums", json11::Json::NUMBER}}));
}

void NetDataMgr::accountPerfectSucceed(const json11::Json& reply, const Telegram&)
{
    // The score passed on is the server's count, not a local increment.
    GameDataNew::sharedData()->updateCurrentScore(reply["perfect_nums"].int_value());
}

bool NetDataMgr::accountPerfectFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}

void NetDataMgr::accountTenAward(Completion completion)
{
    sendHttpPostTelegram(request("account/tenAward", {}, &NetDataMgr::accountTenAwardSucceed,
                                 &NetDataMgr::accountTenAwardFail, std::move(completion),
                                 {{"jewel_nums", json11::Json::NUMBER}}));
}

void NetDataMgr::accountTenAwardSucceed(const json11::Json& reply, const Telegram&)
{
    // The event reports a fixed amount of 1, while the balance below comes from the reply. The map
    // is local, so a listener must not keep its pointer after this method returns.
    engine::ValueMap amount{{"KEY_PLUTONIUM_AMOUNT", engine::Value(1)}};
    QVUtils::dispatchCustomEvent("PLUTONIUM_EARNED", &amount);
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(reply["jewel_nums"].int_value());
}

bool NetDataMgr::accountTenAwardFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}
