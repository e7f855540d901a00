#pragma once
// The channel-SDK object; nothing in the game calls it on this platform.

#include "module/util/Json.h"

#include <string>
#include <vector>

/// One instance for the run, made on first use.
class SDKHelper {
public:
    static SDKHelper& shareHelper();

    /// These do nothing.
    void init();
    void exitGameSDK();
    void moreGame();
    void uploadPlayerData();
    /// Whether the list of SDK names holds the name (it stays empty, so never).
    bool ContainerSDK(const std::string& name) const;
    /// false.
    bool hasGSAD() const;
    /// false.
    bool isThreenetUC() const;
    /// The text it was given.
    std::string getCurPalform(const std::string& platform) const;
    /// Empty text.
    std::string getCurPalform() const;

private:
    SDKHelper() = default;

    std::vector<std::string> _sdkNames;
    std::string _text;
    std::string _channel = "UC";
    json11::Json _config = json11::Json(std::string());
};
