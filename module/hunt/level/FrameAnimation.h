#pragma once
// Frame animations of the level's pieces that stay timed when their pictures are missing.

#include "engine/actions/Action.h"

#include <string>
#include <vector>

namespace frame_animation {

/// The frames played once at `delay` seconds each; a wait of the same length when none of them is known.
engine::FiniteTimeAction* once(const std::vector<std::string>& frames, float delay);

} // namespace frame_animation
