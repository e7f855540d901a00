#pragma once
// A new player on a 1366 x 768 window with the game's own assets, a fake game server, no scene history, no
// account and the frame-rate tracker at 60 fps: the starting point of every front-end test.

#include "tests/support/FloatingTip.h"
#include "tests/support/PlayerDataFixture.h"

#include "engine/events/InputInjector.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/MiscWrapper.h"
#include "module/scenes/MainMenu.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/SceneStandIns.h"
#include "module/scenes/factory/KioskScene.h"
#include "module/ui/BuyButton.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/GameSettings.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <functional>
#include <string>

class FrontEndTest : public NewPlayerTest {
protected:
    void SetUp() override
    {
        NewPlayerTest::SetUp();
        engine::Director& director = engine::Director::instance();
        director.reset();
        restartFrameRateTracker();
        engine::GLView* view = director.getOpenGLView();
        view->setFrameSize(1366, 768);
        view->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setResourceRoot(ZH_SOURCE_DIR);
        files.setSearchPaths({"assets/resources-hd", "assets/placeholder", "assets/values"});
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        // The server error texts come from the assets set just now.
        NetDataMgr::getInstance()->initNet();
        TextManager::sharedManager()->setLanguage("en");
        director.runWithScene(engine::Scene::create());
        record() = QVStorageCloud::userData{};
        GameDataNew::sharedData()->clearPlayerData();
        *SceneInfo::sharedInfo() = SceneInfo{};
        IAPHelper::keepPlatform("");
        qv::MiscWrapper::logedIn = false;
        qv::MiscWrapper::firstTimeToGame = false;
        // Later menus of a run: no splash unless a test asks for it.
        MainMenu::menuShownOnce = true;
        GameSettings& settings = GameSettings::sharedSettings();
        settings.updateSounds(true);
        settings.updateMusic(true);
        settings.updateSoundsPausedForTransition(false);
        SoundPlayer::sharedPlayer()->stopAllSounds();
    }
    void TearDown() override
    {
        held.reset();
        engine::Director::instance().reset();
        NewPlayerTest::TearDown();
    }

    /// The frame-rate tracker is made once a process and schedules itself then: a director reset drops its
    /// update, and it would keep the ratio of the test that made it (2 after one at 30 fps) for every later one.
    /// It starts each test at 60 fps and runs every frame, as in the game.
    static void restartFrameRateTracker()
    {
        FPSManager* tracker = FPSManager::sharedManager().get();
        if (!tracker)
            return;
        for (int i = 0; i < 120; ++i)
            tracker->update(1.0f / 60.0f);
        tracker->setTargetFPS(60);
        tracker->scheduleUpdates();
    }

    static QVStorageCloud::userData& record() { return QVStorageCloud::sharedUtil()->userInfo; }
    static engine::Director& director() { return engine::Director::instance(); }
    static void step(int frames = 1) { director().stepFrames(frames); }
    static std::string running()
    {
        engine::Scene* scene = director().getRunningScene();
        return scene ? scene->getName() : std::string();
    }
    /// Steps until the scene runs and no fade is under way; false after the frame limit.
    static bool stepUntilRunning(const std::string& name, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (running() == name && !director().isInTransition())
                return true;
            step();
        }
        return false;
    }
    /// The text of the floating tip on the running scene, or empty.
    static std::string tip() { return floatingTip().value_or(""); }
    /// A tap on a named control of the running main menu; false when it is not shown.
    static bool press(const std::string& control)
    {
        engine::Vec2 at;
        if (!MainMenu::controlWorldPosition(control, at))
            return false;
        director().getInputInjector()->tap(1, at);
        return true;
    }
    /// Taps a running tutorial conversation to its end, one frame (as the caller steps them) between taps;
    /// false when it does not end.
    static bool tapThroughConversation(const TutorialLayer& layer, const std::function<void()>& nextFrame)
    {
        for (int i = 0; i < 3000 && (layer.conversationRunning || layer.bubblesShown); ++i) {
            if (layer.bubbleClickable)
                director().getInputInjector()->tap(1, engine::Vec2(600, 300));
            nextFrame();
        }
        return !layer.conversationRunning && !layer.bubblesShown;
    }
    /// The index of the first request to the path at or after `from`, or -1.
    int requestTo(const std::string& path, std::size_t from = 0) const
    {
        for (std::size_t i = from; i < server->count(); ++i)
            if (server->path(i) == path)
                return static_cast<int>(i);
        return -1;
    }
    MainMenu* menu() const { return dynamic_cast<MainMenu*>(director().getRunningScene()); }
    /// Builds a main menu and runs it at once.
    MainMenu* showMenu()
    {
        MainMenu* built = MainMenu::create();
        if (built)
            director().replaceScene(built);
        step();
        // Kept for the test, also after the menu has left for another scene.
        held = menu() ? qv_adopt(menu()) : nullptr;
        return held.get();
    }

    std::shared_ptr<MainMenu> held;
};
