// Search drones: buying one and choosing its area, the drone rules of the restore, the shared search timer
// of each area, the map's and the notifications' queries, and the shortcuts that finish a search at once.

#include "module/data/GameData.h"

#include <algorithm>

#include "module/data/AnalyticsHelper.h"
#include "module/data/tables/DroidInfo.h"
#include "module/data/tables/DroidTypes.h"
#include <cmath>
#include "module/util/TimerController.h"

float GameData::droidFindInterval(int32_t droidType, int32_t theme)
{
    return DroidInfo::zombieFindIntervalWithDroidType(static_cast<DroidTypes>(droidType), static_cast<WorldThemes>(theme));
}

bool GameData::restoredDroidFits(int32_t droidType) const
{
    if (_normalDroids.empty())
        return true;
    const auto& list = droidType == DroidTypeBoss ? _bossDroids : _normalDroids;
    const int32_t held = droidType == DroidTypeBoss || droidType == DroidTypeNormal ? static_cast<int32_t>(list.size()) : 0;
    // A drone beyond the most the type allows is dropped, not kept as one more.
    return held < DroidInfo::maxDroidCountWithDroidType(static_cast<DroidTypes>(droidType));
}

int32_t GameData::restoredDroidTheme(int32_t theme) const
{
    // A drone may search an area from the level that opens it.
    return playerLevel() < levelWhenThemeUnlocks(static_cast<WorldThemes>(theme)) ? WorldThemeSwamp : theme;
}

int32_t GameData::highestDroidId() const
{
    int32_t highest = 0;
    for (const auto* list : {&_normalDroids, &_bossDroids}) {
        for (const auto& droid : *list)
            highest = std::max(highest, droid->droidId);
    }
    return highest;
}

void GameData::droidBoughtWithType(int32_t droidType, bool full)
{
    const auto type = static_cast<DroidTypes>(droidType);
    auto& list = droidType == DroidTypeBoss ? _bossDroids : _normalDroids;
    const auto count = static_cast<int32_t>(droidType == DroidTypeBoss || droidType == DroidTypeNormal ? list.size() : 0);
    if (count >= DroidInfo::maxDroidCountWithDroidType(type))
        return;
    if (count > 1) {
        const int32_t cost = DroidInfo::droidCostWithDroidType(type, count);
        if (droidType == DroidTypeBoss)
            AnalyticsHelper::trackUsedPlutoniumForBossDrone(cost, count + 1);
        else
            AnalyticsHelper::trackUsedPlutoniumForDrone(cost, count + 1);
    }
    if (count > 0)
        AnalyticsHelper::trackBuyItemEventForDroid(count + 1);

    const int32_t level = playerLevel();
    int32_t theme;
    if (level >= 68)
        theme = isTutorialCompleted('f') ? 4 : 3;
    else if (level >= 46)
        theme = isTutorialCompleted('X') ? 3 : 2;
    else if (level >= 32)
        theme = isTutorialCompleted('U') ? 2 : 1;
    else
        theme = level < 18 || !isTutorialCompleted('N') ? 0 : 1;

    auto droid = std::make_shared<GameDataForDroids>();
    droid->droidType = droidType;
    droid->theme = theme;
    droid->findInterval = droidFindInterval(droidType, theme);
    droid->hasFoundZombies = full;
    droid->foundAtPurchase = full;
    droid->droidId = highestDroidId() + 1;
    list.push_back(std::move(droid));
    saveDroidData();
}

namespace {

constexpr int32_t kNormalDroid = 100;
constexpr int32_t kBossDroid = 1000;
constexpr int32_t kSearchAreas = 5;
/// Seconds left at or beyond which a search does not count as the next one.
constexpr int32_t kNeverSeconds = 99999999;

float findInterval(int32_t theme)
{
    return DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, static_cast<WorldThemes>(theme));
}

} // namespace

std::shared_ptr<GameDataForDroids> GameDataForDroids::create(int32_t type)
{
    auto droid = std::make_shared<GameDataForDroids>();
    droid->droidType = type;
    droid->findInterval = 900.0f;
    return droid;
}

void GameDataForDroids::updateCurrentTheme(int32_t newTheme)
{
    theme = newTheme;
    findInterval = DroidInfo::zombieFindIntervalWithDroidType(static_cast<DroidTypes>(droidType), static_cast<WorldThemes>(newTheme));
}

double GameData::elapsedSearchTime(int32_t theme) const
{
    if (!_generalInfo || theme < 0 || theme >= kSearchAreas)
        return 0;
    const DroidSearchTimer& timer = _generalInfo->droidTimers[static_cast<std::size_t>(theme)];
    return std::max(0.0, TimerController::currentTimeStamp() - timer.searchStart) + timer.searchAdvance;
}

std::vector<std::shared_ptr<GameDataForDroids>> GameData::getDroidData(int32_t droidType) const
{
    if (droidType == kNormalDroid)
        return _normalDroids;
    if (droidType == 0) {
        auto all = _normalDroids;
        all.insert(all.end(), _bossDroids.begin(), _bossDroids.end());
        return all;
    }
    return _bossDroids;
}

int32_t GameData::currentDroidCountForDroidType(int32_t droidType) const
{
    switch (droidType) {
    case 0: return static_cast<int32_t>(_normalDroids.size() + _bossDroids.size());
    case kNormalDroid: return static_cast<int32_t>(_normalDroids.size());
    case kBossDroid: return static_cast<int32_t>(_bossDroids.size());
    default: return 0;
    }
}

int32_t GameData::currentDroidCountWithWorldTheme(int32_t theme, int32_t droidType) const
{
    if (droidType != 0 && droidType != kNormalDroid && droidType != kBossDroid)
        return 0;
    const auto inTheme = [theme](const std::shared_ptr<GameDataForDroids>& droid) { return droid->theme == theme; };
    int32_t count = 0;
    if (droidType != kBossDroid)
        count += static_cast<int32_t>(std::count_if(_normalDroids.begin(), _normalDroids.end(), inTheme));
    if (droidType != kNormalDroid)
        count += static_cast<int32_t>(std::count_if(_bossDroids.begin(), _bossDroids.end(), inTheme));
    return count;
}

int32_t GameData::currentSearchingDroidCountWithWorldTheme(int32_t theme) const
{
    return static_cast<int32_t>(std::count_if(_normalDroids.begin(), _normalDroids.end(), [theme](const auto& droid) {
        return droid->theme == theme && !droid->hasFoundZombies;
    }));
}

std::shared_ptr<GameDataForDroids> GameData::droidWithDroidId(int32_t droidId) const
{
    for (const auto* list : {&_normalDroids, &_bossDroids}) {
        for (const auto& droid : *list) {
            if (droid->droidId == droidId)
                return droid;
        }
    }
    return nullptr;
}

std::shared_ptr<DroidSearchInfo> GameData::nextDroidToFindZombiesWithTheme(int32_t droidType, int32_t theme) const
{
    int32_t drones = 0;
    int32_t found = 0;
    for (const auto& droid : droidType == kBossDroid ? _bossDroids : _normalDroids) {
        if (droid->theme != theme)
            continue;
        ++drones;
        found += droid->hasFoundZombies ? 1 : 0;
    }
    if (drones == 0)
        return nullptr;
    auto search = DroidSearchInfo::searchInfoWithDroidType(static_cast<DroidTypes>(droidType), static_cast<WorldThemes>(theme));
    const double elapsed = elapsedSearchTime(theme);
    if (found > 0 || search->interval <= elapsed) {
        search->found = true;
        search->secondsLeft = 0;
    } else {
        search->secondsLeft = static_cast<int32_t>(std::ceil(search->interval - elapsed));
    }
    return search;
}

std::shared_ptr<DroidSearchInfo> GameData::nextDroidToFindZombies() const
{
    std::shared_ptr<DroidSearchInfo> next;
    for (int32_t theme = kSearchAreas - 1; theme >= 0; --theme) {
        const auto search = nextDroidToFindZombiesWithTheme(kNormalDroid, theme);
        if (!search)
            continue;
        if (search->found)
            return search;
        if (search->secondsLeft < kNeverSeconds && (!next || search->secondsLeft < next->secondsLeft))
            next = search;
    }
    return next;
}

bool GameData::allDroidsHaveFoundZombies() const
{
    return std::all_of(_normalDroids.begin(), _normalDroids.end(), [](const auto& droid) { return droid->hasFoundZombies; });
}

bool GameData::droidsHaveFoundZombies() const
{
    for (const auto* list : {&_normalDroids, &_bossDroids}) {
        if (std::any_of(list->begin(), list->end(), [](const auto& droid) { return droid->hasFoundZombies; }))
            return true;
    }
    const auto next = nextDroidToFindZombies();
    return next && next->found;
}

int32_t GameData::timeUntilAllDroidsFindZombiesWithTheme(int32_t theme) const
{
    int32_t drones = 0;
    int32_t found = 0;
    for (const auto* list : {&_normalDroids, &_bossDroids}) {
        for (const auto& droid : *list) {
            if (droid->theme != theme)
                continue;
            ++drones;
            found += droid->hasFoundZombies ? 1 : 0;
        }
    }
    if (drones == found)
        return 0;
    const double interval = findInterval(theme);
    // An area without an interval finds at once; this also keeps the division below defined.
    if (interval <= 0)
        return 0;
    const double elapsed = elapsedSearchTime(theme);
    const int32_t k = drones - found - static_cast<int32_t>(elapsed / interval);
    if (k < 1)
        return 0;
    const auto whole = static_cast<int64_t>(interval);
    const double intoSearch = whole > 0 ? static_cast<double>(std::llround(elapsed) % whole) : 0.0;
    return std::max<int32_t>(0, static_cast<int32_t>(std::lround(interval * (k - 1) + (interval - intoSearch))));
}

int32_t GameData::timeUntilAllZombiesFound(bool pad) const
{
    int32_t longest = 0;
    for (int32_t theme = 0; theme < kSearchAreas; ++theme)
        longest = std::max(longest, timeUntilAllDroidsFindZombiesWithTheme(theme));
    return pad && longest > 0 ? longest + 60 : longest;
}

void GameData::makeDroidFindOneZombie()
{
    if (!_generalInfo)
        return;
    const int32_t level = playerLevel();
    std::vector<int32_t> order;
    if (level > 45) {
        if (level > 67)
            order.push_back(4);
        order.insert(order.end(), {3, 2});
    } else {
        order.push_back(2);
    }
    order.insert(order.end(), {1, 0});
    for (int32_t theme : order) {
        if (currentSearchingDroidCountWithWorldTheme(theme) > 0) {
            _generalInfo->droidTimers[static_cast<std::size_t>(theme)].searchAdvance = findInterval(theme);
            saveGeneralData();
            return;
        }
    }
}

void GameData::resetFirstDroidForWorldMapTutorial()
{
    if (!_generalInfo)
        return;
    DroidSearchTimer& timer = _generalInfo->droidTimers[0];
    timer.searchAdvance = findInterval(0) - 3;
    timer.searchStart = TimerController::currentTimeStamp();
    if (_normalDroids.size() > 1)
        _normalDroids.resize(1);
    if (_normalDroids.empty())
        droidBoughtWithType(kNormalDroid, false);
    if (!_normalDroids.empty()) {
        _normalDroids.front()->hasFoundZombies = false;
        _normalDroids.front()->foundAtPurchase = false;
        _normalDroids.front()->foundZombies.clear();
    }
    saveGeneralData();
    saveDroidData();
}
