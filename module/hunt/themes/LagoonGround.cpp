// The lagoon's sea bottom and shore: flat runs (with palms on dry land), the twenty shaped ground blocks (block
// 19 is the water border), and the element catalogue: sunken cars and boats, corals, rocks, the geyser, the
// submarine, floating boats, stilt houses and the dock pieces and stairs.
#include "module/hunt/themes/Catch_lagoon.h"

#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/themes/CustomObstacles.h"
#include "module/hunt/themes/SlopeGround.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/DataNode.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds the lagoon's terrain and objects from two static tables that pair collision outlines in
// metres with pictures placed in points, 32 points to the metre. An id is looked up in its table,
// its outlines become ground shapes at the position with the row's offset, and pictures go into
// the shared background, ground and object layers. An element type only draws a random id, side
// and shift, then hands over to the build by id, which does the placing. Flat runs and elements
// read waterLevel when they are called, so it must be set before them.
const engine::Color3B kUnderwaterTint{205, 220, 255};

// A slope that climbs, unflipped, from y at its left edge to y + height at its right edge. Width,
// height and offset are in points, the fixtures in metres about the offset point. In block 0 the
// vertex (1.5625, 1.5625) is 50 points right of and above (50, 50), which is the corner (100,
// 100).
struct LagoonBlock {
    int id;
    const char* frame;
    float width;
    float height;
    // Fraction of the picture that lies below the block's y. The rows follow 100 / (height + 200):
    // a third for height 100, 0.25 for 200 and 0.2 for 300.
    float anchorY;
    engine::Vec2 offset;
    // Box2D polygons must be convex and by default hold at most 8 vertices, so a curved slope is
    // put together from two or three overlapping outlines. Vertices run counter-clockwise.
    // Outlines reach a little past the block's sides, in block 0 by 5 points (1.71875 * 32 = 55
    // against a half width of 50), so neighbouring blocks overlap without a gap.
    std::vector<std::vector<b2Vec2>> fixtures;
};

const std::vector<LagoonBlock>& lagoonBlocks()
{
    // Shared by blocks 1 and 19, which have the same shape and differ in their picture and in the
    // extras that addGroundBlockWithId gives to 19.
    static const std::vector<std::vector<b2Vec2>> block1 = {
        {{3.125f, 1.5625f}, {1.8125f, 1.375f}, {-2.3125f, -1.6875f}, {-2.3125f, -2.875f}, {3.25f, -2.875f}, {3.25f, 1.5f}},
        {{-1.1875f, -1.125f}, {-3.125f, -1.5625f}, {-3.28125f, -1.625f}, {-3.28125f, -2.875f}, {-1.1875f, -2.875f}}};
    const float third = 1.0f / 3.0f;
    // Built on the first call and kept for the whole run, so a pointer to a row stays valid.
    static const std::vector<LagoonBlock> rows = {
        {0, "lagoon_ground_1x1_1.png", 100, 100, third, {50, 50},
         {{{1.5625f, 1.5625f}, {0.9375f, 1.40625f}, {-1.125f, -1.59375f}, {-1.125f, -2.78125f}, {1.71875f, -2.78125f}, {1.71875f, 1.5f}},
          {{-0.46875f, -2.78125f}, {-0.46875f, -1.0625f}, {-1.5625f, -1.5625f}, {-1.71875f, -1.6875f}, {-1.71875f, -2.78125f}}}},
        {1, "lagoon_ground_2x1_1.png", 200, 100, third, {100, 50}, block1},
        {2, "lagoon_ground_2x1_2.png", 200, 100, third, {100, 50},
         {{{3.125f, 1.5625f}, {0.9375f, 1.40625f}, {-0.40625f, 0.75f}, {-3.09375f, -1.78125f}, {-3.09375f, -2.5625f}, {3.28125f, -2.5625f}, {3.28125f, 1.5f}},
          {{-2.34375f, -1.53125f}, {-3.125f, -1.5625f}, {-3.28125f, -1.625f}, {-3.28125f, -2.5625f}, {-2.34375f, -2.5625f}}}},
        {3, "lagoon_ground_2x2_1.png", 200, 200, 0.25f, {100, 100},
         {{{3.28125f, 3.0625f}, {3.125f, 3.125f}, {1.46875f, 2.21875f}, {-2.5f, -3.21875f}, {-2.5f, -4.375f}, {3.28125f, -4.375f}},
          {{-1.65625f, -2.4375f}, {-3.125f, -3.125f}, {-3.28125f, -3.25f}, {-3.28125f, -4.375f}, {-1.65625f, -4.375f}}}},
        {4, "lagoon_ground_3x1_3.png", 300, 100, third, {150, 50},
         {{{-1.90625f, -0.625f}, {-4.6875f, -1.5625f}, {-4.84375f, -1.625f}, {-4.84375f, -2.4375f}, {-1.4375f, -2.4375f}},
          {{4.84375f, -2.4375f}, {4.84375f, 1.5f}, {4.6875f, 1.5625f}, {3.6875f, 1.53125f}, {0.59375f, 0.09375f}, {0.59375f, -2.4375f}},
          {{2.6875f, -2.4375f}, {2.6875f, 0.34375f}, {-0.40625f, 0.71875f}, {-1.59375f, 0.34375f}, {-3.75f, -1.4375f}, {-3.75f, -2.4375f}}}},
        {5, "lagoon_ground_3x1_4.png", 300, 100, third, {150, 50},
         {{{4.84375f, -2.4375f}, {4.84375f, 1.5f}, {4.6875f, 1.5625f}, {2.875f, 1.5f}, {0.875f, 0.84375f}, {-4.28125f, -1.8125f}, {-4.28125f, -2.4375f}},
          {{-1.4375f, -1.0f}, {-4.6875f, -1.5625f}, {-4.84375f, -1.625f}, {-4.84375f, -2.4375f}, {-1.4375f, -2.4375f}}}},
        {6, "lagoon_ground_3x1_5.png", 300, 100, third, {150, 50},
         {{{4.84375f, 1.4375f}, {4.6875f, 1.5625f}, {1.4375f, 2.96875f}, {-0.375f, 3.1875f}, {-1.78125f, 2.4375f}, {-4.125f, -1.40625f}, {-4.125f, -2.8125f}, {4.84375f, -2.8125f}},
          {{-2.84375f, -0.4375f}, {-4.6875f, -1.5625f}, {-4.84375f, -1.6875f}, {-4.84375f, -2.8125f}, {-2.84375f, -2.8125f}}}},
        {7, "lagoon_ground_3x2_1.png", 300, 200, 0.25f, {150, 100},
         {{{4.84375f, 3.0625f}, {4.6875f, 3.125f}, {3.4375f, 2.875f}, {1.71875f, 1.71875f}, {-4.15625f, -3.40625f}, {-4.15625f, -4.1875f}, {4.84375f, -4.1875f}},
          {{-0.375f, -1.40625f}, {-4.6875f, -3.125f}, {-4.84375f, -3.25f}, {-4.84375f, -4.1875f}, {-0.375f, -4.1875f}}}},
        {8, "lagoon_ground_3x2_2.png", 300, 200, 0.25f, {150, 100},
         {{{4.84375f, 3.0625f}, {4.6875f, 3.125f}, {3.125f, 2.9375f}, {1.71875f, 2.15625f}, {-2.90625f, -3.28125f}, {-2.90625f, -4.1875f}, {4.84375f, -4.1875f}},
          {{-0.375f, -2.03125f}, {-4.6875f, -3.125f}, {-4.84375f, -3.1875f}, {-4.84375f, -4.1875f}, {-0.375f, -4.1875f}}}},
        {9, "lagoon_ground_4x1_1.png", 400, 100, third, {200, 50},
         {{{6.40625f, 1.5f}, {6.25f, 1.5625f}, {3.40625f, 1.25f}, {-4.75f, -1.65625f}, {-4.75f, -2.8125f}, {6.40625f, -2.8125f}},
          {{-1.84375f, -1.03125f}, {-6.25f, -1.5625f}, {-6.40625f, -1.625f}, {-6.40625f, -2.8125f}, {-1.84375f, -2.8125f}}}},
        {10, "lagoon_ground_4x1_2.png", 400, 100, third, {200, 50},
         {{{6.40625f, 1.4375f}, {6.25f, 1.5625f}, {1.375f, 3.78125f}, {-0.125f, 3.6875f}, {-1.28125f, 3.09375f}, {-5.3125f, -1.65625f}, {-5.3125f, -2.8125f}, {6.40625f, -2.8125f}},
          {{-3.84375f, -0.96875f}, {-6.25f, -1.5625f}, {-6.40625f, -1.625f}, {-6.40625f, -2.8125f}, {-3.84375f, -2.8125f}}}},
        {11, "lagoon_ground_4x2_1.png", 400, 200, 0.25f, {200, 100},
         {{{6.40625f, 3.0625f}, {6.25f, 3.125f}, {4.25f, 2.875f}, {2.59375f, 2.0f}, {-4.5625f, -3.28125f}, {-4.5625f, -4.6875f}, {6.40625f, -4.6875f}},
          {{-2.5f, -2.46875f}, {-6.25f, -3.125f}, {-6.40625f, -3.1875f}, {-6.40625f, -4.6875f}, {-2.5f, -4.6875f}}}},
        {12, "lagoon_ground_4x2_2.png", 400, 200, 0.25f, {200, 100},
         {{{6.40625f, 3.0625f}, {6.25f, 3.125f}, {4.28125f, 2.96875f}, {2.3125f, 2.09375f}, {-3.59375f, -3.0f}, {-3.59375f, -4.6875f}, {6.40625f, -4.6875f}},
          {{-1.21875f, -2.21875f}, {-6.25f, -3.125f}, {-6.40625f, -3.1875f}, {-6.40625f, -4.6875f}, {-1.21875f, -4.6875f}}}},
        {13, "lagoon_ground_4x2_3.png", 400, 200, 0.25f, {200, 100},
         {{{6.40625f, 3.0625f}, {6.25f, 3.125f}, {1.34375f, 4.15625f}, {-0.71875f, 3.875f}, {-2.34375f, 2.25f}, {-4.90625f, -4.6875f}, {6.40625f, -4.6875f}},
          {{-2.8125f, -2.0f}, {-6.25f, -3.125f}, {-6.40625f, -3.1875f}, {-6.40625f, -4.6875f}, {-2.8125f, -4.6875f}}}},
        {14, "lagoon_ground_4x2_4.png", 400, 200, 0.25f, {200, 100},
         {{{6.40625f, 3.0625f}, {6.25f, 3.125f}, {4.625f, 3.125f}, {3.0f, 2.375f}, {-0.0625f, 0.1875f}, {-0.0625f, -4.6875f}, {6.40625f, -4.6875f}},
          {{-2.8125f, -2.0f}, {-6.25f, -3.125f}, {-6.40625f, -3.1875f}, {-6.40625f, -4.6875f}, {-2.8125f, -4.6875f}},
          {{1.75f, 0.8125f}, {-1.90625f, 1.25f}, {-2.6875f, 0.90625f}, {-5.03125f, -3.21875f}, {-5.03125f, -4.6875f}, {1.75f, -4.6875f}}}},
        {15, "lagoon_ground_1x2_1.png", 100, 200, 0.25f, {50, 110},
         {{{-0.46875f, -4.78125f}, {-0.46875f, -3.0625f}, {-1.5625f, -3.46875f}, {-1.71875f, -3.53125f}, {-1.71875f, -4.78125f}},
          {{1.71875f, 2.75f}, {1.5625f, 2.8125f}, {0.75f, 2.28125f}, {0.03125f, -0.125f}, {-1.0625f, -4.78125f}, {1.71875f, -4.78125f}},
          {{-0.28125f, -2.28125f}, {-1.375f, -3.65625f}, {-0.125f, -3.96875f}}}},
        {16, "lagoon_ground_1x3_1.png", 100, 300, 0.2f, {50, 160},
         {{{1.71875f, 4.3125f}, {1.5625f, 4.375f}, {0.75f, 3.625f}, {0.125f, 0.34375f}, {-1.0625f, -6.34375f}, {1.71875f, -6.34375f}},
          {{-0.375f, -3.84375f}, {-1.46875f, -5.21875f}, {-0.21875f, -5.53125f}},
          {{-0.46875f, -6.34375f}, {-0.46875f, -4.625f}, {-1.5625f, -5.03125f}, {-1.71875f, -5.09375f}, {-1.71875f, -6.34375f}}}},
        {17, "lagoon_ground_2x3_1.png", 200, 300, 0.2f, {100, 160},
         {{{3.28125f, 4.34375f}, {3.125f, 4.40625f}, {1.84375f, 3.6875f}, {0.125f, 0.46875f}, {-2.5f, -6.34375f}, {3.28125f, -6.34375f}},
          {{-2.03125f, -6.34375f}, {-2.03125f, -4.625f}, {-3.125f, -5.03125f}, {-3.28125f, -5.09375f}, {-3.28125f, -6.34375f}},
          {{-0.6875f, -2.9375f}, {-2.875f, -5.1875f}, {-0.6875f, -5.1875f}}}},
        {18, "lagoon_ground_3x3_1.png", 300, 300, 0.2f, {150, 160},
         {{{4.84375f, 4.34375f}, {4.6875f, 4.40625f}, {3.0625f, 3.59375f}, {1.15625f, 1.6875f}, {-4.0625f, -6.34375f}, {4.84375f, -6.34375f}},
          {{-3.59375f, -6.34375f}, {-3.59375f, -4.625f}, {-4.6875f, -5.03125f}, {-4.84375f, -5.09375f}, {-4.84375f, -6.34375f}},
          {{-0.21875f, -1.46875f}, {-4.4375f, -5.1875f}, {-0.21875f, -5.1875f}}}},
        {19, "lagoon_ground_2x1_landing.png", 200, 100, third, {100, 50}, block1},
    };
    return rows;
}

/// One fixture of an element whose outline is authored: `count` vertices, material, and the part of the
/// picture it covers as fractions of the picture box (x0, y0, x1, y1 from its lower left).
struct AuthoredFixture {
    // Includes the two lower corners, so 5 means three points on the arch. Keep it at 8 or less
    // for Box2D's default limit.
    int count;
    int material;
    // Resolved by outlinesOf. The bin, id 3, has offset (52, 44) and so a picture box of 104 by
    // 88; its fractions 0.1 to 0.9 and 0 to 1 become x -1.3 to 1.3 and y -1.375 to 1.375 metres.
    float x0, y0, x1, y1;
};

struct LagoonElement {
    int id;
    const char* frame;
    // Points from the element's position to the middle of its outlines. In authored rows it is
    // also half the picture's size, so changing it there resizes the outline as well as moving it.
    // In given rows it only moves it.
    engine::Vec2 offset;
    /// Given outlines in metres about the picture's centre; empty when authored.
    std::vector<theme::Polygon> given;
    // Read only when `given` is empty; each row fills just one of the two.
    std::vector<AuthoredFixture> authored;
};

const std::vector<LagoonElement>& lagoonElements()
{
    // Ids 29 to 31 have no row because the boats are built separately, and 39 to 41 share the rows
    // of 34 to 36 through houseBase. Any other id without a row gets neither outline nor picture.
    static const std::vector<LagoonElement> rows = {
        {2, "lagoon_obstacle_chair.png", {72, 57},
         {{2, {{1.5f, -2.5f}, {1.5f, -1.34375f}, {0.78125f, -0.90625f}, {-1.875f, -1.1875f}, {-1.875f, -2.5f}}},
          {2, {{2.15625f, -0.09375f}, {1.625f, 0.1875f}, {1.3125f, 0.0625f}, {0.21875f, -1.875f}, {1.34375f, -1.875f}}}},
         {}},
        {3, "lagoon_obstacle_trashcan.png", {52, 44}, {}, {{5, 4, 0.1f, 0.0f, 0.9f, 1.0f}}},
        {4, "lagoon_obstacle_umbrella.png", {86, 43}, {}, {{8, 2, 0.0f, 0.55f, 1.0f, 1.0f}, {4, 2, 0.45f, 0.0f, 0.55f, 0.55f}}},
        {7, "lagoon_obstacle_car.png", {85, 45}, {}, {{6, 1, 0.0f, 0.0f, 1.0f, 0.35f}, {7, 4, 0.05f, 0.35f, 0.95f, 1.0f}}},
        {8, "lagoon_obstacle_coral_2.png", {72, 41}, {},
         {{7, 1, 0.0f, 0.0f, 1.0f, 0.4f}, {7, 3, 0.05f, 0.4f, 0.55f, 1.0f}, {4, 3, 0.55f, 0.4f, 0.95f, 0.9f}}},
        {9, "lagoon_obstacle_coral_3.png", {66, 35}, {}, {{7, 3, 0.05f, 0.0f, 0.95f, 1.0f}}},
        {10, "lagoon_obstacle_coral_4.png", {69, 87}, {}, {{7, 3, 0.1f, 0.0f, 0.9f, 1.0f}}},
        {11, "lagoon_obstacle_coral_5.png", {72, 35}, {}, {{7, 3, 0.05f, 0.0f, 0.95f, 1.0f}}},
        {12, "lagoon_obstacle_rock_2.png", {88, 44}, {}, {{7, 3, 0.0f, 0.0f, 0.65f, 1.0f}, {6, 1, 0.6f, 0.0f, 1.0f, 0.7f}}},
        {13, "lagoon_obstacle_stump.png", {58, 33}, {}, {{5, 1, 0.0f, 0.0f, 1.0f, 0.3f}, {5, 2, 0.15f, 0.3f, 0.85f, 1.0f}}},
        {16, "lagoon_obstacle_boat.png", {110, 72}, {},
         {{6, 1, 0.0f, 0.0f, 1.0f, 0.3f}, {6, 4, 0.0f, 0.3f, 0.6f, 0.8f}, {5, 4, 0.6f, 0.3f, 1.0f, 1.0f}}},
        {17, "lagoon_obstacle_clam.png", {90, 45}, {}, {{6, 1, 0.0f, 0.0f, 1.0f, 0.35f}, {7, 4, 0.05f, 0.35f, 0.95f, 1.0f}}},
        {18, "lagoon_obstacle_coral_1.png", {106, 45}, {},
         {{7, 1, 0.0f, 0.0f, 1.0f, 0.4f}, {7, 4, 0.05f, 0.4f, 0.6f, 1.0f}, {4, 4, 0.6f, 0.4f, 0.95f, 0.85f}}},
        {19, "lagoon_obstacle_rock_3.png", {120, 44}, {},
         {{7, 3, 0.0f, 0.0f, 0.6f, 1.0f}, {5, 3, 0.55f, 0.0f, 0.95f, 0.8f}, {4, 1, 0.9f, 0.0f, 1.0f, 0.4f}}},
        {22, "lagoon_obstacle_geiser.png", {182, 70},
         {{1, {{5.34375f, -2.09375f}, {4.78125f, -1.3125f}, {-4.21875f, -1.4375f}, {-5.0f, -1.65625f}, {-5.375f, -2.0f}, {-5.375f, -2.65625f}, {5.34375f, -2.65625f}}},
          {3, {{2.40625f, 0.9375f}, {1.59375f, 1.375f}, {-0.0625f, 1.25f}, {-1.71875f, 0.78125f}, {-2.625f, 0.21875f}, {-3.34375f, -2.6875f}, {2.90625f, -2.6875f}, {2.90625f, 0.1875f}}},
          {3, {{4.65625f, -2.65625f}, {4.65625f, -1.5f}, {3.75f, -0.5625f}, {2.59375f, 0.0f}, {2.59375f, -2.65625f}}},
          {3, {{-2.40625f, -0.875f}, {-3.875f, -1.0f}, {-4.71875f, -1.4375f}, {-5.0625f, -1.90625f}, {-2.40625f, -1.9375f}}},
          {3, {{0.9375f, 0.875f}, {0.9375f, 2.1875f}, {-0.1875f, 1.78125f}, {-0.46875f, 0.875f}}}},
         {}},
        {23, "lagoon_obstacle_rock_1.png", {168, 51}, {},
         {{6, 1, 0.0f, 0.0f, 1.0f, 0.35f}, {8, 3, 0.05f, 0.35f, 0.65f, 1.0f}, {5, 3, 0.65f, 0.35f, 0.95f, 0.85f}}},
        {26, "lagoon_obstacle_submarine.png", {238, 66}, {},
         {{5, 1, 0.0f, 0.0f, 0.5f, 0.25f}, {4, 1, 0.5f, 0.0f, 1.0f, 0.25f}, {5, 4, 0.0f, 0.25f, 0.3f, 0.75f},
          {8, 4, 0.3f, 0.25f, 1.0f, 0.8f}, {6, 4, 0.5f, 0.8f, 0.75f, 1.0f}}},
        {34, "lagoon_game_house_1.png", {0, 16},
         {{2, {{4.28125f, -1.25f}, {4.03125f, -0.1875f}, {-3.5625f, -0.15625f}, {-3.8125f, -1.21875f}}},
          {4, {{4.71875f, 3.34375f}, {4.78125f, 3.8125f}, {4.59375f, 4.1875f}, {-3.5625f, 4.1875f}, {-3.875f, 3.90625f}, {-4.0f, 3.375f}}}},
         {}},
        {35, "lagoon_game_house_2.png", {0, 16},
         {{2, {{3.65625f, -1.1875f}, {3.40625f, -0.1875f}, {-2.9375f, -0.15625f}, {-3.1875f, -1.15625f}}},
          {2, {{5.34375f, 3.375f}, {5.4375f, 4.125f}, {3.40625f, 6.3125f}, {0.96875f, 8.3125f}, {-0.21875f, 8.3125f}, {-2.6875f, 6.375f}, {-4.875f, 4.15625f}, {-4.59375f, 3.375f}}}},
         {}},
        {36, "lagoon_game_house_3.png", {0, 16},
         {{2, {{-3.40625f, -1.3125f}, {3.84375f, -1.3125f}, {3.96875f, -0.78125f}, {3.6875f, -0.15625f}, {-3.125f, -0.15625f}, {-3.40625f, -0.84375f}}},
          {4, {{4.75f, 4.8125f}, {4.8125f, 5.46875f}, {4.25f, 6.5f}, {-2.78125f, 6.3125f}, {-3.5625f, 5.125f}, {-3.34375f, 4.59375f}}}},
         {}},
        {43, "lagoon_dock_piece.png", {100, 32},
         {{2, {{3.125f, -1.8125f}, {3.125f, -0.46875f}, {-3.125f, -0.46875f}, {-3.125f, -1.8125f}}}}, {}},
        {44, "lagoon_dock_stairs_1.png", {-30, -4},
         {{2, {{1.0f, -0.96875f}, {1.0f, 0.65625f}, {-0.3125f, 0.0f}, {-1.03125f, -0.65625f}, {-1.1875f, -0.96875f}}}}, {}},
        {45, "lagoon_dock_stairs_2.png", {-17, 5},
         {{2, {{0.625f, -0.5625f}, {0.625f, 0.375f}, {-0.5f, -0.09375f}, {-0.78125f, -0.5625f}}}}, {}},
    };
    return rows;
}

/// The same house on taller pillars.
int houseBase(int id) { return id >= 39 && id <= 41 ? id - 5 : id; }

/// A convex outline of `count` points over the box: the two lower corners and an arch above them.
std::vector<b2Vec2> archOutline(int count, float x0, float y0, float x1, float y1)
{
    std::vector<b2Vec2> points{{x1, y0}};
    // At least one arch point is kept, so even a count below 3 yields a triangle.
    const int arch = std::max(1, count - 2);
    const float cx = 0.5f * (x0 + x1);
    const float rx = 0.5f * (x1 - x0);
    const float ry = y1 - y0;
    for (int i = 0; i < arch; ++i) {
        const float t = arch == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(arch - 1);
        // The arch runs from 14.4 to 165.6 degrees, leaving out the ends so that no arch point
        // falls on a lower corner. Count 5 gives 14.4, 90 and 165.6 degrees, the middle one
        // touching y1; an even count has no point at 90 degrees and stays below y1. Going from
        // right to left keeps the vertices counter-clockwise.
        const float angle = 3.14159265f * (0.08f + 0.84f * t);
        points.push_back({cx + rx * std::cos(angle), y0 + ry * std::sin(angle)});
    }
    points.push_back({x0, y0});
    return points;
}

/// Metre outlines about the picture's centre, the picture filling twice the offset.
std::vector<theme::Polygon> outlinesOf(const LagoonElement& row)
{
    if (!row.given.empty())
        return row.given;
    std::vector<theme::Polygon> polygons;
    // Subtracting 0.5 from a fraction moves its origin from the picture's lower left corner to its
    // middle; dividing by 32 turns points into metres.
    const float w = 2.0f * row.offset.x;
    const float h = 2.0f * row.offset.y;
    for (const AuthoredFixture& part : row.authored) {
        std::vector<b2Vec2> points = archOutline(part.count, (part.x0 - 0.5f) * w / 32.0f, (part.y0 - 0.5f) * h / 32.0f,
                                                 (part.x1 - 0.5f) * w / 32.0f, (part.y1 - 0.5f) * h / 32.0f);
        polygons.push_back({part.material, points});
    }
    return polygons;
}

} // namespace

void Catch_lagoon::addGroundBlockWithId(int blockId, const engine::Vec2& position, bool flipped)
{
    // An unknown id leaves the level untouched: no shape, no picture and no ship line.
    const LagoonBlock* block = theme::rowWithId(lagoonBlocks(), blockId);
    if (!block)
        return;
    const float x = position.x;
    const float y = position.y;
    if (blockId == 19) {
        // The x values for the flipped case are mirrored in the block's width of 200: 50 becomes
        // 150 here, and 97 becomes 103 for the border picture. The marker sits in the middle at
        // 100 and needs no mirroring, only the flag that tells the side.
        addRoofLandingAreaToPosition({flipped ? x + 150.0f : x + 50.0f, y + 50.0f}, 0.0f, false);
        if (auto marker = DataNode::create()) {
            marker->setPoint(0, {x + 100.0f, y});
            marker->setFlag(flipped);
            waterBorders.push_back(marker);
        }
        auto border = QVUtils::createSprite("lagoon_water_border.png", {flipped ? x + 103.0f : x + 97.0f, y + 60.0f},
                                            1.0f, {0.5f, 0.0f});
        if (border) {
            if (flipped)
                border->setScaleX(-1.0f);
            if (groundNode)
                groundNode->addChild(border.get(), 1);
        }
    }
    for (const auto& fixture : block->fixtures) {
        // The shape call takes a plain pointer to changeable vertices, so it gets a copy and the
        // static table that later blocks read stays as it is.
        std::vector<b2Vec2> verts = fixture;
        createGroundShapeWithVerts(verts.data(), static_cast<int>(verts.size()), LevelMaterialTypes(1), position,
                                   block->offset, flipped, true);
    }
    const float w = block->width;
    const float h = block->height;
    // The pictures are anchored at their left edge, and a mirrored one extends to the left of its
    // anchor. A flipped block therefore starts from its right edge: with x 400 and width 200 it is
    // drawn from 600 back to 400.
    const float left = flipped ? x + w : x;
    auto fill = theme::sprite("lagoon_ground_color.png", {left, y}, {0.0f, 1.0f}, backgroundNode.get());
    if (fill) {
        // The divisors take the colour picture as 20 by 20 points. It hangs from y down to -320
        // whatever the block's height: at y 100 it is 420 points tall, a scale of 21.
        fill->setScaleX(w / 20.0f);
        fill->setScaleY((y + 320.0f) / 20.0f);
    }
    auto picture = theme::sprite(block->frame, {left, y + edgeLift}, {0.0f, block->anchorY}, groundNode.get());
    if (flipped) {
        if (picture)
            picture->setScaleX(-1.0f);
        // The fill already carries its width in the x scale, so setting that to -1, as is done for
        // the block's picture, would lose the width.
        theme::mirror(fill);
        // The line follows the slope from its low end to its high end, which for a flipped block
        // lies on the left.
        addAreaForShipToAvoid({left, y}, {left - w, y + h}, false);
    } else {
        addAreaForShipToAvoid({x, y}, {x + w, y + h}, false);
    }
}

void Catch_lagoon::addFlatGroundToPosition(const engine::Vec2& position, float width)
{
    const float x = position.x;
    const float y = position.y;
    // Strictly above: a run exactly at the water level counts as sea bottom and gets no palms.
    const bool dry = y > waterLevel;
    if (dry) {
        // The first palm stands 80 to 330 into the run and later ones 280 to 380 apart, while 80
        // is kept free at the run's end and 200 at both level borders. A run 1000 wide and clear
        // of the borders gets two or three palms.
        float c = x + 80.0f + 250.0f * theme::uniform();
        if (c < leftBorder + 200.0f)
            c = leftBorder + 200.0f + 50.0f * theme::uniform();
        const float limit = std::min(x + width - 80.0f, rightBorder - 200.0f);
        int previous = -1;
        while (c < limit) {
            // Rounding up gives palm 1 or 2, or 0 when the random number is exactly 0, which the
            // loop below rejects. It also rejects the previous palm, so the two pictures
            // alternate; the cap of 64 tries keeps it from running on without end.
            int palm = static_cast<int>(std::ceil(2.0f * theme::uniform()));
            for (int tries = 0; (palm == previous || palm < 1) && tries < 64; ++tries)
                palm = static_cast<int>(std::ceil(2.0f * theme::uniform()));
            previous = palm;
            auto holder = theme::holder("lagoon_bg_empty.png", backgroundNode.get());
            // The step to the next palm is taken from the holder's position, so without a holder
            // the loop could not advance.
            if (!holder)
                break;
            holder->setPosition(c, y);
            holder->setScale(0.8f + 0.2f * theme::uniform());
            const bool mirrored = theme::uniform() < 0.5f;
            if (mirrored)
                theme::mirror(holder);
            theme::sprite(QVUtils::sprintf("lagoon_palm_%d.png", palm), {0.0f, 0.0f}, {0.5f, 0.0f}, holder.get());
            theme::sway(holder, mirrored ? -1.0f : 1.0f, 3.0f);
            c = holder->getPositionX() + 280.0f + 100.0f * theme::uniform();
        }
    }
    // A run at exactly height 0 gets no collision outline of its own unless the level has deep
    // ground; its edge and fill are drawn all the same.
    if (!(y == 0.0f && !levelInfo->deepGround)) {
        // The outline is in metres: 320 points of width become 10, and the depth of 25 metres is
        // 800 points.
        const float w = width / 32.0f;
        theme::addPolygons(*this, {{1, {{0.0f, 0.0f}, {0.0f, -25.0f}, {w, -25.0f}, {w, 0.0f}}}}, position, {0.0f, 0.0f},
                           false, false);
    }
    if (auto edge = theme::sprite(dry ? "lagoon_ground_1x0_2.png" : "lagoon_ground_1x0_1.png", {x, y + edgeLift},
                                  {0.0f, 0.5f}, groundNode.get()))
        edge->setScaleX(width / 100.0f);
    if (auto fill = theme::sprite("lagoon_ground_color.png", {x, y + edgeLift}, {0.0f, 1.0f}, backgroundNode.get())) {
        fill->setScaleX(width / 20.0f);
        fill->setScaleY((y + 300.0f) / 20.0f);
    }
}

void Catch_lagoon::addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth)
{
    CatchLevel::addGameElementWithType(elementType, position, variationWidth);
    engine::Vec2 at = position;
    // Each id in these ranges has a table row, is a boat or maps to a house row, so a new range
    // needs matching rows. The dock pieces 43 to 45 are not drawn here and come only through a
    // direct call by id. Types not listed fall to the corals, rocks and wrecks 7 to 13.
    auto draw = [&]() {
        switch (elementType) {
        case 2: return theme::randomFrom(16, 19);
        case 3: return theme::randomFrom(22, 23);
        case 4: return 26;
        case 9: return theme::randomFrom(29, 31);
        case 10: return theme::randomFrom(2, 4);
        case 11: return theme::randomFrom(34, 36);
        case 12: return theme::randomFrom(39, 41);
        default: return theme::randomFrom(7, 13);
        }
    };
    if (elementType == 9)
        at.x += 280.0f;
    // Only the default range contains id 10. With the water level at 500 it is kept at y 100 or
    // lower and drawn again at y 101; if 64 tries all give 10, it stays.
    int id = draw();
    // The tall coral only stands deep enough under water.
    for (int tries = 0; id == 10 && at.y > waterLevel - 400.0f && tries < 64; ++tries)
        id = draw();
    const bool flipped = theme::uniform() < 0.5f;
    at.x += theme::variationOffset(variationWidth);
    addGameElementWithId(id, at, flipped);
}

void Catch_lagoon::addGameElementWithId(int elementId, const engine::Vec2& position, bool flipped)
{
    float x = position.x;
    float y = position.y;
    if (elementId >= 29 && elementId <= 31) {
        struct Boat {
            int item;
            float lift, half, first, second;
        };
        // Indexed by id - 29, so the rows must stay in id order and match the range tested above.
        static const Boat boats[] = {{4, 0.0f, 325.0f, 290.0f, 300.0f},
                                     {5, 0.0f, 150.0f, 190.0f, 200.0f},
                                     {6, 6.0f, 250.0f, 190.0f, 200.0f}};
        const Boat& boat = boats[elementId - 29];
        const float raised = y + boat.lift;
        theme::addCustomObstacle(*this, boat.item, {x, raised});
        addAreaForShipToAvoid({x - boat.half, raised + boat.first}, {x + boat.half, raised + boat.first}, true);
        addAreaForShipToAvoid({x - boat.half, raised + boat.second}, {x + boat.half, raised + boat.second}, false);
        return;
    }
    auto holder = theme::holder("lagoon_bg_empty.png", nullptr);
    // The chair, bin and umbrella stand 20 higher where there is a dock. This has to come before
    // `at` is set, because outline, picture and tint all use the raised y.
    if (elementId >= 2 && elementId <= 4 && hasDockInPositionX(x))
        y += 20.0f;
    const engine::Vec2 at{x, y};
    const int base = houseBase(elementId);
    const LagoonElement* row = theme::rowWithId(lagoonElements(), base);
    engine::Vec2 offset = row ? row->offset : engine::Vec2{0.0f, 0.0f};
    // The stairs are set off to one side of their x, so flipping moves them to the other side: -30
    // becomes 30. Other elements keep their offset and are mirrored in place.
    if (flipped && (elementId == 44 || elementId == 45))
        offset.x = -offset.x;
    if (row)
        for (const theme::Polygon& polygon : outlinesOf(*row)) {
            std::vector<b2Vec2> verts = polygon.points;
            createGroundShapeWithVerts(verts.data(), static_cast<int>(verts.size()),
                                       static_cast<LevelMaterialTypes>(polygon.material), at, offset, flipped);
        }
    if (base >= 34 && base <= 36) {
        // Gives house 1 to 3 for both pillar heights: id 40 has base 35 and is house 2 on the 300
        // pillars.
        const int house = base - 33;
        const bool tall = elementId >= 39;
        auto front = theme::sprite(QVUtils::sprintf("lagoon_game_house_%d_front.png", house), {x, y + 16.0f},
                                   {0.5f, 0.5f}, nullptr);
        const char* pillars = tall ? "300" : "200";
        auto back = theme::sprite(QVUtils::sprintf("lagoon_game_house_pillars_%s_back.png", pillars), {x, y + 12.0f},
                                  {0.5f, 0.5f}, objectLayer.get());
        auto frontPillars = theme::sprite(QVUtils::sprintf("lagoon_game_house_pillars_%s_front.png", pillars),
                                          {x, y + 12.0f}, {0.5f, 0.5f}, nullptr);
        if (flipped) {
            theme::mirror(front);
            theme::mirror(back);
            theme::mirror(frontPillars);
        }
        // The front parts were made without a parent so that they can be put in front here, the
        // house front at 4 above its pillars at 3.
        theme::addToFront(front, 4);
        theme::addToFront(frontPillars, 3);
        // Both tables are indexed by house - 1. House 2 at (0, 0) gets a line at y 290 from -210
        // to 210 and a wider one at y 300 from -310 to 310.
        static const float nearHalf[] = {210.0f, 210.0f, 230.0f};
        static const float nearY[] = {230.0f, 290.0f, 270.0f};
        const float n = nearHalf[house - 1];
        const float ny = nearY[house - 1];
        addAreaForShipToAvoid({x - n, y + ny}, {x + n, y + ny}, true);
        addAreaForShipToAvoid({x - 310.0f, y + ny + 10.0f}, {x + 310.0f, y + ny + 10.0f}, false);
    }
    // The vent lies 10 points off the geyser's middle at x + 182, hence 192 or, mirrored, 172.
    if (elementId == 22)
        addBubbleEmitterToPosition({flipped ? x + 172.0f : x + 192.0f, y + 132.0f});
    if (row)
        theme::sprite(row->frame, {0.0f, 0.0f}, {0.5f, 0.5f}, holder.get());
    if (!holder)
        return;
    // Dock pieces and stairs get the lower order -1, so the other elements are drawn over them.
    if (objectLayer)
        objectLayer->addChild(holder.get(), elementId >= 43 && elementId <= 45 ? -1 : 0);
    // Looks up the surface from the element's middle, not from its foot, because the picture is
    // centred in the holder. Only the holder takes this point and tilt; a house's front and
    // pillars stay upright at their fixed places.
    const engine::Vec2 stand = surfacePointAtPosition({x + offset.x, y + offset.y});
    holder->setPosition(stand);
    holder->setRotation(surfaceAngleAtPosition(stand));
    if (flipped)
        holder->setScaleX(-1.0f);
    // Compares the y after the dock lift, so a chair raised from 10 below the water level to 10
    // above it keeps its plain colour.
    if (y < waterLevel)
        holder->setColor(kUnderwaterTint);
}
