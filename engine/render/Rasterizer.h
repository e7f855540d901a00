#pragma once
// Paints a draw list into a picture: each frame name gets a stable colour and its name, so a screen can be
// looked at without the art. Scissor boxes and clipping stencils apply as they would on a screen.

#include "engine/base/Color.h"
#include "engine/scene/Renderer.h"

#include <string>
#include <vector>

namespace engine {

class Image;

/// How a draw list is painted.
struct RasterOptions {
    /// Image pixels per design point.
    float pixelsPerPoint = 1.0f;
    /// Outline placeholder quads with a darker line one pixel wide.
    bool outline = true;
    /// Write each placeholder quad's frame name small inside it.
    bool frameNames = true;
    /// What the picture holds before the first command paints.
    Color4B background{0, 0, 0, 0};
};

/// The stable placeholder colour of a frame name (opaque, never very dark or very light).
Color4B colorForFrameName(const std::string& name);

/// Channel-wise product of two colours (255 is one).
Color4B modulateColor(const Color4B& base, const Color4B& tint);

/// The order commands are painted in: by global z-order, equal values in list order. A clipping group (ClipBegin
/// to its ClipEnd) moves as one at its ClipBegin's z-order, so its stencil and content stay together; inside,
/// the stencil's commands and the content's each sort the same way. A scissor bracket (ScissorOn to its
/// ScissorOff) moves as one at its ScissorOn's z-order in the same way, so no child of a scissored node is
/// painted outside the box whatever its global z-order.
std::vector<std::size_t> paintOrder(const std::vector<DrawCommand>& commands);

/// Paints the commands in paintOrder over the image, anti-aliased.
/// Quads show their pixels where they have them, else fill with their frame's colour times their colour and
/// opacity with the frame's name written small inside (a quad without a frame name fills with its colour
/// alone); labels show their text in DejaVu Sans (WenQuanYi Micro Hei for CJK) at their size, colour,
/// outline and shadow, each line squeezed into the width the engine's metrics gave it.
void rasterizeDrawList(const std::vector<DrawCommand>& commands, Image& target, const RasterOptions& options);

/// Paints the commands over a width x height picture of the options' background (transparent unless told) and
/// writes it as PNG; false on failure.
bool writeDrawListPng(const std::vector<DrawCommand>& commands, int width, int height, const std::string& path,
                      const RasterOptions& options = {});

/// Paints the director's last frame into `target` at the window's pixel size, opaque over the director's clear
/// colour as a screen shows it; false when the picture cannot be made.
bool paintLastFrame(Image& target);

/// Writes the director's last frame at the window's pixel size, opaque over the director's clear colour as a
/// screen shows it; false on failure.
bool writeLastFramePng(const std::string& path);

} // namespace engine
