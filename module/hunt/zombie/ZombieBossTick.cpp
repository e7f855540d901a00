// The frame of a boss, a split copy or an elite: decorations and followers, sleep, awareness of the player,
// one state (stunned, held, nailed, hiding, fighting or otherwise), then moving, the riding poses and the bait
// thief's feast. The christmas boss runs the same frame with its own melee and jetpack rules and antennas.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/scene/CapturingNet.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;
using zombie_setup::kSharkKind;
using zombie_setup::uniform;

// A zombie without info counts as id 0, which none of the id tests below match, so they fail
// quietly instead of reading through a null pointer.
int idOf(const Zombie& z) { return z.info ? static_cast<int>(z.info->zombieId) : 0; }

/// The bosses that keep walking to their fixed point while their skill runs.
bool walksDuringSkill(int id)
{
    return id == 501 || id == 521 || id == 700 || id == 701 || id == 881 || id == 900 || id == 920;
}

} // namespace

bool Zombie::hasBossSkill() const { return info && info->isBoss; }

bool Zombie::kindShowsCrosshairHint() const { return idOf(*this) == 15; }

bool Zombie::kindShowsBossCrosshairHint() const
{
    const int id = idOf(*this);
    return id == 780 || id == 5500;
}

// Aims the walk at the player's last known place. A boss busy eating gets the target but no wish
// to move, so it stays at its meal until the feast ends.
void Zombie::chasePlayer()
{
    if (!eatingBait)
        wantsToMove = true;
    moveTarget = nearestEnemyPosition;
    targetMode = 6;
}

// Does nothing when no bait is carried, so the stunned, caught and harpooned states can call it
// frame after frame. The bait hears of the drop first, because after the reset there is no pointer
// left to call it through.
void Zombie::dropCarriedBait()
{
    if (!carriedBait)
        return;
    carriedBait->zombieDroppedBaitWhileRunningAway();
    carriedBait.reset();
    runningWithBait = false;
}

void Zombie::bossTick(float dt) { runBossFrame(dt, false); }

// Moves the awareness meter and reacts at its two ends. Noise outranks a panicking zombie, which
// outranks sight, so one source counts per frame; with none of them the meter falls. runBossFrame
// skips this for mood 2 and for a boss that is asleep, caught or harpooned, which leaves the meter
// where it stood.
void Zombie::bossAwareness()
{
    const float r = frameRatio();
    const int id = idOf(*this);
    if (noiseHeard) {
        awareness += 0.2f * r;
    } else if (seesPanickingZombie) {
        awareness += 0.025f * r;
    } else if (checkVisibilityForNearestEnemy()) {
        if (awareness == 0.0f) {
            // On a mount other than a shark the facing is left alone, since runBossFrame later
            // copies it from the mount.
            if (!animalMount || animalMount->kind == kSharkKind) {
                const float dx = getPositionX() - nearestEnemyPosition.x;
                if (dx < 0.0f && !facingRight)
                    updateMovingDirectionToRight(true);
                else if (dx > 0.0f && facingRight)
                    updateMovingDirectionToRight(false);
            }
            awareness += 0.25f * r;
        } else {
            // Practically a jump to the top: with a frame ratio of 1 the first frame of sight
            // gives 0.25 and the second 150.25, which is capped to 1 and sets off the reaction.
            awareness += 150.0f * r;
        }
    } else {
        awareness -= 0.01f * r;
    }
    thiefTakesBait();
    const auto debug = DebugVariables::sharedVariables();
    showAwareMarkOnNotice();
    if (awareness < 0.0f) {
        // Must be exactly 0, because the tests for an unaware boss, here and in runBossFrame,
        // compare with 0.0f.
        awareness = 0.0f;
        // Id 881 keeps its mark and its mood even when the meter has run out.
        if (id != 881) {
            if (awareMarkShown) {
                awareMarkShown = false;
                if (awareMark)
                    awareMark->setVisible(false);
                shrinkAwareMark();
            }
            if (hasBossSkill() && mood == 3) {
                makeZombieBackToNormal();
                targetMode = 0;
            }
        }
    }
    if (awareness > 1.0f) {
        // The cap bounds the time to calm down: at a frame ratio of 1 the fall from 1 to 0 takes
        // about 100 frames, however long the player was in view before.
        awareness = 1.0f;
        if (info && info->isAggressive) {
            makeZombieWarlikeAndChasePlayer();
            chasePlayer();
            if (!debug->zombieNoReaction)
                attackCycleOn = true;
            if (!animalMount)
                updateMovingDirectionToRight(getPositionX() <= nearestEnemyPosition.x);
        } else {
            makeZombiePanicAndRunAway();
            targetMode = 0;
            if (!debug->zombieNoReaction)
                attackCycleOn = true;
            if (!animalMount || animalMount->kind == kSharkKind)
                updateMovingDirectionToRight(getPositionX() <= nearestEnemyPosition.x);
        }
        noteState(mood == 3 ? "chase" : "flee");
    }
    showAwarenessOnMark();
}

// The bait thief asks for a bait whenever it has none and takes the one it is given.
void Zombie::thiefTakesBait()
{
    if (idOf(*this) != 560 || carriedBait)
        return;
    if (!baitOnGround) {
        // The event carries the address of this number, so it is static and the pointer stays
        // valid after the call returns.
        static int thiefBait = 28;
        QVUtils::dispatchCustomEvent("EVENT_PLAYER_THROW_BAIT", &thiefBait);
    }
    // Tested again rather than with an else, so a bait that appears while the event is dispatched
    // is taken in the same call.
    if (baitOnGround) {
        runningWithBait = true;
        carriedBait = baitOnGround;
        carriedBait->zombieRunningAwayWithBait();
    }
}

// Called by runBossFrame when the struggle count runs out, after sleep as well as after a catch.
// It clears the caught and sleep flags, then sends the boss at the player or into panic according
// to isAggressive; without info it panics.
void Zombie::bossBreakFree(bool christmas)
{
    thiefTakesBait();
    isCaught = false;
    isAsleep = false;
    isImmobilized = false;
    wakefulness = 1.0f;
    // With a dart still counted, runBossFrame would put the boss back to sleep on the next frame.
    tranquilizerDartCount = 0;
    if (net) {
        // The net lets go of everything it holds.
        while (!net->caughtZombies.empty())
            net->caughtZombies.pop_back();
        net->hasCatch = false;
        net = nullptr;
    }
    trapBody = nullptr;
    if (torsoBody)
        torsoBody->SetType(b2_dynamicBody);
    if (info && info->isAggressive) {
        makeZombieWarlikeAndChasePlayer();
        chasePlayer();
    } else {
        makeZombiePanicAndRunAway();
    }
    if (animalMount)
        animalMount->riderHeld = false;
    noteState("free");
    (void)christmas;
}

// The hiding state of runBossFrame, in three stages: rising from the ground, crouching in the
// hiding place, or acting by mood. A true result makes runBossFrame return at once, and just the
// crouching stage can give one.
bool Zombie::bossHidingStep()
{
    const bool rising = isSpawning && isRisingFromGround;
    makeGrowlCheck();
    if (rising) {
        // New random targets on each frame make the hands tremble while it climbs out: with
        // uniform() between 0 and 1, x lies between 15 and 25 and y between 15 and 20 below the
        // lower arm.
        for (std::size_t i = 0; i < 2; ++i)
            if (armIKSystems[i] && lowerArmSprites[i])
                armIKSystems[i]->setTargetPoint(Vec2{20.0f + 5.0f * (2.0f * uniform() - 1.0f),
                                                     lowerArmSprites[i]->getPositionY() - 5.0f * uniform() - 15.0f});
        updateGroundRisePose(0.02f);
        updateLegFrictionWithRatio(0.0f);
        // Without this the ordinary arm animation near the end of runBossFrame could replace the
        // targets just set.
        skipArmAnimationThisFrame = true;
        return false;
    }
    if (crouchingInHidingPlace) {
        updateGroundHidePose(0.025f);
        updateLegFrictionWithRatio(0.0f);
        // A crouching boss that has decayed ends the frame here, before any moving or posing.
        return isDecayed;
    }
    const int id = idOf(*this);
    switch (mood) {
    case 4:
        // wantsToMove was cleared earlier in the frame, so a boss outside the list is given no
        // wish to move in mood 4.
        if (walksDuringSkill(id)) {
            if (!eatingBait)
                wantsToMove = true;
            targetMode = 3;
        }
        break;
    case 3:
        chasePlayer();
        break;
    case 2: {
        if (!eatingBait)
            wantsToMove = true;
        const float px = nearestEnemyPosition.x;
        const float x = getPositionX();
        // True when the player stands between the boss and its target. With the boss at 100, the
        // player at 200 and the target at 300 it would have to run past the player, so another
        // hiding place is looked for.
        const bool between = (moveTarget.x > px && x < px) || (moveTarget.x < px && x > px);
        if (!isGliding && !hidingStarted && between)
            findGoodHidingPlaceAndSetItAsMovingTarget(false);
        if (bossSkillReady && hasBossSkill())
            useBossSkill();
        if (bossSkillActive) {
            if (attackActionTimer <= 0.0f) {
                endBossSkill(true);
            } else {
                // Counts whole frames, while bossAttackCycle takes the frame ratio off the same
                // field.
                bossSkillRecovery -= 1.0f;
                if (bossSkillRecovery <= 0.0f) {
                    attackActionChosen = false;
                    attackAction = 0;
                }
            }
        }
        break;
    }
    default:
        if (!seesPanickingZombie && !checkVisibilityForNearestEnemy() && !eatingBait)
            wantsToMove = true;
        break;
    }
    return false;
}

// Runs one action at a time: with none chosen it picks one and sets it going, otherwise it counts
// the chosen one down. A true result, passed on from the calls that end a reaction, makes
// runBossFrame return at once.
bool Zombie::bossAttackCycle()
{
    const float r = frameRatio();
    const int id = idOf(*this);
    const bool chases = info && info->isAggressive;
    auto walk = [this] {
        if (!eatingBait)
            wantsToMove = true;
    };
    // Time is up: hide, use the skill, or chase.
    auto timeOut = [&]() -> bool {
        if (!chases)
            return endReactionAction();
        if (bossSkillReady && hasBossSkill())
            useBossSkill();
        else
            goForPlayer();
        return false;
    };
    if (attackActionChosen) {
        switch (attackAction) {
        case 0: case 1: case 2:
            // Action 1 is the jump started further down, so it gets no walking of its own.
            if (attackAction != 1)
                walk();
            attackActionTimer -= r;
            return attackActionTimer <= 0.0f ? timeOut() : false;
        case 3:
            if (isFlying || isGliding)
                addSpeed(b2Vec2(0.0f, 0.3f));
            attackActionTimer -= r;
            return attackActionTimer <= 0.0f ? timeOut() : false;
        default:
            if (attackActionTimer > 0.0f) {
                if (walksDuringSkill(id))
                    walk();
                if (id == 541)
                    wantsToMove = false;
                return false;
            }
            if (!chases) {
                // A boss that hides after its skill still lifts its threat or seal first.
                endBossSkill(true);
                return endReactionAction();
            }
            if (bossSkillActive) {
                endBossSkill(true);
            } else {
                // Reached once the skill is off. The action stays chosen until the recovery is
                // used up, so no new one is picked before then: at a frame ratio of 1 a recovery
                // of 30 takes 30 frames.
                bossSkillRecovery -= r;
                if (bossSkillRecovery <= 0.0f) {
                    attackActionChosen = false;
                    attackAction = 0;
                }
            }
            return false;
        }
    }
    const float u = uniform();
    // Run 45 percent, jump 45 percent, short walk 10 percent. The rules below then override this
    // pick in turn, so their order matters.
    int action = u < 0.45f ? 0 : (u < 0.9f ? 1 : 2);
    if (id == 560)
        action = u < 0.7f ? 1 : 0;
    // Keeps about three jumps in ten for a roof jumper. From the 45 percent above, 13.5 remain as
    // jumps and 31.5 turn into runs.
    if (jumpsFromRoofs && action == 1 && uniform() > 0.3f)
        action = 0;
    // The thrower rule below comes after this limit and replaces its result whenever it applies.
    action = limitActionForLevel(action);
    if ((id == 640 || id == 840) && hasThrowWeapon) {
        if (!checkVisibilityForNearestEnemy() || throwHeld) {
            action = 0;
        } else if (jumpsFromRoofs && mayIgnorePlayerOnce) {
            // Spent on the first sight of the player: that one time the boss runs instead of
            // throwing in half the cases, and afterwards it throws until the flag is set again.
            mayIgnorePlayerOnce = false;
            action = uniform() < 0.5f ? 3 : 0;
        } else {
            action = 3;
        }
    }
    attackAction = action;
    attackActionChosen = true;
    switch (action) {
    case 0:
        return chaseOrEndReaction(chases);
    case 1:
        startReactionJump(30.0f, jumpsFromRoofs);
        return false;
    case 2: {
        // Gives 2 to 5 frames; a draw of 0.5 makes 3.5, rounded to 4.
        attackActionTimer = std::round(2.0f + 3.0f * uniform());
        const float w = uniform();
        // A step of at most 30 toward the player: from 100 with the player at 300 and w at 0.5 the
        // target is 115.
        moveTarget = Vec2{getPositionX() + (getPositionX() < nearestEnemyPosition.x ? 30.0f : -30.0f) * w, getPositionY()};
        targetMode = 3;
        walk();
        return false;
    }
    default:
        attackActionTimer = throwActionFrames();
        throwWeaponToPlayer();
        return false;
    }
}

// Runs on each frame that reaches the end of runBossFrame with eatingBait set. The feast stops
// when the hit points are full or the player comes within 400.
void Zombie::bossFeast(float dt)
{
    const float r = frameRatio();
    makeFace(static_cast<FaceTypes>(3));
    swingArmsAtBait(3, r);
    auto endFeast = [this] {
        if (carriedBait)
            carriedBait->setLocalZOrder(getLocalZOrder() - 1);
        // Zero lets the next feast take its first bite at once instead of after a full count.
        biteTimer = 0.0f;
        eatingBait = false;
        wantsToMove = true;
        waitingAtBait = false;
    };
    if (biteTimer > 0.0f)
        biteTimer -= r * dt;
    if (biteTimer <= 0.0f) {
        biteTimer = 1.0f;
        // Two points a bite: from 30 of 40 the boss is full after five bites.
        hitPoints += 2;
        QVUtils::dispatchCustomEvent(eventName("BOSS_GET_HIT"), this);
        if (hitPoints >= maxHitPoints) {
            hitPoints = maxHitPoints;
            endFeast();
            return;
        }
    }
    if (getPosition().distance(nearestEnemyPosition) < 400.0f)
        endFeast();
}

// The order of the steps matters. Awareness comes before the per-frame resets, the state after
// them, and the moving and posing last. A state that returns early, a dummy or a boss held on a
// net or trap never reaches the later steps, the feast among them.
void Zombie::runBossFrame(float dt, bool christmas)
{
    const float r = frameRatio();
    const int templ = static_cast<int>(actorTemplate);
    const bool rising = isSpawning && isRisingFromGround;
    skipArmAnimationThisFrame = false;

    followChallengeIcon();
    // A boss frame spaces its tail pieces by fixed lengths, whatever its body set-up left.
    followTail(14.0f, 18.0f, 4.0f);
    emitPlutoniumSparkles();
    // Grows from 0 to its limit of 15 in about 25 frames; out of the water it fades by a fifth a
    // frame, 15 to 12 to 9.6.
    if (isSwimming)
        swimTilt = std::min(swimTilt + 0.6f, 15.0f);
    else
        swimTilt *= 0.8f;
    followUmbrella();
    addPossibleSurfBoard();
    addPossibleBalloon();
    aliveTime += r / 60.0f;
    armAnimationTimer -= r;
    animationFrame = animationFrame >= 10000 ? 0 : animationFrame + 1;
    placeWidgets();
    if (kindShowsBossCrosshairHint() && crosshairHintShown && bossCrosshairHint && upperBodyNode) {
        // Box2D works in metres at 32 pixels each. The hint is moved by the gap between node and
        // body: with the node at 110 and the body at 3 metres, or 96, it sits 14 lower.
        const float bodyY = mainBody ? mainBody->GetPosition().y * 32.0f : getPositionY();
        const Vec2 at = convertToGameSpace(upperBodyNode->convertToWorldSpace(Vec2{0.0f, standingHeight - 4.0f}));
        bossCrosshairHint->setPosition(at - Vec2{0.0f, getPositionY() - bodyY});
        bossCrosshairHint->setVisible(true);
    }
    // Must come before the state step, where a caught boss of this template has its jetpack
    // switched off again.
    if (!christmas && templ == 60)
        startJetpack();

    // Tranquilliser sleep.
    if (tranquilizerDartCount >= 1 && !isHarpooned && !isCaught && !isDead && !crouchingInHidingPlace && !isAsleep &&
        !rising) {
        // Sleep is a kind of being caught: isCaught leads the frame into the caught state, whose
        // countdown ends in bossBreakFree. The same flags keep this block from starting again
        // while the boss sleeps.
        catchType = 5;
        isImmobilized = isCaught = true;
        wakefulness = 0.0f;
        sleepTime = 0.0f;
        // A boss wakes again, so each sleep has its own three snores.
        snoreCount = 0.0f;
        attackActionTimer = 0.0f;
        attackAction = 0;
        isAsleep = true;
        // Seconds become frames, so 5 seconds give 300. Without info the count is 0 and the caught
        // state frees the boss the first time it counts.
        netStruggleFrames = info ? static_cast<int32_t>(info->tranquilizerSleepSeconds * 60.0f) : 0;
        makeFace(static_cast<FaceTypes>(13));
        changeDefaultFace(static_cast<FaceTypes>(13));
        noteState("sleep");
    }
    snoreWhileAsleep();

    if (mood != 2 && !isAsleep && !isCaught && !isHarpooned && !DebugVariables::sharedVariables()->zombiesIgnorePlayer &&
        !isDummy && !rising)
        bossAwareness();
    if (animalMount && animalMount->kind == kSharkKind)
        updateAnimalMountStatusForShark();

    // Per-frame resets and the skill clocks, which count frames.
    armIKSmoothing = 0.1f;
    // Also drops the wish to move that chasePlayer set during awareness. The state chosen below
    // has to set it anew, or the boss stands still.
    wantsToMove = false;
    if (bossSkillActive)
        attackActionTimer -= 1.0f;
    if (bossSkillTimer > 0.0f)
        bossSkillTimer -= 1.0f;
    // True on each frame that the cool-down stands at zero, so endBossSkill has to bear being
    // called with no skill running.
    if (bossSkillTimer <= 0.0f) {
        // A skill still running when its cool-down is over ends with its events, never silently.
        endBossSkill(true);
        bossSkillReady = true;
    }

    // The carried bait.
    if (carriedBait && carriedBait->body && mainBody) {
        if (eatingBait && armIKSystems[0] && lowerArmSprites[0]) {
            const Vec2 hand = convertToGameSpace(lowerArmSprites[0]->convertToWorldSpace(Vec2{15.0f, 20.0f}));
            carriedBait->body->SetTransform(Box2dHelper::toMeters(hand), carriedBait->body->GetAngle());
            // SetTransform leaves the old velocity in place, and with it the bait would drift out
            // of the hand in the next physics step.
            if (carriedBait->body->GetType() != b2_staticBody)
                carriedBait->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        } else if (torsoSprite) {
            const Vec2 top = convertToGameSpace(torsoSprite->convertToWorldSpace(Vec2{0.0f, standingHeight + 20.0f}));
            carriedBait->body->SetTransform(Box2dHelper::toMeters(top), carriedBait->body->GetAngle());
            if (carriedBait->body->GetType() != b2_staticBody) {
                // Box2D does not move a sleeping body, so the bait is woken whenever the boss is
                // moving.
                if (mainBody->GetLinearVelocity().LengthSquared() > 0.0f)
                    carriedBait->body->SetAwake(true);
                carriedBait->body->SetLinearVelocity(mainBody->GetLinearVelocity());
            }
        }
    }

    // One state.
    if (isStunned || isElectrocuted) {
        // The first matching branch wins. A caught boss that is also stunned does not struggle,
        // and its count stands still until the stun is over.
        dropCarriedBait();
    } else if (isCaught) {
        if (hitPoints < 1) {
            capturedTime += r;
        } else {
            // The old value is tested, so a count of 3 frees the boss on the third frame and a
            // count of 0 on the first.
            const int before = netStruggleFrames;
            netStruggleFrames -= 1;
            if (before <= 1)
                bossBreakFree(christmas);
        }
        dropCarriedBait();
        if (templ == (christmas ? 118 : 60))
            jetpackOn = false;
    } else if (isHarpooned) {
        capturedTime += r;
        dropCarriedBait();
    } else if (inHidingPlace) {
        if (bossHidingStep())
            return;
    } else if (attackCycleOn) {
        if (bossAttackCycle())
            return;
    } else if (rising) {
        for (std::size_t i = 0; i < 2; ++i)
            if (armIKSystems[i] && lowerArmSprites[i])
                armIKSystems[i]->setTargetPoint(lowerArmSprites[i]->getPosition());
        if (animalMount && animalMount->kind == kSharkKind)
            updateAnimalMountStatusForShark();
        else if (animalMount)
            animalMount->spawningFromGroundWithZombiePosition(getPosition());
        updateGroundRisePose(0.022f);
        updateLegFrictionWithRatio(0.0f);
        skipArmAnimationThisFrame = true;
    } else if (waitingAtBait && baitOnGround) {
        // A local copy, so the bait tested and bitten stays the same one even if baitOnGround
        // changes during the calls below.
        const auto bait = baitOnGround;
        const float dx = bait->getPositionX() - getPositionX();
        // The bait must lie within 35 on the side the boss faces. Facing right, a distance of 20
        // is ahead, while 0 or -5 is not and makes the boss give up waiting.
        const bool ahead = facingRight ? dx > 0.0f && dx <= 35.0f : dx < 0.0f && dx >= -35.0f;
        if (!ahead || bait->finished) {
            waitingAtBait = false;
            decideWhatToDoNext();
        } else if (awareness == 0.0f) {
            noteState("eat");
            biteBait(*bait);
        }
    } else if (waitingAtBait) {
        waitingAtBait = false;
        decideWhatToDoNext();
        // A boss already heading for another bait keeps its present default face.
        if (mood != 2 && !rising && targetMode != 1)
            changeDefaultFace(static_cast<FaceTypes>(0));
    } else if (idleWithTimer) {
        idleFrames -= 1.0f;
        if (idleFrames <= 0.0f)
            decideWhatToDoNext();
        makeGrowlCheck();
    } else {
        // A boss that has noticed something stands still here until the meter is back at 0; in
        // mood 2 it moves regardless.
        if ((awareness == 0.0f || mood == 2) && !eatingBait)
            wantsToMove = true;
        makeGrowlCheck();
    }

    // A zombie spawned by an event or a split waits for the player.
    waitForPlayerAfterSpawn();
    if (isDummy) {
        wantsToMove = false;
        return;
    }
    if (isCaughtOnNetOrTrap)
        return;
    if (!inHidingPlace && !attackCycleOn && mood != 2 && mood != 3 && !isCaught && !isHarpooned && !rising &&
        wantsToMove)
        noteState(idleWithTimer ? "idle" : targetMode == 1 ? "bait" : "wander");
    if (getPositionY() < -5.0f && !hasBossSkill())
        wantsToMove = false;
    if (bossMoveFirstHalf(dt, christmas))
        return;
    if (getPositionY() < -50.0f && !rising)
        makeZombieLaughWithVolume(0.7f);

    // Riding poses and the skill of a riding boss.
    auto pose = [](const std::shared_ptr<IKSystem>& ik, const Vec2& at) {
        if (ik)
            ik->setTargetPoint(at);
    };
    if (animalMount) {
        if (animalMount->kind == kSharkKind) {
            if (isInWater) {
                pose(armIKSystems[0], {25, 5});
                pose(armIKSystems[1], {25, 5});
                pose(legIKSystems[0], {2, -16});
                pose(legIKSystems[1], {2, -16});
            } else {
                pose(armIKSystems[0], {15, 35});
                pose(armIKSystems[1], {5, 35});
            }
        } else if (!bossSkillActive) {
            // While a skill runs its limbs are left alone, so the riding pose does not overwrite
            // them.
            pose(armIKSystems[0], {25, 5});
            pose(armIKSystems[1], {25, 5});
            pose(legIKSystems[0], {2, -9});
            pose(legIKSystems[1], {2, -9});
        }
        bossSkillTimer -= 1.0f;
        if (bossSkillTimer <= 0.0f && inHidingPlace) {
            bossSkillReady = true;
            bossSkillActive = false;
        }
        if (getPosition().distance(nearestEnemyPosition) < 356.0f && inHidingPlace) {
            if (bossSkillReady && hasBossSkill())
                useBossSkill();
            if (bossSkillActive) {
                attackActionTimer -= r;
                // A skill that stops here starts its whole recovery; only a running one counts it down.
                if (attackActionTimer <= 0.0f) {
                    endBossSkill(false);
                } else {
                    bossSkillRecovery -= r;
                    if (bossSkillRecovery <= 0.0f) {
                        attackActionChosen = false;
                        attackAction = 0;
                    }
                }
            }
        }
    } else if (isMeleeAttacking || throwInProgress) {
        // Replaces the 0.1 set earlier in the frame, which returns on the next one, so the value
        // holds just as long as the blow or throw.
        armIKSmoothing = 1.0f;
        pose(armIKSystems[0], arm1AttackTarget);
        pose(armIKSystems[1], arm2AttackTarget);
        updateLegFrictionWithRatio(0.0f);
    } else if (waitingAtBait && awareness == 0.0f) {
        swingArmsAtBait(2, r);
    } else if (!waitingAtBait && !skipArmAnimationThisFrame && armAnimationTimer <= 0.0f && !crouchingInHidingPlace) {
        setArmsAnimationTargetForType(1);
    }
    // A panicking thrower that sees the player fights.
    if (hasThrowWeapon && !throwInProgress && mood == 2 && !throwHeld && checkVisibilityForNearestEnemy()) {
        // Both changes are needed: the state step tests hiding before the attack cycle, so a boss
        // still marked as hiding would never get to fight.
        attackCycleOn = true;
        inHidingPlace = false;
        if (attackKind != 7 && (!animalMount || animalMount->kind == kSharkKind))
            updateMovingDirectionToRight(nearestEnemyPosition.x > getPositionX());
    }
    if (animalMount && animalMount->kind != kSharkKind && facingRight != animalMount->facingRight)
        updateMovingDirectionToRight(animalMount->facingRight);
    bossMoveSecondHalf();
    // Comes after the arm poses, so the eating swing has the last word on the arms.
    if (eatingBait)
        bossFeast(dt);
    if (christmas && templ == 118)
        springAntennas();
}
