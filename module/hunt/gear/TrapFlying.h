#pragma once
// What the two flying traps share: the hovering body, the rise, hover and chase, the blinking light and the
// burst into the caught actor. Each trap class derives from FlyingTrap, which adds these fields beside the trap base.

#include "engine/base/Geometry.h"
#include "module/hunt/gear/Trap.h"
#include "module/util/QVAllocator.h"

#include <memory>

namespace engine {
class Sprite;
}

struct FlyingTrapFields {
    std::shared_ptr<engine::Sprite> light;
    std::shared_ptr<engine::Sprite> picture;
    std::shared_ptr<engine::Sprite> holder;
    engine::Vec2 startTarget;
    bool reachedStart = false;
    /// Frames.
    float blinkTimer = 120.0f;
    float lightOnTime = 0.0f;
    float flightLeft = 0.0f;
    float flightRight = 0.0f;
    float flightBottom = 0.0f;
    float flightTop = 0.0f;
    bool chaseSoundPlayed = false;
    int blinkOnFrames = 8;
    /// Seconds; the ice trap's life before it gives up.
    float lifetime = 7.0f;
    /// Set by the level each frame; (0, -10000) for none.
    engine::Vec2 chaseTarget{0.0f, -10000.0f};
};

namespace flying_trap {

/// How one kind flies and looks.
struct Kind {
    float chaseRange;
    float chaseTopSpeed;
    const char* lightOff;
    const char* lightOn;
    /// The tesla trap counts by the frame ratio, the ice trap by whole frames.
    bool blinksByRatio;
    bool slowerUnderWater;
};

/// Throws the trap (the trap base's set-up) and sets its rise target and flight rectangle.
bool throwFrom(Trap& trap, FlyingTrapFields& fields, b2World* world, const engine::Vec2& position, bool facingRight,
               const engine::Rect& flightRect, bool hasWater, float waterY);

template <typename T>
std::shared_ptr<T> create(b2World* world, const engine::Vec2& position, bool facingRight, const engine::Rect& flightRect,
                          bool hasWater, float waterY)
{
    return qv_engine_allocator<T>::allocWith([&](T& made) {
        return made.initWithWorld(world, position, facingRight, flightRect, hasWater, waterY);
    });
}

/// The flying traps keep their speed as given, without waking rules.
void setSpeed(Trap& trap, const b2Vec2& velocity);
/// Nothing while armed or holding a catch.
void arm(Trap& trap);

void setUpLooks(Trap& trap, FlyingTrapFields& fields, const char* pictureFrame, const char* lightFrame);
void createBody(Trap& trap);
void placeAfterThrow(FlyingTrapFields& fields, const engine::Vec2& position, bool facingRight,
                     const engine::Rect& flightRect);
void steer(Trap& trap, FlyingTrapFields& fields, const Kind& kind);
/// Bursts towards the first caught actor and leaves its parent.
void burst(Trap& trap);
bool isGroundUnderTrap(const Trap& trap, float length);

} // namespace flying_trap

/// The overrides both flying traps answer alike; each kind adds its own looks, chase, catch and burst.
class FlyingTrap : public Trap, public FlyingTrapFields {
public:
    bool isTriggeringFixture(b2Fixture* fixture) override;
    void createTrapBody() override;
    void armTrap() override;
    void updateSpeed(const b2Vec2& velocity) override;

    bool initWithWorld(b2World* world, const engine::Vec2& position, bool facingRight, const engine::Rect& flightRect,
                       bool hasWater, float waterY);
    bool isGroundUnderTrap(float length) const { return flying_trap::isGroundUnderTrap(*this, length); }

protected:
    FlyingTrap() = default;
    /// The trap base's set-up for the kind's equipment, silent, with its picture and light off.
    bool initFlyingTrap(EquipmentIds equipment, const char* pictureFrame, const char* lightFrame);
    /// Fires the armed trap once it holds a catch (a trigger without one is taken back); true when it fired.
    bool fireHeldCatch();
};
