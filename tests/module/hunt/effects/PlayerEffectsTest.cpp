// The player's own effects: the net gun's net, and through the front layer muzzle flames and bubbles, breathing bubbles under water
// and the jetpack's trail.
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/effects/MotorCloud.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/gear/WeaponStateInfo.h"
#include "module/hunt/scene/CapturingNet.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "tests/module/hunt/effects/EffectsWorld.h"

#include <gtest/gtest.h>

namespace {

// Fires weapons, breathes and flies with a real `Player` and checks which effects appear around
// it. The fixture adds a ground and a middle layer to the shared effects world; `hunter` puts a
// player into that layer and connects it to the `Controls` that the tests set directly. Nets are
// then looked for among the player's siblings, the other effects in the front layer. `settle`
// comes before `hunter` in each test.
class PlayerEffectsTest : public EffectsWorldTest {
protected:
    void SetUp() override
    {
        EffectsWorldTest::SetUp();
        groundAt(0.0f);
        middle = qv_engine_allocator<MiddleGraphicsHolder>::allocWith([](MiddleGraphicsHolder& m) { return m.init(); });
        scene->addChild(middle.get());
    }
    // Lets go of the controls and the middle layer before the base class takes down what they were
    // built on, the reverse of `SetUp`.
    void TearDown() override
    {
        input.reset();
        middle.reset();
        EffectsWorldTest::TearDown();
    }
    // Returns null if the player cannot be created, so callers assert on the result before using
    // it.
    std::shared_ptr<Player> hunter(const engine::Vec2& at = {0.0f, 30.0f})
    {
        auto made = Player::createWithWorld(world.get(), at, ActorKindPlayer, static_cast<ActorTemplates>(9),
                                            ActorSubTypeNone);
        if (!made)
            return nullptr;
        middle->addBatchNodeItem(made, 10);
        actors.push_back(made);
        input = Controls::createWithScreenSize({1136.0f, 640.0f});
        made->associateControls(input);
        Player* raw = made.get();
        // Captures a plain pointer, so the hook does not keep the player alive; `actors` does, and
        // the hook must not run after that list has let go of it.
        stepper->beforeStep = [raw] { raw->updatePlayerBeforeSolve(1.0f, false, false, nullptr); };
        return made;
    }
    std::shared_ptr<MiddleGraphicsHolder> middle;
    std::shared_ptr<Controls> input;
};

TEST_F(PlayerEffectsTest, TheNetGunsShotBuildsANetInTheMiddleLayer)
{
    settle(60);
    auto player = hunter();
    ASSERT_TRUE(player);
    player->addWeaponWithId(EquipmentIdNetGun, 3);
    frames(30);
    ASSERT_EQ(player->currentWeaponId, EquipmentIdNetGun);
    // Taken after the weapon is in hand and the player has settled, so the difference measures the
    // shot alone.
    const int bodies = world->GetBodyCount();
    input->gunAngle = 20.0f;
    input->shootInput = true;
    frames(1);
    // The trigger is held for a single frame, so one shot is fired and the ammo drops from 3 to 2.
    input->shootInput = false;
    EXPECT_EQ(player->weapon->weaponStates[EquipmentIdNetGun]->ammo, 2);
    EXPECT_EQ(world->GetBodyCount(), bodies + 10) << "the net's chain and no projectile";
    CapturingNet* net = nullptr;
    // Nothing hands the net back to the test, so it is searched for by type among the children of
    // the player's parent.
    for (engine::Node* child : player->getParent()->getChildren())
        if (auto* found = dynamic_cast<CapturingNet*>(child))
            net = found;
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->getLocalZOrder(), 12);
    EXPECT_FLOAT_EQ(net->launchSpeed, 20.0f);
    EXPECT_GT(net->centreBody->GetLinearVelocity().x, 0.0f) << "fired the way the player faces";
}

TEST_F(PlayerEffectsTest, AShotShowsFlamesInTheAirAndBubblesUnderWater)
{
    settle(60);
    auto player = hunter();
    ASSERT_TRUE(player);
    frames(5);
    // Removes what the first frames may have left, so the counts belong to this shot. No frame
    // passes between shot and count, so nothing has faded yet.
    clearEffects();
    player->shootBulletType(EquipmentIdHarpoon1, {40.0f, 60.0f}, 0.0f);
    auto counts = countsByType();
    EXPECT_EQ(counts[ParticleTypeGunFlame], 6);
    EXPECT_EQ(counts[ParticleTypeGunFlameSecond], 4);
    // `count` tests for a missing key; `[]` would insert a zero entry and hide the difference.
    EXPECT_EQ(counts.count(ParticleTypeAirBubble), 0u);

    clearEffects();
    player->levelHasWater = true;
    // The surface at 500 lies well above the muzzle at 60, so the same shot now counts as under
    // water.
    player->waterSurfaceY = 500.0f;
    player->shootBulletType(EquipmentIdHarpoon1, {40.0f, 60.0f}, 0.0f);
    counts = countsByType();
    EXPECT_EQ(counts[ParticleTypeAirBubble], 6) << "muzzle bubbles under the surface";
    EXPECT_EQ(counts.count(ParticleTypeGunFlame), 0u);
}

TEST_F(PlayerEffectsTest, DeepUnderWaterThePlayerBreathesBubbles)
{
    settle(60);
    auto player = hunter();
    ASSERT_TRUE(player);
    player->levelHasWater = true;
    player->waterSurfaceY = 1000.0f;
    clearEffects();
    int bubbles = 0;
    // A breath every 2 to 5 seconds.
    for (int i = 0; i < 330; ++i) {
        frames(1);
        const auto counts = countsByType();
        // Keeps the highest number seen, since a bubble may be gone again by the last frame. The
        // loop's 330 frames are 5.5 seconds, just over the longest wait for a breath.
        bubbles = std::max(bubbles, counts.count(ParticleTypeAirBubble) ? counts.at(ParticleTypeAirBubble) : 0);
    }
    EXPECT_GE(bubbles, 1);
}

TEST_F(PlayerEffectsTest, ABurningJetpackLeavesSparksAndPuffs)
{
    settle(60);
    auto player = hunter({0.0f, 400.0f});
    ASSERT_TRUE(player);
    player->addJetPack();
    player->jetpackFuel = 200.0f;
    // Never released, so the jetpack burns through all 60 frames; the fuel set above must last
    // that long for the burning check at the end.
    input->jumpInput = true;
    int sparks = 0;
    int puffs = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Counts sightings, not distinct effects: a spark that lives three frames adds three. That
        // is why the checks only ask for more than zero.
        for (engine::Node* child : holder->frontBatchNode->getChildren()) {
            if (auto* particle = dynamic_cast<Box2dParticle*>(child); particle && particle->particleType == ParticleTypeSquareSpark)
                ++sparks;
            if (dynamic_cast<MotorCloud*>(child))
                ++puffs;
        }
    }
    EXPECT_TRUE(player->isRocketBurning);
    EXPECT_GT(sparks, 0);
    EXPECT_GT(puffs, 0);
}

} // namespace
