/*
 * Holds the Java VM pointer last given, null until then.
 */
#include "module/platform/TalkingDataKit.h"

namespace talkingdata {

namespace {
JavaVM* kitVm = nullptr;
}

void setJavaVM(JavaVM* vm) { kitVm = vm; }

JavaVM* javaVM() { return kitVm; }

} // namespace talkingdata
