#pragma once
// A puddle of bubbling poison: it drops, settles 2.2 s after touching level ground, then lies for 10 s and
// poisons the player who walks into it; after that it is hidden and bodiless.

#include "module/hunt/gear/GraphicItem.h"

#include <memory>

class Poisons : public GraphicItem {
public:
    static std::shared_ptr<Poisons> createWithWorld(b2World* world, const engine::Vec2& position, float angle);
    bool initWithWorld(b2World* world, const engine::Vec2& position, float angle);
    void update(float dt) override;
    /// Nothing: the puddle outlives the item age limit.
    void groundHit() override {}

    /// Settles the puddle 2.2 s later (called on every touch of level ground; the first one counts).
    void staticBody();
    void staticBodydt(float dt);
    /// One burst of bubbles from the middle of the puddle.
    void addPoisonsParticle();
    void poisonsdDropped();
    /// Destroys the body and stops the updates.
    void removeTrapBody();
    void zombieEscapedLevel() { removeRequested = true; }
    void hitWithHarpoon() {}

    bool dropped = false;
    int32_t dropCountdown = 0;
    /// Updates left to the next bubble burst.
    int32_t bubbleCountdown = 0;
    /// Seconds left once settled.
    float lifetime = 0.0f;
    bool settled = false;
    /// The single poison's own effect on the player.
    bool singlePoison = false;

protected:
    Poisons() = default;

private:
    void bubbleStep();
};
