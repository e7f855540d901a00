/*
 * Makes the base trigger area and four specialised kinds through one template that hands init() to
 * the allocator as the setup step. The base init() starts with an empty rectangle, both trigger
 * flags on, the custom type and id -1, so a caller then overwrites just the fields that differ.
 */
#include "module/hunt/level/LevelActionArea.h"

#include "module/hunt/level/ActionAreaBush.h"
#include "module/hunt/level/ActionAreaCliff.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "module/hunt/level/ActionAreaWallBush.h"
#include "module/util/QVAllocator.h"

namespace {

template <typename Area>
std::shared_ptr<Area> makeArea()
{
    return qv_engine_allocator<Area>::allocWith([](Area& made) { return made.init(); });
}

} // namespace

std::shared_ptr<LevelActionArea> LevelActionArea::create() { return makeArea<LevelActionArea>(); }
std::shared_ptr<ActionAreaBush> ActionAreaBush::create() { return makeArea<ActionAreaBush>(); }
std::shared_ptr<ActionAreaCliff> ActionAreaCliff::create() { return makeArea<ActionAreaCliff>(); }
std::shared_ptr<ActionAreaWallBush> ActionAreaWallBush::create() { return makeArea<ActionAreaWallBush>(); }
std::shared_ptr<ActionAreaRoofArea> ActionAreaRoofArea::create() { return makeArea<ActionAreaRoofArea>(); }

bool LevelActionArea::init()
{
    if (!QVBase<engine::Node>::init())
        return false;
    actionRect = engine::Rect{0.0f, 0.0f, 0.0f, 0.0f};
    oneShot = false;
    triggeredByPlayer = true;
    triggeredByZombies = true;
    customFlag = true;
    areaId = -1;
    areaType = kCustom;
    return true;
}

void LevelActionArea::setActionRectangle(const engine::Rect& rect)
{
    actionRect = rect;
    // The node follows the rectangle only through this setter; writing actionRect directly leaves
    // the node where it was.
    setPosition(rect.origin);
}
