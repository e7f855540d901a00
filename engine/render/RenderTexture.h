#pragma once
// The render texture: nodes drawn off screen into pixels that can be read back as an image.

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Renderer.h"

namespace engine {

class Image;
class Node;

/// Pixels of width x height (one per point) that nodes are painted into with the draw-list rasterizer:
/// placeholder art paints its frame colour, with no outlines. Between begin and end, visit nodes into
/// getRenderer() with the identity transform; end paints what they added. A node that also sits in a scene
/// should go through render, which restores its world transform afterwards.
class RenderTexture : public Ref {
public:
    /// The pixel formats asked for; every one is kept as 8-bit RGBA.
    enum class PixelFormat { RGBA8888, RGBA4444, RGB888, RGB565 };

    /// A transparent texture of the size, in the release pool; nullptr for a size of zero or less or too large.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    ~RenderTexture() override;

    /// Starts collecting draw commands.
    void begin();
    /// Fills every pixel with the colour (channels 0..1), then begins.
    void beginWithClear(float r, float g, float b, float a);
    /// Paints the commands collected since begin over the pixels.
    void end();
    /// Fills every pixel with the colour (channels 0..1).
    void clear(float r, float g, float b, float a);
    /// Where nodes draw between begin and end.
    Renderer& getRenderer() { return _renderer; }
    /// Visits the node into the texture at once, as begin, visit, end do.
    void render(Node* node);

    /// A copy of the pixels (rows from the top) owned by the caller, who releases it.
    Image* newImage() const;
    int getWidth() const;
    int getHeight() const;
    PixelFormat getPixelFormat() const { return _format; }

private:
    RenderTexture() = default;

    Image* _pixels = nullptr;
    Renderer _renderer;
    bool _collecting = false;
    PixelFormat _format = PixelFormat::RGBA8888;
};

} // namespace engine
