#include "module/hunt/actors/Actor.h"

#include "module/hunt/level/RunningLevel.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVUtils.h"

#include <cmath>
#include <string>

int32_t Actor::actorCount = 0;

namespace {

void pauseTree(engine::Node* node, bool pause)
{
    if (pause)
        node->pause();
    else
        node->resume();
    for (engine::Node* child : node->getChildren())
        pauseTree(child, pause);
}

void stopActionsBelow(engine::Node* node, int depth)
{
    if (depth == 0)
        return;
    for (engine::Node* child : node->getChildren()) {
        child->stopAllActions();
        stopActionsBelow(child, depth - 1);
    }
}

} // namespace

Actor::~Actor() = default;

bool Actor::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    actorNumber = ++actorCount;
    setAnchorPoint({0.0f, 0.0f});
    bodyParts.clear();
    actionAreas.clear();
    actionAreasTouched.clear();
    stunContainer = hunt_sprites::spriteOrEmpty("empty.png");
    if (stunContainer) {
        stunContainer->setAnchorPoint({0.0f, 0.0f});
        stunContainer->setVisible(false);
        addChild(stunContainer);
        for (auto& star : stunStars) {
            star = hunt_sprites::spriteOrEmpty("stun_star.png");
            if (star)
                stunContainer->addChild(star.get());
        }
    }
    levelHasWater = running_level::waterSurface(waterSurfaceY);
    scheduleUpdate();
    return true;
}

void Actor::update(float) {}

void Actor::setMaximumHitPoints(int points)
{
    maxHitPoints = points;
    hitPoints = points;
}

float Actor::spriteOffsetY() const
{
    return spriteOffsetYFromRunning + spriteOffsetYFromJumpingAndLanding + spriteOffsetYFromHeight;
}

void Actor::updateGravityScale(float scale)
{
    for (const auto& part : bodyParts) {
        if (!part->body)
            continue;
        if (part->body->GetGravityScale() == scale)
            return;
        part->body->SetGravityScale(scale);
    }
}

void Actor::updateLinearDamping(float damping)
{
    for (const auto& part : bodyParts) {
        if (!part->body)
            continue;
        if (part->body->GetLinearDamping() == damping)
            return;
        part->body->SetLinearDamping(damping);
    }
}

void Actor::setSpeed(const b2Vec2& velocity)
{
    for (const auto& part : bodyParts)
        if (part->body && part->body->GetType() != b2_staticBody)
            part->body->SetLinearVelocity(velocity);
    checkSpeedLimits();
}

void Actor::addSpeed(const b2Vec2& velocity)
{
    if (!mainBody)
        return;
    const b2Vec2 next = mainBody->GetLinearVelocity() + velocity;
    for (const auto& part : bodyParts)
        if (part->body && part->body->GetType() != b2_staticBody)
            part->body->SetLinearVelocity(next);
    checkSpeedLimits();
}

void Actor::applyForce(const b2Vec2& force)
{
    for (const auto& part : bodyParts)
        if (part->body && part->body->GetType() == b2_dynamicBody)
            part->body->ApplyForceToCenter(force, true);
    checkSpeedLimits();
}

void Actor::resetSpeed()
{
    for (const auto& part : bodyParts)
        if (part->body && part->body->GetType() != b2_staticBody)
            part->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

void Actor::checkSpeedLimits() {}

void Actor::updateMovingDirectionInstantlyToRight(bool right)
{
    facingRight = right;
    isTurning = false;
    setScaleX(right ? baseScaleX : -baseScaleX);
    turnRatio = right ? 1.0f : 0.0f;
}

bool Actor::isActorEnemy(const std::shared_ptr<Actor>& other) const
{
    return other && other->actorKind != actorKind;
}

std::shared_ptr<Actor> Actor::actorFromFixture(b2Fixture* fixture)
{
    if (!fixture)
        return nullptr;
    auto* part = dynamic_cast<ActorBodyPart*>(Box2dHelper::nodeFromBody(fixture->GetBody()));
    return part ? part->getOwner() : nullptr;
}

engine::Vec2 Actor::worldPointToActorCoordinates(const engine::Vec2& point) const
{
    return {point.x - getPositionX(), point.y - getPositionY()};
}

engine::Vec2 Actor::actorPointToWorldCoordinates(const engine::Vec2& point) const
{
    return {point.x + getPositionX(), point.y + getPositionY()};
}

float Actor::rotationOffset() const
{
    return facingRight ? baseRotationOffset : -baseRotationOffset;
}

std::string Actor::eventName(const char* word) const
{
    return std::string(word) + std::to_string(actorNumber);
}

void Actor::makeNoiseWithHearingDistance(float distance)
{
    ActorData data{shared_from_this(), distance};
    QVUtils::dispatchCustomEvent(eventName("MADE_NOISE"), &data);
}

void Actor::registerBodyPart(const std::shared_ptr<ActorBodyPart>& part)
{
    if (!part)
        return;
    bodyParts.push_back(part);
    Box2dHelper::setBodyNode(part->body, part.get());
}

void Actor::bodyDestroyed(b2Body* body)
{
    if (mainBody == body)
        mainBody = nullptr;
    if (attachedBody == body)
        attachedBody = nullptr;
    if (trapBody == body)
        trapBody = nullptr;
    for (const auto& part : bodyParts) {
        if (part->body == body)
            part->body = nullptr;
        if (part->parentBody == body)
            part->parentBody = nullptr;
    }
}

void Actor::actorDecayed() { isDecayed = true; }
void Actor::setActorGroundRisePoseWithRatio(float) {}
void Actor::enteredScreen() {}
void Actor::leftScreen() {}
void Actor::changeMass(float) {}
void Actor::updateLegFrictionWithRatio(float) {}
void Actor::immortalActorHitpointsHitZero() {}
void Actor::actorDied() { isDead = true; }
void Actor::addTraquilizerArrowToPosition(const engine::Vec2&, float) {}
void Actor::removeJetPack() {}
void Actor::removeLaserSight() {}
float Actor::aimingRatioFromRawAimingAngle(float) { return 0.0f; }
void Actor::machinePartPickedUpWithType(const std::shared_ptr<PickableItemsInfo>&, const std::shared_ptr<engine::Node>&) {}
void Actor::wasStuckOnGroundWithHarpoon() {}
void Actor::catchRegisteredtoShip() {}
void Actor::linkedEquipmentWasMadeIneffective(EquipmentIds) {}
void Actor::liftedToCage() { isLiftedToCage = true; }

void Actor::updateMovingDirectionToRight(bool right)
{
    if (right == facingRight)
        return;
    facingRight = right;
    isTurning = true;
}

void Actor::shootBulletType(EquipmentIds equipmentId, const engine::Vec2& position, float angle)
{
    FrontGraphicsHolder::sharedHolder()->shootBulletType(equipmentId, position, angle, actorKind);
}

void Actor::meleeHitReceived(bool, int) {}
void Actor::updateMovementSpeed(float speed) { movementSpeed = speed; }
void Actor::updateMaxSpeed(float speed) { maxSpeed = speed; }
void Actor::switchBodyToRagdollAndApplyRecentBulletForces() {}
void Actor::updateLegAnimation() {}
void Actor::updateArmAnimation() {}
void Actor::electrocutingEnded() { isElectrocuted = false; }
bool Actor::isOnAirForAirShot() { return true; }
bool Actor::isGroundFrontOfActor() { return true; }
bool Actor::isGroundUnderLegs() { return true; }
bool Actor::wasHitOnArmorWithBullet(const std::shared_ptr<Bullet>&) { return true; }
void Actor::armorDamageDone(int) {}
void Actor::damageDone(int) {}
void Actor::removeDeadBody() {}

void Actor::updateRotationToCenterOfGravitation()
{
    if (!mainBody)
        return;
    const engine::Vec2 centre = nearestEnemyPosition;
    const float angle = std::atan2(centre.y - getPositionY(), centre.x - getPositionX()) - b2_pi / 2.0f;
    mainBody->SetTransform(mainBody->GetPosition(), angle);
}

void Actor::resetPose() {}
void Actor::updateGroundRisePose(float) {}
void Actor::updateGroundHidePose(float) {}
void Actor::electrocute() { isElectrocuted = true; }

void Actor::stunActor(StunReasons)
{
    if (isStationaryLevel || isImmobilized)
        return;
    isStunned = true;
}

void Actor::disableMovingForFrames(float frames)
{
    isMovingDisabled = true;
    movingDisabledFrames = frames;
}

void Actor::resetGroundLiftoffTimer()
{
    groundLiftoffTimer = groundLiftoffTimerDefault;
    isGroundLiftoffTimerRunning = true;
}

void Actor::actorRisenFromTheGround()
{
    if (!isInMaskedContainer)
        return;
    ActorData data{shared_from_this(), 0.0f};
    QVUtils::dispatchCustomEvent(eventName("EVENT_SWITCH_CONTAINER"), &data);
}

void Actor::showLandingAnimation(float) {}
bool Actor::allowSpriteTint(const std::shared_ptr<engine::Sprite>&) { return true; }

void Actor::harpoonHitAtPosition(const engine::Vec2&, const std::shared_ptr<Bullet>& bullet, int)
{
    if (bullet)
        bullet->bulletHit();
}

void Actor::trapPickedUpWithId(EquipmentIds) {}
void Actor::gamePaused() { pauseTree(this, true); }
void Actor::gameResumed() { pauseTree(this, false); }

void Actor::gameEnded()
{
    stopAllActions();
    unscheduleAllCallbacks();
    for (engine::Node* child : getChildren())
        child->unscheduleAllCallbacks();
    pauseTree(this, true);
}

void Actor::containerSwitched() {}
std::vector<engine::Vec2> Actor::pointsToTestExplosionHit() { return {engine::Vec2{0.0f, 0.0f}}; }
void Actor::spawnFromGroundAtSpawnPoint(const std::shared_ptr<SpawnPoint>& point) { spawnPoint = point; }
void Actor::noiseHeardFromPosition(const engine::Vec2&) {}
void Actor::performMeleeAttack(int) {}
void Actor::abortMeleeAttack() {}
void Actor::touchedEscapeArea() {}
void Actor::updateBaitOnGound(const std::shared_ptr<Bait>& bait) { baitOnGround = bait; }
void Actor::updateBaitOnGoundToNil() { baitOnGround.reset(); }
void Actor::actorHarpooned() { isHarpooned = true; }
void Actor::changeDefaultFace(FaceTypes) {}
void Actor::makeFace(FaceTypes) {}
void Actor::finishedMakingFace(const std::shared_ptr<engine::Sprite>&) {}
void Actor::startHarpoonHitAnimation(int, bool, float) {}

void Actor::removeActorInstantly()
{
    unscheduleAllCallbacks();
    stopAllActions();
    stopActionsBelow(this, 3);
    actorDecayed();
}

void Actor::catchOnNetOrTrap() { isCaughtOnNetOrTrap = true; }

void Actor::stunEnded()
{
    isStunned = false;
    if (stunContainer)
        stunContainer->setVisible(false);
}

void Actor::stunInvincibleEnded()
{
    isStunInvincible = false;
    stunInvincibleFrames = 0;
}

void Actor::setActorGroundHidePoseWithRatio(float) {}
void Actor::setActorGroundRisePoseWithRatio(float, bool) {}
float Actor::actorGroundRiseRatioForOffset(float) { return 0.5f; }
void Actor::disappearedToSpawnPosition(const std::shared_ptr<SpawnPoint>&) {}
void Actor::updateDebugVariables() {}
void Actor::addJetPack() {}
void Actor::addLaserSight() {}
void Actor::armorBroken() {}
void Actor::netPickedUp() {}
void Actor::tranquilizerArrowPickedUp() {}
void Actor::freezerArrowPickedUp() {}
void Actor::teslaAmmoPickedUp() {}
void Actor::baitPickedUp(EquipmentIds) {}
void Actor::showMidAirAnimation() {}

void Actor::bulletHitAtPosition(const engine::Vec2&, const std::shared_ptr<Bullet>& bullet)
{
    if (bullet)
        bullet->bulletHit();
}

void Actor::showJumpingAnimation() {}
void Actor::updateTweenAction(float, const std::string&) {}
void Actor::wasHitToHead() {}
std::shared_ptr<ChallengeIndicator> Actor::giveChallengeIndicator() { return nullptr; }
void Actor::switchToBallMode() {}
void Actor::switchFromBallMode() {}
