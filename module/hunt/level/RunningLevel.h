#pragma once
// The definition of the level being hunted, as the hunt's classes read it when they are made.

#include <memory>

class LevelInfo;

namespace running_level {

/// The definition of the running state's current level number (a fresh record each call).
std::shared_ptr<LevelInfo> definition();
/// Whether that level has a water surface, and its height in pixels when it has.
bool waterSurface(float& surfaceY);

} // namespace running_level
