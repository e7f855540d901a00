/*
 * Turns a rectangle in node coordinates into window pixels once, when it is set, and on each visit
 * wraps the children's draw commands between a scissor-on and a scissor-off command. Drawing uses
 * the stored pixels and does not follow the node by itself.
 */
#include "module/ui/MaskedContainer.h"

#include "engine/scene/Renderer.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/QVAllocator.h"

#include <cmath>

std::shared_ptr<MaskedContainer> MaskedContainer::create()
{
    return qv_engine_allocator<MaskedContainer>::allocWith([](MaskedContainer& container) {
        if (!container.init())
            return false;
        container.setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        return true;
    });
}

void MaskedContainer::updateScissorRectWithRect(const engine::Rect& rect)
{
    // Kept in node coordinates, so that the same rectangle can be converted again after a move.
    lastRect = rect;
    // Converting both corners, not the origin and size, carries the node's scale into the result:
    // at scale 2, a width of 50 becomes 100.
    const engine::Vec2 corner0 = convertToWorldSpace(rect.origin);
    const engine::Vec2 corner1 = convertToWorldSpace(engine::Vec2(rect.maxX(), rect.maxY()));
    maskRectInPoints = engine::Rect(corner0.x, corner0.y, corner1.x - corner0.x, corner1.y - corner0.y);
    const float scale = HardwareDetection::screenScaleFactor();
    scissorRect = engine::Rect(maskRectInPoints.origin.x * scale, maskRectInPoints.origin.y * scale,
                               maskRectInPoints.size.width * scale, maskRectInPoints.size.height * scale);
}

void MaskedContainer::updateScissorRectWithPreviousRect() { updateScissorRectWithRect(lastRect); }

void MaskedContainer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
                            bool parentDirty)
{
    engine::DrawCommand on;
    on.kind = engine::DrawCommand::Kind::ScissorOn;
    on.node = this;
    // The scissor box takes whole pixels.
    on.rect = engine::Rect(std::trunc(scissorRect.origin.x), std::trunc(scissorRect.origin.y),
                           std::trunc(scissorRect.size.width), std::trunc(scissorRect.size.height));
    on.globalZOrder = 0.0f;
    renderer.addCommand(on);
    engine::Node::visit(renderer, parentTransform, parentDirty);
    // Has to be queued after the children, or the clip would stay on for whatever is drawn next.
    engine::DrawCommand off;
    off.kind = engine::DrawCommand::Kind::ScissorOff;
    off.node = this;
    off.globalZOrder = 0.0f;
    renderer.addCommand(off);
}
