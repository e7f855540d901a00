// The library's load: the engine's load hook runs the game's start-up hook, which makes the
// application delegate and hands the Java VM to the host bridge and the analytics kit.

#include "module/app/GameApplication.h"
#include "module/net/ServerClientRegistration.h"
#include "module/platform/HardwareDetection.h"
#include "module/platform/JNI.h"
#include "module/platform/TalkingDataKit.h"
#include "module/scenes/ScreenRegistration.h"
#include "module/util/QVLog.h"

#include "engine/base/Log.h"
#include "engine/scene/Application.h"

#include <jni.h>

#include <string>
#include <string_view>

namespace {

/// Lower folders ask the higher ones through interfaces they declare; the higher ones answer from here on.
void registerWithLowerLayers()
{
    HardwareDetection::setScreenScaleFactorSource(GameApplication::getScreenScaleFactor);
    registerServerClient();
    registerScreensWithPlayerData();
    registerScreensWithServerClient();
}

void gameStartupHook(JNIEnv* env)
{
    qv::log("game module loaded: starting the application");
    registerWithLowerLayers();
    // Made once for the run and never destroyed; constructing it makes it the engine's application.
    new GameApplication();
    JavaVM* vm = nullptr;
    if (env && env->GetJavaVM(&vm) == JNI_OK)
        Env::jvm = vm;
    talkingdata::setJavaVM(static_cast<JavaVM*>(engine::getJavaVM()));
}

/// Whether the host asked for no log lines: its system property "zh.log" is "quiet" (the stand-in host's
/// default; it sets the property before it loads the library).
bool hostAsksForQuiet(JNIEnv* env)
{
    if (!env)
        return false;
    jclass system = env->FindClass("java/lang/System");
    jmethodID getProperty =
        system ? env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;") : nullptr;
    if (!getProperty) {
        env->ExceptionClear();
        return false;
    }
    jstring key = env->NewStringUTF("zh.log");
    auto value = static_cast<jstring>(env->CallStaticObjectMethod(system, getProperty, key));
    env->DeleteLocalRef(key);
    env->DeleteLocalRef(system);
    if (env->ExceptionCheck() || !value) {
        env->ExceptionClear();
        return false;
    }
    const char* text = env->GetStringUTFChars(value, nullptr);
    const bool quiet = text && std::string_view(text) == "quiet";
    if (text)
        env->ReleaseStringUTFChars(value, text);
    env->DeleteLocalRef(value);
    return quiet;
}

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        env = nullptr;
    if (hostAsksForQuiet(env))
        engine::setLogSink([](const std::string&, const std::string&) {});
    engine::setAppStartupHook([env] { gameStartupHook(env); });
    engine::handleLibraryLoad(vm);
    return JNI_VERSION_1_6;
}
