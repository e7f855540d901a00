// The swamp and christmas levels: typed-in layouts, the long level's segments, the test arrangement and the
// first world's tutorial areas, each in a real hunt.

#include "module/guide/TutorialLayer.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/AreaForShipToAvoid.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/themes/Catch_christmas.h"
#include "module/hunt/themes/Catch_swamp.h"
#include "module/hunt/themes/ThemeShared.h"
#include "tests/module/hunt/themes/ThemeFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Null entries in the list are skipped before the id is read, so a null slot neither crashes nor
// counts. The tests use the count both ways: 1 proves that an area was made exactly once, 0 that
// it is absent.
int areasWithId(const Level& level, int id)
{
    return static_cast<int>(std::count_if(level.actionAreas.begin(), level.actionAreas.end(),
                                          [id](const auto& area) { return area && area->areaId == id; }));
}

// Gives the first match in list order, or null when no area carries the id. The caller gets a
// shared owner, so the area outlives its removal from the level's list during a hit.
std::shared_ptr<LevelActionArea> areaWithId(const Level& level, int id)
{
    for (const auto& area : level.actionAreas)
        if (area && area->areaId == id)
            return area;
    return nullptr;
}

} // namespace

class ForestLevelTest : public ThemeTest {};

TEST_F(ForestLevelTest, TypedInSwampLayoutsPlaceTheirAreasBlocksAndElements)
{
    struct Case {
        int level;
        int decorationAreas;
        int hazardAreas;
        /// Ship-avoid stretches: one per block, two per hill tent, three per house; a house spot adds 0 or 3.
        int stretchesLeast;
        // Equal bounds mean that the level has no house spot. Level 8 has one, so its range runs
        // from 19 without the house to 19 + 3 = 22 with it.
        int stretchesMost;
    };
    for (const Case& c : {Case{2, 2, 2, 0, 0}, Case{8, 4, 2, 19, 22}, Case{27, 1, 0, 12, 12}, Case{33, 2, 1, 4, 4},
                          Case{223, 4, 0, 4, 4}}) {
        SCOPED_TRACE(c.level);
        GameScene* scene = start(c.level);
        ASSERT_NE(scene, nullptr);
        auto& level = catchLevel(scene);
        EXPECT_NE(dynamic_cast<Catch_swamp*>(&level), nullptr);
        // A decoration area can end up in either of the two lists, so only their sum is fixed by
        // the layout.
        EXPECT_EQ(static_cast<int>(level.decorationAreas.size() + level.branchAreas.size()), c.decorationAreas);
        EXPECT_EQ(static_cast<int>(level.hazardAreas.size()), c.hazardAreas);
        EXPECT_GE(static_cast<int>(level.shipAvoidAreas.size()), c.stretchesLeast);
        EXPECT_LE(static_cast<int>(level.shipAvoidAreas.size()), c.stretchesMost);
    }
}

TEST_F(ForestLevelTest, LevelTwentySevenKeepsItsUnbranchedDecorationAndJumpArea)
{
    GameScene* scene = start(27);
    ASSERT_NE(scene, nullptr);
    const auto& level = catchLevel(scene);
    EXPECT_TRUE(level.branchAreas.empty()) << "its only decoration area allows no branch";
    // This has to stop the test on failure, because the area found by the same id is dereferenced
    // right below.
    ASSERT_EQ(areasWithId(level, 8212), 1);
    const auto jump = areaWithId(level, 8212);
    EXPECT_EQ(jump->actionRect, (engine::Rect{-200.0f, 0.0f, 300.0f, 50.0f}));
    EXPECT_TRUE(jump->triggeredByZombies);
    EXPECT_TRUE(jump->oneShot);
    // The raised stretch from 300 to 1700 carries the ground 125 up; the hill's peak stands left of it.
    EXPECT_NEAR(*groundTopAt(level, 1000.0f), 125.0f, 1.0f);
    // x 200 lies 100 points before the raised stretch begins, so the ground there is back at its
    // base height.
    EXPECT_NEAR(*groundTopAt(level, 200.0f), 0.0f, 1.0f);
}

TEST_F(ForestLevelTest, TheLongSwampLevelUsesSixDifferentSegmentsInTheGeneratorsOrder)
{
    // Both generators are seeded before the level starts, because the layout is drawn while it is
    // built. The srand48 seed is the same for every build, so a difference between two results can
    // come only from the segment shuffle's seed.
    auto orderOfABuild = [&](uint32_t seed) {
        theme::seedSegmentShuffle(seed);
        srand48(1);
        GameScene* scene = start(228);
        EXPECT_NE(scene, nullptr);
        // Each segment's ramps make stretches that start on its own 2500-point stretch of the level.
        std::vector<float> stretchStarts;
        for (const auto& area : catchLevel(scene).shipAvoidAreas)
            stretchStarts.push_back(area->leftX);
        return stretchStarts;
    };
    const auto first = orderOfABuild(7);
    const auto again = orderOfABuild(7);
    const auto other = orderOfABuild(8);
    // Equal seeds must repeat the whole list of stretch starts, in order and value. Seeds 7 and 8
    // must differ in at least one entry.
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);

    std::vector<int> kinds = {1, 2, 3, 4, 5, 6, 7};
    theme::seedSegmentShuffle(5489);
    theme::segmentShuffle(kinds);
    // Seven values go in, so a set of seven means that no kind was doubled at the cost of another.
    EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 7u) << "a shuffle keeps every kind once";
}

TEST_F(ForestLevelTest, ASegmentShuffleReachesEveryOrderOfThreeKinds)
{
    theme::seedSegmentShuffle(1);
    std::set<std::vector<int>> orders;
    // Each round starts from the same order, so the result depends on the shuffle alone and not on
    // the round before. Three kinds have 3 x 2 x 1 = 6 orders; an even shuffle would miss one in
    // 200 rounds with a chance of about 6 x (5/6)^200, which is practically nil.
    for (int i = 0; i < 200; ++i) {
        std::vector<int> kinds = {0, 1, 2};
        theme::segmentShuffle(kinds);
        orders.insert(kinds);
    }
    EXPECT_EQ(orders.size(), 6u);
    std::vector<int> none;
    // The empty list has no check of its own: the call only has to return.
    theme::segmentShuffle(none);
    std::vector<int> one = {4};
    theme::segmentShuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST_F(ForestLevelTest, TheTestArrangementReplacesEverySwampAndChristmasLayout)
{
    // The flag sits in a shared object and has to be set before a level starts, since the layout
    // is chosen during the build.
    DebugVariables::sharedVariables()->swampTestLevel = true;
    // Each number normally has something that the checks below want gone: 205 its tutorial area
    // 8201, 8 its four decoration areas and 234 its three.
    for (int number : {205, 8, 234}) {
        SCOPED_TRACE(number);
        GameScene* scene = start(number);
        ASSERT_NE(scene, nullptr);
        const auto& level = catchLevel(scene);
        EXPECT_TRUE(level.decorationAreas.empty() && level.branchAreas.empty());
        EXPECT_EQ(areasWithId(level, 8201), 0) << "no tutorial area";
        // The level's own spawn positions account for the rest of the swamps; the arrangement adds
        // three. The subtraction is unsigned, so fewer swamps than positions would wrap to a huge
        // number and fail too.
        EXPECT_EQ(level.swampPoints.size() - level.levelInfo->spawnPositions.size(), 3u);
    }
}

TEST_F(ForestLevelTest, ChristmasBuildsTheDefaultLayoutArenasAndInvisibleArenaWalls)
{
    GameScene* scene = start(238);
    ASSERT_NE(scene, nullptr);
    auto& arena = catchLevel(scene);
    ASSERT_NE(dynamic_cast<Catch_christmas*>(&arena), nullptr);
    EXPECT_TRUE(arena.decorationAreas.empty() && arena.branchAreas.empty());
    // Kept because the second layout below is built on top of this one, so its stretches can only
    // be told apart by the difference.
    const std::size_t arenaStretches = arena.shipAvoidAreas.size();
    EXPECT_TRUE(arena.shipAvoidAreas.size() <= 2u) << "three small elements, at most one hill tent";
    // The walls show nothing, but the hiding bushes are there.
    int bushes = 0;
    for (const auto& area : arena.actionAreas)
        bushes += area && area->areaType == LevelActionArea::kBush ? 1 : 0;
    EXPECT_EQ(bushes, 4);
    // A number without a layout of its own gets level 234's: 19 blocks and 3 decoration areas.
    arena.createLevelObjectsToLevelWithLevelNumber(237);
    // The arena had no decoration area, so the whole sum belongs to the added layout.
    EXPECT_EQ(arena.decorationAreas.size() + arena.branchAreas.size(), 3u);
    EXPECT_GE(arena.shipAvoidAreas.size() - arenaStretches, 19u);

    scene = start(235);
    ASSERT_NE(scene, nullptr);
    const auto& tiers = catchLevel(scene);
    EXPECT_NEAR(*groundTopAt(tiers, 800.0f), 250.0f, 1.0f) << "the second tier";
    EXPECT_NEAR(*groundTopAt(tiers, 1320.0f), 125.0f, 1.0f) << "the first tier";
}

TEST_F(ForestLevelTest, TheWalkTutorialFiresItsAreasInOrder)
{
    GameScene* scene = start(205);
    ASSERT_NE(scene, nullptr);
    auto* level = dynamic_cast<Catch_swamp*>(scene->level.get());
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(scene->controls && scene->player);
    // The overlay has to exist before any area is hit, as the reference taken below is used to
    // read the finished tasks.
    scene->controls->showTaskList(level->levelInfo->taskListId);
    ASSERT_TRUE(scene->controls->tutorialLayer);
    const TutorialLayer& overlay = *scene->controls->tutorialLayer;

    EXPECT_EQ(areasWithId(*level, 8201), 1);
    EXPECT_EQ(areasWithId(*level, 8200), 0) << "until the guide's bubble hides";
    level->tutorialCharacterHidden();
    EXPECT_TRUE(level->walkArrow);
    ASSERT_EQ(areasWithId(*level, 8200), 1);

    const std::shared_ptr<Actor> player = scene->player;
    // The hit and the end of the world step go together: the checks below describe the state after
    // both, including the area's removal from the list.
    level->actionAreaHit(areaWithId(*level, 8200), player);
    level->worldStepFinished();
    EXPECT_TRUE(overlay.checkTaskId(static_cast<TaskId>(1)));
    EXPECT_TRUE(scene->controls->shootingEnabled);
    EXPECT_FALSE(level->walkArrow);
    EXPECT_TRUE(level->huntArrow);
    EXPECT_EQ(areasWithId(*level, 8200), 0) << "removed after its hit";

    // No world step follows here, so the jump picture has to appear from the hit itself.
    level->actionAreaHit(areaWithId(*level, 8201), player);
    EXPECT_TRUE(scene->controls->jumpPressedSprite && scene->controls->jumpPressedSprite->isVisible());
}

TEST_F(ForestLevelTest, TheBaitTutorialAnswersOnlyBaitsAfterItsFirstMark)
{
    GameScene* scene = start(206);
    ASSERT_NE(scene, nullptr);
    auto* level = dynamic_cast<Catch_swamp*>(scene->level.get());
    ASSERT_NE(level, nullptr);
    const std::shared_ptr<Actor> player = scene->player;
    ASSERT_TRUE(player);

    // The order of the calls matters from here on: the same kind of action is ignored before area
    // 8208 is hit and counts after it.
    level->actorUsedEquipment(player, EquipmentIdBrainBait);
    EXPECT_FALSE(level->baitUsedOnce) << "a bait before area 8208 changes nothing";

    level->actionAreaHit(areaWithId(*level, 8208), player);
    level->worldStepFinished();
    EXPECT_TRUE(level->guideArrow);
    level->actorUsedEquipment(player, static_cast<EquipmentIds>(20));
    EXPECT_TRUE(level->guideArrow) << "a trap changes nothing";

    // A super bait counts as a bait just like the brain bait above. It swaps the single guide
    // arrow for a pair, with one area for each side.
    level->actorUsedEquipment(player, EquipmentIdSuperBait);
    EXPECT_TRUE(level->baitUsedOnce);
    EXPECT_FALSE(level->guideArrow);
    EXPECT_TRUE(level->leftTargetArrow && level->rightTargetArrow);
    ASSERT_EQ(areasWithId(*level, 8205), 1);
    ASSERT_EQ(areasWithId(*level, 8206), 1);

    // Reaching either side finishes both, so a single hit has to take away the two arrows.
    level->actionAreaHit(areaWithId(*level, 8206), player);
    level->worldStepFinished();
    EXPECT_FALSE(level->leftTargetArrow || level->rightTargetArrow);
    EXPECT_TRUE(level->targetReachedOnce);
    // The other area of the pair finds no arrow.
    level->actionAreaHit(areaWithId(*level, 8205), player);
    EXPECT_FALSE(level->leftTargetArrow || level->rightTargetArrow);

    // Standing in area 8204 enables the bait button; leaving it disables it again.
    const auto stand = areaWithId(*level, 8204);
    // The pointer is kept so that the end of the hit is reported for the very area that was
    // entered.
    ASSERT_TRUE(stand);
    level->actionAreaHit(stand, player);
    EXPECT_TRUE(scene->controls->baitThrowEnabled);
    level->customActionAreaHitEnded(stand, player);
    EXPECT_FALSE(scene->controls->baitThrowEnabled);

    // The first catch opens the way on: area 8209 puts the guide arrow over x 1350, area 8207 is a bait place.
    level->zombieCaught(nullptr);
    ASSERT_EQ(areasWithId(*level, 8209), 1);
    EXPECT_EQ(areasWithId(*level, 8207), 1);
    level->actionAreaHit(areaWithId(*level, 8209), player);
    // The first bait had taken this arrow away, so finding it again proves that area 8209 made a
    // new one.
    ASSERT_TRUE(level->guideArrow);
    EXPECT_FLOAT_EQ(level->guideArrow->getPositionX(), 1350.0f);
}

TEST_F(ForestLevelTest, HouseSpotsEitherBuildAHouseOrLetTheNearSwampsJump)
{
    GameScene* scene = start(8);
    ASSERT_NE(scene, nullptr);
    auto* level = dynamic_cast<Catch_swamp*>(scene->level.get());
    ASSERT_NE(level, nullptr);
    int houses = 0;
    int empty = 0;
    for (int i = 0; i < 60; ++i) {
        // Whether a house was built shows only in the stretches: a house adds three, an empty spot
        // none. The count is taken anew for each spot because earlier houses stay in the list.
        const std::size_t before = level->shipAvoidAreas.size();
        level->addGameElementWithId(31, {3000.0f + 700.0f * i, 0.0f});
        const std::size_t added = level->shipAvoidAreas.size() - before;
        EXPECT_TRUE(added == 0 || added == 3);
        (added == 3 ? houses : empty)++;
    }
    // The two counts add up to 60, so both checks together accept 16 to 44 houses. This proves
    // that both outcomes occur without fixing their exact share.
    EXPECT_GT(houses, 15);
    EXPECT_GT(empty, 15);

    // A spot left empty next to a hole that may not jump gives it the jump back.
    ASSERT_FALSE(level->spawnPoints.empty());
    const auto& point = level->spawnPoints.front();
    // A whole x, so that the spot 100 points right of it puts the reach's edge exactly on it.
    point->setPositionX(std::round(point->getPositionX()));
    // Cleared first, since a flag that is already set would let the check pass without the call
    // doing anything.
    point->isDeepHole = false;
    level->houseRemovedFromPosition({point->getPositionX() - 400.0f, 0.0f});
    EXPECT_TRUE(point->isDeepHole);
    // The call above has just set the flag, so it must be cleared again for the opposite case.
    // With the hole at x 500, the spot at 100 reaches it, while the spot at 600 has it exactly on
    // the edge, which does not count.
    point->isDeepHole = false;
    level->houseRemovedFromPosition({point->getPositionX() + 100.0f, 0.0f});
    EXPECT_FALSE(point->isDeepHole) << "100 points left of the spot lie outside its reach";
}
