// Roof furniture of the city and its large obstacles, each standing on the roof below its x and tilted with
// the roof's slope (chimneys stay upright and take a slope piece instead).
#include "module/hunt/themes/Catch_city.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/level/LevelItemBush.h"
#include "module/hunt/themes/CustomObstacles.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/QVUtils.h"

#include <cmath>

namespace {

// One picture with its collision shape. The roof is read n points to the right of the element's x,
// and o is the height in points by which picture and shape are lifted above it.
struct CityElement {
    int id;
    const char* frame;
    float n;
    float o;
    std::vector<theme::Polygon> polygons;
};

/// Metres about the picture's centre.
const std::vector<CityElement>& cityElements()
{
    // An id without a row here still passes through addGameElementWithId, but gets the empty
    // picture and no collision shape of its own.
    static const std::vector<CityElement> rows = {
        {2, "city_game_air_went.png", 60.0f, 35.0f,
         {{4, {{1.53125f, -1.5625f}, {1.53125f, 0.125f}, {1.21875f, 0.46875f}, {-1.3125f, 0.46875f}, {-1.65625f, 0.15625f}, {-1.65625f, -1.5625f}}},
          {4, {{1.125f, -0.09375f}, {0.8125f, 0.9375f}, {-0.8125f, 0.9375f}, {-1.125f, -0.09375f}}}}},
        {3, "city_game_air_went_2.png", 48.0f, 42.0f,
         {{4, {{0.96875f, -1.5f}, {0.96875f, 0.1875f}, {0.0f, 1.25f}, {-1.0f, 0.1875f}, {-1.0f, -1.5f}}}}},
        {4, "city_game_plant_1_base.png", 46.0f, 32.0f,
         {{3, {{0.65625f, -1.25f}, {0.65625f, -0.59375f}, {-0.5625f, -0.59375f}, {-0.5625f, -1.25f}}},
          {2, {{0.53125f, -0.84375f}, {0.71875f, 0.375f}, {0.625f, 0.75f}, {-0.53125f, 0.75f}, {-0.59375f, 0.375f}, {-0.34375f, -0.84375f}}}}},
        {5, "city_game_plant_2_base.png", 30.0f, 32.0f,
         {{3, {{0.65625f, -1.25f}, {0.65625f, -0.59375f}, {-0.625f, -0.59375f}, {-0.625f, -1.25f}}},
          {2, {{0.46875f, -0.78125f}, {0.53125f, -0.15625f}, {0.28125f, 0.5f}, {-0.03125f, 0.875f}, {-0.59375f, 0.09375f}, {-0.46875f, -0.78125f}}}}},
        {6, "city_game_wooden_box_1.png", 38.0f, 34.0f,
         {{2, {{-1.03125f, -1.53125f}, {0.96875f, -1.53125f}, {0.96875f, 1.0f}, {-1.0f, 1.0f}}}}},
        {7, "city_game_wooden_box_2.png", 38.0f, 34.0f,
         {{2, {{-0.96875f, -1.53125f}, {0.875f, -1.53125f}, {0.875f, 1.03125f}, {-0.9375f, 1.03125f}}}}},
        {8, "city_game_chimney_1_base.png", 38.0f, 34.0f,
         {{4, {{0.71875f, -3.15625f}, {0.71875f, 0.3125f}, {-0.78125f, 0.3125f}, {-0.78125f, -3.15625f}}},
          {4, {{-0.625f, -1.625f}, {0.5625f, -1.625f}, {0.9375f, 0.4375f}, {0.71875f, 1.0625f}, {-0.8125f, 1.0625f}, {-1.03125f, 0.40625f}}}}},
        {9, "city_game_chimney_2_base.png", 38.0f, 34.0f,
         {{3, {{0.625f, -3.09375f}, {0.78125f, 0.3125f}, {-0.78125f, 0.3125f}, {-0.6875f, -3.09375f}}},
          {4, {{-0.53125f, -1.3125f}, {0.46875f, -1.3125f}, {0.84375f, 0.25f}, {0.875f, 0.90625f}, {0.0f, 1.125f}, {-0.875f, 0.90625f}, {-0.84375f, 0.21875f}}}}},
        {10, "city_game_chimney_3_base.png", 38.0f, 34.0f,
         {{3, {{0.9375f, -3.53125f}, {1.0625f, 0.875f}, {-1.03125f, 0.875f}, {-0.90625f, -3.53125f}}},
          {4, {{0.0f, -1.46875f}, {1.125f, 0.71875f}, {1.125f, 1.375f}, {-1.15625f, 1.375f}, {-1.15625f, 0.71875f}}}}},
        {11, "city_game_chimney_4_base.png", 38.0f, 37.0f,
         {{3, {{0.65625f, -3.53125f}, {0.84375f, 0.875f}, {-0.9375f, 0.875f}, {-0.78125f, -3.53125f}}},
          {3, {{0.0f, -3.0f}, {1.0625f, 0.625f}, {1.0625f, 1.125f}, {0.46875f, 1.375f}, {-0.5625f, 1.375f}, {-1.09375f, 1.125f}, {-1.09375f, 0.625f}}}}},
        {18, "city_game_detail_obstacle_windmill.png", 70.0f, 98.0f,
         {{2, {{1.0625f, 1.28125f}, {1.0f, 2.90625f}, {-0.75f, 2.90625f}, {-0.875f, 1.28125f}}}}},
        {19, "city_game_detail_obstacle_watertank.png", 60.0f, 98.0f,
         {{4, {{1.0625f, 1.375f}, {1.1875f, 3.375f}, {0.8125f, 3.59375f}, {-0.59375f, 3.59375f}, {-1.0f, 3.375f}, {-0.875f, 1.375f}}}}},
    };
    return rows;
}

// Subtracting 7 from these ids gives the chimney number 1 to 4 used in the picture names.
bool isChimney(int id) { return id >= 8 && id <= 11; }

/// The slope piece and the extra height of a chimney on a roof of the slope.
void chimneyPiece(float slope, int& piece, float& extra)
{
    // The direction of the slope is dropped because the caller mirrors the chimney instead. Upper
    // bounds are exclusive: a slope of -13 gives piece 2 with no extra height, while exactly 15
    // gives piece 3.
    const float a = std::fabs(slope);
    extra = 0.0f;
    if (a < 8.0f)
        piece = 0;
    else if (a < 12.0f)
        piece = 1;
    else if (a < 15.0f)
        piece = 2;
    else if (a < 20.0f)
        piece = 3;
    else if (a < 28.0f) {
        // On steeper roofs the chimney is also raised, by 2 points here and by 4 from 28 degrees
        // on.
        piece = 4;
        extra = 2.0f;
    } else {
        piece = 5;
        extra = 4.0f;
    }
}

void spinForever(const std::shared_ptr<engine::Sprite>& sprite, float seconds)
{
    // `seconds` is the time of one full turn; since each turn ends at the angle where it began,
    // the repeat shows no jump.
    if (sprite)
        sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(seconds, 360.0f)));
}

} // namespace

// Turns an element type into a concrete id, then shifts and perhaps mirrors it before handing it
// to addGameElementWithId.
void Catch_city::addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth)
{
    // The base class sees the position as given, before the shift for type 5 and the random
    // variation below.
    CatchLevel::addGameElementWithType(elementType, position, variationWidth);
    engine::Vec2 at = position;
    int id = 0;
    switch (elementType) {
    case 2: id = theme::randomFrom(14, 13); break;
    case 3:
    case 4: id = theme::randomFrom(16, 15); break;
    case 5:
        // Type 5 is moved 200 points to the right first; the random variation is added on top of
        // that.
        at.x += 200.0f;
        id = theme::randomFrom(28, 27);
        break;
    case 6: id = theme::randomFrom(22, 25); break;
    case 7: id = theme::randomFrom(18, 19); break;
    case 8: id = 23; break;
    // The bounds 2 and 11 span rows that exist in cityElements, chimneys included.
    default: id = theme::randomFrom(2, 11); break;
    }
    // Chimneys replace this choice with one taken from the slope, and ids 22 to 25 do not use it.
    const bool flipped = theme::uniform() < 0.5f;
    at.x += theme::variationOffset(variationWidth);
    addGameElementWithId(id, at, flipped);
}

// Builds the element in a fixed order: roof lookup, collision shape, extra parts, picture,
// placement, then the front copy and the areas. The ground under x has to be placed beforehand, as
// the surface lookups answer height 0 where no ground line exists.
void Catch_city::addGameElementWithId(int elementId, const engine::Vec2& position, bool flipped)
{
    const float x = position.x;
    const float y = position.y;
    // These four ids are custom obstacles placed at the position as given, without roof lookup or
    // mirroring. The items array maps 22, 23, 24 and 25 to obstacles 1, 0, 2 and 3.
    if (elementId >= 22 && elementId <= 25) {
        static const int items[] = {1, 0, 2, 3};
        theme::addCustomObstacle(*this, items[elementId - 22], position);
        // Half widths and heights of two horizontal lines centred on x. Id 23 at x 1000 and y 0
        // gives a line from 800 to 1200 at height 390 and one from 750 to 1250 at height 400.
        struct Stretch {
            float near, nearY, far, farY;
        };
        static const Stretch stretches[] = {
            {125.0f, 290.0f, 150.0f, 300.0f}, {200.0f, 390.0f, 250.0f, 400.0f},
            {175.0f, 290.0f, 175.0f, 300.0f}, {180.0f, 390.0f, 180.0f, 400.0f}};
        const Stretch& s = stretches[elementId - 22];
        addAreaForShipToAvoid({x - s.near, y + s.nearY}, {x + s.near, y + s.nearY}, true);
        addAreaForShipToAvoid({x - s.far, y + s.farY}, {x + s.far, y + s.farY}, false);
        // The crane lands up to 200 points to either side of the obstacle.
        if (elementId == 25)
            addCraneToPositionX(x + 200.0f * (2.0f * theme::uniform() - 1.0f));
        return;
    }
    const CityElement* row = theme::rowWithId(cityElements(), elementId);
    const float n = row ? row->n : 0.0f;
    float o = row ? row->o : 0.0f;
    // Two separate nodes: holder goes to the object layer and front to the front graphics, so
    // parts of one element can lie on both sides of what is drawn between them.
    auto holder = theme::holder("city_bg_empty.png", nullptr);
    auto front = theme::holder("city_bg_empty.png", nullptr);
    // Height and slope are taken at x + n, so id 2 at x 1000 reads the roof at 1060.
    const engine::Vec2 surface = surfacePointAtPosition({x + n, y});
    const float slope = surfaceAngleAtPosition({x + n, y});
    bool turns = true;
    if (row && isChimney(elementId)) {
        int piece = 0;
        float extra = 0.0f;
        chimneyPiece(slope, piece, extra);
        // o is a local copy, so the shared table keeps its value. It is raised before both the
        // shape and the picture are placed, which keeps the two together.
        o += extra;
        turns = false;
        // The slope pieces are chosen by steepness alone, so mirroring follows the sign of the
        // slope and overrides the caller's choice.
        flipped = slope > 0.0f;
        theme::sprite(QVUtils::sprintf("city_game_chimney_%d_angle_%d.png", elementId - 7, piece), {0.0f, 0.0f},
                      {0.5f, 0.5f}, holder.get());
        // Subtracting y cancels the one in position, so the shape's origin ends at surface.y + o
        // whatever height the layout gave. With y 0, a roof at 160 and o 34 it is 194.
        theme::addPolygons(*this, row->polygons, position, {n, surface.y - y + o}, flipped, false);
    } else if (row) {
        for (const theme::Polygon& polygon : row->polygons) {
            // The call receives a writable pointer, so it works on a copy and the static table
            // cannot be altered through it. Unlike the chimney branch, this one passes the slope
            // so that the body tilts like the picture.
            std::vector<b2Vec2> verts = polygon.points;
            createGroundShapeWithVerts(verts.data(), static_cast<int>(verts.size()),
                                       static_cast<LevelMaterialTypes>(polygon.material), position,
                                       {n, surface.y - y + o}, flipped, false, slope);
        }
    }
    std::shared_ptr<engine::Sprite> bush;
    switch (elementId) {
    case 2:
        if (auto fan = QVUtils::createSprite("city_game_air_went_propel.png", {1.0f, -8.0f})) {
            if (holder)
                holder->addChild(fan.get(), 1);
            // One turn takes between 1 and 5 seconds, so neighbouring fans do not run in step.
            spinForever(fan, 1.0f + 4.0f * theme::uniform());
        }
        if (auto cover = QVUtils::createSprite("city_game_air_went_front.png"))
            if (holder)
                holder->addChild(cover.get(), 1);
        break;
    case 4:
    case 5:
        // Ids 4 and 5 use bush pictures 1 and 2. The sprite is remembered outside the switch
        // because its swinging is set up after the holder has been placed.
        bush = QVUtils::createSprite(QVUtils::sprintf("city_game_plant_%d_bush.png", elementId - 3), {0.0f, -13.0f},
                                     1.0f, {0.5f, 0.35f});
        if (bush && holder)
            holder->addChild(bush.get(), 1);
        break;
    case 18: {
        theme::sprite("city_game_detail_obstacle_windmill_front.png", {0.0f, 0.0f}, {0.5f, 0.5f}, front.get());
        spinForever(theme::sprite("city_game_detail_obstacle_windmill_propel.png", {5.0f, 66.0f}, {0.5f, 0.5f},
                                  front.get()),
                    4.0f);
        break;
    }
    case 19:
        theme::sprite("city_game_detail_obstacle_watertank_front.png", {0.0f, 0.0f}, {0.5f, 0.5f}, front.get());
        break;
    default: break;
    }
    // Added after the parts above but with order 0, so it lies behind those that were given order
    // 1.
    if (auto picture = QVUtils::createSprite(row ? row->frame : "city_bg_empty.png"))
        if (holder)
            holder->addChild(picture.get(), 0);
    if (holder) {
        if (objectLayer)
            objectLayer->addChild(holder.get());
        // The changed y makes no difference to which ground line is found, as the lookup matches
        // by x; o is added once, in setPosition.
        const engine::Vec2 stand = surfacePointAtPosition({x + n, y + o});
        const float standSlope = surfaceAngleAtPosition(stand);
        holder->setPosition(stand.x, stand.y + o);
        if (flipped)
            holder->setScaleX(-1.0f);
        // Chimneys skip this and stay upright; their slope piece fills the angle to the roof.
        if (turns)
            holder->setRotation(standSlope);
    }
    // The front node is not a child of holder, so it copies position, mirroring and rotation, and
    // this has to come after holder has received its final values.
    if (front && holder) {
        front->setPosition(holder->getPosition());
        front->setScaleX(holder->getScaleX());
        front->setRotation(holder->getRotation());
        theme::addToFront(front, 1);
    }
    if (bush) {
        if (auto swinging = LevelItemBush::createWithFrontBush(bush, nullptr)) {
            swinging->swingFactor = 0.7f;
            // The areas are measured from the position passed in rather than from the roof point,
            // with a size of their own for each plant.
            const engine::Rect area = elementId == 4 ? engine::Rect{x + 11.0f, y - 3.0f, 70.0f, 70.0f}
                                                     : engine::Rect{x, y - 8.0f, 60.0f, 80.0f};
            addBushActionArea(area, swinging, 1.0f);
        }
    }
    if (elementId == 18 || elementId == 19) {
        addAreaForShipToAvoid({x, y + 140.0f}, {x + 150.0f, y + 140.0f}, true);
        addAreaForShipToAvoid({x, y + 150.0f}, {x + 150.0f, y + 150.0f}, false);
    }
}
