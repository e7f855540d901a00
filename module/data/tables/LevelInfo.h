#pragma once
// The fixed design record of one level, built afresh from its level number on every call.

#include "engine/base/Color.h"
#include "module/data/tables/LevelNumbers.h"
#include "module/data/tables/TutorialIds.h"
#include "module/data/tables/WorldThemes.h"
#include "module/data/tables/ZombieKinds.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class InitialZombieInfo;
class SpawnPositionInfo;
class ZombieInfoForGameplay;

/// One level: borders, area, kind, zombie counts and where zombies come from, tutorial set-up, cage ship,
/// ground ends, water, tint and the theme's asset bundles. Callers treat the record as read-only.
/// A plain shared record: it is never shown, so it needs no engine node.
class LevelInfo {
public:
    /// `levelMode` values.
    static constexpr int kNormalLevel = 0;
    static constexpr int kTutorialLevel = 2;
    static constexpr int kFixedZombiesLevel = 3;

    /// A fully built record of the level; a number without a layout gets the first tutorial's layout and
    /// keeps its own number.
    static std::shared_ptr<LevelInfo> levelInfoForLevelNumber(LevelNumbers levelNumber);
    /// An empty record: every number zero, every text and list empty, the tint black.
    static std::shared_ptr<LevelInfo> create();
    /// The height of the theme's ground blocks; 0 for themes without ground.
    static float groundBlockHeightForTheme(WorldThemes theme);

    /// Boss kind to the level its fight is played on; filled on first use.
    static std::map<ZombieIds, LevelNumbers> bossBattleLevelMaps;
    /// Empties the boss map and fills it with its pairs.
    static void initBossBattleMap();
    /// The level of a boss's fight; the theme does not change it. 0 for a kind that is no boss.
    static LevelNumbers levelNumberForBossBattle(ZombieIds bossId, WorldThemes theme);
    /// A regular level of the theme, drawn with equal chances from `lrand48`, which the first call in a run
    /// seeds from the clock.
    static LevelNumbers levelNumberForTheme(WorldThemes theme);
    /// The theme's zombie-wave level.
    static LevelNumbers levelNumberForZombieWave(WorldThemes theme);
    /// A random regular level of the theme whose zombie counts admit the count; 0 when none does.
    static LevelNumbers levelNumberForZombieCount(int zombieCount, WorldThemes theme);

    float leftBorder = 0.0f;
    float bottomBorder = 0.0f;
    float rightBorder = 0.0f;
    float topBorder = 0.0f;
    std::string bgAssetsName;
    std::string levelAssetsName;
    std::string zombieAssetsName;
    std::string bossAssetsName;
    /// Zombies placed at fixed points when the level is set up.
    std::vector<std::shared_ptr<InitialZombieInfo>> initialZombies;
    /// Zombies the level always contains; they come out of the spawn positions.
    std::vector<std::shared_ptr<ZombieInfoForGameplay>> levelZombies;
    /// The places zombies come from; their zombie indices point into `levelZombies`.
    std::vector<std::shared_ptr<SpawnPositionInfo>> spawnPositions;
    /// Places for up to `maxExtraZombies` additional random zombies.
    std::vector<std::shared_ptr<SpawnPositionInfo>> extraSpawnPositions;
    LevelNumbers levelNumber = LevelNumberNone;
    WorldThemes theme = WorldThemeSwamp;
    /// 0 normal, 2 tutorial, 3 a fixed set of zombies.
    int levelMode = kNormalLevel;
    ConversationId startConversationId = ConversationIdNone;
    ConversationId endConversationId = ConversationIdNone;
    TaskListId taskListId = TaskListIdNone;
    bool isTutorialLevel = false;
    bool noZombieCameraFocus = false;
    bool evenBackgroundTrees = false;
    int minZombieCount = 0;
    int maxZombieCount = 0;
    int maxExtraZombies = 0;
    float shipBaseHeight = 0.0f;
    float shipHeight = 0.0f;
    /// 0 starts the cage ship 400 points right of the level's left limit (left of it in tutorials).
    float shipStartX = 0.0f;
    float groundBlockHeight = 0.0f;
    float waterLineY = 0.0f;
    bool hasWater = false;
    float leftEndHeight = 0.0f;
    float rightEndHeight = 0.0f;
    engine::Color3B tintColor = engine::Color3B::black();
    bool hasFlatGround = false;
    /// The ground floor lies at y -450 with a cliff-bottom area; the beach levels with cliff pits set it.
    bool deepGround = false;
    bool hasUnlimitedBait = false;
    bool rankMeterShown = false;
    bool delayedHuntEnd = false;
    /// 'A' or 'B' in the scripted tutorials, 0 elsewhere.
    char tutorialLetter = 0;
    /// 1 marks a mysterious-zombie level.
    int mysteriousLevel = 0;
    /// A zombie that escapes ends the hunt; the catalogue sets it for no level.
    bool escapeEndsHunt = false;
    /// 1 keeps the player in place: it neither walks nor can be stunned.
    int playerInPlace = 0;
    /// Pixels: the city jetpack's thrust fades below it.
    float flightCeiling = 600.0f;

protected:
    LevelInfo() = default;
};
