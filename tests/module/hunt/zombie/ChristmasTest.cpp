// The christmas zombies in a hunt: they notice at once, warlike ones run like panicking ones, and template 116
// keeps its chase action where 114 and 115 draw a new one.
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

namespace {

class ChristmasTest : public ZombieWorldTest {
protected:
    /// A zombie of the template facing the player 400 points to its right.
    std::shared_ptr<Zombie> facingPlayer(int templ, float x)
    {
        auto zombie = zombieAt(x, templ);
        frames(2);
        zombie->updateMovingDirectionToRight(true);
        putPlayerAt(x + 400.0f);
        return zombie;
    }
};

TEST_F(ChristmasTest, ASeenPlayerMakesAChristmasZombieFullyAwareInOneFrame)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        bool full;
    };
    // Regular type 1 (template 12) fills its meter slowly at this distance; every christmas zombie at once.
    for (const Case c : {Case{114, true}, Case{115, true}, Case{116, true}, Case{12, false}}) {
        const auto zombie = facingPlayer(c.templ, -1000.0f);
        zombie->awareness = 0.05f;
        zombie->mood = 1;
        frames(1);
        ASSERT_TRUE(zombie->checkVisibilityForNearestEnemy()) << c.templ;
        EXPECT_EQ(zombie->awareness >= 1.0f || zombie->attackCycleOn, c.full) << "template " << c.templ;
        scene->requestActorRemoval(zombie);
        sendPlayerAway();
        frames(2);
    }
}

TEST_F(ChristmasTest, TemplateOneSixteenKeepsItsChaseWhileTheOthersDrawAnew)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        bool keeps;
    };
    for (const Case c : {Case{116, true}, Case{114, false}, Case{115, false}}) {
        const auto zombie = zombieAt(-1000.0f, c.templ);
        frames(2);
        ASSERT_TRUE(zombie->info->isAggressive);
        zombie->attackCycleOn = true;
        zombie->attackActionChosen = true;
        zombie->attackAction = 0;
        for (int i = 0; i < 5; ++i) {
            frames(1);
            EXPECT_EQ(zombie->targetMode, 6) << c.templ;
            EXPECT_EQ(zombie->moveTarget.x, zombie->nearestEnemyPosition.x) << "it re-targets the player";
            if (c.keeps) {
                EXPECT_TRUE(zombie->attackActionChosen) << "116 never draws a new action";
                EXPECT_EQ(zombie->attackAction, 0);
            } else if (zombie->attackAction == 0) {
                EXPECT_FALSE(zombie->attackActionChosen) << c.templ << " draws anew the frame after a chase";
            }
        }
        scene->requestActorRemoval(zombie);
        frames(2);
    }
}

// Drawing the approach goes for the player and keeps the approach chosen; only running it a frame later lets
// 114 and 115 draw anew. Dropping it at once would make them draw one frame early, every other frame.
TEST_F(ChristmasTest, AFreshlyDrawnApproachStaysChosenForItsFirstFrame)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        bool chosenAfterSecondFrame;
    };
    for (const Case c : {Case{114, false}, Case{115, false}, Case{116, true}}) {
        const auto zombie = zombieAt(-1000.0f, c.templ);
        frames(2);
        // The easiest zombies draw nothing but the approach.
        zombie->info->updateDifficulty(static_cast<ZombieDifficyltyLevel>(1));
        zombie->inHidingPlace = false;
        zombie->attackCycleOn = true;
        zombie->attackActionChosen = false;
        frames(1);
        EXPECT_TRUE(zombie->attackActionChosen) << c.templ << ": the new approach stays chosen";
        EXPECT_EQ(zombie->attackAction, 0) << c.templ;
        EXPECT_EQ(zombie->targetMode, 6) << c.templ << " goes for the player";
        frames(1);
        EXPECT_EQ(zombie->attackActionChosen, c.chosenAfterSecondFrame) << c.templ;
        EXPECT_EQ(zombie->targetMode, 6) << c.templ;
        scene->requestActorRemoval(zombie);
        frames(2);
    }
}

TEST_F(ChristmasTest, WarlikeChristmasZombiesRunWhereRegularOnesWalk)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        bool runs;
    };
    for (const Case c : {Case{114, true}, Case{12, false}}) {
        const auto zombie = zombieAt(-1000.0f, c.templ);
        frames(2);
        // Warlike, far from the player, hiding toward a point to its left.
        zombie->mood = 3;
        zombie->awareness = 1.0f;
        zombie->inHidingPlace = true;
        zombie->crouchingInHidingPlace = false;
        zombie->moveTarget = {zombie->getPositionX() - 300.0f, zombie->getPositionY()};
        zombie->targetMode = 4;
        frames(3);
        EXPECT_EQ(zombie->isRunning, c.runs) << "template " << c.templ;
        if (c.runs) {
            EXPECT_EQ(zombie->targetMode, 6) << "a warlike christmas zombie goes for the player from its hiding";
        }
        scene->requestActorRemoval(zombie);
        frames(2);
    }
}

} // namespace
