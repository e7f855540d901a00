/*
 * Checks the finished level records that LevelInfo builds for a number: borders, theme assets,
 * counts, ship height, water, spawn positions and zombies. Most tests fetch a record through
 * level() and compare fields, while layoutOf() flattens a record to text so that whole layouts can
 * be compared at once. Level 205 is the reference layout, which numbers without one of their own
 * must equal and the others must differ from. Building a record reads and can change the shared
 * DebugVariables, so tests that touch those flags set them before the build and clear them
 * afterwards.
 */
#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/LevelInfo.h"

#include "module/util/DebugVariables.h"
#include "module/data/InitialZombieInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/SpawnPositionInfo.h"
#include "module/platform/HardwareDetection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes a plain int so the tests can also ask for numbers outside the known levels, such as -5 or
// 1000. The record is built during the call, so flags that influence it must be set beforehand.
std::shared_ptr<LevelInfo> level(int number)
{
    return LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(number));
}

/// Everything of a record but its level number, as text, so two records compare in one assertion.
std::string layoutOf(const LevelInfo& info)
{
    // A field takes part in the comparisons only if it is written here, so a new field of the
    // record has to be added to this text. Floats go through std::to_string, which keeps six
    // decimals. The words between the numbers keep neighbouring values from running together.
    std::string text = std::to_string(info.leftBorder) + " " + std::to_string(info.bottomBorder) + " " +
        std::to_string(info.rightBorder) + " " + std::to_string(info.topBorder) + " " + info.bgAssetsName + " " +
        info.levelAssetsName + " " + info.zombieAssetsName + " " + info.bossAssetsName + " theme " +
        std::to_string(info.theme) + " mode " + std::to_string(info.levelMode) + " conv " +
        std::to_string(info.startConversationId) + "/" + std::to_string(info.endConversationId) + "/" +
        std::to_string(info.taskListId) + " flags " + std::to_string(info.isTutorialLevel) +
        std::to_string(info.noZombieCameraFocus) + std::to_string(info.evenBackgroundTrees) +
        std::to_string(info.hasFlatGround) + std::to_string(info.hasUnlimitedBait) + std::to_string(info.rankMeterShown) +
        std::to_string(info.delayedHuntEnd) + std::to_string(info.hasWater) + " counts " +
        std::to_string(info.minZombieCount) + "-" + std::to_string(info.maxZombieCount) + "+" +
        std::to_string(info.maxExtraZombies) + " ship " + std::to_string(info.shipBaseHeight) + " " +
        std::to_string(info.shipHeight) + " " + std::to_string(info.shipStartX) + " ground " +
        std::to_string(info.groundBlockHeight) + " water " + std::to_string(info.waterLineY) + " ends " +
        std::to_string(info.leftEndHeight) + "/" + std::to_string(info.rightEndHeight) + " tint " +
        std::to_string(info.tintColor.r) + "," + std::to_string(info.tintColor.g) + "," +
        std::to_string(info.tintColor.b) + " letter " + std::to_string(int(info.tutorialLetter)) + " mysterious " +
        std::to_string(info.mysteriousLevel);
    // Positions are written in list order, so the same positions in another order count as a
    // different layout.
    for (const auto& position : info.spawnPositions) {
        text += " spawn " + std::to_string(position->spawnPositionType) + "@" + std::to_string(position->position.x) +
            "," + std::to_string(position->position.y) + " v" + std::to_string(position->variant) + " c" +
            std::to_string(position->capacity);
        for (int index : position->zombieIndices)
            text += " z" + std::to_string(index);
    }
    // Listed zombies enter with their actor template alone. Two records that differ just in a
    // zombie's armor or features give the same text, so such details need checks of their own.
    for (const auto& zombie : info.levelZombies)
        text += " zombie " + std::to_string(zombie->actorTemplate);
    for (const auto& zombie : info.initialZombies) {
        text += " initial " + std::to_string(zombie->zombieInfo->actorTemplate) + "@" +
            std::to_string(zombie->position.x) + "," + std::to_string(zombie->position.y);
    }
    return text;
}

DATA_TEST(LevelInfo, NumbersWithoutLayoutPlayTheFirstTutorial)
{
    // The reference record is pinned field by field first. The loop at the end can then compare
    // the other numbers with it as text and still mean something.
    const auto tutorial = level(205);
    EXPECT_EQ(tutorial->theme, WorldThemeSwamp);
    EXPECT_EQ(tutorial->leftBorder, -1600.0f);
    EXPECT_EQ(tutorial->rightBorder, 700.0f);
    EXPECT_EQ(tutorial->topBorder, 600.0f);
    EXPECT_EQ(tutorial->tutorialLetter, 'A');
    EXPECT_EQ(tutorial->levelMode, LevelInfo::kTutorialLevel);
    EXPECT_EQ(tutorial->startConversationId, 2);
    EXPECT_EQ(tutorial->endConversationId, 3);
    EXPECT_EQ(tutorial->taskListId, 1);
    EXPECT_TRUE(tutorial->isTutorialLevel);
    EXPECT_TRUE(tutorial->noZombieCameraFocus);
    EXPECT_FALSE(tutorial->hasUnlimitedBait);
    EXPECT_FALSE(tutorial->rankMeterShown);
    EXPECT_TRUE(tutorial->delayedHuntEnd);
    EXPECT_EQ(tutorial->minZombieCount, 0);
    EXPECT_EQ(tutorial->maxZombieCount, 0);
    EXPECT_TRUE(tutorial->spawnPositions.empty());
    EXPECT_TRUE(tutorial->levelZombies.empty());
    // Stops the test if the list has another size, since the next lines index into it.
    ASSERT_EQ(tutorial->initialZombies.size(), 1u);
    EXPECT_EQ(tutorial->initialZombies[0]->zombieInfo->actorTemplate, 8);
    EXPECT_EQ(tutorial->initialZombies[0]->position, engine::Vec2(250.0f, 0.0f));

    const std::string layout = layoutOf(*tutorial);
    // Gaps between the level ranges, numbers below the first and numbers past the last. Each keeps
    // the number it was asked for, and everything else matches 205.
    for (int number : {-5, 0, 1, 25, 38, 69, 70, 96, 97, 128, 129, 155, 174, 196, 233, 237, 240, 1000}) {
        const auto info = level(number);
        EXPECT_EQ(info->levelNumber, number);
        EXPECT_EQ(layoutOf(*info), layout) << number;
    }
}

DATA_TEST(LevelInfo, EveryOtherNumberHasItsOwnLayoutInItsArea)
{
    struct Range {
        int first, last, theme;
    };
    // Level runs with the theme each must have. The numbers skipped between them are the ones that
    // play the first tutorial, so a gap that gains its own layout must move from the test above
    // into this table.
    const Range ranges[] = {
        {2, 24, 0}, {26, 28, 0}, {29, 31, 1}, {32, 32, 0}, {33, 33, 0}, {34, 34, 1}, {35, 35, 2}, {36, 36, 3},
        {37, 37, 4}, {39, 68, 1}, {71, 95, 4}, {98, 127, 2}, {130, 154, 3}, {156, 168, 4}, {169, 173, 3},
        {175, 177, 4}, {178, 191, 3}, {192, 195, 2}, {197, 204, 2}, {206, 206, 0}, {207, 209, 1}, {210, 220, 0},
        {221, 222, 1}, {223, 223, 0}, {224, 224, 1}, {225, 225, 0}, {226, 226, 1}, {227, 227, 0}, {228, 228, 0},
        {229, 229, 1}, {230, 230, 2}, {231, 231, 3}, {232, 232, 4}, {234, 236, 6}, {238, 239, 6},
    };
    const std::string tutorial = layoutOf(*level(205));
    for (const Range& range : ranges) {
        for (int number = range.first; number <= range.last; ++number) {
            const auto info = level(number);
            EXPECT_EQ(info->theme, range.theme) << number;
            // The theme alone would not reveal a fallback in the swamp, because the tutorial
            // layout is a swamp too. Comparing the whole layout does.
            EXPECT_NE(layoutOf(*info), tutorial) << number;
        }
    }
}

DATA_TEST(LevelInfo, SharedChristmasBossLevel)
{
    // Two numbers share one layout but keep their own level number, so code that looks at the
    // number can still tell them apart.
    const auto first = level(238);
    const auto second = level(239);
    EXPECT_EQ(first->levelNumber, 238);
    EXPECT_EQ(second->levelNumber, 239);
    EXPECT_EQ(layoutOf(*first), layoutOf(*second));
    EXPECT_EQ(first->minZombieCount, 1);
    EXPECT_EQ(first->maxZombieCount, 1);
}

DATA_TEST(LevelInfo, DerivedZombieCounts)
{
    struct Case {
        int number, minimum, maximum;
    };
    // The derived values fit this pattern: the maximum is four fifths of the summed capacities,
    // rounded up, and the minimum is half the sum. Level 207 sums to 8, so 6.4 becomes 7 and the
    // minimum is 4. Level 201 sums to 2, giving 1.6, so 2, and 1. In level 33 the given maximum of
    // 100 stays and just the minimum is worked out.
    const Case cases[] = {
        {33, 50, 100},  // zombie wave: 100 given, the minimum derived from one point of 100
        {207, 4, 7},    // capacities 3 + 2 + 3
        {29, 2, 4},     // one pit of 4: ceil(3.2)
        {201, 1, 2},    // an explicit capacity 0 besides 2
        {226, 0, 0},    // three seasonal objects count -1 each besides one pit of 3
        {191, 0, 0},    // no counts, no positions
        {159, 2, 3},    // listed zombies do not change the derivation
        {228, 0, 0},    // mysterious: no positions
        {206, 0, 0},    // tutorials keep their counts
        {221, 0, 0},    // fixed zombie sets keep theirs
        {2, 3, 5},      // counts given
    };
    for (const Case& c : cases) {
        const auto info = level(c.number);
        EXPECT_EQ(info->minZombieCount, c.minimum) << c.number;
        EXPECT_EQ(info->maxZombieCount, c.maximum) << c.number;
        EXPECT_EQ(info->maxExtraZombies, 0) << c.number;
    }
}

DATA_TEST(LevelInfo, LevelModes)
{
    EXPECT_EQ(level(206)->levelMode, LevelInfo::kTutorialLevel);
    EXPECT_EQ(level(206)->tutorialLetter, 'B');
    EXPECT_TRUE(level(206)->rankMeterShown);
    // These levels play with a set lineup, and their mode is told apart from the tutorials even
    // though both keep the counts they were given.
    for (int number : {193, 194, 197, 220, 221})
        EXPECT_EQ(level(number)->levelMode, LevelInfo::kFixedZombiesLevel) << number;
    // The mode does not mark special levels of other sorts: the wave level 33, the mysterious
    // level 228 and the boss level 238 all read as normal.
    for (int number : {2, 33, 159, 192, 228, 238})
        EXPECT_EQ(level(number)->levelMode, LevelInfo::kNormalLevel) << number;
}

DATA_TEST(LevelInfo, SpawnPositionsAndListedZombies)
{
    const auto tutorial = level(206);
    // Fatal, because the checks below index both positions.
    ASSERT_EQ(tutorial->spawnPositions.size(), 2u);
    EXPECT_EQ(tutorial->spawnPositions[0]->spawnPositionType, SpawnPositionTypeSwamp2);
    EXPECT_EQ(tutorial->spawnPositions[0]->capacity, 2);
    EXPECT_EQ(tutorial->spawnPositions[0]->zombieIndices, std::vector<int32_t>({0}));
    EXPECT_EQ(tutorial->spawnPositions[1]->position, engine::Vec2(1200.0f, 0.0f));
    // The numbers are places in levelZombies. The first pit brings out zombie 0 and the second
    // zombies 1 and 2, which together cover the three listed below.
    EXPECT_EQ(tutorial->spawnPositions[1]->zombieIndices, std::vector<int32_t>({1, 2}));
    ASSERT_EQ(tutorial->levelZombies.size(), 3u);
    EXPECT_EQ(tutorial->levelZombies[0]->actorTemplate, 12);
    EXPECT_EQ(tutorial->levelZombies[0]->secondSpecialFeature, 2);
    EXPECT_EQ(tutorial->levelZombies[1]->secondSpecialFeature, 3);
    EXPECT_EQ(tutorial->levelZombies[2]->difficulty, 1);

    // Here the zombie appears both in the list and on the field from the start, and the armor must
    // arrive in both records.
    const auto fixedSet = level(220);
    ASSERT_EQ(fixedSet->levelZombies.size(), 1u);
    EXPECT_EQ(fixedSet->levelZombies[0]->armorType, 2);
    ASSERT_EQ(fixedSet->initialZombies.size(), 1u);
    EXPECT_EQ(fixedSet->initialZombies[0]->zombieInfo->actorTemplate, 23);
    EXPECT_EQ(fixedSet->initialZombies[0]->zombieInfo->armorType, 2);

    const auto beach = level(229);
    ASSERT_EQ(beach->initialZombies.size(), 1u);
    EXPECT_EQ(beach->initialZombies[0]->zombieInfo->actorTemplate, 106);
    EXPECT_EQ(beach->initialZombies[0]->zombieInfo->specialFeature, 8);
    EXPECT_EQ(beach->initialZombies[0]->position, engine::Vec2(-7500.0f, 0.0f));
    EXPECT_EQ(beach->mysteriousLevel, 1);
    EXPECT_TRUE(beach->hasFlatGround);

    // A level may list more zombies than its pits hold: six are listed for one pit of capacity 3.
    const auto six = level(210);
    ASSERT_EQ(six->levelZombies.size(), 6u);
    for (const auto& zombie : six->levelZombies)
        EXPECT_EQ(zombie->actorTemplate, 76);
    ASSERT_EQ(six->spawnPositions.size(), 1u);
    EXPECT_EQ(six->spawnPositions[0]->capacity, 3);

    EXPECT_EQ(level(213)->spawnPositions[0]->position.x, -10000.0f);
    EXPECT_EQ(level(170)->spawnPositions[4]->position, engine::Vec2(-450.0f, -40.0f));
    // An explicit 0 must survive as 0 and not be replaced by the capacity of the kind.
    EXPECT_EQ(level(201)->spawnPositions[1]->capacity, 0);
    EXPECT_EQ(level(27)->spawnPositions[0]->capacity, 2);
    EXPECT_EQ(level(202)->spawnPositions[0]->variant, 1);
    EXPECT_EQ(level(202)->levelZombies[2]->armorType, 6);
    // A capacity of -1 also reaches the record unchanged and enters the sum for the counts: 3 - 1
    // - 1 - 1 = 0, which is why this level derives 0 and 0 above.
    EXPECT_EQ(level(226)->spawnPositions[0]->capacity, -1);
}

DATA_TEST(LevelInfo, ShipHeightsAndStart)
{
    // The ship flies at the base height plus the level's increase. Level 2 has no increase, so
    // both heights are 420; level 28 adds 100 and level 211 adds 150.
    EXPECT_EQ(level(2)->shipBaseHeight, 420.0f);
    EXPECT_EQ(level(2)->shipHeight, 420.0f);
    EXPECT_EQ(level(28)->shipHeight, 520.0f);
    EXPECT_EQ(level(28)->shipStartX, 1600.0f);
    EXPECT_EQ(level(31)->shipStartX, 2000.0f);
    EXPECT_EQ(level(211)->shipHeight, 570.0f);
    // City: the ship clears the left end block by 350.
    EXPECT_EQ(level(146)->leftEndHeight, 320.0f);
    // The left end block lifts the ship: 320 + 350 = 670, above the 420 + 80 = 500 that base and
    // increase would give.
    EXPECT_EQ(level(146)->shipHeight, 670.0f);
    EXPECT_EQ(level(132)->leftEndHeight, 400.0f);
    EXPECT_EQ(level(132)->shipHeight, 750.0f);
    EXPECT_EQ(level(130)->shipHeight, 420.0f);
    // With a low left end the base and increase decide: 420 + 80.
    EXPECT_EQ(level(178)->shipHeight, 500.0f);
    EXPECT_EQ(level(130)->topBorder, 940.0f);

    DebugVariables& debug = *DebugVariables::sharedVariables();
    // Lowers the base from 420 to 380 for records built while it is set. The increase still comes
    // on top, so level 28 goes to 480 and level 178 to 460.
    debug.lowShipHeight = true;
    const auto low = level(28);
    const auto lowCity = level(178);
    // The flag lives in the shared instance and would change every later build, so it goes off as
    // soon as both records exist. The records keep the heights they were built with.
    debug.lowShipHeight = false;
    EXPECT_EQ(low->shipBaseHeight, 380.0f);
    EXPECT_EQ(low->shipHeight, 480.0f);
    EXPECT_EQ(lowCity->shipHeight, 460.0f);
}

DATA_TEST(LevelInfo, LagoonLevelsAlwaysHaveWater)
{
    // Samples from each run of lagoon numbers, single levels such as 37 and 232 included. Ship,
    // water line and top border are fixed for the theme, whatever the end blocks of the level are.
    for (int number : {37, 71, 95, 156, 159, 168, 175, 176, 177, 232}) {
        const auto info = level(number);
        EXPECT_EQ(info->shipHeight, 950.0f) << number;
        EXPECT_TRUE(info->hasWater) << number;
        EXPECT_EQ(info->waterLineY, 560.0f) << number;
        EXPECT_EQ(info->topBorder, 1140.0f) << number;
    }
    // The counterpart: without water the line stays 0, so hasWater is what tells whether the value
    // means anything.
    EXPECT_FALSE(level(2)->hasWater);
    EXPECT_EQ(level(2)->waterLineY, 0.0f);
}

DATA_TEST(LevelInfo, ThemeAssetsTintAndGround)
{
    struct Case {
        int number;
        const char* bg;
        const char* boss;
        engine::Color3B tint;
        float ground;
    };
    // One level per theme. The boss asset names do not follow one pattern, as lagoon and christmas
    // use a shorter prefix than the other four, so they cannot be put together from the theme name
    // alone.
    const Case cases[] = {
        {2, "bg_assets_swamp", "boss_zombie_assets_swamp", {75, 108, 125}, 125},
        {39, "bg_assets_beach", "boss_zombie_assets_beach", {219, 210, 131}, 100},
        {98, "bg_assets_snow", "boss_zombie_assets_snow", {75, 108, 125}, 100},
        {130, "bg_assets_city", "boss_zombie_assets_city", {100, 75, 125}, 80},
        {71, "bg_assets_lagoon", "boss_assets_lagoon", {60, 90, 140}, 100},
        {234, "bg_assets_christmas", "boss_assets_christmas", {75, 108, 125}, 125},
    };
    for (const Case& c : cases) {
        const auto info = level(c.number);
        EXPECT_EQ(info->bgAssetsName, c.bg) << c.number;
        EXPECT_EQ(info->bossAssetsName, c.boss) << c.number;
        EXPECT_EQ(info->tintColor, c.tint) << c.number;
        EXPECT_EQ(info->groundBlockHeight, c.ground) << c.number;
    }
    const auto lagoon = level(71);
    EXPECT_EQ(lagoon->levelAssetsName, "level_assets_lagoon");
    EXPECT_EQ(lagoon->zombieAssetsName, "zombie_assets_lagoon");

    // Indexed by theme number. Themes 5, 7 and 8 have no ground block and give 0, as does the
    // value -1 below, so the lookup must cope with numbers outside its cases.
    const float heights[] = {125, 100, 100, 80, 100, 0, 125, 0, 0};
    for (int theme = 0; theme <= 8; ++theme)
        EXPECT_EQ(LevelInfo::groundBlockHeightForTheme(static_cast<WorldThemes>(theme)), heights[theme]) << theme;
    EXPECT_EQ(LevelInfo::groundBlockHeightForTheme(static_cast<WorldThemes>(-1)), 0.0f);
}

DATA_TEST(LevelInfo, EmptyRecordStartsBlack)
{
    // The state before any layout is filled in: zero borders, no tutorial letter and empty lists.
    const auto info = LevelInfo::create();
    EXPECT_EQ(info->tintColor, engine::Color3B::black());
    EXPECT_EQ(info->leftBorder, 0.0f);
    EXPECT_EQ(info->bottomBorder, 0.0f);
    EXPECT_EQ(info->tutorialLetter, 0);
    EXPECT_TRUE(info->spawnPositions.empty());
}

DATA_TEST(LevelInfo, LowerBorderFollowsTheDeviceKind)
{
    // The expected border depends on the device the tests run on, so it is worked out at run time.
    // The levels below come from different themes, which shows the theme plays no part.
    const float expected = HardwareDetection::platformType() == HardwareDetection::kPlatformPhone ? -280.0f : -300.0f;
    for (int number : {2, 130, 205, 232})
        EXPECT_EQ(level(number)->bottomBorder, expected) << number;
}

DATA_TEST(LevelInfo, BuildingLevel212SwitchesOnTheHazardRule)
{
    DebugVariables& debug = *DebugVariables::sharedVariables();
    // Cleared first because an earlier test may have built level 212, as the walk over all ranges
    // does, and left the flag on. Level 211 then shows that a neighbouring number leaves it alone.
    debug.hazardTest = false;
    level(211);
    EXPECT_FALSE(debug.hazardTest);
    // The record itself is dropped; the build is called for its side effect on the shared flag.
    level(212);
    EXPECT_TRUE(debug.hazardTest);
    debug.hazardTest = false;
}

} // namespace
