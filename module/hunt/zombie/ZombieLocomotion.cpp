// Step 23 of the regular frame: arrival at the target, the walking drive, melee, walking and running speeds,
// the stuck checks and jumps, curves and glides, and the push on the body.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameState.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;
using zombie_setup::uniform;

using zombie_setup::kPi;
using zombie_setup::kSharkKind;

/// The user data of the container switch, kept until the next one.
Actor::ActorData& containerSwitchData()
{
    // One object serves all zombies. Being static, it outlives the call that dispatches it, but
    // the next container switch overwrites its contents.
    static Actor::ActorData data;
    return data;
}


/// A mysterious zombie keeps its distance to the player for a while, then draws a new distance and pace.
void updateKeepDistance(Zombie& z, float distance, float dt)
{
    // The first time the zombie comes within 20 of its distance, the timer becomes a short pause
    // of 0.2 to 0.7 seconds; the flag keeps it from being redrawn every frame. If the distance is
    // never reached, the earlier 2 to 4 seconds simply run out.
    if (!z.keepDistanceReached && std::fabs(z.keepDistance - distance) < 20.0f) {
        z.keepDistanceTimer = 0.2f + 0.5f * uniform();
        z.keepDistanceReached = true;
    }
    z.keepDistanceTimer -= dt;
    if (z.keepDistanceTimer > 0.0f)
        return;
    z.keepDistanceReached = false;
    z.keepDistanceTimer = 2.0f + 2.0f * uniform();
    const int kind = z.info ? static_cast<int>(z.info->zombieId) : 0;
    if (kind == 35) {
        // In 40 percent of draws the distance moves to the other band: from 550 it goes to 600 to
        // 700, from 650 back to 500 to 600. Otherwise it lands anywhere from 500 to 750. The other
        // kinds work alike with their own bands, except a grounded 34.
        z.keepDistance = uniform() < 0.4f ? (z.keepDistance < 600.0f ? 600.0f : 500.0f) + 100.0f * uniform()
                                        : 500.0f + 250.0f * uniform();
        z.speedRatioBeyondKeepDistance = 0.5f + 0.2f * uniform();
        // Above 1 within the distance and below 1 beyond it, so the zombie hurries when the player
        // is close and dawdles when far.
        z.speedRatioWithinKeepDistance = 1.1f + 0.1f * uniform();
    } else if (kind == 34 && z.flyAnimationOn) {
        z.keepDistance = uniform() < 0.4f ? (z.keepDistance < 550.0f ? 600.0f : 400.0f) + 100.0f * uniform()
                                        : 450.0f + 150.0f * uniform();
        z.speedRatioBeyondKeepDistance = 0.5f + 0.2f * uniform();
        z.speedRatioWithinKeepDistance = 1.2f + 0.3f * uniform();
    } else if (kind == 34) {
        // On the ground this kind stays in one narrow band, whatever distance it kept before.
        z.keepDistance = 750.0f + 50.0f * uniform();
        z.speedRatioBeyondKeepDistance = 0.9f + 0.1f * uniform();
        z.speedRatioWithinKeepDistance = 1.4f + 0.1f * uniform();
    } else {
        z.keepDistance = uniform() < 0.4f ? (z.keepDistance < 700.0f ? 750.0f : 550.0f) + 100.0f * uniform()
                                        : 550.0f + 300.0f * uniform();
        z.speedRatioBeyondKeepDistance = 0.5f + 0.2f * uniform();
        z.speedRatioWithinKeepDistance = 1.2f;
    }
}

} // namespace

void Zombie::sinkIntoEscapeSpawnPoint()
{
    // The sinking has to start from 0: updateGroundHidePose gives up the bait only when the ratio
    // crosses its threshold from below, so a ratio left above it would leave the bait carried.
    groundPoseRatio = 0.0f;
    if (noticeMark) {
        // Running actions are stopped first, or an earlier scaling could fight the shrink.
        noticeMark->stopAllActions();
        noticeMark->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f), engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 0.0f))));
    }
    // The same underground filters as in spawnFromGroundAtSpawnPoint.
    setBodyFilters(0x0010, 0x6040, 0x0010, 0x6040);
    inHidingPlace = crouchingInHidingPlace = true;
    noteState("hidden");
    // A zombie already in a masked container sends no second switch. The data is filled in before
    // dispatch because the event receives only a pointer to it.
    if (!isInMaskedContainer) {
        auto& data = containerSwitchData();
        data.actor = sharedSelf();
        data.value = 0.0f;
        QVUtils::dispatchCustomEvent(eventName("EVENT_SWITCH_CONTAINER"), &data);
    }
}

void Zombie::countFramesWithoutProgress(GroundAhead& groundAhead)
{
    const float x = getPositionX();
    // The start mark moves only after more than 5 units in the facing direction, so slow steps add
    // up. At 2 units a frame two frames are counted, and the third, at 6, clears them.
    if ((facingRight && x - directionStartX > 5.0f) || (!facingRight && x - directionStartX < -5.0f)) {
        framesWithoutProgress = 0.0f;
        // A drugged zombie with nothing ahead and one in a melee are expected to stand, so they do
        // not count as stuck. The start mark stays where it was.
        directionStartX = x;
    } else if ((tranquilizerDartCount > 0 && !groundAhead()) || isMeleeAttacking) {
        framesWithoutProgress = 0.0f;
    } else {
        // Adds the frame ratio, not 1, so the limit means the same time at any frame rate.
        framesWithoutProgress += frameRatio();
    }
}

bool Zombie::replanWhenFleeStuck(bool targetAhead, GroundAhead& groundAhead)
{
    const float x = getPositionX();
    // Asks for 30 units of progress, far more than the short count, so it catches a zombie that
    // jiggles in place. The excused cases also move the mark, so measuring starts afresh after
    // them.
    if ((facingRight && x - progressCheckX > 30.0f) || (!facingRight && x - progressCheckX < -30.0f) ||
        (tranquilizerDartCount > 0 && !groundAhead()) || isMeleeAttacking || attackActionChosen) {
        fleeStuckFrames = 0.0f;
        progressCheckX = x;
    } else if (mood == 2) {
        // Counted in time: a whole-frame count would take twice as long at 30 frames per second. At least
        // 101 keeps the 60-fps give-up at the 101st frame, as a whole-frame count over 100 had it.
        fleeStuckFrames += frameRatio();
    }
    // A full count is kept while the target is not ahead or nothing blocks the way, so the new
    // plan comes as soon as both hold. The return value tells the caller to restart its own short
    // count.
    if (fleeStuckFrames < 101.0f || !targetAhead || !groundAhead())
        return false;
    hidingStarted = !hidingStarted;
    findGoodHidingPlaceAndSetItAsMovingTarget(true);
    fleeStuckFrames = 0.0f;
    progressCheckX = x;
    return true;
}

// Starts a jump, using a fixed speed of 15 for cliffs. That value is in place only while the calls
// below run; the saved speed is put back at the end, so an early return added in between would
// leave it changed.
void Zombie::startStuckJump(bool cliffJump, bool roofJump, bool animateOnlyFromGround)
{
    jumpRequested = true;
    jumpForceApplied = false;
    const float saved = jumpSpeed;
    if (cliffJump)
        jumpSpeed = 15.0f;
    const bool grounded = mayJumpWithoutGround || isGroundUnderLegs();
    // The evade request is used up only with ground underfoot. In the air it stays set, and a
    // later stuck check tries again.
    if (grounded) {
        if (roofJump) {
            checkSuitableLandingArea();
            resetTresholdToJumpFromRoof();
        }
        evadeJumpRequested = false;
    }
    if (grounded || !animateOnlyFromGround) {
        if (canFly)
            startJetpack();
        showJumpingAnimation();
    }
    jumpSpeed = saved;
}

// Moves the body by whichever path applies: swallowed, flying or swimming, then gliding. Returns
// true only when the swallow is complete, and the caller then ends its step at once.
bool Zombie::followPathOrGlide(float dt, bool curvesAndFish)
{
    const float r = frameRatio();
    if (eatenByBottomFish && curvesAndFish) {
        // A swallow takes a third of a second: at 60 frames per second progress grows by 0.05 a
        // frame. The mount lets go of its rider halfway.
        bottomFishEatProgress += 3.0f * dt;
        if (bottomFishEatProgress >= 0.5f && animalMount)
            animalMount->rider.reset();
        if (bottomFishEatProgress >= 1.0f) {
            touchedEscapeArea();
            return true;
        }
        const float t = bottomFishEatProgress;
        const Vec2 a = bottomFishEatStart;
        const Vec2 b = bottomFishEatTarget;
        // The control values make x rush ahead while y lags. Halfway through, a cubic curve has
        // covered 0.875 of the horizontal distance but only 0.125 of the vertical one, so the
        // zombie is drawn across before it goes in.
        teleportToPosition({VorbelMathUtil::bezierValAt(a.x, b.x, b.x, b.x, t), VorbelMathUtil::bezierValAt(a.y, a.y, a.y, b.y, t)});
    } else if ((isFlying || isSwimming) && curvesAndFish) {
        followCurve(dt);
    } else if (isGliding && mainBody) {
        glideClock += r;
        if (glideClock >= 50.0f && !glideEnded)
            clidingAnimationEnded();
        // Capped at 60 so that the factor below ends at 0 and never turns negative.
        glideClock = std::min(glideClock, 60.0f);
        const float vy = mainBody->GetLinearVelocity().y;
        // Offsets a share of the falling speed that fades with the clock. At 15 the share is 0.75,
        // so a fall of 8 is met with 6 upward; at 60 nothing is held back.
        if (vy < 0.0f)
            addSpeed(b2Vec2(0.0f, -vy * (1.0f - glideClock / 60.0f)));
    }
    return false;
}

// F scales the run speed, B is the distance within which the zombie speeds up, and K is the extra
// share at distance 0. Call it once per frame: it also updates flightTilt and, while gliding,
// lowers runSpeed itself.
float Zombie::runningSpeedTowardsPlayer(float distance)
{
    const int difficulty = info ? static_cast<int>(info->difficulty) : 1;
    const int kind = info ? static_cast<int>(info->zombieId) : 0;
    float F = 0.4f, B = 200.0f, K = 0.6f;
    switch (difficulty) {
    case 2: F = 0.8f; B = 250; K = 0.6f; break;
    case 3: F = 0.85f; B = 250; K = 0.7f; break;
    case 4: F = 1.0f; B = 300; K = 0.5f; break;
    case 5: F = 1.0f; B = 350; K = 1.2f; break;
    case 6: F = 1.0f; B = 400; K = 1.4f; break;
    default: break;
    }
    // These kinds replace all three values, whatever their difficulty.
    if (kind == 21) { F = 0.95f; B = 400; K = 1.5f; }
    else if (kind == 22 || kind == 23) { F = 0.9f; B = 400; K = 1.3f; }
    else if (kind == 24) { F = 1.05f; B = 400; K = 1.5f; }
    else if (kind == 25) {
        if (hasArmor) { F = 0.85f; B = 400; K = 1.0f; }
        else { F = 1.05f; B = 400; K = 1.5f; }
    } else if (kind == 29) {
        // Only F depends on the armor here, rising as armor is lost; above 16 points the
        // difficulty's value stands.
        if (armorPoints < 9) F = 1.5f;
        else if (armorPoints <= 16) F = 1.25f;
    }
    flightTilt = 10.0f * jetThrust + tiltOffset;
    // Flight overrides the values of both difficulty and kind, with a spread from the zombie's own
    // phase.
    if (isFlying && !christmasFrame) {
        K = 0.75f + 0.1f * randomPhase;
        F = 0.9f + 0.1f * randomPhase;
        B = 250.0f;
    } else if (isGliding) {
        // Loses 5 percent per 60-fps frame; the power keeps that rate the same at other frame
        // rates.
        runSpeed *= std::pow(0.95f, frameRatio());
    }
    float speed = (1.0f + jetThrust) * F * runSpeed;
    // The boost falls evenly to nothing at B. With difficulty 4 and a distance of 150, it is 1 +
    // 0.5 - 0.25, or 1.25 times the speed.
    if (distance < B)
        speed *= 1.0f + K - K * distance / B;
    // The far slow-down.
    float T = 0.0f, Q = 0.0f, W = 150.0f;
    bool slows = true;
    switch (difficulty) {
    case 3: T = 550; Q = 0.35f; break;
    case 4: T = 550; Q = 0.4f; break;
    case 5: case 6: T = 600; Q = 0.6f; break;
    default: slows = false; break;
    }
    // These kinds switch the slow-down on themselves, since a difficulty of 1 or 2 would have left
    // it off.
    if (kind == 21) { T = isInWater ? 550.0f : 350.0f; Q = 0.35f; W = 200; slows = true; }
    else if (kind == 22 || kind == 23) { T = isInWater ? 500.0f : 400.0f; Q = 0.35f; W = 200; slows = true; }
    else if (kind == 24) { T = isInWater ? 550.0f : 400.0f; Q = 0.35f; W = 200; slows = true; }
    else if (kind == 25) { T = isInWater ? 500.0f : 400.0f; Q = isInWater ? 0.6f : 0.35f; W = 150; slows = true; }
    if (slows) {
        if ((isFlying || isGliding) && !christmasFrame)
            Q *= 0.5f;
        if (distance > T) {
            // Grows from 0 at T to 1 at T + W. With difficulty 5 at distance 675, s is 0.5 and the
            // speed drops to 0.7 of its value.
            float s = std::clamp((distance - T) / W, 0.0f, 1.0f);
            // While running away from the level, a zombie loses at most a quarter of Q, which is
            // 15 percent where Q is 0.6.
            if (s > 0.25f && runAwayFromLevel)
                s = 0.25f;
            speed *= 1.0f - Q * s;
        }
    }
    return speed;
}

// Returns true when a mount does the moving, and the caller then skips the zombie's own walk. A
// mount of kSharkKind does not count: its zombie still moves itself.
bool Zombie::rideMount()
{
    if (!animalMount || animalMount->kind == kSharkKind)
        return false;
    // During the rise the mount follows the zombie; afterwards the zombie is set onto the mount.
    // Its speed is cleared so that leftover momentum does not carry it off the seat.
    if (isSpawning && isRisingFromGround) {
        animalMount->spawningFromGroundWithZombiePosition(getPosition());
    } else {
        teleportToPosition(animalMount->riderPosition());
        resetSpeed();
        animalMount->notSpawningFromGroundAnymore();
    }
    return true;
}

void Zombie::standStill(float x)
{
    framesWithoutProgress = 0.0f;
    // Both marks follow the zombie while it stands, so a rest is not mistaken for being stuck once
    // it walks again.
    directionStartX = x;
    fleeStuckFrames = 0.0f;
    progressCheckX = x;
    // The ramp drains by a tenth per call instead of dropping to 0, so a brief stop does not cost
    // the whole start-up.
    moveRamp = std::max(0.0f, moveRamp - 0.1f);
    updateLegFrictionWithRatio(0.0f);
    isRunning = false;
}

// Runs on every frame spent within the target's radius, not just the first, so each case must bear
// repetition. r is the frame ratio used to run down the attack timer.
void Zombie::arriveAtMoveTarget(float x, float r, bool boss)
{
    switch (targetMode) {
    case 1:
        // The 25 fits the approach: the target lies 10 beside the bait and arrival is allowed
        // within 15 of it. With a bait at 300 and a target at 290, the zombie may stop just short
        // of 275 away on the left. If the bait is gone or out of reach, a new plan is made.
        if (baitOnGround && std::fabs(baitOnGround->getPositionX() - x) <= 25.0f &&
            std::fabs(baitOnGround->getPositionY() - getPositionY()) <= standingHeight + 20.0f) {
            if (stealsBait) {
                // The carriedBait test keeps a repeated arrival from taking the bait and laughing
                // again.
                if (!carriedBait && baitOnGround->canZombieTakeBait()) {
                    runningWithBait = true;
                    carriedBait = baitOnGround;
                    // Carried, the bait no longer collides and nobody else can eat or take it.
                    carriedBait->zombieRunningAwayWithBait();
                    // The bait thief boss (660) stays to feast where it took the bait.
                    if (!boss || !info || static_cast<int>(info->zombieId) != 660)
                        findGoodHidingPlaceAndSetItAsMovingTarget(false);
                    makeZombieLaughWithVolume(1.0f);
                }
            } else if (awareness == 0.0f) {
                // A zombie that does not steal settles here only while its awareness is exactly 0.
                // It turns to the bait itself unless a mount steers it.
                waitingAtBait = true;
                if (!animalMount || animalMount->kind == kSharkKind)
                    updateMovingDirectionToRight(baitOnGround->getPositionX() > x);
            }
        } else {
            decideWhatToDoNext();
        }
        break;
    case 2:
        sinkIntoEscapeSpawnPoint();
        break;
    case 3:
        if (boss && attackAction == 4) {
            // A boss skill's chase keeps its target until its time is up.
            attackActionTimer -= r;
            targetMode = 3;
        } else if (attackAction == 2) {
            // Wanders until within 200 of the enemy, which ends the timer. Otherwise the next
            // target is up to 100 to either side; a draw closer than the arrival radius simply
            // leads to another draw on the next call.
            attackActionTimer -= r;
            if (getPosition().distance(nearestEnemyPosition) < 200.0f) {
                attackActionTimer = 0.0f;
            } else {
                moveTarget = Vec2{x + 100.0f * (2.0f * uniform() - 1.0f), getPositionY()};
                targetMode = 3;
            }
        }
        break;
    case 4:
        noteState("hidden");
        break;
    default:
        decideWhatToDoNext();
        break;
    }
}

// Holds both hands near the middle of the body, 23 to 25 above the forearm, with a tremble of up
// to 3 to either side. The flag is there to keep the regular arm animation from replacing these
// targets in the same frame.
void Zombie::reachForCarriedBait()
{
    for (std::size_t i = 0; i < 2; ++i)
        if (armIKSystems[i] && lowerArmSprites[i])
            armIKSystems[i]->setTargetPoint(Vec2{3.0f * (2.0f * uniform() - 1.0f),
                                                 lowerArmSprites[i]->getPositionY() + 25.0f - 2.0f * uniform()});
    skipArmAnimationThisFrame = true;
}

void Zombie::requestEvadeJump()
{
    evadeJumpRequested = true;
    // With this feature the first evasive jump also sends the zombie to hide; hidingStarted keeps
    // later ones from choosing a place again.
    if (info && static_cast<int>(info->secondSpecialFeature) == 1 && !hidingStarted) {
        hidingStarted = true;
        findGoodHidingPlaceAndSetItAsMovingTarget(false);
    }
}

void Zombie::jumpOrRethinkWhenStuck(float x, bool cliffJump, bool roofJump, bool reason, bool animateOnlyFromGround)
{
    framesWithoutProgress = 0.0f;
    directionStartX = x;
    // Without a pressing reason, 70 percent jump and the rest make a new plan. If a jump is
    // already requested, only the count above is cleared.
    if (uniform() < 0.7f || reason || evadeJumpRequested) {
        if (!jumpRequested)
            startStuckJump(cliffJump, roofJump, animateOnlyFromGround);
    } else {
        decideWhatToDoNext();
    }
}

// Returns true for a dummy, a caught zombie and a finished swallow, and false in all other cases,
// also after standing or riding.
bool Zombie::moveTowardsTarget(float dt)
{
    const float r = frameRatio();
    const float x = getPositionX();
    if (isDummy) {
        wantsToMove = false;
        return true;
    }
    // wantsToMove is left as it is, so a freed zombie carries on with its plan.
    if (isCaughtOnNetOrTrap)
        return true;
    if (getPositionY() < -5.0f)
        wantsToMove = false;
    if (rideMount())
        return false;
    if (!wantsToMove) {
        standStill(x);
        return false;
    }
    // 23.1 The target.
    float radius = 35.0f;
    // Mode 0 has no case of its own on arrival, so the zombie just walks to its target and then
    // decides anew.
    if (DebugVariables::sharedVariables()->zombieNoReaction) {
        targetMode = 0;
    } else {
        if (targetMode == 4 && !laughing && std::fabs(x - moveTarget.x) < 500.0f)
            makeZombieLaughWithVolume(0.5f);
        // Follows a bait that has moved, but only past 100 units, so small shifts do not change
        // the target every frame. The new target is 10 short of the bait on the zombie's side.
        if (targetMode == 1 && baitOnGround && std::fabs(baitOnGround->getPositionX() - moveTarget.x) > 100.0f) {
            const Vec2 bait = baitOnGround->getPosition();
            moveTarget = Vec2{bait.x < x ? bait.x + 10.0f : bait.x - 10.0f, bait.y};
        }
        if (targetMode == 1)
            radius = 15.0f;
    }
    float direction = 0.0f;
    const float dxTarget = moveTarget.x - x;
    if (std::fabs(dxTarget) < radius) {
        // 23.2 Arrival.
        arriveAtMoveTarget(x, r, false);
    } else {
        // 23.3 The drive ramps up.
        const float speedFactor = DebugVariables::sharedVariables()->zombieSpeedFactor;
        const int kind = info ? static_cast<int>(info->zombieId) : 0;
        // Kinds under 6 start sluggishly until the ramp reaches 0.25. With a phase of 0.5 and a
        // factor of 1 they gain 0.02 per call, the others 0.07.
        if (!christmasFrame && kind < 6 && moveRamp < 0.25f)
            moveRamp += 0.02f * randomPhase2 + 0.01f * speedFactor;
        else
            moveRamp += 0.06f * randomPhase2 + 0.04f * speedFactor;
        // Multiplies the whole ramp on each call, so in this mood full drive comes within a few
        // frames.
        if (mood == 0)
            moveRamp *= 2.5f;
        moveRamp = std::min(moveRamp, 1.0f);
        // Christmas zombies make their noise when warlike, the others when they panic.
        if (mood == (christmasFrame ? 3 : 2) && GameState::sharedState()->matchesFrameNumber(10))
            makeNoiseWithHearingDistance(300.0f);
        // 23.4 Melee.
        const bool chases = info && info->isAggressive;
        // Template 116 keeps its chase action, so it strikes only when no action is chosen.
        const bool keepsAction = christmasFrame && static_cast<int>(actorTemplate) == 116;
        // A chosen attack action normally rules out a strike; aggressive zombies may strike all
        // the same.
        if ((!attackActionChosen || (chases && !keepsAction)) && !isMeleeAttacking) {
            const auto enemy = getNearestEnemyActor();
            if (enemy && !enemy->isStunned) {
                const Vec2 d = nearestEnemyPosition - getPosition();
                // Reach is 45 units on the facing side only, so an enemy behind or at exactly the
                // same x is not struck.
                const bool inReach = facingRight ? d.x > 0.0f && d.x <= 45.0f : d.x > -45.0f && d.x < 0.0f;
                if (inReach && std::fabs(d.y) <= 50.0f)
                    performMeleeAttack(1);
            }
        }
        // 23.5 Direction and speed.
        if (isMeleeAttacking) {
            wantsToMove = false;
        } else {
            direction = dxTarget > 0.0f ? 1.0f : -1.0f;
            updateMovingDirectionToRight(direction > 0.0f);
            const bool runs = christmasFrame ? mood == 2 || mood == 3 || runAwayFromLevel
                                             : mood == 2 || isMysterious || runAwayFromLevel || runningWithBait;
            if (runningWithBait && !eatingBait && !christmasFrame)
                reachForCarriedBait();
            if (!runs) {
                const int difficulty = info ? static_cast<int>(info->difficulty) : 1;
                const float f = difficulty == 2 ? 0.7f
                                : difficulty == 3 ? 0.9f
                                : difficulty == 4 ? 1.1f
                                : difficulty == 5 ? 1.2f
                                : difficulty == 6 ? 1.3f : 0.6f;
                // Missing info counts as difficulty 1 and gets the slowest factor, 0.6.
                movementSpeed = f * walkSpeed;
                isRunning = false;
            } else {
                const int templ = static_cast<int>(actorTemplate);
                // Zombie 22 blows its air bubble under water in the last second before an evasive jump.
                const bool surfaced = templ == 38 && getPositionY() > waterSurfaceY - 80.0f;
                if (templ == 38 && airBubbleSprite && evadeJumpDelay <= 60.0f) {
                    if (surfaced) {
                        // Shrinks five times as fast as it grows: 0.8 is gone in about 8 frames
                        // but takes 40 to build up.
                        const float scale = airBubbleSprite->getScale() - 0.1f;
                        airBubbleSprite->setScale(std::max(scale, 0.0f));
                        if (scale < 0.0f)
                            airBubbleSprite->setVisible(false);
                    } else {
                        if (!airBubbleSprite->isVisible()) {
                            airBubbleSprite->setScale(0.0f);
                            airBubbleSprite->setVisible(true);
                        }
                        airBubbleSprite->setScale(std::min(airBubbleSprite->getScale() + 0.02f, 0.8f));
                    }
                }
                if (evadeJumpDelay <= 0.0f) {
                    // A held throw puts off the jump once, if the zombie is under water or not of
                    // template 38 and at least 350 from its hiding place. The hold is then
                    // released, and the delay starts again either way.
                    const bool held = christmasFrame ? throwHeld : instantThrow && throwHeld;
                    if (surfaced || getPosition().distance(hidingPlacePosition) < 350.0f || !held) {
                        if (templ != 34 && !attackActionChosen)
                            requestEvadeJump();
                    } else {
                        throwHeld = false;
                    }
                    resetZombieEvadeJumpDelay();
                } else {
                    evadeJumpDelay -= r;
                }
                const bool keepsDistance = isMysterious && !christmasFrame;
                const float dxPlayer = std::fabs(nearestEnemyPosition.x - x);
                float distance = getPosition().distance(nearestEnemyPosition);
                if (keepsDistance) {
                    // Only the horizontal gap counts here, so a difference in height does not make
                    // the zombie change its pace.
                    distance = dxPlayer;
                    updateKeepDistance(*this, distance, dt);
                }
                // Called even for zombies that keep their distance, whose speed is replaced below,
                // because it also updates the flight tilt and the glide's run speed.
                movementSpeed = runningSpeedTowardsPlayer(distance);
                if (keepsDistance) {
                    // Eased toward its ratio of the run speed, so it hovers around its distance instead of
                    // bouncing at it.
                    const float ratio =
                        dxPlayer > keepDistance ? speedRatioBeyondKeepDistance : speedRatioWithinKeepDistance;
                    // Closes 5 percent of the gap per frame, by at most 0.15. With a run speed of
                    // 10, a ratio of 0.6 and a current 11, the step of -0.25 is cut to -0.15,
                    // giving 10.85.
                    keepDistanceSpeed += std::clamp((runSpeed * ratio - keepDistanceSpeed) * 0.05f, -0.15f, 0.15f);
                    const int kind = info ? static_cast<int>(info->zombieId) : 0;
                    movementSpeed = kind == 34 && flyAnimationOn ? 1.5f * runSpeed : keepDistanceSpeed;
                }
                isRunning = true;
            }
            // The speed limit follows the target speed.
            maxSpeed = movementSpeed;
        }
        // 23.6 Stuck checks and jumps.
        const bool right = facingRight;
        // Built after the turn above and shared by the checks below, which ask it only once their
        // cheaper conditions hold.
        GroundAhead groundAhead{*this, std::nullopt};
        countFramesWithoutProgress(groundAhead);
        const auto enemy = getNearestEnemyActor();
        bool reason = false;
        // A stunned enemy close in front is an obstacle to jump over, not one to wait behind.
        if (enemy && enemy->isStunned && !jumpRequested && std::fabs(nearestEnemyPosition.x - x) < 100.0f &&
            ((right && nearestEnemyPosition.x > x) || (!right && nearestEnemyPosition.x < x)))
            reason = true;
        bool roofJump = false;
        if (inRoofArea && !christmasFrame) {
            // Jumps near the edge only when the target lies beyond the zombie on that side. With
            // the edge at 500 and a threshold of 40, it jumps from 470 if the target is past 480.
            roofJump = roofEdgeOnRight ? moveTarget.x > x + 10.0f && roofEdge.x - x < roofJumpThreshold
                                       : moveTarget.x < x - 10.0f && x - roofEdge.x < roofJumpThreshold;
        }
        // The target must be more than 200 away on the cliff's side, so a short walk near the edge
        // sets off no leap.
        const bool cliffJump = !christmasFrame && (jumpOverChance == 0.0f || isMysterious) && atCliff &&
                               (cliffTowardsRight ? moveTarget.x - x > 200.0f : x - moveTarget.x > 200.0f);
        const bool ahead = (right && moveTarget.x > x) || (!right && moveTarget.x < x);
        // A panicking zombie blocked for over 5 frames jumps without waiting for the full stuck
        // limit.
        if (framesWithoutProgress > 5.0f && mood == 2 && ahead && groundAhead())
            reason = true;
        // Kept apart before roof and cliff are added, because the branch for mysterious zombies
        // weighs each of them separately.
        const bool stunnedOrStuck = reason;
        reason = reason || roofJump || cliffJump;
        if (replanWhenFleeStuck(ahead, groundAhead)) {
            // The new plan should not inherit the standstill of the old one.
            framesWithoutProgress = 0.0f;
            directionStartX = x;
        }
        if (!christmasFrame && (mood == 2 || (isMysterious && levelHasWater)) && levelHasWater) {
            if (swimPathTimer > 0.0f)
                swimPathTimer -= dt;
            // With the timer run out, the path is asked for on each call until the zombie swims.
            if (swimPathTimer <= 0.0f && !isSwimming)
                calculateSwimmingPath();
        }
        if (!isSwimming && !isMysterious) {
            if (framesWithoutProgress > stuckLimit || reason || evadeJumpRequested)
                jumpOrRethinkWhenStuck(x, cliffJump, roofJump, reason, true);
        } else if (!isSwimming && !christmasFrame) {
            // Mysterious zombies give up sooner and jump more readily, but never change their plan for it.
            if (framesWithoutProgress > stuckLimit / 10.0f || reason || evadeJumpRequested) {
                framesWithoutProgress = 0.0f;
                directionStartX = x;
                // Zombie 34 jumps only off roof edges, and always looks for its landing.
                const bool roofOnly = info && static_cast<int>(info->zombieId) == 34;
                const bool cliff = cliffJump && !roofOnly;
                // The request is dropped, or it would count as a reason just below and make this
                // kind jump away from a roof.
                if (roofOnly)
                    evadeJumpRequested = false;
                const bool any = (stunnedOrStuck && !roofOnly) || roofJump || cliff || evadeJumpRequested;
                // With a chance of 0 the draw can never succeed, so for kind 34 only a roof edge
                // is left as a reason.
                const float chance = roofOnly ? 0.0f : 0.9f;
                // A cliff may start the jump again even when one is already requested, since it
                // needs its own speed.
                if ((uniform() < chance || any) && (!jumpRequested || cliff))
                    startStuckJump(cliff, roofJump || roofOnly, true);
            }
        }
    }
    // 23.7 A swallow by the bottom fish, curves, then glides.
    if (followPathOrGlide(dt, !christmasFrame))
        return true;
    // 23.8 The push.
    const float b =
        isMysterious && !christmasFrame && std::fabs(nearestEnemyPosition.x - x) < keepDistanceNear ? 0.8f : 0.95f;
    // Eases the start: a ramp of 0.5 gives a drive of only about 0.29, and a full ramp gives 1.
    const float drive = 1.0f - std::cos(moveRamp * kPi / 2.0f);
    if (!DebugVariables::sharedVariables()->zombiesStayInPlace && direction != 0.0f) {
        // b divides the push between a direct change of speed and a force. At 0.95 that is 0.3 and
        // 30.4, at 0.8 it is 1.2 and 25.6, so a mysterious zombie with the player near responds
        // more sharply.
        addSpeed(b2Vec2(direction * (1.0f - b) * 6.0f * drive, 0.0f));
        applyForce(b2Vec2(direction * b * 32.0f * drive, 0.0f));
    }
    // Restates the walking direction after the path step; on arrival or in a melee direction is 0
    // and the facing is left alone.
    if (direction != 0.0f)
        updateMovingDirectionToRight(direction > 0.0f);
    updateLegFrictionWithRatio(1.0f);
    return false;
}
