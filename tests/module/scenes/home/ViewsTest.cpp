// The plant views: ready bubbles and their layout, the gather flight and the restart after it, worker
// figures, and the level pictures built by name so that a level-up equals a build from scratch.

#include "tests/module/scenes/home/HomeFixture.h"

#include <algorithm>
#include <set>

#include "engine/render/ParticleSystem.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/scenes/factory/KioskGraphics.h"
#include "module/scenes/home/PlantZombie.h"
#include "module/scenes/home/Plantflicker.h"
#include "module/util/DataNode.h"

namespace {

// Builds the plant views from the records in the home data and reads back what they put in the
// node tree. A test usually sets a record through `plant(kind)`, builds the view at a level, and
// compares child names, positions, sprite pools or running actions. The views outlive a single
// build, so tests that build one again call `leftsence` in between to drop the old state. Animated
// parts are checked by running frames with `step`, 60 to the second, while production also depends
// on the clock in `now`.
class ViewsTest : public HomeTest {
protected:
    /// A plant node built for the level and kept in the running scene.
    engine::Node* build(HomelandPlantViewBase* view, int level)
    {
        // The local owner ends on return, so the raw pointer handed out relies on the scene
        // holding the node.
        auto node = view->CreatePlantHomeWithLv(level);
        director().getRunningScene()->addChild(node.get());
        return node.get();
    }
    // Positions come in the order of the view's list, not sorted, so a comparison checks the order
    // of the bubbles as well as their places.
    static std::vector<float> bubbleXs(const HomelandPlantViewBase* view)
    {
        std::vector<float> xs;
        for (const auto& bubble : view->bubbles)
            xs.push_back(bubble.node->getPositionX());
        return xs;
    }
    /// The named children with their visibility, and the number of emitters.
    static std::pair<std::set<std::string>, int> picture(engine::Node* node)
    {
        // A hidden child gets a suffix, so "A" and "A hidden" differ and a change of visibility
        // alone changes the picture. Being a set, it keeps equal entries once. Unnamed children
        // count only if they are emitters, and a named emitter counts in both results.
        std::set<std::string> names;
        int emitters = 0;
        for (engine::Node* child : node->getChildren()) {
            if (dynamic_cast<engine::ParticleSystem*>(child))
                ++emitters;
            if (!child->getName().empty())
                names.insert(child->getName() + (child->isVisible() ? "" : " hidden"));
        }
        return {names, emitters};
    }
};

TEST_F(ViewsTest, ReadyAmountsStandInOneCentredRow)
{
    struct Case {
        std::vector<int32_t> amounts;
        std::vector<float> xs;
    };
    // Bubbles stand 80 apart around 0: two give -40 and 40, three give -80, 0 and 80. A zero
    // amount takes no place in the row, so the four amounts of the last case make three bubbles.
    const Case cases[] = {{{}, {}}, {{30}, {0}}, {{30, 40}, {-40, 40}}, {{30, 0, 40, 50}, {-80, 0, 80}}};
    HomelandPlantViewBase* view = plantViewOf(1);
    for (const Case& c : cases) {
        plant(1).readyCount = static_cast<uint8_t>(c.amounts.size());
        // The copy below overwrites only as many slots as the case has, so amounts of the case
        // before must be cleared first.
        plant(1).readyAmount.fill(0);
        std::copy(c.amounts.begin(), c.amounts.end(), plant(1).readyAmount.begin());
        build(view, 1);
        EXPECT_EQ(bubbleXs(view), c.xs);
        // The glow runs only over ready output.
        EXPECT_EQ(view->glow->pool.size(), c.xs.empty() ? 4u : 3u);
        view->leftsence();
    }
}

TEST_F(ViewsTest, TheArsenalShowsOneIconPerItem)
{
    // One amount of 3 makes three bubbles here, 100 apart, where the other plants make one bubble
    // per amount.
    plant(4).readyAmount[0] = 3;
    plant(4).resourceSlot = 3;
    HomelandPlantViewBase* view = plantViewOf(4);
    build(view, 2);
    EXPECT_EQ(bubbleXs(view), (std::vector<float>{-100, 0, 100}));
    // One more item lays the whole row out again: the three at -100, 0 and 100 make room for a
    // fourth, and the row is centred anew from -150 to 150.
    view->couldGatherRes(1);
    EXPECT_EQ(bubbleXs(view), (std::vector<float>{-150, -50, 50, 150}));
}

TEST_F(ViewsTest, AGatherFliesTheBubblesAndStartsTheNextCycle)
{
    const auto zombie = storeZombie();
    data->setProductionpPrepare(0, {zombie}, 0);
    HomelandPlantViewBase* view = plantViewOf(0);
    engine::Node* node = build(view, 1);
    data->StartProduction(0, false);
    // The clock is put exactly on the end of the cycle, so the timer callback finds the production
    // finished and the view gets its bubble.
    now = plant(0).productionEnd;
    data->FactoryTimerCallback();
    ASSERT_EQ(view->bubbles.size(), 1u);
    // Read before the gather, as both the returned amount and the power gained are compared with
    // it.
    const int32_t ready = plant(0).readyAmount[0];

    EXPECT_EQ(data->gatherProduction(0), ready);
    EXPECT_TRUE(view->bubbles.empty());
    // The bubble still flies; a second tap meanwhile gathers nothing.
    EXPECT_EQ(node->getChildByTag(HomelandPlantViewBase::kBubbleTag) != nullptr, true);
    // A tap with nothing to gather returns 1 instead of an amount. The power below still equals
    // one gather, so the second tap paid nothing.
    EXPECT_EQ(data->gatherProduction(0), 1);
    EXPECT_EQ(data->getHomeData()->power, ready);
    step(125);
    EXPECT_EQ(node->getChildByTag(HomelandPlantViewBase::kBubbleTag), nullptr);
    // The next cycle starts only after the flight: its end lies 7200 s after the present clock,
    // not after the end of the old cycle.
    EXPECT_EQ(plant(0).productionEnd, static_cast<int32_t>(now) + 7200);
    EXPECT_EQ(data->gatherProduction(0), 1);
    step(60);
    EXPECT_FALSE(plant(0).gathered);
}

TEST_F(ViewsTest, EachGatherFlightQueuesItsAmountOnThePlantsCounter)
{
    // The power plant sends what each bubble holds; the other plants send their cycle yield per bubble.
    struct Case {
        int kind;
        CurrencyIndicator::CounterIndex counter;
        std::vector<int32_t> expected;
    };
    // The first bubble is changed from 40 to 41 after the build. Power then queues 41 and 7, while
    // smelting ignores what the bubbles hold and queues the cycle yield of 90 for each of the two.
    const Case cases[] = {
        {0, CurrencyIndicator::kPower, {41, 7}},
        {1, CurrencyIndicator::kSmelting, {90, 90}},
    };
    for (const Case& c : cases) {
        plant(c.kind).readyCount = 2;
        plant(c.kind).readyAmount.fill(0);
        plant(c.kind).readyAmount[0] = 40;
        plant(c.kind).readyAmount[1] = 7;
        plant(c.kind).cycleYield = 90;
        auto counter = CurrencyIndicator::createWithCashPosition({900, 600}, {900, 550}, {0, 0}, {700, 500}, 20, true);
        ASSERT_TRUE(counter);
        director().getRunningScene()->addChild(counter.get());
        HomelandPlantViewBase* view = plantViewOf(c.kind);
        view->setCurrencyIndicator(counter);
        build(view, 1);
        ASSERT_EQ(view->bubbles.size(), 2u) << c.kind;
        // The flight reads the bubble itself, not the record it was made from.
        auto* first = dynamic_cast<KioskCashAnimation*>(view->bubbles[0].node.get());
        ASSERT_NE(first, nullptr);
        first->amountInt = 41;
        // Called directly, without `gatherProduction`, so only the flight and its counter are
        // under test.
        view->cGatherOver(0);
        std::vector<int32_t> queued;
        for (const auto& node : counter->counters[c.counter].inFlight)
            queued.push_back(node->intValue());
        EXPECT_EQ(queued, c.expected) << c.kind;
        // The view goes on to later cases and tests, so it lets go of this counter before the
        // counter leaves the scene.
        view->setCurrencyIndicator(nullptr);
        counter->removeFromParent();
        view->leftsence();
    }
}

TEST_F(ViewsTest, WorkerFiguresFollowTheList)
{
    const auto first = storeZombie(1);
    const auto second = storeZombie(2);
    HomelandPlantViewBase* view = plantViewOf(3);
    build(view, 1);
    view->updetleZombiePlant({first, second});
    ASSERT_EQ(view->figures.size(), 2u);
    // Kept to compare identity after the reorder: an equal position alone would not tell a moved
    // figure from a new one.
    PlantZombie* firstFigure = view->figures[first->serial].get();
    // Places start at x -300 and go 60 to the right per list index, so the second worker stands at
    // -240.
    EXPECT_EQ(firstFigure->getPosition(), (engine::Vec2{-300, -175}));
    EXPECT_EQ(view->figures[second->serial]->getPosition(), (engine::Vec2{-240, -175}));

    // Reordered: the same figures, moved to their new places.
    view->updetleZombiePlant({second, first});
    EXPECT_EQ(view->figures[first->serial].get(), firstFigure);
    EXPECT_EQ(firstFigure->getPosition(), (engine::Vec2{-240, -175}));

    view->updetleZombiePlant({});
    EXPECT_TRUE(view->figures.empty());
    EXPECT_EQ(firstFigure->getParent(), nullptr);
}

TEST_F(ViewsTest, TheLaboratoryAtLevelOneHasTwentyFivePiecesAndOneEmitter)
{
    const auto [names, emitters] = picture(build(plantViewOf(2), 1));
    EXPECT_EQ(names.size(), 25u);
    EXPECT_EQ(emitters, 1);
}

TEST_F(ViewsTest, LevellingUpStepByStepEqualsBuildingAtTheLevel)
{
    for (int kind : {1, 2, 3, 4}) {
        HomelandPlantViewBase* view = plantViewOf(kind);
        engine::Node* stepped = build(view, 1);
        for (int level = 2; level <= 9; ++level)
            view->addImgForLvUp(level);
        // Taken before level 9 is applied again, so an emitter added twice or a piece hidden by
        // the repeat shows as a difference.
        const auto steppedPicture = picture(stepped);
        view->addImgForLvUp(9);
        EXPECT_EQ(picture(stepped), steppedPicture) << kind << ": the same level twice";
        // The stepped build must be dropped before the fresh one, or the view would carry its
        // state into the build it is compared with.
        view->leftsence();
        const auto built = picture(build(view, 9));
        EXPECT_EQ(built.first, steppedPicture.first) << kind;
        EXPECT_EQ(built.second, steppedPicture.second) << kind;
        view->leftsence();
    }
}

TEST_F(ViewsTest, LevelUpsHideWhatTheyReplace)
{
    struct Case {
        int kind;
        int from;
        const char* hidden;
        const char* shown;
    };
    // `from` is the last level that still shows the old piece; the change comes at `from` + 1. One
    // level can replace a piece by several, hence the repeated rows for kind 1 at level 3.
    const Case cases[] = {
        {1, 1, "Image_g_11_0", "Image_g_0_0"}, {1, 3, "Image_g_0", "Image_g_01"},  {1, 3, "Image_g_0", "Image_41"},
        {3, 4, "Image_g_11_0", "Image_g_1_0"}, {3, 4, "wgParticle2", "Image_g_5_0"}, {2, 3, "Image_g_42", "Image_g_421"},
        {2, 6, "Image_g_53", "Image_g_61"},
    };
    for (const Case& c : cases) {
        HomelandPlantViewBase* view = plantViewOf(c.kind);
        engine::Node* node = build(view, c.from);
        view->addImgForLvUp(c.from + 1);
        // A replaced piece stays in the tree and is only made invisible, so it must still be found
        // by name.
        ASSERT_NE(node->getChildByName(c.hidden), nullptr) << c.kind << " " << c.hidden;
        EXPECT_FALSE(node->getChildByName(c.hidden)->isVisible()) << c.kind << " " << c.hidden;
        ASSERT_NE(node->getChildByName(c.shown), nullptr) << c.kind << " " << c.shown;
        EXPECT_TRUE(node->getChildByName(c.shown)->isVisible()) << c.kind << " " << c.shown;
        view->leftsence();
    }
}

TEST_F(ViewsTest, TheSmeltingPotsSendBubblesOnlyWhenOpen)
{
    auto* smelter = Homeland_SmelterPlant::Instance();
    build(smelter, 1);
    EXPECT_EQ(smelter->pools[0].size(), 20u);
    EXPECT_TRUE(smelter->pools[1].empty());
    smelter->actupdete();
    // The second pot has no sprites at level 1, so this call must cope with an empty pool.
    smelter->actupdete2();
    step(1);
    EXPECT_TRUE(smelter->pools[0].back()->isVisible());
    // The front is free again only when that bubble ends; the next launch uses the next sprite.
    const auto launched = smelter->pools[0].back();
    // A launch moves the front sprite to the back of the pool. A different sprite at the back
    // therefore means that this launch took the next one.
    smelter->actupdete();
    EXPECT_NE(smelter->pools[0].back(), launched);
    smelter->addImgForLvUp(2);
    EXPECT_EQ(smelter->pools[1].size(), 20u);
    smelter->leftsence();
    // A late callback after leaving must find the emptied pools and launch nothing.
    smelter->actupdete3();
    EXPECT_TRUE(smelter->pools[0].empty());
}

TEST_F(ViewsTest, TheArsenalArmsStartOnceWhenTheirSegmentsExist)
{
    auto* arsenal = Homeland_WeaponsPlant::Instance();
    engine::Node* node = build(arsenal, 0);
    EXPECT_FALSE(arsenal->armStarted[0]);
    EXPECT_EQ(node->getChildByName("Image_71") != nullptr, true);
    arsenal->leftsence();
    node = build(arsenal, 5);
    EXPECT_TRUE(arsenal->armStarted[0]);
    EXPECT_FALSE(arsenal->armStarted[1]);
    // The count is compared after the next level-up: a loop started a second time on the first arm
    // would raise it.
    const auto actions = node->getChildByName("Image_a1_1")->getNumberOfRunningActions();
    arsenal->addImgForLvUp(6);
    EXPECT_TRUE(arsenal->armStarted[1]);
    EXPECT_EQ(node->getChildByName("Image_a1_1")->getNumberOfRunningActions(), actions);
    // The right arm shows its sparks in the last 2 s of its 7 s loop.
    step(static_cast<int>(60 * 5.1));
    // About 5.1 s have run, just past the 5 s mark where the sparks begin (7 - 2).
    ASSERT_TRUE(arsenal->sparkEmitters[1]);
    EXPECT_TRUE(arsenal->sparkEmitters[1]->isVisible());
    // This brings the time to about 7.1 s, shortly into the second loop, where the sparks are off
    // again.
    step(60 * 2);
    EXPECT_FALSE(arsenal->sparkEmitters[1]->isVisible());
}

TEST_F(ViewsTest, ThePowerPlantRebuildsItsPotsByLevel)
{
    struct Case {
        int level;
        std::array<int, 3> sizes;
        std::size_t travellingPower;
    };
    const Case cases[] = {{1, {1, 0, 0}, 1}, {2, {1, 1, 0}, 2}, {3, {1, 1, 1}, 3}, {4, {2, 1, 1}, 3}, {9, {3, 3, 3}, 3}};
    auto* power = Homeland_PowerPlant::Instance();
    engine::Node* node = build(power, 1);
    for (const Case& c : cases) {
        // The resets follow each other on one node, so pots of the level before must go: the child
        // count is 3 + 2 = 5 at level 2 and 6 from level 3 on.
        power->ResetPlayPowerAniamtions2(c.level);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(Homeland_PowerPlant::potSizeAt(c.level, slot), c.sizes[static_cast<std::size_t>(slot)]);
        // Three bases and one node per pot.
        EXPECT_EQ(power->potsNode->getChildrenCount(), 3u + static_cast<std::size_t>(std::count_if(c.sizes.begin(), c.sizes.end(), [](int s) { return s > 0; })));
        std::size_t moving = 0;
        for (const auto& sprite : power->powerSprites)
            moving += sprite->isVisible();
        EXPECT_EQ(moving, c.travellingPower) << c.level;
        EXPECT_EQ(power->plantNode.get(), node);
    }
    // Past level 9 the lookup gives 0, which means no pot.
    EXPECT_EQ(Homeland_PowerPlant::potSizeAt(10, 0), 0);
}

} // namespace
