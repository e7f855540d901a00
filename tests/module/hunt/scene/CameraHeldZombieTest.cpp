// The hunt camera and zombies held by a catch: a zombie held two seconds stops drawing the view, and a fresh
// zombie takes the view over from one held a third of a second, in a stepped hunt at 60 and 30 frames per second.
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/Level.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CameraHeldZombieTest : public ZombieWorldTest, public ::testing::WithParamInterface<int> {
protected:
    /// The hunt with the player on the ground at its start facing right, past the ride-in, and zombies that
    /// stay where they are put.
    void startOnGround()
    {
        ASSERT_NE(start(GetParam()), nullptr);
        DebugVariables::sharedVariables()->zombieNoReaction = true;
        DebugVariables::sharedVariables()->zombiesStayInPlace = true;
        frames(400);
        putPlayerAt(-1400.0f);
        scene->player->updateMovingDirectionToRight(true);
        frames(30);
        ASSERT_TRUE(scene->level->zombies.empty());
    }
    float ratio() const { return 60.0f / static_cast<float>(GetParam()); }
};

TEST_P(CameraHeldZombieTest, AZombieHeldFor120FramesIsNoLongerLookedAt)
{
    startOnGround();
    const auto zombie = zombieAt(-1150.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(zombie, nullptr);
    seconds(0.5f);
    ASSERT_GT(scene->lookBlend, 0.0f) << "a zombie ahead draws the view";
    zombie->freezeActor();
    ASSERT_TRUE(zombie->isCaught);

    // While it has been held less than 120 frames (counted at 60 per second) the view keeps blending in.
    int heldFrames = 0;
    while (zombie->capturedTime + ratio() < 120.0f) {
        const float before = scene->lookBlend;
        frames(1);
        ++heldFrames;
        ASSERT_LT(heldFrames, 200) << "the hold is counted";
        EXPECT_NEAR(scene->lookBlend, std::min(before + 0.012f * ratio(), 1.0f), 1e-4f) << "held " << zombie->capturedTime;
    }
    EXPECT_NEAR(static_cast<float>(heldFrames) * ratio(), 120.0f, 2.0f * ratio());
    frames(2);
    ASSERT_GE(zombie->capturedTime, 120.0f);
    ASSERT_TRUE(std::find(scene->level->zombies.begin(), scene->level->zombies.end(), zombie) != scene->level->zombies.end());
    // From then on it is skipped: with nothing else to look at the view goes back to the player.
    for (int i = 0; i < 10; ++i) {
        const float before = scene->lookBlend;
        frames(1);
        EXPECT_NEAR(scene->lookBlend, std::max(before - 0.02f * ratio(), 0.0f), 1e-4f) << "held " << zombie->capturedTime;
    }
}

TEST_P(CameraHeldZombieTest, AFreshZombieTakesTheViewFromOneHeldOverTwentyFrames)
{
    startOnGround();
    const auto held = zombieAt(-1200.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(held, nullptr);
    seconds(1.5f);
    ASSERT_NEAR(scene->lookTarget.x, held->getPositionX(), 2.0f) << "the nearer zombie is looked at";

    // A farther zombie comes in as the near one is caught: the near one keeps the view for its first 20 frames.
    const auto fresh = zombieAt(-800.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(fresh, nullptr);
    held->freezeActor();
    while (held->capturedTime + ratio() <= 20.0f) {
        frames(1);
        EXPECT_NEAR(scene->lookTarget.x, held->getPositionX(), 2.0f) << "held " << held->capturedTime;
    }
    frames(2);
    ASSERT_GT(held->capturedTime, 20.0f);
    ASSERT_LT(fresh->capturedTime, 1.0f);
    EXPECT_GT(scene->lookTarget.x, held->getPositionX() + 10.0f) << "the view leaves the held zombie";
    seconds(1.0f);
    EXPECT_NEAR(scene->lookTarget.x, fresh->getPositionX(), 2.0f) << "and settles on the fresh one";
    EXPECT_NEAR(scene->lookTarget.y, fresh->getPositionY(), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CameraHeldZombieTest, ::testing::Values(60, 30));

} // namespace
