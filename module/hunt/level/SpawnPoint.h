#pragma once
// A spawn hole from which zombies rise and into which they may escape.

#include "engine/render/Sprite.h"
#include "module/hunt/level/GroundSpawnTypes.h"
#include "module/util/QVBase.h"

#include <memory>

class ZombieHead;
class ZombieInfoForGameplay;

class SpawnPoint : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<SpawnPoint> create();

    /// Whose y gives the depth from which an actor rises.
    engine::Vec2 spawnOffset() const { return offset; }
    void updateZombieInfoWithObject(const std::shared_ptr<ZombieInfoForGameplay>& info);
    void changePeakingDirection(bool facingRight) { peakingRight = facingRight; }

    engine::Vec2 offset;
    bool isDeepHole = false;
    bool isInUse = false;
    bool zombieOut = false;
    bool peakingRight = true;
    int32_t spawnType = GroundSpawnTypeHole;
    std::shared_ptr<ZombieInfoForGameplay> zombieInfo;
    std::shared_ptr<ZombieHead> peakingHead;

protected:
    SpawnPoint() = default;
};
