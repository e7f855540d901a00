// The swamp and christmas element catalogue: one table of pictures, offsets and ground polygons (metres
// about the element's centre), with the scenery items, ship-avoid stretches and front pictures by id.
#include "module/hunt/themes/ForestLevel.h"

#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/QVUtils.h"

#include <algorithm>

namespace {

// One element of the catalogue. The ids have gaps (9, 10, 18, 19, 24, 25, 28 and 31 have no row),
// and buildElement answers an id without a row with an empty picture.
struct ElementRow {
    int id;
    /// "%s" takes the theme's prefix.
    const char* frame;
    // Offset from the element's position to its centre. It places both the picture and the
    // polygons' origin, so changing it moves the two together, while the front pictures in
    // buildElement carry their own copies of these numbers.
    float ex;
    float ey;
    // Shapes as they stand unflipped. An outline that is not convex is split into several, such as
    // the two roof slopes of 34.
    std::vector<theme::Polygon> polygons;
};

// Built on the first call and kept for the rest of the run, so the row pointer that buildElement
// takes from it stays valid.
const std::vector<ElementRow>& elementRows()
{
    static const std::vector<ElementRow> rows = {
    {2, "%s_game_rock_4.png", 57.0f, 34.0f, {{3, {{1.8125f, -2.0f}, {1.65625f, -0.15625f}, {0.9375f, 1.3125f}, {-0.6875f, 1.25f}, {-1.59375f, -0.09375f}, {-1.78125f, -2.0f}}}}},
    {3, "%s_game_rock_5.png", 57.0f, 34.0f, {{3, {{1.96875f, -1.78125f}, {1.96875f, -1.4375f}, {1.0f, 1.28125f}, {-0.96875f, 1.28125f}, {-1.875f, -1.375f}, {-1.875f, -1.78125f}}}}},
    {4, "%s_game_rock_6.png", 50.0f, 35.0f, {{3, {{1.6875f, -1.65625f}, {1.6875f, -1.3125f}, {0.84375f, 1.25f}, {-0.75f, 1.25f}, {-1.0f, 0.9375f}, {-1.65625f, -1.34375f}, {-1.65625f, -1.65625f}}}}},
    {5, "%s_game_tree_stump_2.png", 46.0f, 42.0f, {{2, {{1.34375f, -2.21875f}, {1.09375f, 0.6875f}, {-1.0f, 0.6875f}, {-1.21875f, -2.21875f}}}}},
    {6, "%s_game_tree_stump_3.png", 46.0f, 34.0f, {{2, {{1.28125f, -1.65625f}, {0.96875f, 1.0625f}, {-1.0f, 1.0625f}, {-1.15625f, -1.65625f}}}}},
    {7, "%s_game_tree_stump_4.png", 46.0f, 34.0f, {{2, {{0.65625f, -1.6875f}, {0.40625f, 1.21875f}, {-1.0f, 1.03125f}, {-1.28125f, -1.6875f}}}}},
    {8, "%s_game_tree_stump_5.png", 54.0f, 35.0f, {{2, {{1.1875f, -1.625f}, {1.125f, 1.125f}, {-1.40625f, 1.09375f}, {-1.4375f, -1.625f}}}}},
    {11, "%s_game_shroom_1.png", 77.0f, 52.0f, {{1, {{0.65625f, -2.6875f}, {2.46875f, -0.75f}, {1.25f, 2.03125f}, {-1.09375f, 2.0f}, {-2.40625f, -0.6875f}, {-0.46875f, -2.6875f}}}}},
    {12, "%s_game_rock_7.png", 68.0f, 37.0f, {{3, {{2.125f, -1.84375f}, {2.125f, -1.46875f}, {1.59375f, 1.0625f}, {-0.25f, 1.3125f}, {-1.53125f, 1.09375f}, {-2.0f, -0.6875f}, {-2.1875f, -1.84375f}}}}},
    {13, "%s_game_rock_8.png", 84.0f, 47.0f, {{3, {{2.75f, -1.875f}, {2.75f, 0.0f}, {2.4375f, 1.03125f}, {1.625f, 1.46875f}, {0.5f, 1.5f}, {-2.1875f, 1.0625f}, {-2.5625f, -0.25f}, {-2.78125f, -1.875f}}}}},
    {14, "%s_game_rock_9.png", 78.0f, 30.0f, {{3, {{2.5f, -1.59375f}, {1.53125f, 1.0f}, {-1.59375f, 1.0f}, {-2.46875f, -1.59375f}}}}},
    {15, "%s_game_tree_stump_6.png", 62.0f, 40.0f, {{2, {{1.84375f, -1.96875f}, {1.78125f, 0.8125f}, {-1.5f, 0.8125f}, {-1.53125f, -1.96875f}}}}},
    {16, "%s_game_pottery_pile_1.png", 76.0f, 46.0f, {{3, {{2.25f, -2.21875f}, {1.28125f, 0.1875f}, {-1.75f, 0.3125f}, {-2.5625f, -2.21875f}}}, {3, {{1.28125f, -0.4375f}, {1.28125f, 0.1875f}, {0.125f, 1.4375f}, {-0.90625f, 0.8125f}, {-0.90625f, -0.4375f}}}}},
    {17, "%s_game_grill.png", 84.0f, 52.0f, {{3, {{2.03125f, -2.28125f}, {2.03125f, -0.09375f}, {-2.25f, -0.1875f}, {-2.25f, -2.28125f}}}, {4, {{1.46875f, -0.34375f}, {1.3125f, 0.71875f}, {-1.625f, 0.625f}, {-1.8125f, -0.34375f}}}, {4, {{1.84375f, -0.4375f}, {1.78125f, 1.3125f}, {1.5f, 1.3125f}, {1.125f, 0.53125f}, {1.125f, -0.4375f}}}}},
    {20, "%s_game_log_1.png", 146.0f, 56.0f, {{2, {{4.1875f, -2.5625f}, {4.28125f, 0.21875f}, {4.125f, 0.78125f}, {2.75f, 0.9375f}, {2.1875f, 0.625f}, {2.1875f, -2.5625f}}}, {2, {{2.65625f, 0.6875f}, {0.25f, 0.9375f}, {-4.15625f, 0.78125f}, {-4.46875f, -0.28125f}, {-4.46875f, -2.5625f}, {2.65625f, -2.5625f}}}}},
    {21, "%s_game_rock_3.png", 163.0f, 59.0f, {{3, {{4.4375f, -2.71875f}, {4.6875f, 0.34375f}, {4.15625f, 0.65625f}, {0.375f, 0.78125f}, {-0.5f, 0.34375f}, {-0.5f, -2.71875f}}}, {3, {{-0.1875f, -2.71875f}, {-0.1875f, 0.15625f}, {-0.6875f, 0.6875f}, {-4.03125f, 0.53125f}, {-4.59375f, -0.15625f}, {-5.09375f, -2.71875f}}}, {3, {{5.5625f, -2.71875f}, {4.46875f, -0.6875f}, {4.4375f, -2.71875f}}}}},
    {22, "%s_game_tree_stump_huge_1.png", 142.0f, 73.0f, {{2, {{4.4375f, -2.84375f}, {2.84375f, 1.375f}, {-2.4375f, 1.375f}, {-4.25f, -2.8125f}}}}},
    {23, "%s_game_trunk_and_rocks.png", 130.0f, 48.0f, {{3, {{4.125f, -2.15625f}, {3.0f, -0.1875f}, {2.71875f, -0.0625f}, {-2.84375f, -0.875f}, {-3.3125f, -1.0f}, {-4.34375f, -2.15625f}}}, {2, {{2.28125f, 0.875f}, {1.96875f, 0.96875f}, {-0.15625f, 0.375f}, {-2.59375f, -0.40625f}, {-3.59375f, -2.15625f}, {3.75f, -2.15625f}}}}},
    {26, "%s_game_hill_1.png", 240.0f, 26.0f, {{1, {{8.5f, -2.5625f}, {3.6875f, 0.59375f}, {2.6875f, 1.15625f}, {1.25f, 1.46875f}, {-0.96875f, 1.46875f}, {-2.375f, 1.15625f}, {-4.125f, 0.3125f}, {-8.46875f, -2.53125f}}}}},
    {27, "%s_game_hill_2.png", 230.0f, 52.0f, {{1, {{9.25f, -3.34375f}, {2.25f, 1.625f}, {-0.875f, 2.125f}, {-2.5f, 1.90625f}, {-3.90625f, 1.03125f}, {-5.3125f, -0.9375f}, {-5.3125f, -3.34375f}}}, {1, {{-5.3125f, -0.9375f}, {-9.0f, -3.34375f}, {-5.3125f, -3.34375f}}}}},
    {29, "%s_game_hill_house.png", 230.0f, 106.0f, {{1, {{2.4375f, -0.53125f}, {-0.375f, 2.5625f}, {-0.75f, 2.65625f}, {-1.03125f, 2.53125f}, {-3.25f, -0.53125f}}}, {2, {{8.15625f, -3.96875f}, {5.0625f, -0.75f}, {5.0625f, -3.96875f}}}, {1, {{5.0625f, -0.75f}, {0.625f, 0.46875f}, {-2.0625f, 0.65625f}, {-3.875f, -0.375f}, {-5.6875f, -2.65625f}, {-5.6875f, -3.9375f}, {5.0625f, -3.96875f}}}, {1, {{-5.6875f, -2.65625f}, {-7.59375f, -3.9375f}, {-5.6875f, -3.9375f}}}}},
    {30, "%s_game_trailer_house.png", 180.0f, 96.0f, {{1, {{5.09375f, -3.8125f}, {3.6875f, -1.25f}, {-3.5f, -1.0625f}, {-4.9375f, -3.8125f}}}, {4, {{3.8125f, -2.0625f}, {3.8125f, -1.0625f}, {2.8125f, 1.75f}, {0.375f, 2.09375f}, {-2.25f, 1.96875f}, {-3.53125f, -0.75f}, {-3.53125f, -2.0625f}}}}},
    {32, "%s_game_house_1.png", 120.0f, 136.0f, {{2, {{-3.96875f, -0.5625f}, {-3.96875f, -1.125f}, {4.03125f, -1.0f}, {4.03125f, -0.375f}}}}},
    {33, "%s_game_house.png", 120.0f, 170.0f, {{2, {{-3.6875f, -2.15625f}, {-3.6875f, -2.78125f}, {4.125f, -1.90625f}, {4.125f, -1.28125f}}}}},
    {34, "%s_game_house_2.png", 198.0f, 139.0f, {{3, {{6.25f, -0.625f}, {0.0f, 4.125f}, {0.0f, 2.71875f}, {6.09375f, -0.84375f}}}, {3, {{0.0f, 4.125f}, {-6.21875f, -0.84375f}, {-6.09375f, -1.0625f}, {0.0f, 2.71875f}}}, {3, {{3.6875f, 0.90625f}, {4.15625f, 2.75f}, {4.15625f, 4.25f}, {3.40625f, 4.5625f}, {3.25f, 1.09375f}}}}},
    {35, "%s_game_house_3.png", 190.0f, 166.0f, {{2, {{4.3125f, 4.71875f}, {3.5625f, 5.40625f}, {-3.8125f, 5.53125f}, {-4.625f, 4.8125f}}}, {2, {{-4.625f, 4.8125f}, {-5.25f, 4.0f}, {-4.4375f, 4.0625f}, {-3.3125f, 5.0625f}}}, {2, {{5.15625f, 3.875f}, {4.15625f, 4.875f}, {3.0625f, 4.90625f}, {4.09375f, 4.0f}}}, {2, {{4.75f, -1.28125f}, {4.34375f, -0.375f}, {3.0625f, 0.65625f}, {2.8125f, 0.53125f}, {1.9375f, -0.4375f}, {1.59375f, -1.28125f}}}, {2, {{-2.96875f, 0.53125f}, {-3.28125f, 0.5f}, {-4.21875f, -0.375f}, {-4.65625f, -1.28125f}, {-2.8125f, -1.28125f}}}, {2, {{2.28125f, -0.8125f}, {-3.28125f, -0.8125f}, {-3.3125f, -1.28125f}, {2.28125f, -1.28125f}}}}},
    {36, "%s_game_pottery_1.png", 32.0f, 30.0f, {{3, {{0.6875f, -1.375f}, {1.03125f, 0.71875f}, {0.71875f, 0.53125f}, {0.375f, -1.375f}}}, {3, {{-0.65625f, 0.53125f}, {-1.0f, 0.71875f}, {-0.59375f, -1.375f}, {-0.28125f, -1.375f}}}, {3, {{0.59375f, -0.9375f}, {-0.53125f, -0.9375f}, {-0.53125f, -1.25f}, {0.59375f, -1.25f}}}}},
    };
    return rows;
}


/// A house's two rising stretches and its roof line.
struct HouseStretches {
    // Start of the first stretch. This, roofFrom and roofTo are absolute x values, whereas rise1,
    // rise2 and roofY are heights above the element's y.
    float a;
    // Height of the two outer ends.
    float rise1;
    // Height of the peak where the two stretches meet.
    float rise2;
    // Horizontal length of one stretch; the pair spans twice this.
    float run;
    float roofFrom;
    float roofTo;
    float roofY;
};

} // namespace

// Turns a layout's element type into a concrete id by chance and hands it to addGameElementWithId.
// The bounds of each range are chosen around the gaps in the table, so a new range must also stay
// on ids that have rows. The houses 32 to 35 do not come from here; a layout asks for them by id.
void ForestLevel::addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth)
{
    CatchLevel::addGameElementWithType(elementType, position, variationWidth);
    int id;
    switch (elementType) {
    case 2: id = theme::randomFrom(11, 17); break;
    case 3: id = theme::randomFrom(20, 23); break;
    case 4:
        // A plain hill is drawn first, and a second draw below 0.3 replaces it with one of the
        // built-up hills 29 and 30.
        id = theme::randomFrom(26, 27);
        if (theme::uniform() < 0.3f)
            id = theme::randomFrom(29, 30);
        break;
    default: id = theme::randomFrom(2, 8); break;
    }
    const bool flipped = theme::uniform() < 0.5f;
    // The variation shifts x alone; y stays as given so that the element keeps its height on the
    // ground.
    const float offset = theme::variationOffset(variationWidth);
    addGameElementWithId(id, {position.x + offset, position.y}, flipped);
}

// Settles the choices that are left to chance before anything is built: the random house 31
// becomes a real id or no house at all, and some houses choose their own direction.
void ForestLevel::addGameElementWithId(int elementId, const engine::Vec2& position, bool flipped)
{
    // 31 stands for "perhaps a house" and has no row of its own, so it must be resolved before
    // buildElement. Both numbers are drawn up front, so either outcome uses up the same two draws.
    // With u1 = 0.5 and u2 = 0.7 the result is house 34; with u2 = 0.4 there is no house, whatever
    // u1 is.
    if (elementId == 31) {
        const float u1 = theme::uniform();
        const float u2 = theme::uniform();
        if (u2 < 0.5f) {
            // Nothing is built in this case: no polygons, no picture and no ship stretches. Only
            // the spawn points where the house would have stood are changed.
            houseRemovedFromPosition(position);
            return;
        }
        elementId = u1 < 0.33f ? 32 : u1 < 0.66f ? 34 : 35;
    }
    // These three ignore the caller's direction, even when asked for directly by id. House 33
    // keeps the one it was given.
    if (elementId == 32 || elementId == 34 || elementId == 35)
        flipped = theme::uniform() < 0.5f;
    buildElement(elementId, position, flipped);
}

// Builds the element in a fixed order: ground polygons, then the extras of its id (branch,
// stretches for the ship, front pictures), then the main picture. The position is the corner from
// which the row's offset leads to the centre, and flipping mirrors about that centre, so a flipped
// element covers the same ground.
void ForestLevel::buildElement(int elementId, const engine::Vec2& position, bool flipped)
{
    const ElementRow* row = theme::rowWithId(elementRows(), elementId);
    if (!row) {
        theme::sprite(frame("%s_bg_empty.png"), position, {0.5f, 0.5f}, objectLayer.get());
        return;
    }
    const ForestLook& theme_ = look();
    const float x = position.x;
    const float y = position.y;
    // Sign for distances measured from the centre. The branch of stump 7 hangs at x + 46 + 12 = x
    // + 58 unflipped and at x + 46 - 12 = x + 34 flipped.
    const float f = flipped ? -1.0f : 1.0f;
    theme::addPolygons(*this, row->polygons, position, {row->ex, row->ey}, flipped, false);

    std::shared_ptr<SceneryItem> item;
    // Creates the branch but does not add it to the layer, because its place before or after the
    // picture is decided at the end. There is one slot, so a second call for the same element
    // would replace the first branch.
    auto hang = [&](int sceneryId, float pivotX, float pivotY, float distance) {
        item = SceneryItem::createSceneryItemToWorld(world, groundBody, {pivotX, pivotY}, sceneryId, distance, flipped);
    };
    // Two stretches that rise to a peak and fall again. Hill 26 at (1000, 0) gives (900, 0) to
    // (1225, 150) to (1550, 0). The flipped flag plays no part here.
    auto tent = [&](float a, float base, float peak, float run) {
        addAreaForShipToAvoid({a, y + base}, {a + run, y + peak}, false);
        addAreaForShipToAvoid({a + run, y + peak}, {a + 2.0f * run, y + base}, false);
    };
    // A tent plus a level roof line, the one stretch here passed with true. House 32 at (1000, 0)
    // gives a peak at (1140, 400), outer ends at height 150, and a roof at height 400 from x 940
    // to 1320.
    auto house = [&](const HouseStretches& h) {
        tent(h.a, h.rise1, h.rise2, h.run);
        addAreaForShipToAvoid({h.roofFrom, y + h.roofY}, {h.roofTo, y + h.roofY}, true);
    };
    // Made without a parent, because addToFront takes the picture over instead of objectLayer.
    auto front = [&](const char* pattern, float fx, float fy, bool mirrored) {
        auto picture = theme::sprite(frame(pattern), {fx, fy}, {0.5f, 0.5f}, nullptr);
        if (mirrored)
            theme::mirror(picture);
        theme::addToFront(picture, 1);
    };
    // Ids not listed here have just their polygons and picture.
    switch (elementId) {
    case 7: hang(theme_.stumpBranch, x + 46.0f + 12.0f * f, y + 30.0f, 4.0f); break;
    case 23: hang(theme_.trunkBranch, x + 130.0f + 11.0f * f, y + 60.0f, 11.0f); break;
    case 26: tent(x - 100.0f, 0.0f, 150.0f, 325.0f); break;
    case 27:
        hang(theme_.hillBranch, x + 230.0f + 46.0f * f, y + 106.0f, 0.0f);
        tent(x - 100.0f, 0.0f, 150.0f, 325.0f);
        break;
    case 29: tent(x - 50.0f, 50.0f, 250.0f, 300.0f); break;
    case 30:
        hang(theme_.trailerAntenna, x + 180.0f + 18.0f * f, y + 160.0f, 0.0f);
        tent(x - 50.0f, 50.0f, 250.0f, 300.0f);
        break;
    case 32:
        // The front picture is centred on the same point as the main one, so 120 and 136 must
        // follow the row's offset if that changes. The same holds for 34, 35 and 36, while 33 has
        // an offset of its own.
        front("%s_game_house_1_front.png", x + 120.0f, y + 136.0f, flipped);
        house({x - 60.0f, 150.0f, 400.0f, 200.0f, x - 60.0f, x + 320.0f, 400.0f});
        break;
    case 33:
        front("%s_game_house_front.png", x + 129.0f, y + 29.0f, false);
        house({x - 40.0f, 150.0f, 400.0f, 180.0f, x - 40.0f, x + 320.0f, 400.0f});
        break;
    case 34:
        front("%s_game_house_2_front_1.png", x + 198.0f, y + 139.0f, flipped);
        front("%s_game_house_2_front_2.png", x + 198.0f, y + 139.0f, flipped);
        house({x - 80.0f, 100.0f, 300.0f, 275.0f, x - 60.0f, x + 540.0f, 300.0f});
        break;
    case 35:
        front("%s_game_house_3_front.png", x + 190.0f, y + 166.0f, flipped);
        house({x - 80.0f, 200.0f, 300.0f, 275.0f, x - 60.0f, x + 540.0f, 300.0f});
        break;
    case 36: front("%s_game_pottery_1_front.png", x + 32.0f, y + 30.0f, flipped); break;
    default: break;
    }
    // The trunk's branch goes in before the picture and the branches of the other ids after it,
    // since the order of adding decides which lies on top. The two conditions exclude each other,
    // so a branch is added once.
    if (item && elementId == 23 && objectLayer)
        objectLayer->addChild(item.get());
    auto picture = QVUtils::createSprite(frame(row->frame), {x + row->ex, y + row->ey});
    if (picture) {
        if (flipped)
            picture->setScaleX(-1.0f);
        if (objectLayer)
            objectLayer->addChild(picture.get());
    }
    if (item && elementId != 23 && objectLayer)
        objectLayer->addChild(item.get());
}

// Marks the spawn points on the ground of a house that was not built. It sees just the points that
// exist at the time of the call, so a point added later keeps its own setting.
void ForestLevel::houseRemovedFromPosition(const engine::Vec2& position)
{
    for (const auto& point : spawnPoints) {
        if (!point)
            continue;
        const float x = point->getPositionX();
        // Both ends are exclusive: for a house position of 1000 the points with 900 < x < 1450 are
        // marked. The flag is set here and not cleared for points outside.
        if (x > position.x - 100.0f && x < position.x + 450.0f)
            point->isDeepHole = true;
    }
}
