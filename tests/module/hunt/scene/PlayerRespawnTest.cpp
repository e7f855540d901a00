// A player whose hit points run out in a stepped hunt: not killed, but sent up out of sight and back to its
// start, once, and vulnerable again four seconds later.
#include "module/hunt/actors/Player.h"
#include "module/util/QVUtils.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

namespace {

// Counts respawn events while a hunt is stepped frame by frame. A test first starts the hunt, then
// calls listen(), then brings the player to the state under test and compares the count with the
// player's hit points, place and vulnerability.
class PlayerRespawnTest : public ZombieWorldTest {
protected:
    int spawned = 0;
    CustomListenerHandle listener;
    void listen()
    {
        listener = QVUtils::addCustomEventListenerCallWithVoid("EVENT_PLAYER_SPAWNED_AGAIN", [this] { ++spawned; });
    }
    void TearDown() override
    {
        // The callback holds this fixture's address, so it is dropped before the base class takes
        // the hunt down.
        listener.reset();
        ZombieWorldTest::TearDown();
    }
};

class PlayerRespawnAtRate : public PlayerRespawnTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerRespawnAtRate, APlayerWithoutHitPointsRespawnsOnceAtItsStart)
{
    const int fps = GetParam();
    {
        ASSERT_NE(start(fps), nullptr);
        listen();
        const auto player = scene->player;
        const engine::Vec2 home = player->startPosition;
        player->invincibilityEnded(); // the first respawn has passed: damage counts
        // 300 points from home, so ending within 5 points of it proves that the player was moved
        // back.
        putPlayerAt(home.x + 300.0f);
        frames(10);
        // Damage equal to the hit points left brings them to exactly 0; the respawn itself comes
        // with the next frame, which also refills them.
        player->damageDone(player->hitPoints);
        ASSERT_EQ(player->hitPoints, 0);
        frames(1);
        EXPECT_EQ(spawned, 1) << fps;
        EXPECT_EQ(player->hitPoints, player->maxHitPoints);
        EXPECT_FALSE(player->vulnerable);
        seconds(0.5f);
        EXPECT_GT(player->getPositionY(), 1000.0f) << "it waits high above the level";
        seconds(1.5f);
        EXPECT_NEAR(player->getPositionX(), home.x, 5.0f) << fps;
        EXPECT_LT(player->getPositionY(), 200.0f);
        EXPECT_FALSE(player->vulnerable);
        // The waits add up to 0.5, 2 and now 4.5 seconds, half a second past the end of the four
        // seconds without damage.
        seconds(2.5f);
        EXPECT_TRUE(player->vulnerable) << "four seconds after it began";
        EXPECT_FLOAT_EQ(player->getScaleY(), 1.0f);
        EXPECT_EQ(spawned, 1) << "one respawn for one loss";
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PlayerRespawnAtRate, ::testing::Values(60, 30));

TEST_F(PlayerRespawnTest, ADeadPlayerDoesNotRespawn)
{
    ASSERT_NE(start(), nullptr);
    listen();
    const auto player = scene->player;
    frames(5);
    // Death also leaves the hit points at 0, so that value alone must not set off a respawn.
    player->actorDied();
    frames(5);
    EXPECT_EQ(spawned, 0);
    EXPECT_EQ(player->hitPoints, 0);
}

TEST_F(PlayerRespawnTest, BothMovesOfARespawnLeaveThePlayerAtRest)
{
    ASSERT_NE(start(), nullptr);
    const auto player = scene->player;
    frames(5);
    for (const auto move : {&Player::resetToWaitingPosition, &Player::resetToStartingPosition}) {
        // Set anew for each move, or the second would start from the rest the first one left and
        // prove nothing.
        player->setSpeed({4.0f, -3.0f});
        ((*player).*move)();
        ASSERT_NE(player->mainBody, nullptr);
        const b2Vec2 speed = player->mainBody->GetLinearVelocity();
        EXPECT_FLOAT_EQ(speed.x, 0.0f) << (move == &Player::resetToWaitingPosition ? "waiting" : "starting");
        EXPECT_FLOAT_EQ(speed.y, 0.0f) << (move == &Player::resetToWaitingPosition ? "waiting" : "starting");
    }
}

} // namespace
