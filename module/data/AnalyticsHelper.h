#pragma once
// Analytics events of the player record. The sinks send nothing in this edition; the calls mark where
// the events belong.

#include <cstdint>
#include <string>

struct GameDataForChallengeItem;

/// Builders of the game's analytics events.
class AnalyticsHelper {
public:
    /// Premium currency earned from a rank-up.
    static void trackEarnedPlutoniumFromRankUp(int32_t) {}
    /// Premium currency earned from caught zombies.
    static void trackEarnedPlutoniumFromZombies(int32_t) {}
    /// Premium currency earned from a level-up.
    static void trackEarnedPlutoniumFromLevelup(int32_t) {}
    /// Premium currency spent on the n-th normal drone.
    static void trackUsedPlutoniumForDrone(int32_t, int32_t) {}
    /// Premium currency spent on the n-th boss drone.
    static void trackUsedPlutoniumForBossDrone(int32_t, int32_t) {}
    /// A drone bought.
    static void trackBuyItemEventForDroid(int32_t) {}

    // Events of the game's rules on the record.
    /// An accessory bought.
    static void trackBuyItemEventForAccessory(int32_t) {}
    /// A single ammunition stock bought with premium currency.
    static void trackBuyItemEventForSingleAmmoStock(int32_t) {}
    /// Premium currency spent on an ammunition stock: price and item name.
    static void trackUsedPlutoniumForAmmoStock(int32_t, const std::string&) {}
    /// Premium currency spent on a home-plant speed-up, by the plant's name.
    static void trackUsedPlutoniumForHomelandBoost(const std::string&) {}
    /// The statistics of the level being left, read before the level-up clears them.
    static void trackCurrentLevelUpInformation() {}
    /// A daily challenge finished, successfully or not.
    static void trackChallengeFinishedEventWithChallengeItem(const GameDataForChallengeItem&, bool) {}
    static void trackChallengeStartedEventWithChallengeItem(const GameDataForChallengeItem&) {}
    static void trackChallengeChangedEventWithChallengeItem(const GameDataForChallengeItem&) {}
};
