// What the host is told hides the frame just run before it pictures a screen: the fade's colour alone, every
// pixel one colour, or nothing.

#include "tests/module/platform/HostJvm.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

extern "C" JNIEXPORT jint JNICALL Java_engine_host_EngineRenderer_nativeLastFrameHidden(JNIEnv* env, jclass);

namespace {

constexpr int kShown = 0;
constexpr int kFade = 1;
constexpr int kOneColour = 2;

int lastFrameHidden()
{
    return Java_engine_host_EngineRenderer_nativeLastFrameHidden(hosttest::env(), nullptr);
}

/// A scene of a grey ground with a small red box on it, or of one dark colour over the whole screen.
engine::Scene* sceneOf(bool twoColours)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(20, 20, 30, 255), 100, 50));
    if (twoColours)
        scene->addChild(engine::LayerColor::create(engine::Color4B(200, 30, 30, 255), 10, 10), 1);
    return scene;
}

class LastFrameHidden : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(hosttest::env(), nullptr);
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.getOpenGLView()->setFrameSize(100, 50);
        director.getOpenGLView()->setDesignResolutionSize(100, 50, engine::ResolutionPolicy::FIXED_HEIGHT);
    }
    void TearDown() override { engine::Director::instance().reset(); }
};

// A fade of one second at 60 frames a second covers the screen fully at its 30th frame. Only that frame is the
// fade's: half-way the scene shows through it, and a scene whose own art is one dark colour is of one colour.
TEST_F(LastFrameHidden, TellsTheFadeFromTheOtherFramesOfTheTransitionAndFromTheScenesOwnArt)
{
    engine::Director& director = engine::Director::instance();
    engine::Scene* first = sceneOf(true);
    engine::LayerColor* popup = engine::LayerColor::create(engine::Color4B(240, 240, 240, 255), 30, 20);
    first->addChild(popup, 2);
    director.runWithScene(first);
    director.stepFrames(1);
    EXPECT_EQ(lastFrameHidden(), kShown);

    // A touch between frames closes the popup and starts a fade: the popup's box, drawn last in the frame, has
    // left the tree (here kept alive to be asked), and the frame still shows the screen.
    popup->retain();
    popup->removeFromParent();
    director.replaceSceneWithFade(sceneOf(true), 1.0f);
    EXPECT_EQ(lastFrameHidden(), kShown) << "the frame drawn before the fade began";
    popup->release();

    const struct {
        int frames;
        int hidden;
        const char* what;
    } frames[] = {
        {15, kShown, "half-way, the scene shows through the fade"},
        {15, kFade, "the opaque frame of the fade"},
        {40, kShown, "the fade over"},
    };
    for (const auto& row : frames) {
        director.stepFrames(row.frames);
        EXPECT_EQ(lastFrameHidden(), row.hidden) << row.what;
    }
    ASSERT_FALSE(director.isInTransition());

    director.replaceSceneWithFade(sceneOf(false), 1.0f);
    director.stepFrames(70);
    ASSERT_FALSE(director.isInTransition());
    EXPECT_EQ(lastFrameHidden(), kOneColour) << "a scene of one dark colour is no fade";
}

// Over a scene that draws nothing the fade's colour is all a frame shows, however far the fade has come.
TEST_F(LastFrameHidden, TheFadeOverNothingIsTheFadeFromItsFirstFrame)
{
    engine::Director& director = engine::Director::instance();
    director.runWithScene(engine::Scene::create());
    director.stepFrames(1);
    director.replaceSceneWithFade(engine::Scene::create(), 1.0f);
    EXPECT_EQ(lastFrameHidden(), kOneColour) << "a frame that drew nothing, the fade begun since";
    director.stepFrames(5);
    EXPECT_EQ(lastFrameHidden(), kFade);
}

} // namespace
