/*
 * Helpers the theme levels call while they build themselves: they make sprites, turn polygon
 * tables into ground shapes, hang branches and wall bushes, and draw the random choices of the
 * layouts. What they make goes into the level or parent passed in, so the only state kept here is
 * one generator for the segment shuffle. The other draws go through uniform() or VorbelMathUtil
 * and leave that generator alone. For a repeatable segment order, call seedSegmentShuffle before
 * segmentShuffle.
 */
#include "module/hunt/themes/ThemeShared.h"

#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/LevelItemBush.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <cmath>
#include <random>

namespace theme {

namespace {

std::mt19937& segmentGenerator()
{
    // Built on the first call and kept for the process, so a second shuffle without a new seed
    // continues the sequence instead of repeating it.
    static std::mt19937 generator(5489u);
    return generator;
}

/// A uniform whole number in [0, bound) by rejection, so no value is favoured.
uint32_t segmentDraw(uint32_t bound)
{
    // A bound of 0 would divide by zero below, and a bound of 1 has one answer; neither uses up a
    // draw.
    if (bound <= 1)
        return 0;
    // The largest multiple of the bound that fits; values from it upward are drawn again. For
    // bound 10 it is 4294967290, so the top six values are refused and each last digit is equally
    // likely.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    uint32_t value;
    do {
        value = static_cast<uint32_t>(segmentGenerator()());
    } while (value >= limit);
    return value % bound;
}

} // namespace

float uniform() { return VorbelMathUtil::randomFloatFrom(0.0f, 1.0f); }

int variantNumber(int count, int previous)
{
    // Starting at the previous number forces at least one draw. With count 3, u = 0.5 gives
    // ceil(1.5) = 2, which is drawn again if the neighbour already has 2; after 64 tries the
    // repeat is accepted.
    int drawn = previous;
    // A row of one picture cannot differ from its neighbour.
    for (int tries = 0; drawn == previous && tries < 64; ++tries)
        drawn = static_cast<int>(std::ceil(uniform() * static_cast<float>(count)));
    return drawn;
}

std::shared_ptr<engine::Sprite> sprite(const std::string& frame, const engine::Vec2& position,
                                       const engine::Vec2& anchor, engine::Node* parent)
{
    auto made = QVUtils::createSprite(frame, position, 1.0f, anchor);
    // Without a parent the sprite hangs nowhere, and the returned pointer is the caller's to
    // place.
    if (made && parent)
        parent->addChild(made.get());
    return made;
}

std::shared_ptr<engine::Sprite> holder(const std::string& frame, engine::Node* parent)
{
    return sprite(frame, {0.0f, 0.0f}, {0.0f, 0.0f}, parent);
}

void drawWithoutBlending(const std::shared_ptr<engine::Sprite>& made)
{
    // Source times one plus destination times zero: even transparent pixels overwrite what is
    // behind them.
    if (made)
        made->setBlendFunc(engine::BlendFunc{engine::BlendFactor::ONE, engine::BlendFactor::ZERO});
}

void mirror(const std::shared_ptr<engine::Node>& node)
{
    // Negating keeps the size of the scale, 0.8 becoming -0.8, and a second call turns the node
    // back.
    if (node)
        node->setScaleX(-node->getScaleX());
}

void addToFront(const std::shared_ptr<engine::Node>& node, int zOrder)
{
    if (node && FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addLevelBatchNodeItem(node, zOrder);
}

void addWallBush(Level& level, const std::shared_ptr<engine::Sprite>& bush, const engine::Rect& area)
{
    // An empty bush still registers the hiding area, just with nothing to swing.
    level.addBushActionArea(area, bush ? LevelItemBush::createWithFrontBush(bush, nullptr) : nullptr, 1.0f);
}

void placeDebugLayer(const std::shared_ptr<engine::Node>& debugLayer)
{
    if (debugLayer)
        debugLayer->setPosition(DebugVariables::sharedVariables()->debugLayerOffset);
}

bool addBackgroundAndGround(Level& level, std::shared_ptr<engine::Node>& background, std::shared_ptr<engine::Node>& ground)
{
    background = qv_adopt(engine::Node::create());
    ground = qv_adopt(engine::Node::create());
    if (!background || !ground)
        return false;
    // Nothing is added until both nodes exist; the background goes in first to lie below the
    // ground.
    level.addChild(background);
    level.addChild(ground);
    return true;
}

void addPolygons(Level& level, const std::vector<Polygon>& polygons, const engine::Vec2& position,
                 const engine::Vec2& offset, bool flipped, bool inPoints)
{
    // 32 points make a metre, so a vertex at 64 points becomes 2. Only the vertices are scaled;
    // position and offset are passed on in points.
    const float scale = inPoints ? 1.0f / 32.0f : 1.0f;
    for (const Polygon& polygon : polygons) {
        std::vector<b2Vec2> verts;
        verts.reserve(polygon.points.size());
        for (const b2Vec2& point : polygon.points)
            verts.emplace_back(point.x * scale, point.y * scale);
        level.createGroundShapeWithVerts(verts.data(), static_cast<int>(verts.size()),
                                         static_cast<LevelMaterialTypes>(polygon.material), position, offset, flipped);
    }
}

void addRandomBranches(CatchLevel& level, int firstId, int secondId)
{
    for (const auto& area : level.branchAreas) {
        if (!area)
            continue;
        // Three draws in separate statements, because the order in which call arguments are
        // evaluated is not fixed and would change the result for one random sequence. An area at x
        // 100, 200 wide, with along = 0.25 hangs its branch at x 150.
        const int id = uniform() < 0.5f ? firstId : secondId;
        const bool flipped = uniform() < 0.5f;
        const float along = uniform();
        if (auto item = SceneryItem::createSceneryItemToWorld(level.world, level.groundBody,
                                                              {area->position.x + along * area->width, area->position.y},
                                                              id, 0.0f, flipped))
            if (level.objectLayer)
                level.objectLayer->addChild(item.get());
    }
}

int randomFrom(int a, int b) { return static_cast<int>(VorbelMathUtil::randomNumberFrom(a, b)); }

float variationOffset(float variationWidth)
{
    // Drawn before the width is checked, so an element without variation uses one number too and
    // later draws do not shift.
    const float u = uniform();
    if (!(variationWidth > 0.0f) || !std::isfinite(variationWidth))
        return 0.0f;
    // For example, u = 0.25 with width 50 gives 12.5, rounded to 13.
    return std::round(u * variationWidth);
}

void seedSegmentShuffle(uint32_t seed) { segmentGenerator().seed(seed); }

void segmentShuffle(std::vector<int>& kinds)
{
    const std::size_t n = kinds.size();
    // Written as i + 1 < n because n - 1 would wrap around for an empty list. For {0, 1, 2}, the
    // draws k = 2 and then k = 1 give {2, 1, 0} and then {2, 0, 1}.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const uint32_t k = segmentDraw(static_cast<uint32_t>(n - i));
        if (k != 0)
            std::swap(kinds[i], kinds[i + k]);
    }
}

} // namespace theme
