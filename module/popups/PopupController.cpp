/*
 * Carries a popup from construction to removal. Init creates the content root, the frame and the
 * listeners but leaves input off; animateIn scales the content up, and its end turns input on.
 * From then on update shows buttons as pressed or released according to the touches held.
 * animateOut turns input off again and ends in animateOutComplete, which tells listeners, drops
 * what the popup holds and leaves the scene. The closing flag, once set, makes further calls to
 * close, minimize or maximize do nothing.
 */
#include "module/popups/PopupController.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/render/Sprite.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"

namespace {

constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.15f;
constexpr float kMinimizeSeconds = 0.2f;
using popup_pieces::playSound;

} // namespace

std::shared_ptr<PopupController> PopupController::create()
{
    return qv_engine_allocator<PopupController>::allocWith([](PopupController& popup) { return popup.init(); });
}

PopupController::~PopupController() = default;

// The word and the type joined by an underscore: type 5 closing sends "ANIMATED_OUT_5". Listeners
// depend on this form, and popups of one type share their event names.
std::string PopupController::eventName(const std::string& word) const
{
    return QVUtils::sprintf("%s_%d", word.c_str(), popupType);
}

void PopupController::dispatchPopupEvent(const std::string& word)
{
    QVUtils::dispatchCustomEvent(eventName(word), this);
}

bool PopupController::init()
{
    if (!engine::Node::init())
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    ready = false;

    contentRoot = qv_adopt(engine::Node::create());
    addChild(contentRoot);
    const engine::Size window = HardwareDetection::realWinSize();
    // With the popup's anchor at (0, 0), this puts the content root's origin in the middle of the
    // window, so children are placed relative to the centre.
    contentRoot->setPosition(window.width / 2.0f, window.height / 2.0f);

    QVUtils::setUserInteractionEnabled(this, 1);
    // Stays on until animateInComplete, so buttons do not react while the popup is still growing.
    inputDisabled = true;

    hintBubbles.clear();
    touchPoints.clear();
    buttons.clear();
    permanentButtonIds.clear();
    maskedContainers.clear();
    upgradeBlocks.clear();
    scrollControllers.clear();
    hintBubbles.reserve(2);
    touchPoints.reserve(10);
    buttons.reserve(10);
    permanentButtonIds.reserve(10);
    maskedContainers.reserve(10);
    upgradeBlocks.reserve(10);
    scrollControllers.reserve(10);

    // Zero means that no scale was chosen. A subclass that wants its own must set it before
    // calling this init.
    if (popupScale == 0.0f)
        popupScale = HardwareDetection::contentScale();

    // Comes after the lists are emptied and the scale is settled: buttons registered by the frame
    // would be lost if the clearing came later.
    buildFrame();

    permanentButtonIds.push_back(kCloseButtonId);
    permanentButtonIds.push_back(kCtaButtonId);

    addTouchListener(false);

    auto* keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        onKeyReleased(static_cast<int>(key), event);
    };
    listeners.push_back(QVUtils::addEventListenerWithSceneGraphPriority(keyListener, this));
    return true;
}

void PopupController::addTouchListener(bool swallow)
{
    // The listeners call through `this`: dropping their handles (at the latest in the destructor)
    // unregisters them before the popup goes.
    auto* touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(swallow);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return touchBegan(touch, event); };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { touchMoved(touch, event); };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { touchEnded(touch, event); };
    touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { touchCancelled(touch, event); };
    listeners.push_back(QVUtils::addEventListenerWithSceneGraphPriority(touchListener, this));
}

void PopupController::updateTweenAction(float, const std::string&) {}

void PopupController::onKeyReleased(int keyCode, engine::Event* event)
{
    if (keyCode != static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK))
        return;
    // Stops the key here, so that one press does not also reach listeners further back.
    if (event)
        event->stopPropagation();
    animateOut();
}

void PopupController::itemBought(int32_t) {}

std::shared_ptr<ProductOrderData> PopupController::getProductOrderData(int32_t)
{
    return nullptr;
}

void PopupController::popupMaximized() {}

void PopupController::maximizePopup()
{
    // A closing popup is on its way out: its close animation must run to the end and the popup leave.
    if (closing)
        return;
    setVisible(true);
    contentRoot->stopAllActions();
    contentRoot->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::ScaleTo::create(kMinimizeSeconds, popupScale)), engine::CallFunc::create([this] {
            inputDisabled = false;
            popupMaximized();
        })));
}

void PopupController::minimizePopup()
{
    if (closing)
        return;
    // Input goes off at once, before the popup has visibly shrunk. The popup stays in the scene,
    // hidden at the end, and maximizePopup brings it back.
    inputDisabled = true;
    contentRoot->stopAllActions();
    contentRoot->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(engine::ScaleTo::create(kMinimizeSeconds, popupScale * 0.3f)),
        engine::CallFunc::create([this] { hideWindowAfterMinimize(); })));
}

void PopupController::hideWindowAfterMinimize()
{
    setVisible(false);
}

void PopupController::touchBeganWithTouchInfo(const std::shared_ptr<TouchPointInfo>&) {}
void PopupController::touchMovedWithTouchInfo(const std::shared_ptr<TouchPointInfo>&) {}
void PopupController::touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>&) {}
void PopupController::buttonClicked(int32_t) {}

void PopupController::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>&, const std::shared_ptr<ButtonData>&)
{
    // The long form falls back to the short one, so a subclass that needs only the id overrides
    // just that.
    buttonClicked(buttonId);
}

void PopupController::touchMovedVirtual(const std::shared_ptr<TouchPointInfo>&) {}

void PopupController::animateIn()
{
    playSound("menu_popup_open-1.aifc");
    // The offset is in unscaled units: -26 at a scale of 1.26 moves the popup down by 32.76.
    setPosition(getPosition() + openOffset * popupScale);
    if (dimLayer) {
        dimLayer->setVisible(true);
        // The opacity from 0 to 1 becomes a byte, rounded down: 0.5 gives 127.
        dimLayer->runAction(engine::EaseSineOut::create(
            engine::FadeTo::create(kOpenSeconds, static_cast<uint8_t>(static_cast<int>(dimOpacity * 255.0f)))));
    }
    contentRoot->setScale(popupScale * 0.1f);
    contentRoot->runAction(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(kOpenSeconds, popupScale)),
                                 engine::CallFunc::create([this] { animateInComplete(); })));
    buttonAnimationsOn = true;
    masksDirty = true;
    scheduleUpdate();
}

void PopupController::animateInFromPosition(const engine::Vec2& start, const engine::Vec2& target)
{
    // Must come first, because it sets a position of its own that the next line replaces.
    animateIn();
    // The start is where the content should appear, and the content root sits half a window away
    // from the popup. With the root at (512, 384), a start of (100, 50) puts the popup at (-412,
    // -334).
    setPosition(start - contentRoot->getPosition());
    const engine::Vec2 adjusted(target.x, target.y + openOffset.y * popupScale);
    runAction(engine::EaseSineOut::create(engine::MoveTo::create(kOpenSeconds, adjusted)));
    slideStartPosition = start;
    slideTargetPosition = adjusted;
}

void PopupController::animateInComplete()
{
    ready = true;
    inputDisabled = false;
    updateContainerMasks();
}

void PopupController::animateOut()
{
    if (closing)
        return;
    // Sent before anything is taken down, so listeners still see the popup as it was.
    dispatchPopupEvent("START_ANIMATING_OUT");
    removeAllHintBubbles();
    closing = true;
    // Ends a slide from animateInFromPosition that may still be moving the popup.
    stopAllActions();
    if (dimLayer) {
        dimLayer->stopAllActions();
        dimLayer->runAction(engine::Sequence::create(engine::FadeTo::create(kCloseSeconds, 0), engine::Hide::create()));
    }
    // A running open or minimize animation must not finish after this one.
    contentRoot->stopAllActions();
    contentRoot->runAction(
        engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(kCloseSeconds, 0.3f)),
                                 engine::CallFunc::create([this] { animateOutComplete(); })));
    playSound("menu_popup_close-1.aifc");
    buttonAnimationsOn = false;
    inputDisabled = true;
}

void PopupController::animateOutComplete()
{
    // The scene may drop its last pointer while hearing "ANIMATED_OUT": keep the popup to the frame's end.
    retain();
    autorelease();
    unscheduleUpdate();
    setVisible(false);
    // Listeners get the popup with its buttons and lists still filled; the clearing follows only
    // after they have run.
    dispatchPopupEvent("ANIMATED_OUT");
    dimLayer.reset();
    upgradeBlocks.clear();
    buttons.clear();
    touchPoints.clear();
    scrollControllers.clear();
    maskedContainers.clear();
    activeScrollController.reset();
    activeScrollTouch.reset();
    machinePartsIndicator.reset();
    currencyIndicator.reset();
    QVUtils::setUserInteractionEnabled(this, 0);
    removeFromParent();
}

void PopupController::animateSlideOut() {}
void PopupController::animateSlideOutComplete() {}
void PopupController::animateSlideIn() {}
void PopupController::animateSlideInComplete() {}

void PopupController::hideDimLayer()
{
    if (dimLayer)
        dimLayer->setVisible(false);
}

void PopupController::update(float dt)
{
    engine::Node::update(dt);
    // Done before the early return below, so masks are refreshed even while button animations are
    // off.
    if (masksDirty)
        updateContainerMasks();
    if (!buttonAnimationsOn)
        return;
    // The flags are cleared for all buttons first and then set by the touches, so a second finger
    // elsewhere cannot undo the press of the first.
    for (const auto& button : buttons)
        button->touchedThisFrame = false;
    if (!inputDisabled) {
        for (const auto& point : touchPoints) {
            // A button looks pressed only while the finger is over the one it began on: sliding
            // off releases it, and sliding back presses it again.
            if (point->buttonData && buttonAtTouchPosition(point->currentPoint) == point->buttonData)
                point->buttonData->touchedThisFrame = true;
        }
    }
    for (const auto& button : buttons) {
        if (button->touchedThisFrame)
            button->showPressAnimation();
        else
            button->showReleaseAnimation();
    }
}
