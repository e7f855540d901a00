/*
 * Gives an actor test a live Box2D world and a running scene, and lets one pass of the engine's
 * main loop drive both. Each turn of frames() feeds the frame-rate tracker and then runs the main
 * loop, in which the stepper node reads the tracker's ratio and advances the world. A test that
 * depends on the ratio calls settle() before frames(). Bodies belong to the world and are reached
 * through raw pointers, while actors, nodes and fixture data are held by shared pointers in the
 * test fixture. TearDown therefore lets go of the actors and the scene before it destroys the
 * world.
 */
#pragma once
// A real Box2D world for the actor tests: a running scene, flat ground of the level's kind, and a stepper that
// steps the world before the actors' own updates, at the frame rate of the test.

#include "engine/scene/Scene.h"
#include "module/data/GameData.h"
#include "module/net/NetDataMgr.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/actors/HumanoidWithGuns.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/LevelFixtureData.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/GameScene.h"
#include "module/util/QVAllocator.h"
#include "tests/module/hunt/HuntFixture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

/// Steps the world once a frame with the hunt's time step, after a hook that steers.
class WorldStepper : public engine::Node {
public:
    // Hands back an autoreleased node, so the caller has to add it to a parent to keep it. The
    // world is set before init() and is not owned.
    static WorldStepper* create(b2World* world)
    {
        auto* stepper = new WorldStepper();
        stepper->world = world;
        stepper->init();
        stepper->autorelease();
        return stepper;
    }
    void onEnter() override
    {
        engine::Node::onEnter();
        // Lower priorities run earlier, so -1 puts the step ahead of updates scheduled at 0.
        scheduleUpdateWithPriority(-1);
    }
    // Ignores the delta it is given and takes the step length from the tracker's ratio, so a slow
    // test machine does not change the physics.
    void update(float) override
    {
        const float r = FPSManager::sharedManager()->FPSRatio();
        // The hook runs ahead of the step, so a velocity set in it already counts in this frame's
        // step.
        if (beforeStep)
            beforeStep();
        const auto settings = GameScene::stepSettingsForRatio(r);
        world->Step(settings.timeStep, settings.velocityIterations, settings.positionIterations);
        ++frames;
    }
    b2World* world = nullptr;
    std::function<void()> beforeStep;
    int frames = 0;
};

/// Test subclasses reach the protected constructors through the allocator.
class TestHumanoid : public Humanoid {
public:
    // Calls in the order they came. The two overrides log and do not call the base, so
    // armorDamageDone(5) leaves just the entry "armour 5".
    std::vector<std::string> heard;
    void wasShotInHeadWithHarpoon() override { heard.push_back("head"); }
    void armorDamageDone(int amount) override { heard.push_back("armour " + std::to_string(amount)); }
};

// Counts the final-shot calls in place of the base class's handling.
class TestArmed : public HumanoidWithGuns {
public:
    int finalShots = 0;
    void finalBulletShot() override { ++finalShots; }
};

class ActorWorldTest : public HuntTest {
protected:
    void SetUp() override
    {
        HuntTest::SetUp();
        // A new player's record, saved nowhere: the bodies read the worn accessory from it.
        NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
        GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
        // Has to exist before the stepper, which keeps the raw pointer.
        world = std::make_unique<b2World>(b2Vec2(0.0f, GameScene::kGravity));
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        stepper = WorldStepper::create(world.get());
        scene->addChild(stepper);
    }
    // The order matters: actors and nodes go first and the director drops the scene with its
    // stepper, so none of them is left holding pointers into a destroyed world. The fixture data
    // is not cleared here, which keeps the addresses stored in the ground's fixtures valid until
    // the world is gone.
    void TearDown() override
    {
        nodes.clear();
        actors.clear();
        engine::Director::instance().reset();
        world.reset();
        NetDataMgr::getInstance()->setSender(nullptr);
        HuntTest::TearDown();
    }
    /// Settles the frame-rate tracker on the frame rate, so the ratio is 1 or 2 from the first test frame.
    void settle(int fps)
    {
        for (int i = 0; i < 120; ++i)
            FPSManager::sharedManager()->update(1.0f / static_cast<float>(fps));
        engine::Director::instance().setAnimationInterval(1.0 / fps);
        fpsNow = fps;
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The tracker is fed before the loop runs, so the stepper reads a ratio that already
            // includes this frame.
            FPSManager::sharedManager()->update(1.0f / static_cast<float>(fpsNow));
            engine::Director::instance().mainLoop();
        }
    }
    /// A static slab of ground whose top is at y = top (pixels).
    std::shared_ptr<CatchLevel> groundAt(float top, LevelMaterialTypes material = LevelMaterialSoftGround)
    {
        auto ground = qv_engine_allocator<CatchLevel>::allocWith([](CatchLevel& made) { return made.init(); });
        nodes.push_back(ground);
        b2BodyDef def;
        // The body's position is the centre of the slab, which is 40 pixels thick: top = 0 puts
        // the centre at -20 and the slab from -40 to 0.
        def.position = Box2dHelper::toMeters(0.0f, top - 20.0f);
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half sizes in metres, so the ground is 200 metres wide and a walking
        // actor does not run off it.
        box.SetAsBox(100.0f, 20.0f * Box2dHelper::kMetresPerPixel);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0.8f;
        fixture.filter.categoryBits = hunt_filters::kGround.category;
        fixture.filter.maskBits = hunt_filters::kGround.mask;
        b2Fixture* made = body->CreateFixture(&fixture);
        auto data = LevelFixtureData::createWithMaterialType(material);
        // The fixture stores a bare address, so this vector is what keeps the data alive.
        fixtureData.push_back(data);
        made->GetUserData().pointer = reinterpret_cast<uintptr_t>(data.get());
        Box2dHelper::setBodyNode(body, ground.get());
        return ground;
    }
    template <typename T = TestHumanoid>
    std::shared_ptr<T> humanoidAt(const engine::Vec2& at, int kind = ActorKindZombie,
                                  ActorTemplates templ = static_cast<ActorTemplates>(11))
    {
        auto actor = qv_engine_allocator<T>::alloc();
        // A refused init gives null and leaves nothing in the scene or in the list; tests that
        // vary the template check for it.
        if (!actor->initWithWorld(world.get(), at, kind, templ, ActorSubTypeNone, 0.0f))
            return nullptr;
        scene->addChild(actor.get());
        actors.push_back(actor);
        return actor;
    }
    /// Torso, head and eight limb pictures of the given sizes, placed like a standing body.
    static void giveRig(Humanoid& actor)
    {
        // A null parent hangs the picture on the actor itself. The anchor at 0.9 of the height
        // makes a limb hang from near its upper end: a 16 pixel thigh reaches 1.6 above its
        // position and 14.4 below.
        auto picture = [&actor](engine::Node* parent, float w, float h, const engine::Vec2& at, float rotation) {
            auto sprite = qv_adopt(engine::Sprite::create());
            sprite->setTextureRect(engine::Rect{0.0f, 0.0f, w, h});
            sprite->setAnchorPoint({0.5f, 0.9f});
            sprite->setPosition(at);
            sprite->setRotation(rotation);
            (parent ? parent : static_cast<engine::Node*>(&actor))->addChild(sprite.get());
            return sprite;
        };
        engine::Node* upper = actor.upperBodyNode.get();
        actor.torsoSprite = picture(upper, 20.0f, 34.0f, {0.0f, 30.0f}, 0.0f);
        // The torso is centred on its position, unlike the limbs: 34 pixels around y = 17 covers 0
        // to 34 above the base of the upper body.
        actor.torsoSprite->setAnchorPoint({0.5f, 0.5f});
        actor.torsoSprite->setPosition(0.0f, 17.0f);
        auto head = qv_adopt(engine::Node::create());
        upper->addChild(head.get());
        head->setPosition(0.0f, 40.0f);
        auto face = picture(head.get(), 18.0f, 18.0f, {0.0f, 0.0f}, 0.0f);
        face->setAnchorPoint({0.5f, 0.5f});
        actor.headNode = head;
        // Index 0 is the limb at +4 and index 1 the one at -4. Legs hang on the actor and arms on
        // the upper body, so the arms follow when that node turns.
        for (int i = 0; i < 2; ++i) {
            const float x = i == 0 ? 4.0f : -4.0f;
            actor.thighSprites[static_cast<std::size_t>(i)] = picture(nullptr, 7.0f, 16.0f, {x, 0.0f}, 0.0f);
            actor.shinSprites[static_cast<std::size_t>(i)] = picture(nullptr, 6.0f, 16.0f, {x, -15.0f}, 0.0f);
            actor.upperArmSprites[static_cast<std::size_t>(i)] = picture(upper, 6.0f, 14.0f, {x, 28.0f}, 0.0f);
            actor.lowerArmSprites[static_cast<std::size_t>(i)] = picture(upper, 5.0f, 13.0f, {x, 15.0f}, 0.0f);
        }
    }

    std::unique_ptr<b2World> world;
    engine::Scene* scene = nullptr;
    WorldStepper* stepper = nullptr;
    int fpsNow = 60;
    std::vector<std::shared_ptr<engine::Node>> nodes;
    std::vector<std::shared_ptr<Actor>> actors;
    std::vector<std::shared_ptr<LevelFixtureData>> fixtureData;
};
