#pragma once
// The server's clock as the client reads it.

#include <string>

namespace server {

/// The server's local time (UTC+8) as "%Y%m%d%H%M%S"; the client subtracts the eight hours again.
std::string serverTimeText();

} // namespace server
