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
#include "module/data/tables/ZombieEscapePlaceInfo.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "module/hunt/level/LevelItemBush.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <cmath>

namespace {

constexpr uint16_t kDetailCategory = hunt_filters::kDetail.category;
constexpr uint16_t kDetailMask = hunt_filters::kDetail.mask;

// Callers pass their debug switch as the first argument and so need no test of their own. Without
// a front graphics holder nothing is drawn.
void showDebugArea(bool shown, const engine::Vec2& position, const engine::Size& size, const engine::Color3B& color,
                   const char* label)
{
    if (shown && FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addDebugAreaToPosition(position, size, color, label);
}

/// The rectangle's origin and width as an area of the kind; empty for a width that is not a number.
std::shared_ptr<RandomAreaInfo> areaOfRect(RandomAreaTypes type, const engine::Rect& rect)
{
    // The rectangle's height is not looked at, because an area keeps only a start point and a
    // width.
    if (!std::isfinite(rect.origin.x) || !std::isfinite(rect.origin.y) || !std::isfinite(rect.size.width))
        return nullptr;
    return RandomAreaInfo::createWithRandomAreaType(type, rect.origin, rect.size.width);
}

} // namespace

// Records one stretch as either a branch area or a decoration area, never both; the draw decides
// the kind, the list and the debug label together.
void CatchLevel::addAreaForDecorationObjectsToPosition(const engine::Vec2& position, float width, bool branchesAllowed)
{
    if (!std::isfinite(width) || width < 0.0f)
        return;
    bool branch = false;
    if (branchesAllowed) {
        // The switch raises the chance for the rest of the level; the draw still happens so the random
        // sequence stays that of a normal run.
        if (DebugVariables::sharedVariables()->decorationAlways)
            branchChance = 1.0f;
        // With a chance of 0.25, a draw of 0.2 makes a branch area and 0.3 a decoration area. When
        // branches are not allowed, no number is drawn.
        branch = VorbelMathUtil::randomFloatFrom(0.0f, 1.0f) < branchChance;
    }
    auto area = RandomAreaInfo::createWithRandomAreaType(branch ? RandomAreaTypeBranch : RandomAreaTypeDecoration,
                                                         position, width);
    if (!area)
        return;
    (branch ? branchAreas : decorationAreas).push_back(area);
    showDebugArea(drawDebugAreas, position, {width, 40.0f}, engine::Color3B{0, 255, 255}, branch ? "DeBr" : "Deco");
}

// Hands one shared area object to up to three users: the level's full list, the ship if there is
// one, and the list that steers balloon-lifted zombies.
void CatchLevel::addAreaForShipToAvoid(const engine::Vec2& start, const engine::Vec2& end, bool keepInLevel)
{
    auto area = AreaForShipToAvoid::createWithPoints(start, end);
    if (!area)
        return;
    shipAvoidAreas.push_back(area);
    // A ship that does not exist yet is not told here; the area is then held in the level's own
    // lists.
    if (cageShip)
        cageShip->addAreaToAvoid(area, keepInLevel);
    // keepBalloonZombiesAfloat reads this second list and pushes floating zombies sideways out of
    // these stretches, so the flag affects more than the ship.
    if (keepInLevel)
        shipFollowAvoidAreas.push_back(area);
    if (drawDebugAreas && FrontGraphicsHolder::hasSharedHolder()) {
        auto line = FrontGraphicsHolder::sharedHolder()->addDebugLineFromPosition(start, end);
        if (line && keepInLevel)
            line->setColor(engine::Color3B{100, 100, 100});
    }
}

// Only records the stretch; createRandomHazards later decides whether an animal appears in it. The
// flying, jellyfish and shark variants work the same way.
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
    // Bottom fish have their own list, so their areas take no turns from the random hazards.
    recordArea(bottomFishAreas, RandomAreaTypeBottomFish, rect, "BottomFish");
}

// Shared by the hazard and bottom fish recorders. The caller picks the list, and the kind stored
// in the area is what createRandomHazards later switches on.
void CatchLevel::recordArea(std::vector<std::shared_ptr<RandomAreaInfo>>& list, RandomAreaTypes type,
                            const engine::Rect& rect, const char* label)
{
    if (auto area = areaOfRect(type, rect))
        list.push_back(area);
    showDebugArea(drawDebugAreas, rect.origin, {rect.size.width, 40.0f}, engine::Color3B{255, 0, 0}, label);
}

void CatchLevel::addHostileHazardToArea(const engine::Rect& rect)
{
    // Goes into the common hazard list. In the snow it can become the wolf's place like any other
    // area there, while in other themes it takes a turn without placing an animal.
    recordArea(hazardAreas, RandomAreaTypeHostileHazards, rect, "HostileHazard");
}

void CatchLevel::addPositionForRandomBranch(const engine::Vec2& position, float width)
{
    if (!std::isfinite(width) || width < 0.0f)
        return;
    // Shares its list with the branches drawn in addAreaForDecorationObjectsToPosition, but here
    // the kind is fixed and branchChance plays no part.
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

std::shared_ptr<BreakableSpawnObject> CatchLevel::addBreakableSpawnObjectWithId(int spawnPositionType,
                                                                                const engine::Vec2& position,
                                                                                bool flipped, float angle)
{
    // The cast selects the overload that takes the enum; without it this function would call
    // itself without end. The number is not range-checked, so the caller has to pass a valid type.
    return addBreakableSpawnObjectWithId(static_cast<SpawnPositionTypes>(spawnPositionType), position, flipped, angle);
}

// Builds the door from a back and a front sprite, with an action area between them and two
// stretches the ship avoids. The offsets are measured from lower left corners, so changing an
// anchor shifts the parts against each other.
void CatchLevel::addDoorToPosition(const engine::Vec2& position)
{
    auto back = hunt_sprites::spriteOrEmpty("homeland_door_part2.png");
    back->setAnchorPoint({0.0f, 0.0f});
    back->setPosition(position.x + 180.0f, position.y - 30.0f);
    if (objectLayer)
        objectLayer->addChild(back.get());
    auto front = hunt_sprites::spriteOrEmpty("homeland_door_part1.png");
    front->setAnchorPoint({0.0f, 0.0f});
    // For a door at (1000, 200) the back part stands at (1180, 170) and the front part at (866,
    // 170), which puts the action area at (1163, 452).
    front->setPosition(back->getPositionX() - 314.0f, back->getPositionY());
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addLevelBatchNodeItem(front, 1);
    addDoorActionArea({front->getPositionX() + 297.0f, front->getPositionY() + 282.0f}, 60.0f, 115.0f,
                      LevelItemBush::createWithFrontBush(front, nullptr));
    // The narrower stretch, 380 wide, is kept in the level and so also keeps balloon zombies away
    // from the door. The wider one, 530 across and 10 higher, goes only to the ship and the full
    // list.
    addAreaForShipToAvoid({position.x - 50.0f, position.y + 290.0f}, {position.x + 330.0f, position.y + 290.0f}, true);
    addAreaForShipToAvoid({position.x - 150.0f, position.y + 300.0f}, {position.x + 380.0f, position.y + 300.0f}, false);
}

void CatchLevel::addRoofEscapePointToPosition(const engine::Vec2& position, bool precise)
{
    auto place = ZombieEscapePlaceInfo::createWithType(ZombieEscapePlaceInfo::kRoofEscapePoint, position);
    if (!place)
        return;
    place->exactPosition = precise;
    roofEscapePoints.push_back(place);
    // The rectangle is drawn from its left edge, so half its width is subtracted to centre it on
    // the escape point.
    showDebugArea(drawDebugAreas, {position.x - 50.0f, position.y}, {100.0f, 50.0f}, engine::Color3B{255, 0, 255}, "escape");
}

// Common part of the jump and landing areas. It returns null for unusable numbers, and the callers
// then stop before setting their own fields.
std::shared_ptr<ActionAreaRoofArea> CatchLevel::addRoofArea(const engine::Vec2& position, float width)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(width) || width < 0.0f)
        return nullptr;
    auto area = ActionAreaRoofArea::create();
    if (!area)
        return nullptr;
    area->setActionRectangle(engine::Rect{position.x, position.y, width, 100.0f});
    area->areaType = LevelActionArea::kRoof;
    // This id is neither the entry area's nor the cliff bottom's, so customActionAreaHit does
    // nothing for a roof area.
    area->areaId = -1;
    area->oneShot = false;
    area->triggeredByZombies = true;
    area->customFlag = true;
    area->areaWidth = width;
    // The area is registered before the caller has filled in direction and landing flags. That
    // works because the list and the caller share one object, and the caller sets the flags right
    // after the return.
    actionAreas.push_back(area);
    return area;
}

void CatchLevel::addRoofJumpAreaToPosition(const engine::Vec2& position, float width, bool facingRight, bool restricted)
{
    auto area = addRoofArea(position, width);
    if (!area)
        return;
    area->facingRight = facingRight;
    area->isLandingArea = false;
    area->restrictedJump = restricted;
    // The circle in the label marks a restricted jump and the arrow its direction, so a restricted
    // jump to the right reads "o, jump->".
    const char* label = restricted ? (facingRight ? "o, jump->" : "<-o, jump") : (facingRight ? "jump->" : "<-jump");
    showDebugArea(drawDebugAreas, position, {width, 100.0f},
                  restricted ? engine::Color3B{150, 255, 0} : engine::Color3B{0, 255, 150}, label);
}

void CatchLevel::addRoofLandingAreaToPosition(const engine::Vec2& position, float width, bool precise)
{
    auto area = addRoofArea(position, width);
    if (!area)
        return;
    // A landing area has no jump direction, so the jump fields are set to fixed values. It is also
    // kept in roofLandingAreas, apart from the general list of action areas.
    area->isLandingArea = true;
    area->preciseLanding = precise;
    area->facingRight = false;
    area->restrictedJump = false;
    roofLandingAreas.push_back(area);
    showDebugArea(drawDebugAreas, position, {width, 100.0f}, engine::Color3B{100, 150, 255}, "landing");
}

// Creates a dynamic body at the world's origin, so the caller has to move it to its place. The
// world owns it, and it must be destroyed through the world.
b2Body* CatchLevel::bodyForDetailItemWithSize(const engine::Size& size, bool circular, float mass)
{
    // Written as negated comparisons so that a size that is not a number is refused along with
    // zero and negative ones.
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
    // Both shapes are declared outside the branches because the fixture definition only points at
    // one. It has to live until CreateFixture, which makes its own copy.
    b2CircleShape circle;
    b2PolygonShape box;
    if (circular) {
        // A circle takes its radius from the width alone; the height only has to be positive.
        circle.m_radius = size.width / 2.0f / Box2dHelper::kPixelsPerMetre;
        fixture.shape = &circle;
    } else {
        // SetAsBox expects half extents, so the sizes are halved as well as converted from pixels
        // to metres.
        box.SetAsBox(size.width / 2.0f / Box2dHelper::kPixelsPerMetre, size.height / 2.0f / Box2dHelper::kPixelsPerMetre);
        fixture.shape = &box;
    }
    body->CreateFixture(&fixture);
    b2MassData data;
    body->GetMassData(&data);
    // Runs after CreateFixture because adding a fixture recomputes the mass from the density. A
    // requested mass of zero or less keeps that computed mass.
    if (data.mass > 0.0f && mass > 0.0f) {
        const float scale = mass / data.mass;
        data.mass = mass;
        // Inertia is scaled by the same factor as the mass, so the body turns as one of uniform
        // density would. Going from 2 to 0.5 multiplies both by 0.25.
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
    // An unknown type falls back to entry 0, a strip 10 high and as wide as the variation. Type 3
    // with a variation of 50 gives 380 by 150.
    const int index = elementType >= 1 && elementType <= 5 ? elementType : 0;
    showDebugArea(true, position, {kWidths[index] + variationWidth, kHeights[index]}, engine::Color3B{0, 255, 0}, "Obs");
}
