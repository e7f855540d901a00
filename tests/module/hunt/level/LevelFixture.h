#pragma once
// A bare level in a real Box2D world inside a running scene: borders from -1000 to 1000, the ground body with
// its border edges, and frames stepped by the director. Zombies are made straight into the world.

#include "engine/scene/Scene.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/QVAllocator.h"
#include "tests/module/hunt/HuntFixture.h"

#include <memory>

class LevelTest : public HuntTest {
protected:
    void SetUp() override
    {
        HuntTest::SetUp();
        world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
        front = FrontGraphicsHolder::sharedHolder();
        middle = qv_engine_allocator<MiddleGraphicsHolder>::allocWith([](MiddleGraphicsHolder& made) { return made.init(); });
        level = Level::createWithWorld(world.get(), middle);
        ASSERT_TRUE(level);
        level->leftBorder = -1000.0f;
        level->bottomBorder = -300.0f;
        level->rightBorder = 1000.0f;
        level->topBorder = 600.0f;
        level->configureLevelWithWorld(world.get(), middle);
        scene = engine::Scene::create();
        scene->addChild(middle.get());
        scene->addChild(front.get());
        scene->addChild(level.get());
        engine::Director::instance().runWithScene(scene);
    }
    void TearDown() override
    {
        level.reset();
        middle.reset();
        front.reset();
        engine::Director::instance().reset();
        world.reset();
        HuntTest::TearDown();
    }
    std::shared_ptr<Zombie> addZombie(const engine::Vec2& at, int zombieTemplate = kOrdinaryZombieTemplate)
    {
        auto zombie = Zombie::createWithWorld(world.get(), at,
                                              ZombieInfoForGameplay::createWithZombieTemplate(
                                                  static_cast<ActorTemplates>(zombieTemplate)));
        if (zombie) {
            middle->addBatchNodeItem(zombie, 11);
            level->zombieAdded(zombie);
        }
        return zombie;
    }

    /// Steps the world and runs a frame, as the scene does, the queued explosions right after the step.
    void stepFrames(int frames)
    {
        engine::Director::instance().setAnimationInterval(1.0 / 60.0);
        for (int i = 0; i < frames; ++i) {
            world->Step(1.0f / 60.0f, 8, 3);
            if (!level->pendingExplosions.empty())
                level->createPossibleExplosionsAfterSolve();
            engine::Director::instance().mainLoop();
        }
    }
    /// A player standing on nothing in particular, added as the first player.
    std::shared_ptr<Player> addPlayer(const engine::Vec2& at)
    {
        auto player = Player::createWithWorld(world.get(), at, ActorKindPlayer, static_cast<ActorTemplates>(9),
                                              ActorSubTypeNone);
        if (player) {
            player->setPosition(at);
            middle->addBatchNodeItem(player, 11);
            level->addPlayer(player, true);
        }
        return player;
    }
    /// A static ground box of the level, pixels.
    void addGroundBox(const engine::Rect& rect)
    {
        const float l = rect.origin.x / 32.0f, b = rect.origin.y / 32.0f;
        const float r = (rect.origin.x + rect.size.width) / 32.0f, t = (rect.origin.y + rect.size.height) / 32.0f;
        b2Vec2 corners[] = {{l, b}, {r, b}, {r, t}, {l, t}};
        level->createGroundShapeWithVerts(corners, 4, LevelMaterialTypes(1));
    }

    std::unique_ptr<b2World> world;
    std::shared_ptr<FrontGraphicsHolder> front;
    std::shared_ptr<MiddleGraphicsHolder> middle;
    std::shared_ptr<Level> level;
    engine::Scene* scene = nullptr;
};
