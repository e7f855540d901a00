/*
 * Checks the polygons and border edges on the level's ground body, and the action areas that
 * change an actor's state while it stands in them. The ground tests pass vertices in metres with
 * offsets in pixels, at 32 pixels to the metre, and inspect the fixtures that result. The area
 * tests report contacts by hand with actionAreaHit and close each round with
 * allActionAreasTestedWithActor. An area that was not hit again before the next close counts as
 * left, and its effect on the actor ends.
 */
#include "module/data/GameState.h"
#include "module/data/tables/ZombieEscapePlaceInfo.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "module/hunt/level/ActionAreaWallBush.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/level/LevelFixtureData.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "tests/module/hunt/level/LevelFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <vector>

namespace {

// Walks Box2D's linked list, in which the newest fixture comes first. A body without fixtures
// gives an empty vector.
std::vector<b2Fixture*> fixturesOf(b2Body* body)
{
    std::vector<b2Fixture*> list;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        list.push_back(fixture);
    return list;
}

// The fixture must carry LevelFixtureData, as the ground shapes made by the level do; the cast
// does not test for it.
LevelMaterialTypes materialOf(b2Fixture* fixture)
{
    return static_cast<LevelFixtureData*>(Box2dHelper::fixtureData(fixture))->material;
}

using GroundTest = LevelTest;
using ActionAreaTest = LevelTest;

TEST_F(GroundTest, BorderEdgesLieAHundredPixelsBeyondTheSidesAndAreGround)
{
    const auto fixtures = fixturesOf(level->groundBody);
    ASSERT_EQ(fixtures.size(), 4u);
    // The start values lie far outside the level, so the first vertex replaces them all.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (b2Fixture* fixture : fixtures) {
        // The cast to b2EdgeShape below is valid for an edge only, so another shape type has to
        // end the test here.
        ASSERT_EQ(fixture->GetType(), b2Shape::e_edge);
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0200);
        // A full mask accepts all categories from the ground's side; in Box2D the other fixture's
        // mask must agree too.
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
        const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
        for (const b2Vec2& v : {edge->m_vertex1, edge->m_vertex2}) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            bottom = std::min(bottom, v.y);
            top = std::max(top, v.y);
        }
    }
    // 1100 pixels are 34.375 metres. The bottom at -16 metres is y -512 in pixels and the top at
    // 64 metres is 2048.
    EXPECT_FLOAT_EQ(left, -1100.0f / 32.0f);
    EXPECT_FLOAT_EQ(right, 1100.0f / 32.0f);
    EXPECT_FLOAT_EQ(bottom, -16.0f);
    EXPECT_FLOAT_EQ(top, 64.0f);
    // Code that meets the border in a contact can get from the body back to the level.
    EXPECT_EQ(Box2dHelper::nodeFromBody(level->groundBody), level.get());
}

TEST_F(GroundTest, ShapeIsFlippedThenTurnedClockwiseThenShiftedInTheCallersArray)
{
    // A triangle in metres with its tip on the right.
    b2Vec2 verts[3] = {{0.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 1.0f}};
    // The order matters. Turning before the flip would send the tip to (0, -2) and leave it at y 0
    // instead of 4. The shift of (1, 2) metres is the sum of the two pixel offsets, (32, 0) and
    // (0, 64), divided by 32.
    b2Fixture* fixture =
        level->createGroundShapeWithVerts(verts, 3, LevelMaterialWood, {32.0f, 0.0f}, {0.0f, 64.0f}, true, true, 90.0f);
    ASSERT_NE(fixture, nullptr);
    // Mirrored to (-2, 0), then turned clockwise by 90 degrees to (0, 2), then shifted by (1, 2).
    EXPECT_NEAR(verts[1].x, 1.0f, 1e-5f);
    EXPECT_NEAR(verts[1].y, 4.0f, 1e-5f);
    // The third vertex (0, 1) is untouched by the flip, turns to (1, 0) and ends at (2, 2).
    EXPECT_NEAR(verts[2].x, 2.0f, 1e-5f);
    EXPECT_NEAR(verts[2].y, 2.0f, 1e-5f);
    EXPECT_EQ(materialOf(fixture), LevelMaterialWood);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.95f);
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0200);
    EXPECT_FALSE(fixture->IsSensor());
}

TEST_F(GroundTest, ShortFormsAreTheFullFormWithoutRotation)
{
    // The upper left corner is pulled in to 0.3 so that the shape is not symmetric and a missing
    // flip would show.
    const b2Vec2 shape[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.3f, 1.0f}};
    // The call changes the array it is given, so each form needs its own copy. The names six,
    // seven and three tell how many arguments are passed.
    b2Vec2 full[4], six[4], seven[4], three[4], plain[4];
    for (b2Vec2* copy : {full, six, seven, three, plain})
        std::copy(shape, shape + 4, copy);
    level->createGroundShapeWithVerts(full, 4, LevelMaterialRock, {10.0f, 20.0f}, {5.0f, 0.0f}, true, false, 0.0f);
    level->createGroundShapeWithVerts(six, 4, LevelMaterialRock, {10.0f, 20.0f}, {5.0f, 0.0f}, true);
    level->createGroundShapeWithVerts(seven, 4, LevelMaterialRock, {10.0f, 20.0f}, {5.0f, 0.0f}, true, true);
    level->createGroundShapeWithVerts(plain, 4, LevelMaterialSoftGround, {0.0f, 0.0f}, {0.0f, 0.0f}, false, false, 0.0f);
    b2Fixture* fixture = level->createGroundShapeWithVerts(three, 4, LevelMaterialSoftGround);
    for (int i = 0; i < 4; ++i) {
        // The comparison is exact, without tolerance, so the short forms have to yield the very
        // same floats as the full one.
        EXPECT_EQ(six[i], full[i]);
        EXPECT_EQ(seven[i], full[i]);
        EXPECT_EQ(three[i], plain[i]);
    }
    EXPECT_EQ(materialOf(fixture), LevelMaterialSoftGround);
    EXPECT_EQ(LevelFixtureData::create()->material, LevelMaterialSoftGround);

    // The smallest turn still turns.
    b2Vec2 turned[4];
    std::copy(shape, shape + 4, turned);
    // A turn of 0.001 degrees moves the corner (1, 1) by about 0.00002 on each axis, small but
    // well above float precision at 1. The angle works although the flag before it is false.
    level->createGroundShapeWithVerts(turned, 4, LevelMaterialRock, {0.0f, 0.0f}, {0.0f, 0.0f}, false, false, 0.001f);
    EXPECT_NE(turned[2], shape[2]);
}

TEST_F(GroundTest, ShapeBox2DCannotHoldIsRefusedWithALogLine)
{
    // Counted first, so that a refused shape which still left a fixture on the body would be
    // noticed.
    const std::size_t before = fixturesOf(level->groundBody).size();
    support::LogCapture log;
    // Three points on one line enclose no area, so they form no polygon.
    b2Vec2 line[3] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
    EXPECT_EQ(level->createGroundShapeWithVerts(line, 3, LevelMaterialSoftGround), nullptr);
    b2Vec2 many[b2_maxPolygonVertices + 1];
    // The points lie on a unit circle, 0.6 radians apart. With Box2D's default limit of 8 there
    // are nine, the last at 4.8 radians, short of a full turn. They are distinct and convex, so
    // their number alone is the reason for refusal.
    for (int i = 0; i <= b2_maxPolygonVertices; ++i)
        many[i] = {std::cos(0.6f * static_cast<float>(i)), std::sin(0.6f * static_cast<float>(i))};
    EXPECT_EQ(level->createGroundShapeWithVerts(many, b2_maxPolygonVertices + 1, LevelMaterialSoftGround), nullptr);
    EXPECT_EQ(fixturesOf(level->groundBody).size(), before);
    EXPECT_TRUE(log.contains("Polygon refused"));
}

TEST_F(ActionAreaTest, OneShotAreaHitByTwoActorsIsHitTwiceAndRemovedOnce)
{
    const auto first = addZombie({0.0f, 50.0f});
    const auto second = addZombie({10.0f, 50.0f});
    ASSERT_TRUE(first && second);
    level->addCustomActionAreaWithId(77, engine::Rect{-50.0f, 0.0f, 100.0f, 100.0f}, true, true, true);
    const auto area = level->getActionAreaById(77);
    ASSERT_TRUE(area);
    // Taken after the area was added, so that removing it brings the count down by exactly one.
    const std::size_t areas = level->actionAreas.size();
    level->actionAreaHit(area, first);
    // The first hit merely lists the area for removal. It stays in actionAreas until
    // worldStepFinished, so a second actor touching it in the same step is still handled.
    level->actionAreaHit(area, second);
    EXPECT_EQ(level->obsoleteActionAreas.size(), 1u) << "listed for removal once";
    EXPECT_TRUE(first->actionAreas.empty()) << "a one-shot area never waits for its end";
    level->worldStepFinished();
    EXPECT_EQ(level->actionAreas.size(), areas - 1);
    EXPECT_FALSE(level->getActionAreaById(77));
    EXPECT_TRUE(level->obsoleteActionAreas.empty());
}

TEST_F(ActionAreaTest, AnAreaEndsOnceWhenTheActorLeavesIt)
{
    const auto zombie = addZombie({0.0f, 50.0f});
    ASSERT_TRUE(zombie);
    level->addCustomActionAreaWithId(5, engine::Rect{-50.0f, 0.0f, 100.0f, 100.0f}, true, true, false);
    const auto area = level->getActionAreaById(5);
    level->addBushActionArea(engine::Rect{-50.0f, 0.0f, 100.0f, 100.0f}, nullptr, 1.0f);
    const auto bush = level->actionAreas.back();
    for (int step = 0; step < 3; ++step) {
        level->actionAreaHit(area, zombie);
        level->actionAreaHit(bush, zombie);
        // Closes the round. Both areas were hit in it, so the actor is still inside them and their
        // effects stay.
        level->allActionAreasTestedWithActor(zombie);
        EXPECT_FLOAT_EQ(zombie->speedLimitScale, 0.7f) << "hidden in the bush, the actor is slowed";
        EXPECT_TRUE(zombie->isInBush);
    }
    // Three rounds with two areas give two entries, not six: a repeated hit adds no duplicate.
    EXPECT_EQ(zombie->actionAreasTouched.size(), 2u);
    // This round had no hits before it, which means that the actor has left both areas.
    level->allActionAreasTestedWithActor(zombie);
    EXPECT_FLOAT_EQ(zombie->speedLimitScale, 1.0f);
    EXPECT_FALSE(zombie->isInBush);
    EXPECT_TRUE(zombie->actionAreasTouched.empty());
    EXPECT_FALSE(level->getActionAreaById(-2));
}

TEST_F(ActionAreaTest, CliffAndRoofAreasSetTheActorsFlagsWhileItIsInThem)
{
    const auto zombie = addZombie({0.0f, 50.0f});
    ASSERT_TRUE(zombie);
    level->addCliffActionAreaToPosition({0.0f, 0.0f}, false);
    const auto cliff = level->actionAreas.back();
    auto landing = ActionAreaRoofArea::create();
    landing->areaType = LevelActionArea::kRoof;
    landing->isLandingArea = true;
    auto jump = ActionAreaRoofArea::create();
    jump->areaType = LevelActionArea::kRoof;
    jump->facingRight = true;
    jump->areaWidth = 80.0f;
    jump->actionRect = engine::Rect{100.0f, 200.0f, 80.0f, 40.0f};
    auto restricted = ActionAreaRoofArea::create();
    restricted->areaType = LevelActionArea::kRoof;
    restricted->restrictedJump = true;
    // Has to come before the ordinary jump area, which sets inRoofArea itself and would hide a
    // wrong result.
    level->actionAreaHit(restricted, zombie);
    EXPECT_FALSE(zombie->inRoofArea) << "an ordinary zombie takes no restricted jump";
    // The casts give the list a single element type. The roof areas were never added to the level;
    // actionAreaHit works on the area it is handed.
    for (const auto& area : {cliff, std::shared_ptr<LevelActionArea>(landing), std::shared_ptr<LevelActionArea>(jump)})
        level->actionAreaHit(area, zombie);
    level->allActionAreasTestedWithActor(zombie);
    EXPECT_TRUE(zombie->atCliff);
    EXPECT_FALSE(zombie->cliffTowardsRight);
    EXPECT_TRUE(zombie->onRoofLanding);
    EXPECT_TRUE(zombie->inRoofArea);
    EXPECT_TRUE(zombie->roofEdgeOnRight);
    // For a jump to the right the edge is the area's right side: 100 + 80 = 180, at the bottom
    // height of 200.
    EXPECT_EQ(zombie->roofEdge, engine::Vec2(180.0f, 200.0f));
    level->allActionAreasTestedWithActor(zombie);
    EXPECT_FALSE(zombie->atCliff);
    EXPECT_FALSE(zombie->onRoofLanding);
    EXPECT_FALSE(zombie->inRoofArea);
}

TEST_F(ActionAreaTest, ARestrictedRoofJumpIsTakenOnlyByAZombieAllowedIt)
{
    auto restricted = ActionAreaRoofArea::create();
    restricted->areaType = LevelActionArea::kRoof;
    restricted->restrictedJump = true;
    restricted->areaWidth = 60.0f;
    restricted->actionRect = engine::Rect{-30.0f, 120.0f, 60.0f, 100.0f};
    const auto ordinary = addZombie({-200.0f, 50.0f});
    const auto nimble = addZombie({200.0f, 50.0f});
    ASSERT_TRUE(ordinary && nimble);
    nimble->roofJumper = true;
    for (const auto& zombie : {ordinary, nimble})
        level->actionAreaHit(restricted, zombie);
    EXPECT_FALSE(ordinary->inRoofArea);
    EXPECT_TRUE(nimble->inRoofArea);
    EXPECT_FALSE(nimble->roofEdgeOnRight);
    EXPECT_EQ(nimble->roofEdge, engine::Vec2(-30.0f, 120.0f)) << "a left jump aims at the area's left edge";
    level->allActionAreasTestedWithActor(nimble);
    // The first call closes the round that contained the hit; the second finds no new hit and ends
    // the area.
    level->allActionAreasTestedWithActor(nimble);
    EXPECT_FALSE(nimble->inRoofArea) << "leaving the area ends the jump";
}

TEST_F(ActionAreaTest, WallAreasAndTheirZombieWaveForms)
{
    struct Case {
        bool wave;
        bool facingRight;
        engine::Rect rect;
    };
    // Anchor (0, 0), wall widths 200.
    const Case cases[] = {
        {false, true, {-100.0f, -10.0f, 300.0f, 100.0f}},
        {false, false, {-200.0f, -10.0f, 300.0f, 100.0f}},
        {true, true, {-200.0f, -10.0f, 300.0f, 100.0f}},
        {true, false, {-200.0f, -10.0f, 400.0f, 100.0f}},
    };
    // In a normal hunt the area reaches 200 pixels to the side it faces and 100 to the other, so
    // facing right covers x -100 to 200. In a zombie wave the right-facing area covers -200 to 100
    // instead, and the left-facing one the full -200 to 200.
    for (const Case& c : cases) {
        // Set before the area is added, because its rectangle is worked out from the flag at that
        // moment.
        GameState::sharedState()->zombieWaveHunt = c.wave;
        level->addWallBushActionAreaToPosition({0.0f, 0.0f}, c.facingRight);
        // The reference points into the vector, and the next pass may move its elements, so it is
        // used within this pass only.
        const auto& area = level->doorActionAreas.back();
        EXPECT_EQ(area->actionRect.origin, c.rect.origin) << c.wave << c.facingRight;
        EXPECT_EQ(area->actionRect.size, c.rect.size) << c.wave << c.facingRight;
        EXPECT_EQ(area->facingRight, c.facingRight);
        EXPECT_EQ(area->areaType, LevelActionArea::kWallBush);
        EXPECT_EQ(level->actionAreas.back(), area);
    }
    // The game state is shared, so the flag must not stay set for the door below or for later
    // tests.
    GameState::sharedState()->zombieWaveHunt = false;
    level->addHomelandDoorActionAreaToPosition({0.0f, 0.0f});
    EXPECT_EQ(level->doorActionAreas.back()->actionRect.origin, engine::Vec2(-100.0f, -10.0f));
}

TEST_F(ActionAreaTest, DoorPushesOnlyHeldZombiesOutOfIt)
{
    // At x -50 the zombie stands inside the right-facing area, which spans -100 to 200.
    const auto zombie = addZombie({-50.0f, 40.0f});
    ASSERT_TRUE(zombie && zombie->mainBody);
    zombie->maxSpeed = 10.0f;
    level->addWallBushActionAreaToPosition({0.0f, 0.0f}, true);
    level->levelTick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(zombie->mainBody->GetLinearVelocity().x, 0.0f) << "a free zombie walks through";
    // The harpoon flag is the one thing changed between the two ticks, so the push comes from it.
    zombie->isHarpooned = true;
    level->levelTick(1.0f / 60.0f);
    EXPECT_GT(zombie->mainBody->GetLinearVelocity().x, 0.0f) << "a harpooned one is pushed to the right";
}

TEST_F(ActionAreaTest, EscapePlaceLiesBeyondThePointAndItsAreaLetsTheZombieEscape)
{
    level->addZombieEscapePlace(1, {1000.0f, 0.0f}, false);
    ASSERT_EQ(level->zombieEscapePlaces.size(), 1u);
    // The place lies 100 pixels past the given point, while the area starts at the point itself
    // and covers x 1000 to 3000 and y -1000 to 2000. A zombie is therefore in the area before it
    // reaches the place.
    EXPECT_EQ(level->zombieEscapePlaces.front()->placePosition, engine::Vec2(1100.0f, 0.0f));
    const auto area = level->actionAreas.back();
    EXPECT_EQ(area->areaType, LevelActionArea::kEscape);
    EXPECT_EQ(area->actionRect.origin, engine::Vec2(1000.0f, -1000.0f));
    EXPECT_EQ(area->actionRect.size, engine::Size(2000.0f, 3000.0f));
    const auto zombie = addZombie({1200.0f, 40.0f});
    ASSERT_TRUE(zombie);
    level->actionAreaHit(area, zombie);
    EXPECT_TRUE(zombie->escaped);
}

TEST_F(ActionAreaTest, DebugSpritesAreBuiltOnce)
{
    level->addCliffActionAreaToPosition({100.0f, 0.0f}, true);
    // A cliff area facing right starts 50 pixels to the right of the given point.
    EXPECT_EQ(level->actionAreas.back()->actionRect.origin, engine::Vec2(150.0f, 0.0f));
    level->drawActionAreas(true);
    const std::size_t sprites = level->actionAreaDrawNode->getChildrenCount();
    EXPECT_EQ(sprites, level->actionAreas.size());
    level->addCliffActionAreaToPosition({100.0f, 0.0f}, false);
    // The sprites exist already, so this call changes only their visibility. The parent node is
    // hidden, not emptied.
    level->drawActionAreas(false);
    EXPECT_EQ(level->actionAreaDrawNode->getChildrenCount(), sprites) << "areas added later are not drawn";
    EXPECT_FALSE(level->actionAreaDrawNode->isVisible());
}

} // namespace
