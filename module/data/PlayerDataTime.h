#pragma once
// Day stamps and day counting of the player record. Time comes from the module's clock seam (qv::clockNow),
// so tests fix it; local times follow the process time zone (tests set TZ).

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

/// The local calendar time of a time stamp (whole seconds).
std::tm localTimeOf(double timeStamp);

/// A day stamp "%d-%d-%d-%d-%d-%d": year, month 1-12, day of month, hour, minute, second, unpadded.
std::string dayStampText(const std::tm& local);

/// Today's local date at the given time of day; `dayOffset` is added to the day of month unnormalised
/// (day 0 on the first of a month, as the record's "day before" stamps have it).
std::string dayStampToday(int hour, int minute, int second, int dayOffset = 0);

/// The seconds since the epoch of a day stamp read as local time without daylight saving; empty when
/// the text is not a stamp or does not convert.
std::optional<int64_t> timeFromDayStamp(const std::string& stamp);

/// Whole days since the epoch counted in UTC+8.
int64_t dayNumberUtc8(int64_t seconds);

/// The local midnight of the day of a time stamp.
double localMidnightOf(double timeStamp);
