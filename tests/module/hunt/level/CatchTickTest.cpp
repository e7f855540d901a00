/*
 * Plays level 2 in a running scene and calls the level's own entry points directly: reported
 * catches, area hits, pick-ups, ship moves and ticks. SetUp builds the scene and records the
 * "catch" trace events, and addZombie puts zombies into the level the tests then act on. One catch
 * has to arrive in several places, namely the game state's records, the level's count, the ship's
 * queue and the missions, and the tests compare these with each other. Cases that share one level
 * undo their changes before the next begins.
 */
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/MissionData.h"
#include "module/hunt/controls/CatchIndicator.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/Balloon.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/gear/WeaponStateInfo.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/level/LevelRays.h"
#include "module/hunt/scene/CatchDataNode.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/effects/MaskedActorContainer.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/HuntFixture.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

namespace {

class CatchTickTest : public HuntTest {
protected:
    void SetUp() override
    {
        HuntTest::SetUp();
        auto state = GameState::sharedState();
        // The tests compare the size of this shared list with absolute numbers, so it has to start
        // empty.
        state->caughtZombies.clear();
        state->updateLevelNumberWithNumber(2);
        state->zombiesToCatch = 4;
        // The watcher keeps a pointer to this fixture, so TearDown must remove it before the
        // fixture is gone. It stands before the scene is created and misses no event.
        hunt_trace::setWatcher([this](const std::string& kind, const std::string& detail) {
            if (kind == "catch")
                catches.push_back(detail);
        });
        scene = GameScene::create();
        ASSERT_TRUE(scene);
        engine::Director::instance().runWithScene(scene);
        runFrames(2);
        // The scene holds its level as the base type; the catch functions need the derived one.
        // The fixture becomes a second owner of the level by this.
        level = std::dynamic_pointer_cast<CatchLevel>(scene->level);
        ASSERT_TRUE(level);
    }
    void TearDown() override
    {
        hunt_trace::setWatcher(nullptr);
        GameState::sharedState()->bossHunt = false;
        // Gives up the fixture's share before the base class clears up, so the level is not kept
        // alive past its scene.
        level.reset();
        HuntTest::TearDown();
    }
    // Does what a level needs for a new zombie: drawn in the game batch node first, then announced
    // through zombieAdded. With counts false the zombie is a helper whose catch is not recorded in
    // a boss battle. Returns null when the zombie could not be created.
    std::shared_ptr<Zombie> addZombie(float x, bool counts = true)
    {
        auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
        info->countsAsCatch = counts;
        auto zombie = Zombie::createWithWorld(scene->world, {x, 100.0f}, info);
        if (zombie) {
            scene->level->getGameBatchNode()->addBatchNodeItem(zombie, 11);
            level->zombieAdded(zombie);
        }
        return zombie;
    }
    GameScene* scene = nullptr;
    std::shared_ptr<CatchLevel> level;
    std::vector<std::string> catches;
};

TEST_F(CatchTickTest, ACatchReachesTheShipTheRecordsAndTheCountsOnce)
{
    ASSERT_TRUE(level->cageShip) << "the level brings its ship";
    const auto zombie = addZombie(300.0f);
    // Taken before the catch, because an empty queue behaves differently below: the ship may take
    // the new record out of it at once.
    const std::size_t queued = level->cageShip->catchQueue.size();
    const int counted = level->caughtZombieCount;
    level->zombiesCaught({zombie}, CatchTypeHarpoon, EquipmentIdHarpoon1);
    EXPECT_EQ(GameState::sharedState()->caughtZombies.size(), 1u);
    EXPECT_EQ(level->caughtZombieCount, counted + 1);
    EXPECT_TRUE(level->cageShip->catchConfirmed);
    ASSERT_EQ(catches.size(), 1u);
    // The trace names the queue's size after the catch was queued, so it has to match the size
    // read now.
    EXPECT_EQ(catches[0], "actor " + std::to_string(zombie->actorNumber) + " by 0, ship queue " +
                              std::to_string(level->cageShip->catchQueue.size()));
    // If the queue was empty, the record may already be the ship's current catch and is added
    // back: 0 queued + 1 current = 1. If others were waiting, the new record is still in the queue
    // and its size is enough.
    const std::size_t afterFirst = level->cageShip->catchQueue.size() + (queued == 0 && level->cageShip->currentCatch ? 1 : 0);

    level->zombiesCaught({zombie}, CatchTypeHarpoon, EquipmentIdHarpoon1);
    EXPECT_EQ(GameState::sharedState()->caughtZombies.size(), 1u) << "reported twice, counted once";
    EXPECT_EQ(level->caughtZombieCount, counted + 1);
    EXPECT_EQ(catches.size(), 1u);
    EXPECT_EQ(level->cageShip->catchQueue.size() + (queued == 0 && level->cageShip->currentCatch ? 1 : 0), afterFirst);
}

TEST_F(CatchTickTest, EachZombieCountsOnceForTheMissionsHoweverOftenItsCatchIsReported)
{
    // This local hides the fixture's list of trace events, which the test does not use.
    const OnlyCatchMission catches;
    const auto& mission = catches.mission;
    auto indicators = [this] {
        std::vector<int32_t> counts;
        // Indicators are found by type among the front layer's children and listed in the
        // children's order, so the counts can be compared as a sequence.
        for (engine::Node* child : scene->frontGraphics->getChildren())
            if (auto* indicator = dynamic_cast<CatchIndicator*>(child))
                counts.push_back(indicator->catchCount);
        return counts;
    };
    const auto a = addZombie(300.0f), b = addZombie(320.0f), c = addZombie(340.0f);
    const std::size_t before = level->cageShip->catchQueue.size();
    level->zombiesCaught({a, b, c}, CatchTypeGroup, EquipmentIdTeslaGun);
    EXPECT_EQ(mission->score, 3);
    // Indicators belong to a report, not to a zombie: three caught together show one with the
    // count 3.
    EXPECT_EQ(indicators(), std::vector<int32_t>{3}) << "one indicator for the three";

    // The same three again, then one of them with a fresh zombie: only the fresh one counts.
    level->zombiesCaught({a, b, c}, CatchTypeGroup, EquipmentIdTeslaGun);
    const auto d = addZombie(360.0f);
    // Zombie b is already recorded, so the score goes from 3 to 4 and the new indicator shows 1,
    // not 2.
    level->zombiesCaught({b, d}, CatchTypeGroup, EquipmentIdTeslaGun);
    EXPECT_EQ(mission->score, 4);
    EXPECT_EQ(GameState::sharedState()->caughtZombies.size(), 4u);
    EXPECT_EQ(level->cageShip->catchQueue.size() - before, 4u) << "one ship record per zombie, each once";
    EXPECT_EQ(indicators(), (std::vector<int32_t>{3, 1}));
}

TEST_F(CatchTickTest, TeslaCatchesGiveOneShipRecordPerZombieAndOthersOneForAll)
{
    const auto a = addZombie(300.0f), b = addZombie(320.0f), c = addZombie(340.0f);
    const std::size_t before = level->cageShip->catchQueue.size();
    level->zombiesCaught({a, b, c}, CatchTypeGroup, EquipmentIdTeslaGun);
    // Read as a difference, since the ship may have had records waiting before. Three zombies
    // caught with the tesla gun add three.
    EXPECT_EQ(level->cageShip->catchQueue.size() - before, 3u);
    const auto d = addZombie(360.0f), e = addZombie(380.0f);
    level->zombiesCaught({d, e}, CatchTypeGroup, EquipmentIdNetGun);
    // The net gun's two zombies share one record, 3 + 1 = 4, which is why its actors are counted
    // next.
    EXPECT_EQ(level->cageShip->catchQueue.size() - before, 4u);
    ASSERT_EQ(level->cageShip->catchQueue.back()->actors.size(), 2u);
    EXPECT_EQ(GameState::sharedState()->caughtZombies.size(), 5u);
}

TEST_F(CatchTickTest, AchievementsGoByTheNumberCaughtAtOnce)
{
    struct Case {
        int count;
        EquipmentIds gear;
        std::vector<int32_t> ids;
    };
    // The lists are compared in order. Two and three at once give 2 and 3 whatever the gear shown;
    // from four on it is 4, preceded by 5 for the numbered harpoons but not for the plain one. A
    // single catch gives nothing.
    for (const Case& c : {Case{1, EquipmentIdHarpoon1, {}}, Case{2, EquipmentIdNetGun, {2}},
                          Case{3, EquipmentIdTeslaGun, {3}}, Case{4, EquipmentIdHarpoon3, {5, 4}},
                          Case{6, EquipmentIdHarpoon1, {5, 4}}, Case{4, EquipmentIdPlainHarpoon, {4}}})
        EXPECT_EQ(CatchLevel::catchAchievementsFor(c.count, c.gear), c.ids) << c.count << " with " << c.gear;
}

TEST_F(CatchTickTest, ABossBattleRecordsOnlyItsMainZombie)
{
    // Raised after SetUp has built the level, so the level itself is an ordinary one and just the
    // handling of the catch sees a boss battle.
    GameState::sharedState()->bossHunt = true;
    GameState::sharedState()->levelTheme = 0;
    const auto helper = addZombie(300.0f, false);
    const auto boss = addZombie(320.0f, true);
    level->zombiesCaught({helper, boss}, CatchTypeGroup, EquipmentIdNetGun);
    // One boss storage (its ten stored catches) and nothing for the helper.
    EXPECT_EQ(GameState::sharedState()->caughtZombies.size(), 10u);
    EXPECT_EQ(catches.size(), 2u) << "both still go to the ship";
}

TEST_F(CatchTickTest, TheShipKeepsItsPlaceNearThePlayerAndFollowsFromFurther)
{
    auto ship = level->cageShip;
    const auto player = scene->player;
    ASSERT_TRUE(ship && player);
    const engine::Vec2 at = player->getPosition();
    // The ship follows only once it has arrived and has nothing to lift.
    ship->arriving = false;
    ship->catchQueue.clear();
    ASSERT_TRUE(ship->canFollowPlayer());
    // 400 px is the limit: at 399 the ship keeps its place and height, at 401 it gets a new
    // target.
    ship->setPosition(at.x + 399.0f, at.y);
    const float keptY = ship->targetPosition.y;
    // No time passes in the call, so what is compared is the chosen target and not a movement
    // towards it.
    level->shipMoveTick(0.0f);
    EXPECT_FLOAT_EQ(ship->targetPosition.x, at.x + 399.0f);
    EXPECT_FLOAT_EQ(ship->targetPosition.y, keptY);
    ship->setPosition(at.x + 401.0f, at.y);
    level->shipMoveTick(0.0f);
    EXPECT_FLOAT_EQ(ship->targetPosition.x, at.x + 200.0f) << "200 px from the player, on the side it already is";
    // The height follows the player as well, but the target does not go below 200.
    EXPECT_FLOAT_EQ(ship->targetPosition.y, std::max(200.0f, at.y + ship->hoverBaseY));
}

TEST_F(CatchTickTest, OnlyTheFirstEntryAreaActs)
{
    std::vector<std::shared_ptr<LevelActionArea>> entries;
    for (const auto& area : level->actionAreas)
        if (area->areaId == 1500)
            entries.push_back(area);
    ASSERT_EQ(entries.size(), 2u);
    level->customActionAreaHit(entries[0], scene->player);
    EXPECT_TRUE(level->entryAreaReached);
    // Cuts off what the first hit has started, so any move that follows could only come from the
    // second.
    level->cageShip->stopAllActions();
    level->cageShip->unscheduleAllCallbacks();
    level->customActionAreaHit(entries[1], scene->player);
    // Half a second gives a scheduled move the time to begin before the ship's layer is checked.
    runFrames(30);
    EXPECT_TRUE(level->cageShip->inForeground || level->cageShip->movingBetweenLayers) << "no second move was scheduled";
}

TEST_F(CatchTickTest, TheCliffBottomThrowsUpThePlayerAndZombiesThatClimbBackAndLetsOtherFreeZombiesGo)
{
    // Level 2 has no deep ground and so no such area of its own; it is added by hand with the
    // place and size the deep ground would give it.
    level->addCustomActionAreaWithId(1501, engine::Rect{-10000.0f, -450.0f, 20000.0f, 50.0f}, true, false, false);
    const auto bottom = level->getActionAreaById(1501);
    ASSERT_TRUE(bottom);
    struct Case {
        const char* name;
        int flag; // the cliff-return flag raised, -1 for none
        bool harpooned;
        bool frozen;
        bool climbs;
        bool escapes;
    };
    // A raised flag decides first: such a zombie is thrown up even when harpooned. Without a flag
    // a free zombie escapes, while a harpooned or frozen one is neither thrown nor let go.
    const Case cases[] = {
        {"free", -1, false, false, false, true},
        {"first flag", 0, false, false, true, false},
        {"second flag", 1, false, false, true, false},
        {"harpooned with a flag", 0, true, false, true, false},
        {"harpooned", -1, true, false, false, false},
        {"frozen", -1, false, true, false, false},
    };
    float x = -600.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(12));
        if (c.flag >= 0)
            info->cliffReturn[static_cast<std::size_t>(c.flag)] = true;
        // x is moved on before it is used, so the six zombies stand 200 px apart from -400 to 600
        // and do not overlap.
        auto zombie = Zombie::createWithWorld(scene->world, {x += 200.0f, 100.0f}, info);
        ASSERT_TRUE(zombie && zombie->mainBody);
        scene->level->getGameBatchNode()->addBatchNodeItem(zombie, 11);
        level->zombieAdded(zombie);
        zombie->isHarpooned = c.harpooned;
        zombie->hasFrozenLook = c.frozen;
        level->customActionAreaHit(bottom, zombie);
        EXPECT_EQ(zombie->touchedCliffBottom, c.climbs);
        // No frame runs between creation and hit, so a zombie that is not thrown still has the
        // speed 0 it was created with.
        EXPECT_FLOAT_EQ(zombie->mainBody->GetLinearVelocity().y, c.climbs ? 42.0f : 0.0f);
        EXPECT_EQ(zombie->escaped, c.escapes);
        // Taken back before the next case, as these marks were set without the harpoon or freezing
        // that normally goes with them.
        zombie->isHarpooned = zombie->hasFrozenLook = false;
    }
    level->customActionAreaHit(bottom, scene->player);
    // The player needs no flag and is thrown more gently, with 34 instead of 42.
    EXPECT_FLOAT_EQ(scene->player->mainBody->GetLinearVelocity().y, 34.0f);
}

TEST_F(CatchTickTest, AWeaponPickableOfAGunTheHudAlreadyListsAddsRounds)
{
    const auto player = scene->player;
    ASSERT_TRUE(player && player->getControls() && player->weapon);
    const auto& owned = player->getControls()->weapons;
    ASSERT_FALSE(owned.empty());
    const EquipmentIds gun = owned.front();
    auto& state = *player->weapon->weaponStates[static_cast<std::size_t>(gun)];
    // The limit is set high enough not to cut the sum of 1 + 3 = 4.
    state.maxAmmo = 50;
    state.ammo = 1;
    auto record = PickableItemsInfo::create();
    record->kind = PickableItemsInfo::KindWeapon;
    record->itemId = gun;
    record->count = 3;
    record->frameName = "empty.png";
    level->addPickableEquipmentWithInfo(record, player->getPosition(), b2Vec2(0.0f, 0.0f));
    // The item just added is the last in the list.
    level->pickUpItem(level->pickableItems.back());
    EXPECT_EQ(state.ammo, 4) << "three rounds more, not the gun anew with three";
    // A gun the HUD already has must not be listed a second time.
    EXPECT_EQ(std::count(owned.begin(), owned.end(), gun), 1);
}

TEST_F(CatchTickTest, TheMysteriousGuideComesOnceAndNotWhileItsHintsAreSwitchedOff)
{
    ASSERT_TRUE(level->levelInfo && scene->player && scene->player->getControls());
    auto info = level->levelInfo;
    // The level's info is changed for this test and put back at the end, together with the debug
    // switch and the tutorial record.
    const auto kept = std::make_pair(info->mysteriousLevel, info->tutorialLetter);
    info->mysteriousLevel = 1;
    info->tutorialLetter = 0;
    auto data = GameData::sharedData();
    auto debug = DebugVariables::sharedVariables();
    std::shared_ptr<LevelActionArea> entry;
    // Runs on to the last entry area. Either would do, since the mark that one was reached is
    // lowered before each hit.
    for (const auto& area : level->actionAreas)
        if (area->areaId == 1500)
            entry = area;
    ASSERT_TRUE(entry);
    data->removeCompletedTutorial('i');
    // The order matters: the hit with hints on marks tutorial 'i' as completed, and a case with
    // hints off after it would find the mark already set.
    for (const bool hintsOff : {true, false}) {
        SCOPED_TRACE(hintsOff ? "hints off" : "hints on");
        debug->mysteriousHintsOff = hintsOff;
        level->entryAreaReached = false;
        level->customActionAreaHit(entry, scene->player);
        EXPECT_EQ(data->isTutorialCompleted('i'), !hintsOff);
    }
    debug->mysteriousHintsOff = false;
    data->removeCompletedTutorial('i');
    std::tie(info->mysteriousLevel, info->tutorialLetter) = kept;
}

} // namespace

namespace {

TEST_F(CatchTickTest, ABreakableObjectBreaksForABaitUnder300PixelsAway)
{
    // 700 px to the right of the player, so that the object is judged by the bait's distance and
    // not by the player coming near.
    const engine::Vec2 at = scene->player->getPosition() + engine::Vec2{700.0f, 0.0f};
    // The limit itself does not count: at 300 px the object stays whole with cause 0, at 299 px it
    // breaks with cause 2.
    for (const float distance : {300.0f, 299.0f}) {
        SCOPED_TRACE(distance);
        const auto object = level->addBreakableSpawnObjectWithId(SpawnPositionTypes(5707), at, false, 0.0f);
        ASSERT_TRUE(object);
        object->addZombieInsideWithZombieInfo(ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11)));
        const auto bait = std::dynamic_pointer_cast<Bait>(level->spawnEquipmentToGameWidthId(
            EquipmentIdBrainBait, object->getPosition() + engine::Vec2{distance, 0.0f}, true, -1.0f, 0.0f));
        ASSERT_TRUE(bait && bait->body);
        // A static body does not fall or roll, so the distance is the same in all ten frames.
        bait->body->SetType(b2_staticBody);
        runFrames(10);
        EXPECT_EQ(object->broken, distance < 300.0f);
        EXPECT_EQ(object->breakCause, distance < 300.0f ? 2 : 0);
        // Both objects stand in the same place, so the first bait is taken out and the second case
        // has just its own.
        level->baitRemoved(bait);
    }
}

} // namespace

namespace {

TEST_F(CatchTickTest, EachSwampHidesItsHeadsBelowItsLineInAContainerOfItsOwn)
{
    ASSERT_FALSE(level->maskedActorContainers.empty());
    // One container for each swamp and for each wave spawn point, not one for each hole.
    EXPECT_EQ(level->maskedActorContainers.size(), level->swampPoints.size() + level->waveSpawnPoints.size());
    for (const auto& container : level->maskedActorContainers) {
        EXPECT_EQ(container->getParent(), level.get());
        EXPECT_EQ(container->getLocalZOrder(), 5);
    }
    int heads = 0;
    for (const auto& point : level->spawnPoints) {
        ASSERT_TRUE(point->headContainer);
        // The cut lies at the height of the hole, which hides the part of a head that is below it.
        EXPECT_FLOAT_EQ(point->headContainer->yOffset, point->spawnPosition.y);
        // A hole without a zombie has a container but no head to check.
        if (!point->zombieHead)
            continue;
        ++heads;
        EXPECT_EQ(point->zombieHead->getParent(), point->headContainer.get());
    }
    EXPECT_GT(heads, 0);
    // The level hands the camera on to every container: the cut moves with the camera's height and scale.
    level->updateCameraPositionY(0.0f, 1.0f);
    const auto& first = level->maskedActorContainers.front();
    // Copied as a number, because the next camera call changes the rectangle in place.
    const float lineAtFullScale = first->clipRect.origin.y;
    level->updateCameraPositionY(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(first->cameraScale, 0.5f);
    // A line at height 0 may stay where it is when just the scale changes, so it is compared for
    // other heights alone.
    if (first->yOffset != 0.0f) {
        EXPECT_NE(first->clipRect.origin.y, lineAtFullScale);
    }
    level->updateCameraPositionY(-40.0f, 0.5f);
    EXPECT_FLOAT_EQ(first->cameraPositionY, -40.0f);
}

} // namespace

namespace {

TEST_F(CatchTickTest, ABalloonLiftedZombieIsPushedUpOnlyWhenLowOrAboveGround)
{
    // On this level the ground lies at y 0 under x 200 and at y 94 under x 400; past x 2400 there is none.
    struct Case {
        const char* name;
        engine::Vec2 at;
        bool pushed;
    };
    // There are two reasons for a push: being under the lowest height, which lies between 90 and
    // 110, or having ground within 100 px. At x 200 the ground is 110 px below, so nothing
    // happens; at x 400 it is 150 - 94 = 56 px below, so the zombie is pushed although it is high
    // up.
    const Case cases[] = {
        {"nothing below, under the lowest height", {2600.0f, 90.0f}, true},
        {"nothing below, above the lowest height", {2600.0f, 110.0f}, false},
        {"nothing within 100 px below", {200.0f, 110.0f}, false},
        {"ground 56 px below", {400.0f, 150.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
        auto zombie = Zombie::createWithWorld(scene->world, c.at, info);
        ASSERT_TRUE(zombie && zombie->mainBody);
        scene->level->getGameBatchNode()->addBatchNodeItem(zombie, 11);
        level->zombieAdded(zombie);
        auto harpoon = Bullet::createWithWorld(scene->world, EquipmentIdHarpoon1, 0.0f, c.at, 0.0f, nullptr, false, 0.0f);
        ASSERT_TRUE(harpoon);
        // The level finds the balloon through the zombie's stuck harpoon, so harpoon, balloon and
        // the harpooned mark are all set before the tick.
        harpoon->balloon = Balloon::create();
        zombie->isHarpooned = true;
        zombie->stuckHarpoon = harpoon;
        // A push wakes the body; a body left alone sleeps on.
        zombie->mainBody->SetAwake(false);
        // Called directly instead of running frames, so no physics step comes in between that
        // could wake the body or move it.
        level->levelTick(1.0f / 60.0f);
        EXPECT_EQ(zombie->mainBody->IsAwake(), c.pushed);
        // The link to the harpoon is undone before the zombie leaves the level, so the next case
        // has a single lifted zombie again.
        zombie->stuckHarpoon = nullptr;
        zombie->isHarpooned = false;
        level->removeActor(zombie);
    }
}

} // namespace
