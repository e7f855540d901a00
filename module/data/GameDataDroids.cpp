// Search drones: buying one and choosing its area, the drone rules of the restore, the shared search timer
// of each area, the map's and the notifications' queries, and the shortcuts that finish a search at once.

#include "module/data/GameData.h"

#include <algorithm>
#include <array>

#include "module/data/AnalyticsHelper.h"
#include "module/data/tables/DroidInfo.h"
#include "module/data/tables/DroidTypes.h"
#include <cmath>
#include "module/util/TimerController.h"

float GameData::droidFindInterval(DroidTypes droidType, WorldThemes theme)
{
    return DroidInfo::zombieFindIntervalWithDroidType(droidType, theme);
}

// Tells the restore whether one more drone of this type may be kept, judged by the drones already
// in the lists, so each accepted drone must be added before the next is asked about.
bool GameData::restoredDroidFits(int32_t droidType) const
{
    // Until a normal drone is held, a drone of any type is accepted without consulting the limit.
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

// Both lists share one id sequence. With no drones the result is 0, so the first id handed out is
// 1.
int32_t GameData::highestDroidId() const
{
    int32_t highest = 0;
    for (const auto* list : {&_normalDroids, &_bossDroids}) {
        for (const auto& droid : *list)
            highest = std::max(highest, droid->droidId);
    }
    return highest;
}

// Does nothing when the limit for the type is reached. No currency is taken here; the cost is
// looked up only for analytics. The flag makes the new drone start with its zombies already found.
void GameData::droidBoughtWithType(DroidTypes droidType, bool full)
{
    const auto type = static_cast<DroidTypes>(droidType);
    auto& list = droidType == DroidTypeBoss ? _bossDroids : _normalDroids;
    const auto count = static_cast<int32_t>(droidType == DroidTypeBoss || droidType == DroidTypeNormal ? list.size() : 0);
    if (count >= DroidInfo::maxDroidCountWithDroidType(type))
        return;
    // Spending is reported from the third drone on and the purchase event from the second. With
    // two drones held, both reports carry the number 3.
    if (count > 1) {
        const int32_t cost = DroidInfo::droidCostWithDroidType(type, count);
        if (droidType == DroidTypeBoss)
            AnalyticsHelper::trackUsedPlutoniumForBossDrone(cost, count + 1);
        else
            AnalyticsHelper::trackUsedPlutoniumForDrone(cost, count + 1);
    }
    if (count > 0)
        AnalyticsHelper::trackBuyItemEventForDroid(count + 1);

    // A new drone searches the newest area whose map tutorial the player has seen.
    const int32_t level = playerLevel();
    WorldThemes theme;
    // Levels are tested from the highest area down. If the tutorial of the newest area is still
    // open, the drone goes one area back, and the tutorial of that area is not checked in turn.
    if (level >= levelWhenLagoonUnlocks())
        theme = isTutorialCompleted('f') ? WorldThemeLagoon : WorldThemeCity;
    else if (level >= levelWhenCityUnlocks())
        theme = isTutorialCompleted('X') ? WorldThemeCity : WorldThemeSnow;
    else if (level >= levelWhenSnowUnlocks())
        theme = isTutorialCompleted('U') ? WorldThemeSnow : WorldThemeBeach;
    else
        theme = level < levelWhenBeachUnlocks() || !isTutorialCompleted('N') ? WorldThemeSwamp : WorldThemeBeach;

    auto droid = std::make_shared<GameDataForDroids>();
    droid->droidType = droidType;
    droid->theme = theme;
    droid->findInterval = droidFindInterval(droidType, theme);
    droid->hasFoundZombies = full;
    droid->foundAtPurchase = full;
    // The highest id plus one, not the list size plus one, keeps the id distinct from those of the
    // held drones even if the ids have gaps.
    droid->droidId = highestDroidId() + 1;
    list.push_back(std::move(droid));
    saveDroidData();
}

namespace {

constexpr int32_t kSearchAreas = 5;
/// Seconds left at or beyond which a search does not count as the next one.
constexpr int32_t kNeverSeconds = 99999999;

// The timer of an area is shared by its drones, so its timing uses the interval of a normal drone.
float findInterval(WorldThemes theme)
{
    return DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, theme);
}

} // namespace

std::shared_ptr<GameDataForDroids> GameDataForDroids::create(int32_t type)
{
    auto droid = std::make_shared<GameDataForDroids>();
    droid->droidType = type;
    // A starting value that does not depend on an area; updateCurrentTheme() replaces it with the
    // interval for the type and theme.
    droid->findInterval = 900.0f;
    return droid;
}

// The interval depends on the area, so the two change together; assigning the theme alone would
// leave the interval of the old area.
void GameDataForDroids::updateCurrentTheme(int32_t newTheme)
{
    theme = newTheme;
    findInterval = DroidInfo::zombieFindIntervalWithDroidType(static_cast<DroidTypes>(droidType), static_cast<WorldThemes>(newTheme));
}

// Adds the granted advance to the time since the start: started at 1000 with 200 in advance, at
// 1300 the search has run 500 seconds. A clock set back counts as no time passed, not as negative
// time.
double GameData::elapsedSearchTime(WorldThemes theme) const
{
    if (!_generalInfo || theme < 0 || theme >= kSearchAreas)
        return 0;
    const DroidSearchTimer& timer = _generalInfo->droidTimers[static_cast<std::size_t>(theme)];
    return std::max(0.0, TimerController::currentTimeStamp() - timer.searchStart) + timer.searchAdvance;
}

// The returned list is a copy, but its pointers lead to the live drones: adding or removing
// entries leaves the game data alone, while editing a drone changes it.
std::vector<std::shared_ptr<GameDataForDroids>> GameData::getDroidData(DroidTypes droidType) const
{
    if (droidType == DroidTypeNormal)
        return _normalDroids;
    // No type asks for every drone.
    if (droidType == DroidTypeNone) {
        auto all = _normalDroids;
        all.insert(all.end(), _bossDroids.begin(), _bossDroids.end());
        return all;
    }
    return _bossDroids;
}

int32_t GameData::currentDroidCountForDroidType(DroidTypes droidType) const
{
    switch (droidType) {
    case DroidTypeNone: return static_cast<int32_t>(_normalDroids.size() + _bossDroids.size());
    case DroidTypeNormal: return static_cast<int32_t>(_normalDroids.size());
    case DroidTypeBoss: return static_cast<int32_t>(_bossDroids.size());
    default: return 0;
    }
}

int32_t GameData::currentDroidCountWithWorldTheme(WorldThemes theme, DroidTypes droidType) const
{
    if (droidType != DroidTypeNone && droidType != DroidTypeNormal && droidType != DroidTypeBoss)
        return 0;
    const auto inTheme = [theme](const std::shared_ptr<GameDataForDroids>& droid) { return droid->theme == theme; };
    int32_t count = 0;
    if (droidType != DroidTypeBoss)
        count += static_cast<int32_t>(std::count_if(_normalDroids.begin(), _normalDroids.end(), inTheme));
    if (droidType != DroidTypeNormal)
        count += static_cast<int32_t>(std::count_if(_bossDroids.begin(), _bossDroids.end(), inTheme));
    return count;
}

// Boss drones are left out, so an area where only they are searching counts as zero.
int32_t GameData::currentSearchingDroidCountWithWorldTheme(WorldThemes theme) const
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

// Returns null when the area has no drone of the type. Otherwise the search is finished if any of
// its drones already holds zombies or the shared timer has passed the interval.
std::shared_ptr<DroidSearchInfo> GameData::nextDroidToFindZombiesWithTheme(DroidTypes droidType, WorldThemes theme) const
{
    int32_t drones = 0;
    int32_t found = 0;
    for (const auto& droid : droidType == DroidTypeBoss ? _bossDroids : _normalDroids) {
        if (droid->theme != theme)
            continue;
        ++drones;
        found += droid->hasFoundZombies ? 1 : 0;
    }
    if (drones == 0)
        return nullptr;
    auto search = DroidSearchInfo::searchInfoWithDroidType(droidType, theme);
    const double elapsed = elapsedSearchTime(theme);
    if (found > 0 || search->interval <= elapsed) {
        search->found = true;
        search->secondsLeft = 0;
    } else {
        // Rounded up so that an unfinished search never shows zero: 900 seconds with 850.4 elapsed
        // leaves 50.
        search->secondsLeft = static_cast<int32_t>(std::ceil(search->interval - elapsed));
    }
    return search;
}

// A finished search wins at once, so the highest-numbered such area is returned. Among running
// ones the shortest wait wins, and a tie stays with the higher-numbered area because the
// comparison is strict.
std::shared_ptr<DroidSearchInfo> GameData::nextDroidToFindZombies() const
{
    std::shared_ptr<DroidSearchInfo> next;
    for (int32_t theme = kSearchAreas - 1; theme >= 0; --theme) {
        const auto search = nextDroidToFindZombiesWithTheme(DroidTypeNormal, static_cast<WorldThemes>(theme));
        if (!search)
            continue;
        if (search->found)
            return search;
        if (search->secondsLeft < kNeverSeconds && (!next || search->secondsLeft < next->secondsLeft))
            next = search;
    }
    return next;
}

// An empty list also gives true.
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
    // The flags alone are not enough: a search whose time has run out counts as found even before
    // a drone is marked.
    const auto next = nextDroidToFindZombies();
    return next && next->found;
}

// The shared timer yields one find per interval. With three searching drones, an interval of 900
// and 1000 seconds elapsed, one find is already due, so k is 2; the current search is 100 seconds
// in, and 900 + 800 gives 1700 seconds.
int32_t GameData::timeUntilAllDroidsFindZombiesWithTheme(WorldThemes theme) const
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
    // This also covers an area without drones, where both counts are zero.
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
    // The remainder needs a whole divisor, and an interval below one second truncates to zero, so
    // that case skips the modulo.
    const double intoSearch = whole > 0 ? static_cast<double>(std::llround(elapsed) % whole) : 0.0;
    return std::max<int32_t>(0, static_cast<int32_t>(std::lround(interval * (k - 1) + (interval - intoSearch))));
}

// The areas search side by side, so the slowest one decides. The extra minute is added only while
// something is still pending.
int32_t GameData::timeUntilAllZombiesFound(bool pad) const
{
    int32_t longest = 0;
    for (int32_t theme = 0; theme < kSearchAreas; ++theme)
        longest = std::max(longest, timeUntilAllDroidsFindZombiesWithTheme(static_cast<WorldThemes>(theme)));
    return pad && longest > 0 ? longest + 60 : longest;
}

void GameData::makeDroidFindOneZombie()
{
    if (!_generalInfo)
        return;
    // Newest area first; the lagoon and the city join the search order as the player's level opens them.
    static constexpr std::array<WorldThemes, 5> kOrder = {WorldThemeLagoon, WorldThemeCity, WorldThemeSnow,
                                                          WorldThemeBeach, WorldThemeSwamp};
    const int32_t level = playerLevel();
    // Level 68 and up starts at the lagoon, 46 to 67 at the city, and lower levels at the snow
    // area.
    const std::size_t first = level > 67 ? 0 : level > 45 ? 1 : 2;
    for (std::size_t i = first; i < kOrder.size(); ++i) {
        const WorldThemes theme = kOrder[i];
        if (currentSearchingDroidCountWithWorldTheme(theme) > 0) {
            // The drone is not marked here. An advance of a full interval makes
            // elapsedSearchTime() reach the interval, so the next query sees the search as
            // finished. It replaces an earlier advance instead of adding to it.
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
    // Together with the start set to now, this leaves three seconds of the swamp search.
    timer.searchAdvance = findInterval(WorldThemeSwamp) - 3;
    timer.searchStart = TimerController::currentTimeStamp();
    // Leaves exactly one normal drone where possible: extra ones are dropped, and an empty list
    // gets a new one. The purchase can still decline at the limit, hence the second check for an
    // empty list before front() is used.
    if (_normalDroids.size() > 1)
        _normalDroids.resize(1);
    if (_normalDroids.empty())
        droidBoughtWithType(DroidTypeNormal, false);
    if (!_normalDroids.empty()) {
        _normalDroids.front()->hasFoundZombies = false;
        _normalDroids.front()->foundAtPurchase = false;
        _normalDroids.front()->foundZombies.clear();
    }
    saveGeneralData();
    saveDroidData();
}
