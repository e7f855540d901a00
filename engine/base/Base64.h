#pragma once
// Base64 with the standard alphabet and '=' padding (RFC 4648, section 4).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Encodes bytes as padded Base64 text without line breaks.
std::string base64Encode(std::span<const uint8_t> bytes);
/// Encodes the bytes of a text as padded Base64 text.
std::string base64Encode(std::string_view bytes);

/// Decodes padded Base64 text into `out` and answers true. Text whose length is not a multiple of 4,
/// holds a character outside the alphabet (line breaks included) or misplaces '=' answers false and
/// leaves `out` empty. Empty text decodes to no bytes.
bool base64Decode(std::string_view text, std::vector<uint8_t>& out);

} // namespace engine
