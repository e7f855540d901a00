#pragma once
// The flying tesla trap: it rises, hovers in the level's flight rectangle and, once armed, chases the nearest
// zombie the level names; a caught zombie gets the trap's tesla ball.

#include "module/hunt/gear/TrapFlying.h"

class TrapFlyingNormal : public Trap, public FlyingTrapFields {
public:
    static std::shared_ptr<TrapFlyingNormal> createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                                         const engine::Rect& flightRect, bool hasWater, float waterY);
    void update(float dt) override;
    bool init() override;
    bool isTriggeringFixture(b2Fixture* fixture) override;
    void createTrapBody() override;
    void catchZombiesToTrap(const std::vector<std::shared_ptr<Actor>>& actors) override;
    void triggerTrap() override;
    void armTrap() override;
    void updateSpeed(const b2Vec2& velocity) override;
    void addForceFromPoint(float strength, const engine::Vec2& point) override;

    bool initWithWorld(b2World* world, const engine::Vec2& position, bool facingRight, const engine::Rect& flightRect,
                       bool hasWater, float waterY);
    bool isGroundUnderTrap(float length) const { return flying_trap::isGroundUnderTrap(*this, length); }

protected:
    TrapFlyingNormal() = default;
};
