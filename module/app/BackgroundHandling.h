#pragma once
// What leaving and returning to the game do once a game-server session is open: the running hunt's
// mark, the reminders and the events the rest of the game listens to.

/// The session part of the application's background and foreground callbacks (main thread only).
class BackgroundHandling {
public:
    BackgroundHandling() = delete;

    /// After the engine and the sound effects are paused: marks the hunt, schedules the reminders and
    /// dispatches "DID_ENTER_BACKGROUND"; nothing before a session has been opened in this run.
    static void didEnterBackground();
    /// After the engine is resumed: clears the hunt's mark, cancels the reminders and dispatches
    /// "DID_ENTER_FOREGROUND"; nothing before a session has been opened in this run.
    static void willEnterForeground();
};
