#pragma once
// The hunt: the scene that owns the Box2D world, the level of the current level number, the player, the
// HUD, the camera and the effect layers, and that routes the hunt's named events to its handlers.
//
// Frame order (update, scheduled at priority -1, after the frame-rate tracker): pause, time-outs and
// defeat, the player's steering, poses, the one world step (the contact listener only records), queued
// explosions, the actor pass, the body pass (every structural change: bodies and joints are destroyed
// only here), the level's step end, the camera, a pending leave request, the level frame counter and the
// end-of-level sequence. The actors' own updates follow at the default priority.

#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Actor;
class Bullet;
class CameraHelper;
class ContactListener;
class Controls;
class DebugScreen;
class FrontGraphicsHolder;
class GameplayPopup;
class GameLayer;
class HuntDebugDraw;
class HuntDestructionListener;
class Level;
class LevelInfo;
class MiddleGraphicsHolder;
class Player;
class Zombie;
class ZombieInfoForGameplay;

namespace engine {
class EventListenerCustom;
class LayerColor;
class Node;
class Sprite;
class Value;
}

class GameScene : public QVBase<engine::Scene> {
public:
    /// Physics world gravity (metres per second squared, downwards).
    static constexpr float kGravity = -25.0f;
    /// Time step factor of one 60-per-second frame (the single-precision constant, not 1/60).
    static constexpr float kStepTime = 0.016666f;
    static constexpr float kStepTimeUpper = 0.016667f;

    /// The time step and iterations of one frame at the frame-rate ratio.
    struct StepSettings {
        float timeStep = 0.0f;
        int velocityIterations = 0;
        int positionIterations = 0;
    };
    static StepSettings stepSettingsForRatio(float ratio);

    /// Builds a level for the scene; the default chooses the theme's level class.
    using LevelFactory = std::function<std::shared_ptr<Level>(b2World*, const std::shared_ptr<MiddleGraphicsHolder>&,
                                                              const std::shared_ptr<LevelInfo>&)>;
    /// Carries out a scene change by scene id (2 hunt, 3 factory, 4 world map, 6 Longe map); the scene
    /// changer above the hunt installs it. Without one the request is logged.
    using SceneChangeHandler = std::function<void(int sceneId)>;
    static void setLevelFactory(LevelFactory factory);
    static void setSceneChangeHandler(SceneChangeHandler handler);
    /// Off: the hook's rope only shortens to its anchors and no longer winds its catch up (tests; on by default).
    static void setHookRopeWinds(bool winds);

    /// A built scene in the release pool, or null when it cannot be built (no level entry, failed init).
    static GameScene* create();
    ~GameScene() override;

    void onExit() override;
    /// The scene, then the physics debug drawing as a command bound to the game layer's transform.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform, bool parentDirty) override;
    /// The world's debug drawing under the transform; nothing with the drawer's flags at 0.
    void onDraw(engine::Renderer& renderer, const engine::AffineTransform& transform);
    /// One hunt frame.
    void update(float dt) override;
    bool init() override;

    /// Creates, places and equips the player.
    std::shared_ptr<Player> addPlayerWithCoords(const engine::Vec2& position, bool firstPlayer,
                                                const std::shared_ptr<Controls>& controls);
    std::shared_ptr<CameraHelper> createCamera(bool mysterious);
    /// Where the camera should be, negated.
    engine::Vec2 calculateCameraPosition(bool firstPlayer, bool mirrored);
    /// Camera target, game layer, framing anchors, level layers and the sound listener.
    void cameraFollowStep();

    // --- the after-step body pass and its structural helpers ---
    /// Visits every body once and acts on what the step recorded.
    void bodyPass(float dt);
    /// Destroys a body with its joints; every pointer to them is cleared. Never during a step.
    void destroyBody(b2Body* body);
    /// Destroys a joint; every pointer to it is cleared. Never during a step.
    void destroyJoint(b2Joint* joint);
    /// Asks for the actor's removal; the next body pass destroys its bodies.
    void requestActorRemoval(const std::shared_ptr<Actor>& actor);

    // --- leaving, pausing and end screens ---
    void showTimeOutScreen();
    void showLoseingScreen();
    void showEndingScreen();
    void pauseGame();
    void resumeGame();
    void prepareShowingEndingScreen();
    /// A long-range level offers its props first when the tables drew some; the prop popup's close ends it.
    void offerLongePropsOrEnd();
    void playerLeftToNextLonge();
    void leaveToMap();
    void playerLeftToMap();
    void playerLeftToNextLevel();
    /// The developer overlay, when its switch allows it and the build holds it; its Accept and Cancel are heard
    /// whenever the switch allows.
    void createDebugScreen();
    void debugScreenOpened();
    /// The overlay's Accept with its values by name ("DEBUG DRAW" switches the debug drawing).
    void debugSettingsAccepted(const std::map<std::string, engine::Value>* values);
    void debugSettingsCanceled();
    void pauseButtonPressed(bool byPlayer);
    void resumeButtonPressed();
    void unPauseButtonPressed();
    void playerUsedEquipment(int equipmentId);
    void playerSuckBlood();
    void playerShotLastHarpoon();
    void playerChangedWeapon(int equipmentId);
    void pauseScreenAnimatedOut();
    void playerLeftToNextWave();
    void playerLeftToMapFromPopup();
    void playerLeftToLongeFromPopup();
    void playerLeftToKioskFromPopup();
    void playerRetriesLevel();
    void allZombiesCaughtFromTheLevel();
    void ResurrectionAnimatedOut();
    void debugEndScreenAnimation();
    void pauseBossBattleTimeCount();
    void resumeBossBattleTimeCount();
    void pauseZombieWaveTimeCount();
    void resumeZombieWaveTimeCount();
    /// Takes the bullet out of the world; at once, or scaled away with its rope towards the cage ship.
    void removeBullet(const std::shared_ptr<Bullet>& bullet, bool removeAtOnce);
    /// The coins and parts a caught zombie leaves where its body is.
    void dropItemsFromZombie(const std::shared_ptr<Zombie>& zombie);
    /// Puts the caught catches of the hunt into the player's storage; once per hunt, whatever ends it.
    void storeCaughtZombies();

    // --- zombies in the scene ---
    void handleZombieSpawn(void* spawnInfo);
    void actorMadeNoise(void* actorData);
    std::shared_ptr<Zombie> addZombieWithCoords(const engine::Vec2& position,
                                                const std::shared_ptr<ZombieInfoForGameplay>& info);
    /// Between the middle layer and a masked container (a zombie rising from or sinking into a hole).
    void switchActorContainer(const std::shared_ptr<Actor>& actor);
    void handleSwitchActorContainer(void* actorData);
    void zombieThrewWeapon(void* thrownData);
    void bossSplit(Zombie* boss);
    void zombieWolfHarpoon(const engine::Vec2& position);
    void zombieOwlHarpoon(const engine::Vec2& position);
    void zomebieJellyFishHarpoon(const engine::Vec2& position);
    void surfboardGetHit(int kind);
    void bossGetHit(Zombie* boss);
    /// The riding templates get their animal from the level; nothing on a level that has no hazards.
    void addAnimalMountForZombie(const std::shared_ptr<Zombie>& zombie, const engine::Vec2& position);
    /// The starfish a harpooned jellyfish boss leaves, of a random colour, for 20 seconds.
    void addStarfishLeftByBoss(const engine::Vec2& position);

    b2World* world = nullptr;
    std::shared_ptr<engine::Node> endingOneLinerText;
    std::shared_ptr<engine::Node> rankUpOneLinerText;
    std::shared_ptr<GameLayer> gameLayer;
    std::shared_ptr<MiddleGraphicsHolder> middleGraphics;
    std::shared_ptr<FrontGraphicsHolder> frontGraphics;
    HuntDebugDraw* debugDraw = nullptr;
    std::shared_ptr<Level> level;
    engine::Vec2 baseCameraAnchor;
    engine::Vec2 cameraAnchor;
    engine::Vec2 topCameraAnchor;
    bool leaveToNextLevel = false;
    bool leaveToNextWave = false;
    bool retryLevel = false;
    bool balloonLiftPending = false;
    bool leaveHandled = false;
    bool leftToMap = false;
    bool leaveToKiosk = false;
    bool leaveToLonge = false;
    bool endSequenceStarted = false;
    bool debugDrawEnabled = false;
    bool hasWater = false;
    float waterSurfaceY = 0.0f;
    float endSequenceTime = 0.0f;
    bool endChallengeCounted = false;
    bool endItemsCollected = false;
    bool endPerfectHuntShown = false;
    std::shared_ptr<engine::Node> activePopup;
    std::shared_ptr<engine::Node> endPopup;
    std::shared_ptr<CameraHelper> camera;
    /// Marks where the debug drawing runs in the draw list; remade each visit.
    engine::DrawCommand debugDrawCommand;
    bool perfectHuntAchieved = false;
    bool rankUpPending = false;
    ContactListener* contactListener = nullptr;
    bool isPaused = false;
    std::shared_ptr<Player> player;
    std::vector<std::shared_ptr<Player>> players;
    float lookBlend = 0.0f;
    engine::Vec2 lookTarget;
    std::shared_ptr<engine::LayerColor> dimLayer;
    std::shared_ptr<DebugScreen> debugScreen;
    std::vector<std::shared_ptr<engine::EventListenerCustom>> sceneListeners;
    std::vector<std::shared_ptr<engine::EventListenerCustom>> endPopupListeners;
    std::vector<std::shared_ptr<engine::EventListenerCustom>> popupListeners;
    int32_t resurrectionCount = 0;
    std::shared_ptr<Controls> controls;
    /// Clears pointers to joints and fixtures Box2D destroys; owned like the contact listener.
    HuntDestructionListener* destructionListener = nullptr;
    /// The level definition the scene was built from.
    std::shared_ptr<LevelInfo> levelInfo;
    /// Set by the body pass during a frame: a zombie escaped while escapes end the hunt.
    bool escapedThisFrame = false;
    /// The caught zombies went into the player's storage.
    bool catchesStored = false;
    /// The ending the level-end screen was given (a `GameplayPopupTypes` value), -1 before.
    int32_t endPopupType = -1;
    /// Set by the lose and time-out screens.
    int32_t activePopupType = -1;

    /// The number of rope pieces the reel must leave hanging.
    int harpoonKeepCount(const Bullet& bullet) const;

protected:
    GameScene() = default;

private:
    /// Resets the per-hunt counters and reads the level's definition; false without one.
    bool startLevelRecord(int levelNumber);
    /// The dim layer, the game layer with its effect holders, and the physics world with its listeners.
    bool buildLayersAndWorld(const engine::Size& window);
    /// Tutorials and tablets frame the player lower on the screen.
    void placeCameraAnchors(int levelNumber);
    bool addFirstPlayer();
    /// The camera at its first position, then the level's first spawns.
    void startCameraAndSpawns();
    void registerSceneListeners();
    void registerPlayerListeners(const std::shared_ptr<Player>& player);
    void addPlayerItems(const std::shared_ptr<Player>& player, const std::shared_ptr<Controls>& controls);
    /// The long-range hunt's last set-up step: its upgrades wear by one and its one-hunt props go.
    void wearLongeUpgrades();
    bool checkTimeOutsAndDefeat();
    void actorPassAfterStep();
    /// Updates the walking ratio of the player's controls before its steering reads it (GameSceneFrame.cpp).
    void pollControlsForPlayer(Player& hunter);
    void carryOutLeaveRequest();
    void runEndOfLevelSequence();
    /// One frame of the timed end of a level whose zombies are all accounted for; true once it ran its length.
    bool advanceEndSequence(bool escaped, bool stationary);
    /// The conversation or screen that follows a finished level.
    void showLevelEndFollowUp(bool escaped);
    void changeScene(int sceneId);
    void jointGone(b2Joint* joint);
    void fixtureGone(b2Fixture* fixture);
    void handleTrap(b2Body* body);
    void handleGraphicItem(b2Body* body);
    void handleBreakableSpawnObject(b2Body* body);
    void handleBullet(b2Body* body, float dt);
    /// Out of the world's bounds, or a shot other than a harpoon that outlived its age.
    bool bulletIsLost(const Bullet& bullet, b2Body* body) const;
    void blowBulletByWind(Bullet& bullet, b2Body* body);
    /// The weapon's own step of a flying shot; false when the shot left the hunt.
    bool weaponStep(const std::shared_ptr<Bullet>& bullet, b2Body* body, float dt);
    /// Tranquilizer darts: a dart that hit is picked up again where it stopped.
    bool dartStep(const std::shared_ptr<Bullet>& bullet, b2Body* body);
    /// Freezer shots home in on a target until they hit; one that stopped leaves ammunition to pick up.
    bool freezerStep(const std::shared_ptr<Bullet>& bullet, b2Body* body, float dt);
    void handleBodyPart(b2Body* body);
    /// A decayed or removed actor leaves the hunt, escaped or caught; true when it left (GameSceneCatches.cpp).
    bool actorLeavesHunt(const std::shared_ptr<Actor>& actor, Zombie* zombie);
    /// An actor that reached its place in the cage goes into the ship; true when it did.
    bool actorPutIntoShip(const std::shared_ptr<Actor>& actor);
    /// A harpooned zombie whose hit is over is tied to its harpoon's catch and falls limp.
    void harpoonCatch(const std::shared_ptr<Actor>& actor, Zombie* zombie);
    /// A caught or harpooned actor on its road to the cage: registered, reeled to the hook and lifted.
    void catchStages(const std::shared_ptr<Actor>& actor, Zombie* zombie);
    void reelAndLift(const std::shared_ptr<Actor>& actor);
    void startReelingToShip(const std::shared_ptr<Actor>& actor);
    void liftToCage(const std::shared_ptr<Actor>& actor);
    /// A plutonium zombie knocked out by a hit rains machine parts.
    void machinePartRain(const engine::Vec2& position);
    // --- harpoons (GameSceneHarpoons.cpp) ---
    /// A caught zombie hanging on a balloon's rope is pulled towards the balloon, else up.
    void pullCaughtZombie(Actor& actor);
    void tieHarpoonRopes(Actor& actor);
    void stickHarpoon(Actor& actor);
    /// The harpoon's own step; false when the shot left the hunt or is on its way back.
    bool harpoonStep(const std::shared_ptr<Bullet>& bullet, b2Body* body);
    void harpoonStops(const std::shared_ptr<Bullet>& bullet, b2Body* body);
    void harpoonBalloon(const std::shared_ptr<Bullet>& bullet);
    bool harpoonReelsBack(const std::shared_ptr<Bullet>& bullet, b2Body* body);
    void harpoonPullOuts(const std::shared_ptr<Bullet>& bullet, b2Body* body);
    void reelHarpoonRope(const std::shared_ptr<Bullet>& bullet);
    /// True when the harpoon is done and on its way back (or gone).
    bool harpoonReturns(const std::shared_ptr<Bullet>& bullet, b2Body* body);
    void drawHarpoonRope(const std::shared_ptr<Bullet>& bullet);
    /// Hands the reeled rope from the player to the cage hook.
    void handRopeToHook(const std::shared_ptr<Bullet>& bullet);
    /// Records the ending the level-end screen opens with, and stores the catches.
    void openEndPopup(int type);
    void openPopup(int type, bool defeat = false);
    /// Gives a level-end popup the scene, the tutorial layer and the catch storage.
    void linkPopup(GameplayPopup& popup);
    /// The popups forget the scene as it goes.
    void unlinkPopups();
    /// The lose or time-out screen (or the long-range run's end), once, with the hunt paused.
    void openFailureScreen(int type);
    /// The armour and wings that broke in this step fall off as pictures.
    void showBrokenGear(Actor& actor, Zombie* zombie);
    void handleActorOnGround(const std::shared_ptr<Actor>& actor);
    void bombBurst(const std::shared_ptr<Bullet>& bullet);
    void teslaChain(const std::shared_ptr<Bullet>& bullet);
    void teslaChainEnds(const std::shared_ptr<Bullet>& bullet);
    void homing(const std::shared_ptr<Bullet>& bullet, float dt);
    void removeActorBodies(const std::shared_ptr<Actor>& actor);
    /// A body is about to be destroyed: the body pass must not step onto it.
    void bodyGoing(b2Body* body);

    /// The body the running pass visits next; null outside the pass.
    b2Body* bodyPassNext = nullptr;
};
