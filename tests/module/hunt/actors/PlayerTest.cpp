// The player: its two rigs and the costume of three accessories, steering from recorded control states in a
// stepped world, each pick-up reaching the player data once, stuns and damage, and the swinging costume.
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/FileUtils.h"
#include "module/data/GameConfig.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/util/QVUtils.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/WeaponInfo.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/hunt/controls/CoinCollectIndicator.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/controls/Crosshair.h"
#include "module/hunt/controls/HealthBar.h"
#include "module/hunt/controls/InventoryItem.h"
#include "module/hunt/controls/PickUpIndicator.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/gear/WeaponStateInfo.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/actors/ActorWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fixture that builds players inside the stepped world of ActorWorldTest. A test makes a player
// with player(), writes the fields of input by hand in place of touches, lets frames() step the
// world and then reads the player's own fields. Steering is not automatic: until steer() fills the
// stepper's hook, updatePlayerBeforeSolve runs just where a test calls it. Tests that need a
// single exact update call it, or playerTick, directly.
class PlayerTest : public ActorWorldTest {
protected:
    // Builds a player and wires it to the middle layer and to fresh controls. Template 9 is the
    // alien rig and 10 the robot rig; the accessory counts for this one player. A failed creation
    // gives nullptr before any wiring happens, so the tests that assert on the result stop there
    // with the controls unchanged.
    std::shared_ptr<Player> player(int templ = 9, int accessory = 0, const engine::Vec2& at = {0.0f, 30.0f})
    {
        // createWithWorld has no accessory parameter: the player takes its costume from the shared
        // game data while it is being built. The id is therefore set just before the call and put
        // back to 0 right after it, ahead of the null check, so that even a failed creation does
        // not dress the next player.
        GameData::sharedData()->getMiscData()->selectedAccessoryId = accessory;
        auto made = Player::createWithWorld(world.get(), at, ActorKindPlayer, static_cast<ActorTemplates>(templ),
                                            ActorSubTypeNone);
        GameData::sharedData()->getMiscData()->selectedAccessoryId = 0;
        if (!made)
            return nullptr;
        middle->addBatchNodeItem(made, 10);
        // Each call replaces input. In a test with several players the field belongs to the one
        // made last, and the earlier ones keep the controls they were given; write to input before
        // making another player if the first is meant to react.
        input = Controls::createWithScreenSize({1136.0f, 640.0f});
        made->associateControls(input);
        // The speed limit of 8 is what the walking tests count on: WalksFromTheStick allows 9 for
        // the overshoot of one step, and the slow-down test expects half of it, 4.
        made->updateMaxSpeed(8.0f);
        actors.push_back(made);
        return made;
    }
    void SetUp() override
    {
        // The base set-up has to run first, because the scene that takes the middle layer as its
        // child comes from it.
        ActorWorldTest::SetUp();
        middle = qv_engine_allocator<MiddleGraphicsHolder>::allocWith([](MiddleGraphicsHolder& m) { return m.init(); });
        scene->addChild(middle.get());
    }
    void TearDown() override
    {
        // Undone in the opposite order of the set-up: what this fixture added is released before
        // the base class takes its own world and scene down.
        input.reset();
        middle.reset();
        ActorWorldTest::TearDown();
    }
    /// Steers before each step as the hunt scene does.
    void steer(const std::shared_ptr<Player>& hunter)
    {
        // The hook captures a plain pointer and so does not keep the player alive; the copy that
        // player() stores in actors does. The stepper has one beforeStep slot, so steering a
        // second player ends the steering of the first.
        Player* raw = hunter.get();
        stepper->beforeStep = [raw] { raw->updatePlayerBeforeSolve(1.0f, false, false, nullptr); };
    }
    /// A steered player that has stood on flat ground for half a second at 60 frames per second.
    std::shared_ptr<Player> steeredOnGround()
    {
        // The frame rate and the ground come before the player, which starts 30 pixels up and
        // needs something to land on. By the time the 30 frames are over it stands still, so tests
        // can take its position as a base line.
        settle(60);
        groundAt(0.0f);
        auto hunter = player();
        steer(hunter);
        frames(30);
        return hunter;
    }
    // Gives an empty name for a missing sprite, so that a rig without that part fails the
    // comparison with a readable message and does not crash the test.
    static std::string frameOf(const std::shared_ptr<engine::Sprite>& sprite)
    {
        return sprite ? sprite->getDrawName() : std::string();
    }

    std::shared_ptr<MiddleGraphicsHolder> middle;
    std::shared_ptr<Controls> input;
};

// Accessory 5 is asked for on purpose: that the robot ends up with accessory 0 and no parts shows
// that the rig refuses a costume, which a player made without one could not show.
TEST_F(PlayerTest, RobotRigWearsNoAccessory)
{
    auto robot = player(10, 5);
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(static_cast<int>(robot->wornAccessory), 0);
    EXPECT_EQ(frameOf(robot->torsoSprite), "player_robot_torso.png");
    EXPECT_TRUE(robot->accessoryParts.empty());
    EXPECT_NE(robot->robotAntennaBall, nullptr);
    EXPECT_EQ(robot->rightAntennaBall, nullptr);
    EXPECT_EQ(robot->thighSprites[0]->getLocalZOrder(), 3) << "the robot's near leg is drawn in front";
    EXPECT_EQ(robot->thighSprites[1]->getLocalZOrder(), -3);
    EXPECT_FLOAT_EQ(robot->legFriction, 5.0f);
    EXPECT_FLOAT_EQ(robot->recoilPushFactor, 2.0f);
    // The robot's feet rest 14 + 24 + 2 below its thighs.
    EXPECT_FLOAT_EQ(robot->defaultFootTargets[0].y, robot->thighSprites[0]->getPositionY() - 40.0f);
}

// Only the faces with two looks (6 and 7) draw, once, to pick one; the shot's face 4, the stun's face 11, the
// faces without a look and an ignored call (the face already being made) draw nothing, so a shot or a stun
// leaves the hunt's later draws as they were.
TEST_F(PlayerTest, OnlyTheFacesWithTwoLooksDraw)
{
    auto hunter = player();
    ASSERT_NE(hunter, nullptr);
    constexpr long kSeed = 17;
    // The draws a call makes: the generator's next number after it is the one that many draws from the seed.
    const auto expectDraws = [](int draws) {
        // The generator's next number has to be taken before the reseeding, which wipes the state
        // under test. With draws at 1, the call used up the first number after seed 17, so next
        // must equal the second; the loop skips one number and compares the one after it.
        const long next = lrand48();
        srand48(kSeed);
        for (int i = 0; i < draws; ++i)
            lrand48();
        EXPECT_EQ(lrand48(), next) << "not " << draws << " draws";
    };
    for (const auto& [face, draws] : {std::pair{4, 0}, std::pair{6, 1}, std::pair{7, 1}, std::pair{11, 0},
                                     std::pair{2, 0}}) {
        SCOPED_TRACE(face);
        srand48(kSeed);
        hunter->makeFace(static_cast<FaceTypes>(face));
        EXPECT_EQ(static_cast<int>(hunter->madeFace), face);
        expectDraws(draws);
        if (draws > 0) {
            // The same face is asked for again while it is still being made, which must be ignored
            // and draw nothing. This is repeated just for the faces that draw, since for the
            // others a count of zero would not tell an ignored call from an accepted one.
            srand48(kSeed);
            hunter->makeFace(static_cast<FaceTypes>(face));
            expectDraws(0);
        }
        // Ends the face by hand, so that the next case starts with no face in the making.
        hunter->finishedMakingFace(nullptr);
    }
}

// Pins the starting values of the alien rig, which other tests build on: a full charge of 48
// frames, 60 frames of jetpack fuel and the feet 16 below the thighs, where the robot's are 40
// below.
TEST_F(PlayerTest, AlienRigStartsWithItsTuning)
{
    auto alien = player(9);
    ASSERT_NE(alien, nullptr);
    EXPECT_EQ(frameOf(alien->torsoSprite), "player_alien_torso.png");
    EXPECT_EQ(alien->thighSprites[0]->getLocalZOrder(), -3);
    EXPECT_FLOAT_EQ(alien->defaultFootTargets[0].y, alien->thighSprites[0]->getPositionY() - 16.0f);
    EXPECT_EQ(alien->maxHitPoints, 1);
    EXPECT_FLOAT_EQ(alien->fullChargeFrames, 48.0f);
    EXPECT_FLOAT_EQ(alien->jetpackThrust, 0.5f);
    EXPECT_FLOAT_EQ(alien->jetpackFuel, 60.0f);
    EXPECT_FLOAT_EQ(alien->decayDelay, 2.0f);
    EXPECT_FALSE(alien->abortsMeleeWhenHit);
    EXPECT_TRUE(alien->tickEnabled);
    // The count and the check of index 0 belong together: the first proves that exactly one face
    // is drawn, the second that it is the first one. Either alone would pass with a wrong face
    // showing or with two faces on top of each other.
    int shown = 0;
    for (const auto& face : alien->faceSprites)
        shown += face->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(alien->faceSprites[0]->isVisible());
    EXPECT_EQ(alien->leftAntennaBall->getColor(), (engine::Color3B{200, 200, 200})) << "the far side is darker";
    EXPECT_EQ(alien->thighSprites[0]->getColor(), engine::Color3B::white());
    ASSERT_NE(alien->legIKSystems[0], nullptr);
    EXPECT_FLOAT_EQ(alien->legIKSystems[0]->smoothingRatio, 0.8f);
    EXPECT_EQ(alien->bodyParts.size(), 2u);
}

// A record's kind field carries the ramp length in frames: the stock record holds 20 there, the
// same as the fresh rig.
TEST_F(PlayerTest, AJetpackRecordReplacesTheRigsFuelThrustAndRamp)
{
    auto alien = player(9);
    ASSERT_NE(alien, nullptr);
    EXPECT_EQ(alien->jetpackRampFrames, 20);
    auto stock = ItemsInfo::jetpackInfoWithGeneralLevel1(0, 0);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->kind, 20);
    // All three values differ from the rig's own 0.5 thrust, 60 fuel and 20 frames, so a field
    // that was not taken over shows up.
    JetpackInfo slow;
    slow.thrust = 0.75f;
    slow.fuel = 90.0f;
    slow.kind = 35;
    alien->updateJetpackWithJetpackInfo(std::make_shared<JetpackInfo>(slow));
    EXPECT_FLOAT_EQ(alien->jetpackFuel, 90.0f);
    // The record's thrust is scaled by the bonus of the worn accessories and not stored as it is.
    // With a bonus of 0 the result is 0.75; a bonus of 0.2 would make it 0.9.
    EXPECT_FLOAT_EQ(alien->jetpackThrust, 0.75f * (1.0f + GameData::sharedData()->accessoryStatTotals().jetpackBonus));
    EXPECT_EQ(alien->jetpackRampFrames, 35) << "the boost builds up over the record's frames";
    // A null record is accepted and leaves the ramp at the 35 frames of the last one; it does not
    // bring back the rig's 20.
    alien->updateJetpackWithJetpackInfo(nullptr);
    EXPECT_EQ(alien->jetpackRampFrames, 35);
}

// Three costumes that change the rig in different ways: one swaps the frames of arms and legs and
// hides the belt, one dresses a single leg, and one hides the foot tips and hangs its own piece on
// each foot.
TEST_F(PlayerTest, CostumeOfThreeAccessories)
{
    auto exterminator = player(9, 18);
    EXPECT_EQ(frameOf(exterminator->upperArmSprites[0]), "accessories_exterminator_2_3.png");
    EXPECT_EQ(frameOf(exterminator->lowerArmSprites[1]), "accessories_exterminator_2_8.png");
    EXPECT_EQ(frameOf(exterminator->thighSprites[1]), "accessories_exterminator_2_5.png");
    EXPECT_EQ(frameOf(exterminator->shinSprites[0]), "accessories_exterminator_2_6.png");
    EXPECT_FALSE(exterminator->weaponBelt->isVisible());
    EXPECT_TRUE(exterminator->rightAntennaBall->isVisible()) << "the antennas stay";

    // This costume is one-sided: index 0 gets the costume's thigh while index 1 keeps the plain
    // alien leg and foot. Code that dresses both sides in one loop must still leave the other side
    // alone.
    auto mutant = player(9, 29);
    EXPECT_EQ(frameOf(mutant->thighSprites[0]), "accessories_mutant_5.png");
    EXPECT_EQ(frameOf(mutant->thighSprites[1]), "player_alien_leg.png");
    EXPECT_EQ(frameOf(mutant->shinSprites[1]), "player_alien_foot.png");
    EXPECT_EQ(mutant->footNodes[0]->getLocalZOrder(), -1) << "the right tip sits behind its foot";

    auto alpinist = player(9, 40);
    EXPECT_FALSE(alpinist->footNodes[0]->isVisible());
    EXPECT_FALSE(alpinist->footNodes[1]->isVisible());
    for (const auto& foot : alpinist->shinSprites) {
        // The hook is an extra child of the foot sprite, with no field of its own to read, so it
        // is looked for by its frame name. The cast passes over children that are not sprites.
        bool hook = false;
        for (engine::Node* child : foot->getChildren())
            if (auto* piece = dynamic_cast<engine::Sprite*>(child))
                hook |= piece->getDrawName() == "accessories_alpinist_2.png";
        EXPECT_TRUE(hook);
    }
    EXPECT_FALSE(alpinist->rightAntennaBall->isVisible());
}

// costumeFrame answers for every piece asked here, falling back to the plain alien frame where a
// costume has none: accessory 28 brings its own right foot tip but not a foot, and the id 99 gets
// the plain leg. Building a player with id 43 likewise gives a bare rig with its antennas and no
// parts.
TEST_F(PlayerTest, CostumeFramesAndUnknownAccessories)
{
    EXPECT_STREQ(Player::costumeFrame(28, Player::CostumeRightFootTip), "accessories_diver_4.png");
    EXPECT_STREQ(Player::costumeFrame(28, Player::CostumeRightFoot), "player_alien_foot.png");
    EXPECT_STREQ(Player::costumeFrame(17, Player::CostumeShoulder), "player_alien_shoulder.png");
    EXPECT_STREQ(Player::costumeFrame(99, Player::CostumeLeftLeg), "player_alien_leg.png");
    auto beyond = player(9, 43);
    EXPECT_TRUE(beyond->accessoryParts.empty());
    EXPECT_TRUE(beyond->rightAntennaBall->isVisible());
    auto diver = player(9, 28);
    EXPECT_FLOAT_EQ(diver->footNodes[0]->getAnchorPoint().y, 0.214286f);
    EXPECT_EQ(diver->footNodes[1]->getColor(), (engine::Color3B{235, 235, 235}));
    // This costume also moves points of the leg itself, so the waypoints are compared along with
    // the sprites. The small tolerance allows for the rounding of float arithmetic.
    EXPECT_NEAR(diver->legPoints[0]->waypoints[1].x, -4.4f, 1e-4f);
    EXPECT_NEAR(diver->legPoints[0]->waypoints[1].y, 5.2f, 1e-4f);
}

// Drives the walk through the stick value alone: right, left, then rest. Facing follows the stick
// within the ten frames given for it, whether or not the body has already lost its speed to the
// right.
TEST_F(PlayerTest, WalksFromTheStick)
{
    auto hunter = steeredOnGround();
    const float start = hunter->mainBody->GetPosition().x;
    input->moveInput = 1.0f;
    frames(40);
    // Body positions are in metres of 32 pixels, so this asks for more than 32 pixels of walk in
    // 40 frames.
    EXPECT_GT(hunter->mainBody->GetPosition().x - start, 1.0f);
    // The limit is checked as the push is given; the step's push may carry it a little past.
    EXPECT_LE(hunter->mainBody->GetLinearVelocity().x, 9.0f);
    EXPECT_TRUE(hunter->facingRight);
    input->moveInput = -1.0f;
    frames(10);
    EXPECT_FALSE(hunter->facingRight);
    input->moveInput = 0.0f;
    frames(60);
    EXPECT_NEAR(hunter->mainBody->GetLinearVelocity().x, 0.0f, 0.5f) << "the legs grip again when the stick rests";
}

TEST_F(PlayerTest, JumpsOnTheTriggerOnlyFromTheGround)
{
    auto hunter = steeredOnGround();
    // A full second since the last jump lies well beyond the quarter second that the player waits
    // between jumps, so the clock cannot be what stops this one.
    hunter->timeSinceJump = 1.0f;
    input->jumpInput = true;
    // The trigger is held for a single frame. The jump is noted in that very frame, while the
    // upward speed is read five frames later, once the push has reached the body.
    frames(1);
    input->jumpInput = false;
    EXPECT_TRUE(hunter->isJumping);
    frames(5);
    EXPECT_GT(hunter->mainBody->GetLinearVelocity().y, 5.0f);
}

// Brackets the waiting time from both sides: 0.24 seconds is refused and 0.26 accepted, which
// places the limit at a quarter second.
TEST_F(PlayerTest, AJumpWaitsAQuarterSecondAfterTheLastOneAndRestartsThatClock)
{
    auto hunter = steeredOnGround();
    // One press is the clock set by hand, the trigger held for one frame and then released. Ending
    // the controls' own lock afterwards matters for the second press, which would otherwise be
    // swallowed by the lock and not judged by the player's clock.
    const auto press = [&](float since) {
        hunter->timeSinceJump = since;
        input->jumpInput = true;
        frames(1);
        input->jumpInput = false;
        // The controls here are in no running scene: their tenth-of-a-second lock ends by hand.
        input->jumpingDelayFinished();
    };
    press(0.24f);
    EXPECT_FALSE(hunter->isJumping) << "too soon after the last jump";
    // The flag alone could be cleared again within the frame, so the body's speed is checked as
    // well: a refused jump leaves the player standing.
    EXPECT_LT(std::fabs(hunter->mainBody->GetLinearVelocity().y), 1.0f);
    press(0.26f);
    frames(5);
    EXPECT_GT(hunter->mainBody->GetLinearVelocity().y, 5.0f) << "the jump is under way";
    // The press and the five frames after it last 0.1 seconds, yet the clock reads less than 0.02.
    // It was set back and has not simply run on from the press, so do not take it for the time
    // since the button went down.
    EXPECT_LT(hunter->timeSinceJump, 0.02f) << "the jump restarts the clock";
}

// Follows a held jump in mid-air through its stages: the ignition counts up by one frame ratio a
// frame, the rocket starts once it passes 5, burns until the fuel is spent, and goes out a few
// frames after the release.
TEST_F(PlayerTest, JetpackIgnitesOnAHeldJumpAndRunsOutOfFuel)
{
    settle(60);
    // At 400 pixels with no ground made, the player keeps falling, so the held button cannot
    // become an ordinary jump.
    auto hunter = player(9, 0, {0.0f, 400.0f});
    steer(hunter);
    hunter->addJetPack();
    EXPECT_TRUE(hunter->jetpackSprite->isVisible());
    // Half of the rig's 60 frames, which lets the fuel run out inside the test.
    hunter->jetpackFuel = 30.0f;
    input->jumpInput = true;
    // The tracker's ratio is a hair above 1, so the ignition passes 5 on the fifth frame already.
    frames(4);
    EXPECT_FALSE(hunter->isRocketBurning);
    frames(2);
    EXPECT_TRUE(hunter->isRocketBurning);
    // The base line is the falling speed just after ignition. The body may still be falling ten
    // frames later, so the check asks for a higher speed than this and not for one above zero.
    const float falling = hunter->mainBody->GetLinearVelocity().y;
    frames(10);
    EXPECT_GT(hunter->mainBody->GetLinearVelocity().y, falling) << "the rocket lifts";
    // This makes 36 frames with the button held. The first few go into the ignition and the rest,
    // a little over 30, use up the fuel.
    frames(20);
    EXPECT_FALSE(hunter->jetpackAllowed) << "30 frames of capacity";
    input->jumpInput = false;
    frames(4);
    EXPECT_FALSE(hunter->isRocketBurning) << "the ignition falls below 0 only after three frames";
}

TEST_F(PlayerTest, AimChargeAndShootAHarpoonWithItsRope)
{
    settle(60);
    groundAt(0.0f);
    auto hunter = player();
    steer(hunter);
    hunter->addWeaponWithId(EquipmentIdHarpoon1, 3);
    ASSERT_EQ(input->selectedWeapon(), EquipmentIdHarpoon1) << "the first weapon added is the selected one";
    // The frames let the player land and also let the steering take over the gun that the controls
    // have selected; currentWeaponId follows the controls and is checked after that.
    frames(30);
    EXPECT_EQ(hunter->currentWeaponId, EquipmentIdHarpoon1);
    input->gunAngle = 30.0f;
    input->chargingWeapon = true;
    // Half of the alien's 48 frames for a full charge. The bounds below are loose, more than 20
    // counted frames out of 24, so the test does not depend on the exact frame on which the gun
    // comes up and the charge begins.
    frames(24);
    EXPECT_FLOAT_EQ(hunter->aimAngle, 30.0f);
    EXPECT_GT(hunter->chargeFrames, 20.0f);
    EXPECT_GT(hunter->chargeRatio, 0.15f);
    EXPECT_TRUE(hunter->weaponAimed);
    // Counted just before the shot, because the world already holds the ground and the player's
    // own bodies. The later check is a lower limit, so further bodies made by the shot do not
    // break it.
    const int bodies = world->GetBodyCount();
    input->chargingWeapon = false;
    // Letting go of the charge and asking for the shot happen in the same frame. The request is
    // cleared after one frame, which keeps the ammunition at 2.
    input->shootInput = true;
    frames(1);
    input->shootInput = false;
    EXPECT_EQ(hunter->weapon->weaponStates[EquipmentIdHarpoon1]->ammo, 2);
    EXPECT_NE(hunter->currentLongRope, nullptr) << "a harpoon is tied to the shooter";
    // The controls tune the rope's length to the selected harpoon.
    const int pieces = DebugVariables::sharedVariables()->ropePieceCount;
    EXPECT_GE(pieces, 5);
    EXPECT_GE(world->GetBodyCount(), bodies + 1 + pieces) << "the harpoon and its rope pieces";
    // The shot sets the timer to 30 and the same frame already counts it down once, hence one
    // frame ratio less.
    EXPECT_FLOAT_EQ(hunter->gunShotTimer, 30.0f - FPSManager::sharedManager()->FPSRatio());
}

// Checks that the requests on the controls are used up when they are read. Two steering calls in a
// row must send one bait and one trap event, the bait first.
TEST_F(PlayerTest, ThrownBaitsAndTrapsReachTheLevelOnce)
{
    settle(60);
    auto hunter = player();
    std::vector<int> thrown;
    // The event carries a pointer to the item's id. The id is copied out inside the callback, so
    // nothing depends on how long the sender keeps it.
    auto listener = QVUtils::addCustomEventListenerCallWithEventCustom("EVENT_PLAYER_THROW_BAIT", [&](engine::EventCustom* e) {
        thrown.push_back(*static_cast<int*>(e->getUserData()));
    });
    input->selectedBaitId = EquipmentIdBrainBait;
    input->baitThrowRequested = true;
    input->selectedTrapId = EquipmentIdGroundTrap;
    input->trapPlaceRequested = true;
    // The first call sends both events and clears the requests; the second finds nothing left. If
    // a request stayed set, the list would hold four ids.
    hunter->updatePlayerBeforeSolve(1.0f, false, false, nullptr);
    hunter->updatePlayerBeforeSolve(1.0f, false, false, nullptr);
    EXPECT_EQ(thrown, (std::vector<int>{EquipmentIdBrainBait, EquipmentIdGroundTrap}));
    EXPECT_FALSE(input->baitThrowRequested);
}

TEST_F(PlayerTest, EachPickUpReachesThePlayerDataOnce)
{
    auto hunter = player();
    for (EquipmentIds id : {EquipmentIdNetGun, EquipmentIdTranquilizerGun, EquipmentIdFreezerGun, EquipmentIdTeslaGun})
        hunter->weapon->setAmmoToWeapon(id, 5);
    // Each magazine is lowered to 2 after being set up with 5, which leaves room for a pick-up:
    // one harpoon, net or charge gained shows as 3, and a pick-up counted twice would show as 4.
    for (auto id : {EquipmentIdNetGun, EquipmentIdTranquilizerGun, EquipmentIdFreezerGun, EquipmentIdTeslaGun})
        hunter->weapon->weaponStates[id]->ammo = 2;
    hunter->netPickedUp();
    hunter->tranquilizerArrowPickedUp();
    hunter->freezerArrowPickedUp();
    hunter->teslaAmmoPickedUp();
    for (auto id : {EquipmentIdNetGun, EquipmentIdTranquilizerGun, EquipmentIdFreezerGun, EquipmentIdTeslaGun})
        EXPECT_EQ(hunter->weapon->weaponStates[id]->ammo, 3) << id;
    // Four pick-ups without a frame between them leave the cooldown at 25. The value is set and
    // not added up, which would give 100.
    EXPECT_FLOAT_EQ(hunter->pickUpSoundCooldown, 25.0f) << "one sound for pick-ups close together";

    auto data = GameData::sharedData();
    const int parts = data->currentMachinePart1Amount();
    auto part = PickableItemsInfo::createWithPickableNet();
    part->partId = MachinePart1;
    // An amount of 2 tells apart a part that is added by its amount and one that is merely
    // counted, which would raise the stock by 1.
    part->partAmount = 2;
    const auto hudPieces = input->getChildrenCount();
    hunter->machinePartPickedUpWithType(part, nullptr);
    EXPECT_EQ(data->currentMachinePart1Amount(), parts + 2);
    part->partId = 5;
    hunter->machinePartPickedUpWithType(part, nullptr);
    // The number of children was taken before both pick-ups, so this covers the two calls together
    // and does not say which of them added the sign.
    EXPECT_GT(input->getChildrenCount(), hudPieces) << "the HUD shows the part flying in";
}

// The HUD keeps its own item counters next to the weapon's magazines, and a pick-up has to raise
// both by one. Counters and magazines are set separately here, so a change to just one of them is
// noticed.
TEST_F(PlayerTest, PickUpsAndShotsReachTheHudCountersOnce)
{
    auto hunter = player();
    // The items go into the inventory first, since the pick-ups raise the count of an item that is
    // already there: 1 becomes 2 for the bait, and 2 becomes 3 for the trap and the arrows.
    input->addItemToInventory(EquipmentIdBrainBait, 1);
    input->addItemToInventory(EquipmentIdGroundTrap, 2);
    input->addItemToInventory(EquipmentIdTranquilizerGun, 2);
    hunter->weapon->setAmmoToWeapon(EquipmentIdTranquilizerGun, 5);
    hunter->weapon->weaponStates[EquipmentIdTranquilizerGun]->ammo = 2;

    hunter->baitPickedUp(EquipmentIdBrainBait);
    hunter->trapPickedUpWithId(EquipmentIdGroundTrap);
    hunter->tranquilizerArrowPickedUp();
    EXPECT_EQ(input->inventoryItemWithId(EquipmentIdBrainBait)->itemCount, 2);
    EXPECT_EQ(input->inventoryItemWithId(EquipmentIdGroundTrap)->itemCount, 3);
    EXPECT_EQ(input->inventoryItemWithId(EquipmentIdTranquilizerGun)->itemCount, 3);
    EXPECT_EQ(hunter->weapon->weaponStates[EquipmentIdTranquilizerGun]->ammo, 3);

    // A use that did not start gives its pending slot back.
    auto trap = input->inventoryItemWithId(EquipmentIdGroundTrap);
    trap->pendingUseCount = 1;
    hunter->itemUsageCountLoweredWithItemId(EquipmentIdGroundTrap);
    EXPECT_EQ(trap->pendingUseCount, 0);

    // The counter of the gun in hand follows its magazine after a shot or a reload.
    ASSERT_TRUE(hunter->switchToWeapon(EquipmentIdTranquilizerGun));
    // The magazine is set to 1 while the counter still shows 3 from the pick-up. That the counter
    // ends at 1 shows that it copies the magazine; counting down by one would leave 2.
    hunter->weapon->weaponStates[EquipmentIdTranquilizerGun]->ammo = 1;
    hunter->weaponLoaded();
    EXPECT_EQ(input->inventoryItemWithId(EquipmentIdTranquilizerGun)->itemCount, 1);
}

// The signs are children of the front layer and not of the player, so they have to be moved after
// it. No steering is set in this test, which means they must follow without
// updatePlayerBeforeSolve being called.
TEST_F(PlayerTest, PickUpAndWeaponSignsShowOnTheFrontLayerAndFollowThePlayer)
{
    auto front = FrontGraphicsHolder::sharedHolder();
    groundAt(0.0f);
    auto hunter = player();
    ASSERT_NE(hunter->pickUpIndicator, nullptr);
    ASSERT_NE(hunter->weaponChangeIndicator, nullptr);
    EXPECT_EQ(hunter->pickUpIndicator->getParent(), hunter->weaponChangeIndicator->getParent());
    EXPECT_NE(hunter->pickUpIndicator->getParent(), nullptr) << "on the front layer";

    // Every pick-up shows its sign, also those close enough together to share one sound.
    hunter->netPickedUp();
    // How many nodes one sign consists of is measured and not assumed. The second pick-up must
    // double that number, so signs add up and do not replace one another.
    const auto oneSign = hunter->pickUpIndicator->getChildrenCount();
    EXPECT_GT(oneSign, 0u);
    hunter->trapPickedUpWithId(EquipmentIdGroundTrap);
    EXPECT_EQ(hunter->pickUpIndicator->getChildrenCount(), 2 * oneSign);

    // The first switch of a hunt is silent; later ones show the gun, and an empty magazine clears it.
    ASSERT_TRUE(hunter->switchToWeapon(EquipmentIdHarpoon1));
    ASSERT_TRUE(hunter->switchToWeapon(EquipmentIdTranquilizerGun));
    EXPECT_NE(hunter->weaponChangeIndicator->weaponIcon, nullptr);
    hunter->finalBulletShot();
    EXPECT_EQ(hunter->weaponChangeIndicator->weaponIcon, nullptr);

    hunter->teleportToPosition({300.0f, 30.0f});
    frames(60); // landed and at rest
    // The expected place is built from the body's height in metres, times 32 for pixels, plus 110
    // to float above the head. Two pixels of tolerance cover what is left of the landing.
    const engine::Vec2 above{hunter->getPositionX(), hunter->mainBody->GetPosition().y * 32.0f + 110.0f};
    EXPECT_LT(hunter->pickUpIndicator->getPosition().distance(above), 2.0f);
    EXPECT_LT(hunter->weaponChangeIndicator->getPosition().distance(above), 2.0f);
}

// Follows coins from the pick-up through the gathering indicator and the HUD to the player's cash.
// Two coins of 5 and 7 share one indicator, and their sum of 12 must be credited exactly once.
TEST_F(PlayerTest, CoinsGatherOnTheFrontLayerOnce)
{
    auto front = FrontGraphicsHolder::sharedHolder();
    auto hunter = player();
    auto coin = PickableItemsInfo::createWithPickableNet();
    coin->coinValue = 5;
    hunter->coinPickedUpWithItemInfo(coin);
    ASSERT_NE(hunter->coinIndicator, nullptr);
    const auto first = hunter->coinIndicator;
    coin->coinValue = 7;
    hunter->coinPickedUpWithItemInfo(coin);
    EXPECT_EQ(hunter->coinIndicator, first) << "one indicator gathers the coins";
    ASSERT_NE(front->coinCollectIndicator, nullptr);
    // Each coin sets the wait to 60 frames anew. Two coins together leave it at 60 and not at 120,
    // so the batch closes a fixed time after its last coin.
    EXPECT_FLOAT_EQ(hunter->coinCollectFrames, 60.0f);
    frames(12); // each number flies into the total in 0.1 s
    EXPECT_EQ(front->coinCollectIndicator->coinTotal, 12);

    // After the last coin the batch goes to the HUD, is credited once, and the next coin starts a new one.
    scene->addChild(input.get());
    auto data = GameData::sharedData();
    const auto cash = data->currentCashAmount();
    // 90 frames outlast the 60 that the batch waits after its last coin, with time left for the
    // way to the HUD.
    frames(90);
    EXPECT_EQ(hunter->coinIndicator, nullptr);
    EXPECT_EQ(front->coinCollectIndicator, nullptr);
    EXPECT_EQ(data->currentCashAmount(), cash + 12);
    // A further second with no new coin: a hand-over that ran again would show as 24 more cash
    // instead of 12.
    frames(60);
    EXPECT_EQ(data->currentCashAmount(), cash + 12) << "credited once";
    hunter->coinPickedUpWithItemInfo(coin);
    EXPECT_NE(hunter->coinIndicator, nullptr);
    EXPECT_NE(hunter->coinIndicator, first);
}

// Draws the same arc twice, first through empty space and then with a wall right in front of the
// start. The preview's speed scale, gravity and phase are set by hand, so the dots do not depend
// on a particular gun.
TEST_F(PlayerTest, ThrowArcStopsAtTheFirstGroundItMeets)
{
    auto front = FrontGraphicsHolder::sharedHolder();
    auto hunter = player(9, 0, {0.0f, 300.0f});
    hunter->weapon->previewSpeedScale = 1.0f;
    hunter->weapon->previewGravity = 0.5f;
    hunter->throwArcPhase = 0.5f;
    const engine::Vec2 start{0.0f, 320.0f};
    // Counts by the visibility flag, not by opacity. A dot can be fully transparent and still be
    // flagged visible, which is why the wall case checks the opacity of the first dot on its own.
    auto visibleDots = [&front] {
        int count = 0;
        for (const auto& dot : front->throwIndicatorDots)
            count += dot->isVisible() ? 1 : 0;
        return count;
    };
    hunter->drawThrowGraphicsWithThrowSpeed({12.0f, 4.0f}, start, false);
    EXPECT_TRUE(front->throwIndicatorContainer->isVisible());
    const int open = visibleDots();
    EXPECT_EQ(open, static_cast<int>(front->throwIndicatorDots.size())) << "nothing in the way";

    // A wall of the level 6 pixels ahead of the start.
    auto wall = qv_engine_allocator<CatchLevel>::allocWith([](CatchLevel& made) { return made.init(); });
    nodes.push_back(wall);
    b2BodyDef def;
    // SetAsBox takes half sizes, so the wall is 40 by 80 pixels around (26, 320). Its near face
    // lies at 26 - 20 = 6 pixels, and it reaches from 280 to 360 in height, well around the start
    // at 320.
    def.position = Box2dHelper::toMeters(26.0f, 320.0f);
    b2Body* body = world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(20.0f / 32.0f, 40.0f / 32.0f);
    body->CreateFixture(&box, 0.0f);
    // Ties the body to a level node. Without it the wall would be a bare body that nothing marks
    // as part of the level.
    Box2dHelper::setBodyNode(body, wall.get());
    hunter->drawThrowGraphicsWithThrowSpeed({12.0f, 4.0f}, start, false);
    EXPECT_EQ(front->throwIndicatorDots[0]->getOpacity(), 0) << "the first segment hits: only the marker";
    EXPECT_EQ(visibleDots(), 1);
    hunter->hideThrowGraphics();
    EXPECT_FALSE(front->throwIndicatorContainer->isVisible());
}

TEST_F(PlayerTest, StunsCostArmourAndTheIronDrugOnlyArmour)
{
    auto hunter = player();
    // Linking is more than showing a bar: it also settles the player's armour, as the health tests
    // below check. That is why it is called here with no bar at all, before the armour is read.
    hunter->linkHealthBar(nullptr);
    ASSERT_EQ(hunter->armorPoints, 2);
    hunter->stunActor(StunReasonDefault);
    EXPECT_TRUE(hunter->isStunned);
    EXPECT_EQ(hunter->armorPoints, 1);
    EXPECT_FLOAT_EQ(hunter->stunFramesLeft, 120.0f);
    // The player is still stunned, so neither the armour nor the stun itself may be charged again;
    // without this rule, repeated hits would empty the armour within one stun.
    hunter->stunActor(StunReasonDefault);
    EXPECT_EQ(hunter->armorPoints, 1) << "a stun while stunned costs nothing";

    auto other = player();
    other->linkHealthBar(nullptr);
    // The drug trades the stun for armour: the hit still costs one point and starts the
    // invincibility, but the player keeps moving.
    other->startIronDrugEffect();
    other->stunActor(StunReasonDefault);
    EXPECT_FALSE(other->isStunned);
    EXPECT_TRUE(other->isStunInvincible);
    EXPECT_EQ(other->armorPoints, 1);

    auto poisoned = player();
    poisoned->linkHealthBar(nullptr);
    poisoned->setpoisons();
    const bool first = poisoned->isStunned;
    poisoned->stunEnded();
    // Invincibility and cooldown are cleared by hand because either would refuse the second stun
    // by itself. What remains to refuse it is the waiting time of the poison.
    poisoned->isStunInvincible = false;
    poisoned->stunCooldownFrames = 0.0f;
    poisoned->setpoisons();
    EXPECT_TRUE(first);
    EXPECT_FALSE(poisoned->isStunned) << "a second poison within 2 seconds";
}

TEST_F(PlayerTest, TheIronDrugsShieldAfterAStunIsShorterInTheCity)
{
    // 2 seconds outside the city, 1.5 in it, at either rate: 120 and 90 frames at 60 a second, half at 30. A
    // count cut plainly after the ratio (a hair above 1 at 60) would fall by two a frame and end in half the time.
    struct Case {
        WorldThemes theme;
        int frames;
    };
    for (const int fps : {60, 30}) {
        settle(fps);
        for (const Case& c : {Case{WorldThemeSwamp, 120}, Case{WorldThemeLagoon, 120}, Case{WorldThemeCity, 90}}) {
            SCOPED_TRACE(testing::Message() << fps << " fps, theme " << c.theme);
            auto hunter = player();
            hunter->linkHealthBar(nullptr);
            hunter->levelInfo = LevelInfo::create();
            hunter->levelInfo->theme = c.theme;
            // Five points leave room for the two stuns that should cost something, from 5 to 4 at
            // the start and from 4 to 3 after the shield.
            hunter->maxArmorPoints = 5;
            hunter->armorPoints = 5;
            hunter->startIronDrugEffect();
            hunter->stunActor(StunReasonDefault);
            ASSERT_TRUE(hunter->isStunInvincible);
            ASSERT_EQ(hunter->armorPoints, 4);
            int shielded = 0;
            // The limit of 400 lies far above the longest shield of 120 frames and stops the loop
            // if the shield never ends.
            while (hunter->isStunInvincible && shielded < 400) {
                frames(1);
                ++shielded;
                if (hunter->isStunInvincible) {
                    // Stunning again on each shielded frame checks two things: it must cost no
                    // armour, and it must not renew the shield. A renewed shield would run on to
                    // the limit and fail the count below.
                    hunter->stunActor(StunReasonDefault);
                    ASSERT_EQ(hunter->armorPoints, 4) << "a stun inside the shield costs nothing, frame " << shielded;
                }
            }
            EXPECT_EQ(shielded, c.frames * fps / 60);
            hunter->stunActor(StunReasonDefault);
            EXPECT_EQ(hunter->armorPoints, 3) << "once it ends a stun costs armour again";
        }
    }
}

// The same measurement without the drug, where the hit really stuns. Mind the lagoon: it has the
// short 90 frames here but the long 120 for the drug's shield, so the two lengths cannot share one
// rule for the theme.
TEST_F(PlayerTest, AStunsInvincibilityLastsItsSecondsAtEitherRate)
{
    // 2 seconds, 1.5 in the city and the lagoon, as long as the stun itself: at 60 frames a second as at 30.
    struct Case {
        WorldThemes theme;
        int frames;
    };
    for (const int fps : {60, 30}) {
        settle(fps);
        for (const Case& c : {Case{WorldThemeSwamp, 120}, Case{WorldThemeLagoon, 90}, Case{WorldThemeCity, 90}}) {
            SCOPED_TRACE(testing::Message() << fps << " fps, theme " << c.theme);
            auto hunter = player();
            hunter->linkHealthBar(nullptr);
            hunter->levelInfo = LevelInfo::create();
            hunter->levelInfo->theme = c.theme;
            hunter->stunActor(StunReasonDefault);
            ASSERT_TRUE(hunter->isStunned);
            int invincible = 0;
            // The count starts with the first step after the stun and ends with the step that
            // clears the flag, so that last step is included.
            while (hunter->isStunInvincible && invincible < 400) {
                frames(1);
                ++invincible;
            }
            EXPECT_EQ(invincible, c.frames * fps / 60);
        }
    }
}

TEST_F(PlayerTest, AStunInALongRangeLevelKeepsTheHealthLeftInTheRecord)
{
    auto state = GameState::sharedState();
    // The level kind lives in the shared state and outlasts the test, so it is kept here and put
    // back at the end.
    const int kind = state->levelKind;
    GameData::sharedData()->loadLongData();
    ASSERT_TRUE(GameData::sharedData()->longData());
    auto& longe = *GameData::sharedData()->longData();
    for (const int levelKind : {6, 0}) {
        SCOPED_TRACE(levelKind);
        state->levelKind = levelKind;
        // 7 differs from each armour value used below, so a record that still reads 7 was
        // certainly not written.
        longe.health = 7;
        auto hunter = player();
        // Maximum and current value differ on purpose. After the stun 3 points are left of 5, so a
        // record that took the maximum would read 5.
        hunter->maxArmorPoints = 5;
        hunter->armorPoints = 4;
        hunter->stunActor(StunReasonDefault);
        ASSERT_EQ(hunter->armorPoints, 3);
        EXPECT_EQ(longe.health, levelKind == 6 ? 3 : 7) << "the health left, not the maximum; other levels keep none";
        // Ending the stun is not enough for the next one to count: the invincibility and the
        // cooldown would each still refuse it, so both are cleared as well.
        hunter->stunEnded();
        hunter->isStunInvincible = false;
        hunter->stunCooldownFrames = 0.0f;
        hunter->armorPoints = 1;
        hunter->stunActor(StunReasonDefault);
        EXPECT_EQ(longe.health, levelKind == 6 ? 0 : 7) << "the last point lost";

        // A stun the actor refuses (here in its cooldown) costs nothing, yet the record takes the health shown.
        hunter->stunEnded();
        hunter->isStunInvincible = false;
        // This time the cooldown is left running, so the stun is refused. In a level of kind 6 the
        // record still moves from 0 to the 5 points the player now has, so it is written before or
        // regardless of the refusal.
        hunter->stunCooldownFrames = 30.0f;
        hunter->armorPoints = 5; // healed since
        hunter->stunActor(StunReasonDefault);
        EXPECT_FALSE(hunter->isStunned);
        EXPECT_EQ(hunter->armorPoints, 5);
        EXPECT_EQ(longe.health, levelKind == 6 ? 5 : 7) << "a refused stun";
    }
    state->levelKind = kind;
}

TEST_F(PlayerTest, HealthBarFollowsTheArmourPoints)
{
    auto hunter = player();
    auto bar = HealthBar::create();
    hunter->linkHealthBar(bar);
    EXPECT_EQ(bar->maxHealth, 2);
    EXPECT_EQ(bar->currentHealth, 2);
    EXPECT_TRUE(bar->isVisible());

    hunter->stunActor(StunReasonDefault);
    EXPECT_EQ(bar->currentHealth, 1);
    // Three points are offered to a player with 1 of 2. The armour stops at its maximum, and the
    // bar shows the same value.
    hunter->addHitPoint(3);
    EXPECT_EQ(hunter->armorPoints, 2);
    EXPECT_EQ(bar->currentHealth, 2);

    // The armour is already 0 when the damage of 2 arrives. The bar must stay at 0 and hide
    // itself, not show a negative number.
    hunter->armorPoints = 0;
    hunter->armorDamageDone(2);
    EXPECT_EQ(bar->currentHealth, 0);
    EXPECT_FALSE(bar->isVisible());
    // Coming back fills the armour to its maximum and shows the bar again; addHitPoint cannot do
    // this, since it leaves a player at 0 where it is.
    hunter->Resurrection();
    EXPECT_EQ(hunter->armorPoints, 2);
    EXPECT_EQ(bar->currentHealth, 2);
    EXPECT_TRUE(bar->isVisible());

    // Linking again builds no second row and credits the extra lives only once.
    hunter->linkHealthBar(bar);
    EXPECT_EQ(hunter->maxArmorPoints, 2);
    EXPECT_EQ(bar->maxHealth, 2);
}

TEST_F(PlayerTest, ALongRangeHuntsHealthTakesTheUpgradeAndThePropsAndAnEmptiedHealthStartsFull)
{
    const auto data = GameData::sharedData();
    data->loadLongData();
    GameDataLonge& longe = *data->longData();
    // A full copy of the shared record, written back at the end, because the cases below overwrite
    // its health and upgrade step.
    const GameDataLonge kept = longe;
    const auto config = GameConfig::sharedData();
    // The game's value tables are read from the source tree, so the path has to be known before
    // the configuration is reset and loads them.
    engine::FileUtils::instance().addSearchPath(ZH_SOURCE_DIR "/assets/values");
    config->resetForNewRun();
    // Extra health: one point from its first upgrade step on.
    config->parseConfig(json11::Json::object{{"longeAct", "4,2,1,1,0,0,0,0,1\n4,3,1,1,0,0,0,0,1\n"}});
    // Makes sure the rows just parsed are in force. If step 5 did not give one point, each case
    // with extra health below would fail for a reason that has nothing to do with the player.
    ASSERT_EQ(config->getAddValues(LongUpAddHealth, 5), 1.0f);
    const auto state = GameState::sharedState();
    state->levelKind = 6;
    state->levelTheme = 6;
    // Props 0 and 1 of the asset list: one more (two in their second form) of health and of maximum health.
    const struct {
        int addHealth;
        const char* props;
        int healthBefore;
        int maximum, current, healthAfter;
    } cases[] = {
        {0, "", 1, 2, 1, 1},   {5, "", 0, 3, 3, 3},   {5, "", 2, 3, 2, 2},  {0, "AB", 1, 3, 2, 2},
        {0, "ab", 2, 4, 4, 4}, {0, "A", 2, 2, 2, 3},  {0, "A", 0, 2, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "extra health " << c.addHealth << ", props \"" << c.props << "\", health " << c.healthBefore);
        longe.addHealth = c.addHealth;
        longe.health = c.healthBefore;
        // Props gather across calls, so those of the previous case are dropped first. Record and
        // props must both be in place before the player is made and linked, because that is when
        // they are turned into armour.
        config->longePropClearAll();
        config->longePropData(c.props);
        auto hunter = player();
        ASSERT_TRUE(hunter);
        auto bar = HealthBar::create();
        hunter->linkHealthBar(bar);
        EXPECT_EQ(hunter->maxArmorPoints, c.maximum);
        EXPECT_EQ(bar->maxHealth, c.maximum);
        EXPECT_EQ(hunter->armorPoints, c.current);
        EXPECT_EQ(longe.health, c.healthAfter);
    }
    config->longePropClearAll();
    config->resetForNewRun();
    state->levelKind = 0;
    state->levelTheme = 0;
    longe = kept;
}

// Hit points and armour are separate here: damageDone lowers the hit points, and just while the
// player is vulnerable, whereas addHitPoint works on the armour.
TEST_F(PlayerTest, DamageCountsOnlyWhileVulnerable)
{
    auto hunter = player();
    hunter->setMaximumHitPoints(20);
    auto dart = Bullet::createWithWorld(world.get(), EquipmentIdTranquilizerGun, 0.0f, {-40.0f, 60.0f}, 0.0f, nullptr,
                                        false, 0.0f);
    nodes.push_back(dart);
    hunter->bulletHitAtPosition({0.0f, 10.0f}, dart);
    // The dart's damage is worked out at the hit from the target's 20 points: 6.66 + 1 is 7.66,
    // rounded up to 8. It is set even though this hit takes nothing away.
    EXPECT_EQ(dart->damage, 8) << "ceil(0.333 x 20 + 1)";
    EXPECT_EQ(hunter->hitPoints, 20) << "not yet vulnerable";
    hunter->vulnerable = true;
    hunter->damageDone(5);
    EXPECT_EQ(hunter->hitPoints, 15);
    EXPECT_EQ(hunter->damageFlashFrames, 7);
    // With the armour at 0 the player is out, and a picked-up point must not bring it back;
    // Resurrection is the way to do that.
    hunter->armorPoints = 0;
    hunter->addHitPoint(1);
    EXPECT_EQ(hunter->armorPoints, 0);
}

TEST_F(PlayerTest, SlowDownHoldsTheWalkForItsSecondsOnly)
{
    auto hunter = steeredOnGround();
    input->moveInput = 1.0f;
    // Half speed for one second, that is 60 frames. The loop below looks at the first 50, all
    // inside the effect, and keeps the highest speed reached.
    hunter->PlayerShowly(0.5f, 1.0f);
    float fastest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        frames(1);
        fastest = std::max(fastest, hunter->mainBody->GetLinearVelocity().x);
    }
    EXPECT_GT(fastest, 3.0f);
    EXPECT_LE(fastest, 4.0f + 0.5f) << "half the limit of 8";
    // Frame 90 is half a second past the end of the effect: enough for the factor to return to 1
    // and for the walk to speed up again.
    frames(40);
    EXPECT_FLOAT_EQ(hunter->effectSpeedFactor, 1.0f);
    EXPECT_GT(hunter->mainBody->GetLinearVelocity().x, 6.0f) << "the full limit again";
}

TEST_F(PlayerTest, SpeedHistoryKeepsFourteenVelocityChanges)
{
    auto hunter = player(9, 0, {0.0f, 300.0f});
    EXPECT_EQ(hunter->averageSpeedWithFrameCount(3), engine::Vec2()) << "no history: no change";
    // Saves the speeds 0.0 to 1.9 in steps of 0.1. Of these 20 the history keeps the last 14, from
    // 0.6 to 1.9.
    for (int i = 0; i < 20; ++i) {
        hunter->setSpeed(b2Vec2(static_cast<float>(i) * 0.1f, 0.0f));
        hunter->saveCurrentPlayerSpeed();
    }
    EXPECT_EQ(hunter->speedHistory.size(), 14u);
    hunter->setSpeed(b2Vec2(3.0f, 0.0f));
    // With one frame the current speed of 3.0 comes back whole. With three, the samples are 3.0,
    // 1.9 and 1.8, and the result is the change from the oldest to the newest: 3.0 - 1.8 = 1.2.
    EXPECT_FLOAT_EQ(hunter->averageSpeedWithFrameCount(1).x, 3.0f);
    EXPECT_NEAR(hunter->averageSpeedWithFrameCount(3).x, 3.0f - 1.8f, 1e-4f);
}

// Calls the swing update directly and does not step the world, so the speed set on the body stays
// as given and each call is one exact step of the springs.
TEST_F(PlayerTest, CostumeSpringsSettleAndStayInBounds)
{
    settle(60);
    auto goat = player(9, 13, {0.0f, 300.0f});
    auto piece = goat->accessoryPart("accessories_goat_2.png");
    ASSERT_NE(piece, nullptr);
    // A speed far above the walking limit pushes the spring to its end stop; the skew must stay
    // within 20 degrees either way.
    goat->setSpeed(b2Vec2(40.0f, 20.0f));
    for (int i = 0; i < 30; ++i)
        goat->updateAccessorySwing();
    EXPECT_LE(std::fabs(piece->getSkewX()), 20.0f);

    auto plain = player(9, 0, {100.0f, 300.0f});
    plain->setSpeed(b2Vec2(5.0f, 0.0f));
    plain->updateAccessorySwing();
    EXPECT_EQ(plain->accessorySwingOffset, engine::Vec2()) << "no accessory: the shared spring rests";
    EXPECT_NE(plain->rightAntennaBall->getPosition(), plain->rightAntennaRest) << "the antennas still bob";

    auto robot = player(10, 0, {200.0f, 300.0f});
    robot->setSpeed(b2Vec2(30.0f, -30.0f));
    for (int i = 0; i < 40; ++i)
        robot->updateAccessorySwing();
    EXPECT_LE((robot->robotAntennaBall->getPosition() - robot->robotAntennaRest).length(), 5.5f + 1.0f);

    auto stalker = player(9, 16, {300.0f, 300.0f});
    // This costume's swing builds up with a ramp: one update while moving adds 0.03, and one
    // update at rest takes it back to 0.
    stalker->setSpeed(b2Vec2(2.0f, 0.0f));
    stalker->updateAccessorySwing();
    EXPECT_NEAR(stalker->accessorySwingRamp, 0.03f, 1e-5f);
    stalker->setSpeed(b2Vec2(0.0f, 0.0f));
    stalker->updateAccessorySwing();
    EXPECT_NEAR(stalker->accessorySwingRamp, 0.0f, 1e-5f);

    // Here the costume hides the antenna balls but keeps the stalks. The stalk must not turn with
    // the movement as an ordinary antenna does.
    auto wealth = player(9, 35, {400.0f, 300.0f});
    const float stalkRotation = wealth->rightAntennaStalk->getRotation();
    wealth->setSpeed(b2Vec2(5.0f, 3.0f));
    wealth->updateAccessorySwing();
    EXPECT_FLOAT_EQ(wealth->rightAntennaStalk->getRotation(), stalkRotation);
    EXPECT_TRUE(wealth->rightAntennaStalk->isVisible());
    EXPECT_FALSE(wealth->rightAntennaBall->isVisible());
}

TEST_F(PlayerTest, HeadAccessoryRowsKeepTheirPiecesAndHideWhatTheySay)
{
    // kept is the number of pieces in accessoryParts, and the two flags say whether the antennas
    // and the belt stay visible. Accessory 24 shows that these are independent: it keeps no piece
    // and still hides the antennas. Accessory 27 is the one row that hides the belt too.
    struct Row {
        int accessory;
        std::size_t kept;
        bool antennas, belt;
    };
    const Row rows[] = {
        {0, 0, true, true},  {20, 0, true, true}, {25, 0, true, true},  {1, 2, false, true},
        {3, 1, true, true},  {10, 2, false, true}, {19, 3, true, true}, {24, 0, false, true},
        {27, 1, false, false}, {38, 4, false, true},
    };
    // The players stand 100 pixels apart, so that the bodies of those made earlier are not on top
    // of the new one.
    float x = 0.0f;
    for (const Row& row : rows) {
        auto hunter = player(9, row.accessory, {x, 300.0f});
        x += 100.0f;
        ASSERT_NE(hunter, nullptr) << row.accessory;
        EXPECT_EQ(hunter->accessoryParts.size(), row.kept) << row.accessory;
        EXPECT_EQ(hunter->leftAntennaStalk->isVisible(), row.antennas) << row.accessory;
        EXPECT_EQ(hunter->weaponBelt->isVisible(), row.belt) << row.accessory;
    }

    // Pieces placed on or after another piece.
    auto sausage = player(9, 19, {x, 300.0f});
    const auto link = sausage->accessoryPart("accessories_sausage_2.png");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->getParent(), sausage->accessoryPart("accessories_sausage_1.png").get());
    EXPECT_EQ(link->getPosition(), (engine::Vec2{47.0f, 18.0f})) << "24 below the third piece";
    // The rest position stored for the swing has to be the place where the piece was put. If the
    // two drifted apart, the spring would pull the piece away from its seat.
    EXPECT_EQ(sausage->sausageRest, link->getPosition());
    auto dragon = player(9, 14, {x + 100.0f, 300.0f});
    EXPECT_EQ(dragon->accessoryPart("accessories_dragon_3.png")->getPosition(), (engine::Vec2{5.0f, 44.0f}));
    EXPECT_EQ(dragon->accessoryPart("accessories_dragon_4.png")->getPosition(), (engine::Vec2{-5.0f, 43.0f}));
    auto wolf = player(9, 10, {x + 200.0f, 300.0f});
    const auto tail = wolf->accessoryPart("accessories_wolf_2.png");
    // The tail hangs on the back node, behind the other parts, and not on the head as one might
    // expect of a head accessory.
    EXPECT_EQ(tail->getParent(), wolf->backNode.get());
    EXPECT_EQ(tail->getLocalZOrder(), -4);
    auto nazha = player(9, 37, {x + 300.0f, 300.0f});
    EXPECT_EQ(nazha->rightAntennaStalk->getLocalZOrder(), -2);
    EXPECT_EQ(nazha->leftAntennaStalk->getLocalZOrder(), 0);
}

TEST_F(PlayerTest, CrosshairShowsWhileAimingAChargingGunAndFillsWithTheCharge)
{
    settle(60);
    groundAt(0.0f);
    FrontGraphicsHolder::sharedHolder(); // the crosshair lives on the front layer
    auto hunter = player();
    ASSERT_NE(hunter->crosshair, nullptr);
    const auto crosshair = hunter->crosshair;
    steer(hunter);
    // The level's frame counter paces the faces.
    stepper->beforeStep = [steering = stepper->beforeStep] {
        steering();
        GameState::sharedState()->advanceOneFrame();
    };
    hunter->addWeaponWithId(EquipmentIdHarpoon1, 3);
    // A gun angle of -1 stands for no aim at all: the hands are down and no crosshair is shown. It
    // is not an angle just below the horizontal.
    input->gunAngle = -1.0f;
    frames(30);
    EXPECT_FALSE(crosshair->isShown) << "lowered hands";

    input->gunAngle = 30.0f;
    input->chargingWeapon = true;
    frames(20);
    EXPECT_TRUE(crosshair->isShown);
    EXPECT_TRUE(crosshair->isVisible());
    EXPECT_GT(hunter->chargeRatio, 0.1f);
    EXPECT_FLOAT_EQ(crosshair->chargeRatio, hunter->chargeRatio) << "the ring fills with the charge";
    // On the right of a player facing right, 200 out along the aim.
    EXPECT_GT(crosshair->getPositionX(), hunter->getPositionX() + 100.0f);

    input->shootingEnabled = false;
    frames(2);
    EXPECT_TRUE(crosshair->isGhost) << "a gun that may not shoot now keeps a faint crosshair";
    input->shootingEnabled = true;
    frames(2);
    EXPECT_TRUE(crosshair->isShown);
    EXPECT_EQ(static_cast<int>(hunter->defaultFace), 4) << "the aiming face";
    // The stun has to win over the aim: the gun angle is still 30 and the charge still held, yet
    // the crosshair goes and face 11 replaces face 4.
    hunter->stunActor(StunReasonDefault);
    ASSERT_TRUE(hunter->isStunned);
    frames(2);
    EXPECT_FALSE(crosshair->isShown) << "a stunned player lowers the gun";
    EXPECT_EQ(static_cast<int>(hunter->defaultFace), 11);
    hunter->stunEnded();
    input->gunAngle = -1.0f;
    frames(2);
    EXPECT_FALSE(crosshair->isShown);
    EXPECT_FALSE(crosshair->isGhost);
}

// The limits themselves count as neither: 0.75 is not yet a strong shot and 0.15 is no longer a
// weak one.
TEST_F(PlayerTest, HarpoonShotsCountAsStrongOrWeakOnTheControls)
{
    settle(60);
    auto hunter = player(9, 0, {0.0f, 300.0f});
    hunter->addWeaponWithId(EquipmentIdHarpoon1, 3);
    hunter->switchToWeapon(EquipmentIdHarpoon1);
    ASSERT_EQ(hunter->currentWeaponId, EquipmentIdHarpoon1);
    struct Case {
        float charge;
        int power, weak;
    };
    for (const Case& c : {Case{0.9f, 1, 0}, Case{0.75f, 0, 0}, Case{0.5f, 0, 0}, Case{0.15f, 0, 0}, Case{0.1f, 0, 1}}) {
        // The counters are static members shared by all controls, so they are cleared before each
        // shot, and once more at the end for the tests that follow.
        Controls::powerShotCount = 0;
        Controls::weakShotCount = 0;
        hunter->chargeRatio = c.charge;
        // Called directly with the charge set by hand, so five shots are counted in a row without
        // steering or reloading in between.
        hunter->gunShot();
        EXPECT_EQ(Controls::powerShotCount, c.power) << c.charge;
        EXPECT_EQ(Controls::weakShotCount, c.weak) << c.charge;
    }
    Controls::powerShotCount = 0;
    Controls::weakShotCount = 0;
}

TEST_F(PlayerTest, CityJetpackFlameBurnsOnWhileItHovers)
{
    settle(60);
    auto hunter = player(9, 0, {0.0f, 300.0f});
    steer(hunter);
    hunter->hasCityJetpack = true;
    hunter->addJetPack();
    input->jumpInput = true;
    frames(20);
    ASSERT_TRUE(hunter->isRocketBurning);
    EXPECT_FLOAT_EQ(hunter->jetpackFlameIntensity, 1.0f);
    // After the release the rocket stops, but the flame stays at full strength while the hover
    // lasts. 5 + 10 frames are still inside the 30 that afterburnFrames counts up to; 40 more are
    // well past them.
    input->jumpInput = false;
    frames(5);
    ASSERT_FALSE(hunter->isRocketBurning);
    frames(10);
    EXPECT_LT(hunter->afterburnFrames, 30.0f) << "still hovering";
    EXPECT_FLOAT_EQ(hunter->jetpackFlameIntensity, 1.0f);
    frames(40);
    EXPECT_FLOAT_EQ(hunter->jetpackFlameIntensity, 0.0f) << "the flame dies after the hover";
}

TEST_F(PlayerTest, TheSwimSpeedFallsOnTheFrameItsHoldRunsOut)
{
    settle(60);
    auto hunter = player(9, 0, {0.0f, 300.0f});
    hunter->addJetPack();
    // As the last burning frame leaves it; then nothing burns.
    hunter->waterSpeedLevel = 1.0f;
    hunter->waterSpeedHold = 30.0f;
    int frame = 0;
    // The steering is called directly, one frame per turn. Below the hold, the level must not
    // move; the loop ends with the frame on which the hold reaches zero, and the limit of 100
    // guards against a hold that never does.
    while (hunter->waterSpeedHold > 0.0f && frame < 100) {
        ++frame;
        const float before = hunter->waterSpeedLevel;
        hunter->updatePlayerBeforeSolve(1.0f, false, false, nullptr);
        ASSERT_FALSE(hunter->isRocketBurning);
        if (hunter->waterSpeedHold > 0.0f) {
            ASSERT_FLOAT_EQ(hunter->waterSpeedLevel, before) << "held at frame " << frame;
        }
    }
    const float r = FPSManager::sharedManager()->FPSRatio();
    // The first loss of 0.02 times the ratio belongs to the frame that ends the hold. If it began
    // a frame later, the level would still read 1 here.
    EXPECT_NEAR(hunter->waterSpeedLevel, 1.0f - 0.02f * r, 1e-5f) << "the frame the hold ran out";
}

TEST_F(PlayerTest, FallingBodyGetsThreeTimesTheThrust)
{
    settle(60);
    auto hunter = player(9, 0, {0.0f, 300.0f});
    hunter->addJetPack();
    input->jumpInput = true;
    // An ignition of 6 is past the threshold of 5, so the rocket can be started at once and no
    // frames of held jump are needed.
    hunter->rocketIgnition = 6.0f;
    hunter->startRocket();
    const float r = FPSManager::sharedManager()->FPSRatio();
    for (const float vy : {-5.0f, 1.0f}) {
        // The speed is set again for each case and read straight after the call. No world step
        // lies between, so gravity does not enter: from -5 the speed rises by 0.02 + 2.4 = 2.42
        // times the ratio, from 1 by 0.82 times.
        hunter->setSpeed(b2Vec2(0.0f, vy));
        hunter->updatePlayerBeforeSolve(1.0f, false, false, nullptr);
        ASSERT_TRUE(hunter->isRocketBurning);
        const float lift = vy < 0.0f ? 0.02f + 3.0f * 0.8f : 0.02f + 0.8f;
        EXPECT_NEAR(hunter->mainBody->GetLinearVelocity().y - vy, lift * r, 1e-4f) << vy;
    }
}

// Two sources of aim compete: the level's autoAimAngle, where -1 means no target, and the
// controls' gun angle. The level's is taken when the gun aims by itself, the assist is on and
// there is a target; in the other cases the controls' angle of 30 counts, mirrored to 180 - 30 =
// 150 when facing left with leftMirror on.
TEST_F(PlayerTest, OnlyAGunThatAimsByItselfTakesTheLevelsAim)
{
    auto hunter = steeredOnGround();
    hunter->addWeaponWithId(EquipmentIdNetGun, 3);
    hunter->addWeaponWithId(EquipmentIdHarpoon1, 3);
    const auto tuning = DebugVariables::sharedVariables();
    input->gunAngle = 30.0f;
    struct Case {
        EquipmentIds gun;
        float autoAim;
        bool assist, facingRight, leftMirror;
        float aim;
    };
    const Case cases[] = {
        {EquipmentIdNetGun, 12.0f, true, true, true, 12.0f},
        {EquipmentIdNetGun, -1.0f, true, true, true, 30.0f},  // the level has no target
        {EquipmentIdNetGun, 12.0f, false, true, true, 30.0f}, // the auto-aim switch is off
        {EquipmentIdHarpoon1, 12.0f, true, true, true, 30.0f},
        {EquipmentIdHarpoon1, -1.0f, true, false, true, 150.0f},
        {EquipmentIdHarpoon1, -1.0f, true, false, false, 30.0f},
        {EquipmentIdNetGun, 170.0f, true, false, true, 170.0f}, // the level's aim is not mirrored again
    };
    for (const Case& c : cases) {
        hunter->switchToWeapon(c.gun);
        ASSERT_EQ(hunter->currentWeaponId, c.gun);
        tuning->aimAssist = c.assist;
        tuning->leftMirror = c.leftMirror;
        hunter->updateMovingDirectionInstantlyToRight(c.facingRight);
        hunter->autoAimAngle = c.autoAim;
        // The tick is called by itself because the steering would put the controls' selected gun
        // back in hand and undo the switch above.
        hunter->playerTick(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(hunter->aimAngle, c.aim) << c.gun << " auto " << c.autoAim << " assist " << c.assist;
    }
    // The tuning is shared by all tests, so the switches changed here are set back to their
    // defaults.
    tuning->_init();
}

TEST_F(PlayerTest, AnAutoAimedCrosshairSitsOnTheTarget)
{
    FrontGraphicsHolder::sharedHolder();
    auto hunter = steeredOnGround();
    ASSERT_NE(hunter->crosshair, nullptr);
    hunter->addWeaponWithId(EquipmentIdNetGun, 3);
    input->gunAngle = 20.0f;
    frames(20);
    ASSERT_EQ(hunter->currentWeaponId, EquipmentIdNetGun);
    ASSERT_TRUE(hunter->weaponAimed);
    // The usual place, far out along the aim, serves as a contrast to the target, which is put at
    // a height and distance where the aim alone would not bring the crosshair.
    const engine::Vec2 alongTheAim = hunter->crosshair->getPosition();
    EXPECT_GT(alongTheAim.x, hunter->getPositionX() + 150.0f);

    hunter->closestTargetPosition = {90.0f, 60.0f};
    hunter->closestTargetHeight = 40.0f;
    hunter->autoAimAngle = 10.0f;
    frames(2);
    EXPECT_FLOAT_EQ(hunter->aimAngle, 10.0f);
    // Half of the height of 40 is added to the target's position: 60 + 20 = 80.
    EXPECT_EQ(hunter->crosshair->getPosition(), (engine::Vec2{90.0f, 80.0f})) << "raised by half the target's height";
    // Withdrawing the level's aim is enough; the target position stays set and must be ignored
    // without it.
    hunter->autoAimAngle = -1.0f;
    frames(2);
    EXPECT_GT(hunter->crosshair->getPositionX(), hunter->getPositionX() + 150.0f) << "back along the aim";
}

TEST_F(PlayerTest, AnAutoAimedThrowArcLeavesAlongTheLevelsAim)
{
    auto front = FrontGraphicsHolder::sharedHolder();
    auto hunter = steeredOnGround();
    hunter->addWeaponWithId(EquipmentIdNetGun, 3);
    input->gunAngle = 20.0f;
    frames(20);
    ASSERT_TRUE(hunter->weapon->showsThrowPreview);
    ASSERT_TRUE(hunter->weaponAimed);
    for (const float autoAim : {-1.0f, 90.0f}) {
        hunter->autoAimAngle = autoAim;
        hunter->throwArcPhase = 0.5f;
        hunter->playerTick(1.0f / 60.0f);
        ASSERT_TRUE(front->throwIndicatorContainer->isVisible());
        // The gun's vertical preview offset is taken out, which leaves the first dot relative to
        // the start of the throw, and so its direction.
        const engine::Vec2 first = front->throwIndicatorDots[0]->getPosition() - engine::Vec2{0.0f, hunter->weapon->previewYOffset};
        if (autoAim == -1.0f) {
            // The tangent of 20 degrees is about 0.36, so along that aim the height stays well
            // under half of the distance, even before gravity pulls the dot down.
            EXPECT_GT(first.x, 2.0f * std::fabs(first.y)) << "along the controls' aim of 20 degrees";
        } else {
            EXPECT_NEAR(first.x, 0.0f, 1e-3f) << "straight up, as the level aims";
            EXPECT_GT(first.y, 0.0f);
        }
    }
}

TEST_F(PlayerTest, CrosshairFollowsTheShootingAngleOrTheGunsRotation)
{
    FrontGraphicsHolder::sharedHolder();
    auto hunter = steeredOnGround();
    hunter->addWeaponWithId(EquipmentIdHarpoon1, 3);
    input->gunAngle = 25.0f;
    frames(20);
    ASSERT_TRUE(hunter->weaponAimed);
    // Tilts the upper body by hand so that the two ways of measuring differ by 8 degrees; with an
    // upright body both would give the same angle.
    hunter->upperBodyNode->setRotation(-8.0f);
    for (const bool follow : {false, true}) {
        input->gunAngleFollow = follow;
        hunter->playerTick(1.0f / 60.0f);
        const float rotation = hunter->weapon->getRotation();
        // Without following, the gun's rotation and the body's tilt are added up; with it, the
        // gun's rotation counts alone. The sign is turned because crosshairAngle runs against the
        // node's rotation, and the factor below changes degrees to radians.
        const float expected = follow ? -rotation : -(rotation - 8.0f);
        EXPECT_NEAR(hunter->crosshairAngle, expected * 0.017453292f, 1e-5f) << follow;
        if (follow) {
            EXPECT_FLOAT_EQ(hunter->crosshair->getRotation(), rotation);
        }
    }
}

TEST_F(PlayerTest, ChargeFollowsTheTuningAndThePlainHarpoonsAmmunition)
{
    auto hunter = steeredOnGround();
    const auto tuning = DebugVariables::sharedVariables();
    // Set before the gun is added, as the charge time is taken over when the weapon comes into
    // hand. One second gives 60 frames in place of the default 48.
    tuning->harpoonReload = 1.0f;
    hunter->addWeaponWithId(EquipmentIdHarpoon1, 3);
    hunter->addWeaponWithId(EquipmentIdPlainHarpoon, 0);
    frames(2);
    ASSERT_EQ(hunter->currentWeaponId, EquipmentIdHarpoon1);
    EXPECT_FLOAT_EQ(hunter->fullChargeFrames, 60.0f) << "the tuned charge time";
    input->gunAngle = 20.0f;
    input->chargingWeapon = true;
    frames(10);
    EXPECT_GT(hunter->chargeRatio, 0.0f);

    tuning->weaponCharging = false;
    frames(1);
    EXPECT_FLOAT_EQ(hunter->chargeRatio, 0.5f) << "without charging every shot is a half charge";
    // The frame count is set to full although the ratio says a half, so the ratio cannot be worked
    // out from the count while charging is switched off.
    EXPECT_FLOAT_EQ(hunter->chargeFrames, hunter->fullChargeFrames);
    tuning->weaponCharging = true;

    // A gun that aims by itself charges by itself only with the auto-charge switch (no gun in the tables
    // both aims by itself and charges, so the harpoon gun stands in).
    input->chargingWeapon = false;
    hunter->weapon->hasAutoaim = true;
    hunter->autoAimAngle = 15.0f;
    for (const bool autoCharge : {false, true}) {
        tuning->autoCharge = autoCharge;
        // Each case starts from 10 counted frames with the charge button released, so any growth
        // comes from the gun charging by itself.
        hunter->chargeFrames = 10.0f;
        hunter->playerTick(1.0f / 60.0f);
        EXPECT_EQ(hunter->chargeFrames > 10.0f, autoCharge) << autoCharge;
    }
    hunter->weapon->hasAutoaim = false;
    hunter->autoAimAngle = -1.0f;
    input->chargingWeapon = true;

    // Straight through the tick: the steering would switch back to the controls' selected gun.
    for (const int ammo : {0, 2}) {
        hunter->addWeaponWithId(EquipmentIdPlainHarpoon, ammo);
        ASSERT_TRUE(hunter->switchToWeapon(EquipmentIdPlainHarpoon));
        // Ten frames are already on the count, so a ratio of 0 is a decision of the tick about the
        // empty gun and not just a charge that has not begun.
        hunter->chargeFrames = 10.0f;
        hunter->playerTick(1.0f / 60.0f);
        if (ammo == 0) {
            EXPECT_FLOAT_EQ(hunter->chargeRatio, 0.0f) << "an empty plain harpoon gun does not charge";
        } else {
            EXPECT_GT(hunter->chargeRatio, 0.0f);
        }
        hunter->switchToWeapon(EquipmentIdHarpoon1);
    }
    tuning->_init();
}

// The charge time is the tuned seconds at 60 frames a second, rounded to whole frames; the charge is full
// on the frame the count reaches it and not one frame before. A time of zero or below charges in no time:
// every shot is full, and nothing divides by the zero.
TEST_F(PlayerTest, TheChargeTimeRoundsTheTunedSecondsAndFillsExactlyAtItsFrames)
{
    auto hunter = steeredOnGround();
    const auto tuning = DebugVariables::sharedVariables();
    EXPECT_FLOAT_EQ(tuning->harpoonReload, 0.8f) << "the default";
    struct Case {
        float seconds;
        float frames;
    };
    // Rounding, not cutting: 0.81 seconds are 48.6 frames and become 49, while 0.808 are 48.48 and
    // become 48. A negative time gives 0 and not a negative count, which the charge would
    // otherwise divide by.
    for (const Case& c : {Case{0.8f, 48.0f}, Case{1.0f, 60.0f}, Case{0.5f, 30.0f}, Case{0.3f, 18.0f},
                          Case{0.81f, 49.0f}, Case{0.808f, 48.0f}, Case{0.0f, 0.0f}, Case{-0.5f, 0.0f}}) {
        tuning->harpoonReload = c.seconds;
        EXPECT_FLOAT_EQ(Player::harpoonFullChargeFrames(), c.frames) << c.seconds;
    }

    hunter->addWeaponWithId(EquipmentIdHarpoon1, 3);
    frames(2);
    ASSERT_EQ(hunter->currentWeaponId, EquipmentIdHarpoon1);
    input->gunAngle = 20.0f;
    input->chargingWeapon = true;
    frames(2);
    hunter->fullChargeFrames = 48.0f;
    // The ratio shows the count the tick starts with.
    for (const float count : {47.0f, 48.0f}) {
        hunter->chargeFrames = count;
        // The tick first works out the ratio and then counts. Starting at 47 it shows 47 / 48,
        // about 0.98, and leaves the count at 48; starting at 48 it shows 1 and counts no further.
        hunter->playerTick(1.0f / 60.0f);
        if (count < 48.0f) {
            EXPECT_LT(hunter->chargeRatio, 0.99f) << "a frame short of full";
            EXPECT_FLOAT_EQ(hunter->chargeFrames, 48.0f) << "one more frame fills it";
        } else {
            EXPECT_FLOAT_EQ(hunter->chargeRatio, 1.0f) << "full";
            EXPECT_FLOAT_EQ(hunter->chargeFrames, 48.0f) << "and it stays there";
        }
    }

    for (const float seconds : {0.0f, -0.5f}) {
        // As a weapon switch takes it.
        tuning->harpoonReload = seconds;
        hunter->fullChargeFrames = Player::harpoonFullChargeFrames();
        for (const bool holding : {true, false}) {
            input->chargingWeapon = holding;
            // Several ticks in a row, with the button held and released, show that the zero charge
            // time is stable: the ratio stays at 1 and the count does not creep up from 0.
            for (int n = 0; n < 3; ++n) {
                hunter->playerTick(1.0f / 60.0f);
                EXPECT_FLOAT_EQ(hunter->chargeRatio, 1.0f) << seconds << (holding ? " held" : " let go");
                EXPECT_FLOAT_EQ(hunter->chargeFrames, 0.0f) << seconds;
            }
        }
    }
    tuning->_init();
}

// The walk hands the actor's follow rate to both arm chains while it holds a gun; unarmed, the swinging arms
// keep their own; a harpooned or immobilised body does not walk at all.
TEST_F(PlayerTest, TheWalkHandsTheFollowRateToBothArmsOnlyWhileArmed)
{
    auto hunter = steeredOnGround();
    ASSERT_TRUE(hunter->armIKSystems[0] && hunter->armIKSystems[1]);
    // Plants 0.9 in both arms, gives the actor another rate, runs the walk and tells whether the
    // rate arrived. One arm changed without the other fails inside the lambda, so false means that
    // both were left alone. The rates tried must differ from 0.9 or the answer means nothing.
    auto handed = [&](float rate) {
        for (const auto& arm : hunter->armIKSystems)
            arm->smoothingRatio = 0.9f;
        hunter->armIKSmoothing = rate;
        hunter->updateMovementSpeed(0.0f);
        const auto& arms = hunter->armIKSystems;
        const bool both = arms[0]->smoothingRatio == rate && arms[1]->smoothingRatio == rate;
        EXPECT_TRUE(both || (arms[0]->smoothingRatio == 0.9f && arms[1]->smoothingRatio == 0.9f)) << rate;
        return both;
    };
    hunter->addWeaponWithId(EquipmentIdHarpoon1, 3);
    // The gun may already be in hand after being added, and then the switch need not report
    // success; either way it has to be the current one.
    ASSERT_TRUE(hunter->switchToWeapon(EquipmentIdHarpoon1) || hunter->currentWeaponId == EquipmentIdHarpoon1);
    ASSERT_FALSE(hunter->isUnarmed);
    EXPECT_TRUE(handed(0.3f));
    EXPECT_TRUE(handed(1.0f));
    hunter->isHarpooned = true;
    EXPECT_FALSE(handed(0.3f)) << "harpooned";
    // Each condition is lifted before the next is set, so that every refusal has a single cause.
    hunter->isHarpooned = false;
    hunter->isImmobilized = true;
    EXPECT_FALSE(handed(0.3f)) << "immobilised";
    hunter->isImmobilized = false;
    ASSERT_TRUE(hunter->switchToWeapon(EquipmentIdNoWeapon));
    ASSERT_TRUE(hunter->isUnarmed);
    EXPECT_FALSE(handed(0.3f)) << "unarmed";
}

TEST_F(PlayerTest, ControlsLearnWhetherThePlayerIsStunned)
{
    auto hunter = steeredOnGround();
    EXPECT_FALSE(input->playerStunned);
    hunter->stunActor(StunReasonDefault);
    ASSERT_TRUE(hunter->isStunned);
    // The controls do not learn of the stun at once: the steering passes the state on, which takes
    // one frame in both directions.
    frames(1);
    EXPECT_TRUE(input->playerStunned);
    hunter->stunEnded();
    frames(1);
    EXPECT_FALSE(input->playerStunned);
}

TEST_F(PlayerTest, HiddenCrosshairStaysHidden)
{
    FrontGraphicsHolder::sharedHolder();
    // Set before the player is made, so that the crosshair is covered from the start and not just
    // from the first aim.
    DebugVariables::sharedVariables()->hideCrosshair = true;
    auto hunter = steeredOnGround();
    ASSERT_NE(hunter->crosshair, nullptr);
    EXPECT_FALSE(hunter->crosshair->isVisible());
    hunter->addWeaponWithId(EquipmentIdHarpoon1, 3);
    input->gunAngle = 20.0f;
    input->chargingWeapon = true;
    frames(10);
    EXPECT_FALSE(hunter->crosshair->isVisible()) << "not even for a charging gun";
    DebugVariables::sharedVariables()->_init();
}

// The same fixture with one-touch steering switched on. Fingers stand in for the stick and the
// buttons: a held one goes into freeTouchPoints and a tap into lastFreeTouch, and the steering
// turns them into walking, jumping and shots.
class OneTouchTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        DebugVariables::sharedVariables()->oneTouchControls = true;
    }
    void TearDown() override
    {
        // The switch sits in shared tuning that outlives the fixture, so it goes back to its
        // default before the rest is taken down.
        DebugVariables::sharedVariables()->_init();
        PlayerTest::TearDown();
    }
    std::shared_ptr<Player> oneTouchPlayer()
    {
        FrontGraphicsHolder::sharedHolder(); // the crosshair counts the frames the aim rests
        auto hunter = steeredOnGround();
        return hunter;
    }
    /// A finger held at this offset from the player's body.
    void holdFingerAt(const std::shared_ptr<Player>& hunter, const engine::Vec2& offset)
    {
        // Replaces any finger held before. The point is fixed in the world when this is called and
        // does not move along with the player, so the distance shrinks as the player walks towards
        // it.
        input->freeTouchPoints.clear();
        input->freeTouchPoints.push_back(TouchPointInfo::create(hunter->getParent()->convertToWorldSpace(at(hunter) + offset)));
    }
    static engine::Vec2 at(const std::shared_ptr<Player>& hunter) { return Box2dHelper::toPixels(hunter->mainBody->GetPosition()); }
    // Unlike holdFingerAt, this takes a point in the space of the player's parent and not an
    // offset from the player, which suits taps measured from a target.
    void tapAt(const std::shared_ptr<Player>& hunter, const engine::Vec2& point)
    {
        input->lastFreeTouch = TouchPointInfo::create(hunter->getParent()->convertToWorldSpace(point));
    }
};

TEST_F(OneTouchTest, AFingerBesideThePlayerWalksItThereAndAboveItJumps)
{
    auto hunter = oneTouchPlayer();
    const float start = at(hunter).x;
    holdFingerAt(hunter, {200.0f, 0.0f});
    frames(30);
    EXPECT_GT(at(hunter).x, start + 20.0f);
    EXPECT_TRUE(hunter->facingRight);

    holdFingerAt(hunter, {-200.0f, 0.0f});
    // A longer run than to the right, since the player first has to lose its speed; the walk to
    // the left is then measured from a fresh base line.
    frames(40);
    EXPECT_FALSE(hunter->facingRight);
    const float turned = at(hunter).x;
    frames(20);
    EXPECT_LT(at(hunter).x, turned - 10.0f) << "walking left";

    // 20 pixels up and none aside is within reach of the player in both directions, so it neither
    // walks nor jumps and the speed runs out.
    holdFingerAt(hunter, {0.0f, 20.0f});
    frames(30);
    const float still = at(hunter).x;
    frames(10);
    EXPECT_NEAR(at(hunter).x, still, 3.0f) << "a finger right at the player stops it";
    EXPECT_FALSE(input->tryingToJump());

    const float ground = hunter->mainBody->GetPosition().y;
    hunter->timeSinceJump = 1.0f;
    holdFingerAt(hunter, {0.0f, 120.0f});
    frames(10);
    EXPECT_TRUE(input->tryingToJump());
    // More than 0.1 metres, about 3 pixels: enough to tell a jump from the small movement of a
    // standing body.
    EXPECT_GT(hunter->mainBody->GetPosition().y, ground + 0.1f) << "a finger above jumps";
    input->freeTouchPoints.clear();
    frames(1);
    EXPECT_FALSE(input->tryingToJump());
}

TEST_F(OneTouchTest, AFingerMoreThanFiftyPointsAsideWalksAndMoreThanFiftyAboveJumps)
{
    auto hunter = oneTouchPlayer();
    // The offsets of 48 and 52 lie on either side of the limit of 50 for each direction. move is
    // just the sign of the walk, because the strength of the ratio is not fixed here.
    struct Case {
        engine::Vec2 offset;
        float move;
        bool jump;
    };
    const Case cases[] = {
        {{48.0f, 0.0f}, 0.0f, false},  {{52.0f, 0.0f}, 1.0f, false}, {{-48.0f, 0.0f}, 0.0f, false},
        {{-52.0f, 0.0f}, -1.0f, false}, {{0.0f, 48.0f}, 0.0f, false}, {{0.0f, 52.0f}, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finger at (" << c.offset.x << ", " << c.offset.y << ")");
        input->freeTouchPoints.clear();
        // Without this, the walk of the case before could be held on for some frames and hide that
        // a finger at 48 does not start one.
        hunter->touchMoveHoldFrames = 0.0f;
        frames(20); // standing again, the finger lifted
        holdFingerAt(hunter, c.offset);
        frames(1);
        const float ratio = input->currentMoveRatio;
        // The two comparisons give the sign as a number: a ratio of -0.4 makes 0 - 1 = -1, and a
        // ratio of 0 makes 0.
        EXPECT_EQ(static_cast<float>((ratio > 0.0f) - (ratio < 0.0f)), c.move) << "the walk's direction, " << ratio;
        EXPECT_EQ(input->tryingToJump(), c.jump);
    }
    input->freeTouchPoints.clear();
}

TEST_F(OneTouchTest, ATapNearTheTargetShootsOnceTheAimHasRested)
{
    auto hunter = oneTouchPlayer();
    hunter->addWeaponWithId(EquipmentIdHarpoon1, 3);
    input->gunAngle = 10.0f;
    // No level runs here to look for a target, so one is placed by hand 250 pixels ahead. It does
    // not set autoAimAngle, so the aim still comes from the controls.
    hunter->closestTargetPosition = at(hunter) + engine::Vec2{250.0f, 10.0f};
    frames(20);
    ASSERT_TRUE(hunter->weaponAimed);
    EXPECT_GT(hunter->touchAimFrames, 1.0f);
    input->shootInput = true;
    frames(1);
    input->shootInput = false;
    EXPECT_EQ(hunter->weapon->weaponStates[EquipmentIdHarpoon1]->ammo, 3) << "the fire button does not shoot here";

    // Three taps at 150, 101 and 99 pixels from the target close in on the limit of 100. The
    // harpoons stay at 3 until the last one, so the shot belongs to that tap alone.
    tapAt(hunter, hunter->closestTargetPosition + engine::Vec2{150.0f, 0.0f});
    frames(1);
    EXPECT_EQ(hunter->weapon->weaponStates[EquipmentIdHarpoon1]->ammo, 3) << "too far from the target";
    tapAt(hunter, hunter->closestTargetPosition + engine::Vec2{101.0f, 0.0f});
    frames(1);
    EXPECT_EQ(hunter->weapon->weaponStates[EquipmentIdHarpoon1]->ammo, 3) << "just beyond 100 points of the target";
    tapAt(hunter, hunter->closestTargetPosition + engine::Vec2{99.0f, 0.0f});
    frames(1);
    EXPECT_EQ(hunter->weapon->weaponStates[EquipmentIdHarpoon1]->ammo, 2) << "just within 100 points";
    EXPECT_GT(hunter->tapShotBlockFrames, 0.0f) << "a tap shot blocks jumping for a moment";
}

// In this mode the finger's height replaces the fixed thrust: it is divided by 100, cut at 0 and
// multiplied by 0.5. At 50 the lift is 0.02 + 0.25 = 0.27, at 150 it is 0.77, and below the player
// just the 0.02 remain, never a push downwards.
TEST_F(OneTouchTest, TheRocketPushesWithTheFingersHeightAboveThePlayer)
{
    settle(60);
    auto hunter = player(9, 0, {0.0f, 300.0f});
    hunter->addJetPack();
    input->jumpInput = true;
    hunter->rocketIgnition = 6.0f;
    hunter->startRocket();
    const float r = FPSManager::sharedManager()->FPSRatio();
    for (const float height : {50.0f, 150.0f, -30.0f}) {
        // A slight upward speed keeps the stronger thrust for falling bodies out of the sum.
        hunter->setSpeed(b2Vec2(0.0f, 1.0f));
        holdFingerAt(hunter, {0.0f, height});
        hunter->updatePlayerBeforeSolve(1.0f, false, false, nullptr);
        ASSERT_TRUE(hunter->isRocketBurning);
        const float lift = 0.02f + std::max(height / 100.0f, 0.0f) * 0.5f;
        EXPECT_NEAR(hunter->mainBody->GetLinearVelocity().y - 1.0f, lift * r, 1e-4f) << height;
    }
}

} // namespace

TEST_F(PlayerTest, TheChallengePointerPopsInAndShrinksForTheHudCopy)
{
    auto front = FrontGraphicsHolder::sharedHolder();
    if (!front->getParent())
        scene->addChild(front.get()); // the pointer's scale actions run on the front layer
    auto hunter = player();
    hunter->tickEnabled = false; // no challenge runs here, and the player's tick would drop the pointer
    const auto pointer = hunter->challengeIndicator;
    ASSERT_NE(pointer, nullptr);
    EXPECT_FALSE(pointer->isVisible());

    // Shown grey, it grows in once; shown coloured it stays grown; grey again turns it grey.
    hunter->showDeactiveChallengeIcon(true);
    EXPECT_TRUE(pointer->isVisible());
    EXPECT_TRUE(pointer->animatedIn);
    // Read before any frame has passed, while the growing has been started but has not moved yet;
    // the ten frames further down complete it.
    EXPECT_EQ(pointer->activeSprite->getScale(), 0.0f) << "grows from nothing";
    EXPECT_FALSE(pointer->isActive);
    hunter->showActiveChallengeIcon(true);
    EXPECT_TRUE(pointer->isActive);
    hunter->showDeactiveChallengeIcon(true);
    EXPECT_FALSE(pointer->isActive) << "the grey call greys a coloured pointer";
    frames(10);
    EXPECT_FLOAT_EQ(pointer->activeSprite->getScale(), 1.0f);

    // The stun's copy flies to the HUD; the pointer over the player shrinks instead of vanishing, so that the
    // end of the stun can grow it back.
    const std::size_t copies = front->hudChallengeIndicators.size();
    hunter->sendDuplicateChallengeIconToHud();
    EXPECT_EQ(front->hudChallengeIndicators.size(), copies + 1);
    frames(10);
    EXPECT_TRUE(pointer->isVisible());
    // The scale reaches 0 while the pointer stays flagged visible. To find out whether a player
    // can see it, check both values.
    EXPECT_FLOAT_EQ(pointer->pointerNode->getScale(), 0.0f);
}
