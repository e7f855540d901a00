// Touch routing of the popup base class, its price checks and its premium-currency orders.

#include "module/popups/PopupController.h"

#include "engine/events/Touch.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/ErrorNetMsg.h"
#include "module/data/GameData.h"
#include "module/data/ProductOrderData.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"

#include <algorithm>

namespace {

// Currency kinds as BuyButton::currencyKind holds them and as the shortage event carries them; the
// numbers must stay in step with both.
constexpr int32_t kPremiumCurrency = 1;
constexpr int32_t kCoins = 0;
constexpr int32_t kMachineParts = 4;
// Stands in the currency field of a shortage report when only machine parts are short.
constexpr int32_t kPartsOnly = -1;

using popup_pieces::playSound;

// Returns null for a touch that has no recorded point, so callers must test the result.
std::shared_ptr<TouchPointInfo> firstPointOf(const std::vector<std::shared_ptr<TouchPointInfo>>& points, engine::Touch* touch)
{
    const auto found = std::find_if(points.begin(), points.end(), [touch](const auto& point) { return point->touch == touch; });
    return found == points.end() ? nullptr : *found;
}

} // namespace

// frameRect is kept in contentRoot's own space, so the touch location has to be converted before
// the test.
bool PopupController::isInsideFrame(const engine::Vec2& point) const
{
    return frameRect.containsPoint(contentRoot->convertToNodeSpace(point));
}

// Sorts a new touch into one of three uses: a button press, a press outside that may close the
// popup, or a plain touch that may start scrolling. The use is stored in the touch point, and
// touchEnded acts on it.
bool PopupController::touchBegan(engine::Touch* touch, engine::Event*)
{
    if (inputDisabled) {
        removeAllHintBubbles();
        return false;
    }
    const engine::Vec2 point = touch->getLocation();
    std::shared_ptr<TouchPointInfo> touchPoint = TouchPointInfo::create(point);
    touchPoint->touch = touch;
    touchPoints.push_back(touchPoint);
    removeAllHintBubblesWithTouch(touchPoint);

    const std::shared_ptr<ButtonData> button = buttonAtTouchPosition(point);
    // True only for popups that close on outside touches; for the others a touch beyond the frame
    // is handled like one inside.
    const bool outside = !isInsideFrame(point) && closesOnOutsideTouch;
    // Outside a closing popup's frame, the closing press wins over a button there unless that
    // button is marked pressableOutsideFrame.
    if (button && button->acceptsTouches && (!outside || button->pressableOutsideFrame)) {
        touchPoint->buttonData = button;
    } else if (outside) {
        // Type 1 marks the closing press; touchEnded closes the popup only if the finger is also
        // lifted outside the frame.
        touchPoint->touchType = 1;
    } else {
        std::shared_ptr<ScrollController> scrollArea = scrollAreaAtTouchPosition(point);
        // Only one finger scrolls at a time; a second one on a scroll area stays a plain touch.
        if (scrollArea && !activeScrollController && !activeScrollTouch)
            setScrollControllerActive(touchPoint, scrollArea);
    }
    // The hook runs for each accepted touch, including those already bound to a button or to
    // closing.
    touchBeganWithTouchInfo(touchPoint);
    return true;
}

void PopupController::touchMoved(engine::Touch* touch, engine::Event*)
{
    const std::shared_ptr<TouchPointInfo> touchPoint = firstPointOf(touchPoints, touch);
    if (!touchPoint)
        return;
    const engine::Vec2 point = touch->getLocation();
    if (touchPoint->buttonData || touchPoint->touchType == 1)
        touchPoint->currentPoint = point;
    if (touchPoint == activeScrollTouch) {
        // The old position has to be saved before currentPoint is overwritten, or the distance
        // moved would be lost.
        touchPoint->saveLastPoint();
        touchPoint->currentPoint = point;
    }
    touchMovedVirtual(touchPoint);
}

// A cancelled touch neither clicks nor closes anything; it only gives up its point and any
// scrolling it drove.
void PopupController::touchCancelled(engine::Touch* touch, engine::Event*)
{
    removeTouchPoint(touch);
}

void PopupController::touchEnded(engine::Touch* touch, engine::Event*)
{
    // Kept to the end of the frame: a hook may remove the popup, or the scene drop its last pointer to it.
    retain();
    autorelease();
    const std::shared_ptr<TouchPointInfo> touchPoint = firstPointOf(touchPoints, touch);
    // Input may have been disabled after the finger went down, for instance by a premium order.
    // The release then has no effect, but the point is still removed below.
    if (!inputDisabled && touchPoint) {
        const engine::Vec2 point = touch->getLocation();
        const bool inside = isInsideFrame(point);
        const std::shared_ptr<ButtonData> hit = buttonAtTouchPosition(point);
        if (touchPoint->buttonData) {
            const std::shared_ptr<ButtonData> button = touchPoint->buttonData;
            // A press counts only if the finger is lifted on the button it started on. Sliding off
            // cancels it, and so does the button turning busy meanwhile, because the lookup skips
            // busy buttons.
            if (hit == button && (inside || button->pressableOutsideFrame)) {
                if (button->buttonId == kCloseButtonId) {
                    // Neither the close button nor an outside press closes the popup while another
                    // finger is scrolling.
                    if (!activeScrollTouch)
                        animateOut();
                } else if (button->buttonKind == kKindPaidByBase) {
                    // These buttons do not reach buttonClicked; a purchase that succeeds is
                    // reported through itemBought instead.
                    buyWithPriceButton(button);
                } else {
                    buttonClicked(button->buttonId, touchPoint, button);
                }
            }
        } else if (touchPoint->touchType == 1) {
            // Dragging from outside into the frame before lifting keeps the popup open.
            if (!inside && !activeScrollTouch)
                animateOut();
        } else {
            // touchMoved does not track plain touches, so the final position is written here for
            // the hook to read.
            touchPoint->currentPoint = point;
            touchEndedWithTouchInfo(touchPoint);
        }
    }
    removeTouchPoint(touch);
}

// Drops the points of this touch. If one of them drives the scrolling, the scroll controller is
// told first and both scroll pointers are cleared together, since setScrollControllerActive
// refuses to start while either is set.
void PopupController::removeTouchPoint(engine::Touch* touch)
{
    for (auto it = touchPoints.begin(); it != touchPoints.end();) {
        if ((*it)->touch != touch) {
            ++it;
            continue;
        }
        if (*it == activeScrollTouch) {
            if (activeScrollController)
                activeScrollController->removeCurrentTouchPoint();
            activeScrollController.reset();
            activeScrollTouch.reset();
        }
        // erase returns the next element, so the loop header does not advance the iterator itself.
        it = touchPoints.erase(it);
    }
}

// The first hit in list order wins. A busy price button is skipped rather than blocking, so a
// later button at the same spot can still be found.
std::shared_ptr<ButtonData> PopupController::buttonAtTouchPosition(const engine::Vec2& point) const
{
    for (const auto& button : buttons) {
        // A price button waiting for its purchase takes no second press.
        if (auto* buyButton = dynamic_cast<BuyButton*>(button->getContainerNode().get()); buyButton && buyButton->busy)
            continue;
        if (button->isHitAtPoint(point))
            return button;
    }
    return nullptr;
}

std::shared_ptr<ScrollController> PopupController::scrollAreaAtTouchPosition(const engine::Vec2& point) const
{
    // touchRect is measured in contentRoot's space, whereas the button search takes the touch
    // location unconverted.
    const engine::Vec2 local = contentRoot->convertToNodeSpace(point);
    for (const auto& scrollArea : scrollControllers)
        if (!scrollArea->isTouchDisabled() && scrollArea->touchRect.containsPoint(local))
            return scrollArea;
    return nullptr;
}

void PopupController::setScrollControllerActive(const std::shared_ptr<TouchPointInfo>& touchPoint,
                                                const std::shared_ptr<ScrollController>& scrollArea)
{
    if (activeScrollController || activeScrollTouch || !scrollArea)
        return;
    activeScrollController = scrollArea;
    activeScrollTouch = touchPoint;
    scrollArea->addTouchPointForScrolling(touchPoint);
}

// Pays for a price button. Coin purchases are settled here at once, while premium ones go out as
// an order and are settled in premiumOrderFinished. A shortage of currency is reported before a
// shortage of parts, and nothing is taken unless both suffice.
void PopupController::buyWithPriceButton(const std::shared_ptr<ButtonData>& button)
{
    auto buyButton = std::dynamic_pointer_cast<BuyButton>(button->getContainerNode());
    if (!buyButton) {
        qv::log("Popup %d: button %d is paid by the popup but is no price button", popupType, button->buttonId);
        return;
    }
    const int32_t price = buyButton->price;
    const int32_t currency = buyButton->currencyKind;
    if (price < 0) {
        // A negative price would credit the player instead of charging.
        qv::log("Popup %d: button %d has the price %d; nothing is bought", popupType, button->buttonId, price);
        return;
    }

    std::shared_ptr<GameData> data = GameData::sharedData();
    // Collects only the gaps. With 5 of a part needed and 3 in stock, its entry becomes 2 and
    // partsEnough turns false; a part in full supply leaves its entry untouched.
    auto missing = std::make_shared<MachinePartsInfo>();
    bool partsEnough = true;
    if (const std::shared_ptr<MachinePartsInfo>& needed = buyButton->neededParts) {
        const auto compare = [&partsEnough](int32_t need, int32_t stock, int32_t& gap) {
            if (need > stock) {
                gap = need - stock;
                partsEnough = false;
            }
        };
        compare(needed->machinePart1, data->currentMachinePart1Amount(), missing->machinePart1);
        compare(needed->machinePart2, data->currentMachinePart2Amount(), missing->machinePart2);
        compare(needed->machinePart3, data->currentMachinePart3Amount(), missing->machinePart3);
        compare(needed->machinePartSmelting, data->currentMachinekSmelting(), missing->machinePartSmelting);
    }

    // The premium balance is read from GameDataNew, while coins and parts come from GameData.
    if (currency == kPremiumCurrency) {
        const bool enough = GameDataNew::sharedData()->currentPremiumCurrencyAmount() >= price;
        if (enough && partsEnough)
            startPremiumOrder(buyButton, button);
        else if (!enough)
            playerHasNotEnoughCurrency(kPremiumCurrency, price, partsEnough ? nullptr : missing);
        else
            playerHasNotEnoughMachineParts(missing);
        return;
    }

    // Any currency kind other than premium is charged as coins.
    const bool enough = data->currentCashAmount() >= price;
    if (enough && partsEnough) {
        // Parts and coins are taken before itemBought runs, so the hook already sees the reduced
        // stock.
        if (buyButton->neededParts)
            buySomethingForMachineParts(buyButton->neededParts);
        buySomethingForCashAmount(price, buyButton->purchaseSound);
        itemBought(button->buttonId);
    } else if (!enough) {
        playerHasNotEnoughCurrency(kCoins, price, partsEnough ? nullptr : missing);
    } else {
        playerHasNotEnoughCurrency(kMachineParts, 0, nullptr);
    }
}

// Sends one premium order and locks the popup until the reply. Depending on the button, it
// consumes a bare amount, asks after an order already on file, or buys a product.
void PopupController::startPremiumOrder(const std::shared_ptr<BuyButton>& buyButton, const std::shared_ptr<ButtonData>& button)
{
    const int32_t price = buyButton->price;
    const std::string productId = button->serverProductId;
    std::shared_ptr<ProductOrderData> order = getProductOrderData(button->buttonId);
    // The order id is the key for filing, querying and removing the order, so none can start
    // without it. Nothing has been locked yet, and the popup stays usable after this return.
    if (!order || order->orderId.empty()) {
        qv::log("Popup %d: no order for premium button %d; nothing is bought", popupType, button->buttonId);
        return;
    }
    // The loader, the pending pointers and the input lock are set before any request leaves,
    // because the completion relies on them whenever it is called.
    buyButton->showLoader();
    pendingBuyButton = buyButton;
    pendingButtonData = button;
    inputDisabled = true;

    // The completion holds an engine reference of its own, so the popup outlives a reply that comes after
    // it closed; the flag settles the order once even if the client calls back twice.
    std::shared_ptr<PopupController> keep = qv_adopt(this);
    auto settled = std::make_shared<bool>(false);
    NetDataMgr::Completion completion = [keep, settled](const ErrorNetMsg& outcome) {
        if (*settled)
            return;
        *settled = true;
        keep->premiumOrderFinished(outcome);
    };

    NetDataMgr* client = NetDataMgr::getInstance();
    // A price of 30 with an empty product id is filed and consumed as a bare amount; a price of 0
    // takes this path too but is not filed.
    if (price < 1 || productId.empty()) {
        // A bare amount is on file before it leaves, like a product, so a lost reply is asked about at the next
        // start; the reply settles it after the live grant (a screen may have filed it already).
        const std::shared_ptr<GameData> data = GameData::sharedData();
        if (price >= 1 && !data->getProductOrderByid(order->orderId) && !data->addOrderData(order, true))
            qv::log("Popup %d: the order file could not be written; order %s stays pending in memory", popupType,
                    order->orderId.c_str());
        const std::string orderId = order->orderId;
        client->accountJewelConsume(price, orderId, [orderId, completion = std::move(completion)](const ErrorNetMsg& outcome) {
            completion(outcome);
            // Kind 0 is success and takes the order off file, as does kind 1 with an ordinary
            // code. Kind 1 with the session-ended code, or any other kind, leaves it on file
            // because the result is not settled.
            const bool refused = outcome.kind == 1 && outcome.code != NetDataMgr::kSessionEndedCode;
            if (outcome.kind == 0 || refused)
                GameData::sharedData()->removeOrderDaataById(orderId);
        });
        return;
    }
    // An order for this product is still on file, so its outcome is asked for instead of buying
    // the product a second time.
    if (std::shared_ptr<ProductOrderData> older = GameData::sharedData()->getProductOrderProductId(productId)) {
        client->productOrderQuery(older->orderId, std::move(completion));
        return;
    }
    // The product id is set before filing, so the stored order carries the key that the lookup
    // above searches by.
    order->productId = productId;
    if (!GameData::sharedData()->addOrderData(order, true))
        qv::log("Popup %d: the order file could not be written; order %s stays pending in memory", popupType,
                order->orderId.c_str());
    // The order is filed before it is sent, and a failed file write is logged without stopping the
    // purchase.
    client->productBuy(productId, order->orderId, std::move(completion), price);
}

// Settles a premium order for all three request paths. The loader goes and input returns on
// success and failure alike; sound, parts, event and itemBought follow only on success.
void PopupController::premiumOrderFinished(const ErrorNetMsg& outcome)
{
    if (pendingBuyButton)
        pendingBuyButton->hideLoader();
    // A closed popup stays closed to input.
    if (!closing)
        inputDisabled = false;
    if (outcome.kind != 0) {
        displayTipsMsg(outcome.message);
        return;
    }
    playSound("plutonium_purchase.aifc");
    // Parts are taken only now, so a refused order costs the player none.
    if (pendingBuyButton && pendingBuyButton->neededParts)
        buySomethingForMachineParts(pendingBuyButton->neededParts);
    dispatchPopupEvent("CASH_AMOUNT_UPDATED");
    itemBought(pendingButtonData ? pendingButtonData->buttonId : -1);
    pendingBuyButton.reset();
    pendingButtonData.reset();
}

// The sound plays even when the shortage popup is not allowed; in that case this popup also stays
// as it is instead of being minimized.
void PopupController::playerHasNotEnoughCurrency(int32_t currencyType, int32_t amount,
                                                 const std::shared_ptr<MachinePartsInfo>& missing)
{
    playSound("menu_purchase_nocredit.aifc");
    if (!GameData::sharedData()->shortagePopupAllowed())
        return;
    NotEnoughResourcesInfo info;
    info.currencyType = currencyType;
    info.amount = amount;
    info.missingParts = missing;
    // info lives on the stack, so a listener must not keep its address after this method returns.
    QVUtils::dispatchCustomEvent(eventName("NOT_ENOUGH_RESOURCES"), &info);
    minimizePopup();
}

void PopupController::playerHasNotEnoughCurrency(int32_t currencyType, int32_t amount)
{
    playerHasNotEnoughCurrency(currencyType, amount, nullptr);
}

// Sends the gaps with the parts-only marker and an amount of 0, since no currency is short.
void PopupController::playerHasNotEnoughMachineParts(const std::shared_ptr<MachinePartsInfo>& missing)
{
    playerHasNotEnoughCurrency(kPartsOnly, 0, missing);
}

// amount is the total wanted, not the shortfall. Wanting 500 coins while holding 320 reports 180
// to analytics, but the shop event still carries 500.
void PopupController::playerWantsToBuyResources(int32_t amount, int32_t currencyType)
{
    // Being static, the record stays valid after this call; the next call overwrites its fields.
    static NotEnoughResourcesInfo info;
    if (currencyType == kPremiumCurrency)
        AnalyticsHelper::trackNavigationGetMorePlutonium(amount - GameDataNew::sharedData()->currentPremiumCurrencyAmount());
    else if (currencyType == kCoins)
        AnalyticsHelper::trackNavigationGetMoreCoins(amount - GameData::sharedData()->currentCashAmount());
    info.currencyType = currencyType;
    info.amount = amount;
    info.missingParts.reset();
    QVUtils::dispatchCustomEvent(eventName("OPEN_SHOP_TO_BUY_RESOURCES"), &info);
    animateOut();
}

// The caller must have checked the balance first, as buyWithPriceButton does.
void PopupController::buySomethingForCashAmount(int32_t amount, bool playSoundFlag)
{
    GameData::sharedData()->removeCashWithAmount(amount, true);
    dispatchPopupEvent("CASH_AMOUNT_UPDATED");
    if (playSoundFlag)
        playSound("menu_purchase.aifc");
}

void PopupController::buySomethingForMachineParts(const std::shared_ptr<MachinePartsInfo>& parts)
{
    GameData::sharedData()->removeMachineParts(parts);
}

// Premium orders do not pass through here; premiumOrderFinished sends the same event and plays the
// same sound itself.
void PopupController::buySomethingForPremiumCurrencyAmount(int32_t amount, bool playSoundFlag)
{
    GameData::sharedData()->removePremiumCurrencyWithAmount(amount);
    dispatchPopupEvent("CASH_AMOUNT_UPDATED");
    if (playSoundFlag)
        playSound("plutonium_purchase.aifc");
}
