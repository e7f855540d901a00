/*
 * Looks up the running level's record through the shared game state; the water query leaves the
 * caller's height untouched when it returns false.
 */
#include "module/hunt/level/RunningLevel.h"

#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"

namespace running_level {

std::shared_ptr<LevelInfo> definition()
{
    return LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(GameState::sharedState()->levelNumber));
}

bool waterSurface(float& surfaceY)
{
    const auto info = definition();
    if (!info || !info->hasWater)
        return false;
    surfaceY = info->waterLineY;
    return true;
}

} // namespace running_level
