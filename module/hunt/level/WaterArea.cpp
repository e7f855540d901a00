/*
 * Simulates a water surface as a row of damped springs and draws the fill between it and a fixed
 * line. The init without arguments sets up the waves; the init with a band must then build the
 * columns before the springs or a splash have any effect. Each Update advances the wave clocks,
 * steps the springs, rewrites the active surface vertices and draws, in that order, because the
 * later stages read the heights, active range and vertices the earlier ones leave behind. Splash
 * only sets a speed, which the next simulation step turns into height.
 */
#include "module/hunt/level/WaterArea.h"

#include "engine/base/Log.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"

#include <algorithm>
#include <cmath>

namespace {

// Factors per step, not per second: a column 10 above its rest height with no speed and edge
// factor 1 gets speed -0.3 and ends its spring step at 9.7. The spread factor applies in each
// pass, so spreadPasses also changes how far and how strongly a splash travels.
constexpr float kTension = 0.03f;
constexpr float kDamping = 0.008f;
constexpr float kSpread = 0.02f;
constexpr float kTwoPi = 6.2831853f;

WaterArea::PlaneWave wave(float amplitude, float wavelength, float period, float direction)
{
    WaterArea::PlaneWave made;
    made.amplitude = amplitude;
    made.wavelength = wavelength;
    made.period = period;
    made.direction = direction;
    // UpdateVertices uses these in cos(waveNumber * x - angularFrequency * time), so a wave 500
    // long with period 8 moves its crests by 500 / 8 = 62.5 per unit of time.
    made.waveNumber = kTwoPi / wavelength;
    made.angularFrequency = kTwoPi / period;
    return made;
}

bool finite(float value) { return std::isfinite(value); }

} // namespace

std::shared_ptr<WaterArea> WaterArea::create()
{
    return qv_engine_allocator<WaterArea>::allocWith([](WaterArea& made) { return made.init(); });
}

WaterArea::~WaterArea() = default;

bool WaterArea::init()
{
    if (!QVBase<engine::DrawNode>::init())
        return false;
    spreadPasses = 8;
    // Direction -1 makes a wave's time count down, so the third wave runs left while the other two
    // run right.
    waves = {wave(1.0f, 500.0f, 8.0f, 1.0f), wave(1.0f, 300.0f, 4.0f, 1.0f), wave(1.0f, 400.0f, 6.0f, -1.0f)};
    columns.clear();
    return true;
}

void WaterArea::WaterColumn::Update()
{
    speed += (targetHeight - height) * kTension - speed * kDamping;
    height += edgeFactor * speed;
    // Only the rise is capped, at the height of the fixed line. The spread passes run after this
    // step and may exceed the cap until the next one.
    height = std::min(height, targetHeight + maxRise);
}

bool WaterArea::init(const engine::Vec2& bandOrigin, const engine::Vec2& bandSize, float spacing, float bandMargin,
                     float bandViewWidth, float edgeWidth)
{
    if (!finite(bandOrigin.x) || !finite(bandOrigin.y) || !finite(bandSize.x) || !finite(bandSize.y) ||
        !finite(spacing) || !finite(bandMargin) || !finite(bandViewWidth) || !finite(edgeWidth) ||
        !(bandSize.x > 0.0f) || !(spacing > 0.0f)) {
        engine::logMessage(qv::kLogTag, "WaterArea: a band of width %g with spacing %g holds no columns; left empty",
                    static_cast<double>(bandSize.x), static_cast<double>(spacing));
        return false;
    }
    origin = bandOrigin;
    size = bandSize;
    margin = std::max(0.0f, bandMargin);
    viewWidth = std::max(0.0f, bandViewWidth);
    // Both ends always get a column: a band narrower than two spacings would otherwise divide by zero.
    const float wanted = std::min(size.x / spacing, 100000.0f);
    // The wanted count is truncated and the spacing then derived again, so that the last column
    // lands on the right end: width 100 at spacing 30 gives 3 columns, 50 apart.
    columnCount = std::max(2, static_cast<int32_t>(wanted));
    columnSpacing = size.x / static_cast<float>(columnCount - 1);
    marginColumns = static_cast<int32_t>(margin / columnSpacing);
    // The view plus a margin on both sides, counted in columns. The float is capped before the
    // cast because converting one too large for int32_t is undefined.
    activeSpan = std::min(static_cast<int32_t>(std::min(viewWidth / columnSpacing + 2.0f * marginColumns, 1.0e6f)),
                          columnCount);
    vertexCount = 2 * columnCount;
    vertices.assign(static_cast<std::size_t>(vertexCount), engine::Vec2{0.0f, 0.0f});
    quad.assign(4, engine::Vec2{0.0f, 0.0f});
    columns.assign(static_cast<std::size_t>(columnCount), WaterColumn{});
    for (int32_t i = 0; i < columnCount; ++i) {
        const float d = static_cast<float>(i) * columnSpacing;
        float edge = 1.0f;
        // In a band 960 wide with edge width 100, both d = 25 and d = 935 give 0.25. The factor
        // falls to about 0 at the ends, which pins them.
        if (edgeWidth > 0.0f) {
            if (d < edgeWidth)
                edge = d / edgeWidth;
            else if (d > size.x - edgeWidth)
                edge = 1.0f - (d - (size.x - edgeWidth)) / edgeWidth;
        }
        WaterColumn& column = columns[static_cast<std::size_t>(i)];
        column.targetHeight = origin.y;
        column.x = origin.x + d;
        column.height = origin.y;
        column.maxRise = size.y;
        column.edgeFactor = std::clamp(edge, 0.0f, 1.0f);
        // The halves run in opposite directions, so the fixed point level with column i has index
        // columnCount - 1 - i. Draw relies on this.
        vertices[static_cast<std::size_t>(i)] = {origin.x + size.x - d, origin.y + size.y};
        vertices[static_cast<std::size_t>(columnCount + i)] = {origin.x + d, origin.y};
    }
    firstActiveColumn = 0;
    lastActiveColumn = 0;
    return true;
}

void WaterArea::Update(const engine::Rect& camera, float dt)
{
    // The clocks run even when the band is out of view; the springs stand still until the camera
    // returns.
    for (PlaneWave& w : waves)
        w.time += w.direction * dt;
    if (columns.empty())
        return;
    const float minX = camera.origin.x;
    if (minX + size.x < origin.x || minX > origin.x + size.x)
        return;
    UpdateSimulation(camera);
    UpdateVertices();
    Draw();
}

void WaterArea::Splash(float x, float speed)
{
    if (columns.empty() || !finite(x) || !finite(speed) || !(x > origin.x) || !(x < origin.x + size.x))
        return;
    // Truncation picks the column at or left of x: 37 into the band at spacing 10 hits column 3.
    // The min keeps rounding near the right end inside the array.
    const auto index = std::min(static_cast<std::size_t>((x - origin.x) / columnSpacing), columns.size() - 1);
    // Replaces the column's speed, so two splashes on it before a step do not add up.
    columns[index].speed = columns[index].edgeFactor * speed;
}

void WaterArea::UpdateSimulation(const engine::Rect& camera)
{
    if (columns.empty())
        return;
    const float minX = camera.origin.x;
    if (minX + size.x < origin.x || minX > origin.x + size.x)
        return;
    // Clamping to the band's left end keeps the first index from going negative. A camera 500 into
    // the band with margin 100 and spacing 10 starts at column 40.
    const float s = std::max(minX - margin, origin.x) - origin.x;
    firstActiveColumn = static_cast<int32_t>(std::min(s / columnSpacing, static_cast<float>(columnCount)));
    lastActiveColumn = std::min(firstActiveColumn + activeSpan, columnCount);
    // Every column is stepped, since the active range limits only the vertices and the drawing.
    for (WaterColumn& column : columns)
        column.Update();
    const std::size_t n = columns.size();
    for (int32_t pass = 0; pass < spreadPasses; ++pass) {
        // Heights stay fixed during this loop, so all differences of a pass compare the same
        // surface. Inner columns have their speed multiplied by the edge factor twice a pass,
        // which quickly stills those near the ends.
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) {
                columns[j].leftDelta = (columns[j].height - columns[j - 1].height) * kSpread;
                columns[j - 1].speed = columns[j - 1].edgeFactor * (columns[j - 1].speed + columns[j].leftDelta);
            }
            if (j + 1 < n) {
                columns[j].rightDelta = (columns[j].height - columns[j + 1].height) * kSpread;
                columns[j + 1].speed = columns[j + 1].edgeFactor * (columns[j + 1].speed + columns[j].rightDelta);
            }
        }
        for (std::size_t j = 0; j + 1 < n; ++j) {
            if (j > 0)
                columns[j - 1].height += columns[j].leftDelta * columns[j - 1].edgeFactor;
            columns[j + 1].height += columns[j].rightDelta * columns[j + 1].edgeFactor;
        }
    }
}

void WaterArea::UpdateVertices()
{
    for (int32_t i = firstActiveColumn; i < lastActiveColumn; ++i) {
        const WaterColumn& column = columns[static_cast<std::size_t>(i)];
        float sum = 0.0f;
        // The waves are added to the vertex only, never to the column's height, so the springs do
        // not feel them and maxRise does not limit them.
        for (const PlaneWave& w : waves)
            sum += w.amplitude * std::cos(column.x * w.waveNumber - w.angularFrequency * w.time) * column.edgeFactor;
        vertices[static_cast<std::size_t>(columnCount + i)] = {column.x, column.height + sum};
    }
}

void WaterArea::Draw()
{
    clear();
    // Each quad spans columns j - 2 and j - 1: two fixed points, then two surface points. With 96
    // columns, j = 96 takes vertices 0, 1, 190 and 191. Below j = 2 the surface index would slip
    // into the fixed half.
    for (int32_t j = lastActiveColumn; j > firstActiveColumn && j >= 2; --j) {
        quad[0] = vertices[static_cast<std::size_t>(columnCount - j)];
        quad[1] = vertices[static_cast<std::size_t>(columnCount - j + 1)];
        quad[2] = vertices[static_cast<std::size_t>(columnCount + j - 2)];
        quad[3] = vertices[static_cast<std::size_t>(columnCount + j - 1)];
        drawSolidPoly(quad, fillColour);
    }
}
