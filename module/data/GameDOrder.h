#pragma once
// Recovery of premium-currency orders whose reply was lost, and their delivery to the placing screen.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module/data/ProductOrderData.h"

/// The order road's static operations; no state of its own beyond the delivery hooks.
class GameDOrder {
public:
    /// The static `orderBoughtSucceed` of a placing screen: grants what the order was for.
    using DeliveryHook = std::function<void(const ProductOrderPtr&)>;
    /// What a screen sells: for a server product id ("" for a bare premium amount), nothing when the screen does
    /// not sell it, else the button that buys it there, or `kAnyButton` when the hook tells by the order's fields.
    using ProductButton = std::function<std::optional<int32_t>(const std::string& productId)>;
    static constexpr int32_t kAnyButton = -1;
    /// The level-end popup's orders (revival, paid retry): for the running hunt only, refunded when lost.
    static constexpr int32_t kHuntScreenCode = 12;

    /// A fresh order of the screen for the pressed button, with a new id; the other numbers -1.
    static ProductOrderPtr getProductOrderData(int32_t buttonId, int32_t screenCode);
    /// At entry into the game: reads the order file once per run, then asks the server about every pending order.
    static void checkOrder();
    /// Delivers a confirmed order by what was bought: its product as the server names it (order query), through
    /// the hook of the screen that sells that product with the button that buys it. The order file's screen
    /// code, button and product can be edited: one that disagrees with the product is logged as damaged and
    /// delivered as the product, never as another purchase. Answers whether the order is settled: delivered, or
    /// of a product no screen delivers. An order of a screen that grants (codes 11, 13, 17, 18, 19, 20, 21) whose
    /// hook is not registered yet answers false and stays pending, so a purchase is never dropped undelivered.
    static bool compensation(const std::string& orderId);
    /// Empties the pending list and rewrites the order file (account reset).
    static void clearOrder();

    /// Registers the delivery hook of a screen code and what the screen sells (each placing screen registers its
    /// `orderBoughtSucceed` at start-up); an empty hook removes it. Without `sells`, the screen is taken to sell
    /// whatever its orders name.
    static void setDeliveryHook(int32_t screenCode, DeliveryHook hook, ProductButton sells = nullptr);
    /// A screen that sells exactly these products, each bought with its button.
    static ProductButton sellsProducts(std::vector<std::pair<std::string, int32_t>> products);
    /// The number of a product id "product" followed by four digits, or -1 for any other text.
    static int32_t productNumber(const std::string& productId);
    /// Forgets that the order file was read in this run (a new run in tests).
    static void resetRunState();
};
