// The player's pick-ups, weapons given by the level, stuns and their armour cost, damage and the respawn,
// the health bar, icons over the head, the iron drug and the challenge icon.
#include "module/hunt/actors/Player.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameConfig.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/hunt/controls/CoinCollectIndicator.h"
#include "module/hunt/controls/PickUpIndicator.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/controls/HealthBar.h"
#include "module/data/GameDataLonge.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/gear/WeaponStateInfo.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/net/NetDataMgr.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TimerController.h"

#include <algorithm>
#include <cmath>

namespace {

// Connects what happens to the player with the numbers it changes and with the HUD, reached
// through getControls(), which may return nothing. Two life counts run side by side: hitPoints,
// which damageDone compares and the respawn refills, and armorPoints, which stuns lower and the
// health bar draws. linkHealthBar sets maxArmorPoints and armorPoints, so it has to run before
// stuns, addHitPoint or Resurrection work on them. Where a base class method is overridden, it
// runs first and the HUD is told afterwards. On levels of kind 6 the armour is also written to the
// long-range record and uploaded.
constexpr int kLongeLevelKind = 6;

/// The icons over the head pulse while they show.
void showPulsingIcon(const std::shared_ptr<engine::Sprite>& icon)
{
    if (!icon)
        return;
    icon->setVisible(true);
    // A second call while the icon already pulses would otherwise leave two endless pulses working
    // on the same scale.
    icon->stopAllActions();
    // One pulse takes 0.25 seconds, up to 1.1 and down to 0.9, and has no end of its own, so
    // hidePulsingIcon has to stop it.
    icon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.1f, 1.1f)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(0.15f, 0.9f)))));
}

void hidePulsingIcon(const std::shared_ptr<engine::Sprite>& icon)
{
    if (!icon)
        return;
    icon->setVisible(false);
    icon->stopAllActions();
}

int magazineOf(const Weapon& gun)
{
    // currentAmmo may be null; a gun without a count reads as an empty magazine.
    return gun.currentAmmo ? *gun.currentAmmo : 0;
}

} // namespace

// --- pick-ups ---

void Player::ammoOrTrapPickedUpWithId(EquipmentIds id)
{
    // The indicator hears of each item, while the sound is limited: as long as pickUpSoundCooldown
    // is above zero, a burst of items raises the indicator without another sound.
    if (pickUpIndicator)
        pickUpIndicator->addPickedUpItemWithId(static_cast<int>(id));
    if (pickUpSoundCooldown > 0.0f)
        return;
    pickUpSoundCooldown = 25.0f;
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("wpn_pickup_ammo.aifc", 0.7f);
}

// The four ammunition pick-ups share this pattern: one round goes through the player's own
// addWeaponAmmoWithId, which updates both the gun and the HUD, and then ammoOrTrapPickedUpWithId
// handles the indicator and the sound.
void Player::netPickedUp()
{
    addWeaponAmmoWithId(EquipmentIdNetGun, 1);
    ammoOrTrapPickedUpWithId(EquipmentIdNetGun);
}

void Player::tranquilizerArrowPickedUp()
{
    addWeaponAmmoWithId(EquipmentIdTranquilizerGun, 1);
    ammoOrTrapPickedUpWithId(EquipmentIdTranquilizerGun);
}

void Player::freezerArrowPickedUp()
{
    addWeaponAmmoWithId(EquipmentIdFreezerGun, 1);
    ammoOrTrapPickedUpWithId(EquipmentIdFreezerGun);
}

void Player::teslaAmmoPickedUp()
{
    addWeaponAmmoWithId(EquipmentIdTeslaGun, 1);
    ammoOrTrapPickedUpWithId(EquipmentIdTeslaGun);
}

void Player::trapPickedUpWithId(EquipmentIds id)
{
    // The HUD's inventory is the count the next throw draws from.
    if (const auto input = getControls())
        input->equipmentPickedUp(id);
    ammoOrTrapPickedUpWithId(id);
}

// Bait goes into the HUD's inventory like a trap, but raises no pick-up indicator and plays no
// ammunition sound here.
void Player::baitPickedUp(EquipmentIds id)
{
    if (const auto input = getControls())
        input->equipmentPickedUp(id);
}

// A lower usage count means one more item left to use, so the HUD's item count goes up.
void Player::itemUsageCountLoweredWithItemId(EquipmentIds id)
{
    if (const auto input = getControls())
        input->itemCountRaisedWithItemId(id);
}

void Player::coinPickedUpWithItemInfo(const std::shared_ptr<PickableItemsInfo>& info)
{
    if (!info || !FrontGraphicsHolder::hasSharedHolder())
        return;
    // The holder is told the value of each coin, even when the player already has a counter and
    // ignores the one returned.
    auto counter = FrontGraphicsHolder::sharedHolder()->coinCollectedWithValue(info->coinValue);
    // A counter is adopted and placed just while none is held. Its height comes from the physics
    // body, at 32 points to a world unit, plus 70 to stand above the player.
    if (!coinIndicator && counter && mainBody) {
        coinIndicator = counter;
        coinIndicator->setPosition(getPositionX(), mainBody->GetPosition().y * 32.0f + 70.0f);
        coinIndicatorTarget = coinIndicator->getPosition();
    }
    // Each coin starts the count again at 60, so a steady run of coins keeps it from running out.
    coinCollectFrames = 60.0f;
    const double now = TimerController::currentTimeStamp();
    // The time moves on only when the sound plays, so a dense stream of coins still rings
    // regularly. After a sound at 0, a coin at 0.1 is silent and one at 0.3 is heard.
    if (now - lastCoinSoundTime > 0.25) {
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("coin_pickup-1.aifc", 0.75f);
        lastCoinSoundTime = now;
    }
}

void Player::machinePartPickedUpWithType(const std::shared_ptr<PickableItemsInfo>& info,
                                         const std::shared_ptr<engine::Node>& node)
{
    if (!info)
        return;
    auto data = GameData::sharedData();
    data->increaseChallengeScoreBy(1, 12, 0);
    if (const auto input = getControls()) {
        // The HUD gets a world position because it does not share the player's parent; without a
        // parent the player's own position serves.
        const engine::Vec2 at = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
        // Ids above 3 are reported as machine parts and ids up to 3 as resources, which also hand
        // over the item's info and node. Both kinds are stored below, with or without a HUD.
        if (info->partId > 3)
            input->machinePartCollectedAtPosition(at, info->partId, info->partAmount);
        else
            input->resourceCollected(at, info, node);
    }
    data->addMachinePartWithId(info->partId, info->partAmount, 1);
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_squeezer_part_collect.aifc", 1.0f);
}

// --- weapons ---

void Player::addWeaponWithId(EquipmentIds id, int count)
{
    if (weapon)
        weapon->setAmmoToWeapon(id, count);
    if (const auto input = getControls())
        input->addWeaponWithId(id);
}

void Player::addWeaponAmmoWithId(EquipmentIds id, int count)
{
    HumanoidWithGuns::addWeaponAmmoWithId(id, count);
    if (const auto input = getControls())
        input->addAmmo(count, id);
}

bool Player::switchToWeapon(EquipmentIds id)
{
    // The base class decides whether the switch happens. On a refusal the indicator, the HUD and
    // the charge time stay those of the old gun.
    if (!HumanoidWithGuns::switchToWeapon(id))
        return false;
    if (weaponChangeIndicator)
        weaponChangeIndicator->weaponChanged(id);
    // The HUD shows the gun in hand and takes shots only with one.
    if (const auto input = getControls()) {
        input->weaponChanged(id);
        if (id != EquipmentIdNoWeapon && weapon)
            input->updateAmmo(magazineOf(*weapon), id);
    }
    // Every id other than these two takes the harpoon's charge time, EquipmentIdNoWeapon included.
    if (id == EquipmentIdMysteriousTranquilizerGun)
        fullChargeFrames = 30.0f;
    else if (id == EquipmentIdTeslaGun)
        fullChargeFrames = 45.0f;
    else
        fullChargeFrames = harpoonFullChargeFrames();
    return true;
}

void Player::showAmmoOfCurrentWeapon()
{
    const auto input = getControls();
    if (input && weapon)
        input->updateAmmo(magazineOf(*weapon), currentWeaponId);
}

void Player::oneBulletAddedToCurrentWeapon()
{
    showAmmoOfCurrentWeapon();
}

void Player::weaponLoaded()
{
    // The base class goes first, so that the magazine is read after it has handled the loading;
    // gunOrTurretFired keeps the same order.
    HumanoidWithGuns::weaponLoaded();
    showAmmoOfCurrentWeapon();
}

void Player::gunOrTurretFired(EquipmentIds id)
{
    HumanoidWithGuns::gunOrTurretFired(id);
    makeFace(static_cast<FaceTypes>(4));
    showAmmoOfCurrentWeapon();
}

void Player::finalBulletShot()
{
    // The cooldown holds back just the notice of an empty hand. The event and the request for the
    // next weapon below go out on each call.
    if (weaponChangeCooldown <= 0.0f) {
        if (weaponChangeIndicator)
            weaponChangeIndicator->weaponChanged(EquipmentIdNoWeapon);
        weaponChangeCooldown = 30.0f;
    }
    // This reads currentWeaponId, so it stands before switchToNextWeapon, which may put another
    // gun in the hand.
    if (currentWeaponId == EquipmentIdPlainHarpoon)
        QVUtils::dispatchCustomEvent("EVENT_PLAYER_SHOT_LAST_HARPOOON", this);
    if (const auto input = getControls())
        input->switchToNextWeapon();
}

// The HUD's inventory gives the answer, so without controls the result is false even with a gun in
// hand.
bool Player::hasWeaponWithWeaponId(EquipmentIds id)
{
    const auto input = getControls();
    return input && input->hasWeaponWithWeaponId(id);
}

// --- stuns ---

void Player::loseArmorForStun(StunReasons reason)
{
    // The reason sets the price, and the result is held at zero before the bar and the record see
    // it. With 2 points left and a cost of 3, both get 0, and armorDamageDone then hides the bar.
    armorPoints -= GameData::sharedData()->getDamageByReasn(reason);
    if (armorPoints < 0)
        armorPoints = 0;
    armorDamageDone(armorPoints);
    keepLongeHealth();
}

void Player::keepLongeHealth()
{
    if (GameState::sharedState()->levelKind != kLongeLevelKind)
        return;
    // The long-range record keeps the player's health across its stages.
    if (auto longe = GameData::sharedData()->longData()) {
        // The record must be changed before the upload, or the old health would be sent.
        longe->health = armorPoints;
        NetDataMgr::getInstance()->longeUpload();
    }
}

// A stun ends in one of three ways: ignored by the first test, taken as armour loss alone under
// the iron drug, or passed to the base class, which may still refuse it. Armour is paid at most
// once per call, on the second way or after an accepted stun.
void Player::stunActor(StunReasons reason)
{
    if (isStunned || isStunInvincible || stunImmune)
        return;
    const int theme = levelInfo ? static_cast<int>(levelInfo->theme) : 0;
    // Under the drug the player keeps control: the hit costs armour and starts the invincible
    // time, but the return comes before the base class, the challenge score and the stunned face.
    if (ironDrugActive) {
        isStunInvincible = true;
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("knockout.aifc", 0.7f);
        stunInvincibleFrames = theme == WorldThemeCity ? 90 : 120;
        loseArmorForStun(reason);
        return;
    }
    HumanoidWithGuns::stunActor(reason);
    // The base class returns no result, so isStunned tells whether it accepted the stun.
    if (!isStunned) {
        if (armorPoints < 0)
            armorPoints = 0;
        // A refused stun costs nothing, but the long-range record still takes the health the bar shows.
        keepLongeHealth();
        return;
    }
    auto data = GameData::sharedData();
    // A stun with the default reason still costs time and armour, but leaves the challenge score
    // and its icon alone.
    if (reason != StunReasonDefault) {
        if (data->shouldAddChallengeIconForStunnedByZombie())
            sendDuplicateChallengeIconToHud();
        data->increaseChallengeScoreBy(1, 9, 0);
    }
    makeFace(static_cast<FaceTypes>(11));
    const float accessoryReduction = data->statIncreaseStunTimeReduce();
    // City and lagoon start from 90 frames and subtract both reductions, other themes from 120
    // with the accessory's alone. With 0.1 from the accessory and 0.2 from the state, that gives
    // 0.7 * 90 = 63 frames or 0.9 * 120 = 108. The invincible frames are not shortened.
    if (theme == WorldThemeCity || theme == WorldThemeLagoon) {
        stunFramesLeft = (1.0f - accessoryReduction - GameState::sharedState()->stunReduction) * 90.0f;
        stunInvincibleFrames = 90;
    } else {
        stunFramesLeft = (1.0f - accessoryReduction) * 120.0f;
        stunInvincibleFrames = 120;
    }
    loseArmorForStun(reason);
}

void Player::stunEnded()
{
    // The icon grows back only if the challenge still asks for it and the indicator has not been
    // removed or handed to the HUD during the stun.
    if (GameData::sharedData()->shouldAddChallengeIconForStunnedByZombie() && challengeIndicator)
        challengeIndicator->showIcon();
    HumanoidWithGuns::stunEnded();
}

void Player::meleeHitReceived(bool fromRight, int strength)
{
    HumanoidWithGuns::meleeHitReceived(fromRight, strength);
    // Without this debug switch a melee hit gets just the base class reaction. The reason, 7 in a
    // boss hunt and 3 otherwise, also selects the armour cost; neither has a name in StunReasons,
    // hence the cast.
    if (DebugVariables::sharedVariables()->playerMeleeReaction)
        stunActor(static_cast<StunReasons>(GameState::sharedState()->bossHunt ? 7 : 3));
}

void Player::hitByLighting() { stunActor(static_cast<StunReasons>(11)); }
void Player::hitBySoundWave() { stunActor(static_cast<StunReasons>(12)); }

void Player::setpoisons()
{
    if (poisonGuard)
        return;
    // The guard is set before the stun and whatever comes of it, so poison that stunActor ignores
    // still starts the two seconds.
    poisonGuardSeconds = 2.0f;
    poisonGuard = true;
    stunActor(static_cast<StunReasons>(8));
}

// This threat neither stuns nor costs armour. It warns the HUD and shows the icon, and
// setpoisons_2over takes both back after five seconds.
void Player::setpoisons_2()
{
    if (const auto input = getControls())
        input->zombieThreatPlayer();
    showThreatIcon();
    scheduleOnce([this](float) { setpoisons_2over(); }, 5.0f, "player_threat_over");
}

void Player::setpoisons_2over()
{
    if (const auto input = getControls())
        input->zombieThreatOver();
    hideThreatIcon();
}

void Player::showThreatIcon() { showPulsingIcon(threatIcon); }
void Player::hideThreatIcon() { hidePulsingIcon(threatIcon); }

void Player::zombieConfusedPlayer()
{
    // Confusion borrows the threat's sprite, so zombieConfusedOver and setpoisons_2over each hide
    // it for both. If the frame is not in the cache, the icon pulses with the picture it already
    // has.
    if (!threatIcon)
        return;
    if (auto* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName("zombie_confused_icon.png"))
        threatIcon->setSpriteFrame(frame);
    showThreatIcon();
}

void Player::zombieConfusedOver() { hideThreatIcon(); }
void Player::showSealIcon() { showPulsingIcon(sealIcon); }
void Player::hideSealIcon() { hidePulsingIcon(sealIcon); }

void Player::zombiePressurePlayer() {}
void Player::zombiePressureOver() {}
void Player::enterInPursueMode() {}

// --- damage and the respawn ---

void Player::damageDone(int amount)
{
    if (!vulnerable || damageBlocked)
        return;
    // The red flash is for hits the player survives: 2 points off 3 flash, 3 off 3 do not.
    if (amount < hitPoints) {
        changeColorForPlayer(engine::Color3B{255, 0, 0});
        damageFlashFrames = 7;
    }
    HumanoidWithGuns::damageDone(amount);
}

void Player::bulletHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet)
{
    // The bullet's own damage is replaced by about a third of the player's maximum, rounded up
    // after adding 1. For a maximum of 100 that is ceil(34.3) = 35, so two bullets make 70 and
    // three make 105.
    if (bullet)
        bullet->damage = static_cast<int32_t>(std::ceil(0.333 * static_cast<double>(maxHitPoints) + 1.0));
    HumanoidWithGuns::bulletHitAtPosition(position, bullet);
}

// Instead of dying the player is refilled, shrunk in 0.1 seconds, parked high up for 1.4 seconds
// and put back at the start. That takes about 1.5 of the 4 seconds without vulnerability, which
// leaves some 2.5 seconds of protection after the return. The event goes out at once, before the
// player has moved.
void Player::immortalActorHitpointsHitZero()
{
    hitPoints = maxHitPoints;
    // A longer flash is cut to one remaining frame, while one that has already run out stays as it
    // is.
    weakShotFlashFrames = std::min(weakShotFlashFrames, 1);
    vulnerable = false;
    scheduleOnce([this](float) { invincibilityEnded(); }, 4.0f, "delayed_invicibility_ended");
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.1f),
                                       engine::CallFunc::create([this] { resetToWaitingPosition(); })));
    QVUtils::dispatchCustomEvent("EVENT_PLAYER_SPAWNED_AGAIN", this);
}

void Player::resetToWaitingPosition()
{
    // The column is kept and only the height changes. Clearing the speed stops the motion of the
    // last moment from carrying on up there.
    teleportToPosition({getPositionX(), 1300.0f});
    setSpeed(b2Vec2(0.0f, 0.0f));
    scheduleOnce([this](float) { resetToStartingPosition(); }, 1.4f, "delayed_reset_to_start");
}

void Player::resetToStartingPosition()
{
    // The respawn shrank the player to 0.1, so the full scale has to be restored here; the speed
    // gathered while waiting is cleared again below.
    runAction(engine::ScaleTo::create(0.2f, 1.0f));
    teleportToPosition(startPosition);
    setSpeed(b2Vec2(0.0f, 0.0f));
}

void Player::invincibilityEnded()
{
    setVisible(true);
    vulnerable = true;
}

void Player::linkHealthBar(const std::shared_ptr<HealthBar>& bar)
{
    healthBar = bar;
    auto data = GameData::sharedData();
    const auto state = GameState::sharedState();
    // The worn accessory counts in every mode; the branches below add the extras of their mode and
    // may lower the current health.
    int maximum = baseHitPoints + GameData::getAccessoryExtraLifeById(static_cast<int32_t>(wornAccessory));
    int current = maximum;
    if (state->zombieWaveHunt) {
        maximum += data->statIncreaseHomelandPlayerHP();
        const auto wave = data->getZombieWaveData();
        // The wave's saved health is capped by the new maximum, and without a record the player
        // starts full.
        current = std::min(wave ? wave->health : maximum, maximum);
    } else if (state->levelKind == kLongeLevelKind) {
        if (auto longe = data->longData()) {
            // The extra-health upgrade and props raise the maximum; a health prop heals the carried health, and a
            // run that starts again starts full.
            const auto config = GameConfig::sharedData();
            maximum += static_cast<int>(config->getAddValues(LongUpAddHealth, longe->addHealth));
            maximum += static_cast<int>(config->longePropValues(LongePropExtraMaxHealth));
            // The prop is added to the record itself, and the bar's value is capped afterwards.
            // With a maximum of 8 and 5 carried, a prop of 2 gives 7, while a prop of 5 shows 8.
            longe->health += static_cast<int32_t>(config->longePropValues(LongePropExtraHealth));
            if (longe->health < 1) {
                current = maximum;
                longe->health = maximum;
                NetDataMgr::getInstance()->longeUpload();
            } else {
                current = std::min(maximum, static_cast<int>(longe->health));
            }
        }
    }
    // Both counts are set before the test for a bar, since stuns and healing work on them without
    // one.
    maxArmorPoints = maximum;
    armorPoints = current;
    if (!healthBar)
        return;
    healthBar->createHealhBarWithMaxHealth(maximum, false);
    if (mainBody)
        healthBar->setPosition(getPositionX(), mainBody->GetPosition().y * 32.0f + kHealthBarHeight);
    healthBar->updateCurrentHealthWithHealth(current);
    healthBar->setVisible(maximum > 0);
}

void Player::armorDamageDone(int)
{
    if (!healthBar)
        return;
    // The argument is ignored and armorPoints is read instead, so callers have to lower it first.
    healthBar->updateCurrentHealthWithHealth(armorPoints);
    if (armorPoints <= 0)
        healthBar->setVisible(false);
}

void Player::Resurrection()
{
    armorPoints = maxArmorPoints;
    if (!healthBar)
        return;
    // armorDamageDone hid the bar when the armour reached zero, so refilling the count alone would
    // leave it unseen.
    healthBar->setVisible(true);
    healthBar->Resurrection();
}

void Player::addHitPoint(int amount)
{
    // Despite the name this heals armorPoints, not hitPoints. Armour at zero cannot be healed
    // back; that takes Resurrection. Healing stops at the maximum: 7 plus 5 with a maximum of 10
    // gives 10.
    if (isDead || armorPoints <= 0)
        return;
    armorPoints = std::min(armorPoints + amount, maxArmorPoints);
    if (healthBar)
        healthBar->updateCurrentHealthWithHealth(armorPoints);
}

void Player::startIronDrugEffect()
{
    // The flag comes first, because stunActor depends on it and the effect has to hold even if the
    // glow has no picture. A second start keeps the glow that is already running.
    ironDrugActive = true;
    if (ironDrugGlow)
        return;
    ironDrugGlow = hunt_sprites::spriteOrEmpty("iron_drug_glow.png");
    if (!ironDrugGlow)
        return;
    ironDrugGlow->setPosition(0.0f, 20.0f);
    ironDrugGlow->setOpacity(25);
    addChild(ironDrugGlow, 10);
    ironDrugGlow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.6f, 255), engine::FadeTo::create(0.6f, 25))));
}

void Player::actorDied()
{
    HumanoidWithGuns::actorDied();
    if (const auto input = getControls())
        input->hideAndDisableEverything();
}

void Player::actorDecayed() { HumanoidWithGuns::actorDecayed(); }
void Player::showJumpingAnimation() { HumanoidWithGuns::showJumpingAnimation(); }
void Player::updateDebugVariables() { HumanoidWithGuns::updateDebugVariables(); }

void Player::updateTweenAction(float value, const std::string& key)
{
    HumanoidWithGuns::updateTweenAction(value, key);
    // The base class sees every tween first. This key feeds the factor that updateAccessorySwing
    // multiplies into the sway of accessories 16, 19 and 23.
    if (key == "_accessorySwingSpeed")
        accessorySwingSpeed = value;
}

// --- the challenge icon ---

void Player::showChallengeIcon(bool active, bool instant)
{
    if (!challengeIndicator)
        return;
    challengeIndicator->setVisible(true);
    challengeIndicator->animateIn();
    if (active)
        challengeIndicator->activateIcon(instant);
    else
        challengeIndicator->deactivateIcon(instant);
}

void Player::showActiveChallengeIcon(bool flag) { showChallengeIcon(true, flag); }
void Player::showDeactiveChallengeIcon(bool flag) { showChallengeIcon(false, flag); }

void Player::removeChallengeIndicator()
{
    // The indicator takes itself off the screen. Dropping the pointer makes the other challenge
    // methods do nothing from then on.
    if (challengeIndicator)
        challengeIndicator->hideAndRemoveIcon();
    challengeIndicator.reset();
}

// Hands the player's own icon to the HUD and gives up the pointer, unlike
// sendDuplicateChallengeIconToHud, which sends a copy and keeps the original for later.
void Player::addPossibleChallengeAnimationToHud()
{
    if (!challengeIndicator)
        return;
    showActiveChallengeIcon(false);
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addChallengeIndicatorForHud(challengeIndicator);
    challengeIndicator.reset();
}

void Player::sendDuplicateChallengeIconToHud()
{
    if (!challengeIndicator || !FrontGraphicsHolder::hasSharedHolder())
        return;
    // If no copy can be made, the method leaves before hideIcon, so the original stays in view.
    auto copy = ChallengeIndicator::createWithType(true);
    if (!copy)
        return;
    copy->setScale(1.0f);
    auto front = FrontGraphicsHolder::sharedHolder();
    front->addFrontUIItem(copy);
    copy->setPosition(challengeIndicator->getPosition());
    copy->activateIcon(true);
    front->addChallengeIndicatorForHud(copy);
    // Shrunk rather than hidden, so that the end of the stun grows it back.
    challengeIndicator->hideIcon();
}

