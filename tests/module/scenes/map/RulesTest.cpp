// The world map's arithmetic: area geometry, the free-spot search, paging and the zombie-count bands.

#include "module/scenes/map/WorldMapRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <deque>
#include <set>

using worldmap::MapMetrics;

// The rectangle is centred on x 512 of its area, and its width follows the window: 540 at 1024,
// 540 - 224 = 316 at 800, and no more than 700 at 2400. The tall case gives y = 200 - 60 + 200 =
// 340, where the last 200 equals the 300 extra points divided by the scale 1.5.
TEST(MapGeometry, MoveAreaFollowsTheWindow)
{
    struct Case {
        float width, height, scale;
        engine::Rect expected;
    };
    // 1024 x 768 at scale 1; a narrow window; a wide one (width capped at 700); a tall one whose extra raw
    // height lifts the rectangle instead of heightening it.
    const Case cases[] = {
        {1024, 768, 1, {512 - 270, 200, 540, 280}},
        {800, 768, 1, {512 - 158, 200, 316, 280}},
        {2400, 768, 1, {512 - 350, 200, 700, 280}},
        {1024, 1068, 1.5f, {512 - 270, 200 + 0.2f * (768 - 1068) + 200, 540, 280}},
    };
    for (const Case& c : cases) {
        MapMetrics m;
        m.windowWidth = c.width;
        m.windowHeight = c.height;
        m.stripScale = c.scale;
        m.areaWidth = 1024;
        const engine::Rect area = worldmap::moveAreaForWorldTheme(0, m);
        EXPECT_NEAR(area.origin.x, c.expected.origin.x, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(area.origin.y, c.expected.origin.y, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(area.size.width, c.expected.size.width, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(area.size.height, c.expected.size.height, 0.01f) << c.width << "x" << c.height;
    }
    MapMetrics m;
    // Each area is shifted by one area width, so area 3 starts at 3072 + 242 = 3314. Area 8 gets
    // the 242 of area 0 instead of a place far off the strip.
    EXPECT_FLOAT_EQ(worldmap::moveAreaForWorldTheme(3, m).origin.x, 3 * 1024 + 512 - 270);
    EXPECT_FLOAT_EQ(worldmap::moveAreaForWorldTheme(8, m).origin.x, 512 - 270) << "no area counts as the swamp";
    const engine::Rect corner = worldmap::mysteriousAreaForMoveArea({10, 20, 540, 280});
    // The marker corner starts 180 left of the right edge and 200 below the top, here at (370,
    // 100). At 300 wide it reaches past the move area's right edge, 670 against 550.
    EXPECT_EQ(corner.origin, engine::Vec2(10 + 540 - 180, 20 + 280 - 200));
    EXPECT_FLOAT_EQ(corner.size.width, 300);
}

namespace {

/// Hands out the given numbers in order, then 0.5.
std::function<double()> numbers(std::deque<double> values)
{
    // The queue is held by a shared pointer because a std::function may be copied: all copies then
    // draw from the same queue and none starts again at the first number.
    auto held = std::make_shared<std::deque<double>>(std::move(values));
    return [held] {
        if (held->empty())
            return 0.5;
        const double value = held->front();
        held->pop_front();
        return value;
    };
}

} // namespace

TEST(MapGeometry, FreeSpotSkipsTheMarkerCornerAndCrowdedPoints)
{
    const engine::Rect move{0, 0, 1000, 1000};
    const engine::Rect corner{800, 800, 300, 300};
    // The first draw is never tested; the second lies in the marker corner, the third beside a drone, the
    // fourth is free.
    const auto spot = worldmap::emptySpot(move, corner, {{500, 500}}, numbers({0.1, 0.1, 0.9, 0.9, 0.5, 0.55, 0.2, 0.3}));
    EXPECT_EQ(spot, engine::Vec2(200, 300));
}

// A source that always gives 0.5 puts every point at (50, 50), right on the drone, with the marker
// corner well out of the way. The search must still end and return a point.
TEST(MapGeometry, FreeSpotFallsBackToTheLastDrawWhenNothingIsFree)
{
    const engine::Rect move{0, 0, 100, 100};
    int draws = 0;
    const auto spot = worldmap::emptySpot(move, {500, 500, 300, 300}, {{50, 50}}, [&draws] {
        ++draws;
        return 0.5;
    });
    EXPECT_EQ(spot, engine::Vec2(50, 50)) << "every point is near the drone: the last draw is used";
    // Two numbers per point and 201 points: the untested first one and 200 further tries.
    EXPECT_EQ(draws, 2 * 201) << "the search is bounded";
}

// Page n is centred at -n x A, so a slow release rounds -stripX / A: 1.6 gives 2 and 1.4 gives 1.
// The flick carries the sign of the strip's movement; in these cases 10 is too slow to count and
// 20 is enough.
TEST(MapPaging, ReleaseSnapsToTheNearestPageOrFollowsAFlick)
{
    const float A = 1024;
    struct Case {
        float stripX, flick;
        int32_t page;
    };
    const Case cases[] = {
        {-1.6f * A, 0, 2},   // slow release nearer to page 2
        {-1.4f * A, -10, 1}, // a slow drift stays with the nearest
        {-1.1f * A, -20, 2}, // a flick to the left past page 1's centre goes on to page 2
        {-1.9f * A, 20, 1},  // a flick to the right goes back
        {-0.5f * A, 0, 1},   // halves round away from zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(worldmap::releasePage(c.stripX, A, c.flick), c.page) << c.stripX << " " << c.flick;
}

// The time is the distance divided by 400 and stops growing at 0.5 s, which is reached at 200. A
// distance of 0 gives no time at all.
TEST(MapPaging, TweenTimeGrowsToHalfASecond)
{
    EXPECT_FLOAT_EQ(worldmap::pageTweenDuration(100), 0.25f);
    EXPECT_FLOAT_EQ(worldmap::pageTweenDuration(200), 0.5f);
    EXPECT_FLOAT_EQ(worldmap::pageTweenDuration(900), 0.5f);
    EXPECT_FLOAT_EQ(worldmap::pageTweenDuration(0), 0.0f);
}

// The arguments are the strip's x, the finger's movement, the x of page 0, the area width, the
// index of the last page and the scale. Beyond either end 12 percent of the movement counts, so
// 100 moves the strip by 12.
TEST(MapPaging, DragBeyondTheEndsIsDampedAndLimited)
{
    const float start = 171; // (1366 - 1024) / 2
    EXPECT_FLOAT_EQ(worldmap::dragStripX(start, -100, start, 1024, 4, 1), start - 100) << "inside the pages the strip follows";
    EXPECT_FLOAT_EQ(worldmap::dragStripX(start + 10, 100, start, 1024, 4, 1), start + 10 + 12) << "beyond the first page: 12 percent";
    // Damped, 1000 would still move the strip by 120 to 370, so the limit of 256 is what decides
    // here.
    EXPECT_FLOAT_EQ(worldmap::dragStripX(250, 1000, start, 1024, 4, 1), 256) << "never beyond 256 x scale";
    const float last = start - 4 * 1024;
    EXPECT_FLOAT_EQ(worldmap::dragStripX(last - 10, -100, start, 1024, 4, 1), last - 10 - 12);
    // The limit is the same at both ends: 256 - 171 = 85 past the resting place of the first page
    // and of the last.
    EXPECT_FLOAT_EQ(worldmap::dragStripX(last, -5000, start, 1024, 4, 1), last - (256 - start));
}

// The arguments are the place on the strip in pages, whether the interface is hidden, and the
// player's level. An offset of 0 is the wheel at rest; 270 is what it gets half a page away, below
// the page's level or with the interface hidden.
TEST(MapPaging, ZombieWheelFollowsTheNearestPageAboveItsLevel)
{
    EXPECT_FLOAT_EQ(worldmap::zombieWheelOffset(0.5f, 0, 90), 270) << "page 1 at half a page: 270 above its base";
    EXPECT_FLOAT_EQ(worldmap::zombieWheelOffset(1.0f, 0, 90), 0);
    EXPECT_FLOAT_EQ(worldmap::zombieWheelOffset(1.0f, 0, 29), 270) << "page 1 needs a level above 29";
    EXPECT_FLOAT_EQ(worldmap::zombieWheelOffset(0.0f, 1, 16), 270) << "hidden with the interface";
    EXPECT_FLOAT_EQ(worldmap::zombieWheelOffset(0.0f, 0, 16), 0);
}

// The levels come in pairs on both sides of a band's edge. From 10 to 11 the lowest count rises
// from 3 to 5, past 20 the top of 11 gives way to at least 12, from 60 to 61 the lowest becomes 6,
// and from 70 to 71 the top goes from 16 to 17.
TEST(MapLevelEntry, BandsClampTheZombieCount)
{
    struct Case {
        int32_t level, count, expected;
    };
    const Case cases[] = {{10, 2, 3}, {10, 11, 10}, {11, 4, 5}, {20, 12, 11}, {21, 12, 12}, {60, 20, 15},
                          {61, 5, 6}, {70, 20, 16}, {71, 20, 17}, {75, 3, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(worldmap::clampToBand(c.count, c.level), c.expected) << "level " << c.level << " count " << c.count;
}

TEST(MapLevelEntry, SeededCountsStayInsideLevelAndBand)
{
    worldmap::seedLevelEntryDraws(7);
    for (int i = 0; i < 50; ++i) {
        const int32_t low = worldmap::levelZombieCount(2, 4, 0, 10);
        EXPECT_TRUE(low == 3 || low == 4) << "a 2 is lifted to the band's 3";
        // All of 20 to 25 lies above the band's top at level 75, so each draw comes out as 17
        // whatever the generator gives.
        EXPECT_EQ(worldmap::levelZombieCount(20, 25, 0, 75), 17);
        const int32_t wide = worldmap::levelZombieCount(3, 30, 0, 75);
        EXPECT_GE(wide, 6);
        EXPECT_LE(wide, 17);
    }
    EXPECT_EQ(worldmap::levelZombieCount(5, 5, 0, 30), 5) << "a single-value range draws nothing";
    // The same seed gives the same hunt.
    worldmap::seedLevelEntryDraws(99);
    const int32_t first = worldmap::levelZombieCount(5, 12, 3, 40);
    worldmap::seedLevelEntryDraws(99);
    EXPECT_EQ(worldmap::levelZombieCount(5, 12, 3, 40), first);
}

// The range includes both ends and may be given in either order, also across zero. With the ends
// matched, a set of high - low + 1 values has no gaps; for -2 to 2 that is five. 400 draws are far
// more than so few values need, and the fixed seed keeps the run repeatable.
TEST(MapLevelEntry, ADrawReachesBothEndsOfItsRangeInEitherOrder)
{
    worldmap::seedLevelEntryDraws(7);
    struct Case {
        int32_t a, b;
    };
    for (const Case c : {Case{3, 5}, Case{5, 3}, Case{0, 1}, Case{-2, 2}}) {
        const int32_t low = std::min(c.a, c.b);
        const int32_t high = std::max(c.a, c.b);
        std::set<int32_t> drawn;
        for (int i = 0; i < 400; ++i)
            drawn.insert(worldmap::levelEntryDraw(c.a, c.b));
        EXPECT_EQ(*drawn.begin(), low) << c.a << " to " << c.b;
        EXPECT_EQ(*drawn.rbegin(), high) << c.a << " to " << c.b << ": the upper end is drawn too";
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(high - low + 1)) << c.a << " to " << c.b;
    }
    EXPECT_EQ(worldmap::levelEntryDraw(4, 4), 4) << "a range of one value";
    // Without the band in the way the count reaches its top: 8 to 10 within the band 3 to 10 of level 10.
    std::set<int32_t> counts;
    for (int i = 0; i < 400; ++i)
        counts.insert(worldmap::levelZombieCount(8, 10, 0, 10));
    EXPECT_EQ(counts, (std::set<int32_t>{8, 9, 10}));
}

// The result is an index into the list, or -1 for no hit. The point at distance 20 wins although
// it comes after two at 50, so the search does not stop at the first one within reach.
TEST(MapHitTests, NearestWithinWinsAndTiesKeepTheFirst)
{
    const std::vector<engine::Vec2> spots{{0, 50}, {0, -50}, {0, 20}, {200, 0}};
    EXPECT_EQ(worldmap::nearestWithin({0, 0}, spots, 90), 2);
    EXPECT_EQ(worldmap::nearestWithin({0, 0}, {{0, 50}, {0, -50}}, 90), 0) << "equal distances keep the earlier";
    EXPECT_EQ(worldmap::nearestWithin({500, 500}, spots, 90), -1);
    // A spot must be strictly nearer than the radius: 90 away with a radius of 90 is a miss.
    EXPECT_EQ(worldmap::nearestWithin({0, 0}, {{0, 90}}, 90), -1) << "the radius itself is out";
}
