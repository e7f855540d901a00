#pragma once
// The game's time stamps, and durations and dates written as texts.

#include <string>

/// Layouts of a duration text; 0 behaves as 4, other numbers outside 1-8 as 5.
using TimeFormatTypes = int;

/// Time stamps of every timer of the game, and the duration and date texts of counters and labels.
class TimerController {
public:
    /// Seconds since the Unix epoch (microsecond resolution) plus the time offset.
    static double currentTimeStamp();
    /// Seconds since the Unix epoch without the offset.
    static double currentTimeStampInternal();
    /// Does nothing: the offset stays 0 in this edition.
    static void updateTimeOffset();
    /// Reloads the unit texts of seconds, minutes, hours and days from the text table.
    static void languageUpdated();

    /// The duration in layout 0.
    static std::string formatTime(int seconds);
    /// The duration in the layout.
    static std::string formatTime(int seconds, TimeFormatTypes layout);
    /// The local date and time of the stamp, "%Y.%m.%d %X".
    static std::string formatDate(double timeStamp);
};
