// The library's load: the engine's load hook runs the game's start-up hook, which makes the
// application delegate and hands the Java VM to the host bridge and the analytics kit.

#include "module/app/GameApplication.h"
#include "module/net/ServerClientRegistration.h"
#include "module/platform/HardwareDetection.h"
#include "module/platform/JNI.h"
#include "module/platform/TalkingDataKit.h"
#include "module/scenes/ScreenRegistration.h"
#include "module/util/QVLog.h"

#include "engine/scene/Application.h"

#include <jni.h>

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

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        env = nullptr;
    engine::setAppStartupHook([env] { gameStartupHook(env); });
    engine::handleLibraryLoad(vm);
    return JNI_VERSION_1_6;
}
