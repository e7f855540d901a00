/*
 * Reports fixed screen facts and a phone interface, while the device's name and id are fetched
 * from the host on each call. Placeholder texts replace empty answers, so callers get a non-empty
 * string.
 */
#include "module/platform/HardwareDetectionWrapper.h"

#include "module/platform/JNI.h"

namespace qv {

bool HardwareDetectionWrapper::isTabletInterface() { return false; }

bool HardwareDetectionWrapper::isPhoneInterface() { return true; }

engine::Rect HardwareDetectionWrapper::getScreenBounds() { return engine::Rect(0.0f, 0.0f, 960.0f, 480.0f); }

float HardwareDetectionWrapper::getScreenScale() { return 2.0f; }

std::string HardwareDetectionWrapper::getCurrentDevice()
{
    std::string name = JNI::getDeviceName();
    return name.empty() ? "Android device" : name;
}

std::string HardwareDetectionWrapper::getCurrentDeviceId()
{
    std::string id = JNI::getDeviceId();
    // Devices whose host gives no id all share this text, so it does not tell them apart.
    return id.empty() ? "unknownDevice" : id;
}

int HardwareDetectionWrapper::getIOSVersion() { return 0; }

bool HardwareDetectionWrapper::deviceTypeIPhone_X() { return false; }

} // namespace qv
