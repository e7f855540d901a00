/*
 * Works out positions, page numbers and zombie counts for the map from the arguments alone, with
 * no nodes involved. The geometry and strip functions keep no state, so equal input gives equal
 * output. The count functions build on each other: levelZombieCount takes its draws from
 * levelEntryDraw and then passes the sum through clampToBand. Those draws share the process-wide
 * lrand48 sequence and the `seeded` flag, so the order of calls decides the results after a fixed
 * seed.
 */
#include "module/scenes/map/WorldMapRules.h"

#include "module/util/Clock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace worldmap {

namespace {

constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
constexpr int32_t kSpotDraws = 200;
constexpr float kSpotClearance = 100;

bool seeded = false;

} // namespace

engine::Rect moveAreaForWorldTheme(int32_t theme, const MapMetrics& m)
{
    const float base = theme >= 1 && theme <= 4 ? static_cast<float>(theme) * m.areaWidth : 0.0f;
    const float width = std::min(m.stripScale * (m.windowWidth - kDesignWidth) + 540.0f, 700.0f);
    // With both scales 1 and a window 868 high, raw is 300: the height stops at 280, excess is 20,
    // and y is 200 - 20 + 20 = 200.
    const float raw = m.stripScale * 280.0f - 0.2f * (kDesignHeight - m.windowHeight);
    const float height = std::min(raw, 280.0f);
    // What a tall window adds beyond the most height lifts the rectangle instead.
    const float excess = raw > 280.0f ? raw - 280.0f : 0.0f;
    const float contentScale = m.contentScale > 0 ? m.contentScale : 1.0f;
    const float y = contentScale * 200.0f + 0.2f * (kDesignHeight - m.windowHeight / contentScale) + excess;
    return {base + m.areaWidth / 2 - width / 2, y, width, height};
}

engine::Rect mysteriousAreaForMoveArea(const engine::Rect& move)
{
    return {move.maxX() - 180.0f, move.maxY() - 200.0f, 300.0f, 300.0f};
}

engine::Vec2 emptySpot(const engine::Rect& move, const engine::Rect& corner, const std::vector<engine::Vec2>& taken,
                       const std::function<double()>& uniform)
{
    const auto draw = [&] {
        const float x = std::round(move.origin.x + move.size.width * static_cast<float>(uniform()));
        const float y = std::round(move.origin.y + move.size.height * static_cast<float>(uniform()));
        return engine::Vec2(x, y);
    };
    // This first spot is overwritten before any test, but it uses up two numbers of `uniform`, so
    // removing it would shift the spots of a repeatable sequence.
    engine::Vec2 spot = draw();
    for (int32_t i = 0; i < kSpotDraws; ++i) {
        spot = draw();
        // Two lower bounds are enough, because the corner from mysteriousAreaForMoveArea reaches
        // past the right and top edges of the move area.
        if (spot.x > corner.origin.x && spot.y > corner.origin.y)
            continue;
        const bool crowded = std::any_of(taken.begin(), taken.end(),
                                         [&](const engine::Vec2& other) { return spot.distance(other) < kSpotClearance; });
        if (!crowded)
            return spot;
    }
    return spot;
}

int32_t releasePage(float stripX, float areaWidth, float flickDx)
{
    if (areaWidth <= 0)
        return 0;
    // With stripX -1200 and areaWidth 1000 the page is 1.2: a flick of -20 gives 2, a flick of 20
    // gives 1, and a slow release gives 1.
    const float page = -stripX / areaWidth;
    if (flickDx < -15.0f)
        return static_cast<int32_t>(std::ceil(page));
    if (flickDx > 15.0f)
        return static_cast<int32_t>(std::floor(page));
    return static_cast<int32_t>(std::round(page));
}

float pageTweenDuration(float distance)
{
    return distance < 200.0f ? 0.5f * distance / 200.0f : 0.5f;
}

float dragStripX(float x, float dx, float mapStartX, float areaWidth, int32_t lastAreaIndex, float stripScale)
{
    const float lastX = mapStartX - areaWidth * static_cast<float>(lastAreaIndex);
    // The test uses x before the step, so a drag that crosses the edge moves in full and the next
    // outward one is cut, 50 points becoming 6.
    if ((x > mapStartX && dx > 0) || (x < lastX && dx < 0))
        dx *= 0.12f;
    x += dx;
    const float limit = 256.0f * stripScale;
    x = std::min(x, limit);
    return std::max(x, lastX - (limit - mapStartX));
}

float pagePosition(float stripX, float mapStartX, float areaWidth, int32_t lastAreaIndex)
{
    if (areaWidth <= 0)
        return 0;
    // Raising a negative last index to 0 keeps the upper bound from falling below the lower one,
    // which std::clamp requires.
    return std::clamp(-(stripX - mapStartX) / areaWidth, 0.0f, static_cast<float>(std::max(lastAreaIndex, 0)));
}

float zombieWheelOffset(float page, float hideRatio, int32_t playerLevel)
{
    static constexpr std::array<int32_t, 5> kThresholds{15, 29, 43, 59, 80};
    const auto nearest = static_cast<int32_t>(page + 0.5f);
    if (nearest < 0 || nearest >= static_cast<int32_t>(kThresholds.size())
        || playerLevel <= kThresholds[static_cast<std::size_t>(nearest)])
        return 270.0f;
    // Page 1.25 is a quarter page from 1, giving 135; at half a page the offset reaches 270, so
    // the button is hidden where `nearest` switches.
    return std::fabs(page - static_cast<float>(nearest)) * 2.0f * 270.0f + hideRatio * 270.0f;
}

ZombieBand zombieBandForLevel(int32_t level)
{
    if (level <= 10)
        return {3, 10};
    // Level 35 gives 11 + 24 / 10 = 13 by integer division, so the band is 5 to 13.
    if (level <= 60)
        return {5, 11 + (level - 11) / 10};
    if (level <= 70)
        return {6, 16};
    return {6, 17};
}

int32_t clampToBand(int32_t count, int32_t playerLevel)
{
    const ZombieBand band = zombieBandForLevel(playerLevel);
    if (count > band.high)
        return band.high;
    return std::max(count, band.low);
}

void seedLevelEntryDraws(long seed)
{
    srand48(seed);
    seeded = true;
}

int32_t levelEntryDraw(int32_t a, int32_t b)
{
    if (!seeded)
        seedLevelEntryDraws(static_cast<long>(qv::clockSeconds()));
    const int32_t low = std::min(a, b);
    const int32_t high = std::max(a, b);
    const long r = lrand48();
    return low + static_cast<int32_t>(r % (static_cast<long>(high) - low + 1));
}

int32_t levelZombieCount(int32_t minCount, int32_t maxCount, int32_t extraBonus, int32_t playerLevel)
{
    // Equal bounds take no draw, so they leave the seeded sequence where it was.
    const int32_t base = minCount == maxCount ? minCount : levelEntryDraw(minCount, maxCount);
    const int32_t extra = extraBonus != 0 ? levelEntryDraw(0, extraBonus) : 0;
    // The band is applied last and wins over maxCount: a maxCount of 4 at level 20 still yields 5.
    return clampToBand(std::min(base + extra, maxCount), playerLevel);
}

int32_t mysteriousLevelNumberForTheme(int32_t theme)
{
    return theme >= 1 && theme <= 4 ? 228 + theme : 228;
}

int32_t nearestWithin(const engine::Vec2& point, const std::vector<engine::Vec2>& candidates, float radius)
{
    int32_t best = -1;
    // Starting at the radius means a candidate exactly that far away is refused.
    float bestDistance = radius;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const float d = point.distance(candidates[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

} // namespace worldmap
