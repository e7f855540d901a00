/*
 * Creates breakable spawn objects straight in the fixture's physics world and checks what creation
 * and breaking leave on them: outline, collision filter, notice distance, rotation, wobble and
 * body. Outlines are read back from the Box2D fixtures through outlineOf, in body coordinates. An
 * object has its body only until it breaks, so an outline must be read before
 * breakObjectAndDestroyBody.
 */
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/CatchLevel.h"
#include "tests/module/hunt/level/LevelFixture.h"

#include <cmath>

namespace {

using BreakableObjectTest = LevelTest;

// Gathers the vertices fixture by fixture into one list, in Box2D units of 32 px. The cast is
// unchecked, so the object must still have its body and that body may hold polygons only. A body
// without fixtures gives an empty list.
std::vector<b2Vec2> outlineOf(const BreakableSpawnObject& object)
{
    std::vector<b2Vec2> points;
    for (const b2Fixture* fixture = object.body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
        for (int i = 0; i < shape->m_count; ++i)
            points.push_back(shape->m_vertices[i]);
    }
    return points;
}

TEST_F(BreakableObjectTest, AMirroredPumpkinHasAMirroredOutlineButKeepsItsPlace)
{
    const auto plain = BreakableSpawnObject::createWithWorld(world.get(), SpawnPositionTypes(5715), {100.0f, 0.0f}, false, 0.0f);
    const auto mirrored = BreakableSpawnObject::createWithWorld(world.get(), SpawnPositionTypes(5715), {100.0f, 0.0f}, true, 0.0f);
    ASSERT_TRUE(plain && mirrored);
    // The mirrored node is flipped by a scale of -1 and moved 56 px to the right, 100 + 56 = 156,
    // so that it covers the same place as the plain one.
    EXPECT_FLOAT_EQ(mirrored->getPositionX(), 156.0f);
    EXPECT_FLOAT_EQ(mirrored->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(plain->playerNoticeDistance, 300.0f);
    const b2Fixture* fixture = plain->body->GetFixtureList();
    ASSERT_TRUE(fixture);
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x2000);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0x7AFF);
    // Mirrored about the offset: x' - 56/32 = -(x - 56/32).
    float plainLeft = 1e9f, mirroredRight = -1e9f;
    // Mirroring swaps the sides: the plain outline's leftmost point, measured from the offset,
    // must lie as far out as the mirrored one's rightmost, with the sign turned.
    for (const b2Vec2& v : outlineOf(*plain))
        plainLeft = std::min(plainLeft, v.x - 56.0f / 32.0f);
    for (const b2Vec2& v : outlineOf(*mirrored))
        mirroredRight = std::max(mirroredRight, v.x - 56.0f / 32.0f);
    EXPECT_NEAR(plainLeft, -mirroredRight, 1e-4f);
}

TEST_F(BreakableObjectTest, KindsChooseTheirLookAndAnUnknownKindHasNoOutline)
{
    struct Case {
        int type;
        float notice;
        int fixtures;
    };
    // Kind 5708 is built of two fixtures. Kind 5706 is the unknown one: it still yields an object
    // with a body and a distance of 300, but no fixture.
    for (const Case& c : {Case{5708, 450.0f, 2}, Case{5710, 400.0f, 1}, Case{5720, 450.0f, 1}, Case{5726, 400.0f, 1},
                          Case{5706, 300.0f, 0}}) {
        SCOPED_TRACE(c.type);
        const auto object = BreakableSpawnObject::createWithWorld(world.get(), SpawnPositionTypes(c.type), {0.0f, 0.0f},
                                                                  false, 0.0f);
        ASSERT_TRUE(object);
        EXPECT_FLOAT_EQ(object->playerNoticeDistance, c.notice);
        int fixtures = 0;
        for (const b2Fixture* f = object->body->GetFixtureList(); f; f = f->GetNext())
            ++fixtures;
        EXPECT_EQ(fixtures, c.fixtures);
    }
}

TEST_F(BreakableObjectTest, OnASlopeTheOutlineTurnsWithTheNode)
{
    const auto flat = BreakableSpawnObject::createWithWorld(world.get(), SpawnPositionTypes(5710), {0.0f, 0.0f}, false, 0.0f);
    const auto slope = BreakableSpawnObject::createWithWorld(world.get(), SpawnPositionTypes(5710), {0.0f, 0.0f}, false, 30.0f);
    EXPECT_FLOAT_EQ(slope->getRotation(), 30.0f);
    // The outline's foot, (0, -48) before the offset, stays; the top leans the other way round.
    const auto flatPoints = outlineOf(*flat);
    const auto slopePoints = outlineOf(*slope);
    ASSERT_EQ(flatPoints.size(), slopePoints.size());
    bool turned = false;
    // Points are paired by index, so both outlines must list their vertices in the same order. One
    // pair more than 0.1 units (3.2 px) apart in x is enough.
    for (std::size_t i = 0; i < flatPoints.size(); ++i)
        turned = turned || std::fabs(flatPoints[i].x - slopePoints[i].x) > 0.1f;
    EXPECT_TRUE(turned);
}

TEST_F(BreakableObjectTest, ItWobblesOnceAndBreaksOnce)
{
    const auto object = BreakableSpawnObject::createWithWorld(world.get(), SpawnPositionTypes(5707), {0.0f, 0.0f}, false, 0.0f);
    const auto zombie = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
    object->addZombieInsideWithZombieInfo(zombie);
    object->addZombieInsideWithZombieInfo(zombie);
    EXPECT_EQ(object->intactSprite->getNumberOfRunningActions(), 1u) << "the second zombie starts no second wobble";
    // Counted while the object's body is still in the world, so the first break must lower the
    // number by one and the second must leave it there.
    const int bodies = world->GetBodyCount();
    object->hitRequested = true;
    object->breakObjectAndDestroyBody();
    EXPECT_TRUE(object->broken);
    EXPECT_FALSE(object->hitRequested);
    EXPECT_FALSE(object->body);
    EXPECT_EQ(world->GetBodyCount(), bodies - 1);
    EXPECT_TRUE(object->brokenSprite->isVisible());
    object->breakObjectAndDestroyBody();
    EXPECT_EQ(world->GetBodyCount(), bodies - 1) << "the world is not touched twice";
}

} // namespace
