#pragma once
// The application object the game derives from, and the hook the host calls when it loads the library.

#include <functional>

namespace engine {

/// Colour, depth and stencil bits and multisampling of the GL context; headless, only recorded.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

/// The game's application: the engine calls its launch, background and foreground callbacks.
/// One exists at a time; constructing it makes it the instance.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The live application, or nullptr.
    static Application* getInstance();

    /// Sets up the director and runs the first scene; false aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    /// Called when the app goes to the background.
    virtual void applicationDidEnterBackground() {}
    /// Called when the app comes back to the foreground.
    virtual void applicationWillEnterForeground() {}
    /// Chooses the GL context attributes before launch (setGLContextAttrs).
    virtual void initGLContextAttrs() {}

    /// Launches: initGLContextAttrs, then applicationDidFinishLaunching; returns its answer.
    bool run();
    /// Calls applicationDidEnterBackground (the host calls this when the activity pauses).
    void enterBackground();
    /// Calls applicationWillEnterForeground (the host calls this when the activity resumes).
    void enterForeground();

    /// Records the attributes the window would be created with.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();
};

/// The game's start-up hook, which creates its Application; set by the game module at static
/// initialisation or by its own load function.
void setAppStartupHook(std::function<void()> hook);

/// What the host's library-load entry point calls: keeps the Java VM pointer and runs the start-up hook.
/// Returns false when no hook is set.
bool handleLibraryLoad(void* javaVm);

/// The Java VM passed to handleLibraryLoad, or nullptr.
void* getJavaVM();

} // namespace engine
