// Custom obstacles in a stepped world at 60 and 30 frames per second: their outlines and materials, the
// bobbing of the floating ones, the container swinging on its chain, and their rest beside a blast.
#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/gear/ThrownZombieWeapon.h"
#include "module/hunt/level/LevelFixtureData.h"
#include "tests/module/hunt/gear/GearWorld.h"

#include <cmath>
#include <set>

namespace {

// Creates custom obstacles under the level's middle layer and compares their Box2D bodies with
// hand-worked numbers. The base fixture settles the frame rate from the test parameter, and its
// frame() steps the world before running the nodes, so durations are written as multiples of fps
// to last equally long at both rates. The static helpers read a finished obstacle's fixtures,
// picture and materials without changing it. The later tests let time pass and follow the bobbing
// boat and the swinging container.
class ObstacleTest : public GearWorldTest {
protected:
    std::shared_ptr<CustomObstacle> obstacle(CustomObstacleItemIds id, const engine::Vec2& at = {0.0f, 0.0f})
    {
        auto made = CustomObstacle::createWithWorld(world.get(), id, at, middle);
        if (made)
            middle->addChild(made.get());
        // keep() adds a node without a parent to the scene, so the obstacle must join the middle
        // layer first to stay there.
        return keep(made);
    }
    // A null body counts as zero fixtures.
    static int fixtureCount(b2Body* body)
    {
        int n = 0;
        for (b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext())
            ++n;
        return n;
    }
    /// The obstacle's own picture: its one child that is no material record.
    static engine::Sprite* pictureOf(const CustomObstacle& made)
    {
        for (engine::Node* child : made.getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && !dynamic_cast<LevelFixtureData*>(child))
                return sprite;
        return nullptr;
    }
    static std::set<int> materialsOf(b2Body* body)
    {
        std::set<int> found;
        // The cast is unchecked, so each fixture of the body must carry a material record. The set
        // merges repeats: the first boat's seven fixtures of material 4 give just {4}.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            found.insert(static_cast<LevelFixtureData*>(Box2dHelper::fixtureData(f))->material);
        return found;
    }
};

TEST_P(ObstacleTest, EachObstacleHasItsOutlineLiftAndMaterials)
{
    struct Case {
        CustomObstacleItemIds id;
        int fixtures;
        float lift;
        bool floats, hangs;
        std::set<int> materials;
    };
    const Case cases[] = {
        {CustomObstacleFlyingBillboard, 1, 280.0f, true, false, {4}},
        {CustomObstacleSmallFlyingBillboard, 3, 200.0f, true, false, {3, 4}},
        {CustomObstacleFlyingWaterTower, 4, 270.0f, true, false, {4}},
        {CustomObstacleContainerOnChain, 2, 430.0f, false, true, {4}},
        {CustomObstacleLagoonBoat1, 7, 63.0f, true, false, {4}},
        {CustomObstacleLagoonBoat2, 2, 30.0f, true, false, {1, 4}},
        {CustomObstacleLagoonBoat3, 5, 63.0f, true, false, {2, 4}},
    };
    for (const Case& c : cases) {
        // The id also spreads the obstacles, 600 pixels per step. Each is placed at height 100 and
        // its base lies higher by its lift, so the flying billboard rests at 100 + 280 = 380.
        auto made = obstacle(c.id, {static_cast<float>(c.id) * 600.0f, 100.0f});
        ASSERT_TRUE(made) << c.id;
        // A kinematic body ignores gravity and impulses, so an obstacle stays in the air until
        // code moves it.
        EXPECT_EQ(made->body->GetType(), b2_kinematicBody) << c.id;
        EXPECT_EQ(fixtureCount(made->body), c.fixtures) << c.id;
        EXPECT_EQ(materialsOf(made->body), c.materials) << c.id;
        EXPECT_NEAR(made->basePosition.y, 100.0f + c.lift, 1e-3f) << c.id;
        EXPECT_EQ(made->floating, c.floats) << c.id;
        EXPECT_EQ(made->hangingBody != nullptr, c.hangs) << c.id;
        const b2Filter filter = made->body->GetFixtureList()->GetFilterData();
        EXPECT_EQ(filter.categoryBits, 0x0200) << c.id;
        // 0xFDFF is every category except 0x0200, the obstacles' own, so they do not collide with
        // each other.
        EXPECT_EQ(filter.maskBits, 0xFDFF) << c.id;
        EXPECT_FLOAT_EQ(made->body->GetFixtureList()->GetFriction(), 1.2f) << c.id;
    }
    auto none = obstacle(static_cast<CustomObstacleItemIds>(9), {0.0f, 100.0f});
    ASSERT_TRUE(none);
    EXPECT_EQ(fixtureCount(none->body), 0) << "an unknown id has no outline";
    EXPECT_FLOAT_EQ(none->basePosition.y, 100.0f) << "and no lift";
    EXPECT_FALSE(none->frontSprite);
}

TEST_P(ObstacleTest, AMirroredWaterTowerHasItsOutlineFlipped)
{
    // The tower mirrors itself with even chance; draw until both sides have been seen.
    std::set<bool> seen;
    // With even chances, 40 draws all on one side happen about once in 5.5e11 runs, so the loop's
    // limit does not make the test flaky.
    for (int i = 0; i < 40 && seen.size() < 2; ++i) {
        auto tower = obstacle(CustomObstacleFlyingWaterTower, {static_cast<float>(i) * 400.0f, 0.0f});
        ASSERT_TRUE(tower);
        auto* shape = static_cast<b2PolygonShape*>(tower->body->GetFixtureList()->GetShape());
        float minX = 1e9f;
        for (int k = 0; k < shape->m_count; ++k)
            minX = std::min(minX, shape->m_vertices[k].x);
        // Vertices are in metres from the body's origin, so -2 means 64 pixels to the left. The
        // outline is lopsided: unflipped, this fixture reaches further left than that, and flipped
        // it does not.
        const bool mirrored = minX > -2.0f;
        seen.insert(mirrored);
        ASSERT_TRUE(pictureOf(*tower));
        EXPECT_EQ(pictureOf(*tower)->getScaleX() < 0.0f, mirrored) << "the picture flips with the outline";
    }
    EXPECT_EQ(seen.size(), 2u);
    // One unmirrored billboard could be luck; ten in a row would have a chance of 1 in 1024 if
    // they were mirrored like the tower.
    for (int i = 0; i < 10; ++i)
        EXPECT_GT(pictureOf(*obstacle(CustomObstacleFlyingBillboard, {0.0f, 0.0f}))->getScaleX(), 0.0f)
            << "billboards are never mirrored";
}

TEST_P(ObstacleTest, FloatingObstaclesBobBetweenTheirBaseAndTheirAmplitude)
{
    auto boat = obstacle(CustomObstacleLagoonBoat2, {0.0f, 0.0f});
    ASSERT_TRUE(boat);
    float low = 1e9f, high = -1e9f;
    // Five seconds at either rate, longer than one swing of 4.1 s, so both ends are reached. With
    // a lift of 30 the boat must stay between 30 and 35.
    for (int i = 0; i < 5 * fps; ++i) {
        frame();
        low = std::min(low, boat->getPositionY());
        high = std::max(high, boat->getPositionY());
        EXPECT_FLOAT_EQ(boat->body->GetAngle(), 0.0f);
    }
    EXPECT_GE(low, boat->basePosition.y - 0.01f);
    EXPECT_LE(high, boat->basePosition.y + 5.01f);
    EXPECT_GT(high - low, 4.0f) << "a full swing in 4.1 s";
    boat->updateTweenAction(0.7f, "other");
    EXPECT_NE(boat->floatingPhase, 0.7f) << "another key changes nothing";
    // The matching key writes the value straight into the phase, with no frame needed.
    boat->updateTweenAction(0.7f, CustomObstacle::kFloatingKey);
    EXPECT_FLOAT_EQ(boat->floatingPhase, 0.7f);
}

TEST_P(ObstacleTest, TheContainerHangsStillAndSwingsWhenHit)
{
    groundTopAt(-400.0f);
    auto container = obstacle(CustomObstacleContainerOnChain, {0.0f, 0.0f});
    ASSERT_TRUE(container);
    b2Body* box = container->hangingBody;
    EXPECT_NEAR(box->GetMass(), 70.0f, 1e-2f);
    // A copy, since the body's position changes with each step and the later checks measure from
    // here.
    const b2Vec2 start = box->GetPosition();
    frames(2 * fps);
    EXPECT_LT((box->GetPosition() - start).Length(), 0.2f) << "at rest it stays where it hangs";
    EXPECT_LT(std::fabs(box->GetAngle()), 0.05f);

    // Blasts push only the player; beside one the obstacles keep still.
    level->addExplosionAtPosition(Box2dHelper::toPixels(box->GetPosition()) + engine::Vec2{80.0f, 0.0f},
                                  ExplosionTypeNormal);
    frames(fps / 2);
    EXPECT_LT(box->GetLinearVelocity().Length(), 0.2f);

    // 150 / 70 kg gives about 2.1 m/s sideways. The flag wakes the body, which may have fallen
    // asleep while hanging still.
    box->ApplyLinearImpulseToCenter(b2Vec2(150.0f, 0.0f), true);
    frames(fps / 2);
    EXPECT_GT(std::fabs(box->GetAngle()) + (box->GetPosition() - start).Length(), 0.1f) << "a hit swings it";
    const float chain = (box->GetWorldPoint(b2Vec2(-2.8125f, 1.4375f)) -
                         container->body->GetWorldPoint(b2Vec2(0.0f, -0.9375f)))
                            .Length();
    // Adding the corner offset to the start position without turning it is right only because the
    // box hung level then. Both lengths run from the same anchor on the holder, which does not
    // float, so a difference would mean the chain had stretched.
    EXPECT_NEAR(chain, (start + b2Vec2(-2.8125f, 1.4375f) - container->body->GetWorldPoint(b2Vec2(0.0f, -0.9375f))).Length(),
                0.1f)
        << "on a rigid chain";
    // Box2D angles are radians growing counterclockwise and sprite rotation is degrees growing
    // clockwise, hence the sign and 180 / pi. An angle of 0.1 shows as about -5.73.
    EXPECT_NEAR(container->hangingSprite->getRotation(), -box->GetAngle() * 57.29578f, 0.5f)
        << "the box picture turns with its body";
    frames(6 * fps);
    EXPECT_LT(box->GetLinearVelocity().Length(), 1.0f) << "and it calms down again";
}

// Runs each test above twice; SetUp passes the value to settle() as the frame rate.
INSTANTIATE_TEST_SUITE_P(FrameRates, ObstacleTest, ::testing::Values(60, 30));

} // namespace
