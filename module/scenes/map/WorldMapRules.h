#pragma once
// The world map's arithmetic, apart from its nodes: where drones fly and markers stand in each area, the
// free-spot search, the strip's drag, snap and tween, the per-area interface offsets, and the zombie-count
// bands of a launched hunt. The scenes call these; tests call them directly.

#include "engine/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace worldmap {

/// The window and strip values the area geometry depends on.
struct MapMetrics {
    float windowWidth = 1024;
    float windowHeight = 768;
    /// The scale of the strip of area pictures.
    float stripScale = 1;
    /// The device content scale.
    float contentScale = 1;
    /// One area's width on screen.
    float areaWidth = 1024;
};

/// The rectangle the drones of an area fly in; any value outside 1..4 is the swamp.
engine::Rect moveAreaForWorldTheme(int32_t theme, const MapMetrics& metrics);
/// The square corner kept for the area's mysterious-zombie marker.
engine::Rect mysteriousAreaForMoveArea(const engine::Rect& moveArea);

/// Draws a spot of the move area: at most 201 draws, rejecting the marker corner and points closer than 100 to
/// a taken point; when every draw is rejected the last one is the answer. `uniform` gives numbers in [0, 1).
engine::Vec2 emptySpot(const engine::Rect& moveArea, const engine::Rect& markerCorner,
                       const std::vector<engine::Vec2>& taken, const std::function<double()>& uniform);

/// The page a release lands on from the strip's x: the nearest page, or the next one in a flick's direction
/// (`flickDx` below -15 or above 15). Not clamped.
int32_t releasePage(float stripX, float areaWidth, float flickDx);
/// Seconds a page tween takes over a distance: 0.5 s, shorter below 200 points.
float pageTweenDuration(float distance);

/// The strip's x after a drag step, with the rubber band beyond the first and last page and the hard limits.
float dragStripX(float stripX, float dx, float mapStartX, float areaWidth, int32_t lastAreaIndex, float stripScale);

/// The page position of the strip: 0 with area 0 centred, fractional between pages, clamped to 0..last.
float pagePosition(float stripX, float mapStartX, float areaWidth, int32_t lastAreaIndex);

/// Where the zombie-wheel button stands at a page position: its y offset above its base, 270 when hidden.
float zombieWheelOffset(float pagePosition, float hideRatio, int32_t playerLevel);

/// The zombie-count band of a normal drone hunt (and a long-range hunt) for the player level.
struct ZombieBand {
    int32_t low;
    int32_t high;
};
ZombieBand zombieBandForLevel(int32_t playerLevel);
/// The count clamped into the band: above the top gives the top, below the floor the floor.
int32_t clampToBand(int32_t count, int32_t playerLevel);

/// a + (r mod (b - a + 1)) with a non-negative 31-bit draw of `lrand48`, the bounds in either order; the
/// generator is seeded from the clock by the first draw of the process.
int32_t levelEntryDraw(int32_t a, int32_t b);
/// Seeds the level-entry draws as the first draw would, with a seed of the caller's (a seeded hunt).
void seedLevelEntryDraws(long seed);
/// Base count, extra of the accessory bonus, capped at the level's most: what a random level asks for.
int32_t levelZombieCount(int32_t minCount, int32_t maxCount, int32_t extraBonus, int32_t playerLevel);

/// The area whose mysterious level a marker or a hunt is: 229 to 232 for beach to lagoon, 228 otherwise.
int32_t mysteriousLevelNumberForTheme(int32_t theme);

/// The nearest of the candidates within `radius` of the point (strictly nearer replaces; ties keep the
/// earlier); -1 when none is near enough.
int32_t nearestWithin(const engine::Vec2& point, const std::vector<engine::Vec2>& candidates, float radius);

} // namespace worldmap
