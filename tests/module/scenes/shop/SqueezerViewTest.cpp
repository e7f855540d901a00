// The squeezer sub-view: the parts items, the machine picture and the button's states.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "engine/render/Label.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/popups/UpgradeBlock.h"
#include "module/scenes/factory/KioskZombieGraphics.h"
#include "module/scenes/shop/MachinePartsProgress.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ProgressBarController.h"
#include "module/util/TextContainer.h"

namespace {

// Builds the shop's squeezer sub-view for chosen player levels, machine records and table rows,
// then checks the nodes it produced: parts items, machine picture, stat bars, labels and buy
// button. Squeezer 2, opened as tab 95, carries the ownership and upgrade cases, while machine 1
// serves for the picture's shape. The sub-view takes in its state when it is built, so a test sets
// levels and records first, then calls openShop or changeSubView, and fetches the button again
// afterwards. Expected prices, profits and bar ratios are computed from the MachineInfo and
// ProductsInfo tables.
TEST(MachinePartsProgressText, AmountsShortenToThousandsFromTenThousand)
{
    struct Case {
        int32_t current;
        int32_t needed;
        const char* shown;
    };
    // 12345 of 20000 gives 12k/20k, the remainder being dropped, and 9999 stays whole beside 10k.
    // In 12345/5000 the stock is past ten thousand and still printed in full, so the size of the
    // stock alone does not shorten it.
    for (const Case& c : {Case{12345, 20000, "12k/20k"}, Case{12345, 5000, "12345/5000"}, Case{500, 20000, "500/20k"},
                          Case{9999, 10000, "9999/10k"}, Case{0, 0, "0/0"}})
        EXPECT_EQ(MachinePartsProgress::amountText(c.current, c.needed), c.shown) << c.current << "/" << c.needed;
}

class SqueezerViewTest : public ShopTest {
protected:
    /// Squeezer 2 owned at the product level by a level-60 player; empty when it has no record.
    std::shared_ptr<GameDataForMachine> ownSqueezerTwo(int level)
    {
        // The level is set even when there is no record, so a caller asserts the returned pointer
        // before relying on ownership. A test that needs a lower level sets it again after this
        // call.
        data->setPlayerLevel(60);
        auto record = data->machineDataWithIdNumber(2);
        if (record) {
            record->bought = true;
            record->productLevel = static_cast<uint8_t>(level);
        }
        // This is the live record, not a copy: a later write to its productLevel through the
        // pointer is seen by the next changeSubView.
        return record;
    }
    /// A mission of the kind about squeezer 2 highlights its button with exactly the price in coins, and not a
    /// coin short.
    void expectHighlightFromExactlyThePrice(MissionType type, int32_t price)
    {
        // For a price of 500 the two passes hold 500 and then 499 coins, so a comparison that is
        // off by one fails in one of them.
        for (const int32_t shortBy : {0, 1}) {
            SCOPED_TRACE(testing::Message() << shortBy << " coins short");
            data->updateCurrentCashAmount(price - shortBy);
            // The callback opens the shop anew in each pass, after the balance was set, so the
            // button is judged against the new amount.
            EXPECT_EQ(highlightedWithMission(mission(type, 2), [this] { openShop(SHOP_VIEW_SQUEEZERS, 95); }, shopbutton::kBuy),
                      shortBy == 0);
        }
    }
    /// The scale of the machine picture's top part.
    static std::pair<float, float> topScale(const std::shared_ptr<engine::Sprite>& picture)
    {
        // The body must be the picture's first child and the picture must not be empty, because
        // front() on an empty list is undefined.
        engine::Node* body = picture->getChildren().front();
        for (engine::Node* part : body->getChildren())
            if (part->getPositionY() == 134)
                return {part->getScaleX(), part->getScaleY()};
        // No tested scale is zero, so a picture without a part at height 134 fails the comparison
        // instead of passing unnoticed.
        return {0.0f, 0.0f};
    }
};

TEST_F(SqueezerViewTest, AnItemShowsTheBarUntilCompleteAndZeroOfZeroCountsAsComplete)
{
    auto item = MachinePartsProgress::createFactoryProduct(FACTORY_PRODUCT_WATER);
    ASSERT_TRUE(item);
    // An incomplete item, 500 of 20000, keeps its ghost background and hides the check mark;
    // completion swaps the two.
    item->updateCurrentAmount(500, 20000);
    EXPECT_FALSE(item->checkMark->isVisible());
    EXPECT_TRUE(item->ghostBackground->isVisible());
    // A need of zero is met by a stock of zero, so completeness has to be judged by comparing the
    // amounts, not by asking for a stock above zero.
    item->updateCurrentAmount(0, 0);
    EXPECT_TRUE(item->checkMark->isVisible());
    EXPECT_FALSE(item->ghostBackground->isVisible());
    EXPECT_EQ(item->iconPosition(), engine::Vec2(-60, 0));
}

TEST_F(SqueezerViewTest, TheMachineGrowsWithItsZombiesAndALockedOneIsSmallest)
{
    openShop(SHOP_VIEW_SQUEEZERS);
    auto info = MachineInfo::infoWithMachineId(static_cast<MachineIds>(1));
    // A build level of zero is within reach of any player, so the first picture is of an unlocked
    // machine.
    info->levelWhenCanBuild = 0;
    info->zombieId1 = static_cast<ZombieIds>(1);
    info->zombieCapacity1 = 3;
    info->zombieId2 = static_cast<ZombieIds>(2);
    info->zombieCapacity2 = 2;
    // With the third capacity at zero the total is exactly 3 + 2 = 5 zombies. Those five widen the
    // top from the smallest 0.5 to 0.7 and raise it from 0.85 to 0.91.
    info->zombieCapacity3 = 0;
    const auto [w, v] = topScale(shop->createMachineImageWithMachineInfo(info, nullptr));
    EXPECT_FLOAT_EQ(w, 0.7f);
    EXPECT_FLOAT_EQ(v, 0.91f);
    // The five zombies stay in the row, and only the build level moves out of reach. The smallest
    // size therefore comes from the lock, which overrides the capacities.
    info->levelWhenCanBuild = 200;
    const auto [lw, lv] = topScale(shop->createMachineImageWithMachineInfo(info, nullptr));
    EXPECT_FLOAT_EQ(lw, 0.5f);
    EXPECT_FLOAT_EQ(lv, 0.85f);
}

TEST_F(SqueezerViewTest, FiguresStandCentredSpacedOrJitteredByTheirCount)
{
    openShop(SHOP_VIEW_SQUEEZERS);
    auto info = MachineInfo::infoWithMachineId(static_cast<MachineIds>(1));
    // Each call overwrites both zombie kinds and all three capacities, so the number of figures is
    // exactly first + second whatever an earlier call left. Positions are copied out because the
    // holder is local to the lambda.
    const auto figuresOf = [&](int32_t first, int32_t second) {
        info->zombieId1 = static_cast<ZombieIds>(1);
        info->zombieCapacity1 = first;
        info->zombieId2 = static_cast<ZombieIds>(2);
        info->zombieCapacity2 = second;
        info->zombieCapacity3 = 0;
        auto holder = QVUtils::createSprite();
        shop->addZombiesInsideSprite(holder, info);
        std::vector<engine::Vec2> at;
        for (engine::Node* figure : holder->getChildren())
            at.push_back(figure->getPosition());
        return at;
    };
    EXPECT_EQ(figuresOf(1, 0), (std::vector<engine::Vec2>{{0, 0}}));
    // One or two figures stand on a single row without jitter, which is why these positions are
    // compared exactly: a pair is 42 apart around the centre.
    EXPECT_EQ(figuresOf(1, 1), (std::vector<engine::Vec2>{{-21, 0}, {21, 0}}));
    const auto ten = figuresOf(6, 4);
    ASSERT_EQ(ten.size(), 10u);
    // Three already stand in two rows: 20 apart (23 less their count), the middle one in front.
    const auto three = figuresOf(3, 0);
    ASSERT_EQ(three.size(), 3u);
    for (std::size_t j = 0; j < three.size(); ++j) {
        // The expected places are x -20, 0 and 20 with y 5, -5 and 5. The tolerances of 3 across
        // and 1 in height leave room for the jitter.
        EXPECT_NEAR(three[j].x, 20.0f * static_cast<float>(j) - 20.0f, 3.0f) << j;
        EXPECT_NEAR(three[j].y, j == 1 ? -5.0f : 5.0f, 1.0f) << j;
    }
    for (std::size_t j = 0; j < ten.size(); ++j) {
        // Ten figures stand 23 - 10 = 13 apart, from x -59 for the first to 13 * 9 - 59 = 58 for
        // the last.
        const float expectedX = 13.0f * static_cast<float>(j) - 59.0f;
        EXPECT_NEAR(ten[j].x, expectedX, 3.0f) << j;
        EXPECT_NEAR(ten[j].y, j % 2 == 1 ? -5.0f : 5.0f, 1.0f) << j;
    }
}

TEST_F(SqueezerViewTest, TheButtonFollowsTheMachinesState)
{
    data->setPlayerLevel(1);
    openShop(SHOP_VIEW_SQUEEZERS);
    // Takes the first tab whose machine needs more than level 1, so no particular machine has to
    // be locked. Zero means that none was found and stops the test at the assertion below.
    const auto lockedTab = [&]() -> TabButtons {
        for (const auto& tab : shop->tabButtons)
            if (MachineInfo::infoWithMachineId(static_cast<MachineIds>(tab->machineId))->levelWhenCanBuild > 1)
                return tab->tabId;
        return 0;
    }();
    ASSERT_NE(lockedTab, 0);
    shop->changeSubView(lockedTab);
    EXPECT_TRUE(shop->buyButtonWithButtonId(shopbutton::kBuy)->busy) << "the unlock level, not pressable";
    // The part items still exist for a locked machine; they are hidden, not removed.
    for (const auto& item : shop->partItems)
        EXPECT_FALSE(item->isVisible());

    data->setPlayerLevel(60);
    // Raising the player's level alone does not redraw the view. Changing to the tab builds its
    // contents again, and the button is looked up after that.
    shop->changeSubView(95);
    const auto buy = shop->buyButtonWithButtonId(shopbutton::kBuy);
    // Squeezer 2 has not been bought in this test, so its button carries the build cost and not an
    // upgrade cost.
    EXPECT_EQ(buy->price, MachineInfo::buildCostWithId(static_cast<MachineIds>(2)));
    EXPECT_TRUE(buy->neededParts) << "the price check also asks for the parts";
}

TEST_F(SqueezerViewTest, TheStatBarsStartAtTheirRowsTextAndSpanTheBarsWidth)
{
    // Price, batch size and batch time: each bar's left edge at x -190 under its title, its centre half the
    // bar's own width further right.
    ASSERT_TRUE(ownSqueezerTwo(1));
    openShop(SHOP_VIEW_SQUEEZERS, 95);
    std::vector<float> rows;
    for (engine::Node* child : shop->subViewContainer->getChildren())
        if (const auto* bar = dynamic_cast<StatsProgressBar*>(child)) {
            EXPECT_FLOAT_EQ(bar->getPositionX(), StatsProgressBar::kBarWidth / 2 - 190);
            rows.push_back(bar->getPositionY());
        }
    // Comparing the whole list also fixes the number and the order of the bars: a fourth bar or a
    // swapped pair fails, even if each bar stands at the right x.
    EXPECT_EQ(rows, (std::vector<float>{50, -20, -90}));
}

TEST_F(SqueezerViewTest, TheButtonMovesBesideTheNeededPartsAndAtTheMaximumTheyGo)
{
    const auto machine = static_cast<MachineIds>(2);
    const auto record = ownSqueezerTwo(1);
    ASSERT_TRUE(record);
    const int best = MachineInfo::infoWithMachineId(machine)->maxProductLevel;
    // The first half needs a level below the maximum. If level 1 were already the best, both
    // halves would show the same state.
    ASSERT_GT(best, 1);
    ASSERT_GT(MachineInfo::partsNeededForUpgradeWithId(machine, 1, true)->machinePart1, 0) << "the fixture needs a step with parts";
    openShop(SHOP_VIEW_SQUEEZERS, 95);
    auto buy = shop->buyButtonWithButtonId(shopbutton::kBuy);
    // The button stands at x 299 beside the parts and returns to 219 once they are gone, a shift
    // of 80.
    EXPECT_FLOAT_EQ(buy->getPositionX(), 299);
    EXPECT_FALSE(buy->busy);
    EXPECT_EQ(buy->price, MachineInfo::upgradeCostWithId(machine, 1));
    EXPECT_TRUE(shop->partItems[0]->isVisible());

    // The write goes to the live record and shows only after the changeSubView below, so the
    // button has to be fetched again too.
    record->productLevel = static_cast<uint8_t>(best);
    shop->changeSubView(95);
    buy = shop->buyButtonWithButtonId(shopbutton::kBuy);
    EXPECT_FLOAT_EQ(buy->getPositionX(), 219);
    EXPECT_TRUE(buy->busy) << "the maximum-level state";
    for (const auto& item : shop->partItems)
        EXPECT_FALSE(item->isVisible());
}

} // namespace

TEST_F(SqueezerViewTest, AnUpgradeMissionHighlightsTheSqueezersButtonAtExactlyItsPrice)
{
    ASSERT_TRUE(ownSqueezerTwo(1));
    // The cost is looked up by the level the machine has now: 1 gives the price of the step from
    // level 1 to 2.
    expectHighlightFromExactlyThePrice(MissionTypeBuyMachineUpgrade, MachineInfo::upgradeCostWithId(static_cast<MachineIds>(2), 1));
}

TEST_F(SqueezerViewTest, AMachineLooksUnlockedFromExactlyItsBuildLevel)
{
    data->setPlayerLevel(20);
    openShop(SHOP_VIEW_SQUEEZERS);
    const auto info = MachineInfo::infoWithMachineId(static_cast<MachineIds>(1));
    ASSERT_TRUE(info);
    // infoWithMachineId hands out the table row itself, so the edits below would outlast the test.
    // The copy is written back at the end, and the checks in between are EXPECTs, which do not
    // return early.
    const MachineInfo kept = *info;
    // A machine with zombies is needed here, since an empty one has the width 0.5 of a locked one
    // and the two cases could not be told apart.
    info->zombieCapacity1 = 3;
    info->zombieCapacity2 = 2;
    info->levelWhenCanBuild = 20;
    EXPECT_FLOAT_EQ(topScale(shop->createMachineImageWithMachineInfo(info, nullptr)).first, 0.7f) << "at its level";
    info->levelWhenCanBuild = 21;
    EXPECT_FLOAT_EQ(topScale(shop->createMachineImageWithMachineInfo(info, nullptr)).first, 0.5f) << "a level short: locked";
    *info = kept;
}

TEST_F(SqueezerViewTest, ASqueezerIsSoldFromExactlyItsBuildLevel)
{
    const auto info = MachineInfo::infoWithMachineId(static_cast<MachineIds>(2));
    ASSERT_TRUE(info);
    // At least 2, so that the case a level short still has a player level of 1 or more. A table
    // value of 0 or 1 gives build 2 and the levels 1 and 2.
    const int32_t build = std::max(info->levelWhenCanBuild, 2);
    const MachineInfo kept = *info;
    info->levelWhenCanBuild = build;
    const auto record = data->machineDataWithIdNumber(2);
    ASSERT_TRUE(record);
    struct Case {
        const char* what;
        int32_t playerLevel;
        bool busy;
    };
    const Case cases[] = {{"a level short", build - 1, true}, {"at the build level", build, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->setPlayerLevel(c.playerLevel);
        // Ownership would turn the button into an upgrade button, which follows another level, so
        // each case starts from an unbought machine before the shop is opened.
        record->bought = false;
        openShop(SHOP_VIEW_SQUEEZERS, 95);
        const auto buy = shop->buyButtonWithButtonId(shopbutton::kBuy);
        ASSERT_TRUE(buy);
        EXPECT_EQ(buy->busy, c.busy) << "busy: the unlock level shown, not pressable";
    }
    *info = kept;
}

namespace {

/// The product's coin price at a level of squeezer 2.
int32_t squeezerTwoPrice(int level)
{
    // The product is looked up by machine and level, so a level that changes the product also
    // changes the price.
    return ProductsInfo::infoWithProductId(MachineInfo::productIdWithMachineId(static_cast<MachineIds>(2), level))->price;
}

/// Coins a batch of squeezer 2 earns at a level.
int32_t squeezerTwoProfit(int level)
{
    // Amount and price are taken at the same level. With 10 products at 4 coins each, the profit
    // would be 40.
    return MachineInfo::infoWithMachineId(static_cast<MachineIds>(2), level, 0)->productAmount * squeezerTwoPrice(level);
}

/// The sub-view's bitmap-font labels in the order they were added: the profit, then the increase.
std::vector<engine::Label*> labelsOf(const ShopScreen& shop)
{
    // The caller indexes this list, so the order in which the sub-view adds its labels matters.
    // The pointers do not own the labels and are to be read before the view is built again.
    std::vector<engine::Label*> labels;
    for (engine::Node* child : shop.subViewContainer->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            labels.push_back(label);
    return labels;
}

/// Whether a text of the sub-view reads the localized text of the key.
bool showsText(const ShopScreen& shop, const char* key)
{
    // The wanted text goes through the same localization as the view, so the comparison does not
    // depend on the language. The whole text has to match.
    const std::string wanted = TextManager::sharedManager()->localizedStringForKey(key);
    for (engine::Node* child : shop.subViewContainer->getChildren())
        if (const auto* text = dynamic_cast<TextContainer*>(child); text && text->text() == wanted)
            return true;
    return false;
}

/// The stat bar of the row at that height.
StatsProgressBar* statBarAt(const ShopScreen& shop, float y)
{
    // The height is compared exactly, which works because the rows stand at whole numbers such as
    // -90. The caller has to check for null when no bar stands there.
    for (engine::Node* child : shop.subViewContainer->getChildren())
        if (auto* bar = dynamic_cast<StatsProgressBar*>(child); bar && bar->getPositionY() == y)
            return bar;
    return nullptr;
}

} // namespace

TEST_F(SqueezerViewTest, UpgradesAreSoldFromExactlyTheUpgradeLevelWithWhatTheNextLevelAdds)
{
    // Squeezer 2 is upgraded from player level 6; at its level 5 it is at its maximum.
    const auto record = ownSqueezerTwo(0);
    ASSERT_TRUE(record);
    // The cases below use player levels 5 and 6 as the two sides of this limit, so a changed table
    // value stops the test here instead of giving misleading failures.
    ASSERT_EQ(MachineInfo::infoWithMachineId(static_cast<MachineIds>(2), 0, 0)->levelWhenCanUpgrade, 6);
    const int32_t increase = squeezerTwoProfit(1) - squeezerTwoProfit(0);
    // The expected label is built with a plus sign in front, so the gain has to be positive for
    // the text to make sense.
    ASSERT_GT(increase, 0);
    struct Case {
        const char* what;
        int productLevel;
        int32_t playerLevel;
        bool busy;
        std::string increase;
    };
    // Only the middle case can be upgraded. Too low a player level and the maximum product level
    // both make the button busy and leave the increase empty.
    const Case cases[] = {{"a level short of the upgrade level", 0, 5, true, ""},
                          {"at the upgrade level", 0, 6, false, "+" + std::to_string(increase)},
                          {"at the maximum", 5, 60, true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record->productLevel = static_cast<uint8_t>(c.productLevel);
        data->setPlayerLevel(c.playerLevel);
        openShop(SHOP_VIEW_SQUEEZERS, 95);
        const auto buy = shop->buyButtonWithButtonId(shopbutton::kBuy);
        ASSERT_TRUE(buy);
        EXPECT_EQ(buy->busy, c.busy);
        const auto labels = labelsOf(*shop);
        // The increase label exists even when it has nothing to show, so two labels are required
        // in each case and the second is then an empty string.
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels[0]->getString(), std::to_string(squeezerTwoProfit(c.productLevel)));
        EXPECT_EQ(labels[1]->getString(), c.increase);
        // The caption depends on the product level alone: it stays for a player who is a level
        // short and goes only at the maximum.
        EXPECT_EQ(showsText(*shop, "TEXT_SHOP_UPGRADE_ITEM"), c.productLevel < 5) << "the caption over the button";
    }
}

TEST_F(SqueezerViewTest, ABuyMissionHighlightsTheBuildButtonAtExactlyTheBuildPrice)
{
    data->setPlayerLevel(60);
    const int32_t price = MachineInfo::buildCostWithId(static_cast<MachineIds>(2));
    // With a price of zero, the pass that is one coin short would hold -1 coins and prove nothing
    // about the limit.
    ASSERT_GT(price, 0);
    expectHighlightFromExactlyThePrice(MissionTypeBuyMachine, price);
}

TEST_F(SqueezerViewTest, AStepOfNoPartsKeepsTheButtonCentredAndShowsNoPartItem)
{
    const auto machine = static_cast<MachineIds>(2);
    ASSERT_TRUE(ownSqueezerTwo(0));
    ASSERT_EQ(MachineInfo::partsNeededForUpgradeWithId(machine, 0, true)->machinePart1, 0) << "its first upgrade takes no parts";
    openShop(SHOP_VIEW_SQUEEZERS, 95);
    const auto buy = shop->buyButtonWithButtonId(shopbutton::kBuy);
    ASSERT_TRUE(buy);
    EXPECT_FALSE(buy->busy) << "upgradable";
    // This is the same place as at the maximum level. The position follows the presence of parts,
    // not whether the machine can be upgraded.
    EXPECT_FLOAT_EQ(buy->getPositionX(), 219);
    for (const auto& item : shop->partItems) {
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->isVisible());
    }
}

TEST_F(SqueezerViewTest, TheStatBarsRestAtTheLevelAgainstTheBestAndGrowOnceRightAfterAnUpgrade)
{
    // Batch times of squeezer 2: 120 s at level 1, 150 s at 2, 180 s at 3, 240 s at its best, 5.
    ASSERT_TRUE(ownSqueezerTwo(2));
    openShop(SHOP_VIEW_SQUEEZERS, 95);
    const auto seconds = [](int level) {
        return static_cast<float>(MachineInfo::infoWithMachineId(static_cast<MachineIds>(2), level, 0)->productionSeconds);
    };
    const float best = seconds(5);
    // The next level has to lie below the best, or the added bar would be full and a wrong ratio
    // could hide at its end. It also keeps the divisor above zero.
    ASSERT_GT(best, seconds(3));
    struct Case {
        const char* what;
        bool justUpgraded;
        float currentFrom, addedFrom;
    };
    // At rest the bars start where they end, at 150/240 = 0.625 and 180/240 = 0.75. After an
    // upgrade they start one level lower, at 120/240 = 0.5 and 0.625, and grow to the same ends.
    for (const Case& c : {Case{"at rest", false, seconds(2) / best, seconds(3) / best},
                          Case{"right after an upgrade", true, seconds(1) / best, seconds(2) / best}}) {
        SCOPED_TRACE(c.what);
        // The flag has to be set before changeSubView, which reads it while building the bars and
        // clears it.
        shop->productJustUpgraded = c.justUpgraded;
        shop->changeSubView(95);
        EXPECT_FALSE(shop->productJustUpgraded) << "the growth plays once";
        const StatsProgressBar* bar = statBarAt(*shop, -90);
        ASSERT_TRUE(bar);
        EXPECT_FLOAT_EQ(bar->currentBar->currentRatio, c.currentFrom);
        EXPECT_FLOAT_EQ(bar->currentBar->tweenTo, seconds(2) / best);
        EXPECT_FLOAT_EQ(bar->addedBar->currentRatio, c.addedFrom);
        EXPECT_FLOAT_EQ(bar->addedBar->tweenTo, seconds(3) / best);
    }
}

TEST_F(SqueezerViewTest, ThePartsRefreshShowsEachKindsOwnStockAgainstTheNeed)
{
    ASSERT_TRUE(ownSqueezerTwo(1));
    const int32_t need = MachineInfo::partsNeededForUpgradeWithId(static_cast<MachineIds>(2), 1, true)->machinePart1;
    // The first three stocks must stay below the need so that they are printed as they are. With a
    // need of 50 the texts are 10/50, 20/50, 30/50 and, for a stock of 55, 50/50: the surplus is
    // capped.
    ASSERT_GT(need, 30);
    openShop(SHOP_VIEW_SQUEEZERS, 95);
    data->updateCurrentMachinePart1Amount(10);
    data->updateCurrentMachinePart2Amount(20);
    data->updateCurrentMachinePart3Amount(30);
    data->updateCurrentMachinePart4Amount(need + 5);
    ASSERT_EQ(data->currentMachinekSmelting(), need + 5);
    // The stocks changed after the view was opened, so this call has to bring the new amounts into
    // the existing items.
    shop->updetePartsProgress();
    std::vector<std::string> shown;
    for (const auto& item : shop->partItems)
        shown.push_back(item && item->amountLabel ? item->amountLabel->text() : "");
    const std::string of = "/" + std::to_string(need);
    EXPECT_EQ(shown, (std::vector<std::string>{"10" + of, "20" + of, "30" + of, std::to_string(need) + of}));
}

TEST_F(SqueezerViewTest, AMachineOfNoZombiesIsTheSmallestAndPastMachine47TheProductIsSmaller)
{
    // With a high player level, the small size below is put down to the missing zombies and not to
    // a lock.
    data->setPlayerLevel(120);
    openShop(SHOP_VIEW_SQUEEZERS);
    auto info = MachineInfo::infoWithMachineId(static_cast<MachineIds>(1));
    info->zombieCapacity1 = 0;
    info->zombieCapacity2 = 0;
    info->zombieCapacity3 = 0;
    const auto [w, v] = topScale(shop->createMachineImageWithMachineInfo(info, nullptr));
    EXPECT_FLOAT_EQ(w, 0.5f);
    EXPECT_FLOAT_EQ(v, 0.85f);

    // Finds the product by its place, (2, 88), among the picture's direct children. Zero for a
    // missing one matches neither expected scale.
    const auto productScale = [this](int32_t machine) {
        const auto picture = shop->createMachineImageWithMachineInfo(MachineInfo::infoWithMachineId(static_cast<MachineIds>(machine)), nullptr);
        for (engine::Node* child : picture->getChildren())
            if (child->getPosition() == engine::Vec2(2, 88))
                return child->getScale();
        return 0.0f;
    };
    EXPECT_FLOAT_EQ(productScale(47), 1.0f);
    // 47 is the last machine with the product at full size and 48 the first with it at three
    // quarters.
    EXPECT_FLOAT_EQ(productScale(48), 0.75f);
}
