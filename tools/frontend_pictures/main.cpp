// Paints the main menu with the privacy consent popup open, with its settings panel open and with the nickname
// popup open, from their draw lists: `zh_frontend_pictures <source folder> <out folder>` writes
// main_menu_privacy.png, settings_panel.png and nickname_popup.png there.

#include "tools/PictureSetup.h"
#include "engine/events/InputInjector.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/net/ServerClientRegistration.h"
#include "module/scenes/MainMenu.h"
#include "module/scenes/ScreenRegistration.h"

#include <string>

namespace {

constexpr const char* kScratch = "zh_frontend_pictures";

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
    return picture_setup::writePicture(path);
}

} // namespace

int main(int argc, char** argv)
{
    const picture_setup::Folders folders = picture_setup::foldersOrExit(argc, argv, "out folder");
    const std::string& out = folders.out;
    picture_setup::useFolders(folders, kScratch);
    registerServerClient();
    registerScreensWithPlayerData();
    registerScreensWithServerClient();
    // No server: requests are dropped.
    NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
    GameData::sharedData()->updateTutorialAsCompleted('C');

    picture_setup::runBlankScreen(1366, 768);
    MainMenu::menuShownOnce = true; // the later showing: no splash over the menu
    const bool written = paintMenu(false, false, false, out + "/main_menu_privacy.png") &&
                         paintMenu(true, true, false, out + "/settings_panel.png") &&
                         paintMenu(true, true, true, out + "/nickname_popup.png");
    picture_setup::removeScratch(kScratch);
    return written ? 0 : 1;
}
