/*
 * Collects draw commands in a renderer of its own and rasterizes them over a lasting image when a
 * pass ends. Passes therefore layer on one another until clear refills the pixels. The collecting
 * flag pairs begin with end.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// A side of exactly 4096 is still accepted; at four bytes a pixel the largest square takes 64 MiB.
constexpr int kMaxSide = 4096;

} // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        logMessage("RenderTexture", "refused size %d x %d", width, height);
        return nullptr;
    }
    auto* texture = new RenderTexture();
    texture->_format = format;
    texture->_pixels = new Image();
    texture->_pixels->initWithColor(width, height, Color4B(0, 0, 0, 0));
    texture->autorelease();
    return texture;
}

RenderTexture::~RenderTexture() { safeRelease(_pixels); }

void RenderTexture::begin()
{
    // Commands left from a pass that was not ended are dropped, not painted.
    _renderer.clear();
    _collecting = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    clear(r, g, b, a);
    begin();
}

void RenderTexture::end()
{
    // Without a matching begin, the pixels stay as they are.
    if (!_collecting)
        return;
    RasterOptions options;
    options.outline = false;
    options.frameNames = false;
    rasterizeDrawList(_renderer.commands(), *_pixels, options);
    _renderer.clear();
    _collecting = false;
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    _pixels->initWithColor(_pixels->getWidth(), _pixels->getHeight(), Color4F(r, g, b, a).toColor4B());
}

void RenderTexture::render(Node* node)
{
    if (!node)
        return;
    begin();
    node->visit(_renderer, AffineTransform::identity(), true);
    end();
    // The visit left texture-relative world transforms in the subtree; a node in a scene gets its own back.
    if (Node* parent = node->getParent()) {
        // The scratch renderer's commands are thrown away; this visit matters only for the
        // transforms it sets.
        Renderer scratch;
        node->visit(scratch, parent->getNodeToWorldTransform(), true);
    }
}

Image* RenderTexture::newImage() const
{
    auto* image = new Image();
    image->initWithRawData(_pixels->getData(), _pixels->getWidth(), _pixels->getHeight());
    return image;
}

int RenderTexture::getWidth() const { return _pixels->getWidth(); }

int RenderTexture::getHeight() const { return _pixels->getHeight(); }

} // namespace engine
