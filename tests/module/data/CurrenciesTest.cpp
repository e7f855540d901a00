// Coins, stocks and capacity rules, each saving its own section.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameState.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/net/GameDataNew.h"

namespace {

// Checks how the player data changes coins, parts, allowances and drops, and which sections it
// saves while doing so. Most tests follow one pattern: set a value, call one operation, then
// compare the record and the saved sections with what is expected. Asking for the saved sections
// also starts a new interval, so a bare call to it discards the saves made by the preparation.
// Operations that change nothing are expected to save nothing. Requests to the server are read
// back from a recorded list.
class Currencies : public NewPlayerTest {
protected:
    /// The sections saved since the last call.
    std::set<std::string> savedSections()
    {
        // The keys have to be taken before the mark, which starts the next interval; marking first
        // would lose them.
        std::set<std::string> keys = support::SavedSections::keys();
        support::SavedSections::mark();
        return keys;
    }
};

// The sets are compared whole, so saving an extra section fails a test just as a missing one does.
const std::set<std::string> kGeneral{GameData::kGeneralInfoKey};
const std::set<std::string> kHome{GameData::kHomeLandKey};
const std::set<std::string> kNothing{};

} // namespace

TEST_F(Currencies, CoinsNeverGoBelowZeroAndCountWhenAsked)
{
    // A reference to the live record, so the checks below see each change without fetching it
    // again.
    const auto& general = *data->getGeneralInfo();
    data->updateCurrentCashAmount(300);
    EXPECT_EQ(savedSections(), kGeneral);
    // The balance stops at zero, but the sums count the amount asked for: 500, although there were
    // only 300 coins.
    data->removeCashWithAmount(500, true);
    EXPECT_EQ(general.cash, 0);
    EXPECT_EQ(general.cashSpentTotal, 500);
    EXPECT_EQ(general.cashSpentSinceLevelUp, 500);
    EXPECT_EQ(savedSections(), kGeneral);
    // Nothing to take: the sums count, but the unchanged balance is not saved.
    data->removeCashWithAmount(10, true);
    EXPECT_EQ(general.cashSpentTotal, 510);
    EXPECT_EQ(savedSections(), kNothing);

    data->addCashWithAmount(0, true);
    data->addCashWithAmount(-4, true);
    data->removeCashWithAmount(0, true);
    EXPECT_EQ(savedSections(), kNothing);
    // With false the coins arrive without counting as earned. The balance becomes 70 and then 100,
    // while the earned sum holds just the 30 added with true.
    data->addCashWithAmount(70, false);
    EXPECT_EQ(general.cashEarnedTotal, 0);
    data->addCashWithAmount(30, true);
    EXPECT_EQ(general.cash, 100);
    EXPECT_EQ(data->earnedCashSinceLastLevelup(), 30);
    data->updateCurrentCashAmount(100);
    // Discards what the preparation may have saved, so the checks below start from an empty set.
    savedSections();

    // A negative purchase lowers the bought sums but leaves the balance alone and saves nothing.
    // The next purchase of 50 then gives 100 + 50 = 150 coins and a bought sum of -20 + 50 = 30.
    data->cashBoughtWithAmount(-20);
    EXPECT_EQ(general.cashBoughtTotal, -20);
    EXPECT_EQ(savedSections(), kNothing);
    data->cashBoughtWithAmount(50);
    EXPECT_EQ(general.cash, 150);
    EXPECT_EQ(general.cashBoughtSinceLevelUp, 30);
    EXPECT_EQ(savedSections(), kGeneral);
}

TEST_F(Currencies, PremiumCountersAndTheZombieLadder)
{
    struct Case {
        int32_t earned;
        bool next;
        int32_t zombies;
    };
    // The flag asks for the step after the current one: at 10 earned the need is 5 zombies and the
    // next step needs 6. The ladder ends at 10, which 500 earned still gives.
    for (const Case& c : std::vector<Case>{{0, false, 3}, {3, true, 4}, {10, false, 5}, {10, true, 6}, {24, false, 8},
                                           {30, false, 9}, {30, true, 10}, {500, false, 10}}) {
        data->getGeneralInfo()->premiumFromZombies = c.earned;
        EXPECT_EQ(data->neededZombieCountForPremiumCurrency(c.next), c.zombies) << c.earned << " " << c.next;
    }
    data->getGeneralInfo()->premiumFromZombies = 0;
    data->addEarnedPremiumCurrencyFromZombies(0);
    EXPECT_EQ(savedSections(), kNothing);
    data->addEarnedPremiumCurrencyFromZombies(2);
    data->addEarnedPremiumCurrencyFromLevelups(3);
    EXPECT_EQ(data->getGeneralInfo()->premiumFromZombies, 2);
    EXPECT_EQ(data->getGeneralInfo()->premiumFromLevelUps, 3);
    EXPECT_EQ(savedSections(), kGeneral);
    // The count does not fall below zero.
    data->updateCurrentZombieCountForPremiumCurrency(-3);
    EXPECT_EQ(data->currentZombieCountForPremiumCurrency(), 0);
    // The local premium operations are inert: the balance lives on the server.
    data->addPremiumCurrencyWithAmount(10);
    EXPECT_EQ(data->currentPremiumCurrencyAmount(), 0);
}

TEST_F(Currencies, PartsGoToTheirStocks)
{
    const auto& home = *data->getHomeData();
    const auto& general = *data->getGeneralInfo();
    // Gives the smelting stock 5 to lose, so that taking 7 in the table below changes it and stops
    // it at zero.
    data->addMachinekSmelting(5);
    savedSections();

    struct Case {
        int32_t part;
        int32_t amount;
        std::set<std::string> saved;
    };
    // Negative amounts are treated differently by part. Part 0 ignores -7 and keeps its 4, part 1
    // is reduced and saved, and part 13 goes down to -2. An amount of 0 for part 4 and the unknown
    // part 99 leave nothing to save.
    const std::vector<Case> cases{
        {0, 4, kHome}, {0, -7, kNothing}, {1, -7, kHome}, {2, 6, kHome}, {3, 8, kHome}, {4, 2, kGeneral},
        {4, 0, kNothing}, {9, 3, kGeneral}, {13, -2, kGeneral}, {15, 5, kGeneral}, {99, 5, kNothing},
    };
    for (const Case& c : cases) {
        data->addMachinePartWithId(c.part, c.amount, 1);
        EXPECT_EQ(savedSections(), c.saved) << c.part << " " << c.amount;
    }
    EXPECT_EQ(home.power, 4);
    EXPECT_EQ(home.smelting, 0);
    EXPECT_EQ(home.laboratory, 6);
    EXPECT_EQ(home.water, 8);
    EXPECT_EQ(general.fireCrackers, 2);
    EXPECT_EQ(data->currentHappyNewYearPartAmount(9), 3);
    EXPECT_EQ(data->currentHappyNewYearPartAmount(13), -2);
    EXPECT_EQ(data->currentHappyNewYearPartAmount(14), 0);
    EXPECT_EQ(general.travelBadges, 5);
    // Badges have no floor: 5 - 7 leaves -2.
    data->expendtravelBadgeAmount(7);
    EXPECT_EQ(data->currenttravelBadgeAmount(), -2);

    // Batteries go to the long-range record, which is uploaded; server parts are asked for.
    const std::size_t sent = server->count();
    // Each of these three calls sends one request, so the checks find them in call order at sent,
    // sent + 1 and sent + 2.
    data->addMachinePartWithId(14, 3, 1);
    data->addMachinePartWithId(6, 2, 1);
    data->addMachinePartWithId(16, 40, 1);
    EXPECT_EQ(data->longData()->battery, 3);
    ASSERT_EQ(server->count(), sent + 3);
    EXPECT_EQ(server->path(sent), "longe/data/upload");
    EXPECT_EQ(server->body(sent)["data"]["battery"].int_value(), 3);
    EXPECT_EQ(server->path(sent + 1), "piece/get");
    EXPECT_EQ(server->body(sent + 1)["piece_nums"].int_value(), 2);
    EXPECT_EQ(server->path(sent + 2), "titan/zeus");
    EXPECT_FALSE(server->body(sent + 2)["code"].string_value().empty());
    EXPECT_EQ(server->body(sent + 2)["reward"].string_value(), "machinePart");
}

TEST_F(Currencies, ResourcesAreTakenNeverBelowZero)
{
    data->updateCurrentMachinePart1Amount(10);
    data->updateCurrentMachinePart2Amount(3);
    data->updateCurrentMachinePart3Amount(0);
    data->updateCurrentMachinePart4Amount(2);
    savedSections();
    auto parts = std::make_shared<MachinePartsInfo>();
    // An empty set of parts must not cause a save.
    data->removeMachineParts(parts);
    EXPECT_EQ(savedSections(), kNothing);
    parts->addPartsWithPartId(MachinePart1, 4);
    parts->addPartsWithPartId(MachinePart2, 5);
    parts->addPartsWithPartId(MachinePart3, 1);
    parts->addPartsWithPartId(MachinePartSmelting, 9);
    data->removeMachineParts(parts);
    // Each stock is reduced on its own and stops at zero: 10 - 4 leaves 6, 3 - 5 leaves 0, and the
    // two empty stocks stay at 0. A shortage in one does not hold back the others.
    EXPECT_EQ(data->currentMachinePart1Amount(), 6);
    EXPECT_EQ(data->currentMachinePart2Amount(), 0);
    EXPECT_EQ(data->currentMachinePart3Amount(), 0);
    EXPECT_EQ(data->currentMachinekSmelting(), 0);
    EXPECT_EQ(savedSections(), kHome);
    // A negative amount goes to the stocks together with the same floor: the first falls from 6 to
    // 3 and the empty smelting stock stays at 0.
    data->addMachinekAllres(-3);
    EXPECT_EQ(data->currentMachinePart1Amount(), 3);
    EXPECT_EQ(data->currentMachinekSmelting(), 0);
}

TEST_F(Currencies, CapacityStopsAtFourThousand)
{
    data->getGeneralInfo()->zombieCapacity = 3950;
    // 3950 + 100 would be 4050, so the sum is cut to the limit and not refused.
    data->adddzombieMaxLimit(100);
    EXPECT_EQ(data->currentzombieMaxLimit(), 4000);
    EXPECT_EQ(savedSections(), kGeneral);
    data->adddzombieMaxLimit(0);
    EXPECT_EQ(savedSections(), kNothing);
}

TEST_F(Currencies, ZombieCoinsByTemplate)
{
    struct Case {
        int32_t actorTemplate;
        int32_t coins;
    };
    // Many rows sit on both sides of a change, such as 31 and 32 or 104 and 105. Ids outside the
    // table (0, 113, -4) fall back to 10 coins, while 0 coins is a proper answer for templates
    // such as 72.
    for (const Case& c : std::vector<Case>{{1, 20}, {6, 10}, {8, 0}, {18, 40}, {26, 120}, {31, 120}, {32, 40},
                                           {41, 120}, {42, 10}, {71, 10}, {72, 0}, {76, 0}, {80, 20}, {84, 80},
                                           {85, 40}, {104, 120}, {105, 0}, {112, 20}, {0, 10}, {113, 10}, {-4, 10}})
        EXPECT_EQ(GameData::cashAmountForZombieTemplate(c.actorTemplate), c.coins) << c.actorTemplate;
}

TEST_F(Currencies, ItemDropsOfACaughtZombie)
{
    // At level 3 no theme drops anything. At level 10 the theme decides: the swamp can give part
    // 15, while Christmas still gives nothing.
    data->getGeneralInfo()->playerLevel = 3;
    for (int theme = 0; theme < 5; ++theme)
        EXPECT_EQ(data->activitiesPartToDropFromZombie(static_cast<WorldThemes>(theme)), -1);
    data->getGeneralInfo()->playerLevel = 10;
    EXPECT_EQ(data->activitiesPartToDropFromZombie(WorldThemeChristmas), -1);
    int badges = 0;
    // With 4000 draws at 0.05 the standard deviation is about 14, so the bounds of 130 and 270 lie
    // some five deviations from 200 and a chance failure is very unlikely.
    for (int i = 0; i < 4000; ++i) {
        const int32_t drop = data->activitiesPartToDropFromZombie(WorldThemeSwamp);
        ASSERT_TRUE(drop == 15 || drop == -1);
        badges += drop == 15;
    }
    // A chance of 0.05: about 200 of 4000.
    EXPECT_GT(badges, 130);
    EXPECT_LT(badges, 270);

    GameState::sharedState()->bossHunt = false;
    EXPECT_EQ(data->specialZombiePartToDropFromZombie(), -1);
    GameState::sharedState()->bossHunt = true;
    data->getMiscData()->specialPartDropValue = 37;
    std::map<int32_t, int> parts;
    // Counts how often each part comes up. One in ten of 5000 draws is about 500, well inside the
    // bounds of 350 and 650 used below.
    for (int i = 0; i < 5000; ++i)
        ++parts[data->specialZombiePartToDropFromZombie()];
    GameState::sharedState()->bossHunt = false;
    // Has to come before the lookups below, since indexing a map adds an entry for a missing key
    // and would change the size.
    ASSERT_EQ(parts.size(), 4u);
    // Part 6 (kind 37) at weight 1 of 10.
    EXPECT_GT(parts[6], 350);
    EXPECT_LT(parts[6], 650);
    EXPECT_GT(parts[5], 1300);
}

TEST_F(Currencies, TheMachinePartTotalsAreKeptForTheRun)
{
    const auto spent = data->totalMachinePartsSpent();
    const int32_t before = spent->partCountWithMachinePartsId(MachinePart1);
    const auto machine = data->machineDataWithIdString("mA");
    machine->productLevel = 4;
    // The same object comes back with the same numbers although the machine's level was changed in
    // between, so the sum spent is not worked out again.
    EXPECT_EQ(data->totalMachinePartsSpent(), spent);
    EXPECT_EQ(spent->partCountWithMachinePartsId(MachinePart1), before);
    EXPECT_GT(data->totalMachinePartsNeeded()->partCountWithMachinePartsId(MachinePart3), 0);
}

TEST_F(Currencies, TheDropCycleOfAHunt)
{
    auto& general = *data->getGeneralInfo();
    general.playerLevel = 20;
    general.partDropped = false;
    general.levelsBeforePartDrop = 2;
    // While hunts are still to be waited for, the call counts one off and returns 1. When the wait
    // reaches zero, the next call returns a number from 1 to the 8 passed in.
    EXPECT_EQ(data->playerEnteredLevel(8), 1);
    EXPECT_EQ(general.levelsBeforePartDrop, 1);
    EXPECT_EQ(savedSections(), kGeneral);
    const int32_t zombies = data->playerEnteredLevel(8);
    EXPECT_EQ(general.levelsBeforePartDrop, 0);
    EXPECT_GE(zombies, 1);
    EXPECT_LE(zombies, 8);

    // A dropped part draws a new wait at the next hunt start.
    general.partDropped = true;
    // Entering the level clears the flag as well, so one dropped part leads to a single new wait.
    data->playerEnteredLevel(8);
    EXPECT_FALSE(general.partDropped);
    EXPECT_GE(general.levelsBeforePartDrop, 0);
    EXPECT_LE(general.levelsBeforePartDrop, 8);
}

TEST_F(Currencies, TheDailyAllowancesRefillOnANewDayInUtcPlusEight)
{
    auto& misc = *data->getMiscData();
    struct Case {
        const char* stamp;
        bool refilled;
    };
    // Now is 10:30 UTC, 18:30 in UTC+8; the UTC+8 day began at 16:00 UTC the day before.
    for (const Case& c : std::vector<Case>{{"2024-3-4-15-59-0", true}, {"2024-3-4-16-0-0", false},
                                           {"2024-3-5-9-0-0", false}, {"not a stamp", true}}) {
        // 15:59 UTC on 4 March is 23:59 that day in UTC+8, so it counts as yesterday. One minute
        // later it is already 5 March there, the same day as now. A stamp that cannot be read
        // counts as an old day and refills too.
        misc.halfPriceDayStamp = c.stamp;
        misc.dailyAllowanceA = 1;
        data->updateLastSpecialAtHalfPrice();
        EXPECT_EQ(misc.dailyAllowanceA == 10, c.refilled) << c.stamp;
        EXPECT_EQ(savedSections().contains(GameData::kMiscDataKey), c.refilled) << c.stamp;
        if (c.refilled) {
            // The new stamp is the current time in UTC with no leading zeros, although the day
            // change is judged in UTC+8.
            EXPECT_EQ(misc.halfPriceDayStamp, "2024-3-5-10-30-0");
        }
    }
}

TEST_F(Currencies, ASpeedUpAfterItsCycleGivesTheBookedProductUntilItIsGathered)
{
    const auto plant = data->plantData(0);
    ASSERT_NE(plant, nullptr);
    struct Case {
        uint8_t ready;
        bool gathered;
        int32_t given;
    };
    // 16 booked by the ended cycle, 5 a cycle now.
    for (const Case c : {Case{1, false, 16}, Case{2, false, 16}, Case{0, false, 5}, Case{1, true, 5}}) {
        // Every field is set again in each round, so that nothing an earlier grant changed in the
        // plant reaches the next case. The booked 16 is given when the ready count is above zero
        // and the product has not been gathered; otherwise the current yield of 5 is.
        plant->readyAmount = {16, 0, 0, 0, 0};
        plant->readyCount = c.ready;
        plant->gathered = c.gathered;
        plant->cycleYield = 5;
        int32_t* stock = data->homeResource(plant->resourceSlot);
        // When the plant's own slot has no stock, the grant is looked for in slot 0.
        if (!stock)
            stock = data->homeResource(0);
        ASSERT_NE(stock, nullptr);
        // The pointer leads into the live record, so reading it again after the grant shows the
        // new amount.
        const int32_t before = *stock;
        EXPECT_EQ(data->grantSpeedUpAfterItsCycle(0), c.given) << int{c.ready} << (c.gathered ? " gathered" : "");
        EXPECT_EQ(*stock, before + c.given) << int{c.ready} << (c.gathered ? " gathered" : "");
    }
}
