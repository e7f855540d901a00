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
#include "module/hunt/zombie/ThrownWeaponTypes.h"
#include "module/util/DataNode.h"
#include "module/util/QVUtils.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Two ways to bring a zombie into the scene: straight from a record through addZombieWithCoords,
// or out of a hole through the scene's spawn handler. Both helpers reach into scene and its level,
// so a test calls start() before either of them. Both can return empty, which the tests check
// before they go on.
class ZombiesInSceneTest : public ZombieWorldTest {
protected:
    // The number is an actor template, not a zombieId, and it need not be a boss: the elite test
    // passes 80. The zombie is placed at x = 0, 40 points above the ground, so two made in one
    // test start at the same place.
    std::shared_ptr<Zombie> bossWithId(int actorTemplate)
    {
        auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(actorTemplate));
        return scene->addZombieWithCoords({0.0f, groundY() + 40.0f}, info);
    }
    /// An ordinary zombie that starts rising from a new hole at x, drawn in the container; empty if none came.
    std::shared_ptr<Zombie> riseFromNewHole(const std::shared_ptr<MaskedActorContainer>& container, float x)
    {
        const auto hole = scene->level->addEnemyGroundSpawnPointAtPosition({x, groundY()}, true, true, container,
                                                                           GroundSpawnTypeHole);
        if (!hole)
            return nullptr;
        // The spawn data filled below holds a position, a point and a type but no template, so the
        // record has to be on the hole before the spawn is handled.
        hole->zombieInfo =
            ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(kOrdinaryZombieTemplate));
        // Counted before the spawn, because back() gives some older zombie when nothing was added.
        // Exactly one more is accepted; none or several return empty.
        const std::size_t before = scene->level->zombies.size();
        Level::ZombieSpawnInfo spawn;
        spawn.position = hole->spawnPosition;
        spawn.spawnPoint = hole;
        spawn.spawnType = GroundSpawnTypeHole;
        // Called directly, with no frame run in between, so the caller gets the zombie at the very
        // start of its rise.
        scene->handleZombieSpawn(&spawn);
        if (scene->level->zombies.size() != before + 1)
            return nullptr;
        return scene->level->zombies.back();
    }
};

TEST_F(ZombiesInSceneTest, AnOrdinaryZombieKeepsEightListenersAndTheSceneFourAndABossMore)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // The started scene may hold listeners of its own, so the test compares the growth and not a
    // total. The count is taken before the first zombie is added.
    const std::size_t sceneBefore = scene->sceneListeners.size();
    const auto zombie = zombieAt(-1000.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(zombie, nullptr);
    // Rows 1 to 6 and the two view rows on the zombie; the surfboard and the three harpooned-boss rows on the scene.
    EXPECT_EQ(zombie->attachedListeners.size(), 8u);
    EXPECT_EQ(scene->sceneListeners.size(), sceneBefore + 4);
    const auto boss = bossWithId(52);
    ASSERT_NE(boss, nullptr);
    // The larger count below is meant for a boss, so the record must say that template 52 is one.
    // The zombie's 8 listeners plus 2 for the skill pair plus 3 more make 13.
    ASSERT_TRUE(boss->info->isBoss);
    // One skill pair, the hit, the split and the summon on top.
    EXPECT_EQ(boss->attachedListeners.size(), 8u + 2u + 3u);
}

// An elite sends the boss hit event as a boss does; the scene must hear it, or the wave's boss display never
// shows the elite's health.
TEST_F(ZombiesInSceneTest, AnEliteIsWiredAsABossAndItsHitsReachTheBossDisplay)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto elite = bossWithId(80);
    ASSERT_NE(elite, nullptr);
    ASSERT_TRUE(elite->info->isElite);
    // The elite is not flagged as a boss, so the 13 listeners expected next must come from its
    // being an elite.
    ASSERT_FALSE(elite->info->isBoss);
    EXPECT_EQ(elite->attachedListeners.size(), 8u + 2u + 3u);
    // Made: the display shows the new elite at once.
    ASSERT_GE(elite->hitPoints, 2);
    // No hit has landed yet: these two values must have reached the level while the elite was
    // being added.
    EXPECT_EQ(scene->level->bossHealth, elite->hitPoints);
    EXPECT_EQ(scene->level->bossMaxHealth, elite->maxHitPoints);
    // With at least 2 hit points, asserted above, a damage of 1 leaves the elite alive, so this is
    // a plain hit and not a death.
    elite->damageDone(1);
    EXPECT_EQ(scene->level->bossHealth, elite->hitPoints);
    // The line before would also hold if the hit had changed neither number. This one pins the
    // loss: an elite that starts with 10 of 10 must show 9.
    EXPECT_EQ(scene->level->bossHealth, elite->maxHitPoints - 1);
}

TEST_F(ZombiesInSceneTest, ABossSplitsIntoItsOwnSmallZombieBesideIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int boss;
        int split;
    };
    // Each boss has a small zombie of its own: template 52 must give 77 and 61 must give 78. A
    // split that used one fixed template would fail one of the two rows.
    for (const Case c : {Case{52, 77}, Case{61, 78}}) {
        const auto boss = bossWithId(c.boss);
        ASSERT_NE(boss, nullptr) << c.boss;
        scene->bossSplit(boss.get());
        ASSERT_EQ(boss->splitZombies.size(), 1u) << c.boss;
        const auto& split = boss->splitZombies.front();
        EXPECT_EQ(static_cast<int>(split->info->actorTemplate), c.split) << c.boss;
        // mainZombie is a weak link, so it is locked to compare it with the boss. The small zombie
        // does not keep its boss alive.
        EXPECT_EQ(split->mainZombie.lock(), boss);
        // The small zombie belongs 50 points to the left of the boss, wherever the boss is at that
        // moment. With the boss still at x = 0 that is about -50.
        EXPECT_NEAR(split->getPositionX(), boss->getPositionX() - 50.0f, 1.0f);
    }
}

TEST_F(ZombiesInSceneTest, ABossThatOnlyItsParentHoldsStaysLinkedToItsSplit)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    auto boss = bossWithId(52);
    ASSERT_NE(boss, nullptr);
    // Taken while the shared pointer still exists; after the reset below it is the test's way to
    // reach the boss.
    Zombie* raw = boss.get();
    scene->level->removeActor(boss);
    // The weak pointer watches the boss without holding it. Once the level has dropped its pointer
    // and the test's own is reset, expired() proves that no shared owner remains.
    const std::weak_ptr<Zombie> games = boss;
    boss.reset();
    ASSERT_TRUE(games.expired()) << "no game pointer is left";
    // Reading through raw is valid here because the parent node still holds its child. Without
    // that, the object would have gone with its last shared pointer.
    ASSERT_NE(raw->getParent(), nullptr) << "its parent alone holds it";

    // The split has to link back to a boss that no shared pointer owns any more, so the scene must
    // get a lockable link from the bare pointer.
    scene->bossSplit(raw);
    ASSERT_EQ(raw->splitZombies.size(), 1u);
    EXPECT_EQ(raw->splitZombies.front()->mainZombie.lock().get(), raw) << "the link lives as long as the boss";
}

TEST_F(ZombiesInSceneTest, AForcedTemplateRebuildsTheCallersRecord)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(kOrdinaryZombieTemplate));
    // Set after the record was built, so the record starts as an ordinary zombie and the change to
    // 20 can come from addZombieWithCoords alone.
    DebugVariables::sharedVariables()->forcedZombieTemplate = 20;
    const auto zombie = scene->addZombieWithCoords({-1000.0f, groundY() + 40.0f}, info);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(static_cast<int>(info->actorTemplate), 20) << "the caller's record itself is rebuilt";
    // Compares the pointers: the zombie must use the very record the caller passed in, not a
    // rebuilt copy of it.
    EXPECT_EQ(zombie->info, info);
}

TEST_F(ZombiesInSceneTest, RidingZombiesGetTheirAnimalFromTheLevelAndTheBossOnesSitOnIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // The animals are expected from a CatchLevel, so the test stops here if start() built another
    // kind of level.
    ASSERT_NE(std::dynamic_pointer_cast<CatchLevel>(scene->level), nullptr);
    struct Case {
        int rider;
        bool mounted;
        bool onBack;
    };
    // Having an animal and sitting on it are separate: 30, 40 and 105 get one that does not name
    // them as its rider, while 55 and 65 are set on its back. The ordinary zombie is the control
    // and gets none.
    for (const Case c : {Case{30, true, false}, Case{40, true, false}, Case{55, true, true}, Case{65, true, true}, Case{105, true, false},
                         Case{kOrdinaryZombieTemplate, false, false}}) {
        const std::size_t hazardsBefore = scene->level->hazards.size();
        const auto zombie = zombieAt(-1000.0f, c.rider);
        ASSERT_NE(zombie, nullptr) << c.rider;
        ASSERT_EQ(zombie->animalMount != nullptr, c.mounted) << c.rider;
        // Without a mount the hazard count must stay as it was, and the pointer is empty, so the
        // checks on the mount are skipped.
        if (!c.mounted) {
            EXPECT_EQ(scene->level->hazards.size(), hazardsBefore) << c.rider;
            continue;
        }
        const auto& mount = zombie->animalMount;
        // The mount is itself one of the level's hazards, so exactly one is added along with the
        // zombie.
        EXPECT_EQ(scene->level->hazards.size(), hazardsBefore + 1) << c.rider;
        EXPECT_EQ(mount->getParent(), zombie->getParent()) << "in the middle layer with its rider";
        EXPECT_EQ(mount->getLocalZOrder(), 10) << c.rider;
        EXPECT_EQ(mount->rider == zombie, c.onBack) << c.rider;
        // This beast is drawn in two pieces, at 10 and at 12. A free zombie is at 11, as the
        // rising test further down checks, which lies between them.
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
    // The zombie's own event name is used, but the data is null. The handler has to bear that and
    // leave the zombie where it is.
    QVUtils::dispatchCustomEvent(zombie->eventName("EVENT_SWITCH_CONTAINER"), nullptr);
    EXPECT_FALSE(zombie->isInMaskedContainer) << "an event without its actor moves nothing";
    Actor::ActorData data;
    data.actor = zombie;
    QVUtils::dispatchCustomEvent(zombie->eventName("EVENT_SWITCH_CONTAINER"), &data);
    EXPECT_TRUE(zombie->isInMaskedContainer);
    EXPECT_EQ(zombie->getParent(), fish.get());
    // Cleared so that the switch back has no handed-over container to choose and must find the
    // middle layer itself.
    zombie->handOverContainer.reset();
    // Caught while masked, it comes back behind the free zombies.
    zombie->isCaughtOnNetOrTrap = true;
    // The call takes no direction; the zombie's present state decides. This one is masked and
    // comes out, while the unmasked walker in the next test goes in. The caught flag set above
    // makes the order 7 instead of the 11 of a free zombie.
    scene->switchActorContainer(zombie);
    EXPECT_FALSE(zombie->isInMaskedContainer);
    EXPECT_EQ(zombie->getParent(), middle);
    EXPECT_EQ(zombie->getLocalZOrder(), 7);
    // Nothing is expected of an empty actor except that the call returns.
    scene->switchActorContainer(nullptr);
}

TEST_F(ZombiesInSceneTest, AZombieRisesInsideItsHolesContainerAndLeavesItWhenRisen)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto& level = scene->level;
    // The ground height is the line at which the container cuts what is drawn in it, so the part
    // of the zombie still below ground stays hidden.
    const auto container = level->addMaskedActorContainerWithYOffset(groundY());
    ASSERT_NE(container, nullptr);
    const auto zombie = riseFromNewHole(container, -1000.0f);
    ASSERT_NE(zombie, nullptr) << "one zombie more, out of the new hole";
    EXPECT_TRUE(zombie->isInMaskedContainer);
    EXPECT_EQ(zombie->getParent(), container.get()) << "cut at the hole's surface line while it rises";
    // Without a hole of its own a zombie switched in stays drawn in the middle layer.
    const auto walker = zombieAt(-600.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(walker, nullptr);
    // Read from the walker before its switch, because the rising zombie's parent is the container
    // at this point.
    const auto middle = walker->getParent();
    scene->switchActorContainer(walker);
    // The flag and the parent are separate: the walker counts as masked although there is no
    // container to move it into.
    EXPECT_TRUE(walker->isInMaskedContainer);
    EXPECT_EQ(walker->getParent(), middle);
    // Bounded at 600 frames, so a rise that never ends fails the check below instead of hanging
    // the test.
    for (int frame = 0; frame < 600 && zombie->isInMaskedContainer; ++frame)
        frames(1);
    EXPECT_FALSE(zombie->isInMaskedContainer) << "it has risen";
    EXPECT_EQ(zombie->getParent(), middle);
    EXPECT_EQ(zombie->getLocalZOrder(), 11);
}

TEST_F(ZombiesInSceneTest, AZombieCaughtWhileRisingComesOutOfItsHolesContainerAtOnceAndADeadOneGoesFromIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto& level = scene->level;
    // An ordinary walker is added just to learn which node is the middle layer.
    const auto middle = zombieAt(-400.0f, kOrdinaryZombieTemplate)->getParent();
    const auto container = level->addMaskedActorContainerWithYOffset(groundY());
    ASSERT_NE(container, nullptr);
    const auto rise = [&](float x) { return riseFromNewHole(container, x); };
    const auto zombie = rise(-1000.0f);
    ASSERT_NE(zombie, nullptr);
    // Copied now, because the catch empties zombie->spawnPoint and the test still has to see that
    // the hole was released.
    const auto hole = zombie->spawnPoint;
    ASSERT_NE(hole, nullptr);
    // A few frames bring the zombie partly up; the next check makes sure that the catch still
    // falls within the rise.
    frames(3);
    ASSERT_TRUE(zombie->isRisingFromGround);
    ASSERT_EQ(zombie->getParent(), container.get());
    // A net or a trap catches it half out of the ground.
    zombie->catchOnNetOrTrap();
    EXPECT_FALSE(zombie->isInMaskedContainer);
    EXPECT_EQ(zombie->getParent(), middle);
    EXPECT_EQ(zombie->getLocalZOrder(), 7) << "behind the free zombies";
    EXPECT_EQ(zombie->spawnPoint, nullptr);
    EXPECT_FALSE(hole->isInUse) << "the hole is free for the next zombie";
    // Whatever is left of the rise never takes it back into the container.
    frames(300);
    EXPECT_EQ(zombie->getParent(), middle);
    for (const auto* child : container->getChildren())
        EXPECT_NE(child, zombie.get());
    // One that dies half out of the ground stays cut at the line until it decays, and then goes from there.
    const auto dying = rise(-850.0f);
    ASSERT_NE(dying, nullptr);
    frames(3);
    ASSERT_EQ(dying->getParent(), container.get());
    // Death is called directly during the rise. The test's own pointer keeps the zombie readable
    // after the level has let it go, so an empty parent is the sign that it was taken away.
    dying->actorDied();
    for (int frame = 0; frame < 1200 && dying->getParent(); ++frame)
        frames(1);
    EXPECT_EQ(dying->getParent(), nullptr);
    for (const auto& other : level->zombies)
        EXPECT_NE(other, dying);
    // One still rising when the hunt ends goes with the level and its container.
    const auto late = rise(-700.0f);
    ASSERT_NE(late, nullptr);
    frames(2);
    EXPECT_EQ(late->getParent(), container.get());
}

TEST_F(ZombiesInSceneTest, AZombieSinkingIntoAnEscapeHoleIsCutByThatHolesContainerUntilItIsGone)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto& level = scene->level;
    const auto container = level->addMaskedActorContainerWithYOffset(groundY());
    ASSERT_NE(container, nullptr);
    const auto hole = level->addEnemyGroundSpawnPointAtPosition({-1100.0f, groundY()}, false, true, container,
                                                                GroundSpawnTypeHole);
    ASSERT_NE(hole, nullptr);
    const auto zombie = zombieAt(-500.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(zombie, nullptr);
    // With its hiding places removed, the zombie is left with the holes to run for.
    zombie->hidingPlaces.clear();
    // The level's own holes are taken; only the new one is free.
    for (const auto& point : zombie->knownSpawnPoints)
        if (point != hole)
            point->isInUse = true;
    // The player stands 300 points to the right of the zombie and the free hole lies 600 points to
    // its left, so running away from the player leads towards the hole.
    putPlayerAt(-200.0f);
    seconds(1.0f);
    zombie->makeZombiePanicAndRunAway();
    frames(1);
    // Mode and hole are checked one frame after the panic. A wrong choice of target fails here,
    // not after the long run.
    ASSERT_EQ(zombie->targetMode, 2) << "it runs for the free hole";
    ASSERT_EQ(zombie->spawnPoint, hole);
    int frame = 0;
    for (; frame < 1200 && !zombie->isInMaskedContainer; ++frame)
        frames(1);
    ASSERT_TRUE(zombie->isInMaskedContainer) << "it never reached the hole";
    EXPECT_EQ(zombie->getParent(), container.get());
    // The masked state marks the start of the sinking and the empty parent its end, so each has
    // its own frame limit and its own message.
    for (frame = 0; frame < 600 && zombie->getParent(); ++frame)
        frames(1);
    EXPECT_EQ(zombie->getParent(), nullptr) << "gone down the hole";
    for (const auto& other : level->zombies)
        EXPECT_NE(other, zombie);
}

TEST_F(ZombiesInSceneTest, AHarpoonedBossesEventLeavesItsSmallBossAtThePosition)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(-1000.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(zombie, nullptr);
    // An ordinary zombie will do, since the scene listens for these three events on zombies of
    // that kind too. The words have to match the listeners letter for letter, the unusual spelling
    // included, or the event reaches nobody.
    for (const char* word : {"EVENT_ZOMBIE_WOLF_HARPOOON", "EVENT_ZOMBIE_OWL_HARPOOON", "EVENT_ZOMBIE_JELLYFISH_HARPOOON"}) {
        const std::size_t before = scene->level->hazards.size();
        // The event data is a bare pointer to this position. The dispatch runs its listeners
        // before it returns, so a local is enough and the new hazard can be counted at once.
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
    // The coin bonus of the current game data is read and not assumed, because it raises the value
    // expected of each coin below.
    const double bonus = GameData::sharedData()->statIncreaseCoins();
    struct Case {
        int templ; // cash 40, 120 and 10
        WorldThemes theme;
        int coins, value;
    };
    // Cash 40 gives 4 coins of 10 in the swamp or 2 of 20 elsewhere, and 120 gives 12 or 6. Cash
    // 10 outside the swamp is the edge case: less than one coin of 20 still drops one whole coin.
    const Case cases[] = {{18, WorldThemeSwamp, 4, 10},  {18, WorldThemeBeach, 2, 20}, {18, WorldThemeCity, 2, 20},
                          {26, WorldThemeSwamp, 12, 10}, {26, WorldThemeSnow, 6, 20},  {6, WorldThemeSwamp, 1, 10},
                          {6, WorldThemeLagoon, 1, 20}};
    float x = -1000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE("template " + std::to_string(c.templ) + ", theme " + std::to_string(static_cast<int>(c.theme)));
        // A copy takes the changed theme, so the level info that the scene was started with stays
        // as it was.
        auto info = std::make_shared<LevelInfo>(*original);
        info->theme = c.theme;
        scene->levelInfo = info;
        const auto zombie = zombieAt(x, c.templ);
        x += 100.0f;
        ASSERT_NE(zombie, nullptr);
        // Below 5, so the zombie carries no machine part; the next test covers those ids.
        zombie->droppedItemKind = -1;
        const auto coinsIn = [&] {
            std::vector<int> values;
            for (const auto& item : scene->level->pickableItems)
                if (const auto* coin = dynamic_cast<const PickableCoin*>(item.get()); coin && coin->pickableInfo)
                    values.push_back(coin->pickableInfo->coinValue);
            return values;
        };
        // Coins from earlier rows still lie in the level. The new ones are those listed after this
        // count.
        const std::size_t before = coinsIn().size();
        scene->dropItemsFromZombie(zombie);
        const auto after = coinsIn();
        // The difference is unsigned: if coins had vanished it would wrap to a huge number and
        // fail as well. It also stops the test before the loop reads values of a wrong count.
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
    // 5 is the lowest id that counts as a carried part and 4 the highest that does not, so the two
    // rows hold the border from both sides.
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
        // The helmet is set on the record before the zombie is made from it, which is why this
        // loop calls addZombieWithCoords with its own record and not zombieAt.
        info->updateHalloweenMask(helmet);
        const auto zombie = scene->addZombieWithCoords({x, groundY() + 40.0f}, info);
        x += 100.0f;
        ASSERT_NE(zombie, nullptr);
        // Checks the start in both rounds: with the helmet the head must name part 14, and without
        // it the head must not.
        ASSERT_EQ(zombie->head && zombie->head->dropPartId == 14, helmet);
        const std::size_t before = partsIn().size();
        // Both the catch and the drop fall between the two counts, so the single 14 is what the
        // two calls leave together. A part dropped by each would show up as two.
        zombie->catchOnNetOrTrap();
        scene->dropItemsFromZombie(zombie);
        const auto after = partsIn();
        EXPECT_EQ(std::vector<int>(after.begin() + static_cast<std::ptrdiff_t>(before), after.end()),
                  helmet ? std::vector<int>{14} : std::vector<int>{})
            << (helmet ? "helmet" : "bare");
    }
}

TEST_F(ZombiesInSceneTest, AZombieCaughtInPlayTakesOffItsChristmasHelmetAndDropsItsPart)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    float x = -1000.0f;
    for (const bool helmet : {true, false}) {
        auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(18));
        info->updateHalloweenMask(helmet);
        const auto zombie = scene->addZombieWithCoords({x, groundY() + 40.0f}, info);
        x += 300.0f;
        ASSERT_NE(zombie, nullptr);
        frames(10);
        ASSERT_NE(zombie->head, nullptr);
        // Fetched before the catch, because the head's own field is empty afterwards and the
        // helmet's parent could no longer be checked.
        const auto mask = zombie->head->halloweenMask1;
        ASSERT_EQ(mask != nullptr, helmet);
        std::vector<int> before;
        for (const auto& item : scene->level->pickableItems)
            if (const auto* part = dynamic_cast<const PickableMachinePart*>(item.get()); part && part->pickableInfo)
                before.push_back(part->pickableInfo->partId);
        // Caught as a trap catches it: the body pass lets go of the hands and the catch drops what it carries.
        zombie->isCaught = true;
        zombie->hitPoints = 0;
        frames(2);
        ASSERT_TRUE(zombie->isCaughtOnNetOrTrap);
        std::vector<int> dropped;
        std::vector<int> amounts;
        for (const auto& item : scene->level->pickableItems)
            if (const auto* part = dynamic_cast<const PickableMachinePart*>(item.get()); part && part->pickableInfo) {
                // Id and amount are pushed together, so the same index in both lists means the
                // same part.
                dropped.push_back(part->pickableInfo->partId);
                amounts.push_back(part->pickableInfo->partAmount);
            }
        // Parts that already lay in the level come first in the list; cutting off that many leaves
        // the ones this catch added.
        dropped.erase(dropped.begin(), dropped.begin() + static_cast<std::ptrdiff_t>(before.size()));
        amounts.erase(amounts.begin(), amounts.begin() + static_cast<std::ptrdiff_t>(before.size()));
        EXPECT_EQ(dropped, helmet ? std::vector<int>{14} : std::vector<int>{}) << (helmet ? "helmet" : "bare");
        // One part could still stand for several, so its amount is checked besides the number of
        // parts.
        EXPECT_EQ(amounts, helmet ? std::vector<int>{1} : std::vector<int>{}) << "one part, not a pile";
        EXPECT_EQ(zombie->head->halloweenMask1, nullptr);
        if (mask) {
            EXPECT_EQ(mask->getParent(), nullptr) << "the helmet comes off the head";
        }
    }
}

// Only a dynamite throw needs its throw type, so only it may take the shared generator's draw for types 2 and 3;
// a hammer or a snowball thrown from the same distance leaves the generator where it was.
TEST_F(ZombiesInSceneTest, OnlyADynamiteThrowFromMiddleDistanceDrawsItsThrowType)
{
    ASSERT_NE(start(), nullptr);
    putPlayerAt(400.0f);
    struct Case {
        int kind;
        float distance;
        int draws;
    };
    // Dynamite appears at three distances: 150 must take one draw, while 400 and 60 must take
    // none. The other kinds are tried at 150, the distance where dynamite does draw.
    const Case cases[] = {
        {ThrownWeaponHammer, 150.0f, 0},   {ThrownWeaponSnowball, 150.0f, 0}, {ThrownWeaponSilverware, 150.0f, 0},
        {ThrownWeaponDynamite, 150.0f, 1}, {ThrownWeaponDynamite, 400.0f, 0}, {ThrownWeaponDynamite, 60.0f, 0},
    };
    for (const Case& row : cases) {
        const auto thrower = zombieAt(playerAt().x + row.distance, kOrdinaryZombieTemplate);
        ASSERT_NE(thrower, nullptr);
        // Put at the player's own height, so that the distance between the two is exactly the
        // row's number, with no vertical part.
        thrower->setPosition(playerAt().x + row.distance, playerAt().y);
        auto info = DataNode::create();
        info->setPoint(0, thrower->getPosition());
        info->setIntValue(row.kind);
        Zombie::ThrownData thrown{nullptr, info, thrower};
        // The first pass with this seed writes down the sequence and the second replays it for the
        // throw. The next number then tells how many were used: expected[0] after no draw,
        // expected[1] after one.
        srand48(4242);
        std::vector<long> expected;
        for (int i = 0; i < 3; ++i)
            expected.push_back(lrand48());
        srand48(4242);
        // No frame runs between the seeding and the reading, so draws made by the rest of the hunt
        // cannot shift the result.
        scene->zombieThrewWeapon(&thrown);
        EXPECT_EQ(lrand48(), expected[static_cast<std::size_t>(row.draws)])
            << "kind " << row.kind << " from " << row.distance << " pixels";
    }
}

} // namespace
