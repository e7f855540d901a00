#pragma once
// The hunt level every hunt plays: built from the level definition of the running level number (borders,
// ground, end walls or door, the theme's layout, spawn positions and the placement of the zombies), with the
// builders the theme levels override.

#include "module/data/tables/SpawnPositionInfo.h"
#include "module/data/tables/TutorialIds.h"
#include "module/data/tables/WorldThemes.h"
#include "module/hunt/level/Level.h"
#include "module/util/QVAllocator.h"

#include <array>

namespace json11 {
class Json;
}

class ActionAreaCliff;
class ActionAreaRoofArea;
class AreaForShipToAvoid;
class BottomFish;
class RandomAreaInfo;
enum RandomAreaTypes : int32_t;
class SpawnPositionInfo;

class CatchLevel : public Level {
public:
    static std::shared_ptr<CatchLevel> create();
    static std::shared_ptr<CatchLevel> createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& holder);

    /// Reads the definition and the hunt's zombies.
    bool init() override;
    /// Borders, layers, escape places, then the ground and everything on it.
    bool initWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& holder) override;
    void addZombieEscapePlace(int type, const engine::Vec2& position, bool leftSide) override;
    void addLevelObjectsAndShipToLevel() override;
    void createWorld() override;
    /// The extra and initial zombies, then the counts.
    void spawnInititalEnemies() override;
    engine::Vec2 playerStartingPosition() override;
    void zombiesCaught(const std::vector<std::weak_ptr<Actor>>& actors, CatchTypes catchType,
                       EquipmentIds equipmentId) override;
    /// The ship's catch is confirmed and it comes to the foreground after a second.
    void zombiesCaught();
    /// The achievements a catch of that many actors with the gear raises, in order.
    static std::vector<int32_t> catchAchievementsFor(int count, EquipmentIds equipmentId);
    void update(float dt) override;
    void levelTick(float dt) override;
    void customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor) override;
    void customActionAreaHitEnded(const std::shared_ptr<LevelActionArea>& area,
                                  const std::shared_ptr<Actor>& actor) override;
    void tutorialCharacterHidden() override;
    /// Steers the ship after the player.
    void shipMoveTick(float dt);

    // --- tutorial helpers ---
    void showCurrentTaskListWithDelay(float seconds);
    void showCurrentTaskList();
    void showTaskList(TaskListId taskListId);
    void showTutorialCharacter();
    void showAndEnablePlayerControls();
    void freeCameraTweenedToTargetPosition();
    /// A bobbing arrow at the position in the middle layer.
    std::shared_ptr<engine::Sprite> addTutorialArrowToposition(const engine::Vec2& position);
    void removeTutorialArrow(const std::shared_ptr<engine::Sprite>& arrow);

    // --- virtual operations the catch level adds, in slot order; the themes override them ---
    virtual void createDecorationObjects();
    virtual void createRandomBranches();
    virtual void createRandomBottomFish();
    /// The layout of the level number: ground blocks, elements, swamps, walls, areas and decoration.
    virtual void createLevelObjectsToLevelWithLevelNumber(int levelNumber);
    virtual void createLevelObjectsWithJsonData(json11::Json& data);
    /// The background and ground layers into themeLayers.
    virtual void createLevelBackground();
    /// Spawn holes of a swamp; the themes add their swamp pictures around them.
    virtual std::vector<std::shared_ptr<SpawnPoint>> addSwampToPosition(const engine::Vec2& position,
                                                                      int spawnPositionType, int variant);
    virtual std::vector<std::shared_ptr<SpawnPoint>> addSwampToPosition(const engine::Vec2& position,
                                                                      int spawnPositionType);
    virtual std::vector<std::shared_ptr<SpawnPoint>> addZombieWaveSpawnObjectToPosition(const engine::Vec2& position,
                                                                                      int variant, int count);
    virtual void addWallToPosition(const engine::Vec2& position, bool leftSide, bool special);
    virtual void addDoorToPosition(const engine::Vec2& position);
    virtual void addGroundBlockWithId(int blockId, const engine::Vec2& position, bool flipped);
    virtual void addGameElementWithType(int elementType, const engine::Vec2& position, float variationWidth);
    virtual engine::Vec2 surfacePointAtPosition(const engine::Vec2& position);
    virtual float surfaceAngleAtPosition(const engine::Vec2& position);

    // --- placement operations of the layouts (CatchLevelPlacement.cpp) ---
    /// A decoration area, or with branches allowed a branch area with the chance `branchChance` (always under
    /// `DebugVariables::decorationAlways`).
    void addAreaForDecorationObjectsToPosition(const engine::Vec2& position, float width, bool branchesAllowed = true);
    /// A stretch the cage ship keeps above; `keepInLevel` also lists it in `shipFollowAvoidAreas`.
    void addAreaForShipToAvoid(const engine::Vec2& start, const engine::Vec2& end, bool keepInLevel);
    void addCrawlingHazardArea(const engine::Rect& rect);
    void addFlyingHazardArea(const engine::Rect& rect);
    void addJellyFishHazardArea(const engine::Rect& rect);
    void addSharkHazardArea(const engine::Rect& rect);
    void addBottomFishArea(const engine::Rect& rect);
    void addHostileHazardToArea(const engine::Rect& rect);
    /// A city roof's escape point; precise ones are aimed at exactly.
    void addRoofEscapePointToPosition(const engine::Vec2& position, bool precise = false);
    /// A 100 px high area zombies jump off toward the side; restricted ones only for zombies allowed to.
    void addRoofJumpAreaToPosition(const engine::Vec2& position, float width, bool facingRight, bool restricted = false);
    void addRoofLandingAreaToPosition(const engine::Vec2& position, float width, bool precise = false);
    void addPositionForRandomBranch(const engine::Vec2& position, float width);
    void addPositionForRandomEdibleItem(const engine::Vec2& position, float width);
    /// No built-in layout records edible areas; nothing is made.
    void createRandomEdibleItems() {}

    // --- hazards (CatchLevelHazards.cpp): each is listed in `hazards` and drawn in the front layer ---
    void addCrawlingHazardToPosition(const engine::Vec2& position);
    void addCirclingHazardToArea(const engine::Rect& rect);
    std::shared_ptr<LevelHazard> addJellyFishHazardToPosition(const engine::Vec2& position) override;
    /// Lives 4 seconds.
    std::shared_ptr<LevelHazard> addJellyFishBossLittleToPosition(const engine::Vec2& position);
    /// A little-boss starfish of the colour; timed ones live 20 seconds.
    std::shared_ptr<LevelHazard> addStarFishHazardToPosition(const engine::Vec2& position, int colour, bool timed);
    std::shared_ptr<LevelHazard> addSharkHazardToPosition(const engine::Vec2& position, bool boss);
    /// The boss wolf when `boss`, else a wolf.
    std::shared_ptr<LevelHazard> addHostileHazardToPosition(const engine::Vec2& position, bool boss);
    std::shared_ptr<LevelHazard> addHostileBossLittleToPosition(const engine::Vec2& position);
    std::shared_ptr<LevelHazard> addHostileOwlBossLittleToPosition(const engine::Vec2& position);
    std::shared_ptr<LevelHazard> addHostileMysteriousHazardToPosition(const engine::Vec2& position);
    /// Random hazards over the shuffled hazard areas within the budget; once, at the end of construction.
    void createRandomHazards();
    /// Re-arms itself until the level has had two passing-by flyers or its budget is spent.
    void passingByHazardScheduler();
    void createPassingByHazard();
    /// Every cliff area of the level, in list order.
    std::vector<std::shared_ptr<ActionAreaCliff>> cliffAreasOfLevel() const;
    void bottomFishAddedToGame(const std::shared_ptr<BottomFish>& fish);
    /// The player's position and the nearest free zombie within 1000 px for every fish.
    void feedBottomFish();
    /// The layouts name the kind by its number.
    std::shared_ptr<BreakableSpawnObject> addBreakableSpawnObjectWithId(int spawnPositionType,
                                                                        const engine::Vec2& position, bool flipped,
                                                                        float angle);
    /// A dynamic body (circle or box of the size in points, friction 0.9, category 0x2000, mask 0x7AFF) whose
    /// mass is scaled to the given value.
    b2Body* bodyForDetailItemWithSize(const engine::Size& size, bool circular, float mass);

    /// Every ship-avoid stretch of the level, in the order added. The ship, made before the layouts, takes
    /// each at once into its follow or height list; this list only records them.
    std::vector<std::shared_ptr<AreaForShipToAvoid>> shipAvoidAreas;

    // --- construction steps ---
    void createSpawnPositions();
    void addSwampWithInfo(const std::shared_ptr<SpawnPositionInfo>& info);
    void addZombieWaveSpawnPointWithInfo(const std::shared_ptr<SpawnPositionInfo>& info);
    /// The object built from the position, or empty.
    std::shared_ptr<BreakableSpawnObject> addBreakableSpawnObjectWithInfo(const std::shared_ptr<SpawnPositionInfo>& info);
    /// A breakable object of the kind with a zombie inside, on `objectLayer`; empty when its sprite cannot be made.
    std::shared_ptr<BreakableSpawnObject> addBreakableSpawnObjectWithId(SpawnPositionTypes type,
                                                                        const engine::Vec2& position, bool flipped,
                                                                        float angle);
    void shipEnteringSound();

    /// A level of the theme class; empty when it cannot be built.
    template <typename ThemeLevel>
    static std::shared_ptr<ThemeLevel> createThemeLevel(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& holder)
    {
        auto level = qv_engine_allocator<ThemeLevel>::alloc();
        if (!level->initWithWorld(world, holder))
            return nullptr;
        return level;
    }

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
    /// Spawn positions that are neither swamps nor zombie-wave points.
    std::vector<std::shared_ptr<SpawnPositionInfo>> breakablePositions;
    bool drawDebugAreas = false;
    /// Parent of the home-base door's back piece and of the breakable spawn objects.
    std::shared_ptr<engine::Node> objectLayer;
    float branchChance = 0.3f;
    std::vector<std::shared_ptr<RandomAreaInfo>> branchAreas;
    std::vector<std::shared_ptr<RandomAreaInfo>> edibleAreas;
    std::vector<std::shared_ptr<RandomAreaInfo>> decorationAreas;
    std::vector<std::shared_ptr<RandomAreaInfo>> hazardAreas;
    std::vector<std::shared_ptr<RandomAreaInfo>> bottomFishAreas;

protected:
    CatchLevel() = default;

private:
    void tickRideIn();
    void keepBalloonZombiesAfloat();
    void watchBreakableObjects();
    void placeZombies();
    void placeInBreakableObjects(std::vector<std::shared_ptr<ZombieInfoForGameplay>>& working);
    void placeZombie(const std::shared_ptr<ZombieInfoForGameplay>& zombie,
                     std::vector<std::shared_ptr<ZombieInfoForGameplay>>& working);
    void addEntryAreas(const engine::Vec2& shipStart);
    void addCageShip(int baseZOrder);
    WorldThemes hazardTheme() const;
    std::shared_ptr<ActionAreaRoofArea> addRoofArea(const engine::Vec2& position, float width);
    std::shared_ptr<LevelHazard> addHazardToLevel(const std::shared_ptr<LevelHazard>& hazard);
    /// The rectangle's origin and width as an area of the kind in the list, with its debug rectangle.
    void recordArea(std::vector<std::shared_ptr<RandomAreaInfo>>& list, RandomAreaTypes type, const engine::Rect& rect,
                    const char* label);
    void startRideIn();
    void addWallsAndDoor();
    /// The hidden-ship switch: the camera stays put and the ship is not shown.
    void hideShip();
    void showLevelNumberLabel();
    /// Where the cage ship starts; the player starts below it.
    engine::Vec2 shipStart;
};
