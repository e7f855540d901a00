#pragma once
// Analytics events of the player record. The sinks send nothing in this edition; the calls mark where
// the events belong.

#include <cstdint>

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
};
