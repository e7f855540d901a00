#pragma once
// A clock value for tests of dated events: noon of a calendar day in the process's time zone.

#include <ctime>

namespace support {

/// Seconds since the epoch at 12:00 local time of the day (month 1 to 12).
inline double localNoon(int year, int month, int day)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local));
}

} // namespace support
