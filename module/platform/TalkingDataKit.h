#pragma once
// Stand-in for the closed analytics kit's entry point: the module only hands it the Java VM.

#include <jni.h>

namespace talkingdata {

/// Gives the kit the Java VM so that it can reach the host by itself.
void setJavaVM(JavaVM* vm);
/// The VM last given, or null.
JavaVM* javaVM();

} // namespace talkingdata
