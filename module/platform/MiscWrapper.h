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
};

} // namespace qv
