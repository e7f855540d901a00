#pragma once
// The server's clock as the client reads it.

#include <string>

namespace server {

/// The server's local time (UTC+8) as "%Y%m%d%H%M%S"; the client subtracts the eight hours again.
std::string serverTimeText();

/// Takes the clock from the "clock SECONDS" line of the file while it has one (a client on a fixed clock
/// writes it there, so both sides see the same time); an empty path is the machine's clock.
void setClockFile(std::string path);

} // namespace server
