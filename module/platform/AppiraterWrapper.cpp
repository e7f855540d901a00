/*
 * Passes links on to the host through JNI; the two rating entry points have empty bodies.
 */
#include "module/platform/AppiraterWrapper.h"

#include "module/platform/JNI.h"

void AppiraterWrapper::openUrl(const std::string& address) { JNI::openUrl(address); }

void AppiraterWrapper::AppiraterWrapperShow() {}

void AppiraterWrapper::jumptoAppStore(int) {}
