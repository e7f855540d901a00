// Construction, buttons, touches, the server orders and closing of the level-end popup. The layouts are in
// GameplayPopupLayouts.cpp, the results sequence and the rank-up screen in GameplayPopupResults.cpp.
#include "module/popups/gameplay/GameplayPopup.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/data/ErrorNetMsg.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameConfig.h"
#include "module/data/GameDOrder.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/ProductOrderData.h"
#include "module/data/tables/LevelInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/platform/HardwareDetection.h"
#include "module/platform/TalkingDataHelper.h"
#include "module/popups/gameplay/PlutoniumProgressBar.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/SceneInput.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"

#include <algorithm>

namespace {

constexpr int kTutorialLevel = 206;
constexpr int kLongeRevivalProp = 10;

void playSound(const char* name, float volume = 1.0f)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(name, volume);
}

} // namespace

// Index 0 costs 10, 1 costs 20 and 2 costs 50. Any other index gives 0, which
// startResurrectionOrder reads as nothing to sell, so no order is made.
int32_t GameplayPopup::resurrectionPrice(int32_t index)
{
    static constexpr int32_t kPrices[] = {10, 20, 50};
    return index >= 0 && index <= 2 ? kPrices[index] : 0;
}

// --- creation ---

std::shared_ptr<GameplayPopup> GameplayPopup::createWithGameplayPopupType(int type, const std::shared_ptr<LevelInfo>& level)
{
    return createWithGameplayPopupType(type, level, nullptr, nullptr);
}

// The index goes in before the init call, because that call already builds the whole screen and a
// value set afterwards would come too late for it.
std::shared_ptr<GameplayPopup> GameplayPopup::createWithGameplayPopupType(int type, int resurrections)
{
    return qv_engine_allocator<GameplayPopup>::allocWith([&](GameplayPopup& popup) {
        popup.resurrectionIndex = resurrections;
        return popup.initWithGameplayPopupType(type, nullptr);
    });
}

std::shared_ptr<GameplayPopup> GameplayPopup::createWithGameplayPopupType(int type, const std::shared_ptr<LevelInfo>& level,
                                                                         const std::shared_ptr<engine::Node>& title,
                                                                         const std::shared_ptr<engine::Node>& rankTitle)
{
    return qv_engine_allocator<GameplayPopup>::allocWith(
        [&](GameplayPopup& popup) { return popup.initWithGameplayPopupType(type, level, title, rankTitle); });
}

bool GameplayPopup::init()
{
    if (!engine::Node::init())
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    popupScale = 1.0f;
    setScale(1.0f);
    setContentSize(engine::Size(1, 1));
    // Locked from the start: touchBegan turns touches away until animateInComplete calls
    // enableButtons at the end of the opening.
    buttonsLocked = true;
    touchPoints.clear();
    buttons.clear();
    caughtZombieSprites.clear();
    caughtZombieShadows.clear();
    caughtZombieSilhouettes.clear();
    const engine::Size real = HardwareDetection::realWinSize();
    // The content node sits in the middle of the window, so the popup's positions count from the
    // screen centre: in a window 640 high the lower edge is at y = -320. hiddenHeight relies on
    // this.
    contentNode = qv_adopt(engine::Node::create());
    contentNode->setPosition(real.width / 2, real.height / 2);
    addChild(contentNode);
    innerNode = qv_adopt(engine::Node::create());
    innerNode->setAnchorPoint(engine::Vec2(0, 0));
    contentNode->addChild(innerNode.get());
    listeners.push_back(scene_input::listenForTouches(this, &GameplayPopup::touchBegan, &GameplayPopup::touchMoved,
                                                      &GameplayPopup::touchEnded, &GameplayPopup::touchCancelled));
    listeners.push_back(scene_input::listenForKeyReleases(this, &GameplayPopup::onKeyReleased));
    return true;
}

bool GameplayPopup::initWithGameplayPopupType(int type, const std::shared_ptr<LevelInfo>& level,
                                              const std::shared_ptr<engine::Node>& title,
                                              const std::shared_ptr<engine::Node>& rankTitle)
{
    // Both titles are stored before the two-argument version runs, since that one builds the
    // screens and there is no later step that would pick them up.
    presetEndingTitle = title;
    presetRankUpTitle = rankTitle;
    return initWithGameplayPopupType(type, level);
}

// The order matters: init resets the state and creates the nodes, then the level, sizes and slide
// distance are set, then one layout is built, and last the end of the opening is scheduled. A
// failed init gives false before anything is built.
bool GameplayPopup::initWithGameplayPopupType(int type, const std::shared_ptr<LevelInfo>& level)
{
    if (!init())
        return false;
    levelInfo = level;
    const engine::Size real = HardwareDetection::realWinSize();
    // The window size in the popup's own units. With the scale of 1 set by init it equals the real
    // size.
    winSize = engine::Size(real.width / popupScale, real.height / popupScale);
    openingDuration = 0.5f;
    // A pause raised while the app is in the background opens without animation: the background
    // gets a zero-length action and the opening end a zero delay.
    if (type == kPaused && GameState::sharedState()->appInBackground)
        openingDuration = 0.0f;
    popupType = type;

    // If the picture is missing an empty sprite takes its place, so the scaling and the opening
    // action below still have a node to work on, and animateOut still finds one.
    background = QVUtils::createSprite("gameplay_popup_bg.png");
    if (!background)
        background = QVUtils::createSprite();
    // The vertical scale follows the window height, with 10 units to spare: a height of 640 gives
    // (640 + 10) / 10 = 65. The horizontal scale starts at 0 and is opened by the action below.
    const float height = (winSize.height + 10.0f) / 10.0f;
    background->setScaleY(height);
    background->setScaleX(0.0f);
    background->setColor(engine::Color3B(110, 140, 145));
    background->setOpacity(153);
    innerNode->addChild(background.get());
    // The action is timed with the duration as it stands here, 0.75 * 0.5 = 0.375 seconds. The
    // results case raises openingDuration only afterwards, so its background opens just as fast
    // while its buttons stay locked for a full second.
    background->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.75f * openingDuration, 63.2f, height)));

    panelWidth = bgWidth();
    leaderboardPanelWidth = bgWidthForLeaderboards();
    // Must be set before a layout places its buttons, since placeAtLeft, placeAtRight and
    // placeCentred read it. A button height of 80 gives 80 + 24 + 40 = 144.
    buttonSlideDistance = ButtonGraphics::gameplayButtonSize().size.height + 24.0f + 40.0f;

    switch (type) {
    case kPaused:
        buildPauseScreen();
        break;
    case kLost:
        buildLostScreen();
        break;
    case kBossOutOfTime:
        buildTimeOutScreen();
        break;
    case kLevelEnded:
    case kLevelEndedRankUp:
        buildResultsScreen();
        openingDuration = 1.0f;
        break;
    case kZombieWaveWon:
        buildZombieWaveWonScreen();
        break;
    case kZombieWaveLost:
        buildZombieWaveLostScreen();
        break;
    case kLongeLevelWon:
        buildLongeLevelWonScreen();
        break;
    case kLongeRunOver:
        // A true result leaves here, past the common scheduleOpeningEnd below. On false the same
        // type falls back to buildLongeScreen.
        if (buildLongeRunOverWithProp())
            return true;
        buildLongeScreen();
        break;
    case kLongeStageComplete:
        buildLongeScreen();
        break;
    default:
        qv::log("GameplayPopup: unknown type %d builds only its background", type);
        break;
    }
    scheduleOpeningEnd();
    return true;
}

// The popup counts as active at once, so update already runs during the opening. It marks no
// button as pressed then, because the buttons are still locked.
void GameplayPopup::scheduleOpeningEnd()
{
    scheduleOnce([this](float) { animateInComplete(); }, openingDuration, "animateInComplete");
    isActive = true;
    scheduleUpdate();
}

// --- buttons ---

std::shared_ptr<ButtonGraphics> GameplayPopup::createButtonWithType(int32_t look, int32_t id)
{
    auto graphic = ButtonGraphics::create(static_cast<ButtonGraphicTypes>(look));
    if (!graphic)
        return nullptr;
    contentNode->addChild(graphic.get());
    if (auto button = ButtonData::create()) {
        // The entry in the button list is what makes the graphic respond: hit tests, press looks
        // and buttonWithId all go through that list, not through the node tree.
        button->updateButtonWithSize(graphic->lookRect, graphic, graphic->innerNode, id);
        buttons.push_back(button);
    }
    return graphic;
}

std::shared_ptr<BuyButton> GameplayPopup::createBuybuttonWithType(int32_t look, int32_t id, int32_t price)
{
    auto graphic = BuyButton::createWithBuyButtonType(static_cast<ButtonGraphicTypes>(look), price);
    if (!graphic)
        return nullptr;
    contentNode->addChild(graphic.get());
    if (auto button = ButtonData::create()) {
        button->updateButtonWithSize(graphic->lookRect, graphic, graphic->innerNode, id, 2001);
        buttons.push_back(button);
    }
    return graphic;
}

std::shared_ptr<ButtonData> GameplayPopup::buttonWithId(int32_t id) const
{
    return findButtonWithId(buttons, id);
}

// Adds up storedMark instead of counting entries, and skips null ones: marks of 1, 1 and 0 give 2.
int32_t GameplayPopup::totalZombiesCount()
{
    int32_t count = 0;
    for (const auto& zombie : GameData::sharedData()->getStoredZombies())
        if (zombie)
            count += zombie->storedMark;
    return count;
}

void GameplayPopup::highlight(int32_t id)
{
    if (auto button = buttonWithId(id))
        button->highlightButton();
}

namespace {

// The starting height of a button, one slide distance below its final place. With a window of 640,
// a button of 80 and a slide of 144 it is -320 + 40 + 24 - 144 = -400, so its upper edge at -360
// lies under the screen. showButtons lifts it to -256, which leaves 24 units between its lower
// edge and the screen's.
float hiddenHeight(const engine::Size& win, const ButtonGraphics& button, float slide)
{
    const float h = button.lookRect.size.height;
    return -win.height / 2 + h / 2 + 24.0f - slide;
}

} // namespace

// The inner edge stays 22 units from the centre line: a button 200 wide sits at x = -122. Together
// with placeAtRight this leaves a gap of 44 between a pair.
void GameplayPopup::placeAtLeft(const std::shared_ptr<ButtonGraphics>& button)
{
    if (button)
        button->setPosition(-(button->lookRect.size.width / 2) - 22.0f, hiddenHeight(winSize, *button, buttonSlideDistance));
}

void GameplayPopup::placeAtRight(const std::shared_ptr<ButtonGraphics>& button)
{
    if (button)
        button->setPosition(button->lookRect.size.width / 2 + 22.0f, hiddenHeight(winSize, *button, buttonSlideDistance));
}

void GameplayPopup::placeCentred(const std::shared_ptr<ButtonGraphics>& button)
{
    if (button)
        button->setPosition(0.0f, hiddenHeight(winSize, *button, buttonSlideDistance));
}

// The shown button is centred first, because the hidden one then copies its position. Without a
// shown button the hidden one is left as it was.
void GameplayPopup::keepOneButton(const std::shared_ptr<ButtonGraphics>& shown, const std::shared_ptr<ButtonGraphics>& hidden)
{
    placeCentred(shown);
    if (hidden && shown) {
        hidden->setVisible(false);
        hidden->setPosition(shown->getPosition());
    }
}

// --- touches and the back key ---

bool GameplayPopup::touchBegan(engine::Touch* touch, engine::Event*)
{
    if (buttonsLocked)
        return false;
    const engine::Vec2 point = touch->getLocation();
    auto info = TouchPointInfo::create(point);
    info->touch = touch;
    info->currentPoint = point;
    // The button under the start of the touch is remembered, or null for a touch beside them all.
    // touchEnded clicks only if the finger lifts over this same button.
    info->buttonData = buttonAtTouchPosition(point);
    touchPoints.push_back(info);
    // On the results screen a touch brings in buttons that are not shown yet. The lookup above
    // came first, so this touch does not pick up a button through the slide it starts.
    if (popupType == kLevelEnded && !buttonsShown)
        showButtons();
    return true;
}

// Where buttons overlap, the one registered first wins.
std::shared_ptr<ButtonData> GameplayPopup::buttonAtTouchPosition(const engine::Vec2& point) const
{
    for (const auto& button : buttons)
        if (button->isHitAtPoint(point))
            return button;
    return nullptr;
}

// Gives the world position of a named control, and true only when a tap there would reach that
// button now. Unknown names, a missing scene and a running transition give false. The position
// counts only with a true result, as it is written before the last check.
bool GameplayPopup::controlWorldPosition(const std::string& name, engine::Vec2& world)
{
    // "pause-exit": the pause screen's way out of the hunt, back to the world map; "results-longe": a long-range
    // ending's way back to the long-range map.
    const int32_t id = name == "results-map"       ? kToMapButton
                       : name == "results-factory" ? kToKioskButton
                       : name == "results-longe"   ? kToLongeButton
                       : name == "pause-exit"      ? kExitButton
                                                   : -1;
    engine::Director& director = engine::Director::instance();
    engine::Node* scene = director.getRunningScene();
    if (id < 0 || !scene || director.isInTransition())
        return false;
    // Only direct children of the running scene are looked at. Popups that are hidden, closing,
    // locked or still without their buttons are passed over, and the first one that is ready and
    // has the button decides the result.
    for (engine::Node* child : scene->getChildren()) {
        const auto* popup = dynamic_cast<const GameplayPopup*>(child);
        if (!popup || !popup->isVisible() || !popup->isActive || popup->buttonsLocked || !popup->buttonsShown)
            continue;
        const auto button = popup->buttonWithId(id);
        // Still sliding in: a tap now could land beside it.
        if (!button || !button->getContainerNode() || button->getContainerNode()->getNumberOfRunningActions() > 0)
            return false;
        world = button->touchMiddleInWorld();
        // Fails if another button registered earlier covers the middle of this one, because the
        // tap would go to that one.
        return popup->buttonAtTouchPosition(world) == button;
    }
    return false;
}

void GameplayPopup::touchMoved(engine::Touch* touch, engine::Event*)
{
    // Only touches that began on a button follow the finger. update compares this point with the
    // button to show it released when the finger slides off and pressed again when it returns.
    for (const auto& info : touchPoints)
        if (info->touch == touch && info->buttonData)
            info->currentPoint = touch->getLocation();
}

void GameplayPopup::removeTouchPoint(engine::Touch* touch)
{
    const auto found = std::find_if(touchPoints.begin(), touchPoints.end(),
                                    [touch](const auto& info) { return info->touch == touch; });
    if (found != touchPoints.end())
        touchPoints.erase(found);
}

void GameplayPopup::touchCancelled(engine::Touch* touch, engine::Event*)
{
    removeTouchPoint(touch);
}

void GameplayPopup::touchEnded(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 point = touch->getLocation();
    // The click may close the popup; it lives until this handler is done with it.
    auto keep = qv_adopt(this);
    if (!buttonsLocked)
        for (const auto& info : touchPoints) {
            if (info->touch == nullptr || info->touch->getID() != touch->getID())
                continue;
            if (info->buttonData) {
                // Lifting the finger elsewhere cancels the click, even over another button.
                if (buttonAtTouchPosition(point) == info->buttonData)
                    buttonClicked(info->buttonData->buttonId);
            } else {
                info->currentPoint = point;
            }
            break;
        }
    removeTouchPoint(touch);
}

void GameplayPopup::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event)
{
    if (code != engine::EventKeyboard::KeyCode::KEY_BACK)
        return;
    // The key is consumed before the type is looked at, so screens without a case below swallow it
    // and nothing behind the popup reacts.
    if (event)
        event->stopPropagation();
    auto keep = qv_adopt(this);
    switch (popupType) {
    case kPaused:
        buttonClicked(kResumeButton);
        break;
    case kLevelEnded:
        // After the tutorial level the back key leads to the kiosk instead of the map.
        buttonClicked(GameState::sharedState()->levelNumber == kTutorialLevel ? kToKioskButton : kToMapButton);
        break;
    case kLevelEndedRankUp:
        buttonClicked(kRankUpCloseButton);
        break;
    default:
        break;
    }
}

void GameplayPopup::update(float)
{
    if (!isActive)
        return;
    // `pressed` is the look the button shows; the frame's mark is kept apart so the look changes only on a change.
    for (const auto& button : buttons)
        button->touchedThisFrame = false;
    if (!buttonsLocked)
        for (const auto& info : touchPoints)
            if (info->buttonData && buttonAtTouchPosition(info->currentPoint) == info->buttonData)
                info->buttonData->touchedThisFrame = true;
    // While the buttons are locked no mark was set above, so each button goes to its released
    // look, even under a finger that is still down.
    for (const auto& button : buttons) {
        if (button->touchedThisFrame)
            button->showPressAnimation();
        else
            button->showReleaseAnimation();
    }
}

// --- what the buttons do ---

void GameplayPopup::buttonClicked(int32_t buttonId)
{
    playSound("menu_select.aifc", 0.8f);
    // Once an outcome has been sent the popup takes no further action. Only the click sound still
    // plays.
    if (outcomeSent)
        return;
    // The flag is set before the event goes out, so a handler that leads back into buttonClicked
    // is refused. orderFinished checks it too and ignores a reply that comes after the player
    // left.
    auto leave = [this](const char* event) {
        disableButtons();
        outcomeSent = true;
        QVUtils::dispatchCustomEvent(event, this);
    };
    switch (buttonId) {
    case kExitButton:
        leave("GAMEPLAY_POPUP_LEAVE_TO_MAP");
        break;
    case kResumeButton:
        // Resuming sends no event here. animateOutComplete reports it once the popup has closed.
        disableButtons();
        animateOut();
        break;
    case kToMapButton:
    case kToKioskButton:
        leave(buttonId == kToMapButton ? "GAMEPLAY_POPUP_LEAVE_TO_MAP" : "GAMEPLAY_POPUP_LEAVE_TO_KIOSK");
        if (GameState::sharedState()->bossHunt)
            TalkingDataHelper::OnStageCompleted("Boss");
        break;
    case kRankUpCloseButton:
        // The flag is false while a rank-up video runs, so the reward cannot be taken by this
        // button in the meantime.
        if (rankUpScreenActive)
            closeRankUpScreen(rankRewardAmount);
        break;
    case kToLongeButton:
        leave("PLAY_POPUP_LEAVE_TO_LONG");
        break;
    case kResurrectionButton:
        startResurrectionOrder();
        break;
    case kRankUpVideoButton:
        if (rankUpScreenActive)
            startRankUpVideo();
        break;
    case kLongeRevivalButton:
        // This revival uses up the prop without a premium order. The scene hears of it through the
        // event that animateOutComplete sends after the closing animation.
        GameConfig::sharedData()->longePropCleartype(kLongeRevivalProp);
        NetDataMgr::getInstance()->longeUpload();
        animateOut();
        break;
    case kNextWaveButton:
        leave("GAMEPLAY_POPUP_LEAVE_TO_NEXT_WAVE");
        animateOut();
        break;
    case kRetryButton:
        startRetryOrder();
        break;
    default:
        break;
    }
}

std::shared_ptr<ProductOrderData> GameplayPopup::getProductOrderData(int32_t value) const
{
    return GameDOrder::getProductOrderData(value, kOrderScreenCode);
}

void GameplayPopup::orderBoughtSucceed(const std::shared_ptr<ProductOrderData>&) {}

namespace {

/// A confirmed or refused order leaves the file; a lost one stays for the refund at the next start.
void settleOrder(const std::string& orderId, const ErrorNetMsg& outcome)
{
    // Kind 0 and kind 1 remove the order, except kind 1 with the session-ended code, which keeps
    // it on file. Any other kind keeps it as well.
    if (outcome.kind == 0 || (outcome.kind == 1 && outcome.code != NetDataMgr::kSessionEndedCode))
        GameData::sharedData()->removeOrderDaataById(orderId);
}

/// A completion that runs once, holding the popup until then.
NetDataMgr::Completion onceFor(const std::shared_ptr<GameplayPopup>& popup,
                               std::function<void(GameplayPopup&, const ErrorNetMsg&)> handler)
{
    // The flag is shared, not copied: copies of the completion see the same value, so the handler
    // runs once however many copies are called. The captured popup stays alive until then, even if
    // it has left the scene.
    auto settled = std::make_shared<bool>(false);
    return [popup, settled, handler = std::move(handler)](const ErrorNetMsg& outcome) {
        if (*settled)
            return;
        *settled = true;
        handler(*popup, outcome);
    };
}

} // namespace

std::string GameplayPopup::beginOrder(const ButtonData& button, const std::string& productId)
{
    // The cast gives null for a button with another kind of graphic, and the order then runs
    // without a loader. orderFinished hides the loader through this member.
    pendingBuyButton = std::dynamic_pointer_cast<BuyButton>(button.getContainerNode());
    if (pendingBuyButton)
        pendingBuyButton->showLoader();
    // Locked until the reply: a second tap starts no second order.
    disableButtons();
    // Recovered orders of this screen deliver nothing, so the order names no button.
    const auto order = getProductOrderData(0);
    if (!order)
        return {};
    // On file before it leaves: a reply lost with the hunt is asked back at the next start.
    order->productId = productId;
    if (!GameData::sharedData()->addOrderData(order, true))
        qv::log("GameplayPopup: the order file could not be written; order %s stays pending in memory", order->orderId.c_str());
    return order->orderId;
}

void GameplayPopup::startResurrectionOrder()
{
    auto button = buttonWithId(kResurrectionButton);
    if (!button || button->isDisabled())
        return;
    const int32_t price = resurrectionPrice(resurrectionIndex);
    // An index past the price list, such as 3, ends here before the loader is shown or an order is
    // filed.
    if (price < 1)
        return;
    const std::string orderId = beginOrder(*button, "");
    NetDataMgr::getInstance()->accountJewelConsume(
        price, orderId,
        onceFor(qv_adopt(this), [price, orderId](GameplayPopup& popup, const ErrorNetMsg& outcome) {
            // The order is settled before the popup is told, because orderFinished returns early
            // on a closed popup and the file must be right in that case too.
            settleOrder(orderId, outcome);
            popup.orderFinished(kResurrectionButton, price, outcome.kind, outcome.message);
        }),
        true);
}

void GameplayPopup::startRetryOrder()
{
    // Checked before beginOrder, so too small a balance leaves no order on file and does not lock
    // the buttons.
    if (GameDataNew::sharedData()->currentPremiumCurrencyAmount() < kRetryPrice)
        return;
    auto button = buttonWithId(kRetryButton);
    if (!button)
        return;
    // The same product id goes into the filed order and into the request below, so the record
    // matches what was asked for.
    const std::string orderId = beginOrder(*button, button->serverProductId);
    NetDataMgr::getInstance()->productBuy(
        button->serverProductId, orderId,
        onceFor(qv_adopt(this), [orderId](GameplayPopup& popup, const ErrorNetMsg& outcome) {
            settleOrder(orderId, outcome);
            popup.orderFinished(kRetryButton, kRetryPrice, outcome.kind, outcome.message);
        }),
        kRetryPrice, true);
}

// Takes the reply to either order. The loader is cleared first, whatever the state. A failure
// unlocks the buttons and shows the message so the player can try again, while a success ends the
// popup in the way that fits the button.
void GameplayPopup::orderFinished(int32_t buttonId, int32_t price, int kind, const std::string& message)
{
    if (pendingBuyButton)
        pendingBuyButton->hideLoader();
    pendingBuyButton.reset();
    // A reply after the popup closed, or after the player left meanwhile, leaves it as it is.
    if (closing || outcomeSent)
        return;
    enableButtons();
    if (kind != 0) {
        displayTipsMsg(message);
        return;
    }
    if (buttonId == kResurrectionButton) {
        // The player is revived by closing: animateOut locks the buttons again and
        // animateOutComplete sends the resurrection event. The popup type is not kPaused here,
        // which decides that event.
        animateOut();
        AnalyticsHelper::trackUsedPlutoniumForResurrection(price);
        return;
    }
    // Bought: locked until the scene restarts the level, so it is not bought twice.
    disableButtons();
    outcomeSent = true;
    playSound("plutonium_purchase.aifc");
    QVUtils::dispatchCustomEvent("GAMEPLAY_POPUP_RETRY_LEVEL", this);
}

void GameplayPopup::startRankUpVideo()
{
    auto videos = FyberHelper::sharedHelper();
    if (!videos->canPlayAdWithPlacementId(kRankUpVideoPlacement)) {
        // With no video to play the screen closes at once with the plain reward.
        closeRankUpScreen(rankRewardAmount);
        return;
    }
    // The screen stops taking its buttons and the back key while the video and its report run: the reward
    // goes out once, plain or doubled.
    rankUpScreenActive = false;
    auto keep = qv_adopt(this);
    videos->playAdWithPlacementId(kRankUpVideoPlacement, [keep](qv::FyberEndType end) {
        GameplayPopup& popup = *keep;
        // End 0 pays the plain reward, end 1 asks the server first, and any other end pays nothing
        // and makes the screen usable again. For a reward of 5, end 0 gives 5, end 1 gives 10 once
        // confirmed and 5 if refused.
        if (end == 0) {
            popup.closeRankUpScreen(popup.rankRewardAmount);
            return;
        }
        if (end != 1) {
            // The screen comes back to life only if the reward has not gone out already.
            popup.rankUpScreenActive = !popup.rankRewardSent;
            return;
        }
        disPlayLoader(1);
        NetDataMgr::getInstance()->designationFinish(
            popup.rankDesignationId, onceFor(keep, [](GameplayPopup& shown, const ErrorNetMsg& outcome) {
                disPlayLoader(0);
                if (outcome.kind != 0) {
                    displayTipsMsg(outcome.message);
                    shown.closeRankUpScreen(shown.rankRewardAmount);
                } else {
                    shown.closeRankUpScreen(shown.rankRewardAmount * 2);
                }
            }),
            true);
    });
}

// The single way out of the rank-up screen, whichever of the button, the video or the server reply
// gets here first. Later calls do nothing, so the reward is not paid twice.
void GameplayPopup::closeRankUpScreen(int32_t amount)
{
    if (rankRewardSent)
        return;
    rankRewardSent = true;
    animateRankUpScreenOut();
    // Tests the base reward, not the amount passed in: with a base below 1 the screen closes
    // without an event.
    if (rankRewardAmount >= 1) {
        // The event carries the address of this local, so a listener has to read the number during
        // the dispatch and must not keep the pointer.
        int32_t sent = amount;
        QVUtils::dispatchCustomEvent("ADD_ONE_PLUTONIUM_TO_PLAYER", &sent);
    }
}

// --- showing the buttons, opening end and closing ---

void GameplayPopup::showButtons()
{
    // The moves below are relative, so a second run would lift the buttons by another slide
    // distance, past their places.
    if (buttonsShown)
        return;
    buttonsShown = true;
    if (firstButton)
        firstButton->runAction(engine::EaseSineOut::create(engine::MoveBy::create(0.3f, engine::Vec2(0, buttonSlideDistance))));
    // With a single button there is no second slide, and so no guide arrow either, since the arrow
    // hangs on the end of that action.
    if (!secondButton)
        return;
    auto keep = qv_adopt(this);
    secondButton->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveBy::create(0.3f, engine::Vec2(0, buttonSlideDistance))),
        engine::CallFunc::create([keep] {
            const int level = GameData::sharedData()->playerLevel();
            // The layer is held weakly and may be gone by the time the slide ends. The arrow is
            // for players of level 4 or 5 and points to the first button.
            auto layer = keep->tutorialLayer.lock();
            if (!layer || (level != 4 && level != 5) || !keep->firstButton)
                return;
            const engine::Size win = HardwareDetection::realWinSize();
            // Counted from the screen's corner, not its centre: with a window of 960 by 640 and a
            // first button 200 wide the arrow stands at x = 480 - 100 = 380 and y = 320 - 140 =
            // 180.
            layer->showUiArrowAtPosition(
                engine::Vec2(win.width / 2 - keep->firstButton->lookRect.size.width / 2, win.height / 2 - 140.0f),
                static_cast<UIArrowRotationType>(7), 0.0f);
        })));
}

// Runs at the end of the opening. Earnings and catches are booked before the buttons are unlocked,
// so a tap cannot leave the screen ahead of them.
void GameplayPopup::animateInComplete()
{
    if (plutoniumEarned > 0)
        GameData::sharedData()->addEarnedPremiumCurrencyFromZombies(plutoniumEarned);
    // A pause, or a screen that can still revive the player, does not end the hunt: its catches are stored when
    // the hunt ends (the scene stores on every way out).
    const bool revives = buttonWithId(kResurrectionButton) || buttonWithId(kLongeRevivalButton);
    if (popupType != kPaused && !revives) {
        // A callback that was set takes over the storing completely. Otherwise the popup stores
        // the catches itself, and the flag keeps a second run from adding the same zombies again.
        if (storeCatches) {
            storeCatches();
        } else if (!catchesStoredHere) {
            catchesStoredHere = true;
            const auto& caught = GameState::sharedState()->caughtStoredZombies;
            if (!caught.empty())
                GameData::sharedData()->addZombiesToStorageWithZombieInfo(caught);
        }
    }
    enableButtons();
}

void GameplayPopup::animateOut()
{
    // A second call while closing would start the animations over and lead to animateOutComplete
    // twice.
    if (closing)
        return;
    closing = true;
    stopAllActions();
    auto keep = qv_adopt(this);
    // The background's action decides when closing is complete, and its callback holds the popup
    // until then. Without a background a timer of the same 0.15 seconds does that job, so the
    // closing event is sent either way.
    if (background)
        background->runAction(engine::Sequence::create(
            engine::EaseSineIn::create(engine::ScaleTo::create(0.15f, 0.0f, background->getScaleY())),
            engine::CallFunc::create([keep] { keep->animateOutComplete(); })));
    else
        scheduleOnce([this](float) { animateOutComplete(); }, 0.15f, "animateOutComplete");
    for (const auto& node : {std::static_pointer_cast<engine::Node>(heading), endingTitle, endingSubtitle})
        if (node)
            node->runAction(engine::EaseSineIn::create(engine::ScaleTo::create(0.15f, 0.0f)));
    for (const auto& button : {firstButton, secondButton})
        if (button)
            button->runAction(engine::EaseSineIn::create(engine::MoveBy::create(0.15f, engine::Vec2(0, -300.0f))));
    disableButtons();
    // update returns early from here on, and controlWorldPosition passes the popup over while it
    // shrinks.
    isActive = false;
}

void GameplayPopup::animateOutComplete()
{
    // Lets the closing event go out once only.
    if (closed)
        return;
    closed = true;
    // Leaving the parent below may drop the last other reference, so the popup holds itself until
    // this method ends.
    auto keep = qv_adopt(this);
    // A pause reports that it has closed; any other type that gets here sends the resurrection
    // event. Listeners receive the popup with its buttons still in place, because the lists are
    // cleared only afterwards.
    QVUtils::dispatchCustomEvent(popupType == kPaused ? "GAMEPLAY_POPUP_ANIMATED_OUT" : "GAMEPLAY_POPUP_Resurrection", this);
    buttons.clear();
    touchPoints.clear();
    customListeners.clear();
    // A listener of the event above may already have taken the popup out of the scene.
    if (getParent())
        removeFromParentAndCleanup(true);
}
