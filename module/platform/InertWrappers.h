#pragma once
// Wrappers of services this edition does not use on this platform: they keep callers compiling and
// answer neutral values. "Does nothing" means the call returns at once without effect.

#include "engine/base/Value.h"

#include <functional>
#include <string>

namespace qv {

/// Platform game-centre screens; the callbacks given are dropped and never run.
class GCManagerWrapper {
public:
    static void init(std::function<void(int)> intCallback, std::function<void()> callback);
    static void saveAndReportScore(int score, const std::string& boardId);
    static void saveAndReportAchievement(const std::string& achievementId, float progress);
    /// 0.
    static float progressForAchievement(const std::string& achievementId);
    static void resetAchievements();
    /// false.
    static bool gameCenterFullyFunctional();
    static void presentGameCenterControllerWithDelegateAchievements(std::function<void()> callback);
    static void presentGameCenterControllerWithDelegateLeaderBoards(std::function<void()> callback);
    /// Empty text.
    static std::string getLocalPlayerId();
    /// Empty text.
    static std::string getHash(const std::string& text);
};

/// The first ad service; every call does nothing.
class PlayhavenWrapper {
public:
    static void setCallbacks(std::function<void(const std::string&)> textCallback, std::function<void()> first,
                             std::function<void()> second);
    static void sendPublisherOpenRequest();
    static void preloadLaunchContent();
    static void showLaunchContent();
    static void preloadMoreGames();
    static void showMoreGames();
    static void cancel();
};

/// The second ad service; every call does nothing.
class VungleWrapper {
public:
    static void startWithAppId(const std::string& appId);
    static void setDelegates(std::function<void()> callback, std::function<void(const engine::ValueMap&)> valueCallback);
    static void playAd(bool incentivised);
    /// false.
    static bool isCachedAdAvailable();
};

/// Image sharing to a messenger; sharing does nothing and the callback never runs.
class WeChatWrapper {
public:
    static void shareImage(const std::string& imagePath, const std::string& text, int shareType, int value);
    static void setCallback(std::function<void(bool)> callback);
};

/// An elapsed-time clock.
class TimeWrapper {
public:
    /// 0.
    static double getElapsedRealTime();
};

} // namespace qv
