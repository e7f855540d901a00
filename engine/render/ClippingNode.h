#pragma once
// The clipping node: its children show only where its stencil draws (or only where it does not).

#include "engine/scene/Node.h"

namespace engine {

/// Clips its content to the shape its stencil node draws. The stencil is not a child and is never shown;
/// it follows the clipping node's transform and runs while the clipping node runs. Without a stencil
/// nothing shows, or everything when inverted. The draw list holds ClipBegin, the stencil's commands,
/// ClipStencilEnd, the content, ClipEnd.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    /// A clipping node with the stencil (retained, may be null).
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    /// When on, the content shows outside the stencil.
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }
    /// Stencil pixels count only where their alpha is above this; 1 (the default) counts every drawn pixel.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;

protected:
    ClippingNode() = default;

private:
    Node* _stencil = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 1.0f;
};

} // namespace engine
