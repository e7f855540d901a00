#pragma once
// UTF-8 helpers for labels and text input: code points in, code points out.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The code points of a UTF-8 text; a malformed byte decodes as U+FFFD and the scan moves on by one byte.
std::u32string utf8ToCodePoints(std::string_view text);

/// UTF-8 encoding of the code points.
std::string codePointsToUtf8(std::u32string_view codePoints);

/// Number of characters (code points) in a UTF-8 text.
std::size_t utf8Length(std::string_view text);

/// The text cut to at most the given number of characters, never inside a character.
std::string utf8Prefix(std::string_view text, std::size_t maxCharacters);

} // namespace engine
