// Juice machines on the record: upgrades at their maxima, batches, boosts and the pay-out of products
// finished while the factory is not shown.

#include "tests/support/PlayerDataFixture.h"

#include "module/net/GameCenterHelper.h"

namespace {

class MachinesTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        machine = data->machineDataWithIdNumber(2);
        ASSERT_TRUE(machine);
        data->getKioskInfo()->lastSaveTime = now - 1;
    }

    // Machine 2 at level 0: a batch of 10 products in 90 seconds, each sold for 10 coins.
    static constexpr int32_t kBatch = 10;
    static constexpr int32_t kBatchSeconds = 90;
    static constexpr int32_t kPrice = 10;
    std::shared_ptr<GameDataForMachine> machine;
};

TEST_F(MachinesTest, PayOutWhileAwayCountsFinishedProducts)
{
    const int32_t n = kBatch;
    const int32_t d = kBatchSeconds;
    data->buyMachine(machine);
    data->startMachineProduction(machine);
    machine->machineValueA = 1;
    // Five and a half product intervals in: five finished, one of them paid already.
    now += 5.5 * d / n;
    const int32_t cash = data->currentCashAmount();
    const int64_t earned = data->getGeneralInfo()->cashEarnedTotal;
    clearSaved();
    data->updateKioskSceneDataToCurrentTime();
    EXPECT_EQ(machine->machineValueA, 5);
    EXPECT_EQ(machine->machineValueB, 4);
    EXPECT_EQ(data->currentCashAmount(), cash + 40);
    EXPECT_EQ(data->getGeneralInfo()->cashEarnedTotal, earned + 40);
    EXPECT_TRUE(machine->producing);
    EXPECT_DOUBLE_EQ(machine->stateTime, now);
    EXPECT_EQ(saved().count(GameData::kMachineDataKey), 1u);
    EXPECT_EQ(saved().count(GameData::kKioskInfoKey), 1u);

    // Long past the batch's end: the rest is paid and the batch ends; more time adds nothing.
    machine->zombieSlots[0].push_back(std::make_shared<ZombieDataObject>());
    now += 10 * d;
    data->getKioskInfo()->lastSaveTime = now - 1;
    data->updateKioskSceneDataToCurrentTime();
    EXPECT_EQ(machine->machineValueA, n);
    EXPECT_EQ(machine->machineValueB, n - 1);
    EXPECT_FALSE(machine->producing);
    EXPECT_TRUE(machine->zombieSlots[0].empty());
    EXPECT_EQ(data->currentCashAmount(), cash + 90); // the nine products after the one counted before
}

TEST_F(MachinesTest, BoostedBatchPaysEverythingAtOnce)
{
    data->startMachineProduction(machine);
    data->machineBoosted(machine);
    EXPECT_DOUBLE_EQ(machine->productionStart, 0);
    now += 1;
    const int32_t cash = data->currentCashAmount();
    data->updateKioskSceneDataToCurrentTime();
    EXPECT_EQ(data->currentCashAmount(), cash + 100);
    EXPECT_FALSE(machine->producing);
    EXPECT_FALSE(machine->boosted);
}

TEST_F(MachinesTest, ClockSetBackPaysNothing)
{
    data->startMachineProduction(machine);
    now += 1000;
    data->getKioskInfo()->lastSaveTime = now + 5;
    const int32_t cash = data->currentCashAmount();
    clearSaved();
    data->updateKioskSceneDataToCurrentTime();
    EXPECT_EQ(data->currentCashAmount(), cash);
    EXPECT_TRUE(saved().empty());
}

TEST_F(MachinesTest, BatchLifeCycleAndUpgradesAtTheirMaxima)
{
    data->startMachineProduction(machine);
    const double start = machine->productionStart;
    now += 30;
    data->startMachineProduction(machine);
    EXPECT_DOUBLE_EQ(machine->productionStart, start);
    const int32_t finished = data->getGeneralInfo()->productionsFinished;
    data->machineProductionFinished(machine);
    data->machineProductionFinished(machine);
    EXPECT_EQ(machine->productCount, 1);
    EXPECT_EQ(data->getGeneralInfo()->productionsFinished, finished + 1);

    for (int i = 0; i < 10; ++i)
        data->buyUpgradeForProduct(machine);
    EXPECT_EQ(machine->productLevel, 5);
    clearSaved();
    data->buyUpgradeForSpeed(machine);
    EXPECT_EQ(machine->speedLevel, 0); // no machine has speed levels
    EXPECT_EQ(saved().count(GameData::kMachineDataKey), 1u);
    EXPECT_EQ(data->currentProductLevelWithProductType(110), 553); // the top grade of machine 2's product
    EXPECT_EQ(data->currentProductLevelWithProductType(12345), 500);
}

TEST_F(MachinesTest, TenthRunningMachineRaisesAchievement33)
{
    const auto helper = GameCenterHelper::sharedHelper();
    const auto& machines = data->machineDataArray();
    for (std::size_t i = 0; i < 9; ++i)
        data->startMachineProduction(machines[i]);
    data->startMachineProduction(machines[9]);
    EXPECT_GE(helper->achievementScore(33), 1);
    EXPECT_EQ(helper->achievementsToReport().count(33), 1u);
}

TEST_F(MachinesTest, ProductIdsAndUnlockedTypes)
{
    for (const int32_t id : {500, 502, 553, 701, 1401, 3401})
        EXPECT_TRUE(GameData::isValidProductId(id)) << id;
    for (const int32_t id : {499, 503, 702, 3402, 0})
        EXPECT_FALSE(GameData::isValidProductId(id)) << id;
    EXPECT_EQ(data->unlockedProductTypes().size(), 1u);
    data->unlockAllMachine();
    EXPECT_EQ(data->unlockedProductTypes().size(), 51u); // machines 1 to 50 and the placeholder
}

} // namespace
