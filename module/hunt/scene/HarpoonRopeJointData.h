#pragma once
// The joints that tie a stuck harpoon's rope to an actor.

#include <box2d/box2d.h>

#include <memory>

class Bullet;

/// One rope tie; the actor keeps these in its rope list. The pointers are cleared when Box2D destroys the
/// joint (the hunt's destruction listener), so a holder never touches a destroyed joint.
class HarpoonRopeJointData {
public:
    /// A new record held only by shared pointers.
    static std::shared_ptr<HarpoonRopeJointData> create();

    /// The rope joint (a distance joint with a maximum length) that holds the actor.
    b2DistanceJoint* ropeJoint = nullptr;
    /// The revolute joint at the rope's end, if any.
    b2RevoluteJoint* endJoint = nullptr;
    /// The harpoon whose rope this is.
    std::weak_ptr<Bullet> bullet;

protected:
    HarpoonRopeJointData() = default;
};
