#pragma once
// A container whose children are drawn only above a horizontal line that moves with the camera, so that
// actors rising out of (or sinking into) the ground, a swamp or water are cut at the surface.

#include "engine/render/Sprite.h"
#include "engine/scene/Renderer.h"
#include "module/util/QVBase.h"

#include <memory>

class MaskedActorContainer : public QVBase<engine::Sprite> {
public:
    /// A container cut at the line y (layer pixels).
    static std::shared_ptr<MaskedActorContainer> createWithYOffset(float y);
    /// A container of the frame "game_assets.png".
    static std::shared_ptr<MaskedActorContainer> create();
    bool initWithYOffset(float y);
    bool init() override;
    /// Moves the cut with the camera: the scissor box starts at the line in window pixels.
    void updateCameraPositionY(float cameraY, float cameraScale);
    /// The children between a scissor-on and a scissor-off command; nothing when hidden.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform, bool parentDirty) override;

    float cameraPositionY = 0.0f;
    float yOffset = 0.0f;
    float cameraScale = 1.0f;
    engine::Rect clipRect;
    engine::DrawCommand beginClipCommand;
    engine::DrawCommand endClipCommand;

protected:
    MaskedActorContainer() = default;
};
