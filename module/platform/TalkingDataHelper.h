#pragma once
// The game's analytics events, sent through the host's own analytics methods.

#include <string>

/// Analytics front of the game. All static; main thread only.
class TalkingDataHelper {
public:
    /// Sends "play_video" labelled with the placement's name; an unknown placement is labelled as placement 0.
    static void OnPlayVideo(int placementId);
    /// Reports a premium-currency spending.
    static void onPurchase(const std::string& itemName, int count, double price);
    /// Reports the player's new level.
    static void SetLevel(int level);

    /// These send nothing on this platform.
    static void GameStart();
    static void onReward(int amount, const std::string& reason);
    static void OnStageBegin(const std::string& stage);
    static void OnStageCompleted(const std::string& stage);
    static void OnStageFailed(const std::string& stage, const std::string& reason);
    static void OnBossChallengeComplete(const std::string& boss, int result);
    static void OnZombieWaveComplete(bool success, int wave);
    static void OnZomieWaveResetComplete(int wave);
    static void OnCustomEvent(const std::string& event);

    /// The label of a video placement, or an empty text outside 0 to 27.
    static const char* videoPlacementLabel(int placementId);
};
