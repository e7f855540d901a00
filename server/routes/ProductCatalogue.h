#pragma once
// What each product costs in premium currency; the spending requests charge from here.

#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

/// The premium price of a server product id, or nothing for an id the server does not sell.
std::optional<int64_t> productPrice(std::string_view productId);

} // namespace server
