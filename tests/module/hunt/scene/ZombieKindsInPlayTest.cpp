// Rules a zombie kind carries into a running hunt: lower-body armour turns harpoons away, elite 22 bursts when
// a harpoon takes it, some bodies never turn to ragdolls, the fast hammer flies fast, a boss's blow smashes the
// traps in front of it, and a zombie out of a spawn point waits there until the player comes near.
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/level/ZombieWeaponThrowSpeed.h"
#include "tests/module/hunt/scene/RunningHunt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class ZombieKindsInPlayTest : public TracedHuntTest {
protected:
    /// The player's harpoon from its muzzle at the zombie's torso.
    void harpoonAt(const Zombie& zombie)
    {
        const engine::Vec2 from = scene->player->harpoonRopePositionFromWeapon();
        b2Body* torso = const_cast<Zombie&>(zombie).currentTorsoBody();
        const engine::Vec2 to = torso ? Box2dHelper::toPixels(torso->GetPosition()) : zombie.getPosition();
        scene->player->shootBulletType(EquipmentIdHarpoon1, from, std::atan2(to.y - from.y, to.x - from.x));
    }
    /// An ordinary zombie out of a hole spawn point at x = 0; empty when the point or the zombie did not come.
    std::shared_ptr<Zombie> zombieOutOfAHole()
    {
        const auto point = scene->level->addEnemyGroundSpawnPointAtPosition({0.0f, groundY()}, false, false, nullptr,
                                                                             GroundSpawnTypeHole);
        if (!point)
            return nullptr;
        point->updateZombieInfoWithObject(ZombieInfoForGameplay::createWithZombieTemplate(
            static_cast<ActorTemplates>(kOrdinaryZombieTemplate)));
        const std::size_t before = scene->level->zombies.size();
        scene->level->spawnZombieFromSpawnPoint(point);
        if (scene->level->zombies.size() != before + 1)
            return nullptr;
        return std::dynamic_pointer_cast<Zombie>(scene->level->zombies.back());
    }
};

// Regular zombie 15 (template 31) and regular zombie 17 (33) carry lower-body armour; regular zombie 1 does not.
class LowerBodyArmourTest : public ZombieKindsInPlayTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(LowerBodyArmourTest, TurnsAHarpoonInTheBodyAway)
{
    const auto [templ, armoured] = GetParam();
    ASSERT_NE(startOnGround(), nullptr);
    permanentArmorHitCount = 0;
    const auto zombie = zombieAt(-1250.0f, templ);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->hasPermanentBodyArmor, armoured);
    frames(30);
    harpoonAt(*zombie);
    const bool taken = within(150, [&] { return zombie->isHarpooned || zombie->isCaughtOnNetOrTrap; });
    EXPECT_EQ(taken, !armoured);
    if (templ == 31) {
        EXPECT_GE(permanentArmorHitCount, 1) << "zombie 15 counts the hits on its armour";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LowerBodyArmourTest,
                         ::testing::Values(std::pair{31, true}, std::pair{33, true}, std::pair{12, false}));

// Elite 22 is template 101; its neighbours elite 21 and 23 are held by the harpoon like any other zombie.
class BurstingEliteTest : public ZombieKindsInPlayTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(BurstingEliteTest, BurstsWhenAHarpoonTakesItAndCountsAtOnce)
{
    const auto [templ, vanishes] = GetParam();
    ASSERT_NE(startOnGround(), nullptr);
    GameState::sharedState()->caughtZombies.clear();
    const auto zombie = zombieAt(-1250.0f, templ);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->vanishesWhenHit, vanishes);
    frames(30);
    events.clear();
    harpoonAt(*zombie);
    within(150, [&] { return zombie->isHarpooned || zombie->wasCaughtByHit; });
    frames(5);
    EXPECT_EQ(zombie->wasCaughtByHit, vanishes);
    if (vanishes) {
        EXPECT_EQ(count("catch: actor " + std::to_string(zombie->actorNumber)), 1);
        EXPECT_EQ(GameState::sharedState()->caughtZombies.size(), 1u) << "counted at once";
        EXPECT_FALSE(zombie->isHarpooned) << "nothing holds it";
    } else {
        EXPECT_FALSE(zombie->removalRequested) << "it stays in the hunt";
        EXPECT_TRUE(GameState::sharedState()->caughtZombies.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Elites, BurstingEliteTest,
                         ::testing::Values(std::pair{101, true}, std::pair{100, false}, std::pair{102, false}));

TEST_F(ZombieKindsInPlayTest, TentacledAndSwampMysteriousBodiesKeepTheirWalkingBodyWhenCaught)
{
    ASSERT_NE(startOnGround(), nullptr);
    struct Case {
        int templ;
        bool ragdoll;
    };
    float x = -1200.0f;
    // Plutonium zombie 5 and the swamp's mysterious zombie clear the flag; regular zombie 1 keeps it.
    for (const Case c : {Case{76, false}, Case{105, false}, Case{kOrdinaryZombieTemplate, true}}) {
        const auto zombie = zombieAt(x, c.templ);
        x += 250.0f;
        ASSERT_NE(zombie, nullptr);
        EXPECT_EQ(zombie->canSwitchToRagdoll, c.ragdoll) << c.templ;
        frames(20);
        b2Body* walking = zombie->mainBody;
        zombie->catchOnNetOrTrap();
        frames(30);
        EXPECT_TRUE(zombie->isCaughtOnNetOrTrap) << c.templ;
        EXPECT_EQ(zombie->mainBody != walking, c.ragdoll) << "template " << c.templ;
        bool limbs = false;
        for (b2Body* limb : zombie->limbBodies)
            limbs = limbs || limb != nullptr;
        EXPECT_EQ(limbs, c.ragdoll) << "template " << c.templ;
    }
}

// Special feature 3 throws the same hammer as feature 2, fast (25 m/s against 18); a zombie without a throw
// keeps the slow speed.
class FastHammerTest : public ZombieKindsInPlayTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(FastHammerTest, FeatureThreeThrowsItsHammerFast)
{
    const auto [fps, feature] = GetParam();
    ASSERT_NE(start(fps), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(-1100.0f, kOrdinaryZombieTemplate, feature);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->weaponThrowSpeed, feature == 3 ? ZombieWeaponThrowSpeedFast : ZombieWeaponThrowSpeedNormal);
    if (feature == 0)
        return;
    frames(30);
    events.clear();
    zombie->throwWeaponToPlayer();
    ASSERT_NE(zombie->weaponSprite, nullptr) << "a thrower holds its hammer";
    ASSERT_TRUE(within(120, [&] { return count("thrown: kind 0") > 0; })) << "no hammer; " << testing::PrintToString(events);
    const std::string flight = feature == 3 ? "25.0 m/s" : "18.0 m/s";
    for (const auto& event : events) {
        if (event.rfind("thrown: kind 0", 0) == 0) {
            EXPECT_NE(event.find(flight), std::string::npos) << event;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RatesAndFeatures, FastHammerTest, ::testing::Combine(::testing::Values(60, 30), ::testing::Values(2, 3, 0)));

// Boss 1 (template 42) facing the trap smashes it; regular zombie 1 does not, nor a boss with the trap behind it.
// Each faces left, towards the player.
class TrapSmashTest : public ZombieKindsInPlayTest, public ::testing::WithParamInterface<std::tuple<int, float, bool>> {};

TEST_P(TrapSmashTest, ABossBlowSmashesTheTrapsInFrontOfIt)
{
    const auto [templ, offset, smashed] = GetParam();
    ASSERT_NE(startOnGround(), nullptr);
    scene->level->actorUsedEquipment(scene->player, EquipmentIdGroundTrap, 60.0f * Box2dHelper::kRadiansPerDegree, 0.3f);
    ASSERT_EQ(scene->level->traps.size(), 1u);
    const auto trap = scene->level->traps.front();
    ASSERT_TRUE(within(300, [&] { return trap->wasArmed; }));
    // Beside the trap, out of its jaws; the level hands every zombie it adds the traps it holds.
    const auto zombie = zombieAt(trap->getPositionX() + offset, templ);
    ASSERT_NE(zombie, nullptr);
    ASSERT_EQ(zombie->knownTraps.size(), 1u);
    frames(10);
    zombie->updateMovingDirectionInstantlyToRight(false);
    frames(2);
    ASSERT_FALSE(zombie->isCaughtOnNetOrTrap) << "the trap caught it";
    ASSERT_FALSE(zombie->facingRight);
    events.clear();
    zombie->performMeleeAttack(1);
    frames(60);
    EXPECT_EQ(count("trap: gear 20 broken"), smashed ? 1 : 0);
    EXPECT_EQ(scene->level->traps.empty(), smashed);
}

INSTANTIATE_TEST_SUITE_P(Strikers, TrapSmashTest,
                         ::testing::Values(std::tuple{42, 45.0f, true}, std::tuple{12, 45.0f, false},
                                           std::tuple{42, -45.0f, false}));

// A zombie out of a spawn point stands there until the player is within 1100 points, then goes about its way.
class SpawnWaitTest : public ZombieKindsInPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpawnWaitTest, AZombieOutOfASpawnPointWaitsForThePlayer)
{
    ASSERT_NE(start(GetParam()), nullptr);
    frames(400);
    putPlayerAt(-1400.0f);
    frames(30);
    const auto zombie = zombieOutOfAHole();
    ASSERT_NE(zombie, nullptr);
    EXPECT_TRUE(zombie->spawnedByEvent);

    // 1400 points away: it stays by its hole.
    for (int i = 0; i < 8 * GetParam(); ++i) {
        putPlayerAt(-1400.0f);
        frames(1);
    }
    EXPECT_EQ(zombie->spawnReactionDone, 0);
    EXPECT_LT(std::fabs(zombie->getPositionX()), 40.0f) << "it walked off before the player came";
    // 1000 points away: it reacts.
    putPlayerAt(-1000.0f);
    EXPECT_TRUE(within(10, [&] { return zombie->spawnReactionDone != 0; }));
}

INSTANTIATE_TEST_SUITE_P(Rates, SpawnWaitTest, ::testing::Values(60, 30));

// The wait is for the player alone, not for the rise: a zombie whose hole is near the player decides on its first
// frame, while it is still coming up, and its rise goes on to the end; one just out of reach stands.
class SpawnNearThePlayerTest : public ZombieKindsInPlayTest,
                               public ::testing::WithParamInterface<std::tuple<int, float, bool>> {};

TEST_P(SpawnNearThePlayerTest, DecidesWhileItRisesOnlyWithinReach)
{
    const auto [fps, distance, reacts] = GetParam();
    ASSERT_NE(start(fps), nullptr);
    frames(400);
    putPlayerAt(-distance);
    frames(30);
    const auto zombie = zombieOutOfAHole();
    ASSERT_NE(zombie, nullptr);
    ASSERT_TRUE(zombie->isRisingFromGround);
    putPlayerAt(-distance);
    frames(1);
    EXPECT_EQ(zombie->spawnReactionDone != 0, reacts);
    EXPECT_TRUE(zombie->isRisingFromGround) << "one frame is not the whole rise";
    EXPECT_TRUE(within(5 * fps, [&, distance = distance] {
        putPlayerAt(-distance);
        return !zombie->isRisingFromGround;
    })) << "the rise stopped";
    EXPECT_FALSE(zombie->isDead);
    EXPECT_EQ(zombie->spawnReactionDone != 0, reacts) << "a zombie out of reach reacted after its rise";
}

INSTANTIATE_TEST_SUITE_P(Reach, SpawnNearThePlayerTest,
                         ::testing::Values(std::tuple{60, 1050.0f, true}, std::tuple{60, 1150.0f, false},
                                           std::tuple{30, 1050.0f, true}, std::tuple{30, 1150.0f, false}));

} // namespace
