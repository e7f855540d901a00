// How a boss moves: riding its mount, walking to its target and arriving, the melee strike, its calm and chase
// speeds by kind, the stuck checks and jumps, curves and glides, the push on the body; then its balloon,
// surfboard and flight effects.
#include "module/hunt/zombie/Zombie.h"

#include "module/data/GameState.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/util/DebugVariables.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;
using zombie_setup::kPi;
using zombie_setup::kSharkKind;
using zombie_setup::uniform;

/// Calm walking speed factor by difficulty.
float calmFactor(int difficulty)
{
    switch (difficulty) {
    case 1: return 0.6f;
    case 2: return 0.7f;
    case 3: return 0.9f;
    case 4: return 1.1f;
    case 5: return 1.2f;
    case 6: return 1.3f;
    // Also the answer for difficulty 0, which the caller passes when info is null, so such a boss
    // walks at plain walkSpeed.
    default: return 1.0f;
    }
}

} // namespace

// Multiplies runSpeed by a factor for the kind, raises it close to the player and lowers it far
// away; d is the distance to the nearest enemy. It is more than a query: it also sets flightTilt
// and isRunning, and wears runSpeed down during a glide, so an extra call in a frame changes the
// result.
float Zombie::bossRunningSpeed(float d)
{
    const int id = info ? static_cast<int>(info->zombieId) : 0;
    const int difficulty = info ? static_cast<int>(info->difficulty) : 1;
    // f scales the whole speed, k is the extra share at distance zero, and D is the distance at
    // which that share has faded to nothing.
    float f = 1.0f, k = 0.5f, D = 300.0f;
    switch (id) {
    case 560: f = 1.1f; break;
    case 600: f = 1.5f; break;
    case 700: f = 1.1f; break;
    case 701: f = 1.2f; break;
    case 882: case 980:
        // Losing the armour raises both values: at distance zero the factor goes from 0.85 * 2 =
        // 1.7 to 1.05 * 2.5 = 2.625.
        if (hasArmor) { f = 0.85f; k = 1.0f; } else { f = 1.05f; k = 1.5f; }
        D = 400.0f;
        break;
    case 900: f = 0.95f; k = 1.5f; D = 400.0f; break;
    case 920: case 940: f = 0.9f; k = 1.3f; D = 400.0f; break;
    case 960: f = 1.05f; k = 1.5f; D = 400.0f; break;
    default: break;
    }
    // While a skill is running, its factor replaces the one chosen by kind. Flight below replaces
    // it again, so a flying boss does not get it.
    if (attackAction == 4 && attackActionTimer > 0.0f) {
        if (id == 501 || id == 900 || id == 920)
            f = 1.5f;
        else if (id == 521)
            f = 0.7f;
    }
    flightTilt = jetThrust * 10.0f + tiltOffset;
    if (isFlying) {
        f = 0.9f + 0.1f * randomPhase;
        k = 0.75f + 0.1f * randomPhase;
        D = 250.0f;
    } else if (isGliding) {
        // This shrinks the member itself, so the loss builds up from frame to frame and outlasts
        // the glide. The power keeps it independent of frame rate: two half frames cost as much as
        // one whole frame.
        runSpeed *= std::pow(0.95f, frameRatio());
    }
    float speed = (1.0f + jetThrust) * f * runSpeed;
    // With the defaults, d = 150 gives 1 + 0.5 - 0.25 = 1.25. At d = D the factor is exactly 1, so
    // speed does not jump at the border.
    if (!(info && info->isAggressive) && d < D)
        speed *= 1.0f + k - k * d / D;
    // The far slow-down.
    float q = 0.0f, S = 0.0f, L = 150.0f;
    bool slows = true;
    switch (difficulty) {
    case 3: q = 0.35f; S = 550.0f; break;
    case 4: q = 0.4f; S = 550.0f; break;
    case 5: case 6: q = 0.6f; S = 600.0f; break;
    default: slows = false; break;
    }
    // These kinds override the values set by difficulty. 900, 920, 940 and 960 slow down at any
    // difficulty, while 882 and 980 only change q and S and still need difficulty 3 to 6.
    switch (id) {
    case 882: case 980:
        q = isInWater ? 0.5f : 0.25f;
        S = isInWater ? 400.0f : 300.0f;
        break;
    case 900: q = 0.35f; L = 200.0f; S = isInWater ? 550.0f : 350.0f; slows = true; break;
    case 920: case 940: q = 0.35f; L = 200.0f; S = isInWater ? 500.0f : 400.0f; slows = true; break;
    case 960: q = 0.35f; L = 200.0f; S = isInWater ? 550.0f : 400.0f; slows = true; break;
    default: break;
    }
    if (slows) {
        if (isFlying || isGliding)
            q *= 0.5f;
        if (d > S) {
            // The slow-down grows over L units beyond S. At difficulty 4 on foot, d = 625 gives t
            // = 75 / 150 = 0.5 and a factor of 0.8; from 700 on it stays at 0.6.
            float t = std::clamp((d - S) / L, 0.0f, 1.0f);
            if (runAwayFromLevel)
                t = std::min(t, 0.25f);
            speed *= 1.0f - q * t;
        }
    }
    isRunning = true;
    return speed;
}

// Returns true only when a path or glide has taken over the movement; a mounted boss returns false
// before anything else is decided. Otherwise the target, strike, speed and jump are settled first,
// and the push on the body comes last.
bool Zombie::bossMoveFirstHalf(float dt, bool christmas)
{
    const float r = frameRatio();
    const float x = getPositionX();
    const int id = info ? static_cast<int>(info->zombieId) : 0;
    const auto debug = DebugVariables::sharedVariables();
    // 1. A mount other than a shark carries the boss.
    if (rideMount())
        return false;
    float drive = 0.0f;
    // Fixed for the whole call: clearing wantsToMove further down does not send this frame to
    // standStill, only a later one.
    const bool moves = wantsToMove && !eatingBait && !debug->zombiesStayInPlace;
    if (moves) {
        float tolerance = 35.0f;
        if (debug->zombieNoReaction) {
            targetMode = 0;
        } else {
            if (targetMode == 4 && !laughing && std::fabs(x - moveTarget.x) < 500.0f)
                makeZombieLaughWithVolume(0.5f);
            if (targetMode == 1) {
                // Re-aims once the bait has drifted over 100 from the target, stopping 10 short on
                // the boss's own side: from x = 200, bait at 500 gives a target of 490.
                if (baitOnGround && std::fabs(moveTarget.x - baitOnGround->getPositionX()) > 100.0f) {
                    const Vec2 bait = baitOnGround->getPosition();
                    moveTarget = Vec2{bait.x < x ? bait.x + 10.0f : bait.x - 10.0f, bait.y};
                }
                tolerance = 15.0f;
            }
        }
        if (std::fabs(x - moveTarget.x) < tolerance) {
            // Arrived: no drive this frame.
            arriveAtMoveTarget(x, r, true);
        } else {
            // The ramp.
            const float R = debug->zombieSpeedFactor;
            // Kinds below 600 start gently. With a speed factor of 1 and randomPhase2 at 0, they
            // gain 0.01 per call up to 0.25, then 0.04 like the others.
            if (id < 600 && moveRamp < 0.25f)
                moveRamp += randomPhase2 * 0.02f + R * 0.01f;
            else
                moveRamp += randomPhase2 * 0.06f + R * 0.04f;
            // Multiplies the whole ramp, not just the step, so it compounds: steps of 0.04 give
            // 0.1, 0.35, 0.975 and then the cap.
            if (mood == 0)
                moveRamp *= 2.5f;
            moveRamp = std::min(moveRamp, 1.0f);
            if (mood == 2 && GameState::sharedState()->matchesFrameNumber(10))
                makeNoiseWithHearingDistance(300.0f);
            // Melee: the phase 1 christmas boss never strikes from its frame.
            const float s = baseScaleX;
            const float dx = nearestEnemyPosition.x - x;
            // An enemy at exactly the same x counts as in front for neither direction.
            const bool inFront = facingRight ? dx > 0.0f && dx <= 45.0f * s : dx > -45.0f * s && dx < 0.0f;
            const bool level = std::fabs(nearestEnemyPosition.y - getPositionY()) <= 50.0f * s;
            const bool mayStrike = !christmas || static_cast<int>(actorTemplate) == 118;
            if (mayStrike && !isMeleeAttacking && inFront && level) {
                if (attackAction == 4 && attackActionTimer > 0.0f) {
                    performMeleeAttack(1);
                    // The action stays 4 with its timer at zero, which fails both strike tests, so
                    // the charge lands one blow. It also ends the 1.5 speed factor.
                    if (id == 501)
                        attackActionTimer = 0.0f;
                } else if (attackAction != 4 && attackActionTimer <= 0.0f) {
                    performMeleeAttack(1);
                }
            }
            if (isMeleeAttacking) {
                wantsToMove = false;
            } else {
                const bool hurries = mood == 2 || mood == 3 || runAwayFromLevel;
                if (!animalMount || animalMount->kind == kSharkKind) {
                    drive = moveTarget.x > x ? 1.0f : -1.0f;
                    updateMovingDirectionToRight(drive > 0.0f);
                }
                if (runningWithBait && !eatingBait)
                    reachForCarriedBait();
                if (!runningWithBait && !hurries) {
                    movementSpeed = walkSpeed * calmFactor(info ? static_cast<int>(info->difficulty) : 0);
                    isRunning = false;
                } else {
                    // Counts down in frames. At zero the boss either lets go of a held throw, if
                    // far enough from its hiding place, or may ask for an evade jump; the delay is
                    // then set anew in both cases.
                    if (evadeJumpDelay > 0.0f) {
                        evadeJumpDelay -= r;
                    } else {
                        if (instantThrow && throwHeld && getPosition().distance(hidingPlacePosition) >= 350.0f) {
                            throwHeld = false;
                        } else if (static_cast<int>(actorTemplate) != 59 && !attackActionChosen) {
                            requestEvadeJump();
                        }
                        resetZombieEvadeJumpDelay();
                    }
                    const float d = getPosition().distance(nearestEnemyPosition);
                    // The bait thief feasts on its bait once it is far from the player and hurt.
                    if (id == 560 && hitPoints < maxHitPoints && d > 440.0f && targetMode == 4 && !animalMount &&
                        !isCaught && !isElectrocuted && !isHarpooned && !isDead && !crouchingInHidingPlace &&
                        !isAsleep) {
                        if (carriedBait)
                            carriedBait->setLocalZOrder(100);
                        // The drive chosen above still stands, so the boss can be pushed once more
                        // in this call before it settles to eat.
                        waitingAtBait = eatingBait = true;
                        wantsToMove = false;
                        biteTimer = 1.0f;
                    }
                    movementSpeed = bossRunningSpeed(d);
                }
                maxSpeed = movementSpeed;
            }
            // Progress checks and jump reasons.
            const bool right = facingRight;
            GroundAhead groundAhead{*this, std::nullopt};
            countFramesWithoutProgress(groundAhead);
            const bool ahead = (right && moveTarget.x > x) || (!right && moveTarget.x < x);
            bool roofJump = false;
            // The target must lie more than 10 beyond the boss on the side of the edge, so a boss
            // whose target is on the roof behind it does not leap off.
            if (inRoofArea)
                roofJump = roofEdgeOnRight ? moveTarget.x > x + 10.0f && roofEdge.x - x < roofJumpThreshold
                                           : moveTarget.x < x - 10.0f && x - roofEdge.x < roofJumpThreshold;
            const bool cliffJump = jumpOverChance == 0.0f && atCliff &&
                                   (cliffTowardsRight ? moveTarget.x - x > 200.0f : x - moveTarget.x > 200.0f);
            const auto enemy = getNearestEnemyActor();
            const bool stunnedAhead = enemy && enemy->isStunned && !jumpRequested &&
                                      std::fabs(nearestEnemyPosition.x - x) < 100.0f &&
                                      ((right && nearestEnemyPosition.x > x) || (!right && nearestEnemyPosition.x < x));
            // The ground probe stands last, so it runs here only once the cheaper tests have
            // passed.
            const bool blocked = framesWithoutProgress > 5.0f && mood == 2 && ahead && groundAhead();
            const bool reason = roofJump || cliffJump || stunnedAhead || blocked;
            replanWhenFleeStuck(ahead, groundAhead);
            bool decideJump = !isSwimming;
            if (levelHasWater) {
                if (swimPathTimer <= 0.0f) {
                    if (isSwimming)
                        decideJump = false;
                    else
                        calculateSwimmingPath();
                } else {
                    swimPathTimer -= dt;
                }
            }
            // isSwimming is read again because the swimming path may have been calculated since
            // decideJump was set.
            if (decideJump && !isSwimming &&
                (framesWithoutProgress > stuckLimit || reason || evadeJumpRequested))
                jumpOrRethinkWhenStuck(x, cliffJump, roofJump, reason, false);
        }
    }
    // Along a path (an arrived zombie too).
    if (followPathOrGlide(dt, true))
        return true;
    if (moves) {
        // Eases the push in: a ramp of 0.5 gives about 0.29, and 1 gives the full push. The cap on
        // moveRamp matters here, as beyond 1 the curve would keep rising.
        const float k = 1.0f - std::cos(moveRamp * kPi / 2.0f);
        if (drive != 0.0f) {
            addSpeed(b2Vec2(drive * 0.050000012f * 6.0f * k, 0.0f));
            applyForce(b2Vec2(drive * 0.95f * 32.0f * k, 0.0f));
            if (!animalMount || animalMount->kind == kSharkKind)
                updateMovingDirectionToRight(drive > 0.0f);
        }
        // Also reached with no drive, after an arrival or during a melee strike.
        updateLegFrictionWithRatio(1.0f);
    } else {
        standStill(x);
    }
    return false;
}

// Tests nothing itself, so whether the boss has a balloon, surfboard or flight to show is left to
// the three calls.
void Zombie::bossMoveSecondHalf()
{
    const float r = frameRatio();
    holdBalloon(r, true);
    holdSurfboard(r, true);
    runFlightEffects();
}
