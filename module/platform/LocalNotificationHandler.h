#pragma once
// The game's reminders while it is away; this file holds the launch's part of it for now.

/// Works out the local notifications of the game. Main thread only.
class LocalNotificationHandler {
public:
    /// Registers for remote notifications through the platform wrapper; called by the launch.
    static void registerForRemoteNotifications();
};
