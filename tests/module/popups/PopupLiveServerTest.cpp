// A premium purchase in a popup against the stand-in game server: confirmed, and lost on the way back then
// delivered once at the next start.

#include "tests/module/net/LiveServerFixture.h"

#include "engine/events/InputInjector.h"
#include "engine/render/PlaceholderAssets.h"
#include "module/data/GameDOrder.h"
#include "module/popups/PopupController.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ButtonData.h"
#include "module/util/QVAllocator.h"

namespace {

// Links the two ways an order comes back: the popup stamps its orders with this code, and the
// delivery hooks below are registered under it. Both sides must use the same value for a recovered
// order to reach its hook.
constexpr int32_t kScreenCode = 21;

// Records what it is told to grant and supplies the order records, which leaves the purchase
// itself to `PopupController`.
class SellingPopup : public PopupController {
public:
    static std::shared_ptr<SellingPopup> create()
    {
        // Type and scale have to be set before `init` builds the popup, and the result of `init`
        // is passed back to the allocator.
        return qv_engine_allocator<SellingPopup>::allocWith([](SellingPopup& popup) {
            popup.popupType = 6;
            popup.popupScale = 1.0f;
            return popup.init();
        });
    }
    // Appends without looking for duplicates, so a purchase granted twice shows as a second entry.
    void itemBought(int32_t buttonId) override { bought.push_back(buttonId); }
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t buttonId) override
    {
        return GameDOrder::getProductOrderData(buttonId, kScreenCode);
    }
    std::vector<int32_t> bought;

protected:
    SellingPopup() = default;
};

class LivePopup : public LiveServerTest {
protected:
    void SetUp() override
    {
        LiveServerTest::SetUp();
        // The search paths must be in place before the popup is built further down, since its
        // pictures and values are looked up through them.
        engine::FileUtils::instance().setSearchPaths({ZH_SOURCE_DIR "/assets/placeholder", ZH_SOURCE_DIR "/assets/values"});
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().stepFrames(1);
        ASSERT_EQ(login().kind, 0);
        popup = SellingPopup::create();
        scene->addChild(popup.get(), 800);
        popup->animateIn();
        // Lets the opening finish, because a popup takes no input until then.
        frames(30);
        button = popup->createBuybuttonWithType(61, 7, 25);
        // The product is set on the popup's stored button, found by the id 7 given above. With a
        // product the purchase goes out as `product/buy`, without one as `account/jewelConsume`.
        popup->buttonWithId(7)->serverProductId = "product0036";
    }
    void TearDown() override
    {
        // The hooks capture locals of the test body, which are gone by now, so the hook is removed
        // before the rest is torn down.
        GameDOrder::setDeliveryHook(kScreenCode, nullptr);
        popup.reset();
        button.reset();
        engine::Director::instance().reset();
        engine::PlaceholderAssets::instance().reset();
        LiveServerTest::TearDown();
    }
    static void frames(int n) { engine::Director::instance().stepFrames(n); }
    void press()
    {
        const engine::Vec2 point = button->convertToWorldSpace(engine::Vec2(0, 0));
        engine::InputInjector& input = *engine::Director::instance().getInputInjector();
        input.touchBegan(1, point);
        // The frame between the two calls makes the press and the release separate steps, as with
        // a real finger.
        frames(1);
        input.touchEnded(1, point);
        frames(1);
    }

    engine::Scene* scene = nullptr;
    std::shared_ptr<SellingPopup> popup;
    std::shared_ptr<BuyButton> button;
};

TEST_F(LivePopup, TheServerChargesOnceAndThePopupGrantsOnce)
{
    // The sums below depend on this starting balance: 100 - 25 = 75 on the client and on the
    // server.
    ASSERT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 100);
    press();
    ASSERT_TRUE(waitUntil([&] { return !popup->bought.empty(); }));
    EXPECT_EQ(popup->bought, std::vector<int32_t>{7});
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 75);
    EXPECT_EQ(serverBalance(), 75);
    EXPECT_TRUE(data->pendingOrders().empty());
}

TEST_F(LivePopup, ALostReplyIsDeliveredOnceAtTheNextStartAndChargedOnce)
{
    // The request still reaches the server and only its reply is dropped, which is why the
    // server's balance falls while nothing is granted here.
    relay->swallow("product/buy");
    press();
    ASSERT_TRUE(waitUntil([&] { return !popup->inputDisabled; })) << "the failure frees the popup";
    EXPECT_TRUE(popup->bought.empty());
    EXPECT_EQ(serverBalance(), 75) << "the server charged";
    ASSERT_EQ(data->pendingOrders().size(), 1u);
    const std::string orderId = data->pendingOrders().front()->orderId;

    // Acts out a restart. The file's text is read before the orders are cleared and written back
    // afterwards, so the order survives on disk only; `resetRunState` then lets `checkOrder` start
    // afresh.
    const std::string orders = fileText(GameData::kOrderFileName);
    data->clearOrderData();
    writeFile(GameData::kOrderFileName, orders);
    GameDOrder::resetRunState();
    // Replies must pass again before `checkOrder` asks, or the answer about the order would be
    // lost as well.
    relay->passAll();
    int delivered = 0;
    // The comparison adds 1 for the lost order and 0 for another one, so the count shows repeated
    // deliveries of this order alone.
    GameDOrder::setDeliveryHook(kScreenCode, [&](const ProductOrderPtr& order) { delivered += order->orderId == orderId; });
    GameDOrder::checkOrder();
    ASSERT_TRUE(settle());
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(data->pendingOrders().empty());
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 75);
    EXPECT_EQ(serverBalance(), 75);
}

TEST_F(LivePopup, APriceWithoutAProductIsOnFileAndALostOneIsDeliveredOnceAtTheNextStart)
{
    popup->buttonWithId(7)->serverProductId.clear();
    int delivered = 0;
    // Confirmed: granted live and settled.
    press();
    ASSERT_TRUE(waitUntil([&] { return !popup->bought.empty(); }));
    EXPECT_EQ(serverBalance(), 75);
    EXPECT_TRUE(data->pendingOrders().empty());

    // From here only the second purchase is affected. The first brought the balance from 100 to
    // 75, and this one brings it to 50 although its reply is lost.
    relay->swallow("account/jewelConsume");
    press();
    ASSERT_TRUE(waitUntil([&] { return !popup->inputDisabled; })) << "the failure frees the popup";
    // The one entry is from the confirmed purchase; the lost one has added nothing.
    EXPECT_EQ(popup->bought.size(), 1u);
    EXPECT_EQ(serverBalance(), 50) << "the server charged the bare amount";
    ASSERT_EQ(data->pendingOrders().size(), 1u) << "the bare amount stays on file";
    // Holding the pointer keeps the order's id at hand for the hook after `clearOrderData` has
    // emptied the list.
    const ProductOrderPtr order = data->pendingOrders().front();
    EXPECT_EQ(order->productId, "");
    EXPECT_EQ(order->buttonId, 7);

    const std::string orders = fileText(GameData::kOrderFileName);
    data->clearOrderData();
    writeFile(GameData::kOrderFileName, orders);
    GameDOrder::resetRunState();
    relay->passAll();
    GameDOrder::setDeliveryHook(kScreenCode, [&](const ProductOrderPtr& recovered) {
        // Both the id and the amount must match, so a recovered order that had lost its price of
        // 25 would not be counted.
        delivered += recovered->orderId == order->orderId && recovered->chargedAmount == 25;
    }, GameDOrder::sellsProducts({{"", 7}}));
    GameDOrder::checkOrder();
    ASSERT_TRUE(settle());
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(data->pendingOrders().empty());
    // A second restart: the order was settled by the first, so neither the delivery count nor the
    // balance may move again.
    GameDOrder::resetRunState();
    GameDOrder::checkOrder();
    ASSERT_TRUE(settle());
    EXPECT_EQ(delivered, 1) << "once";
    EXPECT_EQ(serverBalance(), 50);
}

} // namespace
