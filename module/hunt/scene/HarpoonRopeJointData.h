#pragma once
// The joints that tie a stuck harpoon's rope to an actor.

#include <box2d/box2d.h>

#include <memory>

/// One rope tie; the actor keeps these in its rope list. The hunt's destruction listener drops the record
/// when Box2D destroys its joint, so a holder never touches a destroyed joint.
class HarpoonRopeJointData {
public:
    /// A new record held only by shared pointers.
    static std::shared_ptr<HarpoonRopeJointData> create();

    /// The rope joint (a distance joint with a maximum length) that holds the actor.
    b2DistanceJoint* ropeJoint = nullptr;

protected:
    HarpoonRopeJointData() = default;
};
