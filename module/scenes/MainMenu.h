#pragma once
// The main menu scene. Only what the player record asks of it so far: the first-start mark.

/// The main menu.
class MainMenu {
public:
    /// Marks the next showing of the main menu as a first start.
    static void setfirstTime() { _firstTime = true; }
    /// Whether the next showing is a first start.
    static bool isFirstTime() { return _firstTime; }

private:
    static inline bool _firstTime = false;
};
