// The beach and snow levels: ground pieces, element picks, the long levels, the layout switches that hold for
// one hunt only, and the snow's wind.

#include "module/data/GameData.h"
#include "module/hunt/gear/AreaForShipToAvoid.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/level/LevelBgItem.h"
#include "module/hunt/scene/Box2dParticle.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/themes/Catch_beach.h"
#include "module/hunt/themes/Catch_snow.h"
#include "module/hunt/themes/ThemeShared.h"
#include "tests/module/hunt/themes/ThemeFixture.h"

#include <algorithm>
#include <set>

namespace {

/// The polygons the call adds to the level's ground body.
template <typename Call>
int polygonsAddedBy(Level& level, Call call)
{
    // Walks Box2D's linked list of fixtures on the ground body. Circles, edges and chains are
    // skipped, so a zero result means no new polygon, not that the call had no effect at all.
    auto count = [&level] {
        int n = 0;
        for (b2Fixture* f = level.groundBody->GetFixtureList(); f; f = f->GetNext())
            n += f->GetType() == b2Shape::e_polygon ? 1 : 0;
        return n;
    };
    // The level already carries ground of its own, so only the difference across the call says
    // anything about it.
    const int before = count();
    call();
    return count() - before;
}

} // namespace

class BeachAndSnowTest : public ThemeTest {};

TEST_F(BeachAndSnowTest, FlatRunsOnTheBaseGroundAddNoShapeWhileRaisedOrDeepOnesDo)
{
    GameScene* scene = start(100);
    ASSERT_NE(scene, nullptr);
    // The cast checks that this level number builds the snow class and opens that class's own
    // members. The pointer is borrowed from the scene's level and must not be used once another
    // hunt has started.
    auto* snow = dynamic_cast<Catch_snow*>(scene->level.get());
    ASSERT_NE(snow, nullptr);
    // The zero expected below rests on this: without deep ground a run at height 0 adds no
    // polygon, while the same call on the deep beach level further down adds one.
    ASSERT_FALSE(snow->levelInfo->deepGround);
    const std::size_t stretches = snow->shipAvoidAreas.size();
    EXPECT_EQ(polygonsAddedBy(*snow, [&] { snow->addFlatGroundToPosition({3000.0f, 0.0f}, 400.0f); }), 0);
    EXPECT_EQ(snow->shipAvoidAreas.size(), stretches) << "no stretch at the base height";
    // The position is the run's left end and its top, the second argument its length: 3500 + 550
    // gives the right edge 4050 checked below.
    EXPECT_EQ(polygonsAddedBy(*snow, [&] { snow->addFlatGroundToPosition({3500.0f, 100.0f}, 550.0f); }), 1);
    ASSERT_EQ(snow->shipAvoidAreas.size(), stretches + 1);
    // A reference into the level's list, read only before the next run is added, since growing the
    // list may invalidate it.
    const auto& raised = snow->shipAvoidAreas.back();
    EXPECT_FLOAT_EQ(raised->leftX, 3500.0f);
    EXPECT_FLOAT_EQ(raised->rightX, 4050.0f);
    EXPECT_FLOAT_EQ(raised->leftHeight, 100.0f);
    EXPECT_NEAR(*groundTopAt(*snow, 3800.0f), 100.0f, 0.5f);
    // The strip sprite sits the level's sprite offset (5 in the snow) above the run's top.
    auto stripAt = [&](float x, float y) {
        // Exact comparison of floats works here because the coordinates looked for, such as 3500
        // and 105, are whole numbers a float holds exactly.
        for (engine::Node* child : snow->groundNode->getChildren())
            if (child->getPositionX() == x && child->getPositionY() == y)
                return true;
        return false;
    };
    EXPECT_FLOAT_EQ(snow->groundSpriteOffsetY, 5.0f);
    EXPECT_TRUE(stripAt(3500.0f, 105.0f));
    // Changed after the level was built, so the next strip lands at 100 + 12 = 112 only if the
    // call reads the field each time; a fixed 5 would put it at 105.
    snow->groundSpriteOffsetY = 12.0f;
    snow->addFlatGroundToPosition({5000.0f, 100.0f}, 200.0f);
    EXPECT_TRUE(stripAt(5000.0f, 112.0f)) << "the offset is the level's, not a copy";

    scene = start(30);
    ASSERT_NE(scene, nullptr);
    auto* beach = dynamic_cast<Catch_beach*>(scene->level.get());
    ASSERT_NE(beach, nullptr);
    ASSERT_TRUE(beach->levelInfo->deepGround) << "a level with cliff pits";
    EXPECT_EQ(polygonsAddedBy(*beach, [&] { beach->addFlatGroundToPosition({3000.0f, 0.0f}, 400.0f); }), 1);
    // The sum is the x probed, 550, where the surface is at 0. On the next line -450 is a height
    // instead, found at x 950.
    EXPECT_NEAR(*groundTopAt(*beach, -450.0f + 0.0f + 1000.0f), 0.0f, 0.5f) << "the runs carry the surface";
    EXPECT_NEAR(*groundTopAt(*beach, 950.0f), -450.0f, 0.5f) << "the pit between the cliffs reaches the deep base";
}

TEST_F(BeachAndSnowTest, TheGivenRegularLevelsRaiseAndLowerTheirGroundWhereTheirLayoutsSay)
{
    struct Probe {
        float x;
        float height;
    };
    // The last two fields are exact counts over the whole level. A cliffEdges of 0 also skips the
    // pit check at the end of the loop.
    struct Case {
        int level;
        std::vector<Probe> flats;
        int cliffEdges;
        int crawlingAreas;
    };
    // Points on flat runs clear of the elements placed on them.
    const Case cases[] = {
        {39, {{-2300, 0}, {-1100, 0}, {-300, 100}, {1000, 0}, {2200, 100}}, 0, 2},
        {98, {{-2500, 200}, {-1300, 100}, {-650, 0}, {600, 200}, {1200, 100}, {2300, 200}}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameScene* scene = start(c.level);
        ASSERT_NE(scene, nullptr);
        auto& level = catchLevel(scene);
        for (const Probe& probe : c.flats) {
            // The result may be empty where there is no ground, so it is tested before it is
            // dereferenced; the failure then names the x that had none.
            const auto top = groundTopAt(level, probe.x);
            ASSERT_TRUE(top) << probe.x;
            EXPECT_NEAR(*top, probe.height, 1.0f) << "at x " << probe.x;
        }
        // Entries of the list may be null, hence the test of the pointer before the type is read;
        // the hazard count below does the same.
        const auto edges = std::count_if(level.actionAreas.begin(), level.actionAreas.end(), [](const auto& area) {
            return area && area->areaType == LevelActionArea::kCliff;
        });
        EXPECT_EQ(edges, c.cliffEdges);
        const auto crawling = std::count_if(level.hazardAreas.begin(), level.hazardAreas.end(), [](const auto& area) {
            return area && area->randomAreaType == RandomAreaTypeCrawlingHazards;
        });
        EXPECT_EQ(crawling, c.crawlingAreas);
        // A loose bound: it only asks that x 0 lies clearly below the run of height 200 probed at
        // x 600, not how deep the pit goes.
        if (c.cliffEdges > 0) {
            EXPECT_LT(*groundTopAt(level, 0.0f), 150.0f) << "the pit between the cliffs";
        }
    }
}

TEST_F(BeachAndSnowTest, FlippedBlocksMirrorTheirSlopeAndStretch)
{
    GameScene* scene = start(100);
    ASSERT_NE(scene, nullptr);
    auto* snow = dynamic_cast<Catch_snow*>(scene->level.get());
    ASSERT_NE(snow, nullptr);
    // Flipped, the block is high on its left: 200 falling to the given height of 100. The two
    // probes, 20 and 180 to the right of the given x, must therefore fall as well.
    snow->addGroundBlockWithId(4, {3000.0f, 100.0f}, true);
    const auto& stretch = snow->shipAvoidAreas.back();
    EXPECT_FLOAT_EQ(stretch->leftHeight, 200.0f);
    EXPECT_FLOAT_EQ(stretch->rightHeight, 100.0f);
    EXPECT_GT(*groundTopAt(*snow, 3020.0f), *groundTopAt(*snow, 3180.0f)) << "falls to the right";
    snow->addGroundBlockWithId(4, {3400.0f, 100.0f}, false);
    EXPECT_LT(*groundTopAt(*snow, 3420.0f), *groundTopAt(*snow, 3580.0f)) << "rises to the right";

    // Block 2 at height 0 adds no polygon but still records one stretch, whose left and right ends
    // coincide. A count of stretches is thus no count of ground shapes.
    const std::size_t before = snow->shipAvoidAreas.size();
    EXPECT_EQ(polygonsAddedBy(*snow, [&] { snow->addGroundBlockWithId(2, {3800.0f, 0.0f}); }), 0);
    ASSERT_EQ(snow->shipAvoidAreas.size(), before + 1);
    EXPECT_FLOAT_EQ(snow->shipAvoidAreas.back()->rightX - snow->shipAvoidAreas.back()->leftX, 0.0f);
}

TEST_F(BeachAndSnowTest, RandomElementPicksKeepToTheirClasses)
{
    GameScene* scene = start(39);
    ASSERT_NE(scene, nullptr);
    auto* beach = dynamic_cast<Catch_beach*>(scene->level.get());
    ASSERT_NE(beach, nullptr);
    // Whole lists are compared, so a changed order or a repeated id fails as well as a missing
    // one.
    EXPECT_EQ(beach->smallElementIds, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(beach->largeElementIdsNoHouses, (std::vector<int32_t>{22, 23, 26}));
    EXPECT_EQ(beach->landmarkElementIdsNoHouses, (std::vector<int32_t>{29}));

    // In a zombie-wave hunt class 4 is always the big boat: its two flat stretches 190 and 200 above the
    // ground, 250 to the right of the given x.
    GameState::sharedState()->zombieWaveHunt = true;
    // Repeated because one matching pick could be luck. The elements pile up in the level, so the
    // index of the first new stretch is taken afresh on each pass; its left end is 5000 + 250 -
    // 210 = 5040.
    for (int i = 0; i < 10; ++i) {
        const std::size_t before = beach->shipAvoidAreas.size();
        beach->addGameElementWithType(4, {5000.0f, 0.0f}, 0.0f);
        ASSERT_EQ(beach->shipAvoidAreas.size(), before + 2);
        EXPECT_FLOAT_EQ(beach->shipAvoidAreas[before]->leftX, 5250.0f - 210.0f);
        EXPECT_FLOAT_EQ(beach->shipAvoidAreas[before]->leftHeight, 190.0f);
    }
    // The state is shared, not owned by this scene, so the flag is put back for whatever runs
    // next.
    GameState::sharedState()->zombieWaveHunt = false;
}

TEST_F(BeachAndSnowTest, TheLongBeachAndSnowLevelsRunFromMinusEightyEightHundredToTwelveThousand)
{
    for (int number : {229, 230}) {
        SCOPED_TRACE(number);
        GameScene* scene = start(number);
        ASSERT_NE(scene, nullptr);
        const Level& level = *scene->level;
        // Flat runs at 0 on the deep beach carry ground polygons from end to end.
        if (level.levelInfo->deepGround) {
            // Both probes lie 100 inside the ends, -8800 and 12000. The check is limited to deep
            // ground because elsewhere a run at height 0 adds no polygon of its own.
            EXPECT_NEAR(*groundTopAt(level, -8700.0f), 0.0f, 0.5f);
            EXPECT_NEAR(*groundTopAt(level, 11900.0f), 0.0f, 0.5f);
        }
        EXPECT_TRUE(DebugVariables::sharedVariables()->levelEndEnabled);
    }
}

TEST_F(BeachAndSnowTest, ALayoutsLevelEndSwitchHoldsForItsOwnHuntOnly)
{
    auto variables = DebugVariables::sharedVariables();
    // The order matters: the checks after the loop read the switches as level 195 left them, and
    // starting another level after it would put them back to their defaults.
    for (int number : {208, 195}) {
        SCOPED_TRACE(number);
        GameScene* scene = start(number);
        ASSERT_NE(scene, nullptr);
        EXPECT_FALSE(variables->levelEndEnabled);
    }
    EXPECT_TRUE(variables->hazardTest) << "level 195 asks for the most hazards";
    EXPECT_EQ(GameData::sharedData()->numberOfHazardsOnLevel(), 10);
    // The next hunt starts from the defaults.
    GameScene* scene = start(39);
    // Nothing here resets the switches by hand; starting level 39 alone must bring both back.
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(variables->levelEndEnabled);
    EXPECT_FALSE(variables->hazardTest);
}

TEST_F(BeachAndSnowTest, TheSnowmanLevelStandsItsSnowmanOnTheRaisedRun)
{
    GameScene* scene = start(203);
    ASSERT_NE(scene, nullptr);
    auto& level = catchLevel(scene);
    // Borrowed pointers: the level's list keeps the objects, and they are used only while this
    // scene is the current one.
    std::vector<BreakableSpawnObject*> snowmen;
    for (const auto& object : level.breakableSpawnObjects)
        if (object && object->spawnPositionType == 5709)
            snowmen.push_back(object.get());
    ASSERT_EQ(snowmen.size(), 1u);
    const BreakableSpawnObject& snowman = *snowmen.front();
    EXPECT_EQ(snowman.getParent(), level.objectLayer.get());
    EXPECT_LT(snowman.getScaleX(), 0.0f) << "placed mirrored";
    ASSERT_NE(snowman.body, nullptr);
    // Box2D's coordinates times 32 give the level's own units, so x 120 is 3.75 in the physics
    // world and height 100 is 3.125.
    EXPECT_NEAR(snowman.body->GetPosition().x * 32.0f, 120.0f, 0.5f);
    EXPECT_NEAR(snowman.body->GetPosition().y * 32.0f, 100.0f, 0.5f);
    EXPECT_NE(snowman.body->GetFixtureList(), nullptr) << "harpoons and actors meet its outline";
    EXPECT_FALSE(snowman.broken);
    EXPECT_FALSE(DebugVariables::sharedVariables()->levelEndEnabled);
}

TEST_F(BeachAndSnowTest, TheFrameLoopStartsNoEndSequenceWhileTheLayoutHoldsTheLevelEndOff)
{
    // Keep playing: the end sequence is marked as started but takes the hunt nowhere.
    auto variables = DebugVariables::sharedVariables();
    variables->keepPlayingAfterLevelEnd = true;
    // Level 39 is the control: it shows that 420 frames are enough for the end sequence to start,
    // which gives the missing start on level 208 its meaning.
    for (const auto& [number, ends] : {std::pair{39, true}, std::pair{208, false}}) {
        SCOPED_TRACE(number);
        GameScene* scene = start(number);
        ASSERT_NE(scene, nullptr);
        // Every zombie of the hunt accounted for.
        scene->level->totalZombieCount = 1;
        scene->level->caughtZombieCount = 1;
        runFrames(420);
        EXPECT_EQ(scene->endSequenceStarted, ends);
    }
    // These variables outlive the scene, so the switch is cleared again after the last hunt.
    variables->keepPlayingAfterLevelEnd = false;
}

TEST_F(BeachAndSnowTest, TestSwitchesMakeOneFlatGroundAcrossTheLevel)
{
    auto variables = DebugVariables::sharedVariables();
    // Pointers to the two switches let one body test both, one at a time; comparing the address
    // further down tells which is on.
    for (bool* testSwitch : {&variables->swampTestLevel, &variables->testLevelBounds}) {
        *testSwitch = true;
        // The switch is already on at this point because the level is laid out during start, and
        // it stays on for all three levels.
        for (int number : {39, 229, 104}) {
            SCOPED_TRACE(number);
            GameScene* scene = start(number);
            ASSERT_NE(scene, nullptr);
            auto& level = catchLevel(scene);
            EXPECT_TRUE(level.decorationAreas.empty() && level.hazardAreas.empty());
            // Samples every 400 from 10 inside the left border. With borders at -1000 and 1000
            // that is x -990, -590, -190, 210 and 610.
            for (float x = level.leftBorder + 10.0f; x < level.rightBorder; x += 400.0f)
                EXPECT_NEAR(*groundTopAt(level, x), 0.0f, 0.5f);
            if (testSwitch == &variables->testLevelBounds) {
                EXPECT_FLOAT_EQ(level.leftBorder, -1000.0f);
                EXPECT_FLOAT_EQ(level.rightBorder, 1000.0f);
            }
        }
        *testSwitch = false;
    }
}

TEST_F(BeachAndSnowTest, AGustPushesWhatLiesInItsBandTowardItsSideOnlyWhileItBlows)
{
    GameScene* scene = start(100);
    ASSERT_NE(scene, nullptr);
    auto* snow = dynamic_cast<Catch_snow*>(scene->level.get());
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->snowflakes.size(), 22u) << "21 at the start and the first of the snowfall";
    // Without this the loop over the wind items below would pass on an empty list and prove
    // nothing.
    ASSERT_FALSE(snow->windItems.empty());

    // Calm: nothing is pushed.
    snow->framesToNextGust = 1e9f;
    runFrames(30);
    for (const auto& flake : snow->snowflakes)
        EXPECT_FALSE(flake->hasWind);
    for (const auto& item : snow->windItems)
        EXPECT_EQ(item->swaysStarted, 0);

    // A gust blowing right: a flake in its band is pushed right, one behind it is not.
    snow->framesToNextGust = 0.0f;
    runFrames(1);
    ASSERT_TRUE(snow->windGustActive);
    // The gust has just started with values of its own; they are overwritten so that the band's
    // place is known. The second flake, at x -1000, is 800 behind the front at -200, twice the
    // band's width.
    snow->gustBlowsRight = true;
    snow->gustStrength = 1.0f;
    snow->gustWidth = 400.0f;
    snow->gustFrontX = -200.0f;
    auto inBand = FrontGraphicsHolder::sharedHolder()->addSnowFlakeToPosition({0.0f, 500.0f});
    auto behind = FrontGraphicsHolder::sharedHolder()->addSnowFlakeToPosition({-1000.0f, 500.0f});
    ASSERT_TRUE(inBand && behind);
    for (const auto& flake : {inBand, behind})
        snow->snowflakes.push_back(flake);
    runFrames(15);
    EXPECT_TRUE(inBand->hasWind);
    EXPECT_TRUE(inBand->windToRight);
    EXPECT_FALSE(behind->hasWind);

    // Once the band has left the level the calm counts down again and nothing more is pushed.
    while (snow->windGustActive)
        runFrames(1);
    // Starting a gust also draws the wait for the next one, so the countdown is pushed far out
    // again to keep a second gust from falling into the 60 frames below.
    snow->framesToNextGust = 1e9f;
    // Cleared by hand, so that finding it set after the 60 frames could only mean a new push.
    inBand->hasWind = false;
    runFrames(60);
    EXPECT_FALSE(inBand->hasWind);
    EXPECT_FALSE(behind->hasWind);
    EXPECT_FALSE(snow->windGustActive);

    // Finished flakes leave the list and the front holder at the next pruning; a flake still falling stays.
    inBand->particleStopped();
    // Stopping a flake does not take it off the list at once; that happens while frames run, so
    // the loop below still accepts finished flakes that wait for their removal.
    runFrames(31);
    EXPECT_EQ(std::count(snow->snowflakes.begin(), snow->snowflakes.end(), inBand), 0);
    EXPECT_EQ(inBand->getParent(), nullptr);
    for (const auto& flake : snow->snowflakes)
        EXPECT_TRUE(flake->isFinished || flake->getParent() != nullptr);
}

TEST_F(BeachAndSnowTest, GustsStartInsideTheBordersAndFourInFiveBlowRight)
{
    GameScene* scene = start(100);
    ASSERT_NE(scene, nullptr);
    auto* snow = dynamic_cast<Catch_snow*>(scene->level.get());
    ASSERT_NE(snow, nullptr);
    EXPECT_GE(snow->framesToNextGust, 59.0f);
    EXPECT_LE(snow->framesToNextGust, 399.0f);
    snow->startRandomWindGust();
    EXPECT_TRUE(snow->windGustActive);
    EXPECT_FLOAT_EQ(snow->gustFrontX, snow->gustBlowsRight ? snow->leftBorder : snow->rightBorder)
        << "the first gust's band starts on a border";
    int right = 0;
    for (int i = 0; i < 400; ++i) {
        // Back to calm before each draw, so that every pass starts a gust of its own instead of
        // meeting one still blowing.
        snow->windGustActive = false;
        snow->startRandomWindGust();
        right += snow->gustBlowsRight ? 1 : 0;
        EXPECT_GE(snow->framesToNextGust, 300.0f);
        EXPECT_LE(snow->framesToNextGust, 600.0f);
    }
    // With 400 draws at 0.8 about 320 blow right, with a standard deviation of 8 draws or 0.02.
    // The tolerance of 0.07 is three and a half of those and accepts 292 to 348.
    EXPECT_NEAR(right / 400.0, 0.8, 0.07);
}
