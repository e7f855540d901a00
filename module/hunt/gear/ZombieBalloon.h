#pragma once
// The balloon a zombie floats on, and the boss's windmill: a circle only shots touch, a picture and a rope the
// zombie stretches to its hand each frame. Dropped, it rises with its rope hanging for 300 frames.

#include "module/hunt/gear/GraphicItem.h"

#include <memory>

class ZombieBalloon : public GraphicItem {
public:
    static std::shared_ptr<ZombieBalloon> createWithWorld(b2World* world, const engine::Vec2& position);

    // --- virtual operations added, in slot order ---
    virtual bool initWithWorld(b2World* world, const engine::Vec2& position);
    /// Stretches the rope from the balloon to the point (in the parent's space); nothing without a parent.
    virtual void updateRopeToPosition(const engine::Vec2& point);

    void update(float dt) override;
    /// Nothing: the zombie or the drop timer ends the balloon.
    void groundHit() override {}
    void balloonDropped();
    void hitWithHarpoon() { harpooned = true; }
    void zombieEscapedLevel() { removeRequested = true; }

    /// Frame units left once dropped.
    float dropTimer = 0.0f;
    std::shared_ptr<engine::Sprite> ropeSprite;
    /// Pixels the loose rope hangs below the balloon.
    float ropeLength = 0.0f;
    bool harpooned = false;
    bool attached = false;

protected:
    ZombieBalloon() = default;

    /// What differs between a balloon and a windmill.
    struct Look {
        const char* picture;
        const char* rope;
        float ropeBelowPicture;
        float ropeTextureLength;
        float shortestRope;
        float startRope;
        float density;
        bool spins;
    };
    bool buildWithLook(b2World* world, const engine::Vec2& position, const Look& look);
    /// The shortest rope the zombie's hold may leave.
    float shortestHeldRope = 70.0f;
    float ropeTextureLength = 37.0f;
};

class ZombieWindmill : public ZombieBalloon {
public:
    static std::shared_ptr<ZombieWindmill> createWindmillWithWorld(b2World* world, const engine::Vec2& position);
    bool initWithWorld(b2World* world, const engine::Vec2& position) override;
    void updateRopeToPosition(const engine::Vec2& point) override;

protected:
    ZombieWindmill() = default;
};
