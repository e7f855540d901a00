// Paints the shop's main menu, its equipment view, the stored-zombie list and the black market from their
// draw lists: `zh_shop_pictures <source folder> <out folder>` writes shop_main_menu.png, shop_equipment.png,
// zombie_list.png and black_market.png there.

#include "tools/PictureSetup.h"
#include "module/data/GameData.h"
#include "module/net/GameDataNew.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/shop/PopupBlackMarket.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/scenes/shop/ZombieListDialog.h"
#include "tools/ScreenPictures.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kScratch = "zh_shop_pictures";

/// Opens the popup on a fresh scene, lets it finish opening and writes the frame.
bool paint(const std::shared_ptr<PopupController>& popup, const std::string& path)
{
    return picture_setup::paintPopup(popup, path, 40);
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
    const picture_setup::Folders folders = picture_setup::foldersOrExit(argc, argv, "out folder");
    const auto& [source, out] = folders;
    std::filesystem::create_directories(out);
    if (!std::filesystem::is_directory(source + "/assets")) {
        std::fprintf(stderr, "%s: %s holds no assets folder\n", argv[0], source.c_str());
        return 2;
    }
    picture_setup::useFolders(folders, kScratch);
    picture_setup::openScreens(1366, 768);
    preparePlayer();

    const bool written = paint(ShopScreen::createWithShopViewId(SHOP_VIEW_MAIN_MENU, nullptr), out + "/shop_main_menu.png") &&
                         paint(ShopScreen::createWithShopViewId(SHOP_VIEW_EQUIPMENT, nullptr, 2), out + "/shop_equipment.png") &&
                         paint(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_WAREHOUSE, nullptr), out + "/zombie_list.png") &&
                         paint(PopupBlackMarket::createPopupBlackMarket(nullptr), out + "/black_market.png");
    picture_setup::removeScratch(kScratch);
    return written ? 0 : 1;
}
