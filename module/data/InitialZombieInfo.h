#pragma once
// One zombie placed at a fixed point when a level is set up.

#include "engine/base/Geometry.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/util/QVAllocator.h"

#include <memory>
#include <utility>

/// A zombie's gameplay record with its start position in level points.
class InitialZombieInfo {
public:
    /// A new record holding the zombie and its start position.
    static std::shared_ptr<InitialZombieInfo> createWithZombieInfo(std::shared_ptr<ZombieInfoForGameplay> zombieInfo,
        const engine::Vec2& position)
    {
        std::shared_ptr<InitialZombieInfo> info = qv_managed_allocator<InitialZombieInfo>::alloc();
        info->initWithZombieInfo(std::move(zombieInfo), position);
        return info;
    }
    /// Stores both values; answers true.
    bool initWithZombieInfo(std::shared_ptr<ZombieInfoForGameplay> info, const engine::Vec2& point)
    {
        zombieInfo = std::move(info);
        position = point;
        return true;
    }

    std::shared_ptr<ZombieInfoForGameplay> zombieInfo;
    engine::Vec2 position;

protected:
    InitialZombieInfo() = default;
};
