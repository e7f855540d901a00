/*
 * Drives the frame loop and owns the running scene, a pending replacement and the fade between two
 * scenes. Scene changes requested while a scene runs are held in _nextScene or _fade and carried
 * out by mainLoop, after the scheduler has run. The director holds one reference to each scene it
 * stores and gives it up when the scene leaves or the request is dropped. A new replacement
 * cancels the one before it.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

// State of one fade. It holds a reference to the incoming scene until the swap at the half, when
// that reference passes to _runningScene, and one to the overlay until the fade ends.
struct Director::Fade {
    Scene* incoming = nullptr;
    LayerColor* overlay = nullptr;
    double duration = 0.0;
    double elapsed = 0.0;
    bool swapped = false;
};

Director& Director::instance()
{
    // Never destroyed: nodes released during static destruction still reach their services.
    static Director* director = new Director();
    return *director;
}

// The injector keeps working with the dispatcher passed here, so _eventDispatcher must stay
// declared before _inputInjector: members are initialised in declaration order.
Director::Director()
    : _actionManager(new ActionManager())
    , _eventDispatcher(std::make_unique<EventDispatcher>())
    , _inputInjector(std::make_unique<InputInjector>(*_eventDispatcher))
{
    scheduleActionManager();
}

// Defined here because the unique_ptr members need the complete EventDispatcher and InputInjector
// types, which the header only declares.
Director::~Director() = default;

void Director::scheduleActionManager()
{
    // Actions run before every other update, so updates see this frame's positions.
    ActionManager* actions = _actionManager;
    _scheduler.scheduleUpdate(actions, Scheduler::kPrioritySystem, false,
                              [](void* manager, float dt) { static_cast<ActionManager*>(manager)->update(dt); });
}

// --- scenes ---

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        logMessage("engine", "runWithScene: null scene");
        return;
    }
    if (_runningScene) {
        logMessage("engine", "runWithScene refused: a scene runs already (use replaceScene)");
        return;
    }
    scene->retain();
    // Set before onEnter, so the scene's own callbacks already find it as the running scene.
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        logMessage("engine", "replaceScene: null scene");
        return;
    }
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    abortFade();
    scene->retain();
    // The new scene is retained first: if the same scene is requested twice, releasing the old
    // request cannot free it.
    safeRelease(_nextScene);
    _nextScene = scene;
}

void Director::replaceSceneWithFade(Scene* scene, float duration, const Color3B& color)
{
    if (!scene) {
        logMessage("engine", "replaceSceneWithFade: null scene");
        return;
    }
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    // A zero duration would make stepFade divide by zero, so it becomes a plain replacement in the
    // next swap.
    if (duration <= 0.0f) {
        replaceScene(scene);
        return;
    }
    abortFade();
    // A plain replacement still waiting would otherwise be swapped in by mainLoop in the middle of
    // the fade.
    safeRelease(_nextScene);
    startFade(scene, duration, color);
}

bool Director::isInTransition() const
{
    return _fade != nullptr;
}

const Node* Director::fadeLayer() const
{
    return _fade ? _fade->overlay : nullptr;
}

// The release may destroy the scene, so callers must overwrite _runningScene straight afterwards.
void Director::leaveScene(Scene* scene)
{
    scene->onExit();
    scene->cleanup();
    scene->release();
}

void Director::setNextScene()
{
    Scene* incoming = _nextScene;
    // Cleared before any callback runs, so a replaceScene made from onEnter is kept for the next
    // frame.
    _nextScene = nullptr;
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        leaveScene(_runningScene);
    }
    _runningScene = incoming;
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::startFade(Scene* scene, float duration, const Color3B& color)
{
    scene->retain();
    _fade = std::make_shared<Fade>();
    _fade->incoming = scene;
    _fade->duration = duration;
    // The overlay starts fully transparent. It belongs to no scene, so the director retains it and
    // visitScene draws it.
    _fade->overlay = LayerColor::create(Color4B(color, 0));
    _fade->overlay->retain();
    // Input during a transition would reach a scene that is leaving or not yet settled.
    _inputInjector->cancelAllTouches();
    _inputInjector->setEnabled(false);
    _runningScene->onExitTransitionDidStart();
}

void Director::stepFade(double dt)
{
    // Held here: a scene leaving or entering may replace the scene again, which ends this fade.
    const std::shared_ptr<Fade> held = _fade;
    Fade& fade = *held;
    // Frame times and float durations round; a hair short of the mark counts as reaching it.
    constexpr double kSlack = 1e-6;
    fade.elapsed += dt;
    const double half = fade.duration / 2.0;
    if (!fade.swapped && fade.elapsed + kSlack >= half) {
        // Fully covered: the old scene leaves and the new one enters behind the colour.
        Scene* incoming = fade.incoming;
        // The reference moves to _runningScene below. Clearing the field keeps abortFade from
        // releasing it too.
        fade.incoming = nullptr;
        fade.swapped = true;
        leaveScene(_runningScene);
        _runningScene = incoming;
        incoming->onEnter();
        // A callback above has ended or replaced this fade, and its overlay has been released, so
        // nothing more may be done with it.
        if (_fade != held)
            return;
    }
    // Cover rises from 0 to 1 in the first half and falls back in the second. With a duration of 1
    // s, both 0.25 s and 0.75 s give 0.5, an opacity of 128.
    const double cover = fade.swapped ? 1.0 - (fade.elapsed - half) / half : fade.elapsed / half;
    fade.overlay->setOpacity(static_cast<uint8_t>(std::clamp(cover, 0.0, 1.0) * 255.0 + 0.5));
    if (fade.elapsed + kSlack >= fade.duration) {
        // Input is enabled again and _fade is empty before the scene hears that its transition is
        // over, so it may start another fade from that callback.
        Scene* arrived = _runningScene;
        abortFade();
        arrived->onEnterTransitionDidFinish();
    }
}

void Director::abortFade()
{
    if (!_fade)
        return;
    // Emptying _fade first makes isInTransition false before the references are released.
    std::shared_ptr<Fade> fade = std::move(_fade);
    // Cut short before the half, the old scene simply stays; after it the new one has entered already.
    safeRelease(fade->incoming);
    safeRelease(fade->overlay);
    _inputInjector->setEnabled(true);
}

// --- running ---

void Director::pause()
{
    _paused = true;
}

void Director::resume()
{
    _paused = false;
}

void Director::startAnimation()
{
    _animating = true;
}

void Director::stopAnimation()
{
    _animating = false;
}

// Only sets a flag. The next mainLoop does the teardown, so a scene can call this from its own
// update without being released underneath it.
void Director::end()
{
    _endRequested = true;
}

void Director::tearDown()
{
    abortFade();
    safeRelease(_nextScene);
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        leaveScene(_runningScene);
        _runningScene = nullptr;
    }
    // Services are emptied after the scenes have left, so anything scheduled or registered by an
    // exit callback is dropped as well.
    _scheduler.unscheduleAll();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _renderer.clear();
}

void Director::finishEnd()
{
    _endRequested = false;
    tearDown();
    _animating = false;
    _ended = true;
}

void Director::purgeCachedData()
{
    for (const auto& purger : _cachePurgers)
        purger();
}

void Director::setAnimationInterval(double seconds)
{
    if (seconds <= 0.0) {
        logMessage("engine", "setAnimationInterval refused: %g", seconds);
        return;
    }
    _animationInterval = seconds;
}

void Director::visitScene()
{
    _renderer.clear();
    // The overlay is visited after the scene so that its commands come later in the draw list and
    // cover it.
    if (_runningScene)
        _runningScene->visit(_renderer, AffineTransform::identity(), false);
    if (_fade)
        _fade->overlay->visit(_renderer, AffineTransform::identity(), false);
}

void Director::mainLoop()
{
    // Host answers arrive through the queue, so it drains even while paused, stopped or ended.
    MainThreadQueue::shared().drain();
    if (_endRequested)
        finishEnd();
    if (_animating) {
        _deltaTime = static_cast<float>(_animationInterval);
        // Pausing also freezes a fade, but a pending plain replacement is still swapped in below.
        if (!_paused) {
            _scheduler.update(_deltaTime);
            if (_fade)
                stepFade(_animationInterval);
        }
        if (_nextScene)
            setNextScene();
        visitScene();
        ++_totalFrames;
    }
    // Comes last, so autoreleased objects made during the frame live until it is over.
    ReleasePool::shared().clear();
}

void Director::stepFrames(int n)
{
    for (int i = 0; i < n; ++i)
        mainLoop();
}

void Director::reset()
{
    tearDown();
    _scheduler.setTimeScale(1.0f);
    _eventDispatcher->setEnabled(true);
    _inputInjector->cancelAllTouches();
    _inputInjector->setEnabled(true);
    // tearDown has unscheduled everything, including the action manager's update, and without this
    // actions would no longer advance. Registered cache purgers are kept, since caches register
    // only once.
    scheduleActionManager();
    ReleasePool::shared().clear();
    _view = GLView();
    _paused = false;
    _animating = true;
    _ended = false;
    _endRequested = false;
    _displayStats = false;
    _animationInterval = 1.0 / 60.0;
    _deltaTime = 0.0f;
    _contentScaleFactor = 1.0f;
    _clearColor = Color4F{0.0f, 0.0f, 0.0f, 1.0f};
    _totalFrames = 0;
}

} // namespace engine
