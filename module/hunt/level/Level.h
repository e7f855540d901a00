#pragma once
// The running hunt level: ground and borders, spawn points, items, hazards and the lists of actors, built
// from the level definition. The level node is the user data of the ground body.

#include "engine/render/Sprite.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/hunt/level/ExplosionType.h"
#include "module/hunt/level/WaterSplashTypes.h"
#include "module/hunt/scene/CatchTypes.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

class ActionAreaRoofArea;
class ActionAreaWallBush;
class Actor;
class Bait;
class BreakableSpawnObject;
class Bullet;
class CageShip;
class CameraHelper;
class DataNode;
class LevelActionArea;
class LevelFixtureData;
class LevelHazard;
class LevelInfo;
class MaskedActorContainer;
class MiddleGraphicsHolder;
class PickableItemsInfo;
class Player;
class SoundEmitter;
class SpawnPoint;
class Trap;
class Zombie;
class ZombieEscapePlaceInfo;
class ZombieInfoForGameplay;

class Level : public QVBase<engine::Sprite> {
public:
    /// Payload of "EVENT_ZOMBIE_SPAWNED".
    struct ZombieSpawnInfo {
        engine::Vec2 position;
        std::shared_ptr<SpawnPoint> spawnPoint;
        std::shared_ptr<ZombieInfoForGameplay> zombieInfo;
        /// -1 for zombies placed at level start, else the spawn point's GroundSpawnTypes value.
        int32_t spawnKind = -1;
        b2Vec2 speed{0.0f, 0.0f};
        bool hasSpeed = false;
    };

    /// A wind area: bullets inside are blown along its direction.
    struct WindArea {
        engine::Rect rect;
        bool blowsRight = true;
    };

    /// An explosion queued for after the step.
    struct PendingExplosion {
        engine::Vec2 position;
        ExplosionType type = ExplosionTypeNormal;
    };

    ~Level() override;

    // --- virtual operations the level adds, in slot order ---
    /// Throws or applies equipment with a power and an angle.
    virtual void actorUsedEquipment(const std::shared_ptr<Actor>& actor, EquipmentIds equipmentId, float power,
                                    float angle);
    /// Reads the definition and builds the ground along the level's borders.
    virtual bool initWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle,
                               const std::shared_ptr<LevelInfo>& info);
    virtual void makeWaterSplashToPosition(WaterSplashTypes type, const engine::Vec2& position, const b2Vec2& speed,
                                           bool flag);
    virtual void addZombieEscapePlace(int type, const engine::Vec2& position, bool leftSide);
    virtual void customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor);
    virtual void customActionAreaHitEnded(const std::shared_ptr<LevelActionArea>& area,
                                          const std::shared_ptr<Actor>& actor);
    virtual void actionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor);
    virtual void actionAreaHitEnded(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor);
    virtual std::shared_ptr<LevelHazard> addJellyFishHazardToPosition(const engine::Vec2& position);
    virtual void addLevelObjectsAndShipToLevel();
    virtual void createWorld();
    /// Places the level's first zombies.
    virtual void spawnInititalEnemies();
    virtual void tutorialCharacterHidden();
    virtual void gamePaused();
    virtual void gameResumed();
    virtual engine::Vec2 playerStartingPosition() const;
    virtual void actorUsedEquipment(const std::shared_ptr<Actor>& actor, EquipmentIds equipmentId);
    virtual void updateDebugVariables();
    virtual void addCliffActionAreaToPosition(const engine::Vec2& position, bool leftSide);
    virtual void zombiesCaught(const std::vector<std::weak_ptr<Actor>>& actors, CatchTypes catchType,
                               EquipmentIds equipmentId);
    /// An empty hook in every level.
    virtual void allZombiesLiftedToCage();
    virtual void updateLayerPositionsWithRatio(const engine::Vec2& ratio, const engine::Vec2& cameraPosition);
    virtual void zombieCaught(const std::shared_ptr<Actor>& actor);
    virtual void levelTick(float dt);
    virtual void registerCamera(const std::shared_ptr<CameraHelper>& camera);
    /// Starts every spawn point that is ready.
    virtual void spawnAllZombieFromSpawnPoint();

    // --- kept virtual for the scene's frame and its tests ---
    /// An empty hook at level end.
    virtual void gameEnded();
    /// Applies the queued explosions and empties the queue.
    virtual void createPossibleExplosionsAfterSolve();
    /// Removes the action areas no longer needed.
    virtual void worldStepFinished();
    virtual void collectAllRemainingItemsToPlayer();

    std::shared_ptr<Player> getPlayer1() const { return firstPlayer.lock(); }
    std::shared_ptr<Player> getPlayer2() const { return player2.lock(); }
    void addPlayer(const std::shared_ptr<Player>& player, bool firstPlayer);
    engine::Vec2 cameraPoint() const { return cameraFocusPoint; }
    engine::Vec2 leftBottomBorder() const { return leftBottom; }
    engine::Vec2 rightTopBorder() const { return rightTop; }
    void updateCameraPositionY(float cameraY, float scale);
    void updateClosestZombieSpawnIconStatus();
    void updateClosestActiveSpawnPointToPlayer();
    void drawActionAreas(bool draw);
    void makeAllZombieRunAwayAfterDelay(float seconds);
    void makeAllZombieRunAway();
    float currentCatchPercentage() const;
    void addLevelEscapeActionAreaToPosition(const engine::Vec2& position, bool leftSide);
    void actorEliminated(const std::shared_ptr<Actor>& actor);
    void updateZombieCounts();
    void zombieRushStarted();
    void customLevelObjectDestroyedWithId(int objectId);
    void dropPlutoniumAtPosition(const engine::Vec2& position);
    /// Queues an explosion applied after the next step.
    void addExplosionAtPosition(const engine::Vec2& position, ExplosionType type);
    void allActionAreasTestedWithActor(const std::shared_ptr<Actor>& actor);
    void dropCoinAtPosition(const engine::Vec2& position, int value);
    void dropMachinePartAtPosition(const engine::Vec2& position, int partId, int amount);
    void addPickableNetWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                const b2Vec2& speed);
    void addPickableTranquilizerArrowWithInfo(const std::shared_ptr<PickableItemsInfo>& info,
                                              const engine::Vec2& position, const b2Vec2& speed, float angle,
                                              bool stuck);
    void addPickableFreezerAmmoWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                        const b2Vec2& speed, float angle, bool stuck);
    void addPickableTeslaAmmoWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                      const b2Vec2& speed);
    std::shared_ptr<engine::Node> checkNearestElectrocuteTargetWithPosition(const engine::Vec2& position);
    void tryToFindHomingTargetForBullet(const std::shared_ptr<Bullet>& bullet);
    void registerFreezerGunBullet(const std::shared_ptr<Bullet>& bullet);
    void freezerGunBulletRemoved(const std::shared_ptr<Bullet>& bullet);
    void trapTriggered(const std::shared_ptr<Trap>& trap);
    void breakTrap(const std::shared_ptr<Trap>& trap);
    /// Takes the actor out of the level's lists.
    void removeActor(const std::shared_ptr<Actor>& actor);
    void playerRemoved(bool firstPlayer);
    void zombieAdded(const std::shared_ptr<Zombie>& zombie);
    void addActorToMaskedContainer(const std::shared_ptr<Actor>& actor);
    void zombieEscaped(const std::shared_ptr<ZombieInfoForGameplay>& info);
    void dummyZombieCaught();
    void bossGetHit(const std::shared_ptr<Zombie>& boss);

    b2World* world = nullptr;
    std::shared_ptr<LevelInfo> levelInfo;
    std::weak_ptr<MiddleGraphicsHolder> middleGraphics;
    /// Players first.
    std::vector<std::shared_ptr<Actor>> actors;
    std::vector<std::shared_ptr<Zombie>> zombies;
    std::vector<std::shared_ptr<Bait>> baitsInPlay;
    std::vector<std::shared_ptr<Bait>> baitsOnGround;
    std::vector<std::shared_ptr<SpawnPoint>> spawnPoints;
    std::vector<std::shared_ptr<LevelHazard>> hazards;
    std::vector<std::shared_ptr<BreakableSpawnObject>> breakableSpawnObjects;
    std::vector<WindArea> windAreas;
    std::vector<std::shared_ptr<LevelActionArea>> actionAreas;
    std::vector<PendingExplosion> pendingExplosions;
    std::vector<std::shared_ptr<LevelFixtureData>> fixtureData;
    std::shared_ptr<CageShip> cageShip;
    b2Body* groundBody = nullptr;
    std::weak_ptr<Player> firstPlayer;
    std::weak_ptr<CameraHelper> camera;
    int32_t totalZombieCount = 0;
    int32_t caughtZombieCount = 0;
    int32_t escapedZombieCount = 0;
    int32_t zombiesNotLiftedCount = 0;
    int32_t zombiesInPlayCount = 0;
    int32_t homeDurability = 0;
    float frontEffectsValue = 0.0f;
    std::shared_ptr<engine::Node> cameraFocusNode;
    bool cameraFollowsPlayer = true;
    bool allRunAway = false;
    engine::Vec2 cameraFocusPoint;
    engine::Vec2 leftBottom;
    engine::Vec2 rightTop;
    /// The one record "EVENT_ZOMBIE_SPAWNED" carries.
    ZombieSpawnInfo spawnData;

    // --- the level runtime's further fields, with their first values ---
    std::weak_ptr<Player> player2;
    std::vector<std::shared_ptr<Trap>> traps;
    std::vector<std::shared_ptr<SoundEmitter>> soundEmitters;
    std::vector<std::shared_ptr<MaskedActorContainer>> maskedActorContainers;
    bool runAwayScheduled = false;
    int32_t spawnTickCountdown = 0;
    engine::Vec2 smoothedAimPoint;
    engine::Vec2 predictedAimPoint;
    /// Throw speed of baits and traps is (scale x power + base) / 32 metres per second.
    float equipmentThrowPowerScale = 500.0f;
    float equipmentThrowBaseSpeed = 300.0f;
    std::shared_ptr<Zombie> closestShootableZombie;
    int32_t zombiesAwaitingSpawn = 0;
    /// Pixels, kept within 400..700.
    float shootingRange = 600.0f;
    bool collectAllItems = false;
    std::shared_ptr<engine::Node> actionAreaDrawNode;
    int32_t nextBaitNumber = 0;
    std::vector<std::shared_ptr<Player>> players;
    std::vector<std::shared_ptr<DataNode>> swampPoints;
    std::vector<std::shared_ptr<DataNode>> waveSpawnPoints;
    std::vector<std::shared_ptr<Bullet>> freezerBullets;
    std::vector<std::shared_ptr<engine::Node>> pickableItems;
    std::vector<std::shared_ptr<ZombieEscapePlaceInfo>> zombieEscapePlaces;
    std::vector<std::shared_ptr<ZombieEscapePlaceInfo>> roofEscapePoints;
    std::vector<std::shared_ptr<ActionAreaRoofArea>> roofLandingAreas;
    std::vector<std::shared_ptr<ActionAreaWallBush>> doorActionAreas;
    std::vector<std::shared_ptr<LevelActionArea>> obsoleteActionAreas;
    bool spawningEnabled = true;
    bool firstZombieEliminated = false;
    bool catchTargetReached = false;
    int32_t catchTarget = 0;
    int32_t zombiesSpawned = 0;
    int32_t bossHealth = 0;
    int32_t bossMaxHealth = 0;
    int32_t animalsKilled = 0;
    /// Pixels.
    float waterLevel = 0.0f;
    bool hasWater = false;
    std::shared_ptr<SpawnPoint> closestBaitSeeingSpawnPoint;
    std::shared_ptr<SpawnPoint> closestActiveSpawnPoint;
    float leftWallAreaWidth = 200.0f;
    float rightWallAreaWidth = 200.0f;
    float pickupScanCountdown = 0.0f;
    bool itemsLandAtDropHeight = false;
    float leftBorder = 0.0f;
    float bottomBorder = 0.0f;
    float rightBorder = 0.0f;
    float topBorder = 0.0f;
    /// Engine-owned.
    engine::Node* viewLayer = nullptr;
    engine::Node* viewLayerShade = nullptr;
    int32_t viewLayerFrames = 0;

protected:
    Level() = default;
};
