/*
 * Checks how durations and time stamps are turned into text. Durations are compared in a table of
 * layouts, using the unit texts of the fixture. The clock tests replace process-wide state, the
 * clock function and the time zone, so each holds a ClockAndZone that restores both when it goes
 * out of scope.
 */
#include "module/util/TimerController.h"

#include "module/util/Clock.h"
#include "TextFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/time.h>

TEST(TimerController, WritesDurationsInEveryLayout)
{
    useTestTexts();
    struct Case {
        int seconds;
        int layout;
        const char* text;
    };
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Layout 4 stops after two units and layout
    // 5 writes all that are not zero, so 3605 gives "1h" in the one and "1h 5s" in the other.
    // Layout 6 turns to whole days for long times, 90000 / 86400 = 1, while layout 7 lets the
    // hours grow: 360000 / 3600 = 100.
    const Case cases[] = {
        {3725, 4, "1h 2m"},    {3605, 4, "1h"},          {125, 4, "2m 5s"},   {0, 4, ""},
        {3725, 0, "1h 2m"},    {3720, 4, "1h 2m"},       {59, 4, "59s"},
        {3725, 5, "1h 2m 5s"}, {3605, 5, "1h 5s"},       {3600, 5, "1h"},     {125, 9, "2m 5s"},
        {-5, 5, "-1h-1m-5s"},  {0, 5, ""},
        {60, 2, "1m 00s"},     {0, 2, "00:00:00"},
        {3725, 3, "1h2m"},     {125, 3, "2m5s"},         {0, 3, ""},
        {3725, 1, "1h02m"},    {59, 1, "59s"},           {0, 1, "00:00:00"},  {-5, 1, "00:00:00"},
        {90000, 6, "1 天"},    {360000, 6, "4 天"},      {3725, 6, "1:02"},   {125, 6, "2:05"}, {7, 6, "7"},
        {3725, 7, "01:02:05"}, {360000, 7, "100:00:00"}, {125, 7, "00:02:05"}, {7, 7, "00:00:07"},
        {-5, 7, "00:00:00"},
        {125, 8, "02      05"}, {3725, 8, "01      02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerController::formatTime(c.seconds, c.layout), c.text) << c.seconds << " in " << c.layout;
    EXPECT_EQ(TimerController::formatTime(3725), "1h 2m");
}

namespace {

// Puts back the device clock and the process's time zone, so the next test in the program sees neither change.
class ClockAndZone {
public:
    // The value is copied because the pointer from getenv may become invalid once setenv changes
    // the variable. The flag tells an unset variable from an empty one, which restoring must not
    // mix up.
    ClockAndZone()
    {
        const char* zone = std::getenv("TZ");
        _hadZone = zone != nullptr;
        _zone = zone ? zone : "";
    }
    ~ClockAndZone()
    {
        qv::setClock(nullptr);
        if (_hadZone)
            setenv("TZ", _zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void zone(const char* name)
    {
        // Changing the variable is not enough: tzset makes the C library take over the new zone.
        setenv("TZ", name, 1);
        tzset();
    }

private:
    bool _hadZone = false;
    std::string _zone;
};

} // namespace

TEST(TimerController, TimeStampsAndDatesFollowTheClock)
{
    const ClockAndZone restore;
    qv::setClock([] { return 1700000000.25; });
    EXPECT_DOUBLE_EQ(TimerController::currentTimeStamp(), 1700000000.25);
    EXPECT_DOUBLE_EQ(TimerController::currentTimeStampInternal(), 1700000000.25);

    ClockAndZone::zone("UTC");
    EXPECT_EQ(TimerController::formatDate(TimerController::currentTimeStamp()), "2023.11.14 22:13:20");
    ClockAndZone::zone("Asia/Shanghai");
    // Shanghai is eight hours ahead of UTC, so the same second falls on the next day. The fraction
    // .9 is cut off, not rounded up to :21.
    EXPECT_EQ(TimerController::formatDate(1700000000.9), "2023.11.15 06:13:20");
    // Infinity has no calendar date and gives an empty text.
    EXPECT_EQ(TimerController::formatDate(1.0 / 0.0), "");
}

TEST(TimerController, WithoutASetClockTheDeviceClockIsRead)
{
    const ClockAndZone restore;
    // A fixed clock is set first so that null has something to remove; if it stayed in force, the
    // reading would be 5 and fall below the lower bound.
    qv::setClock([] { return 5.0; });
    qv::setClock(nullptr);
    // Bracketed by two reads of the device clock: no threshold for a slow machine to cross. The bracket reads the
    // same clock the game does; std::time reads a coarser one that can still show the second before.
    const auto deviceSeconds = [] {
        timeval tv{};
        gettimeofday(&tv, nullptr);
        return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 0.000001;
    };
    const double before = deviceSeconds();
    const double now = TimerController::currentTimeStamp();
    const double after = deviceSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}
