#pragma once
// A springy piece of scenery hinged to a solid body: a thin dynamic body whose joint motor pulls it back to
// its rest angle, so actors bend it as they pass; it creaks when it swings. The body carries the item as its
// user data; the scene copies the body's angle to the picture after each step unless the item turns its own
// two pictures.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>

class SceneryItem : public QVBase<engine::Sprite> {
public:
    /// The item of the scenery id (2 to 21) hinged to the parent body at the position, its picture the offset
    /// along the rest direction; mirrored items rest at pi minus the angle. Empty for another id, without a
    /// world or parent body, or for a position that is not a number.
    static std::shared_ptr<SceneryItem> createSceneryItemToWorld(b2World* world, b2Body* parent,
                                                                 const engine::Vec2& position, int sceneryId,
                                                                 float offset, bool mirrored = false);
    /// An item node of the frame without body; empty when the sprite cannot be made.
    static std::shared_ptr<SceneryItem> createWithImageNamed(const std::string& frame);
    ~SceneryItem() override;
    /// The motor that pulls it back to rest, and the creak.
    void update(float dt) override;

    /// Frames until the creak may sound again.
    float soundCooldown = 4.0f;
    /// Degrees.
    float lastRotation = 0.0f;
    bool started = false;
    b2RevoluteJoint* joint = nullptr;
    /// Radians.
    float restAngle = 0.0f;
    float stiffness = 1.0f;
    b2Body* body = nullptr;
    bool silent = false;
    bool followsBody = false;
    bool twoPart = false;
    std::shared_ptr<engine::Sprite> mainSprite;
    std::shared_ptr<engine::Sprite> secondSprite;
    std::shared_ptr<engine::Sprite> underlay;

protected:
    SceneryItem() = default;
};

/// Nothing creates target dummies; the class stays for layouts that name it.
class TargetDummy : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<TargetDummy> createTargetDummyToWorld(b2World*, b2Body*, const engine::Vec2&) { return nullptr; }
    void tick(float) {}
    void applySpeedWithContactPoint(const b2Vec2&, float, const b2Vec2&) {}

protected:
    TargetDummy() = default;
};
