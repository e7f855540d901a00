/*
 * Passes web-address and exit requests to the JNI layer; opening an address reports an analytics
 * event first.
 */
#include "module/platform/MiscWrapper.h"

#include "module/platform/JNI.h"

namespace qv {

void MiscWrapper::openURL(const std::string& address)
{
    JNI::uploadUMCustomEvent("OpenBreltoEvent", "");
    JNI::openUrl(address);
}

bool MiscWrapper::useSdkExit() { return JNI::useSdkExit(); }

void MiscWrapper::Exit() { JNI::exit(); }

} // namespace qv
