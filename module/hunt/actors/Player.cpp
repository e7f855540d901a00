// The player's steering each frame: walking, jumping, the jetpack and its rocket, aim, charge and trigger,
// the crosshair, faces and flashes, and the HUD pieces that follow it.
#include "module/hunt/actors/Player.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/WeaponInfo.h"
#include "module/hunt/actors/HumanoidCallbacks.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/hunt/controls/CoinCollectIndicator.h"
#include "module/hunt/controls/PickUpIndicator.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/controls/Crosshair.h"
#include "module/hunt/controls/HealthBar.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
// makeFace stops a running face by this tag before starting the next one, so an older timer cannot
// hide the new face early.
constexpr int kFaceActionTag = 20001;
// averageSpeedWithFrameCount can look back at most this many saved steps; a larger frame count is
// cut down to it.
constexpr std::size_t kSpeedHistoryLength = 14;
// Swim tilt and flight lean write to separate slots of upperBodyRotationExtras, so neither
// overwrites the other.
constexpr std::size_t kSwimTiltTerm = 2;
constexpr std::size_t kFlightLeanTerm = 3;

// The plain harpoon is tested by its own id, so it counts whatever Bullet::isHarpoon answers. For
// that gun playerTick also demands loaded ammo.
bool chargesWithHarpoon(int id)
{
    return Bullet::isHarpoon(id) || id == EquipmentIdPlainHarpoon;
}

bool chargesWithSound(int id)
{
    return id == EquipmentIdTeslaGun || id == EquipmentIdMysteriousTranquilizerGun;
}

float soundVolume(bool inWater)
{
    return inWater ? 0.15f : 0.25f;
}

} // namespace

// Gives null when initWithWorld fails, so callers must test the result.
std::shared_ptr<Player> Player::createWithWorld(b2World* world, const engine::Vec2& position, int kind,
                                                ActorTemplates templateId, ActorSubTypes subType)
{
    auto player = qv_engine_allocator<Player>::alloc();
    if (!player->initWithWorld(world, position, kind, templateId, subType, 0.0f))
        return nullptr;
    return player;
}

Player::~Player()
{
    if (chargeSound)
        chargeSound->stop();
    chargeSound.reset();
    if (jetpackLoop)
        jetpackLoop->stop();
    // Listeners get a bare pointer to a player that is already being destroyed. They may use it
    // during the call but must not keep it.
    QVUtils::dispatchCustomEvent("EVENT_PLAYER_DEALLOCATED", this);
}

void Player::update(float dt)
{
    HumanoidWithGuns::update(dt);
    // The tick resolves aim and charge and moves the HUD pieces, while updatePlayerBeforeSolve
    // applies the stored aim to the gun. Clearing tickEnabled stops the tick and leaves the base
    // update running.
    if (tickEnabled)
        playerTick(dt);
}

void Player::associateControls(const std::shared_ptr<Controls>& playerControls)
{
    controls = playerControls;
}

// Steers one physics step: scale the walk, pose the gun, fire, run the jetpack, push the body,
// then perhaps jump. timeFactor scales only the walking push. With firstFlag false and secondFlag
// true, the turning, the speed limit and the push are left out, but gun, jetpack and jump still
// run.
void Player::updatePlayerBeforeSolve(float timeFactor, bool firstFlag, bool secondFlag,
                                     const std::shared_ptr<Player>& otherPlayer)
{
    const auto input = getControls();
    const bool oneTouch = inOneTouchMode(input);
    // Read ahead of the early return, so the tap and moving-touch flags are refreshed even for a
    // dead player.
    if (oneTouch)
        readOneTouchInput(input);
    if (isDead || !mainBody)
        return;
    const float r = frameRatio();
    float m = input ? input->moveRatio() : 0.0f;
    // An override of 0 means there is none, so it cannot be used to hold the player still. The
    // disabled state keeps a tenth of the ratio, and with it the sign, so the player can still
    // turn. The stun comes last and beats both.
    if (moveRatioOverride != 0.0f)
        m = moveRatioOverride;
    if (isMovingDisabled)
        m *= 0.1f;
    if (isStunned)
        m = 0.0f;
    float G = 6.0f;
    float W = 32.0f;
    if (levelHasWater) {
        // Submersion for the face and the bubbles is judged 30 pixels below the surface. It is a
        // separate test from isInWater, which governs speed and sound.
        const bool deep = getPositionY() < waterSurfaceY - 30.0f;
        if (actorTemplate == ActorTemplatePlayer) {
            static const char* const dry[] = {"player_alien_head_a1.png", "player_alien_head_b1.png",
                                              "player_alien_head_c1.png"};
            static const char* const wet[] = {"player_alien_head_a1_2.png", "player_alien_head_b1_2.png",
                                              "player_alien_head_c1_2.png"};
            for (std::size_t i = 0; i < 3; ++i)
                if (faceSprites[i])
                    faceSprites[i]->setSpriteFrame(deep ? wet[i] : dry[i]);
        }
        if (deep) {
            breathingBubbleTimer -= r / 60.0f;
            if (breathingBubbleTimer <= 0.0f) {
                // The next bubble is due in 2 to 5 seconds, counted down by r / 60 a step. The
                // timer restarts even when there is nothing to draw the bubble with.
                breathingBubbleTimer = 2.0f + 3.0f * static_cast<float>(lrand48()) / 2147483648.0f;
                if (upperBodyNode && FrontGraphicsHolder::hasSharedHolder())
                    FrontGraphicsHolder::sharedHolder()->addBreathingBubble(
                        convertToGameSpace(upperBodyNode->convertToWorldSpace({5.0f, 15.0f})));
            }
        }
        if (isInWater) {
            // waterSpeedLevel, raised by the burning rocket, sets how hard the player can push in
            // water. At 0 the speed and force weights are 0.9 and 9.6, at 1 they are 5.4 and 24,
            // against 6 and 32 on land.
            const float p = waterSpeedLevel;
            W = (0.45f * p + 0.3f) * 32.0f;
            G = (0.75f * p + 0.15f) * 6.0f;
        }
        // The jetpack sounds muffled under water.
        if (jetpackLoop)
            jetpackLoop->setGain(isInWater ? 0.6f * jetpackLoopGain : jetpackLoopGain);
    }
    // Button mode leaves the walking ratio to the scene's poll before the steering.
    if (oneTouch)
        steerOneTouchWalk(input, r);
    const bool skip = !firstFlag && secondFlag;
    if (!skip) {
        if (m > 0.0f)
            updateMovingDirectionToRight(true);
        else if (m < 0.0f)
            updateMovingDirectionToRight(false);
    }
    // The aim stored by playerTick is applied before the trigger is looked at, so a shot in this
    // step starts from the updated pose.
    gunAngleAndPositionWithAimingAngle(aimAngle);
    rotateHeadMatchingAimingAngle(aimAngle);
    if (!isStunned && input) {
        // The selection is passed on before the trigger, so a shot requested in the same step acts
        // on the weapon just chosen.
        switchToWeapon(input->selectedWeapon());
        // In one-touch mode a tap accepted by readOneTouchInput fires, unless the buttonShooting
        // setting hands the trigger back to the button.
        const bool fire = oneTouch && !DebugVariables::sharedVariables()->buttonShooting ? tapShotRequested
                                                                                        : input->isShooting();
        if (fire)
            pullGunTriggerOrDoMeleeAttack();
    }
    float k = isMeleeAttacking ? 0.0f : m * timeFactor;
    isMoving = m != 0.0f;
    if (!skip) {
        // The limit follows the stick: |m| of the maximum speed.
        speedLimitScale = std::min(1.0f, std::fabs(m));
        if (otherPlayer)
            otherPlayer->speedLimitScale = speedLimitScale;
    }
    // The two reductions multiply: a player who has jumped and is in the mid-air pose keeps 0.4 *
    // 0.7 = 0.28 of the push.
    if (hasJumped)
        k *= 0.4f;
    if (isInMidAirPose)
        k *= 0.7f;
    if (hasJetpack)
        updateJetpack(input);
    if (isInWater) {
        const float vx = mainBody->GetLinearVelocity().x;
        // The tilt follows a cosine of the water speed level: 0 at level 0, 7.5 at 0.5 and 15 at
        // 1. It is scaled down below 1 m/s, so a swimmer at rest straightens up. Each step closes
        // a tenth of the gap, which avoids a jerk when the level changes.
        const float target = 7.5f * (1.0f - std::cos(waterSpeedLevel * kPi)) * std::min(std::fabs(vx), 1.0f);
        swimTilt += (target - swimTilt) * 0.1f;
        upperBodyRotationExtras[kSwimTiltTerm] = swimTilt;
    }
    // The boost grows with the frames burnt. With a thrust of 0.4, half the ramp gives 1.2 and the
    // full ramp 1.4. A ramp of 0 frames gives 1 and avoids a division by zero.
    speedFactor = jetpackRampFrames > 0
                      ? 1.0f + boostFrames / static_cast<float>(jetpackRampFrames) * jetpackThrust
                      : 1.0f;
    if (!skip) {
        // The share splits the walk between a direct speed change and a force. On land with k = 1
        // and a share of 0.25, the body gets a speed change of 4.5 and a force of 8.
        const float f = movementForceShare;
        addSpeed(b2Vec2((1.0f - f) * k * G, 0.0f));
        applyForce(b2Vec2(f * k * W, 0.0f));
    }
    // Without walking input the sideways speed in water fades by 2 percent a step. The vertical
    // speed is kept, so sinking and rising are not braked here.
    if (isInWater && (!isMoving || isStunned) && mainBody) {
        const b2Vec2 v = mainBody->GetLinearVelocity();
        setVelocityOfEveryBody(b2Vec2(v.x * 0.98f, v.y));
    }
    updateAccessorySwing();
    updateLegFrictionWithRatio(isMeleeAttacking ? 0.0f : std::fabs(m));
    if (input) {
        if (input->baitThrowRequested) {
            int id = input->selectedBaitId;
            // The request is cleared before the event goes out, so one request is sent once. The
            // event carries the address of a local id, which listeners must read during the call.
            input->baitThrowRequested = false;
            QVUtils::dispatchCustomEvent("EVENT_PLAYER_THROW_BAIT", &id);
        }
        if (input->trapPlaceRequested) {
            int id = input->selectedTrapId;
            input->trapPlaceRequested = false;
            // Traps go out under the same event name as bait, so listeners can tell them apart
            // only by the id.
            QVUtils::dispatchCustomEvent("EVENT_PLAYER_THROW_BAIT", &id);
        }
    }
    // Must be tested before saveCurrentPlayerSpeed. Otherwise the newest history entry would be
    // the present velocity, and the first of the compared steps would always show no change.
    const bool stuck = oneTouch && oneTouchStuck();
    saveCurrentPlayerSpeed();
    const bool wantsJump = (input && input->isJumping()) || stuck;
    // An accepted tap on the target blocks jumping for 10 frames, so a tap above the player shoots
    // without also making it jump. The quarter-second wait and the ground test keep a held jump
    // from starting again at once.
    if (wantsJump && !isStunned && tapShotBlockFrames <= 0.0f && !isInMidAirPose && !isJumping && !isMeleeAttacking &&
        isGroundUnderLegs() && timeSinceJump > 0.25f) {
        isJumping = true;
        hasJumped = false;
        showJumpingAnimation();
    }
    if (tapShotBlockFrames > 0.0f)
        tapShotBlockFrames -= r;
}

// Turns a held jump into rocket burning and spends the fuel. The caller has already checked
// mainBody, which is used here without a test. A burning rocket returns early; the rest of the
// method handles hovering and the decay of boost, lean and flame.
void Player::updateJetpack(const std::shared_ptr<Controls>& input)
{
    const float r = frameRatio();
    const bool trying = input && input->tryingToJump();
    if (isGroundLiftoffTimerRunning) {
        rocketIgnition -= 2.0f * r;
        if (rocketIgnition < 0.0f) {
            rocketIgnition = 0.0f;
            stopRocket();
        }
    } else if (trying && jetpackAllowed && !isStunned) {
        // Ignition works as a delay in both directions. At r = 1 the rocket lights on the sixth
        // held frame, when the count passes 5. From the cap of 6 it falls by 2 a frame and goes
        // out on the fourth, when it drops below 0, so a brief release does not cut the flight.
        rocketIgnition += r;
        if (rocketIgnition > 6.0f)
            rocketIgnition = 6.0f;
        if (rocketIgnition > 5.0f)
            startRocket();
    } else {
        rocketIgnition -= 2.0f * r;
        if (rocketIgnition < 0.0f) {
            rocketIgnition = 0.0f;
            stopRocket();
        }
    }
    // At least 1, because the used fuel is divided by it for the flame's size and the effects.
    const float capacity = std::max(jetpackFuel, 1.0f);
    if (isRocketBurning) {
        upperBodyRotationFromRunning *= 0.7f;
        const float vx = mainBody->GetLinearVelocity().x;
        if (!isInWater) {
            // The lean aims at one degree for each m/s of sideways speed, up to 20. It grows by 1
            // a step, and once past the aim a fifth of the excess is taken back.
            const float lean = std::min(std::fabs(vx) / 20.0f, 1.0f) * 20.0f;
            flightLean += 1.0f;
            if (flightLean > lean)
                flightLean += (lean - flightLean) * 0.2f;
            upperBodyRotationExtras[kFlightLeanTerm] = flightLean;
        }
        waterSpeedLevel = std::min(waterSpeedLevel + 0.1f * r, 1.0f);
        waterSpeedHold = 30.0f;
        boostFrames = std::min(boostFrames + r, static_cast<float>(jetpackRampFrames));
        // Fuel is counted in frames of burning, and under water a frame costs half. When the
        // whole-number part of the tank is used up, jetpackAllowed goes off and stays off until
        // resetGroundLiftoffTimer. The ignition then runs down as if jump had been released.
        jetpackFuelUsed += isInWater ? 0.5f * r : r;
        if (jetpackFuelUsed >= std::trunc(jetpackFuel))
            jetpackAllowed = false;
        // Zero stands for a climb limit not yet set, which starts at 8 m/s.
        if (rocketMaxUpSpeed == 0.0f)
            rocketMaxUpSpeed = 8.0f;
        // After the cliff bottom was touched, the limit is 14 m/s below a height of 250. Otherwise
        // it moves back towards 8 by at most 0.2 a frame, so the drop from 14 takes 30 frames at r
        // = 1 instead of braking the climb at once.
        if (cliffBoost && getPositionY() < 250.0f)
            rocketMaxUpSpeed = 14.0f;
        else
            rocketMaxUpSpeed += std::clamp(8.0f - rocketMaxUpSpeed, -0.2f * r, 0.2f * r);
        const b2Vec2 v = mainBody->GetLinearVelocity();
        float n = inOneTouchMode(input) ? 0.5f : 0.8f;
        // With touch steering the finger's height sets the thrust: 60 pixels above the body gives
        // 0.6 of it, level or below gives none. Buttons always give the full share.
        const float t = inOneTouchMode(input) ? std::max(touchDy / 100.0f, 0.0f) : 1.0f;
        if (v.y < 0.0f)
            n *= 3.0f; // a falling body gets three times the thrust
        float b = 0.02f;
        float cap = rocketMaxUpSpeed;
        // The city jetpack loses its thrust gradually below the ceiling. It is full up to 170
        // pixels beneath it, half at 130 and gone at 90, so the player slows down instead of
        // hitting a hard stop.
        if (hasCityJetpack && getPositionY() > jetpackCeilingY - 170.0f) {
            const float q = std::clamp(1.0f - (getPositionY() - (jetpackCeilingY - 170.0f)) / 80.0f, 0.0f, 1.0f);
            n *= q;
            b *= q;
        }
        if (isInWater) {
            n *= 0.5f;
            cap *= 0.75f;
        }
        addSpeed(b2Vec2(0.0f, (b + t * n) * r));
        // The velocity is read again because addSpeed has just changed it. Only the upward part is
        // capped; the sideways speed is kept.
        const b2Vec2 after = mainBody->GetLinearVelocity();
        if (after.y > cap && mainBody->GetType() != b2_staticBody) {
            mainBody->SetLinearVelocity(b2Vec2(after.x, cap));
            mainBody->SetAwake(true);
        }
        jetpackFlameIntensity = std::min(jetpackFlameIntensity + 0.1f, 1.0f);
        // The flame shrinks as fuel is spent, from its full size with a full tank to half of it
        // with an empty one.
        if (jetpackFlame)
            jetpackFlame->setScale(jetpackFlameIntensity * ((1.0f - jetpackFuelUsed / capacity) * 0.5f + 0.5f));
        jetpackEffects(r, capacity, false);
        flyingPoseFrames = std::min(flyingPoseFrames + r, 8.0f);
        // Every burning frame resets this count, so the city jetpack's hover starts afresh
        // whenever the rocket goes out.
        afterburnFrames = 0.0f;
        return;
    }
    bool hovering = false;
    if (hasCityJetpack) {
        const float limit = isInWater ? 50.0f : 30.0f;
        // The inner maximum keeps a count that already exceeds the limit. A hover that reached 40
        // under water stays at 40 after surfacing, where the limit is 30, so it does not start
        // again.
        afterburnFrames = std::min(afterburnFrames + r, std::max(afterburnFrames, limit));
        if (afterburnFrames < limit) {
            hovering = true;
            if (afterburnFrames >= limit - 2.1f)
                stopRocketSound();
            const float h = isInWater ? 8.0f : 30.0f;
            const b2Vec2 v = mainBody->GetLinearVelocity();
            // Cancels part of the fall, less with each frame. On land, frame 15 of 30 takes away
            // half the downward speed. Under water only the first 8 of the 50 hover frames slow
            // the fall. A rising body is left alone.
            if (v.y < 0.0f)
                addSpeed(b2Vec2(0.0f, -v.y * (1.0f - std::min(afterburnFrames, h) / h)));
            jetpackEffects(r, capacity, true);
        }
    }
    // The hold counts down first, so the speed starts falling on the frame the hold runs out.
    if (waterSpeedHold > 0.0f)
        waterSpeedHold -= r;
    // Once the hold of 30 frames set by the last burn is over, a full level takes 50 frames to
    // reach 0, so swimming speed ebbs away slowly after a boost.
    if (waterSpeedHold <= 0.0f)
        waterSpeedLevel = std::max(waterSpeedLevel - 0.02f * r, 0.0f);
    if (!isInWater) {
        flightLean = std::max(flightLean - 0.3f, 0.0f);
        upperBodyRotationExtras[kFlightLeanTerm] = flightLean;
    }
    boostFrames = std::max(boostFrames - r, 0.0f);
    if (flyingPoseFrames > 0.0f)
        flyingPoseFrames -= r;
    // The city jetpack's flame keeps burning while it hovers.
    if (!hovering)
        jetpackFlameIntensity = std::max(jetpackFlameIntensity - 0.1f, 0.0f);
    if (jetpackFlame)
        jetpackFlame->setScale(jetpackFlameIntensity * ((1.0f - jetpackFuelUsed / capacity) * 0.5f + 0.5f));
}

// Draws the exhaust and leaves the physics alone. Under water it makes bubbles, for the city
// jetpack rings, otherwise sparks and smoke. The water test uses the flame's own position, so the
// exhaust can differ from what isInWater says about the player.
void Player::jetpackEffects(float r, float capacity, bool hovering)
{
    if (!jetpackFlame || !upperBodyNode || !mainBody || !FrontGraphicsHolder::hasSharedHolder())
        return;
    const auto front = FrontGraphicsHolder::sharedHolder();
    const engine::Vec2 at = convertToGameSpace(jetpackFlame->convertToWorldSpace({0.0f, -5.0f}));
    const b2Vec2 v = mainBody->GetLinearVelocity();
    // Converts metres per second into pixels for this frame: 3 m/s gives 1.6 pixels at r = 1.
    const engine::Vec2 drift{v.x * 32.0f / 60.0f * r, v.y * 32.0f / 60.0f * r};
    const float direction = upperBodyNode->getRotation() - 90.0f;
    const bool low = jetpackFuelUsed / capacity > 0.75f;
    auto chance = [] { return static_cast<float>(lrand48()) / 2147483648.0f; };
    if (levelHasWater && at.y < waterSurfaceY) {
        if (chance() < 0.2f) {
            const int count = hovering || low ? static_cast<int>(VorbelMathUtil::randomNumberFrom(0, 1))
                                              : static_cast<int>(VorbelMathUtil::randomNumberFrom(1, 2));
            front->createJetPackBubbles(at, direction, count, drift);
        }
        return;
    }
    if (hasCityJetpack) {
        // Rings thin out as the tank empties: one every 8 frames when full, 12 when half used and
        // 16 when empty, at r = 1. Dividing by r keeps the pace the same in time when frames are
        // longer.
        const float period = std::round((std::round(8.0f * jetpackFuelUsed / capacity) + 8.0f) / r);
        if (++rocketEffectCounter >= static_cast<int>(period)) {
            rocketEffectCounter = 0;
            front->addRocketRingToPosition(at, direction, drift, false);
        }
        return;
    }
    if (chance() < (low ? 0.4f : 0.8f))
        front->addRocketParticlesToPosition(at, direction, drift);
    if (chance() < (low ? 0.1f : 0.2f))
        front->addMotorCloudToPosition(at, upperBodyNode->getRotation(), drift, false);
}

void Player::startRocket()
{
    // updateJetpack calls this on every frame while the ignition is above 5, so the start sound
    // and the leg tween depend on this guard.
    if (isRocketBurning)
        return;
    isRocketBurning = true;
    tweenLegsToDefaultPosition();
    auto sound = SoundPlayer::sharedPlayer();
    sound->playGlobalSoundWithFile("item_jetpack_start.aifc", soundVolume(isInWater));
    // A loop still sounding from the city jetpack's hover is carried on instead of being started a
    // second time.
    if (jetpackLoop)
        return;
    // The loop's dry gain is kept because the steering sets the volume from it each step in levels
    // with water. For the plain jetpack 0.6 * 0.25 gives the 0.15 that soundVolume uses under
    // water.
    jetpackLoopGain = hasCityJetpack ? 0.35f : 0.25f;
    jetpackLoop = sound->playLoopingGlobalSoundWithFile(
        hasCityJetpack ? "item_jetpack_mk2-2_loop.aifc" : "item_jetpack_loop.aifc",
        hasCityJetpack ? jetpackLoopGain : soundVolume(isInWater));
}

void Player::stopRocket()
{
    if (!isRocketBurning)
        return;
    isRocketBurning = false;
    auto sound = SoundPlayer::sharedPlayer();
    // The city jetpack's loop is left running for the hover; updateJetpack ends it through
    // stopRocketSound shortly before the hover is over.
    if (hasCityJetpack) {
        sound->playGlobalSoundWithFile("item_jetpack_mk2-1_stop.aifc", soundVolume(isInWater));
        return;
    }
    sound->playGlobalSoundWithFile("item_jetpack_stop.aifc", soundVolume(isInWater));
    if (jetpackLoop)
        jetpackLoop->stop();
    jetpackLoop.reset();
}

void Player::stopRocketSound()
{
    if (jetpackLoop)
        jetpackLoop->stop();
    jetpackLoop.reset();
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("item_jetpack_mk2-1_stop.aifc", soundVolume(isInWater));
}

void Player::resetGroundLiftoffTimer()
{
    // Besides the base's work, this gives back the whole tank and ends the cliff boost.
    HumanoidWithGuns::resetGroundLiftoffTimer();
    jetpackAllowed = true;
    jetpackFuelUsed = 0.0f;
    cliffBoost = false;
}

bool Player::touchedCliffBottomArea()
{
    // Calls the Actor version directly, because this class's override would refill the tank. The
    // cliff grants a faster climb, not new fuel.
    Actor::resetGroundLiftoffTimer();
    cliffBoost = true;
    return true;
}

void Player::updateMaxSpeed(float speed) { maxSpeed = speed; }

// A later call replaces the running factor and time instead of adding to them. playerTick counts
// the seconds down and puts the factor back to 1.
void Player::PlayerShowly(float factor, float seconds)
{
    // The effect's own factor: the steering sets `speedFactor` from the jetpack boost every frame.
    effectSpeedFactor = factor;
    showlySeconds = seconds;
}

void Player::updateJetpackWithJetpackInfo(const std::shared_ptr<JetpackInfo>& info)
{
    if (!info)
        return;
    // The record's kind is the boost's ramp in frames.
    jetpackFuel = info->fuel;
    // An accessory bonus of 0.2 turns a thrust of 0.5 into 0.6. The bonus is read only here, so a
    // change of accessories takes effect with the next call.
    jetpackThrust = info->thrust * (1.0f + GameData::sharedData()->accessoryStatTotals().jetpackBonus);
    jetpackRampFrames = info->kind;
}

// Does the per-frame work outside the physics step. Aim comes first, then charge, then the
// crosshair and the throw arc, because those two need the finished aim and charge, and the arc
// also reads the angle the crosshair stores.
void Player::playerTick(float dt)
{
    const float r = frameRatio();
    const auto input = getControls();
    const auto tuning = DebugVariables::sharedVariables();
    if (input)
        input->playerStunned = isStunned;
    if (showlySeconds > 0.0f) {
        // Turns frames into seconds at the target rate. The lower bound of 1 keeps a rate of 0
        // from dividing by zero.
        showlySeconds -= r / static_cast<float>(std::max(FPSManager::sharedManager()->getTargetFPS(), 1));
        if (showlySeconds < 0.0f) {
            effectSpeedFactor = 1.0f;
            showlySeconds = 0.0f;
        }
    }
    if (challengeIndicator && mainBody) {
        challengeIndicator->setPosition(getPositionX(), mainBody->GetPosition().y * 32.0f + torsoHeight + 82.0f);
        if (!GameData::sharedData()->isAnyChallengeRunning())
            removeChallengeIndicator();
    }
    // A stunned wearer of the city jetpack is held up by a small push each frame, while a tenth of
    // the speed of all bodies is taken away, so it drifts instead of dropping.
    if (isStunned && hasCityJetpack && mainBody) {
        addSpeed(b2Vec2(0.0f, levelHasWater && isInWater ? 0.22f : 0.5f));
        const b2Vec2 v = mainBody->GetLinearVelocity();
        setVelocityOfEveryBody(b2Vec2(v.x * 0.9f, v.y * 0.9f));
        jetpackFlameIntensity = std::min(jetpackFlameIntensity + 0.2f, 1.0f);
        if (jetpackFlame)
            jetpackFlame->setScale(0.8f * jetpackFlameIntensity);
    }
    // Runs from 0 to 1 in 20 frames and starts over; the throw preview uses it to slide each dot
    // towards the next one's place.
    throwArcPhase += 0.05f;
    if (throwArcPhase > 1.0f)
        throwArcPhase -= 1.0f;
    if (pickUpSoundCooldown > 0.0f)
        pickUpSoundCooldown -= r;
    if (weaponChangeCooldown > 0.0f)
        weaponChangeCooldown -= r;
    if (coinCollectFrames > 0.0f) {
        coinCollectFrames -= r;
        if (coinCollectFrames <= 0.0f && coinIndicator) {
            // The batch flies to the HUD, which credits it; the next coin starts a new counter.
            coinIndicator->tweenToCurrencyLabelStarted();
            if (FrontGraphicsHolder::hasSharedHolder())
                FrontGraphicsHolder::sharedHolder()->coinCollecDelayFinished();
            if (input)
                input->coinsCollected(coinIndicator);
            coinIndicator.reset();
        }
    }
    if (mainBody) {
        auto drift = [this](engine::Node* sign, float height) {
            if (!sign)
                return;
            const engine::Vec2 target{getPositionX(), mainBody->GetPosition().y * 32.0f + height};
            // Closes 40 percent of the gap each frame, so a sign 10 pixels behind is 6 and then
            // 3.6 behind and trails the player softly.
            sign->setPosition(sign->getPosition() + (target - sign->getPosition()) * 0.4f);
        };
        drift(coinIndicator.get(), 70.0f);
        drift(pickUpIndicator.get(), 110.0f);
        drift(weaponChangeIndicator.get(), 110.0f);
    }

    // An angle of -1 means no aim and must pass through unmirrored, or 180 - (-1) = 181 would
    // count as a real direction. The auto-aim replaces the manual angle, and a stun or a running
    // reload delay then overrides both and lowers the gun.
    float a = input ? input->getGunAngle() : -1.0f;
    if (tuning->leftMirror && !facingRight && a != -1.0f)
        a = 180.0f - a;
    if (autoAimApplies())
        a = autoAimAngle;
    if (isStunned || (weapon && weapon->reloadDelayRatio() > 0.0f)) {
        a = -1.0f;
        weaponAimed = false;
    }
    previousAimAngle = aimAngle;
    aimAngle = a;

    if (GameState::sharedState()->matchesFrameNumber(2) && mainBody) {
        const float vx = std::fabs(mainBody->GetLinearVelocity().x);
        // The order sets the priority: stun, then aiming, then face 10, which the walking faces
        // may not replace. Face 1 needs more than 2 m/s while walking, or more than 5 m/s without
        // input.
        if (isStunned)
            changeDefaultFace(static_cast<FaceTypes>(11));
        else if (weaponAimed && !isUnarmed)
            changeDefaultFace(static_cast<FaceTypes>(4));
        else if (static_cast<int>(defaultFace) != 10)
            changeDefaultFace(static_cast<FaceTypes>(vx > 2.0f && (isMoving || vx > 5.0f) ? 1 : 0));
    }

    const int id = currentWeaponId;
    // The plain harpoon gun charges only while it has a harpoon to shoot.
    const bool loaded = weapon && weapon->currentAmmo && *weapon->currentAmmo > 0;
    const bool canCharge = (chargesWithHarpoon(id) && (id != EquipmentIdPlainHarpoon || loaded)) || chargesWithSound(id);
    // A gun tuned to charge in no time is always fully charged.
    chargeRatio = fullChargeFrames > 0.0f
                      ? std::clamp(1.0f - std::cos(chargeFrames / fullChargeFrames * kPi / 2.0f), 0.0f, 1.0f)
                      : 1.0f;
    if (teslaChargeSoundCooldown > 0.0f)
        teslaChargeSoundCooldown -= r;
    const bool canShoot = weapon && weapon->canShootOrReload();
    const bool charging = input && input->isChargingWeapon();
    if (canCharge && canShoot && (charging || (autoAimApplies() && tuning->autoCharge))) {
        if (id == EquipmentIdTeslaGun && chargeFrames > 8.0f && chargeFrames < 12.0f && teslaChargeSoundCooldown <= 0.0f) {
            stopPossibleChargeSound();
            chargeSound = SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("wpn_tesla_reload_1.aifc", 1.0f);
            teslaChargeSoundCooldown = 60.0f;
        }
        chargeFrames += r;
        if (chargeFrames >= fullChargeFrames) {
            chargeFrames = fullChargeFrames;
            if (chargeSound)
                chargeSound->stop();
            chargeSound.reset();
        }
    } else {
        if (chargeSound)
            chargeSound->stop();
        chargeSound.reset();
        // Released charge drains twice as fast as it builds: 30 frames' worth is gone after 15 at
        // r = 1.
        chargeFrames = std::max(chargeFrames - 2.0f * r, 0.0f);
    }
    // With charging switched off, guns that could charge shoot at a fixed half strength.
    if (!tuning->weaponCharging) {
        chargeRatio = 0.5f;
        chargeFrames = fullChargeFrames;
    }
    // Has to follow the block above, so that a gun that cannot charge ends with 0 even when the
    // fixed ratio is in force.
    if (!canCharge)
        chargeRatio = 0.0f;

    updateCrosshair(a, canCharge);
    updateThrowArc(a, canCharge);

    if (damageFlashFrames > 0) {
        --damageFlashFrames;
        // The tint is taken back at count 1, so the last frame of the flash is already shown in
        // plain colours.
        if (damageFlashFrames == 1)
            changeColorForPlayer(engine::Color3B::white());
    }
    if (weakShotFlashFrames > 0) {
        --weakShotFlashFrames;
        if (weakShotFlashFrames == 0)
            weakShot = false;
    }
    if (healthBar && mainBody) {
        const engine::Vec2 target{getPositionX(), mainBody->GetPosition().y * 32.0f + kHealthBarHeight};
        healthBar->setPosition(healthBar->getPosition() + (target - healthBar->getPosition()) * 0.3f);
        // The bar is both removed and released here, so the outer test skips this block until a
        // new bar is set.
        if (isHarpooned || hasFrozenLook || isDead) {
            healthBar->removeHealthBar();
            healthBar.reset();
        }
    }
    if (poisonGuard) {
        poisonGuardSeconds -= dt;
        if (poisonGuardSeconds < 0.0f)
            poisonGuard = false;
    }
    // Comes last so that it also cancels the speed given above, such as the lift of a stunned
    // player.
    if (isStationaryLevel)
        setSpeed(b2Vec2(0.0f, 0.0f));
}

// Takes the aim already resolved by playerTick, with -1 for none. crosshairAngle is in radians and
// outside one-touch mode is measured as if facing right; updateThrowArc mirrors it for a player
// facing left.
void Player::updateCrosshair(float a, bool canCharge)
{
    if (!crosshair || !mainBody || !weapon)
        return;
    const float r = frameRatio();
    const auto input = getControls();
    const auto tuning = DebugVariables::sharedVariables();
    const bool oneTouch = inOneTouchMode(input);
    const float distance = isStationaryLevel ? 280.0f : 200.0f;
    const float height = chargesWithSound(currentWeaponId) ? 12.0f : 6.0f;
    if (!oneTouch) {
        if (input && input->gunAngleFollow) {
            crosshair->setRotation(weapon->getRotation());
            crosshairAngle = -weapon->getRotation() * Box2dHelper::kRadiansPerDegree;
        } else {
            crosshairAngle = shootingAngle() * Box2dHelper::kRadiansPerDegree;
        }
    }
    const auto placeAlongTheAim = [&] {
        const float y = height + mainBody->GetPosition().y * 32.0f + (upperBodyNode ? upperBodyNode->getPositionY() : 0.0f);
        const float dx = distance * std::cos(crosshairAngle);
        // The sideways distance is mirrored by facing. At angle 0 and a distance of 200, the
        // crosshair stands 200 pixels in front of the player on either side.
        crosshair->setPosition(facingRight ? getPositionX() + dx : getPositionX() - dx,
                               y + distance * std::sin(crosshairAngle));
    };
    const auto placeOnTheTarget = [&] {
        // Half the target's height moves the crosshair from the target's position up to its
        // middle.
        crosshair->setPosition(closestTargetPosition + engine::Vec2{0.0f, closestTargetHeight * 0.5f});
    };
    const bool shootingDisabled = input && !input->shootingEnabled;
    const bool canShoot = weapon->canShootOrReload();
    if (a != -1.0f && weaponAimed && canShoot && !shootingDisabled) {
        crosshairFadeFrames = std::min(crosshairFadeFrames + r, 6.0f);
        if (oneTouch) {
            crosshairAngle = a * Box2dHelper::kRadiansPerDegree;
            touchAimFrames += r;
            placeOnTheTarget();
        } else if (autoAimApplies()) {
            placeOnTheTarget();
        } else {
            placeAlongTheAim();
        }
        // Outside one-touch mode only guns that can charge bring up the crosshair; for the others
        // its position is still updated.
        if (oneTouch || canCharge)
            crosshair->showCrosshair();
    } else {
        touchAimFrames = 0.0f;
        // A gun that could charge but may not shoot now keeps a faint crosshair.
        if (!oneTouch && canCharge && canShoot && shootingDisabled)
            crosshair->showCrosshairGhost();
        else
            crosshair->hideCrosshair(true);
        if (!oneTouch)
            placeAlongTheAim();
        crosshairFadeFrames = std::max(crosshairFadeFrames - r, 0.0f);
    }
    if (canCharge || currentWeaponId == EquipmentIdMysteriousTranquilizerGun) {
        crosshair->setVisible(!tuning->hideCrosshair);
        // With charging switched off the crosshair shows a full ratio, although such a gun's
        // chargeRatio is held at 0.5.
        crosshair->updateRatio(tuning->weaponCharging ? chargeRatio : 1.0f);
    }
}

// Turns the tuned seconds into frames at 60 a second: 1.25 gives 75.
float Player::harpoonFullChargeFrames()
{
    // A tuned time below zero charges in no time, as zero does, so the charge never counts below zero.
    return std::max(0.0f, std::round(60.0f * DebugVariables::sharedVariables()->harpoonReload));
}

bool Player::inOneTouchMode(const std::shared_ptr<Controls>& input) const
{
    return input && input->isOneTouchMode();
}

// The gun must support it, the setting must be on and the level must have a target. The tick, the
// crosshair and the shot share this test, so they agree on whose aim counts.
bool Player::autoAimApplies() const
{
    return weapon && weapon->hasAutoaim && DebugVariables::sharedVariables()->aimAssist && autoAimAngle != -1.0f;
}

void Player::readOneTouchInput(const std::shared_ptr<Controls>& input)
{
    // Both flags are cleared before anything can return, so a tap or a finger from an earlier step
    // is not acted on again.
    tapShotRequested = false;
    hasMovingTouch = false;
    if (!mainBody)
        return;
    if (const auto tap = input->lastTouchPosition()) {
        const engine::Vec2 at = convertToGameSpace(tap->currentPoint);
        // A tap fires only within 100 pixels of the closest target, with a gun that may shoot, and
        // after the aim has been held for the weapon's threshold of frames.
        if (at.distance(closestTargetPosition) <= 100.0f && weapon && weapon->canShootOrReload() &&
            touchAimFrames >= static_cast<float>(weapon->triggerThresholdFrames)) {
            tapShotRequested = true;
            tapShotBlockFrames = 10.0f;
        }
    }
    if (const auto moving = input->latestTouchPointForMovingPlayer()) {
        const engine::Vec2 body = Box2dHelper::toPixels(mainBody->GetPosition());
        const engine::Vec2 at = convertToGameSpace(moving->currentPoint);
        hasMovingTouch = true;
        // Offsets from the body in whole pixels. They keep their last values once the finger is
        // gone; hasMovingTouch tells whether they are current.
        touchDx = std::round(at.x - body.x);
        touchDy = std::round(at.y - body.y);
    }
}

void Player::steerOneTouchWalk(const std::shared_ptr<Controls>& input, float r)
{
    // A finger above the player jumps, and keeps the rocket burning while it stays about level.
    input->touchJumpRequested = hasMovingTouch && (touchDy > 50.0f || (isRocketBurning && touchDy > -5.0f));
    // A finger within 50 pixels to either side gives no walking direction, so one held above the
    // player can jump without walking.
    if (hasMovingTouch && std::fabs(touchDx) > 50.0f) {
        float direction = 1.0f;
        if (touchDx < 0.0f) {
            direction = -1.0f;
            if (touchMoveDirection >= 0.5f) {
                touchMoveDirection = -1.0f;
                touchHoldFrames = 0.0f;
            } else {
                touchHoldFrames += r;
            }
        } else {
            touchHoldFrames = touchMoveDirection > 0.5f ? touchHoldFrames + 1.0f : 0.0f;
            touchMoveDirection = 1.0f;
        }
        // A long hold keeps walking a little after the finger lifts.
        if (touchHoldFrames > 80.0f)
            touchMoveHoldFrames = 20.0f;
        input->updateMovingDirections(direction);
        return;
    }
    touchHoldFrames = 0.0f;
    if (touchMoveHoldFrames > 0.0f) {
        input->updateMovingDirections(touchMoveDirection);
        touchMoveHoldFrames -= r;
    } else {
        input->updateMovingDirections(0.0f);
    }
}

bool Player::oneTouchStuck()
{
    // Lets a held touch jump by itself where there is ground ahead. It needs a direction held for
    // more than 25 frames, and then answers true unless the speed towards that side has grown by
    // more than 5 m/s over the last two saved steps.
    if (std::fabs(touchMoveDirection) <= 0.5f || touchHoldFrames <= 25.0f || !isGroundFrontOfActor())
        return false;
    const engine::Vec2 change = averageSpeedWithFrameCount(3);
    return touchMoveDirection > 0.0f ? change.x <= 5.0f : change.x >= -5.0f;
}

void Player::calculateWeaponAngleForShooting()
{
    // An auto-aimed gun already holds the level's aim.
    if (autoAimApplies())
        return;
    const auto input = getControls();
    // The angle is read from the controls again at the moment of the shot instead of using the
    // stored one. The value -1 is not mirrored, so it still lowers the gun.
    float a = input ? input->getGunAngle() : -1.0f;
    if (!facingRight && a != -1.0f)
        a = 180.0f - a;
    gunAngleAndPositionWithAimingAngle(a);
}

void Player::gunShot()
{
    // The controls count strong and weak harpoon shots for their hints and tutorials.
    if (Bullet::isHarpoon(currentWeaponId))
        if (const auto input = getControls()) {
            // Judged before the base's shot runs, while the charge is untouched. Ratios from 0.15
            // to 0.75 are reported as neither strong nor weak.
            if (chargeRatio > 0.75f)
                input->powerShotWithHarpoon();
            else if (chargeRatio < 0.15f)
                input->weakShotWithHarpoon();
        }
    HumanoidWithGuns::gunShot();
    if (currentWeaponId == EquipmentIdTeslaGun) {
        // Cleared after the base's shot, so that call still finds the charge it is fired with.
        chargeRatio = 0.0f;
        stopPossibleChargeSound();
    }
}

void Player::stopPossibleChargeSound()
{
    if (chargeSound)
        chargeSound->stop();
    chargeSound.reset();
    // Empties the charge as well as ending the sound, so calling this costs the player any charge
    // built up.
    chargeFrames = 0.0f;
}

void Player::addJetPack()
{
    if (hasJetpack)
        return;
    // updatePlayerBeforeSolve runs updateJetpack only while this is set; the sprite merely follows
    // it.
    hasJetpack = true;
    if (jetpackSprite)
        jetpackSprite->setVisible(true);
}

void Player::removeJetPack()
{
    if (!hasJetpack)
        return;
    hasJetpack = false;
    if (jetpackSprite)
        jetpackSprite->setVisible(false);
}

void Player::addLaserSight()
{
    // Recorded on the player too, so the state is known even while there is no weapon to carry it.
    hasLaserSight = true;
    if (weapon)
        weapon->hasLaserSight = true;
}

void Player::removeLaserSight()
{
    hasLaserSight = false;
    if (weapon)
        weapon->hasLaserSight = false;
}

void Player::saveCurrentPlayerSpeed()
{
    if (!mainBody)
        return;
    const b2Vec2 v = mainBody->GetLinearVelocity();
    // The newest entry goes to the end, and a fifteenth pushes out the oldest.
    // averageSpeedWithFrameCount relies on this order.
    speedHistory.push_back({v.x, v.y});
    if (speedHistory.size() > kSpeedHistoryLength)
        speedHistory.erase(speedHistory.begin());
}

// For two frames or more the result is a change of velocity, not a mean: saved x speeds of 2 and 5
// with a present 9 give (9 - 5) + (5 - 2) = 7 for three frames. Fewer than two frames return the
// present velocity itself, and an empty history gives zero.
engine::Vec2 Player::averageSpeedWithFrameCount(int frames)
{
    const b2Vec2 v = mainBody ? mainBody->GetLinearVelocity() : b2Vec2(0.0f, 0.0f);
    engine::Vec2 current{v.x, v.y};
    if (frames < 2)
        return current;
    const std::size_t k = std::min(static_cast<std::size_t>(frames - 1), speedHistory.size());
    // The velocity change over the last k frames.
    engine::Vec2 sum;
    engine::Vec2 later = current;
    for (std::size_t i = 0; i < k; ++i) {
        const engine::Vec2& earlier = speedHistory[speedHistory.size() - 1 - i];
        sum = sum + (later - earlier);
        later = earlier;
    }
    return sum;
}

void Player::updateThrowArc(float a, bool canCharge)
{
    // The preview is for aimed guns that show a throw and do not charge. In every other case it is
    // hidden, so no old arc stays on screen.
    if (!weapon || !mainBody || !weapon->showsThrowPreview || a == -1.0f || !weaponAimed || canCharge) {
        hideThrowGraphics();
        return;
    }
    // The crosshair angle is measured as if facing right, so facing left it is mirrored: 30
    // degrees become 150. The auto-aim's angle replaces it unmirrored.
    float angle = facingRight ? crosshairAngle : kPi - crosshairAngle;
    if (weapon->hasAutoaim && autoAimAngle != -1.0f)
        angle = autoAimAngle * Box2dHelper::kRadiansPerDegree;
    const engine::Vec2 speed = engine::Vec2{std::cos(angle), std::sin(angle)} * weapon->previewLaunchSpeed;
    drawThrowGraphicsWithThrowSpeed(speed, barrelPositionForShot() + Box2dHelper::toPixels(mainBody->GetPosition()),
                                    false);
}

// Walks the flight dot by dot, with v as the distance from one dot to the next. Dots are placed
// relative to the marker at the start, while the rays need the start added. The first dot fades in
// and the last fades out with the phase, which hides the jump when the phase starts over.
void Player::drawThrowGraphicsWithThrowSpeed(const engine::Vec2& speed, const engine::Vec2& start, bool)
{
    if (!weapon || !FrontGraphicsHolder::hasSharedHolder())
        return;
    auto front = FrontGraphicsHolder::sharedHolder();
    const auto& marker = front->throwIndicatorContainer;
    const auto& dots = front->throwIndicatorDots;
    if (!marker || dots.empty())
        return;
    marker->setVisible(true);
    marker->setPosition(start);
    const bool red = weapon->previewSmallDots;
    const float h = red ? 1.0f : 0.5f;
    const float t = throwArcPhase;
    const float lift = weapon->previewYOffset;
    const float g = weapon->previewGravity;
    const float sx = weapon->previewDampingX;
    const float sy = weapon->previewDampingY;
    auto opacity = [](float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)); };
    for (const auto& dot : dots) {
        dot->setVisible(true);
        dot->setColor(red ? engine::Color3B{255, 0, 0} : engine::Color3B::white());
        dot->setScale(red ? 0.5f : 1.0f);
    }
    engine::Vec2 v = speed * weapon->previewSpeedScale;
    dots[0]->setPosition(v * t + engine::Vec2{0.0f, lift});
    dots[0]->setOpacity(opacity(h * t * 255.0f));
    auto hides = [&dots](std::size_t from) {
        for (std::size_t i = from; i < dots.size(); ++i)
            dots[i]->setVisible(false);
    };
    // A zero vector means the ray met nothing. If the first stretch is already blocked, no dot is
    // shown.
    if (sendThrowRaycastFromPosition(start, start + v) != engine::Vec2()) {
        dots[0]->setOpacity(0);
        hides(1);
        return;
    }
    engine::Vec2 travelled;
    for (std::size_t i = 1; i < dots.size(); ++i) {
        travelled = travelled + v;
        // With v = (100, 50), no damping, gravity 10, no lift and a phase of 0.5, dot 1 stands at
        // (150, 70). At phase 1 it would reach the place where dot 2 begins.
        dots[i]->setPosition(travelled + engine::Vec2{sx * v.x * t, sy * v.y * t - g * t + lift});
        v.x *= sx;
        v.y *= sy;
        const engine::Vec2 from = start + travelled;
        // The ray covers the whole stretch to the next dot with the same damping and gravity as
        // the position above. On a hit the remaining dots go, and the one before fades out at the
        // obstacle.
        if (sendThrowRaycastFromPosition(from, from + engine::Vec2{v.x, v.y - g}) != engine::Vec2()) {
            hides(i);
            if (i >= 2)
                dots[i - 1]->setOpacity(opacity(h * (1.0f - t) * 255.0f));
            return;
        }
        v.y -= g;
        dots[i]->setOpacity(opacity(h * 255.0f));
    }
    dots.back()->setOpacity(opacity(h * (1.0f - t) * 255.0f));
}

void Player::hideThrowGraphics()
{
    if (!FrontGraphicsHolder::hasSharedHolder())
        return;
    if (const auto& marker = FrontGraphicsHolder::sharedHolder()->throwIndicatorContainer)
        marker->setVisible(false);
}

engine::Vec2 Player::sendThrowRaycastFromPosition(const engine::Vec2& from, const engine::Vec2& to)
{
    // Box2D does not accept a ray of zero length, so equal ends count as no hit.
    if (!world || from == to)
        return {};
    RayCastCallbackForThrowing callback;
    world->RayCast(&callback, Box2dHelper::toMeters(from), Box2dHelper::toMeters(to));
    // A hit at the very start of the ray is ignored, so a throw that begins against a surface is
    // not taken as blocked.
    if (!callback.fixture || callback.fraction < 0.0001f)
        return {};
    const engine::Vec2 hit = Box2dHelper::toPixels(callback.point);
    // Zero is reserved for no hit, so a hit exactly at the origin is reported as the ray's end.
    return hit == engine::Vec2() ? to : hit;
}

void Player::changeDefaultFace(FaceTypes face)
{
    if (face == defaultFace)
        return;
    int slot = -1;
    switch (static_cast<int>(face)) {
    case 0: slot = 0; break;
    case 1: slot = 1; break;
    case 4: slot = 2; break;
    case 10: slot = 6; break;
    case 11: slot = 8; break;
    default: break;
    }
    // The new default is stored even for a face without a sprite of its own, in which case the
    // shown sprite stays.
    defaultFace = face;
    if (slot < 0)
        return;
    auto next = faceSprites[static_cast<std::size_t>(slot)];
    // While a made face is showing, only the default is exchanged; finishedMakingFace brings the
    // new one into view later.
    if (!isMakingFace) {
        if (defaultFaceSprite && defaultFaceSprite != next)
            defaultFaceSprite->setVisible(false);
        if (next)
            next->setVisible(true);
    }
    defaultFaceSprite = next;
}

void Player::makeFace(FaceTypes face)
{
    const int made = static_cast<int>(madeFace);
    // Repeating the running face does not restart its timer, and face 11, whether made or default,
    // cannot be interrupted by another.
    if (face == madeFace || made == 11 || static_cast<int>(defaultFace) == 11)
        return;
    madeFace = face;
    if (headNode)
        headNode->stopActionByTag(kFaceActionTag);
    isMakingFace = true;
    for (const auto& sprite : faceSprites)
        if (sprite)
            sprite->setVisible(false);
    std::shared_ptr<engine::Sprite> shown;
    float seconds = 1.0f;
    // Only the faces with two looks draw; a shot's or a stun's face leaves the hunt's draws alone.
    const auto heads = [] { return lrand48() % 2 == 0; };
    switch (static_cast<int>(face)) {
    case 4: shown = faceSprites[2]; seconds = 0.15f; break;
    case 6: shown = faceSprites[heads() ? 3 : 4]; seconds = 2.5f; break;
    case 7: shown = faceSprites[heads() ? 5 : 7]; seconds = 1.5f; break;
    case 11: shown = faceSprites[8]; seconds = 0.15f; break;
    default: break;
    }
    if (shown)
        shown->setVisible(true);
    if (!headNode)
        return;
    // The callback holds the sprite by shared pointer but the player by bare this, so the action
    // must not outlive the player.
    auto* done = engine::Sequence::create(engine::DelayTime::create(seconds),
                                          engine::CallFunc::create([this, shown] { finishedMakingFace(shown); }));
    done->setTag(kFaceActionTag);
    headNode->runAction(done);
}

void Player::finishedMakingFace(const std::shared_ptr<engine::Sprite>& face)
{
    if (face)
        face->setVisible(false);
    // Back to -1, for no made face, so that the same face can be made again.
    madeFace = static_cast<FaceTypes>(-1);
    isMakingFace = false;
    if (defaultFaceSprite)
        defaultFaceSprite->setVisible(true);
}

// White is the untinted state; playerTick passes it to end the damage flash. Parts that are null
// are skipped.
void Player::changeColorForPlayer(const engine::Color3B& colour)
{
    setColor(colour);
    for (const auto& part : {torsoSprite, thighSprites[0], thighSprites[1], shinSprites[0], shinSprites[1],
                             upperArmSprites[0], upperArmSprites[1], lowerArmSprites[0], upperBodyNode})
        if (part)
            part->setColor(colour);
}
