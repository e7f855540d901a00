// The shop's frame, navigation and its coin purchases with injected touches.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "engine/render/Label.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/WeaponInfo.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/DroidInfo.h"
#include "module/data/tables/DroidTypes.h"
#include "module/data/tables/MachineInfo.h"
#include "module/net/GameDataNew.h"
#include "module/popups/UpgradeBlock.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/shop/ShopSelectButton.h"
#include "module/ui/BuyButton.h"
#include "module/util/GameSettings.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <algorithm>
#include <map>

namespace {

// Exercises the shop screen from outside: a test sets level, balances, missions, tutorial, scene
// or language, opens the shop on a view or tab, touches or calls its buttons, and reads back both
// the screen's fields and the saved game data. The screen takes its tabs, rows and buttons from
// that shared state while it builds them, so a change that must become visible is made before
// openShop or followed by changeSubView. Purchases are judged by balances, ownership flags,
// pending orders and counted events. Mission list, scene, tutorial and language outlive a single
// shop, which is why tests put them back.
TEST(ShopTabButtonMaps, ItemsMapToTabsAndBack)
{
    // Equipment ids and tab ids are separate numberings with gaps: id 2 gives tab 3, id 4 gives
    // tab 4, id 7 gives tab 6 and id 24 gives tab 18. Because of the fallback, a result of 1 does
    // not prove that the item was id 0.
    struct Row {
        int32_t equipment;
        TabButtons tab;
    };
    // Jetpacks, ammunition, baits and unknown ids all fall back to the first harpoon's tab.
    for (const Row& row : {Row{0, 1}, Row{1, 2}, Row{2, 3}, Row{4, 4}, Row{5, 5}, Row{7, 6}, Row{8, 7}, Row{20, 8},
                           Row{21, 9}, Row{24, 18}, Row{22, 1}, Row{11, 1}, Row{19, 1}, Row{-3, 1}})
        EXPECT_EQ(ShopTabButton::tabButtonIdWithEquipmentId(row.equipment), row.tab) << row.equipment;
    // Squeezer tabs are the machine id plus 93, so machines 1 to 50 fill tabs 94 to 143. Machine
    // 51 would land on 144, outside that range, and is sent back to the first squeezer tab, 94.
    EXPECT_EQ(ShopTabButton::tabButtonIdWithMachineId(1), 94);
    EXPECT_EQ(ShopTabButton::tabButtonIdWithMachineId(50), 143);
    EXPECT_EQ(ShopTabButton::tabButtonIdWithMachineId(51), 94);
    EXPECT_EQ(ShopTabButton::machineIdWithTabId(94), 1);
    EXPECT_EQ(ShopTabButton::machineIdWithTabId(143), 50);
    // The accessories whose own tabs are 83, 84, 85, 70 and 71 are sent to tab 52.
    for (int32_t accessory : {25, 27, 28, 29, 30, 0, 43})
        EXPECT_EQ(ShopTabButton::tabButtonIdWithAccessoryId(accessory), 52) << accessory;
    // A round trip: accessory to tab and back must return the same id. The accessories of the loop
    // above cannot be listed here, because they share tab 52 and the way back from one tab yields
    // a single accessory.
    for (int32_t accessory : {2, 3, 15, 16, 21, 22, 23, 24, 26, 31, 32, 36, 37, 42})
        EXPECT_EQ(ShopTabButton::accessoryIdWithTabId(ShopTabButton::tabButtonIdWithAccessoryId(accessory)), accessory)
            << accessory;
}

// Adds nothing to ShopTest; it gives these tests their own suite name and is the base of
// ShopTutorialPurchaseTest.
class ShopScreenTest : public ShopTest {};

TEST_F(ShopScreenTest, ViewsShowTheirTabsInOrderAndPickTheirFirstTab)
{
    openShop(SHOP_VIEW_EQUIPMENT);
    // The expected list is the display order from first to last, which is not ascending: jetpack
    // tab 16 stands second. The comparison is exact, so adding, removing or moving a tab in the
    // strip means editing this list too.
    EXPECT_EQ(stripTabs(), (std::vector<TabButtons>{1, 16, 4, 5, 2, 6, 17, 3, 7}));
    EXPECT_EQ(shop->currentTab, 1);
    EXPECT_EQ(shop->currentSubViewType, SHOP_SUBVIEW_HARPOONS);
    shop->changeView(SHOP_VIEW_CONSUMABLES);
    EXPECT_EQ(stripTabs(), (std::vector<TabButtons>{10, 11, 18, 14, 8, 13, 12, 9, 15}));
    // The consumables start on the front tab of their strip, 10, and not on the lowest id, which
    // is 8.
    EXPECT_EQ(shop->currentTab, 10);
    shop->changeView(static_cast<ShopViews>(42));
    EXPECT_EQ(shop->currentTab, 1) << "an unknown view shows the equipment";
}

TEST_F(ShopScreenTest, TheLastOpenMissionPicksTheFirstTabAndEveryOpenMissionMarksItsTab)
{
    // A reference to the shared mission list, so the assignment changes what the shop reads. It
    // has to be filled before openShop, since the first tab is picked while the view is built.
    auto& missions = LevelProgressionInfo::sharedInfo()->missions;
    missions = {mission(MissionTypeBuyAccessory, 5), mission(MissionTypeBuyAccessory, 7)};
    // The completed mission goes to the end of the list. If completed missions were not skipped,
    // accessory 9 would be the last match and its tab would be chosen below instead of that of
    // accessory 7.
    auto done = mission(MissionTypeBuyAccessory, 9);
    done->isCompleted = true;
    missions.push_back(done);
    openShop(SHOP_VIEW_EXTRAS);
    // With open missions for 5 and 7 the later entry decides the starting tab, while the pointer
    // is shown on both tabs.
    EXPECT_EQ(shop->currentTab, ShopTabButton::tabButtonIdWithAccessoryId(7));
    EXPECT_TRUE(shop->tabButtonWithAccessoryId(5)->missionPointerShown);
    EXPECT_TRUE(shop->tabButtonWithAccessoryId(7)->missionPointerShown);
    EXPECT_FALSE(shop->tabButtonWithAccessoryId(9)->missionPointerShown);
}

TEST_F(ShopScreenTest, APendingTabIsShownOnceThenTheViewsOwnChoiceAgain)
{
    // Tab 95 is the second squeezer (95 - 93 = 2). The request is used up by the first build, so
    // asking for the same view again falls back to tab 94, the first squeezer.
    openShop(SHOP_VIEW_SQUEEZERS, 95);
    EXPECT_EQ(shop->currentTab, 95);
    shop->changeView(SHOP_VIEW_SQUEEZERS);
    EXPECT_EQ(shop->currentTab, 94);
}

TEST_F(ShopScreenTest, TheSqueezerStripShowsTheReachableSqueezersAndOneLockedPreview)
{
    data->setPlayerLevel(10);
    openShop(SHOP_VIEW_SQUEEZERS);
    bool lockedSeen = false;
    for (const auto& tab : shop->tabButtons) {
        const int needed = MachineInfo::infoWithMachineId(static_cast<MachineIds>(tab->machineId))->levelWhenCanBuild;
        if (needed > 10) {
            // The check stands before the flag is set, so the first locked squeezer passes and a
            // second one fails. Together with the check after the loop this demands exactly one
            // locked tab, wherever it stands in the strip.
            EXPECT_FALSE(lockedSeen) << "a second locked squeezer " << tab->tabId;
            lockedSeen = true;
        }
    }
    EXPECT_TRUE(lockedSeen);
}

TEST_F(ShopScreenTest, TappingAnotherTabRebuildsTheSubViewAndTheSameTabDoesNothing)
{
    openShop(SHOP_VIEW_EQUIPMENT);
    // Rebuilding is detected by identity: the sub view container is a different object after a
    // rebuild, and the same object when a tap on the current tab was ignored.
    const auto firstContainer = shop->subViewContainer;
    tapTab(1);
    EXPECT_EQ(shop->subViewContainer, firstContainer);
    tapTab(4);
    EXPECT_EQ(shop->currentTab, 4);
    EXPECT_NE(shop->subViewContainer, firstContainer);
    EXPECT_TRUE(shop->tabButtonWithId(4)->chosen);
    EXPECT_FALSE(shop->tabButtonWithId(1)->chosen);
}

TEST_F(ShopScreenTest, BuyingAGunWithCoinsOwnsAndCarriesItButTheTranquilizerGunIsNotCarried)
{
    data->setPlayerLevel(60);
    data->updateCurrentCashAmount(1000000);
    // Buying the net gun while tutorial 'n' is not completed closes the shop. Marking it completed
    // rules out such an interruption here, where the same shop has to stay open for a second
    // purchase.
    data->updateTutorialAsCompleted('n');
    openShop(SHOP_VIEW_EQUIPMENT, 6);
    // Balance and price are taken before the touch, because the purchase changes the balance and
    // the rebuilt view offers upgrades in place of the item.
    const int cash = data->currentCashAmount();
    const int price = ItemsInfo::infoWithEquipmentId(EquipmentIdTeslaGun)->coinPrice;
    press(shopbutton::kBuy);
    EXPECT_TRUE(equipment(7)->bought);
    EXPECT_EQ(data->getMiscData()->secondaryWeaponId, 7);
    EXPECT_EQ(data->currentCashAmount(), cash - price);
    ASSERT_TRUE(shop->buttonWithId(shopbutton::kUpgradeTrack1)) << "the rebuilt view offers the upgrades";

    shop->changeSubView(5);
    frames(2);
    press(shopbutton::kBuy);
    EXPECT_TRUE(equipment(5)->bought);
    // Still the 7 written by the first purchase: item 5 is now owned, but buying it did not
    // replace the carried gun.
    EXPECT_EQ(data->getMiscData()->secondaryWeaponId, 7);
}

TEST_F(ShopScreenTest, TooFewCoinsReportTheShortageAndDebitNothing)
{
    data->setPlayerLevel(60);
    data->updateCurrentCashAmount(3);
    openShop(SHOP_VIEW_EQUIPMENT, 6);
    press(shopbutton::kBuy);
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 1);
    EXPECT_EQ(shortage.currencyType, 0);
    // The report carries the full price, not the difference to the balance: with 3 coins in hand
    // the amount is still coinPrice and not coinPrice - 3. The popup's consumers have to expect
    // that meaning.
    EXPECT_EQ(shortage.amount, ItemsInfo::infoWithEquipmentId(EquipmentIdTeslaGun)->coinPrice);
    EXPECT_EQ(data->currentCashAmount(), 3);
    EXPECT_FALSE(equipment(7)->bought);
}

TEST_F(ShopScreenTest, EachUpgradeTrackRisesByOneAndTheRowsFollow)
{
    data->setPlayerLevel(30);
    data->updateCurrentCashAmount(1000000);
    // Ownership is given through the game data without a shop purchase, so the view opens straight
    // on the upgrade buttons. Equipment 1 has tab 2, as the table in ItemsMapToTabsAndBack says.
    data->buyEquipmentWithId(1);
    openShop(SHOP_VIEW_EQUIPMENT, 2);
    // The missions' upgrade hook rebuilds the mission list, so a stand-in mission shows that it ran.
    auto& missions = LevelProgressionInfo::sharedInfo()->missions;
    const auto standIn = mission(MissionTypeNone, 0);
    missions = {standIn};
    press(shopbutton::kUpgradeTrack1);
    EXPECT_EQ(equipment(1)->upgradeLevel1, 1);
    EXPECT_EQ(equipment(1)->upgradeLevel2, 0);
    EXPECT_EQ(std::count(missions.begin(), missions.end(), standIn), 0) << "the first upgrade reached the missions";
    missions = {standIn};
    press(shopbutton::kUpgradeTrack2);
    EXPECT_EQ(equipment(1)->upgradeLevel2, 1);
    // The purchase rebuilds the sub view but must stay on the tab the player was looking at.
    EXPECT_EQ(shop->currentTab, 2);
    EXPECT_EQ(std::count(missions.begin(), missions.end(), standIn), 0) << "the second upgrade reached the missions";
}

TEST_F(ShopScreenTest, UpgradeRowsShowTheUnlockLevelBelowFourAndTheMaximumWithoutAGain)
{
    // The first harpoon gun is owned from the start; its first track is at its maximum.
    ASSERT_TRUE(equipment(0)->bought);
    // The two tracks are set apart on purpose of the checks below: the first at its table maximum,
    // the second at 0, so that one row has nothing left to sell and the other still does.
    equipment(0)->upgradeLevel1 = static_cast<int8_t>(ItemsInfo::infoWithEquipmentId(EquipmentIdHarpoon1)->maxUpgradeLevel1);
    equipment(0)->upgradeLevel2 = 0;
    struct Case {
        int32_t playerLevel;
        bool unlockShown;
    };
    // Levels 3 and 4 are the two sides of the limit. The shop is opened anew in each pass, because
    // the rows take the player level when they are built.
    for (const Case& c : {Case{3, true}, Case{4, false}}) {
        data->setPlayerLevel(c.playerLevel);
        openShop(SHOP_VIEW_EQUIPMENT, 1);
        ASSERT_EQ(shop->upgradeBlocks.size(), 2u);
        const auto& maxed = shop->upgradeBlocks[0];
        const auto& open = shop->upgradeBlocks[1];
        EXPECT_TRUE(maxed->addedNameLabel->text().empty()) << "no gain past the maximum";
        EXPECT_FALSE(open->addedNameLabel->text().empty());
        // The row at its maximum is busy at both levels. The second row is busy at level 3 because
        // of the lock and free at level 4, so busy alone does not tell which reason applies; the
        // unlock text does.
        EXPECT_TRUE(maxed->buyButton->busy);
        EXPECT_EQ(open->buyButton->busy, c.unlockShown) << "level " << c.playerLevel;
        EXPECT_EQ(open->buyButton->unlockText->isVisible(), c.unlockShown) << "level " << c.playerLevel;
        // Below the limit the button names level 4. From level 4 on it shows the second track's
        // price for upgrade level 0, the level set above, so the price is looked up by the present
        // level and not by the next one.
        if (c.unlockShown)
            EXPECT_NE(open->buyButton->unlockText->text().find('4'), std::string::npos);
        else
            EXPECT_EQ(open->buyButton->price, ItemsInfo::generalUpgrade2PriceForItemId(EquipmentIdHarpoon1, 0));
    }
}

TEST_F(ShopScreenTest, ALockedItemIsOfferedForThePremiumCurrencyOnlyFromLevelSix)
{
    // The second harpoon gun unlocks at level 15 and has a premium price.
    const auto info = ItemsInfo::infoWithEquipmentId(EquipmentIdHarpoon2);
    // Both conditions guard the test's meaning: the item must still be locked at level 6, and it
    // must have a premium price to be offered for. If the item table changes, the test stops here
    // instead of passing for another reason.
    ASSERT_GT(info->unlockLevel, 6);
    ASSERT_GE(info->premiumPrice, 1);
    for (int32_t level : {5, 6}) {
        data->setPlayerLevel(level);
        openShop(SHOP_VIEW_EQUIPMENT, 2);
        const auto buy = shop->buttonWithId(shopbutton::kBuy);
        ASSERT_EQ(static_cast<bool>(buy), level == 6) << "level " << level;
        // At level 5 the missing button is the expected result, and there is no price or product
        // to compare.
        if (!buy)
            continue;
        // One button id leads to two objects: buyButtonWithButtonId gives the one holding the
        // price, buttonWithId the one holding the product that is ordered. Both must have switched
        // to the premium offer.
        EXPECT_EQ(shop->buyButtonWithButtonId(shopbutton::kBuy)->price, info->premiumPrice);
        EXPECT_EQ(buy->serverProductId, info->premiumProductId);
    }
}

TEST_F(ShopScreenTest, UnitsTakeASpaceWhereTheLanguageWantsOne)
{
    data->setPlayerLevel(30);
    data->buyEquipmentWithId(5);
    equipment(5)->upgradeLevel1 = 1;
    // The language is a global setting, so the saved one is remembered and restored at the end of
    // the test.
    const std::string kept = GameSettings::sharedSettings().savedLanguage();
    for (const auto& [language, unit] : {std::pair{"en", "%"}, std::pair{"es", " %"}}) {
        // The language is switched before opening, so that the rows are built with it.
        GameSettings::sharedSettings().updateLanguage(language);
        openShop(SHOP_VIEW_EQUIPMENT, 5);
        ASSERT_EQ(shop->upgradeBlocks.size(), 2u);
        EXPECT_EQ(shop->upgradeBlocks[0]->currentNameLabel->text(), "150") << language;
        // The space belongs to the unit label. The number label reads "150" in both languages, and
        // only the unit changes from "%" to " %".
        EXPECT_EQ(shop->upgradeBlocks[0]->currentValueLabel->text(), unit) << language;
        EXPECT_EQ(shop->upgradeBlocks[0]->addedNameLabel->text(), "+50") << language;
    }
    // A gun's ammunition row has no unit at all.
    data->buyEquipmentWithId(4);
    // The gun has just been bought with no upgrades, so its first row shows the gain of a single
    // step: a plus sign and the ammoPerUpgrade of the net gun.
    shop->changeSubView(4);
    EXPECT_EQ(shop->upgradeBlocks[0]->currentValueLabel->text(), "");
    EXPECT_EQ(shop->upgradeBlocks[0]->addedNameLabel->text(),
              QVUtils::sprintf("+%d", ItemsInfo::infoWithEquipmentId(EquipmentIdNetGun)->ammoPerUpgrade));
    GameSettings::sharedSettings().updateLanguage(kept);
}

TEST_F(ShopScreenTest, AConsumableAtFullStockIgnoresTouchesAndSendsNoOrder)
{
    data->setPlayerLevel(60);
    openShop(SHOP_VIEW_CONSUMABLES);
    shop->changeSubView(8);
    frames(2);
    const int most = data->getMaxAmmoForEquipmen(20);
    ASSERT_GT(most, 0);
    // Tab 8 sells equipment 20. One piece below the maximum is the last stock at which a purchase
    // is still possible, so the button has to accept touches here.
    equipment(20)->amount = static_cast<int8_t>(most - 1);
    // Calling changeSubView with the current tab rebuilds the view, whereas a tap on the current
    // tab does nothing. The call is needed because the stock was changed behind the shop's back
    // and the button was built for the old amount.
    shop->changeSubView(8);
    frames(2);
    EXPECT_TRUE(shop->buttonWithId(shopbutton::kBuy)->acceptsTouches);
    EXPECT_FALSE(shop->buttonWithId(shopbutton::kBuy)->serverProductId.empty()) << "sold for the premium currency";
    equipment(20)->amount = static_cast<int8_t>(most);
    shop->changeSubView(8);
    frames(2);
    ASSERT_FALSE(shop->buttonWithId(shopbutton::kBuy)->acceptsTouches);
    // The touch lands on a button that no longer accepts any. It must leave no trace: no order, no
    // shortage report and the same amount.
    press(shopbutton::kBuy);
    EXPECT_TRUE(data->pendingOrders().empty());
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 0);
    EXPECT_EQ(equipment(20)->amount, most);
}

TEST_F(ShopScreenTest, ConsumableTabsShowThePremiumPriceTheirViewSellsAt)
{
    data->setPlayerLevel(60);
    openShop(SHOP_VIEW_CONSUMABLES);
    // The traps also have a coin price, which no view of the shop sells them at.
    for (TabButtons tab : {8, 9, 13, 18}) {
        const auto button = shop->tabButtonWithId(tab);
        ASSERT_TRUE(button) << tab;
        const auto info = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(button->equipmentId));
        // The premium price is shown in two places that are filled separately: as text on the tab
        // in the strip, and as a number on the buy button once that tab's sub view is built.
        EXPECT_EQ(button->priceLabel->getString(), std::to_string(info->premiumPrice)) << "tab " << tab;
        shop->changeSubView(tab);
        EXPECT_EQ(shop->buyButtonWithButtonId(shopbutton::kBuy)->price, info->premiumPrice) << "tab " << tab;
    }
}

TEST_F(ShopScreenTest, AmmunitionStaysLockedUntilItsGunIsOwned)
{
    data->setPlayerLevel(60);
    openShop(SHOP_VIEW_CONSUMABLES);
    // Tab 10 is the consumables' first tab, so its ammunition is already shown without switching.
    // Level 60 is set first; what is missing is the gun with equipment id 4.
    EXPECT_TRUE(shop->tabButtonWithId(10)->lockIcon->isVisible());
    EXPECT_FALSE(shop->buttonWithId(shopbutton::kBuy)) << "no buy button for ammunition of a gun not owned";
    data->buyEquipmentWithId(4);
    // The gun was bought through the game data while the shop was open, so the view has to be
    // rebuilt before the buy button can appear.
    shop->changeSubView(10);
    EXPECT_TRUE(shop->buttonWithId(shopbutton::kBuy));
}

TEST_F(ShopScreenTest, PremiumConsumablesReportTheirShortageWithTheMissingPrice)
{
    data->setPlayerLevel(60);
    openShop(SHOP_VIEW_CONSUMABLES);
    shop->changeSubView(8);
    frames(2);
    // The balance is emptied after the sub view was built, so the shortage is found when the
    // button is touched. With 0 in hand the missing amount and the full price are the same number.
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(0);
    const int price = shop->buyButtonWithButtonId(shopbutton::kBuy)->price;
    press(shopbutton::kBuy);
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 1);
    EXPECT_EQ(shortage.currencyType, 1);
    EXPECT_EQ(shortage.amount, price);
    // The shortage is settled before any order is made; an order left pending would mean the
    // purchase had gone on regardless.
    EXPECT_TRUE(data->pendingOrders().empty());
}

TEST_F(ShopScreenTest, TheMainMenuLocksSectionsByScenePlayerLevelAndTutorial)
{
    // A case lists the sections that stay open, and those it leaves out must be disabled. At level
    // 7 in the factory all six are open; over the world map at level 6 squeezers, strengthening
    // and summoning are closed. With tutorial 'o' running only the summon remains, with 'p' only
    // strengthening.
    struct Case {
        int32_t scene;
        int level;
        uint8_t tutorial;
        std::vector<int32_t> enabled;
    };
    using namespace shopbutton;
    const Case cases[] = {
        {SCENE_WORLD_MAP, 6, 0, {kSectionEquipment, kSectionExtras, kSectionConsumables}},
        {SCENE_FACTORY, 7, 0, {kSectionEquipment, kSectionExtras, kSectionConsumables, kSectionSqueezers, kSectionStrengthen, kSectionSummon}},
        {SCENE_FACTORY, 7, 'o', {kSectionSummon}},
        {SCENE_FACTORY, 7, 'p', {kSectionStrengthen}},
    };
    for (const Case& c : cases) {
        // Scene, level and tutorial are set before the screen is created, since the locks are read
        // right after creation without any frame in between.
        SceneInfo::sharedInfo()->currentScene = c.scene;
        data->setPlayerLevel(c.level);
        TutorialLayer::setCurrentTutorial(c.tutorial);
        shop = ShopScreen::createWithShopViewId(SHOP_VIEW_MAIN_MENU, layer);
        ASSERT_TRUE(shop);
        for (int32_t id : {kSectionEquipment, kSectionExtras, kSectionConsumables, kSectionSqueezers, kSectionStrengthen, kSectionSummon}) {
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
            EXPECT_EQ(!shop->buttonWithId(id)->isDisabled(), expected) << "scene " << c.scene << " level " << c.level
                                                                        << " tutorial " << c.tutorial << " button " << id;
        }
    }
    // The tutorial and the scene are global, so both are set back to 0 for whatever opens a shop
    // next.
    TutorialLayer::setCurrentTutorial(0);
    SceneInfo::sharedInfo()->currentScene = 0;
}

TEST_F(ShopScreenTest, EachLockOnAMenuTileDimsItsIconOnceMore)
{
    // Over the world map at level 6 the squeezers are locked by the scene, strengthening and summoning by the
    // level; the summon tutorial then locks every tile but the summon's.
    SceneInfo::sharedInfo()->currentScene = SCENE_WORLD_MAP;
    data->setPlayerLevel(6);
    TutorialLayer::setCurrentTutorial('o');
    shop = ShopScreen::createWithShopViewId(SHOP_VIEW_MAIN_MENU, layer);
    ASSERT_TRUE(shop);
    std::map<ShopViews, uint8_t> iconOpacity;
    // The tiles sit two levels below the container: its children are holders, and the tiles are
    // children of those. The cast drops other nodes, and tiles without an icon are passed over.
    for (engine::Node* holder : shop->subViewContainer->getChildren())
        for (engine::Node* child : holder->getChildren())
            if (auto* tile = dynamic_cast<ShopSelectButton*>(child); tile && tile->iconSprite)
                iconOpacity[tile->sectionView] = tile->iconSprite->getOpacity();
    // Each lock multiplies the opacity and cuts it to a whole number. From 255 one lock gives 153;
    // a second gives 0.6 * 153 = 91.8, stored as 91. The second value has to start from the
    // already cut first one, as here, to match the tile.
    const uint8_t once = static_cast<uint8_t>(0.6f * 255);
    const uint8_t twice = static_cast<uint8_t>(0.6f * once);
    // The equipment is open in this scene and at this level, so only the tutorial dims it.
    // Squeezers add the scene's lock and strengthening the level's, which makes two. The tutorial
    // spares the summon.
    EXPECT_EQ(iconOpacity[SHOP_VIEW_EQUIPMENT], once);
    EXPECT_EQ(iconOpacity[SHOP_VIEW_SQUEEZERS], twice);
    EXPECT_EQ(iconOpacity[SHOP_VIEW_STRENGTHEN], twice);
    EXPECT_EQ(iconOpacity[SHOP_VIEW_SUMMON], once) << "the level lock only";
    TutorialLayer::setCurrentTutorial(0);
    SceneInfo::sharedInfo()->currentScene = 0;
}

TEST_F(ShopScreenTest, AJetpackMissionMakesTheEquipmentTilePulseAndDimsOthers)
{
    SceneInfo::sharedInfo()->currentScene = SCENE_FACTORY;
    data->setPlayerLevel(10);
    auto trap = mission(MissionTypeBuyItem, 20);
    trap->equipmentKind = 4;
    // The jetpack mission stands first and a trap mission follows it, so the menu has to search
    // the whole list and cannot go by the last open mission, as the choice of the first tab does.
    LevelProgressionInfo::sharedInfo()->missions = {mission(MissionTypeBuyItem, 22), trap};
    openShop(SHOP_VIEW_MAIN_MENU);
    EXPECT_TRUE(shop->jetpackMissionOpen);
    EXPECT_TRUE(shop->buttonWithId(shopbutton::kSectionEquipment)->isHighlighted());
    // In the factory these sections are open from level 7 by the table of the previous menu test.
    // At level 10 it is therefore the jetpack mission that disables them.
    EXPECT_TRUE(shop->buttonWithId(shopbutton::kSectionExtras)->isDisabled());
    EXPECT_TRUE(shop->buttonWithId(shopbutton::kSectionSqueezers)->isDisabled());
    SceneInfo::sharedInfo()->currentScene = 0;
}

TEST_F(ShopScreenTest, TheBackKeyClosesAShopOpenedOnASectionAndReturnsToTheMenuAfterAButton)
{
    openShop(SHOP_VIEW_EXTRAS);
    // Key code 6 is the back key. The shop was opened directly on a section, so there is no menu
    // to return to and one press closes it; the 0.3 seconds let the closing run to its event.
    shop->onKeyReleased(6, nullptr);
    seconds(0.3);
    EXPECT_EQ(events["ANIMATED_OUT"], 1);

    // Counters and listeners are dropped, so that the numbers below belong to the second shop
    // alone.
    events.clear();
    listeners.clear();
    openShop(SHOP_VIEW_MAIN_MENU);
    press(shopbutton::kSectionEquipment);
    EXPECT_EQ(shop->currentView, SHOP_VIEW_EQUIPMENT);
    EXPECT_EQ(events["CHANGED_VIEW"], 1);
    // After entering through a menu button the first press goes back to the menu and the second
    // closes. The view changed twice in between, to the section and back, yet CHANGED_VIEW stays
    // at 1.
    shop->onKeyReleased(6, nullptr);
    EXPECT_EQ(shop->currentView, SHOP_VIEW_MAIN_MENU);
    shop->onKeyReleased(6, nullptr);
    seconds(0.3);
    EXPECT_EQ(events["ANIMATED_OUT"], 1) << "after the menu button the back key closes";
    EXPECT_EQ(events["CHANGED_VIEW"], 1) << "reported once per shop";
}

TEST_F(ShopScreenTest, TheSummonAndStrengtheningTutorialsKeepTheShopOpen)
{
    openShop(SHOP_VIEW_EXTRAS);
    for (uint8_t tutorial : {'o', 'p'}) {
        TutorialLayer::setCurrentTutorial(tutorial);
        // The same 0.3 seconds are enough for the closing event in the back key test, so a count
        // of 0 means that the request was refused and not that it is still running.
        shop->animateOut();
        seconds(0.3);
        EXPECT_EQ(events["ANIMATED_OUT"], 0) << tutorial;
    }
}

TEST_F(ShopScreenTest, ShowingAnOwnedAccessorysTabWearsIt)
{
    data->buyAccessoryWithId(5, true);
    openShop(SHOP_VIEW_EXTRAS, ShopTabButton::tabButtonIdWithAccessoryId(5));
    // No button is touched: opening the shop on the tab of an owned accessory is enough to write
    // selectedAccessoryId. Code that merely switches tabs in this view therefore changes what the
    // player wears.
    EXPECT_EQ(data->getMiscData()->selectedAccessoryId, 5);
}

TEST_F(ShopScreenTest, BuyingASqueezerClosesTheShopAndReportsTheMachine)
{
    data->setPlayerLevel(60);
    // Coins and all four kinds of machine parts are filled up, so that no shortage report can take
    // the place of the purchase.
    data->updateCurrentCashAmount(10000000);
    data->updateCurrentMachinePart1Amount(1000);
    data->updateCurrentMachinePart2Amount(1000);
    data->updateCurrentMachinePart3Amount(1000);
    data->updateCurrentMachinePart4Amount(1000);
    int32_t reported = 0;
    // The event's user data points to the machine id as an int32_t. The callback copies the number
    // out, so nothing depends on the pointer after the event has been handled. Tab 95 stands for
    // machine 2, hence the 2 expected below.
    auto listener = QVUtils::addCustomEventListenerCallWithEventCustom("MACHINE_BOUGHT_0", [&](engine::EventCustom* event) {
        reported = *static_cast<int32_t*>(event->getUserData());
    });
    openShop(SHOP_VIEW_SQUEEZERS, 95);
    ASSERT_FALSE(data->machineDataWithIdNumber(2)->bought);
    press(shopbutton::kBuy);
    seconds(0.3);
    EXPECT_TRUE(data->machineDataWithIdNumber(2)->bought);
    EXPECT_EQ(reported, 2);
}

} // namespace

namespace {

/// The first accessory of a tab in the extras strip sold in that currency.
int32_t accessorySoldIn(CurrencyTypes currency)
{
    // Walks the ids upward and returns the first match. Ships, reward-only accessories and those
    // without a price are passed over, because the tests that use the result need an ordinary buy
    // button.
    for (int32_t id = 1; id <= 42; ++id) {
        const auto info = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(id));
        if (info->currency == currency && info->price > 0 && !info->isShip && !info->rewardOnly)
            return id;
    }
    // The search starts at 1, so 0 can only mean that nothing matched. Both callers assert on it
    // before they use the id.
    return 0;
}

TEST_F(ShopScreenTest, AnAccessoryBoughtWithCoinsIsWornAtOnceAndTooFewCoinsBuyNothing)
{
    const int32_t accessory = accessorySoldIn(CurrencyTypeCoins);
    ASSERT_NE(accessory, 0);
    const int32_t price = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(accessory))->price;
    int announced = 0;
    auto listener = QVUtils::addCustomEventListenerCallWithVoid("al", [&] { ++announced; });
    // One coin less than the price, the closest balance that must still be refused.
    data->updateCurrentCashAmount(price - 1);
    openShop(SHOP_VIEW_EXTRAS, ShopTabButton::tabButtonIdWithAccessoryId(accessory));
    // Several accessories share fallback tab 52, so the tab is checked to belong to the wanted
    // accessory before anything is bought from it.
    ASSERT_EQ(shop->tabButtonWithId(shop->currentTab)->accessoryId, accessory);
    press(shopbutton::kBuy);
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 1);
    EXPECT_EQ(shortage.amount, price);
    EXPECT_FALSE(data->accessoryDataWithId(accessory)->bought);

    // The shortage report interrupted the shop, so it is brought back and given time before the
    // same button is touched again.
    shop->maximizePopup();
    seconds(0.3);
    data->updateCurrentCashAmount(price);
    press(shopbutton::kBuy);
    EXPECT_TRUE(data->accessoryDataWithId(accessory)->bought);
    EXPECT_EQ(data->getMiscData()->selectedAccessoryId, accessory);
    // A balance equal to the price is enough and leaves 0. The event "al" was counted once over
    // both touches, so the refused attempt did not announce anything.
    EXPECT_EQ(data->currentCashAmount(), 0);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(shop->buttonWithId(shopbutton::kBuy)) << "an owned accessory is not sold again";
}

TEST_F(ShopScreenTest, APremiumAccessoryCarriesItsProductAndReportsThePremiumShortage)
{
    const int32_t accessory = accessorySoldIn(CurrencyTypePremium);
    ASSERT_NE(accessory, 0);
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(0);
    openShop(SHOP_VIEW_EXTRAS, ShopTabButton::tabButtonIdWithAccessoryId(accessory));
    EXPECT_EQ(shop->buttonWithId(shopbutton::kBuy)->serverProductId,
              ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(accessory))->premiumProductId);
    press(shopbutton::kBuy);
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 1);
    EXPECT_EQ(shortage.currencyType, 1);
    // The button carries a product for the server, yet with an empty premium balance the shortage
    // is reported and no order is queued.
    EXPECT_TRUE(data->pendingOrders().empty());
}

TEST_F(ShopScreenTest, ADroneBoughtClosesTheShopAndTheBossDroneWaitsForLevelTen)
{
    // Level 9 is the last one at which the boss drone waits. Its button exists but is disabled,
    // unlike a locked gun below level 6, which has no buy button at all.
    data->setPlayerLevel(9);
    data->updateCurrentCashAmount(10000000);
    openShop(SHOP_VIEW_DRONES);
    ASSERT_TRUE(shop->buttonWithId(shopbutton::kBossDrone));
    EXPECT_TRUE(shop->buttonWithId(shopbutton::kBossDrone)->isDisabled());
    const auto normal = shop->buyButtonWithButtonId(shopbutton::kBuy);
    ASSERT_TRUE(normal);
    // The currency of the next normal drone depends on how many are owned. Only coins were filled
    // up above, so the purchase part applies only when the currency is 0.
    if (normal->currencyKind != 0)
        GTEST_SKIP() << "the next normal drone is sold for the premium currency";
    int bought = 0;
    auto listener = QVUtils::addCustomEventListenerCallWithVoid("DROID_BOUGHT", [&] { ++bought; });
    const int32_t drones = data->currentDroidCountForDroidType(DroidTypeNormal);
    press(shopbutton::kBuy);
    seconds(0.3);
    EXPECT_EQ(data->currentDroidCountForDroidType(DroidTypeNormal), drones + 1);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(events["ANIMATED_OUT"], 1);
}

} // namespace

namespace {

TEST_F(ShopScreenTest, TheSettingsPanelKeepsTheShopBusyUntilItCloses)
{
    openShop(SHOP_VIEW_MAIN_MENU);
    press(shopbutton::kSettings);
    EXPECT_TRUE(shop->inputDisabled);
    int bindAsked = 0;
    // The name goes through the shop's eventName, so the listener waits for the event under the
    // name this shop uses for it.
    auto listener = QVUtils::addCustomEventListenerCallWithVoid(shop->eventName("EVENT_ProfilePopupBind"), [&] { ++bindAsked; });
    // The closing of the panel is played by hand in two events. The panel's own event makes the
    // shop ask for the bind popup once; the general ANIMATED_OUT then gives input back.
    QVUtils::dispatchCustomEvent("ANIMATED_OUT_SettingsPopup");
    EXPECT_EQ(bindAsked, 1);
    QVUtils::dispatchCustomEvent("ANIMATED_OUT");
    EXPECT_FALSE(shop->inputDisabled);
}

} // namespace

namespace {

TEST_F(ShopScreenTest, AccessoriesNotSoldShowTheirRankOrLabelInsteadOfABuyButton)
{
    data->buyAccessoryWithId(20, true);
    openShop(SHOP_VIEW_EXTRAS, ShopTabButton::tabButtonIdWithAccessoryId(20));
    ASSERT_EQ(shop->tabButtonWithId(shop->currentTab)->accessoryId, 20);
    EXPECT_FALSE(shop->buttonWithId(shopbutton::kBuy)) << "ship 20 is a rank reward";
    EXPECT_FALSE(shop->buttonWithId(shopbutton::kAccessoryHelp));
    ASSERT_TRUE(shop->buttonWithId(shopbutton::kShip2));
    // The ship button is a toggle: the first touch selects ship 20, the second one puts
    // selectedShipId back to 0.
    press(shopbutton::kShip2);
    EXPECT_EQ(data->getMiscData()->selectedShipId, 20);
    press(shopbutton::kShip2);
    EXPECT_EQ(data->getMiscData()->selectedShipId, 0);

    shop->changeSubView(ShopTabButton::tabButtonIdWithAccessoryId(37));
    EXPECT_FALSE(shop->buttonWithId(shopbutton::kBuy)) << "the sign-in reward is not sold";
}

TEST_F(ShopScreenTest, AccessoryTextsStandByTheLanguage)
{
    const TextManager* texts = TextManager::sharedManager();
    const std::string lives = texts->localizedStringWithNumber("TEXT_SHOP_HAT_EQUIP_PROPERTY_DESCRIPTION",
                                                               GameData::getAccessoryExtraLifeById(4));
    // A case with oneText expects a single text at x 190 and none in the effect row; otherwise the
    // bonus stands at x 64 and a second text below it. The scale applies to both texts.
    struct Case {
        const char* language;
        int32_t accessory;
        bool oneText;
        float scale;
    };
    // Accessory 4 adds swamp products, accessory 1 coins.
    const Case cases[] = {{"en", 4, false, 0.35f}, {"fr", 4, true, 0.35f}, {"de", 4, true, 0.35f}, {"fr", 1, false, 0.35f},
                          {"ja", 1, false, 0.28f}, {"ko", 1, true, 0.35f}};
    const std::string kept = GameSettings::sharedSettings().savedLanguage();
    openShop(SHOP_VIEW_EXTRAS);
    for (const Case& c : cases) {
        GameSettings::sharedSettings().updateLanguage(c.language);
        shop->changeSubView(ShopTabButton::tabButtonIdWithAccessoryId(c.accessory));
        std::vector<TextContainer*> bonus;
        std::vector<TextContainer*> effect;
        for (engine::Node* child : shop->subViewContainer->getChildren()) {
            auto* label = dynamic_cast<TextContainer*>(child);
            // The labels have no names to find them by, so they are told apart by style and
            // height: 128 is the bonus row, 53 the effect row. Moving either row in the layout
            // means changing these numbers as well.
            if (!label || label->style() != 0)
                continue;
            if (label->getPosition().y == 128)
                bonus.push_back(label);
            else if (label->getPosition().y == 53)
                effect.push_back(label);
        }
        ASSERT_EQ(bonus.size(), 1u) << c.language << " " << c.accessory;
        EXPECT_EQ(bonus[0]->getPosition().x, c.oneText ? 190 : 64) << c.language << " " << c.accessory;
        EXPECT_FLOAT_EQ(bonus[0]->sizeScale(), c.scale) << c.language << " " << c.accessory;
        EXPECT_EQ(effect.size(), c.oneText ? 0u : 1u) << c.language << " " << c.accessory;
        if (!effect.empty()) {
            EXPECT_FLOAT_EQ(effect[0]->sizeScale(), c.scale);
        }
    }
    GameSettings::sharedSettings().updateLanguage("en");

    // The blood-sucking accessory tells its chance and heal instead of its lives.
    shop->changeSubView(ShopTabButton::tabButtonIdWithAccessoryId(41));
    const auto info = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(41));
    ASSERT_GT(info->huntEffectKind, 0);
    // The chance is stored as a fraction and shown as a whole percent, so 0.25 would read 25. The
    // second number in the text is huntEffectKind, which serves as the amount healed.
    const std::string suck = QVUtils::sprintf(texts->localizedStringForKey("TEXT_SHOP_HAT_EQUIP_PROPERTY_SUCK_BLOOD").c_str(),
                                              static_cast<int>(info->huntEffectValue * 100), info->huntEffectKind);
    bool shown = false;
    for (engine::Node* child : shop->subViewContainer->getChildren()) {
        auto* label = dynamic_cast<TextContainer*>(child);
        if (!label || label->getPosition().y != 53)
            continue;
        // One label with the expected text is enough, but no label in that row may show the text
        // about extra lives.
        shown = shown || label->text() == suck;
        EXPECT_NE(label->text(), lives);
    }
    EXPECT_TRUE(shown) << suck;
    GameSettings::sharedSettings().updateLanguage(kept);
}

TEST_F(ShopScreenTest, OnlyAccessoriesOnSaleShowACurrencyOnTheirTab)
{
    struct Case {
        int32_t accessory;
        bool currency;
        bool label;
    };
    // 31, 40, 41 and 42 are festival rewards, 37 the sign-in reward, 39 is given away; 1 and 5 are on sale.
    const Case cases[] = {{1, true, false},  {5, true, false},  {31, false, true}, {37, false, true},
                          {39, false, false}, {40, false, true}, {41, false, true}, {42, false, true}};
    // The tab is created by itself, without a shop; subViewUpdated is called before its currency
    // icon and label are read.
    for (const Case& c : cases) {
        const auto tab = ShopTabButton::createWithItemId(ShopTabButton::tabButtonIdWithAccessoryId(c.accessory));
        ASSERT_TRUE(tab) << c.accessory;
        ASSERT_EQ(tab->accessoryId, c.accessory);
        tab->subViewUpdated(0);
        // An icon or label that does not exist counts the same as a hidden one, so the pointer is
        // tested before its visibility. Accessory 39 expects neither of the two.
        EXPECT_EQ(tab->currencyIcon && tab->currencyIcon->isVisible(), c.currency) << c.accessory;
        EXPECT_EQ(tab->accessoryLabel && tab->accessoryLabel->isVisible(), c.label) << c.accessory;
    }
}

TEST_F(ShopScreenTest, AnAccessoryShowsItsFirstBonusInThePlate)
{
    const TextManager* texts = TextManager::sharedManager();
    struct Case {
        int32_t accessory;
        std::string bonus;
    };
    // 32 thrusts the jetpack, 36 caps the damage, 33 strengthens the christmas harpoon.
    const Case cases[] = {
        {32, texts->localizedStringWithNumber("TEXT_SHOP_HAT_EQUIP_JETPACK_POWER", 20)},
        {36, texts->localizedStringForKey("TEXT_SHOP_HAT_EQUIP_DAMAGE_FIXED")},
        {33, texts->localizedStringWithNumber("TEXT_SHOP_HAT_EQUIP_CHRISTMAS_POWER", 100)},
    };
    const std::string kept = GameSettings::sharedSettings().savedLanguage();
    GameSettings::sharedSettings().updateLanguage("en");
    for (const Case& c : cases)
        data->buyAccessoryWithId(c.accessory, true);
    openShop(SHOP_VIEW_EXTRAS);
    for (const Case& c : cases) {
        shop->changeSubView(ShopTabButton::tabButtonIdWithAccessoryId(c.accessory));
        ASSERT_EQ(shop->tabButtonWithId(shop->currentTab)->accessoryId, c.accessory);
        std::vector<std::string> shown;
        for (engine::Node* child : shop->subViewContainer->getChildren()) {
            auto* label = dynamic_cast<TextContainer*>(child);
            if (label && label->style() == 0 && label->getPosition().y == 128)
                shown.push_back(label->text());
        }
        ASSERT_EQ(shown.size(), 1u) << c.accessory;
        // A missing text could make the expected string and the label equally empty and let the
        // comparison below pass, so an empty label is refused first.
        EXPECT_FALSE(shown[0].empty()) << c.accessory;
        EXPECT_EQ(shown[0], c.bonus) << c.accessory;
    }
    GameSettings::sharedSettings().updateLanguage(kept);
}

TEST_F(ShopScreenTest, TheDroneSalesmanPopsUpLaterWhileTheShopIsStillOpening)
{
    shop = ShopScreen::createWithShopViewId(SHOP_VIEW_DRONES, layer, 0);
    ASSERT_TRUE(shop);
    open(shop, false);
    // Looks the salesman up anew at each call, since changeSubView rebuilds the picture and a
    // pointer kept from before would refer to the old node. It returns null when there is no
    // picture or the picture has no child.
    const auto salesman = [this]() -> engine::Node* {
        const auto& children = shop->swayingPicture ? shop->swayingPicture->getChildren() : std::vector<engine::Node*>{};
        return children.empty() ? nullptr : children.front();
    };
    ASSERT_TRUE(salesman());
    EXPECT_EQ(salesman()->getPosition(), engine::Vec2(0, -200));
    // During the opening he waits below his place at scale 0: nothing is seen after 0.3 seconds,
    // and after 0.9 seconds in total he stands at full size at the origin.
    seconds(0.3);
    EXPECT_FLOAT_EQ(salesman()->getScaleY(), 0) << "still waiting for the opening";
    seconds(0.6);
    EXPECT_FLOAT_EQ(salesman()->getScaleY(), 1);
    EXPECT_EQ(salesman()->getPosition(), engine::Vec2(0, 0));

    // Rebuilt in an open shop it comes sooner.
    shop->changeSubView(shop->currentTab);
    ASSERT_TRUE(salesman());
    seconds(0.05);
    EXPECT_FLOAT_EQ(salesman()->getScaleY(), 0);
    // In an open shop he is hidden after 0.05 seconds but already growing after 0.25. The first
    // time he was still at scale 0 after 0.3, so the waiting time depends on whether the shop is
    // opening.
    seconds(0.2);
    EXPECT_GT(salesman()->getScaleY(), 0);
}

} // namespace

// For purchases that start, finish or are limited by a tutorial. It adds a way to buy an item from
// its tab and makes sure that no tutorial stays active afterwards.
class ShopTutorialPurchaseTest : public ShopScreenTest {
protected:
    // The reset stands here and not at the end of the tests, because TearDown also runs when an
    // assertion has ended a test early. The tutorial is cleared before the base fixture is taken
    // down.
    void TearDown() override
    {
        TutorialLayer::setCurrentTutorial(0);
        ShopScreenTest::TearDown();
    }
    /// Buys the item from its tab of the equipment view with plenty of coins.
    void buy(int32_t item)
    {
        data->setPlayerLevel(60);
        data->updateCurrentCashAmount(1000000);
        openShop(SHOP_VIEW_EQUIPMENT);
        // Tries tab ids one after another until the shown tab carries the item.
        // tabButtonIdWithEquipmentId cannot be used for this, because it sends jetpacks such as
        // item 22 to tab 1. The check comes before the switch, so the tab already open is accepted
        // too.
        for (int32_t t = 0; t < 40; ++t) {
            const auto tab = shop->tabButtonWithId(shop->currentTab);
            if (tab && tab->equipmentId == item)
                break;
            shop->changeSubView(t);
            frames(2);
        }
        const auto tab = shop->tabButtonWithId(shop->currentTab);
        // Covers the tab reached in the last round, which the loop itself no longer checks. On
        // failure ASSERT_TRUE leaves this helper, not the test that called it.
        ASSERT_TRUE(tab && tab->equipmentId == item);
        press(shopbutton::kBuy);
        EXPECT_TRUE(equipment(item)->bought);
    }
};

TEST_F(ShopTutorialPurchaseTest, TheNetGunStartsItsTutorialOutsideTheShop)
{
    // The tutorial must count as not yet done, or the purchase would leave the shop open as in the
    // next test. When it starts, the shop closes by itself, so no guidance to the close button is
    // shown.
    data->removeCompletedTutorial('n');
    buy(4);
    EXPECT_TRUE(TutorialLayer::isCurrentTutorial('n'));
    EXPECT_TRUE(shop->closing);
    EXPECT_FALSE(shop->closeButtonGuidance);
}

TEST_F(ShopTutorialPurchaseTest, TheNetGunBoughtAfterItsTutorialKeepsTheShopOpen)
{
    data->updateTutorialAsCompleted('n');
    buy(4);
    EXPECT_FALSE(TutorialLayer::isCurrentTutorial('n'));
    EXPECT_FALSE(shop->closing);
}

TEST_F(ShopTutorialPurchaseTest, TheFirstJetpackPointsAtTheCloseButton)
{
    // The jetpack takes another path than the net gun: the player is pointed at the close button,
    // and tutorial 'n' does not start.
    buy(22);
    EXPECT_TRUE(shop->closeButtonGuidance);
    EXPECT_FALSE(TutorialLayer::isCurrentTutorial('n'));
}

TEST_F(ShopTutorialPurchaseTest, TheBossDroneTutorialSellsTheBossDroneAlone)
{
    data->setPlayerLevel(20);
    openShop(SHOP_VIEW_DRONES);
    TutorialLayer::setCurrentTutorial('q');
    const int32_t normal = data->currentDroidCountForDroidType(DroidTypeNormal);
    const int32_t boss = data->currentDroidCountForDroidType(DroidTypeBoss);
    // itemBought is called directly, so the refusal is checked in the purchase itself and not in a
    // disabled button. While 'q' runs the normal drone is neither added nor does the shop close;
    // the boss drone adds one, completes the tutorial and closes the shop.
    shop->itemBought(shopbutton::kBuy);
    EXPECT_EQ(data->currentDroidCountForDroidType(DroidTypeNormal), normal) << "no normal drone while it runs";
    EXPECT_FALSE(shop->closing);
    shop->itemBought(shopbutton::kBossDrone);
    EXPECT_EQ(data->currentDroidCountForDroidType(DroidTypeBoss), boss + 1);
    EXPECT_TRUE(data->isTutorialCompleted('q'));
    EXPECT_TRUE(shop->closing);
}

TEST_F(ShopTutorialPurchaseTest, AFullStorageFirstShowsItsTutorialThenItsShortagePopup)
{
    for (const bool seen : {false, true}) {
        SCOPED_TRACE(seen ? "tutorial seen" : "tutorial not seen");
        if (seen)
            data->updateTutorialAsCompleted('2');
        else
            data->removeCompletedTutorial('2');
        // The pass before starts tutorial '2', so it has to be cleared or the second pass would
        // find it still active.
        TutorialLayer::setCurrentTutorial(0);
        openShop(SHOP_VIEW_EXTRAS);
        PopupController::NotEnoughResourcesInfo full;
        // Type 9 is how a full storage is reported through the same path as a shortage of money.
        // The first time it starts the tutorial and closes the shop without a popup; once the
        // tutorial is completed, the popup appears and the shop stays.
        full.currencyType = 9;
        shop->notEnoughResources(full);
        EXPECT_EQ(TutorialLayer::isCurrentTutorial('2'), !seen);
        EXPECT_EQ(shop->closing, !seen);
        EXPECT_EQ(static_cast<bool>(shop->shortagePopup), seen);
    }
}

TEST_F(ShopScreenTest, TheStrengtheningTutorialHoldsTheMenuButtonFromItsSecondStep)
{
    for (const int step : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        openShop(SHOP_VIEW_EXTRAS);
        TutorialLayer::setCurrentTutorial('p');
        // The step is a static of the tutorial layer, so it is set for each pass and cleared
        // afterwards along with the tutorial. At step 1 the menu button still works; at step 2 the
        // shop stays on the extras.
        TutorialLayer::tuStep = step;
        shop->buttonClicked(shopbutton::kMenu);
        EXPECT_EQ(shop->currentView, step > 1 ? SHOP_VIEW_EXTRAS : SHOP_VIEW_MAIN_MENU);
        TutorialLayer::setCurrentTutorial(0);
        TutorialLayer::tuStep = 0;
    }
}

TEST_F(ShopScreenTest, EachUpgradeRowIsPricedByItsOwnTrackAndTheGunsByTheirAmmoAndRefill)
{
    data->setPlayerLevel(60);
    struct Case {
        TabButtons tab;
        EquipmentIds item;
        bool gun; // a secondary gun: ammo and refill prices
    };
    for (const Case c : {Case{2, EquipmentIdHarpoon2, false}, Case{6, EquipmentIdTeslaGun, true}}) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        data->buyEquipmentWithId(c.item);
        // The levels differ, 1 and 2, so a row that used the other track's level would ask for
        // another price. Each price is looked up by the level already reached.
        equipment(c.item)->upgradeLevel1 = 1;
        equipment(c.item)->upgradeLevel2 = 2;
        const int32_t first = c.gun ? ItemsInfo::ammoUpgradePriceForItemId(c.item, 1) : ItemsInfo::generalUpgrade1PriceForItemId(c.item, 1);
        const int32_t second = c.gun ? ItemsInfo::refillTimeUpgradePriceForItemId(c.item, 2) : ItemsInfo::generalUpgrade2PriceForItemId(c.item, 2);
        // If both prices were equal, exchanged rows would go unnoticed.
        ASSERT_NE(first, second) << "the tracks must be told apart";
        openShop(SHOP_VIEW_EQUIPMENT, c.tab);
        ASSERT_EQ(shop->upgradeBlocks.size(), 2u);
        EXPECT_EQ(shop->upgradeBlocks[0]->buyButton->price, first);
        EXPECT_EQ(shop->upgradeBlocks[1]->buyButton->price, second);
    }
}

TEST_F(ShopScreenTest, EachJetpackShowsThePowerAndFlyTimeOfItsOwnTable)
{
    data->setPlayerLevel(60);
    // Shown in percent of the table's base, the gain as the next level's minus the present.
    const auto rows = [](const std::shared_ptr<JetpackInfo>& now, const std::shared_ptr<JetpackInfo>& next) {
        const auto percent = [](float value, float base) { return std::to_string(std::lround(value / base * 100)); };
        // The gain is the difference of two rounded percentages, not the rounded difference. With
        // a base of 1, going from 1.004 to 1.016 shows 100 and then 102, so the gain reads +2,
        // although the growth of 1.2 alone would round to 1. This way the shown numbers add up
        // after the upgrade.
        const auto gain = [](float value, float nextValue, float base) {
            return "+" + std::to_string(std::lround(nextValue / base * 100) - std::lround(value / base * 100));
        };
        return std::array<std::string, 3>{percent(now->thrust, now->baseThrust), percent(now->fuel, now->baseFuel),
                                          gain(now->thrust, next->thrust, now->baseThrust)};
    };
    const auto plain = rows(ItemsInfo::jetpackInfoWithGeneralLevel1(0, 0), ItemsInfo::jetpackInfoWithGeneralLevel1(1, 1));
    const auto city = rows(ItemsInfo::jetpackCityInfoWithGeneralLevel1(0, 0), ItemsInfo::jetpackCityInfoWithGeneralLevel1(1, 1));
    ASSERT_NE(plain, city) << "the two tables must be told apart";
    // Both jetpacks are freshly bought, so their rows have to match level 0 of their own table.
    // Row 0 is compared with the thrust and its gain, row 1 with the fuel.
    for (const auto& [tab, item, shown] : {std::make_tuple(TabButtons{16}, EquipmentIdJetpack, plain), std::make_tuple(TabButtons{17}, EquipmentIdCityJetpack, city)}) {
        SCOPED_TRACE(testing::Message() << "item " << item);
        data->buyEquipmentWithId(item);
        openShop(SHOP_VIEW_EQUIPMENT, tab);
        ASSERT_EQ(shop->upgradeBlocks.size(), 2u);
        EXPECT_EQ(shop->upgradeBlocks[0]->currentNameLabel->text(), shown[0]);
        EXPECT_EQ(shop->upgradeBlocks[1]->currentNameLabel->text(), shown[1]);
        EXPECT_EQ(shop->upgradeBlocks[0]->addedNameLabel->text(), shown[2]);
    }
}

TEST_F(ShopScreenTest, TheGunsStandOnALowFlatShadowAndTheJetpacksOnAHigherRoundOne)
{
    data->setPlayerLevel(60);
    openShop(SHOP_VIEW_EQUIPMENT, 1);
    for (const TabButtons tab : {1, 2, 3, 4, 5, 6, 7, 16, 17}) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        // Holds for the tabs listed here: 1 to 7 are the guns, 16 and 17 the jetpacks.
        const bool gun = tab <= 7;
        shop->changeSubView(tab);
        int shadows = 0;
        // The shadow is found by its place: x is -240, and nodes at that x with y 30 are something
        // else and are left out. The height and flatness are then checked on what remains.
        for (engine::Node* node : shop->overlayNode->getChildren())
            if (node->getPositionX() == -240 && node->getPositionY() != 30) {
                ++shadows;
                EXPECT_EQ(node->getPositionY(), gun ? -50 : -30);
                EXPECT_FLOAT_EQ(node->getScaleY(), gun ? 0.25f : 0.95f);
            }
        // Without this count a moved shadow would match nothing, and the two checks inside the
        // loop would be skipped silently.
        EXPECT_EQ(shadows, 1);
    }
}

TEST_F(ShopScreenTest, TheUpgradeRowsStandInTrackOrderSendTheirOwnProductsAndAMissionPointsAtItsTrack)
{
    data->setPlayerLevel(60);
    data->buyEquipmentWithId(EquipmentIdTeslaGun);
    equipment(EquipmentIdTeslaGun)->upgradeLevel1 = 1;
    equipment(EquipmentIdTeslaGun)->upgradeLevel2 = 2;
    ASSERT_NE(ItemsInfo::ammoUpgradeJewelProductID(EquipmentIdTeslaGun, 1), ItemsInfo::refillTimeUpgradeJewelProductID(EquipmentIdTeslaGun, 2));
    const int32_t prices[] = {ItemsInfo::ammoUpgradePriceForItemId(EquipmentIdTeslaGun, 1),
                              ItemsInfo::refillTimeUpgradePriceForItemId(EquipmentIdTeslaGun, 2)};
    auto& missions = LevelProgressionInfo::sharedInfo()->missions;
    for (const MissionUpgradeType track : {MissionUpgradeTypePower, MissionUpgradeTypeSecond})
        for (const int32_t shortBy : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "mission of track " << track << ", " << shortBy << " coins short");
            // Rows follow the tracks: the power mission belongs to row 0, the second track's to
            // row 1. The balance is then set against the price of that row, not of the other.
            const std::size_t missionRow = track != MissionUpgradeTypePower ? 1 : 0;
            data->updateCurrentCashAmount(prices[missionRow] - shortBy);
            auto upgrade = MissionData::missionDataForBuyingItemUpgrade(EquipmentIdTeslaGun, 1, track);
            ASSERT_TRUE(upgrade);
            missions = {upgrade};
            openShop(SHOP_VIEW_EQUIPMENT, 6);
            ASSERT_EQ(shop->upgradeBlocks.size(), 2u);
            EXPECT_EQ(shop->upgradeBlocks[0]->getPosition(), engine::Vec2(180, 130));
            EXPECT_EQ(shop->upgradeBlocks[1]->getPosition(), engine::Vec2(180, -30));
            const std::shared_ptr<ButtonData> buttons[] = {shop->buttonWithId(shopbutton::kUpgradeTrack1),
                                                           shop->buttonWithId(shopbutton::kUpgradeTrack2)};
            ASSERT_TRUE(buttons[0] && buttons[1]);
            // Each product is looked up with its own track's level, 1 for the ammunition and 2 for
            // the refill time, so a product from the wrong track or level is noticed.
            EXPECT_EQ(buttons[0]->serverProductId, ItemsInfo::ammoUpgradeJewelProductID(EquipmentIdTeslaGun, 1));
            EXPECT_EQ(buttons[1]->serverProductId, ItemsInfo::refillTimeUpgradeJewelProductID(EquipmentIdTeslaGun, 2));
            for (std::size_t row = 0; row < 2; ++row) {
                ASSERT_TRUE(shop->upgradeBlocks[row]->missionPointer);
                // The pointer follows the mission alone, while the highlight also needs the money.
                // With a mission for the second track and one coin missing, row 1 shows its
                // pointer but neither button is highlighted.
                EXPECT_EQ(shop->upgradeBlocks[row]->missionPointer->isVisible(), row == missionRow) << "row " << row;
                EXPECT_EQ(buttons[row]->isHighlighted(), row == missionRow && shortBy == 0) << "row " << row << ": highlighted at exactly its price";
            }
            missions.clear();
        }
}

TEST_F(ShopScreenTest, ABuyMissionHighlightsItsItemsBuyButtonAtExactlyItsCoinPrice)
{
    data->setPlayerLevel(60);
    const int32_t price = ItemsInfo::infoWithEquipmentId(EquipmentIdTeslaGun)->coinPrice;
    struct Case {
        const char* what;
        int32_t missionItem, cash;
        bool highlighted;
    };
    // The first two cases differ by one coin and fix the limit at exactly the price. The third has
    // enough coins but a mission for the net gun, so the Tesla gun's button on tab 6 stays plain.
    const Case cases[] = {{"at its price", EquipmentIdTeslaGun, price, true},
                          {"a coin short", EquipmentIdTeslaGun, price - 1, false},
                          {"a mission for another gun", EquipmentIdNetGun, price, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->updateCurrentCashAmount(c.cash);
        EXPECT_EQ(highlightedWithMission(mission(MissionTypeBuyItem, c.missionItem), [this] { openShop(SHOP_VIEW_EQUIPMENT, 6); },
                                         shopbutton::kBuy),
                  c.highlighted);
    }
}

TEST_F(ShopScreenTest, AConsumableIsOfferedFromItsUnlockLevelAndAnAmmunitionWithoutItsGunNamesThatGun)
{
    const auto texts = TextManager::sharedManager();
    // Searches the direct children of the overlay for a label whose text matches exactly; a text
    // that merely contains the wanted one does not count.
    const auto shows = [this](const std::string& shown) {
        for (engine::Node* node : shop->overlayNode->getChildren())
            if (auto* label = dynamic_cast<TextContainer*>(node); label && label->text() == shown)
                return true;
        return false;
    };
    // The trap (tab 8) unlocks at level 20.
    for (const int32_t level : {19, 20}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        data->setPlayerLevel(level);
        openShop(SHOP_VIEW_CONSUMABLES);
        shop->changeSubView(8);
        frames(2);
        // The buy button and the unlock text exclude each other: level 19 shows the text and no
        // button, level 20 the button and no text.
        EXPECT_EQ(static_cast<bool>(shop->buttonWithId(shopbutton::kBuy)), level >= 20);
        EXPECT_EQ(shows(texts->localizedStringWithNumber("TEXT_SHOP_UNLOCKS_AT_LEVEL", 20)), level < 20);
    }
    // A high level, so that the missing gun and not the player level is what keeps these four
    // ammunitions from being sold.
    data->setPlayerLevel(80);
    openShop(SHOP_VIEW_CONSUMABLES);
    for (const auto& [tab, hint] : {std::pair<TabButtons, const char*>{10, "TEXT_CONSUMABLE_NET_UNLOCK"},
                                    {11, "TEXT_CONSUMABLE_TRANQUILIZER_BULLET_UNLOCK"},
                                    {12, "TEXT_CONSUMABLE_TESLA_BALL_UNLOCK"},
                                    {15, "TEXT_CONSUMABLE_FREEZER_BULLET_UNLOCK"}}) {
        SCOPED_TRACE(hint);
        shop->changeSubView(tab);
        frames(2);
        EXPECT_FALSE(shop->buttonWithId(shopbutton::kBuy)) << "no gun, no ammunition";
        EXPECT_TRUE(shows(texts->localizedStringForKey(hint)));
    }
}

TEST_F(ShopScreenTest, AConsumablesBuyMissionHighlightsItsButtonAtExactlyItsPriceInCoins)
{
    data->setPlayerLevel(60);
    // The number is the premium price, but the balance set below is the coin balance: a
    // consumable's highlight goes by these two. With a balance equal to the price it appears, one
    // coin below it does not.
    const int32_t price = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(20))->premiumPrice;
    for (const int32_t shortBy : {0, 1}) {
        SCOPED_TRACE(testing::Message() << shortBy << " coins short");
        data->updateCurrentCashAmount(price - shortBy);
        const auto trapTab = [this] {
            openShop(SHOP_VIEW_CONSUMABLES);
            shop->changeSubView(8);
            frames(2);
        };
        EXPECT_EQ(highlightedWithMission(mission(MissionTypeBuyItem, 20), trapTab, shopbutton::kBuy), shortBy == 0);
    }
}

TEST_F(ShopScreenTest, EachAccessoryTellsItsFirstBonus)
{
    data->setPlayerLevel(100);
    const TextManager* texts = TextManager::sharedManager();
    const auto number = [texts](const char* key, int value) { return texts->localizedStringWithNumber(key, value); };
    struct Case {
        TabButtons tab;
        std::string bonus;
    };
    // The tabs and the numbers are written out here instead of being read from the accessory
    // table, so a change of an accessory's bonus has to be repeated in this list.
    const Case cases[] = {
        {53, number("TEXT_SHOP_HAT_PROPERTY_MORE_COINS", 10)},
        {50, number("TEXT_SHOP_HAT_PROPERTY_MORE_PRODUCTS_ALL_LEVELS", 5)},
        {54, number("TEXT_SHOP_HAT_PROPERTY_MORE_PRODUCTS_SWAMP", 5)},
        {63, number("TEXT_SHOP_HAT_PROPERTY_MORE_PRODUCTS_BEACH", 5)},
        {60, number("TEXT_SHOP_HAT_PROPERTY_MORE_PRODUCTS_SNOW", 5)},
        {65, number("TEXT_SHOP_HAT_PROPERTY_MORE_PRODUCTS_CITY", 5)},
        {55, number("TEXT_SHOP_HAT_PROPERTY_MORE_ZOMBIES", 100)},
        {66, number("TEXT_SHOP_HAT_PROPERTY_BOSS_DROID_COOL_DOWN", 20)},
        {68, number("TEXT_SHOP_HAT_PROPERTY_STUN_TIME_HALF", 50)},
        {69, texts->localizedStringForKey("TEXT_SHOP_HAT_PROPERTY_BOSS_MORE_VIOLET_ZOMBIE")},
        {72, number("TEXT_SHOP_HAT_EQUIP_JETPACK_POWER", 20)},
    };
    openShop(SHOP_VIEW_EXTRAS);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab);
        ASSERT_TRUE(shop->tabButtonWithId(c.tab));
        shop->changeSubView(c.tab);
        frames(2);
        std::vector<std::string> shown;
        for (engine::Node* node : shop->subViewContainer->getChildren())
            if (auto* label = dynamic_cast<TextContainer*>(node))
                shown.push_back(label->text());
        // The bonus may stand in any label of the sub view, whatever its position. On failure the
        // texts found are printed, which shows what the accessory says instead.
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.bonus), shown.end()) << ::testing::PrintToString(shown);
    }
}

TEST_F(ShopScreenTest, TheBossDroneIsSoldFromLevelTenAndADroneMissionHighlightsAtExactlyTheBalance)
{
    for (const int32_t level : {9, 10}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        data->setPlayerLevel(level);
        openShop(SHOP_VIEW_DRONES);
        const auto boss = shop->buttonWithId(shopbutton::kBossDrone);
        ASSERT_TRUE(boss);
        EXPECT_EQ(boss->isDisabled(), level < 10);
    }

    data->setPlayerLevel(30);
    // Price and currency both depend on how many normal drones are owned, so the count is taken
    // first and used for both lookups.
    const int32_t owned = data->currentDroidCountForDroidType(DroidTypeNormal);
    const int32_t price = DroidInfo::droidCostWithDroidType(DroidTypeNormal, owned);
    const bool premium = DroidInfo::droidCostCurrencyTypeWithDroidType(DroidTypeNormal, owned) != CurrencyTypeCoins;
    for (const int32_t shortBy : {0, 1}) {
        SCOPED_TRACE(testing::Message() << shortBy << " short of " << price << (premium ? " premium" : " coins"));
        // The balance is set in the currency the next drone really costs, which keeps the test
        // valid whichever of the two the table gives.
        if (premium)
            GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(price - shortBy);
        else
            data->updateCurrentCashAmount(price - shortBy);
        // The mission asks for one drone more than is owned, so it is still open and the next
        // purchase would fulfil it.
        const auto more = MissionData::missionDataForBuyingDroidWithCount(owned + 1);
        ASSERT_TRUE(more);
        more->score = 0;
        EXPECT_EQ(highlightedWithMission(more, [this] { openShop(SHOP_VIEW_DRONES); }, shopbutton::kBuy), shortBy == 0);
    }
}

TEST_F(ShopScreenTest, AnItemIsSoldForCoinsFromExactlyItsUnlockLevel)
{
    const auto info = ItemsInfo::infoWithEquipmentId(EquipmentIdTeslaGun);
    // The two prices must differ, because the price on the button is what tells the coin offer
    // from the premium one.
    ASSERT_NE(info->coinPrice, info->premiumPrice);
    for (const int32_t level : {info->unlockLevel - 1, info->unlockLevel}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        data->setPlayerLevel(level);
        openShop(SHOP_VIEW_EQUIPMENT, 6);
        const auto buy = shop->buyButtonWithButtonId(shopbutton::kBuy);
        // There is a button on both sides of the limit: one level before it the item is sold at
        // its premium price, from the unlock level on at its coin price.
        ASSERT_TRUE(buy);
        EXPECT_EQ(buy->price, level < info->unlockLevel ? info->premiumPrice : info->coinPrice);
    }
}

TEST_F(ShopScreenTest, ALockedItemWithoutAPremiumPriceOffersNoPurchase)
{
    // The city jetpack unlocks at level 46 and has no premium price: before then it is only locked.
    const auto info = ItemsInfo::infoWithEquipmentId(EquipmentIdCityJetpack);
    ASSERT_EQ(info->premiumPrice, 0);
    // Level 30 is well above 6, from which a locked item with a premium price gets a buy button.
    // With a premium price of 0 there is nothing to offer, so the button has to be absent.
    data->setPlayerLevel(30);
    ASSERT_LT(30, info->unlockLevel);
    openShop(SHOP_VIEW_EQUIPMENT, 17);
    EXPECT_FALSE(shop->buttonWithId(shopbutton::kBuy));
}
