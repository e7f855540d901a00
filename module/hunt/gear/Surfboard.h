#pragma once
// A zombie's surfboard, skis or shield: a body of its own beside the rider. A shot that strikes it tells the
// rider through "HIT_SURFBOARD" + the rider's number; dropped, it tumbles away for 80 frames.

#include "module/hunt/gear/GraphicItem.h"

#include <memory>

/// What the board is to its zombie.
enum SurfboardType : int32_t {
    SurfboardTypeCommon = 1,
    SurfboardTypeBoss = 4,
    /// A narrower body.
    SurfboardTypeMysteriousShield = 5,
    SurfboardTypeShield = 6,
};

class Surfboard : public GraphicItem {
public:
    static std::shared_ptr<Surfboard> createWithWorld(b2World* world, const std::shared_ptr<engine::Sprite>& boardSprite,
                                                      const engine::Vec2& position, float angle, int32_t ownerNumber,
                                                      SurfboardType type);
    bool initWithWorld(b2World* world, const std::shared_ptr<engine::Sprite>& boardSprite,
                       const engine::Vec2& position, float angle);
    void update(float dt) override;
    /// Nothing: resting or age never end a board.
    void groundHit() override {}
    /// Lets go: meets only other ground-class bodies, spins off and goes after 80 frame units.
    void surfboardDropped();
    void hitWithHarpoon();
    void zombieEscapedLevel() { removeRequested = true; }

    bool dropped = false;
    /// Frame units left once dropped.
    float dropCountdown = 0.0f;
    int32_t ownerNumber = 0;
    SurfboardType surfboardType = SurfboardTypeCommon;

protected:
    Surfboard() = default;
};
