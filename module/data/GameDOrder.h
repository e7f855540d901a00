#pragma once
// Recovery of premium-currency orders whose reply was lost, and their delivery to the placing screen.

#include <cstdint>
#include <functional>
#include <string>

#include "module/data/ProductOrderData.h"

/// The order road's static operations; no state of its own beyond the delivery hooks.
class GameDOrder {
public:
    /// The static `orderBoughtSucceed` of a placing screen: grants what the order was for.
    using DeliveryHook = std::function<void(const ProductOrderPtr&)>;

    /// A fresh order of the screen for the pressed button, with a new id; the other numbers -1.
    static ProductOrderPtr getProductOrderData(int32_t buttonId, int32_t screenCode);
    /// At entry into the game: reads the order file once per run, then asks the server about every pending order.
    static void checkOrder();
    /// Delivers a confirmed order through the hook of its screen code. Answers whether the order is settled:
    /// delivered, or of a screen whose hook does nothing or that has none. An order of a screen that grants
    /// (codes 11, 13, 17, 18, 19, 20, 21) whose hook is not registered yet answers false and stays pending, so a
    /// purchase is never dropped undelivered.
    static bool compensation(const std::string& orderId);
    /// Empties the pending list and rewrites the order file (account reset).
    static void clearOrder();

    /// Registers the delivery hook of a screen code (each placing screen registers its
    /// `orderBoughtSucceed` at start-up); an empty hook removes it.
    static void setDeliveryHook(int32_t screenCode, DeliveryHook hook);
    /// Forgets that the order file was read in this run (a new run in tests).
    static void resetRunState();
};
