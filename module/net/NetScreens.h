#pragma once
// What the server client and the return-to-game checks need from the screens above them. The popups and
// scenes register these at start-up; without them the checks still pause the game but show nothing.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

/// Which notice a warning popup carries.
enum class WarningNotice {
    /// The device clock stands more than a day before the last return to the game (the stored time).
    LocalClock,
    /// The device clock differs from the server's by more than an hour (the server's time).
    ServerClock,
    /// The server has blocked the account (the user id).
    BlockedAccount,
    /// There is no network (no text).
    NoNetwork,
};

struct NetScreens {
    /// Makes the warning popup with the notice's description filled with the text.
    std::function<std::shared_ptr<engine::Node>(WarningNotice notice, const std::string& text)> makeWarning;
    /// Returns the game to the main menu (after an account switch).
    std::function<void()> showMainMenu;
};

/// The registered screens (empty functions until registered).
NetScreens& netScreens();

/// Unless the running scene has no child with the tag already (or there is no running scene), adds the
/// warning at the window's centre with the tag as its tag and z-order; true when one was added.
bool addWarningOnce(WarningNotice notice, const std::string& text, int tag);
