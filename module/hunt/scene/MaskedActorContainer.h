#pragma once
// A clipping container that hides what lies below its line: actors rising from a swamp or a hole, and their
// peeking heads, are added to its actor holder while they are in the ground.

#include "engine/render/ClippingNode.h"
#include "module/util/QVBase.h"

#include <memory>

class MaskedActorContainer : public QVBase<engine::Node> {
public:
    /// The line lies at the y offset, in the coordinates of the container's parent.
    static std::shared_ptr<MaskedActorContainer> createWithYOffset(float yOffset);
    bool initWithYOffset(float yOffset);
    /// The shown band follows the camera: it always reaches from the line to beyond the top of the view.
    void updateCameraPositionY(float cameraY, float scale);

    float yOffset = 0.0f;
    /// The top of the shown band, pixels.
    float bandTop = 0.0f;
    /// Engine-owned children: the clipping node, its stencil rectangle and the holder the actors join.
    engine::ClippingNode* clipping = nullptr;
    engine::Node* actorHolder = nullptr;

protected:
    MaskedActorContainer() = default;
    void drawBand(float top);
};
