// A juice machine's batch runs on the record's stamps: products leave as the time passes, also for time
// spent in the background or with the game closed, and a stamp the clock has not reached never stalls it.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/data/tables/ProductsInfo.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/factory/KioskZombieGraphics.h"
#include "module/scenes/map/WorldMap.h"

namespace {

class MachineBatch : public FactoryTest {
protected:
    /// Products sent into the pipes so far, counted at the machine's event.
    int released = 0;
    CustomListenerHandle counter;

    void listenForProducts(int machineId)
    {
        counter = QVUtils::addCustomEventListenerCallWithVoid(ZombieMachine::kProductReadyEvent + std::to_string(machineId),
                                                             [this] { ++released; });
    }
};

TEST_F(MachineBatch, ABatchReleasesItsProductsOverItsTimeAndEndsEmpty)
{
    data->setPlayerLevel(5); // past machine 1's short first batches
    ASSERT_TRUE(enter());
    auto first = machine(1);
    ASSERT_TRUE(first && first->isBought());
    const int n = first->getMachineInfo()->productAmount;
    const double perProduct = static_cast<double>(first->getMachineInfo()->productionSeconds) / n;
    ASSERT_GE(perProduct, 4.0);
    listenForProducts(1);
    fill(*first);
    ASSERT_TRUE(first->isMachineRunning());
    EXPECT_DOUBLE_EQ(first->record->productionStart, now);
    EXPECT_EQ(first->currentProductAmount(), n);

    now += perProduct - 2.0;
    seconds(1.5);
    EXPECT_EQ(released, 0) << "no product before its share of the batch time";
    seconds(2.5);
    EXPECT_EQ(released, 1) << "the glass fills once the share has passed";
    EXPECT_EQ(first->record->machineValueA, 1);
    EXPECT_EQ(first->currentProductAmount(), n - 1);
    seconds(1.0);
    EXPECT_EQ(released, 1) << "the next product starts from an empty glass";

    // The rest of the batch passes; the remaining products follow one per press.
    now += perProduct * n;
    seconds(2.0 * n);
    EXPECT_EQ(released, n) << "every product once, never more";
    EXPECT_FALSE(first->isMachineRunning());
    for (const auto& slot : first->record->zombieSlots)
        EXPECT_TRUE(slot.empty());
    EXPECT_TRUE(first->allFigures.empty());
}

TEST_F(MachineBatch, TimeAwayFromTheFactoryCountsAndTheProductsFollowOneAfterAnother)
{
    // The batch started before the game was closed; the factory opens long after its end.
    const auto record = data->machineDataWithIdNumber(1);
    const auto design = MachineInfo::infoWithMachineId(static_cast<MachineIds>(1), record->productLevel, record->speedLevel);
    for (int i = 0; i < design->zombieCapacity1; ++i) {
        auto zombie = std::make_shared<ZombieDataObject>();
        zombie->zombieId = design->zombieId1;
        record->zombieSlots[0].push_back(zombie);
    }
    record->producing = true;
    record->productionStart = now - design->productionSeconds - 600.0;
    record->machineValueA = static_cast<uint8_t>(design->productAmount - 3);
    ASSERT_TRUE(enter());
    listenForProducts(1);
    seconds(1.0);
    EXPECT_GE(released, 1) << "due products leave at once";
    EXPECT_LT(released, 3) << "one after another, not all in one frame";
    seconds(8.0);
    released += design->productAmount - 3;
    EXPECT_EQ(released, design->productAmount);
    EXPECT_FALSE(machine(1)->isMachineRunning());
}

TEST_F(MachineBatch, AStartAheadOfTheClockNeitherGoesNegativeNorHoldsTheBatchForEver)
{
    ASSERT_TRUE(enter());
    auto first = machine(1);
    listenForProducts(1);
    fill(*first);
    const int t = first->getMachineInfo()->productionSeconds;
    first->record->productionStart = now + 100000.0;
    EXPECT_DOUBLE_EQ(first->elapsedBatchSeconds(), 0.0);
    EXPECT_DOUBLE_EQ(first->record->productionStart, now) << "the batch counts from now";
    first->record->machineValueA = static_cast<uint8_t>(first->getMachineInfo()->productAmount - 1);
    now += t;
    seconds(4.0);
    EXPECT_FALSE(first->isMachineRunning());

    // The pay-out while the factory is not shown mends the same stamp.
    const auto record = data->machineDataWithIdNumber(2);
    record->bought = true;
    record->producing = true;
    record->productionStart = now + 5000.0;
    const int cash = data->currentCashAmount();
    data->updateKioskSceneDataToCurrentTime();
    EXPECT_DOUBLE_EQ(record->productionStart, now);
    EXPECT_EQ(data->currentCashAmount(), cash);
    now += MachineInfo::infoWithMachineId(static_cast<MachineIds>(2))->productionSeconds + 1.0;
    data->updateKioskSceneDataToCurrentTime();
    EXPECT_FALSE(record->producing) << "the batch ends in its time";
    EXPECT_GT(data->currentCashAmount(), cash);
}

TEST_F(MachineBatch, LoadingRefusesWhatTheMachineCannotTake)
{
    ASSERT_TRUE(enter());
    auto first = machine(1);
    const auto& info = first->getMachineInfo();
    EXPECT_FALSE(first->addZombieWithId(static_cast<ZombieIds>(info->zombieId1 == 2 ? 3 : 2))) << "a kind it does not take";
    EXPECT_FALSE(machine(2)->addZombieWithId(info->zombieId1)) << "a machine not bought";
    fill(*first);
    ASSERT_TRUE(first->isMachineRunning());
    EXPECT_FALSE(first->addZombieWithId(info->zombieId1)) << "a running machine";
    EXPECT_EQ(static_cast<int>(first->record->zombieSlots[0].size()), info->zombieCapacity1);
}

TEST_F(MachineBatch, TheMysteriousZombieSendsTheLoadedOnesBackAndStartsAtOnce)
{
    ASSERT_TRUE(enter());
    std::shared_ptr<ZombieMachine> target;
    for (const auto& each : factory->machines)
        if (each->getMachineInfo()->mysteriousZombieId != ZombieIdNone && each->getMachineInfo()->zombieCapacity1 > 1) {
            target = each;
            break;
        }
    ASSERT_TRUE(target);
    target->record->bought = true;
    target->machineBought();
    const auto& info = target->getMachineInfo();
    ASSERT_TRUE(target->addZombieWithId(info->zombieId1));
    ASSERT_TRUE(target->addZombieWithId(info->zombieId1));
    int updates = 0;
    auto listener = QVUtils::addCustomEventListenerCallWithVoid(ZombieMachine::kStoredZombiesUpdatedEvent, [&] { ++updates; });
    const std::size_t stored = data->getStoredZombies().size();
    ASSERT_TRUE(target->addZombieWithId(info->mysteriousZombieId));
    EXPECT_EQ(updates, 1);
    EXPECT_GT(data->getStoredZombies().size(), stored) << "the two loaded zombies are stored again";
    ASSERT_EQ(target->record->zombieSlots[0].size(), 1u);
    EXPECT_EQ(target->record->zombieSlots[0].front()->zombieId, info->mysteriousZombieId);
    EXPECT_TRUE(target->isMachineRunning());
    EXPECT_TRUE(target->mysteriousInside);
}

TEST_F(MachineBatch, AMysteriousZombieNotStoredSendsThePlayerToItsAreaOnTheWorldMap)
{
    ASSERT_TRUE(enter());
    // The map's choice outlives the scene; start from none and leave none behind.
    WorldMap::setLastWorldTheme(WorldMap::kNoArea, false);
    const std::shared_ptr<void> reset(nullptr, [](void*) { WorldMap::setLastWorldTheme(WorldMap::kNoArea, false); });
    std::shared_ptr<ZombieMachine> target;
    for (const auto& each : factory->machines)
        if (each->getMachineInfo()->mysteriousZombieId != ZombieIdNone && (!target || each->getMysteriousZombieTheme() != WorldThemeSwamp))
            target = each;
    ASSERT_TRUE(target);
    target->record->bought = true;
    target->machineBought();
    auto stored = data->getStoredZombies();
    stored.erase(std::remove_if(stored.begin(), stored.end(),
                                [&](const StoredZombiePtr& zombie) { return target->isAllowedSpecialZombie(static_cast<ZombieIds>(zombie->zombieId)); }),
                 stored.end());
    data->replaceStoredZombiesWithArray(stored);
    std::vector<int32_t> requested;
    SceneChanger::setObserver([&requested](int32_t id, bool) { requested.push_back(id); });
    const std::shared_ptr<void> quiet(nullptr, [](void*) { SceneChanger::setObserver({}); });

    factory->addMysteriousZombieToMachine(target->machineId);
    EXPECT_EQ(requested, std::vector<int32_t>{SCENE_WORLD_MAP});
    EXPECT_TRUE(factory->hasLeftScene);
    EXPECT_EQ(WorldMap::lastWorldTheme, static_cast<int32_t>(target->getMysteriousZombieTheme()));
    EXPECT_TRUE(WorldMap::openMysteriousPopupOnEnter) << "the map opens the zombie's popup on arrival";
    EXPECT_FALSE(target->isMachineRunning());
}

TEST_F(MachineBatch, ABoostedBatchIsDueAtOnceAndEndsWithTheNormalPump)
{
    ASSERT_TRUE(enter());
    auto first = machine(1);
    listenForProducts(1);
    fill(*first);
    data->machineBoosted(first->record);
    first->enableBoost();
    EXPECT_FLOAT_EQ(first->pumpTime, 0.3f);
    seconds(0.6 * first->getMachineInfo()->productAmount + 1.0);
    EXPECT_EQ(released, first->getMachineInfo()->productAmount) << "long before the batch time, at the fast pump's pace";
    EXPECT_FALSE(first->isMachineRunning());
    EXPECT_FALSE(first->boosted);
    EXPECT_FLOAT_EQ(first->pumpTime, 1.0f);
}

TEST_F(MachineBatch, TheFigureSpringSqueezesOncePerPress)
{
    auto figure = KioskZombieGraphics::createWithZombieId(4, false);
    ASSERT_TRUE(figure);
    EXPECT_FLOAT_EQ(figure->figureHeight, 68.0f);
    EXPECT_FLOAT_EQ(figure->squeezeThreshold, 0.75f);
    figure->armed = true;
    figure->scaleToSqueezerPosition(48.0f);
    EXPECT_NEAR(figure->targetScale, 48.0f / 68.0f, 1e-4);
    int squeezes = 0;
    for (int i = 0; i < 120; ++i) {
        figure->update(1.0f / 60);
        squeezes += figure->tryExtractJuice();
    }
    EXPECT_EQ(squeezes, 1) << "a press held down counts once";
    figure->scaleToSqueezerPosition(118.0f);
    for (int i = 0; i < 120; ++i)
        figure->update(1.0f / 60);
    EXPECT_TRUE(figure->armed) << "standing up again re-arms it";

    const struct {
        int kind;
        float height;
        float threshold;
    } kinds[] = {{1, 80, 0.7f}, {5, 100, 0.65f}, {24, 75, 0.75f}, {32, 115, 0.75f}, {3002, 105, 0.7f}, {30, 0, 0.8f}};
    for (const auto& row : kinds) {
        const auto shape = KioskZombieGraphics::figureWithZombieId(row.kind);
        EXPECT_FLOAT_EQ(shape.height, row.height) << row.kind;
        EXPECT_FLOAT_EQ(shape.threshold, row.threshold) << row.kind;
    }
}

} // namespace

TEST_F(MachineBatch, ARestartInTheMiddleOfABatchNeitherPaysNorLosesAProduct)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    auto first = machine(1);
    const int n = first->getMachineInfo()->productAmount;
    const double perProduct = static_cast<double>(first->getMachineInfo()->productionSeconds) / n;
    const int price = ProductsInfo::infoWithProductId(MachineInfo::productIdWithMachineId(first->machineId, first->record->productLevel))->price;
    ASSERT_GT(price, 0);
    const int cash = data->currentCashAmount();
    listenForProducts(1);
    fill(*first);
    ASSERT_TRUE(first->isMachineRunning());

    // Run until a car has paid for some products while others are still on their way or on the counter.
    now += perProduct * (n / 2);
    for (int i = 0; i < 600 && data->currentCashAmount() == cash; ++i)
        frames(6);
    seconds(1.0);
    const int paid = (data->currentCashAmount() - cash) / price;
    ASSERT_GE(paid, 1);
    ASSERT_LT(paid, n);
    const int releasedBeforeKill = released;
    ASSERT_GT(releasedBeforeKill, paid) << "the fixture needs products released but not yet sold";

    // The process dies here: a new factory starts from what is on disk.
    data->updateGameProgressWithDictionary(support::SavedSections::pairs());
    EXPECT_EQ(data->currentCashAmount(), cash + paid * price);
    EXPECT_EQ(data->machineDataWithIdNumber(1)->machineValueA, paid) << "unsold products are made again, sold ones not";
    released = 0;
    ASSERT_TRUE(enter());
    listenForProducts(1);
    now += perProduct * n;
    for (int i = 0; i < 200 && machine(1)->isMachineRunning(); ++i)
        seconds(1.0);
    EXPECT_FALSE(machine(1)->isMachineRunning());
    EXPECT_EQ(released, n - paid);
    factory->leftFromScene(); // sells what is left on the counter
    EXPECT_EQ(data->currentCashAmount(), cash + n * price) << "every product of the batch paid exactly once";
}
