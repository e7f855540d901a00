// The city in a real hunt: the roof model's surface queries, roof areas that carry a zombie from one roof to
// the next, house fronts, neon signs and windows, roof furniture on slopes, and the long level's segments.

#include "module/data/tables/ZombieEscapePlaceInfo.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "module/hunt/themes/BuildingWindow.h"
#include "module/hunt/themes/Catch_city.h"
#include "module/util/FPSManager.h"
#include "tests/module/hunt/themes/ThemeFixture.h"

#include <cmath>

class CityTest : public ThemeTest {
protected:
    Catch_city& city(int number)
    {
        scene = start(number);
        EXPECT_NE(scene, nullptr);
        auto* level = dynamic_cast<Catch_city*>(scene->level.get());
        EXPECT_NE(level, nullptr);
        return *level;
    }
    template <typename T>
    static int childrenOf(engine::Node* node)
    {
        int count = 0;
        for (engine::Node* child : node->getChildren())
            count += dynamic_cast<T*>(child) ? 1 : 0;
        return count;
    }
    GameScene* scene = nullptr;
};

TEST_F(CityTest, RoofModelAnswersFromWhatWasAddedFirst)
{
    Catch_city& level = city(186);
    level.roofSpans.clear();
    level.buildingAreas.clear();
    level.groundLines.clear();
    level.addRoofType(RoofTypeGarden, 0.0f, 400.0f);
    level.addRoofType(RoofTypeMetal, 200.0f, 400.0f);
    level.addBuildingIdAreaToPositionX(0.0f, 600.0f);
    EXPECT_EQ(level.rooftypeWithPositionX(300.0f), RoofTypeGarden) << "the span added first wins";
    EXPECT_EQ(level.rooftypeWithPositionX(500.0f), RoofTypeMetal);
    EXPECT_EQ(level.rooftypeWithPositionX(600.0f), RoofTypeBrick) << "the end is not covered";
    EXPECT_TRUE(level.isEndOfTheBuildingAtPositionX(600.0f));
    EXPECT_FALSE(level.isEndOfTheBuildingAtPositionX(599.0f));
    const engine::Color3B fallback = level.buildingColorAtPositionX(-1.0f);
    EXPECT_EQ(fallback.r, 80);
    EXPECT_EQ(fallback.g, 40);
    EXPECT_EQ(fallback.b, 80);
    for (int i = 0; i < 50; ++i) {
        level.addRoofType(RoofTypeMetalOrBrick, 10000.0f + i, 1.0f);
        EXPECT_NE(level.roofSpans.back()->roofType, RoofTypeMetalOrBrick);
    }

    // A flat run and ramps both ways: the flipped one covers the same stretch and falls to the right.
    level.addFlatGroundToPosition({0.0f, 80.0f}, 200.0f);
    level.addGroundBlockWithId(5, {200.0f, 80.0f}, false);
    level.addGroundBlockWithId(5, {360.0f, 80.0f}, true);
    struct Probe {
        float x;
        float y;
        float angle;
    };
    const float rising = -std::atan2(160.0f, 160.0f) * 57.29578f;
    for (const Probe p : {Probe{100.0f, 80.0f, 0.0f}, Probe{280.0f, 160.0f, rising}, Probe{440.0f, 160.0f, -rising},
                          Probe{520.0f, 0.0f, 0.0f}, Probe{-10.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(p.x);
        EXPECT_NEAR(level.surfacePointAtPosition({p.x, 999.0f}).y, p.y, 1e-3f);
        EXPECT_NEAR(level.surfaceAngleAtPosition({p.x, 999.0f}), p.angle, 1e-3f);
    }
    // The physics meets the lines: the tops of the shapes lie on the surface.
    for (float x : {100.0f, 280.0f, 440.0f}) {
        const auto top = groundTopAt(level, x, 1000.0f);
        ASSERT_TRUE(top) << x;
        EXPECT_NEAR(*top, level.surfacePointAtPosition({x, 0.0f}).y, 1.0f) << x;
    }
}

TEST_F(CityTest, RoofAreasCarryAZombieAcrossTheStreetGap)
{
    Catch_city& level = city(130);
    auto player = level.getPlayer1();
    ASSERT_NE(player, nullptr);
    std::vector<std::shared_ptr<ActionAreaRoofArea>> jumps;
    for (const auto& area : level.actionAreas)
        if (auto roof = std::dynamic_pointer_cast<ActionAreaRoofArea>(area); roof && !roof->isLandingArea)
            jumps.push_back(roof);
    ASSERT_EQ(jumps.size(), 9u);
    // The right-facing jump at -340 takes off 100 points on at the roof's end; the landing ahead is the next
    // building's, beyond the minimum leap and within the longest.
    const auto& jump = jumps[3];
    ASSERT_TRUE(jump->facingRight);
    level.actionAreaHit(jump, player);
    EXPECT_TRUE(player->inRoofArea);
    EXPECT_TRUE(player->roofEdgeOnRight);
    EXPECT_FLOAT_EQ(player->roofEdge.x, -240.0f);
    EXPECT_FLOAT_EQ(player->roofEdge.y, 240.0f);
    const auto* ahead = [&]() -> ActionAreaRoofArea* {
        for (const auto& landing : level.roofLandingAreas)
            if (landing->areaPosition().x >= player->roofEdge.x + 200.0f)
                return landing.get();
        return nullptr;
    }();
    ASSERT_NE(ahead, nullptr);
    EXPECT_LT(ahead->areaPosition().x - player->roofEdge.x, 2500.0f);
    EXPECT_TRUE(groundTopAt(level, ahead->areaPosition().x + 10.0f, 2000.0f)) << "the landing lies over a roof";
    level.actionAreaHitEnded(jump, player);
    EXPECT_FALSE(player->inRoofArea);
    // The street gap has its escape place between the two roofs, and no roof piece under it.
    bool gapEscape = false;
    for (const auto& place : level.roofEscapePoints)
        gapEscape |= place->placePosition.x == 110.0f;
    EXPECT_TRUE(gapEscape);
    const auto gapTop = groundTopAt(level, 110.0f, 2000.0f);
    ASSERT_TRUE(gapTop);
    EXPECT_NEAR(*gapTop, 0.0f, 1.0f) << "only the street below";
    // Outside a boss hunt the background adds an escape place 150 points inside each border.
    EXPECT_FLOAT_EQ(level.roofEscapePoints.front()->placePosition.x, level.leftBorder + 150.0f);
}

TEST_F(CityTest, HouseFrontsGetWindowsOnlyWhereTheyKeepClearOfTheRoof)
{
    Catch_city& level = city(186);
    struct Case {
        float width;
        int windows;
    };
    // A roof at 400 leaves rows 0 to 2 clear; 440 points hold two columns, 439 none, 600 three.
    for (const Case c : {Case{440.0f, 6}, Case{439.0f, 0}, Case{600.0f, 9}}) {
        SCOPED_TRACE(c.width);
        level.buildingAreas.clear();
        level.groundLines.clear();
        level.addBuildingIdAreaToPositionX(5000.0f, c.width);
        level.addFlatGroundToPosition({5000.0f, 400.0f}, c.width);
        // A sign only hides the windows it covers.
        const int before = childrenOf<BuildingWindow>(level.backgroundNode.get());
        level.decorateHouses();
        EXPECT_EQ(childrenOf<BuildingWindow>(level.backgroundNode.get()) - before, c.windows);
    }
    // Under a surface at 0 only the lowest row keeps 60 points clear: five columns of 1000 points.
    level.buildingAreas.clear();
    level.groundLines.clear();
    level.addBuildingIdAreaToPositionX(8000.0f, 1000.0f);
    const int before = childrenOf<BuildingWindow>(level.backgroundNode.get());
    level.decorateHouses();
    EXPECT_EQ(childrenOf<BuildingWindow>(level.backgroundNode.get()), before + 5);
}

TEST_F(CityTest, NeonSignsAndWindowsSwitchOnTheirCountdowns)
{
    ASSERT_NEAR(FPSManager::sharedManager()->FPSRatio(), 1.0f, 0.001f);
    // The dragon always blinks, silently, every 120 frames after its first 30 to 60.
    auto dragon = BuildingNeonSign::createWithSignType(NeonSignTypeDragon);
    ASSERT_NE(dragon, nullptr);
    EXPECT_TRUE(dragon->flickering);
    std::vector<int> flips;
    bool lit = dragon->isOn;
    for (int frame = 1; frame <= 500; ++frame) {
        dragon->update(1.0f / 60.0f);
        if (dragon->isOn != lit)
            flips.push_back(frame);
        lit = dragon->isOn;
    }
    ASSERT_EQ(flips.size(), 4u);
    EXPECT_GE(flips[0], 30);
    EXPECT_LE(flips[0], 60);
    for (std::size_t i = 1; i < flips.size(); ++i)
        EXPECT_EQ(flips[i] - flips[i - 1], 120);

    // A steady food or open sign never changes; a flickering one bursts an even number of flips between pauses.
    for (int attempt = 0; attempt < 40; ++attempt) {
        auto sign = BuildingNeonSign::createWithSignType(attempt % 2 ? NeonSignTypeOpen : NeonSignTypeFood);
        const bool start = sign->isOn;
        int changes = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            const bool before = sign->isOn;
            sign->update(1.0f / 60.0f);
            changes += sign->isOn != before;
        }
        if (!sign->flickering)
            EXPECT_EQ(sign->isOn, start);
        else
            EXPECT_GT(changes, 2);
    }

    // A window that may switch flips after its countdown, counted per 0.1 s call.
    auto window = BuildingWindow::createWithWindowType(WindowTypeSmall);
    ASSERT_NE(window, nullptr);
    window->canSwitch = true;
    window->switchCountdown = 3.0f;
    const bool was = window->isOn;
    window->tryToChangeWindowGraphics();
    window->tryToChangeWindowGraphics();
    EXPECT_EQ(window->isOn, was);
    window->tryToChangeWindowGraphics();
    EXPECT_NE(window->isOn, was);
    EXPECT_GE(window->switchCountdown, 100.0f);
    EXPECT_FLOAT_EQ(BuildingWindow::windowHeightWithType(7), 124.0f);
}

TEST_F(CityTest, RoofFurnitureStandsOnTheSlope)
{
    Catch_city& level = city(186);
    level.groundLines.clear();
    level.roofSpans.clear();
    // A 1x1 ramp rising to the right, a 2x1 ramp falling to the right.
    level.addGroundBlockWithId(3, {6000.0f, 80.0f}, false);
    level.addGroundBlockWithId(4, {7000.0f, 80.0f}, true);
    auto placed = [&](int id, float x, bool flipped) {
        const auto& children = level.objectLayer->getChildren();
        const std::size_t before = children.size();
        level.addGameElementWithId(id, {x, 0.0f}, flipped);
        EXPECT_EQ(level.objectLayer->getChildren().size(), before + 1);
        return level.objectLayer->getChildren().back();
    };
    // A wooden box on the 1x1 ramp turns with it.
    engine::Node* box = placed(6, 6000.0f, false);
    EXPECT_NEAR(box->getRotation(), -45.0f, 1e-3f);
    EXPECT_NEAR(box->getPositionY(), 80.0f + 38.0f + 34.0f, 1e-3f);
    // A chimney on the falling 26.6-degree ramp takes slope piece 4, stands 2 higher and is mirrored.
    engine::Node* chimney = placed(8, 7000.0f, false);
    EXPECT_FLOAT_EQ(chimney->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(chimney->getScaleX(), -1.0f);
    EXPECT_NEAR(chimney->getPositionY(), level.surfacePointAtPosition({7038.0f, 0.0f}).y + 36.0f, 1e-3f);
    // Where no line covers x + N an element stands at its height above 0, untilted.
    engine::Node* vent = placed(3, 20000.0f, true);
    EXPECT_FLOAT_EQ(vent->getPositionY(), 42.0f);
    EXPECT_FLOAT_EQ(vent->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(vent->getScaleX(), -1.0f);
}

TEST_F(CityTest, LongLevelAssemblesFourDifferentSegments)
{
    Catch_city& level = city(231);
    // The start roof, the four segment buildings (one or two each) and nothing else.
    ASSERT_GE(level.buildingAreas.size(), 5u);
    EXPECT_FLOAT_EQ(level.buildingAreas.front()->startX, -8800.0f);
    EXPECT_EQ(level.roofSpans.front()->roofType, RoofTypeMetal);
    std::vector<float> starts;
    for (std::size_t i = 1; i < level.buildingAreas.size(); ++i)
        starts.push_back(level.buildingAreas[i]->startX);
    for (float s : {-5040.0f, -1540.0f, 1960.0f, 5460.0f}) {
        bool found = false;
        for (float x : starts)
            found |= x >= s + 280.0f && x <= s + 1800.0f;
        EXPECT_TRUE(found) << s;
    }
    ASSERT_FALSE(level.roofLandingAreas.empty());
    EXPECT_FLOAT_EQ(level.roofLandingAreas.back()->areaPosition().x, 9000.0f);
    EXPECT_TRUE(level.roofEscapePoints.size() == 2u) << "only the background's two";
}

TEST_F(CityTest, TestSwitchesAndUnlistedNumbers)
{
    DebugVariables::sharedVariables()->swampTestLevel = true;
    Catch_city& flat = city(140);
    EXPECT_TRUE(flat.buildingAreas.empty());
    ASSERT_EQ(flat.groundLines.size(), 1u);
    EXPECT_FLOAT_EQ(flat.groundLines.front()->startPosition.x, flat.leftBorder);
    EXPECT_FLOAT_EQ(flat.groundLines.front()->endPosition.x, flat.rightBorder);
    EXPECT_TRUE(DebugVariables::sharedVariables()->levelEndEnabled);
    DebugVariables::sharedVariables()->swampTestLevel = false;

    // City level 185 has no entry: the default layout, which turns the level end off.
    Catch_city& fallback = city(185);
    EXPECT_EQ(fallback.groundLines.size(), 5u);
    EXPECT_FALSE(DebugVariables::sharedVariables()->levelEndEnabled);
}

TEST_F(CityTest, DropsHangNearWhereTheyFellOnlyInTheCity)
{
    // A coin dropped high above the street: in the city it stops within its hover band (40 points) below the drop point; on
    // the beach it falls on to the sand.
    for (const int number : {130, 100}) { // city, beach
        for (const int fps : {60, 30}) {
            GameScene* hunt = start(number);
            ASSERT_NE(hunt, nullptr);
            Level& level = *hunt->level;
            const float x = level.getPlayer1()->getPositionX() + 200.0f;
            const auto ground = groundTopAt(level, x);
            ASSERT_TRUE(ground.has_value());
            const engine::Vec2 at{x, *ground + 400.0f};
            level.dropCoinAtPosition(at, 1);
            const auto coin = level.pickableItems.back();
            runFrames(3 * fps, fps);
            const float fell = at.y - coin->getPositionY();
            if (number == 130)
                EXPECT_LT(fell, 60.0f) << "the city at " << fps << " fps";
            else
                EXPECT_GT(fell, 150.0f) << "the beach at " << fps << " fps";
        }
    }
}
