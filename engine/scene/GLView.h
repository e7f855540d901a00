#pragma once
// The headless window: frame size in pixels, design resolution and the visible part of it.

#include "engine/base/Geometry.h"

namespace engine {

/// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
    /// The design height fills the frame height; the width follows the frame's aspect ratio.
    FIXED_HEIGHT,
};

/// The window the director draws into. Headless: it only holds sizes.
class GLView {
public:
    /// Frame size in pixels (default 1136 x 640).
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    /// Design resolution in points; with FIXED_HEIGHT the visible width is the frame width scaled by
    /// design height / frame height.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design resolution as adjusted by the policy (the window size in points).
    const Size& getDesignResolutionSize() const { return _designSize; }
    /// The part of the design space the frame shows.
    Size getVisibleSize() const;
    /// Bottom left of the visible part in design points.
    Vec2 getVisibleOrigin() const;
    /// Pixels per design point along x and y.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// Screen density in dots per inch (default 160).
    void setScreenDensity(int dpi) { _dpi = dpi; }
    int getScreenDensity() const { return _dpi; }
    /// Ratio of the screen density to the baseline 160 dpi.
    float getScreenScaleFactor() const { return static_cast<float>(_dpi) / 160.0f; }
    /// Converts a point in frame pixels (origin top left, as a window reports it) to design points
    /// (origin bottom left).
    Vec2 convertFramePointToDesign(const Vec2& framePoint) const;

private:
    void updateDesignResolution();

    Size _frameSize{1136.0f, 640.0f};
    Size _requestedDesignSize{1136.0f, 640.0f};
    Size _designSize{1136.0f, 640.0f};
    ResolutionPolicy _policy = ResolutionPolicy::FIXED_HEIGHT;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    int _dpi = 160;
};

} // namespace engine
