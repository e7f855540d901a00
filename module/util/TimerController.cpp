/*
 * Supplies time stamps and writes durations and dates as text. formatTime splits the seconds into
 * Parts and hands them to the layout function chosen by number; some layouts fall back to a
 * plainer one when no part reaches 1. The unit words live in one shared TimeUnits, which
 * languageUpdated fills from the text table. They are empty before that, so the layouts with units
 * need the text manager to have been created first.
 */
#include "module/util/TimerController.h"

#include "module/util/Clock.h"
#include "module/util/QVUtils.h"
#include "module/util/TextManager.h"

#include <cmath>
#include <ctime>

namespace {

struct TimeUnits {
    std::string seconds;
    std::string minutes;
    std::string hours;
    std::string days;
};

// One instance for the whole program, created on first use: languageUpdated writes it and the
// layouts read it.
TimeUnits& units()
{
    static TimeUnits texts;
    return texts;
}

constexpr double kTimeOffset = 0.0;

// The parts of a duration; the divisions in single precision, rounded down, as the counters always showed.
struct Parts {
    // Hours and days both count from the full duration, so they overlap: 90000 seconds give 25
    // hours and 1 day. Minutes and seconds are remainders below 60.
    explicit Parts(int t)
        : hours(static_cast<int>(std::floor(static_cast<float>(t) / 3600.0f))),
          minutes(static_cast<int>(std::floor(static_cast<float>(t % 3600) / 60.0f))),
          seconds(t % 60),
          days(static_cast<int>(std::floor(static_cast<float>(t) / 86400.0f)))
    {
    }
    int hours;
    int minutes;
    int seconds;
    int days;
};

// Hours are not cut at a day, so 90000 gives "25:00:00". Zero and negative durations reach the
// last line.
std::string clockLayout(const Parts& p)
{
    if (p.hours >= 1)
        return QVUtils::sprintf("%02d:%02d:%02d", p.hours, p.minutes, p.seconds);
    if (p.minutes >= 1)
        return QVUtils::sprintf("00:%02d:%02d", p.minutes, p.seconds);
    if (p.seconds >= 1)
        return QVUtils::sprintf("00:00:%02d", p.seconds);
    return "00:00:00";
}

// Shows the largest part and, below a day, the next one: 3725 gives "1:02", 125 gives "2:05" and 9
// gives "9". The day sign is part of the format and does not come from the unit texts.
std::string shortClockLayout(const Parts& p)
{
    if (p.days >= 1)
        return QVUtils::sprintf("%d 天", p.days);
    if (p.hours >= 1)
        return QVUtils::sprintf("%d:%02d", p.hours, p.minutes);
    if (p.minutes >= 1)
        return QVUtils::sprintf("%d:%02d", p.minutes, p.seconds);
    if (p.seconds >= 1)
        return QVUtils::sprintf("%d", p.seconds);
    return clockLayout(p);
}

// Layouts 1 and 2: the two largest present parts, the second two digits wide.
std::string twoPartLayout(const Parts& p, const char* format)
{
    const TimeUnits& u = units();
    if (p.hours >= 1)
        return QVUtils::sprintf(format, p.hours, u.hours.c_str(), p.minutes, u.minutes.c_str());
    if (p.minutes >= 1)
        return QVUtils::sprintf(format, p.minutes, u.minutes.c_str(), p.seconds, u.seconds.c_str());
    if (p.seconds >= 1)
        return QVUtils::sprintf("%d%s", p.seconds, u.seconds.c_str());
    return shortClockLayout(p);
}

std::string compactLayout(const Parts& p)
{
    const TimeUnits& u = units();
    std::string text;
    if (p.hours != 0)
        text += QVUtils::sprintf("%d%s", p.hours, u.hours.c_str());
    if (p.minutes != 0)
        text += QVUtils::sprintf("%d%s", p.minutes, u.minutes.c_str());
    // Seconds disappear from an hour on: 125 gives "2m5s" but 3725 gives "1h2m". A duration of
    // zero gives an empty text.
    if (p.seconds != 0 && p.hours < 1)
        text += QVUtils::sprintf("%d%s", p.seconds, u.seconds.c_str());
    return text;
}

// Layouts 5 and 4: the non-zero parts spaced apart; layout 4 drops the seconds from an hour on
// and leaves no space after its last part.
std::string spacedLayout(const Parts& p, bool dropSecondsFromAnHour)
{
    const TimeUnits& u = units();
    const bool showSeconds = p.seconds != 0 && !(dropSecondsFromAnHour && p.hours >= 1);
    std::string text;
    bool endsInSpace = false;
    if (p.hours != 0) {
        text += QVUtils::sprintf("%d%s", p.hours, u.hours.c_str());
        // The space is added when a smaller part is non-zero, even if that part is the seconds
        // that layout 4 will leave out; endsInSpace remembers this for the end.
        endsInSpace = p.minutes >= 1 || p.seconds >= 1;
        if (endsInSpace)
            text += ' ';
    }
    if (p.minutes != 0) {
        text += QVUtils::sprintf("%d%s", p.minutes, u.minutes.c_str());
        endsInSpace = p.seconds >= 1;
        if (endsInSpace)
            text += ' ';
    }
    if (showSeconds) {
        text += QVUtils::sprintf("%d%s", p.seconds, u.seconds.c_str());
        endsInSpace = false;
    }
    // Layout 4 turns 3605 into "1h " and then removes the space. The flag makes sure that the byte
    // removed is that space and not the end of a unit word, whose last character may take several
    // bytes.
    if (dropSecondsFromAnHour && endsInSpace)
        text.pop_back();
    return text;
}

} // namespace

double TimerController::currentTimeStamp()
{
    return currentTimeStampInternal() + kTimeOffset;
}

double TimerController::currentTimeStampInternal()
{
    return qv::clockNow();
}

void TimerController::updateTimeOffset() {}

void TimerController::languageUpdated()
{
    const TextManager* texts = TextManager::sharedManager();
    TimeUnits& u = units();
    // The words are copied, so they must be fetched again after the table changes. A missing key
    // puts the key itself into the counters.
    u.seconds = texts->localizedStringForKey("TEXT_TIME_UNIT_SECONDS");
    u.minutes = texts->localizedStringForKey("TEXT_TIME_UNIT_MINUTES");
    u.hours = texts->localizedStringForKey("TEXT_TIME_UNIT_HOURS");
    u.days = texts->localizedStringForKey("TEXT_TIME_UNIT_DAYS");
}

std::string TimerController::formatTime(int seconds)
{
    return formatTime(seconds, 0);
}

std::string TimerController::formatTime(int seconds, TimeFormatTypes layout)
{
    const Parts parts(seconds);
    switch (layout) {
    case 1:
        return twoPartLayout(parts, "%d%s%02d%s");
    case 2:
        return twoPartLayout(parts, "%d%s %02d%s");
    case 3:
        return compactLayout(parts);
    case 0:
    case 4:
        return spacedLayout(parts, true);
    case 6:
        return shortClockLayout(parts);
    case 7:
        return clockLayout(parts);
    case 8:
        // Two pairs of digits with a wide gap instead of a separator: 125 gives 02 and 05 for
        // minutes and seconds, 3725 gives 01 and 02 for hours and minutes.
        return parts.hours < 1 ? QVUtils::sprintf("%02d      %02d", parts.minutes, parts.seconds)
                               : QVUtils::sprintf("%02d      %02d", parts.hours, parts.minutes);
    default:
        return spacedLayout(parts, false);
    }
}

std::string TimerController::formatDate(double timeStamp)
{
    // Must come before the cast: converting a NaN, an infinity or a number beyond the range of
    // time_t is undefined.
    if (!std::isfinite(timeStamp) || std::fabs(timeStamp) > 1e15)
        return {};
    const std::time_t seconds = static_cast<std::time_t>(timeStamp);
    std::tm local{};
    // localtime_r fills the caller's own struct instead of a shared one, and returns null when the
    // time cannot be represented.
    if (!localtime_r(&seconds, &local))
        return {};
    char text[80];
    // strftime returns 0 when the text does not fit and leaves the buffer unspecified; using the
    // length then gives an empty string. The form of %X follows the C locale in force.
    const size_t length = std::strftime(text, sizeof text, "%Y.%m.%d %X", &local);
    return std::string(text, length);
}
