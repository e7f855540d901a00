// The city's ground: roof spans and building areas recorded by the layout, the ground lines that answer the
// surface under any x, flat roof runs, roof edges with their building walls, ramps, sewer hatches, cliffs and
// cranes.
#include "module/hunt/themes/Catch_city.h"

#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/SpawnPositionInfo.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/DataNode.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPointsPerMetre = 32.0f;
constexpr float kTile = 80.0f;
const engine::Color3B kFallbackColour{80, 40, 80};

// The width counts tiles of 80 points, the rise is in points, and the name becomes part of the
// picture file names.
struct Ramp {
    int id;
    int tilesWide;
    float rise;
    const char* name;
};

// Ids 1 and 2 are missing because addGroundBlockWithId treats them as roof edges.
const Ramp kRamps[] = {
    {3, 1, 80.0f, "1x1"}, {4, 2, 80.0f, "2x1"}, {5, 2, 160.0f, "2x2"}, {6, 3, 80.0f, "3x1"},
    {7, 3, 160.0f, "3x2"}, {8, 4, 80.0f, "4x1"}, {9, 5, 80.0f, "5x1"},
};

// The mixed kind needs no case, since addRoofType replaces it before a span is stored.
const char* roofName(int kind)
{
    switch (kind) {
    case RoofTypeMetal: return "metal";
    case RoofTypeGarden: return "garden";
    default: return "brick";
    }
}

void tint(const std::shared_ptr<engine::Sprite>& sprite, const engine::Color3B& colour)
{
    if (sprite)
        sprite->setColor(colour);
}

/// The frame's anchor that puts the point 160 above its bottom at the reference point.
void anchorAt160(const std::shared_ptr<engine::Sprite>& sprite, float anchorX)
{
    if (!sprite)
        return;
    const float height = sprite->getContentSize().height;
    // A picture 320 high gets an anchor of 0.5; a height of zero would otherwise divide by zero.
    sprite->setAnchorPoint({anchorX, height > 0.0f ? 160.0f / height : 0.0f});
}

} // namespace

void Catch_city::addRoofType(int kind, float x, float width)
{
    auto span = BuildingInfo::create();
    // The mixed kind is settled once per span, metal in 30 percent of draws, so pieces laid later
    // over the same span agree on their material.
    if (kind == RoofTypeMetalOrBrick)
        kind = theme::uniform() < 0.3f ? RoofTypeMetal : RoofTypeBrick;
    span->roofType = kind;
    span->startX = x;
    span->width = width;
    roofSpans.push_back(span);
}

void Catch_city::addBuildingIdAreaToPositionX(float x, float width)
{
    auto area = BuildingInfo::create();
    area->startX = x;
    area->width = width;
    // Drawn once and stored, so walls, fills and bricks of one building share a colour.
    area->color = randomBuildingColor();
    const float u = theme::uniform();
    // The three window types are about equally likely.
    area->windowType = u < 0.33f ? 0 : u < 0.66f ? 1 : 2;
    buildingAreas.push_back(area);
}

// Where spans overlap, the first recorded one wins. Spans must be recorded before the pieces that
// ask, or those pieces come out as brick.
int Catch_city::rooftypeWithPositionX(float x) const
{
    for (const auto& span : roofSpans)
        if (span->covers(x))
            return span->roofType;
    return RoofTypeBrick;
}

engine::Color3B Catch_city::buildingColorAtPositionX(float x) const
{
    for (const auto& area : buildingAreas)
        if (area->covers(x))
            return area->color;
    return kFallbackColour;
}

// Compares floats exactly, so a block has to stand precisely on an end: a building at -3120 with
// width 880 ends at -2240.
bool Catch_city::isEndOfTheBuildingAtPositionX(float x) const
{
    for (const auto& area : buildingAreas)
        if (area->startX == x || area->startX + area->width == x)
            return true;
    return false;
}

engine::Color3B Catch_city::randomBuildingColor()
{
    static const engine::Color3B colours[] = {{80, 40, 80}, {100, 40, 64}, {70, 54, 38}, {42, 48, 56}, {22, 58, 72},
                                              {48, 50, 80}, {50, 26, 68},  {78, 24, 68}, {84, 34, 34}};
    // The clamp keeps the index within the nine colours whatever the draw returns.
    const int pick = std::clamp(theme::randomFrom(1, 9), 1, 9);
    return colours[pick - 1];
}

// Start is included and end excluded, so at the joint of two adjoining pieces the right one
// answers. Lines are searched in the order they were placed, the y of the position plays no part
// in the match, and outside any line the height is 0.
engine::Vec2 Catch_city::surfacePointAtPosition(const engine::Vec2& position)
{
    for (const auto& line : groundLines)
        if (line->startPosition.x <= position.x && position.x < line->endPosition.x)
            return line->surfacePositionWithPositionX(position.x);
    return {position.x, 0.0f};
}

// Uses the same search as surfacePointAtPosition, so height and angle come from the same line; off
// the ground the angle is 0.
float Catch_city::surfaceAngleAtPosition(const engine::Vec2& position)
{
    for (const auto& line : groundLines)
        if (line->startPosition.x <= position.x && position.x < line->endPosition.x)
            return line->angle;
    return 0.0f;
}

// Adds one level roof run: collision shape, random roof pictures, coloured fill and finally the
// ground line that later elements stand on.
void Catch_city::addFlatGroundToPosition(const engine::Vec2& position, float width)
{
    const float x = position.x;
    const float y = position.y;
    // Looks 20 points inside the run, because at x itself a neighbouring span could answer.
    const int kind = rooftypeWithPositionX(x + 20.0f);
    const engine::Color3B colour = buildingColorAtPositionX(x + 20.0f);
    const float w = width / kPointsPerMetre;
    if (kind != RoofTypeMetal && kind != RoofTypeGarden) {
        theme::addPolygons(*this, {{3, {{0.0f, 0.0f}, {0.0f, -25.0f}, {w, -25.0f}, {w, 0.0f}}}}, position, {0.0f, 0.0f},
                           false, false);
    } else {
        // Metal and garden roofs get a layer of their own material over the brick body. The body
        // starts 0.3125 metres lower, so the top surface belongs to the upper layer, whose foot is
        // drawn in by 3 points at both sides.
        theme::addPolygons(*this,
                           {{kind == RoofTypeMetal ? 4 : 1,
                             {{0.0f, 0.0f}, {0.09375f, -3.125f}, {w - 0.09375f, -3.125f}, {w, 0.0f}}},
                            {3, {{0.0f, -0.3125f}, {0.0f, -25.0f}, {w, -25.0f}, {w, -0.3125f}}}},
                           position, {0.0f, 0.0f}, false, false);
    }
    if (width > 0.0f) {
        // Covers the run from left to right with pictures one to four tiles long. With 560 left
        // and a draw of 3, the next picture starts 240 further on and 320 remain. The limit n
        // keeps runs in multiples of 80 from overshooting, and the body runs once even for a width
        // below one tile.
        float rest = width;
        do {
            const int n = std::min(4, static_cast<int>(std::lround(rest / kTile)));
            const int k = std::max(1, theme::randomFrom(1, std::max(n, 1)));
            theme::sprite(QVUtils::sprintf("city_ground_%dx0_%s.png", k, roofName(kind)),
                          {x + width - rest, y + groundSpriteOffsetY}, {0.0f, 0.5f}, groundNode.get());
            rest -= kTile * k;
        } while (rest >= kTile);
    }
    // The fill hangs from the roof down to 100 or 300 points below zero, apart from the sprite
    // offset. Its scale counts tiles of 80 points: y 160 with depth 100 gives 3.25.
    const float depth = levelInfo->deepGround ? 300.0f : 100.0f;
    if (auto fill = theme::sprite("city_ground_color.png", {x, y + groundSpriteOffsetY}, {0.0f, 1.0f},
                                  backgroundNode.get())) {
        fill->setScaleX(width / kTile);
        fill->setScaleY((y + depth) / kTile);
        tint(fill, colour);
    }
    // Level roofs at height 0 add no line for the ship.
    if (y != 0.0f)
        addAreaForShipToAvoid({x, y}, {x + width, y}, false);
    groundLines.push_back(GroundInfo::createWithStartPosition({x, y}, {x + width, y}));
}

// Ids 1 and 2 make a narrow or wide roof edge, ids 3 to 9 a ramp, and other ids do nothing. Edges
// add no ground line, ramps do.
void Catch_city::addGroundBlockWithId(int blockId, const engine::Vec2& position, bool flipped)
{
    const float x = position.x;
    const float y = position.y;
    if (blockId == 1 || blockId == 2) {
        // An unflipped edge closes the left end of a roof, so its roof lies to the right; a
        // flipped one closes the right end and looks left.
        const float lookAt = flipped ? x - 20.0f : x + 20.0f;
        const int kind = rooftypeWithPositionX(lookAt);
        const engine::Color3B colour = buildingColorAtPositionX(lookAt);
        // Edges inside a building, such as steps between roof heights, get no wall. At the ends
        // ten pieces hang below one another at 108 point intervals.
        if (isEndOfTheBuildingAtPositionX(x))
            for (int i = 0; i < 10; ++i) {
                auto wall = QVUtils::createSprite("city_building_wall_brick_white.png", {x, y - 108.0f * i}, 1.0f,
                                                  {0.24f, 1.0f});
                if (!wall)
                    continue;
                if (backgroundNode)
                    backgroundNode->addChild(wall.get(), 1);
                tint(wall, colour);
                if (flipped)
                    theme::mirror(wall);
            }
        const bool wide = blockId == 2;
        // The shapes share the 50 point inner side at x 0 and reach outwards to negative x, by 24
        // or 28 points when wide and by 2 when narrow; flipping turns them to the other side.
        std::vector<b2Vec2> verts;
        if (wide && kind == RoofTypeMetal)
            verts = {{0.0f, 0.0f}, {-0.75f, -0.5625f}, {-0.75f, -1.125f}, {0.0f, -1.5625f}};
        else if (wide)
            verts = {{0.0f, 0.0f}, {-0.875f, -0.3125f}, {-0.875f, -1.125f}, {0.0f, -1.5625f}};
        else
            verts = {{0.0f, 0.0f}, {-0.0625f, 0.0f}, {-0.0625f, -0.9375f}, {0.0f, -1.5625f}};
        const int mat = kind == RoofTypeMetal ? 4 : kind == RoofTypeGarden ? 2 : 3;
        theme::addPolygons(*this, {{mat, verts}}, position, {0.0f, 0.0f}, flipped, false);
        auto edge = QVUtils::createSprite(
            QVUtils::sprintf("city_ground_edge_%s_%s.png", wide ? "wide" : "narrow", roofName(kind)), {x, y + 80.0f});
        // The right edge of the picture meets the roof's end, and with the 80 added above, its
        // bottom lies 80 points below the roof.
        anchorAt160(edge, 1.0f);
        if (edge) {
            if (flipped)
                theme::mirror(edge);
            if (groundNode)
                groundNode->addChild(edge.get(), 1);
        }
        return;
    }
    const Ramp* ramp = nullptr;
    for (const Ramp& row : kRamps)
        if (row.id == blockId)
            ramp = &row;
    if (!ramp)
        return;
    const int kind = rooftypeWithPositionX(x + 20.0f);
    const engine::Color3B colour = buildingColorAtPositionX(x + 20.0f);
    const float span = kTile * ramp->tilesWide;
    const float rise = ramp->rise;
    // Flipped ramps are mirrored about their right end, so the shape still starts at the low
    // point. Block 6 at -720 and y 240 has its reference at -480 and climbs to 320 towards the
    // left.
    const engine::Vec2 reference{flipped ? x + span : x, y};
    const float w = span / kPointsPerMetre;
    const float h = rise / kPointsPerMetre;
    // The brick body goes down to -600 whatever the base height: for y 240 that is -26.25 metres
    // below the reference.
    const float bottom = (-600.0f - y) / kPointsPerMetre;
    if (kind == RoofTypeMetal || kind == RoofTypeGarden) {
        // The upper layer follows the slope with a depth of 100 points, and the brick below begins
        // 10 points under the surface, as on level roofs.
        theme::addPolygons(*this,
                           {{kind == RoofTypeMetal ? 4 : 1,
                             {{w, h}, {0.0f, 0.0f}, {0.09375f, -3.125f}, {w - 0.09375f, (rise - 100.0f) / kPointsPerMetre}}},
                            {3, {{w, (rise - 10.0f) / kPointsPerMetre}, {0.0f, -0.3125f}, {0.0f, bottom}, {w, bottom}}}},
                           reference, {0.0f, 0.0f}, flipped, false);
    } else {
        theme::addPolygons(*this, {{3, {{w, h}, {0.0f, 0.0f}, {0.0f, bottom}, {w, bottom}}}}, reference, {0.0f, 0.0f},
                           flipped, false);
    }
    // Fills the part below the ramp's base down to -320. The slope above it is coloured by a
    // picture of its own, so this rectangle stops at y.
    if (auto fill = theme::sprite("city_ground_color.png", {x, y}, {0.0f, 1.0f}, backgroundNode.get())) {
        fill->setScaleX(static_cast<float>(ramp->tilesWide));
        fill->setScaleY((y + 320.0f) / kTile);
        tint(fill, colour);
    }
    // The 80 here and the anchor at 160 put the picture's bottom 80 points below the base, plus
    // the sprite offset.
    const engine::Vec2 pictureAt{reference.x, reference.y + 80.0f + groundSpriteOffsetY};
    auto colourPicture = QVUtils::createSprite(QVUtils::sprintf("city_ground_%s_color.png", ramp->name), pictureAt);
    anchorAt160(colourPicture, 0.0f);
    if (colourPicture) {
        tint(colourPicture, colour);
        if (flipped)
            theme::mirror(colourPicture);
        if (backgroundNode)
            backgroundNode->addChild(colourPicture.get());
    }
    auto roofPicture = QVUtils::createSprite(
        QVUtils::sprintf("city_ground_%s_%s.png", ramp->name, kind == RoofTypeMetal ? "metal" : "brick"), pictureAt);
    anchorAt160(roofPicture, 0.0f);
    if (roofPicture) {
        if (flipped)
            theme::mirror(roofPicture);
        if (groundNode)
            groundNode->addChild(roofPicture.get());
    }
    // The line has to run from left to right, since lookups require start.x <= x < end.x; flipping
    // swaps the heights only.
    const engine::Vec2 from{x, flipped ? y + rise : y};
    const engine::Vec2 to{x + span, flipped ? y : y + rise};
    groundLines.push_back(GroundInfo::createWithStartPosition(from, to));
    addAreaForShipToAvoid(from, to, false);
}

// Kinds 5700 to 5703 are left to the base class, SpawnPositionTypeSwamp5 builds a roof hatch with
// its own spawn points, and any other kind returns an empty list. The roof must already be placed,
// because the hatch takes height and angle from it.
std::vector<std::shared_ptr<SpawnPoint>> Catch_city::addSwampToPosition(const engine::Vec2& position, int swampKind,
                                                                        int noJump)
{
    const float x = position.x;
    const float y = position.y;
    // Drawn for debugging before the kind is checked, so kinds outside 5700 to 5703 show up too,
    // with a width of 50.
    if (drawDebugAreas && FrontGraphicsHolder::hasSharedHolder()) {
        const float widths[] = {50.0f, 100.0f, 150.0f, 200.0f};
        const float width = swampKind >= 5700 && swampKind <= 5703 ? widths[swampKind - 5700] : 50.0f;
        FrontGraphicsHolder::sharedHolder()->addDebugAreaToPosition({x, y - 100.0f}, {width, 120.0f},
                                                                    engine::Color3B{255, 0, 0}, "SWAMP");
    }
    if (swampKind >= 5700 && swampKind <= 5703)
        return CatchLevel::addSwampToPosition(position, swampKind, noJump);
    if (swampKind != SpawnPositionTypeSwamp5)
        return {};
    if (auto surface = DataNode::create()) {
        // The recorded surface is 70 wide and begins 15 points right of x, at the height passed
        // in.
        surface->setRect(engine::Rect{x + 15.0f, y, 70.0f, 10.0f});
        swampPoints.push_back(surface);
    }
    const engine::Vec2 surfaceAt = surfacePointAtPosition({x + 25.0f, y});
    const float angle = surfaceAngleAtPosition({x + 25.0f, y});
    // One container at roof height is shared by the three spawn points below.
    const auto container = addMaskedActorContainerWithYOffset(surfaceAt.y);
    std::vector<std::shared_ptr<SpawnPoint>> points;
    // The points coincide at the hatch. Those that could not be created are left out, so fewer
    // than three may be returned. A set lowest bit of noJump passes false for the fourth argument.
    for (int i = 0; i < 3; ++i)
        if (auto point = addEnemyGroundSpawnPointAtPosition({x + 25.0f, surfaceAt.y}, false, (noJump & 1) == 0,
                                                            container, GroundSpawnTypeHatch))
            points.push_back(point);
    const engine::Vec2 hatchAt{x + 25.0f, surfaceAt.y + 6.0f};
    if (auto hatch = theme::sprite("city_game_swamp_hatch_1.png", hatchAt, {0.5f, 0.5f}, objectLayer.get()))
        hatch->setRotation(angle);
    // Placed and turned exactly like the hatch behind it, so the two pictures line up although
    // they belong to different layers.
    auto front = theme::sprite("city_game_swamp_hatch_1_front.png", hatchAt, {0.5f, 0.5f}, nullptr);
    if (front)
        front->setRotation(angle);
    theme::addToFront(front, 0);
    // The lid's upper points turn with the roof; the bottom stays level.
    const float radians = -angle * 3.14159265f / 180.0f;
    auto turned = [radians](float px, float py) {
        return b2Vec2{(px * std::cos(radians) - py * std::sin(radians)) / kPointsPerMetre,
                      (px * std::sin(radians) + py * std::cos(radians)) / kPointsPerMetre};
    };
    auto kept = [](float px, float py) { return b2Vec2{px / kPointsPerMetre, py / kPointsPerMetre}; };
    // Two halves meeting at x 1. The offset cancels y, which puts the shape's origin at hatchAt,
    // the point where the pictures stand.
    theme::addPolygons(*this,
                       {{4, {kept(56, -166), turned(56, -7), turned(34, 5), kept(1, -163), turned(1, -13)}},
                        {4, {kept(-56, -166), turned(1, -13), kept(1, -163), turned(-32, 5), turned(-56, -7)}}},
                       position, {25.0f, surfaceAt.y - y + 6.0f}, false, false);
    return points;
}

// Places the cliff's face, its downward extension, the collision shape and the action area; the
// pictures are drawn for ground on the left and mirrored otherwise.
void Catch_city::addCliffToPosition(const engine::Vec2& position, bool groundOnLeft)
{
    const float x = position.x;
    const float y = position.y;
    addCliffActionAreaToPosition(position, groundOnLeft);
    auto cliff = theme::sprite("city_ground_cliff_1.png", {x, y - 5.0f}, {0.0f, 0.8569364f}, groundNode.get());
    auto slice = theme::sprite("city_ground_cliff_slice.png", {x, y - 301.0f}, {0.0f, 1.0f}, groundNode.get());
    // Stretches the slice to thirty times its height so that the face continues far below the
    // cliff picture.
    if (slice)
        slice->setScaleY(30.0f);
    if (!groundOnLeft) {
        theme::mirror(cliff);
        theme::mirror(slice);
    }
    // The shape's origin lies 100 points beyond the edge and 130 below it. Its highest points, at
    // 4.0625 metres or 130 points, therefore come out level with y.
    const engine::Vec2 at{groundOnLeft ? x + 100.0f : x - 100.0f, y - 130.0f};
    theme::addPolygons(*this,
                       {{1, {{-2.5625f, -18.75f}, {-2.5625f, -1.4375f}, {-3.4375f, -1.4375f}, {-3.4375f, -18.75f}}},
                        {1,
                         {{-2.75f, -3.0f}, {-1.15625f, 2.0f}, {-0.90625f, 3.90625f}, {-0.96875f, 4.0625f},
                          {-3.125f, 4.0625f}, {-3.4375f, 3.75f}, {-3.4375f, -3.0f}}}},
                       at, {0.0f, 0.0f}, !groundOnLeft, false);
    // The bushes appear just for ground on the left, resting 10 points below the level's bottom
    // border.
    if (groundOnLeft)
        theme::addToFront(theme::sprite("city_cliff_bushes.png", {x + 150.0f, levelInfo->bottomBorder - 10.0f},
                                        {0.5f, 0.0f}, nullptr),
                          1);
}

// Draws the crane as a column in the background buildings layer rather than among the obstacles.
void Catch_city::addCraneToPositionX(float x)
{
    const float screenWidth = HardwareDetection::scaledWinSizeInverted().width;
    // Converts a level x to the layer's own scale, where one screen width counts as 560 points.
    // With a screen of 1000, x 0 becomes 30 and x 1000 becomes 590. A width of zero keeps x and
    // avoids the division.
    const float layerX = screenWidth > 0.0f ? (x / screenWidth + 0.5f) * 560.0f - 0.25f * screenWidth : x;
    // Fourteen pieces, 102 points apart, reach from -200 up to 1126.
    for (int i = 0; i < 14; ++i)
        theme::sprite("city_crane_piece.png", {layerX, 102.0f * i - 200.0f}, {0.5f, 0.5f}, bgBuildingsLayer.get());
}
