/*
 * Checks three small data types that need no player progress: an inventory entry, an escape place
 * and the levels at which difficulty features begin. The first two are created and read back to
 * pin their defaults and stored values, while the third is a set of fixed numbers.
 */
#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/GameplayDifficultyInfo.h"
#include "module/data/tables/PlayerInventoryItem.h"
#include "module/data/tables/ZombieEscapePlaceInfo.h"
#include "module/util/QVAllocator.h"

#include <gtest/gtest.h>

namespace {

DATA_TEST(PlayerInventoryItem, UnsetRecordHoldsNoItemAndCountsAreKeptAsGiven)
{
    // Allocated without the factory, so these are the defaults of the record itself.
    const auto unset = qv_managed_allocator<PlayerInventoryItem>::alloc();
    EXPECT_EQ(unset->itemId, EquipmentIdNone);
    EXPECT_EQ(unset->count, 0);
    // Zero, a negative count and a large one all come back unchanged: the factory does not clamp,
    // so limits are up to its callers.
    for (int count : {0, -4, 10000}) {
        const auto item = PlayerInventoryItem::createWithId(EquipmentIdNetAmmo, count);
        EXPECT_EQ(item->itemId, EquipmentIdNetAmmo);
        EXPECT_EQ(item->count, count);
    }
}

DATA_TEST(ZombieEscapePlaceInfo, StoresKindAndPointWithoutExactAim)
{
    const auto place = ZombieEscapePlaceInfo::createWithType(ZombieEscapePlaceInfo::kRoofEscapePoint, {120.0f, 320.0f});
    EXPECT_EQ(place->placeType, 3);
    EXPECT_EQ(place->placePosition, engine::Vec2(120.0f, 320.0f));
    // The factory takes no argument for this flag, so a new place starts with it off.
    EXPECT_FALSE(place->exactPosition);
}

DATA_TEST(GameplayDifficultyInfo, BehavioursArriveInOrder)
{
    // Level 4 allows hazards below their normal number; level 5 reaches both that and the walking speed.
    EXPECT_LT(GameplayDifficultyInfo::levelWhenHazardsUnlock(), GameplayDifficultyInfo::levelWhenHazardsRaiseToNormalLevel());
    // The comparison above states the order that must survive a rebalance; these lines pin the
    // present numbers.
    EXPECT_EQ(GameplayDifficultyInfo::levelWhenHazardsUnlock(), 4);
    EXPECT_EQ(GameplayDifficultyInfo::levelWhenHazardsRaiseToNormalLevel(), 5);
    EXPECT_EQ(GameplayDifficultyInfo::levelWhenZombiesWalkNormalSpeed(), 5);
    EXPECT_EQ(GameplayDifficultyInfo::levelWhenZombiesThrowWeapons(), 7);
    EXPECT_EQ(GameplayDifficultyInfo::levelWhenZombiesStealBaits(), 8);
    EXPECT_EQ(GameplayDifficultyInfo::levelWhenZombiesThrowWeaponsFaster(), 9);
    EXPECT_EQ(GameplayDifficultyInfo::levelWhenZombiesEvadesToOtherDirection(), 9);
    EXPECT_EQ(GameplayDifficultyInfo::levelWhenZombieArmorLevel1Unlocks(), 10);
    EXPECT_EQ(GameplayDifficultyInfo::levelWhenZombieArmorsRaiseToNormalLevel(), 12);
    EXPECT_EQ(GameplayDifficultyInfo::levelWhenZombieArmorLevel2Unlocks(), 13);
}

} // namespace
