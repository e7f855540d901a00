// Until the player's rig, steering and gun are built, the player walks with the controls' input and fires a
// harpoon when the controls ask for a shot: enough for the hunt's frame, contacts and body pass to run.
#include "module/hunt/actors/Player.h"

#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <cmath>

namespace {

constexpr float kLeastHarpoonSpeed = 30.0f;


MiddleGraphicsHolder* middleLayerOf(engine::Node* node)
{
    for (engine::Node* parent = node->getParent(); parent; parent = parent->getParent())
        if (auto* middle = dynamic_cast<MiddleGraphicsHolder*>(parent))
            return middle;
    return nullptr;
}

} // namespace

std::shared_ptr<Player> Player::createWithWorld(b2World* world, const engine::Vec2& position, int kind,
                                                ActorTemplates templateId, ActorSubTypes subType)
{
    auto player = qv_engine_allocator<Player>::alloc();
    if (!player->initWithWorld(world, position, kind, templateId, subType, 0.0f))
        return nullptr;
    return player;
}

bool Player::init()
{
    if (!Humanoid::init())
        return false;
    // The player's health until its status rules exist.
    maxArmorPoints = 3;
    armorPoints = 3;
    return true;
}

void Player::update(float dt)
{
    Humanoid::update(dt);
    playerTick(dt);
}

void Player::updatePlayerBeforeSolve(float, bool, bool, const std::shared_ptr<Player>&)
{
    const auto input = getControls();
    if (!input || !mainBody || isDead)
        return;
    const float move = isStunned ? 0.0f : input->moveRatio();
    setSpeed(b2Vec2(move * maxSpeed, mainBody->GetLinearVelocity().y));
    if (move != 0.0f)
        updateMovingDirectionInstantlyToRight(move > 0.0f);
}

void Player::playerTick(float)
{
    const auto input = getControls();
    if (!input || !input->shootInput || !mainBody)
        return;
    input->shootInput = false;
    MiddleGraphicsHolder* middle = middleLayerOf(this);
    if (!middle)
        return;
    const float angle = input->getGunAngle() * Box2dHelper::kRadiansPerDegree;
    const engine::Vec2 start{getPositionX() + 30.0f * std::cos(angle), getPositionY() + 40.0f + 30.0f * std::sin(angle)};
    auto bullet = middle->shootBulletType(EquipmentIdHarpoon1, kLeastHarpoonSpeed, start, angle,
                                          std::static_pointer_cast<Actor>(shared_from_this()), world, levelHasWater,
                                          waterSurfaceY);
    if (bullet)
        hunt_trace::note("shot", QVUtils::sprintf("harpoon from (%.1f, %.1f) at %.1f degrees", start.x, start.y,
                                                  input->getGunAngle()));
}

void Player::associateControls(const std::shared_ptr<Controls>& playerControls)
{
    controls = playerControls;
}

void Player::addWeaponWithId(EquipmentIds, int) {}
void Player::updateJetpackWithJetpackInfo(const std::shared_ptr<JetpackInfo>&) {}
void Player::linkHealthBar(const std::shared_ptr<HealthBar>& bar) { healthBar = bar; }
void Player::zombieConfusedOver() {}
void Player::setpoisons() {}
void Player::setpoisons_2() {}
void Player::hitByLighting() {}
void Player::hitBySoundWave() {}
bool Player::touchedCliffBottomArea() { return true; }
void Player::PlayerShowly(float, float) {}

// The player's status, pick-ups and rig wait for their own work: the overrides hand over to the armed
// humanoid and the rest do nothing.
void Player::actorDecayed() { HumanoidWithGuns::actorDecayed(); }
void Player::immortalActorHitpointsHitZero() { HumanoidWithGuns::immortalActorHitpointsHitZero(); }
void Player::actorDied() { HumanoidWithGuns::actorDied(); }
void Player::removeJetPack() { HumanoidWithGuns::removeJetPack(); }
void Player::removeLaserSight() { HumanoidWithGuns::removeLaserSight(); }
void Player::machinePartPickedUpWithType(const std::shared_ptr<PickableItemsInfo>& info,
                                         const std::shared_ptr<engine::Node>& node)
{
    HumanoidWithGuns::machinePartPickedUpWithType(info, node);
}
void Player::meleeHitReceived(bool fromRight, int strength) { HumanoidWithGuns::meleeHitReceived(fromRight, strength); }
void Player::updateMaxSpeed(float speed) { HumanoidWithGuns::updateMaxSpeed(speed); }
void Player::armorDamageDone(int amount) { HumanoidWithGuns::armorDamageDone(amount); }
void Player::damageDone(int amount) { HumanoidWithGuns::damageDone(amount); }
void Player::stunActor(StunReasons reason) { HumanoidWithGuns::stunActor(reason); }
void Player::resetGroundLiftoffTimer() { HumanoidWithGuns::resetGroundLiftoffTimer(); }
void Player::trapPickedUpWithId(EquipmentIds equipmentId) { HumanoidWithGuns::trapPickedUpWithId(equipmentId); }
void Player::changeDefaultFace(FaceTypes face) { HumanoidWithGuns::changeDefaultFace(face); }
void Player::makeFace(FaceTypes face) { HumanoidWithGuns::makeFace(face); }
void Player::finishedMakingFace(const std::shared_ptr<engine::Sprite>& face)
{
    HumanoidWithGuns::finishedMakingFace(face);
}
void Player::stunEnded() { HumanoidWithGuns::stunEnded(); }
void Player::updateDebugVariables() { HumanoidWithGuns::updateDebugVariables(); }
void Player::addJetPack() { HumanoidWithGuns::addJetPack(); }
void Player::addLaserSight() { HumanoidWithGuns::addLaserSight(); }
void Player::netPickedUp() { HumanoidWithGuns::netPickedUp(); }
void Player::tranquilizerArrowPickedUp() { HumanoidWithGuns::tranquilizerArrowPickedUp(); }
void Player::freezerArrowPickedUp() { HumanoidWithGuns::freezerArrowPickedUp(); }
void Player::teslaAmmoPickedUp() { HumanoidWithGuns::teslaAmmoPickedUp(); }
void Player::baitPickedUp(EquipmentIds equipmentId) { HumanoidWithGuns::baitPickedUp(equipmentId); }
void Player::bulletHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet)
{
    HumanoidWithGuns::bulletHitAtPosition(position, bullet);
}
void Player::showJumpingAnimation() { HumanoidWithGuns::showJumpingAnimation(); }
void Player::updateTweenAction(float value, const std::string& key) { HumanoidWithGuns::updateTweenAction(value, key); }
bool Player::switchToWeapon(EquipmentIds equipmentId) { return HumanoidWithGuns::switchToWeapon(equipmentId); }
void Player::oneBulletAddedToCurrentWeapon() {}
void Player::weaponLoaded() {}
void Player::gunShot() { HumanoidWithGuns::gunShot(); }
void Player::gunOrTurretFired(EquipmentIds equipmentId) { HumanoidWithGuns::gunOrTurretFired(equipmentId); }
void Player::addWeaponAmmoWithId(EquipmentIds equipmentId, int count)
{
    HumanoidWithGuns::addWeaponAmmoWithId(equipmentId, count);
}
void Player::finalBulletShot() {}
void Player::calculateWeaponAngleForShooting() {}

void Player::stopPossibleChargeSound() {}
void Player::startRocket() {}
void Player::stopRocket() {}
void Player::stopRocketSound() {}
void Player::saveCurrentPlayerSpeed() {}
engine::Vec2 Player::averageSpeedWithFrameCount(int) { return {}; }
void Player::drawThrowGraphicsWithThrowSpeed(float, const engine::Vec2&, bool) {}
void Player::hideThrowGraphics() {}
void Player::sendThrowRaycastFromPosition(const engine::Vec2&, const engine::Vec2&) {}
void Player::changeColorForPlayer(const engine::Color3B&) {}
void Player::ammoOrTrapPickedUpWithId(EquipmentIds) {}
void Player::itemUsageCountLoweredWithItemId(EquipmentIds) {}
void Player::coinPickedUpWithItemInfo(const std::shared_ptr<PickableItemsInfo>&) {}
bool Player::hasWeaponWithWeaponId(EquipmentIds) { return false; }
void Player::setpoisons_2over() {}
void Player::showThreatIcon() {}
void Player::hideThreatIcon() {}
void Player::zombieConfusedPlayer() {}
void Player::showSealIcon() {}
void Player::hideSealIcon() {}
void Player::zombiePressurePlayer() {}
void Player::zombiePressureOver() {}
void Player::enterInPursueMode() {}
void Player::resetToWaitingPosition() {}
void Player::resetToStartingPosition() {}
void Player::invincibilityEnded() {}
void Player::Resurrection() {}
void Player::addHitPoint(int) {}
void Player::startIronDrugEffect() {}
void Player::showActiveChallengeIcon(bool) {}
void Player::showDeactiveChallengeIcon(bool) {}
void Player::removeChallengeIndicator() {}
void Player::addPossibleChallengeAnimationToHud() {}
void Player::sendDuplicateChallengeIconToHud() {}
