// Summons with the guarantee counter, the summon result popup, the recovery deliveries of the shop's
// orders, and the storage check before a summon order.

#include "tests/module/scenes/shop/ShopFixture.h"

#include <regex>
#include <set>

#include "module/data/GameDOrder.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/DroidInfo.h"
#include "module/data/tables/DroidTypes.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/net/GameCenterHelper.h"
#include "module/net/GameDataNew.h"
#include "module/scenes/shop/PopupZombieConjure.h"
#include "module/scenes/shop/ShopRegistration.h"
#include "module/scenes/shop/ShopSummon.h"
#include "tests/support/LogCapture.h"

namespace {

// Runs summons and shop orders and checks what reaches the player's data: stored zombies, the
// guarantee counter, cash, equipment, drones and tutorials. Purchases arrive either through
// performSummon or as an order handed to the delivery code, the way a later start would do it.
// productsTheShopSells walks the shop's views to collect product ids, and one test turns each of
// them into a stored order. The current tutorial is static state read by the shop and the popup,
// so it has to be set before either is created.
class SummonTest : public ShopTest {
protected:
    /// Delivers a shop order as the order recovery of a later start does.
    static void deliverRecovered(int32_t view, int32_t item, int32_t button)
    {
        // These four fields are all the delivery gets to choose what to give. Callers pass -1 as
        // the item for drones and summons, which are told apart by view and button alone.
        auto order = std::make_shared<ProductOrderData>();
        order->screenCode = shoporder::kShop;
        order->viewId = view;
        order->itemId = item;
        order->buttonId = button;
        ShopScreen::orderBoughtSucceed(order);
    }
    /// Every server product the shop sells: the items and accessories of its own strips, each upgrade level a
    /// gun's rows can offer, the drones and the summons, so a product the shop takes on later is covered too.
    std::set<std::string> productsTheShopSells()
    {
        // A set, so a product offered in several places counts once and its size is the number of
        // distinct products.
        std::set<std::string> products;
        const auto add = [&](const std::string& id) {
            if (!id.empty())
                products.insert(id);
        };
        for (const ShopViews view : {SHOP_VIEW_EQUIPMENT, SHOP_VIEW_CONSUMABLES, SHOP_VIEW_EXTRAS}) {
            openShop(view);
            for (const auto& tab : shop->tabButtons) {
                // A tab may stand for an accessory, a piece of equipment or neither. Accessory ids
                // count from 1 and equipment ids from 0, hence the different tests.
                if (tab->accessoryId > 0)
                    add(ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(tab->accessoryId))->premiumProductId);
                if (tab->equipmentId < 0)
                    continue;
                const auto item = static_cast<EquipmentIds>(tab->equipmentId);
                const auto info = ItemsInfo::infoWithEquipmentId(item);
                add(info->premiumProductId);
                if (tab->subViewType != SHOP_SUBVIEW_GUNS)
                    continue;
                // The level passed is the one owned before the upgrade, so a maximum of 3 asks for
                // levels 0, 1 and 2. The second track has its own maximum and its own products.
                for (int level = 0; level < info->maxUpgradeLevel1; ++level)
                    add(ItemsInfo::ammoUpgradeJewelProductID(item, level));
                for (int level = 0; level < info->maxUpgradeLevel2; ++level)
                    add(ItemsInfo::refillTimeUpgradeJewelProductID(item, level));
            }
            // Each view's shop is taken down before the next one is opened.
            shop->removeFromParent();
        }
        // A drone's price depends on how many are already owned, so every count below the maximum
        // is asked. Counts priced in another currency are passed over, as they need no server
        // product.
        for (const DroidTypes droid : {DroidTypeNormal, DroidTypeBoss})
            for (int owned = 0; owned < DroidInfo::maxDroidCountWithDroidType(droid); ++owned)
                if (DroidInfo::droidCostCurrencyTypeWithDroidType(droid, owned) == CurrencyTypePremium)
                    add(DroidInfo::droidCostJewelProductID(droid, owned));
        openShop(SHOP_VIEW_SUMMON);
        // A button the view does not hold comes back null and is skipped.
        for (const int32_t button : {shopbutton::kSummonOnce, shopbutton::kSummonTen})
            if (const auto summon = shop->buttonWithId(button))
                add(summon->serverProductId);
        shop->removeFromParent();
        return products;
    }
};

TEST_F(SummonTest, TheThirdSingleSummonOfANewPlayerIsGuaranteedAndTheCounterRestarts)
{
    data->setPlayerLevel(10);
    // The whole trace starts from this value: the counter goes 2, 1, 0, and the summon made at 0
    // is the forced one.
    ASSERT_EQ(data->tenRemainingtimes(), 2);
    const int32_t cash = data->currentCashAmount();
    for (int32_t expected : {1, 0}) {
        ASSERT_EQ(performSummon(shopbutton::kSummonOnce).size(), 1u);
        EXPECT_EQ(data->tenRemainingtimes(), expected);
    }
    EXPECT_EQ(summonCounterString(0), TextManager::sharedManager()->localizedStringWithNumber("TEXT_SUMMON_ZOMBIE_TEN_HINT_4", 0));
    const auto third = performSummon(shopbutton::kSummonOnce);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third.front()->quality, 4);
    // The restart value is 9, so nine ordinary summons (at 9 down to 1) come before the next
    // forced one at 0.
    EXPECT_EQ(data->tenRemainingtimes(), 9);
    // Each single summon also gives 1000 coins, so three of them add 3000.
    EXPECT_EQ(data->currentCashAmount(), cash + 3000);
}

TEST_F(SummonTest, AnUnforcedSingleSummonThatDrawsAQualityFourZombieRestartsTheCounter)
{
    data->setPlayerLevel(10);
    int unforcedBest = 0;
    // One ordinary summon in a hundred draws quality 4: summon until one has, whatever the draws.
    for (int i = 0; i < 3000 && unforcedBest == 0; ++i) {
        // Read before the summon, which changes the counter; only the old value tells whether the
        // draw was forced.
        const int32_t before = data->tenRemainingtimes();
        const auto zombies = performSummon(shopbutton::kSummonOnce);
        ASSERT_EQ(zombies.size(), 1u);
        const bool forced = before == 0;
        // A forced draw restarts the counter anyway and proves nothing about a lucky one, so it
        // does not end the loop.
        if (forced) {
            EXPECT_EQ(zombies.front()->quality, 4);
            EXPECT_EQ(data->tenRemainingtimes(), 9);
        } else if (zombies.front()->quality == 4) {
            EXPECT_EQ(data->tenRemainingtimes(), 9) << "drawn at counter " << before;
            unforcedBest = 1;
        } else {
            // An assertion, so a counter that goes wrong stops the test at the first bad summon
            // instead of reporting thousands.
            ASSERT_EQ(data->tenRemainingtimes(), before - 1) << "summon " << i;
        }
    }
    // With one forced summon in ten, about 2700 of the 3000 are ordinary. At one chance in a
    // hundred, all of them missing has a probability far below one in a billion, so a failure here
    // points at the draw and not at bad luck.
    EXPECT_EQ(unforcedBest, 1) << "no quality-4 zombie in 3000 ordinary summons";
}

TEST_F(SummonTest, ASingleSummonCosts60PremiumTenCost580AndTheTutorialsSingleIsFree)
{
    data->setPlayerLevel(10);
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "in the summon tutorial" : "plain");
        // Set before the shop opens, and the shop is opened anew in each pass, so its buttons are
        // built under the state being tested.
        TutorialLayer::setCurrentTutorial(tutorial ? 'o' : 0);
        openShop(SHOP_VIEW_SUMMON);
        const auto once = shop->buyButtonWithButtonId(shopbutton::kSummonOnce);
        const auto ten = shop->buyButtonWithButtonId(shopbutton::kSummonTen);
        ASSERT_TRUE(once && ten);
        EXPECT_EQ(once->price, tutorial ? 0 : 60);
        EXPECT_EQ(ten->price, 580);
        EXPECT_EQ(shop->buttonWithId(shopbutton::kSummonTen)->serverProductId, "product0062");
        EXPECT_EQ(shop->buttonWithId(shopbutton::kSummonOnce)->serverProductId, tutorial ? "" : "product0061");
        shop->removeFromParentAndCleanup(true);
        // Drops the fixture's pointer as well, so the next pass cannot look at the removed shop.
        shop.reset();
    }
    // The current tutorial belongs to the class and not to this test, so it would otherwise stay
    // set.
    TutorialLayer::setCurrentTutorial(0);
}

TEST_F(SummonTest, TenSummonsLeaveTheCounterAndHoldAGuaranteedZombie)
{
    data->setPlayerLevel(10);
    const int32_t counter = data->tenRemainingtimes();
    const int32_t cash = data->currentCashAmount();
    const auto zombies = performSummon(shopbutton::kSummonTen);
    ASSERT_EQ(zombies.size(), 10u);
    // The guaranteed zombie may stand at any place among the ten.
    EXPECT_TRUE(std::any_of(zombies.begin(), zombies.end(), [](const StoredZombiePtr& z) { return z->quality == 4; }));
    // A summon of ten brings its own guarantee and neither uses up nor restarts the counter of the
    // single summons.
    EXPECT_EQ(data->tenRemainingtimes(), counter);
    // Ten times the 1000 coins of a single summon.
    EXPECT_EQ(data->currentCashAmount(), cash + 10000);
    // A button that is not a summon button yields no zombies.
    EXPECT_TRUE(performSummon(shopbutton::kBuy).empty());
}

TEST_F(SummonTest, ASummonOrderIsRefusedOnlyWhenTheStorageIsOverCapacity)
{
    data->setPlayerLevel(10);
    openShop(SHOP_VIEW_SUMMON);
    // Stops with the count equal to the limit, the last state in which an order is still made. The
    // shop is already open by then, so the storage has to be checked when the order is requested,
    // not when the view is built.
    while (static_cast<int32_t>(data->getStoredZombies().size()) < data->currentzombieMaxLimit())
        data->addZombieToStorageWithZombieID(1, 2, 50);
    EXPECT_TRUE(shop->getProductOrderData(shopbutton::kSummonOnce)) << "exactly at capacity a summon is still sold";
    data->addZombieToStorageWithZombieID(1, 2, 1);
    EXPECT_FALSE(shop->getProductOrderData(shopbutton::kSummonOnce));
    // Exactly one event, which also shows that the order made at capacity raised none.
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 1);
    EXPECT_EQ(shortage.currencyType, 9);
}

TEST_F(SummonTest, TheRecoveryDeliversEachShopPurchaseOnItsOwn)
{
    data->setPlayerLevel(60);
    deliverRecovered(SHOP_SUBVIEW_GUNS, 5, shopbutton::kBuy);
    EXPECT_TRUE(equipment(5)->bought);
    EXPECT_NE(data->getMiscData()->secondaryWeaponId, 5) << "the tranquilizer gun is not carried";
    // An upgrade order raises only the level by one; the button picks the track.
    deliverRecovered(SHOP_SUBVIEW_HARPOONS, 1, shopbutton::kUpgradeTrack2);
    EXPECT_EQ(equipment(1)->upgradeLevel2, 1);
    deliverRecovered(SHOP_SUBVIEW_ACCESSORIES, 7, shopbutton::kBuy);
    EXPECT_TRUE(data->accessoryDataWithId(7)->bought);
    // Unlike the gun above, a recovered accessory is put on at once.
    EXPECT_EQ(data->getMiscData()->selectedAccessoryId, 7);
    // Drones and stored zombies are compared with the count just before, so the test does not
    // depend on what the player starts with.
    const int32_t drones = data->currentDroidCountForDroidType(DroidTypeBoss);
    deliverRecovered(SHOP_SUBVIEW_DRONES, -1, shopbutton::kBossDrone);
    EXPECT_EQ(data->currentDroidCountForDroidType(DroidTypeBoss), drones + 1);
    const std::size_t stored = data->getStoredZombies().size();
    deliverRecovered(SHOP_SUBVIEW_SUMMON, -1, shopbutton::kSummonOnce);
    EXPECT_EQ(data->getStoredZombies().size(), stored + 1);
    deliverRecovered(SHOP_SUBVIEW_SQUEEZERS, 2, shopbutton::kBuy);
    EXPECT_FALSE(data->machineDataWithIdNumber(2)->bought) << "squeezer orders are not delivered by the recovery";
    // No such view exists. Nothing is checked afterwards: the call only has to return.
    deliverRecovered(42, 1, shopbutton::kBuy);
}

TEST_F(SummonTest, TheRecoveryDeliversEveryProductTheShopSellsThroughTheShop)
{
    // A confirmed order the shop does not claim would be settled with nothing delivered.
    data->setPlayerLevel(60);
    // Must come before compensation, which reaches the shop through this registration and not by
    // calling ShopScreen directly.
    registerShopOrderDelivery();
    const std::set<std::string> products = productsTheShopSells();
    // A floor on the collected set, since the loop below would pass without checking anything if
    // the walk found no products.
    ASSERT_GT(products.size(), 40u);
    for (const std::string& product : products) {
        SCOPED_TRACE(product);
        const ProductOrderPtr order = GameDOrder::getProductOrderData(shopbutton::kBuy, shoporder::kShop);
        // The order is built for the plain buy button whatever the product is, so the product id
        // has to lead the shop to the right delivery, including upgrades, drones and summons.
        order->productId = product;
        order->chargedProductId = product;
        // The order has to be stored first, because compensation is given only its id.
        ASSERT_TRUE(data->addOrderData(order, false));
        // A new capture for each product, so a message found below belongs to this one.
        support::LogCapture log;
        EXPECT_TRUE(GameDOrder::compensation(order->orderId));
        // The return value alone is not enough, as an order can be settled without giving
        // anything; the log tells the two apart.
        EXPECT_FALSE(log.contains("nothing to deliver")) << "the shop does not deliver it";
        EXPECT_FALSE(log.contains("does not sell")) << "the shop does not deliver it";
        data->removeOrderDaataById(order->orderId);
    }
}

TEST_F(SummonTest, TenCardsStandInTwoRowsAndAGrantShowsOnlyTheCards)
{
    data->setPlayerLevel(10);
    auto popup = PopupZombieConjure::createWithType(ZOMBIE_CONJURE_TEN, performSummon(shopbutton::kSummonTen));
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->icons.size(), 10u);
    // The corners are enough to pin the layout: card 0 stands at the upper left and card 9 at the
    // lower right, mirrored about x = 0.
    EXPECT_FLOAT_EQ(popup->icons[0]->getPositionX(), -356);
    EXPECT_FLOAT_EQ(popup->icons[0]->getPositionY(), 131);
    EXPECT_FLOAT_EQ(popup->icons[9]->getPositionX(), 356);
    EXPECT_FLOAT_EQ(popup->icons[9]->getPositionY(), -44);
    EXPECT_TRUE(popup->buttonWithId(PopupZombieConjure::kBuyTen)->getContainerNode()->isVisible());

    // Has to be set before the popup is created, which takes the flag and clears it again.
    GameDataNew::sharedData()->setShowGrantedZombies(true);
    auto granted = PopupZombieConjure::createWithType(ZOMBIE_CONJURE_TEN, popup->zombies);
    ASSERT_TRUE(granted);
    EXPECT_TRUE(granted->grantedMode);
    EXPECT_FALSE(granted->buttonWithId(PopupZombieConjure::kBuyTen)->getContainerNode()->isVisible());
    // With the buy button hidden, the confirm button moves to the middle.
    EXPECT_FLOAT_EQ(granted->buttonWithId(PopupZombieConjure::kConfirm)->getContainerNode()->getPositionX(), 0);
    EXPECT_FALSE(GameDataNew::sharedData()->showGrantedZombies()) << "the next popup is a normal one";

    // An empty list still gives a popup, only without cards.
    auto odd = PopupZombieConjure::createWithType(ZOMBIE_CONJURE_ONCE, {});
    ASSERT_TRUE(odd);
    EXPECT_TRUE(odd->icons.empty());
}

TEST_F(SummonTest, ConfirmingTheSummonTutorialMovesOnToStrengthening)
{
    data->setPlayerLevel(10);
    // Set before the summon and the popup, since the popup decides on its arrow and its disabled
    // button while it is created.
    TutorialLayer::setCurrentTutorial('o');
    auto popup = PopupZombieConjure::createWithType(ZOMBIE_CONJURE_ONCE, performSummon(shopbutton::kSummonOnce));
    ASSERT_TRUE(popup);
    // Buying again is blocked during the tutorial, which leaves confirming as the way on.
    EXPECT_TRUE(popup->buttonWithId(PopupZombieConjure::kBuyOnce)->isDisabled());
    EXPECT_TRUE(popup->tutorialLayer->arrowShown);
    open(popup);
    // The arrow is drawn with the popup, at its confirm button.
    const auto& arrow = popup->tutorialLayer->arrowHolder;
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->isRunning()) << "the arrow's layer is not on the scene";
    // Arrow and button are compared in screen space, as their own positions are relative to their
    // parents.
    const engine::Vec2 confirmAt = screenPoint(popup->buttonWithId(PopupZombieConjure::kConfirm)->getContainerNode());
    EXPECT_LT(screenPoint(arrow).distance(confirmAt), 2.0f);
    // A real tap, so a layer lying over the popup and swallowing touches would show up here. It
    // closes the popup but does not move the tutorial on while 'o' is not completed.
    tapButton(popup->buttonWithId(PopupZombieConjure::kConfirm));
    EXPECT_TRUE(TutorialLayer::isCurrentTutorial('o')) << "'o' is not completed yet";
    EXPECT_TRUE(popup->closing) << "the layer over the popup took the tap";
    data->updateTutorialAsCompleted('o');
    // The handler is called directly this time, as the tap above has already set the popup
    // closing. With 'o' completed, the same button now starts 'p' at step 1.
    popup->buttonClicked(PopupZombieConjure::kConfirm);
    EXPECT_TRUE(TutorialLayer::isCurrentTutorial('p'));
    EXPECT_EQ(TutorialLayer::tuStep, 1);
}

TEST(ProductOrderIds, IdsOfOneSecondDifferAndCarryAStrongPart)
{
    ProductOrderData first;
    ProductOrderData second;
    // Both ids are made right after each other, so their time parts will usually be equal and the
    // remaining parts have to tell them apart.
    first.setPderId();
    second.setPderId();
    EXPECT_NE(first.orderId, second.orderId);
    // regex_match has to cover the whole id: any prefix, then 14 digits, 4 digits and 16
    // hexadecimal digits, which can hold 64 bits. A shorter last part or anything after it fails.
    EXPECT_TRUE(std::regex_match(first.orderId, std::regex(".*-[0-9]{14}-[0-9]{4}-[0-9a-f]{16}"))) << first.orderId;
    EXPECT_EQ(first.orderId.find(','), std::string::npos) << "the order file separates fields by commas";
}

TEST_F(SummonTest, ABoughtHarpoonIsCarriedAndABoughtJetpackLeavesTheHarpoonAlone)
{
    data->setPlayerLevel(60);
    deliverRecovered(SHOP_SUBVIEW_HARPOONS, 2, shopbutton::kBuy);
    EXPECT_TRUE(equipment(2)->bought);
    EXPECT_EQ(data->getMiscData()->primaryWeaponId, 2);
    // Bought after the harpoon on purpose: a delivery that carried every purchase as the primary
    // weapon would replace 2 with 22.
    deliverRecovered(SHOP_SUBVIEW_JETPACKS, 22, shopbutton::kBuy);
    EXPECT_TRUE(equipment(22)->bought);
    EXPECT_EQ(data->getMiscData()->primaryWeaponId, 2) << "a jetpack is no weapon";
}

TEST_F(SummonTest, EachDroneBeyondTheFirstRaisesTheDroneAchievement)
{
    data->setPlayerLevel(60);
    // Brings the player to at least one drone, so the deliveries below are all beyond the first.
    while (data->currentDroidCountForDroidType(DroidTypeNormal) < 1)
        data->droidBoughtWithType(DroidTypeNormal, false);
    const auto achievement = GameCenterHelper::sharedHelper()->achievementDataWithAchievementId(1);
    ASSERT_TRUE(achievement);
    for (int i = 0; i < 2; ++i) {
        deliverRecovered(SHOP_SUBVIEW_DRONES, -1, shopbutton::kBuy);
        const int32_t owned = data->currentDroidCountForDroidType(DroidTypeNormal);
        // Progress counts the drones after the first: owning 2 gives 1, and owning 3 gives 2.
        EXPECT_EQ(achievement->progress, owned - 1) << owned << " drones";
    }
}

TEST_F(SummonTest, ARecoveredGunUpgradeRaisesItsOwnTrackAndARecoveredConsumableIsStockedAndCarried)
{
    data->setPlayerLevel(60);
    // The gun is bought first, so the upgrades are delivered to one the player owns.
    data->buyEquipmentWithId(7);
    deliverRecovered(SHOP_SUBVIEW_GUNS, 7, shopbutton::kUpgradeTrack1);
    EXPECT_EQ(equipment(7)->upgradeLevel1, 1);
    EXPECT_EQ(equipment(7)->upgradeLevel2, 0);
    deliverRecovered(SHOP_SUBVIEW_GUNS, 7, shopbutton::kUpgradeTrack2);
    // Checked again to show that the second track's upgrade left the first track alone.
    EXPECT_EQ(equipment(7)->upgradeLevel1, 1);
    EXPECT_EQ(equipment(7)->upgradeLevel2, 1);
    const int32_t stock = equipment(18)->amount;
    deliverRecovered(SHOP_SUBVIEW_CONSUMABLES, 18, shopbutton::kBuy);
    EXPECT_EQ(equipment(18)->amount, stock + 1);
    EXPECT_EQ(data->getMiscData()->specialEquipmentId, 18);
    // The stock must stay as it was: an upgrade button on a consumable may not be taken for
    // another unit.
    deliverRecovered(SHOP_SUBVIEW_CONSUMABLES, 18, shopbutton::kUpgradeTrack1);
    EXPECT_EQ(equipment(18)->amount, stock + 1) << "a consumable has no upgrade to deliver";
}

TEST_F(SummonTest, ARecoveredFirstBossDroneEndsTheBossDroneTutorialAndALaterOneDoesNot)
{
    data->setPlayerLevel(60);
    // The loop's expected counts of 1 and 2 rely on starting with no boss drone.
    ASSERT_EQ(data->currentDroidCountForDroidType(DroidTypeBoss), 0);
    for (const int32_t owned : {1, 2}) {
        // Cleared in each pass; otherwise the completion from the first drone would still be there
        // after the second and hide what that delivery did.
        data->removeCompletedTutorial('q');
        deliverRecovered(SHOP_SUBVIEW_DRONES, -1, shopbutton::kBossDrone);
        ASSERT_EQ(data->currentDroidCountForDroidType(DroidTypeBoss), owned);
        // Expected true for the first drone and false for the second.
        EXPECT_EQ(data->isTutorialCompleted('q'), owned == 1) << owned << " boss drones";
    }
}

} // namespace
