#pragma once
// One call per reward popup for the hub scenes (factory, world map, home base): each makes the popup, adds it
// to the hub at z-order 800, links the hub's counters, refreshes them when the popup grants something, drops
// the popup once it has closed, and opens it. Each answers the popup, or empty when there is nothing to show.

#include <cstdint>
#include <functional>
#include <memory>

#include "module/popups/PopupController.h"

namespace engine {
class Node;
}
class CurrencyIndicator;
class MachinePartsIndicator;
class TutorialLayer;

namespace reward_popups {

/// What a hub hands to the popups it opens.
struct Hub {
    engine::Node* scene = nullptr;
    std::shared_ptr<CurrencyIndicator> currency;
    std::shared_ptr<MachinePartsIndicator> parts;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    /// Told when an opened popup has closed (the hub may open the next one).
    std::function<void(PopupController&)> closed;
};

/// Adds, links, listens and opens; the popup lives until it has animated out.
std::shared_ptr<PopupController> show(const Hub& hub, const std::shared_ptr<PopupController>& popup);

std::shared_ptr<PopupController> openLuckyDraw(const Hub& hub);
/// The buoy; a watched video then opens the reward-received popup.
std::shared_ptr<PopupController> openBuoy(const Hub& hub);
/// Only while an online reward is left.
std::shared_ptr<PopupController> openOnlineReward(const Hub& hub);
/// Only while a next level package exists.
std::shared_ptr<PopupController> openLevelPackage(const Hub& hub);
std::shared_ptr<PopupController> openSignIn(const Hub& hub);
/// Only when the account mirror holds activities; otherwise it asks the server for them.
std::shared_ptr<PopupController> openActivities(const Hub& hub, int32_t activityId = -1);
std::shared_ptr<PopupController> openSlotMachine(const Hub& hub);
/// The level-up popup, then the player's level rises and the missions of the new level begin.
std::shared_ptr<PopupController> openLevelUp(const Hub& hub);
std::shared_ptr<PopupController> openZombieWave(const Hub& hub);
std::shared_ptr<PopupController> openZombieWheel(const Hub& hub, int32_t area);
std::shared_ptr<PopupController> openPowerUp(const Hub& hub);
std::shared_ptr<PopupController> openCoinsVideo(const Hub& hub);
std::shared_ptr<PopupController> openFindNowVideo(const Hub& hub, int32_t area);

/// At a hub's arrival: the level-up popup when every mission of the level is met, otherwise the sign-in once
/// a day while today's reward is unclaimed. Answers the popup opened, if any.
std::shared_ptr<PopupController> showArrivalPopups(const Hub& hub);
/// Lets the sign-in show again on the next arrival (a new day in a test).
void forgetSignInShown();

} // namespace reward_popups
