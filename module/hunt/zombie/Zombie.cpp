// A zombie's creation from its gameplay record, the frame dispatch by kind, the tween keys, and the hooks
// that end its life in the hunt (instant removal, game end) or move it between containers.
#include "module/hunt/zombie/Zombie.h"

#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/controls/HealthBar.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/Surfboard.h"
#include "module/hunt/gear/ZombieBalloon.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/util/SoundWrapper.h"

#include <algorithm>
#include <string_view>

bool throwsWeaponAtPlayer = false;
float defaultTranquilizerRatio = 6.0f;
// One count for the whole process, not one for each zombie.
int32_t permanentArmorHitCount = 0;

std::shared_ptr<Zombie> Zombie::createWithWorld(b2World* world, const engine::Vec2& position,
                                                const std::shared_ptr<ZombieInfoForGameplay>& info)
{
    // Without a record there is nothing to build from; the scene skips such a spawn.
    if (!info)
        return nullptr;
    auto zombie = qv_engine_allocator<Zombie>::alloc();
    // When this fails the half-built zombie is destroyed on return, so the destructor has to cope
    // with members that were never filled.
    if (!zombie->initWithWorld(world, position, info))
        return nullptr;
    return zombie;
}

bool Zombie::initWithWorld(b2World* world, const engine::Vec2& position,
                           const std::shared_ptr<ZombieInfoForGameplay>& record)
{
    spawnPosition = position;
    directionStartX = progressCheckX = position.x;
    // The record is shared, not copied: the difficulty, armour and health changes below are seen
    // by everyone who holds it.
    info = record;
    const auto debug = DebugVariables::sharedVariables();
    const auto data = GameData::sharedData();
    // Difficulty 0 means not chosen yet and is drawn here. The debug override to 4 comes next and
    // the floor last, so a drawn 2 with a floor of 3 ends as 3, while a forced 4 stays 4.
    if (static_cast<int>(info->difficulty) == 0)
        info->updateDifficulty(static_cast<ZombieDifficyltyLevel>(data->zombieDifficultyLevelForRandomZombie(info)));
    if (debug->forceHardZombies)
        info->updateDifficulty(static_cast<ZombieDifficyltyLevel>(4));
    if (static_cast<int>(info->difficulty) < debug->difficultyFloor)
        info->updateDifficulty(static_cast<ZombieDifficyltyLevel>(debug->difficultyFloor));
    // The armour flag covers the special feature too; the feature flag of the record is read by no rule.
    if (!info->canHaveArmor) {
        info->updateSpecialFeature(ZombieSpecialFeatures{});
        info->updateArmor(ArmorTypes{});
    }
    // A one in four chance, or certain for second special feature 4. The draw stands first in the
    // condition, so it is taken for every zombie, whatever its feature.
    if (zombie_setup::uniform() < 0.25f || static_cast<int>(info->secondSpecialFeature) == 4)
        jumpOverChance = 1.0f;
    // The head is made here only to learn how much its headwear adds to the body; init makes the one the
    // zombie keeps. The body grows by whole points.
    const auto probe = ZombieHead::createWithZombieInfo(info, false);
    const float growth = probe ? bodyGrowthForHeadwear(probe->headwearHeight) : 0.0f;
    // The growth has to be known before this call, as the base builds the body from it; the
    // difficulty and armour in the record are settled by now as well.
    if (!Humanoid::initWithWorld(world, position, ActorKindZombie, info->actorTemplate, info->actorSubType, growth))
        return false;
    if (static_cast<int>(info->healthLevel) == 0)
        info->updateHealthLevel(static_cast<ZombieHealthLevel>(data->zombieHealthLevelForRandomZombie()));
    info->printDescription();
    // A boss in a wave hunt keeps 70 percent of its hit points, cut to a whole number: 155 becomes
    // 108. This must come before the maximum is set from the same field.
    if (GameState::sharedState()->zombieWaveHunt && info->isBoss)
        startHitPoints = static_cast<int32_t>(static_cast<double>(startHitPoints) * 0.7);
    setMaximumHitPoints(startHitPoints);
    // Done after the humanoid's set-up, so these values replace whatever it left in the same
    // fields.
    if (isMysterious) {
        defaultGravityScale = 1.5f;
        maxSpeed = 20.0f;
        updateGravityScale(1.5f);
    }
    return true;
}

float Zombie::bodyGrowthForHeadwear(float headwearHeight)
{
    // The cast cuts toward zero: 12.9 gives 12 and -3.7 gives -3.
    return static_cast<float>(static_cast<int>(headwearHeight));
}

Zombie::~Zombie()
{
    // Also runs for a zombie whose set-up failed, hence the null checks below. The marks,
    // indicator and head are taken out of their parents explicitly, since a parent node may hold
    // on to them after the zombie is gone.
    roofAreas.clear();
    landingPlaces.clear();
    hidingPlaces.clear();
    knownTraps.clear();
    unscheduleAllCallbacks();
    for (const auto& mark : {awareMarkSprite, awareMark, jetpackFlame})
        if (mark)
            mark->removeFromParentAndCleanup(true);
    if (challengeIndicator)
        challengeIndicator->removeFromParentAndCleanup(true);
    for (const auto& mark : {noticeMark, crosshairHint, bossCrosshairHint})
        if (mark)
            mark->removeFromParentAndCleanup(true);
    if (flyingLoopSound)
        flyingLoopSound->stop();
    if (head) {
        head->clearAllFace();
        head->removeFromParentAndCleanup(true);
    }
}

void Zombie::update(float dt)
{
    Humanoid::update(dt);
    // The christmas templates are tested before the regular and boss flags, so they get their own
    // frame even if one of those flags is set. With no match only the humanoid's update runs.
    const int templ = static_cast<int>(actorTemplate);
    if (templ == 117 || templ == 118)
        bossTickChritsmas(dt);
    else if (templ >= 114 && templ <= 116)
        zombieTickChristmas(dt);
    else if (isRegularZombie)
        zombieTick(dt);
    else if (isBossZombie)
        bossTick(dt);
    // The humanoid sums these rotation terms into the upper body.
    upperBodyRotationExtras[kSwimTiltTerm] = swimTilt;
    // Copied after the tick so the array holds this frame's tilts. These slots are overwritten on
    // every update, so a rotation has to be changed through its field, not in the array.
    upperBodyRotationExtras[kFlightTiltTerm] = flightTilt;
    upperBodyRotationExtras[kEatingTerm] = upperBodyRotationFromEating;
    frameCount += 1;
}

void Zombie::updateTweenAction(float value, const std::string& key)
{
    const std::string_view name = key;
    // The base sees every key first; a key that matches nothing below is ignored without a
    // message.
    Humanoid::updateTweenAction(value, key);
    // The strings must equal the keys of the running tweens letter for letter, odd spellings
    // included, or the value never arrives. The hit rotation has no field and goes straight into
    // slot 5 of the extra rotations.
    if (name == "upperBodyRotationFromEating")
        upperBodyRotationFromEating = value;
    else if (name == "_umbrellaScale")
        umbrellaScale = value;
    else if (name == "_noticeMarkOffset")
        noticeMarkOffset = value;
    else if (name == "upperBodyRotationFromMeleeAttack")
        upperBodyRotationFromMeleeAttack = value;
    else if (name == "upperBodyRotationFromHit")
        upperBodyRotationExtras[5] = value;
    else if (name == "_arm1AttackTargetX")
        arm1AttackTarget.x = value;
    else if (name == "_arm1AttackTargetY")
        arm1AttackTarget.y = value;
    else if (name == "_arm2AttackTargetX")
        arm2AttackTarget.x = value;
    else if (name == "_arm2AttackTargetY")
        arm2AttackTarget.y = value;
    else if (name == "_surfbaordAnimationPhase")
        surfboardAnimationPhase = value;
    else if (name == "upperBodyScaleOffsetFromBallTransform")
        upperBodyScaleExtra = value;
}

void Zombie::removeActorInstantly()
{
    // A plutonium zombie that was not caught is reported as escaped, under the swamp theme when
    // there is no level info. A caught one gets its challenge check, except for catch types 7 and
    // 21, which do neither.
    if (isPlutoniumZombie) {
        if (catchRegistered && catchType != 7 && catchType != 21)
            challengeCheckAfterCatch();
        else if (!catchRegistered)
            AnalyticsHelper::trackEscapedPlutoniumZombieWithTheme(levelInfo ? levelInfo->theme : WorldThemeSwamp);
    }
    // The harpoon is freed while the zombie is still in the hunt, before the humanoid's removal
    // below.
    if (stuckHarpoon && stuckHarpoon->isStuck)
        stuckHarpoon->harpoonUnstuck();
    if (animalMount) {
        // The mount loses its rider.
        animalMount->rider.reset();
        removeCurrentAnimalMount();
    }
    // Stopped before the base removal, because a skill's end events and its pending releases still
    // belong to a zombie in play.
    stopBossSkill();
    removeChallengeIndicator();
    Humanoid::removeActorInstantly();
    flyingOrSwimmingAnimationStopped(false, false);
    if (healthBar) {
        healthBar->removeHealthBar();
        // Clearing the pointer makes a repeated removal skip the bar; the flying sound below is
        // treated the same way.
        healthBar.reset();
    }
    removePossibleAwareMark();
    if (flyingLoopSound) {
        flyingLoopSound->stop();
        flyingLoopSound.reset();
    }
}

void Zombie::gameEnded()
{
    // The skill ends first, so that its end events still run before all callbacks are cancelled.
    // Unlike an instant removal, this leaves the health bar and the mount alone.
    stopBossSkill();
    // Emptying the lists gives up the zombie's share in the level's places and traps.
    hidingPlaces.clear();
    landingPlaces.clear();
    roofAreas.clear();
    knownTraps.clear();
    unscheduleAllCallbacks();
    removePossibleAwareMark();
    removeChallengeIndicator();
    Humanoid::gameEnded();
    if (flyingLoopSound) {
        flyingLoopSound->stop();
        flyingLoopSound.reset();
    }
}

void Zombie::containerSwitched()
{
    auto* parent = getParent();
    // Between containers there is nowhere to move the items, so they stay where they are.
    if (!parent)
        return;
    auto move = [parent](engine::Node* item, int z) {
        if (!item)
            return;
        // The retain keeps the node alive between leaving the old parent and joining the new one,
        // and the release balances it. Removal is without cleanup, since the item is only moving,
        // not ending.
        item->retain();
        item->removeFromParentAndCleanup(false);
        parent->addChild(item, z);
        item->release();
    };
    // At z 11 the surfboard lies in front of the balloon and the mount, which share 10. Items the
    // zombie does not have are null and skipped.
    move(surfboard.get(), 11);
    move(balloon.get(), 10);
    move(animalMount.get(), 10);
}

// A zombie has no debug values of its own.
void Zombie::updateDebugVariables() {}

// Only raises the flag; the zombie does not move until its behaviour code acts on it.
void Zombie::runAwayFromLevelWhenPossible() { runAwayFromLevel = true; }

