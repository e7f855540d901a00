// The armed humanoid's aim, barrel and laser tests, weapon switch and trigger, and the long rope its
// harpoons pull.
#include "engine/actions/Action.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/gear/WeaponStateInfo.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/scene/CapturingNet.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/actors/ActorWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ArmedTest : public ActorWorldTest {
protected:
    std::shared_ptr<TestArmed> armed(const engine::Vec2& at = {0.0f, 200.0f})
    {
        return humanoidAt<TestArmed>(at, ActorKindPlayer, static_cast<ActorTemplates>(9));
    }
    /// A wall of scenery whose near face is at x (pixels).
    void wallAt(float x)
    {
        auto item = qv_engine_allocator<SceneryItem>::allocWith([](SceneryItem& made) { return made.init(); });
        nodes.push_back(item);
        b2BodyDef def;
        // The centre lies 20 pixels beyond x and the half width is 20 pixels (20 / 32 metres),
        // which puts the near face exactly at x. The half height of 20 metres keeps a tilted ray
        // from passing over or under.
        def.position = Box2dHelper::toMeters(x + 20.0f, 200.0f);
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(20.0f / 32.0f, 20.0f);
        body->CreateFixture(&box, 0.0f);
        Box2dHelper::setBodyNode(body, item.get());
    }
};

TEST_F(ArmedTest, InitMakesTheGunArmPointsAndBodyParts)
{
    auto actor = armed();
    EXPECT_TRUE(actor->weaponsReady);
    // The gun node exists from the start, but no weapon is chosen until switchToWeapon().
    EXPECT_EQ(actor->currentWeaponId, EquipmentIdNone);
    ASSERT_NE(actor->weapon, nullptr);
    EXPECT_EQ(actor->weapon->getParent(), actor->upperBodyNode.get());
    EXPECT_EQ(actor->weapon->getPosition(), (engine::Vec2{16.0f, 15.0f}));
    EXPECT_NE(actor->armSwingPoints[0], nullptr);
    EXPECT_FLOAT_EQ(actor->armSwingPoints[1]->phase, 0.5f);
    ASSERT_EQ(actor->bodyParts.size(), 2u) << "the armed humanoid tags its own two bodies";
    EXPECT_EQ(actor->bodyParts[1]->getAffectingContainer(), actor->upperBodyNode);
}

TEST_F(ArmedTest, AimOfZeroFacingRightGivesAFullTurn)
{
    auto actor = armed();
    EXPECT_FLOAT_EQ(actor->calculateWeaponTargetPositionAndRotationWithAngle(0.0f), 360.0f);
    actor->updateMovingDirectionInstantlyToRight(false);
    // Facing left, the aim is counted from 180 degrees: 30 gives 210.
    EXPECT_FLOAT_EQ(actor->calculateWeaponTargetPositionAndRotationWithAngle(30.0f), 210.0f);
    EXPECT_FLOAT_EQ(actor->aimingRatioFromRawAimingAngle(-45.0f), -45.0f / 270.0f);
    // An angle below the turning point gains a full turn before the division: -100 becomes 260,
    // while -45 above stays negative.
    EXPECT_FLOAT_EQ(actor->aimingRatioFromRawAimingAngle(-100.0f), 260.0f / 270.0f);
}

TEST_F(ArmedTest, AimingRatioTurnsAtTheGunsLowestAngle)
{
    auto actor = armed();
    actor->weapon->lowestAimingAngle = -60.0f;
    struct Case {
        float angle, ratio;
    };
    // The divisor is 360 plus the lowest angle, here 300. The lowest angle itself already wraps:
    // -60 becomes 300 and gives 1, -80 becomes 280, and -45 is left as it is.
    for (const Case c : {Case{-45.0f, -45.0f / 300.0f}, Case{-60.0f, 300.0f / 300.0f}, Case{-80.0f, 280.0f / 300.0f}}) {
        EXPECT_FLOAT_EQ(actor->aimingRatioFromRawAimingAngle(c.angle), c.ratio) << c.angle;
    }
}

TEST_F(ArmedTest, AShortGripHoldsTheLoweredGunFurtherOut)
{
    // Only bodies other than the player's own hold the gun by its grip.
    auto actor = humanoidAt<TestArmed>({0.0f, 200.0f}, ActorKindPlayer, static_cast<ActorTemplates>(10));
    ASSERT_TRUE(actor->switchToWeapon(EquipmentIdHarpoon1));
    for (const bool shortGrip : {false, true}) {
        // The same actor runs both cases, so the flag is the one thing that differs. It moves the
        // target from (14, 15) to (20, 18), 6 pixels out and 3 up.
        actor->weapon->shortGrip = shortGrip;
        actor->gunAngleAndPositionWithAimingAngle(-1.0f);
        const engine::Vec2 expected = shortGrip ? engine::Vec2{20.0f, 18.0f} : engine::Vec2{14.0f, 15.0f};
        EXPECT_NEAR(actor->weaponTargetPosition.x, expected.x, 1e-4f) << shortGrip;
        // Half the running offset is added to the height in both cases, so the expected value
        // takes it from the actor.
        EXPECT_NEAR(actor->weaponTargetPosition.y, expected.y + 0.5f * actor->spriteOffsetYFromRunning, 1e-4f) << shortGrip;
    }
}

TEST_F(ArmedTest, SwitchIsRefusedForTheSameGunOrABusyOne)
{
    auto actor = armed();
    EXPECT_TRUE(actor->switchToWeapon(EquipmentIdHarpoon1));
    EXPECT_FALSE(actor->isUnarmed);
    EXPECT_FLOAT_EQ(actor->weapon->getRotation(), 370.0f);
    EXPECT_FALSE(actor->switchToWeapon(EquipmentIdHarpoon1));
    // The flag alone makes the gun busy; no shot has to be fired for the switch to be refused.
    actor->weapon->shooting = true;
    EXPECT_FALSE(actor->switchToWeapon(EquipmentIdTeslaGun));
    EXPECT_EQ(actor->currentWeaponId, EquipmentIdHarpoon1);
    actor->weapon->shooting = false;
    // The gun is idle again, so these refusals come from the ids themselves, and the harpoon gun
    // stays in hand.
    EXPECT_FALSE(actor->switchToWeapon(static_cast<EquipmentIds>(17))) << "bait is no gun";
    EXPECT_FALSE(actor->switchToWeapon(static_cast<EquipmentIds>(99)));
    EXPECT_EQ(actor->currentWeaponId, EquipmentIdHarpoon1);
    // Going unarmed is a valid switch, unlike the two ids above: it succeeds, hides the gun node
    // and brings the look distance limit to 60.
    EXPECT_TRUE(actor->switchToWeapon(EquipmentIdNoWeapon));
    EXPECT_TRUE(actor->isUnarmed);
    EXPECT_FALSE(actor->weapon->isVisible());
    EXPECT_FLOAT_EQ(actor->maxLookDistance, 60.0f);
}

TEST_F(ArmedTest, EmptyMagazineCallsTheFinalShotABusyGunNothing)
{
    auto actor = armed();
    actor->switchToWeapon(EquipmentIdHarpoon1);
    // The gun has just been switched to and nothing was loaded, so the pull ends in
    // finalBulletShot(), which TestArmed counts. The timer stays at 0 because no shot left.
    actor->pullGunTriggerOrDoMeleeAttack();
    EXPECT_EQ(actor->finalShots, 1);
    EXPECT_FLOAT_EQ(actor->gunShotTimer, 0.0f);
    actor->weapon->shooting = true;
    // A gun that is still shooting swallows the pull: the count stays at 1 instead of going to 2.
    actor->pullGunTriggerOrDoMeleeAttack();
    EXPECT_EQ(actor->finalShots, 1);
    EXPECT_FLOAT_EQ(actor->gunShotTimer, 0.0f);
}

TEST_F(ArmedTest, LaserLookDistanceFollowsTheWall)
{
    struct Case {
        float wall; // pixels ahead of the muzzle; 0 for none
        bool sight; // the laser sight accessory is worn
        float look;
        float scale; // the beam's scale; 0 when not checked
        float aim = 0.0f; // the target rotation; between 120 and 270 the gun aims backwards
    };
    // The beam starts at the harpoon gun's muzzle, 29 pixels along the gun; the look distance follows the
    // beam whether or not the sight's dot is shown.
    constexpr float kMuzzle = 29.0f;
    // The beam picture scales by its length over 50 pixels: 100 gives 2, 30 gives 0.6, and 12 with
    // no wall means 600. The look distance takes the beam's length but stays between 60 and
    // maxLookDistance, so a wall at 30 gives 60 and an open view gives 150. Aiming backwards holds
    // the look at 60 although the beam still measures 100.
    for (const Case& c : {Case{100.0f, true, 100.0f, 2.0f}, Case{30.0f, true, 60.0f, 0.6f},
                          Case{0.0f, true, 150.0f, 12.0f}, Case{100.0f, false, 100.0f, 0.0f},
                          Case{100.0f, true, 60.0f, 2.0f, 200.0f}}) {
        // Each case starts with a new world, so the wall of one case cannot stop the beam of the
        // next.
        SetUp();
        settle(60);
        auto actor = armed();
        actor->switchToWeapon(EquipmentIdHarpoon1);
        actor->weapon->hasLaserSight = c.sight;
        // Set after the switch, which can change this limit itself, and above 100 so that the wall
        // and not the limit decides the walled cases.
        actor->maxLookDistance = 150.0f;
        actor->gunAngleAndPositionWithAimingAngle(0.0f);
        // Follows the aiming call, so that the case's rotation is the one in place when the tick
        // runs.
        actor->weaponTargetRotation = c.aim;
        actor->weapon->setRotation(0.0f); // the beam runs along +x
        actor->weapon->setPosition(0.0f, 0.0f);
        actor->upperBodyNode->setRotation(0.0f);
        if (c.wall > 0.0f)
            wallAt(actor->getPositionX() + kMuzzle + c.wall);
        // Called directly and not through frames(), so the world is not stepped and nothing moves
        // or falls before the measurement. Ray casts already find the wall, since a fixture enters
        // the world's tree when it is created.
        actor->humanoidWithGunsTick(0.016667f);
        EXPECT_NEAR(actor->lookDistance, c.look, 1.0f)
            << c.wall << (c.sight ? " with" : " without") << " the sight, aim " << c.aim;
        if (c.scale > 0.0f) {
            EXPECT_NEAR(actor->weapon->laserLine->getScaleX(), c.scale, 0.03f) << c.wall;
        }
        TearDown();
    }
    // GoogleTest calls TearDown() once more after the body, and this gives it a complete setup to
    // take down.
    SetUp();
}

TEST_F(ArmedTest, BarrelReachesEightPixelsPastTheMuzzleIntoAWall)
{
    settle(60);
    auto actor = armed();
    actor->switchToWeapon(EquipmentIdHarpoon1);
    actor->gunAngleAndPositionWithAimingAngle(0.0f);
    actor->weaponTargetRotation = 0.0f;
    actor->upperBodyNode->setRotation(0.0f);
    // The barrel test runs from the gun's pivot to 29 + 8 pixels along it; a wall 30 pixels ahead takes 7.
    const float pivot = actor->getPositionX() + actor->weaponTargetPosition.x;
    wallAt(pivot + 30.0f);
    actor->humanoidWithGunsTick(0.016667f);
    EXPECT_NEAR(actor->barrelBlockedLength, 7.0f, 0.5f);
    EXPECT_FALSE(actor->weapon->laserPathClear);
    EXPECT_FLOAT_EQ(actor->lookDistance, 60.0f) << "a wall in the barrel keeps the look short";
}

TEST_F(ArmedTest, RecoilLastsTheGunsTimesScaledByTheShotsPower)
{
    struct Case {
        float power; // 1 for a full pull, 0.6 for a weak one
        float rotation;
        float kick;
    };
    // The harpoon gun's upper-body time factor is 0.75 and its kick-back time factor 0.2.
    for (const Case& c : {Case{1.0f, 0.75f, 0.2f}, Case{0.6f, 0.45f, 0.12f}}) {
        auto actor = armed();
        actor->switchToWeapon(EquipmentIdHarpoon1);
        // The power scales both times: 0.6 × 0.75 = 0.45 and 0.6 × 0.2 = 0.12.
        actor->weapon->shotPower = c.power;
        // Firing is called directly, which avoids the trigger and its check for an empty magazine.
        actor->gunOrTurretFired(EquipmentIdHarpoon1);
        // Both actions run on the actor and are found by tag. The cast is needed because the
        // duration belongs to finite actions, and it gives null when there is no such action.
        const auto* rotation =
            dynamic_cast<const engine::FiniteTimeAction*>(actor->getActionByTag(HumanoidWithGuns::kShootingRotationTag));
        const auto* kick =
            dynamic_cast<const engine::FiniteTimeAction*>(actor->getActionByTag(HumanoidWithGuns::kKickBackTag));
        ASSERT_NE(rotation, nullptr);
        ASSERT_NE(kick, nullptr);
        EXPECT_NEAR(rotation->getDuration(), c.rotation, 1e-4f) << c.power;
        EXPECT_NEAR(kick->getDuration(), c.kick, 1e-4f) << c.power;
    }
}

TEST_F(ArmedTest, ShotsUnderWaterAreSlowerAndTheNetFaster)
{
    struct Case {
        EquipmentIds gun;
        bool underWater;
        float speed; // metres per second
    };
    // A harpoon at charge 0.5 leaves at 20 × 1.3 + 20 × 0.5 × 0.8 = 34, under water 0.8 times that;
    // the net leaves at 20, under water at 25.
    for (const Case& c : {Case{EquipmentIdHarpoon1, false, 34.0f}, Case{EquipmentIdHarpoon1, true, 27.2f},
                          Case{EquipmentIdNetGun, false, 20.0f}, Case{EquipmentIdNetGun, true, 25.0f}}) {
        // Each case has its own holder and searches only that one, so projectiles of earlier cases
        // are not picked up.
        auto middle = qv_engine_allocator<MiddleGraphicsHolder>::allocWith([](MiddleGraphicsHolder& m) { return m.init(); });
        nodes.push_back(middle);
        scene->addChild(middle.get());
        auto actor = armed();
        // The actor has to hang in the holder's batch node for its shots to land there. Passing
        // false keeps its actions and scheduled updates through the move, and the fixture's list
        // keeps the actor itself alive.
        actor->removeFromParentAndCleanup(false);
        middle->addBatchNodeItem(actor, 10);
        actor->switchToWeapon(c.gun);
        actor->chargeRatio = 0.5f;
        actor->levelHasWater = c.underWater;
        actor->waterSurfaceY = 1000.0f; // far above the shooter
        actor->gunOrTurretFired(c.gun);
        // Stays negative when no projectile is found, so a missing shot fails the speed check too.
        float launched = -1.0f;
        // The two kinds show their speed differently: a harpoon by the velocity of its body, a net
        // by its launchSpeed field.
        for (engine::Node* child : middle->batchNode->getChildren()) {
            if (auto* bullet = dynamic_cast<Bullet*>(child); bullet && bullet->body)
                launched = bullet->body->GetLinearVelocity().Length();
            else if (auto* net = dynamic_cast<CapturingNet*>(child))
                launched = net->launchSpeed;
        }
        EXPECT_NEAR(launched, c.speed, 1e-3f) << c.gun << (c.underWater ? " under water" : " in the air");
    }
}

class LongRopeTest : public ActorWorldTest {
protected:
    // The harpoon is shared, but the tie and the anchor belong to the world and must not be used
    // after it is gone.
    struct Rope {
        std::shared_ptr<Bullet> harpoon;
        b2RevoluteJoint* tie = nullptr;
        b2Body* anchor = nullptr;
    };
    // Sets a harpoon 96 pixels (3 metres) to the right of a free body and ties the two with a long
    // rope. The tuning in DebugVariables has to be set before this call, since the rope is built
    // here.
    Rope build(bool facingRight = true)
    {
        auto middle = qv_engine_allocator<MiddleGraphicsHolder>::allocWith([](MiddleGraphicsHolder& m) { return m.init(); });
        nodes.push_back(middle);
        b2BodyDef def;
        // Dynamic, so that a pull through the rope can move it.
        def.type = b2_dynamicBody;
        def.position = b2Vec2(0.0f, 5.0f);
        Rope rope;
        rope.anchor = world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.3f, 0.3f);
        rope.anchor->CreateFixture(&box, 1.0f);
        rope.harpoon = Bullet::createWithWorld(world.get(), EquipmentIdHarpoon1, 0.0f, {96.0f, 200.0f}, 0.0f, nullptr,
                                               false, 0.0f);
        rope.harpoon->updateInitialSpeed(0.0f, 0.0f);
        nodes.push_back(rope.harpoon);
        rope.tie = middle->addLongRopeToBullet(rope.harpoon, rope.anchor, facingRight);
        return rope;
    }
    // Measured with the body's own turn left out, so it is half the length along the piece at any
    // angle. Box2D adds the polygon's skin to the bounds, which is why callers subtract
    // b2_polygonRadius.
    static float halfWidth(b2Body* body)
    {
        b2AABB box;
        body->GetFixtureList()->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
        return 0.5f * (box.upperBound.x - box.lowerBound.x);
    }
};

TEST_F(LongRopeTest, DefaultRopeHasTenPiecesOfOneWeight)
{
    auto rope = build();
    ASSERT_NE(rope.tie, nullptr);
    EXPECT_EQ(rope.tie->GetBodyA(), rope.anchor);
    ASSERT_EQ(rope.harpoon->ropePieces.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        b2Body* body = rope.harpoon->ropePieces[static_cast<std::size_t>(i)]->body;
        ASSERT_NE(body, nullptr) << i;
        EXPECT_NEAR(halfWidth(body) - b2_polygonRadius, 0.5f, 1e-4f) << i;
        EXPECT_NEAR(body->GetMass(), 0.085f, 1e-5f) << i;
        EXPECT_TRUE(body->IsBullet());
        EXPECT_FLOAT_EQ(body->GetGravityScale(), 0.5f);
        // The first piece stands upright at a quarter turn; the rest lie along the rope at half a
        // turn, which is the value for facing right.
        EXPECT_FLOAT_EQ(body->GetAngle(), i == 0 ? b2_pi / 2.0f : b2_pi);
        EXPECT_EQ(body->GetFixtureList()->GetFilterData().categoryBits, 0x0080);
        EXPECT_EQ(Box2dHelper::nodeFromBody(body), rope.harpoon->ropePieces[static_cast<std::size_t>(i)].get());
    }
    EXPECT_EQ(rope.harpoon->ropePieces[10]->body, nullptr) << "the extra drawing piece has no body";
    // Nine hinges, eighteen rope joints, the tie and the head.
    EXPECT_EQ(world->GetJointCount(), 9 + 18 + 2);
}

TEST_F(LongRopeTest, TuningBelowFivePiecesAndTheFilterSwitch)
{
    auto tuning = DebugVariables::sharedVariables();
    // A count below five is raised to five, which the number of bodies below shows.
    tuning->ropePieceCount = 3;
    tuning->ropeCollides = false;
    auto rope = build(false);
    // The tuning is shared between tests, so it is put back right after the build and before any
    // check can end the test.
    tuning->_init();
    int pieces = 0;
    // The extra drawing piece has no body and is left out of the count.
    for (const auto& piece : rope.harpoon->ropePieces)
        if (piece->body) {
            ++pieces;
            EXPECT_EQ(piece->body->GetFixtureList()->GetFilterData().categoryBits, 0x0100);
            EXPECT_EQ(piece->body->GetFixtureList()->GetFilterData().maskBits, 0x0200);
        }
    EXPECT_EQ(pieces, 5);
    EXPECT_FLOAT_EQ(rope.harpoon->ropePieces[1]->body->GetAngle(), 0.0f) << "facing left";
}

TEST_F(LongRopeTest, ShortPiecesKeepTheirSizeWhenTheTunedLengthChanges)
{
    // Applies to the last five pieces only; the first five keep a half-length of 0.5.
    DebugVariables::sharedVariables()->ropePieceLength = 0.3f;
    auto rope = build();
    DebugVariables::sharedVariables()->_init();
    ASSERT_NE(rope.tie, nullptr);
    const auto& pieces = rope.harpoon->ropePieces;
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(halfWidth(pieces[i]->body) - b2_polygonRadius, i < 5 ? 0.5f : 0.3f, 1e-4f) << i;
        EXPECT_NEAR(pieces[i]->body->GetMass(), 0.085f, 1e-5f) << "one weight whatever the size: " << i;
    }
    // Each hinge ties the earlier piece near its negative end to the later one near its positive end.
    struct Hinge {
        std::size_t piece;
        float anchorA, anchorB;
    };
    // Anchors sit at 0.9 of each piece's half-length: 0.45 for 0.5 and 0.27 for 0.3. Piece 5 is
    // the first short one, so its hinge has a long piece on side A and a short one on side B.
    for (const Hinge& h : {Hinge{1, -0.45f, 0.45f}, Hinge{4, -0.45f, 0.45f}, Hinge{5, -0.45f, 0.27f},
                           Hinge{6, -0.27f, 0.27f}, Hinge{9, -0.27f, 0.27f}}) {
        // A piece's joint leads back to the piece before it, so the table cannot start at piece 0.
        b2RevoluteJoint* joint = pieces[h.piece]->joint;
        ASSERT_NE(joint, nullptr) << h.piece;
        EXPECT_EQ(joint->GetBodyA(), pieces[h.piece - 1]->body);
        EXPECT_NEAR(joint->GetLocalAnchorA().x, h.anchorA, 1e-5f) << h.piece;
        EXPECT_NEAR(joint->GetLocalAnchorB().x, h.anchorB, 1e-5f) << h.piece;
    }
    EXPECT_EQ(rope.tie->GetBodyB(), pieces[9]->body);
    EXPECT_NEAR(rope.tie->GetLocalAnchorB().x, -0.15f, 1e-5f) << "half the tuned half-length";
}

TEST_F(LongRopeTest, RopeStaysConnectedUnderLoadAndCutsCleanly)
{
    settle(60);
    auto rope = build();
    // Pull the harpoon away hard for two seconds.
    stepper->beforeStep = [&rope] {
        rope.harpoon->body->SetGravityScale(0.0f);
        rope.harpoon->body->SetLinearVelocity(b2Vec2(6.0f, 0.0f));
    };
    frames(120);
    // The hook refers to the local rope, so it must be gone before the test returns.
    stepper->beforeStep = nullptr;
    const auto& pieces = rope.harpoon->ropePieces;
    float maxGap = 0.0f;
    for (std::size_t i = 1; i < 10; ++i) {
        b2RevoluteJoint* hinge = pieces[i]->joint;
        ASSERT_NE(hinge, nullptr);
        // The two anchors are the same point in a perfect hinge, so their distance is how far the
        // joint has been pulled open. Box2D solves joints by iteration and leaves a little.
        maxGap = std::max(maxGap, (hinge->GetAnchorA() - hinge->GetAnchorB()).Length());
    }
    EXPECT_LT(maxGap, 0.1f) << "every hinge holds its two pieces together";
    EXPECT_LT((rope.tie->GetAnchorA() - rope.tie->GetAnchorB()).Length(), 0.1f);
    // The anchor began at x = 0.
    EXPECT_GT(rope.anchor->GetPosition().x, 0.5f) << "the load reached the anchor";

    // Cutting: the projectile's body goes, and with it only its own joint.
    const int joints = world->GetJointCount();
    // Box2D destroys the joints of a body along with it. The harpoon's pointer is cleared next,
    // because it would otherwise refer to a freed body when the harpoon is released.
    world->DestroyBody(rope.harpoon->body);
    rope.harpoon->body = nullptr;
    EXPECT_EQ(world->GetJointCount(), joints - 1);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_TRUE(pieces[i]->body->GetJointList() != nullptr) << "the rest of the rope stays tied";
}

} // namespace
