// Smell puffs over real ground: the leash to their bait, the speed cap, the bounce off the ground.
#include "module/hunt/gear/SmellParticle.h"
#include "tests/module/hunt/actors/ActorWorld.h"

namespace {

// Releases single puffs for bait 7, steps the scene, and reads velocity, life and scale to see
// what each rule did. puffAt reports the bait at the puff's own starting point, so the leash is
// slack until a test moves the bait. The rules for speed and distance both act by starting the
// fade early.
class SmellParticleTest : public ActorWorldTest {
protected:
    std::shared_ptr<SmellParticle> puffAt(const engine::Vec2& at, const engine::Vec2& velocity = {0.0f, 0.0f})
    {
        auto puff = SmellParticle::createWithWorld(world.get(), at, velocity, 7, 1.0f, true);
        if (puff) {
            scene->addChild(puff.get());
            puff->updateBaitPosition(at, 7);
        }
        return puff;
    }
};

TEST_F(SmellParticleTest, APuffRisesGrowsInAndFadesWhenItsLifeEnds)
{
    settle(60);
    auto puff = puffAt({0.0f, 500.0f});
    ASSERT_TRUE(puff);
    EXPECT_FLOAT_EQ(puff->getScale(), 0.0f);
    EXPECT_GE(puff->velocity.y, 0.2f);
    EXPECT_FLOAT_EQ(puff->life, 0.7f);
    frames(10);
    EXPECT_FALSE(puff->growing);
    EXPECT_FLOAT_EQ(puff->getScale(), puff->fullScale);
    // With the 10 before, this makes 55 frames; at 60 per second the life of 0.7 s takes 42.
    frames(45);
    EXPECT_LT(puff->growth, 1.0f) << "fading after 0.7 s";
    EXPECT_TRUE(puff->getParent());
    frames(60);
    EXPECT_FALSE(puff->getParent()) << "gone once faded";
}

TEST_F(SmellParticleTest, OnlyItsOwnBaitMovesTheLeashAndAFarBaitFadesIt)
{
    settle(60);
    auto puff = puffAt({0.0f, 500.0f});
    // Bait 8 is not this puff's, so its position is ignored. The same call with 7 moves the leash
    // 1000 px away, and the next update ends the life at once instead of after 0.7 s.
    puff->updateBaitPosition({1000.0f, 0.0f}, 8);
    EXPECT_EQ(puff->baitPosition, (engine::Vec2{0.0f, 500.0f})) << "another bait's position";
    puff->updateBaitPosition({1000.0f, 500.0f}, 7);
    frames(1);
    EXPECT_LT(puff->life, 0.0f);
    frames(50);
    EXPECT_FALSE(puff->getParent()) << "faded within 50 frames";
}

TEST_F(SmellParticleTest, TooFastAPuffIsSlowedAndStartsFading)
{
    settle(60);
    auto puff = puffAt({0.0f, 500.0f}, {10.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(puff->velocity.length(), 3.0f, 1e-4f);
    EXPECT_FALSE(puff->growing) << "fading began in the same update";
}

TEST_F(SmellParticleTest, APuffThatWouldCrossTheGroundBouncesOffAtATenthOfItsSpeed)
{
    settle(60);
    groundAt(0.0f);
    auto puff = puffAt({100.0f, 2.0f}, {0.0f, -4.0f});
    // Set again after creation, which gives a puff some upward speed of its own. 2.5 is below the
    // cap of 3, so the cap does not interfere, yet it is enough to cross the 2 px to the ground in
    // one frame.
    puff->velocity = {0.0f, -2.5f};
    frames(1);
    EXPECT_NEAR(puff->getPositionY(), 0.0f, 0.5f) << "stopped at the ground";
    EXPECT_GT(puff->velocity.y + 0.02f, 0.0f) << "mirrored upwards";
    EXPECT_LT(puff->velocity.length(), 0.5f);
}

} // namespace
