#pragma once
// The game's application delegate: the launch that fixes screen, search paths and frame rate and
// shows the first scene, and the background and foreground callbacks.

#include "engine/scene/Application.h"

#include <string>
#include <vector>

/// The one application of the run, made by the start-up hook and never destroyed. Main thread only.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    /// Seeds, registers for remote notifications (the first host call), fixes the screen, search paths,
    /// clear colour and frame rate, asks for the server settings, opens the account record and fades in
    /// the health notice. Always answers true.
    bool applicationDidFinishLaunching() override;
    /// Pauses the director and sets the device pause source; with a session open, `BackgroundHandling` goes on.
    void applicationDidEnterBackground() override;
    /// Resumes the director and clears the device pause source; with a session open, `BackgroundHandling` goes on.
    void applicationWillEnterForeground() override;
    /// 8-bit colour and alpha, 24-bit depth, 8-bit stencil.
    void initGLContextAttrs() override;

    /// The screen scale factor, computed from the GL view on the first call and cached for the run.
    static float getScreenScaleFactor();
    /// The scale factor of a frame height in pixels and a density in dots per inch: the square root of
    /// density / 326 times height / 768, not below the height ratio (nor 1), capped at height / 640.
    static float scaleFactorForScreen(float frameHeight, int dpi);
    /// The twenty asset search paths, in search order.
    static const std::vector<std::string>& assetSearchPaths();

    /// The cached scale factor; 0 until first computed.
    static float m_scaleFactor;
};
