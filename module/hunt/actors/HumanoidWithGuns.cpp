// The armed humanoid's gun logic waits for its own work; these forms do nothing.
#include "module/hunt/actors/HumanoidWithGuns.h"

bool HumanoidWithGuns::switchToWeapon(EquipmentIds) { return false; }
void HumanoidWithGuns::oneBulletAddedToCurrentWeapon() {}
void HumanoidWithGuns::weaponLoaded() {}
void HumanoidWithGuns::gunShot() { gunShotTimer = 30.0f; }
void HumanoidWithGuns::gunOrTurretFired(EquipmentIds) {}
void HumanoidWithGuns::addWeaponAmmoWithId(EquipmentIds, int) {}
void HumanoidWithGuns::addWeaponWithId(EquipmentIds, int) {}
void HumanoidWithGuns::finalBulletShot() {}
void HumanoidWithGuns::calculateWeaponAngleForShooting() {}

void HumanoidWithGuns::humanoidWithGunsTick(float) {}
float HumanoidWithGuns::calculateWeaponTargetPositionAndRotationWithAngle(float) { return weaponTargetRotation; }
void HumanoidWithGuns::gunAngleAndPositionWithAimingAngle(float) {}
void HumanoidWithGuns::pullGunTriggerOrDoMeleeAttack() {}
void HumanoidWithGuns::enableShootingAndChangingWeapon() {}
void HumanoidWithGuns::activateReloadDelay() {}
engine::Vec2 HumanoidWithGuns::harpoonRopePositionFromWeapon() { return getPosition(); }
void HumanoidWithGuns::setLimitLookDistanceToZero(bool limited) { lookDistanceLimited = limited; }
bool HumanoidWithGuns::weaponHasAutoaim() { return false; }
float HumanoidWithGuns::distanceCompensationAmountFromWeapon() { return 0.0f; }
float HumanoidWithGuns::distanceCompensationStartDistanceFromWeapon() { return 0.0f; }
float HumanoidWithGuns::aimingRatioFromCurrentWeaponRotation() { return 0.0f; }
void HumanoidWithGuns::setWeaponRotationAndPositionForPickingUpWeapon() {}
void HumanoidWithGuns::gunAngleAndPositionWhenOffHand() {}
void HumanoidWithGuns::updateWeaponRotation() {}
void HumanoidWithGuns::reorderWeaponOverGrenade() {}
void HumanoidWithGuns::tweenWeaponRotationTargetFromUnsteadyHands() {}
void HumanoidWithGuns::rotateHeadMatchingAimingAngle(float) {}
