#pragma once
// The ground jaw trap: two hinged jaws that open once it is armed and snap shut on whatever steps on its plate.

#include "module/hunt/gear/Trap.h"

#include <array>

class TrapPart;

class TrapNormal : public Trap {
public:
    static std::shared_ptr<TrapNormal> createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                                       bool hasWater, float waterY);
    void update(float dt) override;
    bool init() override;
    bool isTriggeringFixture(b2Fixture* fixture) override;
    void createTrapBody() override;
    void removeTrapBody() override;
    void catchZombiesToTrap(const std::vector<std::shared_ptr<Actor>>& actors) override;
    void triggerTrap() override;
    void armTrap() override;
    void updateSpeed(const b2Vec2& velocity) override;
    void addForceFromPoint(float strength, const engine::Vec2& point) override;

    bool initWithWorld(b2World* world, const engine::Vec2& position, bool facingRight, bool hasWater, float waterY);

    /// Open (0) to closed and empty (4); 3 is closed on a catch.
    std::array<std::shared_ptr<engine::Sprite>, 5> frames;
    std::shared_ptr<engine::Sprite> holder;
    /// Radians: the left jaw's; the right jaw's is the opposite.
    float jawClosedAngle = -1.8064158f;
    float jawOpenAngle = 0.0f;
    float jawMotorSpeed = 40.0f;
    int currentFrame = 4;
    int targetFrame = 4;
    float frameTimer = 0.0f;
    b2Body* leftJaw = nullptr;
    b2Body* rightJaw = nullptr;
    b2Fixture* leftJawFixture = nullptr;
    b2Fixture* rightJawFixture = nullptr;
    b2RevoluteJoint* leftHinge = nullptr;
    b2RevoluteJoint* rightHinge = nullptr;
    float leftMotorSpeed = 0.0f;
    float rightMotorSpeed = 0.0f;
    /// The jaws' user data.
    std::array<std::shared_ptr<TrapPart>, 2> jawParts;

protected:
    TrapNormal() = default;

private:
    b2Body* makeJaw(float angle, float centreX, b2Fixture*& fixture, int side);
};
