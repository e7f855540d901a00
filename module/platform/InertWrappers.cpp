/*
 * Gives several services bodies that do nothing on this platform. Requests return without effect,
 * and queries answer false, zero or an empty text. Callbacks handed in are discarded and never
 * called, so no caller may wait for one before it goes on.
 */
#include "module/platform/InertWrappers.h"

namespace qv {

void GCManagerWrapper::init(std::function<void(int)>, std::function<void()>) {}
void GCManagerWrapper::saveAndReportScore(int, const std::string&) {}
void GCManagerWrapper::saveAndReportAchievement(const std::string&, float) {}
float GCManagerWrapper::progressForAchievement(const std::string&) { return 0.0f; }
void GCManagerWrapper::resetAchievements() {}
bool GCManagerWrapper::gameCenterFullyFunctional() { return false; }
// The callback is not called even though nothing is shown, so a game paused until it arrives would
// stay paused.
void GCManagerWrapper::presentGameCenterControllerWithDelegateAchievements(std::function<void()>) {}
void GCManagerWrapper::presentGameCenterControllerWithDelegateLeaderBoards(std::function<void()>) {}
std::string GCManagerWrapper::getLocalPlayerId() { return {}; }
std::string GCManagerWrapper::getHash(const std::string&) { return {}; }

void PlayhavenWrapper::setCallbacks(std::function<void(const std::string&)>, std::function<void()>, std::function<void()>) {}
void PlayhavenWrapper::sendPublisherOpenRequest() {}
void PlayhavenWrapper::preloadLaunchContent() {}
void PlayhavenWrapper::showLaunchContent() {}
void PlayhavenWrapper::preloadMoreGames() {}
void PlayhavenWrapper::showMoreGames() {}
void PlayhavenWrapper::cancel() {}

void VungleWrapper::startWithAppId(const std::string&) {}
void VungleWrapper::setDelegates(std::function<void()>, std::function<void(const engine::ValueMap&)>) {}
void VungleWrapper::playAd(bool) {}
// Agrees with playAd, which shows nothing: a caller that checks first never expects a video.
bool VungleWrapper::isCachedAdAvailable() { return false; }

void WeChatWrapper::shareImage(const std::string&, const std::string&, int, int) {}
void WeChatWrapper::setCallback(std::function<void(bool)>) {}

// A constant, so the difference between two readings is zero and cannot measure time.
double TimeWrapper::getElapsedRealTime() { return 0.0; }

} // namespace qv
