/*
 * Builds the scenery, ground and elements of a snow level and then runs its wind and snowfall tick
 * by tick. createLevelBackground makes the parallax holders and fills two shared lists, snowflakes
 * and windItems; levelTick walks a gust over those lists, and updateLayerPositionsWithRatio slides
 * the holders with the camera. Ground and element calls look up an id in the static tables at the
 * top and pass shapes and pictures to the shared theme helpers. init has to run before ground is
 * added, because the ground look reads groundSpriteOffsetY, and the background has to exist before
 * anything that hangs on its layers.
 */
#include "module/hunt/themes/Catch_snow.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/level/LevelBgItem.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/scene/Box2dParticle.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/themes/ThemeLayouts.h"
#include "module/hunt/themes/SlopeGround.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLongLevel = 230;
constexpr float kWallBushWidth = 220.0f;
// Shared by a house's back picture and its front pieces, so that they stay aligned; changing it
// for one alone would pull them apart.
constexpr float kHouseScale = 1.1111112f;
// Step between the mountain pattern copies. The copies are drawn at scale 4/3, and 1359.3334 is
// 1019.5 times that scale, so the step and the scale have to change together.
constexpr float kMountainTile = 1359.3334f;

/// Metres about the block's centre.
const std::vector<theme::GroundBlock>& blockRows()
{
    // Built on the first call and kept for the whole run, so references into it stay valid. The
    // points work out at 32 units to the metre: the block that is 100 wide has a corner at x
    // 1.5625, which is 50 / 32. An outline is cut into overlapping pieces because a Box2D polygon
    // must be convex. The ids have a gap at 2, so a row's index is not its id.
    static const std::vector<theme::GroundBlock> rows = {
    {1, "snow_ground_1x1_1.png", 100.0f, 100.0f, 1.0f / 3.0f, {{1, {{1.5625f, 1.5625f}, {0.9375f, 1.40625f}, {-1.125f, -1.59375f}, {-1.125f, -2.78125f}, {1.71875f, -2.78125f}, {1.71875f, 1.5f}}}, {1, {{-0.46875f, -2.78125f}, {-0.46875f, -1.0625f}, {-1.5625f, -1.5625f}, {-1.71875f, -1.6875f}, {-1.71875f, -2.78125f}}}}},
    {3, "snow_ground_2x1_1.png", 200.0f, 100.0f, 1.0f / 3.0f, {{1, {{3.125f, 1.5625f}, {1.8125f, 1.375f}, {-2.3125f, -1.6875f}, {-2.3125f, -2.875f}, {3.25f, -2.875f}, {3.25f, 1.5f}}}, {1, {{-1.1875f, -1.125f}, {-3.125f, -1.5625f}, {-3.28125f, -1.625f}, {-3.28125f, -2.875f}, {-1.1875f, -2.875f}}}}},
    {4, "snow_ground_2x1_2.png", 200.0f, 100.0f, 1.0f / 3.0f, {{1, {{3.125f, 1.5625f}, {0.9375f, 1.40625f}, {-0.40625f, 0.75f}, {-3.09375f, -1.78125f}, {-3.09375f, -2.5625f}, {3.28125f, -2.5625f}, {3.28125f, 1.5f}}}, {1, {{-2.34375f, -1.53125f}, {-3.125f, -1.5625f}, {-3.28125f, -1.625f}, {-3.28125f, -2.5625f}, {-2.34375f, -2.5625f}}}}},
    {5, "snow_ground_2x2_1.png", 200.0f, 200.0f, 0.25f, {{1, {{3.28125f, 3.0625f}, {3.125f, 3.125f}, {1.46875f, 2.21875f}, {-2.5f, -3.21875f}, {-2.5f, -4.375f}, {3.28125f, -4.375f}}}, {1, {{-1.65625f, -2.4375f}, {-3.125f, -3.125f}, {-3.28125f, -3.25f}, {-3.28125f, -4.375f}, {-1.65625f, -4.375f}}}}},
    {6, "snow_ground_3x1_4.png", 300.0f, 100.0f, 1.0f / 3.0f, {{1, {{4.84375f, -2.4375f}, {4.84375f, 1.5f}, {4.6875f, 1.5625f}, {2.875f, 1.5f}, {0.875f, 0.84375f}, {-4.28125f, -1.8125f}, {-4.28125f, -2.4375f}}}, {1, {{-1.4375f, -1.0f}, {-4.6875f, -1.5625f}, {-4.84375f, -1.625f}, {-4.84375f, -2.4375f}, {-1.4375f, -2.4375f}}}}},
    {7, "snow_ground_3x1_5.png", 300.0f, 100.0f, 1.0f / 3.0f, {{1, {{4.84375f, 1.4375f}, {4.6875f, 1.5625f}, {1.4375f, 2.96875f}, {-0.375f, 3.1875f}, {-1.78125f, 2.4375f}, {-4.125f, -1.40625f}, {-4.125f, -2.8125f}, {4.84375f, -2.8125f}}}, {1, {{-2.84375f, -0.4375f}, {-4.6875f, -1.5625f}, {-4.84375f, -1.6875f}, {-4.84375f, -2.8125f}, {-2.84375f, -2.8125f}}}}},
    {8, "snow_ground_3x2_1.png", 300.0f, 200.0f, 0.25f, {{1, {{4.84375f, 3.0625f}, {4.6875f, 3.125f}, {3.4375f, 2.875f}, {1.71875f, 1.71875f}, {-4.15625f, -3.40625f}, {-4.15625f, -4.1875f}, {4.84375f, -4.1875f}}}, {1, {{-0.375f, -1.40625f}, {-4.6875f, -3.125f}, {-4.84375f, -3.25f}, {-4.84375f, -4.1875f}, {-0.375f, -4.1875f}}}}},
    {9, "snow_ground_3x2_2.png", 300.0f, 200.0f, 0.25f, {{1, {{4.84375f, 3.0625f}, {4.6875f, 3.125f}, {3.125f, 2.9375f}, {1.71875f, 2.15625f}, {-2.90625f, -3.28125f}, {-2.90625f, -4.1875f}, {4.84375f, -4.1875f}}}, {1, {{-0.375f, -2.03125f}, {-4.6875f, -3.125f}, {-4.84375f, -3.1875f}, {-4.84375f, -4.1875f}, {-0.375f, -4.1875f}}}}},
    {10, "snow_ground_4x1_1.png", 400.0f, 100.0f, 1.0f / 3.0f, {{1, {{6.40625f, 1.5f}, {6.25f, 1.5625f}, {3.40625f, 1.25f}, {-4.75f, -1.65625f}, {-4.75f, -2.8125f}, {6.40625f, -2.8125f}}}, {1, {{-1.84375f, -1.03125f}, {-6.25f, -1.5625f}, {-6.40625f, -1.625f}, {-6.40625f, -2.8125f}, {-1.84375f, -2.8125f}}}}},
    {11, "snow_ground_4x1_2.png", 400.0f, 100.0f, 1.0f / 3.0f, {{1, {{6.40625f, 1.4375f}, {6.25f, 1.5625f}, {1.375f, 3.78125f}, {-0.125f, 3.6875f}, {-1.28125f, 3.09375f}, {-5.3125f, -1.65625f}, {-5.3125f, -2.8125f}, {6.40625f, -2.8125f}}}, {1, {{-3.84375f, -0.96875f}, {-6.25f, -1.5625f}, {-6.40625f, -1.625f}, {-6.40625f, -2.8125f}, {-3.84375f, -2.8125f}}}}},
    {12, "snow_ground_4x2_1.png", 400.0f, 200.0f, 0.25f, {{1, {{6.40625f, 3.0625f}, {6.25f, 3.125f}, {4.25f, 2.875f}, {2.59375f, 2.0f}, {-4.5625f, -3.28125f}, {-4.5625f, -4.6875f}, {6.40625f, -4.6875f}}}, {1, {{-2.5f, -2.46875f}, {-6.25f, -3.125f}, {-6.40625f, -3.1875f}, {-6.40625f, -4.6875f}, {-2.5f, -4.6875f}}}}},
    {13, "snow_ground_4x2_2.png", 400.0f, 200.0f, 0.25f, {{1, {{6.40625f, 3.0625f}, {6.25f, 3.125f}, {4.28125f, 2.96875f}, {2.3125f, 2.09375f}, {-3.59375f, -3.0f}, {-3.59375f, -4.6875f}, {6.40625f, -4.6875f}}}, {1, {{-1.21875f, -2.21875f}, {-6.25f, -3.125f}, {-6.40625f, -3.1875f}, {-6.40625f, -4.6875f}, {-1.21875f, -4.6875f}}}}},
    {14, "snow_ground_4x2_3.png", 400.0f, 200.0f, 0.25f, {{1, {{6.40625f, 3.0625f}, {6.25f, 3.125f}, {1.34375f, 4.15625f}, {-0.71875f, 3.875f}, {-2.34375f, 2.25f}, {-4.90625f, -4.6875f}, {6.40625f, -4.6875f}}}, {1, {{-2.8125f, -2.0f}, {-6.25f, -3.125f}, {-6.40625f, -3.1875f}, {-6.40625f, -4.6875f}, {-2.8125f, -4.6875f}}}}},
    {15, "snow_ground_3x1_3.png", 300.0f, 100.0f, 1.0f / 3.0f, {{1, {{-1.90625f, -0.625f}, {-4.6875f, -1.5625f}, {-4.84375f, -1.625f}, {-4.84375f, -2.4375f}, {-1.4375f, -2.4375f}}}, {1, {{4.84375f, -2.4375f}, {4.84375f, 1.5f}, {4.6875f, 1.5625f}, {3.6875f, 1.53125f}, {0.59375f, 0.09375f}, {0.59375f, -2.4375f}}}, {1, {{2.6875f, -2.4375f}, {2.6875f, 0.34375f}, {-0.40625f, 0.71875f}, {-1.59375f, 0.34375f}, {-3.75f, -1.4375f}, {-3.75f, -2.4375f}}}}},
    {16, "snow_ground_4x2_4.png", 400.0f, 200.0f, 0.25f, {{1, {{6.40625f, 3.0625f}, {6.25f, 3.125f}, {4.625f, 3.125f}, {3.0f, 2.375f}, {-0.0625f, 0.1875f}, {-0.0625f, -4.6875f}, {6.40625f, -4.6875f}}}, {1, {{-2.8125f, -2.0f}, {-6.25f, -3.125f}, {-6.40625f, -3.1875f}, {-6.40625f, -4.6875f}, {-2.8125f, -4.6875f}}}, {1, {{1.75f, 0.8125f}, {-1.90625f, 1.25f}, {-2.6875f, 0.90625f}, {-5.03125f, -3.21875f}, {-5.03125f, -4.6875f}, {1.75f, -4.6875f}}}}},
    };
    return rows;
}

// One placeable element. f and e lead from the position given to addGameElementWithId to the
// centre of the picture, and the polygons are measured from that same centre, so moving the
// picture through f or e carries its shape along.
struct ElementRow {
    int id;
    const char* frame;
    float f;
    float e;
    std::vector<theme::Polygon> polygons;
};

/// Metres about the element's centre (x + f, y + e).
const std::vector<ElementRow>& elementRows()
{
    // The ids have gaps (7, 8, 18, 19, 22 and 23), so look rows up by id and not by index. The
    // ranges drawn in addGameElementWithType have a row for each id from bound to bound; removing
    // a row inside such a range would make that draw end in the empty placeholder.
    static const std::vector<ElementRow> rows = {
    {2, "snow_game_fridge.png", 52.0f, 48.0f, {{1, {{1.90625f, -1.84375f}, {0.75f, 0.0f}, {-0.34375f, 0.0f}, {-2.0f, -1.84375f}}}, {4, {{1.09375f, -1.71875f}, {1.09375f, 1.0f}, {0.65625f, 1.375f}, {-0.25f, 1.375f}, {-0.75f, 1.21875f}, {-0.75f, -1.71875f}}}}},
    {3, "snow_game_tree_stump_1.png", 52.0f, 45.0f, {{2, {{1.25f, -2.0f}, {1.0f, 0.40625f}, {0.71875f, 0.6875f}, {-0.6875f, 0.875f}, {-0.9375f, 0.65625f}, {-1.15625f, -2.0f}}}}},
    {4, "snow_game_tree_stump_2.png", 74.0f, 42.0f, {{2, {{1.90625f, -1.9375f}, {1.75f, 0.5625f}, {1.53125f, 0.75f}, {-1.375f, 0.8125f}, {-1.6875f, 0.59375f}, {-2.09375f, -1.9375f}}}}},
    {5, "snow_game_rock_1.png", 61.0f, 39.0f, {{3, {{1.8125f, -1.84375f}, {1.4375f, 0.96875f}, {1.15625f, 1.1875f}, {-0.84375f, 1.34375f}, {-1.03125f, 1.09375f}, {-1.5f, -1.84375f}}}}},
    {6, "snow_frozen_man.png", 57.0f, 30.0f, {{1, {{1.6875f, -1.53125f}, {0.96875f, -0.09375f}, {-0.78125f, -0.09375f}, {-1.375f, -1.53125f}}}, {1, {{0.78125f, -0.375f}, {0.40625f, 0.90625f}, {0.15625f, 1.09375f}, {-0.125f, 1.0625f}, {-0.28125f, 0.84375f}, {-0.625f, -0.375f}}}}},
    {9, "snow_game_rock_2.png", 100.0f, 40.0f, {{3, {{2.78125f, -1.875f}, {2.28125f, 1.21875f}, {1.96875f, 1.5f}, {-2.0f, 1.4375f}, {-2.28125f, 1.21875f}, {-2.96875f, -1.875f}}}}},
    {10, "snow_table_1.png", 78.0f, 46.0f, {{2, {{1.78125f, -1.96875f}, {1.875f, 0.15625f}, {1.375f, 0.78125f}, {-1.71875f, 0.78125f}, {-2.09375f, 0.1875f}, {-1.96875f, -1.96875f}}}}},
    {11, "snow_table_2.png", 76.0f, 46.0f, {{2, {{1.59375f, -1.78125f}, {1.75f, 0.21875f}, {1.28125f, 0.71875f}, {-1.09375f, 0.84375f}, {-1.71875f, 0.25f}, {-1.5625f, -1.78125f}}}}},
    {12, "snow_snowingmachine.png", 96.0f, 66.0f, {{1, {{3.125f, -2.6875f}, {2.5f, 0.0f}, {-1.0625f, 0.59375f}, {-3.125f, -2.6875f}}}, {4, {{2.6875f, -1.78125f}, {2.6875f, 0.0f}, {-0.34375f, 2.3125f}, {-0.875f, 2.21875f}, {-1.3125f, 1.71875f}, {-1.5f, 0.96875f}, {-1.5f, -1.78125f}}}}},
    {13, "snow_frozen_fish.png", 112.0f, 49.0f, {{1, {{2.40625f, -1.9375f}, {2.15625f, 1.34375f}, {-2.65625f, 0.90625f}, {-2.65625f, -1.9375f}}}, {1, {{3.84375f, -1.96875f}, {1.8125f, -0.34375f}, {-2.125f, 0.0625f}, {-4.09375f, -1.96875f}}}}},
    {14, "snow_snowglobe.png", 100.0f, 70.0f, {{4, {{2.0f, -1.96875f}, {2.0f, 0.4375f}, {1.6875f, 1.4375f}, {0.875f, 2.21875f}, {-0.5625f, 2.21875f}, {-1.5f, 1.375f}, {-1.78125f, 0.28125f}, {-1.78125f, -1.96875f}}}, {1, {{3.53125f, -2.5625f}, {1.65625f, -0.03125f}, {-0.75f, -0.03125f}, {-3.4375f, -2.5625f}}}}},
    {15, "snow_barrel.png", 110.0f, 80.0f, {{2, {{1.6875f, -1.96875f}, {1.6875f, -0.15625f}, {1.40625f, 1.09375f}, {0.4375f, 1.96875f}, {-1.0f, 1.96875f}, {-2.03125f, 1.0625f}, {-2.28125f, -0.125f}, {-2.28125f, -1.96875f}}}, {1, {{2.4375f, -2.6875f}, {1.40625f, -0.78125f}, {-2.03125f, -0.78125f}, {-2.875f, -2.6875f}}}}},
    {16, "snow_skilift.png", 110.0f, 64.0f, {{4, {{2.0f, -2.40625f}, {2.0f, -0.78125f}, {0.96875f, 1.5625f}, {0.40625f, 2.0625f}, {-0.84375f, 1.96875f}, {-1.53125f, 1.625f}, {-2.0625f, 0.875f}, {-1.53125f, -2.40625f}}}, {1, {{-1.59375f, 0.5f}, {-3.1875f, -2.40625f}, {3.15625f, -2.40625f}, {1.09375f, 0.5f}}}}},
    {17, "snow_snow_mobile.png", 88.0f, 34.0f, {{1, {{2.21875f, -1.65625f}, {1.46875f, 0.09375f}, {0.625f, 0.78125f}, {-1.0625f, 0.625f}, {-2.5f, -1.65625f}}}, {4, {{1.03125f, -0.46875f}, {1.09375f, 1.21875f}, {0.78125f, 1.59375f}, {-1.5625f, 0.875f}, {-1.5625f, -0.46875f}}}}},
    {20, "snow_wagon.png", 150.0f, 75.0f, {{1, {{4.875f, -2.71875f}, {4.875f, -2.34375f}, {-2.0f, 1.90625f}, {-2.65625f, 1.5625f}, {2.65625f, -2.71875f}}}, {2, {{-2.65625f, 1.5625f}, {-2.65625f, -2.59375f}, {-0.9375f, -2.59375f}, {-0.9375f, 0.78125f}, {-2.15625f, 1.5f}}}, {1, {{-2.21875f, 0.65625f}, {-4.9375f, -2.59375f}, {-1.59375f, -2.59375f}}}}},
    {21, "snow_game_mammoth.png", 160.0f, 90.0f, {{1, {{2.96875f, -2.9375f}, {2.6875f, 1.75f}, {2.4375f, 2.03125f}, {-3.0625f, 1.875f}, {-3.34375f, 1.53125f}, {-3.625f, -2.9375f}}}, {1, {{4.09375f, -3.28125f}, {2.40625f, 1.03125f}, {-2.8125f, 1.40625f}, {-5.0f, -3.28125f}}}}},
    {24, "snow_game_house_1.png", 75.0f, 221.0f, {{2, {{2.21875f, -3.25f}, {2.53125f, -3.0625f}, {2.4375f, -2.59375f}, {2.09375f, -2.5f}, {-3.0f, -2.5f}, {-3.28125f, -2.625f}, {-3.375f, -3.03125f}, {-3.21875f, -3.25f}}}}},
    {25, "snow_game_house_2.png", 0.0f, 254.0f, {{1, {{0.09375f, 4.09375f}, {0.09375f, 4.9375f}, {-6.96875f, 1.40625f}, {-7.21875f, 1.125f}, {-7.21875f, 0.6875f}, {-7.03125f, 0.5625f}}}, {1, {{6.875f, 0.625f}, {7.125f, 0.71875f}, {7.1875f, 1.09375f}, {6.90625f, 1.4375f}, {1.75f, 4.28125f}, {0.09375f, 4.9375f}, {0.09375f, 4.09375f}}}, {1, {{5.84375f, -4.28125f}, {6.03125f, -4.0625f}, {5.90625f, -3.75f}, {5.625f, -3.46875f}, {-5.21875f, -3.40625f}, {-5.46875f, -3.625f}, {-5.625f, -4.0f}, {-5.53125f, -4.28125f}}}}},
    {26, "snow_game_house_3.png", 25.0f, 251.0f, {{2, {{5.84375f, -3.84375f}, {5.75f, -3.5f}, {4.96875f, -3.125f}, {-3.28125f, -3.09375f}, {-4.15625f, -3.375f}, {-4.375f, -3.75f}, {-4.28125f, -4.0f}, {5.6875f, -4.0f}}}}},
    {27, "snow_game_house_4.png", 0.0f, 239.0f, {{2, {{6.90625f, 1.625f}, {6.5f, 1.96875f}, {6.0625f, 2.0625f}, {-0.21875f, 1.5f}, {-0.21875f, 0.53125f}, {3.40625f, 0.71875f}, {6.90625f, 1.15625f}}}, {1, {{-0.21875f, 0.53125f}, {-0.21875f, 1.5f}, {-6.28125f, 1.6875f}, {-6.6875f, 1.59375f}, {-6.875f, 1.3125f}, {-6.875f, 0.8125f}, {-3.5f, 0.53125f}}}}},
    };
    return rows;
}


// Ids 24 to 27 are the houses. They are enlarged by kHouseScale and drawn behind the other
// objects, so a new house id outside this range would miss both.
bool isHouse(int id) { return id >= 24 && id <= 27; }

// The sprite offset is the level's groundSpriteOffsetY, set by init.
theme::SlopeLook snowLook(float spriteOffsetY)
{
    // Flat ground, blocks and cliffs all take their look from here, so a change to one of these
    // numbers reaches the three together and their seams keep matching.
    return theme::SlopeLook{"snow", true, spriteOffsetY, 150.0f, 350.0f, 100.0f, 50.0f};
}

} // namespace

std::shared_ptr<Level> Catch_snow::createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
{
    return createThemeLevel<Catch_snow>(world, middle);
}

bool Catch_snow::init()
{
    // A failed base init ends here, before any random draw or field of this theme is set.
    if (!CatchLevel::init())
        return false;
    // The first calm is 60 plus up to 340, counted down by the frame ratio in levelTick: a draw of
    // 0.5 gives 60 + 170 = 230.
    framesToNextGust = 60.0f + std::floor(340.0f * theme::uniform());
    branchChance = 0.5f;
    groundSpriteOffsetY = 5.0f;
    // Drawn once for the level. It also decides at which end updateLayerPositionsWithRatio wraps
    // the cloud offset.
    cloudsDriftRight = theme::uniform() < 0.5f;
    return true;
}

// Builds the scenery from back to front and fills the lists that the wind works on. The layers are
// separate holders so that updateLayerPositionsWithRatio can move them at different speeds.
void Catch_snow::createLevelBackground()
{
    const float L = leftBorder;
    const float R = rightBorder;
    const float B = bottomBorder;
    const float T = topBorder;
    const float W = R - L;
    // The layers below hang on these nodes, so without them the level is left with no scenery and
    // no first snowflakes.
    if (!theme::addBackgroundAndGround(*this, backgroundNode, groundNode))
        return;
    leftWallAreaWidth = kWallBushWidth;
    rightWallAreaWidth = kWallBushWidth;
    // Emptied first, so that building the background again does not leave the wind pushing items
    // from the earlier build.
    snowflakes.clear();
    windItems.clear();
    engine::Node* background = backgroundNode.get();

    skyHolder = theme::holder("snow_bg_empty.png", background);
    cloudLayer = theme::holder("snow_bg_empty.png", background);
    // The clouds stand 700 to 800 apart, a spacing drawn anew for each build; cloudWrapWidth is
    // derived from it below.
    const float tile = std::round(700.0f + 100.0f * theme::uniform());
    const int n = static_cast<int>(std::ceil(W / tile));
    // Rounds the count up to an even number, so the two alternating pictures occur equally often.
    // With a width of 3000 and a tile of 750, n is 4, n + 1 is odd, and 6 clouds are placed.
    const int tiles = (n + 1) % 2 == 1 ? n + 2 : n + 1;
    for (int i = 0; i < tiles; ++i)
        if (auto cloud = theme::sprite(i % 2 == 0 ? "snow_cloud_1.png" : "snow_cloud_2.png", {L + tile * i, 0.0f},
                                       {0.0f, 0.0f}, cloudLayer.get()))
            cloud->setScale(1.3333334f);
    // Two tiles, since the picture pair repeats after two. A jump by one tile would swap the two
    // cloud pictures in plain view.
    cloudWrapWidth = 2.0f * tile;
    cloudOffset = 0.0f;
    mountainLayer = theme::holder("snow_bg_empty.png", background);
    screenSize = HardwareDetection::scaledWinSizeInverted();
    const float sw = screenSize.width;

    const bool mysterious = levelInfo->mysteriousLevel == 1;
    auto gradient = theme::sprite("snow_sky_gradient.png", {0.0f, 200.0f}, {0.0f, 0.0f}, skyHolder.get());
    if (gradient) {
        // The scale divides by 10 to stretch a narrow strip over the screen plus 2 units: a width
        // of 1000 gives 100.2. A mysterious level takes five times that, because
        // updateLayerPositionsWithRatio also moves the sky one window width to the left there.
        gradient->setScaleX((sw + 2.0f) / 10.0f * (mysterious ? 5.0f : 1.0f));
        if (mysterious)
            gradient->setScaleY(1.25f);
    }
    if (auto bottom = theme::sprite("snow_sky_color_bottom.png", {0.0f, 200.0f}, {0.0f, 1.0f}, skyHolder.get())) {
        bottom->setScaleX((sw + 2.0f) / 10.0f);
        bottom->setScaleY(100.0f);
        theme::drawWithoutBlending(bottom);
    }
    if (auto top = theme::sprite("snow_sky_color_top.png", {0.0f, 550.0f}, {0.0f, 0.0f}, skyHolder.get())) {
        top->setScaleX((sw + 2.0f) / 10.0f);
        top->setScaleY(50.0f);
        theme::drawWithoutBlending(top);
    }
    // Keeps the moon's centre 100 units inside both screen edges: on a screen 1000 wide it lands
    // between 100 and 900. It sits in the sky holder, so it stays put on screen while the level
    // scrolls.
    theme::sprite("snow_moon.png", {std::round(100.0f + theme::uniform() * (sw - 200.0f)), 380.0f}, {0.5f, 0.5f},
                  skyHolder.get());

    if (auto mountains = theme::sprite("snow_mountain_gradient.png", {L - 1.0f, 4.0f}, {0.0f, 1.0f}, mountainLayer.get()))
        mountains->setScaleX((W + 2.0f) / 10.0f);
    // Starts 236 below the top of the gradient, at y -232, and carries the mountain colour further
    // down. Both strips reach one unit past each side border.
    if (auto colour = theme::sprite("snow_mountain_color.png", {L - 1.0f, 4.0f - 236.0f}, {0.0f, 1.0f},
                                    mountainLayer.get())) {
        colour->setScaleX((W + 2.0f) / 10.0f);
        colour->setScaleY(50.0f);
    }
    // The loop runs to k inclusive and so places k + 1 copies. A width of 3000 gives k = 3 and 4
    // copies, which leaves a spare at the right for when the layer slides left.
    const int k = static_cast<int>(std::ceil(W / kMountainTile));
    for (int i = 0; i <= k; ++i)
        if (auto pattern = theme::sprite("snow_mountains_pattern.png", {L + kMountainTile * i, 0.0f}, {0.0f, 0.0f},
                                         mountainLayer.get()))
            pattern->setScale(1.3333334f);

    // Created without a parent because addToFront places it with the front graphics, not under the
    // background node.
    frontLayer = theme::holder("snow_game_empty.png", nullptr);
    theme::addToFront(frontLayer, 2);
    int previous = -1;
    for (float x = L + 800.0f * (2.0f * theme::uniform() - 1.0f); x < R + 200.0f;) {
        // The last variant goes back into the picker for the next draw. The lower limit of 1 keeps
        // variant 0 out of the front items, while the far trees below take the picker's number as
        // it is.
        previous = std::max(1, theme::variantNumber(3, previous));
        auto item = LevelBgItem::createWithType(LevelBgItemTypeSnowFrontItem, previous);
        // x moves on only through a placed item, so skipping a failed one instead of leaving the
        // loop would repeat forever.
        if (!item)
            break;
        if (frontLayer)
            frontLayer->addChild(item.get());
        // h is the bottom border plus the picture's height. Below zero the item stays at the
        // layer's base line; otherwise it is lowered by h and by up to 150 more, so tall pictures
        // do not rise too far over the ground. With a border of -100 and a height of 250, h is 150
        // and y falls between -150 and -300.
        const float h = B + item->spriteHeight();
        item->setPositionY(h < 0.0f ? 0.0f : -h - 150.0f * theme::uniform());
        // Neighbours end up 400 to 1100 apart. The loop tests the last placed position, so the
        // final item can stand well past the right border.
        item->setPositionX(x + 400.0f + 700.0f * theme::uniform());
        x = item->getPositionX();
        windItems.push_back(item);
    }
    farLayer = theme::holder("snow_bg_empty.png", background);
    previous = -1;
    for (float x = L + 100.0f * (2.0f * theme::uniform() - 1.0f); x < R + 200.0f;) {
        previous = theme::variantNumber(3, previous);
        auto item = LevelBgItem::createWithType(LevelBgItemTypeSnowTree, previous);
        if (!item)
            break;
        if (farLayer)
            farLayer->addChild(item.get());
        // Drawn in two statements because C++ does not fix the order in which call arguments are
        // evaluated. This way the first draw goes to x and the second to y with any compiler.
        const float u1 = theme::uniform();
        const float u2 = theme::uniform();
        item->setPosition(x + 250.0f + 600.0f * u1, -200.0f * u2);
        x = item->getPositionX();
        windItems.push_back(item);
    }
    // The flat snow band and its scattered balls are left out on levels marked deepGround.
    if (!levelInfo->deepGround) {
        if (auto band = theme::sprite("snow_ground_color.png", {L - 1.0f, -45.0f}, {0.0f, 1.0f}, background)) {
            band->setScaleX((W + 2.0f) / 100.0f);
            band->setScaleY(5.0f);
        }
        for (int i = 0; i < 50; ++i) {
            // The helper has already attached the ball to groundNode, so just the position is
            // missing here: anywhere across the level and 50 to 250 below zero.
            auto ball = createGroundDetailSprite();
            const float u1 = theme::uniform();
            const float u2 = theme::uniform();
            if (ball)
                ball->setPosition(std::round(L + W * u1), std::round(-200.0f * u2 - 50.0f));
        }
    }
    // Spreads 21 flakes over the top 600 units, so snow is in the air from the start; levelTick
    // adds later flakes one at a time above the top border.
    for (int i = 0; i < 21; ++i) {
        const float u1 = theme::uniform();
        const float u2 = theme::uniform();
        addSnowflake({L + (R - L) * u1, T - 600.0f * u2});
    }
}

// Adds a flake to the shared front holder and keeps a second reference in snowflakes, so that
// gusts can push it and the pruning can remove it. Without a holder, or when no flake is made, the
// list stays as it was.
void Catch_snow::addSnowflake(const engine::Vec2& position)
{
    if (!FrontGraphicsHolder::hasSharedHolder())
        return;
    if (auto flake = FrontGraphicsHolder::sharedHolder()->addSnowFlakeToPosition(position))
        snowflakes.push_back(flake);
}

// Places the layers for the current camera and then advances the cloud drift, so a new cloudOffset
// shows at the next call. The factors set the depth: clouds 400, mountains 300, far trees 60, and
// -120 for the front layer, which slides against the others because it lies nearer than the play
// area.
void Catch_snow::updateLayerPositionsWithRatio(const engine::Vec2& ratio, const engine::Vec2&)
{
    float cameraX = 0.0f;
    // Turns the parent's shift into level units, and a zero scale leaves the camera at 0 instead
    // of dividing by it. A parent at -500 with scale 0.5 gives -1000, so the sky goes to +1000,
    // which the parent maps back to 0 on screen.
    if (const engine::Node* parent = getParent())
        if (parent->getScaleX() != 0.0f)
            cameraX = parent->getPositionX() / parent->getScaleX();
    if (skyHolder) {
        // Moves the widened gradient of a mysterious level one window width left, so that it
        // reaches past both sides of the screen.
        const float shift = levelInfo->mysteriousLevel == 1 ? HardwareDetection::realWinSize().width : 0.0f;
        skyHolder->setPosition(-cameraX - shift, 70.0f * ratio.y);
    }
    if (cloudLayer)
        cloudLayer->setPosition(cloudOffset + 400.0f * ratio.x, 60.0f * ratio.y + 250.0f);
    if (mountainLayer)
        mountainLayer->setPosition(300.0f * ratio.x, 50.0f * ratio.y + 150.0f);
    if (farLayer)
        farLayer->setPosition(60.0f * ratio.x, 20.0f * ratio.y);
    if (frontLayer)
        frontLayer->setPosition(-120.0f * ratio.x, levelInfo->bottomBorder - 30.0f * ratio.y);
    // The debug switch stops the drift alone; the layers still follow the camera.
    if (!DebugVariables::sharedVariables()->fogFrozen)
        cloudOffset += cloudsDriftRight ? 0.2f : -0.2f;
    // Keeps the offset between -cloudWrapWidth and 0, wrapping at the end the clouds drift
    // towards. With tiles of 750 the wrap is 1500: drifting right, 0.2 becomes -1499.8, and the
    // row looks the same because it repeats every two tiles.
    if (cloudsDriftRight && cloudOffset > 0.0f)
        cloudOffset -= cloudWrapWidth;
    else if (!cloudsDriftRight && cloudOffset < -cloudWrapWidth)
        cloudOffset += cloudWrapWidth;
}

// Sets up direction, strength and width of a gust; levelTick moves it and ends it. A call during a
// gust changes nothing, so a running gust is not restarted halfway.
void Catch_snow::startRandomWindGust()
{
    if (windGustActive)
        return;
    windGustActive = true;
    // Chosen now but not counted down while the gust blows, so this is the calm that follows the
    // gust, not the time between two starts.
    framesToNextGust = static_cast<float>(theme::randomFrom(300, 600));
    gustBlowsRight = true;
    gustFrontX = leftBorder - gustWidth;
    // One gust in five blows to the left and starts from the right border.
    if (theme::uniform() < 0.2f) {
        gustBlowsRight = false;
        gustFrontX = rightBorder + gustWidth;
    }
    // Between 0.5 and 1. It scales both the speed of the gust and the push on flakes and wind
    // items.
    gustStrength = 0.5f + 0.5f * theme::uniform();
    gustWidth = static_cast<float>(theme::randomFrom(300, 600));
    windSoundPlayed = false;
}

void Catch_snow::levelTick(float dt)
{
    CatchLevel::levelTick(dt);
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    if (windGustActive) {
        // At strengths from 0.5 to 1 the band moves 7.5 to 15 units a tick.
        gustFrontX += gustBlowsRight ? 15.0f * gustStrength : -15.0f * gustStrength;
        // gustFrontX is the left edge of the band in both directions. A gust to the right is over
        // once that edge passes the right border; one to the left has to travel its own width
        // further before its right edge has left the level.
        if (gustBlowsRight ? gustFrontX > rightBorder : gustFrontX < leftBorder - gustWidth)
            windGustActive = false;
        // The sound waits until the gust comes within 350 units of the first player and then plays
        // once per gust. With no player the flag stays false and the test is repeated next tick.
        if (!windSoundPlayed && !players.empty() && players.front()) {
            const float x = players.front()->getPositionX();
            if ((gustBlowsRight && gustFrontX > x - 350.0f) || (!gustBlowsRight && gustFrontX < x + 350.0f)) {
                windSoundPlayed = true;
                // One draw serves both comparisons, which gives the three sounds nearly equal
                // chances; a fresh draw in the second comparison would shift them.
                const float u = theme::uniform();
                SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(
                    u < 0.33f ? "env_snow_wind_1.aifc" : u < 0.66f ? "env_snow_wind_2.aifc" : "env_snow_wind_3.ogg", 0.25f);
            }
        }
        // The push is given on the frames GameState picks, not on each tick, so a flake or item
        // can be pushed several times while the band passes over it. Finished flakes may still be
        // listed until the next pruning and are skipped.
        if (GameState::sharedState()->matchesFrameNumber(5)) {
            const auto inBand = [this](float x) { return x > gustFrontX && x < gustFrontX + gustWidth; };
            for (const auto& flake : snowflakes)
                if (flake && !flake->isFinished && inBand(flake->getPositionX()))
                    flake->addWindWithRatio(gustStrength, gustBlowsRight);
            for (const auto& item : windItems)
                if (item && inBand(item->getPositionX()))
                    item->addWindWithRatio(gustStrength, gustBlowsRight);
        }
    } else {
        // Calm is counted in frames scaled by the frame ratio, so it lasts about as long at other
        // frame rates. The next gust begins to move on the tick after it is started.
        framesToNextGust -= ratio;
        if (framesToNextGust <= 0.0f)
            startRandomWindGust();
    }
    // The countdown starts at 0, so the first tick drops a flake. At a ratio of 1 the 8 frames run
    // out over eight ticks and the ninth adds the next flake, 10 units above the top border.
    if (snowflakeCountdown > 0.0f) {
        snowflakeCountdown -= ratio;
    } else {
        snowflakeCountdown = 8.0f;
        addSnowflake({leftBorder + (rightBorder - leftBorder) * theme::uniform(), topBorder + 10.0f});
    }
    // Pruning runs far less often than the snowfall, as walking the list each tick is not needed.
    // Until it runs, finished flakes stay in the list.
    if (snowflakePruneCountdown > 0.0f) {
        snowflakePruneCountdown -= ratio;
    } else {
        snowflakePruneCountdown = 30.0f;
        // A landed flake only hides itself and stays in the front holder; the level takes it out.
        std::erase_if(snowflakes, [](const auto& flake) {
            // Live flakes stay. Null entries are dropped as well, without the call to the parent.
            if (flake && !flake->isFinished)
                return false;
            // Taken out of the holder while the list still owns a reference, so the flake exists
            // until the call returns.
            if (flake)
                flake->removeFromParent();
            return true;
        });
    }
}

// Makes one snow ball under groundNode and leaves its position to the caller. The background uses
// it directly, and the slope helpers get it as a callback through slopeLayers. The result can be
// null when the picture is missing.
std::shared_ptr<engine::Sprite> Catch_snow::createGroundDetailSprite()
{
    // The cast cuts off the fraction, so the variants run from 1 to 5: a draw of 0.5 gives 1 + 2 =
    // 3.
    const int variant = 1 + static_cast<int>(5.0f * theme::uniform());
    auto ball = QVUtils::createSprite(QVUtils::sprintf("snow_ground_detail_ball_%d.png", variant));
    if (!ball)
        return nullptr;
    // Without a ground node the sprite is still returned, but it has no parent and the caller's
    // pointer is what keeps it alive.
    if (groundNode)
        groundNode->addChild(ball.get(), 10);
    ball->setScale(0.7f + 0.3f * theme::uniform());
    return ball;
}

// Dresses one end of the level: a forest behind the play area, then two bushes and a forest strip
// in front of it. The last argument is ignored, and the base class is given false.
void Catch_snow::addWallToPosition(const engine::Vec2& position, bool isLeftEnd, bool)
{
    CatchLevel::addWallToPosition(position, isLeftEnd, false);
    // Flips the offsets so that both ends mirror each other. A left wall at x 0 puts the forest at
    // -90 and the bushes at 20 and 160; a right wall at 1000 puts them at 1090, 980 and 840.
    const float s = isLeftEnd ? 1.0f : -1.0f;
    const engine::Vec2 forestAt{position.x - 90.0f * s, position.y - 42.0f};
    auto forest = theme::sprite("snow_border_forest.png", forestAt, {0.0f, 0.0f}, objectLayer.get());
    if (forest) {
        forest->setScale(1.1627907f);
        if (!isLeftEnd)
            theme::mirror(forest);
    }
    const char* frames[] = {"snow_border_bush_2.png", "snow_border_bush_1.png"};
    const float offsets[] = {110.0f, 250.0f};
    for (int i = 0; i < 2; ++i) {
        const engine::Vec2 at{forestAt.x + offsets[i] * s, forestAt.y + 14.0f};
        auto bush = theme::sprite(frames[i], at, {0.5f, 0.0f}, nullptr);
        theme::addToFront(bush, 1);
        // The area registered with the bush is 100 by 100, centred on it in x. It starts at the
        // wall's own y, which is 28 above the foot of the bush.
        theme::addWallBush(*this, bush, engine::Rect{at.x - 50.0f, position.y, 100.0f, 100.0f});
        if (!isLeftEnd)
            theme::mirror(bush);
    }
    auto front = theme::sprite("snow_border_forest_front.png", forestAt, {0.0f, 0.0f}, nullptr);
    if (!isLeftEnd)
        theme::mirror(front);
    theme::addToFront(front, 1);
}

std::vector<std::shared_ptr<SpawnPoint>> Catch_snow::addSwampToPosition(const engine::Vec2& position, int swampKind,
                                                                        int flag)
{
    // The base class makes the spawn points, and they are returned unchanged; this override adds
    // just the picture.
    auto points = CatchLevel::addSwampToPosition(position, swampKind, flag);
    // Kinds 5700 to 5703 map to pictures 1 to 4, for example 5702 - 5699 = 3. Other kinds get no
    // snow picture.
    if (swampKind >= 5700 && swampKind <= 5703)
        theme::sprite(QVUtils::sprintf("snow_game_swamp_%d.png", swampKind - 5699), {position.x, position.y + 5.0f},
                      {0.0f, 0.75f}, objectLayer.get());
    return points;
}

void Catch_snow::createRandomBranches() { theme::addRandomBranches(*this, 11, 12); }

void Catch_snow::createCastAway()
{
    // The ship is handed the mountain layer, so it shares that layer's slow parallax. The layer is
    // null until createLevelBackground has made it.
    theme::createCastAway(*levelInfo, mountainLayer.get(), "snow_bg_empty.png", "snow_castaway_ship_water.png",
                          "snow_castaway_ship.png");
}

theme::SlopeLayers Catch_snow::slopeLayers()
{
    // Holds raw node pointers and a lambda that captures this, so the result must not outlive the
    // level. It is made fresh for each ground call and not stored.
    return {groundNode.get(), backgroundNode.get(), [this] { return createGroundDetailSprite(); }};
}

void Catch_snow::addFlatGroundToPosition(const engine::Vec2& position, float width)
{
    theme::addFlatGround(*this, snowLook(groundSpriteOffsetY), slopeLayers(), position, width);
}

void Catch_snow::addGroundBlockWithId(int blockId, const engine::Vec2& position, bool flipped)
{
    // blockId is matched against the ids in blockRows, not used as an index.
    theme::addGroundBlock(*this, snowLook(groundSpriteOffsetY), slopeLayers(), blockRows(), blockId, position, flipped);
}

void Catch_snow::addCliffToPosition(const engine::Vec2& position, bool groundOnLeft)
{
    theme::addCliff(*this, snowLook(groundSpriteOffsetY), slopeLayers(), position, groundOnLeft);
}

// Turns an element type into a random id of its group, with a random mirroring and a sideways
// shift, and leaves the building to addGameElementWithId.
void Catch_snow::addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth)
{
    CatchLevel::addGameElementWithType(elementType, position, variationWidth);
    engine::Vec2 at = position;
    int id;
    switch (elementType) {
    case 2: id = theme::randomFrom(9, 17); break;
    case 3:
    case 4: id = theme::randomFrom(20, 21); break;
    case 5:
        // Houses are moved 250 to the right before the variation is added, since their pictures
        // are centred at or near the given x and reach far to its left.
        at.x += 250.0f;
        id = theme::randomFrom(24, 27);
        break;
    default: id = theme::randomFrom(2, 6); break;
    }
    const bool flipped = theme::uniform() < 0.5f;
    at.x += theme::variationOffset(variationWidth);
    addGameElementWithId(id, at, flipped);
}

// Builds one element from its table row: front pieces, collision polygons, stretches for the ship
// to avoid, and last the main picture. The parts share one centre, so a change to the offsets has
// to go through the row.
void Catch_snow::addGameElementWithId(int elementId, const engine::Vec2& position, bool flipped)
{
    const ElementRow* row = theme::rowWithId(elementRows(), elementId);
    // An unknown id leaves an empty sprite at the position, with no polygons and no stretches to
    // avoid.
    if (!row) {
        theme::sprite("snow_bg_empty.png", position, {0.5f, 0.5f}, objectLayer.get());
        return;
    }
    // For id 24 at (1000, 0) the offsets 75 and 221 give the centre (1075, 221).
    const float c = position.x + row->f;
    const float y = position.y;
    const engine::Vec2 centre{c, y + row->e};
    // Puts a piece in front of the play area, scaled and mirrored like the main picture, so that
    // actors can appear between the two.
    auto front = [&](const char* frameName) {
        auto picture = theme::sprite(frameName, centre, {0.5f, 0.5f}, nullptr);
        if (picture) {
            picture->setScale(kHouseScale);
            if (flipped)
                theme::mirror(picture);
        }
        theme::addToFront(picture, 1);
    };
    // Marks a level line that is centred on the element and twice half in length, at a height
    // above the given y. House 24 with its centre at x 1075 gets 895 to 1255 at height 290. Being
    // symmetric, it needs no change for a mirrored element.
    auto stretch = [&](float half, float height, bool keep) {
        addAreaForShipToAvoid({c - half, y + height}, {c + half, y + height}, keep);
    };
    switch (elementId) {
    case 24: front("snow_game_house_1_front.png"); break;
    case 25:
        front("snow_game_house_2_front.png");
        front("snow_game_house_2_front_2.png");
        break;
    case 26: front("snow_game_house_3_front.png"); break;
    case 27: front("snow_game_house_4_front.png"); break;
    default: break;
    }
    // Takes the same offsets and mirroring as the picture, so that the solid shape matches what is
    // drawn.
    theme::addPolygons(*this, row->polygons, position, {row->f, row->e}, flipped, false);
    // A house gets two lines: a shorter one with keep set and, 10 units higher, a wider one
    // without it. The mammoth, 21, gets a single line, and the remaining elements get none.
    switch (elementId) {
    case 21: stretch(180.0f, 200.0f, false); break;
    case 24:
        stretch(180.0f, 290.0f, true);
        stretch(300.0f, 300.0f, false);
        break;
    case 25:
        stretch(300.0f, 290.0f, true);
        stretch(360.0f, 300.0f, false);
        break;
    case 26:
        stretch(270.0f, 440.0f, true);
        stretch(300.0f, 450.0f, false);
        break;
    case 27:
        stretch(330.0f, 290.0f, true);
        stretch(380.0f, 300.0f, false);
        break;
    default: break;
    }
    auto picture = QVUtils::createSprite(row->frame, centre);
    // The polygons and stretches are already in place here, so a missing picture leaves the
    // element solid but without its main picture.
    if (!picture)
        return;
    // Houses go to order -1, behind the objects at 0 in the same layer, so that things inside them
    // stay visible.
    if (objectLayer)
        objectLayer->addChild(picture.get(), isHouse(elementId) ? -1 : 0);
    if (isHouse(elementId))
        picture->setScale(kHouseScale);
    if (flipped)
        theme::mirror(picture);
}

void Catch_snow::customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor)
{
    CatchLevel::customActionAreaHit(area, actor);
    theme::letZombieThrowAgain(area, actor);
}

void Catch_snow::createLevelObjectsToLevelWithLevelNumber(int levelNumber)
{
    // Hands the snow layouts and segments to the shared layout runner, which gets this level as
    // the target to build on.
    layout::runSlopeLayout(*this, levelNumber, theme_layouts::snow(), theme_layouts::snowTestLayout(), kLongLevel, theme_layouts::snowSegments(), false);
}
