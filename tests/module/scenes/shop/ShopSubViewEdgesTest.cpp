// The shop's sub-views at their edges: the jetpack mission's lock on other items, where an accessory comes from
// when it is not sold, the ship accessories, the bonuses only owned accessories show, an accessory's buy
// mission, and the drone panels when full and when sold for the premium currency.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/DroidInfo.h"
#include "module/data/tables/DroidTypes.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/GameSettings.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/scenes/SceneChanger.h"

#include <string>
#include <vector>

namespace {

class ShopSubViewEdgesTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        keptLanguage = GameSettings::sharedSettings().savedLanguage();
        GameSettings::sharedSettings().updateLanguage("en");
    }
    void TearDown() override
    {
        GameSettings::sharedSettings().updateLanguage(keptLanguage);
        ShopTest::TearDown();
    }

    /// The sub-view's texts standing at the point.
    std::vector<std::string> textsAt(const engine::Vec2& at) const
    {
        std::vector<std::string> found;
        for (engine::Node* node : shop->subViewContainer->getChildren())
            if (auto* label = dynamic_cast<TextContainer*>(node))
                if (label->getPosition() == at)
                    found.push_back(label->text());
        return found;
    }
    /// Every text of the sub-view.
    std::vector<std::string> allTexts() const
    {
        std::vector<std::string> found;
        for (engine::Node* node : shop->subViewContainer->getChildren())
            if (auto* label = dynamic_cast<TextContainer*>(node))
                found.push_back(label->text());
        return found;
    }
    /// Shows the accessory's tab of the strip (some tabs, 25's and 30's among them, are not the one
    /// `tabButtonIdWithAccessoryId` names).
    void showAccessory(int32_t accessory)
    {
        TabButtons found = 0;
        for (const auto& tab : shop->tabButtons)
            if (tab->accessoryId == accessory)
                found = tab->tabId;
        ASSERT_NE(found, 0) << "no tab for accessory " << accessory;
        shop->changeSubView(found);
        ASSERT_EQ(shop->tabButtonWithId(shop->currentTab)->accessoryId, accessory);
    }
    /// Buys normal drones until the player has `count`.
    void ownNormalDrones(int32_t count)
    {
        while (data->currentDroidCountForDroidType(DroidTypeNormal) < count)
            data->droidBoughtWithType(DroidTypeNormal, true);
        ASSERT_EQ(data->currentDroidCountForDroidType(DroidTypeNormal), count);
    }

    std::string keptLanguage;
};

const engine::Vec2 kBuyAt(190, -28);

TEST_F(ShopSubViewEdgesTest, AJetpackMissionLeavesOnlyTheJetpackForSale)
{
    SceneInfo::sharedInfo()->currentScene = SCENE_FACTORY;
    data->setPlayerLevel(100);
    // Tab 16 sells the jetpack, tab 4 the net gun: during the mission only the jetpack can be bought, and
    // without it both can.
    for (const bool missionOpen : {true, false}) {
        LevelProgressionInfo::sharedInfo()->missions.clear();
        if (missionOpen)
            LevelProgressionInfo::sharedInfo()->missions = {mission(MissionTypeBuyItem, EquipmentIdJetpack)};
        openShop(SHOP_VIEW_MAIN_MENU);
        ASSERT_EQ(shop->jetpackMissionOpen, missionOpen);
        shop->changeView(SHOP_VIEW_EQUIPMENT);
        for (const TabButtons tab : {16, 4, 16}) {
            SCOPED_TRACE(testing::Message() << "tab " << tab << (missionOpen ? ", mission open" : ", no mission"));
            shop->changeSubView(tab);
            ASSERT_FALSE(equipment(shop->tabButtonWithId(tab)->equipmentId)->bought);
            const auto buy = shop->buttonWithId(shopbutton::kBuy);
            ASSERT_TRUE(buy);
            EXPECT_EQ(buy->isDisabled(), missionOpen && tab != 16);
        }
    }
    SceneInfo::sharedInfo()->currentScene = 0;
}

TEST_F(ShopSubViewEdgesTest, AnAccessoryNotSoldTellsWhereItComesFromOrNothing)
{
    struct Case {
        int32_t accessory;
        const char* source;  // the label in place of the buy button; empty for none
        bool buy;
    };
    // 37 is the sign-in reward, 31, 40, 41 and 42 the festival rewards; 38 and 39 are not sold and say
    // nothing; 30 and 32 are sold.
    const Case cases[] = {{37, "签到获取", false}, {31, "节日限定", false}, {40, "节日限定", false},
                          {41, "节日限定", false}, {42, "节日限定", false}, {38, "", false},
                          {39, "", false},         {30, "", true},         {32, "", true}};
    openShop(SHOP_VIEW_EXTRAS);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "accessory " << c.accessory);
        showAccessory(c.accessory);
        const std::vector<std::string> shown = textsAt(kBuyAt);
        if (*c.source) {
            EXPECT_EQ(shown, std::vector<std::string>{c.source});
        } else {
            EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
        }
        EXPECT_EQ(static_cast<bool>(shop->buttonWithId(shopbutton::kBuy)), c.buy);
    }
}

TEST_F(ShopSubViewEdgesTest, TheShipsStandInRankStyleWithTheirOwnToggleAndOtherRewardsKeepTheirHelp)
{
    struct Case {
        int32_t accessory;
        int32_t toggle;  // the ship button, 0 for none
        bool help;
    };
    // 20 and 25 are the ships; 19 and 24, their neighbours, are plain accessories.
    const Case cases[] = {{20, shopbutton::kShip2, false}, {25, shopbutton::kShip3, false}, {19, 0, true}, {24, 0, true}};
    for (const Case& c : cases)
        data->buyAccessoryWithId(c.accessory, true);
    openShop(SHOP_VIEW_EXTRAS);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "accessory " << c.accessory);
        showAccessory(c.accessory);
        for (const int32_t toggle : {shopbutton::kShip2, shopbutton::kShip3}) {
            const auto button = shop->buttonWithId(toggle);
            EXPECT_EQ(static_cast<bool>(button), toggle == c.toggle) << "button " << toggle;
            if (button && toggle == c.toggle) {
                // The ship's plate stands at 70, its toggle 80 below.
                EXPECT_EQ(button->getContainerNode()->getPosition(), engine::Vec2(190, -10));
            }
        }
        EXPECT_EQ(static_cast<bool>(shop->buttonWithId(shopbutton::kAccessoryHelp)), c.help);
    }
}

TEST_F(ShopSubViewEdgesTest, EachShipsToggleShowsWhetherThatShipIsTheChosenOne)
{
    data->buyAccessoryWithId(20, true);
    data->buyAccessoryWithId(25, true);
    struct Case {
        int32_t ship;
        int32_t toggle;
    };
    const Case cases[] = {{20, shopbutton::kShip2}, {25, shopbutton::kShip3}};
    openShop(SHOP_VIEW_EXTRAS);
    for (const Case& c : cases) {
        for (const int32_t chosen : {c.ship, 0}) {
            SCOPED_TRACE(testing::Message() << "ship " << c.ship << ", chosen " << chosen);
            data->updateSelectedShipWithId(chosen);
            showAccessory(c.ship == 20 ? 25 : 20);
            showAccessory(c.ship);
            const auto button = shop->buttonWithId(c.toggle);
            ASSERT_TRUE(button);
            const auto look = std::dynamic_pointer_cast<ButtonGraphics>(button->getContainerNode());
            ASSERT_TRUE(look);
            ASSERT_TRUE(look->secondaryIcon);
            EXPECT_EQ(look->secondaryIcon->isVisible(), chosen == c.ship);
        }
    }
    data->updateSelectedShipWithId(0);
}

TEST_F(ShopSubViewEdgesTest, OwnedRewardAccessoriesTellTheirPlantBonusOrNoBonusAtAll)
{
    const TextManager* texts = TextManager::sharedManager();
    struct Case {
        int32_t accessory;
        std::string bonus;  // empty: no bonus
    };
    // 34 and 35 raise the plants' output (their tabs come with owning them); 16 is a rank reward without a bonus.
    const Case cases[] = {{34, texts->localizedStringWithNumber("TEXT_SHOP_HAT_PLANT_MORE_COINS", 5)},
                          {35, texts->localizedStringWithNumber("TEXT_SHOP_HAT_PLANT_MORE_COINS", 20)},
                          {16, ""}};
    for (const Case& c : cases)
        data->buyAccessoryWithId(c.accessory, true);
    openShop(SHOP_VIEW_EXTRAS);
    const std::string christmas = texts->localizedStringWithNumber("TEXT_SHOP_HAT_EQUIP_CHRISTMAS_POWER", 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "accessory " << c.accessory);
        showAccessory(c.accessory);
        const auto info = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(c.accessory));
        // The bonus text stands 10 inside the first plate's left edge: a rank reward's plate is at 40 and 260 wide.
        const engine::Vec2 at = info->rewardOnly ? engine::Vec2(70, 40) : engine::Vec2(64, 128);
        EXPECT_EQ(textsAt(at), std::vector<std::string>{c.bonus});
        for (const std::string& shown : allTexts())
            EXPECT_NE(shown, christmas);
    }
}

TEST_F(ShopSubViewEdgesTest, AnAccessorysBuyMissionHighlightsItsOwnBuyButtonAtExactlyItsPrice)
{
    // Accessory 1 is sold for coins.
    const auto info = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(1));
    ASSERT_EQ(info->currency, CurrencyTypeCoins);
    ASSERT_GT(info->price, 0);
    const auto open = [this] { openShop(SHOP_VIEW_EXTRAS, ShopTabButton::tabButtonIdWithAccessoryId(1)); };
    struct Case {
        int32_t missionAccessory;
        int32_t shortBy;
        bool highlighted;
    };
    const Case cases[] = {{1, 0, true}, {1, 1, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mission for " << c.missionAccessory << ", " << c.shortBy << " short");
        data->updateCurrentCashAmount(info->price - c.shortBy);
        EXPECT_EQ(highlightedWithMission(mission(MissionTypeBuyAccessory, c.missionAccessory), open, shopbutton::kBuy),
                  c.highlighted);
        ASSERT_EQ(shop->tabButtonWithId(shop->currentTab)->accessoryId, 1);
    }
}

TEST_F(ShopSubViewEdgesTest, ADronePanelAtItsFullCountShowsTheMarkAndNoButton)
{
    const int32_t most = DroidInfo::maxDroidCountWithDroidType(DroidTypeNormal);
    for (const int32_t owned : {most - 1, most}) {
        SCOPED_TRACE(testing::Message() << owned << " of " << most);
        ownNormalDrones(owned);
        openShop(SHOP_VIEW_DRONES);
        EXPECT_EQ(static_cast<bool>(shop->buttonWithId(shopbutton::kBuy)), owned < most);
        const std::string count = QVUtils::sprintf("%d/%d", owned, most);
        bool counted = false;
        for (engine::Node* node : shop->subViewContainer->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(node))
                counted = counted || label->getString() == count;
        EXPECT_TRUE(counted) << count;
        // The normal panel's check mark stands where its buy button would, at (-220, -190).
        bool marked = false;
        for (engine::Node* node : shop->subViewContainer->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
                if (sprite->getPosition() == engine::Vec2(-220, -190) && sprite->getSpriteFrame() &&
                    sprite->getSpriteFrame()->getName() == "popup_check_icon.png")
                    marked = marked || sprite->isVisible();
        EXPECT_EQ(marked, owned >= most);
    }
}

TEST_F(ShopSubViewEdgesTest, EachDroneIsSoldInItsOwnCurrencyAndAPremiumOneCarriesItsProduct)
{
    data->setPlayerLevel(30);
    // The next normal drone is sold for coins up to two owned, then for the premium currency with a product.
    for (const int32_t owned : {1, 2, 3}) {
        ownNormalDrones(owned);
        SCOPED_TRACE(testing::Message() << owned << " owned");
        const bool premium = DroidInfo::droidCostCurrencyTypeWithDroidType(DroidTypeNormal, owned) != CurrencyTypeCoins;
        const std::string product = DroidInfo::droidCostJewelProductID(DroidTypeNormal, owned);
        ASSERT_EQ(premium, owned >= 2);
        ASSERT_EQ(product.empty(), !premium);
        openShop(SHOP_VIEW_DRONES);
        const auto buy = shop->buyButtonWithButtonId(shopbutton::kBuy);
        ASSERT_TRUE(buy);
        EXPECT_EQ(buy->price, DroidInfo::droidCostWithDroidType(DroidTypeNormal, owned));
        EXPECT_EQ(buy->currencyKind, premium ? 1 : 0);
        EXPECT_EQ(shop->buttonWithId(shopbutton::kBuy)->serverProductId, product);
    }
}

} // namespace
