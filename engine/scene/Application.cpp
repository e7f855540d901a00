/*
 * Tracks the live application object, forwards the host's launch and pause events to its virtual
 * callbacks, and keeps the start-up hook and Java VM pointer. The hook must be set before
 * handleLibraryLoad runs.
 */
#include "engine/scene/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

Application* liveApplication = nullptr;

GLContextAttrs& contextAttrs()
{
    static GLContextAttrs attrs;
    return attrs;
}

// A function-local static is built on first use, so another module can set the hook during its own
// static initialisation, whatever the order.
std::function<void()>& startupHook()
{
    static std::function<void()> hook;
    return hook;
}

void* javaVmPointer = nullptr;

} // namespace

Application::Application()
{
    if (liveApplication)
        logMessage("engine", "a second Application replaces the first as the instance");
    liveApplication = this;
}

Application::~Application()
{
    // An application that has been replaced must not clear the newer one's registration.
    if (liveApplication == this)
        liveApplication = nullptr;
}

Application* Application::getInstance()
{
    return liveApplication;
}

bool Application::run()
{
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

void Application::enterBackground()
{
    applicationDidEnterBackground();
}

void Application::enterForeground()
{
    applicationWillEnterForeground();
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs)
{
    contextAttrs() = attrs;
}

const GLContextAttrs& Application::getGLContextAttrs()
{
    return contextAttrs();
}

void setAppStartupHook(std::function<void()> hook)
{
    startupHook() = std::move(hook);
}

bool handleLibraryLoad(void* javaVm)
{
    // Stored before the hook runs, so the hook can already call getJavaVM.
    javaVmPointer = javaVm;
    if (!startupHook()) {
        logMessage("engine", "library loaded but no start-up hook is set");
        return false;
    }
    startupHook()();
    return true;
}

void* getJavaVM()
{
    return javaVmPointer;
}

} // namespace engine
