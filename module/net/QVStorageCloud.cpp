/*
 * Keeps the device's account record in a JSON file and runs the checks made on each return to the
 * game. The file is read once, on first use; from then on userInfo is the live copy, which other
 * classes change directly, and a change lasts only after saveUserDataToFile. The return check
 * stamps the time first, then tests for a blocked account, the network and the clock, and the
 * first failure stops the game behind a notice.
 */
#include "module/net/QVStorageCloud.h"

#include <cstdio>

#include "engine/scene/Director.h"
#include "module/net/ChartboostHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/net/NetScreens.h"
#include "module/util/PauseManager.h"
#include "module/util/Clock.h"
#include "module/util/QVLog.h"
#include "module/util/SaveLoadWrapper.h"

namespace {

constexpr const char* kAccountFileName = "s_userDataFile";
constexpr const char* kBlockedAccount = "10";
constexpr int kBlockedNoticeTag = 1002;
// The server clock warning in NetDataMgrService.cpp uses the same tag, so a server time that
// agrees with the device also takes down a notice put up under this one, and only one of them
// stands at a time.
constexpr int kNoticeTag = 1001;
/// The device clock may stand up to a day (and a second) before the last return to the game.
constexpr std::time_t kLargestClockSetBack = 86401;

/// Shows the notice unless one stands, and stops play behind it.
void stopBehindNotice(WarningNotice notice, const std::string& text, int tag)
{
    // popupPaused runs only for a newly added notice, so returning to the game while it stands
    // does not repeat that call.
    if (addWarningOnce(notice, text, tag))
        PauseManager::sharedManager()->popupPaused();
    engine::Director::instance().pause();
}

} // namespace

void QVStorageCloud::userData::jsonTo(const json11::Json& json)
{
    sessionToken = json["sessionToken"].string_value();
    mineuserid = json["mineuserid"].string_value();
    accountEmail = json["accountEmail"].string_value();
    password = json["password"].string_value();
    accessToken = json["accessToken"].string_value();
    locaTimegame = json["locaTimegame"].string_value();
    nickname = json["nickname"].string_value();
    userCloudStatus = json["userCloudStatus"].is_number() ? json["userCloudStatus"].int_value() : 0;
    changeName = json["changeName"].bool_value();
    hasAcceptPrivacy = json["hasAcceptPrivacy"].bool_value();
}

// A key added here must also be read in jsonTo. switchPending and the pending token are left out,
// so a restart forgets an unfinished switch.
json11::Json QVStorageCloud::userData::to_json() const
{
    return json11::Json::object{
        {"sessionToken", sessionToken}, {"mineuserid", mineuserid},   {"accountEmail", accountEmail},
        {"password", password},         {"accessToken", accessToken}, {"locaTimegame", locaTimegame},
        {"nickname", nickname},         {"userCloudStatus", userCloudStatus}, {"changeName", changeName},
        {"hasAcceptPrivacy", hasAcceptPrivacy},
    };
}

// This empties memory only; the file keeps the old player until the next save. Status 0 makes
// checkNeedNewSession true again.
void QVStorageCloud::userData::Clear()
{
    sdkId.clear();
    sdkToken.clear();
    extraStr.clear();
    sessionToken.clear();
    mineuserid.clear();
    pendingUserId.clear();
    accessToken.clear();
    accountEmail.clear();
    password.clear();
    locaTimegame.clear();
    nickname.clear();
    userCloudStatus = 0;
    switchPending = false;
    sessionOpened = false;
    hasAcceptPrivacy = false;
    resetRequested = false;
}

std::shared_ptr<QVStorageCloud> QVStorageCloud::sharedUtil()
{
    static const std::shared_ptr<QVStorageCloud> instance = [] {
        // The constructor is private, which rules out make_shared; the static's initializer runs
        // once, so the file is not read again.
        std::shared_ptr<QVStorageCloud> record(new QVStorageCloud());
        record->init();
        return record;
    }();
    return instance;
}

bool QVStorageCloud::init()
{
    std::string text;
    if (qv::SaveLoadWrapper::loadStringFromFile(text, kAccountFileName)) {
        std::string error;
        // Text that does not parse gives a null object, from which jsonTo fills empty, 0 and
        // false, as for a new device.
        userInfo.jsonTo(json11::Json::parse(text, error));
    }
    return true;
}

bool QVStorageCloud::saveUserDataToFile() const
{
    // Each attempt sets the flag anew, so a later successful write clears it; it is mutable
    // because saving is const.
    _accountFileUnwritten = !qv::SaveLoadWrapper::writeStringToFile(userInfo.to_json().dump(), kAccountFileName);
    return !_accountFileUnwritten;
}

void QVStorageCloud::saveUnwrittenFile() const
{
    if (_accountFileUnwritten)
        saveUserDataToFile();
}

std::string QVStorageCloud::stampOf(std::time_t time)
{
    std::tm fields{};
    localtime_r(&time, &fields);
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d-%d-%d-%d", fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                  fields.tm_hour, fields.tm_min, fields.tm_sec);
    return text;
}

// Undoes the offsets stampOf adds: "2024-3-5-9-7-2" becomes year 124 and month 2 before mktime.
// Fewer than six numbers give -1.
std::time_t QVStorageCloud::timeOfStamp(const std::string& stamp)
{
    std::tm fields{};
    if (std::sscanf(stamp.c_str(), "%d-%d-%d-%d-%d-%d", &fields.tm_year, &fields.tm_mon, &fields.tm_mday,
                    &fields.tm_hour, &fields.tm_min, &fields.tm_sec)
        != 6)
        return -1;
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    fields.tm_isdst = 0;
    return std::mktime(&fields);
}

namespace {

/// The stamp's time; one that does not convert counts as `now`, so the clock check cannot trip on it.
std::time_t stampedTimeOr(const std::string& stamp, std::time_t now)
{
    const std::time_t stored = QVStorageCloud::timeOfStamp(stamp);
    return stored < 0 ? now : stored;
}

} // namespace

void QVStorageCloud::saveLocaTime()
{
    const std::time_t now = qv::clockSeconds();
    if (!userInfo.locaTimegame.empty()) {
        qv::log("StringToTime src Str: %s", userInfo.locaTimegame.c_str());
        // With a stamp at second 1000, a clock at 999 is stamped anew, while 998 keeps the old
        // stamp.
        if (now < stampedTimeOr(userInfo.locaTimegame, now) - 1)
            return;
    }
    userInfo.locaTimegame = stampOf(now);
    saveUserDataToFile();
}

bool QVStorageCloud::checkTimeForGame()
{
    qv::log("checkTimeForGame");
    // Stamping before the clock test does not hide a clock set back, since saveLocaTime then keeps
    // the later stamp for the comparison below.
    saveLocaTime();
    if (GameDataNew::sharedData()->account()->invalid_flg == kBlockedAccount) {
        stopBehindNotice(WarningNotice::BlockedAccount, userInfo.mineuserid, kBlockedNoticeTag);
        return true;
    }
    if (!ChartboostHelper::sharedHelper()->checHasNetwork()) {
        stopBehindNotice(WarningNotice::NoNetwork, "", kNoticeTag);
        return true;
    }
    // The answer is handled in sysTimeSucceed, so the result of this method does not include the
    // server's verdict.
    if (userInfo.userCloudStatus >= 1)
        NetDataMgr::getInstance()->sysTime();
    if (userInfo.locaTimegame.empty())
        return false;
    const std::time_t now = qv::clockSeconds();
    const std::time_t stored = stampedTimeOr(userInfo.locaTimegame, now);
    // A clock 86400 seconds behind the stamp passes, 86401 stops the game.
    if (now - stored > -kLargestClockSetBack)
        return false;
    std::tm fields{};
    localtime_r(&stored, &fields);
    char text[256];
    std::strftime(text, sizeof text, "%Y年%m月%d日%H时%M分", &fields);
    stopBehindNotice(WarningNotice::LocalClock, text, kNoticeTag);
    return true;
}
