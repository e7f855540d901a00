// A juice machine's batch runs on the record's stamps: products leave as the time passes, also for time
// spent in the background or with the game closed, and a stamp the clock has not reached never stalls it.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/data/SaveImage.h"
#include "module/data/SectionPacking.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/factory/KioskZombieGraphics.h"
#include "module/scenes/factory/ZombieMachineProgressBar.h"
#include "module/scenes/map/WorldMap.h"
#include "module/ui/ProgressBarController.h"
#include "module/util/TimerController.h"

namespace {

// Runs juice-machine batches against a clock, `now`, that the tests move by hand, and compares
// what the player sees with what the save holds. A typical test enters the factory, registers
// listenForProducts, fills machine 1, jumps the clock and then runs frames so the machine can act
// on the jump. Releases gather in `released`, while savedMachine and savedGeneral decode the last
// saved sections apart from the live records. A restart is played by feeding those sections back
// through updateGameProgressWithDictionary and entering again, after which machines and records
// must be fetched anew.
class MachineBatch : public FactoryTest {
protected:
    /// Products sent into the pipes so far, counted at the machine's event.
    int released = 0;
    // Holds the registration made by listenForProducts. The restart tests call that helper a
    // second time after entering again, which overwrites this handle.
    CustomListenerHandle counter;

    /// The game's 30-frame setting: a batch's flow is the same in half the frames (a product still leaves per
    /// press, glass fill and full frames included), which keeps these long runs short on a busy machine.
    static void atThirtyFrames() { director().setAnimationInterval(1.0 / 30); }

    void listenForProducts(int machineId)
    {
        // The machine id is part of the event name, so products of other machines are not counted.
        // The count itself is not reset here; a test that listens again after a restart sets
        // `released` to zero first.
        counter = QVUtils::addCustomEventListenerCallWithVoid(ZombieMachine::kProductReadyEvent + std::to_string(machineId),
                                                             [this] { ++released; });
    }

    /// A level-5 factory with machine 1 filled and its batch running.
    void runFirstMachine(std::shared_ptr<ZombieMachine>& first)
    {
        data->setPlayerLevel(5);
        // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE before they use `first`.
        ASSERT_TRUE(enter());
        first = machine(1);
        ASSERT_TRUE(first);
        fill(*first);
        ASSERT_TRUE(first->isMachineRunning());
    }

    /// The image of a section as last saved.
    static std::vector<uint8_t> savedImage(const char* key)
    {
        const auto pairs = support::SavedSections::pairs();
        const auto found = pairs.find(key);
        if (found == pairs.end())
            return {};
        // A section that cannot be unpacked gives an empty image, just like one that was never
        // saved, so readers of the image have to check its size rather than expect an error.
        return unpackSectionText(found->second.string_value(), 0, key).value_or(std::vector<uint8_t>{});
    }
    /// The saved entry of the machine at `index` in table order ("mA" is 0).
    static GameDataForMachine savedMachine(int index)
    {
        GameDataForMachine machine;
        const auto image = savedImage(GameData::kMachineDataKey);
        // Entries have one fixed size and lie one after another, so the entry at index 2 starts
        // two entry sizes in. An image too short to hold the whole entry yields a default record
        // instead of a read past its end.
        const std::size_t start = static_cast<std::size_t>(index) * GameDataForMachine::kExtendedEntrySize;
        if (image.size() < start + GameDataForMachine::kExtendedEntrySize)
            return machine;
        SaveImageReader reader(std::span<const uint8_t>(image).subspan(start));
        machine.readEntry(reader, true);
        return machine;
    }
    static GameDataForGeneralInfo savedGeneral()
    {
        // Decoded into a fresh object, so a test can set the saved cash and counters against
        // data->getGeneralInfo(), which is the state in memory.
        GameDataForGeneralInfo general;
        const auto image = savedImage(GameData::kGeneralInfoKey);
        SaveImageReader reader(image);
        general.readImage(reader);
        return general;
    }
    static int loaded(const GameDataForMachine& machine)
    {
        // Adds up the zombies of every slot, so a full machine gives the sum of its three
        // capacities and an emptied one gives 0.
        int count = 0;
        for (const auto& slot : machine.zombieSlots)
            count += static_cast<int>(slot.size());
        return count;
    }

    /// Machine 1 with every product of a batch due: it releases them one per press while the cars buy one
    /// at a time, so at its last release products wait on the counter and the last one is in the pipe.
    struct EndedBatch {
        // Everything except `paid` is read before the machine is filled and serves as the baseline
        // for later checks. If the factory cannot be entered, all fields stay 0.
        int n = 0;
        int price = 0;
        int cash = 0;
        int batches = 0;
        int finished = 0;
        int paid = 0;
    };
    EndedBatch endBatchWithProductsWaiting()
    {
        EndedBatch batch;
        atThirtyFrames();
        data->setPlayerLevel(5);
        // ASSERT macros need a function returning void, so this helper returns its zeroed result
        // instead and leaves it to the tests to assert on the machine or the price.
        if (!enter())
            return batch;
        auto first = machine(1);
        const auto& info = first->getMachineInfo();
        batch.n = info->productAmount;
        batch.price = ProductsInfo::infoWithProductId(MachineInfo::productIdWithMachineId(first->machineId, first->record->productLevel))->price;
        batch.cash = data->currentCashAmount();
        batch.batches = first->record->productCount;
        batch.finished = data->getGeneralInfo()->productionsFinished;
        listenForProducts(1);
        fill(*first);
        // The clock jumps only after the fill has stamped the batch start, so the whole batch time
        // has passed and every product is due at once.
        now += info->productionSeconds;
        // Single frames stop the run on the very frame the batch ends, while the last product is
        // still in its pipe; longer steps could let it be sold unseen. The limit of 3600 turns a
        // machine that never stops into a failed check instead of an endless loop.
        for (int i = 0; i < 3600 && first->isMachineRunning(); ++i)
            frames(1);
        // Products sold so far, derived from the cash gained: at a price of 5, cash going from 100
        // to 115 means 3. The lower limit of 1 keeps a missing price from dividing by zero.
        batch.paid = (data->currentCashAmount() - batch.cash) / std::max(batch.price, 1);
        return batch;
    }
};

TEST_F(MachineBatch, ABatchReleasesItsProductsOverItsTimeAndEndsEmpty)
{
    atThirtyFrames();
    data->setPlayerLevel(5); // past machine 1's short first batches
    ASSERT_TRUE(enter());
    auto first = machine(1);
    ASSERT_TRUE(first && first->isBought());
    const int n = first->getMachineInfo()->productAmount;
    const double perProduct = static_cast<double>(first->getMachineInfo()->productionSeconds) / n;
    // The checks below need this spacing. They look at 0.5 seconds before the first share ends,
    // then 2 and 3 seconds after it; with at least 4 seconds a product, the second one is not yet
    // due at the last look.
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
    // machineValueA counts the products the running batch has released, and currentProductAmount
    // is the rest: with n = 10, one release leaves 9.
    EXPECT_EQ(first->record->machineValueA, 1);
    EXPECT_EQ(first->currentProductAmount(), n - 1);
    seconds(1.0);
    EXPECT_EQ(released, 1) << "the next product starts from an empty glass";

    // The rest of the batch passes; the remaining products follow one per press.
    now += perProduct * n;
    // The clock is now past the batch's end, so the pace of the press alone decides how fast the
    // remaining products leave. Two seconds for each leaves room for that, and a surplus release
    // would show up in the count.
    seconds(2.0 * n);
    EXPECT_EQ(released, n) << "every product once, never more";
    EXPECT_FALSE(first->isMachineRunning());
    for (const auto& slot : first->record->zombieSlots)
        EXPECT_TRUE(slot.empty());
    EXPECT_TRUE(first->allFigures.empty());
}

// The countdown runs on the exact time made, not on whole seconds: text whole(T - E) + 1, bar 1 - E / T.
TEST_F(MachineBatch, TheCountdownShowsTheTimeLeftOfTheExactTimeMade)
{
    std::shared_ptr<ZombieMachine> first;
    ASSERT_NO_FATAL_FAILURE(runFirstMachine(first));
    const int total = first->getMachineInfo()->productionSeconds;
    ASSERT_GT(total, 20);
    // With the start on a whole second, the fraction of the time made comes from each case's
    // `made` value alone.
    const double start = std::floor(now);
    first->record->productionStart = start;
    struct Case {
        double made;
        int shown;
        double bar;
    };
    const double t = total;
    // With a batch of 60 seconds, 14.3 made leaves 45.7, shown as 45 + 1 = 46, while exactly 14.0
    // leaves 46 and shows 47. At the very start the text is therefore one above the batch time,
    // 61, and past the end it stays at 1 with an empty bar.
    const Case cases[] = {
        {14.3, total - 14, 1.0 - 14.3 / t}, // whole(T - 14.3) + 1
        {14.0, total - 13, 1.0 - 14.0 / t},
        {0.0, total + 1, 1.0},
        {0.4, total, 1.0 - 0.4 / t},
        {t, 1, 0.0},
        {t + 30.0, 1, 0.0}, // limited to the batch time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        now = start + c.made;
        // An update of zero length refreshes the text and the bar from the stamp without any frame
        // time of its own, so only `now` decides the result.
        first->update(0.0f);
        ASSERT_TRUE(first->countdownText);
        EXPECT_EQ(first->countdownText->text(), TimerController::formatTime(c.shown));
        ASSERT_TRUE(first->countdownBar);
        EXPECT_NEAR(first->countdownBar->currentRatio, c.bar, 1e-5);
    }
    // The glass still fills by whole seconds.
    now = start + 14.3;
    EXPECT_EQ(first->elapsedBatchSeconds(), 14.0);
    EXPECT_NEAR(first->elapsedBatchTime(), 14.3, 1e-6);
}

TEST_F(MachineBatch, TheGlassAimsAtTheWholeSecondsMade)
{
    std::shared_ptr<ZombieMachine> first;
    ASSERT_NO_FATAL_FAILURE(runFirstMachine(first));
    // The numbers are changed through the machine's own info, so its glass calculation works with
    // 6 seconds a product whatever the table says.
    first->getMachineInfo()->productionSeconds = 60;
    first->getMachineInfo()->productAmount = 10; // a product every 6 seconds
    // The target is set at the next squeeze: ceil(1000 x whole(E) / 6).
    const struct {
        // Whole seconds are taken before the division: 2.99 counts as 2, and 2000 / 6 = 333.3
        // rounds up to 334, while 3.0 gives exactly 500. At 5.99 the result is 5000 / 6, rounded
        // up to 834, and only 6.0 reaches the full 1000.
        double elapsed;
        int target;
    } cases[] = {{2.99, 334}, {3.0, 500}, {5.99, 834}, {6.0, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // No real target is negative, so -1 marks that no squeeze has set one yet. The loop then
        // stops on the first frame that does, which is also why even the full glass at 6.0 has
        // released nothing when it is checked.
        first->glassTarget = -1;
        for (int i = 0; i < 180 && first->glassTarget < 0; ++i)
            framesAtElapsed(*first, c.elapsed, 1);
        EXPECT_EQ(first->glassTarget, c.target);
        EXPECT_EQ(first->record->machineValueA, 0) << "nothing released yet";
    }
}

TEST_F(MachineBatch, TimeAwayFromTheFactoryCountsAndTheProductsFollowOneAfterAnother)
{
    // The batch started before the game was closed; the factory opens long after its end.
    const auto record = data->machineDataWithIdNumber(1);
    // The record is prepared before enter(), so the factory has to pick up a batch it did not
    // start itself. The design is looked up with the record's own product and speed levels to
    // match what the machine will use.
    const auto design = MachineInfo::infoWithMachineId(static_cast<MachineIds>(1), record->productLevel, record->speedLevel);
    for (int i = 0; i < design->zombieCapacity1; ++i) {
        auto zombie = std::make_shared<ZombieDataObject>();
        zombie->zombieId = design->zombieId1;
        record->zombieSlots[0].push_back(zombie);
    }
    record->producing = true;
    record->productionStart = now - design->productionSeconds - 600.0;
    // Three products are left to release. The count is kept in a single byte, hence the cast.
    record->machineValueA = static_cast<uint8_t>(design->productAmount - 3);
    ASSERT_TRUE(enter());
    listenForProducts(1);
    seconds(1.0);
    EXPECT_GE(released, 1) << "due products leave at once";
    EXPECT_LT(released, 3) << "one after another, not all in one frame";
    seconds(8.0);
    // Adds the products released before the game was closed, which the listener could not hear.
    // The sum matches the batch size only if exactly three were released here.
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
    // This call is what mends the stamp: finding the start ahead of the clock, it answers 0 and
    // moves the start to now. The check on the next line depends on it having run.
    EXPECT_DOUBLE_EQ(first->elapsedBatchSeconds(), 0.0);
    EXPECT_DOUBLE_EQ(first->record->productionStart, now) << "the batch counts from now";
    // Only the last product is left open, so once the clock has moved by a whole batch time, four
    // seconds are enough for the machine to finish.
    first->record->machineValueA = static_cast<uint8_t>(first->getMachineInfo()->productAmount - 1);
    now += t;
    seconds(4.0);
    EXPECT_FALSE(first->isMachineRunning());

    // The pay-out while the factory is not shown mends the same stamp.
    const auto record = data->machineDataWithIdNumber(2);
    record->bought = true;
    // Only the record is set up, with no zombies loaded, because the pay-out is called on the data
    // directly and goes by the record. Its first call moves the future stamp to now and pays
    // nothing; the second comes one second after the batch time, ends the batch and pays.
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
    // Picks kind 2, or kind 3 when the machine's own kind is 2, so the offered zombie never
    // matches the first slot.
    EXPECT_FALSE(first->addZombieWithId(static_cast<ZombieIds>(info->zombieId1 == 2 ? 3 : 2))) << "a kind it does not take";
    EXPECT_FALSE(machine(2)->addZombieWithId(info->zombieId1)) << "a machine not bought";
    fill(*first);
    ASSERT_TRUE(first->isMachineRunning());
    EXPECT_FALSE(first->addZombieWithId(info->zombieId1)) << "a running machine";
    // The refused zombie must not have been added on the quiet: the slot still holds exactly its
    // capacity.
    EXPECT_EQ(static_cast<int>(first->record->zombieSlots[0].size()), info->zombieCapacity1);
}

TEST_F(MachineBatch, TheMysteriousZombieSendsTheLoadedOnesBackAndStartsAtOnce)
{
    ASSERT_TRUE(enter());
    std::shared_ptr<ZombieMachine> target;
    // A first slot with room for more than one is needed so that two ordinary zombies can be
    // loaded ahead of the mysterious one.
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
    // Registered after the two ordinary loads, so it hears only what the mysterious zombie causes.
    // One event is expected although two zombies go back to storage.
    auto listener = QVUtils::addCustomEventListenerCallWithVoid(ZombieMachine::kStoredZombiesUpdatedEvent, [&] { ++updates; });
    const std::size_t stored = data->getStoredZombies().size();
    ASSERT_TRUE(target->addZombieWithId(info->mysteriousZombieId));
    EXPECT_EQ(updates, 1);
    // Only growth is asked for, so it does not matter whether the two returned zombies make one
    // storage entry or two.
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
    // A shared_ptr runs its deleter even when it holds null, so the map's choice is reset on every
    // way out of the test, including a failed ASSERT.
    const std::shared_ptr<void> reset(nullptr, [](void*) { WorldMap::setLastWorldTheme(WorldMap::kNoArea, false); });
    std::shared_ptr<ZombieMachine> target;
    for (const auto& each : factory->machines)
        if (each->getMachineInfo()->mysteriousZombieId != ZombieIdNone && (!target || each->getMysteriousZombieTheme() != WorldThemeSwamp))
            target = each;
    ASSERT_TRUE(target);
    target->record->bought = true;
    target->machineBought();
    auto stored = data->getStoredZombies();
    // Every kind the machine would accept as its special zombie is removed, not just the one named
    // in its info, since a single one left could be loaded instead of opening the map.
    stored.erase(std::remove_if(stored.begin(), stored.end(),
                                [&](const StoredZombiePtr& zombie) { return target->isAllowedSpecialZombie(static_cast<ZombieIds>(zombie->zombieId)); }),
                 stored.end());
    data->replaceStoredZombiesWithArray(stored);
    std::vector<int32_t> requested;
    SceneChanger::setObserver([&requested](int32_t id, bool) { requested.push_back(id); });
    // The observer writes into the local `requested`. This guard is declared after that vector and
    // so is destroyed before it, which takes the observer away while the vector still exists.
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
    // A boost has two halves: the data marks the record, then the machine in the scene switches to
    // its fast pump.
    data->machineBoosted(first->record);
    first->enableBoost();
    EXPECT_FLOAT_EQ(first->pumpTime, 0.3f);
    // Allows 0.6 seconds a product, twice the fast pump time of 0.3, plus one second: 7 seconds
    // for a batch of 10. The clock is not jumped, so the products can be due only because of the
    // boost.
    seconds(0.6 * first->getMachineInfo()->productAmount + 1.0);
    EXPECT_EQ(released, first->getMachineInfo()->productAmount) << "long before the batch time, at the fast pump's pace";
    EXPECT_FALSE(first->isMachineRunning());
    EXPECT_FALSE(first->boosted);
    EXPECT_FLOAT_EQ(first->pumpTime, 1.0f);
}

TEST_F(MachineBatch, TheLoadHintStaysThroughAPartLoadAndComesBackWhenTheBatchEnds)
{
    ASSERT_TRUE(enter());
    auto first = machine(1);
    listenForProducts(1);
    first->updateMachineHelper(MachineHelperLoad);
    ASSERT_TRUE(first->helperIcon->isVisible());
    first->addZombieWithId(first->getMachineInfo()->zombieId1);
    ASSERT_FALSE(first->isMachineRunning());
    EXPECT_TRUE(first->helperIcon->isVisible()) << "the machine still wants zombies";
    // The icon's place follows the bar's current height. A position worked out before the first
    // zombie was loaded would be too low once the bar has grown.
    EXPECT_FLOAT_EQ(first->helperIconBase.y, first->capacityBarBase.y + first->capacityBar->barHeight() + 25.0f)
        << "over the bar as it is now, grown with the first zombie";
    fill(*first);
    ASSERT_TRUE(first->isMachineRunning());
    EXPECT_FALSE(first->helperIcon->isVisible()) << "a running machine wants none";
    // The boost is used here only to bring the batch to its end within a few seconds, so that the
    // hint's return can be seen.
    data->machineBoosted(first->record);
    first->enableBoost();
    seconds(0.6 * first->getMachineInfo()->productAmount + 1.0);
    ASSERT_FALSE(first->isMachineRunning());
    EXPECT_TRUE(first->helperIcon->isVisible()) << "idle again, it wants its next load";
}

TEST_F(MachineBatch, TheFigureSpringSqueezesOncePerPress)
{
    auto figure = KioskZombieGraphics::createWithZombieId(4, false);
    ASSERT_TRUE(figure);
    EXPECT_FLOAT_EQ(figure->figureHeight, 68.0f);
    EXPECT_FLOAT_EQ(figure->squeezeThreshold, 0.75f);
    figure->armed = true;
    // The press stands at 48 over a figure 68 high, which gives a target scale of about 0.71. That
    // is under the threshold of 0.75, so this press is deep enough to count.
    figure->scaleToSqueezerPosition(48.0f);
    EXPECT_NEAR(figure->targetScale, 48.0f / 68.0f, 1e-4);
    int squeezes = 0;
    for (int i = 0; i < 120; ++i) {
        figure->update(1.0f / 60);
        // Asked on every one of the 120 updates, a figure that stayed armed while held down would
        // count again and again; the sum of 1 shows that the squeeze disarms it.
        squeezes += figure->tryExtractJuice();
    }
    EXPECT_EQ(squeezes, 1) << "a press held down counts once";
    // At 118 the press is well above the figure's 68, so it has room to stand up, which is what
    // arms it for the next press.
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
    atThirtyFrames();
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
    // Waits in short steps until the first sale changes the cash. The asserts further down confirm
    // that this caught the batch in the wanted state: something sold, something released but
    // unsold, and not everything sold.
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
    // The save counts products paid for, not products released. With 10 in a batch, 5 released and
    // 2 sold, the saved count is 2, so 8 are made after the restart; saving 5 would lose the 3
    // that were on their way.
    EXPECT_EQ(data->machineDataWithIdNumber(1)->machineValueA, paid) << "unsold products are made again, sold ones not";
    released = 0;
    ASSERT_TRUE(enter());
    listenForProducts(1);
    now += perProduct * n;
    for (int i = 0; i < 200 && machine(1)->isMachineRunning(); ++i)
        seconds(1.0);
    EXPECT_FALSE(machine(1)->isMachineRunning());
    EXPECT_EQ(released, n - paid);
    // The machine stops at its last release, before the last sales, so the full cash can be
    // checked only after this call.
    factory->leftFromScene(); // sells what is left on the counter
    EXPECT_EQ(data->currentCashAmount(), cash + n * price) << "every product of the batch paid exactly once";
}

TEST_F(MachineBatch, ARestartAfterTheLastReleaseMakesTheUnsoldProductsAgain)
{
    const EndedBatch batch = endBatchWithProductsWaiting();
    auto first = machine(1);
    ASSERT_TRUE(first);
    ASSERT_GT(batch.price, 0);
    ASSERT_FALSE(first->isMachineRunning());
    ASSERT_EQ(released, batch.n);
    ASSERT_GE(factory->productsInPipes.size(), 1u) << "the fixture needs the last product in the pipe";
    ASSERT_GE(factory->productsOnCounter.size(), 1u) << "and others on the counter";
    // No product may vanish between the stages: those paid for, those in the pipes and those on
    // the counter add up to the whole batch.
    EXPECT_EQ(batch.paid + static_cast<int>(factory->productsInPipes.size() + factory->productsOnCounter.size()), batch.n);
    // The player sees the machine as any finished one.
    EXPECT_EQ(loaded(*first->record), 0);
    EXPECT_TRUE(first->allFigures.empty());
    EXPECT_EQ(first->currentProductAmount(), 0);
    EXPECT_EQ(first->productsLabel->getString(), std::to_string(batch.n)) << "the plate shows a whole batch again";
    EXPECT_FALSE(first->countdownGroup->isVisible());
    EXPECT_EQ(first->record->productCount, batch.batches + 1);
    EXPECT_EQ(data->getGeneralInfo()->productionsFinished, batch.finished + 1);

    // The process dies here: a new factory starts from what is on disk.
    data->updateGameProgressWithDictionary(support::SavedSections::pairs());
    // In memory the batch is over and counted, but the save still holds it as running, with all
    // its zombies and the old counters. This record is fetched after the load and read again at
    // the end, when the repeated batch has finished on it.
    const auto record = data->machineDataWithIdNumber(1);
    EXPECT_EQ(data->currentCashAmount(), batch.cash + batch.paid * batch.price);
    EXPECT_TRUE(record->producing) << "the batch is not over while its products are unpaid";
    EXPECT_EQ(record->machineValueA, batch.paid);
    EXPECT_EQ(loaded(*record), first->getMachineInfo()->zombieCapacity1 + first->getMachineInfo()->zombieCapacity2
                                   + first->getMachineInfo()->zombieCapacity3);
    EXPECT_EQ(record->productCount, batch.batches);
    EXPECT_EQ(data->getGeneralInfo()->productionsFinished, batch.finished);

    released = 0;
    ASSERT_TRUE(enter());
    listenForProducts(1);
    // The clock needs no jump here: the saved start is already a whole batch time back, so the
    // unsold products are due as soon as the factory opens.
    for (int i = 0; i < 3600 && machine(1)->isMachineRunning(); ++i)
        frames(1);
    EXPECT_FALSE(machine(1)->isMachineRunning());
    EXPECT_EQ(released, batch.n - batch.paid);
    factory->leftFromScene(); // sells what is left on the counter
    EXPECT_EQ(data->currentCashAmount(), batch.cash + batch.n * batch.price) << "every product of the batch paid exactly once";
    EXPECT_EQ(record->productCount, batch.batches + 1) << "and the batch counted once";
    EXPECT_EQ(data->getGeneralInfo()->productionsFinished, batch.finished + 1);
}

TEST_F(MachineBatch, ABatchWhoseProductsAreAllSoldIsSavedIdle)
{
    const EndedBatch batch = endBatchWithProductsWaiting();
    auto first = machine(1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(savedMachine(0).producing) << "still waiting for its last sales";
    for (int i = 0; i < 600 && !(factory->productsInPipes.empty() && factory->productsOnCounter.empty()); ++i)
        frames(6);
    ASSERT_TRUE(factory->productsOnCounter.empty());
    EXPECT_EQ(data->currentCashAmount(), batch.cash + batch.n * batch.price);

    // On disk exactly as the record stands: idle, empty, the batch counted.
    const auto image = savedImage(GameData::kMachineDataKey);
    SaveImageWriter direct;
    first->record->writeEntry(direct);
    // Comparing by the length of the freshly written entry is valid only if the saved image is at
    // least that long. Machine 1 is the first entry, so the comparison starts at the image's
    // beginning.
    ASSERT_GE(image.size(), GameDataForMachine::kExtendedEntrySize);
    EXPECT_TRUE(std::equal(direct.bytes().begin(), direct.bytes().end(), image.begin()));
    const auto saved = savedMachine(0);
    EXPECT_FALSE(saved.producing);
    EXPECT_EQ(loaded(saved), 0);
    EXPECT_EQ(saved.productCount, batch.batches + 1);
    const auto general = savedGeneral();
    EXPECT_EQ(general.productionsFinished, batch.finished + 1);
    EXPECT_EQ(general.cash, batch.cash + batch.n * batch.price);
}

TEST_F(MachineBatch, ANextBatchBeforeTheLastProductsAreSoldPaysThemOnDiskOnce)
{
    const EndedBatch batch = endBatchWithProductsWaiting();
    auto first = machine(1);
    ASSERT_TRUE(first);
    ASSERT_FALSE(factory->productsOnCounter.empty());
    const int capacity = first->getMachineInfo()->zombieCapacity1 + first->getMachineInfo()->zombieCapacity2
                         + first->getMachineInfo()->zombieCapacity3;
    ASSERT_TRUE(first->addZombieWithId(first->getMachineInfo()->zombieId1)) << "a finished machine takes its next load at once";
    data->saveMachineData(); // as loading from the stored zombies saves it

    // A kill now finds the zombie in the machine, and the last batch's waiting products paid.
    auto saved = savedMachine(0);
    EXPECT_FALSE(saved.producing);
    EXPECT_EQ(loaded(saved), 1);
    EXPECT_EQ(savedGeneral().cash, batch.cash + batch.n * batch.price);
    // The disk runs ahead of memory by the products still waiting. With 10 made, 7 paid and a
    // price of 5, the saved total is 15 higher. The old batch has to be settled there because the
    // machine's entry now describes the next load.
    EXPECT_EQ(savedGeneral().cashEarnedTotal - data->getGeneralInfo()->cashEarnedTotal, (batch.n - batch.paid) * batch.price);

    // And after the batch started, the new batch whole.
    fill(*first);
    ASSERT_TRUE(first->isMachineRunning());
    saved = savedMachine(0);
    EXPECT_TRUE(saved.producing);
    EXPECT_EQ(saved.machineValueA, 0);
    EXPECT_EQ(loaded(saved), capacity);
    EXPECT_EQ(saved.productCount, batch.batches + 1);
    EXPECT_EQ(savedGeneral().cash, batch.cash + batch.n * batch.price);
    EXPECT_EQ(savedGeneral().productionsFinished, batch.finished + 1);

    // Without a kill the cars pay them in memory, and the disk does not pay them again.
    for (int i = 0; i < 600 && data->currentCashAmount() < batch.cash + batch.n * batch.price; ++i)
        frames(6);
    EXPECT_EQ(data->currentCashAmount(), batch.cash + batch.n * batch.price);
    // Had the sales been added on top of the amount already saved, the disk would now hold more
    // than memory.
    EXPECT_EQ(savedGeneral().cash, data->currentCashAmount());

    data->updateGameProgressWithDictionary(support::SavedSections::pairs());
    // Takes the first batch out of everything sold so far, which leaves the sales of the new one:
    // a gain of 50 at a price of 5 is 10 products, and minus a batch of 10 that is 0.
    const int paidOfNext = (data->currentCashAmount() - batch.cash) / batch.price - batch.n;
    ASSERT_GE(paidOfNext, 0);
    EXPECT_EQ(data->machineDataWithIdNumber(1)->machineValueA, paidOfNext);
    const int batchSeconds = first->getMachineInfo()->productionSeconds;
    ASSERT_TRUE(enter());
    now += batchSeconds;
    for (int i = 0; i < 3600 && machine(1)->isMachineRunning(); ++i)
        frames(1);
    factory->leftFromScene();
    EXPECT_EQ(data->currentCashAmount(), batch.cash + 2 * batch.n * batch.price);
}

TEST_F(MachineBatch, AnOldSaveOfAFinishedMachineLoadsAndSavesAsBefore)
{
    // The entry of a machine whose batch ended, as earlier versions wrote it: bought, idle, its last start
    // stamp and released count kept, no zombies, three finished batches.
    const uint8_t finished[GameDataForMachine::kExtendedEntrySize] = {
        1,    0,    0,                                        // bought, product level, speed level
        0,    0,    0,    0,    0,    0,    0x59, 0x40,       // state time 100.0
        0,    0,                                              // boosted, producing
        0,    0,    0,    0,    0,    0,    0x49, 0x40,       // production start 50.0
        10,   0,    'm',  'A',                                // released, paid away, id
        0,    0,    0,    0,    0,    0,                      // three empty slots
        3,    0,    0,    0,    0,    0,    0,    0,          // finished batches, counter B
        0,    0,    0,    0,    0,    0,    0,    0,          // counters C and D
    };
    const auto table = data->machineDataArray();
    ASSERT_GE(table.size(), 50u);
    SaveImageWriter image;
    for (std::size_t b = 0; b < sizeof finished; ++b)
        image.writeUInt8(finished[b]);
    // The handmade entry takes the first place and the other 49 come from the current table, so
    // the section has its full number of machines. The remaining sections are saved as usual, and
    // only the machine section is replaced.
    for (std::size_t i = 1; i < 50; ++i)
        table[i]->writeEntry(image);
    auto pairs = support::SavedSections::saveEverySection(*data);
    pairs[GameData::kMachineDataKey] = packSectionImage(image.bytes()).value();

    data->updateGameProgressWithDictionary(pairs);
    const auto record = data->machineDataWithIdNumber(1);
    EXPECT_TRUE(record->bought);
    EXPECT_FALSE(record->producing);
    EXPECT_EQ(record->productCount, 3);
    EXPECT_EQ(loaded(*record), 0);
    data->saveMachineData();
    const auto again = savedImage(GameData::kMachineDataKey);
    // The new image may be longer than the old one, but its beginning has to match exactly. The
    // size check also keeps the comparison from reading past the end.
    ASSERT_GE(again.size(), image.bytes().size());
    EXPECT_TRUE(std::equal(image.bytes().begin(), image.bytes().end(), again.begin())) << "written back byte for byte";

    ASSERT_TRUE(enter());
    auto first = machine(1);
    EXPECT_FALSE(first->isMachineRunning());
    EXPECT_EQ(first->currentProductAmount(), 0);
    fill(*first);
    EXPECT_TRUE(first->isMachineRunning()) << "it takes a new load as any idle machine";
    // The old entry still carried the released count of its finished batch. Loading has to set it
    // back to 0, or the new batch would begin as if part of it had already left.
    EXPECT_EQ(savedMachine(0).machineValueA, 0);
}
