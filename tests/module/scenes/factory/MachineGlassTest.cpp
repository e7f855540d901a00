// The edges of a juice machine a player sees: the glass at its top, the full frames before a product leaves,
// the ready animation's length, the third zombie kind, and when the mysterious zombie's icon is offered.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/data/StoredZombiesDataObject.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/util/SoundWrapper.h"

namespace {

class MachineGlass : public FactoryTest {
protected:
    int released = 0;
    CustomListenerHandle counter;

    void listenForProducts(int machineId)
    {
        counter = QVUtils::addCustomEventListenerCallWithVoid(ZombieMachine::kProductReadyEvent + std::to_string(machineId),
                                                             [this] { ++released; });
    }
    static std::vector<StoredZombiePtr> stored(std::initializer_list<int> kinds)
    {
        std::vector<StoredZombiePtr> list;
        for (int kind : kinds) {
            auto zombie = std::make_shared<StoredZombiesDataObject>();
            zombie->zombieId = kind;
            list.push_back(zombie);
        }
        return list;
    }
    /// Machine 1 running in view, within hearing of its squeezes.
    std::shared_ptr<ZombieMachine> runningMachineInHearing()
    {
        data->setPlayerLevel(5);
        if (!enter())
            return nullptr;
        auto first = runningMachineInView();
        EXPECT_LT(std::fabs(first->scrollOffset), 0.8f) << "within hearing";
        return first;
    }
    /// The squeeze take (1 to 4) played since the sounds were last stopped on the way down ("1") or up ("2"):
    /// 0 for none, -1 for more than one.
    static int squeezeTakeHeard(const char* way)
    {
        int heard = 0;
        for (int n = 1; n <= 4; ++n)
            if (qv::SoundWrapper::isCached("juice_squeeze_0" + std::to_string(n) + "-" + way + ".aifc"))
                heard = heard == 0 ? n : -1;
        return heard;
    }
    static int storedOfKind(int kind)
    {
        int count = 0;
        for (const auto& zombie : GameData::sharedData()->getStoredZombies())
            if (zombie->zombieId == kind)
                count += zombie->storedMark;
        return count;
    }
};

TEST_F(MachineGlass, AFullGlassStandsAtItsTopShowsItsProductAtOnceAndSendsItOnTheNinthFullFrame)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    auto first = runningMachineInView();
    ASSERT_TRUE(first->isMachineRunning());
    ASSERT_TRUE(first->isVisible());
    listenForProducts(1);
    const double perProduct = static_cast<double>(first->getMachineInfo()->productionSeconds) / first->getMachineInfo()->productAmount;
    first->record->productionStart = now - perProduct - 1.0; // the first product is due
    for (int i = 0; i < 600 && first->fullFrames == 0; ++i)
        frames(1);
    ASSERT_EQ(first->fullFrames, 1);
    EXPECT_EQ(first->glassTarget, 1000);
    EXPECT_FLOAT_EQ(first->glassLevel, 10.2f) << "the glass stops at its top";
    ASSERT_TRUE(first->juiceColumn);
    EXPECT_FLOAT_EQ(first->juiceColumn->getScaleY(), 10.2f);
    EXPECT_TRUE(first->productReadyAnimationOn) << "the ready animation starts at the first full frame";
    EXPECT_EQ(first->productReadyCount, 1);
    EXPECT_EQ(released, 0);

    frames(7);
    EXPECT_EQ(first->fullFrames, 8);
    EXPECT_EQ(released, 0) << "eight full frames keep the product";
    EXPECT_EQ(first->productReadyCount, 1) << "one ready animation a product";
    EXPECT_EQ(first->juiceColumn->getOpacity(), 0) << "the column has faded out";
    EXPECT_FLOAT_EQ(first->glassLevel, 10.2f);

    frames(1);
    EXPECT_EQ(released, 1) << "the ninth sends it";
    EXPECT_EQ(first->fullFrames, 0);
    EXPECT_EQ(first->glassTarget, 0);
    EXPECT_EQ(first->juiceColumn->getOpacity(), 255);
    EXPECT_EQ(first->record->machineValueA, 1);
    EXPECT_TRUE(first->isMachineRunning());
}

TEST_F(MachineGlass, TheReadyAnimationLastsSixtyFramesFromTheFirstFullFrame)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    auto first = runningMachineInView();
    const double perProduct = static_cast<double>(first->getMachineInfo()->productionSeconds) / first->getMachineInfo()->productAmount;
    ASSERT_GE(perProduct, 2.0) << "no second product inside the animation";
    first->record->productionStart = now - perProduct - 0.5;
    for (int i = 0; i < 600 && first->fullFrames == 0; ++i)
        frames(1);
    ASSERT_TRUE(first->productReadyAnimationOn);
    ASSERT_NEAR(FPSManager::sharedManager()->FPSRatio(), 1.0f, 1e-3f);
    frames(59);
    EXPECT_TRUE(first->productReadyAnimationOn);
    EXPECT_EQ(first->productReadyCount, 1);
    frames(1);
    EXPECT_FALSE(first->productReadyAnimationOn) << "off on the sixtieth frame";
    EXPECT_EQ(first->productReadyCount, 0) << "the next product starts the shine again";
}

// Machine 29 takes three kinds of three each: the third kind counts for loading, fullness and the return to
// storage as the first two do.
TEST_F(MachineGlass, AThreeKindMachineTakesItsThirdKindUpToItsCapacity)
{
    ASSERT_TRUE(enter());
    auto third = boughtMachine(29);
    ASSERT_TRUE(third);
    const auto& info = third->getMachineInfo();
    ASSERT_NE(info->zombieId3, ZombieIdNone);
    ASSERT_EQ(info->zombieCapacity3, 3);
    int foreign = 1;
    while (foreign == info->zombieId1 || foreign == info->zombieId2 || foreign == info->zombieId3)
        ++foreign;
    EXPECT_FALSE(third->addZombieWithId(static_cast<ZombieIds>(foreign))) << "a kind it does not take";
    loadSlot(*third, 0, info->zombieCapacity1);
    loadSlot(*third, 1, info->zombieCapacity2);
    third->updateZombieSprites();
    EXPECT_FALSE(third->isMachineFull()) << "the third kind is still empty";
    ASSERT_TRUE(third->addZombieWithId(info->zombieId3));
    ASSERT_TRUE(third->addZombieWithId(info->zombieId3));
    EXPECT_FALSE(third->isMachineFull());
    EXPECT_FALSE(third->isMachineRunning());
    ASSERT_TRUE(third->addZombieWithId(info->zombieId3));
    EXPECT_TRUE(third->isMachineFull());
    EXPECT_TRUE(third->isMachineRunning()) << "the third kind's last zombie starts the batch";
    EXPECT_EQ(third->record->zombieSlots[2].size(), 3u);
}

// Machine 4 takes two kinds of two each: a kind at its capacity refuses one more while the other has room.
TEST_F(MachineGlass, AKindAtItsCapacityRefusesOneMoreWhileTheOtherHasRoom)
{
    ASSERT_TRUE(enter());
    auto two = boughtMachine(4);
    ASSERT_TRUE(two);
    const auto& info = two->getMachineInfo();
    ASSERT_EQ(info->zombieCapacity1, 2);
    ASSERT_EQ(info->zombieCapacity2, 2);
    ASSERT_TRUE(two->addZombieWithId(info->zombieId2));
    ASSERT_TRUE(two->addZombieWithId(info->zombieId2));
    EXPECT_FALSE(two->addZombieWithId(info->zombieId2)) << "the second kind is at its capacity";
    ASSERT_TRUE(two->addZombieWithId(info->zombieId1));
    EXPECT_EQ(two->record->zombieSlots[1].size(), 2u);
    EXPECT_FALSE(two->isMachineRunning());
    ASSERT_TRUE(two->addZombieWithId(info->zombieId1));
    EXPECT_TRUE(two->isMachineRunning());
}

TEST_F(MachineGlass, TheMysteriousZombieSendsTheThirdKindBackToStorageToo)
{
    ASSERT_TRUE(enter());
    auto third = boughtMachine(29);
    ASSERT_TRUE(third);
    const auto& info = third->getMachineInfo();
    ASSERT_TRUE(third->addZombieWithId(info->zombieId1));
    ASSERT_TRUE(third->addZombieWithId(info->zombieId3));
    ASSERT_TRUE(third->addZombieWithId(info->zombieId3));
    const int before = storedOfKind(info->zombieId3);
    ASSERT_TRUE(third->addZombieWithId(info->mysteriousZombieId));
    EXPECT_EQ(storedOfKind(info->zombieId3), before + 2);
    EXPECT_TRUE(third->record->zombieSlots[2].empty());
    EXPECT_TRUE(third->isMachineRunning());
}

// A machine that has finished batches keeps its count when the mysterious zombie empties it, and only the
// zombies it held go back to storage.
TEST_F(MachineGlass, TheMysteriousZombieReturnsOnlyTheLoadedZombiesOfAMachineWithFinishedBatches)
{
    ASSERT_TRUE(enter());
    auto third = boughtMachine(29);
    ASSERT_TRUE(third);
    const auto& info = third->getMachineInfo();
    third->record->productCount = 12;
    ASSERT_TRUE(third->addZombieWithId(info->zombieId1));
    ASSERT_TRUE(third->addZombieWithId(info->zombieId3));
    ASSERT_TRUE(third->addZombieWithId(info->zombieId3));
    const int before1 = storedOfKind(info->zombieId1), before2 = storedOfKind(info->zombieId2);
    const int before3 = storedOfKind(info->zombieId3);
    const size_t storedBefore = data->getStoredZombies().size();
    ASSERT_TRUE(third->addZombieWithId(info->mysteriousZombieId));
    EXPECT_EQ(storedOfKind(info->zombieId1), before1 + 1);
    EXPECT_EQ(storedOfKind(info->zombieId2), before2);
    EXPECT_EQ(storedOfKind(info->zombieId3), before3 + 2);
    EXPECT_EQ(data->getStoredZombies().size(), storedBefore + 3);
    EXPECT_EQ(third->record->productCount, 12);
    EXPECT_EQ(third->record->zombieSlots[0].size(), 1u) << "the mysterious zombie alone";
    EXPECT_TRUE(third->isMachineRunning());
}

// A stored zombie counts once (its mark is 1): it makes up a kind one short, not two short.
TEST_F(MachineGlass, AllNeededZombiesMeanEachKindFullOrOneShortWithOneStored)
{
    ASSERT_TRUE(enter());
    const auto first = machine(1);  // kind 1 only, three of it
    const auto two = machine(4);    // kinds 1 and 3, two each
    const auto three = machine(29); // three kinds, three each
    ASSERT_TRUE(first && two && three);
    const int a = first->getMachineInfo()->zombieId1;
    const int b1 = two->getMachineInfo()->zombieId1, b2 = two->getMachineInfo()->zombieId2;
    const int c1 = three->getMachineInfo()->zombieId1, c2 = three->getMachineInfo()->zombieId2, c3 = three->getMachineInfo()->zombieId3;
    const int other = a == 2 ? 3 : 2;
    int notThree = 1;
    while (notThree == c1 || notThree == c2 || notThree == c3)
        ++notThree;
    struct Case {
        const char* what;
        std::shared_ptr<ZombieMachine> machine;
        std::array<int, 3> loaded;
        std::vector<StoredZombiePtr> stored;
        bool all;
    };
    const Case cases[] = {
        {"full, none stored", first, {3, 0, 0}, {}, true},
        {"one short, one stored", first, {2, 0, 0}, stored({a}), true},
        {"one short, another kind stored first", first, {2, 0, 0}, stored({other, a}), true},
        {"two short, one stored", first, {1, 0, 0}, stored({a}), false},
        {"two short, two stored: each counts alone", first, {1, 0, 0}, stored({a, a}), false},
        {"one short, only another kind stored", first, {2, 0, 0}, stored({other}), false},
        {"second kind empty", two, {2, 0, 0}, {}, false},
        {"second kind one short, one stored", two, {2, 1, 0}, stored({b2}), true},
        {"both kinds one short, one of each stored", two, {1, 1, 0}, stored({b1, b2}), true},
        {"third kind one short, one stored", three, {3, 3, 2}, stored({c2, c3}), true},
        {"third kind empty", three, {3, 3, 0}, stored({c2}), false},
        // The storage holds every kind the player caught: one this machine does not take is passed over.
        {"third kind one short, another kind stored first", three, {3, 3, 2}, stored({notThree, c2, c3}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < 3; ++k)
            loadSlot(*c.machine, k, c.loaded[k]);
        EXPECT_EQ(c.machine->hasAllNeededZombies(c.stored), c.all);
    }
}

// Machine 1's mysterious zombie is the swamp's, unlocked at level 20; its icon offers it to a player who
// lacks the zombies for a batch.
TEST_F(MachineGlass, TheMysteriousIconShowsFromExactlyItsUnlockLevel)
{
    ASSERT_TRUE(enter());
    auto first = machine(1);
    const int unlock = GameData::levelWhenMysteriousLevelForThemeUnlocks(first->getMysteriousZombieTheme());
    ASSERT_EQ(unlock, 20);
    data->replaceStoredZombiesWithArray({});
    for (const auto& [level, shown] : {std::pair{unlock - 1, false}, std::pair{unlock, true}}) {
        SCOPED_TRACE(level);
        data->setPlayerLevel(level);
        first->updateAppearance();
        EXPECT_EQ(first->isMysteriousZombieUnlocked(), shown);
        ASSERT_TRUE(first->mysteriousIcon);
        EXPECT_EQ(first->mysteriousIcon->isVisible(), shown);
    }
}

// Taps on a machine that has just started are ignored for 30 frames, and only those.
TEST_F(MachineGlass, TheStartGuardRunsOutOnTheThirtiethFrame)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    auto first = machine(1);
    fill(*first);
    ASSERT_TRUE(first->isMachineRunning());
    EXPECT_FLOAT_EQ(first->startGuard, ZombieMachine::kStartGuardFrames);
    frames(29);
    EXPECT_GT(first->startGuard, 0.0f);
    factory->machineClicked(first);
    EXPECT_FALSE(factory->machinePopup) << "a tap on the twenty-ninth frame is ignored";
    frames(1);
    EXPECT_LE(first->startGuard, 0.0f) << "taps reach the machine again";
    factory->machineClicked(first);
    EXPECT_TRUE(factory->machinePopup) << "the turbo offer opens on the thirtieth";
    frames(30);
    EXPECT_LE(first->startGuard, 0.0f);
}

// One squeeze sound as the presser goes down past the middle and one as it comes back up past it; each is
// armed again only once the presser has moved clear of the middle the other way.
TEST_F(MachineGlass, EachPressAndEachReleaseSoundsOnceAtTheMiddle)
{
    auto first = runningMachineInHearing();
    ASSERT_TRUE(first);
    const auto played = [](const char* take) { return squeezeTakeHeard(take) != 0; };
    struct Step {
        float phase;
        bool press, release; // played at this step
        bool pressArmed, releaseArmed; // after it
    };
    first->pressSoundArmed = true;
    first->releaseSoundArmed = false;
    const Step steps[] = {
        {0.30f, false, false, true, false}, {0.50f, false, false, true, false}, // at the middle: not past it
        {0.55f, true, false, false, false},  {0.55f, false, false, false, false}, // once
        {0.56f, false, false, false, true},  {0.70f, false, false, false, true},  // the release armed above 0.55
        {0.50f, false, false, false, true},  {0.45f, false, true, false, false},  // played below the middle
        {0.45f, false, false, false, false}, {0.44f, false, false, true, false},  // the press armed below 0.45
        {0.30f, false, false, true, false},  {0.51f, true, false, false, false},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << i++ << " at " << step.phase);
        SoundPlayer::sharedPlayer()->stopAllSounds();
        first->pumpPhase = step.phase;
        first->update(0.0f);
        EXPECT_EQ(played("1"), step.press);
        EXPECT_EQ(played("2"), step.release);
        EXPECT_EQ(first->pressSoundArmed, step.pressArmed);
        EXPECT_EQ(first->releaseSoundArmed, step.releaseArmed);
    }
}

// Each press picks one of the four takes by a uniform draw, so over many presses every take is heard about
// as often as the others, on the way down and on the way back up.
TEST_F(MachineGlass, EveryOneOfTheFourSqueezeTakesIsHeardAboutAQuarterOfTheTime)
{
    auto first = runningMachineInHearing();
    ASSERT_TRUE(first);
    constexpr int kPresses = 400;
    std::array<int, 5> presses{}, releases{};
    first->pressSoundArmed = true;
    first->releaseSoundArmed = false;
    // The presser moved to the phase for one frame: the take heard, or 0 when not exactly one.
    const auto squeezeAt = [&first](float phase, const char* way) {
        SoundPlayer::sharedPlayer()->stopAllSounds();
        first->pumpPhase = phase;
        first->update(0.0f);
        return std::max(squeezeTakeHeard(way), 0);
    };
    for (int i = 0; i < kPresses; ++i) {
        ++presses[squeezeAt(0.7f, "1")];
        ++releases[squeezeAt(0.3f, "2")];
    }
    EXPECT_EQ(presses[0], 0) << "one take a press";
    EXPECT_EQ(releases[0], 0) << "one take a release";
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GT(presses[n], kPresses / 8);
        EXPECT_LT(presses[n], kPresses * 3 / 8);
        EXPECT_GT(releases[n], kPresses / 8);
        EXPECT_LT(releases[n], kPresses * 3 / 8);
    }
}

} // namespace
