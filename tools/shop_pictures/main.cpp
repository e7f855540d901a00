// Paints the shop's main menu, its equipment view, the stored-zombie list and the black market from their
// draw lists: `zh_shop_pictures <source folder> <out folder>` writes shop_main_menu.png, shop_equipment.png,
// zombie_list.png and black_market.png there.

#include "tools/PictureSetup.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/data/GameData.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/net/ServerClientRegistration.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/ScreenRegistration.h"
#include "module/shop/PopupBlackMarket.h"
#include "module/shop/ShopScreen.h"
#include "module/shop/ZombieListDialog.h"
#include "module/util/TextManager.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

/// Opens the popup on a fresh scene, lets it finish opening and writes the frame.
bool paint(const std::shared_ptr<PopupController>& popup, const std::string& path)
{
    if (!popup) {
        std::fprintf(stderr, "could not build the popup of %s\n", path.c_str());
        return false;
    }
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = engine::Scene::create();
    director.replaceScene(scene);
    director.stepFrames(2);
    scene->addChild(popup.get(), 800);
    popup->animateIn();
    director.stepFrames(40);
    if (!engine::writeLastFramePng(path)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

/// A player a few levels in, with some equipment and a roster to list.
void preparePlayer()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->updateGameProgressWithDictionary(json11::Json::object{});
    data->setPlayerLevel(12);
    data->updateCurrentCashAmount(25000);
    data->buyEquipmentWithId(1);
    data->equipmentUpgradedGeneralLevel1(1);
    for (int kind = 1; kind <= 12; ++kind)
        data->addZombieToStorageWithZombieID(kind, 1 + kind % 4, 3);
    SceneInfo::sharedInfo()->currentScene = SCENE_FACTORY;
}

} // namespace

int main(int argc, char** argv)
{
    const auto [source, out] = picture_setup::foldersOrExit(argc, argv, "out folder");
    std::filesystem::create_directories(out);
    if (!std::filesystem::is_directory(source + "/assets")) {
        std::fprintf(stderr, "%s: %s holds no assets folder\n", argv[0], source.c_str());
        return 2;
    }
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({source + "/assets/resources-hd", source + "/assets/placeholder", source + "/assets/values"});
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "zh_shop_pictures";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    files.setWritablePath(scratch.string() + "/");
    TextManager::sharedManager()->setLanguage("en");
    registerServerClient();
    registerScreensWithPlayerData();
    // No server: requests are dropped.
    NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});

    engine::Director& director = engine::Director::instance();
    director.getOpenGLView()->setFrameSize(1366, 768);
    director.getOpenGLView()->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(engine::Scene::create());
    preparePlayer();

    const bool written = paint(ShopScreen::createWithShopViewId(SHOP_VIEW_MAIN_MENU, nullptr), out + "/shop_main_menu.png") &&
                         paint(ShopScreen::createWithShopViewId(SHOP_VIEW_EQUIPMENT, nullptr, 2), out + "/shop_equipment.png") &&
                         paint(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_WAREHOUSE, nullptr), out + "/zombie_list.png") &&
                         paint(PopupBlackMarket::createPopupBlackMarket(nullptr), out + "/black_market.png");
    std::filesystem::remove_all(scratch);
    return written ? 0 : 1;
}
