#pragma once
// Reading the files the server is configured with.

#include <optional>
#include <string>

namespace server {

/// A file's whole text, or nothing when it cannot be read.
std::optional<std::string> fileText(const std::string& path);

} // namespace server
