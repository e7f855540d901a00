// The home base's popups (opening, the interface sliding away and back, the closing dispatch), its touches
// (buttons, plant taps and dragging between plants) and the follow-ups of its tutorial conversations.

#include "module/data/PlayerDataServer.h"
#include "module/scenes/home/HomeLand.h"

#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/Touch.h"
#include "engine/events/EventCustom.h"
#include "engine/scene/Director.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/PopupLucky.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/home/PopupHomeLvUp.h"
#include "module/scenes/menu/FrontPopups.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/scenes/shop/ZombieListDialog.h"
#include "module/scenes/shop/ZombieListScrollButton.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/KioskScrollBar.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/TouchPointInfo.h"
#include "module/ui/UIHintBubble.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextManager.h"

namespace {

// Distance from the touch's start, in any direction, before the layer follows the finger: a finger
// 10 away leaves it still, and at 16 it starts to move.
constexpr float kDragThreshold = 15.0f;
// Measured on the vertical axis only, so a touch that ends 200 sideways but 10 higher still counts
// as short.
constexpr float kTapDistance = 30.0f;
// Compared with the vertical difference over the drag's recent points at release; beyond it the
// direction of the movement, not the nearest plant, decides where the layer settles.
constexpr float kFling = 25.0f;
constexpr float kOverscrollDamping = 0.2f;
constexpr int32_t kStoredZombieCapacity = 9;
// buttonPressed indexes this with the button id minus kFirstInfoButton, so the entries follow the
// plant order and there must be one for each of the kPlantCount info buttons.
const char* const kInfoTexts[] = {"TEXT_PLANT_1_POWER_PLANT_INTRO", "TEXT_PLANT_2_SMELTING_WORKS_INTRO", "TEXT_PLANT_3_LABORATORY_INTRO",
                                  "TEXT_PLANT_4_WATER_PLANT_INTRO", "TEXT_PLANT_5_ARSENAL_INTRO"};

void playSelect() { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f); }

} // namespace

// --- Opening and closing ---

void HomeLand::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup)
{
    openPopupWithPopupController(popup, {0.0f, 0.0f}, true);
}

void HomeLand::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& start)
{
    openPopupWithPopupController(popup, start, false);
}

// Both shorter overloads end here. The interface slides away and the base is locked before the
// popup is added; popupAnimatedOut is the counterpart that unlocks it. A popup that needs
// follow-ups on closing must already be in its member slot, because popupAnimatedOut recognises it
// by comparing pointers with those slots.
void HomeLand::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& start, bool plain)
{
    // A failed creation ends here before anything is locked, so callers may pass the result of a
    // create call unchecked.
    if (!popup)
        return;
    popUpOpened();
    touchesEnabled = false;
    bgScrollEnabled = false;
    addChild(popup.get(), kPopupZOrder);
    popup->setPosition(plain ? engine::Vec2{0.0f, 0.0f} : start);
    PopupController* raw = popup.get();
    // The handles are kept on the popup itself, and popupAnimatedOut takes them from there when
    // the popup has closed.
    auto& subscriptions = popup->ownerListeners;
    // The popup type is part of the event name: for type 7 the closing event is "ANIMATED_OUT_7".
    // Popups of one type therefore share their event names.
    const auto listen = [&](const char* word, std::function<void(engine::EventCustom*)> handler) {
        subscriptions.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(QVUtils::sprintf("%s_%d", word, raw->popupType), std::move(handler)));
    };
    // Since the name identifies only the type, the sender's pointer is compared too; otherwise the
    // closing of one popup could run the follow-ups of another of the same type.
    listen("ANIMATED_OUT", [this, raw](engine::EventCustom* event) {
        if (event->getUserData() == raw)
            popupAnimatedOut(raw);
    });
    listen("ANIMATED_OUT_and_go_to_fac", [this](engine::EventCustom*) { gotoFactory(); });
    listen("CASH_AMOUNT_UPDATED", [this](engine::EventCustom*) { cashAmountUpdated(); });
    listen("CONFIRM_HOMELANDZOMBIE", [this](engine::EventCustom* event) { confirmUpgradeZombie(static_cast<ZombieListDialog*>(event->getUserData())); });
    listen("NOT_ENOUGH_RESOURCES", [this](engine::EventCustom* event) {
        if (const auto* info = static_cast<const PopupController::NotEnoughResourcesInfo*>(event->getUserData()))
            notEnoughResources(*info);
    });
    // The slot test keeps a second request from stacking another copy while one is open.
    // popupAnimatedOut empties the slot, after which it can be opened again.
    listen("EVENT_ProfilePopupBind", [this](engine::EventCustom*) {
        if (!bindPopup && (bindPopup = ProfilePopupBind::create()))
            openPopupWithPopupController(bindPopup);
    });
    listen("EVENT__NicknameSet", [this](engine::EventCustom*) {
        if (!nicknamePopup && (nicknamePopup = PopupNicknameSet::create()))
            openPopupWithPopupController(nicknamePopup);
    });
    // The start point is used only by the second form, which moves the popup from there to the
    // origin.
    if (plain)
        popup->animateIn();
    else
        popup->animateInFromPosition(start, {0.0f, 0.0f});
}

// Slides share one tag, so a new slide replaces the one still running instead of both pulling the
// node to different places when a popup opens and closes quickly. Other actions on the node
// continue.
void HomeLand::tweenCurrencyElement(const std::shared_ptr<engine::Node>& node, const engine::Vec2& target)
{
    if (!node)
        return;
    node->stopActionByTag(kElementSlideTag);
    auto* move = engine::EaseSineOut::create(engine::MoveTo::create(0.2f, target));
    move->setTag(kElementSlideTag);
    node->runAction(move);
}

// Targets are computed from the stored rest positions, not from where the elements are now.
// Calling this again while a popup is already open therefore moves nothing further: a button
// resting at y 100 goes to -100 both times.
void HomeLand::popUpOpened()
{
    // The count test comes first because operator[] on the map would insert an empty entry for an
    // id that has no button.
    const auto slide = [this](int32_t id, const engine::Vec2& offset) {
        if (buttonLooks.count(id) && buttonLooks[id])
            tweenCurrencyElement(buttonLooks[id], buttonRests[id] + offset);
    };
    slide(kLuckyButton, {250.0f, 0.0f});
    slide(kSpeedUpButton, {-250.0f, 0.0f});
    slide(kVideoButton, {-250.0f, 0.0f});
    slide(kShopButton, {0.0f, -200.0f});
    slide(kLevelUpButton, {0.0f, -200.0f});
    tweenCurrencyElement(countdownPanel, countdownPanelRest + engine::Vec2{0.0f, -200.0f});
    if (cashIndicator)
        cashIndicator->tweenToPopupOpenPosition();
    using namespace engine;
    // The back button slides under a tag of its own, which allPopupsClosed and the step after
    // conversation 124 also use, so whichever comes last wins.
    if (auto back = buttonLooks[kBackButton]) {
        back->stopActionByTag(kBackButtonSlideTag);
        auto* move = EaseSineIn::create(MoveTo::create(0.2f, buttonRests[kBackButton] + Vec2{0.0f, 250.0f}));
        move->setTag(kBackButtonSlideTag);
        back->runAction(move);
    }
    // Everything running on this button is stopped, not just a slide, so no other action competes
    // with the move.
    if (auto droids = buttonLooks[kDroidButton]) {
        droids->stopAllActions();
        droids->runAction(EaseSineIn::create(MoveTo::create(0.2f, buttonRests[kDroidButton] + Vec2{0.0f, -250.0f})));
    }
}

// Reverses popUpOpened, unless the tutorial wants the interface to stay away. Steps that want it
// back must clear noTouch before calling this, as conversations 83 and 88 do.
void HomeLand::allPopupsClosed()
{
    if (TutorialLayer::noTouch)
        return;
    // This flag holds for one call: it suppresses a single return of the interface and is cleared,
    // so the next closing brings everything back.
    if (TutorialLayer::allHide) {
        TutorialLayer::allHide = false;
        return;
    }
    if (tutorialLayer)
        tutorialLayer->removeUiDragFingerContainer(TutorialLayer::kArrowTag);
    const auto rest = [this](int32_t id) {
        if (buttonLooks.count(id) && buttonLooks[id])
            tweenCurrencyElement(buttonLooks[id], buttonRests[id]);
    };
    rest(kLuckyButton);
    // The two speed-ups exist only for the resource plants. With the arsenal in view their buttons
    // stay where popUpOpened put them.
    if (currentPlant >= 0 && currentPlant < kArsenal) {
        rest(kSpeedUpButton);
        rest(kVideoButton);
    }
    tweenCurrencyElement(countdownPanel, countdownPanelRest);
    if (cashIndicator)
        cashIndicator->tweenToDefaultPosition();
    rest(kShopButton);
    rest(kLevelUpButton);
    using namespace engine;
    if (auto back = buttonLooks[kBackButton]) {
        back->stopActionByTag(kBackButtonSlideTag);
        auto* move = EaseSineOut::create(MoveTo::create(0.2f, buttonRests[kBackButton]));
        move->setTag(kBackButtonSlideTag);
        back->runAction(move);
    }
    if (auto droids = buttonLooks[kDroidButton]) {
        droids->stopAllActions();
        droids->runAction(EaseSineOut::create(MoveTo::create(0.2f, buttonRests[kDroidButton])));
    }
}

// Decides whether the base stays locked after a popup closes. The nickname and bind popups are not
// counted; when one closes over the shop, the shop's slot keeps the base locked.
bool HomeLand::anyTrackedPopupOpen() const
{
    return shortagePopup || workerListDialog || homeLvUpPopup || shopScreen;
}

// Finds the slot that held the popup, empties it and runs that popup's follow-up; then unlocks the
// base if no tracked popup remains. The slot has to be emptied before that last test, or the popup
// just closed would count as open.
void HomeLand::popupAnimatedOut(PopupController* popup)
{
    if (!popup)
        return;
    // Dropping the handles ends the subscriptions; this handler is one of them, so they go after it returns.
    std::vector<CustomListenerHandle> released;
    released.swap(popup->ownerListeners);
    // The local vector ends with this call, so the lambda's copy is what carries the handles past
    // the return of the running handler.
    scheduleOnce([released](float) {}, 0.0f, "releasePopupListeners");
    const auto is = [popup](const std::shared_ptr<PopupController>& slot) { return slot && slot.get() == popup; };
    const auto reopen = [](const std::shared_ptr<PopupController>& slot) {
        if (slot)
            slot->maximizePopup();
    };
    const auto data = GameData::sharedData();
    // The chain stops at the first match, so the pointer is not compared again once the slot that
    // may have owned the popup has been reset.
    if (is(homeLvUpPopup)) {
        homeLvUpPopup.reset();
    } else if (is(shopScreen)) {
        shopScreen.reset();
        const auto jetpack = data->equipmentDataWithId(22);
        // This tutorial ends when the shop closes with item 22 bought, whether it was bought
        // during this visit or earlier. Leaving without it keeps the tutorial open for the next
        // visit.
        if (!data->isTutorialCompleted('E') && jetpack && jetpack->bought) {
            AnalyticsHelper::trackTutorialEndEventWithTutorialId(4);
            data->updateTutorialAsCompleted('E');
        }
        if (TutorialLayer::isCurrentTutorial('0') && tutorialLayer) {
            popUpOpened();
            tutorialLayer->showConversationWithId(120, 1);
        } else if (TutorialLayer::isCurrentTutorial('2') && tutorialLayer) {
            tutorialLayer->showConversationWithId(124, 1);
        }
    } else if (is(workerListDialog)) {
        workerListDialog.reset();
    } else if (is(shortagePopup)) {
        shortagePopup.reset();
        // The shortage popup can lie over any of these three, so whichever slot is still filled is
        // brought back; empty slots are skipped.
        reopen(shopScreen);
        reopen(homeLvUpPopup);
        reopen(workerListDialog);
    } else if (is(nicknamePopup) || is(bindPopup)) {
        (is(nicknamePopup) ? nicknamePopup : bindPopup).reset();
        reopen(shopScreen);
    }
    // Raising noTouch here makes allPopupsClosed return at once further down, so the interface
    // stays away until conversation 83 has ended and clears the flag. Resetting the current
    // tutorial keeps this from starting twice.
    if (TutorialLayer::isCurrentTutorial('m') && tutorialLayer) {
        TutorialLayer::noTouch = true;
        tutorialLayer->showConversationWithId(83, 1);
        TutorialLayer::setCurrentTutorial(0);
    }
    // With a popup still underneath, touches and scrolling stay off and the interface stays away;
    // the closing of the last tracked one gets past this point.
    if (anyTrackedPopupOpen())
        return;
    touchesEnabled = true;
    bgScrollEnabled = true;
    allPopupsClosed();
}

// A shortage of type 9 starts conversation 124 for as long as tutorial '2' is not completed, and
// no shortage popup is opened. Once it is completed, that type gets the ordinary popup like the
// others.
void HomeLand::notEnoughResources(const PopupController::NotEnoughResourcesInfo& info)
{
    if (info.currencyType == kStoredZombieCapacity && !GameData::sharedData()->isTutorialCompleted('2')) {
        TutorialLayer::setCurrentTutorial('2');
        if (tutorialLayer)
            tutorialLayer->showConversationWithId(124, 1);
        return;
    }
    // The slot is filled before opening, so that closing this popup later restores the one beneath
    // it.
    shortagePopup = PopupNotEnoughResources::createWithPrice(info.amount, info.currencyType, false);
    if (shortagePopup)
        openPopupWithPopupController(shortagePopup);
}

// The slots are emptied at once, not when the animations end. A closing event that arrives
// afterwards matches neither slot and goes straight to the test for other open popups, so an open
// shop or worker list still keeps the base locked.
void HomeLand::gotoFactory()
{
    for (auto* slot : {&shortagePopup, &homeLvUpPopup}) {
        if (*slot)
            (*slot)->animateOut();
        slot->reset();
    }
}

void HomeLand::cashAmountUpdated()
{
    if (cashIndicator)
        cashIndicator->updateCurrencyLabels();
    if (resourceIndicator)
        resourceIndicator->updateCurrencyLabels();
}

// The shop grows out of its button: the button's world position becomes the start of the opening
// move, or the origin if the button has no graphics.
void HomeLand::openShop()
{
    shopScreen = ShopScreen::createWithShopViewId(static_cast<ShopViews>(0), tutorialLayer);
    const auto look = buttonLooks[kShopButton];
    openPopupWithPopupController(shopScreen, look ? look->convertToWorldSpace({0.0f, 0.0f}) : engine::Vec2{});
}

// The popup is built for the plant in view at this moment. The slot is filled before opening
// because popupAnimatedOut looks the popup up there.
void HomeLand::openHomeLvUp()
{
    auto popup = PopupHomeLvUp::create();
    if (!popup)
        return;
    popup->levelUpCallback = [this](int32_t plant) { faclvupend(plant); };
    popup->createSubViewWithType(currentPlant);
    homeLvUpPopup = popup;
    const auto look = buttonLooks[kShopButton];
    openPopupWithPopupController(popup, look ? look->convertToWorldSpace({0.0f, 0.0f}) : engine::Vec2{});
}

// Takes an unused float, the signature of a scheduled callback, and offers the arsenal's level-up
// whatever plant is in view.
void HomeLand::openWeaponsLvUp(float)
{
    auto popup = PopupHomeLvUp::create();
    if (!popup)
        return;
    popup->levelUpCallback = [this](int32_t plant) { faclvupend(plant); };
    popup->createSubViewWithType(kArsenal);
    homeLvUpPopup = popup;
    const auto look = buttonLooks[kShopButton];
    openPopupWithPopupController(popup, look ? look->convertToWorldSpace({0.0f, 0.0f}) : engine::Vec2{});
}

// --- Touches ---

HomeLand::TouchPoint* HomeLand::touchPointOf(engine::Touch* touch)
{
    // The result points into the vector itself, so it is valid only until touchPoints is next
    // added to or erased from.
    for (TouchPoint& point : touchPoints) {
        if (point.touch == touch)
            return &point;
    }
    return nullptr;
}

// The first hit in list order wins, so where two buttons overlap the earlier one gets the touch.
std::shared_ptr<ButtonData> HomeLand::buttonAtTouchPosition(const engine::Vec2& point) const
{
    for (const auto& button : buttons) {
        if (button->isHitAtPoint(point))
            return button;
    }
    return nullptr;
}

// A touch becomes a button press, a drag of the layer, or neither. Touches turned down here are
// never stored in touchPoints, so the move and end handlers ignore them.
bool HomeLand::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!touchesEnabled)
        return false;
    // While a hint bubble is open the next touch only dismisses it, even if it lands on a button.
    if (openHint) {
        openHint->animateOut();
        openHint.reset();
        return false;
    }
    TouchPoint point;
    point.touch = touch;
    point.info = TouchPointInfo::create(touch->getLocation());
    const auto button = buttonAtTouchPosition(point.info->startPoint);
    // Only one finger at a time may hold a button or drag the layer. A further finger is still
    // recorded, but with no button and no drag.
    bool busy = static_cast<bool>(dragTouch);
    for (const TouchPoint& other : touchPoints)
        busy = busy || other.button;
    if (button && !busy) {
        point.button = button;
        if (button->buttonId == kScrollBarHandle && scrollBar)
            scrollBar->handlePressed();
    } else if (!button && !busy && bgScrollEnabled) {
        // The drag shares its info object with the touch point, and comparing the two pointers is
        // how the other handlers tell the dragging finger. With scrolling off no drag starts, and
        // onTouchEnded relies on that in the tutorial steps.
        dragTouch = point.info;
        dragMoved = false;
        // Stops a snap still in progress, so the finger catches the layer where it is.
        scrollLayer->stopAllActions();
    }
    touchPoints.push_back(point);
    return true;
}

void HomeLand::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    // While a tutorial step waits for its one tap, movement is ignored altogether, the scroll bar
    // included.
    if (TutorialLayer::onceGo)
        return;
    TouchPoint* point = touchPointOf(touch);
    if (!point)
        return;
    if (point->info == dragTouch) {
        updateWorldPositionWithTouchPointForMovingMapAndNewPosition(touch->getLocation());
        return;
    }
    if (point->button && point->button->buttonId == kScrollBarHandle && scrollBar)
        scrollBar->dragPositionUpdated(touch->getLocation());
    if (point->button)
        point->info->currentPoint = touch->getLocation();
}

void HomeLand::updateWorldPositionWithTouchPointForMovingMapAndNewPosition(const engine::Vec2& point)
{
    if (!dragTouch)
        return;
    // The old position must be saved before it is overwritten, because the scroll step and the
    // fling at release are both taken from the saved points.
    dragTouch->saveLastPoint();
    dragTouch->currentPoint = point;
    float dy = dragTouch->differenceFromOldPoints(2).y;
    // Once set, this stays set until the next drag begins, so bringing the finger back near its
    // start still scrolls.
    if (point.distance(dragTouch->startPoint) > kDragThreshold)
        dragMoved = true;
    if (!dragMoved)
        dy = 0.0f;
    const float y = scrollLayer->getPositionY();
    const float s0 = snapPosition(0);
    const float s4 = snapPosition(kPlantCount - 1);
    if ((y < s0 && dy < 0) || (y > s4 && dy > 0))
        dy *= kOverscrollDamping;
    // std::clamp requires its lower bound not to exceed the upper one, so the snap position of
    // plant 0 must not lie above that of the last plant.
    scrollLayer->setPositionY(std::clamp(y + dy, s0, s4));
}

// Shared end of every stored touch, whether lifted or cancelled: lets go of the scroll bar or
// settles the drag, then forgets the touch. Tap and button handling belongs to onTouchEnded.
void HomeLand::removeTouchPoint(engine::Touch* touch)
{
    TouchPoint* point = touchPointOf(touch);
    if (!point)
        return;
    if (point->button && point->button->buttonId == kScrollBarHandle && scrollBar) {
        scrollBar->handleReleased();
        // The layer settles on the nearest plant: a ratio of 2.4 goes to 2, 2.6 goes to 3.
        tweenBgToOffset(static_cast<int>(std::lround(snapRatioWithPosY(scrollLayer->getPositionY()))));
    }
    if (point->info == dragTouch) {
        // The final position is applied first, so the ratio and the fling below include the last
        // stretch of the movement.
        updateWorldPositionWithTouchPointForMovingMapAndNewPosition(touch->getLocation());
        const float x = snapRatioWithPosY(scrollLayer->getPositionY());
        const float fling = dragTouch->differenceFromOldPoints(3).y;
        // At a ratio of 2.8, a slow release settles on 3 and a fling of -30 on 2. At 2.3, a fling
        // of 30 settles on 3, where a slow release would give 2.
        int target = static_cast<int>(std::lround(x));
        if (fling < -kFling)
            target = static_cast<int>(std::floor(x));
        else if (fling > kFling)
            target = static_cast<int>(std::ceil(x));
        tweenBgToOffset(target);
        // Emptying this lets the next finger start a drag or press a button; until then
        // onTouchBegan treats the base as busy.
        dragTouch.reset();
    }
    // The index comes from the pointer's distance to the start of the vector, so nothing above may
    // add or erase touch points.
    touchPoints.erase(touchPoints.begin() + (point - touchPoints.data()));
}

// Settles the layer and the scroll bar as a lifted finger would, but counts neither as a plant tap
// nor as a button press.
void HomeLand::onTouchCancelled(engine::Touch* touch, engine::Event*)
{
    removeTouchPoint(touch);
}

void HomeLand::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    TouchPoint* found = touchPointOf(touch);
    if (!found)
        return;
    // A copy is needed because removeTouchPoint erases the element, while the button and info are
    // still used after it.
    const TouchPoint point = *found;
    const engine::Vec2 end = touch->getLocation();
    const bool shortVertical = std::fabs(end.y - point.info->startPoint.y) < kTapDistance;
    // Only the end position counts here. A drag that ends 20 from its start has already moved the
    // layer, yet is still taken as a tap. The touch is removed first, so the drag is finished
    // before the tap can open a popup.
    if (point.info == dragTouch && shortVertical) {
        removeTouchPoint(touch);
        plantTapped();
        return;
    }
    // The tutorial steps that set onceGo also switch scrolling off, so their tap never becomes a
    // drag and reaches the plant through this branch instead.
    if (point.info != dragTouch && TutorialLayer::onceGo && shortVertical) {
        const int32_t result = GameData::sharedData()->gatherProduction(currentPlant);
        if (result > 0)
            PlayerDataServer::sendGrantNow();
        if (result == 0) {
            openZombieListDialog(currentPlant);
            // Must follow the opening, which switches scrolling off. Touches themselves stay
            // disabled until the popup has closed.
            bgScrollEnabled = true;
        }
    }
    // A press counts only if the finger is lifted over the button it went down on. The
    // touchesEnabled test also keeps a press from going through when the branch above has just
    // opened a popup.
    if (touchesEnabled && point.button && buttonAtTouchPosition(end) == point.button) {
        removeTouchPoint(touch);
        buttonPressed(point.button->buttonId);
        return;
    }
    removeTouchPoint(touch);
}

void HomeLand::buttonPressed(int32_t buttonId)
{
    switch (buttonId) {
    case kDroidButton:
        playSelect();
        leftFromScene();
        SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP);
        break;
    case kLuckyButton:
        // This popup has no slot; when it closes, popupAnimatedOut matches nothing and simply
        // unlocks the base if no tracked popup is open.
        if (IAPHelper::isShowAd())
            openPopupWithPopupController(PopupLucky::create());
        break;
    case kBackButton:
        leftFromScene();
        SceneChanger::sharedChanger()->changeScene(SCENE_FACTORY);
        playSelect();
        break;
    case kShopButton: openShop(); break;
    case kLevelUpButton: openHomeLvUp(); break;
    case kSpeedUpButton: speedUpWithPremium(); break;
    case kVideoButton: speedUpWithVideo(); break;
    // The handle does its work while it is dragged and released, so a completed press has nothing
    // left to do.
    case kScrollBarHandle: break;
    default:
        // The id's offset selects the text: kFirstInfoButton + 2 shows the laboratory's
        // introduction.
        if (buttonId >= kFirstInfoButton && buttonId < kFirstInfoButton + kPlantCount) {
            const auto look = buttonLooks[buttonId];
            if (look)
                addAccessoryHelpText(TextManager::sharedManager()->localizedStringForKey(kInfoTexts[buttonId - kFirstInfoButton]),
                                     look->convertToWorldSpaceAR({-44.0f, 0.0f}));
        }
        break;
    }
}

// The point arrives in world coordinates and is converted because the bubble becomes a child of
// uiLayer, which may itself be moved or scaled.
void HomeLand::addAccessoryHelpText(const std::string& text, const engine::Vec2& worldPoint)
{
    auto bubble = UIHintBubble::createWithWithShortText(text, 5);
    if (!bubble)
        return;
    bubble->setPosition(uiLayer->convertToNodeSpace(worldPoint));
    activateHintBubble(bubble);
}

void HomeLand::activateHintBubble(const std::shared_ptr<UIHintBubble>& bubble)
{
    uiLayer->addChild(bubble.get(), 100000);
    bubble->animateIn();
    // Remembering the bubble is what makes the next touch close it in onTouchBegan.
    openHint = bubble;
}

// --- Tutorial steps ---

void HomeLand::tutorialLayerAnimatedOut()
{
    if (!tutorialLayer)
        return;
    const engine::Size v = engine::Director::instance().getVisibleSize();
    const auto arrow = [this](const engine::Vec2& at, int rotation, float distance) {
        tutorialLayer->showUiArrowAtPosition(at, static_cast<UIArrowRotationType>(rotation), distance);
    };
    // The conversation that has just ended selects the next step; ids without a case need no
    // follow-up.
    switch (tutorialLayer->conversationId) {
    case 82:
        // With scrolling off and onceGo set, the next short tap goes to the plant through
        // onTouchEnded, while noTouch keeps the interface away.
        bgScrollEnabled = false;
        TutorialLayer::noTouch = true;
        TutorialLayer::onceGo = true;
        arrow({v.width / 2 - 300, v.height / 2}, 0, 50);
        break;
    case 83:
        // Cleared before the call below, which would otherwise return without bringing the
        // interface back.
        TutorialLayer::noTouch = false;
        allPopupsClosed();
        GameData::sharedData()->addMachinekAllres(40);
        // Sends the grant right after the amount is added; the label is refreshed separately
        // because adding to the data does not go through cashAmountUpdated here.
        PlayerDataServer::sendGrantNow();
        if (resourceIndicator)
            resourceIndicator->updateCurrencyLabels();
        arrow(buttonRests[kDroidButton], 6, 80);
        break;
    case 86:
        popUpOpened();
        // The interface is sent away first, then the layer travels to the arsenal.
        tweenBgToOffset(kArsenal);
        conversationPending = true;
        break;
    case 87:
        bgScrollEnabled = false;
        TutorialLayer::noTouch = true;
        TutorialLayer::onceGo = true;
        arrow({v.width / 2, v.height / 2}, 0, 0);
        break;
    case 88:
        TutorialLayer::noTouch = false;
        allPopupsClosed();
        arrow(buttonRests[kDroidButton], 6, 80);
        break;
    case 120:
        bgScrollEnabled = false;
        TutorialLayer::onceGo = true;
        arrow({v.width / 2 - 300, v.height / 2}, 0, 50);
        break;
    case 124:
        touchesEnabled = true;
        // Brings back the back button alone, the one the arrow points at. Stopping the tagged
        // action first cancels an outward slide that may still be running.
        if (auto back = buttonLooks[kBackButton]) {
            using namespace engine;
            back->stopActionByTag(kBackButtonSlideTag);
            auto* move = EaseSineOut::create(MoveTo::create(0.2f, buttonRests[kBackButton]));
            move->setTag(kBackButtonSlideTag);
            back->runAction(move);
        }
        arrow(buttonRests[kBackButton], 2, 50);
        break;
    default: break;
    }
}

// --- Controls a script may press ---

bool HomeLand::controlWorldPosition(const std::string& name, engine::Vec2& world)
{
    // Answers only while the home base is the running scene and no transition is under way. The
    // out parameter may be written even when the result is false, so callers must go by the
    // result.
    auto* home = dynamic_cast<HomeLand*>(engine::Director::instance().getRunningScene());
    if (!home || engine::Director::instance().isInTransition())
        return false;
    if (name == "plant") {
        // A tap between the buttons, once the snap has settled, is a tap on the plant in view; in a tutorial
        // step that waits for that tap the layer does not scroll.
        const bool conversation = home->tutorialLayer && home->tutorialLayer->conversationRunning;
        // Scrolling may be off only if a tutorial step is waiting for the tap; a running
        // conversation or a moving layer rules the tap out.
        if (!home->touchesEnabled || !(home->bgScrollEnabled || TutorialLayer::onceGo) || conversation
            || home->scrollLayer->getNumberOfRunningActions() > 0)
            return false;
        const engine::Size w = HardwareDetection::realWinSize();
        world = {w.width / 2, w.height / 2};
        // The centre of the screen counts as the plant only when no button covers it.
        return !home->buttonAtTouchPosition(world);
    }
    // The remaining names refer to the worker list, which must have finished opening and not have
    // begun to close.
    auto* dialog = dynamic_cast<ZombieListDialog*>(home->workerListDialog.get());
    if (!dialog || !dialog->ready || dialog->closing)
        return false;
    if (name == "worker") {
        // The first visible row with a zombie decides. If its centre does not hit that same row,
        // the answer is false and later rows are not tried.
        for (const auto& row : dialog->rowPool) {
            if (!row || !row->zombie || !row->isVisible())
                continue;
            world = row->convertToWorldSpaceAR({0.0f, 0.0f});
            return dialog->zombieListScrollButtonAtTouchPoint(world) == row;
        }
        return false;
    }
    if (name == "workers-confirm") {
        const auto button = dialog->buttonDataWithId(ZombieListDialog::kConfirmPlant);
        if (!button || !button->getContainerNode())
            return false;
        // Gives the centre of the button's touch area: an origin of (10, 20) and a size of (100,
        // 40) yield (60, 40) in the container, which is then converted to world coordinates.
        world = button->getContainerNode()->convertToWorldSpace(button->touchRect.origin + engine::Vec2{button->touchRect.size.width / 2,
                                                                                                       button->touchRect.size.height / 2});
        return button->isHitAtPoint(world);
    }
    return false;
}
