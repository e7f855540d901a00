#pragma once
// Paints draw commands into a picture with Cairo: anti-aliased shapes, scissor boxes and clipping stencils
// as masks, placeholder boxes named by their frames, and labels as real text in the box the engine's
// metrics gave them.

#include "engine/render/Rasterizer.h"

#include <cstddef>
#include <vector>

namespace engine {

/// Paints commands[order[0]], commands[order[1]], ... over the image.
void paintDrawList(const std::vector<DrawCommand>& commands, const std::vector<std::size_t>& order, Image& target,
                   const RasterOptions& options);

} // namespace engine
