/*
 * Answers layout questions from the engine's window, the registered scale source and the host.
 * Some answers are kept in function statics on first use, so the view must have its size and the
 * scale source must be registered before layout code asks for them. The other sizes are worked out
 * again on each call.
 */
#include "module/platform/HardwareDetection.h"

#include "engine/scene/Director.h"
#include "module/platform/HardwareDetectionWrapper.h"
#include "module/platform/JNI.h"

namespace {

// A function static is built on first use, so a source can be registered even while other globals
// are still being initialised.
HardwareDetection::ScaleFactorSource& scaleFactorSource()
{
    static HardwareDetection::ScaleFactorSource source;
    return source;
}

int& cachedPlatformType()
{
    static int kind = 0;
    return kind;
}

} // namespace

void HardwareDetection::setScreenScaleFactorSource(ScaleFactorSource source)
{
    scaleFactorSource() = std::move(source);
}

float HardwareDetection::screenScaleFactor()
{
    return scaleFactorSource() ? scaleFactorSource()() : 1.0f;
}

float HardwareDetection::contentScale()
{
    return 1.0f;
}

float HardwareDetection::UIScale()
{
    return 1.0f;
}

float HardwareDetection::HUDScale()
{
    return 1.0f;
}

float HardwareDetection::gScale()
{
    return 1.0f;
}

float HardwareDetection::gScaleI()
{
    return 1.0f;
}

engine::Vec2 HardwareDetection::scalePoint(const engine::Vec2& point)
{
    return point;
}

engine::Size HardwareDetection::realWinSize()
{
    return engine::Director::instance().getWinSize();
}

engine::Size HardwareDetection::scaledWinSize()
{
    // Frozen at the first call: a later change of the window size shows in realWinSize but not
    // here.
    static const engine::Size size = realWinSize() * contentScale();
    return size;
}

engine::Size HardwareDetection::scaledWinSizeInverted()
{
    static const engine::Size size = realWinSize() / contentScale();
    return size;
}

engine::Size HardwareDetection::realWinSizeForMasks()
{
    // Follows the current window and scale: 960 by 480 points at a factor of 2 give 1920 by 960
    // pixels.
    return realWinSize() * screenScaleFactor();
}

float HardwareDetection::ipXmatching()
{
    static const float margin = [] {
        const engine::Size frame = engine::Director::instance().getOpenGLView()->getFrameSize();
        // The width test comes first to keep the division valid. A ratio of exactly 0.5 gets no
        // margin, and that 0 is kept for the run as well.
        if (frame.width <= 0.0f || frame.height / frame.width >= 0.5f)
            return 0.0f;
        const float scale = screenScaleFactor();
        // The host gives pixels and the layout needs points: on a 2400 by 1080 frame (ratio 0.45),
        // a 90-pixel bar at a factor of 2.25 becomes a margin of 40.
        return scale > 0.0f ? static_cast<float>(JNI::getStatusBarHeight()) / scale : 0.0f;
    }();
    return margin;
}

int HardwareDetection::platformType()
{
    int& kind = cachedPlatformType();
    // Zero means not asked yet, which works because no device kind has that value.
    if (kind == 0) {
        kind = kPlatformPhone; // answered to any call made while the platform is asked
        if (qv::HardwareDetectionWrapper::isTabletInterface())
            kind = kPlatformTablet;
        else if (qv::HardwareDetectionWrapper::isPhoneInterface())
            kind = kPlatformPhone;
        else
            kind = kPlatformOther;
    }
    return kind;
}

std::string HardwareDetection::currentDevice()
{
    return qv::HardwareDetectionWrapper::getCurrentDevice();
}

std::string HardwareDetection::currentDeviceId()
{
    return qv::HardwareDetectionWrapper::getCurrentDeviceId();
}

int HardwareDetection::getIOSVersion()
{
    return qv::HardwareDetectionWrapper::getIOSVersion();
}
