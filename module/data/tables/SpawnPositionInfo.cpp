/*
 * Builds the record of one spawn position. The shorter create overloads fill in variant 0, the
 * default-capacity marker and an empty index list, then end in the five-argument one, which
 * allocates the record and has initWithSpawnPositionType fill it. The marker travels unchanged
 * down that chain and is resolved in the init method alone, so a directly initialised record gets
 * the same capacity.
 */
#include "module/data/tables/SpawnPositionInfo.h"

#include "module/util/QVAllocator.h"

namespace {

/// The default capacity of a kind; -1 for kinds without one.
int32_t defaultCapacityForType(SpawnPositionTypes type)
{
    switch (type) {
    case SpawnPositionTypeSwamp1: return 1;
    case SpawnPositionTypeSwamp2: return 2;
    case SpawnPositionTypeSwamp3: return 3;
    case SpawnPositionTypeSwamp4: return 4;
    case SpawnPositionTypeSwamp5: return 3;
    case SpawnPositionTypeZombieWave: return 100;
    // A seasonal position ends here, for example, and so keeps a capacity of -1.
    default: return SpawnPositionInfo::kDefaultCapacity;
    }
}

} // namespace

std::shared_ptr<SpawnPositionInfo> SpawnPositionInfo::createWithSpawnPositionType(SpawnPositionTypes type,
    const engine::Vec2& position)
{
    return createWithSpawnPositionType(type, position, 0, kDefaultCapacity, {});
}

std::shared_ptr<SpawnPositionInfo> SpawnPositionInfo::createWithSpawnPositionType(SpawnPositionTypes type,
    const engine::Vec2& position, int32_t variant)
{
    return createWithSpawnPositionType(type, position, variant, kDefaultCapacity, {});
}

std::shared_ptr<SpawnPositionInfo> SpawnPositionInfo::createWithSpawnPositionType(SpawnPositionTypes type,
    const engine::Vec2& position, int32_t variant, int32_t capacity)
{
    return createWithSpawnPositionType(type, position, variant, capacity, {});
}

std::shared_ptr<SpawnPositionInfo> SpawnPositionInfo::createWithSpawnPositionType(SpawnPositionTypes type,
    const engine::Vec2& position, int32_t variant, int32_t capacity, const std::vector<int32_t>& zombieIndices)
{
    std::shared_ptr<SpawnPositionInfo> info = qv_managed_allocator<SpawnPositionInfo>::alloc();
    info->initWithSpawnPositionType(type, position, variant, capacity, zombieIndices);
    return info;
}

bool SpawnPositionInfo::initWithSpawnPositionType(SpawnPositionTypes type, const engine::Vec2& point,
    int32_t variantValue, int32_t capacityValue, const std::vector<int32_t>& indices)
{
    position = point;
    spawnPositionType = type;
    variant = variantValue;
    zombieIndices = indices;
    // Only -1 is replaced: Swamp4 with -1 becomes 4, while an explicit 0 stays 0.
    capacity = capacityValue == kDefaultCapacity ? defaultCapacityForType(type) : capacityValue;
    // Initialising again drops earlier spawn points, but leaves areaWidth, skipped and
    // breakableObject as they were.
    spawnPoints.clear();
    return true;
}
