// Baits in a stepped world: thrown and bounced, rotting, bitten in stages and carried off.
#include "module/hunt/gear/Bait.h"
#include "module/hunt/scene/ContactListener.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/actors/ActorWorld.h"

#include <string>

namespace {

// Runs every test at the frame rate given as the parameter. Durations are written in frame units
// of 1/60 s and turned into frames by units(), so one set of numbers serves both rates.
class BaitTest : public ActorWorldTest, public ::testing::WithParamInterface<int> {
protected:
    // The base class comes first because it provides the world that the listener is registered
    // with.
    void SetUp() override
    {
        ActorWorldTest::SetUp();
        settle(GetParam());
        world->SetContactListener(&listener);
    }
    // The world keeps a bare pointer to the listener, which belongs to this fixture, so it is
    // taken out before the base class tears down. baitBites lives in a shared object and is set
    // back here, or the test that clears it would change the tests after it.
    void TearDown() override
    {
        world->SetContactListener(nullptr);
        baits.clear();
        DebugVariables::sharedVariables()->baitBites = true;
        ActorWorldTest::TearDown();
    }
    template <typename T = Bait>
    std::shared_ptr<T> thrown(const engine::Vec2& at)
    {
        // The id is picked from the class at compile time, because each derived class refuses an
        // id that is not its own.
        constexpr EquipmentIds kind = std::is_same_v<T, BaitSuper>          ? EquipmentIdSuperBait
                                      : std::is_same_v<T, BaitTranquilizer> ? EquipmentIdTranquilizerBait
                                                                            : EquipmentIdBrainBait;
        std::shared_ptr<T> bait = T::createWithWorld(world.get(), at, true, kind, 1, false, 0.0f);
        if (bait) {
            scene->addChild(bait.get());
            // The fixture holds a reference too, so a bait can still be read after the scene has
            // let it go.
            baits.push_back(bait);
        }
        return bait;
    }
    // Rounds up, so a wait is never shorter than asked: 205 units are 205 frames at 60 frames per
    // second and 103 at 30.
    int units(float frameUnits) const { return static_cast<int>(std::ceil(frameUnits * static_cast<float>(fpsNow) / 60.0f)); }
    float ratio() const { return FPSManager::sharedManager()->FPSRatio(); }
    /// Bites once a frame, stepping the world between; the stages shown.
    std::vector<int> eat(Bait& bait, int framesOfEating, ZombieDifficyltyLevel difficulty = static_cast<ZombieDifficyltyLevel>(3))
    {
        std::vector<int> stages;
        for (int i = 0; i < framesOfEating; ++i) {
            // takeABite answers true just when a new stage appears, so the list holds stage
            // changes and not bites. Once the bait is finished the remaining rounds add nothing,
            // which lets callers ask for more frames than needed.
            if (bait.takeABite(difficulty, static_cast<ActorTemplates>(11)))
                stages.push_back(bait.biteStage);
            frames(1);
        }
        return stages;
    }

    ContactListener listener;
    std::vector<std::shared_ptr<Bait>> baits;
};

TEST_P(BaitTest, AThrownBaitFliesBouncesAndLiesWhereItStops)
{
    groundAt(0.0f);
    auto bait = thrown({100.0f, 100.0f});
    ASSERT_TRUE(bait);
    ASSERT_EQ(bait->stageSprites.size(), 5u);
    EXPECT_TRUE(bait->stageSprites[0]->isVisible());
    EXPECT_FALSE(bait->stageSprites[1]->isVisible());
    EXPECT_FLOAT_EQ(bait->body->GetLinearVelocity().x, 3.0f);
    EXPECT_FLOAT_EQ(bait->body->GetLinearVelocity().y, 7.0f);
    int lobes = 0;
    // One loop both counts the fixtures and checks the bounce of each.
    for (b2Fixture* f = bait->body->GetFixtureList(); f; f = f->GetNext(), ++lobes)
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.6f);
    EXPECT_EQ(lobes, 2) << "the two-lobed bait body";
    for (EquipmentIds notABait : {EquipmentIdGroundTrap, EquipmentIdHarpoon1, static_cast<EquipmentIds>(99)})
        EXPECT_FALSE(Bait::createWithWorld(world.get(), {0.0f, 300.0f}, true, notABait, 2, false, 0.0f)) << notABait;
    EXPECT_TRUE(bait->bounceEnabled);
    bool bounced = false;
    // The flag is read after every frame and kept in a local, for at most two seconds of game
    // time, and the loop ends at the first bounce.
    for (int i = 0; i < units(120.0f) && !bounced; ++i) {
        frames(1);
        bounced = bait->bouncing;
    }
    EXPECT_TRUE(bounced) << "it bounces off the ground";
    frames(units(400.0f));
    EXPECT_FALSE(bait->removeRequested) << "neither landing nor age removes a bait";
    // Body positions are in metres, so they are turned into pixels first. The ground's top is at 0
    // and the bait may rest with its centre from 5 px below to 25 px above it.
    EXPECT_NEAR(bait->body->GetPosition().y * Box2dHelper::kPixelsPerMetre, 10.0f, 15.0f) << "on the ground";
}

TEST_P(BaitTest, EachKindIsMadeAsItsOwnClassAndAnotherKindsIdIsRefused)
{
    struct Case {
        EquipmentIds id;
        bool drugged;
        bool super;
    };
    // The base factory returns a plain Bait pointer, and the id decides which class stands behind
    // it. The casts check both directions, so a brain bait must be neither of the derived kinds.
    for (const Case& c : {Case{EquipmentIdBrainBait, false, false}, Case{EquipmentIdTranquilizerBait, true, false},
                          Case{EquipmentIdSuperBait, false, true}}) {
        const auto bait = Bait::createWithWorld(world.get(), {0.0f, 300.0f}, true, c.id, 3, false, 0.0f);
        ASSERT_TRUE(bait) << c.id;
        EXPECT_EQ(bait->baitId, c.id);
        EXPECT_EQ(std::dynamic_pointer_cast<BaitTranquilizer>(bait) != nullptr, c.drugged) << c.id;
        EXPECT_EQ(std::dynamic_pointer_cast<BaitSuper>(bait) != nullptr, c.super) << c.id;
    }
    // Called on a derived class, the factory takes that class's id alone and returns null for
    // another bait's id as well.
    EXPECT_FALSE(BaitTranquilizer::createWithWorld(world.get(), {0.0f, 300.0f}, true, EquipmentIdSuperBait, 4, false, 0.0f));
    EXPECT_FALSE(BaitSuper::createWithWorld(world.get(), {0.0f, 300.0f}, true, EquipmentIdBrainBait, 5, false, 0.0f));
}

TEST_P(BaitTest, AnUntouchedBaitRotsAfterTwentySecondsAndTurnsGreenFirst)
{
    // Without gravity the bait stays where it is, so age is the one thing that can finish it.
    world->SetGravity({0.0f, 0.0f});
    auto bait = thrown({100.0f, 100.0f});
    // Twenty seconds are 1200 units and the last 300 begin at 900, so at 1000 the bait is tinted
    // but not finished. The 205 units that follow bring it to 1205.
    frames(units(1000.0f));
    EXPECT_FALSE(bait->finished);
    EXPECT_LT(bait->currentStageSprite->getColor().r, 255) << "green in its last 300 units";
    EXPECT_EQ(bait->currentStageSprite->getColor().g, 255);
    frames(units(205.0f));
    EXPECT_TRUE(bait->finished);
    const float rotten = bait->decay;
    frames(units(20.0f));
    EXPECT_FLOAT_EQ(bait->decay, rotten) << "a finished bait rots no further";

    auto super = thrown<BaitSuper>({300.0f, 100.0f});
    // Ageing is switched off and the border flag set by hand, so the bait does not have to fall
    // there. The 13 is the same at both frame rates, which makes these ticks frames and not time
    // units. The limit of 20 ends the loop if the bait never finishes.
    super->decaysOverTime = false;
    super->belowBottomBorder = true;
    int ticks = 0;
    while (!super->finished && ticks < 20) {
        frames(1);
        ++ticks;
    }
    EXPECT_EQ(ticks, 13) << "a bait that does not rot by itself lasts 13 ticks below the border";
    EXPECT_EQ(super->baitId, EquipmentIdSuperBait);
}

TEST_P(BaitTest, BitesShowFourStagesAndUseTheBaitUpAfter150FramesOfEating)
{
    world->SetGravity({0.0f, 0.0f});
    auto bait = thrown({100.0f, 100.0f});
    // The throw's own speed is cleared, so any push from a bite would show as a change of
    // velocity.
    bait->body->SetLinearVelocity({0.0f, 0.0f});
    const b2Vec2 before = bait->body->GetLinearVelocity();
    EXPECT_TRUE(bait->takeABite(static_cast<ZombieDifficyltyLevel>(3), static_cast<ActorTemplates>(11)));
    EXPECT_EQ(bait->biteStage, 1);
    EXPECT_EQ(bait->body->GetLinearVelocity(), before) << "the first stage shows without a push";
    EXPECT_TRUE(bait->beingEaten);
    // 160 frames at 60 per second or 80 at 30, a little more than the 150 units a bait lasts.
    // Stage 1 was shown by the bite above, so the list starts at 2.
    const auto stages = eat(*bait, 160 * fpsNow / 60);
    EXPECT_EQ(stages, (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(bait->finished);
    EXPECT_FALSE(bait->takeABite(static_cast<ZombieDifficyltyLevel>(3), static_cast<ActorTemplates>(11)))
        << "a finished bait takes no bite";
}

TEST_P(BaitTest, EasyZombiesAndTheSmallEaterOnlyNudgeTheBaitAtANewStage)
{
    world->SetGravity({0.0f, 0.0f});
    struct Case {
        int difficulty;
        int eater;
        bool nudge;
    };
    // The push is gentle when the difficulty is 1 or 2, or when the eater is 4, whatever the
    // difficulty. Otherwise it is strong. The two speed ranges, 2 to 4 and 8 to 15, do not
    // overlap, so a wrong choice cannot pass.
    for (const Case c : {Case{2, 11, true}, Case{3, 11, false}, Case{1, 11, true}, Case{3, 4, true}, Case{5, 11, false}}) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + ", eater " + std::to_string(c.eater));
        auto bait = thrown({100.0f, 100.0f});
        ASSERT_TRUE(bait);
        bait->body->SetLinearVelocity({0.0f, 0.0f});
        const auto difficulty = static_cast<ZombieDifficyltyLevel>(c.difficulty);
        const auto eater = static_cast<ActorTemplates>(c.eater);
        // This bite shows stage 1, which gives no push, so the velocity measured later comes from
        // stage 2 alone.
        ASSERT_TRUE(bait->takeABite(difficulty, eater));
        int bites = 0;
        // The world is not stepped between these bites. Nothing but the bites can change the
        // velocity, and the eating advances with each call. The limit keeps a bait that never
        // reaches stage 2 from hanging the test.
        while (!bait->takeABite(difficulty, eater) && bites < 1000)
            ++bites;
        ASSERT_EQ(bait->biteStage, 2);
        const float push = bait->body->GetLinearVelocity().Length();
        if (c.nudge) {
            EXPECT_GE(push, 2.0f - 1e-4f);
            EXPECT_LE(push, 4.0f + 1e-4f);
        } else {
            EXPECT_GE(push, 8.0f - 1e-4f);
            EXPECT_LE(push, 15.0f + 1e-4f);
        }
    }
}

TEST_P(BaitTest, EachNewBiteStageThrowsCrumbsAndARottenBaitTwoBursts)
{
    world->SetGravity({0.0f, 0.0f});
    // Crumbs end up in this holder's batch node, so it has to be in the scene before the first
    // bite.
    auto holder = FrontGraphicsHolder::createWithWorld(world.get());
    ASSERT_TRUE(holder);
    scene->addChild(holder.get());
    auto crumbs = [&] {
        int count = 0;
        for (const engine::Node* child : holder->frontBatchNode->getChildren())
            count += dynamic_cast<const GraphicItem*>(child) ? 1 : 0;
        return count;
    };
    auto bait = thrown({100.0f, 100.0f});
    bait->takeABite(static_cast<ZombieDifficyltyLevel>(3), static_cast<ActorTemplates>(11));
    EXPECT_GE(crumbs(), 3);
    EXPECT_LE(crumbs(), 6) << "one burst of 3 to 6 crumbs for the first stage";
    eat(*bait, 160 * fpsNow / 60);
    // Four stages at 3 to 6 crumbs each make 12 to 24 in all.
    EXPECT_GE(crumbs(), 4 * 3) << "one burst per stage, none for the bites between";
    EXPECT_LE(crumbs(), 4 * 6);

    const int before = crumbs();
    auto rotting = thrown({300.0f, 100.0f});
    // Half a unit below the limit, so a single frame passes it at either rate. Two bursts add 6 to
    // 12 crumbs to those already counted in before.
    rotting->decay = static_cast<float>(rotting->decayLimit) - 0.5f;
    frames(1);
    ASSERT_TRUE(rotting->finished);
    EXPECT_GE(crumbs() - before, 2 * 3);
    EXPECT_LE(crumbs() - before, 2 * 6);
    frames(3);
    EXPECT_LE(crumbs() - before, 2 * 6) << "a rotten bait crumbles once";
}

TEST_P(BaitTest, WithoutBiteStagesABaitIsStillEatenUp)
{
    DebugVariables::sharedVariables()->baitBites = false;
    world->SetGravity({0.0f, 0.0f});
    auto bait = thrown({100.0f, 100.0f});
    // With the stages off, takeABite never answers true, yet the bait is used up all the same. A
    // false result therefore does not mean that the bite had no effect.
    EXPECT_TRUE(eat(*bait, 160 * fpsNow / 60).empty());
    EXPECT_TRUE(bait->finished);
}

TEST_P(BaitTest, ACarriedBaitNeitherRotsNorCollidesAndGetsItsMaskBack)
{
    world->SetGravity({0.0f, 0.0f});
    auto bait = thrown({100.0f, 100.0f});
    frames(units(30.0f));
    const float decay = bait->decay;
    // The fixtures' mask is stored in savedMaskBits and then set to 0, so the bait touches nothing
    // while it is carried. Dropping it copies the stored mask back to every fixture, which is why
    // the value is checked on both sides.
    bait->zombieRunningAwayWithBait();
    EXPECT_FALSE(bait->canZombieTakeBait());
    EXPECT_EQ(bait->savedMaskBits, 0x2E3C);
    for (b2Fixture* f = bait->body->GetFixtureList(); f; f = f->GetNext())
        EXPECT_EQ(f->GetFilterData().maskBits, 0);
    frames(units(60.0f));
    EXPECT_FLOAT_EQ(bait->decay, decay);
    EXPECT_FALSE(bait->takeABite(static_cast<ZombieDifficyltyLevel>(3), static_cast<ActorTemplates>(11)));
    bait->zombieDroppedBaitWhileRunningAway();
    for (b2Fixture* f = bait->body->GetFixtureList(); f; f = f->GetNext())
        EXPECT_EQ(f->GetFilterData().maskBits, 0x2E3C);
    EXPECT_TRUE(bait->canZombieTakeBait());
    // A bait that was dropped can be picked up again. Only the second call, for leaving the level,
    // finishes it.
    bait->zombieRunningAwayWithBait();
    bait->zombieRanAwayWithBait();
    EXPECT_TRUE(bait->finished) << "carried out of the level";
}

// Runs every BaitTest at 60 and at 30 frames per second, so behaviour that counts frames where it
// should count time shows up as a difference.
INSTANTIATE_TEST_SUITE_P(FrameRates, BaitTest, ::testing::Values(60, 30));

} // namespace
