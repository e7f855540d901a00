#pragma once
// One pending premium-currency order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

/// An order of the server-held premium currency, from placing until the server settles it.
class ProductOrderData {
public:
    /// Gives the order a fresh id: the account's user id, the local time "-%Y%m%d%H%M%S-", a number from
    /// 1001 to 9999 and "-" with 16 hex digits from the system's cryptographic source.
    void setPderId();

    std::string orderId;
    /// The server's product id of what is bought.
    std::string productId;
    /// Which screen placed the order.
    int32_t screenCode = -1;
    /// The placing screen's view, -1 elsewhere.
    int32_t viewId = -1;
    /// The item of that view, -1 elsewhere.
    int32_t itemId = -1;
    /// The pressed price button, or the value a caller passes.
    int32_t buttonId = -1;
    /// The premium amount the server says the order charged, -1 while it has not said. Set from the answer
    /// of an order query before the order is delivered; never saved, as the order file can be edited.
    int32_t chargedAmount = -1;
    /// The product the server says the order was for ("" for a bare premium amount), unset while it has not
    /// said. Set with `chargedAmount`; never saved.
    std::optional<std::string> chargedProductId;
    /// Whether the server says the order was placed for the running hunt only (a revival, a retry), so that
    /// a lost reply is refunded rather than delivered. Set with `chargedAmount`; never saved.
    bool chargedForHunt = false;
};

using ProductOrderPtr = std::shared_ptr<ProductOrderData>;
