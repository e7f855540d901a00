#pragma once
// What each product costs in premium currency, or pays as a prize; the spending requests settle from here.

#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

/// The premium price of a server product id, or nothing for an id the server does not sell.
std::optional<int64_t> productPrice(std::string_view productId);
/// The premium a prize product pays to the account, or nothing for an id that is no prize.
std::optional<int64_t> productPrize(std::string_view productId);

} // namespace server
