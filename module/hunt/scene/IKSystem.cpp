/*
 * Poses a two-bone limb by writing the rotation of both sprites and the position of the second.
 * The second addJoint call schedules update, which solves the limb anew each frame until
 * stopCalculation. The first sprite's position is the limb's root and is only read here, so the
 * owner moves the limb by moving that sprite. Target and sprites must share one coordinate space.
 */
#include "module/hunt/scene/IKSystem.h"

#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/IKJoint.h"
#include "module/util/QVAllocator.h"

#include <cmath>

std::shared_ptr<IKSystem> IKSystem::create()
{
    auto system = qv_engine_allocator<IKSystem>::alloc();
    // The sprite set-up must come before localInit, which only sets properties on a ready node.
    if (!hunt_sprites::initWithFrameOrEmpty(*system, "empty.png") || !system->localInit())
        return nullptr;
    return system;
}

IKSystem::~IKSystem() = default;

bool IKSystem::localInit()
{
    setAnchorPoint({0.0f, 0.0f});
    smoothingRatio = 1.0f;
    isSuspended = false;
    setVisible(false);
    return true;
}

void IKSystem::update(float)
{
    if (isCalculating)
        calculateJointRotations();
}

void IKSystem::updateTweenAction(float value, const std::string& key)
{
    // The key must match the one given to the tween in tweenSmoothingRatio, or the ratio never
    // moves.
    if (key == "smoothingRatio")
        smoothingRatio = value;
}

void IKSystem::addJoint(const std::shared_ptr<engine::Sprite>& sprite, float length, bool inverted, float minAngle,
                        float maxAngle)
{
    if (stopped)
        return;
    if (!firstJoint) {
        firstJoint = IKJoint::createWithSprite(sprite, length, inverted, minAngle, maxAngle);
        return;
    }
    if (secondJoint)
        return;
    secondJoint = IKJoint::createWithSprite(sprite, length, inverted, minAngle, maxAngle);
    if (!secondJoint)
        return;
    // Reached only with both bones made, so the solution never starts with half a limb.
    maxReach = firstJoint->length + secondJoint->length;
    isCalculating = true;
    scheduleUpdateWithPriority(kPriority);
}

void IKSystem::updateInvertedAngles(bool inverted)
{
    if (firstJoint)
        firstJoint->invertedAngles = inverted;
    if (secondJoint)
        secondJoint->invertedAngles = inverted;
}

void IKSystem::tweenSmoothingRatio(float target, float seconds)
{
    // Ends a running tween first, so that two never write the ratio in the same frame; any other
    // action on this node stops too.
    stopAllActions();
    smoothingTween = runAction(engine::ActionTween::create(seconds, "smoothingRatio", smoothingRatio, target));
}

namespace {

/// The end of a bone of the length whose sprite is the one given.
engine::Vec2 boneEnd(const engine::Sprite& bone, float length)
{
    const float angle = bone.getRotation() * Box2dHelper::kRadiansPerDegree;
    // Sprite rotation runs clockwise while y points up, hence the minus: at 90 degrees a bone of
    // 10 from (0, 0) ends at (0, -10).
    return {bone.getPositionX() + std::cos(angle) * length, bone.getPositionY() - std::sin(angle) * length};
}

} // namespace

engine::Vec2 IKSystem::getCurrentPoint() const
{
    const engine::Sprite* second = secondJoint ? secondJoint->liveSprite() : nullptr;
    // Until the second bone exists, or once its sprite is gone, the target itself is the answer.
    return second ? boneEnd(*second, secondJoint->length) : targetPoint;
}

void IKSystem::calculateJointRotations()
{
    if (isSuspended || !firstJoint || !secondJoint)
        return;
    // Every frame for every limb: the sprites are only looked at, so no reference to them is taken.
    engine::Sprite* first = firstJoint->liveSprite();
    engine::Sprite* second = secondJoint->liveSprite();
    if (!first || !second)
        return;
    const engine::Vec2 root = first->getPosition();
    const float a = firstJoint->length;
    const float b = secondJoint->length;

    engine::Vec2 aim = targetPoint;
    if (smoothingRatio < 1.0f) {
        const engine::Vec2 end = boneEnd(*second, b);
        // Covers a share of the remaining way per frame: with ratio 0.25, an end at 0 and a target
        // at 100, the aim is 25, then 43.75.
        aim = {end.x + (targetPoint.x - end.x) * smoothingRatio, end.y + (targetPoint.y - end.y) * smoothingRatio};
    }
    float d = std::hypot(aim.x - root.x, aim.y - root.y);
    // Out of reach, the aim is pulled back along its line and the limb stretches straight: bones
    // of 40 and 30 with a target 140 away aim at 70.
    if (d > maxReach) {
        const float pull = maxReach / d;
        aim = {root.x + (aim.x - root.x) * pull, root.y + (aim.y - root.y) * pull};
        d = maxReach;
    } else if (d < std::fabs(a - b)) {
        d = a >= b ? (a - b) + 1.0f : (a - b) - 1.0f;
    }
    // Alpha is the angle at the root between the first bone and the line to the aim, beta the one
    // between the bones. Lengths 3 and 4 with d = 5 give about 53.13 and 90 degrees.
    const float alpha = std::acos((a * a + d * d - b * b) / (2.0f * a * d));
    const float beta = std::acos((a * a + b * b - d * d) / (2.0f * a * b));
    // Equal bones with the aim on the root give 0 / 0 here; the limb then keeps its last pose.
    if (std::isnan(alpha))
        return;
    const float theta = std::atan2(aim.y - root.y, aim.x - root.x);
    // The flag picks the side to which the limb bends. For 3, 4, 5 and theta 0, inverted gives
    // rotations -53.13 and 36.87 with the middle joint at (1.8, 2.4); otherwise they are 53.13 and
    // 323.13 with it at (1.8, -2.4). Both end at (5, 0).
    if (firstJoint->invertedAngles) {
        first->setRotation(-(alpha + theta) * Box2dHelper::kDegreesPerRadian);
        const float r1 = first->getRotation();
        second->setRotation(180.0f - (beta * Box2dHelper::kDegreesPerRadian - r1));
    } else {
        first->setRotation((alpha - theta) * Box2dHelper::kDegreesPerRadian);
        const float r1 = first->getRotation();
        second->setRotation(beta * Box2dHelper::kDegreesPerRadian + r1 + 180.0f);
    }
    const float r1 = first->getRotation() * Box2dHelper::kRadiansPerDegree;
    // Must follow the first bone's new rotation, as it puts the second bone's start on the first
    // one's end.
    second->setPosition(root.x + std::cos(r1) * a, root.y - std::sin(r1) * a);
}
