// Summons: the ordinary summon's chances over many draws, the guaranteed place of a ten-times summon,
// forced summons from the server and the weekly mysterious ladder.

#include "tests/support/PlayerDataFixture.h"

#include <array>

#include "module/data/ConjureData.h"
#include "module/data/tables/ZombieInfoForProducts.h"

namespace {

// Drives the summon rules of the shared player data through the fixture: a test sets a player
// level or plants values in the misc record, calls a summon, then checks the returned zombies, the
// record and the set of saved keys. Single summons store a zombie without saving, while batches
// and ladder summons save. Ladder tests steer chance by overwriting mysteriousChances before a
// call: -10 cannot hit, a value above 1 must. The fixture's now stands in for the clock in the
// weekly restart.
class SummonTest : public RulesTest {};

TEST_F(SummonTest, OrdinarySummonChancesOverManyDraws)
{
    setLevel(40);
    constexpr int kDraws = 8000;
    // Indexed directly by quality 0 to 5 and level 0 to 10, the upper limits that the forced
    // summon also clamps to.
    std::array<int, 6> qualities{};
    std::array<int, 11> levels{};
    for (int i = 0; i < kDraws; ++i) {
        const StoredZombiePtr zombie = data->zombieConjureOnce(false);
        ASSERT_TRUE(zombie);
        ++qualities[static_cast<std::size_t>(zombie->quality)];
        // Quality 1 has the fixed level 1, so it is kept out of levels; counting it would swamp
        // the level shares checked below.
        if (zombie->quality == 1)
            ASSERT_EQ(zombie->level, 1);
        else
            ++levels[static_cast<std::size_t>(zombie->level)];
        ASSERT_LE(ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(static_cast<ZombieIds>(zombie->zombieId)), 40);
    }
    // Each tolerance is about three standard deviations or more at 8000 draws: for 0.01 the
    // deviation is near 0.0011, against 0.004 allowed. Fewer draws would need wider bands.
    EXPECT_NEAR(qualities[4] / double(kDraws), 0.01, 0.004);
    EXPECT_NEAR(qualities[3] / double(kDraws), 0.05, 0.008);
    EXPECT_NEAR(qualities[2] / double(kDraws), 0.24, 0.015);
    EXPECT_NEAR(qualities[1] / double(kDraws), 0.70, 0.015);
    // Level shares are taken of the zombies above quality 1. With 5600 of quality 1, 2400 remain,
    // so about 720 of level 1 and 120 of level 5 are expected.
    const int higher = kDraws - qualities[1];
    EXPECT_NEAR(levels[1] / double(higher), 0.30, 0.04);
    EXPECT_NEAR(levels[5] / double(higher), 0.05, 0.02);
    // Stored, but saving is the batch's.
    EXPECT_EQ(data->getStoredZombies().size(), static_cast<std::size_t>(kDraws));
    EXPECT_TRUE(saved().empty());
}

TEST_F(SummonTest, TenTimesSummonGuaranteesOnePlace)
{
    setLevel(20);
    int batchesWithoutGold = 0;
    for (int batch = 0; batch < 120; ++batch) {
        const auto ten = data->zombieConjureWithTimes(10, false);
        ASSERT_EQ(ten.size(), 10u);
        EXPECT_GE(std::count_if(ten.begin(), ten.end(), [](const auto& z) { return z->quality == 4; }), 1);
        // Nine summons carry no guarantee: the chance of no quality 4 is 0.99 to the ninth, about
        // 0.91, or some 110 of 120 batches. A guarantee reaching down to nine would leave none,
        // far below the bound of 80.
        const auto nine = data->zombieConjureWithTimes(9, false);
        batchesWithoutGold += std::none_of(nine.begin(), nine.end(), [](const auto& z) { return z->quality == 4; }) ? 1 : 0;
        // With true as the second argument even a batch of three has a quality-4 zombie, and it
        // stands first with one skill.
        const auto first = data->zombieConjureWithTimes(3, true);
        EXPECT_EQ(first.front()->quality, 4);
        ASSERT_EQ(first.front()->skills.size(), 1u);
    }
    EXPECT_GT(batchesWithoutGold, 80);
    EXPECT_EQ(saved(), (std::set<std::string>{GameData::kGeneralInfoKey, GameData::kZombieDataKey}));
    // 360 matches the 120 batches of three made with true, not the 2640 zombies summoned in all.
    EXPECT_EQ(data->getGeneralInfo()->storedTotal, 360);

    // The batches above have left saved keys behind; without clearing them the check that a count
    // of 0 or -1 saves nothing could not hold.
    clearSaved();
    EXPECT_TRUE(data->zombieConjureWithTimes(0, true).empty());
    EXPECT_TRUE(data->zombieForceConjureWithTimes(-1, 3, 3, 2, 0).empty());
    EXPECT_TRUE(saved().empty());
}

TEST_F(SummonTest, ForcedSummonKeepsItsValuesInsideTheRecord)
{
    setLevel(50);
    // The arguments are count, level, quality and zombie id; the single summon below takes the
    // same order without the count.
    const auto granted = data->zombieForceConjureWithTimes(3, 4, 3, 7, 0);
    ASSERT_EQ(granted.size(), 3u);
    for (const auto& zombie : granted) {
        EXPECT_EQ(zombie->zombieId, 7);
        EXPECT_EQ(zombie->quality, 3);
        EXPECT_EQ(zombie->level, 4);
    }
    // A quality-1 zombie is level 1; values a server sends outside the ranges are brought inside.
    EXPECT_EQ(data->zombieConjureOnce(7, 1, 2, 0)->level, 1);
    const auto odd = data->zombieConjureOnce(40, 9, 2, 0);
    EXPECT_EQ(odd->quality, 5);
    EXPECT_EQ(odd->level, 10);
    // An id of -1 names no zombie, so the last argument picks a band instead: 2 stands for unlock
    // levels 18 to 31.
    const auto banded = data->zombieConjureOnce(2, 2, -1, 2);
    const int32_t unlock = ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(static_cast<ZombieIds>(banded->zombieId));
    EXPECT_GE(unlock, 18);
    EXPECT_LE(unlock, 31);
}

TEST_F(SummonTest, MysteriousLadderPaysAndClimbs)
{
    setLevel(20);
    auto& misc = *data->getMiscData();
    misc.mysteriousSummons = 23;
    // Only the third slot can hit, which makes the coin result certain while the other slots show
    // how a miss climbs.
    misc.mysteriousChances = {-10, -10, 1.5, -10, -10};
    const int32_t cash = data->currentCashAmount();
    const auto results = data->zombieMysteriousConjure();
    // The first result is the ordinary zombie; a second one appears when the ladder pays.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->type, ConjureData::Zombie);
    EXPECT_EQ(results[0]->zombie->quality, 1);
    EXPECT_EQ(results[1]->type, ConjureData::Coins);
    EXPECT_EQ(results[1]->amount, 8000);
    EXPECT_EQ(data->currentCashAmount(), cash + 8000);
    // 23 is the last step, so the summon pays and the step stays. The slot that hit restarts at
    // this step's 0.20, and a slot that missed gains the same 0.20.
    EXPECT_EQ(misc.mysteriousSummons, 23);
    EXPECT_DOUBLE_EQ(misc.mysteriousChances[2], 0.20);
    EXPECT_DOUBLE_EQ(misc.mysteriousChances[0], -10 + 0.20);
    EXPECT_EQ(saved().count(GameData::kMiscDataKey), 1u);
    EXPECT_EQ(saved().count(GameData::kZombieDataKey), 1u);
    EXPECT_EQ(saved().count(GameData::kGeneralInfoKey), 1u);
}

TEST_F(SummonTest, SixEmptySummonsEndWithAHighLevelZombie)
{
    setLevel(20);
    auto& misc = *data->getMiscData();
    // No slot can hit, so the second result of the sixth summon comes from the count of empty
    // summons alone.
    misc.mysteriousChances = {-10, -10, -10, -10, -10};
    for (int summon = 1; summon <= 5; ++summon) {
        ASSERT_EQ(data->zombieMysteriousConjure().size(), 1u) << summon;
        EXPECT_EQ(misc.mysteriousSummonsB, summon);
    }
    const auto sixth = data->zombieMysteriousConjure();
    ASSERT_EQ(sixth.size(), 2u);
    EXPECT_EQ(sixth[1]->type, ConjureData::Zombie);
    // The drawn level 3 to 5 survives a save: the zombie carries quality 2.
    EXPECT_GE(sixth[1]->zombie->level, 3);
    EXPECT_EQ(sixth[1]->zombie->quality, 2);
    EXPECT_EQ(misc.mysteriousSummonsB, 0);
    EXPECT_EQ(misc.mysteriousSummons, 6);
    // The slot was set to the step's value as after a hit; had it merely climbed, it would still
    // be near -10.
    EXPECT_DOUBLE_EQ(misc.mysteriousChances[4], 0.03);
}

TEST_F(SummonTest, ResourceResultFollowsThePlantLevel)
{
    setLevel(20);
    auto& misc = *data->getMiscData();
    misc.mysteriousSummons = 4;
    misc.mysteriousChances = {-10, -10, -10, 2, -10};
    // The kind of resource is drawn, so all plants get the same level and the amount is 60
    // whichever one comes up. For the same reason the four stores are summed below.
    for (const auto& plant : data->getHomeData()->plants)
        plant->plantLevel = 3;
    const auto results = data->zombieMysteriousConjure();
    ASSERT_EQ(results.size(), 2u);
    const auto& resource = *results[1];
    ASSERT_LE(resource.type, ConjureData::Water);
    // F = 30: 30 x 30 x 8 / 120.
    EXPECT_EQ(resource.amount, 60);
    const auto& home = *data->getHomeData();
    EXPECT_EQ(home.power + home.smelting + home.laboratory + home.water, 60);
    EXPECT_EQ(saved().count(GameData::kHomeLandKey), 1u);
}

TEST_F(SummonTest, LadderStepFromDamagedDataStaysInTheTable)
{
    setLevel(20);
    auto& misc = *data->getMiscData();
    for (const int32_t step : {-40, 24, 1000000}) {
        misc.mysteriousSummons = step;
        // Set again on each pass, because the hit of the pass before has reset the third slot.
        misc.mysteriousChances = {-10, -10, 5, -10, -10};
        const auto results = data->zombieMysteriousConjure();
        ASSERT_EQ(results.size(), 2u);
        // A negative step counts as 0: it pays 100 and climbs to 1. Steps past the table count as
        // 23, paying 8000 and staying there.
        EXPECT_EQ(results[1]->amount, step < 0 ? 100 : 8000);
        EXPECT_EQ(misc.mysteriousSummons, step < 0 ? 1 : 23);
    }
}

// A new Monday does not restart the ladder by itself; the age of the stamp decides. A restart then
// writes the Monday of the current week rather than the moment of the check, so the next seven
// days count from that Monday.
TEST_F(SummonTest, WeeklyRestartOnlyAfterMoreThanSevenDays)
{
    auto& misc = *data->getMiscData();
    misc.mysteriousSummons = 12;
    misc.mysteriousChances = {0.5, 0.5, 0.5, 0.5, 0.5};
    // Sunday 2024-03-10 20:00 UTC; the next Monday 08:00 is only half a day later.
    misc.mysteriousWeekStamp = "2024-3-10-20-0-0";
    now = 1710144000.0 + 8 * 3600; // Monday 2024-03-11 08:00 UTC
    data->checkAndUpdateMysteriousConjureTime();
    EXPECT_EQ(misc.mysteriousSummons, 12);
    // A check without a restart writes nothing.
    EXPECT_TRUE(saved().empty());

    now = 1710086400.0 + 604801; // one second more than a week after Sunday 00:00
    misc.mysteriousWeekStamp = "2024-3-10-0-0-0";
    data->checkAndUpdateMysteriousConjureTime();
    EXPECT_EQ(misc.mysteriousSummons, 0);
    EXPECT_DOUBLE_EQ(misc.mysteriousChances[1], 0.01);
    // Monday 00:00 of the current week; a Sunday belongs to the week that began six days before.
    EXPECT_EQ(misc.mysteriousWeekStamp, "2024-3-11-0-0-0");
    EXPECT_EQ(saved().count(GameData::kMiscDataKey), 1u);

    now = 1710086400.0 + 7 * 86400 * 2; // Sunday 2024-03-24 00:00
    misc.mysteriousWeekStamp = "2024-3-11-0-0-0";
    data->checkAndUpdateMysteriousConjureTime();
    EXPECT_EQ(misc.mysteriousWeekStamp, "2024-3-18-0-0-0");
}

} // namespace
