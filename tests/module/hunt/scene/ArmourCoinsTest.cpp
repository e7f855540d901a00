// Coins for armour damage in a stepped hunt: the hit leaves them with the zombie, the scene's next pass after
// the step drops them where the zombie is, once.
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/gear/PickableItems.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/level/Level.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The test calls the zombie's armour hit directly instead of flying a bullet into it, then steps
// the hunt frame by frame and watches the level's pickable items. Between the hit and the drop the
// owed coins wait in the zombie's pendingArmorCoins. The checks depend on that order: none right
// after the hit, one after the next frame, and no more later.
class ArmourCoinsTest : public ZombieWorldTest, public ::testing::WithParamInterface<int> {
protected:
    std::vector<std::shared_ptr<PickableCoin>> coins() const
    {
        std::vector<std::shared_ptr<PickableCoin>> found;
        for (const auto& item : scene->level->pickableItems)
            if (auto coin = std::dynamic_pointer_cast<PickableCoin>(item))
                found.push_back(coin);
        return found;
    }
};

TEST_P(ArmourCoinsTest, ArmourPointsTakenDropFiveCoinsEachOnceAtTheZombie)
{
    ASSERT_NE(start(GetParam()), nullptr);
    // A player close by could pick the coin up and spoil the counts below.
    sendPlayerAway();
    DebugVariables::sharedVariables()->zombieNoReaction = true;
    DebugVariables::sharedVariables()->zombiesStayInPlace = true;
    const auto zombie = zombieAt(0.0f, kOrdinaryZombieTemplate, 0, 2); // metal armour, eight points
    ASSERT_TRUE(zombie->hasArmor);
    frames(30);
    ASSERT_TRUE(coins().empty());

    const int points = zombie->armorPoints;
    // The bullet is made far from the zombie at x = 0, so a coin dropped at the bullet would fail
    // the position checks.
    auto bullet = Bullet::createWithWorld(scene->world, EquipmentIdHarpoon1, 0.0f, {-1500.0f, 400.0f}, 0.0f,
                                          scene->player, false, 0.0f);
    bullet->damage = 2;
    zombie->wasHitOnArmorWithBullet(bullet);
    ASSERT_EQ(zombie->armorPoints, points - 2);
    EXPECT_TRUE(coins().empty()) << "nothing drops inside the hit";

    frames(1);
    const auto dropped = coins();
    ASSERT_EQ(dropped.size(), 1u) << "one drop on the pass after the hit";
    // Two points taken at five coins each make 10, carried by a single pickup and not by ten.
    EXPECT_EQ(dropped.front()->pickableInfo->coinValue, 10);
    EXPECT_NEAR(dropped.front()->getPositionX(), zombie->getPositionX(), 2.0f);
    EXPECT_NEAR(dropped.front()->getPositionY(), zombie->getPositionY(), 2.0f);
    // Were anything still owed here, a later pass could drop it again.
    EXPECT_EQ(zombie->pendingArmorCoins, 0);

    frames(1);
    EXPECT_EQ(coins().size(), 1u) << "and none on the pass after";
    seconds(1.0f);
    EXPECT_EQ(coins().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ArmourCoinsTest, ::testing::Values(60, 30));

} // namespace
