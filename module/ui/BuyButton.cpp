/*
 * Builds a button look that carries a price and switches it between states that replace one
 * another: number, text price, free text, loader, maximum level, unlock level and running. The
 * init method creates the nodes for these states once, most of them hidden, and the state methods
 * afterwards mostly toggle visibility. updatePrice is the common way back: it hides the marks of
 * the other states, clears `busy` and lets updateAppearance choose between number and free text.
 * The states that block a purchase set `busy`.
 */
#include "module/ui/BuyButton.h"

#include "engine/actions/ActionInterval.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/UiTexts.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <initializer_list>

namespace {

constexpr const char* kPriceFont = "double_font.fnt";
constexpr const char* kTextPriceFont = "Helvetica-Bold";

/// Where a look's price sits and how big it is drawn.
struct PriceLayout {
    int currencyKind;
    float labelScale;
    // Measured from the right edge of the look, except for look 71, which measures from its
    // centre. With a look 200 wide, x = -58 puts the price at 200 / 2 - 58 = 42.
    float x, y;
};

/// The layout of looks without a row of their own is the premium-currency default.
PriceLayout priceLayoutForLook(ButtonGraphicTypes look, int constructedKind)
{
    switch (look) {
    case 37:
    case 64: return {1, 0.6f, -58, 0};
    case 59: return {0, 0.75f, -58, 0};
    case 60: return {0, 0.5f, -50, 0};
    case 61:
    case 62:
    case 65:
    case 66:
    case 67: return {1, 0.5f, -50, 0};
    case 63:
    case 168: return {0, 0.6f, -58, 0};
    case 68: return {1, 0.4f, -42, 0};
    case 69: return {1, 0.65f, -68, 0};
    case 71: return {2, 0.5f, 0, 0};
    case 171:
    case 200: return {1, 0.65f, -112, 10};
    // Keeps the kind the button held before init, which is -1 on a freshly constructed one; every
    // other row sets a fixed kind.
    case 174: return {constructedKind, 0.5f, -70, 0};
    case 194: return {1, 0.4f, -45, 0};
    default: return {1, 0.5f, -50, 0};
    }
}

std::shared_ptr<engine::Label> bitmapLabel(engine::TextHAlignment alignment)
{
    return qv_adopt(engine::Label::createWithBMFont(kPriceFont, "", alignment));
}

/// Shows or hides each node that is present.
void setShown(std::initializer_list<engine::Node*> nodes, bool visible)
{
    // Null entries are skipped, so callers can list nodes whose creation failed without checking
    // them first.
    for (engine::Node* node : nodes)
        if (node)
            node->setVisible(visible);
}

} // namespace

std::shared_ptr<BuyButton> BuyButton::createWithBuyButtonType(ButtonGraphicTypes look, int price)
{
    return qv_engine_allocator<BuyButton>::allocWith(
        [look, price](BuyButton& button) { return button.initWithBuyButtonType(look, price); });
}

void BuyButton::addPriceLabels(const engine::Vec2& priceAt, bool centred)
{
    priceTextLabel = QVUtils::createTTFLabel("", kTextPriceFont, textFontSize);
    if (priceTextLabel) {
        captionNode->addChild(priceTextLabel.get());
        priceTextLabel->setPosition(priceAt);
        // The text is centred on the price point, while the number normally ends there and grows
        // to the left.
        priceTextLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        priceTextLabel->setVisible(false);
    }
    priceLabel = bitmapLabel(engine::TextHAlignment::RIGHT);
    if (priceLabel) {
        captionNode->addChild(priceLabel.get());
        priceLabel->setScale(labelScale);
        priceLabel->setAnchorPoint(centred ? engine::Vec2(0.5f, 0.4f) : engine::Vec2(1.0f, 0.4f));
        priceLabel->setPosition(priceAt);
    }
}

void BuyButton::addFreeLabel(const engine::Vec2& priceAt)
{
    freeLabel = bitmapLabel(engine::TextHAlignment::CENTER);
    if (freeLabel) {
        captionNode->addChild(freeLabel.get());
        freeLabel->setScale(labelScale);
        freeLabel->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
        // Ignores the x of the price point: the free state hides the currency icon, so the text
        // can sit in the middle of the button.
        freeLabel->setPosition(0.0f, priceAt.y);
        freeLabel->setVisible(false);
    }
}

// These marks are children of the button itself and not of captionNode or innerNode, so hiding
// innerNode for a state does not take its mark away.
void BuyButton::addStateMarks()
{
    unlockPlate = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "shop_number_bg", 140, 36, 10, "", 0);
    if (unlockPlate) {
        addChild(unlockPlate);
        unlockPlate->setPosition(-6.0f, 0.0f);
        unlockPlate->tintToColor(engine::Color3B(0, 0, 0));
        unlockPlate->updateOpacity(0.4f);
        unlockPlate->setVisible(false);
    }
    unlockText = TextContainer::create("", 0, labelScale * 0.65f, true, 120.0f, TextContainer::kAlignCenter,
                                       TextContainer::kAlignMiddle);
    if (unlockText) {
        addChild(unlockText);
        unlockText->setVisible(false);
        unlockText->setPosition(-8.0f, 0.0f);
    }
    lockIcon = QVUtils::createSprite("general_hud_lock.png");
    if (lockIcon) {
        addChild(lockIcon);
        lockIcon->setVisible(false);
        lockIcon->setPosition(64.0f, 4.0f);
        lockIcon->setScale(0.5f);
    }
    maxLevelText = TextContainer::create("", 3, labelScale * 0.8f, true, 200.0f, 0.0f, TextContainer::kAlignCenter,
                                         TextContainer::kAlignMiddle);
    if (maxLevelText) {
        addChild(maxLevelText);
        maxLevelText->setVisible(false);
    }
    runningLabel = bitmapLabel(engine::TextHAlignment::CENTER);
    if (runningLabel) {
        addChild(runningLabel);
        runningLabel->setScale(labelScale);
        runningLabel->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
        runningLabel->setVisible(false);
    }
    loaderIcon = QVUtils::createSprite("small_loader_icon.png");
    if (loaderIcon) {
        addChild(loaderIcon);
        // The spin of one turn a second runs from the start, also while the icon is hidden;
        // showing the loader is then only a matter of visibility.
        loaderIcon->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
        loaderIcon->setVisible(false);
    }
}

bool BuyButton::initWithBuyButtonType(ButtonGraphicTypes look, int p)
{
    // The base has to come first: the code below reads lookRect and adds children to captionNode
    // without a check.
    if (!ButtonGraphics::initWithType(look))
        return false;
    price = p;
    purchaseSound = true;
    // Reads currencyKind before the next line overwrites it, because look 174 hands the old value
    // back.
    const PriceLayout layout = priceLayoutForLook(look, currencyKind);
    currencyKind = layout.currencyKind;
    labelScale = layout.labelScale;
    const float lookWidth = lookRect.size.width;
    // Look 71 centres its price on the button.
    const bool centred = look == 71;
    const float half = centred ? 0.0f : lookWidth / 2.0f;
    const engine::Vec2 priceAt(layout.x + half, layout.y);
    textFontSize = 25.0f;
    addPriceLabels(priceAt, centred);
    // Leaves 16 units free at the left edge for a right-anchored price. A look 200 wide with x =
    // -58 gives 126: the price ends at 42, the left edge is at -100, and 142 - 16 = 126.
    labelMaxWidth = layout.x + lookWidth - 16.0f;
    addFreeLabel(priceAt);
    addStateMarks();
    updateAppearance();
    return true;
}

// Chooses by `isFree` alone. It hides the number in the free state but does not show it again in
// the other branch; updatePrice does that before it calls here.
void BuyButton::updateAppearance()
{
    if (isFree) {
        if (priceLabel) {
            priceLabel->setString("");
            priceLabel->setVisible(false);
        }
        setShown({iconNode.get()}, false);
        if (freeLabel) {
            freeLabel->setVisible(true);
            VorbelUtil::scaleLabel(freeLabel.get(), labelMaxWidth, labelScale);
        }
        return;
    }
    setShown({iconNode.get()}, true);
    if (priceLabel) {
        priceLabel->setString(QVUtils::sprintf("%d", price));
        VorbelUtil::scaleLabel(priceLabel.get(), labelMaxWidth, labelScale);
    }
    setShown({freeLabel.get()}, false);
}

void BuyButton::updatePrice(int p)
{
    // A price of 0 or less leaves a free button free; updatePrice(50) turns it back into a priced
    // one.
    if (p > 0)
        isFree = false;
    price = p;
    busy = false;
    setShown({priceTextLabel.get(), maxLevelText.get(), unlockText.get(), lockIcon.get(), unlockPlate.get(),
              runningLabel.get()},
             false);
    setShown({priceLabel.get(), iconNode.get(), innerNode.get()}, true);
    setShown({loaderIcon.get()}, false);
    // Has to follow the calls above, since in the free state it hides the number and the icon that
    // were just shown.
    updateAppearance();
}

void BuyButton::updatePriceString(const std::string& text)
{
    updatePrice(0);
    // updatePrice(0) has just made the number 0 visible; it would otherwise be drawn together with
    // the text.
    setShown({priceLabel.get()}, false);
    if (priceTextLabel) {
        priceTextLabel->setVisible(true);
        priceTextLabel->setString(text);
    }
}

void BuyButton::updateAsFreeWithText(const std::string& text)
{
    freeText = text;
    // The text is set before updatePrice, whose refresh fits the label to labelMaxWidth and needs
    // the new string for that.
    if (freeLabel)
        freeLabel->setString(text);
    // Set before updatePrice(0), which keeps the flag for a price of 0 and then draws the free
    // state.
    isFree = true;
    updatePrice(0);
}

void BuyButton::showLoader()
{
    setShown({loaderIcon.get()}, true);
    busy = true;
    setShown({priceTextLabel.get(), caption.get(), iconNode.get(), innerNode.get()}, false);
}

void BuyButton::hideLoader()
{
    setShown({loaderIcon.get()}, false);
    busy = false;
    setShown({priceTextLabel.get(), caption.get(), iconNode.get(), innerNode.get()}, true);
}

// Left again through updatePrice, which hides the maximum-level text; hideLoader would only clear
// `busy`.
void BuyButton::updateToMaxLevel()
{
    busy = true;
    if (maxLevelText) {
        maxLevelText->updateText(TextManager::sharedManager()->localizedStringForKey("TEXT_BUY_BUTTON_MAX_UPGRADE"));
        maxLevelText->setVisible(true);
    }
    setShown({priceTextLabel.get(), priceLabel.get(), iconNode.get(), innerNode.get()}, false);
}

void BuyButton::updateToUnlockedAtLevel(int level)
{
    busy = true;
    if (unlockText) {
        unlockText->updateText(formattedWithLevel("TEXT_SHOP_UNLOCKS_AT_LEVEL", level));
        unlockText->setVisible(true);
    }
    // The plate and the lock belong to the unlock text and are hidden together with it by
    // updatePrice.
    setShown({lockIcon.get(), unlockPlate.get()}, true);
    setShown({priceTextLabel.get(), priceLabel.get(), iconNode.get(), innerNode.get()}, false);
}

void BuyButton::updateToMachineRunning()
{
    busy = true;
    if (runningLabel) {
        runningLabel->setString("");
        runningLabel->setVisible(true);
    }
    setShown({priceTextLabel.get(), priceLabel.get(), iconNode.get(), innerNode.get()}, false);
}

void BuyButton::updateNeededMachineParts(const std::shared_ptr<MachinePartsInfo>& parts) { neededParts = parts; }

void BuyButton::showDisabledState()
{
    ButtonGraphics::showDisabledState();
    // The base call does not know the price number, so it is dimmed here to about half, 127 of
    // 255.
    if (priceLabel)
        priceLabel->setOpacity(127);
}

void BuyButton::showEnabledState()
{
    ButtonGraphics::showEnabledState();
    if (priceLabel)
        priceLabel->setOpacity(255);
}
