// The harpoon's rope drawn through its bodies: curves from the gun to the harpoon, only as far as bodies remain.
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "tests/module/hunt/actors/ActorWorld.h"

namespace {

// Hangs a harpoon with a five-piece rope in the scene, gives some of the rope's segments bodies by
// hand, and measures where the drawn pieces end. A test first lays the bodies, then asks for the
// rope with drawRopeFromPoint and steps one frame before it reads anything. A request serves for
// one frame, so each further drawing needs a new one. Segments and their sub-pieces are both held
// in members called ropePieces.
class RopeDrawingTest : public ActorWorldTest {
protected:
    void SetUp() override
    {
        ActorWorldTest::SetUp();
        settle(60);
        // The bodies laid by giveBodies must stay in their row while frames are stepped; with
        // gravity they would sink and the expected ends would no longer hold.
        world->SetGravity({0.0f, 0.0f});
        parent = qv_adopt(engine::Sprite::create());
        scene->addChild(parent.get());
        harpoon = Bullet::createWithWorld(world.get(), EquipmentIdHarpoon1, 0.0f, {400.0f, 100.0f}, 0.0f, nullptr,
                                          false, 0.0f);
        ASSERT_TRUE(harpoon);
        harpoon->updateInitialSpeed(0.0f, 0.0f);
        scene->addChild(harpoon.get());
        harpoon->configureRopeContainer(parent);
        harpoon->configureRopeWithTotalRopePieceCount(5, 22.4f);
    }
    void TearDown() override
    {
        // The harpoon and the rope's parent are released first, while the world and scene they
        // were put into are still there.
        harpoon.reset();
        parent.reset();
        ActorWorldTest::TearDown();
    }
    /// Rope bodies for the first segments, in a row along x every 40 pixels from x = 40.
    void giveBodies(int count)
    {
        // There are six segments, so count may be 6 at most. The bodies have neither fixtures nor
        // joints, so nothing pushes or pulls them out of place.
        for (int i = 0; i < count; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = Box2dHelper::toMeters(40.0f * static_cast<float>(i + 1), 100.0f);
            def.angle = b2_pi; // the rope runs back towards the gun
            harpoon->ropePieces[static_cast<std::size_t>(i)]->body = world->CreateBody(&def);
        }
    }
    /// Where the segment's last sub-piece ends.
    static engine::Vec2 endOf(const RopeDrawData& segment)
    {
        const auto& piece = *segment.ropePieces.back();
        // The sprite's angle is clockwise in degrees, while cos and sin need it counterclockwise
        // in radians, hence the minus sign. The x scale serves as the length: a piece at (0, 100)
        // with angle 0 and scale 10 ends at (10, 100).
        const float a = -piece.getRotation() * Box2dHelper::kRadiansPerDegree;
        return piece.getPosition() + engine::Vec2{std::cos(a), std::sin(a)} * piece.getScaleX();
    }

    std::shared_ptr<engine::Sprite> parent;
    std::shared_ptr<Bullet> harpoon;
};

TEST_F(RopeDrawingTest, FiveRopePiecesMakeSixSegmentsTheLastHidden)
{
    ASSERT_EQ(harpoon->ropePieces.size(), 6u);
    EXPECT_FALSE(harpoon->ropePieces[5]->isVisible());
    EXPECT_EQ(harpoon->ropePieces[0]->ropePieces.size(), 4u);
    EXPECT_EQ(harpoon->ropeContainer->getParent(), parent.get());
    EXPECT_FALSE(harpoon->ropeContainer->isVisible());
}

TEST_F(RopeDrawingTest, CurvesRunFromTheGunThroughTheBodiesToTheHarpoon)
{
    giveBodies(5);
    harpoon->drawRopeFromPoint({0.0f, 100.0f}, {400.0f, 100.0f});
    frames(1);
    EXPECT_TRUE(harpoon->ropeContainer->isVisible());
    const auto& pieces = harpoon->ropePieces;
    EXPECT_EQ(pieces[0]->ropePieces.front()->getPosition(), (engine::Vec2{0.0f, 100.0f})) << "from the gun";
    EXPECT_NEAR(endOf(*pieces[0]).x, 40.0f, 1e-3f) << "a straight piece to the first body";
    // Segments 1 to 3 end at 80, 120 and 160, where the second to fourth bodies lie. Segment 4
    // does not stop at its own body at 200 but runs on to the harpoon at 400.
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(endOf(*pieces[static_cast<std::size_t>(i)]).x, 40.0f * static_cast<float>(i + 1), 1e-3f) << i;
    EXPECT_NEAR(endOf(*pieces[4]).x, 400.0f, 1e-3f) << "the last curve ends at the harpoon";
    EXPECT_NEAR(endOf(*pieces[4]).y, 100.0f, 1e-3f);

    frames(1);
    EXPECT_FALSE(harpoon->ropeContainer->isVisible()) << "a frame without a request hides the rope";
}

TEST_F(RopeDrawingTest, OnlyTheSegmentsWithBodiesAreDrawn)
{
    // With three bodies the chain ends at segment 2, which now takes the part of the last curve
    // and reaches to 400 instead of 120.
    giveBodies(3);
    harpoon->drawRopeFromPoint({0.0f, 100.0f}, {400.0f, 100.0f});
    frames(1);
    EXPECT_TRUE(harpoon->ropePieces[2]->isVisible());
    EXPECT_FALSE(harpoon->ropePieces[3]->isVisible());
    EXPECT_NEAR(endOf(*harpoon->ropePieces[2]).x, 400.0f, 1e-3f) << "the final curve ends at the harpoon";

    world->DestroyBody(harpoon->ropePieces[1]->body);
    world->DestroyBody(harpoon->ropePieces[2]->body);
    // DestroyBody has freed both bodies, and drawing uses these pointers to see how far the rope
    // goes, so they are cleared before the next request.
    harpoon->ropePieces[1]->body = harpoon->ropePieces[2]->body = nullptr;
    harpoon->drawRopeFromPoint({0.0f, 100.0f}, {400.0f, 100.0f});
    frames(1);
    EXPECT_NEAR(endOf(*harpoon->ropePieces[0]).x, 40.0f, 1e-3f) << "with one body, only the straight piece";
    EXPECT_FALSE(harpoon->ropePieces[1]->isVisible());
}

TEST_F(RopeDrawingTest, ARemovedRopeShrinksIntoThePointAndGoes)
{
    giveBodies(5);
    harpoon->removeRopeWithScaleToPosition({400.0f, 100.0f});
    // The harpoon gives up its pieces and container at once. What is left is the node under
    // parent, so the shrinking is followed through the parent's child count.
    EXPECT_TRUE(harpoon->ropePieces.empty());
    EXPECT_FALSE(harpoon->ropeContainer);
    EXPECT_EQ(parent->getChildrenCount(), 1u) << "still shrinking";
    frames(10);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

} // namespace
