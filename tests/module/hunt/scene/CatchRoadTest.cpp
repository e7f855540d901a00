// The roads of a catch in a stepped hunt: a harpoon, a net and a trap take zombies from the hit to the cage ship
// with their catch type and gear, each catch counted once.
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/WorldThemes.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/PickableItems.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/gear/CageHook.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/scene/CapturingNet.h"
#include "module/hunt/scene/CatchDataNode.h"
#include "module/hunt/scene/HarpoonRopeJointData.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/util/TimerController.h"
#include "tests/module/hunt/scene/RunningHunt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class CatchRoadTest : public TracedHuntTest {
protected:
    void TearDown() override
    {
        // A long-range hunt's kind and props stay out of the next test.
        GameState::sharedState()->clearData();
        GameState::sharedState()->levelKind = 0;
        TracedHuntTest::TearDown();
    }
    /// The player held just under the cage ship's hook until the hook takes the catch; true when it did.
    bool bringCatchToHook(const Zombie& zombie)
    {
        const auto& ship = scene->level->cageShip;
        return within(1200, [&] {
            const engine::Vec2 hook = ship->getPosition() + ship->hook->getPosition();
            if (!zombie.isReeledToShip)
                scene->player->teleportToPosition(hook - engine::Vec2{0.0f, 10.0f});
            return zombie.isReeledToShip;
        });
    }
    /// On the ground at the frame rate, a zombie harpooned and brought to the cage ship's hook.
    void harpoonAZombieToTheHook(std::shared_ptr<Zombie>& zombie, int fps = 60)
    {
        ASSERT_NE(startOnGround(fps), nullptr);
        zombie = zombieAt(-1250.0f, kOrdinaryZombieTemplate);
        ASSERT_NE(zombie, nullptr);
        frames(30);
        shootAt(EquipmentIdHarpoon1, *zombie);
        ASSERT_TRUE(within(200, [&] { return zombie->catchRegistered; }));
        // The hook comes down towards the player; the player flies up to it with the catch on its rope.
        ASSERT_TRUE(within(1200, [&] { return scene->level->cageShip->reelingOut; })) << "the hook never came";
        ASSERT_TRUE(bringCatchToHook(*zombie)) << "the hook never took the catch";
    }
    /// The player's shot of the gun from its muzzle at the zombie's torso.
    void shootAt(EquipmentIds gun, const Zombie& zombie, float raise = 0.0f)
    {
        const engine::Vec2 from = scene->player->harpoonRopePositionFromWeapon();
        b2Body* torso = const_cast<Zombie&>(zombie).currentTorsoBody();
        const engine::Vec2 to = torso ? Box2dHelper::toPixels(torso->GetPosition()) : zombie.getPosition();
        scene->player->shootBulletType(gun, from, std::atan2(to.y + raise - from.y, to.x - from.x));
    }
    std::shared_ptr<Bullet> harpoonInFlight() const
    {
        for (b2Body* body = scene->world->GetBodyList(); body; body = body->GetNext())
            if (auto* bullet = dynamic_cast<Bullet*>(Box2dHelper::nodeFromBody(body)); bullet && Bullet::isHarpoon(bullet->weaponId))
                return qv_adopt(bullet);
        return nullptr;
    }
    /// A zombie standing at x = -1250 and the player's harpoon on its way to it; either may be empty.
    std::pair<std::shared_ptr<Zombie>, std::shared_ptr<Bullet>> harpoonAZombie()
    {
        const auto zombie = zombieAt(-1250.0f, kOrdinaryZombieTemplate);
        if (!zombie)
            return {};
        frames(30);
        shootAt(EquipmentIdHarpoon1, *zombie);
        return {zombie, harpoonInFlight()};
    }
    std::vector<std::string> events;
};

TEST_F(CatchRoadTest, AHarpoonTiesItsZombieToTheRopeAndRegistersOneHarpoonCatch)
{
    ASSERT_NE(startOnGround(), nullptr);
    std::shared_ptr<Zombie> zombie;
    std::shared_ptr<Bullet> harpoon;
    std::tie(zombie, harpoon) = harpoonAZombie();
    ASSERT_NE(zombie, nullptr);
    ASSERT_NE(harpoon, nullptr);
    ASSERT_TRUE(within(120, [&] { return zombie->isCaughtOnNetOrTrap; })) << "the harpoon hit nothing";
    EXPECT_TRUE(zombie->isHarpooned);
    EXPECT_EQ(zombie->catchType, EquipmentIdHarpoon1);
    // One rope to the first piece that shortens, six slack ones to the next pieces.
    ASSERT_EQ(zombie->harpoonRopes.size(), 7u);
    ASSERT_NE(zombie->currentRopeJoint, nullptr);
    b2DistanceJoint* first = zombie->harpoonRopes.front()->ropeJoint;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetBodyB(), harpoon->ropePieces[0]->body);
    EXPECT_EQ(harpoon->ropePieces[1]->attachedRopeJoints, 1);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(harpoon->ropePieces[static_cast<std::size_t>(i)]->attachedRopeJoints, 1) << "piece " << i;
    EXPECT_TRUE(harpoon->headJoint || harpoon->bodyJoint) << "the harpoon is pinned in the zombie";
    ASSERT_EQ(harpoon->caughtActors.size(), 1u);
    ASSERT_TRUE(within(60, [&] { return harpoon->isStuck; }));
    EXPECT_TRUE(zombie->catchRegistered);
    EXPECT_EQ(scene->level->caughtZombieCount, 1) << "counted once however many stages report it";
    ASSERT_NE(scene->level->cageShip, nullptr);
    ASSERT_EQ(scene->level->cageShip->catchQueue.size(), 1u);
    EXPECT_EQ(scene->level->cageShip->catchQueue.front()->catchType, CatchTypeHarpoon);
    EXPECT_EQ(count("catch: actor " + std::to_string(zombie->actorNumber) + " by 0"), 1);
    frames(60);
    EXPECT_EQ(scene->level->caughtZombieCount, 1);
    EXPECT_EQ(GameState::sharedState()->caughtZombies.size(), 1u);
}

TEST_F(CatchRoadTest, ALongRangeHarpoonCatchWithTheCoinPropDropsOneCoinOfFiveHundred)
{
    const auto state = GameState::sharedState();
    state->levelKind = 6;
    state->levelTheme = 6;
    state->zombiesDropCoins = true;
    ASSERT_NE(startOnGround(), nullptr);
    const int value = static_cast<int>(std::ceil(500.0 * (1.0 + GameData::sharedData()->statIncreaseCoins())));
    // The player stands close by: a coin is either still lying there or already picked up.
    const auto propCoins = [&] {
        int n = count("pickup: kind 9, value " + std::to_string(value));
        for (const auto& item : scene->level->pickableItems)
            if (const auto* coin = dynamic_cast<const PickableCoin*>(item.get()); coin && coin->pickableInfo)
                n += coin->pickableInfo->coinValue == value ? 1 : 0;
        return n;
    };
    std::shared_ptr<Zombie> zombie;
    std::shared_ptr<Bullet> harpoon;
    std::tie(zombie, harpoon) = harpoonAZombie();
    ASSERT_NE(zombie, nullptr);
    ASSERT_NE(harpoon, nullptr);
    EXPECT_EQ(propCoins(), 0);
    ASSERT_TRUE(within(120, [&] { return zombie->catchRegistered; })) << "the harpoon caught nothing";
    frames(60);
    EXPECT_EQ(propCoins(), 1) << "one coin for the one caught zombie";
}

TEST_F(CatchRoadTest, AHarpoonTellsTheZombiesItHoldsWhenItIsSpentAndWhenItNailsThemToTheGround)
{
    // A nail-to-the-ground challenge runs, so a nailed zombie scores.
    auto challenge = std::make_shared<GameDataForChallengeItem>();
    challenge->init();
    challenge->type = 10;
    challenge->target = 10;
    challenge->status = 4;
    challenge->startTime = TimerController::currentTimeStamp();
    GameData::sharedData()->getCompetitionInfo()->currentChallenge = challenge;
    ASSERT_NE(startOnGround(), nullptr);

    // The player's harpoon stops in the zombie and holds it, once however often the contact repeats.
    std::shared_ptr<Zombie> held;
    std::shared_ptr<Bullet> harpoon;
    std::tie(held, harpoon) = harpoonAZombie();
    ASSERT_NE(held, nullptr);
    ASSERT_NE(harpoon, nullptr);
    ASSERT_TRUE(within(120, [&] { return held->isHarpooned; }));
    frames(10);
    ASSERT_EQ(harpoon->linkedActors.size(), 1u);
    EXPECT_EQ(harpoon->linkedActors.front().lock(), held);
    EXPECT_EQ(challenge->score, 0) << "held, not nailed";

    // A harpoon from above goes through a zombie into the ground and nails it there.
    DebugVariables::sharedVariables()->harpoonCountBase = 5.0f;
    const auto nailed = zombieAt(-900.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(nailed, nullptr);
    frames(30);
    b2Body* torso = nailed->currentTorsoBody();
    ASSERT_NE(torso, nullptr);
    const engine::Vec2 target = Box2dHelper::toPixels(torso->GetPosition());
    const float angle = -1.2f;
    const engine::Vec2 from = target - engine::Vec2{std::cos(angle), std::sin(angle)} * 120.0f;
    const auto down = scene->middleGraphics->shootBulletType(EquipmentIdHarpoon1, 1.0f, from, angle, scene->player,
                                                             scene->world, false, 0.0f);
    ASSERT_NE(down, nullptr);
    down->updateInitialSpeed(35.0f, angle);
    ASSERT_TRUE(within(120, [&] { return !down->linkedActors.empty(); })) << "it never went through the zombie";
    EXPECT_EQ(down->linkedActors.front().lock(), nailed);
    EXPECT_FALSE(nailed->challengeEquipmentIneffective) << "told only once the harpoon is spent";
    ASSERT_TRUE(within(120, [&] { return down->isStuck; }));
    EXPECT_TRUE(down->stuckInGround);
    // Spent in the ground: the zombie hears its gear went ineffective, and that it is nailed down.
    EXPECT_TRUE(nailed->challengeEquipmentIneffective);
    EXPECT_EQ(challenge->score, 1);
}

TEST_F(CatchRoadTest, AHarpoonedZombieGoesUpToTheCageWhenThePlayerBringsItToTheHook)
{
    std::shared_ptr<Zombie> zombie;
    ASSERT_NO_FATAL_FAILURE(harpoonAZombieToTheHook(zombie));
    const auto& ship = scene->level->cageShip;
    EXPECT_TRUE(ship->hookHasZombie);
    EXPECT_NE(zombie->cageRopeJoint, nullptr);
    ASSERT_TRUE(within(1200, [&] { return zombie->isLiftedToCage; })) << "never lifted";
    EXPECT_EQ(count("lift: actor " + std::to_string(zombie->actorNumber)), 1);
    EXPECT_EQ(scene->level->zombiesWaitingForLift, 0);
    ASSERT_TRUE(within(200, [&] { return zombie->getParent() == ship.get(); })) << "put into the ship";
    EXPECT_TRUE(scene->level->zombies.empty());
    EXPECT_EQ(scene->level->caughtZombieCount, 1);
}

// A harpoon without a balloon has only the hook to lift its catch: held in the ship's lift area, the catch waits
// for the hook, and the hook gives the gun its shot back.
TEST_F(CatchRoadTest, AHarpoonCatchWithoutABalloonGoesUpOnlyByTheHook)
{
    ASSERT_NE(startOnGround(), nullptr);
    const auto zombie = zombieAt(-1250.0f, kOrdinaryZombieTemplate);
    frames(30);
    Weapon* gun = scene->player->weapon.get();
    ASSERT_NE(gun, nullptr);
    // The trigger's state while its harpoon is out, as a pulled trigger leaves it.
    gun->shooting = true;
    shootAt(EquipmentIdHarpoon1, *zombie);
    ASSERT_TRUE(within(200, [&] { return zombie->catchRegistered; }));
    ASSERT_TRUE(zombie->stuckHarpoon);
    EXPECT_FALSE(zombie->stuckHarpoon->liftsWithBalloon);
    EXPECT_FALSE(gun->canShootOrReload()) << "the harpoon is still out";
    const auto& ship = scene->level->cageShip;
    const auto holdInShip = [&] {
        zombie->teleportToPosition(ship->getPosition() + engine::Vec2{0.0f, ship->cageBottomOffset + 30.0f});
    };
    int framesInShip = 0;
    // More frames there than a lift takes (8).
    for (int i = 0; i < 1200 && framesInShip < 12 && !zombie->isReeledToShip && !zombie->isLiftedToCage; ++i) {
        holdInShip();
        frames(1);
        if (ship->isActorInShip(zombie) && ship->liftAreaReady() && !ship->liftAreaBlocked())
            ++framesInShip;
    }
    ASSERT_FALSE(zombie->isLiftedToCage) << "a harpoon catch without a balloon is not taken from the lift area";
    ASSERT_GE(framesInShip, 12) << "the catch never stood long in a ready lift area";
    EXPECT_EQ(zombie->cageLiftTime, 0.0f);

    // The player brings the catch to the hook: now it goes up.
    ASSERT_TRUE(bringCatchToHook(*zombie)) << "the hook never took the catch";
    EXPECT_TRUE(gun->canShootOrReload()) << "the hook gives the gun its shot back";
    ASSERT_TRUE(within(1200, [&] { return zombie->isLiftedToCage; })) << "never lifted";
}

// A harpoon whose catch goes up by balloon: held in the ship's lift area, the catch counts only once the balloon
// carries it, and then goes up without the hook.
TEST_F(CatchRoadTest, ABalloonHarpoonCatchCountsInTheLiftAreaOnlyOnceItsBalloonIsAttached)
{
    ASSERT_NE(startOnGround(), nullptr);
    const auto zombie = zombieAt(-1250.0f, kOrdinaryZombieTemplate);
    ASSERT_TRUE(zombie && zombie->info);
    zombie->info->liftsByBalloon = true;
    frames(30);
    shootAt(EquipmentIdHarpoon1, *zombie);
    ASSERT_TRUE(within(200, [&] { return zombie->stuckHarpoon && zombie->isCaughtOnNetOrTrap; }));
    const auto harpoon = zombie->stuckHarpoon;
    ASSERT_TRUE(harpoon->liftsWithBalloon);
    const auto& ship = scene->level->cageShip;
    const auto holdInShip = [&] {
        zombie->teleportToPosition(ship->getPosition() + engine::Vec2{0.0f, ship->cageBottomOffset + 30.0f});
    };
    int framesInShipBeforeBalloon = 0;
    for (int i = 0; i < 1200 && !harpoon->balloonAttached && !zombie->isLiftedToCage; ++i) {
        holdInShip();
        frames(1);
        if (!harpoon->balloonAttached && ship->isActorInShip(zombie) && ship->liftAreaReady() && !ship->liftAreaBlocked()) {
            ++framesInShipBeforeBalloon;
            ASSERT_EQ(zombie->cageLiftTime, 0.0f) << "counted before its balloon carried it";
        }
    }
    ASSERT_FALSE(zombie->isLiftedToCage) << "lifted before its balloon was attached";
    ASSERT_TRUE(harpoon->balloonAttached) << "the balloon never came";
    EXPECT_GT(framesInShipBeforeBalloon, 0) << "the catch never stood in a ready lift area before its balloon came";
    // The balloon carries it: from here the lift area counts it.
    ASSERT_TRUE(within(1200, [&] {
        if (!zombie->isLiftedToCage)
            holdInShip();
        return zombie->isLiftedToCage;
    })) << "never lifted";
    EXPECT_FALSE(zombie->isReeledToShip) << "a balloon catch goes up without the hook";
}

TEST_F(CatchRoadTest, ANetRegistersItsZombiesOnceAsOneGroupOfTheNetGun)
{
    ASSERT_NE(startOnGround(), nullptr);
    if (auto record = GameData::sharedData()->equipmentDataWithId(EquipmentIdNetGun))
        record->upgradeLevel2 = 2;
    std::vector<std::shared_ptr<Zombie>> zombies;
    for (float x : {-1200.0f, -1170.0f, -1140.0f})
        zombies.push_back(zombieAt(x, kOrdinaryZombieTemplate));
    frames(30);
    shootAt(EquipmentIdNetGun, *zombies[1], 60.0f);
    ASSERT_TRUE(within(300, [&] { return zombies[0]->catchRegistered; })) << "no catch";
    frames(5);
    int registered = 0;
    for (const auto& zombie : zombies) {
        registered += zombie->catchRegistered ? 1 : 0;
        EXPECT_EQ(zombie->catchType, EquipmentIdNetGun);
    }
    EXPECT_EQ(registered, 3);
    EXPECT_EQ(scene->level->caughtZombieCount, 3);
    ASSERT_EQ(scene->level->cageShip->catchQueue.size(), 1u) << "one record for the whole net";
    EXPECT_EQ(scene->level->cageShip->catchQueue.front()->catchType, CatchTypeGroup);
    EXPECT_EQ(scene->level->cageShip->catchQueue.front()->actors.size(), 3u);
    EXPECT_EQ(count("catch: "), 3);
    // The ship comes for them; they go up together.
    ASSERT_TRUE(within(2400, [&] { return zombies[0]->isLiftedToCage; })) << "never lifted";
    frames(2);
    for (const auto& zombie : zombies)
        EXPECT_TRUE(zombie->isLiftedToCage);
    EXPECT_EQ(count("lift: "), 3);
}

TEST_F(CatchRoadTest, ATrapCatchIsASingleCatchOfItsTrap)
{
    ASSERT_NE(startOnGround(), nullptr);
    scene->level->actorUsedEquipment(scene->player, EquipmentIdGroundTrap, 60.0f * Box2dHelper::kRadiansPerDegree, 0.3f);
    ASSERT_EQ(scene->level->traps.size(), 1u);
    const auto trap = scene->level->traps.front();
    ASSERT_TRUE(within(300, [&] { return trap->wasArmed; }));
    // A zombie put down onto the armed trap.
    const auto zombie = zombieAt(trap->getPositionX(), kOrdinaryZombieTemplate);
    ASSERT_TRUE(within(300, [&] { return zombie->catchRegistered; })) << "the trap caught nothing";
    EXPECT_EQ(zombie->catchType, EquipmentIdGroundTrap);
    ASSERT_EQ(scene->level->cageShip->catchQueue.size(), 1u);
    EXPECT_EQ(scene->level->cageShip->catchQueue.front()->catchType, CatchTypeGroup);
    EXPECT_EQ(count("catch: actor " + std::to_string(zombie->actorNumber) + " by 20"), 1);
    ASSERT_TRUE(within(2400, [&] { return zombie->isLiftedToCage; })) << "never lifted";
    EXPECT_EQ(zombie->trapBody, nullptr) << "the trap went with the lift";
    EXPECT_EQ(scene->level->caughtZombieCount, 1);
}

TEST_F(CatchRoadTest, AFlyingTrapSetOffWithoutACatchKeepsFlyingAndOneThatCaughtGoes)
{
    ASSERT_NE(startOnGround(), nullptr);
    const auto zombie = zombieAt(-1000.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(zombie, nullptr);
    const auto& traps = scene->level->traps;
    auto listed = [&](const std::shared_ptr<Trap>& trap) { return std::find(traps.begin(), traps.end(), trap) != traps.end(); };
    for (const EquipmentIds id : {EquipmentIdFlyingIceTrap, EquipmentIdFlyingTeslaTrap}) {
        scene->level->actorUsedEquipment(scene->player, id);
        ASSERT_FALSE(traps.empty()) << id;
        const auto trap = traps.back();
        ASSERT_EQ(trap->equipmentId, id);
        trap->armTrap();
        // An animal in its way sets it off with nothing caught: it stays armed, in the level and in the world.
        trap->trapTriggered();
        frames(2);
        EXPECT_TRUE(trap->armed) << id;
        EXPECT_TRUE(listed(trap)) << id;
        ASSERT_NE(trap->trapBody, nullptr) << id << ": it lost its body";
        const engine::Vec2 before = trap->getPosition();
        frames(20);
        EXPECT_GT(trap->getPosition().distance(before), 0.0f) << id << ": it still flies";

        // With its catch (the ice trap's is the player) it goes.
        if (id == EquipmentIdFlyingIceTrap)
            trap->catchZombiesToTrap({scene->player});
        else
            trap->catchZombiesToTrap({zombie});
        frames(2);
        EXPECT_EQ(trap->trapBody, nullptr) << id;
        EXPECT_FALSE(listed(trap)) << id;
    }
}

// The hook's rope, by frame rate and with or without its winding: the rope only ever shortens to its anchors, and
// the winding takes it in further. Without the winding the ship's pull leaves the ragdoll hanging below the lift
// area for good; with it the catch goes up.
class HookRopeTest : public CatchRoadTest, public testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    void TearDown() override
    {
        GameScene::setHookRopeWinds(true);
        CatchRoadTest::TearDown();
    }
};

TEST_P(HookRopeTest, TheHooksRopeWindsItsCatchUpWhileTheShipsPullAloneLeavesItBelowTheLiftArea)
{
    const auto [fps, winds] = GetParam();
    GameScene::setHookRopeWinds(winds);
    std::shared_ptr<Zombie> zombie;
    ASSERT_NO_FATAL_FAILURE(harpoonAZombieToTheHook(zombie, fps));
    const auto& ship = scene->level->cageShip;
    ASSERT_NE(zombie->cageRopeJoint, nullptr);
    // Twenty seconds of the hunt.
    const int limit = 20 * fps;
    float length = zombie->cageRopeJoint->GetMaxLength();
    bool grew = false;
    bool everInLiftArea = false;
    for (int i = 0; i < limit && !zombie->isLiftedToCage; ++i) {
        frames(1);
        if (zombie->isLiftedToCage || !zombie->cageRopeJoint)
            break;
        const float now = zombie->cageRopeJoint->GetMaxLength();
        grew = grew || now > length + 1e-5f;
        length = now;
        everInLiftArea = everInLiftArea || ship->isActorInShip(zombie);
    }
    EXPECT_FALSE(grew) << "the hook's rope only shortens";
    if (winds) {
        EXPECT_TRUE(zombie->isLiftedToCage) << "the winding takes the catch up to the cage";
    } else {
        EXPECT_FALSE(zombie->isLiftedToCage);
        EXPECT_FALSE(everInLiftArea) << "the ship's pull alone never raises the catch into the lift area";
    }
}

INSTANTIATE_TEST_SUITE_P(ByFrameRate, HookRopeTest, testing::Combine(testing::Values(60, 30), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return std::to_string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "Winding" : "ShortenOnly");
                         });

TEST_F(CatchRoadTest, TheReelShortensARopeByAtMostItsStepAndNeverBelowItsAnchors)
{
    ASSERT_NE(startOnGround(), nullptr);
    const auto zombie = zombieAt(-1250.0f, kOrdinaryZombieTemplate);
    frames(30);
    shootAt(EquipmentIdHarpoon1, *zombie);
    const auto harpoon = harpoonInFlight();
    ASSERT_TRUE(within(200, [&] { return harpoon->isStuck; }));
    int checked = 0;
    for (int i = 0; i < 60; ++i) {
        const int active = harpoon->ropePieceCount - harpoon->removedPieces - 1;
        b2DistanceJoint* reel = active >= 0 ? harpoon->ropePieces[static_cast<std::size_t>(active)]->reelRope : nullptr;
        const float before = reel ? reel->GetMaxLength() : 0.0f;
        const int removedBefore = harpoon->removedPieces;
        frames(1);
        if (!reel || harpoon->removedPieces != removedBefore || harpoon->ropePieces[static_cast<std::size_t>(active)]->reelRope != reel)
            continue;
        const float after = reel->GetMaxLength();
        EXPECT_GE(after, before - 0.3f - 1e-4f) << "frame " << i;
        EXPECT_GE(after + 1e-4f, (reel->GetAnchorA() - reel->GetAnchorB()).Length() - 0.05f) << "never below its anchors";
        ++checked;
    }
    EXPECT_GT(checked, 0);
    // Pieces go from the player's end while the zombie's ties hold the rest.
    EXPECT_GE(harpoon->removedPieces, 1);
    // Pieces go while four or more hang: a fresh catch keeps three.
    EXPECT_EQ(harpoon->ropePieceCount - harpoon->removedPieces, 3);
    for (int i = 1; i <= 6; ++i) {
        if (harpoon->ropePieces[static_cast<std::size_t>(i)]->attachedRopeJoints > 0) {
            EXPECT_NE(harpoon->ropePieces[static_cast<std::size_t>(i)]->body, nullptr) << "a piece a zombie hangs on stays";
        }
    }
}

TEST_F(CatchRoadTest, ALongHeldHarpoonKeepsItsWholeRopeSoonerInTheCity)
{
    ASSERT_NE(start(), nullptr);
    b2World world(b2Vec2(0.0f, -10.0f));
    const auto harpoon = Bullet::createWithWorld(&world, EquipmentIdHarpoon1, 1.0f, {0.0f, 0.0f}, 0.0f, nullptr, false, 0.0f);
    ASSERT_NE(harpoon, nullptr);
    harpoon->ropePieceCount = 12;
    harpoon->piercedCount = 1;
    struct Case {
        int theme;
        int kind;
        float lifeFrames;
        int keep;
    };
    // The city's threshold goes by the level's theme; the level kind (6: long range) plays no part.
    const Case cases[] = {
        {WorldThemeCity, 0, 129.0f, 4},     {WorldThemeCity, 0, 131.0f, 12},  {WorldThemeSwamp, 0, 131.0f, 4},
        {WorldThemeSwamp, 0, 191.0f, 12},   {WorldThemeSnow, 3, 131.0f, 4},   {WorldThemeSnow, 3, 191.0f, 12},
        {6, 6, 131.0f, 4},                  {6, 6, 191.0f, 12},               {WorldThemeCity, 6, 131.0f, 12},
    };
    const auto state = GameState::sharedState();
    for (const Case& c : cases) {
        state->levelTheme = c.theme;
        state->levelKind = c.kind;
        harpoon->lifeFrames = c.lifeFrames;
        EXPECT_EQ(scene->harpoonKeepCount(*harpoon), c.keep) << "theme " << c.theme << ", kind " << c.kind << ", " << c.lifeFrames << " frames";
    }
    state->levelKind = 0;
}

TEST_F(CatchRoadTest, AMissedHarpoonNearThePlayerComesBackOnTheThirdFrameAndRefundsItsHarpoon)
{
    ASSERT_NE(startOnGround(), nullptr);
    const int ammo = scene->player->weapon->weaponTotalAmmoWith(EquipmentIdHarpoon1);
    const engine::Vec2 from = scene->player->harpoonRopePositionFromWeapon();
    // Into the ground just in front of the player.
    scene->player->shootBulletType(EquipmentIdHarpoon1, from, -1.2f);
    const auto harpoon = harpoonInFlight();
    ASSERT_NE(harpoon, nullptr);
    ASSERT_TRUE(within(200, [&] { return harpoon->missed; })) << "the harpoon never stopped";
    // Two of return time a frame near the player; it goes back once above 4 (the third frame at exactly 60 frames
    // a second; the stepped clock runs a hair slower, so the second frame may already do).
    EXPECT_NEAR(harpoon->returnTime, 2.0f, 0.01f);
    EXPECT_FALSE(harpoon->isReelingBack);
    frames(2);
    EXPECT_TRUE(harpoon->isReelingBack);
    EXPECT_EQ(scene->player->weapon->weaponTotalAmmoWith(EquipmentIdHarpoon1), ammo) << "the shot's harpoon is back";
    for (const auto& piece : harpoon->ropePieces) {
        if (!piece || !piece->body)
            continue;
        for (b2Fixture* fixture = piece->body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            EXPECT_EQ(fixture->GetFilterData().maskBits, 0) << "the way back meets nothing";
        }
    }
    // About nine frames later the harpoon is in the gun again.
    ASSERT_TRUE(within(12, [&] { return harpoon->removed; }));
    EXPECT_EQ(harpoon->body, nullptr);
}

TEST_F(CatchRoadTest, APlutoniumZombieKnockedOutRainsMachinePartsByThePlayersAndThePlantsLevels)
{
    ASSERT_NE(startOnGround(), nullptr);
    auto data = GameData::sharedData();
    ASSERT_NE(data->getGeneralInfo(), nullptr);
    ASSERT_NE(data->getHomeData(), nullptr);
    data->getGeneralInfo()->playerLevel = 10;
    struct Case {
        uint8_t plantLevel;
        int base; // integer part of (10 * 10 * plant / 20), before the division by the drop count
    };
    for (const Case c : {Case{3, 15}, Case{0, 0}}) {
        for (const auto& plant : data->getHomeData()->plants)
            if (plant)
                plant->plantLevel = c.plantLevel;
        auto partsNow = [&] {
            std::vector<std::shared_ptr<PickableItemsInfo>> parts;
            for (const auto& item : scene->level->pickableItems)
                if (auto* part = dynamic_cast<PickableMachinePart*>(item.get()); part && part->pickableInfo)
                    parts.push_back(part->pickableInfo);
            return parts;
        };
        const std::size_t before = partsNow().size();
        const auto zombie = zombieAt(-1250.0f, kOrdinaryZombieTemplate);
        ASSERT_NE(zombie, nullptr);
        zombie->isPlutoniumZombie = true;
        zombie->wasCaughtByHit = true;
        zombie->isDecayed = true;
        frames(2);
        const auto parts = partsNow();
        ASSERT_GE(parts.size(), before + 3) << "plant level " << int(c.plantLevel);
        const int count = static_cast<int>(parts.size() - before);
        EXPECT_LE(count, 8);
        const int base = c.base / count;
        for (std::size_t i = before; i < parts.size(); ++i) {
            EXPECT_GE(parts[i]->partAmount, static_cast<int>(base * 0.8f)) << "plant level " << int(c.plantLevel);
            EXPECT_LE(parts[i]->partAmount, static_cast<int>(base * 1.2f)) << "plant level " << int(c.plantLevel);
            EXPECT_EQ(parts[i]->partId, parts[before]->partId) << "one kind per rain";
        }
        EXPECT_TRUE(std::find(scene->level->zombies.begin(), scene->level->zombies.end(), zombie) == scene->level->zombies.end())
            << "the zombie left the hunt";
    }
}

/// A tesla shot at a zombie of the template, on the ground near the player.
class TeslaShockTest : public CatchRoadTest, public testing::WithParamInterface<int> {};

TEST_P(TeslaShockTest, TheShockEndsAfterItsFinalSecondAndCatchesOnlyAZombieWithoutHitPoints)
{
    ASSERT_NE(startOnGround(), nullptr);
    const auto zombie = zombieAt(-1250.0f, GetParam());
    ASSERT_NE(zombie, nullptr);
    frames(30);
    const float groundedY = zombie->getPositionY();
    shootAt(EquipmentIdTeslaGun, *zombie);
    ASSERT_TRUE(within(120, [&] { return zombie->isElectrocuted; })) << "the ball never reached the zombie";
    const bool spent = zombie->hitPoints < 1;
    EXPECT_EQ(spent, GetParam() != 42) << "boss 1 outlives one shock";
    // One target, no second in reach: 10 frames to look for the next, then the 60-frame final shock.
    int shocked = 0;
    float highest = zombie->getPositionY();
    while (zombie->isElectrocuted && shocked < 600) {
        frames(1);
        ++shocked;
        highest = std::max(highest, zombie->getPositionY());
    }
    EXPECT_GE(shocked, 60);
    EXPECT_LE(shocked, 80) << "the shock ran on";
    const std::string caught = "catch: actor " + std::to_string(zombie->actorNumber) + " by 7";
    if (spent) {
        frames(2);
        EXPECT_EQ(count(caught), 1) << "the shocked zombie is caught with the shock's end";
    } else {
        // The shock's kicks lift it only for their while; it comes down and stays free.
        EXPECT_LT(highest - groundedY, 400.0f);
        EXPECT_TRUE(within(180, [&] { return zombie->getPositionY() < groundedY + 20.0f; })) << "it still floats";
        EXPECT_FALSE(zombie->isCaught);
        EXPECT_EQ(count(caught), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(OrdinaryZombieAndBoss, TeslaShockTest, testing::Values(12, 42)); // regular zombie 1 and boss 1

} // namespace
