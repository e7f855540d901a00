#pragma once
// The game module's one logging helper: every line carries the product's tag.

namespace qv {

/// The tag of every log line the game module writes.
inline constexpr const char* kLogTag = "Quenvari";

/// Writes one printf-style line under the game's tag through the engine's log sink.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace qv
