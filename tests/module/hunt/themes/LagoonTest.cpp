// The lagoon in a real hunt: water areas cut by the water borders, splashes of every kind at the water line,
// docks and their stairs, and layout documents read through the real reader, malformed ones included.

#include "module/hunt/actors/Player.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/themes/Catch_lagoon.h"
#include "module/hunt/themes/LayoutDocument.h"
#include "module/util/DataNode.h"
#include "tests/module/hunt/themes/ThemeFixture.h"
#include "tests/support/LogCapture.h"

#include "module/hunt/level/WaterArea.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

std::string readAsset(const std::string& name)
{
    std::ifstream in(std::string(ZH_SOURCE_DIR) + "/assets/layouts/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<DataNode> border(float x, bool flipped)
{
    auto marker = DataNode::create();
    marker->setPoint(0, {x, 500.0f});
    marker->setFlag(flipped);
    return marker;
}

} // namespace

class LagoonTest : public ThemeTest {
protected:
    Catch_lagoon& lagoon(int number)
    {
        scene = start(number);
        EXPECT_NE(scene, nullptr);
        auto* level = dynamic_cast<Catch_lagoon*>(scene->level.get());
        EXPECT_NE(level, nullptr);
        return *level;
    }
    /// Applies the document's text and answers how many ground polygons it added.
    int apply(Catch_lagoon& level, const std::string& text)
    {
        std::string error;
        json11::Json document = layout_document::parse(text, error);
        const int before = polygonCount(level);
        level.createLevelObjectsWithJsonData(document);
        return polygonCount(level) - before;
    }
    GameScene* scene = nullptr;
};

TEST_F(LagoonTest, WaterBordersCutTheSurfaceIntoAreas)
{
    Catch_lagoon& level = lagoon(71);
    // Level 71's borders: one opens the water at -2450, one closes it at -50, one opens it again at 1150; their
    // markers lie 100 points into the blocks.
    ASSERT_EQ(level.waterAreas.size(), 2u);
    EXPECT_FLOAT_EQ(level.waterAreas[0]->x, -2350.0f);
    EXPECT_FLOAT_EQ(level.waterAreas[0]->width, 2400.0f);
    EXPECT_FLOAT_EQ(level.waterAreas[1]->x, 1250.0f);
    EXPECT_FLOAT_EQ(level.waterAreas[1]->x + level.waterAreas[1]->width, level.rightBorder + 50.0f);

    struct Case {
        std::vector<std::pair<float, bool>> markers;
        std::vector<std::pair<float, float>> areas;
    };
    const float left = level.leftBorder;
    const float right = level.rightBorder;
    const Case cases[] = {
        {{{200.0f, true}, {1000.0f, false}}, {{200.0f, 1000.0f}}},
        {{{500.0f, false}}, {{left - 50.0f, 500.0f}}},
        {{{500.0f, true}}, {{500.0f, right + 50.0f}}},
        {{{-800.0f, false}, {0.0f, true}, {900.0f, false}, {1500.0f, true}},
         {{left - 50.0f, -800.0f}, {0.0f, 900.0f}, {1500.0f, right + 50.0f}}},
        {{}, {{left, right}}},
    };
    for (const Case& c : cases) {
        level.waterBorders.clear();
        level.waterAreas.clear();
        for (const auto& [x, flipped] : c.markers)
            level.waterBorders.push_back(border(x, flipped));
        level.addWaterAreasToLevel();
        ASSERT_EQ(level.waterAreas.size(), c.areas.size());
        for (std::size_t i = 0; i < c.areas.size(); ++i) {
            EXPECT_FLOAT_EQ(level.waterAreas[i]->x, c.areas[i].first);
            EXPECT_FLOAT_EQ(level.waterAreas[i]->x + level.waterAreas[i]->width, c.areas[i].second);
        }
    }
}

TEST_F(LagoonTest, EverySplashKindPushesTheSurfaceAtTheWaterLine)
{
    Catch_lagoon& level = lagoon(72);
    ASSERT_EQ(level.waterAreas.size(), 1u);
    auto& water = *level.waterAreas.front();
    const float waterLine = level.waterLevel;
    EXPECT_FLOAT_EQ(waterLine, 560.0f);
    struct Case {
        WaterSplashTypes kind;
        b2Vec2 velocity;
        float push;
    };
    // The push is the velocity's height times 1.5 (2.25 when rising) times the kind's factor, within its maximum.
    const Case cases[] = {
        {WaterSplashTypeActor, {0.0f, -20.0f}, -25.0f},  {WaterSplashTypeActor, {0.0f, 4.0f}, 9.0f},
        {WaterSplashTypeBait, {0.0f, -20.0f}, -15.0f},   {WaterSplashTypeItem, {0.0f, -20.0f}, -6.0f},
        {WaterSplashTypeItem, {0.0f, -60.0f}, -12.0f},   {WaterSplashTypeTrap, {0.0f, -30.0f}, -25.0f},
        {WaterSplashTypeHarpoon, {0.0f, -20.0f}, -12.0f}, {WaterSplashTypeHarpoon, {0.0f, -40.0f}, -15.0f},
        {WaterSplashTypeBullet, {0.0f, -20.0f}, -6.0f},   {static_cast<WaterSplashTypes>(9), {0.0f, -10.0f}, -15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        water.pushes.clear();
        const std::size_t rings = level.groundNode->getChildrenCount();
        level.makeWaterSplashToPosition(c.kind, {0.0f, waterLine}, c.velocity, false);
        ASSERT_EQ(water.pushes.size(), 3u);
        EXPECT_FLOAT_EQ(water.pushes[0].x, -20.0f);
        EXPECT_FLOAT_EQ(water.pushes[1].x, 0.0f);
        EXPECT_NEAR(water.pushes[1].y, 0.4f * c.push, 1e-4f);
        EXPECT_NEAR(water.pushes[2].y, 0.33f * c.push, 1e-4f);
        EXPECT_EQ(level.groundNode->getChildrenCount(), rings + 1) << "the upper ring";
    }

    // Too slow, or too far from any water: nothing at all.
    water.pushes.clear();
    level.makeWaterSplashToPosition(WaterSplashTypeActor, {0.0f, waterLine}, {3.0f, 1.0f}, false);
    level.makeWaterSplashToPosition(WaterSplashTypeActor, {water.x - 60.0f, waterLine}, {0.0f, -20.0f}, false);
    EXPECT_TRUE(water.pushes.empty());
    // Just inside the left end the splash moves 50 points in (37.5 for the small kinds).
    level.makeWaterSplashToPosition(WaterSplashTypeActor, {water.x + 5.0f, waterLine}, {0.0f, -20.0f}, true);
    ASSERT_EQ(water.pushes.size(), 3u);
    EXPECT_FLOAT_EQ(water.pushes[1].x, water.x + 50.0f);
    water.pushes.clear();
    level.makeWaterSplashToPosition(WaterSplashTypeItem, {water.x + 5.0f, waterLine}, {0.0f, -20.0f}, true);
    ASSERT_EQ(water.pushes.size(), 3u);
    EXPECT_FLOAT_EQ(water.pushes[1].x, water.x + 37.5f);
}

TEST_F(LagoonTest, DocksAreBuiltFromPiecesWithStairsAtBothEnds)
{
    Catch_lagoon& level = lagoon(72);
    struct Case {
        float width;
        int pieces;
    };
    // One fixture per dock piece and per stairs.
    for (const Case c : {Case{200.0f, 1}, Case{600.0f, 3}, Case{100.0f, 1}, Case{80.0f, 0}}) {
        SCOPED_TRACE(c.width);
        level.docks = {DockInfo::createWithStartPosition({1000.0f + c.width, 600.0f}, {1000.0f, 600.0f})};
        EXPECT_FLOAT_EQ(level.docks.front()->dockStart.x, 1000.0f);
        const int before = polygonCount(level);
        level.addDocksToLevel();
        EXPECT_EQ(polygonCount(level) - before, c.pieces + 2);
    }
    // A dock piece over a dock raises a chair; elsewhere it stands on the floor.
    level.docks = {DockInfo::createWithStartPosition({-200.0f, 600.0f}, {200.0f, 600.0f})};
    EXPECT_TRUE(level.hasDockInPositionX(-200.0f));
    EXPECT_TRUE(level.hasDockInPositionX(200.0f));
    EXPECT_FALSE(level.hasDockInPositionX(201.0f));
}

TEST_F(LagoonTest, WaterBorderBlockLeavesItsMarkerLandingAreaAndStretch)
{
    Catch_lagoon& level = lagoon(72);
    level.waterBorders.clear();
    const std::size_t landings = level.roofLandingAreas.size();
    level.addGroundBlockWithId(19, {0.0f, 0.0f}, false);
    level.addGroundBlockWithId(19, {1000.0f, 0.0f}, true);
    ASSERT_EQ(level.waterBorders.size(), 2u);
    EXPECT_FLOAT_EQ(level.waterBorders[0]->point(0).x, 100.0f);
    EXPECT_FALSE(level.waterBorders[0]->flag());
    EXPECT_FLOAT_EQ(level.waterBorders[1]->point(0).x, 1100.0f);
    EXPECT_TRUE(level.waterBorders[1]->flag());
    ASSERT_EQ(level.roofLandingAreas.size(), landings + 2);
    EXPECT_FLOAT_EQ(level.roofLandingAreas[landings]->areaPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(level.roofLandingAreas[landings]->areaPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(level.roofLandingAreas[landings + 1]->areaPosition().x, 1150.0f);
    // Ids outside the catalogue build nothing.
    const int before = polygonCount(level);
    level.addGroundBlockWithId(20, {0.0f, 0.0f}, false);
    level.addGroundBlockWithId(-1, {0.0f, 0.0f}, false);
    EXPECT_EQ(polygonCount(level), before);
}

TEST_F(LagoonTest, TheTwoLayoutDocumentsBuildALevelThroughTheReader)
{
    for (const char* name : {"lagoon_cove.json", "lagoon_reef.json"}) {
        SCOPED_TRACE(name);
        Catch_lagoon& level = lagoon(72);
        const std::string text = readAsset(name);
        ASSERT_FALSE(text.empty());
        level.waterBorders.clear();
        level.docks.clear();
        const std::size_t hazards = level.hazardAreas.size();
        const int polygons = apply(level, text);
        EXPECT_GT(polygons, 8);
        EXPECT_GE(level.hazardAreas.size(), hazards + 2) << "each hazard area is a jellyfish and a shark area";
        // Ground under the document's whole width after it is read.
        for (float x = -3400.0f; x <= 3500.0f; x += 50.0f)
            EXPECT_TRUE(groundTopAt(level, x)) << x;
        // The reader leaves water and docks to its caller.
        if (std::string(name) == "lagoon_cove.json") {
            EXPECT_EQ(level.waterBorders.size(), 2u);
            level.waterAreas.clear();
            level.addWaterAreasToLevel();
            ASSERT_EQ(level.waterAreas.size(), 1u);
            EXPECT_FLOAT_EQ(level.waterAreas.front()->x, -1900.0f);
            EXPECT_FLOAT_EQ(level.waterAreas.front()->width, 3700.0f);
        }
        for (int step = 0; step < 600; ++step)
            level.world->Step(1.0f / 60.0f, 8, 3);
        std::string where;
        EXPECT_TRUE(bodiesInsideTheWorld(level, &where)) << where;
    }
}

TEST_F(LagoonTest, MalformedDocumentsAreSkippedWhereTheyAreMalformed)
{
    Catch_lagoon& level = lagoon(72);
    // Not an array: nothing at all.
    for (const char* text : {R"({"type": "addFlatGroundToPosition", "position": {"x": 0, "y": 100}, "length": 500})",
                             "12", "null", "\"addFlatGroundToPosition\"", "[", ""})
        EXPECT_EQ(apply(level, text), 0) << text;
    // Unknown types, elements without a type or not objects are skipped; the good command still builds.
    EXPECT_EQ(apply(level, R"([{"type": "addGameElementWithId", "elementId": 7, "position": {"x": 0, "y": 0}},
                               {"position": {"x": 0, "y": 100}, "length": 500}, 7, null, [1, 2],
                               {"type": 5}, {"type": "addflatgroundtoposition", "length": 500},
                               {"type": "addFlatGroundToPosition", "position": {"x": 0, "y": 100}, "length": 500}])"),
              1);

    // Flags read the way the format says: the facing flag is a number, a JSON true reads as 0.
    const std::size_t areas = level.actionAreas.size();
    apply(level, R"([{"type": "addRoofJumpAreaToPosition", "position": {"x": 10, "y": 20}, "width": 300, "areaFacingRight": true},
                     {"type": "addRoofJumpAreaToPosition", "position": {"x": 10, "y": 20}, "width": 300, "areaFacingRight": 1},
                     {"type": "addRoofLandingAreaToPosition", "position": "here", "width": "wide", "canAlwaysLandHere": 2},
                     {"type": "addRoofJumpAreaToPosition", "position": {"x": 10, "y": 20}, "width": 300, "areaFacingRight": 1e-300},
                     {"type": "addRoofLandingAreaToPosition", "position": {"x": 10, "y": 20}, "width": 300, "canAlwaysLandHere": -1e-60}])");
    ASSERT_EQ(level.actionAreas.size(), areas + 5);
    auto roof = [&](std::size_t i) { return std::dynamic_pointer_cast<ActionAreaRoofArea>(level.actionAreas[areas + i]); };
    ASSERT_TRUE(roof(0) && roof(1) && roof(2));
    EXPECT_FALSE(roof(0)->facingRight);
    EXPECT_TRUE(roof(1)->facingRight);
    EXPECT_FLOAT_EQ(roof(1)->actionRect.origin.x, 10.0f);
    EXPECT_FLOAT_EQ(roof(1)->areaWidth, 300.0f);
    EXPECT_TRUE(roof(2)->preciseLanding);
    EXPECT_FLOAT_EQ(roof(2)->actionRect.origin.x, 0.0f) << "a position that is not an object reads as (0, 0)";
    EXPECT_FLOAT_EQ(roof(2)->areaWidth, 0.0f);
    // A flag is tested as the number it is, not as a float: a tiny non-zero value still counts as true.
    ASSERT_TRUE(roof(3) && roof(4));
    EXPECT_TRUE(roof(3)->facingRight);
    EXPECT_TRUE(roof(4)->preciseLanding);

    // A block id is cut towards zero; a number is no boolean, so "flipped": 1 leaves the block unflipped.
    level.waterBorders.clear();
    apply(level, R"([{"type": "addGroundBlockWithId", "blockId": 19.9, "position": {"x": 4000, "y": 500}, "flipped": 1}])");
    ASSERT_EQ(level.waterBorders.size(), 1u);
    EXPECT_FALSE(level.waterBorders.front()->flag());

    // A dock without its rectangle spans (0, 0) to (0, 0) when it is kept.
    level.docks.clear();
    for (int i = 0; i < 20; ++i)
        apply(level, R"([{"type": "addDockArea"}])");
    ASSERT_FALSE(level.docks.empty());
    EXPECT_LT(level.docks.size(), 20u) << "one dock span in four is dropped";
    EXPECT_FLOAT_EQ(level.docks.front()->dockEnd.x, 0.0f);
}

TEST_F(LagoonTest, OutOfRangeValuesAreClampedBeforeTheyReachTheWorld)
{
    Catch_lagoon& level = lagoon(72);
    // A number beyond a double's range makes the text no JSON at all: nothing of it is applied.
    std::string error;
    EXPECT_TRUE(layout_document::parse(R"([{"type": "addFlatGroundToPosition", "length": 1e400}])", error).is_null());
    EXPECT_FALSE(error.empty());

    // Negative and huge sizes; ids and counts beyond every table. Every command is applied, clamped.
    const std::size_t hazardsBefore = level.hazardAreas.size();
    level.docks.clear();
    int added = 0;
    for (int i = 0; i < 12 && level.docks.empty(); ++i)
        added += apply(level, R"([
        {"type": "addFlatGroundToPosition", "position": {"x": 0, "y": 100}, "length": -500},
        {"type": "addFlatGroundToPosition", "position": {"x": 1e300, "y": -1e300}, "length": 1e300},
        {"type": "addGroundBlockWithId", "blockId": 1e12, "position": {"x": 0, "y": 0}},
        {"type": "addGameElementWithType", "elementType": -3e12, "position": {"x": 0, "y": 0}, "variationWidth": -1e30},
        {"type": "addHazardArea", "rect": {"x": 0, "y": 300, "width": -280, "height": 1e300}},
        {"type": "addDockArea", "rect": {"x": -1e9, "y": 600, "width": 1e9, "height": 0}}])");
    EXPECT_GT(added, 0) << "the huge flat run is built, clamped";
    ASSERT_GT(level.hazardAreas.size(), hazardsBefore);
    for (const auto& area : level.hazardAreas)
        EXPECT_GE(area->width, 0.0f);
    ASSERT_FALSE(level.docks.empty());
    EXPECT_FLOAT_EQ(level.docks.front()->dockStart.x, -50000.0f);
    EXPECT_FLOAT_EQ(level.docks.front()->dockEnd.x, 0.0f);
    // A value that is not finite can only come from a document made in code: it reads as 0.
    json11::Json infinite = json11::Json::array{json11::Json::object{
        {"type", "addHazardArea"},
        {"rect", json11::Json::object{{"x", std::numeric_limits<double>::infinity()},
                                      {"y", std::numeric_limits<double>::quiet_NaN()},
                                      {"width", std::numeric_limits<double>::infinity()},
                                      {"height", 100.0}}}}};
    const std::size_t hazards = level.hazardAreas.size();
    level.createLevelObjectsWithJsonData(infinite);
    ASSERT_EQ(level.hazardAreas.size(), hazards + 2);
    EXPECT_FLOAT_EQ(level.hazardAreas.back()->position.x, 0.0f);
    EXPECT_FLOAT_EQ(level.hazardAreas.back()->width, 0.0f);
    level.addDocksToLevel();
    for (const b2Body* body = level.world->GetBodyList(); body; body = body->GetNext())
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (f->GetType() == b2Shape::e_polygon)
                for (int i = 0; i < static_cast<const b2PolygonShape*>(f->GetShape())->m_count; ++i) {
                    const b2Vec2 v = static_cast<const b2PolygonShape*>(f->GetShape())->m_vertices[i];
                    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
                }
    for (int step = 0; step < 60; ++step)
        level.world->Step(1.0f / 60.0f, 8, 3);

    // Nesting deeper than 64 levels is refused whole.
    std::string deep(70, '[');
    deep += std::string(70, ']');
    EXPECT_TRUE(layout_document::parse(deep, error).is_null());
    EXPECT_FALSE(error.empty());
    std::string shallow = std::string(60, '[') + std::string(60, ']');
    EXPECT_TRUE(layout_document::parse(shallow, error).is_array());
}

TEST_F(LagoonTest, GeneratedLongLevelRunsFromItsStartRunToItsEndRunUnderOneWater)
{
    Catch_lagoon& level = lagoon(232);
    ASSERT_EQ(level.waterAreas.size(), 1u);
    // The start run, the six segments with their 500-point joins, and the end run.
    for (float x : {-8700.0f, -4000.0f, -2750.0f, -250.0f, 2250.0f, 4750.0f, 7250.0f, 11900.0f})
        EXPECT_TRUE(groundTopAt(level, x)) << x;
    const auto joinTop = groundTopAt(level, -2750.0f);
    ASSERT_TRUE(joinTop);
    EXPECT_NEAR(*joinTop, 100.0f, 1.0f);
}

TEST_F(LagoonTest, TheSurfaceRingsAfterASplashAndSettles)
{
    Catch_lagoon& level = lagoon(72);
    ASSERT_EQ(level.waterAreas.size(), 1u);
    const auto& water = *level.waterAreas.front();
    ASSERT_TRUE(water.live) << "the hunt scene hands the level its camera";
    ASSERT_NE(water.surface, nullptr);
    // The band lies 20 points deep under the water line with a column every 10 points.
    EXPECT_FLOAT_EQ(water.surface->origin.y, level.waterLevel - 20.0f);
    EXPECT_EQ(water.surface->columnCount, static_cast<int32_t>(std::floor(water.width / 10.0f)));
    auto moving = [&] {
        float most = 0.0f;
        for (const auto& column : water.surface->columns)
            most = std::max(most, std::fabs(column.speed));
        return most;
    };
    const float x = level.getPlayer1() ? level.getPlayer1()->getPositionX() : 0.0f;
    level.makeWaterSplashToPosition(WaterSplashTypeActor, {x, level.waterLevel}, {0.0f, -20.0f}, true);
    EXPECT_GT(moving(), 1.0f);
    runFrames(600);
    EXPECT_LT(moving(), 0.5f);
}

TEST_F(LagoonTest, WallsGrowTheForestOfTheirHeightAndSwampsShiftTheirPictures)
{
    Catch_lagoon& level = lagoon(72);
    struct Case {
        float y;
        bool leftEnd;
        int bushAreas;
        float backX;
        float backY;
        bool tinted;
    };
    // Dry land above the water line gets forest 3 with two bushes; under it forest 1, or 2 deeper than 200.
    const Case cases[] = {
        {600.0f, true, 2, 1000.0f - 110.0f, 550.0f, false},
        {560.0f, false, 2, 1000.0f + 110.0f, 510.0f, false},
        {400.0f, true, 0, 1000.0f - 50.0f, 360.0f, true},
        {300.0f, false, 0, 1000.0f + 50.0f, 230.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        const std::size_t areas = level.actionAreas.size();
        level.addWallToPosition({1000.0f, c.y}, c.leftEnd, false);
        int bushes = 0;
        for (std::size_t i = areas; i < level.actionAreas.size(); ++i)
            bushes += level.actionAreas[i]->areaType == LevelActionArea::kBush ? 1 : 0;
        EXPECT_EQ(bushes, c.bushAreas);
        engine::Node* back = nullptr;
        for (engine::Node* child : level.objectLayer->getChildren())
            if (child->getPositionX() == c.backX && child->getPositionY() == c.backY)
                back = child;
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getScaleX() < 0.0f, !c.leftEnd) << "mirrored at the right end";
        EXPECT_EQ(back->getColor().b == 255 && back->getColor().r == 205, c.tinted);
    }
    // A swamp of kind 5702 is built 15 points left and its picture stands 5 points up.
    const std::size_t swamps = level.swampPoints.size();
    level.addSwampToPosition({0.0f, 0.0f}, 5702, 0);
    ASSERT_EQ(level.swampPoints.size(), swamps + 1);
    EXPECT_FLOAT_EQ(level.swampPoints.back()->rect().origin.x, -15.0f + 25.0f);
    bool picture = false;
    for (engine::Node* child : level.objectLayer->getChildren())
        picture |= child->getLocalZOrder() == -2 && child->getPositionX() == -15.0f && child->getPositionY() == 5.0f;
    EXPECT_TRUE(picture);
}

TEST_F(LagoonTest, HazardAreasHoldBothKindsAndDecorationsFitTheirArea)
{
    Catch_lagoon& level = lagoon(72);
    const std::size_t hazards = level.hazardAreas.size();
    level.addHazardArea(engine::Rect{-300.0f, 250.0f, 280.0f, 0.0f});
    ASSERT_EQ(level.hazardAreas.size(), hazards + 2);
    EXPECT_EQ(level.hazardAreas[hazards]->randomAreaType, RandomAreaTypeJellyFish);
    EXPECT_EQ(level.hazardAreas[hazards + 1]->randomAreaType, RandomAreaTypeSharks);
    for (std::size_t i = hazards; i < level.hazardAreas.size(); ++i) {
        EXPECT_FLOAT_EQ(level.hazardAreas[i]->position.x, -300.0f);
        EXPECT_FLOAT_EQ(level.hazardAreas[i]->width, 280.0f);
    }

    // Every decoration is wider than 40; only the 50-wide one fits 60, anywhere within the 10 points left over.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(level.randomDecorationItemWithAreaPosition({100.0f, 200.0f}, 40.0f), nullptr);
        auto item = level.randomDecorationItemWithAreaPosition({100.0f, 200.0f}, 60.0f);
        ASSERT_NE(item, nullptr);
        EXPECT_GE(item->getPositionX(), 100.0f);
        EXPECT_LE(item->getPositionX(), 110.0f);
        EXPECT_EQ(item->getPositionX(), std::round(item->getPositionX()));
        EXPECT_FLOAT_EQ(item->getPositionY(), 200.0f);
        EXPECT_EQ(item->getColor().r, 205);
    }
}
