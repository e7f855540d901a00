/*
 * Builds the beach level: its backdrop, its ground and the objects standing on it. init() sorts
 * the element ids into size lists; addGameElementWithType() draws an id from one of them and hands
 * it to addGameElementWithId(), which looks up the picture and collision shapes in a table.
 * createLevelBackground() makes the layers that updateLayerPositionsWithRatio() later shifts
 * against each other for depth. Ground pieces go through the shared slope helpers, which receive
 * this theme's look, block table and layers.
 */
#include "module/hunt/themes/Catch_beach.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/themes/ThemeLayouts.h"
#include "module/hunt/themes/SlopeGround.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// The level number to which the list of 2000-unit segments belongs.
constexpr int kLongLevel = 229;
// Wide enough for both bushes of a wall: the outer one is centred 110 - 2 = 108 units inside the
// wall and its box reaches 40 further, to 148.
constexpr float kWallBushWidth = 160.0f;

/// Points about the block's centre: the slope with the right side, then the left lip.
const std::vector<theme::GroundBlock>& blockRows()
{
    // An unmirrored block climbs from its lower-left to its upper-right corner. Block 3 is 200 by
    // 100, so the ground enters at (-100, -50) and leaves at (100, 50) about its centre. The
    // outlines run a few units past the sides, here to -105 and 104, so that neighbouring blocks
    // overlap instead of leaving a crack. The width and height have to agree with the positions
    // typed into the layouts.
    static const std::vector<theme::GroundBlock> rows = {
    {1, "beach_ground_1x1_1.png", 100.0f, 100.0f, 1.0f / 3.0f, {{1, {{50.0f, 50.0f}, {30.0f, 45.0f}, {-36.0f, -51.0f}, {-36.0f, -89.0f}, {55.0f, -89.0f}, {55.0f, 48.0f}}}, {1, {{-15.0f, -89.0f}, {-15.0f, -34.0f}, {-50.0f, -50.0f}, {-55.0f, -54.0f}, {-55.0f, -89.0f}}}}},
    {3, "beach_ground_2x1_1.png", 200.0f, 100.0f, 1.0f / 3.0f, {{1, {{100.0f, 50.0f}, {58.0f, 44.0f}, {-74.0f, -54.0f}, {-74.0f, -92.0f}, {104.0f, -92.0f}, {104.0f, 48.0f}}}, {1, {{-38.0f, -36.0f}, {-100.0f, -50.0f}, {-105.0f, -52.0f}, {-105.0f, -92.0f}, {-38.0f, -92.0f}}}}},
    {4, "beach_ground_2x1_2.png", 200.0f, 100.0f, 1.0f / 3.0f, {{1, {{100.0f, 50.0f}, {30.0f, 45.0f}, {-13.0f, 24.0f}, {-99.0f, -57.0f}, {-99.0f, -82.0f}, {105.0f, -82.0f}, {105.0f, 48.0f}}}, {1, {{-75.0f, -49.0f}, {-100.0f, -50.0f}, {-105.0f, -52.0f}, {-105.0f, -82.0f}, {-75.0f, -82.0f}}}}},
    {5, "beach_ground_2x2_1.png", 200.0f, 200.0f, 0.25f, {{1, {{105.0f, 98.0f}, {100.0f, 100.0f}, {47.0f, 71.0f}, {-80.0f, -103.0f}, {-80.0f, -140.0f}, {105.0f, -140.0f}}}, {1, {{-53.0f, -78.0f}, {-100.0f, -100.0f}, {-105.0f, -104.0f}, {-105.0f, -140.0f}, {-53.0f, -140.0f}}}}},
    {6, "beach_ground_3x1_4.png", 300.0f, 100.0f, 1.0f / 3.0f, {{1, {{155.0f, -78.0f}, {155.0f, 48.0f}, {150.0f, 50.0f}, {92.0f, 48.0f}, {28.0f, 27.0f}, {-137.0f, -58.0f}, {-137.0f, -78.0f}}}, {1, {{-46.0f, -32.0f}, {-150.0f, -50.0f}, {-155.0f, -52.0f}, {-155.0f, -78.0f}, {-46.0f, -78.0f}}}}},
    {7, "beach_ground_3x1_5.png", 300.0f, 100.0f, 1.0f / 3.0f, {{1, {{155.0f, 46.0f}, {150.0f, 50.0f}, {46.0f, 95.0f}, {-12.0f, 102.0f}, {-57.0f, 78.0f}, {-132.0f, -45.0f}, {-132.0f, -90.0f}, {155.0f, -90.0f}}}, {1, {{-91.0f, -14.0f}, {-150.0f, -50.0f}, {-155.0f, -54.0f}, {-155.0f, -90.0f}, {-91.0f, -90.0f}}}}},
    {8, "beach_ground_3x2_1.png", 300.0f, 200.0f, 0.25f, {{1, {{155.0f, 98.0f}, {150.0f, 100.0f}, {110.0f, 92.0f}, {55.0f, 55.0f}, {-133.0f, -109.0f}, {-133.0f, -134.0f}, {155.0f, -134.0f}}}, {1, {{-12.0f, -45.0f}, {-150.0f, -100.0f}, {-155.0f, -104.0f}, {-155.0f, -134.0f}, {-12.0f, -134.0f}}}}},
    {9, "beach_ground_3x2_2.png", 300.0f, 200.0f, 0.25f, {{1, {{155.0f, 98.0f}, {150.0f, 100.0f}, {100.0f, 94.0f}, {55.0f, 69.0f}, {-93.0f, -105.0f}, {-93.0f, -134.0f}, {155.0f, -134.0f}}}, {1, {{-12.0f, -65.0f}, {-150.0f, -100.0f}, {-155.0f, -102.0f}, {-155.0f, -134.0f}, {-12.0f, -134.0f}}}}},
    {10, "beach_ground_4x1_1.png", 400.0f, 100.0f, 1.0f / 3.0f, {{1, {{205.0f, 48.0f}, {200.0f, 50.0f}, {109.0f, 40.0f}, {-152.0f, -53.0f}, {-152.0f, -90.0f}, {205.0f, -90.0f}}}, {1, {{-59.0f, -33.0f}, {-200.0f, -50.0f}, {-205.0f, -52.0f}, {-205.0f, -90.0f}, {-59.0f, -90.0f}}}}},
    {11, "beach_ground_4x1_2.png", 400.0f, 100.0f, 1.0f / 3.0f, {{1, {{205.0f, 46.0f}, {200.0f, 50.0f}, {44.0f, 121.0f}, {-4.0f, 118.0f}, {-41.0f, 99.0f}, {-170.0f, -53.0f}, {-170.0f, -90.0f}, {205.0f, -90.0f}}}, {1, {{-123.0f, -31.0f}, {-200.0f, -50.0f}, {-205.0f, -52.0f}, {-205.0f, -90.0f}, {-123.0f, -90.0f}}}}},
    {12, "beach_ground_4x2_1.png", 400.0f, 200.0f, 0.25f, {{1, {{205.0f, 98.0f}, {200.0f, 100.0f}, {136.0f, 92.0f}, {83.0f, 64.0f}, {-146.0f, -105.0f}, {-146.0f, -150.0f}, {205.0f, -150.0f}}}, {1, {{-80.0f, -79.0f}, {-200.0f, -100.0f}, {-205.0f, -102.0f}, {-205.0f, -150.0f}, {-80.0f, -150.0f}}}}},
    {13, "beach_ground_4x2_2.png", 400.0f, 200.0f, 0.25f, {{1, {{205.0f, 98.0f}, {200.0f, 100.0f}, {137.0f, 95.0f}, {74.0f, 67.0f}, {-115.0f, -96.0f}, {-115.0f, -150.0f}, {205.0f, -150.0f}}}, {1, {{-39.0f, -71.0f}, {-200.0f, -100.0f}, {-205.0f, -102.0f}, {-205.0f, -150.0f}, {-39.0f, -150.0f}}}}},
    {14, "beach_ground_4x2_3.png", 400.0f, 200.0f, 0.25f, {{1, {{205.0f, 98.0f}, {200.0f, 100.0f}, {43.0f, 133.0f}, {-23.0f, 124.0f}, {-75.0f, 72.0f}, {-157.0f, -150.0f}, {205.0f, -150.0f}}}, {1, {{-90.0f, -64.0f}, {-200.0f, -100.0f}, {-205.0f, -102.0f}, {-205.0f, -150.0f}, {-90.0f, -150.0f}}}}},
    };
    return rows;
}

// h and g lead from the placement point to the picture's centre, and the polygon points are
// measured from that centre. Changing either one moves the picture and its collision shapes
// together.
struct ElementRow {
    int id;
    const char* frame;
    float h;
    float g;
    std::vector<theme::Polygon> polygons;
};

/// Points about the element's centre (x + h, y + g).
const std::vector<ElementRow>& elementRows()
{
    // Each id that init() puts into a list needs a row here. Id 34 has a row but is in no list, so
    // the random choice never yields it and it appears where a layout names it. Rows 29 to 32 have
    // h 0, so their x is the centre, while for the others the centre lies to the right of x.
    static const std::vector<ElementRow> rows = {
    {2, "beach_game_bottle.png", 30.0f, 60.0f, {{3, {{23.0f, -91.0f}, {29.0f, 8.0f}, {22.0f, 54.0f}, {-12.0f, 55.0f}, {-25.0f, 6.0f}, {-28.0f, -91.0f}}}, {2, {{19.0f, 50.0f}, {19.0f, 70.0f}, {-9.0f, 70.0f}, {-9.0f, 50.0f}}}}},
    {3, "beach_game_clamp.png", 70.0f, 60.0f, {{1, {{79.0f, -90.0f}, {62.0f, -46.0f}, {-22.0f, 35.0f}, {-48.0f, -90.0f}}}, {3, {{6.0f, -66.0f}, {-17.0f, 63.0f}, {-40.0f, 54.0f}, {-59.0f, 6.0f}, {-61.0f, -73.0f}}}}},
    {4, "beach_game_tree_stump_2.png", 46.0f, 42.0f, {{2, {{43.0f, -71.0f}, {35.0f, 22.0f}, {-32.0f, 22.0f}, {-39.0f, -71.0f}}}}},
    {5, "beach_game_tree_stump_3.png", 46.0f, 34.0f, {{2, {{41.0f, -53.0f}, {31.0f, 34.0f}, {-32.0f, 34.0f}, {-37.0f, -53.0f}}}}},
    {6, "beach_game_tree_stump_4.png", 46.0f, 34.0f, {{2, {{21.0f, -54.0f}, {13.0f, 39.0f}, {-32.0f, 33.0f}, {-41.0f, -54.0f}}}}},
    {7, "beach_game_rock_4.png", 57.0f, 34.0f, {{3, {{58.0f, -64.0f}, {53.0f, -5.0f}, {30.0f, 42.0f}, {-22.0f, 40.0f}, {-51.0f, -3.0f}, {-57.0f, -64.0f}}}}},
    {8, "beach_game_rock_5.png", 57.0f, 34.0f, {{3, {{63.0f, -57.0f}, {63.0f, -46.0f}, {32.0f, 41.0f}, {-31.0f, 41.0f}, {-60.0f, -44.0f}, {-60.0f, -57.0f}}}}},
    {9, "beach_game_wilson.png", 54.0f, 40.0f, {{1, {{38.0f, -51.0f}, {14.0f, -14.0f}, {-11.0f, -14.0f}, {-41.0f, -51.0f}}}, {2, {{17.0f, -33.0f}, {19.0f, -11.0f}, {8.0f, 29.0f}, {-8.0f, 29.0f}, {-18.0f, -11.0f}, {-16.0f, -33.0f}}}}},
    {12, "beach_game_duck.png", 68.0f, 38.0f, {{2, {{27.0f, -12.0f}, {-23.0f, 0.0f}, {-55.0f, -7.0f}, {-67.0f, -20.0f}, {-60.0f, -70.0f}, {26.0f, -70.0f}}}, {2, {{38.0f, -53.0f}, {53.0f, 37.0f}, {36.0f, 52.0f}, {15.0f, 51.0f}, {3.0f, 34.0f}, {7.0f, -50.0f}}}, {2, {{62.0f, -4.0f}, {34.0f, 12.0f}, {26.0f, -1.0f}, {62.0f, -17.0f}}}}},
    {13, "beach_game_jet_engine.png", 84.0f, 32.0f, {{3, {{90.0f, -58.0f}, {90.0f, 3.0f}, {46.0f, 40.0f}, {-40.0f, 52.0f}, {-69.0f, 42.0f}, {-78.0f, 0.0f}, {-71.0f, -58.0f}}}}},
    {14, "beach_game_tortoise_shell.png", 72.0f, 40.0f, {{3, {{70.0f, -56.0f}, {70.0f, -20.0f}, {38.0f, 33.0f}, {16.0f, 47.0f}, {-19.0f, 48.0f}, {-45.0f, 31.0f}, {-75.0f, -6.0f}, {-73.0f, -56.0f}}}}},
    {15, "beach_game_rock_7.png", 68.0f, 37.0f, {{3, {{68.0f, -59.0f}, {68.0f, -47.0f}, {51.0f, 34.0f}, {-8.0f, 42.0f}, {-49.0f, 35.0f}, {-64.0f, -22.0f}, {-70.0f, -59.0f}}}}},
    {16, "beach_game_rock_8.png", 84.0f, 47.0f, {{3, {{88.0f, -60.0f}, {88.0f, 0.0f}, {78.0f, 33.0f}, {52.0f, 47.0f}, {16.0f, 48.0f}, {-70.0f, 34.0f}, {-82.0f, -8.0f}, {-89.0f, -60.0f}}}}},
    {17, "beach_game_statue_1.png", 74.0f, 47.0f, {{3, {{33.0f, -3.0f}, {31.0f, 39.0f}, {19.0f, 56.0f}, {-15.0f, 45.0f}, {-15.0f, -3.0f}}}, {3, {{63.0f, -65.0f}, {21.0f, 34.0f}, {5.0f, 34.0f}, {5.0f, -65.0f}}}, {1, {{-4.0f, 40.0f}, {-67.0f, -66.0f}, {19.0f, -66.0f}}}}},
    {18, "beach_game_statue_2.png", 84.0f, 47.0f, {{2, {{44.0f, -57.0f}, {17.0f, 51.0f}, {-27.0f, 51.0f}, {-37.0f, -57.0f}}}, {1, {{83.0f, -67.0f}, {62.0f, -24.0f}, {21.0f, 10.0f}, {-20.0f, 12.0f}, {-88.0f, -67.0f}}}}},
    {19, "beach_game_anchor.png", 70.0f, 46.0f, {{1, {{-9.0f, 12.0f}, {-24.0f, 12.0f}, {-68.0f, -46.0f}, {-68.0f, -85.0f}, {-9.0f, -85.0f}}}, {4, {{38.0f, -67.0f}, {46.0f, -13.0f}, {33.0f, 26.0f}, {-8.0f, 55.0f}, {-22.0f, 51.0f}, {-38.0f, 2.0f}, {-38.0f, -67.0f}}}}},
    {22, "beach_game_umbrella_1.png", 74.0f, 40.0f, {{2, {{4.0f, 58.0f}, {-35.0f, 45.0f}, {-71.0f, 24.0f}, {-98.0f, -82.0f}, {4.0f, -82.0f}}}, {1, {{89.0f, -50.0f}, {1.0f, 49.0f}, {1.0f, -82.0f}, {89.0f, -82.0f}}}}},
    {23, "beach_game_boat_1.png", 150.0f, 75.0f, {{4, {{-83.0f, 8.0f}, {-174.0f, 5.0f}, {-181.0f, -63.0f}, {-125.0f, -100.0f}, {-69.0f, -100.0f}}}, {2, {{-33.0f, 19.0f}, {-48.0f, 81.0f}, {-122.0f, 54.0f}, {-94.0f, -8.0f}}}, {2, {{189.0f, -101.0f}, {90.0f, 80.0f}, {55.0f, -101.0f}}}, {4, {{90.0f, 80.0f}, {-87.0f, 17.0f}, {-87.0f, -92.0f}, {90.0f, -92.0f}}}}},
    {24, "beach_game_house_4.png", 134.0f, 188.0f, {{2, {{98.0f, -59.0f}, {89.0f, -45.0f}, {-84.0f, -45.0f}, {-90.0f, -59.0f}}}, {1, {{124.0f, 73.0f}, {-6.0f, 168.0f}, {-121.0f, 73.0f}, {-44.0f, 59.0f}, {71.0f, 62.0f}}}, {2, {{-7.0f, 195.0f}, {-61.0f, 136.0f}, {-2.0f, 87.0f}, {64.0f, 130.0f}}}}},
    {25, "beach_game_house_5.png", 126.0f, 117.0f, {{2, {{122.0f, 6.0f}, {122.0f, 31.0f}, {88.0f, 73.0f}, {-12.0f, 128.0f}, {-71.0f, 89.0f}, {-123.0f, 24.0f}, {-121.0f, 2.0f}}}}},
    {26, "beach_game_icecream_truck.png", 150.0f, 70.0f, {{3, {{114.0f, -101.0f}, {86.0f, 46.0f}, {-115.0f, 43.0f}, {-105.0f, -101.0f}}}, {3, {{127.0f, -101.0f}, {126.0f, -23.0f}, {67.0f, 10.0f}, {67.0f, -101.0f}}}, {1, {{-108.0f, 9.0f}, {-164.0f, -96.0f}, {154.0f, -97.0f}, {99.0f, -20.0f}}}}},
    {29, "beach_game_boat_2.png", 0.0f, 96.0f, {{3, {{120.0f, 30.0f}, {158.0f, 45.0f}, {158.0f, 79.0f}, {-145.0f, 90.0f}, {-161.0f, 82.0f}, {-159.0f, 30.0f}}}, {3, {{133.0f, 67.0f}, {88.0f, 108.0f}, {6.0f, 109.0f}, {-27.0f, 67.0f}}}}},
    {30, "beach_game_house_1.png", 0.0f, 110.0f, {{1, {{182.0f, 20.0f}, {182.0f, 33.0f}, {96.0f, 113.0f}, {-83.0f, 115.0f}, {-183.0f, 33.0f}, {-183.0f, 21.0f}}}}},
    {31, "beach_game_house_2.png", 0.0f, 208.0f, {{2, {{127.0f, -86.0f}, {118.0f, -67.0f}, {-101.0f, -67.0f}, {-111.0f, -86.0f}}}, {1, {{156.0f, 70.0f}, {156.0f, 100.0f}, {111.0f, 145.0f}, {48.0f, 190.0f}, {-16.0f, 213.0f}, {-83.0f, 175.0f}, {-154.0f, 93.0f}, {-154.0f, 64.0f}}}}},
    {32, "beach_game_house_3.png", 0.0f, 152.0f, {{2, {{114.0f, -29.0f}, {106.0f, -13.0f}, {-109.0f, -13.0f}, {-120.0f, -29.0f}}}}},
    {34, "beach_game_dock.png", 150.0f, 50.0f, {{2, {{130.0f, -70.0f}, {146.0f, 31.0f}, {-150.0f, 52.0f}, {-164.0f, 39.0f}, {-164.0f, -70.0f}}}}},
    };
    return rows;
}


const theme::SlopeLook& beachLook()
{
    static const theme::SlopeLook look{"beach", false, 0.0f, 100.0f, 300.0f, 150.0f, 80.0f};
    return look;
}

} // namespace

std::shared_ptr<Level> Catch_beach::createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
{
    return createThemeLevel<Catch_beach>(world, middle);
}

bool Catch_beach::init()
{
    if (!CatchLevel::init())
        return false;
    // Emptied first, so that running init() again would not list ids twice and skew the draw.
    for (auto* list : {&smallElementIds, &mediumElementIds, &largeElementIds, &landmarkElementIds,
                       &largeElementIdsNoHouses, &landmarkElementIdsNoHouses})
        list->clear();
    // Sorts the ids into small (2 to 9), medium (12 to 19), large (22 to 26) and landmark (29 to
    // 32). The lists without houses leave out 24 and 25 from the large ones and keep just 29 of
    // the landmarks. Ids in the gaps, such as 10 or 27, belong to no list and have no row.
    for (int32_t i = 0; i <= 33; ++i) {
        if (i >= 2 && i <= 9)
            smallElementIds.push_back(i);
        if (i >= 12 && i <= 19)
            mediumElementIds.push_back(i);
        if (i >= 22 && i <= 26) {
            largeElementIds.push_back(i);
            if (i != 24 && i != 25)
                largeElementIdsNoHouses.push_back(i);
        }
        if (i >= 29 && i <= 32) {
            landmarkElementIds.push_back(i);
            if (i == 29)
                landmarkElementIdsNoHouses.push_back(i);
        }
    }
    return true;
}

// Lays the backdrop from the horizon forward: sky, clouds, sea and islands on the horizon layer,
// then the front items on a layer of their own, then the palms. The scattered things are random,
// so two builds of one level differ. The layers are kept as members because the parallax update
// moves them afterwards.
void Catch_beach::createLevelBackground()
{
    const float L = leftBorder;
    const float R = rightBorder;
    const float B = bottomBorder;
    const float W = R - L;
    if (!theme::addBackgroundAndGround(*this, backgroundNode, groundNode))
        return;
    leftWallAreaWidth = kWallBushWidth;
    rightWallAreaWidth = kWallBushWidth;

    horizonLayer = theme::holder("beach_bg_empty.png", backgroundNode.get());
    engine::Node* horizon = horizonLayer.get();
    // Anything 10 units wide and scaled by this covers L - 1 to R + 1, one unit past each border.
    // With W = 6000 the factor is 600.2.
    const float stretch = (W + 2.0f) / 10.0f;
    auto gradient = theme::sprite("beach_sky_gradient.png", {L - 1.0f, -5.0f}, {0.0f, 0.0f}, horizon);
    if (gradient)
        gradient->setScaleX(stretch);
    auto skyColour = theme::sprite("beach_sky_color.png", {L - 1.0f, -5.0f + 348.0f}, {0.0f, 0.0f}, horizon);
    if (skyColour) {
        skyColour->setScaleX(stretch);
        skyColour->setScaleY(50.0f);
        theme::drawWithoutBlending(skyColour);
    }
    cloudLayer = theme::holder("beach_bg_empty.png", horizon);
    if (cloudLayer)
        cloudLayer->setVisible(DebugVariables::sharedVariables()->skyLayers[1]);
    // One tile more than the width needs, as the layer drifts left by up to 1024 before it wraps.
    // For W = 6000 that is 6 + 1 = 7 tiles, or 7168 units; at the far end of the drift they still
    // reach 6144 units from the left border.
    const int clouds = static_cast<int>(std::ceil(W / 1024.0f)) + 1;
    for (int i = 0; i < clouds; ++i)
        theme::sprite("beach_clouds.png", {L + 1024.0f * i, 60.0f}, {0.0f, 0.0f}, cloudLayer.get());
    cloudOffset = 0.0f;
    auto water = theme::sprite("beach_water_gradient.png", {L - 1.0f, 4.0f}, {0.0f, 1.0f}, horizon);
    if (water)
        water->setScaleX(stretch);
    auto waterColour = theme::sprite("beach_water_color.png", {L - 1.0f, 4.0f - 154.0f}, {0.0f, 1.0f}, horizon);
    if (waterColour) {
        waterColour->setScaleX(stretch);
        waterColour->setScaleY(50.0f);
        theme::drawWithoutBlending(waterColour);
    }

    // Islands on the horizon: higher ones are smaller.
    int previous = -1;
    // Each pass moves on by 400 to 900 units before placing, so the start value of x is never used
    // as a place itself, and the last island may stand well past the right border.
    for (float x = L + 300.0f * (2.0f * theme::uniform() - 1.0f); x < R + 400.0f;) {
        previous = theme::variantNumber(3, previous);
        auto island = theme::holder("beach_bg_empty.png", horizon);
        const float r1 = theme::uniform();
        const float r2 = theme::uniform();
        const float at = x + 400.0f + 500.0f * r2;
        if (island) {
            // One roll sets both height and size: 0 gives y -90 at scale 0.8, and 1 gives y -30 at
            // scale 0.4.
            island->setPosition(at, -90.0f + 60.0f * r1);
            island->setScale(0.8f - 0.4f * r1);
            auto sea = theme::sprite(QVUtils::sprintf("beach_island_%d_water.png", previous), {0.0f, 0.0f}, {0.5f, 0.0f},
                                     island.get());
            auto land = theme::sprite(QVUtils::sprintf("beach_island_%d.png", previous), {0.0f, 0.0f}, {0.5f, 0.0f},
                                      island.get());
            theme::sway(land, 1.0f, 3.0f);
            theme::breathe(sea, 1.05f, 1.05f, 0.98f, 0.98f);
        }
        x = at;
    }

    frontLayer = theme::holder("beach_game_empty.png", nullptr);
    theme::addToFront(frontLayer, 2);
    previous = -1;
    for (float x = L + 800.0f * (2.0f * theme::uniform() - 1.0f); x < R + 200.0f;) {
        previous = theme::variantNumber(2, previous);
        auto item = theme::holder("beach_game_empty.png", frontLayer.get());
        const float at = x + 600.0f + 800.0f * theme::uniform();
        // x has to advance before the null check below. Otherwise a holder that cannot be made
        // would leave the loop at the same x and it would never end.
        x = at;
        const bool mirrored = theme::uniform() < 0.5f;
        if (!item)
            continue;
        item->setPosition(at, 0.0f);
        if (mirrored)
            theme::mirror(item);
        auto picture = theme::sprite(QVUtils::sprintf("beach_front_item_%d.png", previous), {0.0f, 0.0f}, {0.5f, 0.0f},
                                     item.get());
        const float scale = 1.2f + 0.5f * theme::uniform();
        if (picture)
            picture->setScale(scale);
        // h is how far 238 scaled units standing on the bottom border would rise above y 0. A
        // positive h is taken off again, with up to 150 more, so the item stays below the ground
        // line. With B = -200 and scale 1.5, h is 157 and the item drops by 157 to 307; with B =
        // -400 and scale 1.2, h is negative and the item stays at 0.
        const float h = B + 238.0f * scale;
        item->setPositionY(h < 0.0f ? 0.0f : -h - 150.0f * theme::uniform());
        theme::sway(item, mirrored ? -2.0f : 2.0f, 3.0f);
    }

    farLayer = theme::holder("beach_bg_empty.png", backgroundNode.get());
    previous = -1;
    for (float x = L + 100.0f * (2.0f * theme::uniform() - 1.0f); x < R + 200.0f;) {
        previous = theme::variantNumber(3, previous);
        auto palm = theme::holder("beach_bg_empty.png", farLayer.get());
        const float r1 = theme::uniform();
        const float r2 = theme::uniform();
        const float at = x + 250.0f + 500.0f * r1;
        x = at;
        const bool mirrored = theme::uniform() < 0.5f;
        if (!palm)
            continue;
        palm->setPosition(at, -200.0f * r2);
        if (mirrored)
            theme::mirror(palm);
        theme::sprite(QVUtils::sprintf("beach_palm_top_%d.png", previous), {0.0f, 200.0f}, {0.5f, 0.0f}, palm.get());
        // The crown hangs by its lower edge and the trunk by its upper edge, both at height 200.
        // Stretching the trunk threefold therefore lengthens it downwards and leaves the joint
        // where it is.
        if (auto trunk = theme::sprite("beach_palm_bottom.png", {0.0f, 200.0f}, {0.375f, 1.0f}, palm.get()))
            trunk->setScaleY(3.0f);
        theme::sway(palm, mirrored ? -2.0f : 2.0f, 3.0f);
    }

    // Levels with deep ground get neither this band nor the loose sand details.
    if (!levelInfo->deepGround) {
        if (auto band = theme::sprite("beach_ground_color.png", {L - 1.0f, -45.0f}, {0.0f, 1.0f}, backgroundNode.get())) {
            band->setScaleX((W + 2.0f) / 100.0f);
            band->setScaleY(5.0f);
        }
        for (int i = 0; i < 40; ++i) {
            auto detail = createSandDetailSprite();
            const float r1 = theme::uniform();
            const float r2 = theme::uniform();
            // The helper has already added the sprite to the ground node, so what is left is the
            // place: anywhere across the level, 50 to 250 units below the ground line.
            if (detail)
                detail->setPosition(std::round(L + W * r1), std::round(-200.0f * r2 - 50.0f));
        }
    }
    // About one level in seven gets the castaway, at a random moment within the first 30 seconds.
    if (theme::uniform() < 0.15f)
        scheduleOnce([this](float) { createCastAway(); }, 30.0f * theme::uniform(), "CreateCastAway");
}

// Shifts the layers by different amounts for the same ratio: 300 across for the horizon, 60 for
// the palms and -120 for the front items, which go the opposite way. Every layer may be null when
// its holder could not be made, hence the checks. The clouds are children of the horizon layer, so
// their own drift adds to its shift.
void Catch_beach::updateLayerPositionsWithRatio(const engine::Vec2& ratio, const engine::Vec2&)
{
    if (horizonLayer)
        horizonLayer->setPosition(300.0f * ratio.x, 50.0f * ratio.y + 300.0f);
    if (farLayer)
        farLayer->setPosition(60.0f * ratio.x, 20.0f * ratio.y);
    if (frontLayer)
        frontLayer->setPosition(-120.0f * ratio.x, levelInfo->bottomBorder - 30.0f * ratio.y);
    if (cloudLayer)
        cloudLayer->setPositionX(cloudOffset);
    if (!DebugVariables::sharedVariables()->fogFrozen)
        cloudOffset -= 0.15f;
    if (cloudOffset < -1024.0f)
        cloudOffset += 1024.0f;
}

void Catch_beach::createCastAway()
{
    theme::createCastAway(*levelInfo, horizonLayer.get(), "beach_bg_empty.png", "castaway_ship_water.png",
                          "castaway_ship.png");
}

// Makes one sand ball and adds it to the ground node at z-order 10, leaving its position to the
// caller. It returns null when the picture cannot be made, so callers check; without a ground node
// the sprite comes back with no parent. Six in ten are evenly scaled by 0.3 to 1, the others are
// 0.5 to 1 wide and a fifth flatter.
std::shared_ptr<engine::Sprite> Catch_beach::createSandDetailSprite()
{
    auto detail = QVUtils::createSprite("ground_detail_ball.png");
    if (!detail)
        return nullptr;
    if (groundNode)
        groundNode->addChild(detail.get(), 10);
    if (theme::uniform() < 0.6f) {
        detail->setScale(0.3f + 0.7f * theme::uniform());
    } else {
        const float scale = 0.5f + 0.5f * theme::uniform();
        detail->setScaleX(scale);
        detail->setScaleY(0.8f * scale);
    }
    return detail;
}

// Built anew for each ground piece, so it picks up the nodes as they are now. It holds raw
// pointers and a callback that captures this level, so it must not be kept beyond the level's
// life.
theme::SlopeLayers Catch_beach::slopeLayers()
{
    return {groundNode.get(), backgroundNode.get(), [this] { return createSandDetailSprite(); }};
}

void Catch_beach::addFlatGroundToPosition(const engine::Vec2& position, float width)
{
    theme::addFlatGround(*this, beachLook(), slopeLayers(), position, width);
}

// The id is looked up in the beach's own block rows; flipped turns the climb to the right into a
// descent.
void Catch_beach::addGroundBlockWithId(int blockId, const engine::Vec2& position, bool flipped)
{
    theme::addGroundBlock(*this, beachLook(), slopeLayers(), blockRows(), blockId, position, flipped);
}

void Catch_beach::addCliffToPosition(const engine::Vec2& position, bool groundOnLeft)
{
    theme::addCliff(*this, beachLook(), slopeLayers(), position, groundOnLeft);
}

// Adds the border picture and two bushes to the wall the base class builds. The last argument is
// not used: the base is always told false.
void Catch_beach::addWallToPosition(const engine::Vec2& position, bool isLeftEnd, bool)
{
    CatchLevel::addWallToPosition(position, isLeftEnd, false);
    const engine::Vec2 forestAt{isLeftEnd ? position.x - 2.0f : position.x + 2.0f, position.y - 40.0f};
    auto forest = theme::sprite("beach_border_forest.png", forestAt, {0.0f, 0.0f}, objectLayer.get());
    if (!isLeftEnd)
        theme::mirror(forest);
    // Turns the bush offsets inwards at either end. A left wall at x -3000 puts the forest at
    // -3002 and the bushes at -2972 and -2892; a right wall at 3000 gives 3002, 2972 and 2892.
    const float side = isLeftEnd ? 1.0f : -1.0f;
    const char* frames[] = {"beach_border_bush_1.png", "beach_border_bush_2.png"};
    const float offsets[] = {30.0f, 110.0f};
    for (int i = 0; i < 2; ++i) {
        const engine::Vec2 at{forestAt.x + offsets[i] * side, forestAt.y + 30.0f};
        // Made without a parent, since addToFront() places it in front of the objects while the
        // forest stays in the object layer.
        auto bush = theme::sprite(frames[i], at, {0.5f, 0.0f}, nullptr);
        theme::addToFront(bush, 1);
        theme::addWallBush(*this, bush, engine::Rect{at.x - 40.0f, at.y - 30.0f, 80.0f, 60.0f});
        if (!isLeftEnd)
            theme::mirror(bush);
    }
}

std::vector<std::shared_ptr<SpawnPoint>> Catch_beach::addSwampToPosition(const engine::Vec2& position, int swampKind,
                                                                         int variation)
{
    auto points = CatchLevel::addSwampToPosition(position, swampKind, variation);
    // These four kinds have a picture of their own: 5700 gives number 1 and 5703 number 4. Any
    // other kind keeps just what the base class made, and the spawn points are returned unchanged
    // either way.
    if (swampKind >= 5700 && swampKind <= 5703)
        theme::sprite(QVUtils::sprintf("beach_game_swamp_%d.png", swampKind - 5699), position, {0.0f, 0.75f},
                      objectLayer.get());
    return points;
}

// Picks a random element of the wanted size, mirrors it half of the time and shifts it sideways
// within the variation width. Type 4 means a landmark, 3 a large element and 2 a medium one; any
// other value falls to the small list. Boss and zombie wave hunts draw from the lists without
// houses.
void Catch_beach::addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth)
{
    CatchLevel::addGameElementWithType(elementType, position, variationWidth);
    const auto state = GameState::sharedState();
    const bool noHouses = state->bossHunt || state->zombieWaveHunt;
    engine::Vec2 at = position;
    const std::vector<int32_t>* list = &smallElementIds;
    switch (elementType) {
    case 4:
        list = noHouses ? &landmarkElementIdsNoHouses : &landmarkElementIds;
        // Landmark rows are centred on x, so the shift puts their centre 250 units to the right of
        // the given point. Element 29, whose shape reaches from -161 to 158, then covers 89 to 408
        // before mirroring and variation.
        at.x += 250.0f;
        break;
    case 3: list = noHouses ? &largeElementIdsNoHouses : &largeElementIds; break;
    case 2: list = &mediumElementIds; break;
    default: break;
    }
    // An empty list would give the clamp below an upper bound of -1 under its lower bound of 0,
    // which std::clamp does not allow, and there would be nothing to index.
    if (list->empty())
        return;
    const int index = std::clamp(theme::randomFrom(0, static_cast<int>(list->size()) - 1), 0,
                                 static_cast<int>(list->size()) - 1);
    const int id = (*list)[static_cast<std::size_t>(index)];
    const bool flipped = theme::uniform() < 0.5f;
    at.x += theme::variationOffset(variationWidth);
    addGameElementWithId(id, at, flipped);
}

// Places one element from its table row: parts drawn in front of the actors' layer, an optional
// scenery item, the collision polygons, the stretches for the ship to avoid and last the main
// picture. The front parts use the same centre and mirroring as the main picture, so the two stay
// aligned. Most elements need just the polygons and the picture.
void Catch_beach::addGameElementWithId(int elementId, const engine::Vec2& position, bool flipped)
{
    const ElementRow* row = theme::rowWithId(elementRows(), elementId);
    // An id without a row leaves an empty-frame sprite at the spot and no collision.
    if (!row) {
        theme::sprite("beach_bg_empty.png", position, {0.5f, 0.5f}, objectLayer.get());
        return;
    }
    const float x = position.x;
    const float y = position.y;
    const engine::Vec2 centre{x + row->h, y + row->g};
    auto front = [&](const char* frameName) {
        auto picture = theme::sprite(frameName, centre, {0.5f, 0.5f}, nullptr);
        if (flipped)
            theme::mirror(picture);
        theme::addToFront(picture, 1);
    };
    // Adds two stretches above the element, a narrow lower one and a wider one 10 units higher.
    // Ids 29 to 32 are centred on x, so theirs are symmetric. Houses 24 and 25 lie to the right of
    // x and use fixed right ends: at the origin theirs run from -50 to 330 at height 290 and from
    // -150 to 380 at height 300.
    auto stretches = [&](float near, float far, float nearY, float farY) {
        addAreaForShipToAvoid({x - near, y + nearY}, {x + (elementId == 24 || elementId == 25 ? 330.0f : near), y + nearY},
                              true);
        addAreaForShipToAvoid({x - far, y + farY}, {x + (elementId == 24 || elementId == 25 ? 380.0f : far), y + farY},
                              false);
    };
    std::shared_ptr<SceneryItem> item;
    switch (elementId) {
    case 24: front("beach_game_house_4_front.png"); break;
    case 25: front("beach_game_house_5_front.png"); break;
    case 29:
        front("beach_game_boat_2_front_1.png");
        front("beach_game_boat_2_front_2.png");
        front("beach_game_boat_2_front_3.png");
        break;
    case 30: front("beach_game_house_1_front.png"); break;
    case 31: front("beach_game_house_2_front.png"); break;
    case 32: front("beach_game_house_3_front.png"); break;
    case 6:
        // The 46 repeats this row's h, so the offset of 12 is mirrored about the picture's centre:
        // x + 58 normally and x + 34 when flipped. Element 26 does the same with 150 and 57,
        // giving x + 207 or x + 93. If h changes in the table, these have to follow.
        item = SceneryItem::createSceneryItemToWorld(world, groundBody, {x + 46.0f + (flipped ? -12.0f : 12.0f), y + 30.0f},
                                                     9, 4.0f, flipped);
        break;
    case 26:
        item = SceneryItem::createSceneryItemToWorld(world, groundBody,
                                                     {x + 150.0f + (flipped ? -57.0f : 57.0f), y + 109.0f}, 7, 8.0f,
                                                     flipped);
        break;
    default: break;
    }
    // Receives the placement point and the centre offset separately, unlike the pictures, which
    // get their sum.
    theme::addPolygons(*this, row->polygons, position, {row->h, row->g}, flipped, true);
    switch (elementId) {
    case 24:
    case 25: stretches(50.0f, 150.0f, 290.0f, 300.0f); break;
    case 29: stretches(210.0f, 300.0f, 190.0f, 200.0f); break;
    case 30: stretches(230.0f, 330.0f, 290.0f, 300.0f); break;
    case 31: stretches(210.0f, 310.0f, 290.0f, 300.0f); break;
    case 32: stretches(184.0f, 284.0f, 290.0f, 300.0f); break;
    default: break;
    }
    auto picture = theme::sprite(row->frame, centre, {0.5f, 0.5f}, objectLayer.get());
    if (flipped)
        theme::mirror(picture);
    // The item was made before the picture but joins the layer after it; most ids leave it null.
    if (item && objectLayer)
        objectLayer->addChild(item.get());
}

void Catch_beach::customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor)
{
    CatchLevel::customActionAreaHit(area, actor);
    theme::letZombieThrowAgain(area, actor);
}

// Hands the level to the shared slope runner with the beach's layout table, its fallback and its
// segments. The block and element ids in those layouts refer to the row tables above, so a row
// must not be renumbered without changing the layouts.
void Catch_beach::createLevelObjectsToLevelWithLevelNumber(int levelNumber)
{
    layout::runSlopeLayout(*this, levelNumber, theme_layouts::beach(), theme_layouts::beachFallback(), kLongLevel, theme_layouts::beachSegments(), true);
}
