// The frame of a regular zombie: decorations and widgets, the tranquilliser and sleep, awareness of the
// player, the behaviour that wins this frame, the reaction cycle, then moving and what follows it.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/controls/CatchIndicator.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/hunt/controls/HealthBar.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/VorbelMathUtil.h"
#include "module/net/GameCenterHelper.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;
using zombie_setup::uniform;

using zombie_setup::kPi;
using zombie_setup::kSharkKind;

// Scales how fast sight raises awareness. Difficulty 1 and any number not listed get the slowest
// factor, 0.3; 5 and 6 notice almost seven times as fast.
float sightDifficultyFactor(int difficulty)
{
    switch (difficulty) {
    case 2: return 0.5f;
    case 3: return 0.65f;
    case 4: return 1.5f;
    case 5: case 6: return 2.0f;
    default: return 0.3f;
    }
}

} // namespace

// Called again on each frame in which the chase is renewed, so that the target follows the player;
// the change of mood inside takes effect once.
void Zombie::goForPlayer()
{
    makeZombieWarlikeAndChasePlayer();
    // A zombie that is eating gets the new target but is not told to move.
    if (!eatingBait)
        wantsToMove = true;
    moveTarget = nearestEnemyPosition;
    targetMode = 6;
}

void Zombie::biteBait(Bait& bait)
{
    // The bite is taken in every case, and the kind of bait matters only if it succeeds. The dart
    // count raised below is what zombieTick uses to wear down wakefulness.
    if (bait.takeABite(info ? info->difficulty : ZombieDifficultyDrawn, actorTemplate) &&
        bait.baitId == EquipmentIdTranquilizerBait) {
        // A drugged brain is used up by its first bite.
        tranquilizerDartCount += 1;
        bait.finished = true;
    }
    // Baits are told apart by their serial number: two of one kind are two baits.
    const int id = bait.serialNumber;
    // Remembers up to five different baits; a second bite of the same one adds nothing. The size
    // test keeps the list at five.
    if (eatenBaitIds.size() < 5 && std::find(eatenBaitIds.begin(), eatenBaitIds.end(), id) == eatenBaitIds.end())
        eatenBaitIds.push_back(id);
    // The list stays at five from then on, so without the flag each further bite would report the
    // achievement again.
    if (eatenBaitIds.size() == 5 && !baitAchievementReported) {
        baitAchievementReported = true;
        GameCenterHelper::sharedHelper()->updateAchievementScoreWithId(static_cast<AchievementIds>(29), 1);
    }
    if (!(head && head->isMakingFace))
        makeFace(static_cast<FaceTypes>(3));
}

// Aims the rider's hands and feet at fixed points for each kind of mount. It reads animalMount
// without a test, so the caller must have made sure there is one.
void Zombie::holdOnToMount()
{
    auto aim = [](const std::shared_ptr<IKSystem>& limb, const Vec2& target) {
        if (limb)
            limb->setTargetPoint(target);
    };
    if (animalMount->kind == kSharkKind) {
        if (isInWater) {
            aim(armIKSystems[0], {25.0f, 5.0f});
            aim(armIKSystems[1], {25.0f, 5.0f});
            aim(legIKSystems[0], {2.0f, -16.0f});
            aim(legIKSystems[1], {2.0f, -16.0f});
        } else {
            // Out of the water only the hands are given new points; the feet keep the targets they
            // had.
            aim(armIKSystems[0], {15.0f, 35.0f});
            aim(armIKSystems[1], {5.0f, 35.0f});
        }
    } else if (animalMount->hostileVariant == 9) {
        // This animal keeps the rider's limbs shown: they sit astride it.
        aim(armIKSystems[0], {25.0f, -10.0f});
        aim(armIKSystems[1], {23.0f, -8.0f});
        aim(legIKSystems[0], {-8.0f, -27.0f});
        aim(legIKSystems[1], {-4.0f, -27.0f});
    } else {
        aim(armIKSystems[0], {25.0f, 5.0f});
        aim(armIKSystems[1], {25.0f, 5.0f});
        aim(legIKSystems[0], {2.0f, -9.0f});
        aim(legIKSystems[1], {2.0f, -9.0f});
    }
}

// Moves whatever floats around the zombie. Nothing here depends on the sprite's own rotation or
// mirroring, because the goals are built from the position and the standing height.
void Zombie::placeWidgets()
{
    const float x = getPositionX();
    // The body is simulated in metres at 32 points each: a body at y = 5 gives 160. The heights
    // follow the body and not the node, whose y can differ from it.
    const float bodyY = mainBody ? mainBody->GetPosition().y * 32.0f : getPositionY();
    // The catch word and its helper text drift a tenth of the way to their goal each frame and go when done.
    auto follow = [x, bodyY](std::shared_ptr<CatchIndicator>& indicator, Vec2& goal, float offsetY) {
        if (!indicator)
            return;
        goal = Vec2{x, bodyY + offsetY};
        indicator->setPosition(indicator->getPosition() + (goal - indicator->getPosition()) * 0.1f);
        if (indicator->animationFinished) {
            indicator->removeFromParent();
            indicator.reset();
        }
    };
    follow(catchIndicator, catchIndicatorPosition, catchIndicatorOffsetY);
    follow(catchHelperText, catchHelperTextPosition, catchHelperTextOffsetY);
    if (jetpackFlame && (isHarpooned || isCaught || isDead))
        jetpackFlame->setVisible(false);
    if (healthBar) {
        if (isHarpooned || isCaught || isDead) {
            // Once the zombie is harpooned, caught or dead the bar is dropped for good; the empty
            // pointer keeps this from running again.
            healthBar->removeHealthBar();
            healthBar.reset();
        } else {
            const Vec2 goal{x, bodyY + healthBarOffsetY};
            // Closes 30 percent of the gap each frame: 100 points off becomes 70, then 49, so the
            // bar trails a fast body smoothly.
            healthBar->setPosition(healthBar->getPosition() + (goal - healthBar->getPosition()) * 0.3f);
        }
    }
    // Both marks share one point 38 above the standing height; the offset is the bob started by
    // announceMood.
    const Vec2 markPoint{x, bodyY + standingHeight + 38.0f + noticeMarkOffset};
    if (noticeMark)
        noticeMark->setPosition(markPoint);
    if (awareMark)
        awareMark->setPosition(markPoint);
    if (challengeIndicator)
        challengeIndicator->setPosition(x, bodyY + standingHeight + 38.0f + challengeIconOffsetY);
}

// Raises or lowers awareness by one cause per frame, with noise first, then the panic of others,
// then sight. At 0 the zombie is calm; above 1 it reacts by chasing or fleeing, depending on its
// info.
void Zombie::updateAwareness()
{
    const float r = frameRatio();
    if (noiseHeard) {
        // Noise fills the range in about five frames at 60 per second, the panic of others in
        // about 40.
        awareness += 0.2f * r;
    } else if (seesPanickingZombie) {
        awareness += 0.025f * r;
    } else if (checkVisibilityForNearestEnemy()) {
        const float d = getPosition().distance(nearestEnemyPosition);
        // Full sight up to 150 points, then a linear drop to a floor of 0.15 at 532.5. At 300
        // points it is 1 - 150 / 450 = 0.67; with difficulty 2 that halves to 0.33 and adds 0.05 a
        // frame.
        float sight = d < 150.0f ? 1.0f : std::max(0.15f, 1.0f - (d - 150.0f) / 450.0f);
        sight *= sightDifficultyFactor(info ? static_cast<int>(info->difficulty) : 1);
        // The first glimpse takes the other branch, which turns the zombie towards the player and
        // adds a flat 0.25. The slower gain by distance applies from the next frame on.
        if (awareness != 0.0f) {
            const bool instant = DebugVariables::sharedVariables()->zombieInstantNotice || christmasFrame ||
                                 static_cast<int>(actorTemplate) > 21;
            // 150 in a single step is far beyond the limit of 1, so such a zombie reacts in the
            // same frame.
            awareness += (instant ? 150.0f : 0.15f * sight) * r;
        } else {
            // A rider on a land animal does not turn by itself: its facing is taken from the mount
            // at the end of zombieTick.
            if (!animalMount || animalMount->kind == kSharkKind) {
                const bool playerRight = nearestEnemyPosition.x > getPositionX();
                if (playerRight && !facingRight)
                    updateMovingDirectionToRight(true);
                else if (!playerRight && facingRight)
                    updateMovingDirectionToRight(false);
            }
            awareness += 0.25f * r;
        }
    } else {
        // With nothing to notice, full awareness fades in about 100 frames.
        awareness -= 0.01f * r;
    }
    showAwareMarkOnNotice();
    // A calm zombie drops just below zero each frame and is put back to exactly 0. That matters
    // because other code compares awareness with 0.0f to allow eating and wandering.
    if (awareness < 0.0f) {
        awareness = 0.0f;
        if (awareMarkShown) {
            awareMarkShown = false;
            shrinkAwareMark();
        }
    }
    // Cut back to 1, so an aggressive zombie that still sees the player passes the limit again
    // next frame and goForPlayer refreshes its target.
    if (awareness > 1.0f) {
        awareness = 1.0f;
        bool keepsFacing = false;
        if (info && info->isAggressive) {
            goForPlayer();
            if (!DebugVariables::sharedVariables()->zombieNoReaction)
                attackCycleOn = true;
            keepsFacing = static_cast<bool>(animalMount);
        } else {
            // Panic sets mood 2, after which zombieTick no longer calls this method: a fleeing
            // zombie does not calm down through awareness.
            makeZombiePanicAndRunAway();
            targetMode = 0;
            if (!DebugVariables::sharedVariables()->zombieNoReaction)
                attackCycleOn = true;
            // The frightened rider of a shark may still turn, while an aggressive rider keeps its
            // facing on any mount.
            keepsFacing = animalMount && animalMount->kind != kSharkKind;
        }
        if (!keepsFacing)
            updateMovingDirectionToRight(getPositionX() <= nearestEnemyPosition.x);
    }
    showAwarenessOnMark();
}

void Zombie::showAwareMarkOnNotice()
{
    // The flag lets the mark pop up once per notice. updateAwareness clears it when awareness
    // falls back below zero.
    if (!(awareness > 0.0f) || awareMarkShown)
        return;
    awareMarkShown = true;
    noteState("notice");
    if (awareMarkSprite) {
        awareMarkSprite->stopAllActions();
        awareMarkSprite->runAction(engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.15f, 1.0f)),
                                                         engine::FadeTo::create(0.15f, 255)));
    }
    // With icons switched off the sprite still runs its actions, but the node around it is not
    // shown.
    if (awareMark && !DebugVariables::sharedVariables()->zombieMoodIconsOff)
        awareMark->setVisible(true);
}

void Zombie::shrinkAwareMark()
{
    if (!awareMarkSprite)
        return;
    awareMarkSprite->stopAllActions();
    // The mark fades out and shrinks to half but stays in place, ready for showAwareMarkOnNotice
    // to grow it again.
    awareMarkSprite->runAction(engine::Spawn::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.15f, 0.5f)),
                                                     engine::FadeTo::create(0.15f, 0)));
}

void Zombie::showAwarenessOnMark()
{
    if (!awareMarkSprite)
        return;
    // Maps 0 to 1 onto frames 0 to 18. The factor stays just under 19 so that awareness 1 gives 18
    // and not a frame past the end; 0.5 gives 9. It therefore has to run after awareness has been
    // limited.
    const int frame = static_cast<int>(std::floor(awareness * 18.999f));
    if (auto* picture = hunt_sprites::awareMarkFrame(frame))
        awareMarkSprite->setSpriteFrame(picture);
}

// Returns true when zombieTick should stop for this frame, which runReactionCycle and
// chaseOrEndReaction pass on. With the debug switch off nothing changes and the frame goes on.
bool Zombie::endReactionAction()
{
    if (!DebugVariables::sharedVariables()->zombieHideAfterReaction)
        return false;
    // Lets the next pass of runReactionCycle draw a new action.
    attackActionChosen = false;
    // Three in ten zombies with this feature commit to hiding; zombieTick then no longer swaps the
    // hiding place when the player stands in the way.
    if (info && static_cast<int>(info->secondSpecialFeature) == 1 && uniform() < 0.3f)
        hidingStarted = true;
    if (!findGoodHidingPlaceAndSetItAsMovingTarget(false))
        findGoodHidingPlaceAndSetItAsMovingTarget(true);
    if (inHidingPlace)
        noteState("hide");
    return true;
}

// Action 0 moves straight on to chasing or hiding, 1 is a jump, 2 a short step. Throws, action 3,
// are chosen after this filter and never pass through it. Difficulty 3 changes nothing.
int Zombie::limitActionByDifficulty(int action) const
{
    // Easy zombies only approach; the hardest never take the short step.
    const int difficulty = info ? static_cast<int>(info->difficulty) : 1;
    if (difficulty == 1 && (action == 1 || action == 2))
        return 0;
    if (difficulty == 2 && action == 1)
        return 0;
    if (difficulty >= 4 && action == 2)
        return 0;
    return action;
}

int Zombie::limitActionForLevel(int action)
{
    if (levelHasWater) {
        // Besides filtering the action this draws the swim path timer: zero in seven of ten cases,
        // otherwise 0.1 to 0.5. A jump needs it at zero, so it is cleared again for action 1.
        swimPathTimer = uniform() < 0.7f ? 0.0f : VorbelMathUtil::randomFloatFrom(0.1f, 0.5f);
        if (action == 1)
            swimPathTimer = 0.0f;
        if (action == 2)
            action = 0;
    }
    return limitActionByDifficulty(action);
}

void Zombie::swingArmsAtBait(int armsType, float r)
{
    // Renews the arm targets about every 40 frames and leaves them alone in between, so the arms
    // have time to reach the bait.
    if (eatArmTimer <= 0.0f) {
        eatArmTimer = 40.0f;
        setArmsAnimationTargetForType(armsType);
    } else {
        eatArmTimer -= r;
    }
}

// A chaser heads for the player and lets the frame go on; any other zombie ends its reaction and
// may end the frame too.
bool Zombie::chaseOrEndReaction(bool chases)
{
    if (chases) {
        goForPlayer();
        return false;
    }
    return endReactionAction();
}

void Zombie::startReactionJump(float frames, bool highJump)
{
    attackActionTimer = frames;
    jumpRequested = true;
    jumpForceApplied = false;
    // The higher speed holds only while showJumpingAnimation runs. The old value is put back so
    // that later jumps keep their usual strength.
    const float saved = jumpSpeed;
    if (highJump)
        jumpSpeed = 8.0f;
    showJumpingAnimation();
    jumpSpeed = saved;
}

// How long a throw occupies the zombie, in frames. The attack kind is tested first, so kind 2
// takes 20 frames even with instantThrow set; the rest take 1 or 50.
float Zombie::throwActionFrames() const
{
    return attackKind == 2                        ? 20.0f
           : (attackKind == 3 || attackKind == 7) ? 1.0f
           : (attackKind == 4 || attackKind == 6) ? 24.0f
           : instantThrow                         ? 1.0f
                                                  : 50.0f;
}

// Works in two stages: the first call draws an action and starts it, later calls wait for that
// action to finish. True tells zombieTick to leave the frame before moving.
bool Zombie::runReactionCycle()
{
    const float r = frameRatio();
    const bool chases = info && info->isAggressive;
    if (attackActionChosen) {
        switch (attackAction) {
        case 1:
            attackActionTimer -= r;
            if (attackActionTimer <= 0.0f)
                return chaseOrEndReaction(chases);
            return false;
        case 2:
            // Has to be set on every pass, because zombieTick clears it at the start of each
            // behaviour choice.
            wantsToMove = true;
            if (attackActionTimer <= 0.0f)
                return chaseOrEndReaction(chases);
            return false;
        case 3:
            if (throwWindupStarted == 0.0f) {
                // A small push upwards each frame while the throw lasts, for bodies that are not
                // standing on the ground.
                if (isFlying || isGliding || isInWater)
                    addSpeed(b2Vec2(0.0f, 0.3f));
                attackActionTimer -= r;
                if (attackActionTimer <= 0.0f)
                    return chaseOrEndReaction(chases);
                return false;
            }
            throwWindupFrames -= r;
            if (throwWindupFrames <= 0.0f) {
                // Only the slow thrower, template 18, reaches this point. The flag is cleared so
                // that the following frames use the plain wait of 50.
                throwWeaponToPlayer();
                throwWindupStarted = 0.0f;
                attackActionTimer = 50.0f;
                return false;
            }
            return endReactionAction();
        default:
            return false;
        }
    }
    const int kind = info ? static_cast<int>(info->zombieId) : 0;
    float r1 = uniform();
    // The basic odds are 45 percent straight on, 45 percent a jump and 10 percent a short step.
    // The rules below replace or narrow this draw, so their order matters.
    int action = r1 < 0.45f ? 0 : (r1 < 0.9f ? 1 : 2);
    if (kind == 4)
        action = r1 < 0.7f ? 1 : 0;
    // Roof jumpers keep a drawn jump three times in ten, which leaves 0.45 * 0.3, or about 14
    // percent.
    if (jumpsFromRoofs && action == 1 && uniform() > 0.3f)
        action = 0;
    if (kind == 31 || kind == 32)
        action = r1 < 0.9f ? 1 : 0;
    // Runs after all the draws, so water and difficulty have the last word on jumps and steps.
    action = limitActionForLevel(action);
    if (hasThrowWeapon) {
        // Without a view of the player, or while throws are held back, an armed zombie takes
        // action 0. Whatever was drawn above is replaced by 0 or 3.
        bool hold = !checkVisibilityForNearestEnemy() || throwHeld;
        if (!hold && (jumpsFromRoofs || levelHasWater) && mayIgnorePlayerOnce) {
            // Roof jumpers and zombies in levels with water get one chance to let the player go,
            // at even odds; the flag is used up whatever the result.
            mayIgnorePlayerOnce = false;
            hold = uniform() >= 0.5f;
        }
        action = hold ? 0 : 3;
    }
    attackAction = action;
    // Set before the switch, because action 0 can end the reaction at once and clear it again. Set
    // afterwards, it would block the next draw.
    attackActionChosen = true;
    switch (action) {
    case 0:
        return chaseOrEndReaction(chases);
    case 1: {
        // A jump out of water is waited for 9 frames, one from the ground 30. The higher jump is
        // for roof jumpers that are not swimming.
        const bool swims = levelHasWater && isInWater;
        startReactionJump(swims ? 9.0f : 30.0f, jumpsFromRoofs && !swims);
        return false;
    }
    case 2:
        attackActionTimer = std::round(2.0f + 3.0f * uniform());
        // A step of up to 30 points towards the player: a draw of 0.5 from x = 100 with the player
        // at 400 aims at 115.
        moveTarget = Vec2{getPositionX() + (getPositionX() < nearestEnemyPosition.x ? 30.0f : -30.0f) * uniform(),
                          getPositionY()};
        targetMode = 3;
        wantsToMove = true;
        return false;
    default:
        if (static_cast<int>(actorTemplate) != 18) {
            // The wait is set first and the weapon leaves at once. Template 18 instead starts a
            // wind-up of 40 frames and throws later.
            attackActionTimer = throwActionFrames();
            throwWeaponToPlayer();
        } else if (throwWindupStarted == 0.0f) {
            throwWindupStarted = 1.0f;
            throwWindupFrames = 40.0f;
        }
        return false;
    }
}

void Zombie::followChallengeIcon()
{
    const auto data = GameData::sharedData();
    const auto state = GameState::sharedState();
    if (challengeIndicator) {
        if (data->isAnyChallengeRunning()) {
            // The icon's equipment check runs on selected frames only, not on each one.
            if (state->matchesFrameNumber(5))
                updateChallengeIconForEquipment();
        } else {
            removeChallengeIndicator();
        }
        // An icon for catching several at once stays on a caught zombie, and one for nailing to
        // the ground stays on a harpooned one. Otherwise the icon goes with the catch.
        if (!data->shouldAddChallengeIconForMulticatch()) {
            if (isCaught)
                removeChallengeIndicator();
            if (isHarpooned && !data->shouldAddChallengeIconForNailToGround())
                removeChallengeIndicator();
        }
    }
}

// Spreads three tail pieces between the near thigh and foot by bending each a share of the way.
// Without all five sprites nothing happens, so zombies without a tail can call it freely.
void Zombie::followTail(float first, float second, float third)
{
    if (tailSprite2 && tailSprite3 && tailSprite4 && thighSprites[0] && shinSprites[0]) {
        const auto& L = thighSprites[0];
        const auto& F = shinSprites[0];
        // Sprite rotation runs clockwise and atan2 the other way, hence the minus. A foot straight
        // below the thigh gives -90, so a = 90 - 90 = 0.
        const float a = -std::atan2(F->getPositionY() - L->getPositionY(), F->getPositionX() - L->getPositionX()) *
                            180.0f / kPi - 90.0f;
        float d = F->getRotation() - L->getRotation();
        // Brings the difference into -180 to 180 so that the tail bends the short way round: 340
        // degrees becomes -20.
        while (d > 180.0f)
            d -= 360.0f;
        while (d < -180.0f)
            d += 360.0f;
        tailSprite2->setRotation(a + L->getRotation() + 0.33f * d);
        tailSprite3->setRotation(a + L->getRotation() + 0.66f * d);
        tailSprite4->setRotation(F->getRotation());
        auto along = [](const std::shared_ptr<engine::Sprite>& from, float length) {
            const float rho = from->getRotation() * kPi / 180.0f;
            // The point a given length along a piece, with the sine negated because sprite
            // rotation is clockwise.
            return from->getPosition() + Vec2{std::cos(rho), -std::sin(rho)} * length;
        };
        // Each piece starts where the one before it ends, so the rotations above must all be set
        // first and these three lines must keep their order.
        tailSprite2->setPosition(along(L, first));
        tailSprite3->setPosition(along(tailSprite2, second));
        tailSprite4->setPosition(along(tailSprite3, third));
    }
}

void Zombie::followUmbrella()
{
    if (umbrellaSprite) {
        // Cancels the arm's turn so that the umbrella stays upright.
        if (lowerArmSprites[1])
            umbrellaSprite->setRotation(-lowerArmSprites[1]->getRotation());
        if (!umbrellaOpen) {
            // Opens by 0.05 a frame; from nothing that is 20 frames. Once full size is reached the
            // flag hands the scale over to umbrellaScale.
            umbrellaSprite->setScale(umbrellaSprite->getScaleX() + 0.05f);
            if (umbrellaSprite->getScaleX() >= 1.0f) {
                umbrellaSprite->setScale(1.0f);
                umbrellaOpen = true;
            }
        } else {
            umbrellaSprite->setScale(1.0f + 0.2f * umbrellaScale, 1.0f + 0.1f * umbrellaScale);
        }
        if (umbrellaDropped) {
            umbrellaDropped = false;
            // The dropped umbrella falls on as loose debris from where and how it was held.
            const auto size = umbrellaSprite->getContentSize();
            // Centre and rotation are worked out while the umbrella still hangs on the arm, since
            // the conversions go through its parents. After removeFromParent they would give a
            // different place.
            const Vec2 centre =
                convertToGameSpace(umbrellaSprite->convertToWorldSpace(Vec2{size.width * 0.5f, size.height * 0.5f}));
            float rotation = umbrellaSprite->getRotation();
            if (const auto* holder = umbrellaSprite->getParent())
                rotation = VorbelUtil::convertRotationToWorldSpace(rotation, holder);
            if (const auto* parent = getParent())
                rotation = VorbelUtil::convertRotationToNodeSpace(rotation, parent);
            // A zombie facing left is mirrored by a negative x scale, which the converted rotation
            // has to make up for with half a turn.
            if (getScaleX() < 0.0f)
                rotation -= 180.0f;
            umbrellaSprite->removeFromParent();
            umbrellaSprite->setPosition(centre);
            umbrellaSprite->setRotation(rotation);
            if (FrontGraphicsHolder::hasSharedHolder())
                FrontGraphicsHolder::sharedHolder()->addUmbrellaToPosition(centre, umbrellaSprite);
            // Lets go of the umbrella here. With no front holder there is nobody to take it over,
            // and it just disappears.
            umbrellaSprite.reset();
        }
    }
}

void Zombie::snoreWhileAsleep()
{
    const float r = frameRatio();
    if (isAsleep) {
        sleepTime += r;
        // Each snore needs both its time and the count left by the one before, so they come in
        // order at about 1, 120 and 240 frames. With the count at 3 no condition holds.
        const bool due = (sleepTime >= 1.0f && snoreCount == 0.0f) || (sleepTime >= 120.0f && snoreCount == 1.0f) ||
                         (sleepTime >= 240.0f && snoreCount == 2.0f);
        if (due) {
            snoreCount += 1.0f;
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("vo_zombie_snore_01.aifc", 0.4f, getPosition());
            auto holder = hunt_sprites::spriteOrEmpty("empty.png");
            if (holder && FrontGraphicsHolder::hasSharedHolder()) {
                holder->setAnchorPoint({0.0f, 0.0f});
                const float theta = mainBody ? mainBody->GetAngle() : 0.0f;
                // The point one standing height along the body's own upward axis, which is the
                // head even when the body lies down. Upright, with an angle of 0, it is straight
                // above the feet.
                holder->setPosition(getPosition() +
                                    Vec2{std::cos(theta + kPi / 2.0f), std::sin(theta + kPi / 2.0f)} * standingHeight);
                // The callback holds a plain pointer because the holder owns the action: a shared
                // pointer inside it would keep the holder alive through its own action.
                engine::Node* raw = holder.get();
                holder->runAction(engine::Sequence::create(
                    engine::EaseSineIn::create(engine::MoveBy::create(3.0f, Vec2{0.0f, 150.0f})),
                    engine::CallFunc::create([raw] { raw->removeFromParent(); })));
                if (auto z = hunt_sprites::spriteOrEmpty("sleep_z.png")) {
                    holder->addChild(z.get());
                    z->setScale(0.0f);
                    // After the first 20 points to one side the letter swings 40 back and forth,
                    // so it stays within 20 of the middle while the holder rises.
                    auto sway = [](float dx) {
                        return engine::EaseSineInOut::create(engine::MoveBy::create(0.6f, Vec2{dx, 0.0f}));
                    };
                    // The letter is fully faded after 0.8 + 1.3 + 0.2 = 2.3 seconds, before the
                    // holder is removed at 3.0.
                    z->runAction(engine::Spawn::create(
                        engine::Sequence::create(engine::EaseSineOut::create(engine::MoveBy::create(0.6f, Vec2{20, 0})),
                                                 sway(-40), sway(40), sway(-40), sway(40), sway(-40)),
                        engine::Sequence::create(engine::ScaleTo::create(0.8f, 1.0f), engine::DelayTime::create(1.3f),
                                                 engine::FadeTo::create(0.2f, 0))));
                }
                FrontGraphicsHolder::sharedHolder()->addFrontUIItem(holder);
            }
        }
    }
}

void Zombie::runFlightEffects()
{
    if (!canFly || surfboard)
        return;
    const float r = frameRatio();
    // Rocket particles and now and then a motor cloud leave the flame at the body's speed.
    // The glider's exhaust keeps pace with the frame rate, the plain jetpack's does not.
    auto exhaust = [this](const Vec2& point, float scale) {
        if (!jetpackFlame || !mainBody || !FrontGraphicsHolder::hasSharedHolder() || !getParent())
            return;
        // The particles belong to the scene and not to the flame, so the point is converted to the
        // space the zombie itself stands in.
        const Vec2 at = getParent()->convertToNodeSpace(jetpackFlame->convertToWorldSpace(point));
        const float tilt = upperBodyNode ? upperBodyNode->getRotation() : 0.0f;
        const b2Vec2 v = mainBody->GetLinearVelocity();
        // Turns metres per second into points per frame: 3 m/s gives 3 * 32 / 60 = 1.6.
        const Vec2 velocity{v.x * 32.0f * scale / 60.0f, v.y * 32.0f * scale / 60.0f};
        const auto holder = FrontGraphicsHolder::sharedHolder();
        holder->addRocketParticlesToPosition(at, tilt - 90.0f, velocity);
        if (uniform() < 0.2f)
            holder->addMotorCloudToPosition(at, tilt, velocity, false);
    };
    if (canGlide) {
        // Thrust builds up and dies away by 0.03 a frame, so it takes about 34 frames to go from
        // nothing to full.
        jetThrust = flightTimer > 0.0f ? std::min(jetThrust + 0.03f, 1.0f) : std::max(jetThrust - 0.03f, 0.0f);
        // On the ground, or once the glide has ended, tilt and flame shrink step by step, while a
        // boost left over is cancelled at once.
        if ((!isFlying && !isGliding) || glideEnded) {
            flyingOrSwimmingAnimationStopped(false, false);
            tiltOffset = std::max(tiltOffset - 0.5f, 0.0f);
            flightTimer = 0.0f;
            if (jetpackFlame)
                jetpackFlame->setScale(std::max(jetpackFlame->getScaleX() - 0.1f, 0.0f));
        } else {
            flyingOrSwimmingAnimationStarted();
            float limit = effectScaleLimit;
            // While a boost is running the flame may grow to 3; afterwards min() brings it back to
            // the usual limit.
            if (flightTimer > 0.0f) {
                flightTimer -= r;
                limit = 3.0f;
            }
            tiltOffset = std::min(tiltOffset + 0.25f, 8.0f);
            if (jetpackFlame)
                jetpackFlame->setScale(std::min(jetpackFlame->getScaleX() + 0.1f, limit));
            exhaust(Vec2{0.0f, -5.0f}, r);
        }
    } else if (jetpackOn && mainBody) {
        if (jetpackFlame)
            jetpackFlame->setScale(std::min(jetpackFlame->getScaleX() + 0.1f, effectScaleLimit));
        exhaust(Vec2{0.0f, 0.0f}, 1.0f);
        // The strong lift is kept for a body 40 metres short of its height, so in practice it always rises gently.
        if (jetpackTargetY > mainBody->GetPosition().y && mainBody->GetLinearVelocity().y < 8.0f)
            addSpeed(b2Vec2(0.0f, mainBody->GetPosition().y < jetpackTargetY - 40.0f ? 2.0f : 1.0f));
        jetpackTime += r;
        // Duration is counted in frames. Once the jetpack is off, the last branch shrinks the
        // flame by 0.1 a frame until it is gone.
        if (jetpackTime >= static_cast<float>(jetpackDuration))
            jetpackOn = false;
    } else if (jetpackFlame) {
        jetpackFlame->setScale(std::max(jetpackFlame->getScaleX() - 0.1f, 0.0f));
    }
}

void Zombie::emitPlutoniumSparkles()
{
    if ((isPlutoniumZombie || (info && info->isElite)) && !isSpawning) {
        const int before = sparkleCountdown;
        sparkleCountdown -= 1;
        // Tests the count from before the step, so a drawn 6 gives a sparkle on the sixth call.
        // The count runs per frame and is not scaled by the frame ratio.
        if (before <= 1) {
            sparkleCountdown = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(4, 8));
            // Anywhere within 15 points to either side and up to four fifths of the standing
            // height.
            const Vec2 at = getPosition() + Vec2{VorbelMathUtil::randomFloatFrom(-15.0f, 15.0f),
                                                 VorbelMathUtil::randomFloatFrom(0.0f, 0.8f * standingHeight)};
            if (FrontGraphicsHolder::hasSharedHolder())
                FrontGraphicsHolder::sharedHolder()->createPlutoniumParticle(at, 90.0f, Vec2{});
        }
    }
}

void Zombie::waitForPlayerAfterSpawn()
{
    // Mood 0 means no mood has been set yet. After the first decision, or once any mood is set,
    // this no longer applies.
    if (!(spawnedByEvent || spawnedBySplit) || mood != 0 || spawnReactionDone)
        return;
    if (std::fabs(getPositionX() - nearestEnemyPosition.x) < 1100.0f) {
        spawnReactionDone = 1;
        decideWhatToDoNext();
    } else {
        // Takes back what the behaviour chain has just decided, so it must run after the chain and
        // before the zombie moves.
        wantsToMove = false;
    }
}

// Runs one frame in a fixed order: effects and widgets, then sleep and awareness, then one
// behaviour that sets wantsToMove and the target, then the movement, and last the arms and flight.
// Several steps can end the frame early, and whatever stands after them is then skipped.
void Zombie::zombieTick(float dt)
{
    const float r = frameRatio();
    const auto data = GameData::sharedData();
    const auto state = GameState::sharedState();
    // Cleared first, because the rising pose sets it further down and the arm step near the end
    // reads it.
    skipArmAnimationThisFrame = false;

    // 1. The challenge icon.
    followChallengeIcon();
    // 2. The tail hangs between the near leg and the near foot.
    followTail(tailSegmentLength1, tailSegmentLength2, tailSegmentLength3);
    // 3. Tentacles sway with the body's speed and the walk.
    if (tentacleSprites[0] && mainBody) {
        // The two factors are adjusted to the frame ratio: 0.15 and 0.88 at ratio 1, about 0.39
        // and 0.94 at ratio 2.
        const float a = std::pow(0.15f, 1.0f / r);
        const float b = std::pow(0.88f, 1.0f / r);
        const b2Vec2 v = mainBody->GetLinearVelocity();
        const float phase = legPoints[0] ? legPoints[0]->phase : 0.0f;
        const float w = std::sin(phase * 4.0f * kPi);
        // A damped spring: b keeps part of the old speed and a pulls towards a goal set by the
        // motion. At v.x = 2 with w = 0 the goal is -1.5, so the first step from rest is -0.225.
        swayVelocityY = b * swayVelocityY + a * ((v.y + std::fabs(v.x) * (1.5f - 0.5f * w)) * -0.5f - swayOffsetY);
        swayOffsetY += swayVelocityY;
        // The two halves have opposite signs, so both sides swing as mirror images, the inner ones
        // furthest. The indexes are those of kTentacles in the set-up.
        static constexpr float kTentacleShares[8] = {-2.0f, -1.5f, -1.0f, -0.5f, 2.0f, 1.5f, 1.0f, 0.5f};
        for (std::size_t i = 0; i < tentacleSprites.size(); ++i)
            if (tentacleSprites[i])
                tentacleSprites[i]->setRotation(swayOffsetY * kTentacleShares[i]);
    }
    // 4. The carried accessory turns with the body.
    if (accessorySprite && upperBodyNode) {
        const int templ = static_cast<int>(actorTemplate);
        // The boombox turns with the body; the bag and the pizza swing against it, half as far
        // again.
        if (templ == 73)
            accessorySprite->setRotation(upperBodyNode->getRotation());
        else if (templ == 74 || templ == 75)
            accessorySprite->setRotation(upperBodyNode->getRotation() * -1.5f);
    }
    // 5. The ball breaks up where the zombie stands.
    if (ballModeJustEnded) {
        if (FrontGraphicsHolder::hasSharedHolder())
            FrontGraphicsHolder::sharedHolder()->addBreakingSpawnObjectParticlesToPosition(getPosition(), 5709);
        ballModeJustEnded = false;
    }
    // 6. Plutonium sparkles.
    if (!christmasFrame)
        emitPlutoniumSparkles();
    // 7. Swim tilt (a christmas zombie's only fades).
    if (isSwimming && !christmasFrame) {
        if (static_cast<int>(actorTemplate) == 41 && hasArmor && upperBodyNode && mainBody) {
            // Counted in seconds with dt, unlike the frame timers around it: a burst about every
            // 0.04 to 0.05 seconds.
            bubbleTimer -= dt;
            if (bubbleTimer <= 0.0f) {
                const b2Vec2 v = mainBody->GetLinearVelocity();
                const Vec2 at = convertToGameSpace(upperBodyNode->convertToWorldSpace(Vec2{-27.0f, -6.0f}));
                if (FrontGraphicsHolder::hasSharedHolder())
                    FrontGraphicsHolder::sharedHolder()->createJetPackBubbles(
                        at, upperBodyNode->getRotation() - 90.0f, 1, Vec2{v.x * 32.0f / 60.0f * r, v.y * 32.0f / 60.0f * r});
                bubbleTimer = 0.04f + 0.01f * uniform();
            }
        }
        // Leans 0.6 further each frame and reaches 15 after 25 frames. Out of the water a fifth is
        // lost per frame: 15, 12, 9.6.
        swimTilt = std::min(swimTilt + 0.6f, 15.0f);
    }
    else
        swimTilt *= 0.8f;
    // 8. Masks off.
    if (handItemDropped && !christmasFrame) {
        // Cleared at once so that the masks are asked for a single time.
        handItemDropped = false;
        if (head)
            for (const auto& mask : {head->giveHalloweenMask1(), head->giveHalloweenMask2()})
                if (mask)
                    mask->removeFromParent();
    }
    // 9. The umbrella.
    if (!christmasFrame)
        followUmbrella();
    addPossibleSurfBoard();
    addPossibleBalloon();
    // 12. Clocks.
    aliveTime += r / 60.0f;
    armAnimationTimer -= r;
    // 13. Widgets.
    placeWidgets();
    // 14. The crosshair hint over kind 15's armour, once three harpoons have glanced off it.
    if (kindShowsCrosshairHint() && (crosshairHint || crosshairHintShown)) {
        // Stays set once reached, so the hint remains from the third glancing hit on.
        if (!crosshairHintShown && permanentArmorHitCount >= 3)
            crosshairHintShown = true;
        if (crosshairHintShown && crosshairHint && upperBodyNode) {
            const float bodyY = mainBody ? mainBody->GetPosition().y * 32.0f : getPositionY();
            const Vec2 at = convertToGameSpace(upperBodyNode->convertToWorldSpace(Vec2{0.0f, standingHeight - 4.0f}));
            // Shifts the hint by the gap between node and body, so that it follows the simulated
            // body as the other widgets do.
            crosshairHint->setPosition(at - Vec2{0.0f, getPositionY() - bodyY});
            crosshairHint->setVisible(true);
        }
    }
    // 15. The tranquilliser.
    if (tranquilizerDartCount > 0 && !isHarpooned && !isCaught && !isDead && !crouchingInHidingPlace && !isAsleep) {
        // With one dart and a ratio of 1, a fully awake zombie falls asleep after about 250
        // frames, with two after 125.
        wakefulness -= static_cast<float>(tranquilizerDartCount) * tranquilizerRatio * 0.004f;
        // A mysterious zombie is kept fully awake for as long as it has armour points, so the
        // darts start to work once the armour is gone.
        if (isMysterious && armorPoints > 0) {
            wakefulness = 1.0f;
        } else if (wakefulness <= 0.0f) {
            catchType = 5;
            if (isPlutoniumZombie || hasShieldArmor) {
                caughtAsleep = true;
                removeActorInstantly();
                // Nothing of the zombie may be touched after its removal, so the frame ends here.
                return;
            }
            // isAsleep keeps this block from running again, and isCaught sends the behaviour chain
            // below into its captured branch in the same frame.
            isImmobilized = isCaught = isAsleep = true;
            wakefulness = 0.0f;
            noteState("sleep");
        }
    }
    // 16. Snores: three per sleep.
    snoreWhileAsleep();
    // 17. Noticing the player.
    const bool rising = isSpawning && isRisingFromGround;
    if (mood != 2 && !isAsleep && !isCaught && !isHarpooned && !DebugVariables::sharedVariables()->zombiesIgnorePlayer &&
        !isDummy && !rising && !isMysterious)
        updateAwareness();
    // 18. Each frame starts still.
    if (animalMount && animalMount->kind == kSharkKind)
        updateAnimalMountStatusForShark();
    // The arms ease towards their targets unless a strike, a throw or a held board says otherwise.
    armIKSmoothing = 0.1f;
    // Each behaviour has to ask for movement anew, so a branch that says nothing leaves the zombie
    // standing.
    wantsToMove = false;
    // 19. A carried bait rides above the head.
    if (carriedBait && carriedBait->body && mainBody) {
        const Vec2 world = upperBodyNode ? upperBodyNode->convertToWorldSpace(Vec2{0.0f, standingHeight + 20.0f})
                                         : getPosition();
        const Vec2 game = convertToGameSpace(world);
        // The bait is moved directly and given the zombie's speed so that the simulation does not
        // pull it away. It is woken only while the zombie moves.
        carriedBait->body->SetTransform(Box2dHelper::toMeters(game), carriedBait->body->GetAngle());
        carriedBait->body->SetLinearVelocity(mainBody->GetLinearVelocity());
        if (mainBody->GetLinearVelocity().LengthSquared() > 0.0f)
            carriedBait->body->SetAwake(true);
    }
    // 20. The behaviour that wins this frame.
    auto redrawArms = [this] {
        // Aims both hands 15 to 25 points forward and 15 to 20 below the arm, redrawn each frame,
        // which makes them scrabble as the zombie climbs out.
        for (std::size_t i = 0; i < 2; ++i)
            if (armIKSystems[i] && lowerArmSprites[i])
                armIKSystems[i]->setTargetPoint(
                    Vec2{20.0f + 5.0f * (2.0f * uniform() - 1.0f), lowerArmSprites[i]->getPositionY() - 15.0f - 5.0f * uniform()});
        skipArmAnimationThisFrame = true;
    };
    // The order of this chain is the order of priority. Being stunned or captured beats hiding,
    // hiding beats the attack cycle, and waiting at a bait comes after all of them.
    if (isStunned || isCaught || isHarpooned) {
        if (!isStunned)
            capturedTime += r;
        // The bait falls free again, so it collides and can be eaten.
        dropCarriedBait();
    } else if (inHidingPlace) {
        makeGrowlCheck();
        if (rising && !isMysterious) {
            redrawArms();
            updateGroundRisePose(0.02f);
            updateLegFrictionWithRatio(0.0f);
        } else if (crouchingInHidingPlace) {
            updateGroundHidePose(0.025f);
            updateLegFrictionWithRatio(0.0f);
            if (isDecayed)
                return;
        } else if (christmasFrame && mood == 3) {
            wantsToMove = true;
            moveTarget = nearestEnemyPosition;
            targetMode = 6;
        } else if (mood == 2) {
            wantsToMove = true;
            const float px = nearestEnemyPosition.x;
            const float x = getPositionX();
            // True when the player stands between the zombie and its goal: zombie at 100, player
            // at 300, goal at 500. A new hiding place is then looked for instead of running into
            // the player.
            const bool between = (px < moveTarget.x && x < px) || (px > moveTarget.x && x > px);
            if (!isGliding && !hidingStarted && between)
                findGoodHidingPlaceAndSetItAsMovingTarget(false);
        } else if (!seesPanickingZombie && !checkVisibilityForNearestEnemy()) {
            // With no panic around and no player in view, the zombie leaves its hiding place.
            wantsToMove = true;
        }
    } else if (attackCycleOn && christmasFrame) {
        if (runChristmasReactionCycle())
            return;
    } else if (attackCycleOn && !isMysterious) {
        if (runReactionCycle())
            return;
    } else if (isMysterious) {
        wantsToMove = true;
        // A goal far to the right, so a mysterious zombie keeps crossing the level in one
        // direction and never joins the reaction cycle.
        moveTarget = Vec2{20000.0f, 0.0f};
        if (animalMount)
            animalMount->zombiePaniced();
    } else if (rising) {
        redrawArms();
        if (animalMount && animalMount->kind == kSharkKind)
            updateAnimalMountStatusForShark();
        else if (animalMount)
            animalMount->spawningFromGroundWithZombiePosition(getPosition());
        // Kinds below 11 rise with the smaller step, and a zombie without info counts as kind 0.
        updateGroundRisePose(static_cast<int>(info ? info->zombieId : 0) < 11 ? 0.015f : 0.022f);
        updateLegFrictionWithRatio(0.0f);
    } else if (waitingAtBait) {
        // A reference to the member, not a copy, so it should not be read after
        // decideWhatToDoNext, which may change the bait.
        const auto& bait = baitOnGround;
        if (!bait) {
            waitingAtBait = false;
            decideWhatToDoNext();
            if (mood != 2 && targetMode != 1)
                changeDefaultFace(static_cast<FaceTypes>(0));
        } else {
            const float dx = bait->getPositionX() - getPositionX();
            // The bait has to be within 35 points on the side the zombie faces. Facing right, a
            // distance of 30 is eaten from, while 40 or -5 makes it choose something else.
            const bool ahead = facingRight ? dx > 0.0f && std::fabs(dx) <= 35.0f : dx < 0.0f && std::fabs(dx) <= 35.0f;
            if (!ahead || bait->carried) {
                waitingAtBait = false;
                // A bait that has been picked up is given up as well, even if it is within reach.
                decideWhatToDoNext();
            } else if (awareness == 0.0f) {
                noteState("eat");
                biteBait(*bait);
            }
        }
    } else if (idleWithTimer) {
        idleFrames -= r;
        if (idleFrames <= 0.0f)
            decideWhatToDoNext();
        makeGrowlCheck();
    } else {
        // A zombie that has begun to notice the player stands still and watches; a calm or
        // panicking one walks on.
        if (awareness == 0.0f || mood == 2)
            wantsToMove = true;
        makeGrowlCheck();
    }
    // 22. A zombie spawned by an event waits for the player.
    waitForPlayerAfterSpawn();
    // Chasing, fleeing and sleeping are noted where they begin, so these calmer names apply only
    // outside them. The tests run from the most specific to plain wandering.
    if (!inHidingPlace && !attackCycleOn && mood != 2 && mood != 3 && !isCaught && !isHarpooned) {
        if (idleWithTimer)
            noteState("idle");
        else if (waitingAtBait)
            noteState("eat");
        else if (targetMode == 1)
            noteState("bait");
        else if (!rising && wantsToMove && !isDummy)
            noteState("wander");
    }
    // 23. Moving.
    if (moveTowardsTarget(dt))
        return;
    // 24. After moving.
    if (getPositionY() < -50.0f && !rising)
        makeZombieLaughWithVolume(0.7f);
    // A rider's hands belong to the mount, so none of the arm animations below apply to it.
    if (animalMount) {
        holdOnToMount();
    } else {
        if (isMeleeAttacking || throwInProgress) {
            // A blow or a throw lands where it is aimed: the hands go straight to their targets.
            armIKSmoothing = 1.0f;
            // A smoothing tween still running would change the ratio again and make the hands lag
            // behind the blow.
            for (const auto& arm : armIKSystems)
                if (arm)
                    arm->killSmoothingRatioTween();
            if (armIKSystems[0])
                armIKSystems[0]->setTargetPoint(arm1AttackTarget);
            if (armIKSystems[1])
                armIKSystems[1]->setTargetPoint(arm2AttackTarget);
            updateLegFrictionWithRatio(0.0f);
        } else if (waitingAtBait && awareness == 0.0f) {
            swingArmsAtBait(2, r);
        } else if (!skipArmAnimationThisFrame && armAnimationTimer <= 0.0f && !crouchingInHidingPlace) {
            // The usual arm pose waits for its timer and gives way to the scrabbling hands and the
            // crouch.
            setArmsAnimationTargetForType(1);
        }
    }
    if (hasThrowWeapon && !throwInProgress && (mood == 2 || (christmasFrame && mood == 3)) && !throwHeld &&
        checkVisibilityForNearestEnemy()) {
        attackCycleOn = true;
        // Hiding is tested before the attack cycle in the chain above, so without this the throw
        // would not get its turn next frame.
        inHidingPlace = false;
        if (attackKind != 7 && (!animalMount || animalMount->kind == kSharkKind))
            updateMovingDirectionToRight(nearestEnemyPosition.x > getPositionX());
    }
    // Comes after the turns made above, so that the rider of a land animal ends each frame facing
    // the way its mount does.
    if (animalMount && animalMount->kind != kSharkKind)
        updateMovingDirectionToRight(animalMount->facingRight);
    // 25 and 26. The balloon (christmas zombies have none) and the surfboard, after the arms so its grips hold.
    if (!christmasFrame)
        holdBalloon(r, false);
    // Runs after the arm steps, because arm targets set later would pull the hands off the board.
    holdSurfboard(r, false);
    // 27. The jetpack: a glider's boosts its flights, any other flier's lifts it to its target height.
    runFlightEffects();
    // 28. The mysterious zombies' extras.
    if (isMysterious) {
        // Kind 34 has its legs aimed here while its flying animation is on, after every other step
        // that sets leg targets in this method.
        if (info && static_cast<int>(info->zombieId) == 34 && flyAnimationOn) {
            if (legIKSystems[0])
                legIKSystems[0]->setTargetPoint(flightLegTarget1);
            if (legIKSystems[1])
                legIKSystems[1]->setTargetPoint(flightLegTarget2);
        }
        // The test for a value above zero makes the switch happen once, on the frame in which the
        // delay runs out.
        if (ballModeDelay > 0.0f) {
            ballModeDelay -= dt;
            if (ballModeDelay <= 0.0f)
                prepareToSwitchToBallMode();
        }
        if (isInBallMode) {
            ballModeTime -= dt;
            if (ballModeTime <= 0.0f)
                switchFromBallMode();
        }
        if (!hitSoundPlayed) {
            // The sound waits until the whole-frame count has fallen below 1, and the flag then
            // keeps it from repeating.
            if (hitSoundDelay < 1) {
                hitSoundPlayed = true;
                const int kind = info ? static_cast<int>(info->zombieId) : 0;
                SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(
                    kind == 31 || kind == 34 ? "_Mysterious_zombie_hit_1.ogg" : "_Mysterious_zombie_hit_2.ogg", 1.0f);
            }
            // Whole frames, as for the shot cooldown. The ratio carries float slack (1.00002 at 60 per
            // second): cut off plainly, the count would fall by 2 a frame there too and end in half a second.
            hitSoundDelay = static_cast<int32_t>(static_cast<float>(hitSoundDelay) - r + 0.001f);
        }
        // The laugh is skipped while the zombie is captured or already laughing, yet the timer is
        // drawn again either way, so the next try comes 3 to 6 seconds later.
        if (laughTimer < 0.0f) {
            if (!laughing && !isHarpooned && !isCaught) {
                // The face to return to is set before the laughing face is shown, and it
                // alternates between 6 and 0 from one laugh to the next.
                changeDefaultFace(static_cast<FaceTypes>(laughFaceToggle ? 6 : 0));
                makeFace(static_cast<FaceTypes>(12));
                const int kind = info ? static_cast<int>(info->zombieId) : 0;
                SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(
                    kind == 31 || kind == 34 ? "_Mysterious_zombie_laugh_1.ogg" : "_Mysterious_zombie_laugh_2.ogg", 0.3f);
                laughFaceToggle = !laughFaceToggle;
            }
            laughTimer = VorbelMathUtil::randomFloatFrom(3.0f, 6.0f);
        } else {
            laughTimer -= dt;
        }
    }
}
