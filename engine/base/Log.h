#pragma once
// The one logging helper of the engine and the game: a tag and a printf-style line.

#include <functional>
#include <string>

namespace engine {

/// Where log lines go; the default writes "tag: line" to standard error.
using LogSink = std::function<void(const std::string& tag, const std::string& line)>;

/// Replaces the sink (tests capture lines with it); an empty sink restores the default.
void setLogSink(LogSink sink);

/// Writes one formatted line under the tag.
void logMessage(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Formats like sprintf into a std::string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
