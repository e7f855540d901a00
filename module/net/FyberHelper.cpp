/*
 * Decides whether a rewarded video may play for a placement, plays it and answers the caller when
 * it ends. A placement's number selects a gate, and the gate decides which of the daily count and
 * the waiting time are tested. playAdWithPlacementId checks the gate, starts the video, counts the
 * view and uploads the record; the end callback later resumes the game and passes the result on.
 * The day's counts travel in a saved section stamped with the day of the month, and updateAdData
 * clears them when that stamp is not today's. Limits and intervals are not in that section.
 */
#include "module/net/FyberHelper.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "engine/events/EventCustom.h"
#include "module/util/DebugVariables.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/SaveImage.h"
#include "module/data/SaveLayout.h"
#include "module/data/SectionPacking.h"
#include "module/net/NetDataMgr.h"
#include "module/net/ServiceSettings.h"
#include "module/util/PauseManager.h"
#include "module/platform/TalkingDataHelper.h"
#include "module/util/Clock.h"
#include "module/util/QVLog.h"
#include "module/util/TimerController.h"

namespace {

const char* const kAdSectionKey = "DATA_AD_INFO";
/// The lucky draw waits this long between videos once six were watched in a day.
constexpr int32_t kLuckyDrawLongInterval = 1800;
/// The shared gate once made, for the upload tick, which must not make one (making it starts a download).
FyberHelper* sharedMade = nullptr;
// Compared with "greater than", so the sixth view is the first to bring the long interval.
constexpr int32_t kLuckyDrawViewsBeforeLongInterval = 5;

/// The placements whose counts the record holds, in record order (values 1 to 21).
constexpr std::array<int32_t, 21> kRecordedPlacements = {1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 19, 20, 21, 22, 23, 24, 25};

/// The rewarded-video section, written and read by this one list: the day's views of the recorded
/// placements, the day of the month they count for, then the video award.
template <typename Io, typename Views, typename Int>
void adImageLayout(Io& io, Views& viewsToday, Int& day, Int& progress, Int& storeType, Int& subType, Int& amount)
{
    // The order is that of the list, not of the numbers: placement 4 is stored before 3. Changing
    // the order or inserting a placement shifts all later values of existing records. The record
    // holds 26 values: 21 counts, the day and four award fields.
    for (const int32_t placement : kRecordedPlacements)
        io.i32("views today", viewsToday[static_cast<std::size_t>(placement)]);
    io.i32("day of month", day);
    io.i32("videoAwardProgress", progress);
    io.i32("videoAwardStoreType", storeType);
    io.i32("videoAwardSubType", subType);
    io.i32("videoAwardAmount", amount);
}

// IntervalAndLimit needs both tests to pass. Limit tests only the count but still reports the time
// left. FlashBack tests the count and knows no time. Always skips both.
enum class Gate { Never, IntervalAndLimit, Limit, Always, FlashBack };

// Placements outside the listed ranges and names are ungated when zero or positive and refused
// when negative.
Gate gateOf(int32_t placement)
{
    if (placement == VideoPlacementNone)
        return Gate::Never;
    if (placement >= 1 && placement <= 6)
        return Gate::IntervalAndLimit;
    if ((placement >= 7 && placement <= 13) || (placement >= 19 && placement <= 25))
        return Gate::Limit;
    if (placement == VideoPlacementFlashBackCoins)
        return Gate::FlashBack;
    return placement < 0 ? Gate::Never : Gate::Always;
}

// Ungated placements are not counted, so their numbers are never used as an index into the count
// and time arrays.
bool isCounted(int32_t placement) { return gateOf(placement) == Gate::IntervalAndLimit || gateOf(placement) == Gate::Limit || gateOf(placement) == Gate::FlashBack; }

// Each of the host's functions may be empty on its own; the call then goes to FyberWrapper.
FyberHelper::VideoHost& videoHost()
{
    static FyberHelper::VideoHost host;
    return host;
}

// The environment is consulted once, at the first use; after that only setSettingsAddress changes
// the address.
std::string& addressSetting()
{
    static std::string address = service_settings::fromEnvironment("ZH_AD_LIMITS_URL", service_settings::kAdLimitsAddress);
    return address;
}

// The day is taken in the device's local time zone and runs from 1 to 31, so it is never 0.
int dayOfMonthNow()
{
    const std::time_t now = qv::clockSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

} // namespace

std::shared_ptr<FyberHelper> FyberHelper::sharedHelper()
{
    static const std::shared_ptr<FyberHelper> instance = [] {
        std::shared_ptr<FyberHelper> made = create();
        // The static instance owns the gate for the rest of the run, which keeps this bare pointer
        // valid.
        sharedMade = made.get();
        return made;
    }();
    return instance;
}

void FyberHelper::saveUnwrittenFileOfShared()
{
    if (sharedMade && sharedMade->_cacheFileUnwritten)
        sharedMade->saveAdConfigData();
}

// Makes an independent gate; it is not entered in sharedMade, so the upload tick does not see it.
std::shared_ptr<FyberHelper> FyberHelper::create()
{
    std::shared_ptr<FyberHelper> helper(new FyberHelper());
    helper->init();
    return helper;
}

void FyberHelper::setSettingsAddress(std::string address) { addressSetting() = std::move(address); }

const std::string& FyberHelper::settingsAddress() { return addressSetting(); }

void FyberHelper::setVideoHost(VideoHost host) { videoHost() = std::move(host); }

bool FyberHelper::init()
{
    // With videos off, the gate has no listener, reads no local data and asks for no settings.
    if (DebugVariables::sharedVariables()->videoAdsOff)
        return true;
    frequencyMap = 30;
    limitPerDayMap = 15;
    frequencySqueezer = 30;
    limitPerDaySqueezer = 5;
    for (const int32_t placement : {1, 2})
        _lastViewTime[placement] = 0;
    for (const int32_t placement : {1, 2, 3, 4})
        _viewsToday[placement] = 0;
    // The listener must not keep the gate alive, so it holds only this pointer; it goes with the gate.
    _listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(kConnectionRequestFinished, [this](engine::EventCustom* event) {
        // The event comes for every small request, not just this gate's, and its data is sure to
        // live only during the dispatch.
        if (const auto* result = static_cast<const ConnectionResult*>(event->getUserData()))
            connectionFinished(*result);
    }));
    // Local data is loaded after the defaults above, so that it is not overwritten by them.
    loadLocalAdData();
    loadServerSideSettings();
    return true;
}

void FyberHelper::initSDK()
{
    if (_sdkInitialised)
        return;
    // Set before the host is called, so a repeated call cannot initialise twice.
    _sdkInitialised = true;
    if (videoHost().init)
        videoHost().init();
    else
        qv::FyberWrapper::initUnityAdsSDK();
    // The callbacks are registered even when a host supplies init. They hold the bare gate
    // pointer, so a gate that came this far must outlive them.
    qv::FyberWrapper::setCallbacks([this] { rewardedVideoControllerDidReceiveVideo(); },
                                   [this] { rewardedVideoControllerFailedToReceiveVideo(); },
                                   [this] { rewardedVideoControllerDidStartVideo(); },
                                   [this](qv::FyberEndType result) { rewardedVideoControllerVideoEnded(result); });
}

// An unlisted placement gets 0, and since no count is below 0, a counted placement without a case
// here can never play.
int32_t FyberHelper::dailyLimitOf(int32_t placement) const
{
    switch (placement) {
    case 1: return limitPerDayMap;
    case 2: return limitPerDaySqueezer;
    case 3: return limitPerDayPlant;
    case 4: return limitPerDayGift;
    case 5: return limitPerDayCoins;
    case 6: return limitPerDayRankUp;
    case 7: return NormalStageWeaponLimit;
    case 8: return NormalStageItemLimit;
    case 9: return NormalStageAccessoryLimit;
    case 10: return BossStageWeaponLimit;
    case 11: return BossStageItemLimit;
    case 12: return BossStageAccessoryLimit;
    case 13: return ZombieUpgradeLimit;
    case 15: return FlashBackCoinLimit;
    case 19: return AutoStartMachineLimit;
    case 20: return RandomZombie1Limit;
    case 21: return RandomZombie2Limit;
    case 22: return RandomZombie3Limit;
    case 23: return RandomZombie4Limit;
    case 24: return RandomZombie5Limit;
    case 25: return RandomAwardLimit;
    default: return 0;
    }
}

// Placements 7 to 9, 10 to 12 and 20 to 24 share one interval each, but every placement keeps its
// own last time. From 7 on the interval feeds only the reported time left, as their gate does not
// test it.
double FyberHelper::intervalOf(int32_t placement) const
{
    switch (placement) {
    case 1: return frequencyMap;
    case 2: return frequencySqueezer;
    case 3: return frequencyPlant;
    case 4: return frequencyGift;
    case 5: return frequencyCoins;
    case 6: return frequencyRankUp;
    case 7:
    case 8:
    case 9: return NormalStageAdFrequency;
    case 10:
    case 11:
    case 12: return BossStageAdFrequency;
    case 13: return ZombieUpgradeFrequency;
    case 19: return AutoStartMachineFrequency;
    case 20:
    case 21:
    case 22:
    case 23:
    case 24: return RandomZombieFrequency;
    case 25: return RandomAwardFrequency;
    default: return 0;
    }
}

// secondsLeft is written only for placements with a timed or limited gate that have a last view
// time. In all other cases it stays untouched, so the caller must set it beforehand.
bool FyberHelper::canPlayAdWithPlacementId(int32_t placement, int32_t* secondsLeft) const
{
    const int ready = videoHost().check ? videoHost().check() : qv::FyberWrapper::cacheUnityAdsCheck();
    // Any answer other than 4 refuses every placement, even the ungated ones.
    if (ready != 4)
        return false;
    const Gate gate = gateOf(placement);
    if (gate == Gate::Never)
        return false;
    if (gate == Gate::Always)
        return true;
    const int32_t views = _viewsToday[static_cast<std::size_t>(placement)];
    const int32_t limit = dailyLimitOf(placement);
    if (gate == Gate::FlashBack)
        return views < limit;

    const double last = _lastViewTime[static_cast<std::size_t>(placement)];
    const double interval = intervalOf(placement);
    const double since = TimerController::currentTimeStamp() - last;
    // With an interval of 30 and a last view 12 seconds ago this gives 18; after 40 seconds it
    // gives -10, so zero or less means the wait is over. The clamp is needed because converting a
    // double outside the int32 range is undefined. A last time of 0 means no view is known, hence
    // no countdown.
    if (secondsLeft && last != 0)
        *secondsLeft = static_cast<int32_t>(std::clamp(interval - since, -2147483648.0, 2147483647.0));
    if (gate == Gate::Limit)
        return views < limit;
    return views < limit && since >= interval;
}

// A refused play returns without calling or keeping the callback, so the caller must not wait for
// an answer it did not check for. The view is counted at the start: a video that is broken off
// still uses up one of the day's views.
void FyberHelper::playAdWithPlacementId(int32_t placement, EndCallback callback)
{
    if (DebugVariables::sharedVariables()->videoAdsOff)
        return;
    if (!canPlayAdWithPlacementId(placement))
        return;
    // Placement and callback are stored before the video starts, so that an end reported during
    // the play call already finds them.
    _currentPlacement = placement;
    _endCallback = std::move(callback);
    showRewardedVideo();

    if (isCounted(placement)) {
        const auto index = static_cast<std::size_t>(placement);
        _viewsToday[index] += 1;
        if (placement != VideoPlacementFlashBackCoins) {
            const double now = TimerController::currentTimeStamp();
            // Placements 1 to 6 keep real-number times, the others whole seconds.
            _lastViewTime[index] = placement <= 6 ? now : std::trunc(now);
        }
        if (placement == VideoPlacementLuckyDraw && _viewsToday[index] > kLuckyDrawViewsBeforeLongInterval)
            frequencyGift = kLuckyDrawLongInterval;
    }
    saveAdData();
}

// The placement is ignored: one loaded video serves them all.
void FyberHelper::cacheAdForPlacementId(int32_t)
{
    if (videoHost().cache)
        videoHost().cache();
    else
        qv::FyberWrapper::cacheUnityAdsAd();
}

void FyberHelper::showRewardedVideo()
{
    GameState::sharedState()->ignoreNextForeground = true;
    if (videoHost().play)
        videoHost().play();
    else
        qv::FyberWrapper::playUnityAdsAd();
    // Paired with fyberResumed in rewardedVideoControllerVideoEnded; without that end report the
    // pause is not lifted here.
    PauseManager::sharedManager()->fyberPaused();
}

// Resumes the game before answering, so the callback runs in a resumed game. The stored callback
// is emptied before it is called, which lets it start another video whose own callback is then not
// wiped.
void FyberHelper::rewardedVideoControllerVideoEnded(qv::FyberEndType result)
{
    PauseManager::sharedManager()->fyberResumed();
    TalkingDataHelper::OnPlayVideo(_currentPlacement);
    cacheAdForPlacementId(_currentPlacement);
    // One video, one answer: a repeated end from the host must not grant again (nor let go of a screen the
    // first answer already let go of).
    if (EndCallback ended = std::exchange(_endCallback, nullptr))
        ended(result);
    // Counts and saves the ended video whatever its result was.
    const auto data = GameData::sharedData();
    data->getGeneralInfo()->reservedB += 1;
    data->saveGeneralData();
}

// Numbers outside the arrays answer 0 instead of reading past them; lastViewTime does the same.
int32_t FyberHelper::viewsToday(int32_t placement) const
{
    return placement >= 0 && placement < kPlacementCount ? _viewsToday[static_cast<std::size_t>(placement)] : 0;
}

double FyberHelper::lastViewTime(int32_t placement) const
{
    return placement >= 0 && placement < kPlacementCount ? _lastViewTime[static_cast<std::size_t>(placement)] : 0;
}

// Clears the counts in memory only; the last view times stay, and nothing is uploaded until
// saveAdData runs.
void FyberHelper::clearAdData() { _viewsToday.fill(0); }

std::vector<uint8_t> FyberHelper::createAdData() const
{
    SaveImageWriter writer(kAdImageSize);
    ImageOut out(writer);
    // Stamps the record with the day of writing. It has to be const: the layout deduces one type
    // for the day and the award fields, and those are const in this method.
    const int32_t day = dayOfMonthNow();
    adImageLayout(out, _viewsToday, day, videoAwardProgress, videoAwardStoreType, videoAwardSubType, videoAwardAmount);
    return writer.bytes();
}

// Replaces the counts and award fields with the record's. An empty image reads a day of 0, which
// matches no real day, so its counts are cleared and a fresh record is uploaded.
void FyberHelper::updateAdData(std::span<const uint8_t> image)
{
    // Reads past the end answer 0: a short record reads as padded with zeros.
    SaveImageReader reader(image);
    ImageIn in(reader);
    int32_t day = 0;
    adImageLayout(in, _viewsToday, day, videoAwardProgress, videoAwardStoreType, videoAwardSubType, videoAwardAmount);
    if (!reader.ok())
        qv::log("%s is %zu bytes, shorter than its %zu; the rest reads as 0", kAdSectionKey, image.size(), kAdImageSize);

    // A stored progress above the maximum is cut down to it.
    videoAwardProgress = std::min(videoAwardProgress, videoAwardProgressMax);
    // The interval is not part of the record, so it is derived again from the count, by the same
    // rule as in playAdWithPlacementId: 6 views give 1800.
    if (_viewsToday[VideoPlacementLuckyDraw] > kLuckyDrawViewsBeforeLongInterval)
        frequencyGift = kLuckyDrawLongInterval;
    // A record stamped 14 and read on the 15th loses its counts but keeps its award fields; the
    // upload then stores the new stamp.
    if (day != dayOfMonthNow()) {
        _viewsToday.fill(0);
        saveAdData();
    }
}

void FyberHelper::saveAdData() const
{
    // If packing yields no text, nothing is uploaded.
    if (const auto text = packSectionImage(createAdData()))
        NetDataMgr::getInstance()->dataUpload(*text, kAdSectionKey);
}
