// Strengthening stored zombies by feeding, their base stats, the list orders and the food proposal.

#include "tests/support/PlayerDataFixture.h"

namespace {

// Puts zombies of known kind, quality and level into the record, then feeds, sorts, stacks or
// removes them and checks the result. `store` returns the same object that the record holds, so a
// test sees level and experience change through its own pointer and can compare list entries by
// identity. Feeding also reaches beyond the zombies: a target that works in a plant changes that
// plant's yield.
class StrengthenTest : public RulesTest {
protected:
    // Sets level, experience and attribute after creation so that the numbers are exact; the
    // attribute matters because base stats depend on it. The stored list is copied, extended at
    // its end and handed back whole.
    StoredZombiePtr store(int32_t kind, int32_t quality, int32_t level, int32_t experience = 0)
    {
        auto zombie = data->makeRewardZombie(kind, quality, level);
        zombie->level = level;
        zombie->experience = experience;
        zombie->attribute = 0;
        data->replaceStoredZombiesWithArray([&] {
            auto list = data->getStoredZombies();
            list.push_back(zombie);
            return list;
        }());
        return zombie;
    }
};

TEST_F(StrengthenTest, FeedingRaisesLevelsAndRemovesTheFood)
{
    const auto target = store(3, 2, 1);
    const auto food = store(3, 2, 3, 100);
    EXPECT_EQ(data->ExGet(target, {food}), 253);
    // The result is the number of levels gained, not the level reached: 254 pays 40 and 120, so
    // level 1 rises by 2 to level 3.
    EXPECT_EQ(data->LevelGet(target, 254), 2);
    data->StoredZombiesReinforcement(target, {food}, 1);
    // 254 experience: 40 for level 1, 120 for level 2, 94 left at level 3.
    EXPECT_EQ(target->level, 3);
    EXPECT_EQ(target->experience, 94);
    EXPECT_EQ(data->getStoredZombies().size(), 1u);

    // Food worth 200 takes a level-1 zombie to level 3 with 40 left; the multiplier doubles it.
    const auto other = store(5, 2, 1);
    const auto food1 = store(1, 2, 4, 0);
    const auto food2 = store(1, 2, 1, 0);
    EXPECT_EQ(data->ExGet(other, {food1, food2}), 348);
    data->StoredZombiesReinforcement(other, {food1, food2}, 2);
    EXPECT_EQ(other->level, 4);
    // Twice 348 is 696. Levels 1, 2 and 3 take 40, 120 and 360, which leaves 176 at level 4.
    EXPECT_EQ(other->experience, 696 - 40 - 120 - 360);

    // Level 10 is the top. The food carries the target over it, and the surplus is dropped instead
    // of being kept as experience.
    const auto nearTop = store(4, 3, 9, 35000);
    const auto big = store(4, 3, 10, 60000);
    data->StoredZombiesReinforcement(nearTop, {big}, 1);
    EXPECT_EQ(nearTop->level, 10);
    EXPECT_EQ(nearTop->experience, 0);
    EXPECT_EQ(data->ExGet(nearTop, {}), 0);
    EXPECT_EQ(data->GetMaxExpWithLevel(10), 40000);
    // Past the top level there is no table entry, and the answer is 0.
    EXPECT_EQ(data->GetMaxExpWithLevel(11), 0);
    EXPECT_EQ(data->getMaxLevelZombie(), 10);
}

TEST_F(StrengthenTest, StrengtheningAWorkerRecomputesItsPlant)
{
    const auto worker = store(1, 2, 1);
    data->setProductionpPrepare(0, {worker}, 0);
    // Copied as a number before feeding, because the plant object itself is changed by the
    // recomputation.
    const int32_t before = data->getHomeData()->plants[0]->cycleYield;
    const auto food = store(1, 2, 5, 0);
    // Storing the zombies and assigning the worker come first, so the batch is emptied here to
    // leave only the sections saved by feeding.
    clearSaved();
    data->StoredZombiesReinforcement(worker, {food}, 1);
    EXPECT_GT(data->getHomeData()->plants[0]->cycleYield, before);
    EXPECT_EQ(saved().count(GameData::kHomeLandKey), 1u);
    EXPECT_EQ(saved().count(GameData::kZombieDataKey), 0u);
}

TEST_F(StrengthenTest, BaseStatsByQualityLevelAndAttribute)
{
    StoredZombiesDataObject zombie;
    zombie.quality = 5;
    zombie.attribute = 4;
    zombie.level = 6;
    std::vector<int32_t> stats;
    for (int stat = 0; stat < 5; ++stat)
        stats.push_back(GameData::baseStatOfZombie(zombie, stat));
    // Attribute 4 favours the stat at index 3, which gets 12 where the others get 6.
    EXPECT_EQ(stats, (std::vector<int32_t>{6, 6, 6, 12, 6}));

    // Attribute 1 rotates attribute 0's row right by one.
    zombie.quality = 2;
    zombie.level = 3;
    zombie.attribute = 1;
    stats.clear();
    for (int stat = 0; stat < 5; ++stat)
        stats.push_back(GameData::baseStatOfZombie(zombie, stat));
    // Attribute 0's row here would be 2, 2, 1, 1, 1; moved right by one, its last 1 comes to the
    // front.
    EXPECT_EQ(stats, (std::vector<int32_t>{1, 2, 2, 1, 1}));
    zombie.quality = 4;
    EXPECT_EQ(GameData::baseStatOfZombie(zombie, 2), 3);
    // Values from damaged data read inside the table.
    zombie.quality = 3;
    zombie.level = 44;
    zombie.attribute = -7;
    // Neither level 44 nor attribute -7 may be used as an index as it stands; the lookup still has
    // to return a table value, here 8.
    EXPECT_EQ(GameData::baseStatOfZombie(zombie, 0), 8);
}

TEST_F(StrengthenTest, ListOrdersAndStacks)
{
    store(2, 1, 1);
    const auto strong = store(7, 3, 5);
    const auto weak = store(4, 2, 5);
    store(9, 2, 2);
    const auto byLevel = data->sortStoredZombiesByLevel();
    // Four zombies are stored, but this order leaves out the quality-1, level-1 one; the reverse
    // order below keeps all four.
    ASSERT_EQ(byLevel.size(), 3u);
    // Both are level 5, and the one of quality 3 comes before the one of quality 2.
    EXPECT_EQ(byLevel[0], strong);
    EXPECT_EQ(byLevel[1], weak);
    EXPECT_EQ(data->sortStoredZombiesByLevelReverse().size(), 4u);
    EXPECT_EQ(data->sortStoredZombiesByQualityReverse().front()->quality, 1);
    const auto filtered = data->GetStoredZombiesByLevelWithIds({4, 9}, false);
    ASSERT_EQ(filtered.size(), 2u);
    EXPECT_EQ(filtered[0], weak);
    EXPECT_EQ(data->sortStoredZombiesByStrength().front(), strong);

    for (int i = 0; i < 45; ++i)
        store(6, 1, 1);
    store(11, 1, 1);
    const auto stacks = data->getQualityOneLevelOneZombieCount(6);
    // The 45 zombies of kind 6 split into packs of 20, 20 and 5, and the asked kind comes first.
    // Kinds 2 and 11 follow with one pack each, since kinds are not mixed: 3 + 2 = 5.
    ASSERT_EQ(stacks.size(), 5u);
    EXPECT_EQ(stacks[0].size(), 20u);
    EXPECT_EQ(stacks[1].size(), 20u);
    EXPECT_EQ(stacks[2].size(), 5u);
    EXPECT_EQ(stacks[3].front()->zombieId, 2);
    EXPECT_EQ(stacks[4].front()->zombieId, 11);

    const auto foods = data->GetStroedZombiesForFeedZombies(6);
    ASSERT_LE(foods.size(), 10u);
    EXPECT_EQ(foods[0]->zombieId, 6);
    EXPECT_TRUE(foods[0]->listSelected) << "a proposed pack is chosen by its first zombie's list mark";
    EXPECT_FALSE(foods[0]->selected);
    EXPECT_EQ(data->GetCurrentUpgradeZombieId(), 0) << "proposing food marks no strengthening target";
    EXPECT_TRUE(data->getIsVioletZombie());
    EXPECT_FALSE(data->getIsGoldenZombie());
    EXPECT_EQ(data->removeStoredZombiesByID(weak->serial), 1);
    // The serial is gone from the record by now, so nothing is removed and the count is 0. Reading
    // it is still valid because the test holds its own pointer to the zombie.
    EXPECT_EQ(data->removeStoredZombiesByID(weak->serial), 0);
}

} // namespace
