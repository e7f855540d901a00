#pragma once
// Device facts as this platform answers them.

#include "engine/base/Geometry.h"

#include <string>

namespace qv {

/// All static; main thread only.
class HardwareDetectionWrapper {
public:
    static bool isTabletInterface();
    static bool isPhoneInterface();
    /// The rectangle (0, 0, 960, 480).
    static engine::Rect getScreenBounds();
    /// 2.0.
    static float getScreenScale();
    /// The host's device name; "Android device" when it is empty.
    static std::string getCurrentDevice();
    /// The host's device id; "unknownDevice" when it is empty.
    static std::string getCurrentDeviceId();
    static int getIOSVersion();
    static bool deviceTypeIPhone_X();
};

} // namespace qv
