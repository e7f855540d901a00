// The shop's buttons and what its purchases deliver: at once for coins, on the server's confirmation for the
// premium currency, and through the order recovery of a later start when that confirmation was lost.

#include "module/scenes/shop/ShopScreen.h"

#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/ProductOrderData.h"
#include "module/data/tables/DroidTypes.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/GameCenterHelper.h"
#include "module/scenes/menu/SettingsPopup.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/scenes/shop/ShopSummon.h"
#include "module/scenes/shop/ShopTabButton.h"
#include "module/ui/ButtonData.h"
#include "module/ui/BuyButton.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextManager.h"

namespace {

// The comparison is strict: with a limit of 50, 50 stored zombies still leave the shop open for
// summoning and 51 do not.
bool storageOverCapacity()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    return static_cast<int32_t>(data->getStoredZombies().size()) > data->currentzombieMaxLimit();
}

// These are the sub-views whose tab names its item through equipmentId. The live purchase, the
// order and the recovered delivery all branch on this test, so a new equipment type has to be
// added both here and to the switch in applyEquipmentPurchase, or nothing is delivered for it.
bool isEquipmentSubView(int32_t type)
{
    return type == SHOP_SUBVIEW_HARPOONS || type == SHOP_SUBVIEW_GUNS || type == SHOP_SUBVIEW_CONSUMABLES ||
           type == SHOP_SUBVIEW_AMMO || type == SHOP_SUBVIEW_JETPACKS;
}

/// The equipment rules of one sub-view type for a pressed button, shared by the live and the recovered
/// delivery; the live-only tutorial steps stay with the caller.
void applyEquipmentPurchase(int32_t type, int32_t buttonId, int32_t item)
{
    // Nothing here reads the open tab or the screen, which is what lets a recovered order use the
    // same rules without a shop.
    const std::shared_ptr<GameData> data = GameData::sharedData();
    using namespace shopbutton;
    switch (type) {
    case SHOP_SUBVIEW_HARPOONS:
    case SHOP_SUBVIEW_JETPACKS:
        if (buttonId == kBuy) {
            data->buyEquipmentWithId(item);
            // A bought harpoon becomes the selected primary weapon at once. A jetpack has no such
            // selection here; jetpack 22 just reports its tutorial step.
            if (type == SHOP_SUBVIEW_HARPOONS)
                data->updateSelectedPrimaryWeaponWithId(item);
            else if (item == 22)
                AnalyticsHelper::trackTutorialTaskEventWithTutorialId(4, 2);
        } else if (buttonId == kUpgradeTrack1) {
            // Harpoons and jetpacks share the general upgrade tracks, while guns have a pair of
            // their own below. That is why the guns have a separate case although the buttons are
            // the same.
            data->equipmentUpgradedGeneralLevel1(item);
        } else if (buttonId == kUpgradeTrack2) {
            data->equipmentUpgradedGeneralLevel2(item);
        }
        break;
    case SHOP_SUBVIEW_GUNS:
        if (buttonId == kBuy) {
            data->buyEquipmentWithId(item);
            // The tranquilizer gun is bought but not carried.
            if (item != 5)
                data->updateSelectedSecondaryWeaponWithId(item);
        } else if (buttonId == kUpgradeTrack1) {
            data->equipmentUpgradedSecondaryWeapon1(item);
        } else if (buttonId == kUpgradeTrack2) {
            data->equipmentUpgradedSecondaryWeapon2(item);
        }
        break;
    case SHOP_SUBVIEW_CONSUMABLES:
    case SHOP_SUBVIEW_AMMO:
        if (buttonId == kBuy) {
            // One purchase adds one unit and also selects the item as special equipment. There are
            // no upgrade tracks in this case, so the other buttons change no equipment data.
            data->buyOneAmmoForEquipment(item, 1);
            data->updateSelectedSpecialEquipmentWithId(item);
        }
        break;
    default:
        break;
    }
    // This runs after the data has been changed, for all equipment types. Whatever is not kBuy is
    // reported to the missions as an upgrade, so pass in no button id other than kBuy and the two
    // upgrade tracks.
    if (buttonId == kBuy)
        LevelProgressionInfo::sharedInfo()->itemBought(static_cast<EquipmentIds>(item));
    else
        LevelProgressionInfo::sharedInfo()->itemUpgraded(static_cast<EquipmentIds>(item));
}

// Both callers run this before applyEquipmentPurchase, and that order matters: the level reported
// is the stored level plus one. With a stored level of 2 the purchase is reported as level 3,
// which holds as long as the upgrade has not been booked yet.
void trackEquipmentPurchase(int32_t buttonId, int32_t item, int32_t currency)
{
    // A missing record silences the two upgrade reports; the report of a plain buy does not need
    // it.
    const auto record = GameData::sharedData()->equipmentDataWithId(item);
    // Just the currency kinds 0 and 1 are reported, with true standing for kind 1. A caller that
    // found no buy button passes -1, and the buy then goes unreported.
    if (buttonId == shopbutton::kBuy && (currency == 0 || currency == 1))
        AnalyticsHelper::trackBuyItemEventForEquipment(item, currency == 1);
    else if (buttonId == shopbutton::kUpgradeTrack1 && record)
        AnalyticsHelper::trackBuyItemEventForEquipmentUpgrade1(item, record->upgradeLevel1 + 1);
    else if (buttonId == shopbutton::kUpgradeTrack2 && record)
        AnalyticsHelper::trackBuyItemEventForEquipmentUpgrade2(item, record->upgradeLevel2 + 1);
}

// A bought accessory is put on straight away. The event data is the shop for a live purchase and
// null for a recovered one, so a listener of this event has to cope with null.
void applyAccessoryPurchase(int32_t accessoryId, void* eventData)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->buyAccessoryWithId(accessoryId, false);
    data->updateSelectedAccessoryWithId(accessoryId);
    LevelProgressionInfo::sharedInfo()->accessoryBought(static_cast<AccessoryIds>(accessoryId));
    QVUtils::dispatchCustomEvent("al", eventData);
}

/// One drone; answers the number now owned of that kind.
int32_t applyDronePurchase(DroidTypes type, void* eventData)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // The purchase is booked first, so that the count read further down includes the new drone.
    // The event data follows the same rule as for accessories: the shop when live, null when
    // recovered.
    data->droidBoughtWithType(type, true);
    QVUtils::dispatchCustomEvent("DROID_BOUGHT", eventData);
    LevelProgressionInfo::sharedInfo()->droidBought();
    // With three drones of this kind the achievement score becomes 2; with the first one the score
    // is left alone.
    const int32_t owned = data->currentDroidCountForDroidType(type);
    // The achievement counts the drones beyond the first.
    if (owned - 1 > 0)
        GameCenterHelper::sharedHelper()->updateAchievementScoreWithId(1, owned - 1);
    // A result of 1 tells the caller that this was the first drone of its kind, which the
    // recovered delivery uses to complete a tutorial.
    return owned;
}

} // namespace

// For presses without a touch, such as the back key. Without a touch point no hint bubble counts
// as closed, and without a button a help bubble would be placed at the origin.
void ShopScreen::buttonClicked(int32_t buttonId)
{
    buttonClicked(buttonId, nullptr, nullptr);
}

// Handles navigation, help, settings and ship buttons; what a paid button delivers is decided in
// itemBought. The sound, the back key target and the one-time view report come before the switch,
// so they also happen when a case refuses the press.
void ShopScreen::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                               const std::shared_ptr<ButtonData>& button)
{
    using namespace shopbutton;
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
    // After the menu button the back key closes the shop; after another button it acts as the menu
    // button and leads to the main menu first.
    backKeyButtonId = buttonId == kMenu ? kBackKeyCloses : kMenu;
    if (!viewChangeReported) {
        // The flag is set before the event goes out, so a listener that presses a shop button in
        // response does not trigger the report again.
        viewChangeReported = true;
        QVUtils::dispatchCustomEvent(eventName("CHANGED_VIEW"), this);
    }
    // A tap that has just closed an open bubble must not open it again, so the help buttons do
    // nothing for such a tap.
    const bool closedBubbles = touchPoint && touchPoint->closedHintBubbles;
    // Gives the world position for a help bubble, from the button's anchor moved sideways by dx.
    // For a 60 by 40 container anchored at its centre and dx of -44, the local point is (30 - 44,
    // 20), that is (-14, 20), which is then converted.
    const auto helpPoint = [&button](float dx) {
        const auto container = button ? button->getContainerNode() : nullptr;
        if (!container)
            return engine::Vec2(0, 0);
        const engine::Size size = container->getContentSize();
        const engine::Vec2 anchor = container->getAnchorPoint();
        return container->convertToWorldSpace(engine::Vec2(size.width * anchor.x + dx, size.height * anchor.y));
    };

    switch (buttonId) {
    case kAccessoryHelp:
        if (!closedBubbles)
            addAccessoryHelpText(TextManager::sharedManager()->localizedStringForKey("TEXT_SHOP_HAT_PROPERTY_DESCRIPTION"),
                                 helpPoint(-44));
        break;
    case kEquipmentHelp:
        if (!closedBubbles) {
            // The text belongs to the equipment of the open tab. Without such a tab or without its
            // record no bubble appears.
            const auto tab = tabButtonWithId(currentTab);
            const auto record = tab ? GameData::sharedData()->equipmentDataWithId(tab->equipmentId) : nullptr;
            if (record)
                addWeaponHelpText(TextManager::sharedManager()->localizedStringForKey(
                                      GameData::sharedData()->equipmentInfoWithIdString(record->textId)),
                                  helpPoint(50));
        }
        break;
    case kMenu: {
        const std::shared_ptr<GameData> data = GameData::sharedData();
        // Tutorial 'p' holds the player in the current view from its step 2 on; at steps 0 and 1
        // the menu button still works.
        if (TutorialLayer::isCurrentTutorial('p') && TutorialLayer::tuStep > 1)
            break;
        // Tutorial 'o' blocks the way back until it is recorded as completed, even though it may
        // still be the current one after that.
        if (TutorialLayer::isCurrentTutorial('o') && !data->isTutorialCompleted('o'))
            break;
        changeView(SHOP_VIEW_MAIN_MENU);
        break;
    }
    case kSettings: openSettingsPopupController(SettingsPopup::create()); break;
    case kSectionEquipment: changeView(SHOP_VIEW_EQUIPMENT); break;
    case kSectionExtras: changeView(SHOP_VIEW_EXTRAS); break;
    case kSectionConsumables: changeView(SHOP_VIEW_CONSUMABLES); break;
    case kSectionSqueezers: changeView(SHOP_VIEW_SQUEEZERS); break;
    case kSectionStrengthen:
        changeView(SHOP_VIEW_STRENGTHEN);
        // Started after changeView, because the tutorial works on the strengthening view that this
        // call has just built.
        if (TutorialLayer::isCurrentTutorial('p'))
            startStrengthenTutorial();
        break;
    case kSectionSummon:
        // With an overfull storage the player stays in the present view and gets the shortage
        // message instead. getProductOrderData repeats the check, since the storage can also fill
        // up while the summon view is open.
        if (storageOverCapacity()) {
            playerHasNotEnoughCurrency(9, 0, nullptr);
            break;
        }
        changeView(SHOP_VIEW_SUMMON);
        // This has to follow changeView: the arrow is placed relative to subViewContainer, which
        // changeView replaces.
        if (TutorialLayer::isCurrentTutorial('o') && tutorialLayer) {
            tutorialLayer->showConversationWithId(91, 1);
            tutorialLayer->showUiArrowAtPosition(subViewContainer->convertToWorldSpace(summonButtonOncePosition), UIArrowRotation90, 0);
            tutorialLayer->vsbleUiDragFingerContainer(TutorialLayer::kArrowTag, false);
        }
        break;
    case kShip2: toggleShip2(); break;
    case kShip3: toggleShip3(); break;
    case kStrengthenHelp:
    case kStrengthenAutoChoice:
    case kStrengthenTarget:
    case kStrengthenExecute:
    case kStrengthenVideo: strengthenButtonPressed(buttonId); break;
    default: break;
    }
}

// Delivers what has been paid for in the open sub-view. The item is taken from currentTab and
// currentSubViewType, so the tab must not change between the payment and this call. Afterwards the
// sub-view is rebuilt or the shop closes.
void ShopScreen::itemBought(int32_t buttonId)
{
    using namespace shopbutton;
    const auto tab = tabButtonWithId(currentTab);
    if (isEquipmentSubView(currentSubViewType)) {
        // -3 is the id for no equipment; tabButtonWithEquipmentId refuses to match it.
        const int32_t item = tab ? tab->equipmentId : -3;
        // The currency is read from the buy button still on screen. The changeSubView call at the
        // end removes that button, so this cannot be moved behind it.
        const auto buyButton = buyButtonWithButtonId(kBuy);
        trackEquipmentPurchase(buttonId, item, buyButton ? buyButton->currencyKind : -1);
        applyEquipmentPurchase(currentSubViewType, buttonId, item);
        // The flag is picked up by the changeSubView call at the end of this method, which then
        // points the tutorial arrow at the close button instead of hiding the arrow.
        if (buttonId == kBuy && currentSubViewType == SHOP_SUBVIEW_JETPACKS && item == 22)
            closeButtonGuidance = true;
        // Buying gun 4 while tutorial 'n' is open leaves the shop and starts that tutorial.
        // animateOut comes before the conversation because it hides the tutorial arrow, which
        // would otherwise affect what the new tutorial shows.
        if (buttonId == kBuy && currentSubViewType == SHOP_SUBVIEW_GUNS && item == 4 &&
            !GameData::sharedData()->isTutorialCompleted('n')) {
            TutorialLayer::allHide = true;
            animateOut();
            TutorialLayer::setCurrentTutorial('n');
            if (tutorialLayer)
                tutorialLayer->showConversationWithId(86, 1);
        }
    } else if (currentSubViewType == SHOP_SUBVIEW_ACCESSORIES) {
        if (buttonId == kBuy && tab)
            applyAccessoryPurchase(tab->accessoryId, this);
    } else if (currentSubViewType == SHOP_SUBVIEW_SQUEEZERS) {
        if (buttonId == kBuy && tab) {
            const std::shared_ptr<GameData> data = GameData::sharedData();
            const auto record = data->machineDataWithIdNumber(tab->machineId);
            // The event carries the address of this variable. Being static, it outlives the call,
            // so a listener that keeps the pointer still reads a valid machine id, namely that of
            // the latest purchase.
            static int32_t upgradedMachine = 0;
            upgradedMachine = tab->machineId;
            // The same buy button serves both cases: a machine already owned gets a product
            // upgrade, one not yet owned is bought. The level is reported before the upgrade is
            // booked, so a stored productLevel of 1 is reported as 2.
            if (record && record->bought) {
                AnalyticsHelper::trackBuyItemEventForMachineUpgrade(tab->machineId, record->productLevel + 1);
                data->buyUpgradeForProduct(record);
                productJustUpgraded = true;
                LevelProgressionInfo::sharedInfo()->machineUpgraded(static_cast<MachineIds>(tab->machineId));
            } else if (record) {
                AnalyticsHelper::trackBuyItemEventForMachine(tab->machineId);
                data->buyMachine(record);
                LevelProgressionInfo::sharedInfo()->machineBought(static_cast<MachineIds>(tab->machineId));
                // This makes the shop close below instead of rebuilding the sub-view, and makes
                // animateOutComplete announce the new machine.
                boughtMachineId = tab->machineId;
            }
            // Sent after a first purchase as well, not just after an upgrade, so listeners cannot
            // tell the two apart by the event name.
            QVUtils::dispatchCustomEvent(eventName("MACHINE_PRODUCT_UPGRADED"), &upgradedMachine);
        }
    } else if (currentSubViewType == SHOP_SUBVIEW_DRONES) {
        // While the boss-drone tutorial runs only the boss drone is sold, and nothing else happens.
        if (buttonId == kBuy && TutorialLayer::isCurrentTutorial('q'))
            return;
        deliverDrone(buttonId);
        animateOut();
        return;
    } else if (currentSubViewType == SHOP_SUBVIEW_SUMMON) {
        summonBought(buttonId);
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_challenge_score_full.aifc", 1.0f);
    }

    // The rebuild shows the new prices and levels. It does not scroll, so the tab strip stays
    // where the player left it.
    if (boughtMachineId == 0) {
        changeSubView(currentTab, false);
    } else {
        animateOut();
    }
    // Done after the deliveries have reported to LevelProgressionInfo, so that isMet() answers
    // with this purchase counted.
    updateTabMissionPointers();
}

// The live side of a drone purchase. It differs from the recovered one in passing the shop as
// event data and in moving the running tutorial on.
void ShopScreen::deliverDrone(int32_t buttonId)
{
    if (buttonId == shopbutton::kBossDrone) {
        applyDronePurchase(DroidTypeBoss, this);
        // Completing 'q' and starting 'r' is tied to the running tutorial, not to the number of
        // drones, unlike in orderBoughtSucceed.
        if (TutorialLayer::isCurrentTutorial('q')) {
            GameData::sharedData()->updateTutorialAsCompleted('q');
            TutorialLayer::setCurrentTutorial('r');
        }
    } else if (buttonId == shopbutton::kBuy) {
        applyDronePurchase(DroidTypeNormal, this);
    }
}

void ShopScreen::updateTabMissionPointers()
{
    // The tabs of the current view are the ones that exist, since changeView removes the others. A
    // mission whose item is sold in another view finds no tab and is passed over.
    for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray()) {
        std::shared_ptr<ShopTabButton> tab;
        switch (mission->missionType) {
        case MissionTypeBuyItem:
        case MissionTypeBuyItemUpgrade: tab = tabButtonWithEquipmentId(mission->equipmentId); break;
        case MissionTypeBuyAccessory: tab = tabButtonWithAccessoryId(mission->accessoryId); break;
        case MissionTypeBuyMachineUpgrade:
        case MissionTypeBuyMachine: tab = tabButtonWithMachineId(mission->machineId); break;
        default: continue;
        }
        if (!tab)
            continue;
        // Asking for a pointer that is already there is harmless, because addMissionHelperToTab
        // checks the tab's flag first.
        if (!mission->isMet())
            addMissionHelperToTab(tab);
        else if (tab->missionPointerShown)
            tab->removeHelperIcon();
    }
}

// Records what orderBoughtSucceed needs to deliver without an open shop: the sub-view type, the
// button and the item. A null result means that the order is refused, so the caller must check it
// before charging anything.
std::shared_ptr<ProductOrderData> ShopScreen::getProductOrderData(int32_t buttonId)
{
    auto order = std::make_shared<ProductOrderData>();
    // The screen code selects the delivery hook that registerShopOrderDelivery has set for the
    // shop.
    order->screenCode = shoporder::kShop;
    // Despite its name, viewId holds the sub-view type and not the view; orderBoughtSucceed
    // compares it with the sub-view types.
    order->viewId = currentSubViewType;
    order->buttonId = buttonId;
    const auto tab = tabButtonWithId(currentTab);
    // Equipment and accessories need the item's id. Drones and summons leave it unset, because
    // there the button alone tells what was bought.
    if (isEquipmentSubView(currentSubViewType))
        order->itemId = tab ? tab->equipmentId : -1;
    else if (currentSubViewType == SHOP_SUBVIEW_ACCESSORIES)
        order->itemId = tab ? tab->accessoryId : -1;
    else if (currentSubViewType == SHOP_SUBVIEW_SUMMON && storageOverCapacity()) {
        playerHasNotEnoughCurrency(9, 0, nullptr);
        return nullptr;
    }
    order->setPderId();
    return order;
}

// Works from the order alone, as it is registered as a plain delivery hook and may run when no
// shop exists. It therefore must not touch the current tab, the popups or the tutorial layer.
void ShopScreen::orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order)
{
    // A null order or a sub-view type outside 1 to 13 is dropped without any delivery.
    if (!order || order->viewId < 1 || order->viewId > 13)
        return;
    const int32_t type = order->viewId;
    const int32_t item = order->itemId;
    const int32_t buttonId = order->buttonId;
    if (isEquipmentSubView(type)) {
        // The currency is fixed at 1 because no buy button is there to ask. As in the live path,
        // tracking comes before the purchase so that the next level is computed from the old one.
        trackEquipmentPurchase(buttonId, item, 1);
        applyEquipmentPurchase(type, buttonId, item);
    } else if (type == SHOP_SUBVIEW_ACCESSORIES) {
        if (buttonId == shopbutton::kBuy)
            applyAccessoryPurchase(item, nullptr);
    } else if (type == SHOP_SUBVIEW_DRONES) {
        if (buttonId == shopbutton::kBossDrone) {
            // Just the first boss drone completes tutorial 'q'. If the player already owned one,
            // the count is 2 or more and the tutorial record is left alone.
            if (applyDronePurchase(DroidTypeBoss, nullptr) == 1)
                GameData::sharedData()->updateTutorialAsCompleted('q');
        } else if (buttonId == shopbutton::kBuy) {
            applyDronePurchase(DroidTypeNormal, nullptr);
        }
    } else if (type == SHOP_SUBVIEW_SUMMON) {
        performSummon(buttonId);
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_challenge_score_full.aifc", 1.0f);
    }
}

void ShopScreen::notEnoughResources(const NotEnoughResourcesInfo& info)
{
    // The first shortage of kind 9 leads into tutorial '2' instead of a popup. The tutorial is set
    // before animateOut, because animateOut refuses to close while 'o' or 'p' is the current one.
    if (info.currencyType == 9 && !GameData::sharedData()->isTutorialCompleted('2')) {
        TutorialLayer::setCurrentTutorial('2');
        animateOut();
        return;
    }
    shortagePopup = PopupNotEnoughResources::createWithPrice(info.amount, info.currencyType, true);
    openPopupWithPopupController(shortagePopup);
}
