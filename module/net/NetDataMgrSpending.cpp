// Premium spending: each request carries an order id the server settles once; the replies carry the new
// balance, which is the only way the balance shown changes.

#include <algorithm>

#include "module/data/GameDOrder.h"
#include "module/data/GameData.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/platform/TalkingDataHelper.h"
#include "module/util/QVLog.h"

namespace {

/// What an order reply's handler reads: without them the balance would be taken as 0.
std::vector<NetDataTelegram::Need> orderReplyNeeds()
{
    return {{"jewel_nums", json11::Json::NUMBER}, {"cum_consume", json11::Json::NUMBER}};
}

} // namespace

std::string NetDataMgr::orderIdOf(const Telegram& telegram)
{
    return telegram->body["order_id"].string_value();
}

void NetDataMgr::applyOrderReply(const json11::Json& reply)
{
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(reply["jewel_nums"].int_value());
    GameDataNew::sharedData()->setCumulativeConsumption(reply["cum_consume"].int_value());
}

void NetDataMgr::productBuy(const std::string& productId, const std::string& orderId, Completion completion, int price,
                            bool forHunt)
{
    if (price >= 1)
        TalkingDataHelper::onPurchase(productId, 1, price);
    json11::Json::object fields{{"product_id", productId}, {"order_id", orderId}};
    if (forHunt)
        fields["scope"] = "hunt";
    sendHttpPostTelegram(request("product/buy", std::move(fields),
                                 &NetDataMgr::productBuySucceed, &NetDataMgr::productBuyFail, std::move(completion),
                                 orderReplyNeeds()));
}

void NetDataMgr::productBuySucceed(const json11::Json& reply, const Telegram& telegram)
{
    applyOrderReply(reply);
    // The completion delivers next; the order stays in its file until that delivery's save is on the server.
    GameData::sharedData()->settleOrderOnceSaved(orderIdOf(telegram));
}

void NetDataMgr::removeRefusedOrder(const ErrorNetMsg& error, const Telegram& telegram)
{
    // A refused session says nothing of the order, which the server may have charged before: it stays
    // pending to be asked about again.
    if (error.kind == 1 && error.code != kSessionEndedCode)
        GameData::sharedData()->removeOrderDaataById(orderIdOf(telegram));
}

bool NetDataMgr::productBuyFail(const ErrorNetMsg& error, const Telegram& telegram)
{
    removeRefusedOrder(error, telegram);
    return true;
}

bool NetDataMgr::orderRequestWaiting(const std::string& orderId, const Telegram& except) const
{
    return std::any_of(_telegrams.begin(), _telegrams.end(), [&](const Telegram& telegram) {
        return telegram != except
               && (telegram->path == "product/buy" || telegram->path == "account/jewelConsume"
                   || telegram->path == "product/orderQuery")
               && orderIdOf(telegram) == orderId;
    });
}

void NetDataMgr::productOrderQuery(const std::string& orderId, Completion completion)
{
    // The start-up check leaves an order whose own request still waits to that request: its reply delivers the
    // order, and a delivery here as well would grant the purchase twice. A lost reply leaves it to the next check.
    if (!completion && orderRequestWaiting(orderId)) {
        qv::log("order %s: its request still waits for a reply; not asked about now", orderId.c_str());
        return;
    }
    sendHttpPostTelegram(request("product/orderQuery", {{"order_id", orderId}}, &NetDataMgr::productOrderQuerySucceed,
                                 &NetDataMgr::productOrderQueryFail, std::move(completion), orderReplyNeeds()));
}

void NetDataMgr::productOrderQuerySucceed(const json11::Json& reply, const Telegram& telegram)
{
    applyOrderReply(reply);
    const std::string orderId = orderIdOf(telegram);
    if (const ProductOrderPtr order = GameData::sharedData()->getProductOrderByid(orderId)) {
        order->chargedAmount = reply["order_nums"].is_number() ? reply["order_nums"].int_value() : -1;
        if (reply["product_id"].is_string())
            order->chargedProductId = reply["product_id"].string_value();
        else
            order->chargedProductId.reset();
        order->chargedForHunt = reply["scope"].string_value() == "hunt";
    }
    // A query of the placing popup grants through its completion; the start-up check delivers here, unless the
    // screen asked about the order meanwhile: that request's reply delivers it.
    if (!telegram->onComplete && orderRequestWaiting(orderId, telegram)) {
        qv::log("order %s: another request of it still waits for a reply; left to that reply", orderId.c_str());
        return;
    }
    if (!telegram->onComplete && !GameDOrder::compensation(orderId))
        return;
    GameData::sharedData()->settleOrderOnceSaved(orderId);
}

bool NetDataMgr::productOrderQueryFail(const ErrorNetMsg& error, const Telegram& telegram)
{
    removeRefusedOrder(error, telegram);
    return true;
}

void NetDataMgr::productOrderRefund(const std::string& orderId, Completion completion)
{
    sendHttpPostTelegram(request("product/orderRefund", {{"order_id", orderId}}, &NetDataMgr::productOrderRefundSucceed,
                                 &NetDataMgr::productOrderRefundFail, std::move(completion), orderReplyNeeds()));
}

void NetDataMgr::productOrderRefundSucceed(const json11::Json& reply, const Telegram& telegram)
{
    applyOrderReply(reply);
    GameData::sharedData()->removeOrderDaataById(orderIdOf(telegram));
}

bool NetDataMgr::productOrderRefundFail(const ErrorNetMsg& error, const Telegram& telegram)
{
    removeRefusedOrder(error, telegram);
    return true;
}

void NetDataMgr::accountJewelConsume(int amount, const std::string& orderId, Completion completion, bool forHunt)
{
    if (amount < 1) {
        if (completion)
            completion(ErrorNetMsg{});
        return;
    }
    TalkingDataHelper::onPurchase("product_other", 1, amount);
    json11::Json::object fields{{"jewel_nums", amount}, {"order_id", orderId}};
    if (forHunt)
        fields["scope"] = "hunt";
    sendHttpPostTelegram(request("account/jewelConsume", std::move(fields),
                                 &NetDataMgr::accountJewelConsumeSucceed, &NetDataMgr::accountJewelConsumeFail,
                                 std::move(completion), orderReplyNeeds()));
}

void NetDataMgr::accountJewelConsumeSucceed(const json11::Json& reply, const Telegram&)
{
    applyOrderReply(reply);
}

bool NetDataMgr::accountJewelConsumeFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}
