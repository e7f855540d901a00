#pragma once
// A second analytics front that this platform does not use: every call does nothing.

#include <string>

/// All static.
class TalkingDataController {
public:
    static void init(const std::string& appId, const std::string& channel);
    static void onReward(int amount, const std::string& reason);
    static void OnPurchase(const std::string& item, int count, double price);
    static void SetLevel(int level);
    static void OnStageBegin(const std::string& stage);
    static void OnStageCompleted(const std::string& stage);
    static void OnStageFailed(const std::string& stage, const std::string& reason);
    static void OnBossChallengeComplete(const std::string& boss, int result);
    static void OnZombieWaveComplete(bool success, int wave);
    static void OnZomieWaveResetComplete(int wave);
    static void OnCustomEvent(const std::string& event);
};
