#pragma once
// A springy piece of scenery hinged to a solid body: a thin dynamic body whose joint motor pulls it back to
// its rest angle, so actors bend it as they pass. The body carries the item as its user data.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>

class SceneryItem : public QVBase<engine::Sprite> {
public:
    /// The item of the scenery id (2 to 21) hinged to the parent body at the position, its picture the offset
    /// along the rest direction; mirrored items rest at pi minus the angle. Empty for another id, without a
    /// world or parent body, or for a position that is not a number.
    static std::shared_ptr<SceneryItem> createSceneryItemToWorld(b2World* world, b2Body* parent,
                                                                 const engine::Vec2& position, int sceneryId,
                                                                 float offset, bool mirrored = false);

    b2Body* body = nullptr;
    b2RevoluteJoint* joint = nullptr;
    /// Radians.
    float restAngle = 0.0f;
    std::shared_ptr<engine::Sprite> mainSprite;
    std::shared_ptr<engine::Sprite> underlay;
    bool followsPosition = false;
    bool keepsRotation = false;

protected:
    SceneryItem() = default;
};
