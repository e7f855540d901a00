/*
 * Builds a level record by passing one new LevelInfo through a fixed series of steps: defaults,
 * catalogue entry, level mode, zombie counts, ground height and theme. The order matters because
 * later steps adjust what earlier ones wrote; the ship height, for one, starts from a base, gains
 * the entry's increase and may then be raised or replaced by the theme. Building also reads the
 * shared debug switches, and one catalogue entry turns a switch on, so it is not free of side
 * effects.
 */
#include "module/data/tables/LevelInfo.h"

#include "module/data/InitialZombieInfo.h"
#include "module/data/tables/LevelCatalogue.h"
#include "module/data/tables/SpawnPositionInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"

#include <cmath>
#include <vector>

namespace {

// The left and right defaults are replaced by the catalogue entry, while the top and bottom ones
// remain, apart from the increase that two themes add to the top.
constexpr float kDefaultLeftBorder = -2000.0f;
constexpr float kDefaultRightBorder = 2000.0f;
constexpr float kDefaultTopBorder = 600.0f;
constexpr float kPhoneBottomBorder = -280.0f;
constexpr float kBottomBorder = -300.0f;
constexpr float kShipBaseHeight = 420.0f;
constexpr float kLowShipBaseHeight = 380.0f;
/// The level whose record switches on the ten-hazards rule each time it is built.
constexpr int kHazardTestLevel = 212;

// Smallest height of the city's cage ship above the left ground end: an end at 200 puts the ship
// at 550 or higher.
constexpr float kCityShipClearance = 350.0f;
// Added to the default top border of 600, giving 940 in the city and, with the lagoon's own
// increase, 1140 there.
constexpr float kCityTopBorderIncrease = 340.0f;
constexpr float kLagoonShipHeight = 950.0f;
constexpr float kLagoonTopBorderIncrease = 540.0f;
constexpr float kLagoonWaterLineY = 560.0f;

// The four bundle names are either all set or all null. themeRow tests only the first, and
// applyTheme copies all four into strings, which must not be built from null.
struct ThemeRow {
    float groundBlockHeight;
    engine::Color3B tint;
    const char* bgAssetsName;
    const char* levelAssetsName;
    const char* zombieAssetsName;
    const char* bossAssetsName;
};

// Indexed by theme 0 to 6; theme 5 has no ground, tint or bundles.
constexpr ThemeRow kThemes[] = {
    {125, {75, 108, 125}, "bg_assets_swamp", "level_assets_swamp", "zombie_assets_swamp", "boss_zombie_assets_swamp"},
    {100, {219, 210, 131}, "bg_assets_beach", "level_assets_beach", "zombie_assets_beach", "boss_zombie_assets_beach"},
    {100, {75, 108, 125}, "bg_assets_snow", "level_assets_snow", "zombie_assets_snow", "boss_zombie_assets_snow"},
    {80, {100, 75, 125}, "bg_assets_city", "level_assets_city", "zombie_assets_city", "boss_zombie_assets_city"},
    {100, {60, 90, 140}, "bg_assets_lagoon", "level_assets_lagoon", "zombie_assets_lagoon", "boss_assets_lagoon"},
    {0, {0, 0, 0}, nullptr, nullptr, nullptr, nullptr},
    {125, {75, 108, 125}, "bg_assets_christmas", "level_assets_christmas", "zombie_assets_christmas", "boss_assets_christmas"},
};

// Null for a theme out of range or without bundles. The range is tested first because the theme is
// also the array index.
const ThemeRow* themeRow(int theme)
{
    if (theme < 0 || theme >= static_cast<int>(std::size(kThemes)) || kThemes[theme].bgAssetsName == nullptr)
        return nullptr;
    return &kThemes[theme];
}

// Undoes level_catalogue::z, giving indices in ascending order: bits 5 (binary 101) become 0 and
// 2. With eight bits, a spawn position can name only the first eight listed zombies.
std::vector<int32_t> indicesFromBits(uint8_t bits)
{
    std::vector<int32_t> indices;
    for (int32_t index = 0; index < 8; ++index) {
        if (bits & (1u << index))
            indices.push_back(index);
    }
    return indices;
}

// Meant for a record fresh from create: the level mode, tutorial letter, water fields and extra
// zombie limit are not reset here and rely on their member defaults.
void applyInitialValues(LevelInfo& info, LevelNumbers levelNumber)
{
    info.levelNumber = levelNumber;
    info.leftBorder = kDefaultLeftBorder;
    info.bottomBorder = HardwareDetection::platformType() == HardwareDetection::kPlatformPhone ? kPhoneBottomBorder : kBottomBorder;
    info.rightBorder = kDefaultRightBorder;
    info.topBorder = kDefaultTopBorder;
    info.rankMeterShown = true;
    info.isTutorialLevel = false;
    info.startConversationId = ConversationIdNone;
    info.endConversationId = ConversationIdNone;
    info.taskListId = TaskListIdNone;
    info.theme = WorldThemeSwamp;
    info.hasUnlimitedBait = true;
    info.shipBaseHeight = DebugVariables::sharedVariables()->lowShipHeight ? kLowShipBaseHeight : kShipBaseHeight;
    // The working height starts at the base and is then changed by the entry and the theme, while
    // shipBaseHeight keeps the starting value.
    info.shipHeight = info.shipBaseHeight;
    info.initialZombies.clear();
    info.levelZombies.clear();
    info.spawnPositions.clear();
    info.extraSpawnPositions.clear();
    info.leftEndHeight = 0.0f;
    info.rightEndHeight = 0.0f;
    info.minZombieCount = 0;
    info.maxZombieCount = 0;
}

void applyCatalogueEntry(LevelInfo& info)
{
    using namespace level_catalogue;
    // The entry may belong to another level, as numbers can share one or fall back to the first
    // tutorial's. The row lookups below therefore use entry.level, while info.levelNumber keeps
    // the number asked for.
    const Entry& entry = entryForLevel(info.levelNumber);
    info.leftBorder = entry.leftBorder;
    info.rightBorder = entry.rightBorder;
    info.theme = static_cast<WorldThemes>(entry.theme);
    info.minZombieCount = entry.minZombieCount;
    info.maxZombieCount = entry.maxZombieCount;
    info.leftEndHeight = entry.leftEndHeight;
    info.rightEndHeight = entry.rightEndHeight;
    // Added rather than assigned, so applyInitialValues must have set the base: 420 with an
    // increase of 100 gives 520.
    info.shipHeight += entry.shipIncrease;
    info.shipStartX = entry.shipStartX;
    // Only the fixed mode is settled here; levelInfoForLevelNumber picks between tutorial and
    // normal afterwards.
    if (entry.flags & FixedZombies)
        info.levelMode = LevelInfo::kFixedZombiesLevel;
    info.evenBackgroundTrees = entry.flags & EvenTrees;
    info.hasFlatGround = entry.flags & FlatGround;
    info.mysteriousLevel = (entry.flags & Mysterious) ? 1 : 0;
    info.deepGround = entry.flags & DeepGround;
    info.isTutorialLevel = entry.flags & Tutorial;
    info.noZombieCameraFocus = entry.flags & NoZombieCameraFocus;
    info.hasUnlimitedBait = !(entry.flags & LimitedBait);
    info.rankMeterShown = !(entry.flags & NoRankMeter);
    info.delayedHuntEnd = entry.flags & DelayedHuntEnd;
    // Levels without a tutorial entry keep the "none" ids and the zero letter, which later makes
    // them normal unless their zombies are fixed.
    if (const TutorialEntry* tutorial = tutorialEntryForLevel(entry.level)) {
        info.startConversationId = static_cast<ConversationId>(tutorial->startConversationId);
        info.endConversationId = static_cast<ConversationId>(tutorial->endConversationId);
        info.taskListId = static_cast<TaskListId>(tutorial->taskListId);
        info.tutorialLetter = tutorial->tutorialLetter;
    }
    // The zombie bits become indices into levelZombies, which is filled only afterwards; that
    // works because nothing but the numbers is stored.
    for (const SpawnRow& row : spawnRowsForLevel(entry.level)) {
        info.spawnPositions.push_back(SpawnPositionInfo::createWithSpawnPositionType(
            static_cast<SpawnPositionTypes>(row.kind), engine::Vec2(row.x, row.y), row.variant, row.capacity,
            indicesFromBits(row.zombies)));
    }
    // The row order must be kept, since the spawn positions refer to these zombies by index.
    for (const ZombieRow& row : zombieRowsForLevel(entry.level)) {
        info.levelZombies.push_back(ZombieInfoForGameplay::createWithZombieTemplate(
            static_cast<ActorTemplates>(row.actorTemplate), static_cast<ZombieSpecialFeatures>(row.specialFeature),
            static_cast<ZombieSecondSpecialFeatures>(row.secondSpecialFeature), static_cast<ArmorTypes>(row.armorType),
            static_cast<ZombieDifficyltyLevel>(row.difficulty)));
    }
    for (const InitialZombieRow& row : initialZombieRowsForLevel(entry.level)) {
        info.initialZombies.push_back(InitialZombieInfo::createWithZombieInfo(
            ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(row.actorTemplate),
                static_cast<ZombieSpecialFeatures>(row.specialFeature),
                static_cast<ZombieSecondSpecialFeatures>(row.secondSpecialFeature),
                static_cast<ArmorTypes>(row.armorType)),
            engine::Vec2(row.x, row.y)));
    }
    // Tests the entry rather than the requested number, so a level sharing this entry sets the
    // switch too. Nothing here turns it off again for levels built later.
    if (entry.level == kHazardTestLevel)
        DebugVariables::sharedVariables()->hazardTest = true;
}

void deriveZombieCounts(LevelInfo& info)
{
    // Without places for extra zombies their limit is dropped first, as it would otherwise raise
    // the derived maximum.
    if (info.extraSpawnPositions.empty())
        info.maxExtraZombies = 0;
    int capacity = 0;
    for (const auto& position : info.spawnPositions)
        capacity += position->capacity;
    // Single precision before rounding up, as the counts were designed with.
    if (info.minZombieCount == 0)
        info.minZombieCount = static_cast<int>(std::ceil(static_cast<float>(capacity) * 0.5f));
    if (info.maxZombieCount == 0)
        info.maxZombieCount = static_cast<int>(std::ceil(static_cast<float>(capacity) * 0.8f)) + info.maxExtraZombies;
}

// Runs after the catalogue step because it needs the theme, the left end height and the increased
// ship height. A theme without bundles returns early, leaving the names empty and the tint and
// borders as they were.
void applyTheme(LevelInfo& info)
{
    const ThemeRow* row = themeRow(info.theme);
    if (!row)
        return;
    info.bgAssetsName = row->bgAssetsName;
    info.levelAssetsName = row->levelAssetsName;
    info.zombieAssetsName = row->zombieAssetsName;
    info.bossAssetsName = row->bossAssetsName;
    info.tintColor = row->tint;
    if (info.theme == WorldThemeCity) {
        // Only ever raises the ship, so a greater height from the catalogue is kept.
        if (info.shipHeight < info.leftEndHeight + kCityShipClearance)
            info.shipHeight = info.leftEndHeight + kCityShipClearance;
        info.topBorder += kCityTopBorderIncrease;
    } else if (info.theme == WorldThemeLagoon) {
        // Replaces the height outright, so neither the catalogue's increase nor the low-ship
        // switch has an effect in the lagoon.
        info.shipHeight = kLagoonShipHeight;
        info.topBorder += kLagoonTopBorderIncrease;
        info.waterLineY = kLagoonWaterLineY;
        info.hasWater = true;
    }
}

} // namespace

std::shared_ptr<LevelInfo> LevelInfo::create()
{
    return qv_managed_allocator<LevelInfo>::alloc();
}

// Reads the table directly instead of through themeRow, so a theme without bundles still yields
// its own row's height, 0 for theme 5.
float LevelInfo::groundBlockHeightForTheme(WorldThemes theme)
{
    if (theme < 0 || theme >= static_cast<int>(std::size(kThemes)))
        return 0.0f;
    return kThemes[theme].groundBlockHeight;
}

std::shared_ptr<LevelInfo> LevelInfo::levelInfoForLevelNumber(LevelNumbers levelNumber)
{
    std::shared_ptr<LevelInfo> info = create();
    applyInitialValues(*info, levelNumber);
    applyCatalogueEntry(*info);
    // A fixed zombie set wins over a tutorial letter. The mode follows the letter and not
    // isTutorialLevel, which comes from a separate catalogue flag.
    if (info->levelMode != kFixedZombiesLevel)
        info->levelMode = info->tutorialLetter != 0 ? kTutorialLevel : kNormalLevel;
    // Needs the final mode and the filled spawn positions. In tutorial and fixed-zombie levels a
    // count of 0 stays 0.
    if (info->levelMode == kNormalLevel)
        deriveZombieCounts(*info);
    info->groundBlockHeight = groundBlockHeightForTheme(info->theme);
    applyTheme(*info);
    return info;
}
