/*
 * Creates jump, landing and escape places and hooks each into the level's lists. Both area
 * functions share one helper that refuses bad numbers, fills the common fields and appends the
 * area to the level; each caller then sets its own fields on that same shared object. Every
 * placement ends by asking for a debug box, which is drawn only when the level wants it. Refused
 * input leaves the level as it was.
 */
#include "module/hunt/themes/RoofAreas.h"

#include "module/data/tables/ZombieEscapePlaceInfo.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"

#include <cmath>

namespace theme {

namespace {

constexpr float kAreaHeight = 100.0f;

void showDebug(const CatchLevel& level, const engine::Vec2& position, const engine::Size& size,
               const engine::Color3B& color, const char* label)
{
    // The holder is fetched only after it is known to exist, so areas can also be placed while
    // there is none.
    if (level.drawDebugAreas && FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addDebugAreaToPosition(position, size, color, label);
}

std::shared_ptr<ActionAreaRoofArea> roofArea(CatchLevel& level, const engine::Vec2& position, float width)
{
    // One NaN or infinite number refuses the whole area before anything is created, so a null
    // result means that no list was touched.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(width))
        return nullptr;
    auto area = ActionAreaRoofArea::create();
    if (!area)
        return nullptr;
    area->actionRect = engine::Rect{position.x, position.y, width, kAreaHeight};
    area->areaType = LevelActionArea::kRoof;
    area->triggeredByZombies = true;
    area->customFlag = true;
    area->oneShot = false;
    area->areaId = -1;
    area->areaWidth = width;
    // The area is listed before the caller has set its landing or jump fields; this works because
    // list and caller hold the same object.
    level.actionAreas.push_back(area);
    return area;
}

} // namespace

std::shared_ptr<ActionAreaRoofArea> addRoofJumpArea(CatchLevel& level, const engine::Vec2& position, float width,
                                                    bool facingRight, bool roofJumpersOnly)
{
    auto area = roofArea(level, position, width);
    if (!area)
        return nullptr;
    area->isLandingArea = false;
    area->facingRight = facingRight;
    area->restrictedJump = roofJumpersOnly;
    const char* label = roofJumpersOnly ? (facingRight ? "o, jump->" : "<-o, jump") : (facingRight ? "jump->" : "<-jump");
    showDebug(level, position, {width, kAreaHeight},
              roofJumpersOnly ? engine::Color3B{150, 255, 0} : engine::Color3B{0, 255, 150}, label);
    return area;
}

std::shared_ptr<ActionAreaRoofArea> addRoofLandingArea(CatchLevel& level, const engine::Vec2& position, float width,
                                                       bool nearLandingAllowed)
{
    auto area = roofArea(level, position, width);
    if (!area)
        return nullptr;
    area->isLandingArea = true;
    area->preciseLanding = nearLandingAllowed;
    // The same object now sits in two lists, so a change made through one shows in the other.
    level.roofLandingAreas.push_back(area);
    showDebug(level, position, {width, kAreaHeight}, engine::Color3B{100, 150, 255}, "landing");
    return area;
}

void addRoofEscapePoint(CatchLevel& level, const engine::Vec2& position, bool precise)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y))
        return;
    auto place = ZombieEscapePlaceInfo::createWithType(ZombieEscapePlaceInfo::kRoofEscapePoint, position);
    if (!place)
        return;
    place->exactPosition = precise;
    level.roofEscapePoints.push_back(place);
    // Only the debug box is shifted, to centre it: a point at x 400 draws from 350 to 450.
    showDebug(level, {position.x - 50.0f, position.y}, {100.0f, 50.0f}, engine::Color3B{255, 0, 255}, "escape");
}

} // namespace theme
