/*
 * Fills the callback slots through which lower layers reach the screens, so that those layers need
 * not include the screens themselves. One function serves the player data, the progress bar, the
 * order deliveries and the boss challenge; the other serves the server client and the hunt. The
 * lambdas capture nothing and look up shared objects when called, so they stay valid for as long
 * as a slot holds them.
 */
#include "module/scenes/ScreenRegistration.h"

#include "module/data/GameDOrder.h"
#include "module/data/PlayerDataScreens.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/home/HomeLand.h"
#include "module/scenes/home/HomelandPlantViews.h"
#include "module/scenes/MainMenu.h"
#include "module/scenes/factory/PopupMachine.h"
#include "module/scenes/map/PopupDroid.h"
#include "module/scenes/map/WorldMap.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/menu/FrontPopups.h"
#include "module/hunt/scene/GameScene.h"
#include "module/net/NetScreens.h"
#include "module/popups/challenge/PopupBossChallenge.h"
#include "module/popups/challenge/PopupMysteriousZombiesOnMap.h"
#include "module/scenes/shop/PopupZombieConjure.h"
#include "module/scenes/shop/ShopRegistration.h"
#include "module/ui/GameplayProgressBar.h"

void registerScreensWithPlayerData()
{
    PlayerDataScreens& screens = PlayerDataScreens::shared();
    screens.isCurrentTutorial = TutorialLayer::isCurrentTutorial;
    screens.setfirstTime = MainMenu::setfirstTime;
    screens.viewOfPlant = plantViewOf;
    // The slot passes a plain number, so the conversion to the missions' enum is made here.
    screens.accessoryBought = [](int32_t accessoryId) {
        LevelProgressionInfo::sharedInfo()->accessoryBought(static_cast<AccessoryIds>(accessoryId));
    };
    // Read afresh at each call. It gives currentScene, the scene built last, and not the target of
    // a change still under way.
    GameplayProgressBar::setCurrentSceneSource([] { return static_cast<int>(SceneInfo::sharedInfo()->currentScene); });
    registerShopOrderDelivery();
    // The boost and the speed-up are bare premium amounts; the lure a product.
    GameDOrder::setDeliveryHook(PopupMachine::kOrderScreenCode, PopupMachine::orderBoughtSucceed,
                                GameDOrder::sellsProducts({{"", PopupMachine::kBoostButton}}));
    // Each delivery hook joins a screen code, the function that hands over the purchase and a
    // filter naming what that screen sells. A screen that gains a purchase button needs it in its
    // filter too, unless the filter uses kAnyButton.
    GameDOrder::setDeliveryHook(HomeLand::kOrderScreenCode, HomeLand::orderBoughtSucceed,
                                GameDOrder::sellsProducts({{"", HomeLand::kSpeedUpButton}}));
    // The map's find-now and the drone popup's refills are bare amounts; their hooks tell by the order.
    GameDOrder::setDeliveryHook(WorldMap::kOrderScreenCode, WorldMap::orderBoughtSucceed,
                                GameDOrder::sellsProducts({{"", GameDOrder::kAnyButton}}));
    GameDOrder::setDeliveryHook(PopupDroid::kOrderScreenCode, PopupDroid::orderBoughtSucceed,
                                GameDOrder::sellsProducts({{"", GameDOrder::kAnyButton}}));
    GameDOrder::setDeliveryHook(PopupMysteriousZombiesOnMap::kOrderScreenCode, PopupMysteriousZombiesOnMap::orderBoughtSucceed,
                                GameDOrder::sellsProducts({{"product0240", PopupMysteriousZombiesOnMap::kLureButtonId}}));
    // The boss challenge shows granted zombies in the shop's summon-result popup, which lives above it.
    PopupBossChallenge::setSummonPopupMaker([](int32_t type, const std::vector<StoredZombiePtr>& zombies) -> std::shared_ptr<PopupController> {
        return PopupZombieConjure::createWithType(type, zombies);
    });
}

void registerScreensWithServerClient()
{
    NetScreens& screens = netScreens();
    // Returns null when the popup cannot be created, so the caller has to allow for that. Each
    // notice has its own description method; NoNetwork takes no text, and the text passed with it
    // is ignored.
    screens.makeWarning = [](WarningNotice notice, const std::string& text) -> std::shared_ptr<engine::Node> {
        auto warning = ProfilePopupWarning::createWithType();
        if (!warning)
            return nullptr;
        switch (notice) {
        case WarningNotice::LocalClock: warning->createDesc(text); break;
        case WarningNotice::ServerClock: warning->createDesc2(text); break;
        case WarningNotice::BlockedAccount: warning->createDesc3(text); break;
        case WarningNotice::NoNetwork: warning->createDesc4(); break;
        }
        return warning;
    };
    screens.showMainMenu = [] { SceneChanger::sharedChanger()->changeScene(SCENE_MAIN_MENU); };
    // Uses the overload without `immediate`, so changes asked for by the hunt fade, as does the
    // return to the main menu above.
    GameScene::setSceneChangeHandler([](int sceneId) { SceneChanger::sharedChanger()->changeScene(sceneId); });
}
