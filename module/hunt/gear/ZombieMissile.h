#pragma once
// A boss's homing rocket: steers at the middle of the player's body, trails smoke and explodes on ground,
// an obstacle or an actor, or when its life runs out.

#include "module/hunt/gear/GraphicItem.h"

#include <memory>

class Player;

class ZombieMissile : public GraphicItem {
public:
    /// The flag and the area change nothing. Empty when the missile cannot be made.
    static std::shared_ptr<ZombieMissile> createWithWorld(b2World* world, const engine::Vec2& position, bool flag,
                                                          const engine::Rect& area,
                                                          const std::shared_ptr<Player>& target);
    bool initWithWorld(b2World* world, const engine::Vec2& position, const std::shared_ptr<Player>& target);
    void update(float dt) override;
    void groundHit() override;
    /// Sets the velocity, waking a moving body.
    void updateSpeed(const b2Vec2& velocity);
    /// Ground lies within that many pixels straight below.
    bool isGroundUnderTrap(float distance);

    static constexpr float kLifeFrames = 300.0f;

    std::shared_ptr<Player> target;
    bool bleepPlayed = false;
    /// Frame units to the next smoke puff.
    float smokeCountdown = 0.0f;
    /// The exhaust spark; the smoke leaves from it.
    std::shared_ptr<engine::Sprite> spark;
    engine::Vec2 lastSmokePoint;

protected:
    ZombieMissile() = default;

private:
    void steer();
};
