// Popups over the factory: opening one (the interface slides away, touches stop, the scene hears the popup's
// events), closing it (its slot empties and its follow-up runs), the shop and black-market openers, machine
// purchases and upgrades announced by the shop, the player's level-up, and saving when the scene is left.

#include "module/scenes/factory/KioskScene.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventCustom.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/guide/LevelProgressionData.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameCenterHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/net/IAPHelper.h"
#include "module/platform/AppiraterWrapper.h"
#include "module/platform/JNI.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/challenge/PopupBreltoEvent.h"
#include "module/popups/challenge/PopupChallenge.h"
#include "module/popups/challenge/PopupCompetition.h"
#include "module/popups/challenge/PopupConfirmNewChallenge.h"
#include "module/popups/rewards/PopupBuoy.h"
#include "module/popups/rewards/PopupLevelup.h"
#include "module/popups/rewards/PopupOnline.h"
#include "module/popups/rewards/PopupOpenActivity.h"
#include "module/popups/rewards/PopupSlotMachine.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/factory/KioskGraphics.h"
#include "module/scenes/factory/KioskProducts.h"
#include "module/scenes/factory/LevelUpMissions.h"
#include "module/scenes/factory/PopupMachine.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/scenes/menu/FrontPopups.h"
#include "module/scenes/shop/PopupBlackMarket.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/scenes/shop/ShopTabButton.h"
#include "module/scenes/shop/ZombieListDialog.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/ui/MachineBuildButton.h"
#include "module/ui/RankProgressBar.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// Runs the life of a popup over the scene, from opening to follow-up. An opener stores the popup
// in its own slot and passes it to openPopupWithPopupController, which locks touches and
// subscribes to its events. When the popup reports ANIMATED_OUT, popupAnimatedOut finds the slot
// by pointer, empties it, does what that popup calls for and gives touches back once no tracked
// popup is left. Flags such as machinePurchaseRunning and rankIntroRunning hold that last step
// back. Purchases lead through machineBought to buildMachine, and a closed level-up popup leads to
// levelUpFollowUp and the tutorials.
int32_t machineIdOf(engine::EventCustom* event)
{
    const auto* id = static_cast<const int32_t*>(event->getUserData());
    return id ? *id : 0;
}

// Stretches a draw u to 2u - 1, so 0.25 becomes -0.5 and 0.75 becomes 0.5.
float signedUnit() { return 2.0f * static_cast<float>(VorbelMathUtil::lrand48Unit()) - 1.0f; }
float unit() { return static_cast<float>(VorbelMathUtil::lrand48Unit()); }

} // namespace

// --- Opening and closing ---

void KioskScene::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup)
{
    openPopupWithPopupController(popup, {0.0f, 0.0f}, true);
}

void KioskScene::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& point)
{
    openPopupWithPopupController(popup, point, false);
}

// The other two overloads end up here. A null popup is ignored, so a failed create can be passed
// straight in. A plain popup sits at the origin and uses its standard entrance, while the others
// grow from the given point towards the origin. The caller must have stored the popup in its slot
// by now, because popupAnimatedOut identifies it that way.
void KioskScene::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& point, bool plain)
{
    if (!popup)
        return;
    popupOpen = true;
    popUpOpened();
    // Both stay off while popups are stacked; popupAnimatedOut switches them on again after the
    // last tracked one has closed.
    uiTouchEnabled = false;
    bgTouchEnabled = false;
    addChild(popup.get(), kPopupZOrder);
    popup->setPosition(plain ? engine::Vec2{0.0f, 0.0f} : point);
    // When the layer is already visible under an earlier popup, a second one on top is not given
    // it.
    if (dimLayer && !dimLayer->isVisible())
        popup->addDimLayer(dimLayer);
    // The handlers capture a plain pointer. The popup owns its subscriptions, so a shared pointer
    // inside a handler would make the two keep each other alive after the slot is emptied.
    PopupController* raw = popup.get();
    // Names built by the popup's own eventName stand beside plain ones such as DROID_BOUGHT, which
    // are the same whichever popup subscribes.
    const auto typed = [raw](const char* word) { return raw->eventName(word); };
    auto& subscriptions = popup->ownerListeners;
    const auto listen = [&](const std::string& name, std::function<void(engine::EventCustom*)> handler) {
        subscriptions.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(name, std::move(handler)));
    };
    // The sender is compared as well as the name, so the end of another popup that uses the same
    // event name does not close this one.
    listen(typed("ANIMATED_OUT"), [this, raw](engine::EventCustom* event) {
        if (event->getUserData() == raw)
            popupAnimatedOut(raw);
    });
    listen(typed("ANIMATED_OUT_and_go_to_fac"), [this](engine::EventCustom*) { gotoFactory(); });
    listen(typed("CASH_AMOUNT_UPDATED"), [this](engine::EventCustom*) { updateCashAmount(); });
    listen(typed("NOT_ENOUGH_RESOURCES"), [this](engine::EventCustom* event) {
        if (const auto* info = static_cast<const PopupController::NotEnoughResourcesInfo*>(event->getUserData()))
            notEnoughResources(*info);
    });
    listen(typed("CONFIRM_SEQUEEZERZOMBIE"), [this](engine::EventCustom* event) {
        confirmSequeezerZombies(static_cast<ZombieListDialog*>(event->getUserData()));
    });
    listen("SQUEEZER_VIEW_OPENED", [this](engine::EventCustom*) {
        if (machinePartsIndicator)
            machinePartsIndicator->tweenToPopupOpenPosition();
    });
    listen("SQUEEZER_VIEW_CLOSED", [this](engine::EventCustom*) {
        if (machinePartsIndicator)
            machinePartsIndicator->tweenToHidePosition();
    });
    listen(typed("MACHINE_BOOSTED"), [this](engine::EventCustom* event) {
        boostMachineFromPopup(static_cast<MachineIds>(machineIdOf(event)));
    });
    listen(typed("MACHINE_BOUGHT"), [this](engine::EventCustom* event) { machineBought(static_cast<MachineIds>(machineIdOf(event))); });
    listen(typed("MACHINE_PRODUCT_UPGRADED"), [this](engine::EventCustom* event) {
        machineProductUpgraded(static_cast<MachineIds>(machineIdOf(event)));
    });
    listen("DROID_BOUGHT", [this, raw](engine::EventCustom*) { moveToWorldMapAfterDroidBought(raw); });
    listen("al", [this](engine::EventCustom*) { productIncreaseAccessoryBought(); });
    listen("CHALLENGE_REWARD_CLAIMED", [this](engine::EventCustom*) { openSlotMachine(); });
    listen("CHALLENGE_CHANGE", [this](engine::EventCustom*) { openNewChallengeConfirm(); });
    listen(typed("USE_Mysterious_IN_SQUEEZER"), [this](engine::EventCustom* event) {
        addMysteriousZombieToMachine(static_cast<MachineIds>(machineIdOf(event)));
    });
    // The slot doubles as a guard: while the popup exists, a repeated event does not open a second
    // one.
    listen(typed("EVENT_ProfilePopupBind"), [this](engine::EventCustom*) {
        if (!profileBindPopup && (profileBindPopup = ProfilePopupBind::create()))
            openPopupWithPopupController(profileBindPopup);
    });
    listen(typed("EVENT__NicknameSet"), [this](engine::EventCustom*) {
        if (!nicknamePopup && (nicknamePopup = PopupNicknameSet::create()))
            openPopupWithPopupController(nicknamePopup);
    });
    if (plain)
        popup->animateIn();
    else
        popup->animateInFromPosition(point, {0.0f, 0.0f});
}

// Targets are computed from the stored home positions, not from where the elements are now.
// Opening a second popup while the interface is already away therefore sends it to the same places
// instead of 200 points further.
void KioskScene::popUpOpened()
{
    const auto slide = [this](int32_t id, const engine::Vec2& offset) {
        // Buttons that were not created for this session are skipped; indexing the map without
        // this check would insert empty entries.
        if (uiButtons.count(id))
            tweenCurrencyElement(uiButtons[id], uiButtonPositions[id] + offset);
    };
    slide(kLuckyButton, {250.0f, 0.0f});
    slide(kLongeMapButton, {0.0f, -200.0f});
    slide(kBlackMarketButton, {0.0f, -200.0f});
    slide(kHomeButton, {0.0f, -200.0f});
    slide(kShopButton, {-250.0f, 0.0f});
    tweenCurrencyElement(rankButton, rankButtonPosition + engine::Vec2{-250.0f, 0.0f});
    slide(kOnlineButton, {0.0f, 200.0f});
    tweenCurrencyElement(challengeBar, challengeBarPosition + engine::Vec2{0.0f, 200.0f});
    slide(kCrossPromoButton, {250.0f, 0.0f});
    slide(kAutoStartButton, {-250.0f, 0.0f});
    tweenCurrencyElement(hudMissionsBoard, hudMissionsBoardPosition + engine::Vec2{0.0f, 200.0f});
    slide(kLevelPackageButton, {200.0f, 0.0f});
    slide(kEventButton, {200.0f, 0.0f});
    slide(kCommunityButton, {200.0f, 0.0f});
    slide(kRegisterButton, {0.0f, 200.0f});
    if (currencyIndicator)
        currencyIndicator->tweenToPopupOpenPosition();
    for (const auto& machine : machines)
        machine->soundsDimmed = true;
    if (uiButtons.count(kActivityButton)) {
        auto activity = uiButtons[kActivityButton];
        // Stops just the action with the hide tag, so other animations on this button go on. The
        // droid button below has all of its actions stopped.
        activity->stopActionByTag(kUiHideTag);
        auto* move = engine::EaseSineIn::create(engine::MoveTo::create(0.2f, uiButtonPositions[kActivityButton] + engine::Vec2{0.0f, 250.0f}));
        move->setTag(kUiHideTag);
        activity->runAction(move);
    }
    if (uiButtons.count(kDroidButton)) {
        auto droids = uiButtons[kDroidButton];
        droids->stopAllActions();
        droids->runAction(engine::EaseSineIn::create(engine::MoveTo::create(0.2f, uiButtonPositions[kDroidButton] + engine::Vec2{0.0f, -250.0f})));
    }
}

// Decides when the scene counts as free again. A popup kept elsewhere, for instance in onlinePopup
// or unslottedPopups, does not hold the interface back. A new slot that should do so has to be
// added here as well as to popupAnimatedOut.
bool KioskScene::anyTrackedPopupOpen() const
{
    return competitionPopup || challengePopup || blackMarketPopup || luckyPopup || slotMachinePopup || levelUpPopup || machinePopup
           || notEnoughResourcesPopup || newChallengeConfirmPopup || shopScreen || buoyPopup || warehousePopup || breltoEventPopup;
}

// Works in a fixed order: detach the listeners, find the slot, empty it and run its follow-up,
// then restore the scene if nothing tracked remains. Slots are emptied before anyTrackedPopupOpen
// is asked, as otherwise the closing popup would count as still open.
void KioskScene::popupAnimatedOut(PopupController* popup)
{
    if (!popup)
        return;
    // Dropping the handles ends the subscriptions; this handler is one of them, so they go after it returns.
    std::vector<CustomListenerHandle> released;
    released.swap(popup->ownerListeners);
    std::shared_ptr<PopupController> unslotted;
    const auto kept = std::find_if(unslottedPopups.begin(), unslottedPopups.end(),
                                   [popup](const std::shared_ptr<PopupController>& open) { return open.get() == popup; });
    if (kept != unslottedPopups.end()) {
        unslotted = *kept;
        unslottedPopups.erase(kept);
    }
    // The callback does nothing itself; its captures matter. They keep the handles, and an
    // unslotted popup that has just left its list, alive until the scheduler has run the call.
    scheduleOnce([released, unslotted](float) {}, 0.0f, "releasePopupListeners");
    const auto reopen = [](const std::shared_ptr<PopupController>& minimized) {
        if (minimized)
            minimized->maximizePopup();
    };
    // The boards are brought up to date first, then the sign is raised if the purchase or upgrade
    // just made has completed the last mission.
    const auto missionsRefresh = [this] {
        for (const auto& board : {missionsBoard, hudMissionsBoard})
            if (board)
                board->updateStatus();
        if (LevelProgressionInfo::sharedInfo()->areAllMissionsCompleted())
            showLevelUpGraphicsWithSoundEffect(true);
    };
    // The level's tutorials and tasks wait until the end of the method, after the interface is
    // back. Started here, what they show or lock could be undone by the restoring steps.
    bool levelUpClosed = false;
    if (levelUpPopup.get() == popup) {
        levelUpPopup.reset();
        levelUpFollowUp();
        levelUpClosed = true;
    } else if (shopScreen.get() == popup) {
        shopScreen.reset();
        missionsRefresh();
        updateShopButtonHelperIcons();
        const auto data = GameData::sharedData();
        // The same item 22 that levelTutorials looks at on level 2: once it is bought, closing the
        // shop ends the jetpack tutorial and marks 'E' as completed.
        const auto jetpack = data->equipmentDataWithId(22);
        if (!data->isTutorialCompleted('E') && jetpack && jetpack->bought) {
            AnalyticsHelper::trackTutorialEndEventWithTutorialId(4);
            jetpackTutorial = false;
            data->updateTutorialAsCompleted('E');
        }
        // The shop may have been opened from a machine or from the black market, whose popup then
        // waits minimized. The machine's popup takes precedence.
        if (machinePopup)
            machinePopup->maximizePopup();
        else
            reopen(blackMarketPopup);
        if (tutorialLayer) {
            // For the three tutorials tested here the interface is not brought back by this
            // branch, since each has its own next step: an arrow at the droid button, one towards
            // home, or a conversation. Otherwise the elements are shown again.
            if (TutorialLayer::isCurrentTutorial('I')) {
                tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kDroidButton], UIArrowRotation45, 80.0f);
                TutorialLayer::setCurrentTutorial(0);
            } else if (TutorialLayer::isCurrentTutorial('0')) {
                // The strengthening tip goes on at the home base.
                pointTutorialArrowAtHome();
            } else if (TutorialLayer::isCurrentTutorial('2')) {
                tutorialLayer->showConversationWithId(124, 1);
                hideAllUIElements();
            } else {
                showAllUIElements();
            }
        }
    } else if (machinePopup.get() == popup) {
        machinePopup.reset();
        updateMachineHelperIcons();
        missionsRefresh();
    } else if (notEnoughResourcesPopup.get() == popup) {
        notEnoughResourcesPopup.reset();
        // Brings back just one popup, the first found in the order shop, machine, black market,
        // warehouse.
        if (shopScreen)
            shopScreen->maximizePopup();
        else if (machinePopup)
            machinePopup->maximizePopup();
        else if (blackMarketPopup)
            blackMarketPopup->maximizePopup();
        else if (warehousePopup) {
            warehousePopup->maximizePopup();
            // Here the tutorial that notEnoughResources started with currency 9 comes to its end:
            // the interface returns, the arrow goes and no tutorial is current.
            if (TutorialLayer::isCurrentTutorial('2')) {
                showAllUIElements();
                if (tutorialLayer)
                    tutorialLayer->hideUiArrow();
                TutorialLayer::setCurrentTutorial(0);
            }
        }
    } else if (warehousePopup.get() == popup) {
        warehousePopup.reset();
    } else if (nicknamePopup.get() == popup || profileBindPopup.get() == popup) {
        (nicknamePopup.get() == popup ? nicknamePopup : profileBindPopup).reset();
        // Restores the shop if one is waiting beneath; without a shop, emptying the slot is
        // enough.
        if (shopScreen)
            shopScreen->maximizePopup();
    } else if (blackMarketPopup.get() == popup) {
        blackMarketPopup.reset();
    } else if (slotMachinePopup.get() == popup) {
        slotMachinePopup.reset();
        if (machinePartsIndicator)
            machinePartsIndicator->tweenToHidePosition();
        updateCashAmount();
        reopen(challengePopup);
        // Undoes the drop to 0.1 that openSlotMachine makes when a challenge popup is open;
        // without such a popup the volume is simply set to full.
        SoundPlayer::sharedPlayer()->updateBackgroundMusicVolume(1.0f);
    } else if (newChallengeConfirmPopup.get() == popup) {
        // The change happens once the question has gone, and only when it was confirmed.
        const auto* confirm = dynamic_cast<PopupConfirmNewChallenge*>(popup);
        if (auto* challenge = dynamic_cast<PopupChallenge*>(challengePopup.get()); confirm && confirm->confirmed && challenge)
            challenge->changeChallenge();
        newChallengeConfirmPopup.reset();
        reopen(challengePopup);
    } else if (challengePopup.get() == popup) {
        challengePopup.reset();
        // The bar is refreshed after closing because the popup can claim or change the challenge
        // it displays.
        if (challengeBar)
            challengeBar->updateChallengeItem(GameData::sharedData()->getCurrentChallengeData());
        // The challenge intro waits for this popup to end.
        if (challengeIntroRunning)
            challengeIntroFinished();
    } else if (competitionPopup.get() == popup) {
        competitionPopup.reset();
        updateCashAmount();
        // The rank intro locked the missions and keeps the scene as it is until the ladder it points at closes.
        for (int id = kMissionButtonFirst; id < kMissionButtonFirst + 3; ++id)
            if (auto mission = buttonDataWithId(id))
                mission->enableButton();
        if (rankIntroRunning)
            rankIntroFinished();
    } else if (luckyPopup.get() == popup) {
        luckyPopup.reset();
        // The lucky button goes on pulsing as long as another ad can be played for placement 4.
        if (!FyberHelper::sharedHelper()->canPlayAdWithPlacementId(4))
            if (auto lucky = buttonDataWithId(kLuckyButton))
                lucky->stopHighlightingButton();
    } else if (newLvPackagePopup.get() == popup) {
        newLvPackagePopup.reset();
        reopen(shopScreen);
    } else if (buoyPopup.get() == popup) {
        // Read before the slot is emptied, because the reset may destroy the popup that the raw
        // pointer refers to.
        const bool drawn = static_cast<PopupBuoy*>(popup)->videoWatched;
        buoyPopup.reset();
        // The reward a watched video drew comes in a popup of its own; the scene stays as it is meanwhile.
        if (auto received = drawn ? PopupGet::create() : nullptr) {
            registerPopup.reset();
            openUnslottedPopup(received);
            // Leaves before touches are restored; the closing of the reward popup passes through
            // this method again and does it then. As the common reset further down is skipped too,
            // registerPopup is emptied just above.
            return;
        }
    } else if (breltoEventPopup.get() == popup) {
        breltoEventPopup.reset();
    } else if (onlinePopup.get() == popup) {
        onlinePopup.reset();
        // The button goes away once checkOnline has nothing more to offer; otherwise it stays for
        // the next visit.
        if (!PopupOnline::checkOnline() && uiButtons.count(kOnlineButton))
            uiButtons[kOnlineButton]->setVisible(false);
    }
    registerPopup.reset();
    if (!anyTrackedPopupOpen()) {
        // A machine bought in the shop is still being scrolled to and built when the shop closes.
        // Touches stay locked in that case, and buildMachine enables them at its end.
        if (!machinePurchaseRunning) {
            // The zombie-usage tutorial's second part and the rank introduction keep the scene as it is.
            if (waitingForFirstProduct || rankIntroRunning)
                return;
            uiTouchEnabled = true;
            bgTouchEnabled = true;
        }
        allPopupsClosed();
        // Cleared after allPopupsClosed, which therefore still runs with popupOpen set.
        popupOpen = false;
    }
    if (levelUpClosed) {
        levelTutorials();
        playLevelTask();
    }
}

// Normally offers the missing amount in a popup. The first shortage of currency 9 inside the shop
// starts tutorial '2' with a conversation instead, and popupAnimatedOut carries that tutorial on
// when the shop closes. With tutorial '2' completed, the popup appears for currency 9 too.
void KioskScene::notEnoughResources(const PopupController::NotEnoughResourcesInfo& info)
{
    const auto data = GameData::sharedData();
    if (shopScreen && info.currencyType == 9 && !data->isTutorialCompleted('2')) {
        TutorialLayer::setCurrentTutorial('2');
        if (tutorialLayer)
            tutorialLayer->showConversationWithId(124, 1);
        return;
    }
    if ((notEnoughResourcesPopup = PopupNotEnoughResources::createWithPrice(info.amount, info.currencyType, false)))
        openPopupWithPopupController(notEnoughResourcesPopup);
}

// While needWaitRefresh is set, the boost is not applied: the id is kept in needBoostMachineID and
// the flag is cleared, so a following boost takes effect at once.
void KioskScene::boostMachineFromPopup(MachineIds id)
{
    if (!needWaitRefresh) {
        machineBoosted(id);
        return;
    }
    needBoostMachineID = id;
    needWaitRefresh = false;
}

void KioskScene::openShop()
{
    // The host's answer means an ad took the screen: the next return to the foreground must not rebuild the factory.
    if (IAPHelper::CurrentPlatform() == "VV")
        JNI::showNativeAd(true, [] { GameState::sharedState()->adReturn = true; });
    if (!(shopScreen = ShopScreen::createWithShopViewId(SHOP_VIEW_MAIN_MENU, tutorialLayer)))
        return;
    openPopupWithPopupController(shopScreen, uiButtons.count(kShopButton) ? uiButtons[kShopButton]->convertToWorldSpace({}) : engine::Vec2{});
    // During the jetpack tutorial, opening the shop is the step being waited for.
    // jetpackShopReported keeps reopening it from reporting the step twice, while the arrow is
    // hidden on every opening.
    if (jetpackTutorial) {
        if (!jetpackShopReported) {
            jetpackShopReported = true;
            AnalyticsHelper::trackTutorialTaskEventWithTutorialId(4, 1);
        }
        if (tutorialLayer)
            tutorialLayer->hideUiArrow();
    }
}

// With a shop already open, its view is switched instead of a second popup being stacked.
// pendingTab is set before changeView so that the new view can start on the machine's tab; a fresh
// shop gets the tab when it is created.
void KioskScene::openMachineShopWithMachineId(MachineIds id)
{
    const TabButtons tab = ShopTabButton::tabButtonIdWithMachineId(id);
    if (shopScreen) {
        shopScreen->pendingTab = tab;
        shopScreen->changeView(SHOP_VIEW_SQUEEZERS);
        return;
    }
    const auto machine = machineWithId(id);
    if (!(shopScreen = ShopScreen::createWithShopViewId(SHOP_VIEW_SQUEEZERS, tutorialLayer, tab)))
        return;
    // Grows from a point 60 units above the machine's origin, or from the world origin if the
    // machine does not exist.
    openPopupWithPopupController(shopScreen, machine ? machine->convertToWorldSpace({0.0f, 60.0f}) : engine::Vec2{});
    if (machinePartsIndicator)
        machinePartsIndicator->tweenToPopupOpenPosition();
}

void KioskScene::openBlackMarket()
{
    if (tutorialLayer)
        tutorialLayer->removeUiDragFingerContainer(TutorialLayer::kArrowTag);
    removeActivityHint();
    // Held in a local first, so a failed creation leaves blackMarketPopup as it was.
    if (auto market = PopupBlackMarket::createPopupBlackMarket(tutorialLayer)) {
        blackMarketPopup = market;
        openPopupWithPopupController(market);
    }
}

void KioskScene::openSlotMachine()
{
    auto slots = PopupSlotMachine::createWithTutorialLayer(tutorialLayer);
    if (!slots)
        return;
    slotMachinePopup = slots;
    // The indicators are linked before the popup opens, so it has them from its first frame.
    // Either may be missing, and the popup then goes without it.
    if (currencyIndicator)
        slots->linkCurrencyIndicator(currencyIndicator);
    if (machinePartsIndicator)
        slots->linkMachinePartsIndicator(machinePartsIndicator);
    openPopupWithPopupController(slots);
    if (machinePartsIndicator)
        machinePartsIndicator->tweenToPopupOpenPosition();
    // The challenge popup is kept and minimized, not closed. popupAnimatedOut maximizes it again
    // and restores the music when the slot machine ends.
    if (challengePopup) {
        challengePopup->minimizePopup();
        SoundPlayer::sharedPlayer()->updateBackgroundMusicVolume(0.1f);
    }
}

void KioskScene::openChallenges()
{
    // The filled slot blocks a second popup, and a failed creation leaves it null, so the next
    // press can try again. openCompetition and openBreltoEvent work the same way.
    if (challengePopup || !(challengePopup = PopupChallenge::createWithTutorialLayer(tutorialLayer)))
        return;
    openPopupWithPopupController(challengePopup, challengeBar ? challengeBar->convertToWorldSpace({}) : engine::Vec2{});
    // An intro's arrow at the bar must not stay over the popup it led to.
    if (tutorialLayer)
        tutorialLayer->hideUiArrow();
}

void KioskScene::openNewChallengeConfirm()
{
    if (!newChallengeConfirmPopup && (newChallengeConfirmPopup = PopupConfirmNewChallenge::create()))
        openPopupWithPopupController(newChallengeConfirmPopup);
}

void KioskScene::openCompetition()
{
    if (competitionPopup || !(competitionPopup = PopupCompetition::createWithTutorialLayer(tutorialLayer)))
        return;
    openPopupWithPopupController(competitionPopup, rankButton ? rankButton->convertToWorldSpace({}) : engine::Vec2{});
    if (tutorialLayer)
        tutorialLayer->hideUiArrow();
}

void KioskScene::openBreltoEvent()
{
    if (breltoEventPopup || !(breltoEventPopup = PopupBreltoEvent::create()))
        return;
    // Recorded after the creation has succeeded, so an event popup that could not be made does not
    // count as shown.
    GameData::sharedData()->breltoEventShowed();
    openPopupWithPopupController(breltoEventPopup);
}

void KioskScene::openActivities()
{
    if (tutorialLayer)
        tutorialLayer->removeUiDragFingerContainer(TutorialLayer::kArrowTag);
    removeActivityHint();
    const auto mirror = GameDataNew::sharedData();
    mirror->ActivityDataloadTest();
    // With no activities loaded there is nothing to list: eventlist is called, and a message tells
    // the player that data is syncing and to try again later. The popup is left to a later press.
    if (mirror->activities().empty()) {
        NetDataMgr::getInstance()->eventlist();
        displayTipsMsg("活动数据同步中，请稍后再试！");
        return;
    }
    openUnslottedPopup(PopupOpenActivity_NET::createActivity(tutorialLayer, -1));
}

void KioskScene::removeActivityHint()
{
    if (activityButtonIcon)
        activityButtonIcon->removeFromParent();
    activityButtonIcon.reset();
}

void KioskScene::openUnslottedPopup(const std::shared_ptr<PopupController>& popup)
{
    if (!popup)
        return;
    // These popups have no member slot, so this list is their owner. The entry must exist before
    // opening, and popupAnimatedOut removes it when the popup ends.
    unslottedPopups.push_back(popup);
    openPopupWithPopupController(popup);
}

// Sends the player to the world map after the purchase that brings the normal droids to exactly
// two, as long as the level is below 9 and tutorial 'R' is not completed. A third droid or a scene
// already left changes nothing.
void KioskScene::moveToWorldMapAfterDroidBought(PopupController* popup)
{
    const auto data = GameData::sharedData();
    if (!popup || hasLeftScene || data->isTutorialCompleted('R') || data->currentDroidCountForDroidType(DroidTypeNormal) != 2
        || data->playerLevel() >= 9)
        return;
    // Nothing more of that popup may reach a scene that is being left; this handler is one of its listeners,
    // so the handles are dropped after it returns.
    std::vector<CustomListenerHandle> released;
    released.swap(popup->ownerListeners);
    scheduleOnce([released](float) {}, 0.0f, "releaseDroidPopupListeners");
    leftFromScene();
    SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP);
}

// Leads to SCENE_HOME_BASE. As with the other exits, leftFromScene comes before the change, while
// the scene is still in place.
void KioskScene::gotoFactory()
{
    leftFromScene();
    SceneChanger::sharedChanger()->changeScene(SCENE_HOME_BASE);
}

// --- Building and upgrades ---

void KioskScene::updateBuildButtonWithMachineId(MachineIds id)
{
    // Sorts the machine into one of three states: bought (upgrade), locked by level, or ready to
    // build. The state decides look, place and touch together, so this has to run again after a
    // purchase, an upgrade or a level-up. Ids without a machine or button are ignored, which lets
    // levelUpFollowUp pass a whole range.
    const auto machine = machineWithId(id);
    const auto button = buttonDataWithId(machineBuildButtonIdWithMachineId(id));
    if (!machine || !button || !button->ownerNode)
        return;
    // The cast is unchecked: the owner node of a button with a build id has to be a
    // MachineBuildButton.
    auto* build = static_cast<MachineBuildButton*>(button->ownerNode.get());
    build->updateGoldenStarsToCount(machine->currentUpgradeStars());
    const int level = GameData::sharedData()->playerLevel();
    // The machine's position is in contentNode's space while the button is placed in scrollNode's,
    // so it is converted by way of world space.
    const engine::Vec2 base = scrollNode->convertToNodeSpace(contentNode->convertToWorldSpace(machine->getPosition()));
    engine::Vec2 place;
    bool shown = true;
    if (machine->isBought()) {
        build->updateAsNormal();
        shown = level >= machine->getMachineInfo()->levelWhenCanUpgrade;
        const int layout = DebugVariables::sharedVariables()->machineLayout;
        // Layout 1 puts the button 112 points below the machine and layout 2 puts it 166 below. In
        // other layouts it moves 3000 points to the left, out of view; for layout 0,
        // registerMachineUpgradeButtonWithMachine supplies a button on the machine itself.
        place = layout == 1 ? base - engine::Vec2{0.0f, 112.0f} : layout == 2 ? base - engine::Vec2{0.0f, 166.0f} : base - engine::Vec2{3000.0f, 0.0f};
    } else if (level < machine->levelWhenCanBuild()) {
        build->updateAsUnlockedAtLevel(machine->levelWhenCanBuild());
        button->disableButton();
        place = base - engine::Vec2{0.0f, 100.0f};
        shown = true;
    } else {
        build->updateAsNotBought();
        place = base + engine::Vec2{0.0f, 100.0f};
    }
    // Whole coordinates keep the button's picture from being drawn between two points and looking
    // blurred.
    place = {std::round(place.x), std::round(place.y)};
    // A locked button was disabled above and is left so, although it stays visible to show the
    // level it needs.
    if (machine->isBought() || level >= machine->levelWhenCanBuild())
        shown ? button->enableButton() : button->disableButton();
    if (DebugVariables::sharedVariables()->hideUserInterface) {
        shown = false;
        button->disableButton();
    }
    build->setVisible(shown);
    build->setPosition(place);
    // Remembers the resting place under the button's id, in step with the position just set.
    buildButtonHomes[button->buttonId] = place;
}

void KioskScene::registerMachineUpgradeButtonWithMachine(const std::shared_ptr<ZombieMachine>& machine)
{
    if (!machine || DebugVariables::sharedVariables()->machineLayout != 0)
        return;
    auto button = ButtonData::create();
    if (!button)
        return;
    // The rectangle starts at -80 and is 120 wide, so it reaches to 40 on both axes, further to
    // the left and below the origin than to the right and above.
    button->updateButtonWithSize({-80.0f, -80.0f, 120.0f, 120.0f}, machine->upgradeHolder, machine->upgradeButton,
                                 machineUpgradeButtonIdWithMachineId(machine->machineId), kUpgradeButton);
    buttons.push_back(button);
}

// Purchase in two stages: lock the scene and scroll to the machine's row, then let buildMachine do
// the building when the scroll ends. Until then machinePurchaseRunning keeps a closing shop from
// unlocking touches.
void KioskScene::machineBought(MachineIds id)
{
    const auto machine = machineWithId(id);
    if (!machine)
        return;
    machinePurchaseRunning = true;
    const float target = snapPosition(machine->rowIndex);
    disableUITouching();
    if (tutorialLayer)
        tutorialLayer->showBlackBars(false);
    hideAllUIElements();
    // The same speed as for missions: 1500 points take 1.5 seconds and longer ways at most 2.5.
    const float duration = std::min(std::fabs(target - scrollNode->getPositionY()) / 1000.0f, 2.5f);
    scrollNode->stopAllActions();
    // Clamped before the cast, since a rowIndex of -1 would turn into a huge unsigned number.
    snapIndex = static_cast<unsigned>(std::max(machine->rowIndex, 0));
    scrollNode->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveTo::create(duration, {0.0f, target})),
                                                   engine::CallFunc::create([this, id] { buildMachine(id); }), nullptr));
}

// Called at the end of the scroll. The flag is dropped before the machine is looked up, so the
// early return does not leave it set.
void KioskScene::buildMachine(int32_t id)
{
    machinePurchaseRunning = false;
    const auto machine = machineWithId(static_cast<MachineIds>(id));
    if (!machine)
        return;
    if (messagesNode)
        addUpgradeParticleExplosionAtPosition(messagesNode->convertToNodeSpace(machine->convertToWorldSpace({0.0f, 50.0f})), 0.0f);
    // Has to come before the button update, which reads isBought to choose between the build and
    // the upgrade look.
    machine->machineBought();
    updateBuildButtonWithMachineId(machine->machineId);
    registerMachineUpgradeButtonWithMachine(machine);
    createPipesForMachine(machine->machineId);
    // A new machine starts with its product at level 0; machineProductUpgraded passes the record's
    // level instead. The id is stored before the counter graphics are asked to show it.
    if (const auto& kiosk = GameData::sharedData()->getKioskInfo())
        kiosk->lastProductId = ProductsInfo::productIdWithProductType(static_cast<ProductTypes>(machine->record->productType()), 0);
    if (kioskGraphics)
        kioskGraphics->updateLastProduct();
    scheduleOnce([this](float) { playBuildSound(); }, 0.1f, "playBuildSound");
    if (tutorialLayer)
        tutorialLayer->hideBlackBars();
    showAllUIElements();
    enableUITouching();
    // Follows the return of the interface and touches, so what the conversation sets up is not
    // overwritten by them.
    showMachineBuildConversationForMachine(machine->machineId);
    updateMachineHelperIcons();
    updateScrollBar();
}

// The particles and the machine's own change share a delay of 0.2 seconds, so the product changes
// as the burst appears. The button, the counter and the mission boards are updated at once.
void KioskScene::machineProductUpgraded(MachineIds id)
{
    const auto machine = machineWithId(id);
    if (!machine)
        return;
    if (messagesNode)
        addUpgradeParticleExplosionAtPosition(messagesNode->convertToNodeSpace(machine->convertToWorldSpace(machine->getProductPosition())), 0.2f);
    // The callback is stored with the machine's own schedule; a shared pointer in it would make
    // the machine hold itself until the call has run.
    std::weak_ptr<ZombieMachine> held = machine;
    machine->scheduleOnce(
        [held](float) {
            if (auto upgraded = held.lock())
                upgraded->productUpgraded();
        },
        0.2f, "productUpgraded");
    updateBuildButtonWithMachineId(id);
    if (const auto& kiosk = GameData::sharedData()->getKioskInfo())
        kiosk->lastProductId =
            ProductsInfo::productIdWithProductType(static_cast<ProductTypes>(machine->record->productType()), machine->record->productLevel);
    if (kioskGraphics)
        kioskGraphics->updateLastProduct();
    for (const auto& board : {missionsBoard, hudMissionsBoard})
        if (board)
            board->updateStatus();
    if (LevelProgressionInfo::sharedInfo()->areAllMissionsCompleted())
        showLevelUpGraphicsWithSoundEffect(true);
    updateCashAmount();
}

// The accessory raises the output of the whole factory, so every machine refreshes its product
// instead of a single one, and the boards follow because buying accessories can be a mission.
void KioskScene::productIncreaseAccessoryBought()
{
    for (const auto& machine : machines)
        machine->productUpgraded();
    for (const auto& board : {missionsBoard, hudMissionsBoard})
        if (board)
            board->updateStatus();
}

void KioskScene::kioskUpgraded(const engine::Vec2& worldPosition)
{
    if (messagesNode)
        addUpgradeParticleExplosionAtPosition(messagesNode->convertToNodeSpace(worldPosition), 0.0f);
}

// Throws 30 particles out from p in random directions. With draws between 0 and 1, a particle
// flies 30 to 100 points in 0.5 to 0.8 seconds.
void KioskScene::addUpgradeParticleExplosionAtPosition(const engine::Vec2& p, float delay)
{
    if (!messagesNode)
        return;
    for (int i = 0; i < 30; ++i) {
        auto particle = QVUtils::createSprite("upgrade_effect_particle.png", p + engine::Vec2{6.0f * signedUnit(), 6.0f * signedUnit()});
        // The same frame is used for all particles, so if it is missing for one there is no point
        // in trying the rest.
        if (!particle)
            return;
        particle->setRotation(20.0f * signedUnit());
        particle->setScale(0.0f);
        particle->setColor({100, 255, 100});
        messagesNode->addChild(particle.get());
        const float t = 0.5f + 0.3f * unit();
        const float d = 30.0f + 70.0f * unit();
        const float angle = 6.2831853f * unit();
        // Spreads the starts by up to 0.05 seconds either way; with a delay of 0 a negative sum is
        // raised to 0.
        const float wait = std::max(delay + 0.05f * signedUnit(), 0.0f);
        const float grown = 0.7f + 0.3f * unit();
        // The fade starts 0.2 seconds before the flight would end and takes 0.1, after which the
        // particle removes itself. For t = 0.5 it fades from 0.3 and is gone at 0.4, while still
        // moving. The shortest t leaves the inner delay at 0.3, so it does not become negative.
        particle->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::Spawn::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.1f, grown)),
                                  engine::EaseOut::create(engine::MoveTo::create(t, p + engine::Vec2{d * std::cos(angle), d * std::sin(angle)}), 3.0f),
                                  engine::Sequence::create(engine::DelayTime::create(t - 0.2f), engine::FadeTo::create(0.1f, 0),
                                                           engine::RemoveSelf::create(), nullptr),
                                  nullptr),
            nullptr));
    }
}

void KioskScene::playBuildSound() { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("juice_squeezer_build.aifc", 1.0f); }
void KioskScene::playBoostSound() { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_upgrade-turbo.aifc", 1.0f); }

// --- Level-up ---

void KioskScene::checkIfPlayerLeveled()
{
    // Acts as the gate: unless the current level's missions are all completed, the press changes
    // nothing.
    if (!LevelProgressionInfo::sharedInfo()->areAllMissionsCompleted())
        return;
    // Made before the level rises: it presents the level being reached. Its closing runs the follow-up.
    if ((levelUpPopup = PopupLevelup::create()))
        openPopupWithPopupController(levelUpPopup);
    updateCashAmount();
    const auto data = GameData::sharedData();
    // The level rises before the progression is told and the achievements are sent, so the score
    // sent below is the new level.
    data->playerLeveledUp();
    LevelProgressionInfo::sharedInfo()->playerLevelUpped();
    for (const AchievementIds id : {AchievementIds(10), AchievementIds(11), AchievementIds(12)})
        GameCenterHelper::sharedHelper()->updateAchievementScoreWithId(id, data->playerLevel());
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("level_up_main.aifc", 1.0f);
    if (!levelUpPopup) {
        // Without its popup the level-up still reveals what the new level brings.
        levelUpFollowUp();
        levelTutorials();
        playLevelTask();
    }
}

// Brings the scene up to the level just reached, after the popup has closed or directly when there
// was none. It reads the level from GameData, so playerLeveledUp must already have run.
void KioskScene::levelUpFollowUp()
{
    const auto data = GameData::sharedData();
    const int level = data->playerLevel();
    const auto progression = LevelProgressionData::levelProgressionDataForLevel(level);
    bool droneFound = false;
    if (progression && progression->makesDroneFindZombie) {
        data->makeDroidFindOneZombie();
        droneFound = true;
    }
    // Dates the last popup one full interval back, so the waiting time counts as over: at time
    // 10000 with an interval of 300 it stores 9700.
    if (const auto& kiosk = data->getKioskInfo())
        kiosk->lastPopupTime = TimerController::currentTimeStamp() - kiosk->popupInterval;
    // The button is left alone if it already shows the find, which avoids repeating the change.
    if (!droidButtonShowsFound && (droneFound || data->droidsHaveFoundZombies()))
        updateDroidButtonToZombiesFound(true);
    // The sign was the old level's; a new level whose missions are already done raises it again below.
    hideLevelUpGraphics();
    for (const auto& board : {missionsBoard, hudMissionsBoard})
        if (board)
            board->updateStatus();
    updateMissionButtons();
    if (LevelProgressionInfo::sharedInfo()->areAllMissionsCompleted())
        showLevelUpGraphicsWithSoundEffect(true);
    if (comingSoonLabel && level >= 106)
        comingSoonLabel->setVisible(true);
    // The comparisons include higher levels, so a button missed at its own level is still revealed
    // by a later level-up.
    if (level >= 11)
        showUIElementWithButtonId(kBlackMarketButton);
    if (level >= 14)
        showUIElementWithButtonId(kLongeMapButton);
    if (kioskGraphics) {
        // The counter may be gone when the half second is over, hence the weak pointer.
        std::weak_ptr<KioskGraphics> counter = kioskGraphics;
        kioskGraphics->scheduleOnce(
            [counter](float) {
                if (auto held = counter.lock())
                    held->updateGraphics();
            },
            0.5f, "updateGraphics");
    }
    updateMachineHelperIcons();
    updateShopButtonHelperIcons();
    for (const auto& machine : machines)
        machine->playerLevelUpped();
    // Covers the whole id range; ids with no machine return early inside the call. Machine 52 lies
    // outside the range and is added by hand.
    for (int id = 1; id <= 50; ++id)
        updateBuildButtonWithMachineId(static_cast<MachineIds>(id));
    updateBuildButtonWithMachineId(static_cast<MachineIds>(52));
    updateScrollBar();
    checkChallengeAndRankVisiblity();
    // Comes up at levels 11, 22, 33 and so on in steps of 11, with 88 left out.
    if (level >= 11 && level % 11 == 0 && level != 88)
        AppiraterWrapper::AppiraterWrapperShow();
}

// Starts at most one introduction for the level. It stays silent without a tutorial layer or while
// the zombie usage tutorial or rank intro runs, since two guides would compete for the same arrow
// and conversation.
void KioskScene::levelTutorials()
{
    if (!tutorialLayer || zombieUsageTutorial || rankIntroRunning)
        return;
    const auto data = GameData::sharedData();
    const int level = data->playerLevel();
    const auto talk = [this](uint8_t current, int conversation) { showLevelConversation(current, conversation); };
    const auto done = [&](uint8_t id) { return data->isTutorialCompleted(id); };
    switch (level) {
    case 1: return;
    case 2: {
        const auto jetpack = data->equipmentDataWithId(22);
        if (!jetpack || !jetpack->bought)
            showJetpackTutorial();
        return;
    }
    case 3: showFreeCatchingTutorial(); return;
    case 4: talk('m', 81); return;
    case 5: showMachineUpgradeIntro(); return;
    case 7: talk('o', 90); return;
    case 10: talk('q', 95); return;
    default: break;
    }
    // These cases depend on more than the number. At level 9 without ads, for example, the test
    // fails and the later ones are tried, ending in startLateLevelConversation.
    if (level == 9 && IAPHelper::isShowAd()) {
        talk('z', 122);
        tweenBgToOffset(1, false);
    } else if (level == GameData::levelWhenLeaderboardsUnlocks()) {
        showRankIntro();
    } else if (level == GameData::levelWhenChallengesUnlocks()) {
        // The challenge and leaderboard levels come from GameData, so they stay in the chain of
        // tests and not in the switch.
        showChallengeIntro();
    } else if (level == 14 && !done('3') && uiButtons.count(kLongeMapButton)) {
        tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kLongeMapButton], UIArrowRotation45, 80.0f);
        scheduleOnce([this](float) { tutorialLayer->hideUiArrow(); }, 3.0f, "hideLongeArrow");
    } else {
        startLateLevelConversation(level);
    }
}

// On the listed levels the plant's level is reported to the missions first; the board and the shop
// icon are refreshed afterwards so that they show the result. Other levels return without doing
// anything.
void KioskScene::playLevelTask()
{
    const int level = GameData::sharedData()->playerLevel();
    if (level > 20)
        return;
    static const int kPlantLevels[] = {8, 9, 13, 14, 19, 20};
    if (std::find(std::begin(kPlantLevels), std::end(kPlantLevels), level) == std::end(kPlantLevels))
        return;
    reportPlantLevelToMissions();
    if (missionsBoard)
        missionsBoard->updateStatus();
    updateShopButtonHelperIcons();
}

// --- Saving ---

void KioskScene::saveCurrentStateToFile()
{
    // Products still in the pipes count as arrived: nothing that left a machine is lost.
    for (const auto& product : std::vector<std::shared_ptr<ProductInTube>>(productsInPipes)) {
        // The loop runs over a copy of the list, so changes made to productsInPipes during these
        // calls cannot upset it. The list itself is emptied afterwards.
        addProductToKiosk(product->productId, false, product->machineId, product->batch);
        product->removeFromParent();
    }
    productsInPipes.clear();
    // Sales come after the pipes are emptied, so the products just moved to the counter are
    // included, and before the kiosk data is saved.
    sellCurrentProductsToCustomer(true);
    // The machines pass on their running state before saveMachineData is called; in the opposite
    // order the save would miss what changed since the last one.
    for (const auto& machine : machines)
        machine->saveCurrentStateToFile(false);
    const auto data = GameData::sharedData();
    data->saveMachineData();
    data->saveKioskData();
    data->saveZombieData();
    data->saveGeneralData();
}
