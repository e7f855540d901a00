/*
 * Assembles sloping ground from sprites, collision polygons and stretches that ships avoid, and
 * animates a ship on the horizon. The look supplies frame prefix and measures and the layers
 * supply the parent nodes, so one set of functions serves several themes. Ground functions keep no
 * state of their own: they add to the level and the nodes passed in. A missing sprite is skipped
 * while the shapes are still added.
 */
#include "module/hunt/themes/SlopeGround.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace theme {

namespace {

constexpr int kThrowAgainArea = 7666;

std::string named(const SlopeLook& look, const char* rest) { return std::string(look.prefix) + rest; }

} // namespace

void addFlatGround(CatchLevel& level, const SlopeLook& look, const SlopeLayers& layers, const engine::Vec2& position,
                   float width)
{
    // The position is the run's upper-left corner: the shape hangs 800 points down from it. The
    // strip and colour art count as 100 points wide, so a run of 750 scales them by 7.5.
    const float x = position.x;
    const float y = position.y;
    const bool deep = level.levelInfo->deepGround;
    // At the base line of an ordinary level the level's own ground carries the run.
    if (y != 0.0f || deep)
        addPolygons(level, {{1, {{0.0f, 0.0f}, {0.0f, -800.0f}, {width, -800.0f}, {width, 0.0f}}}}, position,
                    {0.0f, 0.0f}, false, true);
    if (auto strip = sprite(named(look, "_ground_1x0_1.png"), {x, y + look.spriteOffsetY}, {0.0f, 0.5f},
                            layers.groundNode))
        strip->setScaleX(width / 100.0f);
    if (auto colour = sprite(named(look, "_ground_color.png"), {x, y + look.spriteOffsetY}, {0.0f, 1.0f},
                             layers.backgroundNode)) {
        colour->setScaleX(width / 100.0f);
        // The strip hangs from the run's top, so the run's height is added to the depth: at y 200
        // with a depth of 300 the scale is 5, which is 500 points.
        colour->setScaleY((y + (deep ? look.colourDepthDeep : look.colourDepth)) / 100.0f);
    }
    if (y != 0.0f)
        level.addAreaForShipToAvoid(position, {x + width, y}, false);
    int count = 0;
    float depth = 0.0f;
    if (deep) {
        // Rounded up, so a short run still gets one detail: a width of 750 with a step of 200
        // gives 4. An ordinary run on the base line keeps the count at 0.
        count = static_cast<int>(std::ceil(width / look.detailStepDeep));
        depth = y + 250.0f;
    } else if (y != 0.0f) {
        count = static_cast<int>(std::ceil(width / look.detailStep));
        depth = y;
    }
    for (int i = 0; i < count; ++i) {
        auto detail = layers.makeDetail ? layers.makeDetail() : nullptr;
        // Both numbers are drawn in statements of their own, because C++ leaves the evaluation
        // order of function arguments open, and they are drawn even when no detail was made, so
        // each pass uses up two.
        const float u1 = uniform();
        const float u2 = uniform();
        if (detail)
            detail->setPosition(std::round(x - 30.0f + width * u1), std::round(y - 50.0f - depth * u2));
    }
}

void addGroundBlock(CatchLevel& level, const SlopeLook& look, const SlopeLayers& layers,
                    const std::vector<GroundBlock>& rows, int blockId, const engine::Vec2& position, bool flipped)
{
    // An unknown id leaves this null and both sizes 0, which the code below relies on to give a
    // colour strip and a ship stretch without width.
    const GroundBlock* row = rowWithId(rows, blockId);
    const float x = position.x;
    const float y = position.y;
    const float w = row ? row->width : 0.0f;
    const float h = row ? row->height : 0.0f;
    if (row) {
        addPolygons(level, row->polygons, position, {w / 2.0f, h / 2.0f}, flipped, !look.blocksInMetres);
        // A flipped picture is anchored at its right edge and then scaled by -1 about that anchor,
        // so it still covers x to x + width. Changing only one of the two would move it a whole
        // width aside.
        auto picture = sprite(row->frame, {x, y + look.spriteOffsetY}, {flipped ? 1.0f : 0.0f, row->anchorY},
                              layers.groundNode);
        if (picture && flipped)
            picture->setScaleX(-1.0f);
    } else {
        sprite(named(look, "_bg_empty.png"), position, {0.0f, 0.0f}, layers.groundNode);
    }
    if (auto colour = sprite(named(look, "_ground_color.png"), position, {0.0f, 1.0f}, layers.backgroundNode)) {
        colour->setScaleX(w / 100.0f);
        // Reaches 320 points below the base line whatever the block's height: a block at y 100
        // gets a scale of 4.2, from 100 down to -320.
        colour->setScaleY((y + 320.0f) / 100.0f);
    }
    // The stretch follows the slope. With y 0 and height 100 it rises from 0 to 100, or falls from
    // 100 to 0 when flipped.
    if (flipped)
        level.addAreaForShipToAvoid({x, y + h}, {x + w, y}, false);
    else
        level.addAreaForShipToAvoid(position, {x + w, y + h}, false);
}

// A pit takes two calls, one for each edge. Only the edge with ground on its left adds the bushes,
// 150 points to its right, so a pit gets them once: edges at -150 and 150 put them at 0, the
// middle.
void addCliff(CatchLevel& level, const SlopeLook& look, const SlopeLayers& layers, const engine::Vec2& position,
              bool groundOnLeft)
{
    const float x = position.x;
    const float y = position.y;
    level.addCliffActionAreaToPosition(position, groundOnLeft);
    auto edge = sprite(named(look, "_ground_cliff_1.png"), {x, y - look.spriteOffsetY}, {0.0f, 0.8569364f},
                       layers.groundNode);
    auto slice = sprite(named(look, "_ground_cliff_slice.png"), {x, y - 296.0f - look.spriteOffsetY}, {0.0f, 1.0f},
                        layers.groundNode);
    if (slice)
        slice->setScaleY(30.0f);
    if (!groundOnLeft) {
        mirror(edge);
        mirror(slice);
    }
    // A wall down to 730 below the edge and the lip that overhangs the pit, about the edge point; a right
    // edge is the mirror image.
    static const std::vector<Polygon> shapes = {
        {1, {{18.0f, -730.0f}, {18.0f, -176.0f}, {-10.0f, -176.0f}, {-10.0f, -730.0f}}},
        {1, {{12.0f, -226.0f}, {63.0f, -66.0f}, {71.0f, -5.0f}, {69.0f, 0.0f}, {0.0f, 0.0f}, {-10.0f, -10.0f},
             {-10.0f, -226.0f}}},
    };
    // This outline is in points for every look, so the last argument is fixed here and doesn't
    // follow `blocksInMetres` as the blocks do.
    addPolygons(level, shapes, position, {0.0f, 0.0f}, !groundOnLeft, true);
    if (groundOnLeft)
        addToFront(sprite(named(look, "_cliff_bushes.png"), {x + 150.0f, level.levelInfo->bottomBorder - 10.0f},
                          {0.5f, 0.0f}, nullptr),
                   1);
}

void sway(const std::shared_ptr<engine::Node>& node, float skew, float seconds)
{
    if (!node)
        return;
    // The first swing starts from the node's current skew; after that each one runs the full way
    // between the two values.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::SkewTo::create(seconds, skew, 0.0f)),
                                 engine::EaseSineInOut::create(engine::SkewTo::create(seconds, -skew, 0.0f)))));
}

void breathe(const std::shared_ptr<engine::Node>& node, float x1, float y1, float x2, float y2)
{
    if (!node)
        return;
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(2.0f, x1, y1)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(2.0f, x2, y2)))));
}

void createCastAway(const LevelInfo& info, engine::Node* parent, const char* holderFrame, const char* waterFrame,
                    const char* shipFrame)
{
    auto ship = holder(holderFrame, parent);
    if (!ship)
        return;
    engine::Vec2 start{0.7f * info.leftBorder, -130.0f};
    engine::Vec2 end{0.7f * info.rightBorder, -130.0f};
    // About three ships in ten sail from right to left. The holder itself is mirrored, so hull and
    // water turn with it.
    if (uniform() < 0.3f) {
        std::swap(start, end);
        mirror(ship);
    }
    ship->setPosition(start);
    auto water = sprite(waterFrame, {0.0f, 0.0f}, {0.5f, 0.2642857f}, ship.get());
    auto hull = sprite(shipFrame, {0.0f, 0.0f}, {0.5f, 0.2642857f}, ship.get());
    // Swapped ends make the difference negative, hence the absolute value. Borders at -2000 and
    // 2000 give 2800 points, about 93 seconds. The move runs once, while rocking and swelling go
    // on after it ends.
    ship->runAction(engine::MoveTo::create(std::fabs(end.x - start.x) / 30.0f, end));
    sway(hull, 2.5f, 2.0f);
    breathe(water, 1.1f, 1.05f, 0.98f, 1.0f);
}

void letZombieThrowAgain(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor)
{
    if (!area || area->areaId != kThrowAgainArea)
        return;
    // The cast gives null for a null actor and for anything that isn't a zombie, so those pass
    // without effect.
    if (auto zombie = std::dynamic_pointer_cast<Zombie>(actor))
        zombie->throwHeld = false;
}

} // namespace theme
