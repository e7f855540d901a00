// The catch level's placement of animals, roofs and the home-base door, in a running hunt.

#include "module/data/GameData.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieEscapePlaceInfo.h"
#include "module/hunt/gear/AreaForShipToAvoid.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/HuntFixture.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// Every test gets a running scene whose level has been stripped of its own animals, hazard areas
// and placement count, so a test lays out only its own areas, calls one placement method and reads
// the level's lists. A failed assertion in SetUp skips the test body but still runs TearDown,
// which therefore has to cope with an empty level pointer.
class HazardPlacementTest : public HuntTest {
protected:
    void SetUp() override
    {
        HuntTest::SetUp();
        scene = GameScene::create();
        ASSERT_TRUE(scene);
        engine::Director::instance().runWithScene(scene);
        runFrames(2);
        level = std::dynamic_pointer_cast<CatchLevel>(scene->level);
        ASSERT_TRUE(level);
        // Each animal leaves the world before the list lets go of it; clear() alone would drop the
        // list's pointers without calling removeFromWorld().
        for (const auto& hazard : level->hazards)
            hazard->removeFromWorld();
        level->hazards.clear();
        level->hazardAreas.clear();
        // The count must restart along with the list, since tests compare it with the animals they
        // find there.
        level->hazardsPlaced = 0;
        // The hazard test switch fixes the budget at 10; the level's construction has reset it.
        DebugVariables::sharedVariables()->hazardTest = true;
    }
    void TearDown() override
    {
        // The switch sits in an object shared by all tests, so left on it would carry over into
        // the next one.
        DebugVariables::sharedVariables()->hazardTest = false;
        // The fixture gives up its share of the level before the base class tears down the hunt.
        level.reset();
        HuntTest::TearDown();
    }
    // Kinds that were not placed have no entry in the map, so callers ask count() before at(),
    // which throws on a missing key.
    std::map<int, int> kindsPlaced() const
    {
        std::map<int, int> kinds;
        for (const auto& hazard : level->hazards)
            ++kinds[hazard->kind];
        return kinds;
    }
    GameScene* scene = nullptr;
    std::shared_ptr<CatchLevel> level;
};

} // namespace

// Even indexes give 13 jellyfish areas and odd ones 12 shark areas, each 20 wide with a gap of 10.
// There are far more areas than animals allowed, so the limits per kind decide the outcome.
TEST_F(HazardPlacementTest, ALagoonVisitsTwentyAreasWhateverTheBudgetAndLimitsItsSwimmers)
{
    level->levelInfo->theme = WorldThemeLagoon;
    level->waterLevel = 560.0f;
    for (int i = 0; i < 25; ++i) {
        const engine::Rect area{-400.0f + 30.0f * static_cast<float>(i), 300.0f, 20.0f, 10.0f};
        if (i % 2 == 0)
            level->addJellyFishHazardArea(area);
        else
            level->addSharkHazardArea(area);
    }
    level->createRandomHazards();
    // At most 4 jellyfish and 2 sharks make 6 animals, which stays under the budget of 10, so the
    // budget cannot be what stops them.
    EXPECT_EQ(level->hazardBudget, 10);
    const auto kinds = kindsPlaced();
    const int jellyfish = kinds.count(HazardKindJellyfish) ? kinds.at(HazardKindJellyfish) : 0;
    const int sharks = kinds.count(HazardKindShark) ? kinds.at(HazardKindShark) : 0;
    EXPECT_GE(jellyfish, 2);
    EXPECT_LE(jellyfish, 4);
    EXPECT_LE(sharks, 2);
    EXPECT_EQ(level->hazardsPlaced, jellyfish + sharks);
    // Swimmers start at the area's own y of 300, neither at its upper edge of 310 nor at the water
    // level of 560.
    for (const auto& hazard : level->hazards)
        EXPECT_FLOAT_EQ(hazard->getPositionY(), 300.0f);
}

TEST_F(HazardPlacementTest, TheFirstSnowLevelGetsOneWolfWhateverItsAreas)
{
    level->levelInfo->theme = WorldThemeSnow;
    auto data = GameData::sharedData();
    // The case depends on this flag being unset beforehand; placing the wolf sets it, as checked
    // below.
    ASSERT_FALSE(data->isTutorialCompleted('V'));
    // Four flying areas are on offer, yet the single animal must be a running wolf, so neither the
    // number nor the kind of areas may matter here.
    for (int i = 0; i < 4; ++i)
        level->addFlyingHazardArea(engine::Rect{-300.0f + 100.0f * static_cast<float>(i), 100.0f, 80.0f, 0.0f});
    level->createRandomHazards();
    ASSERT_EQ(level->hazards.size(), 1u);
    EXPECT_EQ(level->hazards.front()->kind, HazardKindWolf);
    EXPECT_EQ(level->hazards.front()->movementType, HazardMovementHostileRunner);
    EXPECT_TRUE(data->isTutorialCompleted('V'));
    EXPECT_EQ(level->hazardsPlaced, 1);
}

// Both ends of the flight path are drawn at random, hence five runs. For an area from 0 to 100 the
// start falls in the first 20 and the end in the last 20, so the path is between about 60 and 100
// long.
TEST_F(HazardPlacementTest, AFlyingAreaGivesACirclingFlyerWithinItsEnds)
{
    for (int run = 0; run < 5; ++run) {
        level->hazardAreas.clear();
        level->addFlyingHazardArea(engine::Rect{0.0f, 300.0f, 100.0f, 50.0f});
        level->createRandomHazards();
        ASSERT_FALSE(level->hazards.empty());
        // The list is not emptied between runs, so the newest flyer is the last one.
        const auto& bat = level->hazards.back();
        EXPECT_EQ(bat->movementType, HazardMovementCirclingFlyer);
        EXPECT_GE(bat->areaStart.x, 0.0f);
        EXPECT_LT(bat->areaStart.x, 20.0f);
        // The small margin lets an end drawn right at the limit round to 80 without failing.
        EXPECT_GT(bat->areaEnd.x, 80.0f - 1e-3f);
        EXPECT_LE(bat->areaEnd.x, 100.0f);
        EXPECT_FLOAT_EQ(bat->areaStart.y, 300.0f);
        EXPECT_FLOAT_EQ(bat->areaEnd.y, 300.0f);
    }
}

// The first half starts with 1 of 1 animals placed and expects nothing in 540 frames. The second
// raises the budget to 5, leaving room for four more, and still expects two, so there the cap on
// passing flyers is what ends the series.
TEST_F(HazardPlacementTest, PassingByFlyersComeTwiceAtMostWithinTheBudget)
{
    level->hazardBudget = 1;
    level->hazardsPlaced = 1;
    level->passingByHazardScheduler();
    runFrames(60 * 9);
    EXPECT_EQ(level->passingByHazardsCreated, 0) << "the budget is spent";

    level->hazardBudget = 5;
    level->passingByHazardScheduler();
    runFrames(60 * 20);
    EXPECT_EQ(level->passingByHazardsCreated, 2);
    int flagged = 0;
    int flyers = 0;
    // Flyers that have crossed may already have left the list, so it gives only upper limits; the
    // exact number comes from passingByHazardsCreated.
    for (const auto& hazard : level->hazards)
        if (hazard->movementType == HazardMovementPassingFlyer) {
            ++flyers;
            flagged += hazard->passFlag ? 1 : 0;
        }
    EXPECT_LE(flyers, 2) << "some may have crossed and gone already";
    EXPECT_LE(flagged, 1) << "only the second is marked as not the first";
    // One counted at the start plus two flyers; the count does not fall when a flyer leaves.
    EXPECT_EQ(level->hazardsPlaced, 3);
}

TEST_F(HazardPlacementTest, RoofAreasAndTheDoorGoWhereTheLayoutSays)
{
    const std::size_t areas = level->actionAreas.size();
    level->addRoofJumpAreaToPosition({100.0f, 200.0f}, 150.0f, true, true);
    level->addRoofLandingAreaToPosition({400.0f, 250.0f}, 120.0f, true);
    level->addRoofEscapePointToPosition({600.0f, 300.0f}, true);
    // Three calls add only two action areas, the first being the jump area; the landing area and
    // escape point are checked through their own lists.
    ASSERT_EQ(level->actionAreas.size(), areas + 2);
    auto jump = std::dynamic_pointer_cast<ActionAreaRoofArea>(level->actionAreas[areas]);
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->areaType, 12);
    EXPECT_TRUE(jump->facingRight && jump->restrictedJump && !jump->isLandingArea);
    EXPECT_FLOAT_EQ(jump->actionRect.size.height, 100.0f);
    ASSERT_FALSE(level->roofLandingAreas.empty());
    EXPECT_TRUE(level->roofLandingAreas.back()->preciseLanding);
    ASSERT_FALSE(level->roofEscapePoints.empty());
    EXPECT_TRUE(level->roofEscapePoints.back()->exactPosition);

    const std::size_t avoid = level->shipAvoidAreas.size();
    // With the door at the origin, the expected numbers below are plain offsets from its position.
    // The second area reaches 100 further left, 50 further right and 10 higher than the first.
    level->addDoorToPosition({0.0f, 0.0f});
    ASSERT_EQ(level->shipAvoidAreas.size(), avoid + 2);
    const auto& follow = level->shipAvoidAreas[avoid];
    const auto& height = level->shipAvoidAreas[avoid + 1];
    EXPECT_FLOAT_EQ(follow->leftX, -50.0f);
    EXPECT_FLOAT_EQ(follow->rightX, 330.0f);
    EXPECT_FLOAT_EQ(follow->leftHeight, 290.0f);
    EXPECT_FLOAT_EQ(height->leftX, -150.0f);
    EXPECT_FLOAT_EQ(height->rightX, 380.0f);
    EXPECT_FLOAT_EQ(height->rightHeight, 300.0f);
    // The first area is the same object in both lists, so a change made through one shows in the
    // other.
    EXPECT_EQ(level->shipFollowAvoidAreas.back(), follow);
}

TEST_F(HazardPlacementTest, DecorationStretchesBecomeBranchesByChanceOrAlwaysUnderTheSwitch)
{
    level->decorationAreas.clear();
    level->branchAreas.clear();
    srand48(7);
    // This remembers the first number after seed 7. Reseeding and comparing later shows whether
    // the calls in between used up a random number.
    const double first = lrand48();
    srand48(7);
    for (int i = 0; i < 20; ++i)
        level->addAreaForDecorationObjectsToPosition({10.0f * static_cast<float>(i), 0.0f}, 50.0f, false);
    EXPECT_EQ(lrand48(), first) << "no draw without branches";
    EXPECT_EQ(level->decorationAreas.size(), 20u);
    EXPECT_TRUE(level->branchAreas.empty());

    for (int i = 0; i < 400; ++i)
        level->addAreaForDecorationObjectsToPosition({0.0f, 0.0f}, 50.0f);
    // Three tenths of 400 is 120, so the limits leave 40 on either side for chance.
    EXPECT_GT(level->branchAreas.size(), 80u);
    EXPECT_LT(level->branchAreas.size(), 160u) << "about three in ten";

    level->branchAreas.clear();
    DebugVariables::sharedVariables()->decorationAlways = true;
    srand48(7);
    level->addAreaForDecorationObjectsToPosition({0.0f, 0.0f}, 50.0f);
    EXPECT_NE(lrand48(), first) << "the draw still happens";
    // The switch goes off before the next 20 calls, so only the raised branchChance can turn them
    // all into branches: 1 + 20 = 21.
    DebugVariables::sharedVariables()->decorationAlways = false;
    for (int i = 0; i < 20; ++i)
        level->addAreaForDecorationObjectsToPosition({0.0f, 0.0f}, 50.0f);
    EXPECT_EQ(level->branchAreas.size(), 21u) << "the chance stays raised for the level";
    EXPECT_FLOAT_EQ(level->branchChance, 1.0f);

    level->addPositionForRandomBranch({0.0f, 0.0f}, 30.0f);
    level->addPositionForRandomEdibleItem({5.0f, 6.0f}, 40.0f);
    // A width that is not a number is refused, which is why two calls leave one edible area.
    level->addPositionForRandomEdibleItem({0.0f, 0.0f}, std::nanf(""));
    EXPECT_EQ(level->branchAreas.size(), 22u);
    ASSERT_EQ(level->edibleAreas.size(), 1u);
    EXPECT_EQ(level->edibleAreas[0]->randomAreaType, RandomAreaTypeEdible);
}

// The rectangle is measured through its scale times 10, so a width of 400 means a scale of 40.
// Type 9 takes its width from the variation, while type 0 still gets a rectangle 10 high although
// its width is 0.
TEST_F(HazardPlacementTest, AnElementDrawsItsSizeClassAsADebugRectangle)
{
    ASSERT_TRUE(FrontGraphicsHolder::hasSharedHolder());
    auto& batch = *FrontGraphicsHolder::sharedHolder()->frontBatchNode;
    level->drawDebugAreas = true;
    struct Case {
        int type;
        float variation;
        engine::Size size;
    };
    for (const Case& c : {Case{3, 70.0f, {400.0f, 150.0f}}, Case{1, 0.0f, {140.0f, 50.0f}},
                          Case{9, 70.0f, {70.0f, 10.0f}}, Case{0, 0.0f, {0.0f, 10.0f}}}) {
        const std::size_t before = batch.getChildren().size();
        level->addGameElementWithType(c.type, {-777.0f, 333.0f}, c.variation);
        // A call may add more than one child, so only growth is required, and the rectangle is
        // taken as the first new child.
        ASSERT_GT(batch.getChildren().size(), before) << "type " << c.type;
        const engine::Node* area = batch.getChildren()[before];
        EXPECT_FLOAT_EQ(area->getScaleX() * 10.0f, c.size.width) << "type " << c.type;
        EXPECT_FLOAT_EQ(area->getScaleY() * 10.0f, c.size.height) << "type " << c.type;
    }
    level->drawDebugAreas = false;
    const std::size_t before = batch.getChildren().size();
    // Type 3 did draw a rectangle above, so an unchanged child count here comes from the flag
    // alone.
    level->addGameElementWithType(3, {0.0f, 0.0f}, 0.0f);
    EXPECT_EQ(batch.getChildren().size(), before) << "nothing without debug areas";
}
