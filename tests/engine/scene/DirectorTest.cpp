/*
 * Checks the director's scene changes, fades, frame stepping and screen sizes, and the application
 * callbacks. Scenes carry a Probe that writes its life-cycle calls into the fixture's log, and
 * tests compare that log after advancing frames with mainLoop() or stepFrames(). Scene changes and
 * end() are requests that take effect in a later frame, so many tests check the state both before
 * and after stepping. The director is a single shared object, so loops over several cases reset it
 * and clear the log themselves.
 */
#include "tests/engine/scene/DirectorFixture.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Application.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::Scene;
using enginetest::DirectorTest;
using enginetest::Probe;

using DirectorScenes = DirectorTest;

// A scene whose root records its life cycle under a name.
Scene* recordingScene(const std::string& name, std::vector<std::string>* log)
{
    // The scene is autoreleased, so it has to be run, handed to the director or retained before
    // frames drain the pool. The probe's name serves as log prefix, as key for getChildByName()
    // and as the name of the quad it draws.
    auto* scene = Scene::create();
    scene->addChild(Probe::create(name, log));
    return scene;
}

TEST_F(DirectorScenes, ReplaceSceneSwapsInTheNextFrameAndCleansTheOldOneUp)
{
    EXPECT_EQ(director().getRunningScene(), nullptr);
    Scene* first = recordingScene("A", &log);
    director().runWithScene(first);
    EXPECT_EQ(director().getRunningScene(), first);
    int calls = 0;
    // Scheduled on the old scene's node, so a count of zero at the end shows that the callback ran
    // neither in the swap frame nor in the three frames after it.
    first->getChildByName("A")->schedule([&](float) { ++calls; }, "tick");

    Scene* second = recordingScene("B", &log);
    // Drops the entries written when the first scene entered, leaving just the records of the
    // swap.
    log.clear();
    director().replaceScene(second);
    EXPECT_EQ(director().getRunningScene(), first);
    director().mainLoop();
    EXPECT_EQ(director().getRunningScene(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"A exitStart", "A exit", "B enter", "B enterDone"}));
    director().stepFrames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(DirectorScenes, FadeSwapsScenesHalfwayThroughTheColour)
{
    struct Rate {
        double interval;
        int swapFrame, lastFrame; // 0.5 s: covered after a quarter second, uncovered after half a second
    };
    // At 60 per second the half at 0.25 s falls exactly on frame 15. At 30 per second frame 7 is
    // at 0.233 s and frame 8 at 0.267 s, so the swap comes one frame late, at 8. Both end at 0.5
    // s, on frames 30 and 15.
    for (const Rate rate : {Rate{1.0 / 60.0, 15, 30}, Rate{1.0 / 30.0, 8, 15}}) {
        SCOPED_TRACE(1.0 / rate.interval);
        director().reset();
        log.clear();
        director().setAnimationInterval(rate.interval);
        director().runWithScene(recordingScene("A", &log));
        Scene* second = recordingScene("B", &log);
        log.clear();
        director().replaceSceneWithFade(second, 0.5f);
        // Unlike a plain replace, a fade tells the old scene at once that it is leaving; its exit
        // follows at the swap.
        EXPECT_EQ(log, (std::vector<std::string>{"A exitStart"}));
        EXPECT_TRUE(director().isInTransition());

        // Reads the list anew on each call. The fade's colour is drawn over everything else, so it
        // is the last command while the fade runs.
        auto overlay = [&] { return director().getRenderer()->commands().back().color; };
        // Stops one frame before the swap, when the cover is about 14/15 opaque, or 238 of 255.
        director().stepFrames(rate.swapFrame - 1);
        EXPECT_EQ(log.size(), 1u);
        EXPECT_GT(overlay().a, 200);
        director().mainLoop();
        EXPECT_EQ(log, (std::vector<std::string>{"A exitStart", "A exit", "B enter"}));
        EXPECT_EQ(director().getRunningScene(), second);
        EXPECT_GT(overlay().a, 230); // fully covered at the half itself; a frame past it at 30 per second
        EXPECT_EQ(overlay().rgb(), engine::Color3B::black());
        // Stops one frame before the end, so that the next mainLoop() alone must bring enterDone.
        director().stepFrames(rate.lastFrame - rate.swapFrame - 1);
        EXPECT_EQ(log.size(), 3u);
        director().mainLoop();
        EXPECT_EQ(log.back(), "B enterDone");
        EXPECT_FALSE(director().isInTransition());
        // One further frame is drawn, because the list must now hold the scene's own quad without
        // the fade's colour.
        director().mainLoop();
        EXPECT_EQ(enginetest::drawnNames(), (std::vector<std::string>{"B"}));
    }
}

// A scene that runs a hook when it enters or leaves, as a scene that moves on at once does.
class HookScene : public Scene {
public:
    // Either hook may be left empty, in which case it is skipped. Whatever a hook captures by
    // reference has to outlive the scene's entering and leaving.
    static HookScene* create(std::function<void()> onEnterHook, std::function<void()> onExitHook = {})
    {
        auto* scene = new HookScene();
        scene->_onEnterHook = std::move(onEnterHook);
        scene->_onExitHook = std::move(onExitHook);
        return engine::autoreleaseIfInitialized(scene, scene->init());
    }
    // The base class runs first, so the scene has fully entered when the hook asks the director
    // for another one. onExit() keeps the same order.
    void onEnter() override
    {
        Scene::onEnter();
        if (_onEnterHook)
            _onEnterHook();
    }
    void onExit() override
    {
        Scene::onExit();
        if (_onExitHook)
            _onExitHook();
    }

private:
    std::function<void()> _onEnterHook;
    std::function<void()> _onExitHook;
};

TEST_F(DirectorScenes, AReplaceFromInsideTheFadesSwapCutsTheFadeShort)
{
    struct Case {
        const char* name;
        bool fromExit;
        bool withFade;
    };
    for (const Case c : {Case{"enter, plain", false, false}, Case{"enter, fade", false, true},
                         Case{"exit, plain", true, false}, Case{"exit, fade", true, true}}) {
        SCOPED_TRACE(c.name);
        director().reset();
        log.clear();
        Scene* last = recordingScene("C", &log);
        last->retain(); // the hook runs after the pool let go of it
        // The request arrives while the director is in the middle of the fade's swap. The case is
        // captured by value, but the scene pointer by reference, so it must stay in scope until
        // the frames below have run.
        const auto moveOn = [&, c] {
            if (c.withFade)
                director().replaceSceneWithFade(last, 0.2f);
            else
                director().replaceScene(last);
        };
        Scene* first = c.fromExit ? static_cast<Scene*>(HookScene::create({}, moveOn)) : Scene::create();
        director().runWithScene(first);
        Scene* second = c.fromExit ? Scene::create() : static_cast<Scene*>(HookScene::create(moveOn));
        director().replaceSceneWithFade(second, 0.5f);
        // At 60 frames per second this is one second, longer than the 0.5 s and 0.2 s fades
        // together, so whichever path was taken has finished.
        director().stepFrames(60);
        EXPECT_EQ(director().getRunningScene(), last);
        EXPECT_FALSE(director().isInTransition());
        // The last scene must enter exactly once and never leave. The two scenes before it have no
        // probe and so add nothing to the log.
        EXPECT_EQ(log, (std::vector<std::string>{"C enter", "C enterDone"}));
        director().getInputInjector()->tap(1, {10, 10}); // input is back on
        EXPECT_TRUE(director().getInputInjector()->isEnabled());
        last->release();
    }
}

TEST_F(DirectorScenes, InputIsIgnoredDuringAFade)
{
    director().runWithScene(Scene::create());
    auto* scene = Scene::create();
    int touches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, since the incremented count is above zero.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++touches > 0; };
    // Registered by priority and not with a node, so the listener does not depend on either scene
    // and still hears the tap after the swap.
    director().getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    director().replaceSceneWithFade(scene, 0.3f);
    director().getInputInjector()->tap(1, {10, 10});
    EXPECT_EQ(touches, 0);
    director().stepFrames(18);
    director().getInputInjector()->tap(1, {10, 10});
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorScenes, EndLetsTheSceneLeave)
{
    director().runWithScene(recordingScene("A", &log));
    log.clear();
    // Merely asks for the end; the scene leaves in the next mainLoop(), with the same two calls as
    // in a replace.
    director().end();
    EXPECT_FALSE(director().hasEnded());
    director().mainLoop();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A exitStart", "A exit"}));
}

TEST_F(DirectorScenes, StoppedAnimationHoldsFramesButDrainsTheQueue)
{
    director().runWithScene(Scene::create());
    director().stopAnimation();
    int posted = 0;
    engine::performInMainThread([&] { ++posted; });
    // Two loops run the posted function once, so the queue is emptied as it is drained, yet
    // neither loop counts as a frame.
    director().stepFrames(2);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(director().getTotalFrames(), 0u);
    director().startAnimation();
    director().mainLoop();
    EXPECT_EQ(director().getTotalFrames(), 1u);
}

struct ResolutionCase {
    float frameW, frameH, designW, designH;
    float winW, winH;
};

TEST_F(DirectorScenes, FixedHeightKeepsTheDesignHeightAndFollowsTheFrameWidth)
{
    // Each expected width is the frame width divided by the scale that fits the height. For
    // 1920x1080 the scale is 1080 / 640 = 1.6875, and 1920 / 1.6875 = 1137.7778. The design width
    // does not enter into the result.
    const ResolutionCase cases[] = {
        {1136, 640, 1136, 640, 1136, 640},
        {1920, 1080, 1136, 640, 1137.7778f, 640},
        {960, 720, 1136, 640, 853.3333f, 640},
        {2436, 1125, 1136, 640, 1385.8134f, 640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameW);
        engine::GLView* view = director().getOpenGLView();
        view->setFrameSize(c.frameW, c.frameH);
        view->setDesignResolutionSize(c.designW, c.designH, engine::ResolutionPolicy::FIXED_HEIGHT);
        EXPECT_NEAR(director().getWinSize().width, c.winW, 1e-3);
        EXPECT_NEAR(director().getWinSize().height, c.winH, 1e-3);
        EXPECT_NEAR(director().getVisibleSize().width, c.winW, 1e-3);
        EXPECT_NEAR(director().getVisibleSize().height, c.winH, 1e-3);
        EXPECT_EQ(director().getVisibleOrigin(), (engine::Vec2{0, 0}));
        EXPECT_NEAR(view->getScaleY(), c.frameH / c.designH, 1e-5);
    }
    // A window point at the top left of the frame is the top left of the design space.
    director().getOpenGLView()->setFrameSize(1920, 1080);
    // Frame points count down from the top while design points count up from the bottom, so y = 0
    // becomes the full design height of 640.
    EXPECT_TRUE(director().getOpenGLView()->convertFramePointToDesign({0, 0}).fuzzyEquals({0, 640}, 1e-3f));
}

TEST_F(DirectorScenes, FramesAdvanceByTheAnimationInterval)
{
    director().runWithScene(Scene::create());
    director().setAnimationInterval(1.0 / 30.0);
    // A zero interval leaves the 1/30 s set above in force. Frames advance by that fixed interval
    // and not by measured time, which makes tests that count frames repeatable.
    director().setAnimationInterval(0); // refused
    director().mainLoop();
    EXPECT_FLOAT_EQ(director().getDeltaTime(), 1.0f / 30.0f);
}

class RecordingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        calls.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    // Runs before launching, as the expected order of calls shows, so the attributes are settled
    // by then.
    void initGLContextAttrs() override
    {
        calls.push_back("attrs");
        engine::GLContextAttrs attrs;
        attrs.stencilBits = 0;
        setGLContextAttrs(attrs);
    }
    std::vector<std::string> calls;
};

TEST_F(DirectorScenes, ApplicationCallbacksAndTheLoadHook)
{
    std::unique_ptr<RecordingApp> app;
    // Setting the hook creates nothing yet; the application comes into being when
    // handleLibraryLoad() calls the hook.
    engine::setAppStartupHook([&] { app = std::make_unique<RecordingApp>(); });
    int vm = 0;
    EXPECT_TRUE(engine::handleLibraryLoad(&vm));
    EXPECT_EQ(engine::getJavaVM(), &vm);
    ASSERT_TRUE(app);
    EXPECT_EQ(engine::Application::getInstance(), app.get());
    EXPECT_TRUE(app->run());
    app->enterBackground();
    app->enterForeground();
    EXPECT_EQ(app->calls, (std::vector<std::string>{"attrs", "launch", "background", "foreground"}));
    EXPECT_EQ(engine::Application::getGLContextAttrs().stencilBits, 0);
    app.reset();
    // Destroying the application clears the shared instance pointer, which would otherwise be left
    // pointing at a dead object.
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    // The hook refers to a local variable of this test, so it must be removed before the test
    // returns.
    engine::setAppStartupHook(nullptr);
    EXPECT_FALSE(engine::handleLibraryLoad(nullptr));
}

} // namespace
