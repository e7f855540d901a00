#pragma once
// Layout documents: a JSON array of placement commands that a lagoon level can be built from instead of its
// compiled-in layout. Nothing in the game loads one; tools and tests read them from text.

#include "module/util/Json.h"

#include <string>

namespace layout_document {

/// Documents nested deeper than this are refused whole.
constexpr int kDeepestNesting = 64;

/// The parsed document, or null with the reason in `error` when the text is not JSON or nests too deep.
json11::Json parse(const std::string& text, std::string& error);

/// A number key of the command: 0 when missing, not a number or not finite; kept within +-50000 points.
float number(const json11::Json& command, const std::string& key);
/// A size key: as a number, and never below 0.
float size(const json11::Json& command, const std::string& key);
/// A whole-number key, towards zero.
int whole(const json11::Json& command, const std::string& key);
/// A boolean key: false when missing or of another type.
bool flag(const json11::Json& command, const std::string& key);
/// A flag written as a number: true when it is a finite number other than 0 (a JSON true reads as false).
bool numberFlag(const json11::Json& command, const std::string& key);

} // namespace layout_document
