// Paints the main menu with the privacy consent popup open, and the main menu with its settings panel open,
// from their draw lists: `zh_frontend_pictures <source folder> <out folder>` writes main_menu_privacy.png and
// settings_panel.png there.

#include "engine/events/InputInjector.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/data/GameData.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/net/ServerClientRegistration.h"
#include "module/scenes/MainMenu.h"
#include "module/scenes/ScreenRegistration.h"
#include "module/util/TextManager.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool paintMenu(bool privacyAccepted, bool openSettings, const std::string& path)
{
    engine::Director& director = engine::Director::instance();
    QVStorageCloud::sharedUtil()->userInfo.hasAcceptPrivacy = privacyAccepted;
    MainMenu* menu = MainMenu::create();
    if (!menu)
        return false;
    director.replaceScene(menu);
    director.stepFrames(40); // the popup opens in 0.3 s
    if (openSettings) {
        engine::Vec2 at;
        if (!MainMenu::controlWorldPosition("settings", at))
            return false;
        director.getInputInjector()->tap(1, at);
        director.stepFrames(30);
    }
    if (!engine::writeLastFramePng(path)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source folder> <out folder>\n", argv[0]);
        return 2;
    }
    const std::string source = argv[1];
    const std::string out = argv[2];
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({source + "/assets/resources-hd", source + "/assets/placeholder", source + "/assets/values"});
    // A fresh install: the account record and settings go to a scratch folder.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "zh_frontend_pictures";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    files.setWritablePath(scratch.string() + "/");
    TextManager::sharedManager()->setLanguage("en");
    registerServerClient();
    registerScreensWithPlayerData();
    registerScreensWithServerClient();
    // No server: requests are dropped.
    NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
    GameData::sharedData()->updateTutorialAsCompleted('C');

    engine::Director& director = engine::Director::instance();
    director.getOpenGLView()->setFrameSize(1366, 768);
    director.getOpenGLView()->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(engine::Scene::create());
    MainMenu::menuShownOnce = true; // the later showing: no splash over the menu
    const bool written = paintMenu(false, false, out + "/main_menu_privacy.png") && paintMenu(true, true, out + "/settings_panel.png");
    std::filesystem::remove_all(scratch);
    return written ? 0 : 1;
}
