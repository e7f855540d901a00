#pragma once
// One smell particle of a bait, drifting up from it.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>

class SmellParticle : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<SmellParticle> createWithWorld(b2World* world, const engine::Vec2& position,
                                                          const engine::Vec2& startSpeed, const engine::Vec2& baitPosition,
                                                          int baitId, float strength, bool flag);
    /// Takes the position only when the id is its own.
    void updateBaitPosition(const engine::Vec2& position, int baitId);

    int32_t baitId = 0;
    engine::Vec2 baitPosition;

protected:
    SmellParticle() = default;
};
