/*
 * Builds a bone from a sprite it does not own, and gives back an empty pointer when the node's
 * set-up fails.
 */
#include "module/hunt/scene/IKJoint.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<IKJoint> IKJoint::createWithSprite(const std::shared_ptr<engine::Sprite>& sprite, float length,
                                                   bool inverted, float minAngle, float maxAngle)
{
    auto joint = qv_engine_allocator<IKJoint>::alloc();
    if (!joint->initWithSprite(sprite, length, inverted, minAngle, maxAngle))
        return nullptr;
    return joint;
}

IKJoint::~IKJoint() = default;

bool IKJoint::initWithSprite(const std::shared_ptr<engine::Sprite>& limb, float boneLength, bool inverted,
                             float lowest, float highest)
{
    if (!init())
        return false;
    // The weak and the raw pointer must be set together: liveSprite asks the weak one whether the
    // raw one may still be used.
    sprite = limb;
    spriteNode = limb.get();
    length = boneLength;
    invertedAngles = inverted;
    minAngle = lowest;
    maxAngle = highest;
    return true;
}
