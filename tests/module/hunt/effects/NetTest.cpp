// The net gun's chain in a real world: its folded start, opening, landing, catching through its sensors, sinking
// in water and going idle; the hunt scene removing an idle net and the net hearing of destroyed bodies.
#include "module/data/GameDataRecords.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/scene/CapturingNet.h"
#include "module/hunt/scene/ContactListener.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "tests/module/hunt/actors/ActorWorld.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

constexpr float kDegree = 0.017453292f;

class NetTest : public ActorWorldTest {
protected:
    void SetUp() override
    {
        ActorWorldTest::SetUp();
        world->SetContactListener(&contacts);
        groundAt(0.0f);
    }
    void TearDown() override
    {
        nets.clear();
        zombies.clear();
        world->SetContactListener(nullptr);
        ActorWorldTest::TearDown();
    }
    CapturingNet* fire(const engine::Vec2& at, float degrees, float speed = 20.0f, bool water = false,
                       float surface = 0.0f)
    {
        auto net = CapturingNet::createWithWorld(world.get(), at, degrees * kDegree, speed, water, surface);
        if (!net)
            return nullptr;
        scene->addChild(net.get(), 12);
        nets.push_back(net);
        return net.get();
    }
    /// The net gun's record lets one net hold this many zombies.
    static void netHolds(int count)
    {
        if (auto record = GameData::sharedData()->equipmentDataWithId(EquipmentIdNetGun))
            record->upgradeLevel2 = static_cast<uint8_t>(count - 1);
    }
    /// Three zombies standing in a row, settled on the ground, and a net fired at them level from the left.
    CapturingNet* netAtThreeZombies(int holds)
    {
        settle(60);
        netHolds(holds);
        for (float x : {220.0f, 260.0f, 300.0f})
            zombies.push_back(humanoidAt({x, 40.0f}));
        frames(30);
        return fire({40.0f, 120.0f}, 0.0f);
    }
    /// Frames until the net has landed (or the limit).
    int untilLanded(CapturingNet& net, int limit = 400)
    {
        int count = 0;
        while (!net.allCaught && count < limit) {
            frames(1);
            ++count;
        }
        return count;
    }

    ContactListener contacts;
    std::vector<std::shared_ptr<CapturingNet>> nets;
    std::vector<std::shared_ptr<TestHumanoid>> zombies;
};

TEST_F(NetTest, StartsFoldedOnItsCentreWithTheMeshAndRopes)
{
    settle(60);
    const int bodies = world->GetBodyCount();
    const int joints = world->GetJointCount();
    CapturingNet* net = fire({100.0f, 300.0f}, 30.0f);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(world->GetBodyCount(), bodies + 10);
    // Four motor hinges, two hinges per arm out to the edge, the edges to the front, and the rope.
    EXPECT_EQ(world->GetJointCount(), joints + 11);
    EXPECT_EQ(net->bodyNodes.size(), 9u);
    const auto all = net->allBodies();
    ASSERT_EQ(all.size(), 10u);
    for (b2Body* body : all) {
        EXPECT_NEAR((body->GetPosition() - net->centreBody->GetPosition()).Length(), 0.0f, 1e-5f);
        EXPECT_NEAR(body->GetAngle(), 30.0f * kDegree, 1e-5f);
        EXPECT_NEAR(body->GetLinearVelocity().x, 20.0f * std::cos(30.0f * kDegree), 1e-4f);
    }
    // The first arm's edge starts at the tip's far end, 99.5 px from the centre in the open shape.
    EXPECT_NEAR(net->edgeRestReach, 89.5f, 0.2f);
    int mirrored = 0;
    for (const auto& piece : net->ropePieces)
        mirrored += piece && piece->getScaleY() < 0.0f ? 1 : 0;
    EXPECT_EQ(mirrored, 16);
    for (int i = 0; i < CapturingNet::kMeshPointCount; ++i)
        EXPECT_EQ(net->meshPoints[static_cast<std::size_t>(i)]->isVisible(), i >= 15) << "mesh point " << i + 1;
    for (b2RevoluteJoint* joint : net->armJoints) {
        ASSERT_NE(joint, nullptr);
        EXPECT_TRUE(joint->IsMotorEnabled());
        EXPECT_FLOAT_EQ(joint->GetUpperLimit() - joint->GetLowerLimit(), 0.6f);
    }
    // The sensors are the inner and outer segments' user data, children of the net.
    int sensors = 0;
    for (b2Body* body : all)
        if (auto* sensor = dynamic_cast<CapturingNetSensor*>(Box2dHelper::nodeFromBody(body))) {
            EXPECT_EQ(sensor->net, net);
            EXPECT_EQ(sensor->getParent(), net);
            ++sensors;
        }
    EXPECT_EQ(sensors, 4);
}

/// One fixture as built: its shape's bounds in the body's frame (pixels) and its material and filter.
struct FixtureRow {
    b2Shape::Type shape;
    float minX, minY, maxX, maxY; // for a circle: its centre in minX/minY and its radius in maxX
    float density, friction;
    uint16_t category, mask;
    bool sensor;
};

FixtureRow rowOf(const b2Fixture& fixture)
{
    FixtureRow row{fixture.GetType(), 1e9f, 1e9f, -1e9f, -1e9f, fixture.GetDensity(), fixture.GetFriction(),
                   fixture.GetFilterData().categoryBits, fixture.GetFilterData().maskBits, fixture.IsSensor()};
    if (row.shape == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(fixture.GetShape());
        row.minX = circle->m_p.x * 32.0f;
        row.minY = circle->m_p.y * 32.0f;
        row.maxX = circle->m_radius * 32.0f;
        row.maxY = 0.0f;
        return row;
    }
    const auto* polygon = static_cast<const b2PolygonShape*>(fixture.GetShape());
    for (int i = 0; i < polygon->m_count; ++i) {
        row.minX = std::min(row.minX, polygon->m_vertices[i].x * 32.0f);
        row.minY = std::min(row.minY, polygon->m_vertices[i].y * 32.0f);
        row.maxX = std::max(row.maxX, polygon->m_vertices[i].x * 32.0f);
        row.maxY = std::max(row.maxY, polygon->m_vertices[i].y * 32.0f);
    }
    return row;
}

b2Joint* jointBetween(b2Body* first, b2Body* second)
{
    for (b2JointEdge* edge = first->GetJointList(); edge; edge = edge->next)
        if (edge->other == second)
            return edge->joint;
    return nullptr;
}

TEST_F(NetTest, EachBodyJointAndFilterIsBuiltAsTheChainsShape)
{
    settle(60);
    CapturingNet* net = fire({100.0f, 300.0f}, 30.0f);
    ASSERT_NE(net, nullptr);
    constexpr auto kBox = b2Shape::e_polygon;
    constexpr auto kCircle = b2Shape::e_circle;
    // The edge's length is the tip end's distance to the front body; its hinge to the front sits there.
    auto edgeLength = [&](std::size_t arm) {
        auto* toFront = static_cast<b2RevoluteJoint*>(jointBetween(net->edgeBodies[arm], net->frontBody));
        return toFront ? toFront->GetLocalAnchorA().x * 32.0f : -1.0f;
    };
    struct BodyCase {
        const char* name;
        b2Body* body;
        std::vector<FixtureRow> fixtures; // in any order
    };
    std::vector<BodyCase> cases = {
        {"centre", net->centreBody, {{kBox, 0.0f, -2.5f, 50.0f, 2.5f, 30.0f, 0.8f, 0x0100, 0x0200, false}}},
        {"front", net->frontBody, {{kCircle, 0.0f, 0.0f, 3.2f, 0.0f, 1.0f, 0.8f, 0x0100, 0x0200, false}}},
    };
    for (std::size_t arm = 0; arm < 2; ++arm) {
        const float g = arm == 0 ? 1.0f : -1.0f;
        const FixtureRow sensor{kCircle, 30.0f, 25.0f * g, 20.0f, 0.0f, 0.0001f, -1.0f, 0x0040, 0x7E1C, true};
        const float low = std::min(0.0f, 20.0f * g), high = std::max(0.0f, 20.0f * g);
        cases.push_back({arm == 0 ? "inner 1" : "inner 2", net->innerBodies[arm],
                         {{kBox, 0.0f, low, 60.0f, high, 0.5f, 0.4f, 0x0040, 0x7E1C, false}, sensor}});
        cases.push_back({arm == 0 ? "outer 1" : "outer 2", net->outerBodies[arm],
                         {{kBox, 0.0f, low, 60.0f, high, 0.5f, 0.1f, 0x0100, 0x0200, false}, sensor}});
        cases.push_back({arm == 0 ? "tip 1" : "tip 2", net->tipBodies[arm],
                         {{kBox, 0.0f, -1.5f, 42.0f, 1.5f, 0.1f, 0.5f, 0x0100, 0x0200, false}}});
        cases.push_back({arm == 0 ? "edge 1" : "edge 2", net->edgeBodies[arm],
                         {{kBox, 0.0f, -1.5f, edgeLength(arm), 1.5f, 0.1f, 0.5f, 0x0100, 0x0200, false}}});
    }
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.body, nullptr);
        EXPECT_EQ(c.body->GetType(), b2_dynamicBody);
        EXPECT_TRUE(c.body->IsAwake());
        EXPECT_TRUE(c.body->IsSleepingAllowed());
        EXPECT_FALSE(c.body->IsFixedRotation());
        EXPECT_FLOAT_EQ(c.body->GetGravityScale(), 1.0f);
        std::vector<FixtureRow> built;
        for (b2Fixture* fixture = c.body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            built.push_back(rowOf(*fixture));
        ASSERT_EQ(built.size(), c.fixtures.size());
        for (const FixtureRow& want : c.fixtures) {
            const auto match = std::find_if(built.begin(), built.end(), [&](const FixtureRow& have) {
                return have.shape == want.shape && have.sensor == want.sensor;
            });
            ASSERT_NE(match, built.end());
            EXPECT_NEAR(match->minX, want.minX, 0.01f);
            EXPECT_NEAR(match->minY, want.minY, 0.01f);
            EXPECT_NEAR(match->maxX, want.maxX, 0.01f);
            EXPECT_NEAR(match->maxY, want.maxY, 0.01f);
            EXPECT_FLOAT_EQ(match->density, want.density);
            if (want.friction >= 0.0f) {
                EXPECT_FLOAT_EQ(match->friction, want.friction);
            }
            EXPECT_EQ(match->category, want.category);
            EXPECT_EQ(match->mask, want.mask);
        }
    }
    // Only the centre and the four segments carry a node; the segments' sensors sit on their circles.
    EXPECT_EQ(Box2dHelper::nodeFromBody(net->centreBody), net);
    for (b2Body* plain : {net->frontBody, net->tipBodies[0], net->tipBodies[1], net->edgeBodies[0], net->edgeBodies[1]})
        EXPECT_EQ(Box2dHelper::nodeFromBody(plain), nullptr);
    for (std::size_t arm = 0; arm < 2; ++arm)
        for (b2Body* segment : {net->innerBodies[arm], net->outerBodies[arm]}) {
            auto* sensor = dynamic_cast<CapturingNetSensor*>(Box2dHelper::nodeFromBody(segment));
            ASSERT_NE(sensor, nullptr);
            EXPECT_NEAR(sensor->sensorCenter.x * 32.0f, 30.0f, 0.01f);
            EXPECT_NEAR(sensor->sensorCenter.y * 32.0f, arm == 0 ? 25.0f : -25.0f, 0.01f);
        }

    // Hinges: anchored on their second body, angled as the open chain, motors and limits on the arms only.
    struct JointCase {
        const char* name;
        b2Body* first;
        b2Body* second;
        float anchorX; // the hinge in the first body's frame, pixels along it
        float referenceDegrees;
        bool motor;
        float lower, upper, speed;
    };
    const JointCase joints[] = {
        {"centre-inner 1", net->centreBody, net->innerBodies[0], 0.0f, -72.0f, true, 0.0f, 0.6f, -30.0f},
        {"inner-outer 1", net->innerBodies[0], net->outerBodies[0], 60.0f, 30.0f, true, 0.0f, 0.6f, -30.0f},
        {"centre-inner 2", net->centreBody, net->innerBodies[1], 0.0f, 72.0f, true, -0.6f, 0.0f, 30.0f},
        {"inner-outer 2", net->innerBodies[1], net->outerBodies[1], 60.0f, -30.0f, true, -0.6f, 0.0f, 30.0f},
        {"outer-tip 1", net->outerBodies[0], net->tipBodies[0], 60.0f, 108.0f, false, 0.0f, 0.0f, 0.0f},
        {"outer-tip 2", net->outerBodies[1], net->tipBodies[1], 60.0f, -108.0f, false, 0.0f, 0.0f, 0.0f},
        {"tip-edge 1", net->tipBodies[0], net->edgeBodies[0], 42.0f, NAN, false, 0.0f, 0.0f, 0.0f},
        {"tip-edge 2", net->tipBodies[1], net->edgeBodies[1], 42.0f, NAN, false, 0.0f, 0.0f, 0.0f},
        {"edge-front 1", net->edgeBodies[0], net->frontBody, edgeLength(0), NAN, false, 0.0f, 0.0f, 0.0f},
        {"edge-front 2", net->edgeBodies[1], net->frontBody, edgeLength(1), NAN, false, 0.0f, 0.0f, 0.0f},
    };
    for (const JointCase& c : joints) {
        SCOPED_TRACE(c.name);
        auto* hinge = dynamic_cast<b2RevoluteJoint*>(jointBetween(c.first, c.second));
        ASSERT_NE(hinge, nullptr);
        EXPECT_EQ(hinge->GetBodyA(), c.first);
        EXPECT_FALSE(hinge->GetCollideConnected());
        EXPECT_NEAR(hinge->GetLocalAnchorA().x * 32.0f, c.anchorX, 0.01f);
        EXPECT_NEAR(hinge->GetLocalAnchorA().y * 32.0f, 0.0f, 0.01f);
        EXPECT_NEAR(hinge->GetLocalAnchorB().Length(), 0.0f, 1e-5f);
        if (!std::isnan(c.referenceDegrees)) {
            EXPECT_NEAR(hinge->GetReferenceAngle(), c.referenceDegrees * kDegree, 1e-4f);
        }
        EXPECT_EQ(hinge->IsMotorEnabled(), c.motor);
        EXPECT_EQ(hinge->IsLimitEnabled(), c.motor);
        if (c.motor) {
            EXPECT_FLOAT_EQ(hinge->GetLowerLimit(), c.lower);
            EXPECT_FLOAT_EQ(hinge->GetUpperLimit(), c.upper);
            EXPECT_FLOAT_EQ(hinge->GetMotorSpeed(), c.speed);
            EXPECT_FLOAT_EQ(hinge->GetMaxMotorTorque(), 40.0f);
        }
    }
    EXPECT_EQ(net->armJoints[0], jointBetween(net->centreBody, net->innerBodies[0]));
    EXPECT_EQ(net->armJoints[3], jointBetween(net->innerBodies[1], net->outerBodies[1]));
    // The front hangs on a rope from the centre, as long as their distance in the open chain.
    auto* rope = dynamic_cast<b2DistanceJoint*>(jointBetween(net->centreBody, net->frontBody));
    ASSERT_NE(rope, nullptr);
    EXPECT_NEAR(rope->GetMaxLength(), 2.75f, 1e-4f);
    EXPECT_FALSE(rope->GetCollideConnected());
    EXPECT_NEAR(rope->GetLocalAnchorA().Length() + rope->GetLocalAnchorB().Length(), 0.0f, 1e-5f);
}

TEST_F(NetTest, BadLaunchValuesMakeNoNet)
{
    const int bodies = world->GetBodyCount();
    EXPECT_EQ(fire({100.0f, 300.0f}, std::nanf("")), nullptr);
    EXPECT_EQ(fire({100.0f, 300.0f}, 0.0f, INFINITY), nullptr);
    EXPECT_EQ(CapturingNet::createWithWorld(nullptr, {0.0f, 0.0f}, 0.0f, 20.0f, false, 0.0f), nullptr);
    EXPECT_EQ(world->GetBodyCount(), bodies);
}

TEST_F(NetTest, OpensInFlightAndLandsOnThreeZombiesCatchingEachOnce)
{
    CapturingNet* net = netAtThreeZombies(3);
    ASSERT_NE(net, nullptr);
    frames(20);
    // In flight the arms have left the centre line.
    const b2Vec2 centre = net->centreBody->GetPosition();
    EXPECT_GT((net->tipBodies[0]->GetPosition() - centre).Length(), 1.0f);
    EXPECT_GT((net->tipBodies[1]->GetPosition() - centre).Length(), 1.0f);
    untilLanded(*net);
    ASSERT_TRUE(net->allCaught);
    ASSERT_EQ(net->caughtZombies.size(), 3u);
    std::set<Actor*> caught;
    for (const auto& weak : net->caughtZombies)
        caught.insert(weak.lock().get());
    EXPECT_EQ(caught.size(), 3u) << "each zombie once";
    for (const auto& zombie : zombies) {
        EXPECT_TRUE(caught.count(zombie.get()));
        EXPECT_TRUE(zombie->isCaught);
        EXPECT_EQ(zombie->catchType, EquipmentIdNetGun);
    }
    EXPECT_TRUE(net->caughtZombies.front().lock()->isImmobilized) << "the first caught is held";
    EXPECT_FALSE(net->caughtZombies[1].lock()->isImmobilized);
    EXPECT_FALSE(net->caughtZombies[2].lock()->isImmobilized);
    EXPECT_EQ(net->getLocalZOrder(), 8);
    // Landed: slippery, ground only, motors off with widened limits.
    for (b2Body* body : net->allBodies())
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0200);
            EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.05f);
        }
    EXPECT_TRUE(net->openingTorqueRemoved);
    EXPECT_FLOAT_EQ(net->armJoints[0]->GetUpperLimit(), 1.2f);
    EXPECT_FLOAT_EQ(net->armJoints[3]->GetLowerLimit(), -1.2f);
    // A zombie touched after landing is not caught; a net with a catch never goes idle.
    auto late = humanoidAt({net->getPositionX(), 40.0f});
    net->zombieCaught(late);
    EXPECT_FALSE(late->isCaught);
    EXPECT_EQ(net->caughtZombies.size(), 3u);
    frames(120);
    EXPECT_FALSE(net->isFinished);
}

// The net gun's upgrade level k lets a net hold k + 1 of the three zombies it lands on: the catch stops there.
class NetCapacityTest : public NetTest, public ::testing::WithParamInterface<int> {};

TEST_P(NetCapacityTest, TheNetsCapacityLimitsTheCatch)
{
    const int holds = GetParam();
    CapturingNet* net = netAtThreeZombies(holds);
    ASSERT_NE(net, nullptr);
    untilLanded(*net);
    ASSERT_EQ(static_cast<int>(net->caughtZombies.size()), holds);
    int caught = 0;
    for (const auto& zombie : zombies)
        caught += zombie->isCaught ? 1 : 0;
    EXPECT_EQ(caught, holds);
}

INSTANTIATE_TEST_SUITE_P(Holds, NetCapacityTest, ::testing::Values(1, 2));

TEST_F(NetTest, ANetOnNothingComesToRestAndGoesIdle)
{
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        settle(fps);
        CapturingNet* net = fire({40.0f, 120.0f}, 10.0f);
        ASSERT_NE(net, nullptr);
        const int landing = untilLanded(*net);
        ASSERT_TRUE(net->allCaught);
        EXPECT_FALSE(net->isFinished);
        int idle = 0;
        while (!net->isFinished && idle < 400) {
            frames(1);
            ++idle;
        }
        EXPECT_TRUE(net->isFinished) << "landed after " << landing << " frames";
        EXPECT_FALSE(net->hasCatch);
        // Idle means more than 20 frames' worth of time moving under 10 pixels a frame.
        EXPECT_GE(static_cast<float>(idle) * FPSManager::sharedManager()->FPSRatio(), 20.0f);
        const int bodies = world->GetBodyCount();
        net->removeBodies();
        EXPECT_EQ(world->GetBodyCount(), bodies - 10);
        EXPECT_EQ(net->centreBody, nullptr);
        EXPECT_TRUE(net->bodyNodes.empty());
        for (b2RevoluteJoint* joint : net->armJoints)
            EXPECT_EQ(joint, nullptr);
        frames(2); // a net without bodies only counts its flight
    }
}

TEST_F(NetTest, OpeningTorqueEndsAfterSixtyFramesOfTimeEvenWhileFast)
{
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        settle(fps);
        CapturingNet* net = fire({0.0f, 3000.0f}, 80.0f, 40.0f);
        ASSERT_NE(net, nullptr);
        // 60 frames at 60 fps, 30 at 30; the tracker's ratio stops a hair short of 2, so 30 fps may take one more.
        const int frameCount = fps;
        frames(frameCount - 1);
        EXPECT_FALSE(net->openingTorqueRemoved);
        EXPECT_TRUE(net->armJoints[0]->IsMotorEnabled());
        frames(2);
        EXPECT_GT(net->centreBody->GetLinearVelocity().Length(), 4.0f) << "still flying";
        EXPECT_TRUE(net->openingTorqueRemoved);
        EXPECT_FALSE(net->allCaught);
        for (b2RevoluteJoint* joint : net->armJoints)
            EXPECT_FALSE(joint->IsMotorEnabled());
        EXPECT_FLOAT_EQ(net->armJoints[1]->GetUpperLimit(), 1.2f);
        EXPECT_FLOAT_EQ(net->armJoints[2]->GetLowerLimit(), -1.2f);
        net->removeBodies();
    }
}

TEST_F(NetTest, UnderWaterTheNetSinksNoFasterThanTwelveMetresASecond)
{
    settle(60);
    CapturingNet* net = fire({0.0f, 2000.0f}, -90.0f, 25.0f, true, 2500.0f);
    ASSERT_NE(net, nullptr);
    float lowest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        for (b2Body* body : net->allBodies())
            lowest = std::min(lowest, body->GetLinearVelocity().y);
    }
    // The cap is applied before the step, which may add one frame of gravity and joint pull.
    EXPECT_GE(lowest, -12.0f - 1.0f);
    EXPECT_FLOAT_EQ(net->centreBody->GetGravityScale(), 0.7f);
    EXPECT_FLOAT_EQ(net->centreBody->GetLinearDamping(), 1.0f);
    EXPECT_FLOAT_EQ(net->centreBody->GetAngularDamping(), 4.0f);
}

TEST_F(NetTest, ForceFromAPointPushesEveryBodyAndKeepsFortyPercent)
{
    settle(60);
    CapturingNet* net = fire({100.0f, 300.0f}, 0.0f, 10.0f);
    net->addForceFromPoint(0.0f, {0.0f, 0.0f});
    for (b2Body* body : net->allBodies())
        EXPECT_NEAR(body->GetLinearVelocity().x, 4.0f, 1e-4f);
    net->addForceFromPoint(5.0f, {100.0f, 200.0f});
    const b2Vec2 v = net->centreBody->GetLinearVelocity();
    EXPECT_NEAR(v.x, 1.6f, 1e-4f);
    EXPECT_NEAR(v.y, 5.0f, 1e-4f) << "straight up, away from the point below";
    net->startedReelingInToShip();
    EXPECT_EQ(net->centreBody->GetFixtureList()->GetFilterData().maskBits, 0x0000);
}

/// A plutonium zombie vanishes into the net instead of being held by it.
class VanishingZombie : public TestHumanoid {
public:
    int removed = 0;
    void removeActorInstantly() override { ++removed; }
};

TEST_F(NetTest, PlutoniumAndVanishingZombiesAreNotHeld)
{
    CapturingNet* net = fire({100.0f, 300.0f}, 0.0f);
    auto plutonium = humanoidAt<VanishingZombie>({400.0f, 40.0f});
    plutonium->isPlutoniumZombie = true;
    net->zombieCaught(plutonium);
    EXPECT_EQ(plutonium->removed, 1);
    EXPECT_TRUE(plutonium->wasCaughtByHit);
    EXPECT_FALSE(plutonium->isCaught);
    auto vanishing = humanoidAt<VanishingZombie>({500.0f, 40.0f});
    vanishing->vanishesWhenHit = true;
    net->zombieCaught(vanishing);
    EXPECT_EQ(vanishing->removed, 1);
    EXPECT_TRUE(net->caughtZombies.empty());
    EXPECT_FALSE(net->hasCatch);
    EXPECT_EQ(net->getLocalZOrder(), 8) << "the vanishing catch still moves the net to the front";
}

} // namespace

namespace {

class NetInSceneTest : public HuntTest {};

TEST_F(NetInSceneTest, TheBodyPassRemovesAnIdleNetsBodiesAndTheNet)
{
    GameScene* scene = GameScene::create();
    ASSERT_NE(scene, nullptr);
    engine::Director::instance().runWithScene(scene);
    runFrames(2);
    const int bodies = scene->world->GetBodyCount();
    const engine::Vec2 at{scene->player->getPositionX() + 40.0f, scene->player->getPositionY() + 80.0f};
    auto net = CapturingNet::createWithWorld(scene->world, at, 0.3f, 8.0f, false, 0.0f);
    ASSERT_TRUE(net);
    scene->middleGraphics->addBatchNodeItem(net, 12);
    ASSERT_NE(net->getParent(), nullptr);
    EXPECT_EQ(scene->world->GetBodyCount(), bodies + 10);
    const std::vector<b2Body*> netBodies = net->allBodies();
    ASSERT_EQ(netBodies.size(), 10u);
    int frame = 0;
    while (frame < 600 && net->centreBody) {
        runFrames(1);
        ++frame;
    }
    ASSERT_LT(frame, 600) << "the net never came to rest";
    // The level makes bodies of its own meanwhile (drops, the ship): look for the net's, not at the count.
    int left = 0;
    for (b2Body* body = scene->world->GetBodyList(); body; body = body->GetNext())
        left += static_cast<int>(std::count(netBodies.begin(), netBodies.end(), body));
    EXPECT_EQ(left, 0) << "all ten bodies went with the net, after " << frame;
    runFrames(30);
    EXPECT_EQ(net->getParent(), nullptr) << "the net scaled out and left the middle layer";
}

TEST_F(NetInSceneTest, BodiesAndJointsBox2dDestroysLeaveTheNet)
{
    GameScene* scene = GameScene::create();
    ASSERT_NE(scene, nullptr);
    engine::Director::instance().runWithScene(scene);
    runFrames(2);
    const engine::Vec2 at{scene->player->getPositionX() + 40.0f, scene->player->getPositionY() + 200.0f};
    auto net = CapturingNet::createWithWorld(scene->world, at, 0.0f, 0.0f, false, 0.0f);
    ASSERT_TRUE(net);
    scene->middleGraphics->addBatchNodeItem(net, 12);
    // The centre's hinges go with it; the inner segments keep theirs to the outer ones.
    scene->destroyBody(net->centreBody);
    EXPECT_EQ(net->centreBody, nullptr);
    EXPECT_EQ(net->armJoints[0], nullptr);
    EXPECT_EQ(net->armJoints[2], nullptr);
    ASSERT_NE(net->armJoints[1], nullptr);
    scene->destroyBody(net->innerBodies[0]);
    EXPECT_EQ(net->innerBodies[0], nullptr);
    EXPECT_EQ(net->armJoints[1], nullptr) << "found through the outer segment's sensor";
    EXPECT_EQ(net->bodyNodes.size(), 8u);
    runFrames(3); // a net without its centre only counts its flight
    net->removeBodies();
    EXPECT_TRUE(net->allBodies().empty());
}

} // namespace
