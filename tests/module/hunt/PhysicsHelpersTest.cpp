/*
 * Checks the hunt's physics helpers against real Box2D objects: unit conversion, collision
 * filters, mass scaling, polygon checks and the step settings chosen from the frame-rate ratio.
 * The filter tests share one table, kFilters: its literals are compared with the constants, each
 * row is pushed through the body helpers, and pairs of rows are put to Box2D's contact filter. The
 * tests need no hunt fixture; those that need a world build their own, so they can run in any
 * order.
 */
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/GameScene.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Signs survive the conversion, so neither axis is flipped: -64 pixels become -2 metres. Dividing
// 100 by 32 gives 3.125, which shows that fractions are kept.
TEST(HuntUnits, PixelsAndMetresAtThirtyTwoPerMetre)
{
    const b2Vec2 metres = Box2dHelper::toMeters(32.0f, -64.0f);
    EXPECT_FLOAT_EQ(metres.x, 1.0f);
    EXPECT_FLOAT_EQ(metres.y, -2.0f);
    const engine::Vec2 pixels = Box2dHelper::toPixels(b2Vec2(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(pixels.x, 16.0f);
    EXPECT_FLOAT_EQ(pixels.y, 8.0f);
    EXPECT_FLOAT_EQ(Box2dHelper::toMeters(100.0f, 0.0f).x, 3.125f);
}

// One kind of fixture with its filter stated twice: category and mask are the expected literals,
// used is the constant under test. The tests apply used and compare with the literals, so a
// changed constant shows up as a mismatch instead of moving both sides.
struct FilterRow {
    const char* fixtures;
    uint16_t category;
    uint16_t mask;
    HuntFilter used;
};

// The categories and masks the hunt and the actors put on their fixtures, against the constants the code uses.
const FilterRow kFilters[] = {
    {"player legs, head, torso circle", 0x0002, 0x6AA4, hunt_filters::kPlayerLimbs},
    {"player torso box", 0x0001, 0x6EAD, hunt_filters::kPlayerTorso},
    {"zombie legs, head, torso circle", 0x0008, 0x2A45, hunt_filters::kZombieLimbs},
    {"zombie torso box", 0x0004, 0x6E47, hunt_filters::kZombieTorso},
    {"ragdoll body", 0x0020, 0x2600, hunt_filters::kRagdoll},
    {"net chain outer bodies", 0x0100, 0x0200, hunt_filters::kNetOuter},
    {"net chain inner segments and sensors", 0x0040, 0x7E1C, hunt_filters::kNetInner},
    {"long rope pieces, filter on", 0x0080, 0x2600, hunt_filters::kRopeFiltered},
    {"long rope pieces, filter off", 0x0100, 0x0200, hunt_filters::kRopeUnfiltered},
    {"taken out of all collisions", 0x0000, 0x0000, hunt_filters::kNoCollision},
    {"level ground", 0x0200, 0xFFFF, hunt_filters::kGround},
    {"player projectile", 0x0040, 0x7E1C, hunt_filters::kProjectile},
    {"invincible sound wave", 0x2000, 0x0000, hunt_filters::kInvincibleSoundWave},
};

TEST(HuntFilters, ConstantsMatchTheTable)
{
    for (const FilterRow& row : kFilters) {
        EXPECT_EQ(row.used.category, row.category) << row.fixtures;
        EXPECT_EQ(row.used.mask, row.mask) << row.fixtures;
    }
    // Masks that keep the fixture's category.
    EXPECT_EQ(hunt_filters::kOuterCircleMask, 0x0000);
    // 0x0200 is the level ground's category in the table, so a fixture with this mask can still
    // meet the ground and none of the other rows. The zero masks around it refuse everything.
    EXPECT_EQ(hunt_filters::kNetLandedMask, 0x0200);
    EXPECT_EQ(hunt_filters::kNetReelingMask, 0x0000);
}

// Runs the body helpers once for each row of kFilters, so a failure is reported for its own row.
class FilterTable : public ::testing::TestWithParam<FilterRow> {};

TEST_P(FilterTable, BodyFilterReachesEveryFixtureAndKeepsTheGroup)
{
    const FilterRow row = GetParam();
    b2World world(b2Vec2(0.0f, -25.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    // Fixtures that start apart, each in a group of its own: every one is set, and keeps its group.
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.filter.groupIndex = -3;
    // No row uses category 0x1000, so a fixture that the helper skipped fails the category check
    // whichever row is running.
    fixture.filter.categoryBits = 0x1000;
    body->CreateFixture(&fixture);
    // CreateFixture copies the definition, so it can be changed and used again: the second fixture
    // differs from the first in group and mask but shares the category.
    fixture.filter.groupIndex = 5;
    fixture.filter.maskBits = 0x0F0F;
    body->CreateFixture(&fixture);

    Box2dHelper::changeBodyFilterBits(body, row.used.category, row.used.mask);
    int fixtures = 0;
    // The count proves that the loop saw both fixtures; with an empty list the checks inside it
    // would pass without testing anything.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        ++fixtures;
        EXPECT_EQ(f->GetFilterData().categoryBits, row.category) << row.fixtures;
        EXPECT_EQ(f->GetFilterData().maskBits, row.mask) << row.fixtures;
        // Either group is accepted, so the check does not depend on the order of the fixture list.
        // The comparison after the loop then rules out that both ended up in the same group.
        EXPECT_TRUE(f->GetFilterData().groupIndex == -3 || f->GetFilterData().groupIndex == 5) << row.fixtures;
    }
    EXPECT_EQ(fixtures, 2);
    EXPECT_NE(body->GetFixtureList()->GetFilterData().groupIndex, body->GetFixtureList()->GetNext()->GetFilterData().groupIndex);
    Box2dHelper::changeBodyMaskBits(body, 0x1234);
    Box2dHelper::changeBodyCategoryBits(body, 0x0400);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x0400) << row.fixtures;
        EXPECT_EQ(f->GetFilterData().maskBits, 0x1234) << row.fixtures << ": the category change kept the mask";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRow, FilterTable, ::testing::ValuesIn(kFilters));

// Two overlapping fixtures filtered through the helpers with the code's constants, asked of Box2D's own
// contact filter: the rule the world applies, not a copy of it.
bool collide(const FilterRow& a, const FilterRow& b)
{
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    // Both fixtures keep the default group 0, so categories and masks alone decide. The filter is
    // asked directly, so the world needs no step.
    b2Fixture* first = world.CreateBody(&def)->CreateFixture(&fixture);
    b2Fixture* second = world.CreateBody(&def)->CreateFixture(&fixture);
    Box2dHelper::changeFixtureFilterBits(first, a.used.category, a.used.mask);
    Box2dHelper::changeFixtureFilterBits(second, b.used.category, b.used.mask);
    b2ContactFilter filter;
    // Each side's mask must contain the other's category. Projectile against zombie legs: 0x7E1C
    // has the bit 0x0008 and 0x2A45 has the bit 0x0040, so they meet. Projectile against player
    // legs: 0x7E1C lacks 0x0002, so they don't.
    const bool meets = filter.ShouldCollide(first, second);
    EXPECT_EQ(filter.ShouldCollide(second, first), meets) << "the rule is symmetric";
    return meets;
}

TEST(HuntFilters, WhoMeetsWhom)
{
    // Rows are picked by position. A row inserted into kFilters before the last one shifts the
    // names after it onto the wrong filters, so new rows belong at the end.
    const FilterRow& playerLegs = kFilters[0];
    const FilterRow& playerTorso = kFilters[1];
    const FilterRow& zombieLegs = kFilters[2];
    const FilterRow& zombieTorso = kFilters[3];
    const FilterRow& ragdoll = kFilters[4];
    const FilterRow& netOuter = kFilters[5];
    const FilterRow& netInner = kFilters[6];
    const FilterRow& rope = kFilters[7];
    const FilterRow& ropeOff = kFilters[8];
    const FilterRow& none = kFilters[9];
    const FilterRow& ground = kFilters[10];
    const FilterRow& projectile = kFilters[11];
    const FilterRow& soundWave = kFilters[12];
    struct Pair {
        const FilterRow& a;
        const FilterRow& b;
        bool meets;
    };
    // One refusal is enough to keep a pair apart: the ground's mask 0xFFFF accepts the sound
    // wave's 0x2000, but the wave's own mask is 0. A kind can also meet itself: the zombie torso's
    // mask 0x6E47 contains its own category 0x0004, while the player legs' 0x6AA4 lacks 0x0002.
    const Pair pairs[] = {
        {projectile, zombieLegs, true},   {projectile, zombieTorso, true}, {projectile, ground, true},
        {projectile, playerLegs, false},  {projectile, playerTorso, false}, {netInner, zombieLegs, true},
        {netInner, playerLegs, false},    {netOuter, ground, true},       {netOuter, zombieLegs, false},
        {ragdoll, ground, true},          {ragdoll, projectile, false},   {rope, ground, true},
        {none, ground, false},            {playerLegs, ground, true},     {zombieLegs, ground, true},
        {playerTorso, zombieTorso, true},  {ropeOff, ground, true},        {ropeOff, zombieLegs, false},
        {rope, zombieTorso, false},       {soundWave, ground, false},     {soundWave, zombieTorso, false},
        {playerLegs, zombieLegs, false},  {zombieTorso, zombieTorso, true}, {playerLegs, playerLegs, false},
    };
    for (const Pair& pair : pairs)
        EXPECT_EQ(collide(pair.a, pair.b), pair.meets) << pair.a.fixtures << " / " << pair.b.fixtures;
}

// The changing calls return nothing to compare, so they pass by coming back without a crash. The
// two lookups must answer null for null.
TEST(HuntFilters, NullFixtureAndBodyAreIgnored)
{
    Box2dHelper::changeFixtureFilterBits(nullptr, 1, 2);
    Box2dHelper::changeFixtureCategoryBits(nullptr, 1);
    Box2dHelper::changeFixtureMaskBits(nullptr, 2);
    Box2dHelper::changeBodyFilterBits(nullptr, 1, 2);
    Box2dHelper::changeBodyCategoryBits(nullptr, 1);
    Box2dHelper::changeBodyMaskBits(nullptr, 2);
    Box2dHelper::changeBodyFriction(nullptr, 0.5f);
    Box2dHelper::changeBodyRestitution(nullptr, 0.5f);
    Box2dHelper::changeBodyMass(nullptr, 1.0f);
    EXPECT_EQ(Box2dHelper::nodeFromBody(nullptr), nullptr);
    EXPECT_EQ(Box2dHelper::fixtureData(nullptr), nullptr);
}

TEST(HuntMass, ScalesEveryDensityToTheAskedMass)
{
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half extents, so this box is one metre on each side and a fixture's mass
    // equals its density: 1 + 3 = 4 below.
    box.SetAsBox(0.5f, 0.5f); // area 1
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    b2Fixture* light = body->CreateFixture(&fixture);
    fixture.density = 3.0f;
    b2Fixture* heavy = body->CreateFixture(&fixture);
    ASSERT_FLOAT_EQ(body->GetMass(), 4.0f);

    // The densities are scaled by asked mass over present mass, 2 / 4 = 0.5, so 1 becomes 0.5 and
    // 3 becomes 1.5. The fixtures keep their 1 to 3 proportion and with it the body's balance.
    Box2dHelper::changeBodyMass(body, 2.0f);
    EXPECT_FLOAT_EQ(light->GetDensity(), 0.5f);
    EXPECT_FLOAT_EQ(heavy->GetDensity(), 1.5f);
    EXPECT_FLOAT_EQ(body->GetMass(), 2.0f);

    // No mass, or less than none, would leave the body massless for good: the densities stay.
    for (const float asked : {0.0f, -1.0f}) {
        Box2dHelper::changeBodyMass(body, asked);
        EXPECT_FLOAT_EQ(light->GetDensity(), 0.5f) << asked;
        EXPECT_FLOAT_EQ(body->GetMass(), 2.0f) << asked;
    }

    // A static body has no mass to scale; it keeps its densities.
    b2BodyDef groundDef;
    // A b2BodyDef is static unless told otherwise. The reused fixture definition still holds
    // density 3, the value expected after a mass of 5 is asked for.
    b2Body* ground = world.CreateBody(&groundDef);
    b2Fixture* still = ground->CreateFixture(&fixture);
    Box2dHelper::changeBodyMass(ground, 5.0f);
    EXPECT_FLOAT_EQ(still->GetDensity(), 3.0f);
}

TEST(HuntPolygons, DegenerateShapesAreRefusedWithoutReachingBox2D)
{
    struct Case {
        const char* name;
        std::vector<b2Vec2> points;
        bool accepted;
    };
    std::vector<b2Vec2> tooMany;
    // One point more than Box2D allows, half a radian apart on the unit circle. With the usual
    // limit of 8 the nine points span 4 radians, less than a full turn, so they are distinct and
    // convex and only their number is wrong.
    for (int i = 0; i < b2_maxPolygonVertices + 1; ++i)
        tooMany.emplace_back(std::cos(0.5f * i), std::sin(0.5f * i));
    // The refused rows fail for different reasons: a repeated point leaves two distinct corners,
    // collinear points are distinct but enclose no area, and NaN makes ordinary comparisons false,
    // so a plain distance test may not notice it.
    const Case cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"three points, two the same", {{0, 0}, {1, 0}, {1, 0}}, false},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"one point three times", {{1, 1}, {1, 1}, {1, 1}}, false},
        {"over the vertex limit", tooMany, false},
        {"not a number", {{0, 0}, {NAN, 0}, {0, 1}}, false},
    };
    for (const Case& c : cases) {
        b2PolygonShape shape;
        // Starts as a box with four corners, so a count of 4 after a refusal shows that the old
        // shape is still there. The accepted triangle would leave 3.
        shape.SetAsBox(2.0f, 2.0f);
        EXPECT_EQ(Box2dHelper::setPolygonIfValid(shape, c.points), c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(shape.m_count, 4) << c.name << " left the shape changed";
        }
    }
}

// Step and iterations grow together with the ratio: at 2 the step doubles from 0.016666 to
// 0.033332 and the iterations go from 12 and 6 to 24 and 12. The solver does the same work per
// simulated second at 30 frames as at 60.
TEST(HuntStep, TimeStepAndIterationsFollowTheFrameRateRatio)
{
    const GameScene::StepSettings at60 = GameScene::stepSettingsForRatio(1.0f);
    EXPECT_FLOAT_EQ(at60.timeStep, 0.016666f);
    EXPECT_EQ(at60.velocityIterations, 12);
    EXPECT_EQ(at60.positionIterations, 6);
    const GameScene::StepSettings at30 = GameScene::stepSettingsForRatio(2.0f);
    EXPECT_FLOAT_EQ(at30.timeStep, 0.033332f);
    EXPECT_EQ(at30.velocityIterations, 24);
    EXPECT_EQ(at30.positionIterations, 12);
    // The tracker's ratio just below 2 still rounds to the doubled iterations.
    const GameScene::StepSettings near30 = GameScene::stepSettingsForRatio(1.99998f);
    // 12 * 1.99998 is 23.99976 and 6 * 1.99998 is 11.99988: cutting off the fraction would give 23
    // and 11, so the products have to be rounded.
    EXPECT_EQ(near30.velocityIterations, 24);
    EXPECT_EQ(near30.positionIterations, 12);
}

} // namespace
