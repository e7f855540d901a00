#include "engine/scene/GLView.h"

#include "engine/base/Log.h"

namespace engine {

void GLView::setFrameSize(float width, float height)
{
    if (width <= 0.0f || height <= 0.0f) {
        logMessage("engine", "setFrameSize refused: %g x %g", width, height);
        return;
    }
    _frameSize = {width, height};
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0.0f || height <= 0.0f) {
        logMessage("engine", "setDesignResolutionSize refused: %g x %g", width, height);
        return;
    }
    _requestedDesignSize = {width, height};
    _policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution()
{
    // Fixed height: the design height fills the frame, and the design width grows or shrinks
    // with the frame's aspect ratio so nothing is cut off or stretched.
    _scaleY = _frameSize.height / _requestedDesignSize.height;
    _scaleX = _scaleY;
    _designSize = {_frameSize.width / _scaleX, _requestedDesignSize.height};
}

Size GLView::getVisibleSize() const
{
    return {_frameSize.width / _scaleX, _frameSize.height / _scaleY};
}

Vec2 GLView::getVisibleOrigin() const
{
    const Size visible = getVisibleSize();
    return {(_designSize.width - visible.width) / 2.0f, (_designSize.height - visible.height) / 2.0f};
}

Vec2 GLView::convertFramePointToDesign(const Vec2& framePoint) const
{
    return {framePoint.x / _scaleX, (_frameSize.height - framePoint.y) / _scaleY};
}

} // namespace engine
