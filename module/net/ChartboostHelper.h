#pragma once
// The interstitial-ad service. This edition shows no interstitials and always reports a network; the game
// server client asks it before every request.

#include <functional>
#include <memory>

/// The shared interstitial helper (main thread only).
class ChartboostHelper {
public:
    static std::shared_ptr<ChartboostHelper> sharedHelper();

    /// True: this edition has no network probe.
    bool checHasNetwork() const { return _networkProbe ? _networkProbe() : true; }
    bool hasAdOnMoreGames() const { return false; }
    bool hasAdOnWorldMap() const { return false; }
    void showAdOnMoreGames() {}
    void showAdOnWorldMap() {}
    void startNewSession() {}
    void initSDK() {}

    /// Replaces the network answer (tests play a device without network); empty restores "always".
    void setNetworkProbe(std::function<bool()> probe) { _networkProbe = std::move(probe); }

private:
    ChartboostHelper() = default;

    std::function<bool()> _networkProbe;
};
