// Where the host's scripted press lands: a named control's point in surface pixels, and no point at all for a
// control that lies off the screen, where no finger can reach it, or while the waiting layer takes every touch.

#include "tests/module/platform/HostJvm.h"
#include "tests/module/app/MainMenuStage.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/popups/PopupController.h"
#include "module/scenes/MainMenu.h"
#include "module/ui/ButtonData.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "tests/support/WritableFolder.h"

#include <gtest/gtest.h>

#include <optional>

extern "C" JNIEXPORT jfloatArray JNICALL Java_engine_host_EngineRenderer_nativeControlPosition(JNIEnv* env, jclass,
                                                                                                jstring name);
extern "C" JNIEXPORT jboolean JNICALL Java_engine_host_EngineRenderer_nativeTouchesHeldBack(JNIEnv* env, jclass,
                                                                                              jboolean beginning);

namespace {

/// The host's answer for the control: its surface pixel, or nothing.
std::optional<engine::Vec2> hostPosition(const char* control)
{
    JNIEnv* env = hosttest::env();
    jstring name = env->NewStringUTF(control);
    jfloatArray at = Java_engine_host_EngineRenderer_nativeControlPosition(env, nullptr, name);
    env->DeleteLocalRef(name);
    if (!at)
        return std::nullopt;
    jfloat pixels[2];
    env->GetFloatArrayRegion(at, 0, 2, pixels);
    env->DeleteLocalRef(at);
    return engine::Vec2(pixels[0], pixels[1]);
}

/// Whether the host holds its raw taps and touches going down back, or with `beginning` false its moves and
/// releases.
bool touchesHeldBack(bool beginning = true)
{
    return Java_engine_host_EngineRenderer_nativeTouchesHeldBack(hosttest::env(), nullptr, beginning ? JNI_TRUE : JNI_FALSE)
           == JNI_TRUE;
}

class PlainPopup : public PopupController {
public:
    static std::shared_ptr<PlainPopup> create()
    {
        return qv_engine_allocator<PlainPopup>::allocWith([](PlainPopup& popup) {
            popup.popupType = 6;
            popup.popupScale = 1.0f;
            return popup.init();
        });
    }

protected:
    PlainPopup() = default;
};

class ControlPosition : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(hosttest::env(), nullptr);
        engine::FileUtils::instance().setSearchPaths({ZH_SOURCE_DIR "/assets/placeholder", ZH_SOURCE_DIR "/assets/values"});
        engine::Director& director = engine::Director::instance();
        director.reset();
        // A surface twice the design size: the answer is in the surface's pixels.
        director.getOpenGLView()->setFrameSize(2732, 1536);
        director.getOpenGLView()->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
        scene = engine::Scene::create();
        director.runWithScene(scene);
        director.stepFrames(1);
        popup = PlainPopup::create();
        ASSERT_TRUE(popup);
        scene->addChild(popup.get(), 800);
        popup->animateIn();
        director.stepFrames(60);
        ASSERT_TRUE(popup->ready);
        ASSERT_TRUE(popup->buttonWithId(PopupController::kCloseButtonId));
    }
    void TearDown() override
    {
        popup.reset();
        engine::Director::instance().reset();
        engine::PlaceholderAssets::instance().reset();
    }

    /// The close button's middle on the design screen.
    engine::Vec2 closeMiddle() const
    {
        const auto button = popup->buttonWithId(PopupController::kCloseButtonId);
        const engine::Rect& rect = button->touchRect;
        return button->getContainerNode()->convertToWorldSpace(
            {rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2});
    }

    engine::Scene* scene = nullptr;
    std::shared_ptr<PlainPopup> popup;
};

TEST_F(ControlPosition, AControlOnTheScreenIsPressedAtItsPixel)
{
    const engine::Vec2 middle = closeMiddle();
    const std::optional<engine::Vec2> at = hostPosition("popup-close");
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, middle.x * 2, 0.5f);
    EXPECT_NEAR(at->y, 1536 - middle.y * 2, 0.5f) << "from the top, as the host's touches come";
    EXPECT_FALSE(hostPosition("no-such-control"));
}

TEST_F(ControlPosition, AControlOffTheScreenIsNotShown)
{
    // The popup moved so far that its close button lies beyond each edge in turn.
    const engine::Vec2 home = popup->getPosition();
    const engine::Vec2 middle = closeMiddle();
    struct Case {
        const char* where;
        engine::Vec2 buttonAt;
    };
    for (const Case& c : {Case{"left", {-40, 400}}, Case{"right", {1366 + 40, 400}}, Case{"below", {700, -40}},
                          Case{"above", {700, 768 + 40}}, Case{"far along, as a drone down the map", {-1761, 400}}}) {
        popup->setPosition(home + (c.buttonAt - middle));
        EXPECT_FALSE(hostPosition("popup-close")) << c.where;
    }
    popup->setPosition(home + (engine::Vec2(20, 20) - middle));
    EXPECT_TRUE(hostPosition("popup-close")) << "just inside the corner";
}

TEST_F(ControlPosition, NoControlIsShownWhileTheWaitingLayerIsUp)
{
    // The layer swallows every touch: a press there would be lost, so the host is told to try again.
    disPlayLoader(1);
    ASSERT_TRUE(loaderShown());
    EXPECT_FALSE(hostPosition("popup-close"));
    engine::Director::instance().stepFrames(30);
    EXPECT_FALSE(hostPosition("popup-close")) << "still up";
    disPlayLoader(0);
    ASSERT_FALSE(loaderShown());
    EXPECT_TRUE(hostPosition("popup-close")) << "the press lands once it is gone";
}

TEST_F(ControlPosition, RawTouchesWaitWhilePressesDo)
{
    // A scripted tap or drag would be swallowed as a press would: it is held back exactly while the press is.
    engine::Director& director = engine::Director::instance();
    EXPECT_FALSE(touchesHeldBack());
    disPlayLoader(1);
    EXPECT_TRUE(touchesHeldBack()) << "under the waiting layer";
    // A touch begun before the layer came up still goes to what took it: its move and release go on.
    EXPECT_FALSE(touchesHeldBack(false)) << "a release under the waiting layer";
    director.stepFrames(30);
    EXPECT_TRUE(touchesHeldBack()) << "still up";
    EXPECT_FALSE(hostPosition("popup-close"));
    disPlayLoader(0);
    EXPECT_FALSE(touchesHeldBack()) << "gone";
    EXPECT_TRUE(hostPosition("popup-close"));
    // The director ignores touches while scenes fade from one to the next.
    director.replaceSceneWithFade(engine::Scene::create(), 0.5f);
    director.stepFrames(1);
    ASSERT_TRUE(director.isInTransition());
    EXPECT_TRUE(touchesHeldBack()) << "between scenes";
    EXPECT_TRUE(touchesHeldBack(false)) << "a release between scenes";
    director.stepFrames(60);
    ASSERT_FALSE(director.isInTransition());
    EXPECT_FALSE(touchesHeldBack()) << "on the next scene";
}

// A scene's own control (the main menu's Play, which the menu places itself) waits for the waiting layer as
// a named one does.
class SceneControlPosition : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(hosttest::env(), nullptr);
        ASSERT_NE(hosttest::sharedActivity(), nullptr);
        folder.emplace();
        apptest::showWindow();
        NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
        QVStorageCloud::sharedUtil()->userInfo = QVStorageCloud::userData{};
        QVStorageCloud::sharedUtil()->userInfo.hasAcceptPrivacy = true;
        menu = apptest::runMainMenu();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override
    {
        disPlayLoader(0);
        NetDataMgr::getInstance()->setSender({});
        menu.reset();
        engine::Director::instance().reset();
        folder.reset();
    }

    std::optional<support::WritableFolder> folder;
    std::shared_ptr<MainMenu> menu;
};

TEST_F(SceneControlPosition, APlayUnderTheWaitingLayerWaits)
{
    ASSERT_TRUE(hostPosition("play"));
    disPlayLoader(1);
    EXPECT_FALSE(hostPosition("play")) << "the layer would swallow it";
    disPlayLoader(0);
    EXPECT_TRUE(hostPosition("play"));
}

} // namespace
