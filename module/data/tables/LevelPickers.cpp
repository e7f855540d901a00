// The static operations of LevelInfo that turn a theme, a boss or a zombie count into a level number.

#include "module/data/tables/LevelInfo.h"

#include "module/util/Clock.h"
#include "module/util/QVLog.h"
#include "module/util/VorbelMathUtil.h"

#include <cstdlib>
#include <utility>
#include <vector>

// Turns a theme, a boss or a zombie count into a level number, using compiled-in tables of level
// ranges and boss levels. The boss search goes through this shared map, which starts empty and is
// filled by the first lookup that finds it so. The theme search draws a random number from its
// range, while the zombie-count search loads each level of the range and keeps those whose limits
// fit.
std::map<ZombieIds, LevelNumbers> LevelInfo::bossBattleLevelMaps;

namespace {

// Bosses may share a level, as 600 and 660 both give 43; were a boss id listed twice, the later
// pair would win.
constexpr std::pair<int, int> kBossBattleLevels[] = {
    {501, 2}, {521, 3}, {541, 4}, {560, 5}, {580, 6},
    {600, 43}, {620, 45}, {640, 49}, {660, 43}, {680, 61},
    {700, 123}, {720, 124}, {740, 125}, {760, 126}, {780, 127},
    {800, 169}, {820, 170}, {840, 171}, {860, 172}, {880, 173},
    {900, 175}, {920, 175}, {940, 175}, {960, 177}, {980, 176},
    {5500, 238}, {5510, 239},
};

// Both ends belong to the range.
struct LevelRange {
    int first;
    int last;
};

constexpr LevelRange kSwampRange = {2, 24};

// Indexed by theme 0 to 6; every other theme searches the swamp.
constexpr LevelRange kThemeRanges[] = {{2, 24}, {39, 68}, {98, 127}, {130, 154}, {71, 95}, {2, 24}, {234, 236}};
// The zombie-count search has no christmas range of its own.
constexpr LevelRange kZombieCountRanges[] = {{2, 24}, {39, 68}, {98, 127}, {130, 154}, {71, 95}, {2, 24}, {2, 24}};

// The array reference ties the table length to the bound tested below: a table without exactly
// seven entries does not compile.
LevelRange rangeForTheme(const LevelRange (&ranges)[7], WorldThemes theme)
{
    return theme >= 0 && theme < 7 ? ranges[theme] : kSwampRange;
}

constexpr int kFirstZombieWaveLevel = LevelNumberZombieWaveSwamp;

} // namespace

void LevelInfo::initBossBattleMap()
{
    // Clearing first means a second call leaves no stale pairs behind.
    bossBattleLevelMaps.clear();
    for (const auto& [bossId, level] : kBossBattleLevels)
        bossBattleLevelMaps[static_cast<ZombieIds>(bossId)] = static_cast<LevelNumbers>(level);
}

LevelNumbers LevelInfo::levelNumberForBossBattle(ZombieIds bossId, WorldThemes)
{
    if (bossBattleLevelMaps.empty())
        initBossBattleMap();
    const auto found = bossBattleLevelMaps.find(bossId);
    if (found == bossBattleLevelMaps.end()) {
        qv::log("No boss battle level for zombie %d", static_cast<int>(bossId));
        return LevelNumberNone;
    }
    return found->second;
}

LevelNumbers LevelInfo::levelNumberForTheme(WorldThemes theme)
{
    const LevelRange range = rangeForTheme(kThemeRanges, theme);
    std::vector<int> levels;
    for (int level = range.first; level <= range.last; ++level)
        levels.push_back(level);
    // Seeds the process-wide generator once per run; every later lrand48 user sees the new sequence.
    static bool seeded = false;
    if (!seeded) {
        srand48(static_cast<long>(qv::clockSeconds()));
        seeded = true;
    }
    // With 30 snow levels from 98 to 127, a draw of 61 leaves index 1, which is level 99. A
    // one-level range skips the draw.
    const std::size_t index = levels.size() == 1 ? 0 : static_cast<std::size_t>(lrand48()) % levels.size();
    return static_cast<LevelNumbers>(levels[index]);
}

LevelNumbers LevelInfo::levelNumberForZombieWave(WorldThemes theme)
{
    // Wave levels follow the theme numbers, so area theme 2 gives 33 + 2 = 35.
    if (isAreaTheme(theme))
        return static_cast<LevelNumbers>(kFirstZombieWaveLevel + theme);
    return LevelNumberZombieWaveLagoon;
}

LevelNumbers LevelInfo::levelNumberForZombieCount(int zombieCount, WorldThemes theme)
{
    const LevelRange range = rangeForTheme(kZombieCountRanges, theme);
    std::vector<std::shared_ptr<LevelInfo>> candidates;
    for (int level = range.first; level <= range.last; ++level) {
        std::shared_ptr<LevelInfo> info = levelInfoForLevelNumber(static_cast<LevelNumbers>(level));
        // Both limits are inclusive. The record is moved into the list, so it must not be read
        // afterwards in this pass.
        if (info->minZombieCount <= zombieCount && zombieCount <= info->maxZombieCount)
            candidates.push_back(std::move(info));
    }
    if (candidates.empty())
        return LevelNumberNone;
    // Shuffling and then taking the front picks one of the fitting levels at random.
    VorbelMathUtil::shuffleArray(candidates);
    return candidates.front()->levelNumber;
}
