// Search drones: buying one and choosing its area, and the drone rules of the restore.

#include "module/data/GameData.h"

#include <algorithm>

#include "module/data/tables/DroidInfo.h"
#include "module/data/tables/DroidTypes.h"
#include "module/net/AnalyticsHelper.h"

namespace {

/// The player level from which a drone may search the area.
int32_t openingLevelOfTheme(int32_t theme)
{
    switch (theme) {
    case 0:
        return 1;
    case 1:
        return GameData::levelWhenBeachUnlocks();
    case 2:
        return GameData::levelWhenSnowUnlocks();
    case 3:
        return GameData::levelWhenCityUnlocks();
    default:
        return GameData::levelWhenLagoonUnlocks();
    }
}

} // namespace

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
    return playerLevel() < openingLevelOfTheme(theme) ? 0 : theme;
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
    droid->droidId = highestDroidId() + 1;
    list.push_back(std::move(droid));
    saveDroidData();
}
