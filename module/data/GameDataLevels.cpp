// The player level and what it unlocks, perfect hunts per area, and the platform achievements.

#include "module/data/GameData.h"
#include "module/data/PlayerDataServer.h"

#include <algorithm>
#include <string>

#include "module/data/AnalyticsHelper.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/platform/JNI.h"
#include "module/platform/TalkingDataHelper.h"
#include "module/util/DebugVariables.h"
#include "module/util/TextManager.h"

namespace {

// The ceiling behind three rules: setPlayerLevel clamps to it, playerLeveledUp stops raising at
// it, and givePlayerACatchingMission is false once it is reached.
constexpr int32_t kMaxPlayerLevel = 106;

/// The row of a theme in the five-area rows; any theme outside the first four areas counts as the lagoon.
std::size_t areaRowOf(WorldThemes theme)
{
    // The enum value is itself the row index, so the themes must stay numbered in row order
    // (swamp, beach, snow, city, lagoon), which the name keys and the mysterious kinds follow too.
    return static_cast<std::size_t>(theme >= WorldThemeSwamp && theme <= WorldThemeCity ? theme : WorldThemeLagoon);
}

} // namespace

int32_t GameData::levelWhenThemeUnlocks(WorldThemes theme)
{
    struct ThemeOpening {
        WorldThemes theme;
        int32_t level;
    };
    // The table is constexpr, so the unlock-level functions it calls must be constexpr as well; a
    // level read at run time would not compile here.
    constexpr ThemeOpening kOpenings[] = {{WorldThemeSwamp, 1},
                                          {WorldThemeBeach, levelWhenBeachUnlocks()},
                                          {WorldThemeSnow, levelWhenSnowUnlocks()},
                                          {WorldThemeCity, levelWhenCityUnlocks()}};
    for (const ThemeOpening& row : kOpenings) {
        if (row.theme == theme)
            return row.level;
    }
    // The lagoon, and any theme without a row, opens last.
    return levelWhenLagoonUnlocks();
}

int32_t GameData::levelWhenMysteriousLevelForThemeUnlocks(WorldThemes theme)
{
    // The mysterious kinds 31 to 35 belong to the areas in order; any other theme has the lagoon's.
    const int32_t kind = ZombieIdFirstMysterious + static_cast<int32_t>(areaRowOf(theme));
    return ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(static_cast<ZombieIds>(kind));
}

std::string GameData::themeNameWithTheme(WorldThemes theme)
{
    // Indexed by areaRowOf, so the five keys must keep the row order.
    static const char* const kKeys[] = {"TEXT_WORLD_MAP_LEVEL_THEME_SWAMP", "TEXT_WORLD_MAP_LEVEL_THEME_BEACH",
                                        "TEXT_WORLD_MAP_LEVEL_THEME_SNOW", "TEXT_WORLD_MAP_LEVEL_THEME_CITY",
                                        "TEXT_WORLD_MAP_LEVEL_THEME_LAGOON"};
    return TextManager::sharedManager()->localizedStringForKey(kKeys[areaRowOf(theme)]);
}

// Sets the level directly, without the reports and counter resets of playerLeveledUp. Input is
// clamped: 0 is stored as 1 and 200 as 106.
void GameData::setPlayerLevel(int32_t level)
{
    if (!_generalInfo)
        return;
    _generalInfo->playerLevel = std::clamp(level, 1, kMaxPlayerLevel);
    saveGeneralData();
}

// Raises the level by one and starts a new since-level-up period. At 106 the level stays, yet the
// counters are still cleared and the level is still saved and reported.
void GameData::playerLeveledUp()
{
    if (!_generalInfo)
        return;
    GameDataForGeneralInfo& general = *_generalInfo;
    if (general.playerLevel <= kMaxPlayerLevel - 1) {
        // Runs before the raise and the resets, so at this point the record still holds the level
        // being left and its counters.
        AnalyticsHelper::trackCurrentLevelUpInformation();
        general.playerLevel += 1;
    }
    general.cashBoughtSinceLevelUp = 0;
    general.cashSpentSinceLevelUp = 0;
    general.cashEarnedSinceLevelUp = 0;
    general.storedSinceLevelUp = 0;
    general.levelStartsSinceLevelUp = 0;
    general.levelCounterA = 0;
    general.levelCounterC = 0;
    saveGeneralData();
    TalkingDataHelper::SetLevel(general.playerLevel);
    JNI::uploadUMCustomEvent("player_level", std::to_string(general.playerLevel));
}

// Replaces the stored amount rather than adding to it; a count of 0 or less leaves the old one.
void GameData::updateOpenedZombieCardAmount(int32_t count)
{
    if (!_generalInfo || count <= 0)
        return;
    _generalInfo->openedCardCount = count;
    saveGeneralData();
}

int32_t GameData::perfectHuntsForTheme(WorldThemes theme) const
{
    return _generalInfo ? _generalInfo->perfectHunts[areaRowOf(theme)] : 0;
}

void GameData::addPerfectHuntsForTheme(WorldThemes theme, int32_t count)
{
    if (!_generalInfo)
        return;
    _generalInfo->perfectHunts[areaRowOf(theme)] += count;
    saveGeneralData();
}

bool GameData::givePlayerACatchingMission() const
{
    return DebugVariables::sharedVariables()->catchingMissions && playerLevel() < kMaxPlayerLevel;
}

// Sends absolute scores taken from the current record, not increases since the last call. It
// changes nothing in the record, so it needs no save, and without a general record nothing is
// sent.
void GameData::updateAchievements() const
{
    if (!_generalInfo)
        return;
    const GameDataForGeneralInfo& general = *_generalInfo;
    const auto report = [](int32_t id, int32_t score) { PlayerDataServer::sharedServer().updateAchievementScoreWithId(id, score); };
    const auto earned = static_cast<int32_t>(general.cashEarnedTotal);
    for (int32_t id : {13, 14, 15})
        report(id, earned);
    for (int32_t id : {16, 17, 18})
        report(id, general.storedTotal);
    report(26, static_cast<int32_t>(general.cashSpentTotal));
    report(27, general.achievementCounter);
    report(32, general.levelStartsTotal);

    int32_t completeMachines = 0;
    for (const auto& machine : _machines) {
        // A machine counts only when bought and at its design's top product level; the speed level
        // plays no part.
        if (machine->bought && machine->productLevel >= MachineInfo::infoWithMachineId(static_cast<MachineIds>(machine->machineId))->maxProductLevel)
            ++completeMachines;
    }
    report(22, completeMachines);
    report(23, completeMachines);

    for (const auto& item : _equipment) {
        if (item->equipmentId != 22)
            continue;
        const auto design = ItemsInfo::infoWithEquipmentId(EquipmentIdJetpack);
        // Both upgrade levels must be at their maximum; with only one finished nothing is sent for
        // 24, not even a 0.
        if (item->upgradeLevel1 >= design->maxUpgradeLevel1 && item->upgradeLevel2 >= design->maxUpgradeLevel2)
            report(24, 1);
    }

    report(25, static_cast<int32_t>(std::count_if(_accessories.begin(), _accessories.end(),
                                                  [](const auto& accessory) { return accessory->bought; })));
    // Kind 1 counts without a look-up, so the score runs from 1 to 10; if only kinds 2 and 3 have
    // opened besides it, the score is 3.
    int32_t unlockedKinds = 1;
    for (int32_t kind = 2; kind <= 10; ++kind) {
        if (ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(static_cast<ZombieIds>(kind)) <= general.playerLevel)
            ++unlockedKinds;
    }
    report(31, unlockedKinds);
    for (int32_t id : {10, 11, 12})
        report(id, general.playerLevel);
    report(1, static_cast<int32_t>(_normalDroids.size() + _bossDroids.size()));
}
