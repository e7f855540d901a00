#pragma once
// A hunt for the zombie tests: the real scene with its frame loop on a flat level that spawns nobody, the
// player standing at its start, and zombies added where a test wants them, at 60 or 30 frames per second.

#include "module/data/GameData.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/HazardKinds.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/GameScene.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/net/NetDataMgr.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "tests/module/hunt/HuntFixture.h"

#include <cmath>
#include <cstddef>
#include <memory>

/// A level of flat ground and no zombies of its own.
class EmptyLevel : public CatchLevel {
public:
    void spawnInititalEnemies() override {}
};

class ZombieWorldTest : public HuntTest {
protected:
    void SetUp() override
    {
        HuntTest::SetUp();
        NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
        GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
    }
    void TearDown() override
    {
        scene = nullptr;
        NetDataMgr::getInstance()->setSender(nullptr);
        // Tests flip tuning switches; the next one starts from the defaults.
        DebugVariables::sharedVariables()->_init();
        HuntTest::TearDown();
    }
    /// Starts the hunt at the frame rate; the frame-rate tracker is settled first so the ratio is 1 or 2.
    GameScene* start(int fps = 60)
    {
        fpsNow = fps;
        for (int i = 0; i < 120; ++i)
            FPSManager::sharedManager()->update(1.0f / static_cast<float>(fps));
        GameScene::setLevelFactory([](b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle,
                                      const std::shared_ptr<LevelInfo>&) -> std::shared_ptr<Level> {
            auto made = qv_engine_allocator<EmptyLevel>::alloc();
            if (!made->initWithWorld(world, middle))
                return nullptr;
            return made;
        });
        scene = GameScene::create();
        if (scene)
            engine::Director::instance().runWithScene(scene);
        frames(1);
        return scene;
    }
    void frames(int count)
    {
        engine::Director::instance().setAnimationInterval(1.0 / fpsNow);
        for (int i = 0; i < count; ++i) {
            FPSManager::sharedManager()->update(1.0f / static_cast<float>(fpsNow));
            engine::Director::instance().mainLoop();
        }
    }
    /// Frames of the test's rate that last the seconds.
    void seconds(float s) { frames(static_cast<int>(s * static_cast<float>(fpsNow) + 0.5f)); }
    float groundY() const { return 0.0f; }
    engine::Vec2 playerAt() const { return scene->player->getPosition(); }
    /// A zombie of the template standing on the ground at x (the level runs from -1600 to 1730, the player
    /// starts at -1400).
    std::shared_ptr<Zombie> zombieAt(float x, int templ, int feature = 0, int armour = 0, int second = 0)
    {
        auto info = ZombieInfoForGameplay::createWithZombieTemplate(
            static_cast<ActorTemplates>(templ), static_cast<ZombieSpecialFeatures>(feature),
            static_cast<ZombieSecondSpecialFeatures>(second), static_cast<ArmorTypes>(armour),
            static_cast<ZombieDifficyltyLevel>(3), static_cast<ZombieHealthLevel>(1));
        // The test's armour and feature stay, whatever the kind allows.
        info->canHaveArmor = true;
        return scene->addZombieWithCoords({x, groundY() + 40.0f}, info);
    }
    /// True for a zombie riding a walking animal (a wolf or the mysterious beast: it neither stands nor walks
    /// on its own), once it is seen to go along when its animal is moved 200 points; a shark's rider walks on land.
    bool ridesAlongOnItsAnimal(const Zombie& zombie)
    {
        const auto mount = zombie.animalMount;
        if (!mount || mount->kind == HazardKindShark || !mount->body)
            return false;
        frames(60);
        mount->body->SetTransform(mount->body->GetPosition() + b2Vec2(200.0f / 32.0f, 0.0f), 0.0f);
        frames(2);
        EXPECT_LT(zombie.getPosition().distance(mount->riderPosition()), 20.0f) << "it rides along";
        return true;
    }
    /// The player at x on the ground; far to the right it disturbs no zombie near the left end.
    void putPlayerAt(float x) { scene->player->teleportToPosition({x, groundY() + 40.0f}); }
    void sendPlayerAway() { putPlayerAt(1650.0f); }

    /// Both legs and both arms have their sprites and their IK systems.
    static void expectLimbsBuilt(const Zombie& zombie)
    {
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_NE(zombie.thighSprites[i], nullptr) << "side " << i;
            EXPECT_NE(zombie.shinSprites[i], nullptr) << "side " << i;
            EXPECT_NE(zombie.upperArmSprites[i], nullptr) << "side " << i;
            EXPECT_NE(zombie.lowerArmSprites[i], nullptr) << "side " << i;
            EXPECT_NE(zombie.legIKSystems[i], nullptr) << "side " << i;
            EXPECT_NE(zombie.armIKSystems[i], nullptr) << "side " << i;
        }
    }
    /// Steps the frames; true when at some frame the leg circle (radius half width + 1) rested on the ground
    /// line without falling or rising.
    bool stoodOnTheGround(const Zombie& zombie, int frameCount)
    {
        bool stood = false;
        for (int i = 0; i < frameCount; ++i) {
            frames(1);
            const float feet = zombie.mainBody->GetPosition().y * 32.0f + zombie.legCircleCenterY - zombie.halfWidth - 1.0f;
            stood = stood || (std::fabs(feet - groundY()) < 3.0f && std::fabs(zombie.mainBody->GetLinearVelocity().y) < 0.5f);
        }
        return stood;
    }
    /// Steps the frames; the way the zombie went in x, back and forth added up.
    float travelledOver(const Zombie& zombie, int frameCount)
    {
        float travelled = 0.0f;
        float last = zombie.getPositionX();
        for (int i = 0; i < frameCount; ++i) {
            frames(1);
            travelled += std::fabs(zombie.getPositionX() - last);
            last = zombie.getPositionX();
        }
        return travelled;
    }

    GameScene* scene = nullptr;
    int fpsNow = 60;
};
