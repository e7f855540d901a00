#pragma once
// The hunt level every hunt plays: the builders the theme levels override, and the catch registration.

#include "module/hunt/level/Level.h"
#include "module/hunt/level/RunningLevel.h"
#include "module/util/QVAllocator.h"

#include <array>

namespace json11 {
class Json;
}

class AreaForShipToAvoid;
class BottomFish;
class RandomAreaInfo;
class SpawnPositionInfo;

class CatchLevel : public Level {
public:
    void spawnInititalEnemies() override;
    void zombiesCaught(const std::vector<std::weak_ptr<Actor>>& actors, CatchTypes catchType,
                       EquipmentIds equipmentId) override;

    // --- virtual operations the catch level adds, in slot order; the themes override them ---
    virtual void createDecorationObjects();
    virtual void createRandomBranches();
    virtual void createRandomBottomFish();
    virtual void createLevelObjectsToLevelWithLevelNumber(int levelNumber);
    virtual void createLevelObjectsWithJsonData(json11::Json& data);
    /// Builds spawn holes; the themes add their swamp pictures around them.
    virtual std::vector<std::shared_ptr<SpawnPoint>> addSwampToPosition(const engine::Vec2& position,
                                                                      int spawnPositionType, int variant);
    virtual std::vector<std::shared_ptr<SpawnPoint>> addSwampToPosition(const engine::Vec2& position,
                                                                      int spawnPositionType);
    virtual std::vector<std::shared_ptr<SpawnPoint>> addZombieWaveSpawnObjectToPosition(const engine::Vec2& position,
                                                                                      int variant, int count);
    virtual void createLevelBackground();
    virtual void addWallToPosition(const engine::Vec2& position, bool leftSide, bool special);
    virtual void addDoorToPosition(const engine::Vec2& position);
    virtual void addGroundBlockWithId(int blockId, const engine::Vec2& position, bool flipped);
    virtual void addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth);
    virtual engine::Vec2 surfacePointAtPosition(const engine::Vec2& position);
    virtual float surfaceAngleAtPosition(const engine::Vec2& position);

    std::array<std::shared_ptr<engine::Node>, 8> themeLayers;
    bool entryAreaReached = false;
    bool introRideActive = false;
    float introTimer = 0.0f;
    float breakableWatchTimer = 0.0f;
    int32_t hazardsPlaced = 0;
    int32_t hazardBudget = 0;
    int32_t passingByHazardsCreated = 0;
    std::vector<std::shared_ptr<BottomFish>> bottomFish;
    std::vector<std::shared_ptr<AreaForShipToAvoid>> shipFollowAvoidAreas;
    std::vector<std::shared_ptr<SpawnPositionInfo>> breakablePositions;
    bool drawDebugAreas = false;
    std::shared_ptr<engine::Node> objectLayer;
    float branchChance = 0.3f;
    std::vector<std::shared_ptr<RandomAreaInfo>> branchAreas;
    std::vector<std::shared_ptr<RandomAreaInfo>> edibleAreas;
    std::vector<std::shared_ptr<RandomAreaInfo>> decorationAreas;
    std::vector<std::shared_ptr<RandomAreaInfo>> hazardAreas;
    std::vector<std::shared_ptr<RandomAreaInfo>> bottomFishAreas;

    /// A level of the theme class for the running level number; empty when it cannot be built.
    template <typename ThemeLevel>
    static std::shared_ptr<Level> createThemeLevel(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
    {
        auto level = qv_engine_allocator<ThemeLevel>::alloc();
        if (!level->initWithWorld(world, middle, running_level::definition()))
            return nullptr;
        return level;
    }

protected:
    CatchLevel() = default;
};
