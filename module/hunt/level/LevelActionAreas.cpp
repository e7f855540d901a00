// Action areas: the level's trigger rectangles, what a hit and its end do, one-shot removal and debug drawing.
#include "module/hunt/level/Level.h"

#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/level/ActionAreaBush.h"
#include "module/hunt/level/ActionAreaCliff.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "module/hunt/level/ActionAreaWallBush.h"
#include "module/hunt/level/LevelItemBush.h"
#include "module/hunt/level/SharedLists.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/actors/Humanoid.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Box2D lets two fixtures touch when each one's category is in the other's mask. This mask leaves
// out the bits 0x0100, 0x0400 and 0x8000, so fixtures of those categories pass through a door.
constexpr HuntFilter kDoorFilter{0x2000, 0x7AFF};
/// The debug sprite's picture is 12.5 px square.
constexpr float kDebugSpriteSize = 12.5f;

bool takesRestrictedJumps(const Actor& actor)
{
    // An actor that is not a Humanoid has no roofJumper flag and counts as unable to take
    // restricted jumps.
    const auto* humanoid = dynamic_cast<const Humanoid*>(&actor);
    return humanoid && humanoid->roofJumper;
}

} // namespace

// The rectangle is written straight to actionRect, so the node itself stays unmoved.
// triggeredByPlayer keeps the true that init() gave it, as no parameter covers it.
void Level::addCustomActionAreaWithId(int areaId, const engine::Rect& rect, bool zombies, bool customFlag, bool oneShot)
{
    auto area = LevelActionArea::create();
    area->actionRect = rect;
    area->triggeredByZombies = zombies;
    area->customFlag = customFlag;
    area->oneShot = oneShot;
    area->areaType = LevelActionArea::kCustom;
    area->areaId = areaId;
    actionAreas.push_back(area);
}

void Level::addBushActionArea(const engine::Rect& rect, const std::shared_ptr<LevelItemBush>& bush, float value)
{
    auto area = ActionAreaBush::create();
    area->actionRect = rect;
    area->bush = bush;
    area->bushValue = value;
    area->areaType = LevelActionArea::kBush;
    actionAreas.push_back(area);
    if (bush)
        addChild(bush.get());
}

void Level::addCliffActionAreaToPosition(const engine::Vec2& position, bool facingRight)
{
    auto area = ActionAreaCliff::create();
    const float x0 = position.x - 20.0f;
    // The 40 by 40 box is centred 70 px from the position on the facing side. For position.x = 500
    // it spans 550 to 590 facing right and 410 to 450 facing left.
    area->actionRect = engine::Rect{facingRight ? x0 + 70.0f : x0 - 70.0f, position.y, 40.0f, 40.0f};
    area->facingRight = facingRight;
    area->areaType = LevelActionArea::kCliff;
    actionAreas.push_back(area);
}

void Level::addWallBushActionAreaToPosition(const engine::Vec2& position, bool facingRight)
{
    const bool wave = GameState::sharedState()->zombieWaveHunt;
    const float width = facingRight ? leftWallAreaWidth - (wave ? 100.0f : 0.0f) : rightWallAreaWidth;
    // The area reaches width into the level from the position and 100 px (200 in a wave hunt)
    // behind it. With leftWallAreaWidth 150, facing right at x = 0, it spans -100 to 150; a wave
    // hunt shrinks width to 50 and moves the span to -200 to 50, still 250 wide.
    const float depth = width + (wave ? 200.0f : 100.0f);
    auto area = ActionAreaWallBush::create();
    area->actionRect = facingRight ? engine::Rect{position.x + width - depth, position.y - 10.0f, depth, 100.0f}
                                   : engine::Rect{position.x - width, position.y - 10.0f, depth, 100.0f};
    area->facingRight = facingRight;
    area->areaType = LevelActionArea::kWallBush;
    actionAreas.push_back(area);
    // The same object sits in both lists, so a change made through one is seen through the other.
    doorActionAreas.push_back(area);
}

void Level::addHomelandDoorActionAreaToPosition(const engine::Vec2& position)
{
    const float width = leftWallAreaWidth;
    auto area = ActionAreaWallBush::create();
    // Spans from 100 px left of the position to leftWallAreaWidth right of it, whether or not a
    // wave hunt is on.
    area->actionRect = engine::Rect{position.x + width - (width + 100.0f), position.y - 10.0f, width + 100.0f, 100.0f};
    area->facingRight = true;
    area->areaType = LevelActionArea::kWallBush;
    actionAreas.push_back(area);
    doorActionAreas.push_back(area);
}

void Level::addDoorActionArea(const engine::Vec2& position, float width, float height,
                              const std::shared_ptr<LevelItemBush>&)
{
    b2PolygonShape box;
    // SetAsBox takes half extents in metres, hence the 0.5 and the scale. The position is the
    // centre of the box, not its corner. This adds a ground fixture and puts nothing in
    // actionAreas.
    box.SetAsBox(width * 0.5f * Box2dHelper::kMetresPerPixel, height * 0.5f * Box2dHelper::kMetresPerPixel,
                 Box2dHelper::toMeters(position), 0.0f);
    addGroundFixture(box, LevelMaterialWood, kDoorFilter.category, kDoorFilter.mask);
}

void Level::actionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor)
{
    if (!area || !actor)
        return;
    // Recording the area lets allActionAreasTestedWithActor notice later that the actor has left
    // it. A one-shot area is not recorded, so it gets no matching end call. The check keeps an
    // area reported twice in one step from being listed twice.
    if (!area->oneShot && !shared_lists::holds(actor->actionAreas, area.get()))
        actor->actionAreas.push_back(area);
    switch (area->areaType) {
    case LevelActionArea::kBush:
        actor->isInBush = true;
        actor->speedLimitScale = 0.7f;
        // The swing strength is drawn anew at every hit, so a bush keeps moving while a moving
        // actor stays inside.
        if (auto* bushArea = dynamic_cast<ActionAreaBush*>(area.get()); bushArea && bushArea->bush)
            bushArea->bush->swingWithSpeed(bushSwingFor(*actor));
        break;
    case LevelActionArea::kCliff:
        if (auto* cliff = dynamic_cast<ActionAreaCliff*>(area.get())) {
            actor->atCliff = true;
            actor->cliffTowardsRight = cliff->facingRight;
        }
        break;
    case LevelActionArea::kRoof:
        if (auto* roof = dynamic_cast<ActionAreaRoofArea*>(area.get())) {
            if (roof->isLandingArea) {
                actor->onRoofLanding = true;
            } else if (!roof->restrictedJump || takesRestrictedJumps(*actor)) {
                const engine::Vec2 origin = roof->actionRect.origin;
                actor->inRoofArea = true;
                actor->roofEdgeOnRight = roof->facingRight;
                // The edge is the far side in the facing direction, measured with areaWidth. With
                // origin.x 500 and areaWidth 120 it lies at 620 facing right and at 500 facing
                // left.
                actor->roofEdge = {roof->facingRight ? origin.x + roof->areaWidth : origin.x, origin.y};
            }
        }
        break;
    case LevelActionArea::kEscape:
        actor->touchedEscapeArea();
        break;
    default:
        customActionAreaHit(area, actor);
        break;
    }
    // Removal is only queued here and happens in worldStepFinished, so actionAreas does not change
    // while hits are being reported. The check keeps repeated hits from queueing the area twice.
    if (area->oneShot && !shared_lists::holds(obsoleteActionAreas, area.get()))
        obsoleteActionAreas.push_back(area);
}

int32_t Level::bushSwingFor(const Actor& actor) const
{
    const float v = actor.mainBody ? actor.mainBody->GetLinearVelocity().x : 0.0f;
    const float u = VorbelMathUtil::randomFloatFrom(0.0f, 1.0f);
    const bool soft = levelInfo && (levelInfo->theme == WorldThemeSnow || levelInfo->theme == WorldThemeLagoon);
    const float most = soft ? 2.0f : 10.0f;
    return static_cast<int32_t>(std::clamp(std::round(v * (soft ? 0.3f : 2.0f) * u), -most, most));
}

// Undoes the state that actionAreaHit set for the same type. cliffTowardsRight and roofEdge keep
// their last values, so they mean something only while atCliff or inRoofArea is true.
void Level::actionAreaHitEnded(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor)
{
    if (!area || !actor)
        return;
    switch (area->areaType) {
    case LevelActionArea::kBush:
        actor->speedLimitScale = 1.0f;
        actor->isInBush = false;
        break;
    case LevelActionArea::kCliff:
        actor->atCliff = false;
        break;
    case LevelActionArea::kRoof:
        if (auto* roof = dynamic_cast<ActionAreaRoofArea*>(area.get())) {
            if (roof->isLandingArea)
                actor->onRoofLanding = false;
            else
                actor->inRoofArea = false;
        }
        break;
    case LevelActionArea::kEscape:
        break;
    default:
        customActionAreaHitEnded(area, actor);
        break;
    }
}

// Call it once per step for each actor, after that step's hits are in. If the last step had areas
// A and B and this one has B and C, A gets its end call, B and C become the last step's list, and
// the current list is emptied for the next step.
void Level::allActionAreasTestedWithActor(const std::shared_ptr<Actor>& actor)
{
    if (!actor)
        return;
    // actionAreas holds this step's areas, actionAreasTouched the last step's.
    const auto lastStep = actor->actionAreasTouched;
    for (const auto& area : lastStep)
        if (area && !shared_lists::holds(actor->actionAreas, area.get()))
            actionAreaHitEnded(area, actor);
    actor->actionAreasTouched = actor->actionAreas;
    actor->actionAreas.clear();
}

// Returns the first match in the order of adding. The areas made here other than custom ones keep
// the id -1, so asking for -1 finds the first of those.
std::shared_ptr<LevelActionArea> Level::getActionAreaById(int areaId) const
{
    for (const auto& area : actionAreas)
        if (area && area->areaId == areaId)
            return area;
    return nullptr;
}

void Level::removeObsoleteActionAreas()
{
    while (!obsoleteActionAreas.empty()) {
        // The copied pointer keeps the area alive while both lists drop it. Erasing it from the
        // obsolete list is also what brings the loop to its end.
        const auto area = obsoleteActionAreas.front();
        shared_lists::eraseFirst(actionAreas, area.get());
        shared_lists::eraseFirst(obsoleteActionAreas, area.get());
    }
}

void Level::worldStepFinished() { removeObsoleteActionAreas(); }

void Level::drawActionAreas(bool visible)
{
    if (!actionAreaDrawNode)
        return;
    // The pictures are made once, from the areas listed at that moment; later calls only switch
    // their visibility.
    if (actionAreaDrawNode->getChildrenCount() == 0) {
        for (const auto& area : actionAreas) {
            if (!area)
                continue;
            auto sprite = hunt_sprites::spriteOrEmpty("actionAreaDebug.png");
            if (!sprite)
                continue;
            const engine::Rect& rect = area->actionRect;
            // The anchor is the bottom centre, so x is the middle of the rectangle and y its lower
            // edge. A 40 px wide area gets a horizontal scale of 3.2.
            sprite->setAnchorPoint({0.5f, 0.0f});
            sprite->setPosition(std::round(rect.origin.x + rect.size.width * 0.5f), rect.origin.y);
            sprite->setScaleX(rect.size.width / kDebugSpriteSize);
            sprite->setScaleY(rect.size.height / kDebugSpriteSize);
            sprite->setOpacity(51);
            actionAreaDrawNode->addChild(sprite.get());
        }
    }
    actionAreaDrawNode->setVisible(visible);
}

// Custom areas have no effect of their own here, but actionAreaHit still tracks them and still
// queues the one-shot ones for removal.
void Level::customActionAreaHit(const std::shared_ptr<LevelActionArea>&, const std::shared_ptr<Actor>&) {}
void Level::customActionAreaHitEnded(const std::shared_ptr<LevelActionArea>&, const std::shared_ptr<Actor>&) {}
