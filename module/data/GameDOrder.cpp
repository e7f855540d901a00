#include "module/data/GameDOrder.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "module/data/GameData.h"
#include "module/data/PlayerDataServer.h"
#include "module/util/QVLog.h"

namespace {

// Screens whose order-completion hook grants something: the home base's speed-up, the black market, the drone
// popup's refills, the map's find-now,
// machine popup's boost, the shortage popup's exchange and capacity, the two summons and the shop. The hooks
// of the other screens do nothing, and some codes have none.
constexpr std::array<int32_t, 9> kScreensThatDeliver{11, 13, 15, 17, 18, 19, 20, 21, 22};

bool screenDelivers(int32_t screenCode)
{
    return std::find(kScreensThatDeliver.begin(), kScreensThatDeliver.end(), screenCode) != kScreensThatDeliver.end();
}

struct Delivery {
    GameDOrder::DeliveryHook hook;
    GameDOrder::ProductButton sells;
};

struct OrderRunState {
    bool fileRead = false;
    std::map<int32_t, Delivery> hooks;
};

OrderRunState& runState()
{
    static OrderRunState state;
    return state;
}

} // namespace

ProductOrderPtr GameDOrder::getProductOrderData(int32_t buttonId, int32_t screenCode)
{
    auto order = std::make_shared<ProductOrderData>();
    order->screenCode = screenCode;
    order->buttonId = buttonId;
    order->setPderId();
    return order;
}

void GameDOrder::checkOrder()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    if (!runState().fileRead) {
        data->loadOrderData();
        runState().fileRead = true;
    }
    // A copy: replies may settle orders while the queries are still being sent.
    const auto pending = data->pendingOrders();
    for (const ProductOrderPtr& order : pending)
        PlayerDataServer::sharedServer().productOrderQuery(order->orderId, nullptr);
}

namespace {

/// The button that buys the product on the screen, or nothing when the screen does not sell it.
std::optional<int32_t> buttonOnScreen(const Delivery& delivery, const ProductOrderData& order)
{
    if (!delivery.sells)
        return GameDOrder::kAnyButton;
    return delivery.sells(order.productId);
}

/// Delivers through the screen's hook with the button the product is bought with there.
void deliverOn(const Delivery& delivery, const ProductOrderPtr& order, int32_t button)
{
    if (button != GameDOrder::kAnyButton && button != order->buttonId) {
        qv::log("order %s: damaged order file: button %d does not buy %s; delivered as button %d", order->orderId.c_str(),
                order->buttonId, order->productId.c_str(), button);
        order->buttonId = button;
    }
    delivery.hook(order);
}

} // namespace

bool GameDOrder::compensation(const std::string& orderId)
{
    const ProductOrderPtr order = GameData::sharedData()->getProductOrderByid(orderId);
    if (!order)
        return false;
    // What the server settled is what was bought; the file's product is only the player's copy.
    if (order->chargedProductId && *order->chargedProductId != order->productId) {
        qv::log("order %s: damaged order file: it names %s but the server sold %s; delivered as %s", orderId.c_str(),
                order->productId.c_str(), order->chargedProductId->c_str(), order->chargedProductId->c_str());
        order->productId = *order->chargedProductId;
    }
    // A purchase for a hunt that is over cannot be delivered: its premium is asked back, and the order stays
    // pending until the refund's reply settles it.
    if (order->chargedForHunt) {
        if (order->screenCode != kHuntScreenCode)
            qv::log("order %s: damaged order file: screen %d for a hunt purchase; refunded", orderId.c_str(), order->screenCode);
        qv::log("order %s: the hunt it was for is over; its premium is asked back", orderId.c_str());
        PlayerDataServer::sharedServer().productOrderRefund(orderId, nullptr);
        return false;
    }
    if (order->screenCode == kHuntScreenCode && order->chargedProductId)
        qv::log("order %s: damaged order file: screen %d names no hunt purchase; delivered by its product", orderId.c_str(),
                order->screenCode);
    const auto& hooks = runState().hooks;
    const auto own = hooks.find(order->screenCode);
    if (own != hooks.end()) {
        if (const std::optional<int32_t> button = buttonOnScreen(own->second, *order)) {
            deliverOn(own->second, order, *button);
            return true;
        }
    }
    // A bare premium amount names no purchase: several screens take one, so none but the file's may deliver it.
    if (order->productId.empty()) {
        if (own == hooks.end() && screenDelivers(order->screenCode)) {
            qv::log("order %s of screen %d has no delivery yet; kept for a later start", orderId.c_str(), order->screenCode);
            return false;
        }
        qv::log("order %s of screen %d: a premium amount that screen does not take; nothing delivered", orderId.c_str(),
                order->screenCode);
        return true;
    }
    // The file names a screen that does not sell the product: the screen that does delivers it.
    for (const auto& [screenCode, delivery] : hooks) {
        if (!delivery.sells || screenCode == order->screenCode)
            continue;
        if (const std::optional<int32_t> button = delivery.sells(order->productId)) {
            qv::log("order %s: damaged order file: screen %d does not sell %s; delivered by screen %d", orderId.c_str(),
                    order->screenCode, order->productId.c_str(), screenCode);
            order->screenCode = screenCode;
            deliverOn(delivery, order, *button);
            return true;
        }
    }
    if (own == hooks.end() && screenDelivers(order->screenCode)) {
        qv::log("order %s of screen %d has no delivery yet; kept for a later start", orderId.c_str(), order->screenCode);
        return false;
    }
    qv::log("order %s of screen %d (%s) has nothing to deliver", orderId.c_str(), order->screenCode, order->productId.c_str());
    return true;
}

void GameDOrder::clearOrder()
{
    GameData::sharedData()->clearOrderData();
}

void GameDOrder::setDeliveryHook(int32_t screenCode, DeliveryHook hook, ProductButton sells)
{
    if (hook)
        runState().hooks[screenCode] = Delivery{std::move(hook), std::move(sells)};
    else
        runState().hooks.erase(screenCode);
}

GameDOrder::ProductButton GameDOrder::sellsProducts(std::vector<std::pair<std::string, int32_t>> products)
{
    return [products = std::move(products)](const std::string& productId) -> std::optional<int32_t> {
        for (const auto& [product, button] : products)
            if (product == productId)
                return button;
        return std::nullopt;
    };
}

int32_t GameDOrder::productNumber(const std::string& productId)
{
    constexpr std::string_view kPrefix = "product";
    if (productId.size() != kPrefix.size() + 4 || productId.compare(0, kPrefix.size(), kPrefix) != 0)
        return -1;
    int32_t number = 0;
    for (std::size_t i = kPrefix.size(); i < productId.size(); ++i) {
        if (productId[i] < '0' || productId[i] > '9')
            return -1;
        number = number * 10 + (productId[i] - '0');
    }
    return number;
}

void GameDOrder::resetRunState()
{
    runState().fileRead = false;
}
