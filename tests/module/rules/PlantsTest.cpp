// Home-base production: yields from workers, cycle lengths, accrual when workers change and while away,
// gathering, speed-up prices and the random resource amounts.

#include "tests/support/PlayerDataFixture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "module/data/PlayerDataScreens.h"
#include "module/scenes/home/HomelandPlantViews.h"
#include "module/scenes/ScreenRegistration.h"

namespace {

class PlantsTest : public RulesTest {
protected:
    /// A stored quality-2, level-1 zombie of attribute 0 (stats 1, 1, 1, 0, 0) without bonuses.
    StoredZombiePtr worker()
    {
        auto zombie = data->makeRewardZombie(1, 2, 1);
        zombie->attribute = 0;
        auto list = data->getStoredZombies();
        list.push_back(zombie);
        data->replaceStoredZombiesWithArray(list);
        return zombie;
    }
    FactoryDataObject& plant(int index) { return *data->getHomeData()->plants[static_cast<std::size_t>(index)]; }
};

TEST_F(PlantsTest, WorkersSetTheYieldAndTheCycle)
{
    const auto zombie = worker();
    clearSaved();
    data->setProductionpPrepare(0, {zombie}, 0);
    EXPECT_EQ(plant(0).cycleYield, 15);
    EXPECT_EQ(zombie->plant, 0);
    EXPECT_EQ(saved(), (std::set<std::string>{GameData::kZombieDataKey, GameData::kHomeLandKey}));
    EXPECT_EQ(HomelandPlantView::viewOfPlant(0)->workerCount, 1);
    const auto preview = data->getProductionPrepare(0, {zombie}, 0);
    EXPECT_EQ(preview.yieldOrMinutes, 15);
    EXPECT_EQ(preview.cycleOrSavedMinutes, 120);
    EXPECT_EQ(preview.own, 1);
    EXPECT_EQ(preview.other, 2);

    data->StartProduction(0, false);
    EXPECT_EQ(plant(0).productionEnd, static_cast<int32_t>(now) + 7200);

    // Half the time: the cycle keeps its start and takes the new length.
    zombie->statBonus[1] = 0.5f;
    data->setProductionpPrepare(0, {zombie}, 0);
    EXPECT_EQ(plant(0).productionEnd, static_cast<int32_t>(now) + 3600);

    // A time bonus of 1.2 is capped at 0.98: a cycle of 143 seconds.
    zombie->statBonus[1] = 1.2f;
    data->setProductionpPrepare(0, {zombie}, 0);
    plant(0).productionEnd = 0;
    data->StartProduction(0, false);
    EXPECT_EQ(plant(0).productionEnd, static_cast<int32_t>(now) + 143);

    // Without workers the plant stops.
    data->setProductionpPrepare(0, {}, 0);
    EXPECT_EQ(plant(0).cycleYield, -1);
    EXPECT_EQ(zombie->plant, -1);
    data->StartProduction(0, false);
    EXPECT_EQ(plant(0).productionEnd, 0);
}

TEST_F(PlantsTest, ReassigningHalfwayBanksTheFirstHalf)
{
    const auto first = worker();
    data->setProductionpPrepare(0, {first}, 0);
    data->StartProduction(0, false);
    const int32_t end = plant(0).productionEnd;
    now += 3600;
    const auto second = worker();
    second->level = 5;
    data->setProductionpPrepare(0, {first, second}, 0);
    // Quality 4, levels 6, strength 1 + 3, other stats 2 + 8: 10 x (0.5 x 4 + 4 / 5 + 6 / 5 + 10 / 20).
    EXPECT_EQ(plant(0).cycleYield, 45);
    EXPECT_EQ(plant(0).productionEnd, end);

    // Away past the end: the 0.1-second tick finishes the cycle.
    now = end + 500;
    data->FactoryTimerCallback();
    EXPECT_EQ(plant(0).readyCount, 1);
    EXPECT_EQ(plant(0).readyAmount[0], 30); // half a cycle at 15, half at 45
    EXPECT_EQ(plant(0).productionEnd, 0);
    EXPECT_TRUE(data->CouldGetRes());
    EXPECT_EQ(HomelandPlantView::viewOfPlant(0)->readyAmount, plant(0).readyAmount[0]);

    // Output waits: no new cycle until it is gathered.
    data->StartProduction(0, false);
    EXPECT_EQ(plant(0).productionEnd, 0);
    const int32_t ready = plant(0).readyAmount[0];
    EXPECT_EQ(data->gatherProduction(0), ready);
    EXPECT_EQ(data->getHomeData()->power, ready);
    EXPECT_EQ(data->gatherProduction(0), 1);
    EXPECT_EQ(data->getHomeData()->power, ready);
    data->setcanSpeedUp(0);
    EXPECT_EQ(data->gatherProduction(0), 0);

    // A resource slot from damaged data: the output still reaches the plant's own resource.
    plant(0).resourceSlot = 77;
    plant(0).readyCount = 1;
    plant(0).readyAmount[0] = 12;
    EXPECT_EQ(data->gatherProduction(0), 12);
    EXPECT_EQ(data->getHomeData()->power, ready + 12);
}

TEST_F(PlantsTest, RestartedGamePicksUpTheTimerAndFinishesCycles)
{
    const auto zombie = worker();
    data->setProductionpPrepare(2, {zombie}, 0);
    data->StartProduction(2, false);
    now += 8000;
    bool told = false;
    data->setGatherReadyCallback([&told](bool ready) { told = ready; });
    data->FactoryStarToProduce();
    // The scheduler counts time from the frame after scheduling.
    engine::Director::instance().getScheduler()->update(0.2f);
    engine::Director::instance().getScheduler()->update(0.2f);
    EXPECT_TRUE(told);
    EXPECT_EQ(plant(2).readyCount, 1);
    EXPECT_EQ(plant(2).readyAmount[0], 15); // the worker's intelligence 1 counts as the plant's own stat
    data->setGatherReadyCallback(nullptr);
}

TEST_F(PlantsTest, SpeedUpPriceAndCount)
{
    const auto zombie = worker();
    data->setProductionpPrepare(1, {zombie}, 0);
    data->StartProduction(1, false);
    now += 3600;
    EXPECT_EQ(data->priceSpeedUpProduction(1), 6);
    plant(1).speedUpsToday = 5;
    EXPECT_EQ(data->priceSpeedUpProduction(1), 18);
    plant(1).speedUpsToday = 200;
    EXPECT_EQ(data->priceSpeedUpProduction(1), 18);
    plant(1).speedUpsToday = 0;
    now += 3590;
    EXPECT_EQ(data->priceSpeedUpProduction(1), 1);
    EXPECT_EQ(data->priceSpeedUpProduction(4), 0);

    EXPECT_TRUE(data->CheckCanSpeedUp(1));
    EXPECT_EQ(data->ToSpeedUpProduction(1), 1);
    EXPECT_EQ(data->ToSpeedUpProduction(1), 0);
    EXPECT_EQ(data->ToSpeedUpProductionBack(1, true), 0);
    EXPECT_EQ(plant(1).speedUpsToday, 1);
    EXPECT_EQ(plant(1).readyAmount[0], 15);
    EXPECT_EQ(data->pendingSpeedUpPlant(), -1);
    EXPECT_FALSE(data->CheckCanSpeedUp(1));
}

TEST_F(PlantsTest, EachSpeedUpOfTheDayRaisesThePriceUpToTheFifthAndTheCountStopsAtFive)
{
    const auto zombie = worker();
    data->setProductionpPrepare(1, {zombie}, 0);
    data->StartProduction(1, false);
    now += 3600; // an hour of the two left: half the rate
    // The rate per speed-up already had today: 12, 18, 24, 30, 36, then 36 for every later one.
    const int32_t prices[] = {6, 9, 12, 15, 18, 18, 18};
    for (int32_t count = 0; count < 7; ++count) {
        plant(1).speedUpsToday = count;
        EXPECT_EQ(data->priceSpeedUpProduction(1), prices[count]) << count << " had today";
    }
    struct Case {
        int32_t before;
        bool paid;
        int32_t after;
    };
    for (const Case c : {Case{3, true, 4}, Case{4, true, 5}, Case{5, true, 5}, Case{2, false, 2}}) {
        // A cycle still running, nothing ready.
        plant(1).speedUpsToday = c.before;
        plant(1).readyCount = 0;
        plant(1).gathered = false;
        plant(1).productionEnd = static_cast<int32_t>(now) + 3600;
        ASSERT_EQ(data->ToSpeedUpProduction(1), 1) << c.before;
        data->ToSpeedUpProductionBack(1, c.paid);
        EXPECT_EQ(plant(1).speedUpsToday, c.after) << c.before << (c.paid ? " paid" : " refused");
    }
}

TEST_F(PlantsTest, LevelUpTestAndResourceAmounts)
{
    setLevel(12);
    plant(0).plantLevel = 2;
    data->getHomeData()->power = 60;
    data->getHomeData()->laboratory = 59;
    EXPECT_FALSE(data->plantCouldLvup(0));
    data->getHomeData()->laboratory = 60;
    EXPECT_TRUE(data->plantCouldLvup(0));
    plant(0).plantLevel = 9;
    EXPECT_FALSE(data->plantCouldLvup(0));
    plant(0).plantLevel = 200;
    EXPECT_FALSE(data->plantCouldLvup(0));

    for (auto& each : data->getHomeData()->plants)
        each->plantLevel = 1;
    plant(0).plantLevel = 3;
    for (int i = 0; i < 300; ++i) {
        const int32_t amount = data->getResourceBaseNumber(1, 2);
        ASSERT_GE(amount, 2 * 60);
        ASSERT_LE(amount, 2 * 195);
    }
    EXPECT_EQ(data->getGameDataForHomeAnyLeve(), 3);
}

TEST_F(PlantsTest, ArsenalMakesAmmunitionForItsRow)
{
    const auto zombie = worker();
    data->StartProductionType(4, 3);
    data->setProductionpPrepare(4, {zombie}, 3);
    data->StartProduction(4, false);
    ASSERT_GT(plant(4).productionEnd, 0);
    EXPECT_EQ(data->gatherProduction(4), 2);
    now = plant(4).productionEnd;
    data->FactoryTimerCallback();
    EXPECT_EQ(plant(4).readyAmount[0], 1);
    EXPECT_EQ(plant(4).cycleYield, -1);
    const int32_t traps = data->equipmentDataWithId(20)->amount;
    EXPECT_EQ(data->gatherProduction(4), 1);
    EXPECT_EQ(data->equipmentDataWithId(20)->amount, traps + 1);
    EXPECT_EQ(data->gatherProduction(4), 0);
}

TEST_F(PlantsTest, FinishedArsenalItemsCountAsReadyOutput)
{
    // Only the arsenal has finished: the factory's home button must still hear that something waits.
    std::vector<bool> heard;
    data->setGatherReadyCallback([&heard](bool ready) { heard.push_back(ready); });
    const auto zombie = worker();
    data->StartProductionType(4, 3);
    data->setProductionpPrepare(4, {zombie}, 3);
    data->StartProduction(4, false);
    EXPECT_FALSE(data->CouldGetRes());
    now = plant(4).productionEnd;
    data->FactoryTimerCallback();
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(data->CouldGetRes());
    EXPECT_EQ(data->gatherProduction(4), 1);
    EXPECT_FALSE(data->CouldGetRes());
    data->setGatherReadyCallback(nullptr);
}

TEST_F(PlantsTest, ArsenalItemsWaitingAreHandedOutAsMadeAfterTheirWorkersLeft)
{
    const auto zombie = worker();
    data->StartProductionType(4, 3);
    data->setProductionpPrepare(4, {zombie}, 3);
    data->StartProduction(4, false);
    // Workers strong enough for two more items than the row's one.
    plant(4).bonusValue = 2.5f;
    now = plant(4).productionEnd;
    data->FactoryTimerCallback();
    ASSERT_EQ(plant(4).readyAmount[0], 3);
    // The cycle ended with the worker list open, and the list is confirmed empty: the items still wait.
    data->setProductionpPrepare(4, {}, 3);
    const int32_t traps = data->equipmentDataWithId(20)->amount;
    EXPECT_EQ(data->gatherProduction(4), 1);
    EXPECT_EQ(data->equipmentDataWithId(20)->amount, traps + 3);
}

TEST_F(PlantsTest, WithoutTheHomeBaseViewsGatheringRunsTheSame)
{
    // The record before the scenes registered their plant views: there is no view to tell.
    PlayerDataScreens::shared() = PlayerDataScreens{};
    ASSERT_EQ(HomelandPlantView::viewOfPlant(4), nullptr);
    const auto zombie = worker();
    data->StartProductionType(4, 3);
    data->setProductionpPrepare(4, {zombie}, 3);
    data->StartProduction(4, false);
    now = plant(4).productionEnd;
    data->FactoryTimerCallback();
    const int32_t traps = data->equipmentDataWithId(20)->amount;
    EXPECT_EQ(data->gatherProduction(4), 1);
    EXPECT_EQ(data->equipmentDataWithId(20)->amount, traps + 1);
    registerScreensWithPlayerData();
    EXPECT_EQ(HomelandPlantView::viewOfPlant(4), Homeland_WeaponsPlant::Instance());
}

} // namespace
