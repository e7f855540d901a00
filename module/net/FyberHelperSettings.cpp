/*
 * Copies downloaded rewarded-video limits into the helper's fields and mirrors them, with the last
 * view times, in a cache file on the device. A request is started and remembered, its result is
 * recognised by connection id, and the values then go through a table of member pointers into the
 * fields and out to the cache. A second table describes the cache file and drives both reading and
 * writing, so the two directions share their keys. The cache has to be read before new settings
 * are applied: a save that finds it unread loads it first, which would put cached values over new
 * ones.
 */
#include "module/net/FyberHelper.h"

#include <cmath>

#include "module/util/QVLog.h"
#include "module/util/SaveLoadWrapper.h"
#include "module/util/TimerController.h"

namespace {

// Reading and writing both use this name; under another name the values already cached on a device
// would no longer be found.
const char* const kCacheFile = "gjdjbdjjds";

/// A setting of the downloaded file: an int field or a real field.
struct SettingKey {
    const char* key;
    // One of the two pointers is set and the other is null. The reader tests realField first and
    // otherwise uses intField unchecked, so a row with both null would dereference a null member
    // pointer.
    int32_t FyberHelper::*intField;
    double FyberHelper::*realField;
};

/// What a cache key holds.
enum class CacheKind { RealSetting, IntSetting, RealLastView, IntLastView, Reserved, Flag };

/// Read with the field's current value as the default.
constexpr int kCurrent = -1;

/// One key of the cache file. Last-view and reserved entries name their placement (-1: the
/// premium-shortage limits); `readDefault` replaces the current value as the default where it is not kCurrent.
struct CacheKey {
    const char* key;
    CacheKind kind;
    // Set for IntSetting rows alone, as realField is for RealSetting rows; the other kinds reach
    // their storage through `placement` or a fixed member.
    int32_t FyberHelper::*intField;
    double FyberHelper::*realField;
    // Used as an array index without a range check, so it has to stay below kPlacementCount. The
    // -1 is understood for RealLastView only; in an IntLastView or Reserved row it would turn into
    // a huge index.
    int placement;
    // Consulted for IntSetting rows only; the zeros in the RealLastView and Flag rows have no
    // effect, as the loader passes its own defaults there. A real default of -1 cannot be
    // expressed, because that value means kCurrent.
    int readDefault;
};

} // namespace

void FyberHelper::loadServerSideSettings()
{
    // Guards against a second request while one is in flight. connectionFinished clears the
    // pointer, so a call after that would start another download.
    if (_pendingSettingsRequest)
        return;
    if (settingsAddress().empty()) {
        qv::log("no ad-limit settings address; the cached values stay");
        return;
    }
    // The request is kept because its connectionId is the only way connectionFinished can tell
    // this result from those of other requests.
    _pendingSettingsRequest = ConnectionHandler::sharedHandler()->sendRequestToAddress(settingsAddress(), false, "", 30, true);
}

void FyberHelper::connectionFinished(const ConnectionResult& result)
{
    // The finished event is shared by all users of the connection handler, so results with another
    // id, and any that arrive while nothing is pending, are passed over without touching the
    // state.
    if (!_pendingSettingsRequest || result.connectionId != _pendingSettingsRequest->connectionId)
        return;
    // An empty dictionary counts as a failure. Handled as settings, it would put the five
    // free-zombie limits back to 3 and rewrite the cache with them.
    if (!result.failed && !result.values.empty())
        handleSettingsWithDictionary(result.values);
    else
        qv::log("ad-limit settings were not downloaded; the last known values stay");
    // One download per run: a failed one is not tried again.
    _pendingSettingsRequest.reset();
}

// A key the dictionary lacks leaves its field as it was, apart from the free-zombie limits, so a
// partial file changes just what it names. The cache is written once, after the last field has its
// value.
void FyberHelper::handleSettingsWithDictionary(const engine::ValueMap& settings)
{
    // The key is the field's own name. The map and squeezer intervals are the two real fields; a
    // row's pointer column has to match the type of the field it names.
    static const SettingKey kSettings[] = {
        {"frequencyMap", nullptr, &FyberHelper::frequencyMap},
        {"limitPerDayMap", &FyberHelper::limitPerDayMap, nullptr},
        {"frequencySqueezer", nullptr, &FyberHelper::frequencySqueezer},
        {"limitPerDaySqueezer", &FyberHelper::limitPerDaySqueezer, nullptr},
        {"frequencyPlant", &FyberHelper::frequencyPlant, nullptr},
        {"frequencyGift", &FyberHelper::frequencyGift, nullptr},
        {"limitPerDayPlant", &FyberHelper::limitPerDayPlant, nullptr},
        {"limitPerDayGift", &FyberHelper::limitPerDayGift, nullptr},
        {"Promotiontype", &FyberHelper::Promotiontype, nullptr},
        {"idPromotion", &FyberHelper::idPromotion, nullptr},
        {"frequencyCoins", &FyberHelper::frequencyCoins, nullptr},
        {"limitPerDayCoins", &FyberHelper::limitPerDayCoins, nullptr},
        {"frequencyRankUp", &FyberHelper::frequencyRankUp, nullptr},
        {"limitPerDayRankUp", &FyberHelper::limitPerDayRankUp, nullptr},
        {"frequencyLackDiamond", &FyberHelper::frequencyLackDiamond, nullptr},
        {"limitPerDayLackDiamond", &FyberHelper::limitPerDayLackDiamond, nullptr},
        {"NormalStageWeaponLimit", &FyberHelper::NormalStageWeaponLimit, nullptr},
        {"NormalStageItemLimit", &FyberHelper::NormalStageItemLimit, nullptr},
        {"NormalStageAccessoryLimit", &FyberHelper::NormalStageAccessoryLimit, nullptr},
        {"NormalStageAdFrequency", &FyberHelper::NormalStageAdFrequency, nullptr},
        {"BossStageWeaponLimit", &FyberHelper::BossStageWeaponLimit, nullptr},
        {"BossStageItemLimit", &FyberHelper::BossStageItemLimit, nullptr},
        {"BossStageAccessoryLimit", &FyberHelper::BossStageAccessoryLimit, nullptr},
        {"BossStageAdFrequency", &FyberHelper::BossStageAdFrequency, nullptr},
        {"ZombieUpgradeLimit", &FyberHelper::ZombieUpgradeLimit, nullptr},
        {"ZombieUpgradeFrequency", &FyberHelper::ZombieUpgradeFrequency, nullptr},
        {"FlashBackCoinLimit", &FyberHelper::FlashBackCoinLimit, nullptr},
        {"AutoStartMachineLimit", &FyberHelper::AutoStartMachineLimit, nullptr},
        {"AutoStartMachineFrequency", &FyberHelper::AutoStartMachineFrequency, nullptr},
        {"RandomZombie1Limit", &FyberHelper::RandomZombie1Limit, nullptr},
        {"RandomZombie2Limit", &FyberHelper::RandomZombie2Limit, nullptr},
        {"RandomZombie3Limit", &FyberHelper::RandomZombie3Limit, nullptr},
        {"RandomZombie4Limit", &FyberHelper::RandomZombie4Limit, nullptr},
        {"RandomZombie5Limit", &FyberHelper::RandomZombie5Limit, nullptr},
        {"RandomZombieFrequency", &FyberHelper::RandomZombieFrequency, nullptr},
        {"RandomAwardLimit", &FyberHelper::RandomAwardLimit, nullptr},
        {"RandomAwardFrequency", &FyberHelper::RandomAwardFrequency, nullptr},
    };
    // Compared by member pointer below, so these limits are recognised by the field itself and not
    // by the spelling of a key.
    static const int32_t FyberHelper::*const kFreeZombieLimits[] = {&FyberHelper::RandomZombie1Limit, &FyberHelper::RandomZombie2Limit,
                                                                    &FyberHelper::RandomZombie3Limit, &FyberHelper::RandomZombie4Limit,
                                                                    &FyberHelper::RandomZombie5Limit};
    for (const SettingKey& setting : kSettings) {
        if (setting.realField) {
            this->*setting.realField = QVUtils::getValueFromDictionaryOrDefault(settings, setting.key, this->*setting.realField);
            continue;
        }
        // The current value is the usual fallback. With both fields at 8 and neither key in the
        // download, ZombieUpgradeLimit stays 8 while RandomZombie2Limit becomes 3.
        int fallback = this->*setting.intField;
        for (const auto limit : kFreeZombieLimits) {
            if (limit == setting.intField)
                fallback = 3;
        }
        this->*setting.intField = QVUtils::getValueFromDictionaryOrDefault(settings, setting.key, fallback);
    }
    // The result is not needed here: a failed write is remembered in _cacheFileUnwritten.
    saveAdConfigData();
}

namespace {

// The single description of the cache file, built on first use and walked by both the loader and
// the writer. A new cached field of an existing kind needs one row here; a new kind needs a case
// in both switches. Settings without a row, such as frequencyPlant or limitPerDayCoins, are not
// cached and begin a run with the defaults from the class. Changing a key abandons the value
// stored under it.
const std::vector<CacheKey>& cacheKeys()
{
    static const std::vector<CacheKey> keys = {
        {"cfdng5", CacheKind::RealSetting, nullptr, &FyberHelper::frequencyMap, 0, kCurrent},
        {"cfdng4", CacheKind::IntSetting, &FyberHelper::limitPerDayMap, nullptr, 0, kCurrent},
        {"cfdng9", CacheKind::RealSetting, nullptr, &FyberHelper::frequencySqueezer, 0, kCurrent},
        {"cfdng8", CacheKind::IntSetting, &FyberHelper::limitPerDaySqueezer, nullptr, 0, kCurrent},
        {"cfdng2", CacheKind::RealLastView, nullptr, nullptr, 1, 0},
        {"cfdng6", CacheKind::RealLastView, nullptr, nullptr, 2, 0},
        {"cfng23", CacheKind::RealLastView, nullptr, nullptr, 4, 0},
        {"cfdg24", CacheKind::RealLastView, nullptr, nullptr, 3, 0},
        {"c2dg24", CacheKind::RealLastView, nullptr, nullptr, 5, 0},
        {"cf324", CacheKind::RealLastView, nullptr, nullptr, 6, 0},
        {"cfd642", CacheKind::RealLastView, nullptr, nullptr, -1, 0},
        {"cf32ad", CacheKind::IntSetting, &FyberHelper::NormalStageWeaponLimit, nullptr, 0, kCurrent},
        {"cfcxw2", CacheKind::Reserved, nullptr, nullptr, 7, kCurrent},
        {"cf412w", CacheKind::IntLastView, nullptr, nullptr, 7, kCurrent},
        {"cf62tq", CacheKind::IntSetting, &FyberHelper::NormalStageItemLimit, nullptr, 0, kCurrent},
        {"cf41cq", CacheKind::Reserved, nullptr, nullptr, 8, kCurrent},
        {"cfwcae", CacheKind::IntLastView, nullptr, nullptr, 8, kCurrent},
        {"cf134e", CacheKind::IntSetting, &FyberHelper::NormalStageAccessoryLimit, nullptr, 0, kCurrent},
        {"cf15zw", CacheKind::Reserved, nullptr, nullptr, 9, kCurrent},
        {"cfw14e", CacheKind::IntLastView, nullptr, nullptr, 9, kCurrent},
        {"cffcu4", CacheKind::IntSetting, &FyberHelper::NormalStageAdFrequency, nullptr, 0, kCurrent},
        {"cferu5", CacheKind::IntSetting, &FyberHelper::BossStageWeaponLimit, nullptr, 0, kCurrent},
        {"cfgq4a", CacheKind::Reserved, nullptr, nullptr, 10, kCurrent},
        {"cf2d24", CacheKind::IntLastView, nullptr, nullptr, 10, kCurrent},
        {"cfte25", CacheKind::IntSetting, &FyberHelper::BossStageItemLimit, nullptr, 0, kCurrent},
        {"cfzrq2", CacheKind::Reserved, nullptr, nullptr, 11, kCurrent},
        {"cf23sd", CacheKind::IntLastView, nullptr, nullptr, 11, kCurrent},
        {"cf3w2q", CacheKind::IntSetting, &FyberHelper::BossStageAccessoryLimit, nullptr, 0, kCurrent},
        {"cf13tg", CacheKind::Reserved, nullptr, nullptr, 12, kCurrent},
        {"cfqpoi", CacheKind::IntLastView, nullptr, nullptr, 12, kCurrent},
        {"cfrwgx", CacheKind::IntSetting, &FyberHelper::BossStageAdFrequency, nullptr, 0, kCurrent},
        {"cfqx21", CacheKind::IntSetting, &FyberHelper::ZombieUpgradeLimit, nullptr, 0, kCurrent},
        {"cf3aw1", CacheKind::Reserved, nullptr, nullptr, 13, kCurrent},
        {"cfsr41", CacheKind::IntLastView, nullptr, nullptr, 13, kCurrent},
        {"cfwrzc", CacheKind::IntSetting, &FyberHelper::ZombieUpgradeFrequency, nullptr, 0, kCurrent},
        {"cf3521", CacheKind::IntSetting, &FyberHelper::FlashBackCoinLimit, nullptr, 0, kCurrent},
        {"cfzq51", CacheKind::Reserved, nullptr, nullptr, 15, kCurrent},
        {"cfio98", CacheKind::IntLastView, nullptr, nullptr, 15, kCurrent},
        {"cf5zd1", CacheKind::IntSetting, &FyberHelper::AutoStartMachineLimit, nullptr, 0, kCurrent},
        {"cffzew", CacheKind::Reserved, nullptr, nullptr, 19, kCurrent},
        {"cfsf1r", CacheKind::IntLastView, nullptr, nullptr, 19, kCurrent},
        {"cfwt12", CacheKind::IntSetting, &FyberHelper::AutoStartMachineFrequency, nullptr, 0, kCurrent},
        {"cfgy3q", CacheKind::IntSetting, &FyberHelper::RandomZombie1Limit, nullptr, 0, 3},
        {"cfx335", CacheKind::Reserved, nullptr, nullptr, 20, kCurrent},
        {"cf32az", CacheKind::IntLastView, nullptr, nullptr, 20, kCurrent},
        {"cfga15", CacheKind::IntSetting, &FyberHelper::RandomZombie2Limit, nullptr, 0, 3},
        {"cfq31t", CacheKind::Reserved, nullptr, nullptr, 21, kCurrent},
        {"cftq24", CacheKind::IntLastView, nullptr, nullptr, 21, kCurrent},
        {"cfqt1a", CacheKind::IntSetting, &FyberHelper::RandomZombie3Limit, nullptr, 0, 3},
        {"cfqq42", CacheKind::Reserved, nullptr, nullptr, 22, kCurrent},
        {"cfzwq2", CacheKind::IntLastView, nullptr, nullptr, 22, kCurrent},
        {"cft241", CacheKind::IntSetting, &FyberHelper::RandomZombie4Limit, nullptr, 0, 3},
        {"cfgq23", CacheKind::Reserved, nullptr, nullptr, 23, kCurrent},
        {"cf4sqt", CacheKind::IntLastView, nullptr, nullptr, 23, kCurrent},
        {"cfz5qf", CacheKind::IntSetting, &FyberHelper::RandomZombie5Limit, nullptr, 0, 3},
        {"cft451", CacheKind::Reserved, nullptr, nullptr, 24, kCurrent},
        {"cf1e4a", CacheKind::IntLastView, nullptr, nullptr, 24, kCurrent},
        {"cf25sa", CacheKind::IntSetting, &FyberHelper::RandomZombieFrequency, nullptr, 0, kCurrent},
        {"cf35sa", CacheKind::IntSetting, &FyberHelper::RandomAwardLimit, nullptr, 0, 5},
        {"cfcse2", CacheKind::Reserved, nullptr, nullptr, 25, kCurrent},
        {"cfq3t5", CacheKind::IntLastView, nullptr, nullptr, 25, kCurrent},
        {"cft131", CacheKind::IntSetting, &FyberHelper::RandomAwardFrequency, nullptr, 0, kCurrent},
        {"cfdngyop1", CacheKind::Flag, nullptr, nullptr, 0, 0},
    };
    return keys;
}

} // namespace

// An absent or empty cache leaves the fields alone but still counts as loaded. Reading again later
// in the run would replace newer settings and view times with those in the file.
void FyberHelper::loadLocalAdData()
{
    if (_cacheLoaded)
        return;
    const engine::ValueMap cache = qv::SaveLoadWrapper::loadDictionary(kCacheFile);
    if (!cache.empty()) {
        // Taken once, so that the stamps below are all judged against the same moment.
        const double now = TimerController::currentTimeStamp();
        for (const CacheKey& entry : cacheKeys()) {
            switch (entry.kind) {
            case CacheKind::RealSetting:
                this->*entry.realField = QVUtils::getValueFromDictionaryOrDefault(cache, entry.key, this->*entry.realField);
                break;
            case CacheKind::IntSetting: {
                // With no "cfgy3q" in the file, RandomZombie1Limit becomes 3 whatever it held
                // before; with no "cfdng4", limitPerDayMap keeps its current value, 15 by default.
                const int fallback = entry.readDefault == kCurrent ? this->*entry.intField : entry.readDefault;
                this->*entry.intField = QVUtils::getValueFromDictionaryOrDefault(cache, entry.key, fallback);
                break;
            }
            case CacheKind::RealLastView: {
                // Whole seconds; a stamp from the future (a clock set back) would block the placement.
                double time = std::trunc(QVUtils::getValueFromDictionaryOrDefault(cache, entry.key, 0.0));
                // With now at 1000, a stored 1000.9 has been cut to 1000 and stays, while a stored
                // 1060 becomes 0, the same value forgetViewTimes uses.
                if (time > now)
                    time = 0;
                (entry.placement < 0 ? _shortageLastViewTime : _lastViewTime[static_cast<std::size_t>(entry.placement)]) = time;
                break;
            }
            case CacheKind::IntLastView: {
                double& time = _lastViewTime[static_cast<std::size_t>(entry.placement)];
                // These stamps are stored as integers, so the default is cut to an int as well: an
                // absent key leaves the current time without its fraction.
                time = QVUtils::getValueFromDictionaryOrDefault(cache, entry.key, static_cast<int>(time));
                break;
            }
            case CacheKind::Reserved: {
                double& value = _reservedReal[static_cast<std::size_t>(entry.placement)];
                value = QVUtils::getValueFromDictionaryOrDefault(cache, entry.key, value);
                break;
            }
            case CacheKind::Flag:
                _reservedFlag = QVUtils::getValueFromDictionaryOrDefault(cache, entry.key, false);
                break;
            }
        }
    }
    // Set for an empty cache too; otherwise each save on a fresh device would try the read again.
    _cacheLoaded = true;
}

// Builds the whole dictionary from the fields, so anything not held in memory would be lost from
// the file.
bool FyberHelper::saveAdConfigData()
{
    // View times and reserved values from the previous run exist only in the file until it is
    // read. Writing before that would replace them with zeros.
    if (!_cacheLoaded)
        loadLocalAdData();
    engine::ValueMap cache;
    for (const CacheKey& entry : cacheKeys()) {
        switch (entry.kind) {
        case CacheKind::RealSetting:
            cache[entry.key] = engine::Value(this->*entry.realField);
            break;
        case CacheKind::IntSetting:
            cache[entry.key] = engine::Value(static_cast<int>(this->*entry.intField));
            break;
        case CacheKind::RealLastView:
            // Written with its fraction; the loader cuts it to whole seconds.
            cache[entry.key] = engine::Value(entry.placement < 0 ? _shortageLastViewTime : _lastViewTime[static_cast<std::size_t>(entry.placement)]);
            break;
        case CacheKind::IntLastView:
            // Cut to whole seconds to match the integer the loader asks for: 1000.9 is stored as
            // 1000.
            cache[entry.key] = engine::Value(static_cast<int>(_lastViewTime[static_cast<std::size_t>(entry.placement)]));
            break;
        case CacheKind::Reserved:
            cache[entry.key] = engine::Value(_reservedReal[static_cast<std::size_t>(entry.placement)]);
            break;
        case CacheKind::Flag:
            cache[entry.key] = engine::Value(_reservedFlag);
            break;
        }
    }
    const bool written = qv::SaveLoadWrapper::writeDictionary(cache, kCacheFile);
    // Set on both outcomes, so a later successful write also clears the mark of an earlier
    // failure.
    _cacheFileUnwritten = !written;
    return written;
}
