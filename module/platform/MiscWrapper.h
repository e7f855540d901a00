#pragma once
// Web addresses and the exit dialog through the host.

#include <string>

namespace qv {

/// All static; main thread only.
class MiscWrapper {
public:
    /// Sends the analytics event "OpenBreltoEvent", then opens the address.
    static void openURL(const std::string& address);
    /// True when the channel SDK shows its own exit dialog.
    static bool useSdkExit();
    /// Leaves the game through the host.
    static void Exit();

    /// Set by the main menu when it enters the game; the factory reads and clears it on arrival.
    static inline bool firstTimeToGame = false;
    /// The channel-SDK login succeeded in this run.
    static inline bool logedIn = false;
};

} // namespace qv
