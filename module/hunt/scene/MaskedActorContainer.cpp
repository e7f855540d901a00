#include "module/hunt/scene/MaskedActorContainer.h"

#include "engine/render/DrawNode.h"
#include "module/util/QVAllocator.h"

#include <algorithm>

namespace {

/// Wide enough for any level, high enough for any view above the line (pixels).
constexpr float kBandHalfWidth = 100000.0f;
constexpr float kBandHeight = 100000.0f;

} // namespace

std::shared_ptr<MaskedActorContainer> MaskedActorContainer::createWithYOffset(float offset)
{
    return qv_engine_allocator<MaskedActorContainer>::allocWith(
        [offset](MaskedActorContainer& made) { return made.initWithYOffset(offset); });
}

bool MaskedActorContainer::initWithYOffset(float offset)
{
    if (!QVBase<engine::Node>::init())
        return false;
    yOffset = offset;
    clipping = engine::ClippingNode::create();
    actorHolder = engine::Node::create();
    if (!clipping || !actorHolder)
        return false;
    addChild(clipping);
    clipping->addChild(actorHolder);
    drawBand(yOffset + kBandHeight);
    return true;
}

void MaskedActorContainer::drawBand(float top)
{
    auto* band = engine::DrawNode::create();
    if (!band)
        return;
    band->drawSolidRect({-kBandHalfWidth, yOffset}, {kBandHalfWidth, top}, engine::Color4F{1.0f, 1.0f, 1.0f, 1.0f});
    clipping->setStencil(band);
    bandTop = top;
}

void MaskedActorContainer::updateCameraPositionY(float cameraY, float scale)
{
    if (!clipping || scale <= 0.0f)
        return;
    // The band's top stays beyond the view however far the camera climbs or zooms out.
    const float top = std::max(yOffset, cameraY) + kBandHeight / scale;
    if (top > bandTop)
        drawBand(top);
}
