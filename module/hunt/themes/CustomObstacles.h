#pragma once
// The large obstacles of the city (billboards, water tower, container) and the lagoon's floating boats, made by
// the hunting gear and put into the level's object layer; the container's box hangs in the same layer.

#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/gear/CustomObstacleItemIds.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/util/QVLog.h"

namespace theme {

/// The obstacle of the item at the position in the level's object layer. A layout's element that lies beyond
/// the level's borders (where no actor reaches it) makes no obstacle.
inline void addCustomObstacle(CatchLevel& level, int itemId, const engine::Vec2& at)
{
    if (at.x < level.leftBorder || at.x > level.rightBorder) {
        qv::log("Obstacle %d at x %.0f lies beyond the borders (%.0f, %.0f); not made", itemId, at.x, level.leftBorder,
                level.rightBorder);
        return;
    }
    auto obstacle =
        CustomObstacle::createWithWorld(level.world, static_cast<CustomObstacleItemIds>(itemId), at, level.objectLayer);
    if (obstacle && level.objectLayer)
        level.objectLayer->addChild(obstacle.get());
}

} // namespace theme
