// Zombies in the hunt scene: numbered listeners, a boss's split, the forced template, mounts, container switches.
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/hunt/effects/MaskedActorContainer.h"
#include "module/hunt/gear/PickableItems.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/util/QVUtils.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <cmath>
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

TEST_F(ZombiesInSceneTest, AZombieRisesInsideItsHolesContainerAndLeavesItWhenRisen)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto& level = scene->level;
    const auto container = level->addMaskedActorContainerWithYOffset(groundY());
    ASSERT_NE(container, nullptr);
    const auto hole = level->addEnemyGroundSpawnPointAtPosition({-1000.0f, groundY()}, true, true, container,
                                                                GroundSpawnTypeHole);
    ASSERT_NE(hole, nullptr);
    hole->zombieInfo = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(kOrdinaryZombieTemplate));
    const std::size_t before = level->zombies.size();
    Level::ZombieSpawnInfo spawn;
    spawn.position = hole->spawnPosition;
    spawn.spawnPoint = hole;
    spawn.spawnType = GroundSpawnTypeHole;
    scene->handleZombieSpawn(&spawn);
    ASSERT_EQ(level->zombies.size(), before + 1);
    const auto zombie = level->zombies.back();
    EXPECT_TRUE(zombie->isInMaskedContainer);
    EXPECT_EQ(zombie->getParent(), container.get()) << "cut at the hole's surface line while it rises";
    // Without a hole of its own a zombie switched in stays drawn in the middle layer.
    const auto walker = zombieAt(-600.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(walker, nullptr);
    const auto middle = walker->getParent();
    scene->switchActorContainer(walker);
    EXPECT_TRUE(walker->isInMaskedContainer);
    EXPECT_EQ(walker->getParent(), middle);
    for (int frame = 0; frame < 600 && zombie->isInMaskedContainer; ++frame)
        frames(1);
    EXPECT_FALSE(zombie->isInMaskedContainer) << "it has risen";
    EXPECT_EQ(zombie->getParent(), middle);
    EXPECT_EQ(zombie->getLocalZOrder(), 11);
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

TEST_F(ZombiesInSceneTest, AZombieDropsItsCashInCoinsOfTenInTheSwampAndOfTwentyElsewhere)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto original = scene->levelInfo;
    ASSERT_NE(original, nullptr);
    const double bonus = GameData::sharedData()->statIncreaseCoins();
    struct Case {
        int templ; // cash 40, 120 and 10
        WorldThemes theme;
        int coins, value;
    };
    const Case cases[] = {{18, WorldThemeSwamp, 4, 10},  {18, WorldThemeBeach, 2, 20}, {18, WorldThemeCity, 2, 20},
                          {26, WorldThemeSwamp, 12, 10}, {26, WorldThemeSnow, 6, 20},  {6, WorldThemeSwamp, 1, 10},
                          {6, WorldThemeLagoon, 1, 20}};
    float x = -1000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE("template " + std::to_string(c.templ) + ", theme " + std::to_string(static_cast<int>(c.theme)));
        auto info = std::make_shared<LevelInfo>(*original);
        info->theme = c.theme;
        scene->levelInfo = info;
        const auto zombie = zombieAt(x, c.templ);
        x += 100.0f;
        ASSERT_NE(zombie, nullptr);
        zombie->droppedItemKind = -1;
        const auto coinsIn = [&] {
            std::vector<int> values;
            for (const auto& item : scene->level->pickableItems)
                if (const auto* coin = dynamic_cast<const PickableCoin*>(item.get()); coin && coin->pickableInfo)
                    values.push_back(coin->pickableInfo->coinValue);
            return values;
        };
        const std::size_t before = coinsIn().size();
        scene->dropItemsFromZombie(zombie);
        const auto after = coinsIn();
        ASSERT_EQ(after.size() - before, static_cast<std::size_t>(c.coins));
        for (std::size_t i = before; i < after.size(); ++i)
            EXPECT_EQ(after[i], static_cast<int>(std::ceil(c.value * (1.0 + bonus))));
    }
    scene->levelInfo = original;
}

TEST_F(ZombiesInSceneTest, AZombieCarryingAMachinePartDropsItAndOneWithoutDropsNone)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto partsIn = [&] {
        std::vector<int> ids;
        for (const auto& item : scene->level->pickableItems)
            if (const auto* part = dynamic_cast<const PickableMachinePart*>(item.get()); part && part->pickableInfo)
                ids.push_back(part->pickableInfo->partId);
        return ids;
    };
    struct Case {
        int carried;
        std::vector<int> dropped;
    };
    // Ids from 5 are carried parts; below that the activity drop decides, which gives nothing before level 4.
    float x = -1000.0f;
    for (const Case& c : {Case{7, {7}}, Case{5, {5}}, Case{4, {}}, Case{0, {}}}) {
        const auto zombie = zombieAt(x, 18);
        x += 100.0f;
        ASSERT_NE(zombie, nullptr);
        zombie->droppedItemKind = c.carried;
        const std::size_t before = partsIn().size();
        scene->dropItemsFromZombie(zombie);
        const auto after = partsIn();
        EXPECT_EQ(std::vector<int>(after.begin() + static_cast<std::ptrdiff_t>(before), after.end()), c.dropped)
            << "carried part " << c.carried;
    }
    // Caught, a zombie lets go of its christmas helmet and drops the helmet's part; bare-headed it drops none.
    for (const bool helmet : {true, false}) {
        auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(18));
        info->updateHalloweenMask(helmet);
        const auto zombie = scene->addZombieWithCoords({x, groundY() + 40.0f}, info);
        x += 100.0f;
        ASSERT_NE(zombie, nullptr);
        ASSERT_EQ(zombie->head && zombie->head->dropPartId == 14, helmet);
        const std::size_t before = partsIn().size();
        zombie->catchOnNetOrTrap();
        scene->dropItemsFromZombie(zombie);
        const auto after = partsIn();
        EXPECT_EQ(std::vector<int>(after.begin() + static_cast<std::ptrdiff_t>(before), after.end()),
                  helmet ? std::vector<int>{14} : std::vector<int>{})
            << (helmet ? "helmet" : "bare");
    }
}

} // namespace
