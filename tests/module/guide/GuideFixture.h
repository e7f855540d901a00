#pragma once
// A new player, a running scene with the tutorial overlay on it, placeholder art, the texts, stepped
// frames and injected taps; the overlay's two events are counted.

#include "tests/support/PlayerDataFixture.h"

#include "engine/events/EventKeyboard.h"
#include "engine/events/InputInjector.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/guide/TutorialLayer.h"
#include "module/util/TextManager.h"

#include <cmath>

class GuideTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        engine::Director& director = engine::Director::instance();
        director.reset();
        engine::PlaceholderAssets::instance().reset();
        engine::FileUtils::instance().setSearchPaths({ZH_SOURCE_DIR "/assets/placeholder", ZH_SOURCE_DIR "/assets/values"});
        TextManager::sharedManager()->setLanguage("en");
        director.setAnimationInterval(1.0 / kFps);
        scene = engine::Scene::create();
        director.runWithScene(scene);
        layer = TutorialLayer::create();
        ASSERT_TRUE(layer);
        scene->addChild(layer.get(), 2000);
        listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(TutorialLayer::kStepChangedEvent, [this] { ++stepsChanged; }));
        listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(TutorialLayer::kBubbleHiddenEvent, [this] { ++bubblesHidden; }));
        frames(1);
    }
    void TearDown() override
    {
        listeners.clear();
        layer.reset();
        engine::Director::instance().reset();
        engine::PlaceholderAssets::instance().reset();
        TutorialLayer::setCurrentTutorial(0);
        RulesTest::TearDown();
    }

    static constexpr int kFps = 60;

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            now += 1.0 / kFps;
            engine::Director::instance().stepFrames(1);
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * kFps))); }

    /// A tap at a window point, then one frame.
    void tap(const engine::Vec2& at = engine::Vec2(600, 300))
    {
        engine::Director::instance().getInputInjector()->tap(++touchId, at);
        frames(1);
    }
    void backKey()
    {
        engine::Director::instance().getInputInjector()->keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
        frames(1);
    }
    /// Steps frames until the shown step takes a tap (at most the seconds); false when it never does.
    bool waitUntilClickable(double most = 3.0)
    {
        for (int i = 0; i < most * kFps; ++i) {
            if (layer->bubbleClickable)
                return true;
            frames(1);
        }
        return layer->bubbleClickable;
    }
    /// Taps through the running conversation; the number of steps it showed, or -1 when it did not end.
    int tapThrough(int mostSteps = 20)
    {
        const int hiddenBefore = bubblesHidden;
        for (int steps = 1; steps <= mostSteps; ++steps) {
            if (!waitUntilClickable())
                return -1;
            tap();
            if (!layer->conversationRunning) {
                seconds(0.5);
                return bubblesHidden == hiddenBefore + 1 ? steps : -1;
            }
        }
        return -1;
    }

    engine::Scene* scene = nullptr;
    std::shared_ptr<TutorialLayer> layer;
    std::vector<CustomListenerHandle> listeners;
    int stepsChanged = 0;
    int bubblesHidden = 0;
    int touchId = 0;
};
