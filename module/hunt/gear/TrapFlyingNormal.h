#pragma once
// The flying tesla trap: it rises, hovers in the level's flight rectangle and, once armed, chases the nearest
// zombie the level names; a caught zombie gets the trap's tesla ball.

#include "module/hunt/gear/TrapFlying.h"

class TrapFlyingNormal : public FlyingTrap {
public:
    static std::shared_ptr<TrapFlyingNormal> createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                                         const engine::Rect& flightRect, bool hasWater, float waterY);
    void update(float dt) override;
    bool init() override;
    void catchZombiesToTrap(const std::vector<std::shared_ptr<Actor>>& actors) override;
    void triggerTrap() override;
    void addForceFromPoint(float strength, const engine::Vec2& point) override;

protected:
    TrapFlyingNormal() = default;
};
