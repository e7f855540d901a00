#pragma once
// Tokens the server hands out and the digests it keeps instead of them.

#include <string>
#include <string_view>

namespace server {

/// A fresh random token of 32 hexadecimal characters (128 bits from the system's generator).
std::string randomToken();
/// Lower-case hexadecimal SHA-256 of the text. Tokens and password digests are stored only in this form,
/// so a copy of the database hands out no way in.
std::string digestOf(std::string_view text);

} // namespace server
