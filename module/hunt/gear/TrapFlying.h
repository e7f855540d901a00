#pragma once
// What the two flying traps share: the hovering body, the rise, hover and chase, the blinking light and the
// burst into the caught actor. Each trap class adds these fields beside the trap base.

#include "engine/base/Geometry.h"
#include "module/hunt/gear/Trap.h"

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

void setUpLooks(Trap& trap, FlyingTrapFields& fields, const char* pictureFrame, const char* lightFrame);
void createBody(Trap& trap);
void placeAfterThrow(FlyingTrapFields& fields, const engine::Vec2& position, bool facingRight,
                     const engine::Rect& flightRect);
void steer(Trap& trap, FlyingTrapFields& fields, const Kind& kind);
/// Bursts towards the first caught actor and leaves its parent.
void burst(Trap& trap);
bool isGroundUnderTrap(const Trap& trap, float length);

} // namespace flying_trap
