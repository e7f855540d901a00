// The hunt's classes as later work builds on them: the fields start at their stated values and the
// overrides are reached through the base's slots.
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/util/QVAllocator.h"
#include "module/hunt/zombie/Zombie.h"
#include "tests/module/hunt/HuntFixture.h"

#include <memory>

namespace {

// Gives each test its own physics world with downward gravity, and a list that keeps the created
// nodes alive until the test ends.
class ClassShapeTest : public HuntTest {
protected:
    void SetUp() override
    {
        HuntTest::SetUp();
        world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
    }
    void TearDown() override
    {
        // The nodes go first because they refer to bodies that the world owns and frees.
        nodes.clear();
        world.reset();
        HuntTest::TearDown();
    }
    std::unique_ptr<b2World> world;
    std::vector<std::shared_ptr<engine::Node>> nodes;
};

TEST_F(ClassShapeTest, ZombieStartsFromItsRecordWithTheStatedValues)
{
    auto record = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
    auto zombie = Zombie::createWithWorld(world.get(), {300.0f, 200.0f}, record);
    ASSERT_TRUE(zombie);
    nodes.push_back(zombie);
    // Compares the pointers: the zombie shares the record it was given and does not copy it.
    EXPECT_EQ(zombie->info, record);
    EXPECT_FLOAT_EQ(zombie->spawnPosition.x, 300.0f);
    // Both x marks start at the spawn position's x, not at zero.
    EXPECT_FLOAT_EQ(zombie->directionStartX, 300.0f);
    EXPECT_FLOAT_EQ(zombie->progressCheckX, 300.0f);
    EXPECT_FLOAT_EQ(zombie->laughTimer, 1.7f);
    EXPECT_TRUE(zombie->laughFaceToggle);
    EXPECT_EQ(zombie->lastFlightPathIndex, -1);
    EXPECT_EQ(zombie->swimTargetTriesLimit, 6);
    EXPECT_FLOAT_EQ(zombie->keepDistance, 800.0f);
    EXPECT_FLOAT_EQ(zombie->ballModeDelay, -1.0f);
    EXPECT_EQ(zombie->surfboardPosition, 1);
    EXPECT_FLOAT_EQ(zombie->swimDepth, 40.0f);
    EXPECT_EQ(zombie->challengeEquipment, -3);
    EXPECT_EQ(zombie->droppedItemKind, -1);
    EXPECT_TRUE(zombie->mainZombie.expired());

    // The factory answers a missing record with null, so callers have to check its result.
    EXPECT_EQ(Zombie::createWithWorld(world.get(), {0.0f, 0.0f}, nullptr), nullptr) << "no record, no zombie";
}

TEST_F(ClassShapeTest, ZombieOverridesAreReachedThroughTheActor)
{
    auto zombie = Zombie::createWithWorld(world.get(), {300.0f, 200.0f},
                                          ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11)));
    ASSERT_TRUE(zombie);
    nodes.push_back(zombie);
    zombie->isRegularZombie = true;
    // Gives the zombie two entries to lose. With an empty list the check after gameEnded would
    // pass without proving anything.
    zombie->knownTraps.resize(2);
    // The calls below go through the base type, so they reach the zombie's versions only while
    // those really override the base's virtual methods. A changed signature would show up here.
    Actor& actor = *zombie;

    const int frames = zombie->frameCount;
    actor.update(1.0f / 60.0f);
    EXPECT_EQ(zombie->frameCount, frames + 1);

    actor.gameEnded();
    EXPECT_TRUE(zombie->knownTraps.empty());

    // Comes last because it ends the zombie's behaviour, which the flag set above had switched on.
    actor.actorDied();
    EXPECT_FALSE(zombie->isRegularZombie) << "a dead zombie runs no behaviour";
    EXPECT_FALSE(zombie->isBossZombie);
}

TEST_F(ClassShapeTest, PlayerStartsWithTheStatedValuesAndAnswersThroughTheArmedHumanoid)
{
    auto player = Player::createWithWorld(world.get(), {200.0f, 200.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9),
                                          ActorSubTypeNone);
    ASSERT_TRUE(player);
    nodes.push_back(player);
    EXPECT_FLOAT_EQ(player->breathingBubbleTimer, 2.0f);
    EXPECT_FLOAT_EQ(player->jetpackLoopGain, 1.0f);
    EXPECT_EQ(player->baseHitPoints, 2);
    EXPECT_FLOAT_EQ(player->closestTargetPosition.x, -10000.0f);
    // An ASSERT, because the next line indexes the list and must not run when it is empty.
    ASSERT_EQ(player->tintColours.size(), 2u);
    EXPECT_EQ(player->tintColours[0].g, 242);
    EXPECT_EQ(player->currentWeaponId, EquipmentIdNone) << "the armed humanoid's init leaves -3";

    // gunShot is called through the armed humanoid, yet the timer checked next is read from the
    // player, which shows that the call arrives there.
    HumanoidWithGuns& armed = *player;
    armed.gunShot();
    EXPECT_FLOAT_EQ(player->gunShotTimer, 30.0f);
    EXPECT_TRUE(player->touchedCliffBottomArea());
}

TEST_F(ClassShapeTest, LevelStartsWithTheStatedTuning)
{
    // The level only gets init here, without a world or a player. The calls below therefore also
    // show what a bare level answers: null, an empty list or the given point's own y.
    auto level = qv_engine_allocator<CatchLevel>::allocWith([](CatchLevel& made) { return made.init(); });
    ASSERT_TRUE(level);
    EXPECT_FLOAT_EQ(level->equipmentThrowPowerScale, 500.0f);
    EXPECT_FLOAT_EQ(level->equipmentThrowBaseSpeed, 300.0f);
    EXPECT_FLOAT_EQ(level->shootingRange, 600.0f);
    EXPECT_FLOAT_EQ(level->leftWallAreaWidth, 200.0f);
    EXPECT_TRUE(level->spawningEnabled);
    EXPECT_TRUE(level->cameraFollowsPlayer);
    // These two calls go through Level, as code that knows only the base type would make them.
    Level& base = *level;
    EXPECT_EQ(base.addJellyFishHazardToPosition({10.0f, 10.0f}), nullptr);
    EXPECT_FALSE(base.getPlayer1());
    EXPECT_FLOAT_EQ(level->branchChance, 0.3f);
    EXPECT_TRUE(level->addSwampToPosition({0.0f, 0.0f}, 0).empty());
    EXPECT_FLOAT_EQ(level->surfacePointAtPosition({3.0f, 4.0f}).y, 4.0f);
}

TEST_F(ClassShapeTest, GunAndHazardStartWithTheStatedValues)
{
    auto weapon = Weapon::create();
    ASSERT_TRUE(weapon);
    EXPECT_FLOAT_EQ(weapon->shellExitPoint.x, 10.0f);
    EXPECT_EQ(weapon->triggerThresholdFrames, 5);
    EXPECT_FLOAT_EQ(weapon->lookDistance, 60.0f);
    EXPECT_FLOAT_EQ(weapon->offHandPose.rotation, -15.0f);
    EXPECT_EQ(weapon->burstCount, 1);
    // A negative result is a refusal, so callers must not take the return value for a number of
    // shots.
    EXPECT_EQ(weapon->pullTrigger(), -2) << "a gun without ammunition fires nothing";

    // Allocated without passing an init step, unlike the level above, so these are the values the
    // object has straight from allocation.
    auto hazard = qv_engine_allocator<LevelHazard>::alloc();
    EXPECT_FLOAT_EQ(hazard->scaredTime, -1.0f);
    EXPECT_FLOAT_EQ(hazard->lifetime, -1.0f);
    EXPECT_FLOAT_EQ(hazard->bestTargetDistance, 10000.0f);
    EXPECT_TRUE(hazard->mouthClosed);
    EXPECT_EQ(hazard->priority(), -1);
    hazard->riderHeight = 20.0f;
    hazard->bobOffsetY = 5.0f;
    hazard->setPosition(100.0f, 50.0f);
    // The rider sits above the hazard's own position by its height plus the current bob: 50 + 20 +
    // 5 = 75.
    EXPECT_FLOAT_EQ(hazard->riderPosition().y, 75.0f);
}

} // namespace
