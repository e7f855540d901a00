// Balloons and boards in a real hunt: where each kind of zombie hangs its balloon and holds its board, how fast the
// board poses change at 60 and 30 frames per second, and that the hands stay on the board's grips.
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/gear/Surfboard.h"
#include "module/hunt/gear/ZombieBalloon.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/IKSystem.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

class RidesTest : public ZombieWorldTest, public ::testing::WithParamInterface<int> {
protected:
    /// A zombie of the template that stays where it stands, far from the player.
    std::shared_ptr<Zombie> standingZombie(int templ, int feature = 0)
    {
        DebugVariables::sharedVariables()->zombiesStayInPlace = true;
        DebugVariables::sharedVariables()->zombieNoReaction = true;
        sendPlayerAway();
        auto zombie = zombieAt(0.0f, templ, feature);
        frames(2);
        return zombie;
    }
    /// Runs frames until the zombie has faced one way for a third of a second, so its balloon has caught up with a
    /// turn on the spot.
    void settle(const Zombie& zombie)
    {
        int same = 0;
        bool right = zombie.facingRight;
        for (int i = 0; i < 300 && same < fpsNow / 3; ++i) {
            frames(1);
            same = zombie.facingRight == right ? same + 1 : 0;
            right = zombie.facingRight;
        }
    }
    /// A grip on the board as its body lies (the board's centre, turned with it), in world space.
    static engine::Vec2 gripOnBoard(const Zombie& zombie, const engine::Vec2& grip)
    {
        const b2Vec2 at = zombie.surfboard->body->GetWorldPoint(Box2dHelper::toMeters(grip));
        return zombie.surfboard->getParent()->convertToWorldSpace(Box2dHelper::toPixels(at));
    }
    /// Where the hand of the arm aims, in world space.
    static engine::Vec2 handTarget(const Zombie& zombie, std::size_t arm)
    {
        const auto& shoulder = zombie.upperArmSprites[arm];
        return shoulder->getParent()->convertToWorldSpace(zombie.armIKSystems[arm]->targetPoint);
    }
};

TEST_P(RidesTest, EachKindHangsItsBalloonAtItsOwnHeightAndKeepsItThere)
{
    ASSERT_NE(start(GetParam()), nullptr);
    struct Case {
        int templ;
        engine::Vec2 offset; // from the zombie, facing right
        bool windmill;
    };
    const Case cases[] = {
        {59, {60, 180}, true},  // boss 18 hangs from its windmill, high above
        {78, {30, 90}, false},  // boss 20's small split copy hangs low
        {34, {30, 90}, false},  // regular zombie 18
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templ);
        const auto zombie = standingZombie(c.templ);
        ASSERT_NE(zombie, nullptr);
        ASSERT_NE(zombie->balloon, nullptr);
        EXPECT_EQ(dynamic_cast<ZombieWindmill*>(zombie->balloon.get()) != nullptr, c.windmill);
        // A few points of lag while the zombie bobs; the kinds' anchors lie 30 and more apart.
        auto anchor = [&] {
            settle(*zombie);
            const float side = zombie->facingRight ? 1.0f : -1.0f;
            return zombie->getPosition() + engine::Vec2{side * c.offset.x, c.offset.y};
        };
        seconds(1.0f);
        EXPECT_LT(zombie->balloon->getPosition().distance(anchor()), 10.0f);
        // Placed every frame, the balloon must not gather speed and sag below its place.
        seconds(3.0f);
        EXPECT_LT(zombie->balloon->getPosition().distance(anchor()), 10.0f);
        zombie->removeActorInstantly();
        frames(1);
    }
}

TEST_P(RidesTest, BossesCarryTheirBoardFurtherOutThanOtherZombies)
{
    ASSERT_NE(start(GetParam()), nullptr);
    struct Case {
        int templ;
        float carried; // offset of the carried board, both ways
        SurfboardType kind;
    };
    const Case cases[] = {
        {48, 40, SurfboardTypeBoss},    // boss 7
        {53, 40, SurfboardTypeBoss},    // boss 12's skis
        {28, 25, SurfboardTypeCommon},  // regular zombie 12's skis
        {116, 25, SurfboardTypeShield}, // the third christmas zombie's shield
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templ);
        const auto zombie = standingZombie(c.templ, 8);
        ASSERT_NE(zombie, nullptr);
        ASSERT_NE(zombie->surfboard, nullptr);
        EXPECT_EQ(zombie->surfboard->surfboardType, c.kind);
        zombie->surfboardPosition = 1;
        frames(1);
        const float side = zombie->facingRight ? 1.0f : -1.0f;
        const b2Vec2 board = zombie->surfboard->body->GetPosition();
        EXPECT_NEAR(board.x * 32.0f - zombie->getPositionX(), side * c.carried, 0.5f);
        EXPECT_NEAR(board.y * 32.0f - zombie->getPositionY(), c.carried, 0.5f);
        EXPECT_FLOAT_EQ(zombie->surfboard->body->GetAngle(), 0.0f);
        // The hands hold the carried board at its two grips.
        EXPECT_LT(handTarget(*zombie, 0).distance(gripOnBoard(*zombie, {0.0f, 20.0f})), 0.5f);
        EXPECT_LT(handTarget(*zombie, 1).distance(gripOnBoard(*zombie, {0.0f, 0.0f})), 0.5f);
        zombie->removeActorInstantly();
        frames(1);
    }
}

// A rider's hands follow the board's grips at once: the frame behaviours set the arms' follow rate to 1, which
// the humanoid hands both chains. The beach's mysterious zombie holds its shield with the near hand alone: that
// chain snaps to its grip by itself, the far one keeps the slow rate.
TEST_P(RidesTest, RidersHoldTheirGripsAtOnceAndTheMysteriousShieldWithTheNearHandOnly)
{
    ASSERT_NE(start(GetParam()), nullptr);
    struct Case {
        int templ;
        int feature;
        float nearRate;
        float farRate;
    };
    const Case cases[] = {
        {28, 8, 1.0f, 1.0f},  // regular zombie 12's skis
        {48, 8, 1.0f, 1.0f},  // boss 7
        {106, 8, 1.0f, 0.1f}, // the beach's mysterious zombie and its shield
        {22, 0, 0.1f, 0.1f},  // no board: the slow rate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templ);
        const auto zombie = standingZombie(c.templ, c.feature);
        ASSERT_NE(zombie, nullptr);
        ASSERT_EQ(zombie->surfboard != nullptr, c.feature == 8);
        ASSERT_EQ(zombie->isMysterious, c.templ == 106);
        frames(3);
        for (int n = 0; n < GetParam() / 6; ++n) {
            ASSERT_TRUE(zombie->armIKSystems[0] && zombie->armIKSystems[1]);
            EXPECT_FLOAT_EQ(zombie->armIKSystems[0]->smoothingRatio, c.nearRate) << "near hand";
            EXPECT_FLOAT_EQ(zombie->armIKSystems[1]->smoothingRatio, c.farRate) << "far hand";
            frames(1);
        }
        zombie->removeActorInstantly();
        frames(1);
    }
}

TEST_P(RidesTest, ABossRaisesItsBoardInAThirdOfASecondAtEitherRate)
{
    const int fps = GetParam();
    ASSERT_NE(start(fps), nullptr);
    const auto boss = standingZombie(48, 8); // boss 7
    ASSERT_NE(boss->surfboard, nullptr);
    boss->surfboardPosition = 2;
    boss->surfboardAnimationPhase = 0.0f;
    boss->surfboardMoveTimer = 1000.0f;
    seconds(0.2f);
    EXPECT_NEAR(boss->surfboardAnimationPhase, 0.6f, 0.01f) << fps;
    seconds(0.2f);
    EXPECT_FLOAT_EQ(boss->surfboardAnimationPhase, 1.0f);
    // Raised, the board stands upright beside the boss, on the player's side of it.
    const float width = boss->surfboard->graphic->getContentSize().width / 32.0f;
    const b2Vec2 board = boss->surfboard->body->GetPosition();
    ASSERT_LT(boss->getPositionX(), playerAt().x);
    EXPECT_NEAR(board.x * 32.0f - boss->getPositionX(), -(9.0f * width - 6.0f), 0.5f);
    EXPECT_NEAR(board.y * 32.0f - boss->getPositionY(), 80.0f * boss->torsoSprite->getScaleY() + 50.0f, 0.5f);
    EXPECT_NEAR(boss->surfboard->body->GetAngle(), static_cast<float>(M_PI) / 2.0f, 1e-4f);
    const float side = boss->facingRight ? 1.0f : -1.0f;
    EXPECT_LT(handTarget(*boss, 0).distance(gripOnBoard(*boss, {side * -10.0f, 20.0f})), 0.5f);
    EXPECT_LT(handTarget(*boss, 1).distance(gripOnBoard(*boss, {side * 10.0f, 20.0f})), 0.5f);
    // The pose is held for its drawn frames, then the board is lowered.
    boss->surfboardMoveTimer = 1.0f;
    frames(1);
    EXPECT_EQ(boss->surfboardPosition, 3);
    EXPECT_GE(boss->surfboardMoveTimer, 90.0f);
    EXPECT_LE(boss->surfboardMoveTimer, 240.0f);
}

TEST_P(RidesTest, ACarriedBoardMovesWhenItsRiderPanicsOrAChristmasZombieTurnsWarlike)
{
    ASSERT_NE(start(GetParam()), nullptr);
    struct Case {
        int templ;
        int mood;
        bool moves;
    };
    const Case cases[] = {
        {48, 2, true}, {48, 3, false},    // a boss panics
        {28, 2, true}, {28, 3, false},    // so does a regular zombie
        {116, 3, true}, {116, 2, false},  // a christmas zombie moves it when warlike
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.templ) + " in mood " + std::to_string(c.mood));
        const auto zombie = standingZombie(c.templ, 8);
        ASSERT_NE(zombie->surfboard, nullptr);
        zombie->surfboardPosition = 1;
        zombie->mood = c.mood;
        frames(1);
        EXPECT_EQ(zombie->surfboardPosition != 1, c.moves);
        zombie->removeActorInstantly();
        frames(1);
    }
}

TEST_P(RidesTest, ZombieSeventeenHoldsItsBoardUpOnlyWhileAirborne)
{
    ASSERT_NE(start(GetParam()), nullptr);
    ASSERT_EQ(static_cast<int>(ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(33))->zombieId), 17);
    struct Case {
        int templ;
        bool airborne;
        int from, to;
    };
    const Case cases[] = {
        {33, false, 2, 3}, {33, true, 3, 2},  // lowered on the ground, raised in flight
        {33, false, 3, 3}, {33, true, 2, 2},  // already where it belongs
        {28, false, 2, 2},                    // other riders wait for their timer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.templ) + " from " + std::to_string(c.from) + (c.airborne ? " airborne" : ""));
        const auto zombie = standingZombie(c.templ, 8);
        ASSERT_NE(zombie->surfboard, nullptr);
        zombie->surfboardPosition = c.from;
        zombie->surfboardMoveTimer = 500.0f;
        zombie->isGliding = c.airborne;
        frames(1);
        EXPECT_EQ(zombie->surfboardPosition, c.to);
        if (c.templ == 33 && c.from == c.to) {
            EXPECT_GT(zombie->surfboardMoveTimer, 900.0f) << "its own timer never runs out";
        }
        zombie->isGliding = false;
        zombie->removeActorInstantly();
        frames(1);
    }
}

class SurfPoseTest : public ZombieWorldTest {};

// A surf pose draws its target, then its hold below the pose limit or the next limit at it, then its tween's
// length: three draws either way, so the hunt's later draws do not shift with the pose count.
TEST_F(SurfPoseTest, ASurfPoseTakesThreeDrawsBelowItsLimitAndAtIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 12);
    for (bool atLimit : {false, true}) {
        SCOPED_TRACE(atLimit ? "at the limit" : "below the limit");
        zombie->surfPoseLimit = 5;
        zombie->surfPoseCount = atLimit ? 4 : 0;
        srand48(77);
        for (int i = 0; i < 3; ++i)
            lrand48();
        const long fourth = lrand48();
        srand48(77);
        zombie->startMysteriousSurfPose();
        EXPECT_EQ(lrand48(), fourth);
        if (atLimit) {
            EXPECT_EQ(zombie->surfPoseTarget, 0.65f);
            EXPECT_EQ(zombie->surfPoseCount, 0);
            EXPECT_GE(zombie->surfPoseLimit, 5);
            EXPECT_LE(zombie->surfPoseLimit, 7);
        } else {
            EXPECT_EQ(zombie->surfPoseCount, 1);
            EXPECT_LT(zombie->surfPoseTarget, 0.65f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, RidesTest, ::testing::Values(60, 30),
                         [](const auto& info) { return "fps" + std::to_string(info.param); });

} // namespace
