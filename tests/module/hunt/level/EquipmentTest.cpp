/*
 * Throws, spawns, triggers and removes baits, traps and homing shots through the level, then
 * checks the lists and flags the level keeps for them. The shared fixture lays a strip of ground
 * and adds one player, who acts as the thrower. Tests mostly call actorUsedEquipment and read the
 * new item from the back of baitsOnGround or traps, so the oldest item sits at the front.
 * Positions are in pixels, while body positions and velocities are in metres, at 32 pixels to the
 * metre.
 */
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/gear/TrapFlyingNormal.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/level/LevelFixture.h"

#include <algorithm>
#include <cmath>

namespace {

class EquipmentTest : public LevelTest {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so the tests use player without
    // checking it again.
    void SetUp() override
    {
        LevelTest::SetUp();
        // The box runs from x -1000 to 1000 with its top at y 0, so a y given in a test is the
        // height above the ground.
        addGroundBox({-1000.0f, -40.0f, 2000.0f, 40.0f});
        player = addPlayer({0.0f, 40.0f});
        ASSERT_TRUE(player);
    }
    // Compares pointers, not contents: a second item of the same kind does not count as this one.
    bool listed(const std::shared_ptr<engine::Node>& node) const
    {
        return std::find(level->pickableItems.begin(), level->pickableItems.end(), node) != level->pickableItems.end();
    }
    std::shared_ptr<Player> player;
};

TEST_F(EquipmentTest, EveryBaitAndTrapIsThrownFromThePlayerAndStaysInTheLevel)
{
    struct Case {
        EquipmentIds id;
        bool bait;
    };
    // The ice trap needs a zombie in the level; without one it is not made at all, as the next
    // test shows.
    addZombie({600.0f, 40.0f});
    const float angle = 0.5f;
    const float power = 0.5f;
    // Power 0.5 gives 500 * 0.5 + 300 = 550 pixels per second, or 17.1875 metres per second. At an
    // angle of 0.5 radians that is about 15.08 across and 8.24 up.
    const float speed = (500.0f * power + 300.0f) / 32.0f;
    for (const Case& c : {Case{EquipmentIdBrainBait, true}, Case{EquipmentIdTranquilizerBait, true},
                          Case{EquipmentIdSuperBait, true}, Case{EquipmentIdGroundTrap, false},
                          Case{EquipmentIdFlyingTeslaTrap, false}, Case{EquipmentIdFlyingIceTrap, false}}) {
        SCOPED_TRACE(static_cast<int>(c.id));
        // Items from earlier passes can still lie in the level, so each pass compares with the
        // count just before its own throw.
        const std::size_t baits = level->baitsOnGround.size();
        const std::size_t traps = level->traps.size();
        level->actorUsedEquipment(player, c.id, angle, power);
        std::shared_ptr<engine::Node> made;
        if (c.bait) {
            // Has to be a fatal check, because back() on an empty list is undefined.
            ASSERT_EQ(level->baitsOnGround.size(), baits + 1);
            const auto bait = level->baitsOnGround.back();
            EXPECT_EQ(bait->baitId, c.id);
            EXPECT_NEAR(bait->body->GetLinearVelocity().x, std::cos(angle) * speed, 1e-3f);
            EXPECT_NEAR(bait->body->GetLinearVelocity().y, std::sin(angle) * speed, 1e-3f);
            // Measured from (0, 40), where the player was added, this is 10 pixels to the right
            // and 30 up.
            EXPECT_EQ(bait->getPosition(), engine::Vec2(10.0f, 70.0f)) << "thrown from before the player";
            made = bait;
        } else {
            ASSERT_EQ(level->traps.size(), traps + 1);
            EXPECT_EQ(level->traps.back()->equipmentId, c.id);
            made = level->traps.back();
        }
        EXPECT_TRUE(listed(made));
        EXPECT_EQ(made->getParent(), middle->batchNode.get());
        stepFrames(30);
        EXPECT_TRUE(listed(made)) << "still lies in the level";
    }
    // Three of the six cases are baits; the traps do not move the number.
    EXPECT_EQ(level->nextBaitNumber, 3);
}

// No zombie is added here. The lists are not cleared between the two passes, so an item left by
// the first id would fail the second as well.
TEST_F(EquipmentTest, AnIceTrapOrAPoisonRowWithoutZombiesDoesNothing)
{
    for (const EquipmentIds id : {EquipmentIdFlyingIceTrap, EquipmentIdPoisonArea1}) {
        level->actorUsedEquipment(player, id, 0.3f, 1.0f);
        EXPECT_TRUE(level->traps.empty());
        EXPECT_TRUE(level->pickableItems.empty());
    }
}

TEST_F(EquipmentTest, AFourthBaitMakesTheOldestRotAndEachKindKeepsItsOwnAgeing)
{
    for (int i = 0; i < 3; ++i)
        level->actorUsedEquipment(player, EquipmentIdBrainBait);
    // A bait rots once its decay is greater than its decayLimit; being equal to the limit still
    // counts as fresh.
    const auto oldest = level->baitsOnGround.front();
    EXPECT_LE(oldest->decay, static_cast<float>(oldest->decayLimit)) << "three baits: nothing rots";
    level->actorUsedEquipment(player, EquipmentIdTranquilizerBait);
    // No frame has been stepped, so it is the fourth throw itself that lifts the decay over the
    // limit, not the passing of time.
    EXPECT_GT(oldest->decay, static_cast<float>(oldest->decayLimit));
    EXPECT_FALSE(level->baitsOnGround[1]->decay > static_cast<float>(level->baitsOnGround[1]->decayLimit));

    // The list now holds three brain baits at 0 to 2, the tranquilizer bait at 3 and the super
    // bait at 4.
    level->actorUsedEquipment(player, EquipmentIdSuperBait);
    EXPECT_TRUE(level->baitsOnGround.front()->decaysOverTime) << "a plain bait ages";
    EXPECT_TRUE(level->baitsOnGround[3]->decaysOverTime) << "a tranquilliser bait ages";
    EXPECT_FALSE(level->baitsOnGround.back()->decaysOverTime) << "a super bait never ages by itself";

    // The level info is swapped before the throw because the check looks at a bait made under the
    // new info.
    level->levelInfo = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(206));
    ASSERT_TRUE(level->levelInfo);
    level->actorUsedEquipment(player, EquipmentIdBrainBait);
    EXPECT_FALSE(level->baitsOnGround.back()->decaysOverTime) << "level 206 keeps plain baits";
}

// The angles 1.5707 and 1.5709 lie on either side of a right angle, about 1.5708 radians. The
// third argument of the spawn call is false in all the cases, so the change of side comes from the
// angle alone.
TEST_F(EquipmentTest, ThrowAngleDecidesTheFacingAndMinusOneThrowsNothing)
{
    struct Case {
        float angle;
        bool facingRight;
    };
    // A trap is set half a metre to the side it faces; up to a right angle the throw goes right.
    for (const Case& c : {Case{1.5707f, true}, Case{1.5709f, false}, Case{3.0f, false}, Case{-1.0f, false}}) {
        SCOPED_TRACE(c.angle);
        const auto made = std::dynamic_pointer_cast<Trap>(
            level->spawnEquipmentToGameWidthId(EquipmentIdGroundTrap, {0.0f, 100.0f}, false, c.angle, 1.0f));
        ASSERT_TRUE(made && made->trapBody);
        EXPECT_FLOAT_EQ(made->trapBody->GetPosition().x, c.facingRight ? 0.5f : -0.5f);
        if (c.angle == -1.0f) {
            EXPECT_EQ(made->trapBody->GetLinearVelocity(), b2Vec2(-2.0f, 2.0f)) << "only the trap's own drop";
        }
    }
}

// The start of 100.7 loses its fraction and becomes 100. Facing left, x still grows: each position
// lies 40 to 70 pixels after the one before, the first counted from 100, so a fifth one falls
// between 300 and 450.
TEST_F(EquipmentTest, PoisonRowsLieAtOneXFacingRightAndSpreadRightFacingLeft)
{
    const auto right = Level::poisonRowPositions(100.7f, true, 5);
    ASSERT_EQ(right.size(), 5u);
    for (const float x : right)
        EXPECT_FLOAT_EQ(x, 100.0f);
    const auto left = Level::poisonRowPositions(100.7f, false, 5);
    float previous = 100.0f;
    for (const float x : left) {
        EXPECT_GE(x - previous, 40.0f);
        EXPECT_LE(x - previous, 70.0f);
        previous = x;
    }
}

TEST_F(EquipmentTest, ASuperBaitAnywhereWinsOverANearerVisibleBait)
{
    const auto nearBait = std::dynamic_pointer_cast<Bait>(
        level->spawnEquipmentToGameWidthId(EquipmentIdBrainBait, {100.0f, 10.0f}, true, -1.0f, 0.0f));
    const auto farSuper = std::dynamic_pointer_cast<Bait>(
        level->spawnEquipmentToGameWidthId(EquipmentIdSuperBait, {-900.0f, 10.0f}, true, -1.0f, 0.0f));
    ASSERT_TRUE(nearBait && farSuper);
    // Seen from x 0 the brain bait is 100 pixels away and the super bait 900, so distance alone
    // would choose the other one.
    EXPECT_EQ(level->closestBaitActorCanSeeAtPosition({0.0f, 30.0f}, false, true), farSuper);
    level->baitRemoved(farSuper);
    EXPECT_EQ(level->closestBaitActorCanSeeAtPosition({0.0f, 30.0f}, false, true), nearBait);
    EXPECT_TRUE(farSuper->removeRequested);
}

TEST_F(EquipmentTest, RemovingTheLastBaitTurnsZombiesAwayAndBlindsTheHoles)
{
    const auto zombie = addZombie({200.0f, 40.0f});
    ASSERT_TRUE(zombie);
    auto point = level->addEnemyGroundSpawnPointAtPosition({300.0f, 0.0f}, true, false, nullptr, GroundSpawnTypeHole);
    ASSERT_TRUE(point);
    level->actorUsedEquipment(player, EquipmentIdBrainBait);
    const auto bait = level->baitsOnGround.back();
    // The zombie and the hole are told of the bait by hand, as no frame runs in which they could
    // notice it.
    zombie->updateBaitOnGound(bait);
    point->seesBait = true;
    level->baitRemoved(bait);
    EXPECT_FALSE(zombie->baitOnGround);
    EXPECT_FALSE(point->seesBait);
}

TEST_F(EquipmentTest, ABaitSmellsEverySixthFrameOrEveryThirdWithFastSmell)
{
    auto& fast = DebugVariables::sharedVariables()->fastSmell;
    // The setting is shared by the whole process, so it is put back at the end for the tests that
    // follow.
    const bool original = fast;
    level->actorUsedEquipment(player, EquipmentIdBrainBait, 0.5f, 0.1f);
    ASSERT_EQ(level->baitsOnGround.size(), 1u);
    for (const bool on : {false, true}) {
        fast = on;
        // Both passes must count from the same frame number: 18 frames hold three steps of six or
        // six steps of three.
        GameState::sharedState()->resetFrameNumber();
        const std::size_t before = front->smellNode->getChildrenCount();
        // 18 frames: the first puff still lives at the last (a puff lasts 0.4 s at least).
        for (int frame = 0; frame < 18; ++frame) {
            GameState::sharedState()->advanceOneFrame();
            stepFrames(1);
        }
        EXPECT_EQ(front->smellNode->getChildrenCount() - before, on ? 6u : 3u) << (on ? "fast smell" : "plain");
        stepFrames(60);
    }
    fast = original;
}

TEST_F(EquipmentTest, TrapsTriggeredWithoutACatchStayAndTrapsHoldingACatchDoNotBreak)
{
    addZombie({600.0f, 40.0f});
    level->actorUsedEquipment(player, EquipmentIdFlyingTeslaTrap);
    const auto tesla = level->traps.back();
    tesla->armed = true;
    level->trapTriggered(tesla);
    EXPECT_EQ(level->traps.size(), 1u) << "triggered without a catch, it stays armed";

    // The same trap now gets a catch: breakTrap refuses it, but a trigger takes it off the list.
    tesla->holdsCatch = true;
    EXPECT_FALSE(level->breakTrap(tesla)) << "a trap with its catch is not broken";
    level->trapTriggered(tesla);
    EXPECT_TRUE(level->traps.empty());

    level->actorUsedEquipment(player, EquipmentIdGroundTrap);
    const auto jaw = level->traps.back();
    // The trap placed below the border is first in the list, so it goes while another trap still
    // waits behind it.
    jaw->setPositionY(level->bottomBorder - 60.0f);
    level->actorUsedEquipment(player, EquipmentIdGroundTrap);
    stepFrames(1);
    EXPECT_EQ(level->traps.size(), 1u) << "the fallen trap broke, the next one was still visited";
    EXPECT_NE(level->traps.front(), jaw);
}

TEST_F(EquipmentTest, ATeslaTrapChasesTheNearestZombieItCanReach)
{
    const auto far = addZombie({500.0f, 40.0f});
    const auto near = addZombie({-300.0f, 40.0f});
    // The wall covers x -200 to -180 and stands between the player at 0 and the zombie at -300.
    addGroundBox({-200.0f, 0.0f, 20.0f, 400.0f});
    level->actorUsedEquipment(player, EquipmentIdFlyingTeslaTrap);
    auto* trap = dynamic_cast<TrapFlyingNormal*>(level->traps.back().get());
    ASSERT_TRUE(trap);
    // The position is read after the step, since the zombie may have moved from 500 in that frame.
    stepFrames(1);
    EXPECT_FLOAT_EQ(trap->chaseTarget.x, far->getPositionX()) << "the nearer zombie is behind a wall";
    (void)near;
}

TEST_F(EquipmentTest, AHomingShotKeepsItsTargetWhenEveryZombieIsFrozenOrBehindGround)
{
    const auto frozen = addZombie({200.0f, 40.0f});
    frozen->hasFrozenLook = true;
    const auto hidden = addZombie({-300.0f, 40.0f});
    addGroundBox({-200.0f, 0.0f, 20.0f, 400.0f});
    auto bullet = Bullet::createWithWorld(world.get(), EquipmentIdFreezerGun, 0.0f, {0.0f, 60.0f}, 0.0f, player, false,
                                          0.0f);
    ASSERT_TRUE(bullet);
    // The bullet holds its target weakly, so it does not keep the zombie alive. The frozen zombie
    // is no candidate for a new target, but with nothing better in reach the search leaves the old
    // target in place.
    bullet->homingTarget = frozen;
    level->tryToFindHomingTargetForBullet(bullet);
    EXPECT_EQ(bullet->homingTarget.lock(), frozen);

    // Free and in open view, this zombie wins although it is 400 pixels away and the frozen one
    // 200.
    const auto free = addZombie({400.0f, 40.0f});
    level->tryToFindHomingTargetForBullet(bullet);
    EXPECT_EQ(bullet->homingTarget.lock(), free);
    level->registerFreezerGunBullet(bullet);
    level->freezerGunBulletRemoved(bullet);
    EXPECT_TRUE(level->freezerBullets.empty());
    // The test still holds the zombie, so an expired pointer here means that the link was cleared,
    // not that the target died.
    EXPECT_TRUE(bullet->homingTarget.expired());
    (void)hidden;
}

} // namespace
