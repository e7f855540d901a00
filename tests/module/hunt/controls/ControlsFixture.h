#pragma once
// A HUD on a plain scene, fed by injected touches, stepped frame by frame in the hunt's order: the touches,
// then the player's poll, then the HUD's own update.

#include "engine/events/InputInjector.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/net/NetDataMgr.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "tests/support/WritableFolder.h"

#include <gtest/gtest.h>

#include <optional>

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder.emplace();
        engine::Director::instance().reset();
        engine::PlaceholderAssets::instance().setEnabled(true);
        // The number fonts are assets of our own; the labels need them.
        engine::FileUtils::instance().setSearchPaths({std::string(ZH_SOURCE_DIR) + "/assets/placeholder"});
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640,
                                                                               engine::ResolutionPolicy::FIXED_HEIGHT);
        // No server: the uploads a background or a purchase starts go nowhere.
        NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
        // A new player: level 1, the starting cash, no tutorial done.
        GameData::sharedData()->resetCurrentGameProgressWithDefaultData();
        GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
        auto state = GameState::sharedState();
        state->levelNumber = 2;
        state->bossHunt = false;
        state->zombieWaveHunt = false;
        // The tracker smooths over many frames: settle it at 60 after a test at 30 in the same process.
        for (int i = 0; i < 120; ++i)
            FPSManager::sharedManager()->update(1.0f / 60.0f);
    }
    void TearDown() override
    {
        controls.reset();
        Controls::overrideNotchInset(std::nullopt);
        engine::Director::instance().reset();
        engine::FileUtils::instance().setSearchPaths({});
        NetDataMgr::getInstance()->setSender(nullptr);
        if (FrontGraphicsHolder::hasSharedHolder())
            FrontGraphicsHolder::sharedHolder()->gameSceneRemoved();
        _folder.reset();
    }

    /// A HUD of the screen size with the notch inset, on a running scene.
    Controls& build(float width = 1136, float height = 640, float notch = 0)
    {
        Controls::overrideNotchInset(notch);
        if (controls) {
            // A second HUD in one test starts on a fresh director, at the same frame rate.
            const double interval = engine::Director::instance().getAnimationInterval();
            controls.reset();
            scene.reset();
            engine::Director::instance().reset();
            engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640,
                                                                                   engine::ResolutionPolicy::FIXED_HEIGHT);
            engine::Director::instance().setAnimationInterval(interval);
        }
        scene = qv_adopt(engine::Scene::create());
        engine::Director::instance().runWithScene(scene.get());
        controls = Controls::createWithScreenSize(engine::Size(width, height));
        scene->addChild(controls.get());
        frames(1);
        return *controls;
    }

    /// One frame: the frame-rate tracker, the player's poll (walking and the shot), then the engine's frame with
    /// the HUD's update.
    bool step()
    {
        // The director's reset dropped the frame-rate tracker's own update; it runs first in every frame.
        FPSManager::sharedManager()->update(static_cast<float>(engine::Director::instance().getAnimationInterval()));
        controls->updateMovingDirections(0.0f);
        const bool shot = controls->isShooting();
        engine::Director::instance().mainLoop();
        return shot;
    }
    /// Frames without looking at the shot; the shots they fire are counted.
    int frames(int count)
    {
        int shots = 0;
        for (int i = 0; i < count; ++i)
            shots += step() ? 1 : 0;
        return shots;
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    static engine::InputInjector& fingers() { return *engine::Director::instance().getInputInjector(); }
    static engine::Vec2 centre(const engine::Rect& rect)
    {
        return engine::Vec2(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
    }
    /// A finger put down in the middle of the rectangle and held for the frames.
    void press(int finger, const engine::Rect& rect, int held = 3)
    {
        fingers().touchBegan(finger, centre(rect));
        frames(held);
    }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<Controls> controls;

private:
    std::optional<support::WritableFolder> _folder;
};
