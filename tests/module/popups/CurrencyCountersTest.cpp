/*
 * Checks how the currency counters roll added amounts into their labels, hold amounts back, and
 * place and move their plates. The totals live in the game data, while an add call on a counter
 * only animates, so the tests raise the data and tell the counter separately. A cash label shows
 * the total less what is still on its way. Time passes only by stepping the director's frames, so
 * rows are added to the running scene before their rolls and moves are timed.
 */
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/ui/NumberBackground.h"
#include "module/util/QVAllocator.h"
#include "tests/support/PlayerDataFixture.h"

using engine::Vec2;

namespace {

// The colours of a label at rest and while it rolls. They have to equal the ones the counters set,
// as the tests compare them exactly.
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kYellow{255, 210, 0};

} // namespace

// Puts each test in a new scene on a reset director, using the placeholder assets. The base
// fixture is set up first and torn down last, so the scene lives and dies inside its lifetime.
class CurrencyCountersTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        engine::Director::instance().reset();
        engine::PlaceholderAssets::instance().reset();
        engine::FileUtils::instance().setSearchPaths({ZH_SOURCE_DIR "/assets/placeholder"});
        scene = qv_adopt(engine::Scene::create());
        engine::Director::instance().runWithScene(scene.get());
        engine::Director::instance().stepFrames(1);
    }
    void TearDown() override
    {
        scene.reset();
        engine::Director::instance().reset();
        engine::FileUtils::instance().setSearchPaths({});
        RulesTest::TearDown();
    }
    // A zombies position of (0, 0), the default, leaves the stored-zombie counter out. The flag
    // picks the resource row instead of the cash row, (700, 500) is where the premium plate goes
    // while a popup is open, and 10 is the gap between plates.
    std::shared_ptr<CurrencyIndicator> counters(bool resources, const Vec2& zombies = Vec2(0, 0))
    {
        auto made = CurrencyIndicator::createWithCashPosition(Vec2(900, 600), Vec2(900, 550), zombies, Vec2(700, 500),
                                                              10.0f, resources);
        scene->addChild(made.get());
        return made;
    }
    // Sixty frames make a second. The added half rounds to the nearest frame, so a product that
    // falls just short of a whole number does not lose one.
    void seconds(float s) { engine::Director::instance().stepFrames(static_cast<int>(s * 60 + 0.5f)); }
    static const engine::Label& label(const CurrencyIndicator& row, CurrencyIndicator::CounterIndex index)
    {
        return *row.counters[index].label;
    }

    std::shared_ptr<engine::Scene> scene;
};

TEST_F(CurrencyCountersTest, ACashAmountWaitsItsDelayInWhiteThenRollsUpInYellow)
{
    auto row = counters(false);
    const int before = data->currentCashAmount();
    // The total already includes the 40 when the counter hears of it, yet the label must still
    // read the old total because the amount is in flight.
    data->addCashWithAmount(40, false);
    row->addCash(40, 0.4f, 0.5f);
    row->updateCurrencyLabels();
    EXPECT_EQ(label(*row, CurrencyIndicator::kCash).getString(), std::to_string(before));
    EXPECT_EQ(label(*row, CurrencyIndicator::kCash).getColor(), kWhite) << "still waiting out its delay";
    // Delay and roll together take 0.4 + 0.5 = 0.9 s, so at 0.6 s the label is strictly between
    // the old total and the new one.
    seconds(0.6f);
    const int rolling = std::stoi(label(*row, CurrencyIndicator::kCash).getString());
    EXPECT_GT(rolling, before);
    EXPECT_LT(rolling, before + 40);
    EXPECT_EQ(label(*row, CurrencyIndicator::kCash).getColor(), kYellow);
    // A second amount rolling at the same time keeps the roll going until it ends too.
    data->addCashWithAmount(10, false);
    row->addCash(10, 1.0f);
    seconds(0.5f);
    // At 1.1 s the first amount, due to end at 0.9 s, has left the list. The second began at 0.6 s
    // and lasts 1 s, so it is gone by the next look at 1.7 s.
    EXPECT_EQ(row->counters[CurrencyIndicator::kCash].inFlight.size(), 1u);
    seconds(0.6f);
    EXPECT_TRUE(row->counters[CurrencyIndicator::kCash].inFlight.empty());
    EXPECT_EQ(label(*row, CurrencyIndicator::kCash).getString(), std::to_string(before + 50));
    EXPECT_EQ(label(*row, CurrencyIndicator::kCash).getColor(), kWhite);
    EXPECT_FALSE(row->rollingSound) << "the roll's sound ends with the last amount";
}

TEST_F(CurrencyCountersTest, HeldBackAmountsAddUpAndAnApplyNeverLeavesLessThanNothing)
{
    auto row = counters(false);
    row->addDelayedCash(50);
    // Applying 80 against 50 held back would give -30; the amount stops at 0 and the label shows
    // the full total.
    row->applyDelayedCash(80);
    EXPECT_EQ(row->currentDelayedCashAmount(), 0);
    EXPECT_EQ(label(*row, CurrencyIndicator::kCash).getString(), std::to_string(data->currentCashAmount()));
    EXPECT_TRUE(row->counters[CurrencyIndicator::kCash].label->getActionByTag(CurrencyIndicator::kBounceTag));
    // Zero and negative amounts are not held back, so the sum stays at 0 and not -3.
    row->addDelayedPremiumCurrency(0);
    row->addDelayedPremiumCurrency(-3);
    EXPECT_EQ(row->delayedPremiumAmount(), 0);
    EXPECT_FALSE(row->getzombieAmountBg()) << "no stored-zombie counter at (0, 0)";
    auto withZombies = counters(false, Vec2(900, 500));
    EXPECT_TRUE(withZombies->getzombieAmountBg());
    EXPECT_EQ(label(*withZombies, CurrencyIndicator::kZombies).getString(),
              "0/" + std::to_string(data->currentzombieMaxLimit()))
        << "the stored zombies over the capacity from the start, before any frame";
    engine::Director::instance().stepFrames(1);
    EXPECT_EQ(label(*withZombies, CurrencyIndicator::kZombies).getString(),
              "0/" + std::to_string(data->currentzombieMaxLimit()));
}

TEST_F(CurrencyCountersTest, TheResourceRowTurnsYellowAtOnceAndLaysItsPlatesOutLeftToRight)
{
    data->getHomeData()->power = 12345;
    auto row = counters(true);
    EXPECT_FALSE(row->counters[CurrencyIndicator::kCash].label) << "no cash counter in the resource row";
    const float powerX = row->counters[CurrencyIndicator::kPower].plate->getPositionX();
    const float smeltingX = row->counters[CurrencyIndicator::kSmelting].plate->getPositionX();
    const float waterX = row->counters[CurrencyIndicator::kWater].plate->getPositionX();
    EXPECT_GT(powerX, 900.0f);
    EXPECT_LT(powerX, smeltingX);
    EXPECT_LT(smeltingX, waterX);
    const float smeltingWidth = row->counters[CurrencyIndicator::kSmelting].plate->currentWidth();
    // The distance between two positions contains the width of the right-hand plate only, as if a
    // position marked a plate's right edge. A smelting plate 80 wide would stand 80 + 10 = 90 from
    // the power plate.
    EXPECT_FLOAT_EQ(smeltingX - powerX, smeltingWidth + 10.0f) << "one gap between plates";
    // The 2 s delay has not begun to run, as no frame is stepped. A cash label would still be
    // white here.
    row->addPower(5, 1.0f, 2.0f);
    row->updateCurrencyLabels();
    EXPECT_EQ(label(*row, CurrencyIndicator::kPower).getColor(), kYellow) << "no start-delay check for resources";
    const Vec2 where = row->counters[CurrencyIndicator::kWater].plate->getPosition();
    row->tweenToPopupOpenPosition();
    seconds(0.3f);
    EXPECT_EQ(row->counters[CurrencyIndicator::kWater].plate->getPosition(), where) << "the resource row stays put";
}

TEST_F(CurrencyCountersTest, TheCashRowMovesToThePopupPlaceAndBack)
{
    auto row = counters(false);
    row->tweenToPopupOpenPosition();
    seconds(0.3f);
    // The premium plate takes the popup place itself and the cash plate lines up to its left.
    // Going back returns the cash plate to the position given at creation.
    EXPECT_EQ(row->counters[CurrencyIndicator::kPremium].plate->getPosition(), Vec2(700, 500));
    EXPECT_LT(row->counters[CurrencyIndicator::kCash].plate->getPositionX(), 700.0f) << "one gap left of the premium plate";
    row->tweenToDefaultPosition();
    seconds(0.3f);
    EXPECT_EQ(row->counters[CurrencyIndicator::kCash].plate->getPosition(), Vec2(900, 600));
}

TEST_F(CurrencyCountersTest, ThePartsStripOpensOnceHidesOnceAndShowsNothingInTheNewYearLook)
{
    auto strip = MachinePartsIndicator::createWithHiddenPosition(Vec2(400, 750), Vec2(400, 600), false);
    scene->addChild(strip.get());
    EXPECT_TRUE(strip->isHidden);
    strip->tweenToPopupOpenPosition();
    // The repeated request must not leave a second opening move behind, which could carry the
    // strip away from its hidden place after the hide below.
    strip->tweenToPopupOpenPosition();
    seconds(0.1f);
    strip->tweenToHidePosition();
    seconds(0.3f);
    EXPECT_EQ(strip->getPosition(), Vec2(400, 750)) << "a hide while opening turns back at once";
    const float third = strip->groups[2]->getPositionX();
    data->getHomeData()->laboratory = 12345;
    // The longer number widens its plate, and this call lays the groups out again without a frame
    // being stepped.
    strip->updateCurrencyLabels();
    EXPECT_GT(strip->groups[2]->getPositionX(), third) << "a wider plate pushes the groups on its right";
    auto newYear = MachinePartsIndicator::createWithHiddenPosition(Vec2(0, 0), Vec2(0, 0), true);
    // The data still holds 12345 for the laboratory, so a label that read it would not show "0".
    for (int counter = 1; counter <= 4; ++counter)
        EXPECT_EQ(newYear->labels[counter - 1]->getString(), "0");
}
