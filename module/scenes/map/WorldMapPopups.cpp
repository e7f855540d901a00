// The world map's popup hub: every popup opens through one operation that stacks it above the map, slides
// the interface away, lends it the dim layer and subscribes the map to its events (in the popup's own
// listener list, so they end with it); every popup that has animated out comes back through one operation
// that forgets it, restores the popup it covered and, when the last is gone, brings the interface back.
// The openers and the handlers of the popups' events follow.

#include "module/scenes/map/WorldMap.h"

#include "engine/events/EventCustom.h"
#include "engine/scene/Layer.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/ProductOrderData.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/GameDataNew.h"
#include "module/platform/HardwareDetection.h"
#include "module/platform/JNI.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/PopupController.h"
#include "module/popups/challenge/PopupChallenge.h"
#include "module/popups/challenge/PopupConfirmNewChallenge.h"
#include "module/scenes/map/Droid.h"
#include "module/scenes/map/MapPopups.h"
#include "module/scenes/map/PopupDroid.h"
#include "module/scenes/map/WorldMapMarkers.h"
#include "module/scenes/map/WorldMapSearchProgress.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/scenes/shop/ShopTabButton.h"
#include "module/scenes/shop/ShopTypes.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <algorithm>

namespace {

/// The popups whose closing leaves the map without a popup when none of them is open any more.
constexpr int kBlockingSlots = 13;

} // namespace

// A filled slot is not enough: a popup that is already closing, or that has no parent, does not
// count as open. A minimized popup still counts as long as it stays attached and is not closing.
bool WorldMap::isOpen(const std::shared_ptr<PopupController>& popup) const { return popup && !popup->closing && popup->getParent(); }

// Opens the popup where it will stay, with its plain entry animation.
void WorldMap::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup) { openPopupWithPopupController(popup, {0, 0}, true); }

// Opens the popup by letting it travel from the given point, usually the button or drone that was
// tapped, to the origin.
void WorldMap::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& start)
{
    openPopupWithPopupController(popup, start, false);
}

// Both shorter overloads end here. The caller stores the popup in its slot first, since
// popupAnimatedOut finds it again through that slot. A null popup is ignored, which lets openers
// pass a factory's result straight on.
void WorldMap::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& start, bool inPlace)
{
    if (!popup)
        return;
    if (tutorialLayer) {
        if (arrowToSearchingDroidAfterSnow)
            tutorialLayer->hideUiArrow();
        if (arrowToSearchingDroidAfterBeach) {
            tutorialLayer->hideUiArrow();
            AnalyticsHelper::trackTutorialTaskEventWithTutorialId(7, 1);
        }
    }
    isPopupOpen = true;
    popUpOpened();
    addChild(popup.get(), kPopupZOrder);
    popup->setPosition(inPlace ? engine::Vec2(0, 0) : start);
    // The dim layer is lent only while it is hidden, that is, while no popup beneath is using it.
    // Code that wants a new popup to take it over hides it first, as droidPopupGivesWayToShop
    // does.
    if (dimLayer && !dimLayer->isVisible())
        popup->addDimLayer(qv_adopt(static_cast<engine::Node*>(dimLayer)));
    popup->linkCurrencyIndicator(currencyIndicator);
    popup->linkMachinePartsIndicator(machinePartsIndicator);
    // Listeners are in place before the animation starts, so no event the popup sends while
    // opening is missed.
    subscribeToPopup(popup);
    if (inPlace)
        popup->animateIn();
    else
        popup->animateInFromPosition(start, {0, 0});
}

// A plain word is used as the event name as it stands; otherwise the popup builds the name from
// the word. The handle goes into the popup's own list, so the listener lasts until
// popupAnimatedOut empties that list.
void WorldMap::listenToPopup(const std::shared_ptr<PopupController>& popup, const std::string& word, bool plain,
                             std::function<void(engine::EventCustom*)> handler)
{
    popup->ownerListeners.push_back(
        QVUtils::addCustomEventListenerCallWithEventCustom(plain ? word : popup->eventName(word), std::move(handler)));
}

// Runs once per opening. A second call for the same open popup would add a second set of listeners
// and make the handlers run twice.
void WorldMap::subscribeToPopup(const std::shared_ptr<PopupController>& popup)
{
    // The handler captures a raw pointer on purpose: a shared pointer held by a listener that the
    // popup itself holds would form a cycle and keep the popup alive forever.
    PopupController* raw = popup.get();
    listenToPopup(popup, "ANIMATED_OUT", false, [this, raw](engine::EventCustom* event) {
        // Two popups can share a type number: only the one carried is the closing one.
        if (event->getUserData() == raw)
            popupAnimatedOut(raw);
    });
    listenToPopup(popup, "CASH_AMOUNT_UPDATED", false, [this](engine::EventCustom*) {
        if (currencyIndicator)
            currencyIndicator->updateCurrencyLabels();
        if (machinePartsIndicator)
            machinePartsIndicator->updateCurrencyLabels();
    });
    // Event data arrives as an untyped pointer, so the cast is unchecked: the sender must pass
    // exactly this structure. Events without data are ignored, here and in the other handlers that
    // read data.
    listenToPopup(popup, "NOT_ENOUGH_RESOURCES", false, [this](engine::EventCustom* event) {
        if (const auto* info = static_cast<const PopupController::NotEnoughResourcesInfo*>(event->getUserData()))
            notEnoughResources(info->currencyType, info->amount);
    });
    listenToPopup(popup, "OPEN_DROID_FOR_ZOMBIE_WAVE", false, [this](engine::EventCustom*) { openDroidPopupForZombieWave(); });
    listenToPopup(popup, "OPEN_ZOMBIE_WAVE_RULE", false, [this](engine::EventCustom*) { openZombieWaveRuleDialog(); });
    // Matters for a shop lying over a drone popup: the shop's dim layer is reset as the closing
    // starts, not after the animation.
    listenToPopup(popup, "START_ANIMATING_OUT", false, [this](engine::EventCustom*) {
        if (shopScreen && shopOverDroidPopup)
            shopScreen->resetDimLayer();
    });
    // Once the view has changed, the remembered drone is dropped, so closing the shop no longer
    // opens a new launch popup from that record.
    listenToPopup(popup, "CHANGED_VIEW", false, [this](engine::EventCustom*) { shopOverDroidPopup.reset(); });
    listenToPopup(popup, "DROID_BOUGHT", true, [this](engine::EventCustom*) { droidBought(); });
    listenToPopup(popup, "DROID_RADAR_UPGRADED", false, [this](engine::EventCustom* event) {
        if (const auto* info = static_cast<const QVUtils::IntIdInfo*>(event->getUserData()))
            droidRadarUpgraded(info->id);
    });
    listenToPopup(popup, "WANTS_TO_UPGRADE_EQUIPMENT", false, [this](engine::EventCustom* event) {
        if (const auto* info = static_cast<const QVUtils::IntIdInfo*>(event->getUserData()))
            wantsToUpgradeEquipment(info->id);
    });
    listenToPopup(popup, "WANTS_TO_BUY_ACCESSORY", false, [this](engine::EventCustom*) { wantsToBuyAccessory(); });
    listenToPopup(popup, "PLAYER_WENT_TO_DROID_LEVEL", false, [this](engine::EventCustom* event) {
        if (const auto* info = static_cast<const QVUtils::DoubleIntIdInfo*>(event->getUserData()))
            playerWentToDroidLevel(*info);
    });
    listenToPopup(popup, "PLAYER_WENT_TO_Mysterious_LEVEL", false, [this](engine::EventCustom* event) {
        if (const auto* info = static_cast<const QVUtils::DoubleIntIdInfo*>(event->getUserData()))
            playerWentToMysteriousLevel(*info);
    });
    listenToPopup(popup, "PLAYER_WANTS_TO_KIOSK", false, [this](engine::EventCustom*) { changeToKiosk(); });
    listenToPopup(popup, "PLAYER_WENT_TO_ZOMBIE_WAVE", false, [this](engine::EventCustom*) { playerWentToZombieWaveLevel(); });
    listenToPopup(popup, "DROID_SWAPPED_TO_OTHER_THEME", false, [this](engine::EventCustom* event) {
        if (const auto* info = static_cast<const QVUtils::DoubleIntIdInfo*>(event->getUserData()))
            droidSwappedToOtherTheme(info->firstId, info->secondId);
    });
    listenToPopup(popup, "FIND_ZOMBIES_INSTANTLY", false, [this](engine::EventCustom* event) {
        if (const auto* droidId = static_cast<const int32_t*>(event->getUserData()))
            findZombiesInstantly(*droidId);
    });
    listenToPopup(popup, "CHALLENGE_REWARD_CLAIMED", true, [this](engine::EventCustom*) { openSlotMachine(); });
    listenToPopup(popup, "CHALLENGE_CHANGE", true, [this](engine::EventCustom*) { openNewChallengeConfirm(); });
    // Only sets the flag; nothing is restarted inside the popup's own event.
    listenToPopup(popup, "RESTART_SCENE_EVENT", true, [this](engine::EventCustom*) { restartRequested = true; });
    listenToPopup(popup, "DROID_WATCHED_VIDEO", false, [this](engine::EventCustom* event) {
        const auto* area = static_cast<const int32_t*>(event->getUserData());
        if (!area)
            return;
        // Normally the reward is handled at once. When a refresh is awaited, the area is stored
        // instead and the flag is used up, so the next such event is handled directly again.
        if (!needWaitRefresh) {
            watchVideoFinish(*area);
        } else {
            worldThemeWhichNeedBoostDroid = *area;
            needWaitRefresh = false;
        }
    });
    listenToPopup(popup, "OPEN_SHOP_TO_BUY_EQUIPMENT", false, [this](engine::EventCustom*) { openEquipmentView(); });
    listenToPopup(popup, "OPEN_SHOP_TO_BUY_ITEM", false, [this](engine::EventCustom*) { openItemSubView(); });
    listenToPopup(popup, "OPEN_SHOP_TO_BUY_ACCESSORY", false, [this](engine::EventCustom*) { openAccessorySubView(); });
    // Pairs each event with the map's slot and the kind of popup to create, so that one loop can
    // subscribe all of them.
    const struct {
        const char* word;
        std::shared_ptr<PopupController>* slot;
        MapPopupKind kind;
    } accountPopups[] = {
        {"EVENT_ProfilePopupBind", &profileBindPopup, MapPopupKind::ProfileBind},
        {"EVENT__NicknameSet", &nicknamePopup, MapPopupKind::NicknameSet},
        {"EVENT_popupBossRanklist", &bossRankListPopup, MapPopupKind::BossRanklist},
    };
    for (const auto& entry : accountPopups) {
        auto* slot = entry.slot;
        const MapPopupKind kind = entry.kind;
        // Slot and kind are captured by value because the table ends with this function; the slot
        // pointer leads to a member of the map and stays valid. A filled slot makes the event do
        // nothing, so a repeated event cannot stack a second copy.
        listenToPopup(popup, entry.word, false, [this, slot, kind](engine::EventCustom*) {
            if (*slot)
                return;
            *slot = createMapPopup(kind);
            openPopupWithPopupController(*slot);
        });
    }
}

// Finds which member holds the popup, so the caller can compare slots and clear the right one. The
// shop is not in the list, as its closing is handled separately. The argument must not be null: a
// null pointer would match the first empty slot.
std::shared_ptr<PopupController>* WorldMap::slotOf(PopupController* popup)
{
    std::shared_ptr<PopupController>* slots[] = {
        &watchVideoPopup, &droidPopup, &zombieWaveRulePopup, &zombieWavePopup, &notEnoughResourcesPopup, &mysteriousZombiesPopup,
        &bossRankListPopup, &nicknamePopup, &profileBindPopup, &competitionPopup, &challengePopup, &slotMachinePopup,
        &newChallengeConfirmPopup, &powerUpPopup, &bossChallengePopup, &zombieWheelPopup,
    };
    for (auto* slot : slots)
        if (slot->get() == popup)
            return slot;
    return nullptr;
}

// Brings a covered popup back, and does nothing if it is missing, closing or detached, so callers
// need no check of their own.
void WorldMap::maximizeIfOpen(const std::shared_ptr<PopupController>& popup)
{
    if (isOpen(popup))
        popup->maximizePopup();
}

// Called from the popup's own ANIMATED_OUT listener. It works in three steps: secure the popup's
// lifetime, clear its slot and restore what lay beneath, then check whether any popup still holds
// the interface back.
void WorldMap::popupAnimatedOut(PopupController* popup)
{
    if (!popup)
        return;
    // Keep the popup alive until its own dispatch has ended: dropping its listeners releases them.
    std::vector<CustomListenerHandle> dropped;
    // The swap empties the popup's list but keeps the handles in a local vector until this
    // function returns, so the listener now running is not destroyed under its own call.
    dropped.swap(popup->ownerListeners);
    engine::Ref* keep = popup;
    // The extra reference is given back by the autorelease pool later, so the raw pointer stays
    // valid after the slot below lets go of the popup.
    keep->retain();
    keep->autorelease();

    if (shopScreen.get() == popup) {
        shopScreen.reset();
        // A wave hunt comes first: the launch popup is opened without a drone, and the remembered
        // drone is dropped so that it cannot bring up another.
        if (GameState::sharedState()->zombieWaveHunt) {
            openDroidPopupForZombieWave();
            shopOverDroidPopup.reset();
        } else if (shopOverDroidPopup && !droidPopup) {
            if (dimLayer)
                dimLayer->setVisible(false);
            // The record moves to a local before the field is cleared, because opening the popup
            // still needs it. The dim layer was hidden just above so that the reopened popup can
            // borrow it.
            auto record = shopOverDroidPopup;
            shopOverDroidPopup.reset();
            openDroidPopupWithDroidData(record, nullptr);
        }
        if (TutorialLayer::isCurrentTutorial('r')) {
            hideAllUIElements();
            showArrowToBoosDroid();
        }
        // If the mysterious-zombie popup was waiting below, a price popup left in its slot is
        // forgotten and the waiting popup comes back.
        if (isOpen(mysteriousZombiesPopup)) {
            notEnoughResourcesPopup.reset();
            mysteriousZombiesPopup->maximizePopup();
        }
        // Covers the case where the launch popup stayed minimized under the shop: it is restored,
        // not created again.
        maximizeIfOpen(droidPopup);
        if (TutorialLayer::isCurrentTutorial('2') && tutorialLayer)
            tutorialLayer->showConversationWithId(124, 1);
    } else if (auto* slot = slotOf(popup)) {
        if (slot == &droidPopup) {
            droidPopup.reset();
            if (TutorialLayer::isCurrentTutorial('2') && tutorialLayer)
                tutorialLayer->showConversationWithId(124, 1);
            // While a drone is remembered for the shop, the launch popup is making way for it, so
            // the wave popup stays as it is.
            if (!shopOverDroidPopup)
                maximizeIfOpen(zombieWavePopup);
        } else if (slot == &zombieWaveRulePopup) {
            zombieWaveRulePopup.reset();
            maximizeIfOpen(zombieWavePopup);
        } else if (slot == &notEnoughResourcesPopup) {
            // The price popup can open over several others. The shop has priority, since it lies
            // above the drone and mysterious-zombie popups; those two are tried only when the shop
            // is not open.
            notEnoughResourcesPopup.reset();
            if (isOpen(shopScreen)) {
                shopScreen->maximizePopup();
            } else {
                maximizeIfOpen(droidPopup);
                maximizeIfOpen(mysteriousZombiesPopup);
            }
        } else if (slot == &bossRankListPopup) {
            bossRankListPopup.reset();
            maximizeIfOpen(bossChallengePopup);
        } else if (slot == &nicknamePopup) {
            nicknamePopup.reset();
            maximizeIfOpen(shopScreen);
        } else if (slot == &profileBindPopup) {
            profileBindPopup.reset();
            if (isOpen(shopScreen))
                shopScreen->maximizePopup();
            else
                maximizeIfOpen(droidPopup);
        } else if (slot == &challengePopup) {
            challengePopup.reset();
            // The challenge may have been claimed or changed inside the popup, so the bar on the
            // map is given the current one.
            if (challengeProgressBar)
                challengeProgressBar->updateChallengeItem(GameData::sharedData()->getCurrentChallengeData());
        } else if (slot == &slotMachinePopup) {
            // Undoes what openSlotMachine set up: the parts indicator slides away, the minimized
            // challenge popup returns and the music goes from 0.1 back to full volume.
            slotMachinePopup.reset();
            if (machinePartsIndicator)
                machinePartsIndicator->tweenToHidePosition();
            maximizeIfOpen(challengePopup);
            SoundPlayer::sharedPlayer()->updateBackgroundMusicVolume(1.0f);
        } else if (slot == &newChallengeConfirmPopup) {
            // The change happens once the question has gone, and only when it was confirmed.
            const auto* confirm = dynamic_cast<PopupConfirmNewChallenge*>(popup);
            // Both casts must succeed: the closing popup has to be the confirm question and a
            // challenge popup must still be in its slot. The change is made before that popup is
            // maximized.
            if (auto* challenge = dynamic_cast<PopupChallenge*>(challengePopup.get()); confirm && confirm->confirmed && challenge)
                challenge->changeChallenge();
            maximizeIfOpen(challengePopup);
            newChallengeConfirmPopup.reset();
        } else if (slot != &zombieWheelPopup) {
            // The wheel keeps its closed popup until the next opening replaces it.
            slot->reset();
        }
    }

    // The empty entry holds no popup and is skipped by the null check below. The rank list,
    // nickname, profile and wheel popups are not listed, so one of them alone does not keep the
    // interface away.
    const std::shared_ptr<PopupController>* blocking[kBlockingSlots] = {
        &droidPopup, nullptr, &notEnoughResourcesPopup, &watchVideoPopup, &competitionPopup, &challengePopup, &slotMachinePopup,
        &newChallengeConfirmPopup, &powerUpPopup, &bossChallengePopup, &zombieWavePopup, &zombieWaveRulePopup, &mysteriousZombiesPopup,
    };
    // Checked after the branches above, so a popup they reopened or restored counts. If the
    // closing shop has just opened a launch popup, the interface stays hidden.
    bool anyOpen = isOpen(shopScreen);
    for (const auto* slot : blocking)
        anyOpen = anyOpen || (slot && isOpen(*slot));
    if (!anyOpen) {
        popUpScreenClosed();
        isPopupOpen = false;
        // The transfer tutorial needs one more step when the last popup closes; the flag is
        // cleared so that this happens only once.
        if (droidTransferTutorialRunning) {
            droidTransferTutorialRunning = false;
            showAllUIElements();
        }
    }
}

// --- Openers ---

void WorldMap::openShop(int32_t view, int32_t tab, const engine::Vec2& start, bool inPlace, bool highlightBuy)
{
    // A negative tab means that no tab was asked for, and the shop is created without one. The new
    // shop replaces whatever the slot held, so callers that might find it open should switch its
    // view instead, as openZombieConjure does.
    shopScreen = tab >= 0 ? ShopScreen::createWithShopViewId(static_cast<ShopViews>(view), tutorialLayer, tab)
                          : ShopScreen::createWithShopViewId(static_cast<ShopViews>(view), tutorialLayer);
    if (!shopScreen)
        return;
    // Set before opening, so the flag is already there when the shop is shown.
    shopScreen->highlightBuyOnShow = highlightBuy;
    openPopupWithPopupController(shopScreen, start, inPlace);
}

void WorldMap::openDroidShop()
{
    // Nico's introductions end at the drone shop: its buy button is the next step.
    openShop(SHOP_VIEW_DRONES, -1, droidShopElement ? droidShopElement->convertToWorldSpace({0, 0}) : engine::Vec2(), false,
             nicoIntro1Pending || nicoIntro2Pending);
}

// Opens the shop's main menu, growing from the shop button, or from the origin if there is no
// button.
void WorldMap::openEquipmentShop() { openShop(SHOP_VIEW_MAIN_MENU, -1, shopButton ? shopButton->convertToWorldSpace({0, 0}) : engine::Vec2(), false); }

void WorldMap::openZombieCards()
{
    // Read first, because the opened amount is overwritten below while the scroll at the end still
    // depends on the earlier count.
    const int32_t unopened = numberOfUnopenedCards();
    // Clears the "new card" signs of the five areas. Their button ids are consecutive, so the
    // area's number is simply added to the first id. Glows and badges may be fewer than five or
    // empty, hence the size and null checks.
    for (int32_t theme = 0; theme < 5; ++theme) {
        if (const auto button = buttonDataWithId(ButtonZombieCards + theme)) {
            button->stopHighlightingButton();
            if (const auto graphics = std::dynamic_pointer_cast<ButtonGraphics>(button->getContainerNode()))
                graphics->updateBgColor({0, 0, 0});
        }
        const auto slot = static_cast<std::size_t>(theme);
        if (slot < unopenedCardsGlows.size() && unopenedCardsGlows[slot])
            unopenedCardsGlows[slot]->setVisible(false);
        if (slot < unopenedCardsBadges.size() && unopenedCardsBadges[slot])
            unopenedCardsBadges[slot]->setVisible(false);
    }
    // Adds up the unlocked zombies of the five areas and stores the sum as seen: 3, 2 and 0 in the
    // rest gives 5.
    int32_t opened = 0;
    for (int32_t theme = 0; theme < 5; ++theme)
        opened += static_cast<int32_t>(GameData::sharedData()->arrayWithCurrentlyUnlockedZombiesWithTheme(static_cast<WorldThemes>(theme), true).size());
    GameData::sharedData()->updateOpenedZombieCardAmount(opened);
    // The window's size: the scene's own content size is (1, 1).
    const engine::Size win = HardwareDetection::realWinSize();
    // The start point is the middle of the window's top edge: a 1000 by 600 window gives (500,
    // 600).
    openShop(SHOP_VIEW_ZOMBIE_CARDS, -1, {win.width / 2, win.height}, false);
    if (shopScreen && unopened > 0)
        shopScreen->scrollToLastZombieCard();
}

void WorldMap::openZombieConjure()
{
    // An open shop only changes its view. Creating another one would overwrite the slot while the
    // first is still on screen.
    if (isOpen(shopScreen)) {
        shopScreen->changeView(SHOP_VIEW_SUMMON);
        return;
    }
    openShop(SHOP_VIEW_SUMMON, -1, luckyButton ? luckyButton->convertToWorldSpace({0, 0}) : engine::Vec2(), false);
}

// The power-up popup is sent away before the shop opens in place, so the two do not stay stacked.
// The tab is the one holding the weapon that the game data picks for the upgrade.
void WorldMap::openEquipmentView()
{
    if (isOpen(powerUpPopup))
        powerUpPopup->animateOut();
    openShop(SHOP_VIEW_EQUIPMENT, ShopTabButton::tabButtonIdWithEquipmentId(GameData::sharedData()->getUpgradeWeaponForPowerup()), {}, true);
}

void WorldMap::openItemSubView()
{
    if (isOpen(powerUpPopup))
        powerUpPopup->animateOut();
    openShop(SHOP_VIEW_CONSUMABLES, -1, {}, true);
}

// Works like openEquipmentView, but the tab comes from an accessory that the player has not bought
// yet.
void WorldMap::openAccessorySubView()
{
    if (isOpen(powerUpPopup))
        powerUpPopup->animateOut();
    openShop(SHOP_VIEW_EXTRAS, ShopTabButton::tabButtonIdWithAccessoryId(GameData::sharedData()->getUnboughtAccessory()), {}, true);
}

// The popup comes out of the challenge bar; without a bar it starts from the origin.
void WorldMap::openChallenges()
{
    challengePopup = createMapPopup(MapPopupKind::Challenge, -1, tutorialLayer);
    if (challengePopup)
        openPopupWithPopupController(challengePopup, challengeProgressBar ? challengeProgressBar->convertToWorldSpace({0, 0}) : engine::Vec2());
}

void WorldMap::openNewChallengeConfirm()
{
    newChallengeConfirmPopup = createMapPopup(MapPopupKind::NewChallengeConfirm);
    openPopupWithPopupController(newChallengeConfirmPopup);
}

// The challenge popup is minimized, not closed, because popupAnimatedOut maximizes it again when
// the machine closes. The indicator and the music volume are likewise changed here and restored
// there, so the two places must be kept in step.
void WorldMap::openSlotMachine()
{
    slotMachinePopup = createMapPopup(MapPopupKind::SlotMachine, -1, tutorialLayer);
    if (!slotMachinePopup)
        return;
    openPopupWithPopupController(slotMachinePopup);
    if (machinePartsIndicator)
        machinePartsIndicator->tweenToPopupOpenPosition();
    if (isOpen(challengePopup))
        challengePopup->minimizePopup();
    SoundPlayer::sharedPlayer()->updateBackgroundMusicVolume(0.1f);
}

void WorldMap::openZombieWaveRuleDialog()
{
    zombieWaveRulePopup = createMapPopup(MapPopupKind::ZombieWaveRule);
    openPopupWithPopupController(zombieWaveRulePopup);
}

// Opens the launch popup with no drone chosen, starting from the stored position of the wave
// button.
void WorldMap::openDroidPopupForZombieWave()
{
    droidPopup = PopupDroid::createWithoutDroidData(tutorialLayer);
    if (droidPopup)
        openPopupWithPopupController(droidPopup, zombieWaveButtonPosition);
}

void WorldMap::openDroidPopupWithDroidData(const std::shared_ptr<GameDataForDroids>& record, const std::shared_ptr<Droid>& droid)
{
    // The host's answer means an ad took the screen: the next return to the foreground must not rebuild the map.
    JNI::showNativeAd(true, [] { GameState::sharedState()->ignoreNextForeground = true; });
    // The local keeps the concrete type, since the slot holds only the base type and the tutorial
    // check below needs a method of the drone popup.
    auto popup = PopupDroid::createWithDroidData(record, 0, tutorialLayer);
    droidPopup = popup;
    if (!popup)
        return;
    // A tapped drone gives the start point. When the popup is reopened after the shop there is no
    // drone, and it opens in place.
    if (droid)
        openPopupWithPopupController(popup, droid->convertToWorldSpace({0, 0}));
    else
        openPopupWithPopupController(popup);
    // The tutorial step ends with the first real launch popup; an equipment selection leaves it
    // pending. The flag is cleared only after the opener has run, because the opener reads it to
    // hide the arrow.
    if (!popup->isEquipmentSelectionPopup() && arrowToSearchingDroidAfterSnow) {
        arrowToSearchingDroidAfterSnow = false;
        GameData::sharedData()->updateTutorialAsCompleted('W');
        if (tutorialLayer)
            tutorialLayer->hideUiArrow();
    }
}

void WorldMap::openWatchVideoPopupWithTheme(int32_t theme)
{
    watchVideoPopup = createMapPopup(MapPopupKind::WatchVideo, theme);
    openPopupWithPopupController(watchVideoPopup);
}

// --- Handlers ---

void WorldMap::droidRadarUpgraded(int32_t droidId)
{
    const auto droid = droidWithDroidId(droidId);
    if (!droid)
        return;
    droid->radarUpgraded();
    // The drone's position is converted into the effects node's own coordinates, because the
    // explosion is placed there and not under the drone.
    if (effectsNode)
        addUpgradeParticleExplosionAtPosition(effectsNode->convertToNodeSpace(droid->pointerPosition()));
}

// An id without a drone on the map is ignored.
void WorldMap::findZombiesInstantly(int32_t droidId)
{
    if (const auto droid = droidWithDroidId(droidId))
        droid->findZombiesInstantly();
}

void WorldMap::droidSwappedToOtherTheme(int32_t droidId, int32_t theme)
{
    const auto droid = droidWithDroidId(droidId);
    if (!droid || !droid->getDroidData())
        return;
    // The record gets its new area first, then the drone its new bounds, and only then is it told
    // that it has moved, so that anything it reads at that point is already up to date. Saving
    // follows the move.
    droid->getDroidData()->updateCurrentTheme(theme);
    const engine::Rect move = moveAreaForWorldTheme(theme);
    droid->moveArea = move;
    droid->mysteriousArea = MysteriousAreaForWorldTheme(theme);
    droid->movedToOtherTheme();
    GameData::sharedData()->saveDroidData();
    // Two passes, so that all bars have handled the swap before any of them takes in the new
    // positions.
    for (const auto& bar : searchProgressBars)
        bar->droidSwappedToOtherTheme();
    for (const auto& bar : searchProgressBars)
        bar->droidPositionsUpdated();
}

void WorldMap::droidPopupGivesWayToShop(int32_t view, int32_t tab)
{
    // The launch popup waits minimized under the shop; its drone is kept to open it again.
    if (auto popup = std::dynamic_pointer_cast<PopupDroid>(droidPopup); popup && isOpen(popup)) {
        // The launch popup gives up its dim layer before it is minimized, and its record is kept
        // so that closing the shop can lead back to this drone.
        popup->resetDimLayer();
        shopOverDroidPopup = popup->getDroidData();
        popup->minimizePopup();
    }
    // Hidden so that the shop finds the layer free: the opener lends it only when it is not
    // visible.
    if (dimLayer)
        dimLayer->setVisible(false);
    openShop(view, tab, {}, true);
}

void WorldMap::wantsToUpgradeEquipment(int32_t equipmentId)
{
    // The shop opens on the tab that holds the equipment in question.
    droidPopupGivesWayToShop(SHOP_VIEW_EQUIPMENT, ShopTabButton::tabButtonIdWithEquipmentId(equipmentId));
}

void WorldMap::wantsToBuyAccessory() { droidPopupGivesWayToShop(SHOP_VIEW_EXTRAS, -1); }

void WorldMap::notEnoughResources(int32_t currencyType, int32_t amount)
{
    const auto data = GameData::sharedData();
    // For currency 9 the tutorial '2' takes the place of the price popup until it is completed:
    // the conversation starts and no popup opens.
    if (currencyType == 9 && !data->isTutorialCompleted('2')) {
        TutorialLayer::setCurrentTutorial('2');
        if (tutorialLayer)
            tutorialLayer->showConversationWithId(124, 1);
        return;
    }
    // The factory takes the amount first and the currency second, the reverse of this method's own
    // parameters.
    notEnoughResourcesPopup = PopupNotEnoughResources::createWithPrice(amount, currencyType, false);
    openPopupWithPopupController(notEnoughResourcesPopup);
}

// Tells the caller whether the player can pay; nothing is deducted here. With 50 held and a price
// of 50 the answer is true. With 30 held, the price popup opens for the full 50, not for the
// missing 20, and the answer is false.
bool WorldMap::findNowButtonPressed(const std::shared_ptr<BuyButton>& button)
{
    if (!button)
        return false;
    if (GameDataNew::sharedData()->currentPremiumCurrencyAmount() >= button->price)
        return true;
    notEnoughResourcesPopup = PopupNotEnoughResources::createWithPrice(button->price, 1, false);
    openPopupWithPopupController(notEnoughResourcesPopup);
    return false;
}
