#pragma once
// The game's reminders while it is away: worked out when the game goes to the background (in
// LocalNotificationReminders.cpp) and cancelled when it returns.

#include <string>
#include <vector>

/// Works out the local notifications of the game. Main thread only.
class LocalNotificationHandler {
public:
    /// One reminder as the platform wrapper takes it.
    struct Notification {
        unsigned delaySeconds = 0;
        std::string message;
        std::string action;
        std::string sound;
        /// 0 once, 1 repeating.
        int repeatInterval = 0;
    };

    /// Registers for remote notifications through the platform wrapper; called by the launch.
    static void registerForRemoteNotifications();
    /// Cancels the pending reminders and hands the platform the new ones; called when leaving the game.
    static void scheduleNotifications();
    /// Cancels every pending reminder; called when the game returns.
    static void cancelAllNotifications();
    /// The reminders the player data calls for now, in scheduling order: zombies found, the daily return,
    /// the ending challenge.
    static std::vector<Notification> notificationsForPlayerData();
};
