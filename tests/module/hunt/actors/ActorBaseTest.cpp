// The actor base in a stepped world: water, speed limits, turning, the harpoon ropes that hold it and the
// ground rise.
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/HarpoonRopeJointData.h"
#include "tests/module/hunt/actors/ActorWorld.h"

#include <gtest/gtest.h>

namespace {

// Adds two helpers for harpoon and rope scenes to the stepped world. Each builds real Box2D bodies
// or joints and hangs them on the actor, but neither picks the current rope, so a test sets
// currentRopeJoint itself once its ropes are tied. Tests that need physics time then run frames;
// the others call the actor directly and read its fields and bodies back.
class ActorBaseTest : public ActorWorldTest {
protected:
    /// A harpoon stuck in a weightless actor, reeling in or not.
    std::shared_ptr<Bullet> stuckHarpoonIn(Humanoid& actor, bool reeling)
    {
        actor.mainBody->SetGravityScale(0.0f);
        actor.torsoBody->SetGravityScale(0.0f);
        auto harpoon = Bullet::createWithWorld(world.get(), EquipmentIdHarpoon1, 0.0f, {0.0f, 300.0f}, 0.0f, nullptr,
                                               false, 0.0f);
        harpoon->updateInitialSpeed(0.0f, 0.0f);
        nodes.push_back(harpoon);
        harpoon->isReelingIn = reeling;
        actor.stuckHarpoon = harpoon;
        return harpoon;
    }
    /// A rope from a rope piece straight above the actor, as long as its anchors are apart.
    b2DistanceJoint* tieRope(Actor& actor, RopeDrawData& piece, float length)
    {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = actor.mainBody->GetPosition() + b2Vec2(0.0f, length);
        b2Body* end = world->CreateBody(&def);
        Box2dHelper::setBodyNode(end, &piece);
        ++piece.attachedRopeJoints;
        b2DistanceJointDef rope;
        rope.Initialize(end, actor.mainBody, end->GetPosition(), actor.mainBody->GetPosition());
        // The two limits must follow Initialize, which sets them to the anchor distance. A zero
        // minimum lets the joint go slack like a rope; with equal limits it would hold the actor
        // at a fixed distance like a rod.
        rope.minLength = 0.0f;
        rope.maxLength = length;
        auto tie = HarpoonRopeJointData::create();
        tie->ropeJoint = static_cast<b2DistanceJoint*>(world->CreateJoint(&rope));
        // The order of tying is the order in the list, and the takeover tests depend on it.
        actor.harpoonRopes.push_back(tie);
        return tie->ropeJoint;
    }
};

TEST_F(ActorBaseTest, WaterSlowsAndTintsThePlayer)
{
    settle(60);
    auto player = humanoidAt({0.0f, 100.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    player->levelHasWater = true;
    player->waterSurfaceY = 100.0f;
    // Calling update directly leaves the world unstepped, so gravity adds nothing and the speeds
    // below can be compared exactly.
    player->update(0.016667f);
    EXPECT_FALSE(player->isWaterStateKnown && player->isInWater) << "at the surface: neither in nor out";
    EXPECT_FALSE(player->waterSurfaceCrossed) << "no splash where the actor is made";

    // 35 below the surface at 100, so this update sees the crossing.
    player->setPosition(0.0f, 65.0f);
    player->setSpeed(b2Vec2(0.0f, -5.0f));
    player->update(0.016667f);
    EXPECT_TRUE(player->isInWater);
    EXPECT_TRUE(player->waterSurfaceCrossed);
    EXPECT_FLOAT_EQ(player->mainBody->GetLinearVelocity().y, -2.0f);
    EXPECT_FLOAT_EQ(player->jumpSpeed, 12.0f * 0.45f);
    EXPECT_EQ(player->getColor(), (engine::Color3B{230, 237, 255}));
    // Already under water now: -9 becomes -6.5, while the crossing frame turned -5 into -2. No
    // single factor or fixed amount gives both results.
    player->setSpeed(b2Vec2(0.0f, -9.0f));
    player->update(0.016667f);
    EXPECT_FLOAT_EQ(player->mainBody->GetLinearVelocity().y, -6.5f);
}

TEST_F(ActorBaseTest, SpeedLimitKeepsOnlyTheHorizontalSpeed)
{
    auto actor = humanoidAt({0.0f, 100.0f});
    actor->updateMaxSpeed(5.0f);
    actor->setSpeed(b2Vec2(3.0f, 1.0f));
    EXPECT_FLOAT_EQ(actor->mainBody->GetLinearVelocity().x, 3.0f);
    // 3 + 20 = 23 is cut to 5 while the vertical 1 stays. Scaling the whole vector by 5/23 would
    // have left about 0.22 of it.
    actor->addSpeed(b2Vec2(20.0f, 0.0f));
    for (const auto& part : actor->bodyParts) {
        EXPECT_FLOAT_EQ(part->body->GetLinearVelocity().x, 5.0f);
        EXPECT_FLOAT_EQ(part->body->GetLinearVelocity().y, 1.0f);
    }
}

TEST_F(ActorBaseTest, GravityScaleStopsAtTheFirstBodyThatHasIt)
{
    auto actor = humanoidAt({0.0f, 100.0f});
    actor->torsoBody->SetGravityScale(0.3f);
    actor->updateGravityScale(1.0f); // the leg body already has 1
    EXPECT_FLOAT_EQ(actor->torsoBody->GetGravityScale(), 0.3f);
    // 0.5 matches neither the leg's 1 nor the torso's 0.3, so this time the torso is reached. A
    // body whose scale was set on its own is therefore only brought back in line by a value that
    // no earlier body has.
    actor->updateGravityScale(0.5f);
    EXPECT_FLOAT_EQ(actor->torsoBody->GetGravityScale(), 0.5f);
}

TEST_F(ActorBaseTest, TurnsTakeFiveOrTenFramesAtEitherRate)
{
    // Turns count frames, not seconds: five frames last about 0.083 s at 60 and 0.167 s at 30.
    for (int fps : {60, 30}) {
        settle(fps);
        auto player = humanoidAt({0.0f, 100.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
        auto zombie = humanoidAt({50.0f, 100.0f});
        player->updateMovingDirectionToRight(true);
        EXPECT_FALSE(player->isTurning) << "the same direction starts no turn";
        player->updateMovingDirectionToRight(false);
        zombie->updateMovingDirectionToRight(false);
        // Four frames and then one pin the player's turn to exactly five. The zombie is only
        // checked at five and ten, so its turn may end anywhere from the sixth frame to the tenth.
        frames(4);
        EXPECT_TRUE(player->isTurning);
        frames(1);
        EXPECT_FALSE(player->isTurning) << fps;
        EXPECT_FLOAT_EQ(player->getScaleX(), -1.0f);
        EXPECT_TRUE(zombie->isTurning);
        frames(5);
        EXPECT_FALSE(zombie->isTurning) << fps;
    }
}

TEST_F(ActorBaseTest, RopeWithoutAHarpoonShrinksToItsShortestLength)
{
    settle(60);
    auto actor = humanoidAt({0.0f, 100.0f});
    b2BodyDef def;
    def.position = b2Vec2(0.0f, 10.0f);
    b2Body* hook = world->CreateBody(&def);
    b2DistanceJointDef rope;
    rope.Initialize(hook, actor->mainBody, hook->GetPosition(), actor->mainBody->GetPosition());
    rope.minLength = 0.0f;
    rope.maxLength = 0.3f;
    auto* joint = static_cast<b2DistanceJoint*>(world->CreateJoint(&rope));
    // Neither stuckHarpoon nor harpoonRopes is filled here, so the shortening has to work from the
    // current joint alone.
    actor->currentRopeJoint = joint;
    frames(10);
    EXPECT_LE(joint->GetMaxLength(), 0.15f);
    // The last step may overshoot 0.15 a little, hence a window instead of an exact length.
    EXPECT_GT(joint->GetMaxLength(), 0.09f) << "it stops once at 0.15 or less";
}

TEST_F(ActorBaseTest, ReelingDropsTheRopesBehindAndHandsOver)
{
    settle(60);
    auto actor = humanoidAt({0.0f, 100.0f});
    stuckHarpoonIn(*actor, true);
    auto piece = RopeDrawData::create();
    nodes.push_back(piece);
    b2DistanceJoint* first = tieRope(*actor, *piece, 3.0f);
    tieRope(*actor, *piece, 2.0f);
    // The current rope is the front of the list and the longer one. While reeling, the shorter
    // rope after it is dropped instead of taking over, and the piece's count falls from 2 to 1.
    actor->currentRopeJoint = first;
    frames(1);
    EXPECT_EQ(actor->harpoonRopes.size(), 1u) << "reeling drops the rope behind the current one";
    EXPECT_EQ(piece->attachedRopeJoints, 1);
    EXPECT_EQ(actor->currentRopeJoint, first);
}

TEST_F(ActorBaseTest, EachShorterRopeAfterTheCurrentTakesOverInTurn)
{
    settle(60);
    auto actor = humanoidAt({0.0f, 100.0f});
    stuckHarpoonIn(*actor, false);
    auto piece = RopeDrawData::create();
    nodes.push_back(piece);
    b2DistanceJoint* first = tieRope(*actor, *piece, 3.0f);
    b2DistanceJoint* second = tieRope(*actor, *piece, 2.0f);
    b2DistanceJoint* third = tieRope(*actor, *piece, 1.0f);
    actor->currentRopeJoint = first;
    // One frame is enough for the whole chain: 2 is less than 3, then 1 is less than 2.
    frames(1);
    // Both later ropes are shorter than the current one was: the second takes over, then the third from it.
    EXPECT_EQ(actor->currentRopeJoint, third);
    EXPECT_FLOAT_EQ(third->GetMaxLength(), 1.25f);
    // Ropes that have handed over are let out far beyond their 3 and 2, so they hang slack and
    // only the third can hold the actor.
    EXPECT_FLOAT_EQ(second->GetMaxLength(), 15.625f);
    EXPECT_FLOAT_EQ(first->GetMaxLength(), 15.625f);
    EXPECT_EQ(actor->harpoonRopes.size(), 3u) << "without reeling no rope is dropped";
}

TEST_F(ActorBaseTest, GroundRiseBelowZeroRemovesTheActor)
{
    settle(60);
    auto actor = humanoidAt({0.0f, 100.0f});
    auto hole = SpawnPoint::create();
    nodes.push_back(hole);
    hole->setPosition(0.0f, 50.0f);
    // Marked by hand so that the release further down can be seen.
    hole->isInUse = true;
    actor->spawnFromGroundAtSpawnPoint(hole);
    EXPECT_TRUE(actor->isRisingFromGround);
    // The position comes from the spawn point, not from the actor's own height of 100.
    EXPECT_EQ(actor->spawnPosition, (engine::Vec2{0.0f, 50.0f}));
    actor->updateGroundRisePose(-1.0f);
    EXPECT_TRUE(actor->isDecayed);
    EXPECT_FALSE(hole->isInUse) << "the spawn point is let go";
    EXPECT_EQ(actor->spawnPoint, nullptr);

    auto riser = humanoidAt({0.0f, 100.0f});
    riser->spawnFromGroundAtSpawnPoint(hole);
    // A ratio of 1 ends the rise in the same call: the stored pose reads 0.8, spawning is over and
    // the liftoff timer has started.
    riser->updateGroundRisePose(1.0f);
    EXPECT_FLOAT_EQ(riser->groundPoseRatio, 0.8f);
    EXPECT_FALSE(riser->isSpawning);
    EXPECT_TRUE(riser->isGroundLiftoffTimerRunning);
}

TEST_F(ActorBaseTest, DeathDecaysAfterItsDelayAndOnlyOnce)
{
    settle(60);
    auto actor = humanoidAt({0.0f, 100.0f});
    actor->decayDelay = 0.5f;
    actor->actorDied();
    EXPECT_TRUE(actor->isDead);
    EXPECT_FALSE(actor->isHumanoidActive);
    EXPECT_EQ(actor->hitPoints, 0);
    actor->actorDied();
    // The delay of 0.5 s is 30 frames at 60, so the checks fall on either side of it, at 20 and 40
    // frames.
    frames(20);
    EXPECT_FALSE(actor->isDecayed);
    frames(20);
    EXPECT_TRUE(actor->isDecayed);
}

TEST_F(ActorBaseTest, ObstacleKindsOfFixtures)
{
    auto zombie = humanoidAt({0.0f, 100.0f});
    auto player = humanoidAt({100.0f, 100.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9));
    auto other = humanoidAt({200.0f, 100.0f});
    EXPECT_EQ(player->obstacleTypeFromFixture(zombie->mainBody->GetFixtureList()), 1);
    EXPECT_EQ(zombie->obstacleTypeFromFixture(other->mainBody->GetFixtureList()), 0) << "the same kind";
    // The flag belongs to the actor that owns the fixture, not to the one asking; the same pair
    // gave 1 before.
    zombie->isImmobilized = true;
    EXPECT_EQ(player->obstacleTypeFromFixture(zombie->mainBody->GetFixtureList()), 0);
    auto ground = groundAt(0.0f);
    // Box2D puts new bodies at the head of its list, so the ground must be the last body made
    // before this line.
    EXPECT_EQ(player->obstacleTypeFromFixture(world->GetBodyList()->GetFixtureList()), 4);
}

} // namespace
