#pragma once
// The platform side of local notifications: what reaches the host's notification methods.

#include <string>

namespace qv {

/// Repeat of a notification: 0 once, 1 repeating.
using RepeatInterval = int;

/// Local and remote notifications through the host bridge. Main thread only.
class LocalNotificationWrapper {
public:
    /// Registers for remote notifications (the first call of the launch to the host).
    static void registerForRemoteNotifications();
    /// Cancels every pending notification of the host.
    static void cancelAllNotifications();
    /// The form the game's handler uses: does nothing on this platform.
    static void scheduleNotification(unsigned delaySeconds, std::string message, std::string action, std::string sound,
                                     RepeatInterval repeat);
    /// Hands a notification to the host; the repeat flag is true exactly when the interval is 1.
    static void scheduleNotification(unsigned delaySeconds, const std::string& message, const std::string& action,
                                     const std::string& sound, RepeatInterval repeat, int id);
};

} // namespace qv
