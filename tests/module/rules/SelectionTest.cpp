// Random zombie selection: kind lists, line-ups around the preferred count and to a fixed count, boss
// line-ups, hazards and difficulty, with a fixed seed.

#include "tests/support/PlayerDataFixture.h"

#include <algorithm>
#include <map>

#include "engine/base/Random.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// Sets the player's level, sometimes a challenge, then asks the shared record for lists and
// line-ups and compares them by zombie id. The fixture gives each test a new record and a fixed
// seed, but inside a test the level, the challenge and the wave-hunt flag carry over from one step
// to the next, so the steps cannot be reordered freely. Line-up calls also have effects beyond
// their result: they can raise the challenge's opportunities, and the boss calls leave an id list
// behind that later lines read.
class SelectionTest : public RulesTest {
protected:
    // Overwrites the record's current challenge in place, so calling it again puts the
    // opportunities back to the given number. The start time is the fixture's clock, so the
    // challenge begins at the moment of the test.
    void startChallenge(int32_t type, int32_t levelsCompleted, int32_t opportunities)
    {
        auto challenge = data->getCurrentChallengeData();
        challenge->type = type;
        challenge->subType = 0;
        challenge->status = 4;
        challenge->startTime = now;
        challenge->target = 10;
        challenge->levelsCompleted = levelsCompleted;
        challenge->opportunities = opportunities;
    }

    // Keeps the list's order and any duplicates, so comparing its result with a vector checks the
    // order as well as the contents.
    static std::vector<int32_t> kindsOf(const GameData::ZombieProductList& list)
    {
        std::vector<int32_t> kinds;
        for (const auto& kind : list)
            kinds.push_back(kind->zombieId);
        return kinds;
    }
};

TEST_F(SelectionTest, KindListsFollowThePlayerLevel)
{
    setLevel(1);
    // The order counts here: 13 stands before 12, so a list sorted by id would fail. The player is
    // at level 1, yet the full area list still holds all six kinds, unlike the unlocked list
    // below, which has only kind 1.
    EXPECT_EQ(kindsOf(data->arrayWithAllZombiesWithTheme(WorldThemeSnow, true)), (std::vector<int32_t>{11, 13, 12, 14, 15, 33}));
    EXPECT_EQ(kindsOf(data->arrayWithCurrentlyUnlockedZombiesWithTheme(WorldThemeSwamp, true)), (std::vector<int32_t>{1}));
    EXPECT_EQ(data->arrayWithAllZombies(false).size(), 25u);
    // A theme value without kinds must give an empty list rather than fail.
    EXPECT_TRUE(data->arrayWithAllZombiesWithTheme(static_cast<WorldThemes>(5), true).empty());
    EXPECT_EQ(kindsOf(data->arrayWithAllEliteZombiesWithTheme(WorldThemeChristmas)), (std::vector<int32_t>{4000, 4020, 4040, 4060, 4080}));
    // Stops the test on a null result, because the next line dereferences it.
    ASSERT_TRUE(data->nextUnlockedZombie(WorldThemeSwamp));
    EXPECT_EQ(data->nextUnlockedZombie(WorldThemeSwamp)->zombieId, 2);

    // The special kind joins its area's list once unlocked; mysterious kinds only when asked.
    setLevel(100);
    EXPECT_EQ(kindsOf(data->arrayWithCurrentlyUnlockedZombiesWithTheme(WorldThemeSwamp, false)), (std::vector<int32_t>{1, 2, 3, 4, 5, 26}));
    EXPECT_EQ(kindsOf(data->arrayWithCurrentlyUnlockedZombiesWithTheme(WorldThemeSwamp, true)), (std::vector<int32_t>{1, 2, 3, 4, 5, 31, 26}));
    // With every swamp kind unlocked there is no next one, and the result is null.
    EXPECT_FALSE(data->nextUnlockedZombie(WorldThemeSwamp));
    for (int band = 1; band <= 4; ++band) {
        for (const auto& kind : data->arrayWithCurrentlyUnlockedZombies(band)) {
            const int32_t level = ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(kind->zombieId);
            // Bands count from 1 and the table from 0, hence the index `band - 1`. Both limits are
            // inclusive: a kind unlocking at level 17 belongs to band 1, one at 18 to band 2.
            const std::pair<int, int> bands[] = {{0, 17}, {18, 31}, {32, 45}, {46, 67}};
            EXPECT_GE(level, bands[band - 1].first);
            EXPECT_LE(level, bands[band - 1].second);
        }
    }
}

TEST_F(SelectionTest, LineUpsStayInsideThePreferredCount)
{
    struct Case {
        int32_t level;
        WorldThemes theme;
    };
    for (const Case c : {Case{1, WorldThemeSwamp}, Case{8, WorldThemeSwamp}, Case{20, WorldThemeSwamp}, Case{25, WorldThemeBeach},
                         Case{50, WorldThemeCity}, Case{90, WorldThemeLagoon}}) {
        setLevel(c.level);
        for (int run = 0; run < 20; ++run) {
            // Seeding twice with the same value lets the line-up start from the random sequence
            // that gave the minimum and spread above. Without the second seeding the first call
            // would have moved the sequence on, and the limits would belong to another draw.
            srand48(1000 + run);
            const auto [minimum, spread] = data->preferedZombieCountWithTheme(c.theme);
            srand48(1000 + run);
            const auto lineUp = data->arrayOfRandomZombiesWithTheme(c.theme);
            const auto size = static_cast<int32_t>(lineUp.size());
            // The 501st pass is kept whatever its size, so only the usual case is checked strictly.
            EXPECT_GE(size, 1) << "level " << c.level << " theme " << c.theme;
            // The limit leaves four places above the preferred top. With the swamp's 5 and 4 from
            // the end of this test it would be 5 + 4 + 4 = 13.
            EXPECT_LE(size, minimum + spread + 4) << "level " << c.level << " theme " << c.theme;
            for (const auto& zombie : lineUp) {
                const int32_t unlock = ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(zombie->zombieId);
                EXPECT_LE(unlock, c.level) << zombie->zombieId;
            }
        }
    }
    // The swamp with every kind: bottom 5, top 9.
    setLevel(16);
    // The second value is the distance from bottom to top, not the top itself: 9 - 5 = 4.
    const auto [minimum, spread] = data->preferedZombieCountWithTheme(WorldThemeSwamp);
    EXPECT_EQ(minimum, 5);
    EXPECT_EQ(spread, 4);
}

TEST_F(SelectionTest, AreasWithoutUnlockedKindsGiveEmptyLineUpsAndNoChances)
{
    setLevel(20);
    startChallenge(7, 1, 0);
    // Empties the batch, so the last check sees only what the three line-up calls saved.
    clearSaved();
    EXPECT_TRUE(data->arrayOfRandomZombiesWithTheme(static_cast<WorldThemes>(5)).empty());
    EXPECT_TRUE(data->arrayOfRandomZombiesWithThemeAndCount(static_cast<WorldThemes>(7), 8, false, false).empty());
    // Unlike the two cast values above, the city is a named area; it is empty here because level
    // 20 unlocks none of its kinds.
    EXPECT_TRUE(data->arrayOfRandomZombiesWithTheme(WorldThemeCity).empty());
    EXPECT_EQ(data->getCurrentChallengeData()->opportunities, 0);
    EXPECT_TRUE(saved().empty());
}

TEST_F(SelectionTest, SmallZombieChallengeNeedingHelpGetsOneOfEachSmallKind)
{
    setLevel(30);
    // The expected kinds are worked out from the unlocked list, so the test follows the tables
    // instead of repeating their ids.
    std::vector<int32_t> smallKinds;
    for (const auto& kind : data->arrayWithCurrentlyUnlockedZombiesWithTheme(WorldThemeSwamp, false)) {
        if (ZombieInfoForGameplay::createWithZombieTemplate(kind->actorTemplate)->isSmallZombie)
            smallKinds.push_back(kind->zombieId);
    }
    // An empty list would let the loops below pass without checking a single kind.
    ASSERT_FALSE(smallKinds.empty());
    for (int run = 0; run < 10; ++run) {
        // Help is needed while the challenge has had no chance yet in its first level.
        startChallenge(7, 1, 0);
        const auto lineUp = data->arrayOfRandomZombiesWithTheme(WorldThemeSwamp);
        for (int32_t kind : smallKinds) {
            EXPECT_EQ(std::count_if(lineUp.begin(), lineUp.end(), [kind](const auto& z) { return z->zombieId == kind; }), 1) << kind;
        }
        // Each small zombie of the line-up counted as a chance for the challenge.
        EXPECT_EQ(data->getCurrentChallengeData()->opportunities, static_cast<int32_t>(smallKinds.size()));
    }
    // `saved` returns a set of section keys, so ten runs that save the same section still count as
    // 1.
    EXPECT_EQ(saved().count(GameData::kCompetitionInfoKey), 1u);
}

TEST_F(SelectionTest, FixedCountLineUpNeverExceedsItsCount)
{
    setLevel(40);
    for (int run = 0; run < 30; ++run) {
        // One seed per run tries thirty different sequences, the same ones each time the test is
        // executed.
        engine::setRandomSeed(static_cast<uint32_t>(run));
        const auto lineUp = data->arrayOfRandomZombiesWithThemeAndCount(WorldThemeBeach, 9, false, false);
        EXPECT_LE(lineUp.size(), 9u);
        EXPECT_GE(lineUp.size(), 1u);
        // The third argument asks for elites, so ordinary kinds with low ids must not appear.
        const auto elite = data->arrayOfRandomZombiesWithThemeAndCount(WorldThemeSwamp, 5, true, false);
        // Above level 15 a tenth of the places may take the area's plutonium zombie.
        for (const auto& zombie : elite)
            EXPECT_TRUE(zombie->zombieId >= 4000 || (zombie->zombieId >= 3000 && zombie->zombieId <= 3004)) << zombie->zombieId;
    }
    EXPECT_TRUE(data->arrayOfRandomZombiesWithThemeAndCount(WorldThemeSwamp, 0, false, false).empty());
    // The christmas kinds weigh a third each: the second phase fills every place.
    setLevel(12);
    EXPECT_EQ(data->arrayOfRandomZombiesWithThemeAndCount(WorldThemeChristmas, 6, false, false).size(), 6u);
    const auto cut = data->arrayOfRandomZombiesWithZombieCount(100, WorldThemeSwamp);
    EXPECT_FALSE(cut.empty());
    // The count cuts the line-up to exactly two; for 100 the test asks only that something comes
    // back.
    EXPECT_EQ(data->arrayOfRandomZombiesWithZombieCount(2, WorldThemeSwamp).size(), 2u);
}

TEST_F(SelectionTest, BossLineUpsFollowTheChain)
{
    setLevel(40);
    EXPECT_TRUE(data->arrayOfBossZombieWithTheme(WorldThemeCity, 3, false).empty());
    EXPECT_TRUE(data->bossZombieIds().empty());

    setLevel(20);
    // The size follows the count asked for: six zombies, although the chain holds only five ids.
    const auto lineUp = data->arrayOfBossZombieWithTheme(WorldThemeSwamp, 6, false);
    EXPECT_EQ(lineUp.size(), 6u);
    EXPECT_EQ(data->bossZombieIds(), (std::vector<int32_t>{1, 2, 3, 4, 5}));

    // During a wave hunt kind 4 drops out of the chain. The flag sits in the shared game state, so
    // it is put back before the next steps, which expect the ordinary chain.
    GameState::sharedState()->zombieWaveHunt = true;
    data->arrayOfBossZombieWithTheme(WorldThemeSwamp, 2, false);
    EXPECT_EQ(data->bossZombieIds(), (std::vector<int32_t>{1, 2, 3, 5}));
    GameState::sharedState()->zombieWaveHunt = false;

    // Below kind 2's unlock only the first boss; a single line-up is always the first.
    setLevel(3);
    // The returned line-up is ignored; what matters is the id list the call leaves in the record.
    data->arrayOfBossZombieWithTheme(WorldThemeSwamp, 2, false);
    EXPECT_EQ(data->bossZombieIds(), (std::vector<int32_t>{1}));
    // With the last argument true the count of 9 has no effect and one zombie comes back.
    const auto single = data->arrayOfBossZombieWithTheme(WorldThemeLagoon, 9, true);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0]->actorTemplate, 42);
    data->arrayOfBossZombieWithTheme(WorldThemeChristmas, 1, false);
    EXPECT_EQ(data->bossZombieIds(), (std::vector<int32_t>{15}));
}

TEST_F(SelectionTest, BossDrawsFollowTheirWeights)
{
    setLevel(20);
    // Needed before drawing: this call sets up the boss ids for level 20.
    data->arrayOfBossZombieWithTheme(WorldThemeSwamp, 1, false);
    std::map<int32_t, int> draws;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i)
        ++draws[data->getbossidrandom()];
    // Of 20000 draws about 1000 should be kind 5, and 800 to 1200 pass. That is over six standard
    // deviations either way, so chance alone hardly fails it.
    EXPECT_NEAR(draws[5] / double(kDraws), 0.05, 0.01);
    EXPECT_NEAR(draws[4] / double(kDraws), 0.05, 0.01);
    EXPECT_NEAR(draws[1] / double(kDraws), 0.30, 0.02);
    setLevel(3);
    // Built again after the level change, which leaves kind 1 as the only boss, so every draw must
    // return it.
    data->arrayOfBossZombieWithTheme(WorldThemeSwamp, 1, false);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(data->getbossidrandom(), 1);
}

TEST_F(SelectionTest, HazardsAndDifficultyByPlayerLevel)
{
    setLevel(3);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(data->numberOfHazardsOnLevel(), 0);
    setLevel(4);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(data->numberOfHazardsOnLevel());
    // Both values have to turn up in the 200 draws, so a constant 0 or a constant 1 fails as well
    // as a 2.
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1}));

    const auto template12 = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(12));
    setLevel(4);
    EXPECT_EQ(data->zombieDifficultyLevelForRandomZombie(template12), 1);
    setLevel(5);
    EXPECT_EQ(data->zombieDifficultyLevelForRandomZombie(template12), 2);
    const auto template113 = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(113));
    // Still level 5: the template alone lifts the difficulty from 2 to 6.
    EXPECT_EQ(data->zombieDifficultyLevelForRandomZombie(template113), 6);

    EXPECT_EQ(data->gettypereawboss(66), 25);
    EXPECT_EQ(data->gettypereawboss(118), 14);
    EXPECT_EQ(data->gettypereawboss(5), 1);
    // A negative health level still gives 1, not zero or less.
    EXPECT_EQ(data->zombieHealthForHealthLevel(-2), 1);
}

TEST_F(SelectionTest, ArmourChallengeGetsItsMinimumOfArmour)
{
    setLevel(30);
    // Set once outside the loop, so opportunities add up over the ten runs, and the armour minimum
    // must also hold in runs that start with some already counted.
    startChallenge(4, 0, 0);
    for (int run = 0; run < 10; ++run) {
        const auto lineUp = data->arrayOfRandomZombiesWithTheme(WorldThemeBeach);
        const auto armoured = std::count_if(lineUp.begin(), lineUp.end(), [](const auto& z) { return z->armorType != 0; });
        EXPECT_GE(armoured, 1);
    }
    EXPECT_GT(data->getCurrentChallengeData()->opportunities, 0);
}

} // namespace
