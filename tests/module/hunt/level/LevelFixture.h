/*
 * Builds and takes down the level that the hunt level tests share. The world comes first, then the
 * graphics holders and the level, and last a scene that holds all three nodes and is handed to the
 * director. Tests then call the level directly or step frames.
 */
#pragma once
// A bare level in a real Box2D world inside a running scene: borders from -1000 to 1000, the ground body with
// its border edges, and frames stepped by the director. Zombies are made straight into the world.

#include "engine/scene/Scene.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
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
        // The borders must be set before configureLevelWithWorld, which builds the border edges
        // from them.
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
        // Drops the running scene and its hold on the nodes. The world goes only after that,
        // because it owns the Box2D bodies the nodes point to.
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
            // Enters the zombie in the level's own books; the batch node above only places it in
            // the scene.
            level->zombieAdded(zombie);
        }
        return zombie;
    }

    std::unique_ptr<b2World> world;
    std::shared_ptr<FrontGraphicsHolder> front;
    std::shared_ptr<MiddleGraphicsHolder> middle;
    std::shared_ptr<Level> level;
    // Borrowed, and not to be used once the director has been reset.
    engine::Scene* scene = nullptr;
};
