#include "module/data/GameDOrder.h"

#include <algorithm>
#include <array>
#include <map>

#include "module/data/GameData.h"
#include "module/data/PlayerDataServer.h"
#include "module/util/QVLog.h"

namespace {

// Screens whose order-completion hook grants something: the home base's speed-up, the black market, the
// machine popup's boost, the shortage popup's exchange and capacity, the two summons and the shop. The hooks
// of the other screens do nothing, and some codes have none.
constexpr std::array<int32_t, 7> kScreensThatDeliver{11, 13, 17, 18, 19, 20, 21};

bool screenDelivers(int32_t screenCode)
{
    return std::find(kScreensThatDeliver.begin(), kScreensThatDeliver.end(), screenCode) != kScreensThatDeliver.end();
}

struct OrderRunState {
    bool fileRead = false;
    std::map<int32_t, GameDOrder::DeliveryHook> hooks;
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

bool GameDOrder::compensation(const std::string& orderId)
{
    const ProductOrderPtr order = GameData::sharedData()->getProductOrderByid(orderId);
    if (!order)
        return false;
    const auto hook = runState().hooks.find(order->screenCode);
    if (hook != runState().hooks.end() && hook->second) {
        hook->second(order);
        return true;
    }
    if (screenDelivers(order->screenCode)) {
        qv::log("order %s of screen %d has no delivery yet; kept for a later start", orderId.c_str(), order->screenCode);
        return false;
    }
    qv::log("order %s of screen %d has nothing to deliver", orderId.c_str(), order->screenCode);
    return true;
}

void GameDOrder::clearOrder()
{
    GameData::sharedData()->clearOrderData();
}

void GameDOrder::setDeliveryHook(int32_t screenCode, DeliveryHook hook)
{
    if (hook)
        runState().hooks[screenCode] = std::move(hook);
    else
        runState().hooks.erase(screenCode);
}

void GameDOrder::resetRunState()
{
    runState().fileRead = false;
}
