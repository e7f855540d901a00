// The debug screen's zombie switches: each changes what a zombie does, and with its default nothing changes.
#include "module/data/tables/ZombieEscapePlaceInfo.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs real hunt frames on a flat level, sets one tuning switch per test and checks how a zombie's
// movement, awareness or state answers to it. Each test calls start() first, because the player
// and the zombies are placed through the scene it creates. The switches sit in one shared object,
// so a value set in a loop round holds until the next round overwrites it. Some tests let the
// frame loop drive the zombie, others write its state fields directly and then run one frame or
// call one decision method.
class TuningSwitchesTest : public ZombieWorldTest {
protected:
    DebugVariables& switches() { return *DebugVariables::sharedVariables(); }
    /// A zombie told to walk 400 points to the right.
    void walkRight(Zombie& zombie)
    {
        // The target is relative to the present position, so a call before each frame keeps it 400
        // points ahead and the zombie never arrives.
        zombie.idleWithTimer = false;
        zombie.targetMode = 0;
        zombie.moveTarget = {zombie.getPositionX() + 400.0f, zombie.getPositionY()};
    }
    /// A zombie 200 points right of the player, facing it, run until its awareness is full.
    std::shared_ptr<Zombie> fullyAwareZombie()
    {
        putPlayerAt(-1100.0f);
        auto zombie = zombieAt(-900.0f, 20);
        zombie->updateMovingDirectionInstantlyToRight(false);
        int frame = 0;
        // The cap of 600 frames is ten seconds at 60 frames per second. When it runs out the
        // zombie is returned all the same, so callers must assert the awareness themselves.
        while (zombie->awareness < 1.0f && frame++ < 600)
            frames(1);
        return zombie;
    }
};

TEST_F(TuningSwitchesTest, StayInPlaceStopsTheWalk)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // The round without the switch is the control: it proves that the same orders do move a
    // zombie. The first zombie is not removed, so the second gets its own spot 400 points away.
    for (bool stay : {false, true}) {
        SCOPED_TRACE(stay);
        switches().zombiesStayInPlace = stay;
        const auto zombie = zombieAt(stay ? -200.0f : 200.0f, 20);
        frames(2);
        const float startX = zombie->getPositionX();
        // The order is given again before each of the 90 frames, so that a decision the zombie
        // makes in between cannot replace the walk.
        for (int i = 0; i < 90; ++i) {
            walkRight(*zombie);
            frames(1);
        }
        // Standing still allows for up to 5 points of drift, while walking must gain more than 30,
        // so neither result can pass for the other.
        if (stay)
            EXPECT_LT(std::fabs(zombie->getPositionX() - startX), 5.0f);
        else
            EXPECT_GT(zombie->getPositionX() - startX, 30.0f);
    }
}

TEST_F(TuningSwitchesTest, NoReactionLeavesAFullyAwareZombieOutOfHiding)
{
    ASSERT_NE(start(), nullptr);
    for (bool noReaction : {false, true}) {
        SCOPED_TRACE(noReaction);
        switches().zombieNoReaction = noReaction;
        const auto zombie = fullyAwareZombie();
        ASSERT_FLOAT_EQ(zombie->awareness, 1.0f);
        frames(3);
        EXPECT_EQ(zombie->mood, 2) << "it panics either way";
        // Panic and hiding are checked apart: the mood must be 2 in both rounds, and only the
        // hiding place and target mode 4 depend on the switch.
        EXPECT_EQ(zombie->inHidingPlace, !noReaction) << "only the reaction cycle sends it into hiding";
        EXPECT_EQ(zombie->targetMode == 4, !noReaction);
        // The zombie goes before the next round, which places a new one at the same spot.
        zombie->removeActorInstantly();
        frames(1);
    }
}

// The notice delay of the tuning record is not part of the noticing: the frame in which the awareness fills
// up starts the reaction, whatever the delay says.
TEST_F(TuningSwitchesTest, NoticeDelayDoesNotHoldBackTheReaction)
{
    ASSERT_NE(start(), nullptr);
    for (float delay : {1.0f, 10.0f}) {
        SCOPED_TRACE(delay);
        switches().zombieNoticeDelay = delay;
        // The helper stops right after the frame that filled the awareness. No frame may run
        // between it and the check below, or a late reaction would pass too.
        const auto zombie = fullyAwareZombie();
        ASSERT_FLOAT_EQ(zombie->awareness, 1.0f);
        // A panicking zombie's reaction may end at once in hiding, which closes the cycle again.
        EXPECT_TRUE(zombie->attackCycleOn || zombie->inHidingPlace) << "reacts in the frame it becomes fully aware";
        zombie->removeActorInstantly();
        frames(1);
    }
}

TEST_F(TuningSwitchesTest, InstantNoticeMakesTheSecondSightingFull)
{
    ASSERT_NE(start(), nullptr);
    for (bool instant : {false, true}) {
        SCOPED_TRACE(instant);
        switches().zombieInstantNotice = instant;
        putPlayerAt(-1100.0f);
        const auto zombie = zombieAt(-800.0f, 20); // templates above 21 always notice at once
        zombie->updateMovingDirectionInstantlyToRight(false);
        int frame = 0;
        // Stops at the first frame with any awareness, so that the next single frame is the second
        // sighting. The cap of 120 frames is two seconds.
        while (zombie->awareness == 0.0f && frame++ < 120)
            frames(1);
        ASSERT_GT(zombie->awareness, 0.0f);
        EXPECT_LT(zombie->awareness, 0.5f) << "the first sighting only turns it";
        frames(1);
        if (instant)
            EXPECT_FLOAT_EQ(zombie->awareness, 1.0f);
        else
            EXPECT_LT(zombie->awareness, 0.5f);
        zombie->removeActorInstantly();
        frames(1);
    }
}

TEST_F(TuningSwitchesTest, SpeedFactorScalesWalkAndRunWhenTheZombieIsMade)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // Made before the factor is set but compared after it: its speeds must still be the unscaled
    // ones, which shows that a later change leaves an existing zombie alone.
    const auto plain = zombieAt(-400.0f, 20);
    switches().zombieSpeedFactor = 2.0f;
    const auto fast = zombieAt(0.0f, 20);
    EXPECT_FLOAT_EQ(fast->walkSpeed, 2.0f * plain->walkSpeed);
    EXPECT_FLOAT_EQ(fast->runSpeed, 2.0f * plain->runSpeed);
    EXPECT_FLOAT_EQ(fast->maxSpeed, fast->runSpeed);
}

TEST_F(TuningSwitchesTest, WithoutHideAfterReactionTheEndedReactionDoesNotHide)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20);
    zombie->hidingPlaces.push_back(ZombieEscapePlaceInfo::createWithType(0, {-600.0f, groundY()}));
    zombie->hidingPlaces.push_back(ZombieEscapePlaceInfo::createWithType(0, {600.0f, groundY()}));
    for (bool hides : {true, false}) {
        SCOPED_TRACE(hides);
        switches().zombieHideAfterReaction = hides;
        // The first round ends in hiding, so mode and flag are put back; otherwise the second
        // round would start with the state it must not reach.
        zombie->targetMode = 0;
        zombie->inHidingPlace = false;
        // A jump reaction whose time is up.
        zombie->attackCycleOn = true;
        zombie->attackActionChosen = true;
        zombie->attackAction = 1;
        zombie->attackActionTimer = 0.0f;
        frames(1);
        EXPECT_EQ(zombie->attackActionChosen, !hides);
        EXPECT_EQ(zombie->inHidingPlace, hides);
        EXPECT_EQ(zombie->targetMode == 4, hides);
    }
}

TEST_F(TuningSwitchesTest, WanderOnlyKeepsEveryDecisionWithinAHundredPoints)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20);
    switches().zombiesWander = true;
    // No frames run here, so the zombie stays put and each of the 30 targets is measured from the
    // same position. Repeating guards against one target that is near by chance.
    for (int i = 0; i < 30; ++i) {
        zombie->targetMode = 0;
        zombie->decideWhatToDoNext();
        EXPECT_FALSE(zombie->idleWithTimer);
        EXPECT_LE(std::fabs(zombie->moveTarget.x - zombie->getPositionX()), 100.0f);
        EXPECT_FLOAT_EQ(zombie->moveTarget.y, zombie->getPositionY());
    }
}

TEST_F(TuningSwitchesTest, HideAnywhereReachesPlacesBeyondTheUsualRadius)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20);
    zombie->hidingPlaces.clear(); // the level's own, its holes among them
    zombie->knownSpawnPoints.clear();
    // The level starts at x = -1600, so this only candidate lies far outside it.
    zombie->hidingPlaces.push_back(ZombieEscapePlaceInfo::createWithType(0, {-20000.0f, groundY()}));
    for (bool anywhere : {false, true}) {
        SCOPED_TRACE(anywhere);
        switches().zombieHideDebug = anywhere;
        zombie->targetMode = 0;
        // The return value alone tells whether a place was found, and with one candidate left it
        // depends on the radius.
        EXPECT_EQ(zombie->findGoodHidingPlaceAndSetItAsMovingTarget(false), anywhere);
    }
}

} // namespace
