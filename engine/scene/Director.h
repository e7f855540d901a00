#pragma once
// The director: runs the scene, drives frames headless with a fixed step, and owns the frame's services.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class InputInjector;
class LayerColor;
class Node;
class Scene;

/// The one director. A frame (mainLoop) runs, in order: the main-thread queue, the scheduler (the action
/// manager first, then updates by priority, then keyed callbacks; skipped while paused or stopped), the
/// fade transition's step, the visit of the running scene into the renderer, and the release pool.
/// Headless: no wall clock; each frame advances by the animation interval.
class Director {
public:
    /// The shared director, created on first use.
    static Director& instance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    /// Makes the scene the running one at once (retained; it enters and finishes its transition);
    /// refused with a log line when one runs already.
    void runWithScene(Scene* scene);
    /// Swaps the running scene for this one in the next frame, after the scheduler and before the visit;
    /// the old one leaves and is cleaned up. Without a running scene it is runWithScene.
    void replaceScene(Scene* scene);
    /// Fades the running scene to the colour, swaps in the new one at the half, then fades in.
    /// The old scene leaves (onExitTransitionDidStart at the start, onExit at the half) and the new one
    /// enters (onEnter at the half, onEnterTransitionDidFinish at the end). Touches and keys are ignored
    /// meanwhile. A duration of zero or less replaces at once; without a running scene it runs the scene at once.
    void replaceSceneWithFade(Scene* scene, float duration, const Color3B& color = Color3B::black());
    /// The running scene, or nullptr before the first one and after end.
    Scene* getRunningScene() const { return _runningScene; }
    /// True while a fade transition is under way.
    bool isInTransition() const;
    /// The colour layer a fade draws over the scene (in no scene), or nullptr when no fade is under way.
    const Node* fadeLayer() const;

    /// Stops scheduled updates and actions; the main-thread queue still drains and the scene still draws.
    void pause();
    /// Undoes pause.
    void resume();
    bool isPaused() const { return _paused; }
    /// Starts driving frames again after stopAnimation.
    void startAnimation();
    /// Holds frames: mainLoop then only drains the main-thread queue and the release pool.
    void stopAnimation();
    bool isAnimating() const { return _animating; }
    /// Ends the main loop at the next frame: the running scene leaves and is released.
    void end();
    /// True once end has taken effect.
    bool hasEnded() const { return _ended; }
    /// Drops cached data: calls every registered purger.
    void purgeCachedData();
    /// Registers a cache's purge function (the render side's caches register here).
    void addCachePurger(std::function<void()> purger) { _cachePurgers.push_back(std::move(purger)); }

    /// Runs one frame.
    void mainLoop();
    /// Runs n frames.
    void stepFrames(int n);
    /// Frames run since start-up (or the last reset).
    std::uint64_t getTotalFrames() const { return _totalFrames; }

    Scheduler* getScheduler() { return &_scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    /// The draw list of the last frame.
    Renderer* getRenderer() { return &_renderer; }
    /// Injects touches and keys as a window would.
    InputInjector* getInputInjector() const { return _inputInjector.get(); }

    /// The window; the director has one from the start.
    GLView* getOpenGLView() { return &_view; }
    /// Window size in design points (the design resolution as adjusted by the policy).
    Size getWinSize() const { return _view.getDesignResolutionSize(); }
    /// Window size in pixels: the window size times the content scale factor.
    Size getWinSizeInPixels() const { return getWinSize() * _contentScaleFactor; }
    /// A view point (origin top left, y downwards) as a window point (origin bottom left).
    Vec2 convertToGL(const Vec2& viewPoint) const { return {viewPoint.x, getWinSize().height - viewPoint.y}; }
    /// A window point as a view point; the inverse of convertToGL.
    Vec2 convertToUI(const Vec2& windowPoint) const { return convertToGL(windowPoint); }
    Size getVisibleSize() const { return _view.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return _view.getVisibleOrigin(); }
    /// Ratio of asset pixels to design points (1 by default).
    void setContentScaleFactor(float scale) { _contentScaleFactor = scale > 0.0f ? scale : 1.0f; }
    float getContentScaleFactor() const { return _contentScaleFactor; }

    /// Seconds per frame (1/60 by default); values of zero or less are refused.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    /// The time step of the current frame in seconds: always the animation interval.
    float getDeltaTime() const { return _deltaTime; }
    /// Statistics display flag; headless, only recorded.
    void setDisplayStats(bool display) { _displayStats = display; }
    bool isDisplayStats() const { return _displayStats; }
    /// Clear colour of the frame; headless, only recorded.
    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }

    /// Ends the running scene, drops every scheduled callback, listener and action and restores the
    /// defaults, so that each test starts from a fresh director.
    void reset();

private:
    struct Fade;

    Director();
    ~Director();

    void setNextScene();
    void leaveScene(Scene* scene);
    void startFade(Scene* scene, float duration, const Color3B& color);
    void stepFade(double dt);
    void abortFade();
    /// Ends the running and pending scenes and drops every callback, action, listener and draw command.
    void tearDown();
    void finishEnd();
    void visitScene();
    void scheduleActionManager();

    Scheduler _scheduler;
    ActionManager* _actionManager = nullptr;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<InputInjector> _inputInjector;
    Renderer _renderer;
    GLView _view;

    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    std::shared_ptr<Fade> _fade;

    bool _paused = false;
    bool _animating = true;
    bool _ended = false;
    bool _endRequested = false;
    bool _displayStats = false;
    double _animationInterval = 1.0 / 60.0;
    float _deltaTime = 0.0f;
    float _contentScaleFactor = 1.0f;
    Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint64_t _totalFrames = 0;
    std::vector<std::function<void()>> _cachePurgers;
};

} // namespace engine
