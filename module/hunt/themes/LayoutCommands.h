#pragma once
// A level's hand-placed layout as data: an ordered list of placement commands with literal arguments, and
// the runner that hands each command to the theme level. A value a command carries that is not a number,
// lies beyond any level or is a negative width is refused with a log line; the rest of the layout goes on.

#include "engine/base/Geometry.h"
#include "module/data/AnalyticsHelper.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVLog.h"

#include <cmath>
#include <cstdint>
#include <array>
#include <map>
#include <numeric>
#include <vector>

enum class LayoutOp : uint8_t {
    Block,
    Flat,
    Element,
    ElementType,
    Cliff,
    Deco,
    Fly,
    Crawl,
    CustomArea,
    ShipAvoid,
    CrawlingHazardAt,
    CirclingHazard,
    HostileHazard,
    Snowman,
    DebugLine,
    LevelEnd,
    HazardsMax,
    Scenery,
    DecorationItem,
    Analytics,
    Swamp,
    Building,
    Roof,
    RoofJump,
    RoofLanding,
    RoofEscape,
    Dock,
    WaterHazard,
    JellyFishArea,
    SharkArea,
    BottomFishArea,
    JellyFishAt,
};

/// One command. `id` is the block, element, class, area, scenery, swamp kind or analytics id; (x, y) the
/// position or rectangle origin; (a, b) a width and height, the variation width, the end point of a line or a
/// ship-avoid stretch, or a scenery item's picture distance; `flag` the flip, `groundOnLeft`, branches allowed,
/// zombies trigger, keep in level, boss or the switch's value; `flag2` an area's removal after its first hit.
struct LayoutCommand {
    LayoutOp op;
    int id = 0;
    float x = 0.0f;
    float y = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    bool flag = false;
    bool flag2 = false;
    const char* frame = nullptr;
};

using Layout = std::vector<LayoutCommand>;
/// Layouts keyed by level number.
using LayoutTable = std::map<int, Layout>;

namespace layout {

constexpr LayoutCommand block(int id, float x, float y = 0.0f, bool flipped = false)
{
    return {LayoutOp::Block, id, x, y, 0.0f, 0.0f, flipped};
}
constexpr LayoutCommand flat(float x, float y, float width) { return {LayoutOp::Flat, 0, x, y, width}; }
constexpr LayoutCommand element(int id, float x, float y, bool flipped = false)
{
    return {LayoutOp::Element, id, x, y, 0.0f, 0.0f, flipped};
}
constexpr LayoutCommand type(int elementClass, float x, float y, float variation)
{
    return {LayoutOp::ElementType, elementClass, x, y, variation};
}
constexpr LayoutCommand cliff(float x, float y, bool groundOnLeft)
{
    return {LayoutOp::Cliff, 0, x, y, 0.0f, 0.0f, groundOnLeft};
}
constexpr LayoutCommand deco(float x, float y, float width, bool branches = true)
{
    return {LayoutOp::Deco, 0, x, y, width, 0.0f, branches};
}
constexpr LayoutCommand fly(float x, float y, float width, float height = 0.0f)
{
    return {LayoutOp::Fly, 0, x, y, width, height};
}
constexpr LayoutCommand crawl(float x, float y, float width, float height = 0.0f)
{
    return {LayoutOp::Crawl, 0, x, y, width, height};
}
constexpr LayoutCommand area(int id, float x, float y, float width, float height, bool zombies, bool removed)
{
    return {LayoutOp::CustomArea, id, x, y, width, height, zombies, removed};
}
constexpr LayoutCommand shipAvoid(float x1, float y1, float x2, float y2, bool keepInLevel)
{
    return {LayoutOp::ShipAvoid, 0, x1, y1, x2, y2, keepInLevel};
}
constexpr LayoutCommand crawlingHazardAt(float x, float y) { return {LayoutOp::CrawlingHazardAt, 0, x, y}; }
constexpr LayoutCommand circling(float x, float y, float width, float height)
{
    return {LayoutOp::CirclingHazard, 0, x, y, width, height};
}
constexpr LayoutCommand hostile(float x, float y) { return {LayoutOp::HostileHazard, 0, x, y}; }
constexpr LayoutCommand snowman(float x, float y) { return {LayoutOp::Snowman, 5709, x, y}; }
constexpr LayoutCommand debugLine(float x1, float y1, float x2, float y2)
{
    return {LayoutOp::DebugLine, 0, x1, y1, x2, y2};
}
constexpr LayoutCommand levelEnd(bool on) { return {LayoutOp::LevelEnd, 0, 0.0f, 0.0f, 0.0f, 0.0f, on}; }
constexpr LayoutCommand hazardsMax() { return {LayoutOp::HazardsMax}; }
constexpr LayoutCommand scenery(int id, float x, float y, float distance, bool flipped = false)
{
    return {LayoutOp::Scenery, id, x, y, distance, 0.0f, flipped};
}
constexpr LayoutCommand decorationItem(const char* frame, float x, float y, bool flipped = false)
{
    return {LayoutOp::DecorationItem, 0, x, y, 0.0f, 0.0f, flipped, false, frame};
}
constexpr LayoutCommand analytics(int tutorialId) { return {LayoutOp::Analytics, tutorialId}; }
constexpr LayoutCommand swamp(int kind, float x, float y) { return {LayoutOp::Swamp, kind, x, y}; }
constexpr LayoutCommand building(float x, float width) { return {LayoutOp::Building, 0, x, 0.0f, width}; }
constexpr LayoutCommand roof(int kind, float x, float width) { return {LayoutOp::Roof, kind, x, 0.0f, width}; }
constexpr LayoutCommand jump(float x, float y, float width, bool facingRight, bool roofJumpersOnly = false)
{
    return {LayoutOp::RoofJump, 0, x, y, width, 0.0f, facingRight, roofJumpersOnly};
}
constexpr LayoutCommand landing(float x, float y, float width, bool nearLandingAllowed = false)
{
    return {LayoutOp::RoofLanding, 0, x, y, width, 0.0f, nearLandingAllowed};
}
constexpr LayoutCommand escape(float x, float y, bool precise = false)
{
    return {LayoutOp::RoofEscape, 0, x, y, 0.0f, 0.0f, precise};
}
constexpr LayoutCommand dock(float x, float y, float width) { return {LayoutOp::Dock, 0, x, y, width}; }
/// A water stretch that may hold a jellyfish or a shark.
constexpr LayoutCommand waterHazard(float x, float y, float width) { return {LayoutOp::WaterHazard, 0, x, y, width}; }
constexpr LayoutCommand jellyFishArea(float x, float y, float width) { return {LayoutOp::JellyFishArea, 0, x, y, width}; }
constexpr LayoutCommand sharkArea(float x, float y, float width) { return {LayoutOp::SharkArea, 0, x, y, width}; }
constexpr LayoutCommand bottomFishArea(float x, float y, float width)
{
    return {LayoutOp::BottomFishArea, 0, x, y, width};
}
constexpr LayoutCommand jellyFishAt(float x, float y) { return {LayoutOp::JellyFishAt, 0, x, y}; }

/// The commands with their x moved by dx (the second points of lines and stretches too).
Layout shifted(const Layout& commands, float dx);

/// Why the command cannot be placed, or nullptr when it can.
const char* refusal(const LayoutCommand& command);

/// Runs the commands on the theme level in order. A command the theme has no operation for is refused.
template <typename Theme>
void run(Theme& level, const Layout& commands, int levelNumber)
{
    int index = 0;
    int refused = 0;
    for (const LayoutCommand& c : commands) {
        ++index;
        if (const char* why = refusal(c)) {
            if (refused++ == 0)
                qv::log("Level %d: layout command %d refused: %s", levelNumber, index, why);
            continue;
        }
        const engine::Vec2 at{c.x, c.y};
        bool placed = true;
        switch (c.op) {
        case LayoutOp::Block: level.addGroundBlockWithId(c.id, at, c.flag); break;
        case LayoutOp::Flat:
            if constexpr (requires { level.addFlatGroundToPosition(at, c.a); })
                level.addFlatGroundToPosition(at, c.a);
            else
                placed = false;
            break;
        case LayoutOp::Element: level.addGameElementWithId(c.id, at, c.flag); break;
        case LayoutOp::ElementType: level.addGameElementWithType(c.id, at, c.a); break;
        case LayoutOp::Cliff:
            if constexpr (requires { level.addCliffToPosition(at, c.flag); })
                level.addCliffToPosition(at, c.flag);
            else
                placed = false;
            break;
        case LayoutOp::Deco: level.addAreaForDecorationObjectsToPosition(at, c.a, c.flag); break;
        case LayoutOp::Fly: level.addFlyingHazardArea(engine::Rect{c.x, c.y, c.a, c.b}); break;
        case LayoutOp::Crawl: level.addCrawlingHazardArea(engine::Rect{c.x, c.y, c.a, c.b}); break;
        case LayoutOp::CustomArea:
            level.addCustomActionAreaWithId(c.id, engine::Rect{c.x, c.y, c.a, c.b}, c.flag, false, c.flag2);
            break;
        case LayoutOp::ShipAvoid: level.addAreaForShipToAvoid(at, {c.a, c.b}, c.flag); break;
        case LayoutOp::CrawlingHazardAt: level.addCrawlingHazardToPosition(at); break;
        case LayoutOp::CirclingHazard: level.addCirclingHazardToArea(engine::Rect{c.x, c.y, c.a, c.b}); break;
        case LayoutOp::HostileHazard: level.addHostileHazardToPosition(at, c.flag); break;
        case LayoutOp::Snowman: level.addBreakableSpawnObjectWithId(SpawnPositionTypes(c.id), at, true, 0.0f); break;
        case LayoutOp::DebugLine:
            if (FrontGraphicsHolder::hasSharedHolder())
                FrontGraphicsHolder::sharedHolder()->addDebugLineFromPosition(at, {c.a, c.b});
            break;
        case LayoutOp::LevelEnd: DebugVariables::sharedVariables()->levelEndEnabled = c.flag; break;
        case LayoutOp::HazardsMax: DebugVariables::sharedVariables()->hazardTest = true; break;
        case LayoutOp::Scenery:
            if (auto item = SceneryItem::createSceneryItemToWorld(level.world, level.groundBody, at, c.id, c.a, c.flag))
                if (level.objectLayer)
                    level.objectLayer->addChild(item.get());
            break;
        case LayoutOp::DecorationItem:
            if constexpr (requires { level.addDecorationItemToPosition(at, std::string(), c.flag); })
                level.addDecorationItemToPosition(at, c.frame ? c.frame : "", c.flag);
            else
                placed = false;
            break;
        case LayoutOp::Analytics: AnalyticsHelper::trackTutorialStartEventWithTutorialId(c.id); break;
        case LayoutOp::Swamp: level.addSwampToPosition(at, c.id); break;
        case LayoutOp::Building:
            if constexpr (requires { level.addBuildingIdAreaToPositionX(c.x, c.a); })
                level.addBuildingIdAreaToPositionX(c.x, c.a);
            else
                placed = false;
            break;
        case LayoutOp::Roof:
            if constexpr (requires { level.addRoofType(c.id, c.x, c.a); })
                level.addRoofType(c.id, c.x, c.a);
            else
                placed = false;
            break;
        case LayoutOp::RoofJump: level.addRoofJumpAreaToPosition(at, c.a, c.flag, c.flag2); break;
        case LayoutOp::RoofLanding: level.addRoofLandingAreaToPosition(at, c.a, c.flag); break;
        case LayoutOp::RoofEscape: level.addRoofEscapePointToPosition(at, c.flag); break;
        case LayoutOp::Dock:
            if constexpr (requires { level.addDockArea(engine::Rect{}); })
                level.addDockArea(engine::Rect{c.x, c.y, c.a, c.b});
            else
                placed = false;
            break;
        case LayoutOp::WaterHazard:
            if constexpr (requires { level.addHazardArea(engine::Rect{}); })
                level.addHazardArea(engine::Rect{c.x, c.y, c.a, c.b});
            else
                placed = false;
            break;
        case LayoutOp::JellyFishArea: level.addJellyFishHazardArea(engine::Rect{c.x, c.y, c.a, c.b}); break;
        case LayoutOp::SharkArea: level.addSharkHazardArea(engine::Rect{c.x, c.y, c.a, c.b}); break;
        case LayoutOp::BottomFishArea: level.addBottomFishArea(engine::Rect{c.x, c.y, c.a, c.b}); break;
        case LayoutOp::JellyFishAt: level.addJellyFishHazardToPosition(at); break;
        }
        if (!placed && refused++ == 0)
            qv::log("Level %d: layout command %d refused: the theme has no such placement", levelNumber, index);
    }
    if (refused > 1)
        qv::log("Level %d: %d layout commands refused in all", levelNumber, refused);
}

/// A long level of the beach or snow: flat ground to -5000, six of the shuffled 2000-point segments with 500
/// points of flat ground between them, and flat ground on to 12000.
template <typename Theme, std::size_t Kinds>
void runLongLevel(Theme& level, const std::array<Layout, Kinds>& segments, int levelNumber)
{
    level.addFlatGroundToPosition({-8800.0f, 0.0f}, 3800.0f);
    std::vector<int> kinds(Kinds);
    std::iota(kinds.begin(), kinds.end(), 0);
    theme::segmentShuffle(kinds);
    float x = -5000.0f;
    for (std::size_t i = 0; i < 6 && i < Kinds; ++i) {
        run(level, shifted(segments[static_cast<std::size_t>(kinds[i])], x), levelNumber);
        x += 2000.0f;
        if (i < 5) {
            level.addFlatGroundToPosition({x, 0.0f}, 500.0f);
            x += 500.0f;
        }
    }
    level.addFlatGroundToPosition({x, 0.0f}, 2500.0f);
}

/// The beach's and snow's choice of layout: one flat ground across the level under either test switch, the long
/// level's segments (switching the level end on first when asked), the level's entry, or else the fallback.
template <typename Theme, std::size_t Kinds>
void runSlopeLayout(Theme& level, int levelNumber, const LayoutTable& table, const Layout& fallback,
                    int longLevel, const std::array<Layout, Kinds>& segments, bool longLevelEnds)
{
    const auto variables = DebugVariables::sharedVariables();
    if (variables->testLevelBounds || variables->swampTestLevel) {
        level.addFlatGroundToPosition({level.leftBorder, 0.0f}, level.rightBorder - level.leftBorder);
        return;
    }
    if (levelNumber == longLevel) {
        if (longLevelEnds)
            variables->levelEndEnabled = true;
        runLongLevel(level, segments, levelNumber);
        return;
    }
    const auto found = table.find(levelNumber);
    run(level, found != table.end() ? found->second : fallback, levelNumber);
}

} // namespace layout
