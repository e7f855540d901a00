#pragma once
// XML property lists to and from values.
//
// Reading: dict -> MAP, array -> VECTOR, string and date -> STRING, integer -> INTEGER (UNSIGNED or
// DOUBLE when it does not fit an int), real -> DOUBLE, true/false -> BOOLEAN, data -> STRING holding
// the decoded bytes. Anything else, text that is not a number where one belongs, bad Base64 or nesting
// deeper than 256 levels makes the whole document malformed.
// Writing: integers of every width -> integer, float and double -> real (shortest exact text),
// a string -> string, or data when its bytes are not valid XML text (binary, bad UTF-8, control
// characters), so it reads back unchanged; an int-key map -> dict with decimal keys; empty values
// are left out (a plist cannot hold them). Dictionary keys are written sorted.

#include "engine/base/Value.h"

#include <string>
#include <string_view>

namespace engine {

/// True when the bytes are well-formed UTF-8 made only of characters XML 1.0 allows in text: what a
/// dictionary key must be to be written.
bool isXmlText(std::string_view text);

/// Parses a plist document whose root is a dict or an array (inside <plist> or bare).
/// Answers false with a reason in `error` when the document is malformed.
bool parsePlist(std::string_view xml, Value& root, std::string& error);

/// Writes a dict or array value as a plist document. Answers false with a reason in `error`
/// when the root is another type or a key is not valid XML text.
bool writePlist(const Value& root, std::string& xml, std::string& error);

} // namespace engine
