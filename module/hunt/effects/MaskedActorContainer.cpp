/*
 * Clips its children by wrapping their drawing in a pair of scissor commands.
 * updateCameraPositionY computes the box and visit sends it, so the camera code must call the
 * former whenever the camera moves or zooms. Until the first such call the box is the default one
 * set by init.
 */
#include "module/hunt/effects/MaskedActorContainer.h"

#include "module/hunt/scene/HuntSprites.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/QVAllocator.h"

#include <cmath>

std::shared_ptr<MaskedActorContainer> MaskedActorContainer::createWithYOffset(float y)
{
    return qv_engine_allocator<MaskedActorContainer>::allocWith(
        [y](MaskedActorContainer& made) { return made.initWithYOffset(y); });
}

std::shared_ptr<MaskedActorContainer> MaskedActorContainer::create()
{
    return qv_engine_allocator<MaskedActorContainer>::allocWith([](MaskedActorContainer& made) {
        // The frame is set before init runs, and init relies on that order.
        return hunt_sprites::initWithFrameOrEmpty(made, "game_assets.png") && made.init();
    });
}

bool MaskedActorContainer::initWithYOffset(float y)
{
    if (!init())
        return false;
    // Stored only after init has succeeded; the clip box takes it in at the next camera update.
    yOffset = y;
    return true;
}

bool MaskedActorContainer::init()
{
    // With a frame already in place the base init is skipped, so the picture from create survives.
    if (!getSpriteFrame() && !engine::Sprite::init())
        return false;
    cameraPositionY = 0.0f;
    clipRect = engine::Rect{};
    return true;
}

void MaskedActorContainer::updateCameraPositionY(float cameraY, float scale)
{
    cameraPositionY = cameraY;
    cameraScale = scale;
    const float s = HardwareDetection::screenScaleFactor();
    const engine::Size window = HardwareDetection::realWinSizeForMasks();
    // The offset is zoomed but the camera position is not: with s 2, cameraY 10, yOffset 30 and
    // scale 2 the box starts at 2 * (10 + 60) = 140.
    clipRect = engine::Rect{0.0f, s * (cameraY + yOffset * scale), window.width, window.height};
}

void MaskedActorContainer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
                                 bool parentDirty)
{
    if (!isVisible())
        return;
    // The box goes to the renderer in whole window pixels, as the scissor test takes it.
    const engine::Rect box{std::trunc(clipRect.origin.x), std::trunc(clipRect.origin.y), std::trunc(clipRect.size.width),
                           std::trunc(clipRect.size.height)};
    // Both commands are rebuilt on each visit, so nothing from the previous frame lingers.
    beginClipCommand = engine::DrawCommand{};
    beginClipCommand.kind = engine::DrawCommand::Kind::ScissorOn;
    beginClipCommand.node = this;
    beginClipCommand.globalZOrder = getGlobalZOrder();
    beginClipCommand.rect = box;
    beginClipCommand.name = "masked container scissor on";
    endClipCommand = engine::DrawCommand{};
    endClipCommand.kind = engine::DrawCommand::Kind::ScissorOff;
    endClipCommand.node = this;
    endClipCommand.globalZOrder = getGlobalZOrder();
    endClipCommand.name = "masked container scissor off";
    renderer.addCommand(beginClipCommand);
    // The children must be queued between the two commands; otherwise they would escape the box,
    // or later nodes would be cut by it.
    QVBase<engine::Sprite>::visit(renderer, parentTransform, parentDirty);
    renderer.addCommand(endClipCommand);
}
