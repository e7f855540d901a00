#pragma once
// The big air bubble an underwater boss blows at the player: it drifts without gravity, wobbles and pops on
// contact or just below the water surface.

#include "module/hunt/gear/GraphicItem.h"

#include <memory>

class ZombieBubble : public GraphicItem {
public:
    static std::shared_ptr<ZombieBubble> createWithWorld(b2World* world, const engine::Vec2& from,
                                                         const engine::Vec2& to);
    bool initWithWorld(b2World* world, const engine::Vec2& from, const engine::Vec2& to);
    void update(float dt) override;
    /// Nothing: a bubble is not removed by age or by rest.
    void groundHit() override {}
    /// Pops once, with its sound and animation.
    void popBubble();

    /// Pixels: the level's water surface.
    float popHeight = 0.0f;
    bool popped = false;
    bool stunsPlayer = false;

protected:
    ZombieBubble() = default;
};
