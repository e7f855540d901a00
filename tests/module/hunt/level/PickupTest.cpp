/*
 * Drops items into a level, lets the level collect them, and checks what the player is credited
 * with and what becomes of each item's node. Items wait in level->pickableItems until either the
 * level's own scan takes them while frames are stepped, or a test calls pickUpItem directly.
 * Leaving that list and leaving the scene are separate moments: a collected coin is off the list
 * and credited first, then loses its parent some frames later, so several tests step on between
 * the two checks. Credited coins are read back from the indicator in the front layer.
 */
#include "module/hunt/controls/CoinCollectIndicator.h"
#include "module/hunt/gear/PickableItems.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/gear/WeaponStateInfo.h"
#include "tests/module/hunt/level/LevelFixture.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

class PickupTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        // The box reaches from x -1000 to 1000 with its top at y 0, so the player and nearly all
        // drops have ground below them.
        addGroundBox({-1000.0f, -40.0f, 2000.0f, 40.0f});
        player = addPlayer({0.0f, 40.0f});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
        // player without checking it.
        ASSERT_TRUE(player);
    }
    // A missing indicator counts as 0 coins, so an expected 0 holds without one while an expected
    // 7 needs it to exist.
    int coinsCredited() const { return front->coinCollectIndicator ? front->coinCollectIndicator->coinTotal : 0; }
    // Relies on the level appending the new item at the back of its list. The result is null if
    // the last entry is not a coin.
    std::shared_ptr<PickableCoin> dropCoin(const engine::Vec2& at, int value)
    {
        level->addPickableCoinWithInfo(PickableItemsInfo::createWithPickableCoin(value), at, b2Vec2(0.0f, 0.0f));
        return std::dynamic_pointer_cast<PickableCoin>(level->pickableItems.back());
    }
    std::shared_ptr<Player> player;
};

TEST_F(PickupTest, ACoinIsCreditedOnceEvenWithTwoPlayersOnIt)
{
    // With players at x 0 and x 10 and the coin at x 5, both are equally near, so a scan that
    // credited each player in reach would give 14 instead of 7.
    auto second = Player::createWithWorld(world.get(), {10.0f, 40.0f}, ActorKindPlayer, static_cast<ActorTemplates>(9),
                                          ActorSubTypeNone);
    ASSERT_TRUE(second);
    second->setPosition(10.0f, 40.0f);
    level->addPlayer(second, false);
    const auto coin = dropCoin({5.0f, 60.0f}, 7);
    ASSERT_TRUE(coin);
    stepFrames(20);
    EXPECT_EQ(coinsCredited(), 0) << "a coin younger than 25 frames is not picked up";
    // This brings the count to 40 frames, past the age limit of 25 with 15 to spare for the next
    // scan to come round.
    stepFrames(20);
    EXPECT_EQ(coinsCredited(), 7);
    EXPECT_TRUE(level->pickableItems.empty());
    // A late second credit would show in these frames, which also give the flight to the player
    // time to end.
    stepFrames(30);
    EXPECT_EQ(coinsCredited(), 7);
    EXPECT_FALSE(coin->getParent()) << "flown into the player and gone";
}

TEST_F(PickupTest, CoinsAreTakenFrom150AfterTwentyFiveFramesAndPartsAfterForty)
{
    world->SetGravity(b2Vec2(0.0f, 0.0f)); // nothing drifts between the set-up and the scan
    struct Case {
        bool coin;
        float dx;
        float age;
        bool taken;
    };
    // The rows sit on either side of each limit: 149 and 151 around the reach of 150, 24 and 25
    // for a coin's age, 39 and 40 for a part's. The limiting age itself is enough. The last row
    // shows that distance counts the same to the left.
    const Case cases[] = {
        {true, 149.0f, 25.0f, true},  {true, 151.0f, 25.0f, false}, {true, 30.0f, 24.0f, false},
        {false, 149.0f, 40.0f, true}, {false, 151.0f, 40.0f, false}, {false, 30.0f, 39.0f, false},
        {false, -149.0f, 40.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.coin ? "coin" : "part") + " at " + std::to_string(c.dx) + ", age " +
                     std::to_string(c.age));
        const engine::Vec2 at{c.dx, 40.0f};
        if (c.coin)
            level->addPickableCoinWithInfo(PickableItemsInfo::createWithPickableCoin(1), at, b2Vec2(0.0f, 0.0f));
        else
            level->addPickableMachinePartWithInfo(PickableItemsInfo::createWithPickableMachinePart(MachinePartIds(1), 1),
                                                  at, b2Vec2(0.0f, 0.0f));
        const auto item = std::dynamic_pointer_cast<GraphicItem>(level->pickableItems.back());
        ASSERT_TRUE(item);
        // Place and age are set by hand, so a case does not depend on where the add call put the
        // item or on real frames passing.
        item->setPosition(at);
        item->ageFrames = c.age;
        player->setPosition({0.0f, 40.0f});
        // Makes the scan due in the single update below, whatever countdown the case before left
        // behind.
        level->pickupScanCountdown = 0.0f;
        level->update(1.0f / 60.0f);
        // The shared pointer held in item keeps the object alive after the level drops it, so the
        // search compares against a valid pointer.
        const bool listed = std::find(level->pickableItems.begin(), level->pickableItems.end(), item) != level->pickableItems.end();
        EXPECT_EQ(!listed, c.taken);
        if (listed)
            item->setPosition({5000.0f, 5000.0f}); // out of every later case's reach
    }
}

TEST_F(PickupTest, CollectingEverythingReachesCoinsAndPartsAnywhereAndFliesSlower)
{
    const auto coin = dropCoin({900.0f, 300.0f}, 3);
    level->addPickableMachinePartWithInfo(PickableItemsInfo::createWithPickableMachinePart(MachinePartIds(1), 2),
                                          {-900.0f, 300.0f}, b2Vec2(0.0f, 0.0f));
    // After 60 frames both items are older than the limits of 25 and 40, so distance alone keeps
    // them on the list.
    stepFrames(60);
    EXPECT_EQ(level->pickableItems.size(), 2u) << "too far away";
    level->collectAllRemainingItemsToPlayer();
    // The scan may fall on any of the next few frames. Stopping as soon as the list is empty keeps
    // the flight time measured below close to its real start.
    for (int i = 0; i < 6 && !level->pickableItems.empty(); ++i)
        stepFrames(1);
    EXPECT_TRUE(level->pickableItems.empty());
    EXPECT_EQ(coinsCredited(), 3);
    // At 60 frames a second, 10 frames are about 0.17 s, longer than the short flight and shorter
    // than the long one. The 10 after that make 0.33 s, when the long flight is over too.
    stepFrames(10);
    EXPECT_TRUE(coin->getParent()) << "0.25 s on its way, not 0.08 s";
    stepFrames(10);
    EXPECT_FALSE(coin->getParent());
}

TEST_F(PickupTest, EachKindGivesWhatItsRecordSays)
{
    auto weaponRecord = PickableItemsInfo::create();
    weaponRecord->kind = PickableItemsInfo::KindWeapon;
    weaponRecord->itemId = EquipmentIdNetGun;
    weaponRecord->count = 2;
    weaponRecord->frameName = "empty.png";
    // Starting from 5 rounds tells replacing from adding: the record's count of 2 must leave 2,
    // where adding would leave 7.
    player->weapon->weaponStates[EquipmentIdNetGun]->ammo = 5;
    ASSERT_TRUE(level->pickableItems.empty());
    level->addPickableEquipmentWithInfo(weaponRecord, {0.0f, 60.0f}, b2Vec2(0.0f, 0.0f));
    ASSERT_EQ(level->pickableItems.size(), 1u);
    level->pickUpItem(level->pickableItems.back());
    // Owned weapons are the HUD's list; without a HUD the weapon is given with its rounds.
    EXPECT_EQ(player->weapon->weaponStates[EquipmentIdNetGun]->ammo, 2);
    EXPECT_EQ(player->weapon->weaponStates[EquipmentIdNetGun]->maxAmmo, 2);

    auto gadget = PickableItemsInfo::create();
    gadget->kind = PickableItemsInfo::KindGadget;
    gadget->subKind = 3;
    gadget->frameName = "empty.png";
    level->addPickableEquipmentWithInfo(gadget, {0.0f, 60.0f}, b2Vec2(0.0f, 0.0f));
    ASSERT_EQ(level->pickableItems.size(), 1u);
    // Copied out because pickUpItem takes the entry off the list, while the parent still has to be
    // checked afterwards.
    const auto item = level->pickableItems.back();
    level->pickUpItem(item);
    EXPECT_TRUE(level->pickableItems.empty());
    stepFrames(10);
    EXPECT_FALSE(item->getParent()) << "nothing given, still flown in";

    // Built without the level's add methods, so the test itself has to put it both into the scene
    // and on the list before picking it up.
    auto plutonium = PickablePlutonium::createWithWorld(world.get(), PickableItemsInfo::createWithPickablePlutonium(),
                                                        {0.0f, 60.0f}, b2Vec2(0.0f, 0.0f), false);
    ASSERT_TRUE(plutonium);
    front->addBatchNodeItem(plutonium);
    level->pickableItems.push_back(plutonium);
    level->pickUpItem(plutonium);
    stepFrames(10);
    EXPECT_TRUE(plutonium->getParent()) << "the HUD takes plutonium, it does not fly to the player";
}

TEST_F(PickupTest, ATrapTakenBackLeavesBothLists)
{
    level->actorUsedEquipment(player, EquipmentIdGroundTrap);
    // This reference keeps the trap alive once the level has let go of it, so trapBody can still
    // be read. A null there shows that taking the trap back also gives up its physics body.
    const auto trap = level->traps.back();
    level->pickUpItem(trap);
    EXPECT_TRUE(level->traps.empty());
    EXPECT_TRUE(level->pickableItems.empty());
    EXPECT_FALSE(trap->trapBody);
}

TEST_F(PickupTest, AmountsBeyondTheRecordSaturate)
{
    // At 2147483647 any further coin overflows a 32-bit int, so each sum below must be limited
    // before it is stored.
    const int most = std::numeric_limits<int32_t>::max();
    level->dropCoinAtPosition({0.0f, 60.0f}, most);
    const auto coin = std::dynamic_pointer_cast<GraphicItem>(level->pickableItems.back());
    EXPECT_EQ(coin->pickableInfo->coinValue, most) << "the coin bonus cannot push it over";
    dropCoin({0.0f, 60.0f}, most);
    // Each call removes the front entry, so the same line twice collects both coins. Their sum
    // would be 4294967294, and the total has to stay at the maximum.
    level->pickUpItem(level->pickableItems.front());
    level->pickUpItem(level->pickableItems.front());
    EXPECT_EQ(coinsCredited(), most);

    player->addWeaponWithId(EquipmentIdTeslaGun, 50);
    // The rounds stay at the 50 the weapon came with. Adding first and limiting afterwards would
    // already overflow at 50 + 2147483647.
    player->addWeaponAmmoWithId(EquipmentIdTeslaGun, most);
    EXPECT_EQ(player->weapon->weaponStates[EquipmentIdTeslaGun]->ammo, 50);
}

TEST_F(PickupTest, ADropThatKeepsItsHeightStopsFortyPixelsBelowAndNeverRisesFast)
{
    auto coin = PickableCoin::createWithWorld(world.get(), PickableItemsInfo::createWithPickableCoin(1), {0.0f, 500.0f},
                                              b2Vec2(0.0f, 30.0f), true);
    ASSERT_TRUE(coin);
    front->addBatchNodeItem(coin);
    // A zero time step applies the speed limit without moving the coin: the upward 30 is cut to
    // 15.
    coin->update(0.0f);
    EXPECT_FLOAT_EQ(coin->body->GetLinearVelocity().y, 15.0f);
    // Falling at 10 units a second is 320 pixels a second, a little over 5 a frame, so 40 pixels
    // take about 8 of the 120 frames allowed.
    coin->body->SetLinearVelocity(b2Vec2(0.0f, -10.0f));
    float lowest = 1e9f;
    for (int i = 0; i < 120 && !coin->removeRequested; ++i) {
        world->Step(1.0f / 60.0f, 8, 3);
        // The level is not stepped here, so the node is moved to its body by hand, at 32 pixels a
        // unit. This must come before update, which judges the height the coin has reached.
        coin->setPosition(coin->body->GetPosition().x * 32.0f, coin->body->GetPosition().y * 32.0f);
        lowest = std::min(lowest, coin->getPositionY());
        coin->update(1.0f / 60.0f);
    }
    EXPECT_TRUE(coin->removeRequested) << "its body goes, it hangs where it is";
    EXPECT_LT(coin->getPositionY(), 460.0f);
    // The stop is noticed up to one frame's fall late, so the lowest point lies a little under 460
    // but far above 400.
    EXPECT_GT(lowest, 400.0f);

    auto free = PickableCoin::createWithWorld(world.get(), PickableItemsInfo::createWithPickableCoin(1), {0.0f, 500.0f},
                                              b2Vec2(0.0f, 30.0f), false);
    free->update(0.0f);
    EXPECT_FLOAT_EQ(free->body->GetLinearVelocity().y, 30.0f) << "without the flag no limit applies";
}

TEST_F(PickupTest, PartPicturesAndStuckDarts)
{
    for (int part : {0, 1, 2, 3, 14})
        EXPECT_FLOAT_EQ(PickableMachinePart::pictureScaleForPart(part), 0.4f) << part;
    for (int part : {4, 9, 13, 15, 16})
        EXPECT_FLOAT_EQ(PickableMachinePart::pictureScaleForPart(part), 0.9f) << part;
    EXPECT_EQ(PickableMachinePart::pictureForPart(17), nullptr);
    // Part 40 has no picture, yet creation succeeds and leaves partPicture null, so code that uses
    // the picture must allow for that.
    auto odd = PickableMachinePart::createWithWorld(
        world.get(), PickableItemsInfo::createWithPickableMachinePart(MachinePartIds(40), 1), {0.0f, 60.0f},
        b2Vec2(0.0f, 0.0f), false);
    ASSERT_TRUE(odd) << "an unknown part shows no picture and works otherwise";
    EXPECT_FALSE(odd->partPicture);

    level->addPickableTranquilizerArrowWithInfo(PickableItemsInfo::createWithPickableTranquilizerArrow(),
                                                {100.0f, 10.0f}, b2Vec2(5.0f, 0.0f), 0.3f, true);
    // The dart is not on the pick-up list, so it has to be found among the batch node's children.
    // The scene owns it, and the raw pointer is good only while it stays there.
    PickableTranquilizerArrow* dart = nullptr;
    for (engine::Node* child : front->frontBatchNode->getChildren())
        if (auto* found = dynamic_cast<PickableTranquilizerArrow*>(child))
            dart = found;
    ASSERT_TRUE(dart && dart->body);
    // Box2D leaves a disabled body out of simulation and collision, so the stuck dart neither
    // falls nor is hit, while its joint ties it to the ground body.
    EXPECT_FALSE(dart->body->IsEnabled());
    ASSERT_TRUE(dart->body->GetJointList());
    EXPECT_EQ(dart->body->GetJointList()->other, level->groundBody);
    EXPECT_TRUE(level->pickableItems.empty()) << "spent shots are never offered for pick-up";
}

} // namespace
