// Features that refresh on the clock: the black market twice a day, the special boss once a day (UTC+8),
// the sign-in week and the countdown of single summons.

#include "module/data/GameData.h"

#include <algorithm>
#include <cmath>

#include "module/data/PlayerDataTime.h"
#include "module/util/Clock.h"
#include "module/util/QVLog.h"

std::optional<int64_t> GameData::parsedDayStamp(const std::string& stamp)
{
    qv::log("StringToTime src Str: %s", stamp.c_str());
    return timeFromDayStamp(stamp);
}

bool GameData::dayStampBeforeTodayUtc8(const std::string& stamp)
{
    const std::optional<int64_t> seconds = parsedDayStamp(stamp);
    return !seconds || dayNumberUtc8(*seconds) < dayNumberUtc8(qv::clockSeconds());
}

int32_t GameData::checkBlackMarketUpdateTime()
{
    if (!_miscData)
        return 0;
    qv::log("checkBlackMarketUpdateTime Start");
    const std::optional<int64_t> stamp = parsedDayStamp(_miscData->blackMarketStamp);
    const double now = qv::clockNow();
    // A damaged stamp is due, so the refresh writes a good one.
    if (stamp && now < static_cast<double>(*stamp))
        return 0;
    std::tm next = localTimeOf(now);
    const int hour = next.tm_hour;
    next.tm_min = 0;
    next.tm_sec = 0;
    next.tm_isdst = -1;
    if (hour <= 5) {
        next.tm_hour = 6;
    } else if (hour <= 17) {
        next.tm_hour = 18;
    } else {
        next.tm_hour = 6;
        next.tm_mday += 1;
    }
    const std::time_t seconds = std::mktime(&next);
    _miscData->blackMarketStamp = dayStampText(localTimeOf(static_cast<double>(seconds)));
    saveMiscData();
    return 1;
}

int32_t GameData::getUpdateNum() const
{
    return _miscData ? _miscData->updateNum : 0;
}

void GameData::addUpdateNum()
{
    if (!_miscData)
        return;
    _miscData->updateNum += 1;
    saveMiscData();
}

void GameData::initUpdateNum()
{
    if (!_miscData)
        return;
    _miscData->updateNum = 0;
    saveMiscData();
}

int32_t GameData::checkSpecialBossCD() const
{
    if (!_miscData)
        return 0;
    return dayStampBeforeTodayUtc8(_miscData->specialBossStamp) ? 1 : 0;
}

void GameData::updateLastSpecialBossCDTime()
{
    if (!_miscData)
        return;
    _miscData->specialBossStamp = dayStampText(localTimeOf(qv::clockNow()));
    saveMiscData();
}

int32_t GameData::tenRemainingtimes() const
{
    return _miscData ? _miscData->remainingTimes : 0;
}

void GameData::removeOneRemainingtimes()
{
    if (!_miscData)
        return;
    _miscData->remainingTimes -= 1;
    saveMiscData();
}

void GameData::resetOneRemainingtimes()
{
    if (!_miscData)
        return;
    _miscData->remainingTimes = 9;
    saveMiscData();
}

int32_t GameData::HowManyDays() const
{
    if (!_miscData)
        return 0;
    const double created = localMidnightOf(static_cast<double>(_miscData->createdTime));
    const double today = localMidnightOf(qv::clockNow());
    // Rounded, so a daylight-saving day of 23 or 25 hours still counts as one; a creation time in the
    // future (clock set back, damaged data) counts as today, so the sign-in day stays within its week.
    return std::max(0, static_cast<int32_t>(std::lround((today - created) / 86400.0)));
}

int32_t GameData::checkHowManyDays()
{
    if (!_miscData)
        return 0;
    const int32_t days = HowManyDays();
    const int32_t weeks = days / 7;
    if (weeks != _miscData->signInValueB) {
        _miscData->signInValueB = weeks;
        _miscData->signInDay = 0;
        saveMiscData();
    }
    return days % 7;
}
