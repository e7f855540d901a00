// The squeezer sub-view: the parts items, the machine picture and the button's states.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/popups/UpgradeBlock.h"
#include "module/scenes/factory/KioskZombieGraphics.h"
#include "module/scenes/shop/MachinePartsProgress.h"
#include "module/ui/BuyButton.h"

namespace {

TEST(MachinePartsProgressText, AmountsShortenToThousandsFromTenThousand)
{
    struct Case {
        int32_t current;
        int32_t needed;
        const char* shown;
    };
    for (const Case& c : {Case{12345, 20000, "12k/20k"}, Case{12345, 5000, "12345/5000"}, Case{500, 20000, "500/20k"},
                          Case{9999, 10000, "9999/10k"}, Case{0, 0, "0/0"}})
        EXPECT_EQ(MachinePartsProgress::amountText(c.current, c.needed), c.shown) << c.current << "/" << c.needed;
}

class SqueezerViewTest : public ShopTest {
protected:
    /// Squeezer 2 owned at the product level by a level-60 player; empty when it has no record.
    std::shared_ptr<GameDataForMachine> ownSqueezerTwo(int level)
    {
        data->setPlayerLevel(60);
        auto record = data->machineDataWithIdNumber(2);
        if (record) {
            record->bought = true;
            record->productLevel = static_cast<uint8_t>(level);
        }
        return record;
    }
    /// The scale of the machine picture's top part.
    static std::pair<float, float> topScale(const std::shared_ptr<engine::Sprite>& picture)
    {
        engine::Node* body = picture->getChildren().front();
        for (engine::Node* part : body->getChildren())
            if (part->getPositionY() == 134)
                return {part->getScaleX(), part->getScaleY()};
        return {0.0f, 0.0f};
    }
};

TEST_F(SqueezerViewTest, AnItemShowsTheBarUntilCompleteAndZeroOfZeroCountsAsComplete)
{
    auto item = MachinePartsProgress::createFactoryProduct(FACTORY_PRODUCT_WATER);
    ASSERT_TRUE(item);
    item->updateCurrentAmount(500, 20000);
    EXPECT_FALSE(item->checkMark->isVisible());
    EXPECT_TRUE(item->ghostBackground->isVisible());
    item->updateCurrentAmount(0, 0);
    EXPECT_TRUE(item->checkMark->isVisible());
    EXPECT_FALSE(item->ghostBackground->isVisible());
    EXPECT_EQ(item->iconPosition(), engine::Vec2(-60, 0));
}

TEST_F(SqueezerViewTest, TheMachineGrowsWithItsZombiesAndALockedOneIsSmallest)
{
    openShop(SHOP_VIEW_SQUEEZERS);
    auto info = MachineInfo::infoWithMachineId(static_cast<MachineIds>(1));
    info->levelWhenCanBuild = 0;
    info->zombieId1 = static_cast<ZombieIds>(1);
    info->zombieCapacity1 = 3;
    info->zombieId2 = static_cast<ZombieIds>(2);
    info->zombieCapacity2 = 2;
    info->zombieCapacity3 = 0;
    const auto [w, v] = topScale(shop->createMachineImageWithMachineInfo(info, nullptr));
    EXPECT_FLOAT_EQ(w, 0.7f);
    EXPECT_FLOAT_EQ(v, 0.91f);
    info->levelWhenCanBuild = 200;
    const auto [lw, lv] = topScale(shop->createMachineImageWithMachineInfo(info, nullptr));
    EXPECT_FLOAT_EQ(lw, 0.5f);
    EXPECT_FLOAT_EQ(lv, 0.85f);
}

TEST_F(SqueezerViewTest, FiguresStandCentredSpacedOrJitteredByTheirCount)
{
    openShop(SHOP_VIEW_SQUEEZERS);
    auto info = MachineInfo::infoWithMachineId(static_cast<MachineIds>(1));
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
    EXPECT_EQ(figuresOf(1, 1), (std::vector<engine::Vec2>{{-21, 0}, {21, 0}}));
    const auto ten = figuresOf(6, 4);
    ASSERT_EQ(ten.size(), 10u);
    for (std::size_t j = 0; j < ten.size(); ++j) {
        const float expectedX = 13.0f * static_cast<float>(j) - 59.0f;
        EXPECT_NEAR(ten[j].x, expectedX, 3.0f) << j;
        EXPECT_NEAR(ten[j].y, j % 2 == 1 ? -5.0f : 5.0f, 1.0f) << j;
    }
}

TEST_F(SqueezerViewTest, TheButtonFollowsTheMachinesState)
{
    data->setPlayerLevel(1);
    openShop(SHOP_VIEW_SQUEEZERS);
    const auto lockedTab = [&]() -> TabButtons {
        for (const auto& tab : shop->tabButtons)
            if (MachineInfo::infoWithMachineId(static_cast<MachineIds>(tab->machineId))->levelWhenCanBuild > 1)
                return tab->tabId;
        return 0;
    }();
    ASSERT_NE(lockedTab, 0);
    shop->changeSubView(lockedTab);
    EXPECT_TRUE(shop->buyButtonWithButtonId(shopbutton::kBuy)->busy) << "the unlock level, not pressable";
    for (const auto& item : shop->partItems)
        EXPECT_FALSE(item->isVisible());

    data->setPlayerLevel(60);
    shop->changeSubView(95);
    const auto buy = shop->buyButtonWithButtonId(shopbutton::kBuy);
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
    EXPECT_EQ(rows, (std::vector<float>{50, -20, -90}));
}

TEST_F(SqueezerViewTest, TheButtonMovesBesideTheNeededPartsAndAtTheMaximumTheyGo)
{
    const auto machine = static_cast<MachineIds>(2);
    const auto record = ownSqueezerTwo(1);
    ASSERT_TRUE(record);
    const int best = MachineInfo::infoWithMachineId(machine)->maxProductLevel;
    ASSERT_GT(best, 1);
    ASSERT_GT(MachineInfo::partsNeededForUpgradeWithId(machine, 1, true)->machinePart1, 0) << "the fixture needs a step with parts";
    openShop(SHOP_VIEW_SQUEEZERS, 95);
    auto buy = shop->buyButtonWithButtonId(shopbutton::kBuy);
    EXPECT_FLOAT_EQ(buy->getPositionX(), 299);
    EXPECT_FALSE(buy->busy);
    EXPECT_EQ(buy->price, MachineInfo::upgradeCostWithId(machine, 1));
    EXPECT_TRUE(shop->partItems[0]->isVisible());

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
    const int32_t price = MachineInfo::upgradeCostWithId(static_cast<MachineIds>(2), 1);
    for (const int32_t shortBy : {0, 1}) {
        SCOPED_TRACE(testing::Message() << shortBy << " coins short");
        data->updateCurrentCashAmount(price - shortBy);
        EXPECT_EQ(highlightedWithMission(mission(MissionTypeBuyMachineUpgrade, 2), [this] { openShop(SHOP_VIEW_SQUEEZERS, 95); },
                                         shopbutton::kBuy),
                  shortBy == 0);
    }
}

TEST_F(SqueezerViewTest, AMachineLooksUnlockedFromExactlyItsBuildLevel)
{
    data->setPlayerLevel(20);
    openShop(SHOP_VIEW_SQUEEZERS);
    const auto info = MachineInfo::infoWithMachineId(static_cast<MachineIds>(1));
    ASSERT_TRUE(info);
    const MachineInfo kept = *info;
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
        record->bought = false;
        openShop(SHOP_VIEW_SQUEEZERS, 95);
        const auto buy = shop->buyButtonWithButtonId(shopbutton::kBuy);
        ASSERT_TRUE(buy);
        EXPECT_EQ(buy->busy, c.busy) << "busy: the unlock level shown, not pressable";
    }
    *info = kept;
}
