#pragma once
// One place through which zombies can leave a level.

#include "engine/base/Geometry.h"

#include <memory>

/// An escape place of a level; the level keeps it and hands its lists to every zombie it adds.
/// A plain shared record: nothing draws or parents it, so it needs no engine node.
class ZombieEscapePlaceInfo {
public:
    /// Kind of a roof escape point of the city.
    static constexpr int kRoofEscapePoint = 3;

    /// A new place of the given kind at the point.
    static std::shared_ptr<ZombieEscapePlaceInfo> createWithType(int placeType, const engine::Vec2& point);
    /// Stores the kind and the point; answers true.
    bool initWithType(int placeType, const engine::Vec2& point);

    /// A zombie heading here aims at the exact x when set, else at a random x up to 100 points to either side.
    bool exactPosition = false;
    int placeType = 0;
    engine::Vec2 placePosition;

protected:
    ZombieEscapePlaceInfo() = default;
};
