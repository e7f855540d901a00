// Premium spending by order: each order id is settled once, and asking again (a repeated request or an
// order query after a lost reply) answers that settlement without charging again.

#include <algorithm>
#include <ctime>
#include <optional>

#include "server/ErrorCodes.h"
#include "server/routes/Accounts.h"
#include "server/routes/ProductCatalogue.h"
#include "server/routes/RouteAreas.h"

namespace server {

namespace {

constexpr std::size_t kLongestOrderId = 128;
constexpr std::size_t kLongestProductId = 64;
constexpr int64_t kLargestSpending = 1000000000;

/// How an order was settled: 0 charged, else the refusal's code and text; the premium amount it charged
/// (negative: a prize it paid) and the product it was for ("" for a bare amount).
struct Settlement {
    int64_t code = 0;
    std::string message;
    int64_t amount = 0;
    std::string productId;
};

std::optional<Settlement> settlementOf(RequestContext& context, const std::string& orderId)
{
    Statement row = context.db.query(
        "SELECT error_code, error_message, amount, product_id FROM orders WHERE account_id = ? AND order_id = ?",
        context.account.id, orderId);
    if (!row.next())
        return std::nullopt;
    return Settlement{row.integer(0), row.text(1), row.integer(2), row.text(3)};
}

/// The answer to a settled order; the balance is the account's as it stands now.
JsonObject answer(RequestContext& context, const Settlement& settlement)
{
    if (settlement.code != 0)
        return refusalReply(static_cast<int>(settlement.code), settlement.message);
    return balanceReply(context.db, context.account.id);
}

/// An order for the running hunt only (a revival, a retry): a client that lost its reply cannot deliver it
/// later, so it may ask for the premium back once.
constexpr const char* kHuntScope = "hunt";

bool forTheHunt(RequestContext& context) { return context.optionalString("scope") == kHuntScope; }

/// Charges the order (or records why not) and answers it.
JsonObject settle(RequestContext& context, const std::string& orderId, const std::string& productId,
                  std::optional<int64_t> price)
{
    Settlement settlement;
    if (!price) {
        settlement = {errors::kUnknownProduct, "unknown product " + productId, 0, productId};
    } else if (!chargePremium(context.db, context.account.id, *price)) {
        settlement = {errors::kShortBalance, "the balance does not cover the price", 0, productId};
    }
    context.db.run("INSERT INTO orders (account_id, order_id, product_id, amount, error_code, error_message, created) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   context.account.id, orderId, productId, price.value_or(0), settlement.code, settlement.message,
                   static_cast<int64_t>(std::time(nullptr)));
    if (settlement.code == 0 && forTheHunt(context))
        context.db.run("INSERT INTO hunt_orders (account_id, order_id, refunded) VALUES (?, ?, 0)", context.account.id, orderId);
    return answer(context, settlement);
}

/// Pays a prize product's premium to the account, once per order.
JsonObject settlePrize(RequestContext& context, const std::string& orderId, const std::string& productId, int64_t prize)
{
    creditPremium(context.db, context.account.id, prize);
    context.db.run("INSERT INTO orders (account_id, order_id, product_id, amount, error_code, error_message, created) "
                   "VALUES (?, ?, ?, ?, 0, '', ?)",
                   context.account.id, orderId, productId, -prize, static_cast<int64_t>(std::time(nullptr)));
    return balanceReply(context.db, context.account.id);
}

JsonObject productBuy(RequestContext& context)
{
    const std::string productId = context.requireText("product_id", kLongestProductId);
    const std::string orderId = context.requireText("order_id", kLongestOrderId);
    if (const std::optional<Settlement> settled = settlementOf(context, orderId))
        return answer(context, *settled);
    if (const std::optional<int64_t> prize = productPrize(productId))
        return settlePrize(context, orderId, productId, *prize);
    return settle(context, orderId, productId, productPrice(productId));
}

JsonObject jewelConsume(RequestContext& context)
{
    const int64_t amount = context.requireInt("jewel_nums", 1, kLargestSpending);
    const std::string orderId = context.requireText("order_id", kLongestOrderId);
    if (const std::optional<Settlement> settled = settlementOf(context, orderId))
        return answer(context, *settled);
    return settle(context, orderId, "", amount);
}

JsonObject orderQuery(RequestContext& context)
{
    const std::string orderId = context.requireText("order_id", kLongestOrderId);
    const std::optional<Settlement> settled = settlementOf(context, orderId);
    if (!settled)
        throw RequestError(errors::kUnknownOrder, "no such order");
    // What the order charged and what it was for: a client that recovers the order delivers by these, not by
    // its own (editable) records. A prize charged nothing.
    JsonObject reply = answer(context, *settled);
    if (settled->code == 0) {
        reply.set("order_nums", std::max<int64_t>(settled->amount, 0));
        reply.set("product_id", settled->productId);
        Statement hunt = context.db.query("SELECT refunded FROM hunt_orders WHERE account_id = ? AND order_id = ?",
                                          context.account.id, orderId);
        if (hunt.next())
            reply.set("scope", kHuntScope);
    }
    return reply;
}

/// Gives back the premium of a charged order placed for the running hunt, once; asking again answers the balance.
JsonObject orderRefund(RequestContext& context)
{
    const std::string orderId = context.requireText("order_id", kLongestOrderId);
    const std::optional<Settlement> settled = settlementOf(context, orderId);
    if (!settled)
        throw RequestError(errors::kUnknownOrder, "no such order");
    if (settled->code != 0)
        return answer(context, *settled);
    Statement row = context.db.query("SELECT refunded FROM hunt_orders WHERE account_id = ? AND order_id = ?",
                                     context.account.id, orderId);
    if (!row.next())
        throw RequestError(errors::kNotRefundable, "the order was not placed for a hunt");
    if (row.integer(0) == 0) {
        creditPremium(context.db, context.account.id, std::max<int64_t>(settled->amount, 0));
        context.db.run("UPDATE hunt_orders SET refunded = 1 WHERE account_id = ? AND order_id = ?", context.account.id, orderId);
    }
    JsonObject reply = balanceReply(context.db, context.account.id);
    reply.set("refunded", std::max<int64_t>(settled->amount, 0));
    return reply;
}

} // namespace

void registerSpendingRoutes(RouteTable& table)
{
    table.addSchema("CREATE TABLE IF NOT EXISTS orders (account_id INTEGER NOT NULL REFERENCES accounts(id), "
                    "order_id TEXT NOT NULL, product_id TEXT NOT NULL, amount INTEGER NOT NULL, "
                    "error_code INTEGER NOT NULL, error_message TEXT NOT NULL, created INTEGER NOT NULL, "
                    "PRIMARY KEY (account_id, order_id))");
    table.add("product/buy", Access::Session, productBuy);
    table.add("account/jewelConsume", Access::Session, jewelConsume);
    table.addSchema("CREATE TABLE IF NOT EXISTS hunt_orders (account_id INTEGER NOT NULL REFERENCES accounts(id), "
                    "order_id TEXT NOT NULL, refunded INTEGER NOT NULL, PRIMARY KEY (account_id, order_id))");
    table.add("product/orderQuery", Access::Session, orderQuery);
    table.add("product/orderRefund", Access::Session, orderRefund);
}

} // namespace server
