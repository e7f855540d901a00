// The engine's native entry points for the host's surface and frame loop (class engine.host.EngineRenderer).
// They live in the game module because it is the one library the host loads.

#include "module/platform/HostCall.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <jni.h>

#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

bool launched = false;

std::string sceneName(const engine::Scene* scene)
{
    if (!scene)
        return {};
    if (!scene->getName().empty())
        return scene->getName();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(*scene).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : typeid(*scene).name();
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeSetResourceRoot(JNIEnv* env, jclass, jstring root)
{
    engine::FileUtils::instance().setResourceRoot(hostcall::jstringToString(env, root, false));
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height, jint dpi)
{
    engine::GLView* view = engine::Director::instance().getOpenGLView();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->setScreenDensity(dpi);
    // A surface made again later only resizes; the application launches once.
    if (launched)
        return;
    if (engine::Application* application = engine::Application::getInstance()) {
        launched = true;
        application->run();
    }
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeRender(JNIEnv*, jclass)
{
    engine::Director::instance().mainLoop();
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeOnPause(JNIEnv*, jclass)
{
    if (engine::Application* application = engine::Application::getInstance(); application && launched)
        application->enterBackground();
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeOnResume(JNIEnv*, jclass)
{
    if (engine::Application* application = engine::Application::getInstance(); application && launched)
        application->enterForeground();
}

JNIEXPORT jboolean JNICALL Java_engine_host_EngineRenderer_nativeWriteFramePng(JNIEnv* env, jclass, jstring path)
{
    return engine::writeLastFramePng(hostcall::jstringToString(env, path, false)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_engine_host_EngineRenderer_nativeRunningScene(JNIEnv* env, jclass)
{
    return env->NewStringUTF(sceneName(engine::Director::instance().getRunningScene()).c_str());
}

} // extern "C"
