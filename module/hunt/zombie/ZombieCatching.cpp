// Nets and traps, the catch registered with the ship, the ends of stuns and electrocution, the challenge icon
// and its scores, the catch indicator, letting go of held items and breaking wings.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/controls/CatchIndicator.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/Surfboard.h"
#include "module/hunt/gear/ZombieBalloon.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/QVUtils.h"

// Takes a zombie through a catch by net or trap and the bookkeeping that goes with it. A boss or
// elite with hit points left is merely held for a while and returns early; any other zombie loses
// its hit points, mount, held items and breakable wings, gets its caught face and then goes to
// challengeCheckAfterCatch for the scores. challengeIndicator links the icon methods: passing the
// icon on or hiding it also clears the pointer, so later calls find nothing to show or remove.
void Zombie::catchOnNetOrTrap()
{
    const bool boss = info && (info->isBoss || info->isElite);
    if (boss && hitPoints >= 1) {
        flyingOrSwimmingAnimationStopped(true, false);
        dropItemsOnHand();
        if (isGroundUnderLegs() && torsoBody)
            torsoBody->SetType(b2_staticBody);
        mood = 0;
        makeFace(static_cast<FaceTypes>(isAsleep ? 13 : 8));
        changeDefaultFace(static_cast<FaceTypes>(isAsleep ? 13 : 9));
        // A second net during the hold does not restart the count, which is in frames: 2.5 seconds
        // give 150.
        if (netStruggleFrames <= 0)
            netStruggleFrames = static_cast<int32_t>(info->netHoldSeconds * 60.0f);
        // The mount holds still under its netted rider until the boss breaks free.
        if (animalMount)
            animalMount->riderHeld = true;
        return;
    }
    // Zero must be set before dropItemsOnHand, which leaves the surfboard, balloon and umbrella
    // with a zombie that still has hit points.
    hitPoints = 0;
    stopBossSkill();
    if (animalMount) {
        animalMount->zombieCaught();
        if (!isAsleep && !isElectrocuted)
            animalMount->killHazardAfterZombieCaught();
        removeCurrentAnimalMount();
    }
    eatenByBottomFish = false;
    if (airBubbleSprite)
        airBubbleSprite->setVisible(false);
    flyingOrSwimmingAnimationStopped(true, false);
    dropItemsOnHand();
    breakPossibleWings();
    Humanoid::catchOnNetOrTrap();
    // Sleep wins over the frozen look. A frozen zombie gets just a new default face, so the face
    // it shows now is not replaced here.
    if (isAsleep) {
        makeFace(static_cast<FaceTypes>(13));
        changeDefaultFace(static_cast<FaceTypes>(13));
    } else if (hasFrozenLook) {
        changeDefaultFace(static_cast<FaceTypes>(8));
    } else {
        makeFace(static_cast<FaceTypes>(8));
        changeDefaultFace(static_cast<FaceTypes>(9));
    }
    noteState("caught");
    challengeCheckAfterCatch();
}

void Zombie::challengeCheckAfterCatch()
{
    // Challenges do not count in a zombie wave: no score and no icon flying to the HUD.
    if (GameState::sharedState()->zombieWaveHunt)
        return;
    const auto data = GameData::sharedData();
    if (info && info->isSmallZombie) {
        if (data->shouldAddChallengeIconForCatchingSmallZombies())
            addPossibleChallengeAnimationToHud();
        data->increaseChallengeScoreBy(1, 7, 0);
    } else if (info && info->isBigZombie) {
        if (data->shouldAddChallengeIconForCatchingBigZombies())
            addPossibleChallengeAnimationToHud();
        data->increaseChallengeScoreBy(1, 8, 0);
    }
    // If the size challenge above already sent the icon off, the pointer is empty and this call
    // does nothing, so one catch sends one icon at most.
    if (data->shouldAddChallengeIconForCatchWithCertainEquipment() && catchType == challengeEquipment)
        addPossibleChallengeAnimationToHud();
    int subtype = -1;
    // The score subtypes do not follow the catch types in order: catch type 20 scores as subtype
    // 7, and 8 as 9. A type not listed leaves -1 and scores nothing here.
    switch (catchType) {
    case 4: subtype = 4; break;
    case 5: subtype = 5; break;
    case 7: subtype = 6; break;
    case 8: subtype = 9; break;
    case 20: subtype = 7; break;
    case 21: subtype = 8; break;
    default: break;
    }
    if (subtype >= 0)
        data->increaseChallengeScoreBy(1, 5, subtype);
}

void Zombie::showActiveChallengeIcon(bool instant)
{
    if (!challengeIndicator)
        return;
    challengeIndicator->setVisible(true);
    challengeIndicator->animateIn();
    challengeIndicator->activateIcon(instant);
}

void Zombie::showDeactiveChallengeIcon(bool instant)
{
    if (!challengeIndicator)
        return;
    challengeIndicator->setVisible(true);
    challengeIndicator->animateIn();
    challengeIndicator->deactivateIcon(instant);
}

void Zombie::updateChallengeIconForEquipment()
{
    if (!challengeNeedsEquipment)
        return;
    if (challengeEquipment == GameState::sharedState()->challengeWeapon)
        showActiveChallengeIcon(false);
    else
        showDeactiveChallengeIcon(false);
}

// Shows the icon as active, shares it with the HUD holder and then lets go of it. Without a holder
// the zombie still gives up its icon.
void Zombie::addPossibleChallengeAnimationToHud()
{
    if (!challengeIndicator)
        return;
    showActiveChallengeIcon(false);
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addChallengeIndicatorForHud(challengeIndicator);
    challengeIndicator.reset();
}

// Hands the icon over: the zombie keeps no reference, and a second call returns null.
std::shared_ptr<ChallengeIndicator> Zombie::giveChallengeIndicator()
{
    auto given = challengeIndicator;
    challengeIndicator.reset();
    return given;
}

void Zombie::removeChallengeIndicator()
{
    if (!challengeIndicator)
        return;
    challengeIndicator->hideAndRemoveIcon();
    challengeIndicator.reset();
}

void Zombie::catchRegisteredtoShip() { removeChallengeIndicator(); }

void Zombie::linkedEquipmentWasMadeIneffective(EquipmentIds)
{
    if (!challengeIndicator || challengeEquipmentIneffective)
        return;
    // Set before the multicatch test, so the choice to keep or remove the icon is made once, at
    // the first call with an icon.
    challengeEquipmentIneffective = true;
    if (GameData::sharedData()->shouldAddChallengeIconForMulticatch())
        return;
    // The icon may be gone when the 0.1 seconds are over; removeChallengeIndicator copes with an
    // empty pointer.
    Zombie* self = this;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                       engine::CallFunc::create([self] { self->removeChallengeIndicator(); })));
}

void Zombie::stunEnded()
{
    Humanoid::stunEnded();
    thiefTakesBait();
}

void Zombie::electrocutingEnded()
{
    Humanoid::electrocutingEnded();
    thiefTakesBait();
}

void Zombie::linkCatchIndicator(const std::shared_ptr<CatchIndicator>& indicator)
{
    catchIndicator = indicator;
    // Body positions times 32 give scene points, so a torso at height 5 puts the indicator at 160
    // plus its offset.
    const float torsoY = torsoBody ? torsoBody->GetPosition().y * 32.0f : getPositionY();
    catchIndicatorPosition = engine::Vec2{getPositionX(), torsoY + catchIndicatorOffsetY};
    if (indicator)
        indicator->setPosition(catchIndicatorPosition);
}

// Also runs for a boss that is just held by a net: with hit points left it keeps surfboard,
// balloon and umbrella, while head part 14 is dropped at any hit points.
void Zombie::dropItemsOnHand()
{
    if (surfboard && hitPoints <= 0) {
        surfboard->surfboardDropped();
        surfboard.reset();
    }
    if (balloon && hitPoints <= 0) {
        balloon->balloonDropped();
        balloon.reset();
        if (lowerArmSprites[1])
            VorbelUtil::changeFrameForSprite(lowerArmSprites[1].get(), static_cast<int>(actorTemplate) == 59
                                                                           ? "boss_18_arm_normal.png"
                                                                           : "zombie_18_arm_normal.png");
        if (isFlying || isGliding) {
            // Both flags are cleared before flyingOrSwimmingAnimationStopped runs, so it finds a
            // zombie that no longer flies or glides.
            isFlying = isGliding = false;
            flyingOrSwimmingAnimationStopped(false, false);
        }
    }
    // The christmas helmet (or the hat that stands for it) is the part the catch then drops.
    if (head && head->dropPartId == 14) {
        droppedItemKind = 14;
        handItemDropped = true;
    }
    if (umbrellaSprite && hitPoints <= 0) {
        umbrellaSprite->stopAllActions();
        umbrellaDropped = true;
        umbrellaSprite->setVisible(false);
        if (lowerArmSprites[1])
            VorbelUtil::changeFrameForSprite(lowerArmSprites[1].get(), "zombie_16_arm_normal.png");
    }
}

void Zombie::breakPossibleWings()
{
    if (!wingsBreakable)
        return;
    for (const auto& wing : {leftWing, rightWing, wingThird})
        if (wing)
            wing->setVisible(false);
    for (std::size_t i = 0; i < 2; ++i) {
        if (upperArmSprites[i])
            upperArmSprites[i]->setVisible(true);
        if (lowerArmSprites[i])
            lowerArmSprites[i]->setVisible(true);
    }
    wingsBrokeThisStep = true;
}
