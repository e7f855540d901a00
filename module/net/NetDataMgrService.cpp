// The server clock (the clock check and the play-time limit), the lowest version, the announcement and the
// settings of the long-range mode.

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/data/GameConfig.h"
#include "module/platform/AntiIndulgence.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/net/NetScreens.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/JNI.h"
#include "module/util/Clock.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"

namespace {

// The login body in NetDataMgrSession.cpp carries its own constant with the same text; change both
// together, or login and the other requests report different versions.
constexpr const char* kClientVersion = "1.5.0";
constexpr int kClockWarningTag = 1001;
/// The device clock may differ from the server's by an hour.
constexpr int64_t kLargestClockDifference = 3600;
/// The server's clock runs eight hours ahead of universal time.
constexpr int64_t kServerZoneSeconds = 8 * 3600;

/// The calendar fields of a "%Y%m%d%H%M%S" text; fields it does not give are 0.
std::tm serverFieldsOf(const std::string& text)
{
    std::tm fields{};
    strptime(text.c_str(), "%Y%m%d%H%M%S", &fields);
    return fields;
}

} // namespace

// mktime reads the server's fields as the device's local time, so the result suits only comparison
// with a value built the same way, as in sysTimeSucceed. A text of 20240101080000 gives 08:00 less
// eight hours, that is 00:00 on the device's calendar.
int64_t NetDataMgr::serverSecondsOf(const std::string& text)
{
    std::tm fields = serverFieldsOf(text);
    return static_cast<int64_t>(std::mktime(&fields)) - kServerZoneSeconds;
}

// The listed need keeps a reply without a sysTime text away from sysTimeSucceed, which would
// otherwise take an empty text for a date.
void NetDataMgr::sysTime()
{
    sendHttpPostTelegram(request("sysTime", {}, &NetDataMgr::sysTimeSucceed, nullptr, nullptr,
                                 {{"sysTime", json11::Json::STRING}}));
}

void NetDataMgr::getCurrentSystime()
{
    sysTime();
}

void NetDataMgr::sysTimeSucceed(const json11::Json& reply, const Telegram&)
{
    const std::string text = reply["sysTime"].string_value();
    const int64_t serverSeconds = serverSecondsOf(text);
    // This comes before the comparison, so the play-time limit gets the server's time even when
    // the device clock turns out to be wrong.
    if (QVStorageCloud::sharedUtil()->userInfo.playTimeLimited)
        AntiIndulgence::GetInstance()->SetCurrentSystime(serverSeconds);

    const std::time_t now = qv::clockSeconds();
    std::tm universal{};
    gmtime_r(&now, &universal);
    // The universal fields go through mktime as local ones, just as in serverSecondsOf, so the
    // device's zone offset is in both values and cancels in the difference.
    const int64_t deviceSeconds = static_cast<int64_t>(std::mktime(&universal));
    engine::Director& director = engine::Director::instance();
    // The limit is inclusive: 3600 seconds apart resumes the game, 3601 brings the warning.
    if (std::llabs(deviceSeconds - serverSeconds) <= kLargestClockDifference) {
        if (engine::Scene* scene = director.getRunningScene())
            scene->removeChildByTag(kClockWarningTag);
        director.resume();
        return;
    }
    // The text is parsed afresh for display, so the player sees the server's own wall time without
    // the eight-hour shift.
    std::tm fields = serverFieldsOf(text);
    char shown[256];
    std::strftime(shown, sizeof shown, "%Y年%m月%d日 %H时%M分", &fields);
    addWarningOnce(WarningNotice::ServerClock, shown, kClockWarningTag);
    // Pausing does not depend on whether a popup was added, so the game also stops when one
    // already stands.
    director.pause();
}

void NetDataMgr::getVersionName()
{
    sendHttpPostTelegram(request("version/min", {{"platform", IAPHelper::CurrentPlatform()}},
                                 &NetDataMgr::getVersionNameSucceed, nullptr, nullptr,
                                 {{"version", json11::Json::NUMBER}}));
}

void NetDataMgr::getVersionNameSucceed(const json11::Json& reply, const Telegram&)
{
    const int version = reply["version"].int_value();
    qv::log("version : %d", version);
    JNI::compairVersion(version);
}

// Either outcome ends in an event, so a screen waiting for the announcement hears of failure too.
void NetDataMgr::noticeFetch()
{
    sendHttpPostTelegram(request("notice/fetch", {{"version", kClientVersion}}, &NetDataMgr::noticeFetchSucceed,
                                 &NetDataMgr::noticeFetchFail, nullptr));
}

// The text is stored before the event goes out, so a listener can read it from GameDataNew at
// once.
void NetDataMgr::noticeFetchSucceed(const json11::Json& reply, const Telegram&)
{
    GameDataNew::sharedData()->announcementText = reply["text"].string_value();
    QVUtils::dispatchCustomEvent("EVENT_Popupannouncement");
}

bool NetDataMgr::noticeFetchFail(const ErrorNetMsg&, const Telegram&)
{
    QVUtils::dispatchCustomEvent("EVENT_Popupannouncement_Failed");
    return true;
}

void NetDataMgr::GameConfig()
{
    auto telegram = request("settings/fetch", {{"platform", "android"}, {"version", kClientVersion}},
                            &NetDataMgr::ConfigSucceed, nullptr, nullptr);
    sendHttpPostTelegram(telegram);
}

// Inside this class the plain name GameConfig means the request method above; the leading colons
// reach the settings class.
void NetDataMgr::ConfigSucceed(const json11::Json& reply, const Telegram&)
{
    ::GameConfig::sharedData()->parseConfig(reply);
}
