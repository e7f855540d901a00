/*
 * Checks the functions that choose a level number for a boss, a theme, a zombie wave or a zombie
 * count. Fixed choices are compared with tables, while random ones are checked twice: many draws
 * must stay in range and vary, and a controlled random source must lead to one predictable number.
 * Both random sources and the boss map are global state, so the tests seed, replace or refill them
 * and leave them usable for the next test.
 */
#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/LevelInfo.h"

#include "module/util/VorbelMathUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Numbers that would play the first tutorial instead of a level of their own. A theme draw must
// not return one of them.
const std::set<int> kNumbersWithoutLayout = {25, 38, 69, 70, 96, 97, 128, 129, 155, 174, 196, 205, 233, 237};

DATA_TEST(LevelPickers, BossBattleMap)
{
    // Boss kind and the level it is fought in. Several kinds share a level, such as 900, 920 and
    // 940 in 175, so the level does not lead back to one boss.
    const std::pair<int, int> cases[] = {
        {501, 2}, {580, 6}, {600, 43}, {660, 43}, {680, 61}, {700, 123}, {780, 127}, {800, 169}, {880, 173},
        {900, 175}, {920, 175}, {940, 175}, {960, 177}, {980, 176}, {5500, 238}, {5510, 239},
    };
    for (const auto& [boss, expected] : cases) {
        // The theme is passed but must not change the answer.
        for (int theme : {0, 3, 6, 9})
            EXPECT_EQ(LevelInfo::levelNumberForBossBattle(static_cast<ZombieIds>(boss), static_cast<WorldThemes>(theme)),
                expected) << boss;
    }
    EXPECT_EQ(LevelInfo::bossBattleLevelMaps.size(), 27u);
    // A kind that is no boss gets no level, and the map does not grow.
    EXPECT_EQ(LevelInfo::levelNumberForBossBattle(ZombieIds(1), WorldThemeSwamp), LevelNumberNone);
    EXPECT_EQ(LevelInfo::levelNumberForBossBattle(ZombieIds(701), WorldThemeSwamp), LevelNumberNone);
    // A lookup with the map's index operator would have inserted both unknown kinds and made this
    // 29.
    EXPECT_EQ(LevelInfo::bossBattleLevelMaps.size(), 27u);
    // Starting from an empty map shows that the init call fills it completely on its own; it also
    // puts back what later lookups need.
    LevelInfo::bossBattleLevelMaps.clear();
    LevelInfo::initBossBattleMap();
    EXPECT_EQ(LevelInfo::bossBattleLevelMaps.size(), 27u);
}

DATA_TEST(LevelPickers, ThemeLevelsComeFromTheThemesRange)
{
    struct Case {
        int theme, first, last;
    };
    // Themes 5, 7 and -1 have no range and fall back to the swamp's 2 to 24, while theme 6 has
    // three levels of its own.
    const Case cases[] = {{0, 2, 24}, {1, 39, 68}, {2, 98, 127}, {3, 130, 154}, {4, 71, 95}, {5, 2, 24}, {6, 234, 236},
        {7, 2, 24}, {-1, 2, 24}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // The widest range has 30 numbers. The chance that 400 even draws leave out one of them is
        // about 4 in 100,000, so a stray failure is very unlikely.
        for (int i = 0; i < 400; ++i) {
            const int level = LevelInfo::levelNumberForTheme(static_cast<WorldThemes>(c.theme));
            EXPECT_GE(level, c.first) << c.theme;
            EXPECT_LE(level, c.last) << c.theme;
            EXPECT_EQ(kNumbersWithoutLayout.count(level), 0u) << level;
            seen.insert(level);
        }
        // Equal chances: 400 draws reach every number of the range.
        EXPECT_EQ(static_cast<int>(seen.size()), c.last - c.first + 1) << c.theme;
    }
}

DATA_TEST(LevelPickers, ThemeDrawsFollowTheSeededGenerator)
{
    LevelInfo::levelNumberForTheme(WorldThemeBeach); // the first call of a run seeds from the clock
    // Must come after the call above, or the clock seeding would overwrite this seed.
    srand48(42);
    std::vector<int> drawn;
    for (int i = 0; i < 20; ++i)
        drawn.push_back(LevelInfo::levelNumberForTheme(WorldThemeBeach));
    // The same seed replays the same sequence. The comparison holds only if each pick takes
    // exactly one number from the generator: 39 plus the remainder by 30 gives 39 to 68.
    srand48(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(drawn[i], 39 + lrand48() % 30) << i;
}

DATA_TEST(LevelPickers, ZombieWaveLevels)
{
    const int expected[] = {33, 34, 35, 36, 37};
    for (int theme = 0; theme <= 4; ++theme)
        EXPECT_EQ(LevelInfo::levelNumberForZombieWave(static_cast<WorldThemes>(theme)), expected[theme]);
    // Themes without a wave level of their own get 37, the lagoon's.
    for (int theme : {-1, 5, 6, 8})
        EXPECT_EQ(LevelInfo::levelNumberForZombieWave(static_cast<WorldThemes>(theme)), 37) << theme;
}

DATA_TEST(LevelPickers, ZombieCountLevels)
{
    // Every swamp level needs at least two zombies.
    EXPECT_EQ(LevelInfo::levelNumberForZombieCount(1, WorldThemeSwamp), LevelNumberNone);
    // No city level has a maximum near 1000, so the search ends without a match and says so with
    // LevelNumberNone.
    EXPECT_EQ(LevelInfo::levelNumberForZombieCount(1000, WorldThemeCity), LevelNumberNone);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        const int number = LevelInfo::levelNumberForZombieCount(5, WorldThemeCity);
        ASSERT_GE(number, 130);
        ASSERT_LE(number, 154);
        const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(number));
        EXPECT_LE(info->minZombieCount, 5);
        EXPECT_GE(info->maxZombieCount, 5);
        seen.insert(number);
    }
    // More than one number must turn up, or the picker would be returning the first match instead
    // of drawing among them.
    EXPECT_GT(seen.size(), 1u);
    // The christmas theme searches the swamp.
    for (int i = 0; i < 20; ++i) {
        const int number = LevelInfo::levelNumberForZombieCount(4, WorldThemeChristmas);
        EXPECT_GE(number, 2);
        EXPECT_LE(number, 24);
    }
}

DATA_TEST(LevelPickers, ZombieCountDrawFollowsTheFixedShuffleSource)
{
    // Rebuilds the picker's candidates in ascending order, with both count limits included. The
    // prediction below depends on this order.
    std::vector<int> fitting;
    for (int number = 130; number <= 154; ++number) {
        const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(number));
        if (info->minZombieCount <= 5 && 5 <= info->maxZombieCount)
            fitting.push_back(number);
    }
    // The expected index is size - 4, so the list needs at least four entries to stay in bounds.
    ASSERT_GT(fitting.size(), 4u);
    int draws = 0;
    // Replaces the random source with one that gives 0 every time and counts how often it is
    // asked.
    VorbelMathUtil::setArc4randomSource([&draws] {
        ++draws;
        return 0u;
    });
    const int number = LevelInfo::levelNumberForZombieCount(5, WorldThemeCity);
    // The lambda refers to the local draws, so it has to be taken out before this function
    // returns; a later draw would otherwise write to a dead variable.
    VorbelMathUtil::setArc4randomSource(nullptr);
    // Always swapping with the first place turns each pass into a rotation by one: four passes, one draw per place.
    EXPECT_EQ(draws, 4 * static_cast<int>(fitting.size()));
    // With five candidates a b c d e, one pass gives e a b c d, and four passes give b c d e a.
    // The first place then holds b, which is index 5 - 4 = 1.
    EXPECT_EQ(number, fitting[fitting.size() - 4]);
}

} // namespace
