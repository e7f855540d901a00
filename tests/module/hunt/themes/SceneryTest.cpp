// The theme backgrounds and catalogues as built: tile counts by level width, neighbours that never repeat a
// picture, the drifting fog and clouds, the decoration fit, and the elements' mirrored extras.

#include "engine/render/SpriteFrame.h"
#include "module/hunt/gear/AreaForShipToAvoid.h"
#include "module/hunt/level/ActionAreaBush.h"
#include "module/hunt/level/LevelItemBush.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/themes/Catch_beach.h"
#include "module/hunt/themes/Catch_christmas.h"
#include "module/hunt/themes/Catch_snow.h"
#include "module/hunt/themes/Catch_swamp.h"
#include "module/util/QVAllocator.h"
#include "tests/module/hunt/themes/ThemeFixture.h"

#include <cmath>
#include <string>

namespace {

// A null layer gives an empty list. Children that are not sprites are skipped, and a sprite
// without a frame is kept as an empty string, so it still takes its place between its neighbours.
std::vector<std::string> frameNames(const engine::Node* layer)
{
    std::vector<std::string> names;
    if (!layer)
        return names;
    for (const engine::Node* child : layer->getChildren())
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child))
            names.push_back(sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : std::string());
    return names;
}

// Compares each name with the one before it only, so a, b, a passes and a, a fails. A list of no
// names or one name passes, and two frameless sprites in a row count as a repeat.
bool neighboursDiffer(const std::vector<std::string>& names)
{
    for (std::size_t i = 1; i < names.size(); ++i)
        if (names[i] == names[i - 1])
            return false;
    return true;
}

} // namespace

// The fixture seeds lrand48 once per test, not once per start, so in a test that starts several
// levels the order of the starts is part of what the layouts draw.
class SceneryTest : public ThemeTest {};

TEST_F(SceneryTest, ForestBackgroundsCountTheirTilesByTheLevelWidth)
{
    for (int number : {8, 234}) {
        SCOPED_TRACE(number);
        GameScene* scene = start(number);
        ASSERT_NE(scene, nullptr);
        // Both levels are read through their common forest class, which holds all the layers
        // counted here.
        auto* level = dynamic_cast<ForestLevel*>(scene->level.get());
        ASSERT_NE(level, nullptr);
        const float w = level->rightBorder - level->leftBorder;
        // A part tile at the end counts as a whole one. A level 1300 points wide would take 3
        // ground and 3 detail tiles of 600 and 7 grass tiles of 200; its hills would have
        // ceil(1500 / 1024) = 2 tiles and the strip, 3 children in all.
        EXPECT_EQ(level->groundPatternLayer->getChildrenCount(), static_cast<std::size_t>(std::ceil(w / 600.0f)));
        EXPECT_EQ(level->detailLayer->getChildrenCount(), static_cast<std::size_t>(std::ceil(w / 600.0f)));
        EXPECT_EQ(level->grassLayer->getChildrenCount(), static_cast<std::size_t>(std::ceil(w / 200.0f)));
        // The hills and the solid ground strip under them.
        EXPECT_EQ(level->hillsLayer->getChildrenCount(), static_cast<std::size_t>(std::ceil((w + 200.0f) / 1024.0f)) + 1);
        // One tile more than the width needs: 1300 points would give 3 + 1 = 4. The spare is as
        // wide as the 512 points the fog drifts before it wraps.
        EXPECT_EQ(level->fogLayer->getChildrenCount(), static_cast<std::size_t>(std::ceil(w / 512.0f)) + 1);
        EXPECT_TRUE(neighboursDiffer(frameNames(level->grassLayer.get())));
        EXPECT_TRUE(neighboursDiffer(frameNames(level->detailLayer.get())));
        if (number == 8) {
            EXPECT_TRUE(neighboursDiffer(frameNames(level->farLayer.get()))) << "trees";
        }
        EXPECT_FALSE(level->arrowLayer->isVisible()) << "the painted arrow is level 205's";
    }
}

TEST_F(SceneryTest, TheFogAndTheCloudsDriftAndWrapUnlessFrozen)
{
    GameScene* scene = start(8);
    ASSERT_NE(scene, nullptr);
    auto* swamp = dynamic_cast<Catch_swamp*>(scene->level.get());
    ASSERT_NE(swamp, nullptr);
    // Starts just short of the wrap so that a single update crosses it: -511.8 - 0.5 = -512.3, and
    // adding 512 leaves -0.3. The remainder is kept, where a reset to 0 would make the fog jerk.
    swamp->fogOffset = -511.8f;
    swamp->updateLayerPositionsWithRatio({0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_NEAR(swamp->fogOffset, -512.3f + 512.0f, 1e-3f) << "past -512 it jumps back by a tile";
    DebugVariables::sharedVariables()->fogFrozen = true;
    const float frozen = swamp->fogOffset;
    // The second argument is the camera offset: 50 to the right puts the sky at -50. Freezing
    // holds the fog offset alone, and the other layers still follow the camera.
    swamp->updateLayerPositionsWithRatio({0.3f, 0.1f}, {50.0f, 0.0f});
    EXPECT_FLOAT_EQ(swamp->fogOffset, frozen);
    EXPECT_FLOAT_EQ(swamp->skyLayer->getPositionX(), -50.0f) << "the flat sky follows the camera";
    DebugVariables::sharedVariables()->fogFrozen = false;

    // Starting another level replaces the running hunt, so the swamp pointer must not be used from
    // here on.
    scene = start(39);
    ASSERT_NE(scene, nullptr);
    auto* beach = dynamic_cast<Catch_beach*>(scene->level.get());
    ASSERT_NE(beach, nullptr);
    // The start has already run a frame, which may have moved the clouds, so the drift is measured
    // from a set zero. A hundred updates of 0.15 make -15, with a tolerance for the rounding that
    // adds up.
    beach->cloudOffset = 0.0f;
    for (int i = 0; i < 100; ++i)
        beach->updateLayerPositionsWithRatio({0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_NEAR(beach->cloudOffset, -15.0f, 0.01f);
}

TEST_F(SceneryTest, TheWalkTutorialShowsThePaintedArrowAndSpacesItsTrees)
{
    GameScene* scene = start(205);
    ASSERT_NE(scene, nullptr);
    auto* level = dynamic_cast<Catch_swamp*>(scene->level.get());
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->arrowLayer->isVisible());
    ASSERT_EQ(level->arrowLayer->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(level->arrowLayer->getChildren().front()->getPositionX(), level->leftBorder + 300.0f);
    const auto& trees = level->farLayer->getChildren();
    for (std::size_t i = 1; i < trees.size(); ++i) {
        // The gap is signed, so this also requires the trees to be children in order from left to
        // right.
        const float gap = trees[i]->getPositionX() - trees[i - 1]->getPositionX();
        EXPECT_GE(gap, 300.0f);
        EXPECT_LT(gap, 400.0f);
    }
}

TEST_F(SceneryTest, ADecorationTakesTheFirstShuffledPictureThatFits)
{
    GameScene* scene = start(8);
    ASSERT_NE(scene, nullptr);
    auto* level = dynamic_cast<Catch_swamp*>(scene->level.get());
    ASSERT_NE(level, nullptr);
    // The pictures are shuffled for each call, so one right answer could be luck; twenty calls
    // show that the width decides.
    for (int i = 0; i < 20; ++i) {
        const auto narrow = level->randomDecorationItemWithAreaPosition({0.0f, 0.0f}, 150.0f);
        ASSERT_TRUE(narrow);
        EXPECT_EQ(narrow->getSpriteFrame()->getName(), "swamp_ground_decorations_4.png");
        EXPECT_GE(narrow->getPositionX(), 0.0f);
        EXPECT_LE(narrow->getPositionX(), 50.0f);
    }
    // When no picture fits the width, the result is empty, and a caller has to check for that.
    EXPECT_FALSE(level->randomDecorationItemWithAreaPosition({0.0f, 0.0f}, 90.0f));
}

TEST_F(SceneryTest, ElementsHangTheirItemsOnTheMirroredSideAndKeepTheirStretches)
{
    GameScene* scene = start(8);
    ASSERT_NE(scene, nullptr);
    auto* level = dynamic_cast<Catch_swamp*>(scene->level.get());
    ASSERT_NE(level, nullptr);
    // Searches from the back of the object layer, so it finds the scenery item added last, or null
    // when there is none. It has to be called again after each element is added.
    auto lastScenery = [&]() -> const SceneryItem* {
        for (auto it = level->objectLayer->getChildren().rbegin(); it != level->objectLayer->getChildren().rend(); ++it)
            if (const auto* item = dynamic_cast<const SceneryItem*>(*it))
                return item;
        return nullptr;
    };
    // A stump's branch pivots 12 points right of its centre, or left when flipped; picture distance 4.
    level->addGameElementWithId(7, {3000.0f, 0.0f}, false);
    const SceneryItem* branch = lastScenery();
    ASSERT_NE(branch, nullptr);
    // Box2D positions are in metres at 32 points each. The branch's centre is at 3046 for both
    // directions: 3046 + 12 = 3058 here and 3046 - 12 = 3034 when flipped.
    EXPECT_NEAR(branch->body->GetPosition().x * 32.0f, 3058.0f, 0.01f);
    level->addGameElementWithId(7, {3000.0f, 0.0f}, true);
    branch = lastScenery();
    ASSERT_NE(branch, nullptr);
    EXPECT_NEAR(branch->body->GetPosition().x * 32.0f, 3034.0f, 0.01f);

    // A hill keeps the ship out of a 650-point tent 150 high.
    const std::size_t before = level->shipAvoidAreas.size();
    level->addGameElementWithId(26, {4000.0f, 0.0f}, true);
    // The tent is two areas that meet at its ridge. The count taken before is also the index of
    // the first new one, whose right edge is the ridge, 150 high; together they span 3900 to 4550.
    ASSERT_EQ(level->shipAvoidAreas.size(), before + 2);
    EXPECT_FLOAT_EQ(level->shipAvoidAreas[before]->leftX, 3900.0f);
    EXPECT_FLOAT_EQ(level->shipAvoidAreas[before + 1]->rightX, 4550.0f);
    EXPECT_FLOAT_EQ(level->shipAvoidAreas[before]->rightHeight, 150.0f);

    // Unknown ids build no ground and nothing else.
    const int polygons = polygonCount(*level);
    level->addGameElementWithId(9, {5000.0f, 0.0f});
    EXPECT_EQ(polygonCount(*level), polygons);

    scene = start(100);
    ASSERT_NE(scene, nullptr);
    auto* snow = dynamic_cast<Catch_snow*>(scene->level.get());
    ASSERT_NE(snow, nullptr);
    const std::size_t snowBefore = snow->shipAvoidAreas.size();
    snow->addGameElementWithId(24, {3000.0f, 0.0f}, true);
    ASSERT_EQ(snow->shipAvoidAreas.size(), snowBefore + 2);
    // The ridge is at 3075 and the slopes are uneven: 180 points to the left, down to 2895, and
    // 300 to the right, up to 3375.
    EXPECT_FLOAT_EQ(snow->shipAvoidAreas[snowBefore]->leftX, 3075.0f - 180.0f) << "centred on x + 75, flip or not";
    EXPECT_FLOAT_EQ(snow->shipAvoidAreas[snowBefore + 1]->rightX, 3075.0f + 300.0f);
}

TEST_F(SceneryTest, ADebugLayerFollowsTheTuningOffsetAndNoLayerMeansNoChange)
{
    auto variables = DebugVariables::sharedVariables();
    // The variables are shared between tests, so the offset found here is put back at the end.
    const engine::Vec2 kept = variables->debugLayerOffset;
    variables->debugLayerOffset = {40.0f, -25.0f};
    for (int number : {3, 234, 39, 100}) {
        SCOPED_TRACE(number);
        GameScene* scene = start(number);
        ASSERT_NE(scene, nullptr);
        Level& level = *scene->level;
        // Points at the level's own member, not at the node in it: the member is still empty, and
        // the layer assigned further down has to land in the level itself.
        std::shared_ptr<engine::Node>* debugLayer = nullptr;
        if (auto* forest = dynamic_cast<ForestLevel*>(&level))
            debugLayer = &forest->debugLayer;
        else if (auto* beach = dynamic_cast<Catch_beach*>(&level))
            debugLayer = &beach->debugLayer;
        else if (auto* snow = dynamic_cast<Catch_snow*>(&level))
            debugLayer = &snow->debugLayer;
        ASSERT_NE(debugLayer, nullptr);
        EXPECT_FALSE(*debugLayer) << "no builder makes one";
        // With no layer the update must do nothing, so the child count shows that it did not make
        // one either.
        const std::size_t children = level.getChildren().size();
        level.updateDebugVariables();
        EXPECT_EQ(level.getChildren().size(), children);

        *debugLayer = qv_adopt(engine::Node::create());
        // The new node is never added as a child; the update reaches it through the member alone.
        level.updateDebugVariables();
        EXPECT_FLOAT_EQ((*debugLayer)->getPositionX(), 40.0f);
        EXPECT_FLOAT_EQ((*debugLayer)->getPositionY(), -25.0f);
    }
    variables->debugLayerOffset = kept;
}

TEST_F(SceneryTest, WallBushesSwingWhenSomethingPassesTheirHidingAreas)
{
    for (int number : {3, 238, 39, 100}) {
        SCOPED_TRACE(number);
        GameScene* scene = start(number);
        ASSERT_NE(scene, nullptr);
        // Declared inside the loop, so these shared bushes are let go before the next start
        // replaces the hunt.
        std::vector<std::shared_ptr<LevelItemBush>> bushes;
        for (const auto& area : scene->level->actionAreas)
            if (auto* bushArea = dynamic_cast<ActionAreaBush*>(area.get()))
                bushes.push_back(bushArea->bush);
        ASSERT_EQ(bushes.size(), 4u) << "two at each end";
        for (const auto& bush : bushes) {
            ASSERT_NE(bush, nullptr);
            ASSERT_NE(bush->frontBush, nullptr);
            EXPECT_NE(bush->frontBush->getParent(), nullptr) << "drawn in front of the actors";
            EXPECT_EQ(bush->getParent(), scene->level.get());
        }
        // The swing is started directly, with no actor walking through the area. The skew is read
        // only after a few frames have run, and the last bush in the list, left alone, serves as
        // the comparison.
        bushes.front()->swingWithSpeed(10);
        runFrames(3);
        EXPECT_NE(bushes.front()->frontBush->getSkewX(), 0.0f);
        EXPECT_EQ(bushes.back()->frontBush->getSkewX(), 0.0f) << "only the bush that was passed";
    }
}
