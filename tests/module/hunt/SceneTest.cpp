/*
 * Builds whole hunt scenes inside the test process and checks what a frame does to them: the order
 * of its steps, the pass over the physics bodies, how actors and projectiles are removed, what the
 * player carries in and how a hunt is left. startScene goes through GameScene::create but puts a
 * RecordingLevel in as the level, so a test can read which hooks a frame called. Tests then play
 * whole frames with runFrames, or call bodyPass by itself when nothing else may move the bodies.
 * Game state, game data, configuration and director are shared objects, so tests with several
 * cases tear the scene down and build a new one between them.
 */
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "module/data/GameConfig.h"
#include "module/data/GameDataLonge.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/WeaponInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/PlayerInventoryItem.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/controls/InventoryItem.h"
#include "module/hunt/gear/Balloon.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/scene/Box2dCallbackHelper.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/CameraHelper.h"
#include "module/hunt/scene/GameLayer.h"
#include "module/hunt/scene/HarpoonRopeJointData.h"
#include "module/hunt/scene/HuntDebugDraw.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/scene/RaySurfaces.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/net/GameCenterHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/popups/gameplay/PopupLongeProp.h"
#include "engine/base/Random.h"
#include "module/util/DebugVariables.h"
#include "engine/scene/Director.h"
#include "module/util/QVAllocator.h"
#include "tests/module/hunt/HuntFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

/// A level that writes down the frame steps it is called for.
class RecordingLevel : public CatchLevel {
public:
    // Belongs to the fixture. The overrides write through it without a null check, so it has to be
    // set before the level can receive its first call.
    std::vector<std::string>* calls = nullptr;
    // Speed along x in metres per second at the latest explosions call. A call that finds no
    // player, or a player without a body, leaves the earlier value standing.
    float playerSpeedAtExplosions = 0.0f;
    // The shared frame counter as the latest camera step saw it. Set against the counter after the
    // frame, it tells on which side of the camera the counter advances.
    int frameNumberAtCamera = 0;

    // Notes the call and measures the speed before handing over to CatchLevel, so a blast made by
    // the base class cannot change the measured value.
    void createPossibleExplosionsAfterSolve() override
    {
        calls->push_back("explosions");
        // The level holds its player weakly, so the pointer is locked for the length of the check.
        // The body is tested as well, because a removed actor is left with a null mainBody.
        if (const auto first = firstPlayer.lock(); first && first->mainBody)
            playerSpeedAtExplosions = first->mainBody->GetLinearVelocity().x;
        CatchLevel::createPossibleExplosionsAfterSolve();
    }
    void worldStepFinished() override
    {
        calls->push_back("step finished");
        CatchLevel::worldStepFinished();
    }
    // Unlike the two hooks above, this one does not pass the call on, so CatchLevel's own handling
    // of the layers does not run in these tests. Because the explosion is queued at the end of a
    // frame, a test that expects the explosions entry has to play one frame before it starts to
    // compare.
    void updateLayerPositionsWithRatio(const engine::Vec2&, const engine::Vec2&) override
    {
        calls->push_back("camera");
        frameNumberAtCamera = GameState::sharedState()->frameNumber;
        // Queued now, so the next frame's step is followed by the explosions.
        addExplosionAtPosition({0.0f, 0.0f}, ExplosionTypeNormal);
    }
    // Records the call without running the base version; the leave test counts these entries to
    // see that a hunt ends once.
    void gameEnded() override { calls->push_back("level ended"); }
};

class SceneTest : public HuntTest {
protected:
    // The factory is set first because GameScene::create is what asks it for the level. The scene
    // then goes to the director, which runFrames needs in order to play it. Returns null when
    // create refuses, so callers check the result. The pointer does not own the scene and is good
    // only while the director keeps it.
    GameScene* startScene()
    {
        GameScene::setLevelFactory([this](b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle,
                                          const std::shared_ptr<LevelInfo>&) -> std::shared_ptr<Level> {
            auto made = qv_engine_allocator<RecordingLevel>::alloc();
            // Set between alloc and initWithWorld, so that the log is already connected if the
            // set-up reaches one of the hooks.
            made->calls = &calls;
            if (!made->initWithWorld(world, middle))
                return nullptr;
            // A plain view of the level whose ownership goes to the scene with the returned
            // pointer. It is set only after a successful set-up and must not be used once that
            // scene is gone.
            recording = made.get();
            return made;
        });
        GameScene* scene = GameScene::create();
        if (scene)
            engine::Director::instance().runWithScene(scene);
        return scene;
    }
    /// A bare hunt loads no player record: a new player's one for the test, back to the defaults when the
    /// returned guard goes.
    static std::shared_ptr<void> freshPlayerData()
    {
        const auto data = GameData::sharedData();
        data->updateGameProgressWithDictionary(json11::Json::object{});
        // The guard points to nothing; its use is the deleter, which a shared_ptr built from
        // nullptr and a deleter still runs when the last copy goes. The caller must keep the
        // result in a named variable, since a discarded one would put the defaults back at once.
        return std::shared_ptr<void>(nullptr, [data](void*) { data->resetCurrentGameProgressWithDefaultData(); });
    }

    // Neither startScene nor a TearDown and SetUp pair empties this log, so a test that compares
    // the whole of it clears it first.
    std::vector<std::string> calls;
    RecordingLevel* recording = nullptr;
};

// Two recorded frames are compared instead of one, so that the order is also checked across the
// border from one frame to the next.
TEST_F(SceneTest, FrameRunsItsStepsInOrder)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    scene->controls->moveInput = 1.0f;
    runFrames(1);
    // Drops the warm-up frame's entries. No camera step came before that frame's physics step, so
    // its log need not show the explosions.
    calls.clear();
    const int frameBefore = GameState::sharedState()->frameNumber;
    runFrames(2);
    const std::vector<std::string> expected = {"explosions", "step finished", "camera",
                                               "explosions", "step finished", "camera"};
    EXPECT_EQ(calls, expected);
    // Walking adds 15 % of 6 m/s and pushes with 85 % of 32 N each frame before the step.
    EXPECT_GT(recording->playerSpeedAtExplosions, 1.0f) << "the player steers before the step";
    // Three frames have been steered when the speed is read: 3 x 0.9 = 2.7 m/s before the push is
    // counted, well over the lower bound of 1. The upper bound leaves some room above the walking
    // speed of 6 m/s for the push.
    EXPECT_LE(recording->playerSpeedAtExplosions, 8.0f);
    // Two frames were played and the value comes from the second one's camera step. The first
    // frame has counted itself by then and the second has not, which gives frameBefore + 1; a
    // counter moved before the camera would give frameBefore + 2.
    EXPECT_EQ(recording->frameNumberAtCamera, frameBefore + 1) << "the level frame counter advances after the camera";
    EXPECT_EQ(GameState::sharedState()->frameNumber, frameBefore + 2);
}

TEST_F(SceneTest, PausedSceneStepsNothing)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    scene->pauseGame();
    calls.clear();
    const int frame = GameState::sharedState()->frameNumber;
    const b2Vec2 at = scene->player->mainBody->GetPosition();
    runFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GameState::sharedState()->frameNumber, frame);
    // Exact comparison is right here: a body that is not stepped keeps its position to the last
    // bit, so even a tiny drift would mean that the world had moved.
    EXPECT_EQ(scene->player->mainBody->GetPosition(), at);
}

// Both requests are set at once, so the test covers which one wins as well as that nothing is
// carried out again in the frames that follow.
TEST_F(SceneTest, LeaveRequestIsCarriedOutOnce)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    std::vector<int> changes;
    GameScene::setSceneChangeHandler([&changes](int id) { changes.push_back(id); });
    scene->leaveToNextLevel = true;
    scene->retryLevel = true;
    runFrames(3);
    // The handler refers to a local variable of this test, so it has to be taken off before the
    // test returns.
    GameScene::setSceneChangeHandler(nullptr);
    EXPECT_EQ(changes, std::vector<int>{2}) << "only the next-level request, once";
    // Retrying asks for scene 2 as well, as the last case of the next test shows, so the id alone
    // cannot tell the two requests apart. The level number is what shows that the next-level
    // request was carried out.
    EXPECT_EQ(GameState::sharedState()->levelNumber, 206);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "level ended"), 1);
    EXPECT_TRUE(scene->controls->levelHasEnded);
}

TEST_F(SceneTest, LeavingToAMapUploadsTheProfileAfterTheSceneChange)
{
    struct Case {
        bool toMap, toKiosk, toLonge, retry;
        int scene;
        int uploads;
    };
    // leftToMap alone leads to scene 4. With the kiosk flag beside it the scene is 3, with the
    // long-range flag it is 6, so the more specific flag decides. A retry goes to scene 2 and asks
    // for no upload.
    const Case cases[] = {{true, false, false, false, 4, 1},
                          {true, true, false, false, 3, 1},
                          {true, false, true, false, 6, 1},
                          {false, false, false, true, 2, 0}};
    const auto cloud = QVStorageCloud::sharedUtil();
    for (const Case& c : cases) {
        GameScene* scene = startScene();
        ASSERT_NE(scene, nullptr);
        std::vector<std::pair<int, int>> changes;
        // The counter belongs to the shared cloud object and keeps growing from case to case, so
        // the test compares differences from this value.
        const int before = cloud->profileUploadRequests;
        // Notes together with the scene id how many uploads had been asked for at that moment. A 0
        // here and a 1 after the frames show that the upload comes after the scene change.
        GameScene::setSceneChangeHandler([&](int id) { changes.push_back({id, cloud->profileUploadRequests - before}); });
        scene->leftToMap = c.toMap;
        scene->leaveToKiosk = c.toKiosk;
        scene->leaveToLonge = c.toLonge;
        scene->retryLevel = c.retry;
        runFrames(3);
        GameScene::setSceneChangeHandler(nullptr);
        EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{c.scene, 0}})) << "to " << c.scene << ": no upload before it";
        EXPECT_EQ(cloud->profileUploadRequests - before, c.uploads) << "to " << c.scene;
        // A fresh director and hunt for the next case.
        TearDown();
        SetUp();
    }
}

TEST_F(SceneTest, DebugDrawingFollowsTheSceneInPlayfieldCoordinates)
{
    const auto debugged = [](const engine::DrawCommand& command) { return command.name == "debug draw"; };
    for (const bool on : {false, true}) {
        DebugVariables::sharedVariables()->huntDebugDraw = on;
        GameScene* scene = startScene();
        // Switched off right after the scene is built, although debugDrawEnabled is still expected
        // to equal the case's value: the scene takes the setting over while it is made. Doing it
        // before the first assertion also keeps the shared flag from staying on when the test ends
        // early.
        DebugVariables::sharedVariables()->huntDebugDraw = false;
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->debugDrawEnabled, on);
        EXPECT_EQ(scene->debugDraw->GetFlags(), on ? b2Draw::e_shapeBit | b2Draw::e_jointBit : 0u);
        // Move the playfield so that its transform differs from the scene's.
        scene->gameLayer->setPosition(-300.0f, 40.0f);
        runFrames(2);
        const auto& commands = engine::Director::instance().getRenderer()->commands();
        // The marker and the shapes drawn after it carry the same name, so the first match is the
        // marker and whatever follows it is debug output.
        const auto marker = std::find_if(commands.begin(), commands.end(), debugged);
        ASSERT_NE(marker, commands.end()) << "the command is added every frame";
        EXPECT_EQ(marker->kind, engine::DrawCommand::Kind::Custom);
        const engine::AffineTransform layer = scene->gameLayer->getNodeToWorldTransform();
        EXPECT_EQ(marker->transform.tx, layer.tx);
        EXPECT_EQ(marker->transform.ty, layer.ty);
        // A command of another name behind the marker would be painted over the outlines.
        EXPECT_TRUE(std::all_of(marker, commands.end(), debugged)) << "drawn after the whole scene";
        const auto shapes = std::count_if(marker + 1, commands.end(), [](const auto& c) {
            return c.kind == engine::DrawCommand::Kind::Polygon;
        });
        if (!on) {
            EXPECT_EQ(marker + 1, commands.end()) << "flags 0 draw nothing";
        } else {
            EXPECT_GT(shapes, 0);
            // The player's main body: an outline around its position in pixels, as outline only or faint.
            const b2Vec2 body = scene->player->mainBody->GetPosition();
            // Box2D counts in metres and the playfield in pixels, 32 to a metre, so a body at x =
            // 10 is looked for at 320. The playfield's own offset is left out because it sits in
            // the command's transform and not in its points.
            const engine::Vec2 at(body.x * 32.0f, body.y * 32.0f);
            const auto around = std::find_if(marker + 1, commands.end(), [&at](const engine::DrawCommand& c) {
                if (c.kind != engine::DrawCommand::Kind::Polygon || c.points.size() < 3)
                    return false;
                engine::Vec2 centre;
                for (const auto& point : c.points)
                    centre = centre + point;
                // The mean of the corners serves as the shape's centre. It need not be exact,
                // because a distance of up to 48 pixels, or 1.5 metres, is accepted.
                centre = centre * (1.0f / static_cast<float>(c.points.size()));
                return centre.distance(at) < 48.0f;
            });
            ASSERT_NE(around, commands.end()) << "no shape at the player's body";
            EXPECT_EQ(around->transform.tx, layer.tx);
            EXPECT_GT(around->borderWidth, 0.0f);
            EXPECT_LT(around->color.a, around->borderColor.a);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SceneTest, LevelWithoutCatalogueEntryIsRefused)
{
    support::LogCapture log;
    for (int level : {0, 1, 999, -5}) {
        GameState::sharedState()->levelNumber = level;
        EXPECT_EQ(GameScene::create(), nullptr) << level;
    }
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("no catalogue entry") != std::string::npos; }));
    // The front graphics holder is a shared object, so a refused scene must not leave one behind
    // for the next scene to find.
    EXPECT_FALSE(FrontGraphicsHolder::hasSharedHolder());
}

TEST_F(SceneTest, MissingFramesStillBuildTheHunt)
{
    support::LogCapture log;
    // Off only while the scene is built, so that the frame lookups fail there. The setting is
    // shared and goes back on before the first assertion, which could otherwise leave the test
    // with placeholders disabled.
    engine::PlaceholderAssets::instance().setEnabled(false);
    GameScene* scene = startScene();
    engine::PlaceholderAssets::instance().setEnabled(true);
    ASSERT_NE(scene, nullptr);
    runFrames(5);
    EXPECT_TRUE(scene->player);
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Sprite is Empty : empty.png") != std::string::npos; }));
}

TEST_F(SceneTest, TeardownLeavesNoBodyListenerOrCallback)
{
    // Weak pointers, because a shared one held by the test would itself keep the object alive. The
    // block below also ends the life of the raw scene pointer, so nothing after the scene change
    // can use it.
    std::weak_ptr<Level> level;
    std::weak_ptr<Player> player;
    std::weak_ptr<CameraHelper> camera;
    std::weak_ptr<Zombie> zombie;
    {
        GameScene* scene = startScene();
        ASSERT_NE(scene, nullptr);
        runFrames(10);
        level = scene->level;
        player = scene->player;
        camera = scene->camera;
        ASSERT_FALSE(scene->level->zombies.empty());
        zombie = scene->level->zombies.front();
    }
    engine::Director::instance().replaceScene(engine::Scene::create());
    // The checks wait for these frames, in which the director can carry the change out and let the
    // old scene go.
    runFrames(2);
    EXPECT_TRUE(level.expired());
    EXPECT_TRUE(player.expired());
    EXPECT_TRUE(camera.expired());
    EXPECT_TRUE(zombie.expired());
    EXPECT_FALSE(FrontGraphicsHolder::hasSharedHolder());
    Level::ZombieSpawnInfo spawn;
    spawn.zombieInfo = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
    // Nobody hears it any more; a listener left behind would reach a dead scene.
    engine::Director::instance().getEventDispatcher()->dispatchCustomEvent("EVENT_ZOMBIE_SPAWNED", &spawn);
}

/// A zombie that asks for its own removal, and tries to destroy its body, when a harpoon hits it.
class SelfRemovingZombie : public Zombie {
public:
    // Set by the test straight after the zombie is made; the hit handler uses it without a check.
    GameScene* scene = nullptr;
    int hits = 0;
    bool destroyedDuringStep = false;

    // Runs while Box2D reports the contact, when the world is locked and a body may not be
    // destroyed. It asks for that all the same, so that the test can see the scene put the work
    // off until the step is over.
    void harpoonHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet, int mode) override
    {
        ++hits;
        // A copy of the pointer taken first: destroyBody may clear mainBody, and the comparison
        // after the call shows whether it did so at once.
        b2Body* body = mainBody;
        scene->destroyBody(body);
        destroyedDuringStep = mainBody != body;
        scene->requestActorRemoval(std::static_pointer_cast<Actor>(sharedSelf()));
        // The base class comes last, so it handles the hit on an actor whose removal has already
        // been requested, which is the harder order for the scene.
        Zombie::harpoonHitAtPosition(position, bullet, mode);
    }
};

int bodyCount(b2World* world)
{
    int count = 0;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        ++count;
    return count;
}

TEST_F(SceneTest, RemovalAskedDuringTheStepHappensAfterIt)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    auto zombie = qv_engine_allocator<SelfRemovingZombie>::alloc();
    zombie->scene = scene;
    zombie->info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
    const engine::Vec2 at{scene->player->getPositionX() + 150.0f, scene->player->getPositionY()};
    // The zombie is set up by hand because the level would make a plain Zombie. It then has to be
    // added both to the graphics and to the level, or the frame would not treat it as one of its
    // actors.
    ASSERT_TRUE(zombie->initWithWorld(scene->world, at, ActorKindZombie, static_cast<ActorTemplates>(11),
                                      ActorSubTypeNone, 0.0f));
    scene->middleGraphics->addBatchNodeItem(zombie, 11);
    scene->level->zombieAdded(zombie);
    const int bodiesBefore = bodyCount(scene->world);

    auto harpoon = scene->middleGraphics->shootBulletType(EquipmentIdHarpoon1, 1.0f, {at.x - 60.0f, at.y + 30.0f}, 0.0f,
                                                          scene->player, scene->world, false, 0.0f);
    ASSERT_TRUE(harpoon);
    harpoon->updateInitialSpeed(40.0f, 0.0f);
    // Stops at the end of the frame with the first hit, so the next checks see the state before
    // the following frame has run. The limit of 30 keeps a harpoon that misses from looping for
    // ever.
    for (int i = 0; i < 30 && zombie->hits == 0; ++i)
        runFrames(1);
    ASSERT_EQ(zombie->hits, 1);
    EXPECT_FALSE(zombie->destroyedDuringStep) << "nothing is destroyed inside the step";
    runFrames(1);
    EXPECT_EQ(zombie->mainBody, nullptr);
    EXPECT_TRUE(zombie->bodyParts.empty());
    EXPECT_EQ(std::find(scene->level->actors.begin(), scene->level->actors.end(), zombie), scene->level->actors.end());
    // bodiesBefore was counted with the zombie in the world and before the harpoon was fired. The
    // check is an upper bound because a zombie can own more than one body.
    EXPECT_LE(bodyCount(scene->world), bodiesBefore - 1) << "the zombie's body and the spent harpoon are gone";
    runFrames(5);
}

// Box2D destroys a body's joints together with the body, so a raw joint pointer kept elsewhere
// would point at freed memory. The test puts joints of one zombie into its rope list, its own and
// the player's current rope and a harpoon's rope piece, removes the zombie and expects each place
// to be cleared.
TEST_F(SceneTest, RemovedBodyTakesItsJointsAndRopesFromEveryHolder)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    ASSERT_FALSE(scene->level->zombies.empty());
    const auto zombie = scene->level->zombies.front();
    b2Body* anchor = scene->player->mainBody;
    // Each humanoid holds its height joint; the zombie's goes with it.
    const int jointsBefore = scene->world->GetJointCount();

    b2DistanceJointDef ropeDef;
    ropeDef.Initialize(zombie->mainBody, anchor, zombie->mainBody->GetPosition(), anchor->GetPosition());
    ropeDef.minLength = 0.0f;
    ropeDef.maxLength = 10.0f;
    auto* rope = static_cast<b2DistanceJoint*>(scene->world->CreateJoint(&ropeDef));
    auto tie = HarpoonRopeJointData::create();
    tie->ropeJoint = rope;
    // One joint is entered in three places by hand, the last of them in the player, who survives
    // the removal and would be left with the dead pointer.
    zombie->harpoonRopes.push_back(tie);
    zombie->currentRopeJoint = rope;
    scene->player->currentRopeJoint = rope;

    auto harpoon = scene->middleGraphics->shootBulletType(EquipmentIdHarpoon1, 0.0f, zombie->getPosition(), 0.0f,
                                                          scene->player, scene->world, false, 0.0f);
    harpoon->configureRopeWithTotalRopePieceCount(1, 10.0f);
    b2RevoluteJointDef pieceDef;
    pieceDef.Initialize(zombie->mainBody, harpoon->body, zombie->mainBody->GetPosition());
    auto* pieceJoint = static_cast<b2RevoluteJoint*>(scene->world->CreateJoint(&pieceDef));
    // This joint is held by a projectile's rope piece and not by an actor, so clearing the actors
    // alone would miss it.
    harpoon->ropePieces.front()->joint = pieceJoint;

    scene->requestActorRemoval(zombie);
    runFrames(1);
    EXPECT_EQ(zombie->mainBody, nullptr);
    EXPECT_TRUE(zombie->harpoonRopes.empty());
    EXPECT_EQ(zombie->currentRopeJoint, nullptr);
    EXPECT_EQ(scene->player->currentRopeJoint, nullptr);
    EXPECT_EQ(harpoon->ropePieces.front()->joint, nullptr);
    // The test added two joints to jointsBefore, and the removal takes three: those two and the
    // zombie's height joint. jointsBefore + 2 - 3 gives jointsBefore - 1, so the player's height
    // joint must still be there.
    EXPECT_EQ(scene->world->GetJointCount(), jointsBefore - 1);
    runFrames(3);
}

/// A dynamic box at the point (metres) carrying the part of the kind as its user data.
b2Body* addPartBody(GameScene& scene, const std::shared_ptr<Actor>& owner, const b2Vec2& at, float angle, int kind,
                    b2Body* parent, const std::shared_ptr<engine::Node>& container)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.angle = angle;
    // Without gravity, and with a mask of 0 further down that matches no other fixture, the box
    // floats and touches nothing, so it stays where a test puts it.
    def.gravityScale = 0.0f;
    b2Body* body = scene.world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.2f, 0.2f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.filter.maskBits = 0;
    body->CreateFixture(&fixture);
    auto part = ActorBodyPart::createActorBodyPartChildWithOwner(owner, body, parent, container, kind);
    // The body gets a plain pointer to the part, through which the pass finds it. The owner's
    // bodyParts list keeps the part alive after this function returns and lets the actor's removal
    // take the body along.
    Box2dHelper::setBodyNode(body, part.get());
    owner->bodyParts.push_back(part);
    return body;
}

// Box2D says goodbye only to fixtures, so a surface body that has none when it goes must still leave the rays'
// table: left listed, the next ray would read the pooled memory as whatever Box2D puts there next.
TEST_F(SceneTest, DestroyedSurfaceBodyLeavesTheRayTableWithOrWithoutFixtures)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    auto obstacle = CustomObstacle::create();
    ASSERT_NE(obstacle, nullptr);
    const engine::Vec2 at = scene->player->getPosition();
    // An unknown id makes a body with no fixtures; a known one loses its fixtures one by one.
    b2Body* bare = obstacle->b2BodyToWorld(scene->world, static_cast<CustomObstacleItemIds>(99), at, false);
    b2Body* stripped = obstacle->b2BodyToWorld(scene->world, static_cast<CustomObstacleItemIds>(0), at, false);
    ASSERT_EQ(bare->GetFixtureList(), nullptr);
    ASSERT_NE(stripped->GetFixtureList(), nullptr);
    // DestroyFixture unlinks the fixture, so asking for the head of the list again in each round
    // empties it without stepping through a freed element.
    while (b2Fixture* fixture = stripped->GetFixtureList())
        stripped->DestroyFixture(fixture);
    for (b2Body* body : {bare, stripped}) {
        // Both bodies must be listed beforehand, or the check after the destruction would pass for
        // a body that was never in the table. After destroyBody the pointer serves as an address
        // to look up and must not be followed.
        ASSERT_TRUE(ray_surfaces::holds(body));
        scene->destroyBody(body);
        EXPECT_FALSE(ray_surfaces::holds(body));
    }
}

TEST_F(SceneTest, BodyPassStepsOverTheBodiesItDestroys)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    ASSERT_FALSE(scene->level->zombies.empty());
    const std::shared_ptr<Actor> zombie = scene->level->zombies.front();
    const b2Vec2 at = zombie->mainBody->GetPosition();
    // Box2D lists new bodies first: the pass meets the root part, and the limb right behind it goes with the
    // actor while the pass is holding it as the next body.
    // A visit to the destroyed limb would move its container (its parent, a bare body, stays).
    auto container = qv_adopt(engine::Node::create());
    // A position the pass would not produce: the limb lies exactly on its parent, so a visit would
    // move the container away from 999.
    container->setPosition(999.0f, 999.0f);
    b2BodyDef bare;
    bare.position = at;
    b2Body* parent = scene->world->CreateBody(&bare);
    b2Body* limb = addPartBody(*scene, zombie, at, 0.0f, ActorBodyKindRagdollLimb, parent, container);
    b2Body* root = addPartBody(*scene, zombie, at, 0.0f, ActorBodyKindRoot, nullptr, nullptr);
    // The test proves something only if the limb comes directly behind the root, so the order is
    // checked and not assumed. The root is made last and therefore stands first.
    ASSERT_EQ(scene->world->GetBodyList(), root);
    ASSERT_EQ(root->GetNext(), limb);
    const int before = bodyCount(scene->world);

    scene->requestActorRemoval(zombie);
    runFrames(1);
    EXPECT_EQ(zombie->mainBody, nullptr);
    EXPECT_TRUE(zombie->bodyParts.empty());
    // The count before includes the three bodies made here. The root and the limb go with the
    // zombie's own two, while the bare parent is no part of the zombie and stays: 4 fewer.
    EXPECT_EQ(bodyCount(scene->world), before - 4) << "the zombie's leg and torso bodies, the root and the limb";
    EXPECT_EQ(container->getPosition(), engine::Vec2(999.0f, 999.0f)) << "the pass visited a destroyed body";
    runFrames(3);
}

TEST_F(SceneTest, RagdollLimbsFollowTheirBodiesInTheParentsFrame)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    ASSERT_FALSE(scene->level->zombies.empty());
    const std::shared_ptr<Actor> zombie = scene->level->zombies.front();
    constexpr float kParentAngle = 0.5f;
    constexpr float kLimbAngle = 0.8f;
    const b2Vec2 at = zombie->mainBody->GetPosition() + b2Vec2(0.0f, 5.0f);
    auto container = qv_adopt(engine::Node::create());
    b2Body* parent = addPartBody(*scene, zombie, at, kParentAngle, ActorBodyKindFree, nullptr, nullptr);
    // The limb lies one metre along the parent's own x axis.
    const b2Vec2 offset(std::cos(kParentAngle), std::sin(kParentAngle));
    addPartBody(*scene, zombie, at + offset, kLimbAngle, ActorBodyKindRagdollLimb, parent, container);

    struct Case {
        bool facingRight;
        float x;
        float rotation;
    };
    // The limb's angle relative to its parent: 0.3 rad, about 17.2 degrees. Box2D counts angles
    // anticlockwise and nodes turn clockwise, so the picture of a zombie facing right gets -17.2.
    // Facing left mirrors it, which flips the signs of x and of the rotation.
    const float turn = (kLimbAngle - kParentAngle) * Box2dHelper::kDegreesPerRadian;
    for (const Case& c : {Case{true, 32.0f, -turn}, Case{false, -32.0f, turn}}) {
        zombie->facingRight = c.facingRight;
        // The pass alone, without a step: the bodies stay where they were put.
        scene->bodyPass(0.0f);
        EXPECT_NEAR(container->getPositionX(), c.x, 1e-3f) << "facing right " << c.facingRight;
        EXPECT_NEAR(container->getPositionY(), 0.0f, 1e-3f) << "facing right " << c.facingRight;
        EXPECT_NEAR(container->getRotation(), c.rotation, 1e-3f) << "facing right " << c.facingRight;
    }
}

TEST_F(SceneTest, APartWhosePictureIsGoneIsPassedOver)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    ASSERT_FALSE(scene->level->zombies.empty());
    const std::shared_ptr<Actor> zombie = scene->level->zombies.front();
    const b2Vec2 at = zombie->mainBody->GetPosition() + b2Vec2(0.0f, 5.0f);
    auto container = qv_adopt(engine::Node::create());
    b2Body* parent = addPartBody(*scene, zombie, at, 0.0f, ActorBodyKindFree, nullptr, nullptr);
    b2Body* limb = addPartBody(*scene, zombie, at + b2Vec2(1.0f, 0.0f), 0.3f, ActorBodyKindRagdollLimb, parent, container);
    auto* part = dynamic_cast<ActorBodyPart*>(Box2dHelper::nodeFromBody(limb));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->liveOwner(), zombie.get());
    EXPECT_EQ(part->liveAffectingContainer(), container.get());
    scene->bodyPass(0.0f);
    // Shows that the part really moves its container while it exists, so that the second pass
    // below tests a link that was working.
    EXPECT_NE(container->getRotation(), 0.0f);
    // The test was the container's only owner, so this destroys the node while the part and its
    // body live on. The pass that follows has to get through without touching it.
    container.reset();
    EXPECT_EQ(part->liveAffectingContainer(), nullptr) << "a node nobody holds is gone for the pass";
    scene->bodyPass(0.0f);
}

TEST_F(SceneTest, PlayerCarriesTheHarpoonFirstAndTheLevelsUnlimitedBait)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    const auto& items = scene->controls->inventoryItems;
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front()->itemCount, 1000) << "the harpoon gun comes first";
    const auto bait = std::find_if(items.begin(), items.end(),
                                   [](const auto& item) { return item->itemId == EquipmentIdBrainBait; });
    // Checked in both directions: the bait has a slot exactly when the level's record grants it,
    // so the test holds for a level of either sort.
    ASSERT_EQ(bait != items.end(), scene->levelInfo->hasUnlimitedBait);
    if (bait != items.end()) {
        EXPECT_EQ((*bait)->itemCount, 10000);
    }
}

TEST_F(SceneTest, ATrialVideoLendsItsItemWithFiveShotsForOneHunt)
{
    const auto dropped = freshPlayerData();
    const auto data = GameData::sharedData();
    const auto misc = data->getMiscData();
    ASSERT_TRUE(misc);
    for (const EquipmentIds id : {EquipmentIdNetGun, EquipmentIdGroundTrap}) {
        const auto record = data->equipmentDataWithId(id);
        ASSERT_TRUE(record);
        // Neither owned nor in stock, so whatever turns up in the hunt can come only from the
        // trial.
        record->bought = false;
        record->amount = 0;
    }
    // Counts a missing slot as 0, so it cannot tell no slot from an empty one; the next test makes
    // that distinction.
    const auto carried = [](GameScene* scene, EquipmentIds id) {
        const auto slot = scene->controls->inventoryItemWithId(id);
        return slot ? slot->itemCount : 0;
    };
    struct Case {
        const char* what;
        bool trial;
        int count;
    };
    // The drone popup's trial video lends the carried items (buyFullAmmoForEquipment); leaving the hunt
    // for the map ends the loan, so the third hunt is the first one again.
    const Case cases[] = {{"nothing owned, no trial", false, 0}, {"both on trial", true, 5}, {"after that hunt", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Chosen again in each round, so the cases start from the same picks whatever the hunt
        // before did to the record.
        misc->secondaryWeaponId = EquipmentIdNetGun;
        misc->specialEquipmentId = EquipmentIdGroundTrap;
        if (c.trial) {
            data->buyFullAmmoForEquipment(EquipmentIdNetGun);
            data->buyFullAmmoForEquipment(EquipmentIdGroundTrap);
        }
        GameScene* scene = startScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(carried(scene, EquipmentIdNetGun), c.count) << "the first carried item";
        EXPECT_EQ(carried(scene, EquipmentIdGroundTrap), c.count) << "the second carried item";
        GameScene::setSceneChangeHandler([](int) {});
        // Leaving for the map is what ends the loan. The third case, which buys nothing, depends
        // on the second one having gone through here.
        scene->leftToMap = true;
        runFrames(3);
        GameScene::setSceneChangeHandler(nullptr);
        EXPECT_FALSE(data->equipmentDataWithId(EquipmentIdNetGun)->fullAmmoBought) << "the map shows no trial any more";
        EXPECT_FALSE(data->equipmentDataWithId(EquipmentIdGroundTrap)->fullAmmoBought);
        TearDown();
        SetUp();
    }
}

TEST_F(SceneTest, ACarriedItemGoesIntoTheHuntOnlyWithAStockAndTheGunOnlyWhenOwned)
{
    const auto dropped = freshPlayerData();
    const auto data = GameData::sharedData();
    const auto misc = data->getMiscData();
    ASSERT_TRUE(misc);
    struct Case {
        const char* what;
        EquipmentIds id;
        bool bought;
        int amount;
        int carried; // 0: no slot at all
    };
    // An owned item with an empty stock must not come as a slot of 0 (nor as an empty second gun); the
    // second carried item needs no ownership, only a stock.
    const Case cases[] = {
        {"owned gun, empty", EquipmentIdNetGun, true, 0, 0},
        {"owned gun, last shot", EquipmentIdNetGun, true, 1, 1},
        {"owned gun, 3 shots", EquipmentIdNetGun, true, 3, 3},
        {"gun not owned, 3 shots", EquipmentIdNetGun, false, 3, 0},
        {"owned trap, empty", EquipmentIdGroundTrap, true, 0, 0},
        {"owned trap, last one", EquipmentIdGroundTrap, true, 1, 1},
        {"trap not owned, 2", EquipmentIdGroundTrap, false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool gun = c.id == EquipmentIdNetGun;
        // One of the two places is filled per case and the other is emptied, so a slot that
        // appears can be traced to the item under test.
        misc->secondaryWeaponId = gun ? c.id : EquipmentIdNone;
        misc->specialEquipmentId = gun ? EquipmentIdNone : c.id;
        const auto record = data->equipmentDataWithId(c.id);
        ASSERT_TRUE(record);
        record->bought = c.bought;
        // The stock is stored in a signed byte, so a case may not ask for more than 127.
        record->amount = static_cast<int8_t>(c.amount);
        GameScene* scene = startScene();
        ASSERT_NE(scene, nullptr);
        const auto slot = scene->controls->inventoryItemWithId(c.id);
        // Asks for the absence of the slot itself and not just for a count of 0, since an empty
        // slot would still take up a place in the inventory.
        ASSERT_EQ(slot != nullptr, c.carried > 0);
        if (slot) {
            EXPECT_EQ(slot->itemCount, c.carried);
        }
        if (gun) {
            EXPECT_EQ(scene->controls->secondaryWeaponId, c.carried > 0 ? c.id : EquipmentIdNone) << "the second gun";
        }
        TearDown();
        SetUp();
    }
}

namespace {
// A long-range hunt uploads its record as it starts; the request is dropped here, not left in flight
// past the test, where the leak check would count it.
struct DroppedRequests {
    // Replaces the shared manager's sender for as long as the object lives; the destructor takes
    // it off again, also when an assertion ends the test early.
    DroppedRequests() { NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {}); }
    ~DroppedRequests() { NetDataMgr::getInstance()->setSender(nullptr); }
};
} // namespace

TEST_F(SceneTest, ALongRangeHuntPlaysWithItsOwnGunAndJetpackNoCarriedItemAndWearsItsUpgrades)
{
    // Declared before the player data guard. Locals are destroyed in reverse order, so the data is
    // reset first and a request made while that happens is still dropped.
    const DroppedRequests requestsDropped;
    const auto dropped = freshPlayerData();
    const auto data = GameData::sharedData();
    const auto misc = data->getMiscData();
    ASSERT_TRUE(misc);
    const auto own = [&](EquipmentIds id, int amount) {
        const auto record = data->equipmentDataWithId(id);
        ASSERT_TRUE(record);
        record->bought = true;
        record->amount = static_cast<int8_t>(amount);
    };
    own(EquipmentIdNetGun, 5);
    own(EquipmentIdGroundTrap, 3);
    own(EquipmentIdJetpack, 0);
    const auto jetpack = data->equipmentDataWithId(EquipmentIdJetpack);
    // Fully upgraded, so that its fuel differs from the long-range jetpack's. With equal amounts
    // the fuel check further down could not tell which jetpack the player got; the round asserts
    // that they differ.
    jetpack->upgradeLevel2 = ItemsInfo::infoWithEquipmentId(EquipmentIdJetpack)->maxUpgradeLevel2;
    misc->primaryWeaponId = EquipmentIdHarpoon2;
    data->loadLongData();
    const auto config = GameConfig::sharedData();
    engine::FileUtils::instance().addSearchPath(ZH_SOURCE_DIR "/assets/values");
    config->resetForNewRun();
    // No configuration is passed in, so the props have to come from the assets' values. That is
    // why the search path is added before this call.
    config->parseConfig(json11::Json());
    ASSERT_GT(config->props().size(), 10u) << "the prop list of the assets";
    for (const int kind : {6, 0}) {
        SCOPED_TRACE(kind == 6 ? "long-range hunt" : "world map hunt");
        GameState::sharedState()->levelKind = kind;
        misc->secondaryWeaponId = EquipmentIdNetGun;
        misc->specialEquipmentId = EquipmentIdGroundTrap;
        // A reference into the shared record, so the wear that the scene applies while it is built
        // can be read through it afterwards. The fields are set anew in each round because the
        // long-range round has already changed them.
        GameDataLonge& longe = *data->longData();
        longe.hPower = 5;
        longe.hRange = 1;
        longe.jPower = 0;
        longe.jFlytime = 25;
        longe.addHealth = 10;
        longe.laser = 5;
        // A prop of one hunt (duration 1) and one that stays (duration 0).
        config->longePropClearAll();
        config->longePropData("AK");
        longe.prop = "AK";
        ASSERT_EQ(config->activeProps().size(), 2u);
        const float longeFuel = ItemsInfo::jetpackInfoLonge()->fuel;
        const float ownFuel = ItemsInfo::jetpackInfoWithGeneralLevel1(jetpack->upgradeLevel1, jetpack->upgradeLevel2)->fuel;
        ASSERT_NE(longeFuel, ownFuel) << "the two jetpacks must differ for the case to tell them apart";
        GameScene* scene = startScene();
        ASSERT_NE(scene, nullptr);
        std::vector<int> ids;
        for (const auto& item : scene->controls->inventoryItems)
            ids.push_back(item->itemId);
        const bool inLonge = kind == 6;
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.front(), inLonge ? EquipmentIdHarpoon3 : EquipmentIdHarpoon2) << "the harpoon gun";
        EXPECT_EQ(std::count(ids.begin(), ids.end(), EquipmentIdNetGun), inLonge ? 0 : 1) << "the first carried item";
        EXPECT_EQ(std::count(ids.begin(), ids.end(), EquipmentIdGroundTrap), inLonge ? 0 : 1) << "the second carried item";
        // The same upgraded jetpack is owned in both rounds, so in the long-range round the result
        // shows that the player's own one is left out.
        EXPECT_EQ(scene->player->jetpackFuel, inLonge ? longeFuel : ownFuel);
        // The first five upgrades wear by one, never below 0; the laser stays; the one-hunt prop goes.
        EXPECT_EQ(longe.hPower, inLonge ? 4 : 5);
        EXPECT_EQ(longe.hRange, inLonge ? 0 : 1);
        EXPECT_EQ(longe.jPower, 0);
        EXPECT_EQ(longe.jFlytime, inLonge ? 24 : 25);
        EXPECT_EQ(longe.addHealth, inLonge ? 9 : 10);
        EXPECT_EQ(longe.laser, 5);
        EXPECT_EQ(config->activeProps().size(), inLonge ? 1u : 2u);
        // Of the two props set above, K is the one that stays, and the record's string has to
        // agree with the list of active props. A hunt from the world map uses up neither.
        EXPECT_EQ(longe.prop, inLonge ? "K" : "AK");
        engine::Director::instance().reset();
        if (FrontGraphicsHolder::hasSharedHolder())
            FrontGraphicsHolder::sharedHolder()->gameSceneRemoved();
    }
    // The level kind is shared state; put back so that a later hunt does not start as a long-range
    // one.
    GameState::sharedState()->levelKind = 0;
    config->resetForNewRun();
}

TEST_F(SceneTest, ALongRangeHuntOffersItsPropsOnlyWhileTheRunGoesOn)
{
    const DroppedRequests requestsDropped;
    const auto dropped = freshPlayerData();
    const auto data = GameData::sharedData();
    data->loadLongData();
    const auto config = GameConfig::sharedData();
    engine::FileUtils::instance().addSearchPath(ZH_SOURCE_DIR "/assets/values");
    config->resetForNewRun();
    config->parseConfig(json11::Json());
    GameState::sharedState()->levelKind = 6;
    GameDataLonge& longe = *data->longData();
    longe.level = 0;
    longe.stage = 1;
    // A seed whose draws make the tables offer two props at the run's first level.
    uint32_t seed = 1;
    // The condition itself draws the offer. A seed without one is replaced by the next, which is
    // set before the next try, and the search gives up at 500. The seed that worked stays in the
    // variable, but its draws are used up by then, so the loop below sets it again to get the same
    // offer.
    for (engine::setRandomSeed(seed); !config->LongeGetProp() && seed < 500; engine::setRandomSeed(++seed)) {
    }
    ASSERT_EQ(config->offeredProps().size(), 2u) << "no seed up to " << seed << " offers props";
    for (const int health : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "health " << health);
        GameScene* scene = startScene();
        ASSERT_NE(scene, nullptr);
        // The scene fills an emptied health up when it is built: the run's state at its end is set here.
        longe.health = health;
        engine::setRandomSeed(seed);
        // A copy of the whole generator. Two such engines are equal only when their states match,
        // so a single draw in between would show.
        const std::mt19937 drawsBefore = engine::randomEngine();
        scene->offerLongePropsOrEnd();
        int offers = 0;
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<PopupLongeProp*>(child)) {
                ++offers;
                EXPECT_EQ(child->getLocalZOrder(), 2);
            }
        // The seed is one that yields an offer, so a missing popup at health 0 is due to the ended
        // run and not to an unlucky draw.
        EXPECT_EQ(offers, health >= 1 ? 1 : 0);
        if (health < 1) {
            EXPECT_TRUE(engine::randomEngine() == drawsBefore) << "an ended run draws no offer";
        }
        engine::Director::instance().reset();
        if (FrontGraphicsHolder::hasSharedHolder())
            FrontGraphicsHolder::sharedHolder()->gameSceneRemoved();
    }
    GameState::sharedState()->levelKind = 0;
    config->resetForNewRun();
}

/// A projectile high above the level (below the world's ceiling), flying right at the speed, weightless so only
/// the pass changes it.
std::shared_ptr<Bullet> bulletAloft(GameScene& scene, EquipmentIds weapon, float speed)
{
    // Positions are in pixels: 1500 of them are about 47 metres above the player, out of reach of
    // the level's actors.
    const engine::Vec2 at{scene.player->getPositionX(), scene.player->getPositionY() + 1500.0f};
    auto bullet = Bullet::createWithWorld(scene.world, weapon, 0.0f, at, 0.0f, nullptr, false, 0.0f);
    bullet->body->SetGravityScale(0.0f);
    bullet->body->SetLinearVelocity(b2Vec2(speed, 0.0f));
    scene.middleGraphics->addBatchNodeItem(bullet, 6);
    return bullet;
}

TEST_F(SceneTest, WindBlowsOnlySlowProjectilesAndDartsLoseSpeedAboveThirty)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    struct Case {
        EquipmentIds weapon;
        float speed;
        bool windy;
        // A value of -1 marks the case whose result depends on the body's mass; the loop works it
        // out once the body exists.
        float expected;
    };
    constexpr float kDt = 1.0f / 60.0f;
    const Case cases[] = {
        // A bomb is blown by a right wind unless it already flies faster than 20 metres per second that way.
        {EquipmentIdBombGun, 10.0f, true, -1.0f},
        {EquipmentIdBombGun, 25.0f, true, 25.0f},
        {EquipmentIdBombGun, 10.0f, false, 10.0f},
        // Darts are not blown; in flight they lose 1.5 % of their speed above 30.
        {EquipmentIdTranquilizerGun, 40.0f, true, 40.0f * 0.985f},
        {EquipmentIdTranquilizerGun, 25.0f, true, 25.0f},
    };
    for (const Case& c : cases) {
        auto bullet = bulletAloft(*scene, c.weapon, c.speed);
        scene->level->windAreas.clear();
        if (c.windy) {
            const engine::Vec2 at = bullet->getPosition();
            // A square of 200 pixels with the projectile in its middle, so it is inside the wind
            // when the pass looks. The flag makes it blow to the right.
            scene->level->windAreas.push_back({engine::Rect{at.x - 100.0f, at.y - 100.0f, 200.0f, 200.0f}, true});
        }
        const float mass = bullet->body->GetMass();
        scene->bodyPass(kDt);
        // A force acts in the next step only.
        scene->world->Step(kDt, 12, 6);
        // A force of 15.625 N over 1/60 s adds 15.625 / mass / 60 to the speed. For a mass of 0.5
        // kg that is about 0.52, so 10 m/s would become 10.52. A dart at 40 is slowed to 40 x
        // 0.985 = 39.4 instead, whatever its mass.
        const float expected = c.expected >= 0.0f ? c.expected : c.speed + 15.625f / mass * kDt;
        EXPECT_NEAR(bullet->body->GetLinearVelocity().x, expected, 1e-3f)
            << "weapon " << c.weapon << " at " << c.speed << (c.windy ? " in the wind" : "");
        // Taken out before the next case, so the next pass does not meet this projectile again.
        scene->removeBullet(bullet, true);
    }
    scene->level->windAreas.clear();
}

TEST_F(SceneTest, RetiringAHarpoonShrinksItsBalloonAway)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    auto bullet = bulletAloft(*scene, EquipmentIdHarpoon1, 0.0f);
    auto balloon = Balloon::createWithWorld(scene->world, bullet->getPosition() + engine::Vec2{0.0f, 40.0f});
    ASSERT_TRUE(balloon && balloon->balloonBody);
    scene->middleGraphics->addBatchNodeItem(balloon, 8);
    bullet->balloon = balloon;
    scene->removeBullet(bullet, true);
    // The physics body goes at once, while the node stays in the scene to shrink. The test's own
    // pointer keeps the balloon alive, so its parent can still be asked for after the scene has
    // let it go.
    EXPECT_EQ(balloon->balloonBody, nullptr);
    EXPECT_EQ(bullet->balloon, nullptr);
    ASSERT_NE(balloon->getParent(), nullptr) << "it shrinks first";
    runFrames(12);
    EXPECT_EQ(balloon->getParent(), nullptr) << "gone 0.1 s later";
}

TEST_F(SceneTest, AnEmptyMagazineChangesToTheSecondGunWhenItHoldsAmmunition)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    const auto hud = scene->player->getControls();
    ASSERT_NE(hud, nullptr);
    // A second gun may already be there. If not, the stock of 2 is added before the weapon is,
    // because the change is made only to a gun that holds ammunition.
    if (hud->secondaryWeaponId == EquipmentIdNone) {
        hud->addItemsToInventoryWithArray({PlayerInventoryItem::createWithId(EquipmentIdNetGun, 2)});
        hud->addWeaponWithId(EquipmentIdNetGun);
    }
    ASSERT_NE(hud->secondaryWeaponId, EquipmentIdNone);
    // The first gun must be the selected one beforehand, or the check at the end could pass
    // without a change. finalBulletShot is then called directly, which saves firing the magazine
    // empty.
    ASSERT_EQ(hud->selectedWeapon(), hud->primaryWeaponId);
    scene->player->finalBulletShot();
    EXPECT_EQ(hud->selectedWeapon(), hud->secondaryWeaponId);
}

TEST_F(SceneTest, BombBurstCatchesZombiesAroundItButNeverThePlayer)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    ASSERT_FALSE(scene->level->zombies.empty());
    const auto zombie = scene->level->zombies.front();
    auto bomb = Bullet::createWithWorld(scene->world, EquipmentIdBombGun, 0.0f, zombie->getPosition(), 0.0f, nullptr,
                                        false, 0.0f);
    scene->middleGraphics->addBatchNodeItem(bomb, 6);
    // The player stands inside the box as well.
    scene->player->mainBody->SetTransform(bomb->body->GetPosition() + b2Vec2(1.0f, 0.0f), 0.0f);
    // The age is set by hand and the pass is given 0 seconds, so the limit is tried at exactly 239
    // and 240 without playing that many frames.
    bomb->lifeFrames = 239.0f;
    scene->bodyPass(0.0f);
    EXPECT_FALSE(bomb->removed) << "nothing bursts before 240 frames";
    bomb->lifeFrames = 240.0f;
    scene->bodyPass(0.0f);
    EXPECT_TRUE(bomb->removed);
    EXPECT_TRUE(bomb->netCaughtSomething);
    EXPECT_TRUE(zombie->isCaught);
    EXPECT_EQ(zombie->catchType, EquipmentIdBombGun);
    EXPECT_TRUE(zombie->isImmobilized);
    EXPECT_FALSE(scene->player->isCaught);
    runFrames(2);
}

TEST_F(SceneTest, BrokenObjectFreesItsZombiesSideBySideFacingThePlayer)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    struct Case {
        int cause;
        // Pixels from the player to the object. At 400 it stands to the player's right, so the
        // freed zombies have to face left; at -200 they have to face right.
        float offset;
        bool facingRight;
    };
    // A harpoon (3) or the player (1) breaks it: turn to the player. Cause 2 turns them to their enemy, which a
    // zombie made this frame does not have yet: the player too.
    for (const Case& c : {Case{3, 400.0f, false}, Case{1, -200.0f, true}, Case{2, 400.0f, false}}) {
        auto object =
            qv_engine_allocator<BreakableSpawnObject>::allocWith([](BreakableSpawnObject& made) { return made.init(); });
        ASSERT_TRUE(object);
        const engine::Vec2 at{scene->player->getPositionX() + c.offset, scene->player->getPositionY()};
        if (c.cause == 2) {
            // Turning to the origin instead would give the other side.
            ASSERT_NE(0.0f < at.x, scene->player->getPositionX() < at.x);
        }
        object->setPosition(at);
        b2BodyDef def;
        def.position = Box2dHelper::toMeters(at);
        object->body = scene->world->CreateBody(&def);
        Box2dHelper::setBodyNode(object->body, object.get());
        for (int i = 0; i < 2; ++i)
            object->zombiesInside.push_back(ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11)));
        scene->level->breakableSpawnObjects.push_back(object);
        // Breaking is a request that the next pass carries out. The flag, the cause and the
        // object's place in the level's list all have to be set before that pass runs.
        object->hitRequested = true;
        object->breakCause = c.cause;
        const std::size_t zombiesBefore = scene->level->zombies.size();

        scene->bodyPass(0.0f);
        EXPECT_TRUE(object->broken);
        EXPECT_EQ(object->body, nullptr);
        EXPECT_TRUE(scene->level->breakableSpawnObjects.empty());
        ASSERT_EQ(scene->level->zombies.size(), zombiesBefore + 2);
        std::vector<float> xs;
        // New zombies are added at the end of the list, so those from the old size onward are the
        // freed ones.
        for (std::size_t i = zombiesBefore; i < scene->level->zombies.size(); ++i) {
            const auto& freed = scene->level->zombies[i];
            xs.push_back(freed->getPositionX() - at.x);
            EXPECT_EQ(freed->facingRight, c.facingRight) << "cause " << c.cause;
        }
        std::sort(xs.begin(), xs.end());
        // Two zombies stand 30 pixels apart with the object in the middle: 15 to each side. The
        // offsets were sorted because the order in which they were freed is not part of the check.
        EXPECT_NEAR(xs[0], -15.0f, 1e-3f);
        EXPECT_NEAR(xs[1], 15.0f, 1e-3f);
        scene->bodyPass(0.0f);
        EXPECT_EQ(scene->level->zombies.size(), zombiesBefore + 2) << "a break is handled once";
    }
    runFrames(2);
}

TEST_F(SceneTest, BrokenArmourIsHandledOnceAndCountsForTheAchievement)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    runFrames(1);
    ASSERT_FALSE(scene->level->zombies.empty());
    const auto zombie = scene->level->zombies.front();
    const auto achievements = GameCenterHelper::sharedHelper();
    ASSERT_TRUE(achievements);
    constexpr AchievementIds kArmoursBroken = 30;
    // The achievement helper is shared and may already hold a score, so the test compares with
    // this starting value.
    const int32_t before = achievements->achievementScore(kArmoursBroken);
    zombie->armorBrokeThisStep = true;
    scene->bodyPass(0.0f);
    EXPECT_FALSE(zombie->armorBrokeThisStep);
    EXPECT_EQ(achievements->achievementScore(kArmoursBroken), before + 1);
    // The armour flag was cleared by the first pass, so a second pass must leave the score as it
    // is; a flag left standing would count one broken armour again in each frame.
    scene->bodyPass(0.0f);
    EXPECT_EQ(achievements->achievementScore(kArmoursBroken), before + 1);
}

TEST_F(SceneTest, SameTypeNeedsBothActors)
{
    GameScene* scene = startScene();
    ASSERT_NE(scene, nullptr);
    const std::shared_ptr<Actor> hunter = scene->player;
    ASSERT_FALSE(scene->level->zombies.empty());
    const std::shared_ptr<Actor> prey = scene->level->zombies.front();
    // A missing actor on either side gives false, so a contact with something that has no actor
    // does not count as one between actors of the same type.
    EXPECT_FALSE(Box2dCallbackHelper::actorsAreSameType(hunter, nullptr));
    EXPECT_FALSE(Box2dCallbackHelper::actorsAreSameType(nullptr, hunter));
    EXPECT_TRUE(Box2dCallbackHelper::actorsAreSameType(hunter, hunter));
    EXPECT_FALSE(Box2dCallbackHelper::actorsAreSameType(hunter, prey));
}

} // namespace
