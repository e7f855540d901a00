// Zombies in the hunt scene: numbered listeners, a boss's split, the forced template, mounts, container switches.
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/util/QVUtils.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ZombiesInSceneTest : public ZombieWorldTest {
protected:
    std::shared_ptr<Zombie> bossWithId(int actorTemplate)
    {
        auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(actorTemplate));
        return scene->addZombieWithCoords({0.0f, groundY() + 40.0f}, info);
    }
};

TEST_F(ZombiesInSceneTest, AnOrdinaryZombieKeepsEightListenersAndTheSceneFourAndABossMore)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const std::size_t sceneBefore = scene->sceneListeners.size();
    const auto zombie = zombieAt(-1000.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(zombie, nullptr);
    // Rows 1 to 6 and the two view rows on the zombie; the surfboard and the three harpooned-boss rows on the scene.
    EXPECT_EQ(zombie->attachedListeners.size(), 8u);
    EXPECT_EQ(scene->sceneListeners.size(), sceneBefore + 4);
    const auto boss = bossWithId(52);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->info->isBoss);
    // One skill pair, the hit, the split and the summon on top.
    EXPECT_EQ(boss->attachedListeners.size(), 8u + 2u + 3u);
}

TEST_F(ZombiesInSceneTest, ABossSplitsIntoItsOwnSmallZombieBesideIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int boss;
        int split;
    };
    for (const Case c : {Case{52, 77}, Case{61, 78}}) {
        const auto boss = bossWithId(c.boss);
        ASSERT_NE(boss, nullptr) << c.boss;
        scene->bossSplit(boss.get());
        ASSERT_EQ(boss->splitZombies.size(), 1u) << c.boss;
        const auto& split = boss->splitZombies.front();
        EXPECT_EQ(static_cast<int>(split->info->actorTemplate), c.split) << c.boss;
        EXPECT_EQ(split->mainZombie.lock(), boss);
        EXPECT_NEAR(split->getPositionX(), boss->getPositionX() - 50.0f, 1.0f);
    }
}

TEST_F(ZombiesInSceneTest, AForcedTemplateRebuildsTheCallersRecord)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(kOrdinaryZombieTemplate));
    DebugVariables::sharedVariables()->forcedZombieTemplate = 20;
    const auto zombie = scene->addZombieWithCoords({-1000.0f, groundY() + 40.0f}, info);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(static_cast<int>(info->actorTemplate), 20) << "the caller's record itself is rebuilt";
    EXPECT_EQ(zombie->info, info);
}

TEST_F(ZombiesInSceneTest, RidingZombiesGetTheirAnimalFromTheLevelAndTheBossOnesSitOnIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    ASSERT_NE(std::dynamic_pointer_cast<CatchLevel>(scene->level), nullptr);
    struct Case {
        int rider;
        bool mounted;
        bool onBack;
    };
    for (const Case c : {Case{30, true, false}, Case{40, true, false}, Case{55, true, true}, Case{65, true, true}, Case{105, true, false},
                         Case{kOrdinaryZombieTemplate, false, false}}) {
        const std::size_t hazardsBefore = scene->level->hazards.size();
        const auto zombie = zombieAt(-1000.0f, c.rider);
        ASSERT_NE(zombie, nullptr) << c.rider;
        ASSERT_EQ(zombie->animalMount != nullptr, c.mounted) << c.rider;
        if (!c.mounted) {
            EXPECT_EQ(scene->level->hazards.size(), hazardsBefore) << c.rider;
            continue;
        }
        const auto& mount = zombie->animalMount;
        EXPECT_EQ(scene->level->hazards.size(), hazardsBefore + 1) << c.rider;
        EXPECT_EQ(mount->getParent(), zombie->getParent()) << "in the middle layer with its rider";
        EXPECT_EQ(mount->getLocalZOrder(), 10) << c.rider;
        EXPECT_EQ(mount->rider == zombie, c.onBack) << c.rider;
        if (c.rider == 105) {
            const auto front = mount->getFrontOfZombieSprite();
            ASSERT_NE(front, nullptr);
            EXPECT_EQ(front->getParent(), zombie->getParent()) << "the beast's front drawn over its rider";
            EXPECT_EQ(front->getLocalZOrder(), 12);
        }
    }
}

TEST_F(ZombiesInSceneTest, AZombieSwitchesIntoAHandedOverContainerAndBackToTheMiddleLayer)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(-1000.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(zombie, nullptr);
    const auto middle = zombie->getParent();
    ASSERT_NE(middle, nullptr);
    // Swallowed by a bottom fish: the zombie goes into the fish's container, the one it hands over.
    const auto fish = qv_adopt(engine::Node::create());
    zombie->handOverContainer = fish;
    QVUtils::dispatchCustomEvent(zombie->eventName("EVENT_SWITCH_CONTAINER"), nullptr);
    EXPECT_FALSE(zombie->isInMaskedContainer) << "an event without its actor moves nothing";
    Actor::ActorData data;
    data.actor = zombie;
    QVUtils::dispatchCustomEvent(zombie->eventName("EVENT_SWITCH_CONTAINER"), &data);
    EXPECT_TRUE(zombie->isInMaskedContainer);
    EXPECT_EQ(zombie->getParent(), fish.get());
    zombie->handOverContainer.reset();
    // Caught while masked, it comes back behind the free zombies.
    zombie->isCaughtOnNetOrTrap = true;
    scene->switchActorContainer(zombie);
    EXPECT_FALSE(zombie->isInMaskedContainer);
    EXPECT_EQ(zombie->getParent(), middle);
    EXPECT_EQ(zombie->getLocalZOrder(), 7);
    scene->switchActorContainer(nullptr);
}

TEST_F(ZombiesInSceneTest, AHarpoonedBossesEventLeavesItsSmallBossAtThePosition)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(-1000.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(zombie, nullptr);
    for (const char* word : {"EVENT_ZOMBIE_WOLF_HARPOOON", "EVENT_ZOMBIE_OWL_HARPOOON", "EVENT_ZOMBIE_JELLYFISH_HARPOOON"}) {
        const std::size_t before = scene->level->hazards.size();
        engine::Vec2 at{-900.0f, groundY() + 60.0f};
        QVUtils::dispatchCustomEvent(zombie->eventName(word), &at);
        EXPECT_EQ(scene->level->hazards.size(), before + 1) << word;
    }
}

} // namespace
