#pragma once
// A node whose children are drawn only inside a rectangle, by the renderer's scissor test. The rectangle is
// given in the node's own coordinates and fixed in window pixels when it is set.

#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"

#include <memory>

class MaskedContainer : public QVBase<engine::Node> {
public:
    static std::shared_ptr<MaskedContainer> create();

    /// Clips to the rectangle as the node is placed now; a later move keeps the old window rectangle.
    void updateScissorRectWithRect(const engine::Rect& rect);
    /// Recomputes the clip from the last rectangle (after the node or an ancestor moved or scaled).
    void updateScissorRectWithPreviousRect();
    const engine::Rect& currentMaskRectInPoints() const { return maskRectInPoints; }
    const engine::Rect& currentScissorRect() const { return scissorRect; }
    /// Brackets the node and its children with the scissor switched on and off. Brackets do not nest.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform, bool parentDirty) override;

protected:
    MaskedContainer() = default;

private:
    engine::Rect scissorRect;
    engine::Rect maskRectInPoints;
    engine::Rect lastRect;
};
