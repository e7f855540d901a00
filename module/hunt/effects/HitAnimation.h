#pragma once
// A hit flash that can stay glued to a point of a moving actor while the effects layer's actions scale and
// fade it.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>

class Actor;

/// The looks of a hit flash.
enum HitAnimationTypes : int32_t {
    HitAnimationZombie = 0,
    HitAnimationZombieHead = 1,
    HitAnimationPlayer = 2,
    HitAnimationBalloon = 3,
    HitAnimationHazard = 4,
    HitAnimationMysterious = 5,
    HitAnimationMysteriousRing = 6,
};

class HitAnimation : public QVBase<engine::Sprite> {
public:
    /// A flash of the type's frame and tint; empty when the frame is missing.
    static std::shared_ptr<HitAnimation> createWithType(int type);
    /// A flash without a type: "empty.png", anchor (0, 0).
    static std::shared_ptr<HitAnimation> create();
    ~HitAnimation() override;

    bool initWithType(int type);
    bool init() override;
    /// The linked actor while it lives.
    std::shared_ptr<Actor> getLinkedActor() const { return linkedActor.lock(); }
    /// Keeps the point (layer pixels) in the linked actor's own coordinates; nothing without a link.
    void calculatePointInsideActor(const engine::Vec2& point);
    /// Drops the link when it is to that actor.
    void actorRemoved(const std::shared_ptr<Actor>& actor);
    void animationFinished() { unscheduleUpdate(); }
    /// Rides on the linked actor.
    void update(float dt) override;

    std::weak_ptr<Actor> linkedActor;
    engine::Vec2 pointInsideActor;

protected:
    HitAnimation() = default;
};
