#pragma once
// A watch on what happens in a hunt (spawns, shots, hits, catches, escapes, the end) for the runner and
// the tests. Nothing watches in the game; a note without a watcher costs one test.

#include <functional>
#include <string>

namespace hunt_trace {

/// Receives the kind ("spawn", "shot", "hit", "catch", "escape", "end") and a short description.
using Watcher = std::function<void(const std::string& kind, const std::string& detail)>;

/// Installs the watcher (an empty one removes it).
void setWatcher(Watcher watcher);
/// Tells the watcher, if any.
void note(const char* kind, const std::string& detail);

} // namespace hunt_trace
