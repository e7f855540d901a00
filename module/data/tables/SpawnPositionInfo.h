#pragma once
// One place of a level where zombies start or come out, as the level definition lists it.

#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class BreakableSpawnObject;
class SpawnPoint;

/// The kind of a spawn position.
enum SpawnPositionTypes : int32_t {
    /// Swamps, differing in their default capacity (1, 2, 3, 4, 3) and in the swamp drawn for them.
    SpawnPositionTypeSwamp1 = 5700,
    SpawnPositionTypeSwamp2 = 5701,
    SpawnPositionTypeSwamp3 = 5702,
    SpawnPositionTypeSwamp4 = 5703,
    SpawnPositionTypeSwamp5 = 5704,
    /// The theme's seasonal breakable object.
    SpawnPositionTypeSeasonal = 5706,
    SpawnPositionTypeZombieWave = 5713,
};

/// A spawn position: kind, point, variant, capacity and the listed zombies that start here.
class SpawnPositionInfo {
public:
    /// Capacity that stands for the default of the kind.
    static constexpr int32_t kDefaultCapacity = -1;

    /// A new position; variant 0, the kind's default capacity, no listed zombies.
    static std::shared_ptr<SpawnPositionInfo> createWithSpawnPositionType(SpawnPositionTypes type,
        const engine::Vec2& position);
    /// A new position; the kind's default capacity, no listed zombies.
    static std::shared_ptr<SpawnPositionInfo> createWithSpawnPositionType(SpawnPositionTypes type,
        const engine::Vec2& position, int32_t variant);
    /// A new position without listed zombies.
    static std::shared_ptr<SpawnPositionInfo> createWithSpawnPositionType(SpawnPositionTypes type,
        const engine::Vec2& position, int32_t variant, int32_t capacity);
    /// A new position; `zombieIndices` are indices into the level's listed zombies.
    static std::shared_ptr<SpawnPositionInfo> createWithSpawnPositionType(SpawnPositionTypes type,
        const engine::Vec2& position, int32_t variant, int32_t capacity, const std::vector<int32_t>& zombieIndices);
    /// Stores the values; a capacity of -1 becomes the kind's default (kinds without one keep -1); no spawn
    /// points. Answers true.
    bool initWithSpawnPositionType(SpawnPositionTypes type, const engine::Vec2& position, int32_t variant,
        int32_t capacity, const std::vector<int32_t>& zombieIndices);

    engine::Vec2 position;
    SpawnPositionTypes spawnPositionType = SpawnPositionTypeSwamp1;
    int32_t variant = 0;
    /// How many zombies this position takes; -1 when the kind has no default.
    int32_t capacity = kDefaultCapacity;
    std::vector<int32_t> zombieIndices;
    /// A random zombie area's width, pixels.
    float areaWidth = 0.0f;
    /// Set by the hunt level: this swamp is not built (capacity 0).
    bool skipped = false;
    /// What the hunt level built from the position; given back at the end of the level's construction.
    std::shared_ptr<BreakableSpawnObject> breakableObject;
    std::vector<std::shared_ptr<SpawnPoint>> spawnPoints;

protected:
    SpawnPositionInfo() = default;
};
