// How a juice machine shows what it holds and where it stands: its faces and figures, the capacity bar, the
// product picture, the hint icon, the rows it is seen and heard from, the splashes and the product's burst.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/scenes/factory/KioskZombieGraphics.h"
#include "module/scenes/factory/ZombieMachineProgressBar.h"
#include "module/util/SoundWrapper.h"
#include "module/util/VorbelMathUtil.h"

namespace {

class MachineLook : public FactoryTest {
protected:
    /// Puts the counts into the record as loaded zombies and lays the figures out.
    static void load(ZombieMachine& machine, std::array<int, 3> counts)
    {
        for (int k = 0; k < 3; ++k)
            loadSlot(machine, k, counts[k]);
        machine.updateZombieSprites();
    }
    static bool shown(const std::shared_ptr<engine::Sprite>& node) { return node && node->isVisible(); }
};

// Kind 1 alone stands in the middle, two kinds at -30 and 30, three at -44, 0 and 44; a loaded kind's face goes.
TEST_F(MachineLook, EachKindsFaceStandsInItsPlaceUntilThatKindIsLoaded)
{
    ASSERT_TRUE(enter());
    const struct {
        int machineId;
        std::vector<float> xs;
    } cases[] = {{1, {0.0f}}, {4, {-30.0f, 30.0f}}, {29, {-44.0f, 0.0f, 44.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineId);
        auto shownMachine = boughtMachine(c.machineId);
        ASSERT_TRUE(shownMachine);
        for (int k = 0; k < 3; ++k) {
            const auto& face = shownMachine->faceIcons[k];
            if (k >= static_cast<int>(c.xs.size())) {
                EXPECT_FALSE(face) << "no face for a kind the machine does not take";
                continue;
            }
            ASSERT_TRUE(face);
            EXPECT_FLOAT_EQ(face->getPositionX(), c.xs[k]);
            EXPECT_FLOAT_EQ(face->getPositionY(), 60.0f);
            EXPECT_TRUE(face->isVisible());
        }
    }
    auto three = machine(29);
    load(*three, {0, 0, 1});
    EXPECT_TRUE(shown(three->faceIcons[0]));
    EXPECT_TRUE(shown(three->faceIcons[1]));
    EXPECT_FALSE(shown(three->faceIcons[2])) << "the third kind is in";
    EXPECT_EQ(three->allFigures.size(), 1u) << "the third kind's zombie shows as a figure";
    load(*three, {3, 3, 2});
    EXPECT_EQ(three->allFigures.size(), 8u);
    ASSERT_TRUE(three->capacityBar);
    three->updateCapacityLabel(0);
    EXPECT_TRUE(three->capacityBar->isVisible()) << "one place is still free";
    EXPECT_EQ(three->capacityBar->counts, (std::array<int, 3>{3, 3, 2}));
    EXPECT_EQ(three->capacityBar->capacities, (std::array<int, 3>{3, 3, 3}));
}

TEST_F(MachineLook, TheMysteriousZombieStandsAloneAndHidesEveryFace)
{
    ASSERT_TRUE(enter());
    auto three = boughtMachine(29);
    ASSERT_TRUE(three);
    ASSERT_TRUE(three->addZombieWithId(machineKind(*three, 1)));
    ASSERT_TRUE(three->addZombieWithId(three->getMachineInfo()->mysteriousZombieId));
    ASSERT_TRUE(three->mysteriousInside);
    ASSERT_EQ(three->allFigures.size(), 1u) << "the mysterious zombie is drawn";
    EXPECT_EQ(three->allFigures.front()->getParent(), three->zombieGroup.get());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(shown(three->faceIcons[k]));
    }
}

// One figure in the middle, two side by side at the spacing, more in a row alternating back and front.
TEST_F(MachineLook, TheFiguresStandInARowWithEveryOtherOneInFront)
{
    ASSERT_TRUE(enter());
    auto first = machine(1);
    ASSERT_TRUE(first->isBought());
    load(*first, {1, 0, 0});
    ASSERT_EQ(first->allFigures.size(), 1u);
    EXPECT_EQ(first->allFigures[0]->getPosition(), (engine::Vec2{0.0f, 0.0f}));

    // Two figures: spacing 23 - 2 = 21 each side of the middle.
    auto second = boughtMachine(2);
    load(*second, {2, 0, 0});
    ASSERT_EQ(second->allFigures.size(), 2u);
    EXPECT_EQ(second->allFigures[0]->getPosition(), (engine::Vec2{-21.0f, 0.0f}));
    EXPECT_EQ(second->allFigures[1]->getPosition(), (engine::Vec2{21.0f, 0.0f}));

    // Four of machine 29's: spacing 19, the row from -29 within 3 points, back ones at 5 and front ones at -5 within 1.
    auto three = boughtMachine(29);
    load(*three, {2, 2, 0});
    ASSERT_EQ(three->allFigures.size(), 4u);
    const float xs[] = {-29.0f, -10.0f, 9.0f, 28.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& figure = three->allFigures[i];
        const bool front = i % 2 == 1;
        EXPECT_NEAR(figure->getPositionX(), xs[i], 3.0f);
        EXPECT_NEAR(figure->getPositionY(), front ? -5.0f : 5.0f, 1.0f);
        EXPECT_EQ(figure->getLocalZOrder(), front ? 1 : 0);
    }
}

TEST_F(MachineLook, TheProductPictureIsSmallerOnTheLastMachines)
{
    ASSERT_TRUE(enter());
    const struct {
        int machineId;
        float scale;
    } cases[] = {{38, 1.0f}, {39, 0.78f}, {48, 0.78f}, {49, 0.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineId);
        auto each = machine(c.machineId);
        ASSERT_TRUE(each && each->productPicture);
        EXPECT_FLOAT_EQ(each->productPicture->getScale(), c.scale);
    }
}

// The factory's layout keeps the coin plate above the machine and no star row or upgrade holder on it.
TEST_F(MachineLook, TheCoinPlateStandsAboveTheMachineWithNoStarRow)
{
    data->setPlayerLevel(40);
    ASSERT_TRUE(enter());
    auto first = machine(1);
    ASSERT_GE(data->playerLevel(), first->getMachineInfo()->levelWhenCanUpgrade);
    first->updateAppearance();
    ASSERT_TRUE(first->coinPlate);
    EXPECT_FLOAT_EQ(first->coinPlateBase.y, 288.0f);
    EXPECT_FALSE(shown(first->starRow));
    EXPECT_FALSE(shown(first->upgradeHolder));
}

TEST_F(MachineLook, AMachineNotBoughtShowsItsMaterialsFromExactlyItsBuildLevel)
{
    ASSERT_TRUE(enter());
    auto second = machine(2);
    ASSERT_FALSE(second->isBought());
    const int build = second->getMachineInfo()->levelWhenCanBuild;
    for (const auto& [level, materials] : {std::pair{build - 1, false}, std::pair{build, true}}) {
        SCOPED_TRACE(level);
        data->setPlayerLevel(level);
        second->updateAppearance();
        EXPECT_EQ(shown(second->materialsSign), materials);
        EXPECT_TRUE(shown(second->notBoughtGroup));
    }
}

// The upgrade hint points under the machine, to the left in the third column and to the right elsewhere.
TEST_F(MachineLook, TheUpgradeHintStandsUnderTheMachineOnTheSideOfItsColumn)
{
    ASSERT_TRUE(enter());
    auto first = machine(1);
    for (const auto& [column, x] : {std::pair{2, -82.0f}, std::pair{1, 82.0f}, std::pair{0, 82.0f}}) {
        SCOPED_TRACE(column);
        first->column = column;
        first->updateMachineHelper(MachineHelperUpgrade);
        ASSERT_TRUE(first->helperIcon);
        EXPECT_TRUE(first->helperIcon->isVisible());
        EXPECT_EQ(first->helperIconBase, (engine::Vec2{x, -112.0f}));
    }
}

// A zombie of the machine's first or second kind dragged over a machine with room makes it bigger.
TEST_F(MachineLook, ADraggedZombieOfItsKindMakesTheMachineBigger)
{
    ASSERT_TRUE(enter());
    auto two = boughtMachine(4);
    const ZombieIds first = machineKind(*two, 0), second = machineKind(*two, 1);
    const auto other = static_cast<ZombieIds>(2);
    ASSERT_TRUE(first != other && second != other);
    for (const ZombieIds kind : {first, second}) {
        SCOPED_TRACE(kind);
        two->draggedZombieOverWithId(kind);
        EXPECT_TRUE(two->draggedOver);
        two->draggedZombieOutWithId(kind);
        EXPECT_FALSE(two->draggedOver);
    }
    two->draggedZombieOverWithId(other);
    EXPECT_FALSE(two->draggedOver) << "a kind it does not take";
    // What the player sees: the machine grows by an eighth of a size step and shrinks back.
    seconds(0.5);
    const float rest = two->sizeRatio;
    const float restWidth = two->bottom->getScaleX();
    two->draggedZombieOverWithId(first);
    seconds(0.5);
    EXPECT_NEAR(two->sizeRatio, rest + 0.12f, 1e-4f);
    EXPECT_GT(two->bottom->getScaleX(), restWidth);
    two->draggedZombieOutWithId(first);
    seconds(0.5);
    EXPECT_NEAR(two->sizeRatio, rest, 1e-4f);
    // A machine with no room left does not grow.
    loadSlot(*two, 0, 2);
    loadSlot(*two, 1, 2);
    ASSERT_TRUE(two->isMachineFull());
    two->draggedZombieOverWithId(first);
    seconds(0.5);
    EXPECT_FALSE(two->draggedOver);
    EXPECT_NEAR(two->sizeRatio, rest, 1e-4f);
}

// The machine shows from 1.2 rows above to 1.2 rows below and plays its sounds only less than 0.8 rows away.
TEST_F(MachineLook, AMachineIsSeenWithinOnePointTwoRowsAndHeardWithinPointEight)
{
    ASSERT_TRUE(enter());
    auto first = machine(1);
    // Offsets from row 0 are exact in float; the machine's own row is put back afterwards.
    const int row = first->rowIndex;
    first->rowIndex = 0;
    const struct {
        float offset;
        bool seen;
        bool heard;
    } cases[] = {{-1.3f, false, false}, {-1.2f, true, false}, {-0.8f, true, false}, {-0.4f, true, true}, {0.0f, true, true},
                 {0.4f, true, true},    {0.8f, true, false},  {1.0f, true, false}, {1.2f, true, false}, {1.3f, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        first->updateSnapRatio(c.offset);
        ASSERT_EQ(first->scrollOffset, c.offset);
        EXPECT_EQ(first->isVisible(), c.seen);
        SoundPlayer::sharedPlayer()->stopAllSounds();
        first->playSoundWithSoundName("menu_upgrade-1.aifc", 1.0f);
        EXPECT_EQ(qv::SoundWrapper::isCached("menu_upgrade-1.aifc"), c.heard);
    }
    first->rowIndex = row;
}

TEST_F(MachineLook, APressingMachineSplashesJuiceIntoItsGlass)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    auto first = runningMachineInView();
    ASSERT_TRUE(first->splashGroup);
    std::size_t most = 0;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        most = std::max(most, first->splashGroup->getChildrenCount());
    }
    EXPECT_GT(most, 0u) << "four seconds of presses";
}

// The product's burst is six to eight particles, one draw of the shared generator picking how many.
TEST_F(MachineLook, TheProductBurstIsSixToEightParticles)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    auto first = runningMachineInView();
    for (long seed : {1L, 2L, 3L, 11L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        const std::size_t expected = 6 + static_cast<std::size_t>(lrand48() % 3);
        srand48(seed);
        const std::size_t before = first->getChildrenCount();
        first->showParticleExplosion();
        EXPECT_EQ(first->getChildrenCount() - before, expected);
    }
}

// The shine turns once for a run of ready products, not for each one while the animation is on.
TEST_F(MachineLook, TheShineTurnsOnlyForTheFirstReadyProductOfARun)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    auto first = runningMachineInView();
    ASSERT_TRUE(first->isVisible() && first->shine);
    first->shine->stopAllActions();
    first->showProductReadyAnimation();
    EXPECT_GT(first->shine->getNumberOfRunningActions(), 0u);
    first->shine->stopAllActions();
    first->showProductReadyAnimation();
    EXPECT_EQ(first->shine->getNumberOfRunningActions(), 0u) << "the second of a run";
    first->hideProductReadyAnimation();
    first->showProductReadyAnimation();
    EXPECT_GT(first->shine->getNumberOfRunningActions(), 0u) << "a new run";
}

} // namespace
