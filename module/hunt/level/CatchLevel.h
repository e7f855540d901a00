#pragma once
// The hunt level every hunt plays: the builders the theme levels override, and the catch registration.

#include "module/hunt/level/Level.h"
#include "module/hunt/level/RunningLevel.h"
#include "module/util/QVAllocator.h"

class CatchLevel : public Level {
public:
    void spawnInititalEnemies() override;
    void zombiesCaught(const std::vector<std::weak_ptr<Actor>>& actors, CatchTypes catchType,
                       EquipmentIds equipmentId) override;

    /// A level of the theme class for the running level number; empty when it cannot be built.
    template <typename ThemeLevel>
    static std::shared_ptr<Level> createThemeLevel(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
    {
        auto level = qv_engine_allocator<ThemeLevel>::alloc();
        if (!level->initWithWorld(world, middle, running_level::definition()))
            return nullptr;
        return level;
    }

protected:
    CatchLevel() = default;
};
