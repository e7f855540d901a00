// The swamp and christmas build: background, ground blocks, walls, swamp pictures, decoration and branches.
#include "module/hunt/themes/ForestLevel.h"

#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/level/DetailObject.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <cmath>

namespace {

// Width given to the wall areas at both ends of the level.
constexpr float kWallBushWidth = 200.0f;
// Distance between fog tiles and also the distance after which the drift wraps; the two must stay
// equal or the fog jumps at each wrap.
constexpr float kFogTile = 512.0f;
// Puts the line y + h at about 86 percent of the block picture's height, so the remaining strip
// sticks up above it.
constexpr float kBlockAnchorY = 0.8566667f;

/// The two ground blocks: ramp and flat, in metres about their offset.
const std::vector<theme::Polygon>& flatBlockShapes()
{
    // Symmetric about its middle, so flipping a flat block changes nothing in its shape.
    static const std::vector<theme::Polygon> shapes = {
        {1, {{3.4375f, 3.0625f}, {3.125f, 3.375f}, {-3.125f, 3.375f}, {-3.4375f, 3.0625f}, {-3.4375f, -3.1875f},
             {3.4375f, -3.1875f}}},
    };
    return shapes;
}

const std::vector<theme::Polygon>& rampBlockShapes()
{
    // Two overlapping pieces, because the rising outline is not convex as a whole. The high end is
    // on the right when unflipped.
    static const std::vector<theme::Polygon> shapes = {
        {1, {{4.21875f, 3.0625f}, {3.90625f, 3.375f}, {2.875f, 3.3125f}, {2.15625f, 2.90625f}, {-0.375f, 0.15625f},
             {-0.8125f, -1.03125f}, {-0.8125f, -3.1875f}, {4.21875f, -3.1875f}}},
        {1, {{0.3125f, -3.1875f}, {0.375f, 0.625f}, {-2.5625f, -1.21875f}, {-2.875f, -1.53125f}, {-2.875f, -3.1875f}}},
    };
    return shapes;
}

} // namespace

// Passes the setup to the allocator as a callback, so that a failed init is reported where the
// object is made. The caller tests the result for null.
std::shared_ptr<DecorationItemInfo> DecorationItemInfo::createWithFrameName(const std::string& name, float room)
{
    return qv_engine_allocator<DecorationItemInfo>::allocWith(
        [&](DecorationItemInfo& made) { return made.initWithFrameName(name, room); });
}

bool DecorationItemInfo::initWithFrameName(const std::string& name, float room)
{
    if (!engine::Node::init())
        return false;
    frameName = name;
    // The room the picture asks for in an area, given by the caller and not measured from the
    // picture.
    width = room;
    return true;
}

// Fills in a picture name by replacing the first "%s" with the theme's prefix and the first "%d"
// with the number. With the prefix swamp and the number 3, "%s_grass_%d.png" becomes
// "swamp_grass_3.png". A pattern without "%d" ignores the number, and further placeholders of the
// same kind would stay in the name.
std::string ForestLevel::frame(const char* pattern, int number) const
{
    std::string name = pattern;
    if (const auto at = name.find("%s"); at != std::string::npos)
        name.replace(at, 2, look().prefix);
    if (const auto at = name.find("%d"); at != std::string::npos)
        name.replace(at, 2, std::to_string(number));
    return name;
}

// Builds the layers from back to front, each a holder under backgroundNode, so the order of the
// blocks below is the drawing order. It has to run before ground blocks and decorations are added,
// since those hang in the same node. The tile counts are rounded up so that the rows reach the
// right border.
void ForestLevel::createLevelBackground()
{
    const ForestLook& theme_ = look();
    backgroundNode = qv_adopt(engine::Node::create());
    if (!backgroundNode)
        return;
    addChild(backgroundNode);
    leftWallAreaWidth = kWallBushWidth;
    rightWallAreaWidth = kWallBushWidth;
    const float x0 = leftBorder;
    const float w = rightBorder - leftBorder;
    const float windowWidth = HardwareDetection::realWinSize().width;
    const bool mysterious = levelInfo && levelInfo->mysteriousLevel == 1;
    const int levelNumber = GameState::sharedState()->levelNumber;
    engine::Node* parent = backgroundNode.get();
    const std::string empty = frame("%s_bg_empty.png");

    skyLayer = theme::holder(empty, parent);
    // Read once and remembered, so updateLayerPositionsWithRatio moves the sky in the way that
    // fits the kind built here, even if the debug setting changes later.
    flatSky = DebugVariables::sharedVariables()->skyLayers[0];
    if (flatSky) {
        auto sky = theme::sprite(frame("%s_sky_2.png"), {-windowWidth / 2.0f, 0.0f}, {0.0f, 0.0f}, skyLayer.get());
        theme::drawWithoutBlending(sky);
        if (sky) {
            // Treats the picture as 100 units wide. A window of 1000 gives a scale of 20.04, which
            // is 2004 units starting at -500; a mysterious level gets three times that.
            sky->setScaleX((windowWidth + 2.0f) / 100.0f * (mysterious ? 6.0f : 2.0f));
            if (mysterious)
                sky->setScaleY(1.1f);
        }
    } else {
        // Five tiles side by side, starting at -1324, -812, -300, 212 and 724.
        for (int i = 0; i < 5; ++i)
            theme::sprite(frame("%s_sky_1.png"), {-1324.0f + 512.0f * i, 0.0f}, {0.0f, 0.0f}, skyLayer.get());
    }

    farLayer = theme::holder(empty, parent);
    addFarRow(x0, w);

    const float hillShift = theme::uniform();
    hillsLayer = theme::holder(empty, parent);
    // The row may start up to 200 to the left of the border, so those 200 are added to the width
    // to be covered. A width of 2000 gives ceil(2200 / 1024) = 3 tiles.
    const int hills = static_cast<int>(std::ceil((w + 200.0f) / 1024.0f));
    for (int j = 0; j < hills; ++j)
        if (auto hill = theme::sprite(frame("%s_bg_hills.png"), {x0 - 200.0f * hillShift + 1024.0f * j, -1.0f},
                                      {0.0f, 0.0f}, hillsLayer.get()))
            hill->setScale(2.0f);
    if (auto solid = theme::sprite(frame("%s_ground_solid.png"), {x0, 0.0f}, {0.0f, 1.0f}, hillsLayer.get())) {
        solid->setScale(2.0f);
        // Must follow setScale, which sets both axes: the height stays doubled while the width is
        // stretched over the level.
        solid->setScaleX(w / 100.0f);
    }

    groundPatternLayer = theme::holder(empty, parent);
    if (theme_.planets)
        theme::drawWithoutBlending(groundPatternLayer);
    // Also the number of detail objects further down, so changing the tile width changes how many
    // of those appear.
    const int patterns = static_cast<int>(std::ceil(w / 600.0f));
    for (int i = 0; i < patterns; ++i)
        if (auto tile = theme::sprite(frame("%s_ground_pattern_1.png"), {x0 + 600.0f * i, 0.0f}, {0.0f, 1.0f},
                                      groundPatternLayer.get()))
            tile->setScale(2.0f);

    groundLayer = theme::holder(empty, parent);
    if (groundLayer)
        groundLayer->setPosition(0.0f, -25.0f);
    if (auto ground = theme::sprite(frame("%s_ground_1.png"), {x0 - 5.0f, 0.0f}, {0.0f, 0.0f}, groundLayer.get())) {
        // Five units of overhang at each end, matching the start at x0 - 5.
        ground->setScaleX((w + 10.0f) / 100.0f);
        theme::drawWithoutBlending(ground);
    }

    grassLayer = theme::holder(empty, parent);
    if (grassLayer)
        grassLayer->setPosition(0.0f, -20.0f);
    const int tufts = static_cast<int>(std::ceil(w / 200.0f));
    int previous = -1;
    for (int j = 0; j < tufts; ++j) {
        // The last number goes back in with each call, so the next choice can depend on it; -1
        // stands for no previous tuft.
        previous = theme::variantNumber(6, previous);
        // Holds the number to the six grass pictures, whatever the draw returns.
        const int k = std::clamp(previous, 1, 6);
        theme::sprite(frame("%s_grass_%d.png", k), {x0 + 200.0f * j, 0.0f}, {0.0f, 1.0f},
                      grassLayer.get());
    }

    detailLayer = theme::holder(empty, parent);
    // The walk starts up to 100 to either side of the left border, and each object then stands 400
    // to 600 beyond the one before.
    float prevX = x0 + (2.0f * theme::uniform() - 1.0f) * 100.0f;
    previous = -1;
    for (int i = 0; i < patterns; ++i) {
        previous = theme::variantNumber(5, previous);
        const float u1 = theme::uniform();
        const float u2 = theme::uniform();
        const float u3 = theme::uniform();
        auto detail = theme::sprite(frame("%s_bg_detail_object_%d.png", previous),
                                    {prevX + 400.0f + 200.0f * u1, 30.0f * u2 - 10.0f}, {0.5f, 0.0f}, detailLayer.get());
        if (detail)
            detail->setScale(0.7f + 0.3f * u3);
        // Uses the same u1 as the position above, so prevX is exactly where this object stands. It
        // advances even when the picture could not be made, which keeps the spacing of the rest.
        prevX += 400.0f + 200.0f * u1;
    }

    fogLayer = theme::holder(empty, parent);
    if (fogLayer)
        fogLayer->setVisible(DebugVariables::sharedVariables()->skyLayers[1]);
    // One tile more than the width needs, because the layer drifts left by up to a whole tile
    // before it wraps. A width of 2000 takes 4 + 1 = 5 tiles.
    const int fogs = static_cast<int>(std::ceil(w / kFogTile)) + 1;
    for (int i = 0; i < fogs; ++i)
        if (auto fog = theme::sprite(frame("%s_fog_1.png"), {x0 + kFogTile * i, 0.0f}, {0.0f, 0.0f}, fogLayer.get()))
            fog->setScale(2.0f);
    fogOffset = 0.0f;

    arrowLayer = theme::holder(empty, parent);
    // The arrow belongs to one level of the swamp theme, hence the fixed name; elsewhere the layer
    // stays empty and hidden.
    if (!theme_.planets && levelNumber == 205)
        theme::sprite("swamp_bg_tutorial_arrow.png", {x0 + 300.0f, 0.0f}, {0.5f, 0.1f}, arrowLayer.get());
    else if (arrowLayer)
        arrowLayer->setVisible(false);
}

// Places the far trees or planets by walking right from the left border, each step lying between
// gap and gap + spread. Both numbers at the top are drawn even where the level fixes the spacing,
// so the draws that follow do not shift.
void ForestLevel::addFarRow(float x0, float w)
{
    const float start = theme::uniform();
    const float spacing = theme::uniform();
    float gap;
    float spread;
    if (look().planets) {
        gap = spacing < 0.33f ? 1400.0f : spacing < 0.66f ? 1200.0f : 1100.0f;
        spread = spacing < 0.33f ? 400.0f : spacing < 0.66f ? 500.0f : 400.0f;
    } else {
        const int levelNumber = GameState::sharedState()->levelNumber;
        // The two fixed levels are tested before the level's own flag for even trees, so they win
        // over it.
        if (levelNumber == 205) {
            gap = 300.0f;
            spread = 100.0f;
        } else if (levelNumber == 206) {
            gap = 600.0f;
            spread = 100.0f;
        } else if (levelInfo && levelInfo->evenBackgroundTrees) {
            gap = 500.0f;
            spread = 100.0f;
        } else {
            gap = spacing < 0.33f ? 280.0f : spacing < 0.66f ? 360.0f : 520.0f;
            spread = spacing < 0.33f ? 100.0f : spacing < 0.66f ? 40.0f : 100.0f;
        }
    }
    // Counts with a step shorter than any that can occur, so the row reaches past the right
    // border: a width of 2000 with gap 300 and spread 100 gives 10 items at least 300 apart. The
    // spread must stay smaller than the gap, or the division fails or turns negative.
    const int count = static_cast<int>(std::ceil(w / (gap - spread)));
    float prevX = x0 + (2.0f * start - 1.0f) * 100.0f;
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        std::string name;
        if (look().planets) {
            name = "christmas_planet.png";
        } else {
            previous = theme::variantNumber(4, previous);
            name = QVUtils::sprintf("swamp_bg_tree_%d_650px.png", previous);
        }
        const float u2 = theme::uniform();
        const float u3 = theme::uniform();
        const float x = prevX + gap + spread * u2;
        if (auto item = theme::sprite(name, {x, 30.0f * u3}, {0.5f, 0.0f}, farLayer.get()))
            item->setScale(2.0f);
        prevX = x;
    }
}

// Shifts each layer by its own share of the ratio, from 190 for the tiled sky down to 50 for the
// arrow, which gives the view its depth. The constant heights added here are the layers' resting
// places. The ground, its pattern and the grass are not moved.
void ForestLevel::updateLayerPositionsWithRatio(const engine::Vec2& ratio, const engine::Vec2& cameraPosition)
{
    if (!backgroundNode)
        return;
    const float windowWidth = HardwareDetection::realWinSize().width;
    const bool mysterious = levelInfo && levelInfo->mysteriousLevel == 1;
    if (skyLayer) {
        if (!flatSky)
            skyLayer->setPosition(190.0f * ratio.x, 50.0f * ratio.y);
        else
            skyLayer->setPosition((mysterious ? -1.25f * windowWidth : 0.0f) - cameraPosition.x, 50.0f * ratio.y);
    }
    if (farLayer)
        farLayer->setPosition(130.0f * ratio.x, 20.0f * ratio.y + 50.0f);
    if (hillsLayer)
        hillsLayer->setPosition(100.0f * ratio.x, 8.0f * ratio.y + 110.0f);
    if (detailLayer)
        detailLayer->setPosition(70.0f * ratio.x, ratio.y + 35.0f);
    if (arrowLayer)
        arrowLayer->setPosition(50.0f * ratio.x, ratio.y + 25.0f);
    if (fogLayer)
        fogLayer->setPosition(fogOffset + 70.0f * ratio.x, 10.0f * ratio.y + 10.0f);
    // The drift is half a unit per call, not per second, so its speed depends on how often this
    // runs. Past -512 one tile is added back: -512.5 becomes -0.5, where the row looks the same.
    // The new offset shows from the next call on.
    if (!DebugVariables::sharedVariables()->fogFrozen) {
        fogOffset -= 0.5f;
        if (fogOffset < -kFogTile)
            fogOffset += kFogTile;
    }
}

// Builds one block, 200 units wide, with its left end at the position: polygons, a stretch for the
// ship and a picture. Without level info the swamp's block height is used. Another id than 1
// (flat) or 2 (ramp) leaves an empty picture and no ground.
void ForestLevel::addGroundBlockWithId(int blockId, const engine::Vec2& position, bool flipped)
{
    const float h = LevelInfo::groundBlockHeightForTheme(levelInfo ? levelInfo->theme : WorldThemeSwamp);
    const float x = position.x;
    const float y = position.y;
    if (blockId != 1 && blockId != 2) {
        theme::sprite(frame("%s_bg_empty.png"), {x, y + h}, {0.0f, 0.0f}, backgroundNode.get());
        return;
    }
    const bool ramp = blockId == 2;
    // The ramp's shapes are not centred on the block. Their origin lies 75 from the left end, and
    // 200 - 75 = 125 once mirrored.
    const float ox = ramp ? (flipped ? 125.0f : 75.0f) : 100.0f;
    theme::addPolygons(*this, ramp ? rampBlockShapes() : flatBlockShapes(), position, {ox, h - 108.0f}, flipped, false);
    // The stretch follows the block's surface: level at 125 for the flat one, rising to 125
    // towards the right for the ramp and falling when flipped.
    if (!ramp)
        addAreaForShipToAvoid({x, y + 125.0f}, {x + 200.0f, y + 125.0f}, false);
    else if (flipped)
        addAreaForShipToAvoid({x, y + 125.0f}, {x + 200.0f, y}, false);
    else
        addAreaForShipToAvoid({x, y}, {x + 200.0f, y + 125.0f}, false);
    // The ramp picture reaches 50 beyond the block's low end. Flipped, it is anchored by its right
    // edge at x and mirrored, so it runs right from x and the extra 50 falls on the other side.
    const float sx = ramp ? 50.0f : 0.0f;
    auto picture = theme::sprite(frame(ramp ? "%s_ground_2x3_1.png" : "%s_ground_2x0_1.png"),
                                 {flipped ? x : x - sx, y + h}, {flipped ? 1.0f : 0.0f, kBlockAnchorY},
                                 backgroundNode.get());
    if (picture && flipped)
        picture->setScaleX(-1.0f);
    if (!ramp) {
        const int k = static_cast<int>(std::ceil(6.0f * theme::uniform()));
        theme::sprite(frame("%s_grass_%d.png", k), {x, y + h - 18.0f}, {0.0f, 1.0f},
                      backgroundNode.get());
    }
}

// Dresses the wall made by the base class with a forest picture and two bushes. A plain wall in a
// theme with plain walls gets empty pictures instead, but its bushes are still registered.
void ForestLevel::addWallToPosition(const engine::Vec2& position, bool isLeftEnd, bool plain)
{
    CatchLevel::addWallToPosition(position, isLeftEnd, plain);
    const bool invisible = plain && look().plainWalls;
    // Points outward from the level: the forest moves out by it and the bushes step back in. With
    // a left wall at 0 the forest is at -80 and the bushes at 40 and 140; with a right wall at
    // 2000 they are at 2080, 1960 and 1860.
    const float s = isLeftEnd ? -1.0f : 1.0f;
    const bool mysterious = levelInfo && levelInfo->mysteriousLevel == 1;
    const engine::Vec2 forestAt{position.x + (mysterious ? 5.0f : 80.0f) * s, position.y - 20.0f};
    auto forest = theme::sprite(invisible ? "empty.png" : frame("%s_border_forest.png"), forestAt, {0.0f, 0.0f},
                                objectLayer.get());
    if (!isLeftEnd)
        theme::mirror(forest);
    const float offsets[] = {120.0f, 220.0f};
    for (int i = 0; i < 2; ++i) {
        const engine::Vec2 at{forestAt.x - offsets[i] * s, forestAt.y + 25.0f};
        auto bush = theme::sprite(invisible ? "empty.png" : frame(i == 0 ? "%s_border_bush_1.png" : "%s_border_bush_2.png"),
                                  at, {0.5f, 0.2f}, nullptr);
        theme::addToFront(bush, 1);
        // The area is 80 by 60 and centred on the bush's x, so mirroring the bush afterwards needs
        // no change to it.
        theme::addWallBush(*this, bush, engine::Rect{at.x - 40.0f, at.y - 30.0f, 80.0f, 60.0f});
        if (!isLeftEnd)
            theme::mirror(bush);
    }
}

// The base class makes the swamp and its spawn points; this adds the theme's picture and returns
// the points unchanged. The picture numbers do not follow the order of the kinds, and an unknown
// kind simply has no picture.
std::vector<std::shared_ptr<SpawnPoint>> ForestLevel::addSwampToPosition(const engine::Vec2& position, int swampKind,
                                                                         int flag)
{
    auto points = CatchLevel::addSwampToPosition(position, swampKind, flag);
    const char* pattern = nullptr;
    switch (swampKind) {
    case 5700: pattern = "%s_game_swamp_4.png"; break;
    case 5701: pattern = "%s_game_swamp_3.png"; break;
    case 5702: pattern = "%s_game_swamp_1.png"; break;
    case 5703: pattern = "%s_game_swamp_2.png"; break;
    default: break;
    }
    if (pattern)
        theme::sprite(frame(pattern), {position.x, position.y + 20.0f}, {0.0f, 1.0f}, objectLayer.get());
    return points;
}

void ForestLevel::addDecorationItemToPosition(const engine::Vec2& position, const std::string& frameName, bool flipped)
{
    // A flipped picture is anchored by its right edge, so after mirroring it still extends to the
    // right of the position.
    auto item = theme::sprite(frameName, position, {flipped ? 1.0f : 0.0f, 0.5f}, backgroundNode.get());
    if (item && flipped)
        item->setScaleX(-1.0f);
}

// Tries one decoration for each collected area. The areas and the background node must exist by
// now, and an area too narrow for every item stays bare.
void ForestLevel::createDecorationObjects()
{
    for (const auto& area : decorationAreas)
        if (area)
            if (auto item = randomDecorationItemWithAreaPosition(area->position, area->width))
                if (backgroundNode)
                    backgroundNode->addChild(item.get());
}

std::shared_ptr<engine::Sprite> ForestLevel::randomDecorationItemWithAreaPosition(const engine::Vec2& position,
                                                                                  float areaWidth)
{
    // Picture number and the room it needs. The smallest is 100, so narrower areas get nothing.
    static const std::pair<int, float> kItems[] = {{1, 400.0f}, {2, 330.0f}, {3, 300.0f},
                                                   {4, 100.0f}, {5, 200.0f}, {6, 200.0f}};
    std::vector<std::shared_ptr<DecorationItemInfo>> items;
    for (const auto& [number, room] : kItems)
        if (auto info = DecorationItemInfo::createWithFrameName(
                frame("%s_ground_decorations_%d.png", number), room))
            items.push_back(info);
    // After the shuffle the first item that fits is taken, which gives the fitting ones an equal
    // chance. In an area of 250 the choice is among 4, 5 and 6.
    VorbelMathUtil::shuffleArray(items);
    for (const auto& item : items) {
        // Also keeps the spare width below from being negative. Written this way round, it skips
        // the item if a width is not a number.
        if (!(item->width <= areaWidth))
            continue;
        // Slides the item within the spare width: room 200 in an area of 250 with a draw of 0.5
        // moves it 25 to the right.
        const float x = position.x + std::round((areaWidth - item->width) * theme::uniform());
        auto made = QVUtils::createSprite(item->frameName, {x, position.y}, 1.0f, {0.0f, 0.5f});
        if (made && theme::uniform() < 0.5f) {
            // The anchor changes with the mirroring so that the picture still begins at x and
            // stays inside its area.
            made->setAnchorPoint({1.0f, 0.5f});
            made->setScaleX(-1.0f);
        }
        return made;
    }
    return nullptr;
}

// Hangs one branch in each area: the first draw picks one of the theme's two kinds, the second its
// direction and the third its place along the width. The place can be anywhere up to the far end,
// as the branch's own length is not taken into account.
void ForestLevel::createRandomBranches()
{
    for (const auto& area : branchAreas) {
        if (!area)
            continue;
        const float u1 = theme::uniform();
        const float u2 = theme::uniform();
        const float u3 = theme::uniform();
        const int id = u1 < 0.5f ? look().groundBranches[0] : look().groundBranches[1];
        if (auto item = SceneryItem::createSceneryItemToWorld(world, groundBody,
                                                              {area->position.x + u3 * area->width, area->position.y},
                                                              id, 0.0f, u2 < 0.5f))
            if (objectLayer)
                objectLayer->addChild(item.get());
    }
}

// Makes a detail object with an empty picture and a body of 30 by 35. Ids other than 1 are
// ignored.
void ForestLevel::addDetailItemWithItemId(int itemId, const engine::Vec2& position)
{
    if (itemId != 1)
        return;
    auto detail = qv_engine_allocator<DetailObject>::alloc();
    if (!detail || !detail->initWithSpriteFrameName(frame("%s_bg_empty.png")))
        return;
    detail->setAnchorPoint({0.5f, 0.42f});
    // Raised by half the body's height of 35. The position must be set before the body is placed,
    // because the body takes its place from the node.
    detail->setPosition(position.x, position.y + 17.5f);
    if (objectLayer)
        objectLayer->addChild(detail.get(), 7);
    detail->body = bodyForDetailItemWithSize({30.0f, 35.0f}, false, 6.0f);
    // Without a body the node stays in the layer as it is. Otherwise the body is moved to the
    // node, in the metres Box2D works with, and linked back to it.
    if (detail->body) {
        detail->body->SetTransform(Box2dHelper::toMeters(detail->getPosition()), 0.0f);
        Box2dHelper::setBodyNode(detail->body, detail.get());
    }
}

void ForestLevel::updateDebugVariables() { theme::placeDebugLayer(debugLayer); }

void ForestLevel::levelTick(float dt) { CatchLevel::levelTick(dt); }

// Runs the layout of the level number from the theme's table. A number without an entry builds
// nothing and reports nothing.
void ForestLevel::runForestLayout(const LayoutTable& layouts, int levelNumber)
{
    // The test level replaces whatever layout the number has. Its swamps are made through the base
    // class by name, which bypasses the override above, so they get no theme picture.
    if (DebugVariables::sharedVariables()->swampTestLevel) {
        CatchLevel::addSwampToPosition({-800.0f, 0.0f}, 5702);
        CatchLevel::addSwampToPosition({-240.0f, 0.0f}, 5701);
        addGameElementWithId(23, {20.0f, 0.0f}, false);
        CatchLevel::addSwampToPosition({470.0f, 0.0f}, 5702);
        return;
    }
    const auto found = layouts.find(levelNumber);
    if (found != layouts.end())
        layout::run(*this, found->second, levelNumber);
}
