#pragma once
// The hunt's rope joints: Box2D 2.4 has no rope joint, so a distance joint with a maximum length stands for one.

#include <box2d/box2d.h>

#include <algorithm>

namespace hunt_ropes {

/// A rope between the local anchors of the two bodies, no collision between them; null while the world steps.
inline b2DistanceJoint* makeRope(b2World* world, b2Body* a, const b2Vec2& anchorA, b2Body* b, const b2Vec2& anchorB,
                                 float maxLength)
{
    if (!world || !a || !b || world->IsLocked())
        return nullptr;
    b2DistanceJointDef rope;
    rope.bodyA = a;
    rope.bodyB = b;
    rope.localAnchorA = anchorA;
    rope.localAnchorB = anchorB;
    rope.collideConnected = false;
    rope.minLength = 0.0f;
    rope.maxLength = std::max(maxLength, b2_linearSlop);
    rope.length = rope.maxLength;
    return static_cast<b2DistanceJoint*>(world->CreateJoint(&rope));
}

inline float anchorDistance(const b2Joint* joint)
{
    return (joint->GetAnchorA() - joint->GetAnchorB()).Length();
}

} // namespace hunt_ropes
