#pragma once
// One piece of a harpoon rope: its drawing, and the body and joint of a long rope piece.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>

class RopeDrawData : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<RopeDrawData> create();

    /// Cleared when the hunt destroys the body.
    b2Body* body = nullptr;
    /// Cleared by the destruction listener when Box2D destroys the joint.
    b2RevoluteJoint* joint = nullptr;
    /// Rope joints still tied to this piece; an actor lowers it for each joint it destroys.
    int32_t attachedRopeJoints = 0;

protected:
    RopeDrawData() = default;
};
