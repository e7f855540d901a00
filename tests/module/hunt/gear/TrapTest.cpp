// Traps in a stepped world with the hunt's contact listener: arming, the jaws on the plate, water, and the
// flying traps' chase.
#include "module/hunt/gear/TrapFlyingIce.h"
#include "module/hunt/gear/TrapFlyingNormal.h"
#include "module/hunt/gear/TrapNormal.h"
#include "module/hunt/gear/TrapPart.h"
#include "module/hunt/scene/ContactListener.h"
#include "tests/module/hunt/actors/ActorWorld.h"

namespace {

// Runs real traps in a stepped physics world at two frame rates and reads their inner state to see
// how they arm, catch, trigger, sink and chase. SetUp builds the world, settles it at the
// parameter's rate and hooks in the contact listener. A test then makes a trap through add, which
// puts it in the scene and keeps it alive, moves time on with frames or within, and compares
// flags, collision masks and velocities. The level's part, such as setting off a trap or naming a
// target, is played by the tests themselves.
class TrapTest : public ActorWorldTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ActorWorldTest::SetUp();
        settle(GetParam());
        world->SetContactListener(&listener);
    }
    void TearDown() override
    {
        // Box2D holds a raw pointer to the listener and reports ended contacts when a body is
        // destroyed, so the listener is unhooked before the traps go, and the base tears down the
        // world last.
        world->SetContactListener(nullptr);
        traps.clear();
        ActorWorldTest::TearDown();
    }
    template <typename T>
    std::shared_ptr<T> add(std::shared_ptr<T> trap)
    {
        // A failed creation passes through as null, so the caller's own assertion can report it.
        if (trap) {
            scene->addChild(trap.get());
            traps.push_back(trap);
        }
        return trap;
    }
    std::shared_ptr<TrapNormal> jawTrapAt(const engine::Vec2& at, bool water = false, float waterY = 0.0f)
    {
        return add(TrapNormal::createWithWorld(world.get(), at, true, water, waterY));
    }
    // A unit is 1/60 s, whatever the frame rate. Rounding up keeps the wait from falling short:
    // 119 units are 119 frames at 60 but 59.5, so 60 frames, at 30.
    int unitsToFrames(float units) const { return static_cast<int>(std::ceil(units * static_cast<float>(fpsNow) / 60.0f)); }
    bool within(float units, const std::function<bool()>& test)
    {
        // Tests before each step and once more after the last one, so a condition that already
        // holds costs no frame and one met by the final step still counts.
        for (int n = 0; n < unitsToFrames(units); ++n) {
            if (test())
                return true;
            frames(1);
        }
        return test();
    }
    int shownFrame(const TrapNormal& trap) const
    {
        // The first visible picture wins; -1 means that none is shown, which matches no expected
        // frame.
        for (std::size_t i = 0; i < trap.frames.size(); ++i)
            if (trap.frames[i]->isVisible())
                return static_cast<int>(i);
        return -1;
    }

    ContactListener listener;
    std::vector<std::shared_ptr<Trap>> traps;
};

TEST_P(TrapTest, AJawTrapArmsOnceItRestsAndOpensItsJaws)
{
    groundAt(0.0f);
    auto trap = jawTrapAt({200.0f, 40.0f});
    ASSERT_TRUE(trap);
    EXPECT_EQ(trap->triggerFixture->GetFilterData().maskBits, 0x0000) << "the plate meets nothing before it arms";
    EXPECT_NEAR(trap->trapBody->GetLinearVelocity().x, 2.0f, 1e-4f) << "thrown forward and up";
    EXPECT_EQ(Box2dHelper::nodeFromBody(trap->leftJaw), static_cast<engine::Node*>(trap->jawParts[0].get()));
    // The limit stays one unit under the 120 that arm a trap by age, so success here, with
    // autoArmDone still false, shows that coming to rest did it.
    ASSERT_TRUE(within(119.0f, [&] { return trap->armed; })) << "at rest it arms before its age does";
    EXPECT_FALSE(trap->autoArmDone);
    EXPECT_EQ(trap->triggerFixture->GetFilterData().maskBits, 0x7AFF);
    ASSERT_TRUE(within(30.0f, [&] { return shownFrame(*trap) == 0; })) << "the jaws open frame by frame";
    EXPECT_TRUE(trap->isTrapFullyOpened());
    // Measured against the trap's own angle because it may have come to rest tilted; 0.2 radians
    // is about 11 degrees of slack.
    EXPECT_NEAR(trap->leftJaw->GetAngle() - trap->trapBody->GetAngle(), 0.0f, 0.2f);
}

TEST_P(TrapTest, TheJawsCloseOnWhatStepsOnThePlateNotOnWhatPassesAbove)
{
    groundAt(0.0f);
    auto trap = jawTrapAt({200.0f, 40.0f});
    // Waits for the armed state and the open picture together, so that the zombies meet a trap
    // that is fully set.
    ASSERT_TRUE(within(200.0f, [&] { return trap->isTrapFullyOpened() && trap->armed && shownFrame(*trap) == 0; }));
    // A zombie held high above the trap never reaches the plate.
    auto above = humanoidAt({trap->getPositionX(), trap->getPositionY() + 200.0f});
    ASSERT_TRUE(above);
    // Puts the zombie back before each step; gravity would otherwise drop it onto the plate. The
    // hook stays in place for the rest of the test, so this zombie also hangs there while the
    // other one is caught.
    stepper->beforeStep = [&] {
        above->mainBody->SetLinearVelocity({0.0f, 0.0f});
        above->mainBody->SetTransform(Box2dHelper::toMeters(trap->getPositionX(), trap->getPositionY() + 200.0f), 0.0f);
    };
    frames(unitsToFrames(30.0f));
    EXPECT_FALSE(trap->holdsCatch);
    EXPECT_FALSE(above->isCaught);

    // One that drops onto the plate is caught; the level then sets the trap off.
    auto stepping = humanoidAt({trap->getPositionX(), trap->getPositionY() + 60.0f});
    ASSERT_TRUE(within(60.0f, [&] { return trap->holdsCatch; }));
    EXPECT_TRUE(stepping->isCaught);
    EXPECT_FALSE(above->isCaught);
    ASSERT_EQ(trap->caughtActors.size(), 1u);
    EXPECT_EQ(trap->caughtActors.front(), stepping);
    EXPECT_EQ(trap->leftJawFixture->GetFilterData().maskBits, 0x0000);
    trap->triggerTrap();
    EXPECT_FALSE(trap->armed);
    EXPECT_EQ(trap->triggerFixture->GetFilterData().maskBits, 0x0000) << "a trap with a catch stays shut";
    ASSERT_TRUE(within(30.0f, [&] { return shownFrame(*trap) == 3; })) << "closed on a catch";
    // Longer than the 120 units after which an empty trap re-arms, so a wrong re-arm would have
    // happened by now.
    frames(unitsToFrames(200.0f));
    EXPECT_FALSE(trap->armed) << "never re-arms while it holds a catch";
    trap->startedReelingInToShip();
    EXPECT_TRUE(trap->reeledToShip);
    EXPECT_EQ(trap->bodyFixture->GetFilterData().maskBits, 0x0000);
}

TEST_P(TrapTest, AnEmptyTriggerReArmsAndOpensFasterWhenTriggersComeClose)
{
    auto trap = jawTrapAt({200.0f, 40.0f});
    // This test lays no floor. Without gravity the trap does not fall away while its timers run,
    // and armTrap is called directly instead of waiting for it to rest.
    world->SetGravity({0.0f, 0.0f});
    trap->armTrap();
    EXPECT_FLOAT_EQ(trap->leftMotorSpeed, -40.0f);
    frames(unitsToFrames(10.0f));
    trap->triggerTrap();
    EXPECT_TRUE(trap->quickRearm) << "within 140 frames of the throw";
    EXPECT_EQ(trap->targetFrame, 4);
    EXPECT_FLOAT_EQ(trap->leftMotorSpeed, 40.0f);
    EXPECT_FALSE(trap->autoArmDone);
    ASSERT_TRUE(within(125.0f, [&] { return trap->armed; })) << "re-armed 120 frames after the trigger";
    // The sign gives the direction: -40 opened the left jaw, +40 shut it, and a quick re-arm opens
    // it with -80. The right jaw mirrors it.
    EXPECT_FLOAT_EQ(trap->leftMotorSpeed, -80.0f) << "the jaws open twice as fast";
    EXPECT_FLOAT_EQ(trap->rightMotorSpeed, 80.0f);
}

TEST_P(TrapTest, APlutoniumOrVanishingZombieIsTakenOutAndLeavesNoCatch)
{
    // Only the two flags take a zombie out; the template number alone (101 is an elite) does not.
    struct Case {
        const char* what;
        bool plutonium;
        bool vanishes;
        int actorTemplate;
        bool takenOut;
    };
    const Case cases[] = {
        {"plutonium", true, false, 0, true},
        {"vanishing", false, true, 0, true},
        {"elite of template 101", false, false, 101, false},
    };
    // Traps stand at 200, 700 and 1200 with their zombies 200 px further on, so no case touches
    // another.
    float x = 200.0f;
    for (const Case& c : cases) {
        auto trap = jawTrapAt({x, 40.0f});
        auto zombie = humanoidAt({x + 200.0f, 40.0f});
        x += 500.0f;
        zombie->isPlutoniumZombie = c.plutonium;
        zombie->vanishesWhenHit = c.vanishes;
        if (c.actorTemplate != 0)
            zombie->actorTemplate = static_cast<ActorTemplates>(c.actorTemplate);
        // Hands the zombie over directly and steps no frame, so the outcome depends on the flags
        // and not on a contact.
        trap->catchZombiesToTrap({zombie});
        EXPECT_TRUE(trap->triggered) << c.what << ": the level still sets the trap off";
        EXPECT_EQ(trap->holdsCatch, !c.takenOut) << c.what;
        EXPECT_EQ(trap->caughtActors.empty(), c.takenOut) << c.what;
        EXPECT_EQ(zombie->isDecayed, c.takenOut) << c.what;
        // The scene counts a zombie taken out by the player's gear by these two marks.
        EXPECT_EQ(zombie->wasCaughtByHit, c.takenOut) << c.what;
        if (c.takenOut) {
            EXPECT_EQ(zombie->catchType, EquipmentIdGroundTrap) << c.what;
        }
    }
}

TEST_P(TrapTest, WaterSlowsTheTrapAndSplashesOncePerCrossing)
{
    // With the surface at 100, this trap starts 50 px below it and the faller 200 px above, which
    // separates starting under water from crossing into it.
    auto under = jawTrapAt({0.0f, 50.0f}, true, 100.0f);
    auto faller = jawTrapAt({300.0f, 300.0f}, true, 100.0f);
    faller->updateSpeed({0.0f, -20.0f});
    frames(1);
    EXPECT_TRUE(under->inWater);
    EXPECT_FALSE(under->waterSplash) << "no splash for where it starts";
    ASSERT_TRUE(within(30.0f, [&] { return faller->inWater; }));
    EXPECT_TRUE(faller->waterSplash);
    // The speed is read after a step that may already have damped it: 8 m/s under a damping of 2.5
    // for 1/30 s falls to a little over 7.3, hence a lower limit of 7.
    EXPECT_LE(faller->trapBody->GetLinearVelocity().y, -7.0f);
    EXPECT_GE(faller->trapBody->GetLinearVelocity().y, -8.0f - 1.0f) << "the sinking speed is cut to 8 m/s";
    EXPECT_FLOAT_EQ(faller->trapBody->GetLinearDamping(), 2.5f);
    // Cleared by hand, so a second splash would show as the flag being set again.
    faller->waterSplash = false;
    frames(2);
    EXPECT_FALSE(faller->waterSplash) << "still under: no second splash";
}

TEST_P(TrapTest, ATeslaTrapChasesTheNearestZombieAndCatchesIt)
{
    world->SetGravity({0.0f, GameScene::kGravity});
    groundAt(0.0f);
    auto trap = add(TrapFlyingNormal::createWithWorld(world.get(), {200.0f, 100.0f}, true, {0.0f, 150.0f, 2000.0f, 400.0f},
                                                      false, 0.0f));
    ASSERT_TRUE(trap);
    EXPECT_EQ(trap->trapBody->GetGravityScale(), 0.0f);
    auto near = humanoidAt({420.0f, 40.0f});
    auto far = humanoidAt({1500.0f, 40.0f});
    ASSERT_TRUE(near && far);
    // The level names the nearest zombie each frame.
    stepper->beforeStep = [&] {
        // From the start at 200, the near zombie is about 228 px away and the far one about 1301.
        // A tie would go to the far one.
        const auto& target = trap->getPosition().distance(near->getPosition()) <
                trap->getPosition().distance(far->getPosition())
            ? near
            : far;
        trap->chaseTarget = target->getPosition();
    };
    ASSERT_TRUE(within(125.0f, [&] { return trap->armed; }));
    const float start = trap->getPosition().distance(near->getPosition());
    ASSERT_LT(start, 400.0f);
    frames(unitsToFrames(20.0f));
    EXPECT_LT(trap->getPosition().distance(near->getPosition()), start) << "closing in";
    EXPECT_TRUE(trap->chaseSoundPlayed);
    // Fewer frames than the 8 that a trap without a target shows in the next test: the blinking
    // quickens as the target gets closer.
    EXPECT_LE(trap->blinkOnFrames, 6);
    ASSERT_TRUE(within(300.0f, [&] { return trap->holdsCatch; }));
    ASSERT_FALSE(trap->caughtActors.empty());
    EXPECT_EQ(trap->caughtActors.front(), near);
    EXPECT_FALSE(far->isCaught);
    trap->triggerTrap();
    EXPECT_EQ(trap->bodyFixture->GetFilterData().maskBits, 0x0000) << "it bursts into the zombie";
}

TEST_P(TrapTest, AHoveringTeslaTrapWithoutTargetOrGroundDriftsToAStop)
{
    world->SetGravity({0.0f, 0.0f});
    auto trap = add(TrapFlyingNormal::createWithWorld(world.get(), {500.0f, 500.0f}, true, {0.0f, 0.0f, 2000.0f, 2000.0f},
                                                      false, 0.0f));
    trap->reachedStart = true;
    // With no gravity, floor or target, nothing but the trap's own slowing can take away these 3
    // m/s within four seconds.
    trap->updateSpeed({3.0f, 0.0f});
    frames(unitsToFrames(240.0f));
    EXPECT_LT(trap->trapBody->GetLinearVelocity().Length(), 0.05f);
    EXPECT_EQ(trap->blinkOnFrames, 8);

    trap->armed = true;
    // Placed relative to where the trap has drifted, so the distance is 100 px: 1.25 rounds to 1,
    // and 2 more make 3.
    trap->chaseTarget = trap->getPosition() + engine::Vec2{100.0f, 0.0f};
    frames(1);
    EXPECT_EQ(trap->blinkOnFrames, 3) << "100 px away: round(1.25) + 2";
    EXPECT_LE(trap->blinkTimer, 6.0f);
}

TEST_P(TrapTest, AnIceTrapGivesUpAfterSevenSeconds)
{
    world->SetGravity({0.0f, 0.0f});
    auto trap = add(TrapFlyingIce::createWithWorld(world.get(), {500.0f, 500.0f}, true, {0.0f, 0.0f, 2000.0f, 2000.0f},
                                                   false, 0.0f));
    ASSERT_TRUE(trap);
    EXPECT_EQ(trap->equipmentId, EquipmentIdFlyingIceTrap);
    // The two waits lie on either side of the seven seconds: six seconds, then one more and two
    // spare frames.
    frames(fpsNow * 6);
    EXPECT_FALSE(trap->holdsCatch);
    frames(fpsNow + 2);
    // Here holdsCatch is set with an empty list, so the flag alone does not prove that
    // caughtActors has an entry.
    EXPECT_TRUE(trap->holdsCatch);
    EXPECT_TRUE(trap->triggered);
    EXPECT_TRUE(trap->caughtActors.empty()) << "the ice trap keeps nobody";
}

// Each value reaches SetUp through GetParam, so each test runs once at 60 and once at 30 frames
// per second.
INSTANTIATE_TEST_SUITE_P(FrameRates, TrapTest, ::testing::Values(60, 30));

} // namespace
