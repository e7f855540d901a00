#pragma once
// The distribution channel code the host reports, and the dates the store screens show.

#include <string>

/// The channel code of the running store build (main thread only).
class IAPHelper {
public:
    /// Asks the host for the channel code and keeps it; empty when the host has none.
    static void GetCurrentPlatform();
    /// Keeps a channel code the host reported.
    static void keepPlatform(std::string code) { _platform = std::move(code); }
    /// The kept channel code.
    static std::string CurrentPlatform() { return _platform; }
    /// False on the developer build and the two store channels without ads ("HW", "DEV", "YYB").
    static bool isShowAd();
    /// Day of the month (1-31), month (1-12) and years since 1900 of the local time.
    static int getDay();
    static int getMon();
    static int getYear();

private:
    static inline std::string _platform;
};
