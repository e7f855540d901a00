/*
 * Turns epoch seconds into local calendar fields, day stamps and day numbers, with dayStampToday
 * and localMidnightOf both overwriting fields of what localTimeOf returns, and timeFromDayStamp
 * going back from text through mktime.
 */
#include "module/data/PlayerDataTime.h"

#include <cstdio>

#include "module/util/Clock.h"

std::tm localTimeOf(double timeStamp)
{
    const std::time_t seconds = static_cast<std::time_t>(timeStamp);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string dayStampText(const std::tm& local)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d-%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string dayStampToday(int hour, int minute, int second, int dayOffset)
{
    std::tm local = localTimeOf(qv::clockNow());
    local.tm_mday += dayOffset;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    return dayStampText(local);
}

std::optional<int64_t> timeFromDayStamp(const std::string& stamp)
{
    std::tm local{};
    if (std::sscanf(stamp.c_str(), "%d-%d-%d-%d-%d-%d", &local.tm_year, &local.tm_mon, &local.tm_mday,
                    &local.tm_hour, &local.tm_min, &local.tm_sec)
        != 6)
        return std::nullopt;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = 0;
    const std::time_t seconds = std::mktime(&local);
    // mktime reports failure as -1, so this test also turns away moments before 1970.
    if (seconds < 0)
        return std::nullopt;
    return static_cast<int64_t>(seconds);
}

int64_t dayNumberUtc8(int64_t seconds)
{
    // 28800 seconds are eight hours, so the day changes at 16:00 UTC: 57599 gives 0 and 57600
    // gives 1.
    return (seconds + 28800) / 86400;
}

double localMidnightOf(double timeStamp)
{
    std::tm local = localTimeOf(timeStamp);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Midnight can lie on the other side of a clock change from the time stamp, so mktime decides
    // daylight saving afresh.
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local));
}
