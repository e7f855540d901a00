#pragma once
// The running hunt level: ground and borders, spawn points, action areas, items, hazards and the lists of
// actors; the per-frame tick and the enemy spawner. The level node is the user data of the ground body.

#include "engine/render/Sprite.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/hunt/level/DynamiteThrowTypes.h"
#include "module/hunt/level/ExplosionType.h"
#include "module/hunt/level/GroundSpawnTypes.h"
#include "module/hunt/level/LevelMaterialTypes.h"
#include "module/hunt/level/WaterSplashTypes.h"
#include "module/hunt/level/ZombieWeaponThrowSpeed.h"
#include "module/hunt/zombie/ThrownWeaponTypes.h"
#include "module/hunt/scene/CatchTypes.h"
#include "module/util/QVBase.h"
#include "module/util/QVUtils.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

class ActionAreaRoofArea;
class ActionAreaWallBush;
class Actor;
class Bait;
class BreakableSpawnObject;
class Bullet;
class CageShip;
class CameraHelper;
class Controls;
class DataNode;
class GraphicItem;
class LevelActionArea;
class LevelHazard;
class LevelInfo;
class LevelItemBush;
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
    /// Payload of "EVENT_ZOMBIE_SPAWNED"; the scene reads it during the dispatch only.
    struct ZombieSpawnInfo {
        engine::Vec2 position;
        /// The hole it comes from; empty for other spawns.
        std::shared_ptr<SpawnPoint> spawnPoint;
        /// The zombie to make when there is no spawn point; the scene falls back to a default zombie.
        std::shared_ptr<ZombieInfoForGameplay> zombieInfo;
        /// -1 none; 0 or 1 rises from the ground into a masked container; 3 comes from the background.
        int32_t spawnType = -1;
        /// Metres per second, used when `hasInitialSpeed` is set.
        engine::Vec2 initialSpeed;
        bool hasInitialSpeed = false;
    };

    /// A wind area: bullets inside are blown along its direction.
    struct WindArea {
        engine::Rect rect;
        bool blowsRight = true;
    };

    ~Level() override;

    /// Allocates a level and runs its `initWithWorld`; empty when that fails.
    static std::shared_ptr<Level> createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& holder);

    bool init() override;
    /// Runs the level tick.
    void update(float dt) override;

    // --- virtual operations the level adds, in slot order ---
    /// Throws (angle in radians, -1 when not thrown) or applies equipment.
    virtual void actorUsedEquipment(const std::shared_ptr<Actor>& actor, EquipmentIds equipmentId, float angle,
                                    float power);
    /// `init`, then keeps the world and the middle layer.
    virtual bool initWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& holder);
    virtual void makeWaterSplashToPosition(WaterSplashTypes type, const engine::Vec2& position, const b2Vec2& speed,
                                           bool flag);
    /// An escape place 100 px beyond the position and the escape area behind it.
    virtual void addZombieEscapePlace(int type, const engine::Vec2& position, bool leftSide);
    virtual void customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor);
    virtual void customActionAreaHitEnded(const std::shared_ptr<LevelActionArea>& area,
                                          const std::shared_ptr<Actor>& actor);
    virtual void actionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor);
    virtual void actionAreaHitEnded(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor);
    virtual std::shared_ptr<LevelHazard> addJellyFishHazardToPosition(const engine::Vec2& position);
    virtual void addLevelObjectsAndShipToLevel();
    /// The static ground; nothing in the base.
    virtual void createWorld();
    /// Shows the zombie counts.
    virtual void spawnInititalEnemies();
    virtual void tutorialCharacterHidden();
    virtual void gamePaused();
    virtual void gameResumed();
    virtual engine::Vec2 playerStartingPosition();
    virtual void actorUsedEquipment(const std::shared_ptr<Actor>& actor, EquipmentIds equipmentId);
    virtual void updateDebugVariables();
    virtual void addCliffActionAreaToPosition(const engine::Vec2& position, bool facingRight);
    virtual void zombiesCaught(const std::vector<std::weak_ptr<Actor>>& actors, CatchTypes catchType,
                               EquipmentIds equipmentId);
    /// An empty hook in every level.
    virtual void allZombiesLiftedToCage();
    virtual void updateLayerPositionsWithRatio(const engine::Vec2& ratio, const engine::Vec2& cameraPosition);
    virtual void zombieCaught(const std::shared_ptr<Actor>& actor);
    virtual void levelTick(float dt);
    virtual void registerCamera(const std::shared_ptr<CameraHelper>& camera);
    /// Starts a spawn from every active spawn point at once (zombie-wave hunts).
    virtual void spawnAllZombieFromSpawnPoint();

    // --- kept virtual for the scene's frame and its tests ---
    /// An empty hook at level end.
    virtual void gameEnded();
    /// Applies the queued explosions and empties the queue.
    virtual void createPossibleExplosionsAfterSolve();
    /// Removes the one-shot action areas hit in this step.
    virtual void worldStepFinished();
    virtual void collectAllRemainingItemsToPlayer();

    // --- construction ---
    /// The border edges and the ground body, then `createWorld` and `addLevelObjectsAndShipToLevel`. Called by
    /// the derived level's `initWithWorld` once the four borders are set.
    void configureLevelWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& holder);
    /// A polygon fixture of the ground body from metre vertices, flipped, turned clockwise by the degrees and
    /// shifted by both pixel offsets. The array is overwritten with the values used. Null (with a log line)
    /// when Box2D cannot hold the shape.
    b2Fixture* createGroundShapeWithVerts(b2Vec2* verts, int count, LevelMaterialTypes material,
                                          const engine::Vec2& offsetA, const engine::Vec2& offsetB, bool flipX,
                                          bool unused, float rotationDegrees);
    b2Fixture* createGroundShapeWithVerts(b2Vec2* verts, int count, LevelMaterialTypes material,
                                          const engine::Vec2& offsetA, const engine::Vec2& offsetB, bool flipX);
    b2Fixture* createGroundShapeWithVerts(b2Vec2* verts, int count, LevelMaterialTypes material,
                                          const engine::Vec2& offsetA, const engine::Vec2& offsetB, bool flipX,
                                          bool unused);
    b2Fixture* createGroundShapeWithVerts(b2Vec2* verts, int count, LevelMaterialTypes material);

    // --- players and camera ---
    std::shared_ptr<Player> getPlayer1() const { return firstPlayer.lock(); }
    std::shared_ptr<Player> getPlayer2() const { return player2.lock(); }
    std::shared_ptr<MiddleGraphicsHolder> getGameBatchNode() const { return middleGraphics.lock(); }
    void addPlayer(const std::shared_ptr<Player>& player, bool isFirst);
    void playerRemoved(bool isFirst);
    /// The player's position while the camera follows it, else the camera target node's; remembered.
    engine::Vec2 cameraPoint();
    /// Every masked container follows the camera.
    void updateCameraPositionY(float cameraY, float scale);
    /// A clipping container hiding what lies below the line, a child of the level at z-order 5.
    std::shared_ptr<MaskedActorContainer> addMaskedActorContainerWithYOffset(float yOffset);
    engine::Vec2 leftBottomBorder() const { return {leftBorder, bottomBorder}; }
    engine::Vec2 rightTopBorder() const { return {rightBorder, topBorder}; }
    /// The point lies within the world's border edges, or no further than the slack (pixels) beyond them.
    bool liesInsideTheWorld(const engine::Vec2& point, float slack = 0.0f) const;

    // --- zombie bookkeeping ---
    void addLevelEscapeActionAreaToPosition(const engine::Vec2& position, bool leftSide);
    void actorEliminated(const std::shared_ptr<Actor>& actor);
    void updateZombieCounts();
    /// Caught / total as a fraction (0 while the level has no zombies).
    float currentCatchPercentage() const;
    void updateClosestActiveSpawnPointToPlayer();
    void updateClosestZombieSpawnIconStatus();

    // --- the view layer ---
    void showViewlayer();
    void hideViewlayer();

    // --- spawning ---
    /// One tick of the timed spawner (every 0.3 s).
    void enemySpawnScheduler();
    void spawnZombieFromSpawnPoint(const std::shared_ptr<SpawnPoint>& point);
    void zombieSpawned() { ++zombiesSpawned; }
    std::shared_ptr<SpawnPoint> addEnemyGroundSpawnPointAtPosition(const engine::Vec2& position, bool active,
                                                                   bool deepHole,
                                                                   const std::shared_ptr<MaskedActorContainer>& container,
                                                                   GroundSpawnTypes type);
    void zombieAdded(const std::shared_ptr<Zombie>& zombie);
    /// Takes the actor out of the level's lists.
    void removeActor(const std::shared_ptr<Actor>& actor);
    void zombieEscaped(const std::shared_ptr<ZombieInfoForGameplay>& info);
    void updateHomelandDurability();
    void bossGetHit(Zombie* boss);
    void updateBossHealth();
    /// The HUD bar of the first zombie's progress through the level.
    void updateMysteriousZombiePosition();
    void makeAllZombieRunAwayAfterDelay(float seconds);
    void makeAllZombieRunAway();
    std::shared_ptr<SoundEmitter> createSoundEmitterToPosition(const engine::Vec2& position, const std::string& file,
                                                               float volume, float range, float fade, bool flag);
    void addActorToMaskedContainer(const std::shared_ptr<Actor>& actor);

    // --- action areas ---
    void addCustomActionAreaWithId(int areaId, const engine::Rect& rect, bool zombies, bool customFlag, bool oneShot);
    void addBushActionArea(const engine::Rect& rect, const std::shared_ptr<LevelItemBush>& bush, float value);
    /// A blocking box fixture on the ground body, not an area.
    void addDoorActionArea(const engine::Vec2& position, float width, float height,
                           const std::shared_ptr<LevelItemBush>& bush);
    void addHomelandDoorActionAreaToPosition(const engine::Vec2& position);
    void addWallBushActionAreaToPosition(const engine::Vec2& position, bool facingRight);
    /// Ends the hits of the areas the actor no longer touches, then rolls its two lists over.
    void allActionAreasTestedWithActor(const std::shared_ptr<Actor>& actor);
    std::shared_ptr<LevelActionArea> getActionAreaById(int areaId) const;
    void removeObsoleteActionAreas();
    /// Builds the debug sprites once, then shows or hides them.
    void drawActionAreas(bool visible);

    /// Plays one of the theme's animal sounds now and then, every few seconds again.
    void randomFaunaSound();
    /// True when no ground lies between the trap and the target it would fly to.
    bool canTrapMoveToTarget(const std::shared_ptr<Trap>& trap, const engine::Vec2& target);

    // --- hooks whose callers need nothing back (they do nothing, LevelHooks.cpp) ---
    void zombieRushStarted();
    void customLevelObjectDestroyedWithId(int objectId);
    void dummyZombieCaught();
    void dropPlutoniumAtPosition(const engine::Vec2& position);

    // --- equipment ---
    /// Makes the bait, trap, drug or poisons; the bait or trap made, else empty.
    std::shared_ptr<engine::Node> spawnEquipmentToGameWidthId(EquipmentIds equipmentId, const engine::Vec2& position,
                                                              bool facingRight, float angle, float power);
    /// The bait a watcher there sees: a super bait anywhere, else the nearest visible one.
    std::shared_ptr<Bait> closestBaitActorCanSeeAtPosition(const engine::Vec2& position, bool longSight,
                                                           bool facingRight);
    /// The same with the watcher looking all around.
    std::shared_ptr<Bait> closestBaitActorCouldSeeAtPosition(const engine::Vec2& position);
    void baitRemoved(const std::shared_ptr<Bait>& bait);
    /// After the step, for a trap a zombie set off.
    void trapTriggered(const std::shared_ptr<Trap>& trap);
    /// A trap without a catch breaks and leaves the level; true when it was in `traps`.
    bool breakTrap(const std::shared_ptr<Trap>& trap);
    void removeTrap(const std::shared_ptr<Trap>& trap);
    /// Where the puddles of a poison row lie: one x facing right, each 40 to 70 px right of the last otherwise.
    static std::vector<float> poisonRowPositions(float x, bool facingRight, int count);
    /// The nearest zombie in range that is neither frozen nor harpooned with no ground between, for the shot.
    void tryToFindHomingTargetForBullet(const std::shared_ptr<Bullet>& bullet);
    void registerFreezerGunBullet(const std::shared_ptr<Bullet>& bullet);
    void freezerGunBulletRemoved(const std::shared_ptr<Bullet>& bullet);

    // --- pickups ---
    /// Credits the item to the first player by its kind and flies it in (a plutonium drop goes to the HUD).
    void pickUpItem(const std::shared_ptr<engine::Node>& item);
    void removePickableItemNode(const std::shared_ptr<engine::Node>& item);
    /// A coin worth the value with the player's coin bonus (kept within what the record holds).
    void dropCoinAtPosition(const engine::Vec2& position, int value);
    void dropMachinePartAtPosition(const engine::Vec2& position, int partId, int amount);
    void addPickableCoinWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                 const b2Vec2& velocity);
    void addPickableMachinePartWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                        const b2Vec2& velocity);
    void addPickableEquipmentWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                      const b2Vec2& velocity);
    /// Spent shots lie in the front layer and are never offered for pick-up.
    void addPickableNetWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                const b2Vec2& velocity);
    void addPickableTranquilizerArrowWithInfo(const std::shared_ptr<PickableItemsInfo>& info,
                                              const engine::Vec2& position, const b2Vec2& velocity, float angle,
                                              bool stuck);
    void addPickableFreezerAmmoWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                        const b2Vec2& velocity, float angle, bool stuck);
    void addPickableTeslaAmmoWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                      const b2Vec2& velocity);
    void addPickablePlutoniumWithInfo(const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                                      const b2Vec2& velocity);

    // --- sight lines and targeting ---
    /// A bait within 600 px (800 with longSight) in front, less behind, with no ground between.
    bool sendBaitVisibilityRayCastFromPosition(const engine::Vec2& from, const engine::Vec2& to, bool longSight,
                                               bool facingRight);
    bool sendBaitVisibilityRayCastFromPosition(const engine::Vec2& from, const engine::Vec2& to, bool longSight,
                                               bool facingRight, bool allAround);
    bool sendZombieVisibilityRayCastFromPosition(const engine::Vec2& from, const std::shared_ptr<Zombie>& zombie);
    /// The first player's eyes are seen from there (a still player in a bush only from near by).
    bool sendPlayerVisibilityRayCastFromPosition(const engine::Vec2& from);
    bool sendRayCastFromPlayerToZombie(const std::shared_ptr<Zombie>& zombie);
    /// Sets `closestShootableZombie` and the first player's aim target.
    void updateClosestZombiePlayerCanShoot();
    /// The auto-aim range from its tuning, pixels, within 400..700.
    static float autoAimShootingRange();
    /// The nearest zombie or hazard a tesla chain may jump to from there, or empty.
    std::shared_ptr<engine::Node> checkNearestElectrocuteTargetWithPosition(const engine::Vec2& position);

    // --- hazards ---
    /// The first player against every hazard: a counted touch hurts and throws it back.
    void hazardPass();
    /// Hazards that left the level or died go; a killed animal drops a coin.
    void checkHazardsToBeRemoved();
    void animalMountRemovedFromWorld(const std::shared_ptr<LevelHazard>& hazard);
    void dropItemsFromLevelHazard(const std::shared_ptr<LevelHazard>& hazard);

    // --- zombie throws and boss attacks (positions in pixels; a target or start that is not a number is
    // dropped with a log line) ---
    void addThrownHammerWithWeaponSprite(const std::shared_ptr<engine::Sprite>& weaponSprite, const engine::Vec2& from,
                                         const engine::Vec2& to, ZombieWeaponThrowSpeed speed);
    void addThrownSilverwareWithWeaponSprite(const std::shared_ptr<engine::Sprite>& weaponSprite,
                                             const engine::Vec2& from, const engine::Vec2& to,
                                             ZombieWeaponThrowSpeed speed);
    void addThrownSnowballWithWeaponSprite(const std::shared_ptr<engine::Sprite>& weaponSprite, const engine::Vec2& from,
                                           const engine::Vec2& to, ZombieWeaponThrowSpeed speed);
    void addThrownMinesWithWeaponSprite(const std::shared_ptr<engine::Sprite>& weaponSprite, const engine::Vec2& from,
                                        const engine::Vec2& to, ZombieWeaponThrowSpeed speed, ThrownWeaponTypes type);
    void addThrownDynamiteWithWeaponSprite(const std::shared_ptr<engine::Sprite>& weaponSprite, const engine::Vec2& from,
                                           const engine::Vec2& to, DynamiteThrowTypes type, bool variant);
    /// Each bubble aims at the target moved by -40..100 px on each axis.
    void addThrownBubble(const engine::Vec2& from, const engine::Vec2& to, int count, bool stunsPlayer);
    /// Four warned strikes around the first player, 1 s after the call.
    void addThrownThunder();
    void addThrownSoundWave(const engine::Vec2& position, bool facingRight);
    void addThrownMissile(const engine::Vec2& position);
    void addThrownJellyFish(const engine::Vec2& from, const engine::Vec2& to);

    // --- explosions ---
    /// Plays the blast, knocks a near player back and queues the pictures for after the next step. A position
    /// that is not a number is dropped with a log line.
    void addExplosionAtPosition(const engine::Vec2& position, ExplosionType type);
    /// No level ground lies between the pixel points.
    bool sendExplosionRayCastFromPosition(const engine::Vec2& from, const engine::Vec2& to);

    /// The one record "EVENT_ZOMBIE_SPAWNED" carries from a spawn point.
    static ZombieSpawnInfo spawnData;

    // --- fields, in the design's order ---
    std::weak_ptr<Player> firstPlayer;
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
    std::weak_ptr<CameraHelper> camera;
    /// Invisible child at z-order 10; parent of the action areas' debug sprites.
    std::shared_ptr<engine::Node> actionAreaDrawNode;
    int32_t nextBaitNumber = 0;
    engine::Vec2 cameraFocusPoint;
    std::vector<std::shared_ptr<Player>> players;
    std::vector<std::shared_ptr<LevelHazard>> hazards;
    std::vector<std::shared_ptr<BreakableSpawnObject>> breakableSpawnObjects;
    std::vector<std::shared_ptr<DataNode>> swampPoints;
    std::vector<std::shared_ptr<DataNode>> waveSpawnPoints;
    /// Owned by the world; carries the border edges and every ground fixture.
    b2Body* groundBody = nullptr;
    b2World* world = nullptr;
    std::weak_ptr<MiddleGraphicsHolder> middleGraphics;
    /// Invisible child; its position is the camera target while the camera does not follow the player.
    std::shared_ptr<engine::Node> cameraTargetNode;
    std::vector<std::shared_ptr<Bait>> baitsOnGround;
    /// Players first.
    std::vector<std::shared_ptr<Actor>> actors;
    std::vector<std::shared_ptr<Bullet>> freezerBullets;
    std::vector<std::shared_ptr<Zombie>> zombies;
    std::vector<std::shared_ptr<engine::Node>> pickableItems;
    std::vector<QVUtils::ExplosionInfo> pendingExplosions;
    std::vector<std::shared_ptr<ZombieEscapePlaceInfo>> zombieEscapePlaces;
    std::vector<std::shared_ptr<ZombieEscapePlaceInfo>> roofEscapePoints;
    std::vector<std::shared_ptr<ActionAreaRoofArea>> roofLandingAreas;
    std::vector<std::shared_ptr<ActionAreaWallBush>> doorActionAreas;
    std::vector<std::shared_ptr<SpawnPoint>> spawnPoints;
    std::vector<std::shared_ptr<LevelActionArea>> actionAreas;
    std::vector<std::shared_ptr<LevelActionArea>> obsoleteActionAreas;
    bool spawningEnabled = true;
    bool firstZombieEliminated = false;
    bool catchTargetReached = false;
    int32_t catchTarget = 0;
    int32_t zombiesSpawned = 0;
    int32_t totalZombieCount = 0;
    int32_t caughtZombieCount = 0;
    int32_t escapedZombieCount = 0;
    /// Caught zombies not yet lifted into the cage.
    int32_t zombiesWaitingForLift = 0;
    int32_t homeDurability = 0;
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
    /// Frame units until the next pick-up scan.
    float pickupScanCountdown = 0.0f;
    /// Lowered by one on every escape.
    int32_t zombiesInPlayCount = 0;
    bool allRunAway = false;
    std::shared_ptr<LevelInfo> levelInfo;
    std::shared_ptr<CageShip> cageShip;
    bool itemsLandAtDropHeight = false;
    bool cameraFollowsPlayer = true;
    /// Copied by the scene into the front effects layer right after the level is made.
    int32_t frontLayerSetting = 1;
    /// Pixels.
    float leftBorder = 0.0f;
    float bottomBorder = 0.0f;
    float rightBorder = 0.0f;
    float topBorder = 0.0f;
    /// Engine-owned, on the front effects layer.
    engine::Node* viewLayer = nullptr;
    engine::Node* viewLayerShade = nullptr;
    int32_t viewLayerFrames = 0;
    /// Not in the design's record: bullets read them for the wind.
    std::vector<WindArea> windAreas;
    /// Not in the design's record: a point the scene's camera looks toward when no zombie is near; empty.
    std::shared_ptr<engine::Node> cameraFocusNode;

protected:
    Level() = default;

    /// The first player's HUD, or null.
    std::shared_ptr<Controls> hud() const;

private:
    void tickViewLayer(float dt);
    void tickDoorAreas();
    void tickTraps();
    std::shared_ptr<Bait> tickBaits(const std::shared_ptr<Player>& player);
    void tickZombiePanicSight();
    void tickSpawnPointSight(const std::shared_ptr<Player>& player);
    void tickPlayers();
    void scanPickups(const std::shared_ptr<Player>& player);
    /// How near the player an item is picked up, by its kind and age.
    float pickupRadiusOf(const engine::Node& item) const;
    void removeFinishedBait(const std::shared_ptr<Bait>& bait);
    void scheduleSpawnFromPoint(const std::shared_ptr<SpawnPoint>& point);
    /// A fixture of the ground body (friction 0.95, no bounce, no density) carrying a record of its material,
    /// an invisible child of the level.
    b2Fixture* addGroundFixture(const b2Shape& shape, LevelMaterialTypes material, uint16_t category, uint16_t mask);
    /// Freezer shots homing on the actor lose their target.
    void forgetAsHomingTarget(const Actor* actor);
    void tellZombiesOfBaits();
    /// A super bait anywhere, else the nearest bait the watcher sees, within 1200 px.
    std::shared_ptr<Bait> closestVisibleBait(const engine::Vec2& position, bool longSight, bool facingRight,
                                             bool allAround);
    /// How hard a bush swings for the actor moving through it.
    int32_t bushSwingFor(const Actor& actor) const;
    void hazardTouchedPlayer(LevelHazard& hazard, Player& player);
    void creditPickup(Player& player, const std::shared_ptr<PickableItemsInfo>& info,
                      const std::shared_ptr<GraphicItem>& item);
    void flyToPlayer(const std::shared_ptr<engine::Node>& item);
    /// A sight ray (drawn while the ray switch is on); true when no ground lies between.
    bool sightRayIsClear(const engine::Vec2& from, const engine::Vec2& to);
    void autoAimForPlayer(const std::shared_ptr<Player>& player);
    void knockPlayerBackFrom(const engine::Vec2& position, ExplosionType type);
    /// One spike of a blast; false when ground stops it too soon to be drawn.
    bool addExplosionSpike(const engine::Vec2& centre, int index);
};
