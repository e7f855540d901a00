#pragma once
// Layers: full-window nodes, and the coloured layer used for dimming and fades.

#include "engine/scene/Node.h"

namespace engine {

/// A node the size of the window, anchored at its bottom left.
class Layer : public Node {
public:
    /// A new layer the size of the window, in the release pool.
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

/// A layer drawn as a solid rectangle of one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    /// A window-sized layer of the colour.
    static LayerColor* create(const Color4B& color);
    /// A layer of the colour and size.
    static LayerColor* create(const Color4B& color, float width, float height);
    /// Sets colour, opacity and size.
    bool initWithColor(const Color4B& color, float width, float height);
    /// Sets colour and opacity at the window size.
    bool initWithColor(const Color4B& color);

    /// Adds one quad of the content size in the displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LayerColor() = default;
};

} // namespace engine
