#pragma once
// The large obstacles of the city (billboards, water tower, container) and the lagoon's floating boats come
// from the hunting gear's obstacle maker; until the gear offers one, a level places only their ship-avoid
// stretches.

#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/gear/CustomObstacleItemIds.h"
#include "module/hunt/level/CatchLevel.h"

namespace theme {

/// The obstacle of the item at the position in the level's object layer, when the gear can make it.
template <typename Obstacle = CustomObstacle>
void addCustomObstacle(CatchLevel& level, int itemId, const engine::Vec2& at)
{
    const auto item = static_cast<CustomObstacleItemIds>(itemId);
    if constexpr (requires(b2World* w, engine::Node* n) { Obstacle::createWithWorld(w, item, at, n); }) {
        if (auto obstacle = Obstacle::createWithWorld(level.world, item, at, level.objectLayer.get()))
            if (level.objectLayer)
                level.objectLayer->addChild(obstacle.get());
    } else {
        (void)level;
        (void)item;
        (void)at;
    }
}

} // namespace theme
