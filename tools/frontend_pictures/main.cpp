// Paints the main menu with the privacy consent popup open, with its settings panel open and with the nickname
// popup open, from their draw lists: `zh_frontend_pictures <source folder> <out folder>` writes
// main_menu_privacy.png, settings_panel.png and nickname_popup.png there.

#include "tools/PictureSetup.h"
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

bool tapControl(const char* name)
{
    engine::Vec2 at;
    if (!MainMenu::controlWorldPosition(name, at))
        return false;
    engine::Director::instance().getInputInjector()->tap(1, at);
    engine::Director::instance().stepFrames(30);
    return true;
}

bool paintMenu(bool privacyAccepted, bool openSettings, bool openNickname, const std::string& path)
{
    engine::Director& director = engine::Director::instance();
    QVStorageCloud::sharedUtil()->userInfo.hasAcceptPrivacy = privacyAccepted;
    MainMenu* menu = MainMenu::create();
    if (!menu)
        return false;
    director.replaceScene(menu);
    director.stepFrames(40); // the popup opens in 0.3 s
    if (openSettings && !tapControl("settings"))
        return false;
    if (openNickname && !tapControl("nickname"))
        return false;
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
    const auto [source, out] = picture_setup::foldersOrExit(argc, argv, "out folder");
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
    const bool written = paintMenu(false, false, false, out + "/main_menu_privacy.png") &&
                         paintMenu(true, true, false, out + "/settings_panel.png") &&
                         paintMenu(true, true, true, out + "/nickname_popup.png");
    std::filesystem::remove_all(scratch);
    return written ? 0 : 1;
}
