#pragma once
// Screen facts for the layout code: window sizes in design points, scales, the top margin of very
// wide screens, and the device kind and id.

#include "engine/base/Geometry.h"

#include <functional>
#include <string>

/// All static; the cached answers are computed once and never refreshed (main thread only).
class HardwareDetection {
public:
    using ScaleFactorSource = std::function<float()>;
    /// The application registers its screen scale factor here at start-up (it lives above this folder);
    /// without a source the factor is 1.
    static void setScreenScaleFactorSource(ScaleFactorSource source);
    /// The registered screen scale factor (window pixels per design point), 1 without a source.
    static float screenScaleFactor();

    /// Device kinds answered by platformType.
    enum PlatformTypes { kPlatformTablet = 1, kPlatformPhone = 2, kPlatformOther = 4 };

    /// 1.0.
    static float contentScale();
    /// 1.0.
    static float UIScale();
    /// 1.0.
    static float HUDScale();
    /// 1.0.
    static float gScale();
    /// 1.0.
    static float gScaleI();
    /// The point unchanged.
    static engine::Vec2 scalePoint(const engine::Vec2& point);

    /// The engine's current window size in design points.
    static engine::Size realWinSize();
    /// Window size times the content scale, from the first call.
    static engine::Size scaledWinSize();
    /// Window size divided by the content scale, from the first call.
    static engine::Size scaledWinSizeInverted();
    /// Window size in device pixels (times the screen scale factor), for clipping masks.
    static engine::Size realWinSizeForMasks();
    /// The extra top margin in design points: the status bar on screens less than half as high as
    /// wide, else 0; from the first call.
    static float ipXmatching();

    /// 1 tablet, 2 phone, 4 other; asked once from the platform.
    static int platformType();
    /// The device's name.
    static std::string currentDevice();
    /// The device's id.
    static std::string currentDeviceId();
    /// The platform's system version number.
    static int getIOSVersion();
};
