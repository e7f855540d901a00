#pragma once
// The flying ice trap thrown at the player: it chases him and stuns him on touch, and gives up after seven
// seconds.

#include "module/hunt/gear/TrapFlying.h"

class TrapFlyingIce : public FlyingTrap {
public:
    static std::shared_ptr<TrapFlyingIce> createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                                         const engine::Rect& flightRect, bool hasWater, float waterY);
    void update(float dt) override;
    bool init() override;
    void catchZombiesToTrap(const std::vector<std::shared_ptr<Actor>>& actors) override;
    void triggerTrap() override;
    void addForceFromPoint(float strength, const engine::Vec2& point) override;

protected:
    TrapFlyingIce() = default;
};
