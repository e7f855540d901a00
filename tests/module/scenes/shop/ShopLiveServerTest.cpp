// Premium purchases of the shop, the shortage popup and the black market against the stand-in server on a
// free port: charged once, delivered once on confirmation, and once by the order recovery when the
// confirmation was lost on the way back.

#include "tests/module/net/LiveServerFixture.h"

#include "engine/events/InputInjector.h"
#include "engine/render/PlaceholderAssets.h"
#include "module/data/GameDOrder.h"
#include "module/data/GameDataRecords.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/shop/PopupBlackMarket.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/scenes/shop/ShopRegistration.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ButtonData.h"
#include "module/util/QVAllocator.h"
#include "tests/support/LogCapture.h"

namespace {

// Runs real premium purchases from the shop and its popups through injected touches, then compares
// the player's data with the balance the server holds. The fixture logs in a player with 100
// premium, opens a screen on a running scene and presses its buttons by id. For the loss cases the
// relay swallows one reply, so the server has charged but the client knows nothing and keeps the
// order pending. A restart then lets the recovery deliver it, and some tests run the recovery once
// more to show that nothing arrives twice. Values to compare with must be read before the press,
// because a purchase changes them.
class LiveShop : public LiveServerTest {
protected:
    void SetUp() override
    {
        LiveServerTest::SetUp();
        engine::FileUtils::instance().setSearchPaths({ZH_SOURCE_DIR "/assets/placeholder", ZH_SOURCE_DIR "/assets/values"});
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        // One frame is stepped so that the scene is running before a test adds popups to it.
        engine::Director::instance().stepFrames(1);
        ASSERT_EQ(login().kind, 0);
        // The balances expected in the tests count from this 100: 40 is one summon at 60, 88 a
        // capacity raise at 12, and 98 an exchange of 2.
        ASSERT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 100);
        TutorialLayer::setCurrentTutorial(0);
        // Done before a test body starts, so that the delivery of shop orders is in place for
        // purchases and for the recovery.
        registerShopOrderDelivery();
    }
    void TearDown() override
    {
        // The popups are let go while the director and the server fixture still stand; scene is a
        // plain pointer and must not be used after the reset.
        popups.clear();
        engine::Director::instance().reset();
        engine::PlaceholderAssets::instance().reset();
        LiveServerTest::TearDown();
    }
    static void frames(int n) { engine::Director::instance().stepFrames(n); }
    template <typename Popup>
    void open(const std::shared_ptr<Popup>& popup)
    {
        ASSERT_TRUE(popup);
        // The scene is handed a raw pointer, so this list holds a shared owner of the popup until
        // TearDown.
        popups.push_back(popup);
        scene->addChild(popup.get(), 800);
        popup->animateIn();
        // Gives the entrance animation 30 frames before a test presses anything.
        frames(30);
    }
    void press(const std::shared_ptr<PopupController>& popup, int32_t buttonId)
    {
        const auto button = popup->buttonWithId(buttonId);
        ASSERT_TRUE(button) << "no button " << buttonId;
        // The touch lands on the origin of the button's container in world space, so the press
        // takes the same input path as a player's finger.
        const engine::Vec2 point = button->getContainerNode()->convertToWorldSpace(engine::Vec2(0, 0));
        engine::InputInjector& input = *engine::Director::instance().getInputInjector();
        input.touchBegan(1, point);
        // The touch's beginning and end each get a frame of their own, and both carry touch id 1
        // so that they belong to one touch.
        frames(1);
        input.touchEnded(1, point);
        frames(1);
    }
    /// A new run: the pending orders come back from their file and are asked about once.
    void restartAndRecover()
    {
        // The base class must be named here: this method hides the one of the same name and would
        // otherwise call itself.
        LiveServerTest::restartAndRecover();
        // Waits for the recovery's requests to be answered, so that the checks after this call see
        // its outcome.
        ASSERT_TRUE(waitUntil([&] { return inFlight() == 0; }));
    }

    /// 250 coins asked with 120 held: an exchange of 2 whose reply is lost, left pending for the recovery.
    void loseAnExchangeOfTwo()
    {
        // 250 asked less 120 held leaves 130 missing; at 100 coins for each premium that rounds up
        // to 2.
        data->updateCurrentCashAmount(120);
        auto popup = PopupNotEnoughResources::createWithPrice(250, 0, false);
        open(popup);
        EXPECT_EQ(popup->exchangePrice, 2);
        // Must be set before the press. The request still reaches the server, which charges for
        // it; only the answer is lost.
        relay->swallow("account/jewelConsume");
        press(popup, PopupNotEnoughResources::kMainButton);
        // Input coming back is the sign that the popup has finished with the failed request.
        ASSERT_TRUE(waitUntil([&] { return !popup->inputDisabled; }));
        EXPECT_EQ(data->currentCashAmount(), 120);
        ASSERT_EQ(data->pendingOrders().size(), 1u) << "the exchange stays pending for the recovery";
    }

    engine::Scene* scene = nullptr;
    std::vector<std::shared_ptr<PopupController>> popups;
};

TEST_F(LiveShop, ASingleSummonIsChargedByTheServerAndDeliveredOnce)
{
    data->setPlayerLevel(10);
    auto shop = ShopScreen::createWithShopViewId(SHOP_VIEW_SUMMON, nullptr);
    open(shop);
    // Storage, coins and the draw counter are noted before the press, since the delivery changes
    // all three.
    const std::size_t stored = data->getStoredZombies().size();
    const int32_t cash = data->currentCashAmount();
    const int32_t counter = data->tenRemainingtimes();
    press(shop, shopbutton::kSummonOnce);
    // The zombie is stored only once the server's confirmation has arrived, so its arrival marks
    // the end of the purchase.
    ASSERT_TRUE(waitUntil([&] { return data->getStoredZombies().size() == stored + 1; }));
    EXPECT_EQ(serverBalance(), 40) << "the server priced product0061";
    EXPECT_EQ(data->currentCashAmount(), cash + 1000);
    EXPECT_EQ(data->tenRemainingtimes(), counter - 1);
    EXPECT_TRUE(data->pendingOrders().empty());
}

TEST_F(LiveShop, ALostSingleSummonIsChargedOnceAndGrantedOnceAfterRestart)
{
    data->setPlayerLevel(10);
    auto shop = ShopScreen::createWithShopViewId(SHOP_VIEW_SUMMON, nullptr);
    open(shop);
    const std::size_t stored = data->getStoredZombies().size();
    const int32_t cash = data->currentCashAmount();
    relay->swallow("product/buy");
    press(shop, shopbutton::kSummonOnce);
    ASSERT_TRUE(waitUntil([&] { return !shop->inputDisabled; }));
    EXPECT_EQ(serverBalance(), 40) << "the server charged";
    // Charged but not delivered: this gap is what the recovery after the restart has to close.
    EXPECT_EQ(data->getStoredZombies().size(), stored);

    restartAndRecover();
    EXPECT_EQ(data->getStoredZombies().size(), stored + 1);
    EXPECT_EQ(data->currentCashAmount(), cash + 1000);
    EXPECT_TRUE(data->pendingOrders().empty());
    // Resetting the run state and checking again stands for one more start; with no order left
    // pending, neither zombies nor balance may change.
    GameDOrder::resetRunState();
    GameDOrder::checkOrder();
    ASSERT_TRUE(settle());
    EXPECT_EQ(data->getStoredZombies().size(), stored + 1) << "never twice";
    EXPECT_EQ(serverBalance(), 40);
}

TEST_F(LiveShop, TheCapacityRaiseIsPricedByTheServerAndALostOneArrivesOnce)
{
    auto popup = PopupNotEnoughResources::createWithPrice(0, 9, false);
    open(popup);
    // Created with these arguments, the popup must offer the capacity button; the press below
    // depends on it.
    ASSERT_TRUE(popup->buttonWithId(PopupNotEnoughResources::kCapacityForPremium));
    const int32_t capacity = data->currentzombieMaxLimit();
    relay->swallow("product/buy");
    press(popup, PopupNotEnoughResources::kCapacityForPremium);
    ASSERT_TRUE(waitUntil([&] { return !popup->inputDisabled; }));
    // Without the reply the limit stays as it was, although the server has already taken 12.
    EXPECT_EQ(data->currentzombieMaxLimit(), capacity);
    EXPECT_EQ(serverBalance(), 88);
    restartAndRecover();
    EXPECT_EQ(data->currentzombieMaxLimit(), capacity + 200);
    EXPECT_TRUE(data->pendingOrders().empty());
}

TEST_F(LiveShop, AnOrderFileEditedToAnotherScreenDeliversTheProductPaidFor)
{
    auto popup = PopupNotEnoughResources::createWithPrice(0, 9, false);
    open(popup);
    const int32_t capacity = data->currentzombieMaxLimit();
    const std::size_t stored = data->getStoredZombies().size();
    relay->swallow("product/buy");
    press(popup, PopupNotEnoughResources::kCapacityForPremium);
    ASSERT_TRUE(waitUntil([&] { return !popup->inputDisabled; }));
    EXPECT_EQ(serverBalance(), 88) << "the capacity raise was charged";
    ASSERT_EQ(data->pendingOrders().size(), 1u);
    // The player rewrites the pending order as the summon popup's ten-zombie draw before the next start.
    const ProductOrderPtr order = data->pendingOrders().front();
    // The edit goes into the pending order itself and saveOrderData writes it out, so the restart
    // reads the changed screen, button and product.
    order->screenCode = shoporder::kSummonResult;
    order->buttonId = 2;
    order->productId = "product0062";
    ASSERT_TRUE(data->saveOrderData());
    // The capture has to exist before the recovery runs, or the message checked below would be
    // missed.
    support::LogCapture log;
    restartAndRecover();
    EXPECT_EQ(data->currentzombieMaxLimit(), capacity + 200) << "the capacity paid for";
    EXPECT_EQ(data->getStoredZombies().size(), stored) << "no summon the file was edited to";
    EXPECT_TRUE(data->pendingOrders().empty());
    EXPECT_TRUE(log.contains("damaged order file")) << "the edit is logged";
    EXPECT_EQ(serverBalance(), 88) << "nothing charged again";
}

TEST_F(LiveShop, TheCoinExchangeGrantsItsCoinsOnceAlsoWhenTheReplyIsLost)
{
    // An ASSERT inside a helper ends only that helper; this wrapper ends the test too when the
    // setup fails.
    ASSERT_NO_FATAL_FAILURE(loseAnExchangeOfTwo());
    restartAndRecover();
    // 120 held plus 200 for the 2 premium charged. The exchange goes by whole premium, so the
    // player ends 70 above the 250 asked for.
    EXPECT_EQ(data->currentCashAmount(), 320);
    EXPECT_EQ(serverBalance(), 98);
    EXPECT_TRUE(data->pendingOrders().empty());
}

TEST_F(LiveShop, ARecoveredExchangeGrantsWhatTheServerChargedNotWhatTheOrderFileSays)
{
    ASSERT_NO_FATAL_FAILURE(loseAnExchangeOfTwo());
    ASSERT_EQ(data->pendingOrders().size(), 1u);
    // The player raises the exchange in the order file before the next start.
    data->pendingOrders().front()->itemId = 50;
    ASSERT_TRUE(data->saveOrderData());
    support::LogCapture log;
    // Had the edited 50 been believed, the player would hold 120 + 5000 coins; the charge of 2
    // decides, which gives 320.
    restartAndRecover();
    EXPECT_EQ(data->currentCashAmount(), 320) << "2 charged, 200 coins";
    EXPECT_EQ(serverBalance(), 98);
    EXPECT_TRUE(data->pendingOrders().empty());
    EXPECT_TRUE(log.contains("granting what was charged"));
}

TEST_F(LiveShop, AnExchangeWhoseChargeTheServerDidNotTellGrantsNothing)
{
    auto order = std::make_shared<ProductOrderData>();
    order->orderId = "exchange";
    order->buttonId = PopupNotEnoughResources::kMainButton;
    order->itemId = 3;
    const int32_t cash = data->currentCashAmount();
    support::LogCapture log;
    // The delivery is called directly, without the server. The order asks for 3 but carries no
    // charged amount, and the request alone must not grant coins.
    PopupNotEnoughResources::orderBoughtSucceed(order);
    EXPECT_EQ(data->currentCashAmount(), cash);
    EXPECT_TRUE(log.contains("no coins granted"));
    // With the charge filled in, the same order pays 3 times 100 coins.
    order->chargedAmount = 3;
    PopupNotEnoughResources::orderBoughtSucceed(order);
    EXPECT_EQ(data->currentCashAmount(), cash + 300);
}

TEST_F(LiveShop, PaidRedrawsCostTheirStepsAndStopAtZeroLeft)
{
    auto market = PopupBlackMarket::createPopupBlackMarket(nullptr);
    open(market);
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(100);
    // Tracks the server's balance through the five redraws: 100, 98, 93, 83, 68 and 48.
    int64_t expected = 100;
    for (int32_t price : {2, 5, 10, 15, 20}) {
        EXPECT_EQ(market->refreshPrice, price);
        press(market, PopupBlackMarket::kRefreshButton);
        // Waits for the charge and for input to return, because the next round reads the new price
        // and presses the same button again.
        ASSERT_TRUE(waitUntil([&] { return serverBalance() == expected - price && !market->inputDisabled; })) << price;
        expected -= price;
    }
    EXPECT_EQ(data->getMiscData()->blackMarketBuysLeft, 0);
    EXPECT_TRUE(market->refreshButtonData->isDisabled());
    // With no redraws left the price stays at the last step instead of moving on.
    EXPECT_EQ(market->refreshPrice, 20);
}

TEST_F(LiveShop, ALostPremiumOfferIsDeliveredOnceAtTheNextStart)
{
    auto market = PopupBlackMarket::createPopupBlackMarket(nullptr);
    open(market);
    auto& offers = GameDataNew::sharedData()->blackMarketOffers();
    // A premium zombie offer of the table in slot 2.
    const int32_t slot = 2;
    for (const auto& row : GameDataNew::sharedData()->blackMarketPools().at(2))
        if (row->ProductId == "product0101")
            offers[static_cast<std::size_t>(slot)]->copydata(row);
    // With the ad option off, the press on this slot goes to the premium purchase.
    offers[static_cast<std::size_t>(slot)]->canPlayAd = false;
    // Fails here if the pool had no row with this product, as the loop above would then have left
    // the slot unchanged.
    ASSERT_EQ(offers[static_cast<std::size_t>(slot)]->ProductId, "product0101");
    // The offers were changed behind the popup's back, so its product display is built again
    // before the press.
    market->createOneProductUI();
    const std::size_t stored = data->getStoredZombies().size();
    // Keeps the bought offer at hand, so that its cost can still be read after the restart.
    const auto offer = offers[static_cast<std::size_t>(slot)];
    relay->swallow("product/buy");
    press(market, slot);
    ASSERT_TRUE(waitUntil([&] { return !market->inputDisabled; }));
    EXPECT_FALSE(offer->isGet);
    ASSERT_EQ(data->pendingOrders().size(), 1u);
    restartAndRecover();
    // Read through the list again rather than the kept pointer, so the check is about the offer
    // now in the slot.
    EXPECT_TRUE(offers[static_cast<std::size_t>(slot)]->isGet);
    EXPECT_TRUE(data->pendingOrders().empty());
    EXPECT_EQ(serverBalance(), 100 - offer->cost);
    EXPECT_EQ(data->getStoredZombies().size(), stored + 1) << "the zombie of the offer, once";
}

TEST_F(LiveShop, ALostPaidRedrawRedrawsOnceAtTheNextStart)
{
    auto market = PopupBlackMarket::createPopupBlackMarket(nullptr);
    open(market);
    auto& offers = GameDataNew::sharedData()->blackMarketOffers();
    // Marks on the offers shown: a redraw replaces every one of them.
    for (const auto& offer : offers)
        offer->isGet = true;
    // Redraws left, step and price are noted first, because a delivered redraw moves them on.
    const int32_t left = data->getMiscData()->blackMarketBuysLeft;
    const int32_t steps = data->getUpdateNum();
    const int32_t price = market->refreshPrice;
    relay->swallow("product/buy");
    press(market, PopupBlackMarket::kRefreshButton);
    ASSERT_TRUE(waitUntil([&] { return !market->inputDisabled; }));
    EXPECT_EQ(serverBalance(), 100 - price) << "the server charged the redraw";
    ASSERT_EQ(data->pendingOrders().size(), 1u) << "the redraw is on file";
    // The order must name the product of the step shown at the press, the one the server priced.
    EXPECT_EQ(data->pendingOrders().front()->productId, PopupBlackMarket::refreshProductFor(steps));
    // A lost reply must not use up a redraw; the count drops only with the delivery.
    EXPECT_EQ(data->getMiscData()->blackMarketBuysLeft, left);

    restartAndRecover();
    ASSERT_EQ(offers.size(), 6u);
    for (const auto& offer : offers)
        EXPECT_FALSE(offer->isGet) << "six new offers";
    EXPECT_EQ(data->getMiscData()->blackMarketBuysLeft, left - 1);
    EXPECT_EQ(data->getUpdateNum(), steps + 1) << "the next redraw costs a step more";
    EXPECT_TRUE(data->pendingOrders().empty());

    // The new offers are marked again: a second redraw would replace them and clear the marks, so
    // a mark still standing on the first offer shows that none took place.
    for (const auto& offer : offers)
        offer->isGet = true;
    GameDOrder::resetRunState();
    GameDOrder::checkOrder();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(offers.front()->isGet) << "once";
    EXPECT_EQ(data->getMiscData()->blackMarketBuysLeft, left - 1);
    EXPECT_EQ(serverBalance(), 100 - price) << "charged once";
}

} // namespace
