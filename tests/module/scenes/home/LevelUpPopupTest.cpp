// The plant level-up popup: what each plant's view asks for, a level-up paid once, and the shortage reports.

#include "tests/module/scenes/home/HomeFixture.h"

#include "tests/support/SavedSections.h"

#include "engine/events/EventCustom.h"
#include "module/scenes/home/FactoryTabButton.h"
#include "module/popups/UpgradeBlock.h"
#include "module/scenes/home/PopupHomeLvUp.h"
#include "module/scenes/shop/MachinePartsProgress.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/TouchPointInfo.h"

namespace {

// Fixture for driving one popup at a time against the live player data. A test first writes plant
// level, player level, coins and stocks, then opens the popup for a plant and either reads what it
// shows or presses its button. Outcomes are judged by the data left behind and by two logs the
// fixture fills: plants reported as levelled up, and shortages reported as events. The data must
// be set before opening, since prices, costs and the lock are read from the popup right
// afterwards.
class LevelUpPopupTest : public HomeTest {
protected:
    std::shared_ptr<PopupHomeLvUp> open(int32_t selected)
    {
        auto popup = PopupHomeLvUp::create();
        popup->levelUpCallback = [this](int32_t levelled) { callbacks.push_back(levelled); };
        director().getRunningScene()->addChild(popup.get());
        popup->createSubViewWithType(selected);
        // Only the shortage log starts afresh with each popup. The callback log runs on through
        // the whole test, so a test that opens two popups sees the level-ups of both.
        shortages.clear();
        // The handle is a single member, so every open puts its new listener in the place of the
        // last one. Tests that open popups in a loop rely on this: they expect exactly one entry
        // per shortage, and a leftover listener would log it twice.
        listener = QVUtils::addCustomEventListenerCallWithEventCustom("NOT_ENOUGH_RESOURCES_17", [this](engine::EventCustom* event) {
            const auto* info = static_cast<const PopupController::NotEnoughResourcesInfo*>(event->getUserData());
            shortages.emplace_back(info->currencyType, info->amount);
        });
        return popup;
    }
    // Fills all four stocks alike, so a test need not know which two a plant spends; a stock that
    // differs afterwards was charged.
    void setStocks(int32_t amount)
    {
        auto home = data->getHomeData();
        home->power = home->smelting = home->laboratory = home->water = amount;
    }
    void setCash(int32_t cash) { data->getGeneralInfo()->cash = cash; }

    std::vector<int32_t> callbacks;
    std::vector<std::pair<int32_t, int32_t>> shortages;
    CustomListenerHandle listener;
};

TEST_F(LevelUpPopupTest, EachViewShowsThePriceOfItsLevel)
{
    struct Case {
        int32_t plant;
        int level;
        int playerLevel;
        int price;
        bool bars;
        // True only where the next level costs resources: at level 1 the resource cost is 0, and
        // at level 9 there is no next level.
        int32_t resourceA;
        int32_t resourceB;
        // A resourceB of -1 marks a plant that spends a single resource, as plant 4 does, and its
        // second cost is then 0.
        int costB;
        const char* buttonText;
    };
    const Case cases[] = {
        {0, 1, 12, 500, false, 0, 2, 0, "TEXT_BUTTON_PLANT_UPGRADE"},
        {0, 1, 7, 500, false, 0, 2, 0, "TEXT_PLANT_UPGRADE_LEVELDEF"},
        {0, 2, 12, 1500, true, 0, 2, 60, "TEXT_BUTTON_PLANT_UPGRADE"},
        {3, 2, 12, 1500, true, 3, 1, 60, "TEXT_BUTTON_PLANT_UPGRADE"},
        {4, 2, 12, 1500, true, 1, -1, 0, "TEXT_BUTTON_PLANT_UPGRADE"},
        {2, 9, 60, 0, false, 2, 3, 0, "TEXT_PLANT_UPGRADE_MAX"},
    };
    for (const Case& c : cases) {
        // Set for every case, because the second one lowers it to 7 and the value would otherwise
        // carry over. At 7 the price stays 500 and only the button's text changes.
        data->getGeneralInfo()->playerLevel = c.playerLevel;
        plant(c.plant).plantLevel = static_cast<uint8_t>(c.level);
        auto popup = open(c.plant);
        EXPECT_EQ(popup->resourceA, c.resourceA) << c.plant << "@" << c.level;
        EXPECT_EQ(popup->resourceB, c.resourceB) << c.plant << "@" << c.level;
        EXPECT_EQ(popup->costB, c.costB) << c.plant << "@" << c.level;
        EXPECT_EQ(popup->resourceBarA != nullptr, c.bars) << c.plant << "@" << c.level;
        EXPECT_EQ(popup->buttonText, TextManager::sharedManager()->localizedStringForKey(c.buttonText)) << c.plant << "@" << c.level;
        // Level 9 is the last, so the button is hidden and the price of 0 in that row is never
        // compared.
        if (c.level < 9)
            EXPECT_EQ(popup->levelUpButton->price, c.price) << c.plant << "@" << c.level;
        else
            EXPECT_FALSE(popup->levelUpButton->isVisible());
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(LevelUpPopupTest, EveryLevelAsksItsPriceFromItsPlayerLevelOn)
{
    // From level L: coins, each of the two resources, and the player level it needs.
    struct Row {
        int level, coins, resources, playerLevel;
    };
    const Row rows[] = {{1, 500, 0, 8},         {2, 1500, 60, 12},       {3, 4000, 320, 19},     {4, 7000, 800, 24},
                        {5, 10000, 2000, 29},   {6, 15000, 5000, 33},    {7, 25000, 10000, 39},  {8, 50000, 20000, 48}};
    for (const Row& row : rows) {
        // Tries both sides of each threshold. For plant level 2, player level 11 must show 1500
        // coins on a locked button, and 12 the same price unlocked.
        for (const int playerLevel : {row.playerLevel - 1, row.playerLevel}) {
            SCOPED_TRACE("plant level " + std::to_string(row.level) + ", player level " + std::to_string(playerLevel));
            data->getGeneralInfo()->playerLevel = playerLevel;
            plant(1).plantLevel = static_cast<uint8_t>(row.level);
            auto popup = open(1);
            EXPECT_EQ(popup->levelUpButton->price, row.coins);
            // The button text reads the same in both cases; the lock shows the difference.
            EXPECT_EQ(popup->levelUpButton->busy, playerLevel < row.playerLevel) << "locked below the player level";
            if (playerLevel == row.playerLevel) {
                EXPECT_EQ(popup->costA, row.resources);
                EXPECT_EQ(popup->costB, row.resources);
            }
            popup->removeFromParentAndCleanup(true);
        }
    }
}

TEST_F(LevelUpPopupTest, TheArsenalNamesWhatItsNextLevelUnlocks)
{
    // The texts say "unlocks at level 2", "item output raised" and "all item production unlocked":
    // a next level may bring a new item, only a better yield, or, at level 9, nothing more.
    const std::pair<int, const char*> cases[] = {{1, "2级解锁"}, {5, "道具产量提升"}, {9, "道具生产全部解锁"}};
    for (const auto& [level, text] : cases) {
        plant(4).plantLevel = static_cast<uint8_t>(level);
        auto popup = open(4);
        EXPECT_EQ(popup->unlockText, text) << level;
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(LevelUpPopupTest, TheStatBarsStartAtTheirRowsTextAndSpanTheBarsWidth)
{
    // Each bar's left edge lines up with its row's value text at x -190: the centre is half the bar's own
    // width further right. The arsenal has no production row, so only its workers bar.
    for (const auto& [plantIndex, rows] : {std::pair<int32_t, std::vector<float>>{0, {30, -50}}, {4, {-50}}}) {
        plant(plantIndex).plantLevel = 2;
        auto popup = open(plantIndex);
        std::vector<float> found;
        for (engine::Node* child : popup->textNode->getChildren())
            if (const auto* bar = dynamic_cast<StatsProgressBar*>(child)) {
                EXPECT_FLOAT_EQ(bar->getPositionX(), StatsProgressBar::kBarWidth / 2 - 190) << plantIndex;
                found.push_back(bar->getPositionY());
            }
        EXPECT_EQ(found, rows) << plantIndex;
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(LevelUpPopupTest, ALevelUpDebitsCoinsAndResourcesOnce)
{
    plant(0).plantLevel = 2;
    setStocks(100);
    setCash(2000);
    auto popup = open(0);
    support::SavedSections::mark();
    // Calls the handler directly, without touch or opening animation. The cost is 1500 coins and
    // 60 each of power and laboratory: 2000 becomes 500 and 100 becomes 40, while smelting keeps
    // its 100.
    popup->buttonClicked(PopupHomeLvUp::kLevelUpButtonId, nullptr, nullptr);
    EXPECT_EQ(plant(0).plantLevel, 3);
    EXPECT_EQ(data->currentCashAmount(), 500);
    EXPECT_EQ(data->getHomeData()->power, 40);
    EXPECT_EQ(data->getHomeData()->laboratory, 40);
    EXPECT_EQ(data->getHomeData()->smelting, 100);
    EXPECT_EQ(callbacks, (std::vector<int32_t>{0}));
    EXPECT_TRUE(support::SavedSections::keys().count(GameData::kHomeLandKey));
    EXPECT_TRUE(popup->closing);
    // A second press while it closes charges nothing: the plant is at 3 and its price is out of reach.
    popup->buttonClicked(PopupHomeLvUp::kLevelUpButtonId, nullptr, nullptr);
    EXPECT_EQ(data->currentCashAmount(), 500);
    EXPECT_EQ(plant(0).plantLevel, 3);
}

TEST_F(LevelUpPopupTest, ExactlyThePriceAndTheResourcesLevelUpAndLeaveNothing)
{
    // Plant 1 at level 2 costs 1500 coins and 60 of each of its resources.
    plant(1).plantLevel = 2;
    setStocks(60);
    setCash(1500);
    auto popup = open(1);
    // Having exactly the price must count as enough; a strict comparison would report a shortage
    // here.
    popup->buttonClicked(PopupHomeLvUp::kLevelUpButtonId, nullptr, nullptr);
    EXPECT_TRUE(shortages.empty());
    EXPECT_EQ(plant(1).plantLevel, 3);
    EXPECT_EQ(data->currentCashAmount(), 0);
    const auto home = data->getHomeData();
    // Four stocks of 60 make 240, and two spent whole leave 120, whichever two the plant uses.
    EXPECT_EQ(home->power + home->smelting + home->laboratory + home->water, 2 * 60) << "two of the four stocks spent whole";
    EXPECT_EQ(callbacks, (std::vector<int32_t>{1}));
}

TEST_F(LevelUpPopupTest, TappingTheButtonLevelsUpOnceAndALockedButtonTakesNoTap)
{
    // A failed ASSERT inside the lambda leaves only the lambda, so the test itself runs on to its
    // next checks. The touch rectangle is in the container's coordinates, hence the conversion of
    // its centre to world space.
    const auto tapButton = [](const std::shared_ptr<PopupHomeLvUp>& popup) {
        const auto button = popup->buttonWithId(PopupHomeLvUp::kLevelUpButtonId);
        ASSERT_TRUE(button && button->getContainerNode());
        const engine::Rect& rect = button->touchRect;
        const engine::Vec2 at = button->getContainerNode()->convertToWorldSpace(
            {rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2});
        input().tap(1, at);
        step(1);
    };
    // Enough for several level-ups: a second tap while the popup closes must not buy another.
    setCash(5000);
    auto popup = open(0);
    popup->animateIn();
    step(30);
    tapButton(popup);
    tapButton(popup);
    step(30);
    EXPECT_EQ(plant(0).plantLevel, 2);
    // One level-up from level 1 costs 500. A second, from level 2, would have taken another 1500
    // and left 3000.
    EXPECT_EQ(data->currentCashAmount(), 4500);
    EXPECT_EQ(callbacks, (std::vector<int32_t>{0}));

    // Below the player level the level needs, the button names that level and a tap does nothing.
    data->getGeneralInfo()->playerLevel = 5;
    // Level 1 asks 500 coins and no resources, and 4500 coins are left, so only the lock can stop
    // this tap. The empty shortage log shows that the tap did not end in a shortage report either.
    plant(1).plantLevel = 1;
    auto locked = open(1);
    locked->animateIn();
    step(30);
    tapButton(locked);
    EXPECT_EQ(plant(1).plantLevel, 1);
    EXPECT_EQ(data->currentCashAmount(), 4500);
    EXPECT_TRUE(shortages.empty());
    EXPECT_EQ(callbacks, (std::vector<int32_t>{0}));
    locked->removeFromParentAndCleanup(true);
}

TEST_F(LevelUpPopupTest, AShortageIsReportedAndChangesNothing)
{
    struct Case {
        int32_t cash;
        int32_t stocks;
        std::pair<int32_t, int32_t> report;
    };
    // Coins short: the full price in coins; coins enough but resources short: resources with amount 0.
    const Case cases[] = {{1499, 100, {0, 1500}}, {1500, 59, {4, 0}}, {100, 10, {0, 1500}}};
    for (const Case& c : cases) {
        plant(1).plantLevel = 2;
        setStocks(c.stocks);
        setCash(c.cash);
        auto popup = open(1);
        popup->buttonClicked(PopupHomeLvUp::kLevelUpButtonId, nullptr, nullptr);
        EXPECT_EQ(shortages, (std::vector<std::pair<int32_t, int32_t>>{c.report}));
        EXPECT_EQ(plant(1).plantLevel, 2);
        EXPECT_EQ(data->currentCashAmount(), c.cash);
        EXPECT_EQ(data->getHomeData()->smelting, c.stocks);
        EXPECT_TRUE(callbacks.empty());
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(LevelUpPopupTest, ATapOnAnotherTabSelectsIt)
{
    auto popup = open(0);
    popup->animateIn();
    step(30);
    const auto tab = popup->tabButtonWithId(3);
    ASSERT_TRUE(tab);
    // The shine works the other way round from what its name suggests: it is hidden on the
    // selected tab and visible on the others.
    EXPECT_FALSE(popup->tabButtonWithId(0)->selectionShine->isVisible());
    EXPECT_TRUE(tab->selectionShine->isVisible());
    const engine::Vec2 at = tab->getParent()->convertToWorldSpace(tab->getPosition());
    auto touch = TouchPointInfo::create(at);
    popup->touchEndedWithTouchInfo(touch);
    EXPECT_EQ(popup->selectedPlant, 3);
    EXPECT_FALSE(tab->selectionShine->isVisible());
    EXPECT_TRUE(popup->tabButtonWithId(0)->selectionShine->isVisible());
    // A drag of 30 points or more scrolls and selects nothing.
    auto dragged = TouchPointInfo::create(popup->tabButtonWithId(1)->getParent()->convertToWorldSpace(popup->tabButtonWithId(1)->getPosition()));
    // Exactly 30 points, the smallest distance that counts as a drag. The touch starts on tab 1,
    // so a selection would have changed the plant from 3 to 1.
    dragged->currentPoint = dragged->startPoint + engine::Vec2{30.0f, 0.0f};
    popup->touchEndedWithTouchInfo(dragged);
    EXPECT_EQ(popup->selectedPlant, 3);
}

TEST_F(LevelUpPopupTest, TabsShowThePointerOnlyWhereALevelUpIsOpen)
{
    // At level 9 nothing is left to buy, so this tab must stay without a pointer however full the
    // stocks are.
    plant(2).plantLevel = 9;
    setStocks(100000);
    data->plantCouldLvup(0);
    auto popup = open(0);
    EXPECT_TRUE(popup->tabButtonWithId(0)->pointer);
    EXPECT_FALSE(popup->tabButtonWithId(2)->pointer);
    // The pictures do not change with the level.
    const auto low = PopupHomeLvUp::createMachineImageWithMachineInfo(2);
    // Plant 2 stands at level 9 here and still gets its 30 pieces. An index beyond the five
    // plants, such as 7, gives an empty node, not null.
    EXPECT_EQ(low->getChildrenCount(), 30u);
    EXPECT_EQ(PopupHomeLvUp::createMachineImageWithMachineInfo(7)->getChildrenCount(), 0u);
}

} // namespace
