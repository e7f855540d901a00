/*
 * Sets up two popups on top of the shared base, which builds the frame and runs the opening and
 * closing. In both, the values the base reads, such as type and scale, are set before its init,
 * and the buttons are added after it, because that init creates the content root and empties the
 * button list. The purchase question leaves touches to the base and only answers its button's id.
 * The banner handles the end of a touch itself, since a tap beside its buttons counts too.
 */
#include "module/popups/PopupConfirmBuy.h"

#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "module/net/FyberHelper.h"
#include "module/platform/AppiraterWrapper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"

#include <algorithm>

namespace {

using popup_pieces::kPhone;
constexpr int32_t kConfirmType = 5;
constexpr int32_t kPromotionType = 3;
constexpr ButtonGraphicTypes kPromoLook = 180;

} // namespace

std::shared_ptr<PopupConfirmBuy> PopupConfirmBuy::createWithPrice(int32_t price, int32_t currency)
{
    // The fields are filled in before init runs, so the title is already there when the base
    // builds the frame.
    return qv_engine_allocator<PopupConfirmBuy>::allocWith([&](PopupConfirmBuy& popup) {
        popup.price = price;
        popup.priceCurrency = currency;
        popup.titleString = "What are you buying";
        return popup.init();
    });
}

std::shared_ptr<PopupConfirmBuy> PopupConfirmBuy::create()
{
    return qv_engine_allocator<PopupConfirmBuy>::allocWith([](PopupConfirmBuy& popup) {
        popup.titleString = "What are you buying";
        return popup.init();
    });
}

bool PopupConfirmBuy::init()
{
    popupType = kConfirmType;
    if (!PopupController::init())
        return false;
    // Type 0 gives look 55. A failed base init returns earlier, so this never runs without a
    // content root.
    createCtaButtonWithType(0);
    return true;
}

void PopupConfirmBuy::buttonClicked(int32_t buttonId)
{
    if (buttonId == kCtaButtonId)
        playerWantsToBuyResources(price, priceCurrency);
}

std::shared_ptr<PopupNewGame> PopupNewGame::create()
{
    return qv_engine_allocator<PopupNewGame>::allocWith([](PopupNewGame& popup) { return popup.init(); });
}

bool PopupNewGame::init()
{
    storeTarget = FyberHelper::sharedHelper()->idPromotion;
    popupType = kPromotionType;
    const bool phone = HardwareDetection::platformType() == kPhone;
    // A window 1536 high gives 2.0, and 2.8 after the common factor below. A phone with a content
    // scale of 1 gets 0.9 and then 1.26. The result must not be zero, or the base would put its
    // own scale in its place.
    popupScale = HardwareDetection::realWinSize().height / 768.0f;
    if (DebugVariables::sharedVariables()->recording) {
        popupScale = 0.85f;
        openOffset.y = 0;
    } else if (phone) {
        popupScale = HardwareDetection::contentScale() * 0.9f;
        openOffset.y = -26;
    }
    popupScale *= 1.4f;
    if (!PopupController::init())
        return false;

    if (auto banner = QVUtils::createSprite("dorvi_banner.png", engine::Vec2(-20, 0)))
        backgroundNode->addChild(banner.get());
    bannerRect = engine::Rect(-250, -165, 500, 330);

    promoButton = createButtonWithType(kPromoLook, kPromoButtonId);
    if (promoButton) {
        promoButton->setPosition(-20, -170);
        if (std::shared_ptr<ButtonData> button = buttonWithId(kPromoButtonId))
            button->highlightButton();
    }

    // The close button sits on the banner's corner, with a cross of its own.
    addCloseButton(phone ? engine::Vec2(250, 125) : engine::Vec2(250, 145), phone ? 100.0f : 80.0f,
                   "promotion_close_button.png");
    return true;
}

void PopupNewGame::openStore()
{
    AppiraterWrapper::jumptoAppStore(storeTarget);
}

// Replaces the base's handling. A touch counts only if it is in touchPoints and input is on.
void PopupNewGame::touchEnded(engine::Touch* touch, engine::Event*)
{
    const auto found = std::find_if(touchPoints.begin(), touchPoints.end(), [touch](const auto& point) { return point->touch == touch; });
    if (!inputDisabled && found != touchPoints.end()) {
        const std::shared_ptr<TouchPointInfo> touchPoint = *found;
        const engine::Vec2 point = touch->getLocation();
        if (touchPoint->buttonData) {
            // The finger must leave the same button it began on. A touch that began on a button
            // and ends on the banner does nothing, because the banner test belongs to touches that
            // began off the buttons.
            if (buttonAtTouchPosition(point) == touchPoint->buttonData) {
                if (touchPoint->buttonData->buttonId == kPromoButtonId)
                    openStore();
                else if (touchPoint->buttonData->buttonId == kCloseButtonId && !activeScrollTouch)
                    animateOut();
            }
        } else if (bannerRect.containsPoint(backgroundNode->convertToNodeSpace(point))) {
            openStore();
        }
    }
    // Runs on every path, also while input is off, so that no finished touch stays in the list.
    removeTouchPoint(touch);
}
