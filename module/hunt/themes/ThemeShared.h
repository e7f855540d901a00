#pragma once
// What the theme levels share: sprites made into a parent, ground polygons from tables, the variant numbers
// of background rows, the random element pick and the segment shuffle of the long levels.

#include "engine/render/Sprite.h"
#include "module/hunt/level/LevelMaterialTypes.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CatchLevel;
class Level;

namespace theme {

/// One ground polygon of a table: its material and its vertices (metres or points, as the table says).
struct Polygon {
    int material;
    std::vector<b2Vec2> points;
};

/// The row of a catalogue with the id, or null.
template <typename Row>
const Row* rowWithId(const std::vector<Row>& rows, int id)
{
    for (const Row& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

/// A fresh uniform number in [0, 1) from the level's random source.
float uniform();
/// ceil(u x count), drawn again while it equals the previous item's number (-1 before the first).
int variantNumber(int count, int previous);

/// The frame as a sprite at the position with the anchor, added to the parent when there is one.
std::shared_ptr<engine::Sprite> sprite(const std::string& frame, const engine::Vec2& position,
                                       const engine::Vec2& anchor, engine::Node* parent);
/// An empty container sprite of the frame with anchor (0, 0).
std::shared_ptr<engine::Sprite> holder(const std::string& frame, engine::Node* parent);
/// The source replaces what lies below it.
void drawWithoutBlending(const std::shared_ptr<engine::Sprite>& sprite);
/// Mirrors the node in x.
void mirror(const std::shared_ptr<engine::Node>& node);
/// The node in the front holder's level batch node at the z-order, when the hunt has a front holder.
void addToFront(const std::shared_ptr<engine::Node>& node, int zOrder);
/// A wall bush that swings while actors pass through its hiding area.
void addWallBush(Level& level, const std::shared_ptr<engine::Sprite>& bush, const engine::Rect& area);
/// A theme's debug layer, when it has one, moved to the tuning record's debug layer offset.
void placeDebugLayer(const std::shared_ptr<engine::Node>& debugLayer);
/// Fresh background and ground nodes added to the level, the background below; false, nothing added, when
/// either could not be made.
bool addBackgroundAndGround(Level& level, std::shared_ptr<engine::Node>& background, std::shared_ptr<engine::Node>& ground);

/// Every polygon on the level's ground body at position + offset (points); flipped mirrors x first. The
/// vertices are metres, or points when `inPoints` is set.
void addPolygons(Level& level, const std::vector<Polygon>& polygons, const engine::Vec2& position,
                 const engine::Vec2& offset, bool flipped, bool inPoints);

/// One swinging branch in each of the level's branch areas, at a random x of it: the first scenery id when a
/// draw is below 0.5, else the second; mirrored when the next draw is.
void addRandomBranches(CatchLevel& level, int firstId, int secondId);

/// A whole number from a to b inclusive (`VorbelMathUtil::randomNumberFrom`).
int randomFrom(int a, int b);
/// The offset of the random element pick: u x width rounded, 0 for a width that is not a positive number.
float variationOffset(float variationWidth);

/// The long levels' own generator (MT19937, seed 5489 until seeded), shared by every theme for the process.
void seedSegmentShuffle(uint32_t seed);
/// For i from 0 to n - 2 swaps position i with i + k, k uniform in 0..n - 1 - i (every order equally likely).
void segmentShuffle(std::vector<int>& kinds);

} // namespace theme
