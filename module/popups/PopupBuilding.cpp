// The building helpers of the popup base class: registered buttons, boxes, texts, hint bubbles, floating
// texts, clipped and scroll areas, and the links to the scene's counters.

#include "module/popups/PopupController.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"
#include "module/ui/UIHintBubble.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <algorithm>

namespace {

using popup_pieces::holderSprite;
using popup_pieces::kEmptyFrame;

// The look of one boxed area. The margin is added to both the width and the height a caller asks
// for, and the opacity counts only when the caller does not give one of its own.
struct BoxStyle {
    const char* prefix;
    engine::Color3B tint;
    float opacity;
    float corner;
    float margin;
    const char* gradient;
    float gradientInset;
};

// Style 1 has no case of its own and lands on the default, as does an unknown number, so a caller
// gets a box for whatever value it passes. A style 1 box is therefore the opaque one tinted (88,
// 88, 83).
BoxStyle boxStyleOf(BoxedAreaTypes style)
{
    const engine::Color3B white(255, 255, 255);
    switch (style) {
    case 2: return {"popup_box_border", white, 1.0f, 16, 10, "", 0};
    case 3: return {"popup_box_color", white, 0.1f, 16, 10, "popup_box_gradient.png", 5};
    case 4: return {"popup_mask_color", {90, 98, 119}, 1.0f, 26, 12, "", 0};
    case 5: return {"popup_mask_border", white, 1.0f, 26, 12, "", 0};
    case 6: return {"popup_box_color", {65, 65, 63}, 1.0f, 16, 10, "", 0};
    case 7: return {"popup_box_border", white, 1.0f, 16, 10, "", 0};
    case 8: return {"popup_button_border", white, 1.0f, 26, 12, "", 0};
    default: return {"popup_box_color", {88, 88, 83}, 1.0f, 16, 10, "", 0};
    }
}

/// The price button kind a look gets: some looks are paid by the popup itself.
int32_t kindOfPriceLook(PopupButtonLook look)
{
    if (look == 71)
        return PopupController::kKindPaidByPopupLook71;
    // Look 168 gives kKindPaidByPopup, for example, while a look named in neither test is left to
    // the base. A new look that its popup charges for has to be added here.
    if (look == 37 || look == 168 || look == 174 || look == 178 || look == 179)
        return PopupController::kKindPaidByPopup;
    return PopupController::kKindPaidByBase;
}

// Takes the first match only: with two buttons under one id, the second stays registered and on
// screen. Returns false and changes nothing when there is no match.
bool removeFirstButton(std::vector<std::shared_ptr<ButtonData>>& buttons,
                       const std::function<bool(const std::shared_ptr<ButtonData>&)>& matches)
{
    const auto found = std::find_if(buttons.begin(), buttons.end(), matches);
    if (found == buttons.end())
        return false;
    // The node is detached while the entry still exists, because erasing the entry ends the use of
    // the iterator. Without this step the picture would stay on the popup with no button behind
    // it.
    if (const std::shared_ptr<engine::Node>& container = (*found)->getContainerNode())
        container->removeFromParent();
    buttons.erase(found);
    return true;
}

} // namespace

// Puts the graphics on the content root and pairs them with a ButtonData in the list, which is
// what touches and press animations go by. The caller places the button afterwards through the
// returned graphics. On null nothing has been added or registered.
std::shared_ptr<ButtonGraphics> PopupController::createButtonWithType(PopupButtonLook look, int32_t buttonId)
{
    std::shared_ptr<ButtonGraphics> graphics = ButtonGraphics::create(look);
    if (!graphics)
        return nullptr;
    contentRoot->addChild(graphics.get());
    auto button = ButtonData::create();
    button->updateButtonWithSize(graphics->lookRect, graphics, graphics->innerNode, buttonId, kKindPlain);
    buttons.push_back(button);
    return graphics;
}

// Works as createButtonWithType does, but the kind follows from the look instead of being plain.
// Look 71 is registered with kKindPaidByPopupLook71, look 37 with kKindPaidByPopup and look 54
// with kKindPaidByBase.
std::shared_ptr<BuyButton> PopupController::createBuybuttonWithType(PopupButtonLook look, int32_t buttonId, int price)
{
    std::shared_ptr<BuyButton> buyButton = BuyButton::createWithBuyButtonType(look, price);
    if (!buyButton)
        return nullptr;
    contentRoot->addChild(buyButton.get());
    auto button = ButtonData::create();
    button->updateButtonWithSize(buyButton->lookRect, buyButton, buyButton->innerNode, buttonId, kindOfPriceLook(look));
    buttons.push_back(button);
    return buyButton;
}

// A popup has at most one such button. A second call does nothing, even with another type, so the
// first type wins.
void PopupController::createCtaButtonWithType(CtaButtonTypes type)
{
    if (ctaButton)
        return;
    // Type 1 takes look 54 and any other value look 55.
    std::shared_ptr<ButtonGraphics> graphics = ButtonGraphics::create(type == 1 ? 54 : 55);
    if (!graphics)
        return;
    contentRoot->addChild(graphics.get());
    // The content root's origin is the middle of the popup, so this is 20 units above the lower
    // edge: a popup 600 high puts the button at y = -280.
    graphics->setPosition(0, -popupSize.height / 2 + 20);
    ctaButton = ButtonData::create();
    ctaButton->updateButtonWithSize(graphics->lookRect, graphics, graphics->innerNode, kCtaButtonId, kKindCloseOrCta);
    // The list and ctaButton share one object, so a change made through either is seen by both.
    buttons.push_back(ctaButton);
}

// Null is dropped here because the loops over the list, in removeAllButtons and update among
// others, use its entries without a check.
void PopupController::addButtonData(const std::shared_ptr<ButtonData>& button)
{
    if (button)
        buttons.push_back(button);
}

// An unknown id is ignored. With duplicate ids one call removes only the earliest registered
// button.
void PopupController::removeButtonWithId(int32_t buttonId)
{
    removeFirstButton(buttons, [buttonId](const auto& button) { return button->buttonId == buttonId; });
}

// Matches by node and not by id, so the right button goes even when several share an id.
void PopupController::removeBuyButton(const std::shared_ptr<BuyButton>& buyButton)
{
    if (!buyButton)
        return;
    engine::Node* node = buyButton.get();
    removeFirstButton(buttons, [node](const auto& button) { return button->getContainerNode().get() == node; });
}

// Spares the close button, the call-to-action button and the ids listed in permanentButtonIds; the
// rest leave the scene and the list. To keep another button through a rebuild, add its id to
// permanentButtonIds first.
void PopupController::removeAllButtons()
{
    const auto permanent = [this](int32_t id) {
        return id == kCloseButtonId || id == kCtaButtonId ||
               std::find(permanentButtonIds.begin(), permanentButtonIds.end(), id) != permanentButtonIds.end();
    };
    std::vector<std::shared_ptr<ButtonData>> kept;
    for (const auto& button : buttons) {
        if (permanent(button->buttonId)) {
            kept.push_back(button);
        } else if (const std::shared_ptr<engine::Node>& container = button->getContainerNode()) {
            container->removeFromParent();
        }
    }
    // The list is replaced as a whole, with the kept buttons in their old order. Iterators into
    // the old list are invalid after this, so do not call the method from a loop over the buttons.
    buttons = std::move(kept);
}

std::shared_ptr<ButtonData> PopupController::buttonWithId(int32_t buttonId) const
{
    return findButtonWithId(buttons, buttonId);
}

// An id match whose node is not a price button does not end the search. If a plain button and a
// price button share id 7, the price button is returned, whichever was registered first.
std::shared_ptr<BuyButton> PopupController::buyButtonWithButtonId(int32_t buttonId) const
{
    for (const auto& button : buttons)
        if (button->buttonId == buttonId)
            if (auto buyButton = std::dynamic_pointer_cast<BuyButton>(button->getContainerNode()))
                return buyButton;
    return nullptr;
}

// Acts on each button that has this node and is not highlighted yet, so repeated calls do not
// start the highlight again. The test for a null node keeps an empty argument from matching
// buttons that have no container.
void PopupController::highlightButtonWithButtonItem(const std::shared_ptr<engine::Node>& node)
{
    for (const auto& button : buttons)
        if (node && button->getContainerNode() == node && !button->isHighlighted())
            button->highlightButton();
}

// The counterpart of highlightButtonWithButtonItem: buttons that are not highlighted are left
// alone, so an extra call has no effect.
void PopupController::stopHighlightingButtonWithButtonItem(const std::shared_ptr<engine::Node>& node)
{
    for (const auto& button : buttons)
        if (node && button->getContainerNode() == node && button->isHighlighted())
            button->stopHighlightingButton();
}

// Builds the box on the background node, behind no registration of its own: the returned handle is
// the popup's only direct way back to it.
std::shared_ptr<ScalableBgSprite> PopupController::createBoxedAreaWithType(BoxedAreaTypes style, const engine::Vec2& position,
                                                                           float width, float height, float opacity)
{
    const BoxStyle box = boxStyleOf(style);
    // The requested size grows by the style's margin: 200 by 100 in style 4 becomes 212 by 112.
    auto area = ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, box.prefix, width + box.margin, height + box.margin,
                                                            box.corner, box.gradient, box.gradientInset);
    if (!area)
        return nullptr;
    backgroundNode->addChild(area.get());
    area->setPosition(position);
    // An opacity of exactly -1 means the style's own value, which is 0.1 for style 3 and 1 for the
    // others. Zero is a real value and makes the box invisible.
    area->updateOpacity(opacity == -1.0f ? box.opacity : opacity);
    area->tintToColor(box.tint);
    return area;
}

// Stacks three boxes of the same size under one holder, so that the caller can move or remove them
// together. The given opacity goes to each layer; -1 leaves each its own.
std::shared_ptr<engine::Sprite> PopupController::createNormalBoxedAreaAtPosition(const engine::Vec2& position, float width,
                                                                                 float height, float opacity)
{
    std::shared_ptr<engine::Sprite> holder = holderSprite(position);
    backgroundNode->addChild(holder.get());
    // The order is the drawing order: the filled box first, the faint gradient box over it, the
    // border on top. A layer that cannot be built is left out and the others still appear.
    for (BoxedAreaTypes style : {1, 3, 2}) {
        std::shared_ptr<ScalableBgSprite> box = createBoxedAreaWithType(style, engine::Vec2(0, 0), width, height, opacity);
        if (!box)
            continue;
        // The box was just added to the background node and has to change parents. The extra
        // reference covers the moment when neither parent holds it, and is given back once the
        // holder has it.
        box->retain();
        box->removeFromParent();
        holder->addChild(box.get());
        box->release();
    }
    return holder;
}

// The anchor is the middle of the left edge, so the position names where the arrow starts and not
// its centre.
std::shared_ptr<engine::Sprite> PopupController::createBgArrowToPosition(const engine::Vec2& position)
{
    std::shared_ptr<engine::Sprite> arrow = QVUtils::createSprite("popup_bg_arrow.png", position, 1.0f, engine::Vec2(0, 0.5f));
    if (!arrow)
        return nullptr;
    arrow->setColor(VorbelUtil::colorFromccc3(colorToBgShadeToDefaultBgColor()));
    backgroundNode->addChild(arrow.get());
    return arrow;
}

namespace {

// Shared by the small, normal and big text helpers, which differ only in style, scale and
// alignment. The vertical alignment is always the middle, so y is the middle line of the text. On
// null nothing has been added to the parent.
std::shared_ptr<TextContainer> addText(engine::Node* parent, const engine::Vec2& position, const std::string& text,
                                       TextStyles style, float scale, int horizontal)
{
    auto label = TextContainer::create(text, style, scale, false, 0, horizontal, TextContainer::kAlignMiddle);
    if (!label)
        return nullptr;
    label->setPosition(position);
    parent->addChild(label.get());
    return label;
}

} // namespace

std::shared_ptr<TextContainer> PopupController::addSmallTextToPosition(const engine::Vec2& position, const std::string& text,
                                                                       bool centred)
{
    return addText(contentRoot.get(), position, text, 3, 0.4f,
                   centred ? TextContainer::kAlignCenter : TextContainer::kAlignLeft);
}

std::shared_ptr<TextContainer> PopupController::addNormalTextToPosition(const engine::Vec2& position, const std::string& text,
                                                                        int horizontalAlignment)
{
    return addText(contentRoot.get(), position, text, 3, 0.6f, horizontalAlignment);
}

// Uses style 0 at scale 0.8 and is always centred, where the small and normal texts use style 3 at
// 0.4 and 0.6 and let the caller choose the alignment.
std::shared_ptr<TextContainer> PopupController::addBigTextToPosition(const engine::Vec2& position, const std::string& text)
{
    return addText(contentRoot.get(), position, text, 0, 0.8f, TextContainer::kAlignCenter);
}

// The popup keeps no list of these icons, so a caller that wants to take one away before the popup
// closes must hold on to the result.
std::shared_ptr<engine::Sprite> PopupController::addHelperIconToPosition(const engine::Vec2& position)
{
    std::shared_ptr<engine::Sprite> icon = QVUtils::createSprite("mission_pointer_icon_popup.png", position);
    if (!icon)
        return nullptr;
    contentRoot->addChild(icon.get());
    popup_pieces::rockForever(icon.get());
    return icon;
}

// The point is in world coordinates, not in the popup's. Returns null while the popup closes:
// animateOut has sent the listed bubbles away by then and would not come back for a new one.
std::shared_ptr<UIHintBubble> PopupController::showHintBubble(const std::string& text, const engine::Vec2& point, int direction)
{
    if (closing)
        return nullptr;
    std::shared_ptr<UIHintBubble> bubble = UIHintBubble::createWithWithShortText(text, direction);
    if (!bubble)
        return nullptr;
    // Undoes the content root's place and scale: with its origin at world (500, 300) and a scale
    // of 2, the point (600, 400) becomes (50, 50).
    bubble->setPosition(contentRoot->convertToNodeSpace(point));
    activateHintBubble(bubble);
    return bubble;
}

void PopupController::addLevelUpItemHintWithText(const std::string& text, const engine::Vec2& point)
{
    showHintBubble(text, point, 1);
}

void PopupController::addAccessoryHelpText(const std::string& text, const engine::Vec2& point)
{
    showHintBubble(text, point, 5);
}

void PopupController::addChallengeHelpText(const std::string& text, const engine::Vec2& point)
{
    showHintBubble(text, point, 4);
}

void PopupController::addWeaponHelpText(const std::string& text, const engine::Vec2& point)
{
    showHintBubble(text, point, 4);
}

// Listing the bubble is what lets removeAllHintBubbles find it later, so a bubble made elsewhere
// should come in through here. The order 1000 draws it above children added with the default
// order.
void PopupController::activateHintBubble(const std::shared_ptr<UIHintBubble>& bubble)
{
    if (!bubble)
        return;
    hintBubbles.push_back(bubble);
    contentRoot->addChild(bubble.get(), 1000);
    bubble->animateIn();
}

void PopupController::removeAllHintBubbles()
{
    removeAllHintBubblesWithTouch(nullptr);
}

void PopupController::removeAllHintBubblesWithTouch(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    // The touch is marked only when there were bubbles to close, so that code handling the same
    // touch later can tell that it closed something. The call without a touch passes null and
    // marks nothing.
    if (touchPoint && !hintBubbles.empty())
        touchPoint->closedHintBubbles = true;
    std::vector<std::shared_ptr<UIHintBubble>> leaving;
    // The member list is emptied before the first bubble is told to leave, so a call that comes
    // back here meanwhile finds nothing to close twice, and a bubble added meanwhile does not
    // disturb this loop.
    leaving.swap(hintBubbles);
    for (const auto& bubble : leaving)
        bubble->animateOut();
}

// Shows a message in the middle of the popup that rises, fades and removes itself after two
// seconds. The caller needs the result only to take it away sooner.
std::shared_ptr<TextContainer> PopupController::addFloatTextWithText(const std::string& text)
{
    auto label = TextContainer::create(text, 0, 0.5f, true, 600, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (!label)
        return nullptr;
    // The fade acts on the label alone, so its children must be set to follow its opacity or they
    // would stay fully visible until the label is removed.
    QVUtils::setCascadeOpacityEnabledForAllChildren(label, true);
    contentRoot->addChild(label.get(), 1000);
    label->setPosition(0, 0);
    // Runs alongside the next action: the text climbs 50 units in 2 seconds, and over the last of
    // them it also fades. Both take 2 seconds, so the removal does not cut the climb short.
    label->runAction(engine::EaseOut::create(engine::MoveBy::create(2.0f, engine::Vec2(0, 50)), 3.0f));
    label->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeOut::create(1.0f),
                                              engine::RemoveSelf::create()));
    return label;
}

std::shared_ptr<TextContainer> PopupController::addFloatTextWithTextId(const std::string& textKey)
{
    return addFloatTextWithText(TextManager::sharedManager()->localizedStringForKey(textKey));
}

// Takes the caller's own pointer and clears it, so that no handle to a removed text is left
// behind. An empty pointer is fine.
void PopupController::removeFloatText(std::shared_ptr<TextContainer>& text)
{
    if (text)
        text->removeFromParent();
    text.reset();
}

std::shared_ptr<ScrollController> PopupController::addScrollControllerWithScrollInfo(const std::shared_ptr<ScrollInfo>& info,
                                                                                     const engine::Size& contentSize)
{
    std::shared_ptr<ScrollController> scrollArea = ScrollController::createWithScrollInfo(info);
    if (!scrollArea)
        return nullptr;
    // The area becomes a child of the popup itself and not of the content root, so the content
    // root's opening and closing scale does not apply to it.
    addChild(scrollArea);
    scrollControllers.push_back(scrollArea);
    scrollArea->updateContentSize(contentSize);
    return scrollArea;
}

// The container is registered for mask updates but has no parent yet: the caller must add it to a
// node, or it is not drawn.
std::shared_ptr<MaskedContainer> PopupController::addMaskedContainerWithMaskedRect(const engine::Rect& rect)
{
    std::shared_ptr<MaskedContainer> container = MaskedContainer::create();
    if (!container)
        return nullptr;
    container->setAnchorPoint(engine::Vec2(0, 0));
    container->updateScissorRectWithRect(rect);
    maskedContainers.push_back(container);
    return container;
}

// Applies each container's last rectangle again, since the popup moves and scales while it opens.
// Called when the opening ends, and from update for as long as masksDirty is set.
void PopupController::updateContainerMasks()
{
    for (const auto& container : maskedContainers)
        container->updateScissorRectWithPreviousRect();
}

// Without an indicator the answer is (0, 0), which a caller cannot tell from a real place. This is
// also the answer once animateOutComplete has dropped the indicator.
engine::Vec2 PopupController::cashPosition() const
{
    return currencyIndicator ? currencyIndicator->cashPosition() : engine::Vec2(0, 0);
}

engine::Vec2 PopupController::plutoniumPosition() const
{
    return currencyIndicator ? currencyIndicator->plutoniumPosition() : engine::Vec2(0, 0);
}

// The four part positions follow the same rule as the currency ones, but depend on
// machinePartsIndicator.
engine::Vec2 PopupController::machinePart1Position() const
{
    return machinePartsIndicator ? machinePartsIndicator->machinePart1Position() : engine::Vec2(0, 0);
}

engine::Vec2 PopupController::machinePart2Position() const
{
    return machinePartsIndicator ? machinePartsIndicator->machinePart2Position() : engine::Vec2(0, 0);
}

engine::Vec2 PopupController::machinePart3Position() const
{
    return machinePartsIndicator ? machinePartsIndicator->machinePart3Position() : engine::Vec2(0, 0);
}

engine::Vec2 PopupController::machinePart4Position() const
{
    return machinePartsIndicator ? machinePartsIndicator->machinePart4Position() : engine::Vec2(0, 0);
}

// Without an indicator the amount is dropped and not kept for later. Nothing here checks that
// added and applied amounts match, so the caller has to pair the calls.
void PopupController::addDelayedCash(int32_t amount)
{
    if (currencyIndicator)
        currencyIndicator->addDelayedCash(amount);
}

void PopupController::applyDelayedCash(int32_t amount)
{
    if (currencyIndicator)
        currencyIndicator->applyDelayedCash(amount);
}

void PopupController::addDelayedPlutonium(int32_t amount)
{
    if (currencyIndicator)
        currencyIndicator->addDelayedPremiumCurrency(amount);
}

void PopupController::applyDelayedPlutonium(int32_t amount)
{
    if (currencyIndicator)
        currencyIndicator->applyDelayedPremiumCurrency(amount);
}

namespace {

/// The counter of a machine part: parts 0, 2 and 3 on counters 1 to 3, part 1 (smelting) and any other on 4.
int counterOfPart(int32_t partId)
{
    switch (partId) {
    case 0: return 1;
    case 2: return 2;
    case 3: return 3;
    default: return 4;
    }
}

} // namespace

void PopupController::addDelayedMachinePart(int32_t amount, int32_t partId)
{
    // The indicator takes the counter first and the amount second, the reverse of this method: 5
    // pieces of part 1 arrive as (4, 5).
    if (machinePartsIndicator)
        machinePartsIndicator->addDelayedMachinePart(counterOfPart(partId), amount);
}

// Must translate the part just as addDelayedMachinePart does, or the amount would be applied on a
// different counter from the one it was added to.
void PopupController::applyDelayedMachinePart(int32_t amount, int32_t partId)
{
    if (machinePartsIndicator)
        machinePartsIndicator->applyDelayedMachinePart(counterOfPart(partId), amount);
}
