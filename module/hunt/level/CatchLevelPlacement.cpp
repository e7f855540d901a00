// The placement operations the theme layouts call: areas that are filled after the layout, ship-avoid
// stretches, hazards placed at once, tutorial arrows and the detail bodies.
#include "module/hunt/level/CatchLevel.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/gear/AreaForShipToAvoid.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <cmath>

namespace {

constexpr uint16_t kDetailCategory = 0x2000;
constexpr uint16_t kDetailMask = 0x7AFF;

void showDebugArea(bool shown, const engine::Vec2& position, const engine::Size& size, const engine::Color3B& color,
                   const char* label)
{
    if (shown && FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addDebugAreaToPosition(position, size, color, label);
}

/// The rectangle's origin and width as an area of the kind; empty for a width that is not a number.
std::shared_ptr<RandomAreaInfo> areaOfRect(RandomAreaTypes type, const engine::Rect& rect)
{
    if (!std::isfinite(rect.origin.x) || !std::isfinite(rect.origin.y) || !std::isfinite(rect.size.width))
        return nullptr;
    return RandomAreaInfo::createWithRandomAreaType(type, rect.origin, rect.size.width);
}

} // namespace

void CatchLevel::addAreaForDecorationObjectsToPosition(const engine::Vec2& position, float width, bool branchesAllowed)
{
    if (!std::isfinite(width) || width < 0.0f)
        return;
    bool branch = false;
    if (branchesAllowed)
        branch = DebugVariables::sharedVariables()->decorationAlways ||
                 VorbelMathUtil::randomFloatFrom(0.0f, 1.0f) < branchChance;
    auto area = RandomAreaInfo::createWithRandomAreaType(branch ? RandomAreaTypeBranch : RandomAreaTypeDecoration,
                                                         position, width);
    if (!area)
        return;
    (branch ? branchAreas : decorationAreas).push_back(area);
    showDebugArea(drawDebugAreas, position, {width, 40.0f}, engine::Color3B{0, 255, 255}, branch ? "DeBr" : "Deco");
}

void CatchLevel::addAreaForShipToAvoid(const engine::Vec2& start, const engine::Vec2& end, bool keepInLevel)
{
    auto area = AreaForShipToAvoid::createWithPoints(start, end);
    if (!area)
        return;
    shipAvoidAreas.push_back(area);
    if (cageShip)
        cageShip->addAreaToAvoid(area, keepInLevel);
    if (keepInLevel)
        shipFollowAvoidAreas.push_back(area);
    if (drawDebugAreas && FrontGraphicsHolder::hasSharedHolder()) {
        auto line = FrontGraphicsHolder::sharedHolder()->addDebugLineFromPosition(start, end);
        if (line && keepInLevel)
            line->setColor(engine::Color3B{100, 100, 100});
    }
}

void CatchLevel::addCrawlingHazardArea(const engine::Rect& rect)
{
    recordArea(hazardAreas, RandomAreaTypeCrawlingHazards, rect, "Hazard");
}

void CatchLevel::addFlyingHazardArea(const engine::Rect& rect)
{
    recordArea(hazardAreas, RandomAreaTypeFlyingHazards, rect, "FlyHazard");
}

void CatchLevel::addJellyFishHazardArea(const engine::Rect& rect)
{
    recordArea(hazardAreas, RandomAreaTypeJellyFish, rect, "JellyFishHazard");
}

void CatchLevel::addSharkHazardArea(const engine::Rect& rect)
{
    recordArea(hazardAreas, RandomAreaTypeSharks, rect, "SharkHazard");
}

void CatchLevel::addBottomFishArea(const engine::Rect& rect)
{
    recordArea(bottomFishAreas, RandomAreaTypeBottomFish, rect, "BottomFish");
}

void CatchLevel::recordArea(std::vector<std::shared_ptr<RandomAreaInfo>>& list, RandomAreaTypes type,
                            const engine::Rect& rect, const char* label)
{
    if (auto area = areaOfRect(type, rect))
        list.push_back(area);
    showDebugArea(drawDebugAreas, rect.origin, {rect.size.width, 40.0f}, engine::Color3B{255, 0, 0}, label);
}

void CatchLevel::addHostileHazardToArea(const engine::Rect& rect)
{
    recordArea(hazardAreas, RandomAreaTypeHostileHazards, rect, "HostileHazard");
}

void CatchLevel::addPositionForRandomBranch(const engine::Vec2& position, float width)
{
    if (!std::isfinite(width) || width < 0.0f)
        return;
    if (auto area = RandomAreaInfo::createWithRandomAreaType(RandomAreaTypeBranch, position, width))
        branchAreas.push_back(area);
    showDebugArea(drawDebugAreas, position, {width, 40.0f}, engine::Color3B{255, 0, 255}, "Br");
}

void CatchLevel::addPositionForRandomEdibleItem(const engine::Vec2& position, float width)
{
    if (!std::isfinite(width) || width < 0.0f)
        return;
    if (auto area = RandomAreaInfo::createWithRandomAreaType(RandomAreaTypeEdible, position, width))
        edibleAreas.push_back(area);
    showDebugArea(drawDebugAreas, position, {width, 40.0f}, engine::Color3B{255, 255, 0}, "Ed");
}

std::shared_ptr<BreakableSpawnObject> CatchLevel::addBreakableSpawnObjectWithId(int, const engine::Vec2&, bool, float)
{
    return nullptr;
}

b2Body* CatchLevel::bodyForDetailItemWithSize(const engine::Size& size, bool circular, float mass)
{
    if (!world || !(size.width > 0.0f) || !(size.height > 0.0f))
        return nullptr;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world->CreateBody(&def);
    b2FixtureDef fixture;
    fixture.friction = 0.9f;
    fixture.density = 1.0f;
    fixture.filter.categoryBits = kDetailCategory;
    fixture.filter.maskBits = kDetailMask;
    b2CircleShape circle;
    b2PolygonShape box;
    if (circular) {
        circle.m_radius = size.width / 2.0f / Box2dHelper::kPixelsPerMetre;
        fixture.shape = &circle;
    } else {
        box.SetAsBox(size.width / 2.0f / Box2dHelper::kPixelsPerMetre, size.height / 2.0f / Box2dHelper::kPixelsPerMetre);
        fixture.shape = &box;
    }
    body->CreateFixture(&fixture);
    b2MassData data;
    body->GetMassData(&data);
    if (data.mass > 0.0f && mass > 0.0f) {
        const float scale = mass / data.mass;
        data.mass = mass;
        data.I *= scale;
        body->SetMassData(&data);
    }
    return body;
}

void CatchLevel::addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth)
{
    if (!drawDebugAreas)
        return;
    // The size classes 1 to 5 as debug rectangles; the themes choose the element.
    static constexpr float kWidths[] = {0.0f, 140.0f, 230.0f, 330.0f, 500.0f, 500.0f};
    static constexpr float kHeights[] = {10.0f, 50.0f, 100.0f, 150.0f, 200.0f, 200.0f};
    const int index = elementType >= 1 && elementType <= 5 ? elementType : 0;
    showDebugArea(true, position, {kWidths[index] + variationWidth, kHeights[index]}, engine::Color3B{0, 255, 0}, "Obs");
}
