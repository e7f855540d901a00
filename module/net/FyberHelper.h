#pragma once
// The rewarded-video gate: whether a placement may offer a video now (a video is ready, the day's
// limit is not reached, the interval has passed), the day's view counts that travel as the save
// section "DATA_AD_INFO", and the ad-limit settings downloaded at start and cached on the device.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "module/net/ConnectionHandler.h"
#include "module/platform/FyberWrapper.h"
#include "module/util/QVUtils.h"

/// The places that offer a rewarded video.
enum VideoPlacementIds : int32_t {
    VideoPlacementNone = 0,
    VideoPlacementFindNow = 1,
    VideoPlacementSqueezerBoost = 2,
    VideoPlacementPlantBoost = 3,
    VideoPlacementLuckyDraw = 4,
    VideoPlacementFreeCoins = 5,
    VideoPlacementRankUp = 6,
    VideoPlacementWeaponTrial = 7,
    VideoPlacementItemTrial = 8,
    VideoPlacementCostumeTrial = 9,
    VideoPlacementBossWeaponTrial = 10,
    VideoPlacementBossItemTrial = 11,
    VideoPlacementBossCostumeTrial = 12,
    VideoPlacementZombieUpgrade = 13,
    VideoPlacementMysteriousShop = 14,
    VideoPlacementFlashBackCoins = 15,
    VideoPlacementSignIn = 16,
    VideoPlacementLevelPackage = 17,
    VideoPlacementMissionLottery = 18,
    VideoPlacementAutoSqueeze = 19,
    VideoPlacementSwampZombie = 20,
    VideoPlacementBeachZombie = 21,
    VideoPlacementSnowZombie = 22,
    VideoPlacementCityZombie = 23,
    VideoPlacementLagoonZombie = 24,
    VideoPlacementExploration = 25,
    VideoPlacementActivityDouble = 26,
    VideoPlacementStorage = 27,
};

/// The shared rewarded-video gate (main thread only).
class FyberHelper {
public:
    using EndCallback = std::function<void(qv::FyberEndType)>;
    /// The host's video service; each empty function falls back to the video wrapper (tests replace them).
    struct VideoHost {
        std::function<void()> init;
        std::function<int()> check;
        std::function<void()> cache;
        std::function<void()> play;
    };
    static constexpr int kPlacementCount = 28;
    /// The view-count record as uploaded: 26 int32 values and the 4 zero bytes the section packing adds.
    static constexpr std::size_t kAdImageSize = 108;

    /// The shared gate, made and initialised on first use.
    static std::shared_ptr<FyberHelper> sharedHelper();
    /// A new gate with its defaults, initialised (the shared one is made this way).
    static std::shared_ptr<FyberHelper> create();
    /// Where the ad-limit settings are downloaded from (ending in "/quenvari/ad_limits_ios.txt"): the build's
    /// address unless ZH_AD_LIMITS_URL names another; read when a download starts, none is made while it is empty.
    static void setSettingsAddress(std::string address);
    static const std::string& settingsAddress();
    /// Replaces the host's video service (empty functions restore the wrapper).
    static void setVideoHost(VideoHost host);

    ~FyberHelper() = default;

    /// Without the videos-off switch: the settings' first values, the cache and the download. Answers true.
    bool init();
    /// Sets up the host's video SDK and its callbacks, once per run.
    void initSDK();

    // Gating and playing (FyberHelper.cpp).
    /// Whether the placement may show a video now; `secondsLeft`, when given, gets the wait still due.
    bool canPlayAdWithPlacementId(int32_t placement, int32_t* secondsLeft = nullptr) const;
    /// Starts a video when the placement may show one, counting the view at once.
    void playAdWithPlacementId(int32_t placement, EndCallback callback);
    void setPlayAdEndedCallback(EndCallback callback) { _endCallback = std::move(callback); }
    void cacheAdForPlacementId(int32_t placement);
    void showRewardedVideo();
    /// The host reports the end of a video (main thread).
    void rewardedVideoControllerVideoEnded(qv::FyberEndType result);
    void rewardedVideoControllerDidReceiveVideo() {}
    void rewardedVideoControllerFailedToReceiveVideo() {}
    void rewardedVideoControllerDidStartVideo() {}
    /// Free-coin views left today (negative after a lowered limit).
    int32_t getcoinLimit() const { return limitPerDayCoins - _viewsToday[VideoPlacementFreeCoins]; }

    // The "DATA_AD_INFO" record.
    /// Empties the day's view counts before the section is restored.
    void clearAdData();
    /// Forgets when each placement was last viewed, as a fresh start does (tests).
    void forgetViewTimes() { _lastViewTime.fill(0); }
    /// Reads the unpacked record; a short record reads as padded with zeros. A record of another day
    /// of the month starts the counts again and is saved at once.
    void updateAdData(std::span<const uint8_t> image);
    /// The record's 26 values; packing the section adds its 4 closing zero bytes.
    std::vector<uint8_t> createAdData() const;
    /// Packs the record and hands it to the upload batch.
    void saveAdData() const;

    static constexpr int32_t LevelWhenCanWatchVideos() { return 7; }
    static constexpr bool needCheckSaveData() { return true; }
    static constexpr bool needCheckServerTime() { return true; }
    void loadCacheFlag() {}
    void saveCacheFlag() {}
    void printCurrentLimits() const {}

    // Ad-limit settings (FyberHelperSettings.cpp).
    /// Starts the one download of the run unless one is in flight.
    void loadServerSideSettings();
    /// Every "CONNECTION_REQUEST_FINISHED": applies the download's values when it is the pending one.
    void connectionFinished(const ConnectionResult& result);
    /// Takes each setting the dictionary holds (the free-zombie limits fall back to 3), then writes the cache.
    void handleSettingsWithDictionary(const engine::ValueMap& settings);
    /// Reads the cache once per run.
    void loadLocalAdData();
    /// Writes every cache key; false when the write failed.
    bool saveAdConfigData();
    /// Writes the cache again for the shared gate, if it was made, when its last write failed (a read-only
    /// folder); the upload tick calls it, as no later change may come before the next start reads it.
    static void saveUnwrittenFileOfShared();
    const ConnectionResultPtr& pendingSettingsRequest() const { return _pendingSettingsRequest; }

    int32_t viewsToday(int32_t placement) const;
    /// The day's limit of a placement by its setting (0 for placements without one).
    int32_t dailyLimit(int32_t placement) const { return dailyLimitOf(placement); }
    double lastViewTime(int32_t placement) const;
    int32_t currentPlacement() const { return _currentPlacement; }

    // The settings, named after their keys in the downloaded file.
    double frequencyMap = 30;
    int32_t limitPerDayMap = 15;
    double frequencySqueezer = 30;
    int32_t limitPerDaySqueezer = 5;
    int32_t frequencyPlant = 60;
    int32_t frequencyGift = 30;
    int32_t limitPerDayPlant = 5;
    int32_t limitPerDayGift = 10;
    int32_t Promotiontype = 0;
    int32_t idPromotion = 0;
    int32_t frequencyCoins = 30;
    int32_t limitPerDayCoins = 5;
    int32_t frequencyRankUp = 30;
    int32_t limitPerDayRankUp = 5;
    int32_t frequencyLackDiamond = 30;
    int32_t limitPerDayLackDiamond = 5;
    int32_t NormalStageWeaponLimit = 3;
    int32_t NormalStageItemLimit = 3;
    int32_t NormalStageAccessoryLimit = 3;
    int32_t NormalStageAdFrequency = 0;
    int32_t BossStageWeaponLimit = 3;
    int32_t BossStageItemLimit = 3;
    int32_t BossStageAccessoryLimit = 3;
    int32_t BossStageAdFrequency = 0;
    int32_t ZombieUpgradeLimit = 5;
    int32_t ZombieUpgradeFrequency = 0;
    int32_t FlashBackCoinLimit = 1;
    int32_t AutoStartMachineLimit = 3;
    int32_t AutoStartMachineFrequency = 0;
    int32_t RandomZombie1Limit = 3;
    int32_t RandomZombie2Limit = 3;
    int32_t RandomZombie3Limit = 3;
    int32_t RandomZombie4Limit = 3;
    int32_t RandomZombie5Limit = 3;
    int32_t RandomZombieFrequency = 0;
    int32_t RandomAwardLimit = 5;
    int32_t RandomAwardFrequency = 0;

    // The lucky-draw popup's video award, kept here so that it travels in "DATA_AD_INFO".
    int32_t videoAwardProgress = 0;
    int32_t videoAwardProgressMax = 100;
    int32_t videoAwardStoreType = -1;
    int32_t videoAwardSubType = 0;
    int32_t videoAwardAmount = 0;

private:
    FyberHelper() = default;

    /// The daily limit and interval of a placement, by its setting names.
    int32_t dailyLimitOf(int32_t placement) const;
    double intervalOf(int32_t placement) const;

    bool _sdkInitialised = false;
    bool _cacheLoaded = false;
    bool _cacheFileUnwritten = false;
    std::array<int32_t, kPlacementCount> _viewsToday{};
    std::array<double, kPlacementCount> _lastViewTime{};
    /// Cached values no rule reads; kept so the cache file keeps its form.
    std::array<double, kPlacementCount> _reservedReal{};
    double _shortageLastViewTime = 0;
    bool _reservedFlag = false;
    int32_t _currentPlacement = VideoPlacementNone;
    EndCallback _endCallback;
    ConnectionResultPtr _pendingSettingsRequest;
    std::vector<CustomListenerHandle> _listeners;

};
