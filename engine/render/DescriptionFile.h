#pragma once
// Reading the dictionary of a description file (atlas, particles) with one reason when it fails.

#include "engine/base/Value.h"

#include <optional>
#include <string>

namespace engine {

/// The root dictionary of a plist found through the search paths; nothing, with the reason in `error`,
/// when the file is missing, is not a plist or its root is not a dictionary.
std::optional<ValueMap> readDescriptionFile(const std::string& file, std::string& error);

} // namespace engine
