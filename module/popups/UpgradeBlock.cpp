/*
 * Builds the upgrade rows of a popup, their star bars, and a separate bar comparing a current with
 * an added value. A popup creates the background boxes and the price button, then hands them to
 * UpgradeBlock, which places them and adds its own icon, labels and stars. These parts hang under
 * different parents, so a row has to be taken down through removeAllUpgradeBlocks rather than by
 * removing its node alone. The row's text setters lay the labels out again after each change.
 */
#include "module/popups/UpgradeBlock.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "module/popups/PopupController.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ProgressBarController.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <algorithm>
#include <cmath>

namespace {

using popup_pieces::kEmptyFrame;
using popup_pieces::spriteOrEmpty;
constexpr float kRowWidth = 472.0f;
constexpr float kRowHeight = 148.0f;
constexpr float kStarSpacing = 16.0f;
const engine::Color3B kHighlight(90, 235, 90);
const engine::Color3B kWhite(255, 255, 255);

// Falls back to a plain sprite when the empty frame is missing. With the anchor at (0, 0), the
// children's coordinates start at the node's own position.
bool initEmptySprite(engine::Sprite& sprite)
{
    if (!sprite.initWithSpriteFrameName(kEmptyFrame) && !sprite.init())
        return false;
    sprite.setAnchorPoint(engine::Vec2(0, 0));
    return true;
}

// May return null, in which case the row goes on without that label; users of the labels test for
// it.
std::shared_ptr<TextContainer> rowLabel(engine::Node* parent, TextStyles style, float scale, float maxWidth, int horizontal)
{
    auto label = TextContainer::create("", style, scale, false, maxWidth, horizontal, TextContainer::kAlignMiddle);
    if (label)
        parent->addChild(label.get());
    return label;
}

// The x where a left-aligned label stops: at -110 with a width of 60 this gives -50. A missing
// label gives 0.
float endOf(const std::shared_ptr<TextContainer>& label)
{
    return label ? label->getPositionX() + label->contentWidth() : 0.0f;
}

} // namespace

std::shared_ptr<UpgradeProgressBar> UpgradeProgressBar::createWithCurrentLevel(int currentLevel, int maxLevel, float)
{
    return qv_engine_allocator<UpgradeProgressBar>::allocWith(
        [&](UpgradeProgressBar& bar) { return bar.initWithCurrentLevel(currentLevel, maxLevel); });
}

bool UpgradeProgressBar::initWithCurrentLevel(int level, int maximum)
{
    if (!initEmptySprite(*this))
        return false;
    // A negative maximum becomes 0 and yields a bar without stars.
    maxLevel = std::max(0, maximum);
    for (int i = 0; i < maxLevel; ++i) {
        // Centres the stars around x = 0. With 5 stars they stand at -32, -16, 0, 16 and 32; with
        // 4 at -24, -8, 8 and 24.
        const float x = std::ceil(i * kStarSpacing - (maxLevel - 1) * 0.5f * kStarSpacing);
        if (auto empty = QVUtils::createSprite("popup_upgrade_star_empty.png", engine::Vec2(x, 0)))
            addChild(empty);
        // A full star is created even if its frame is missing, so fullStars has one entry per
        // level and its index matches the level. It is added after the empty star and therefore
        // covers it when visible.
        std::shared_ptr<engine::Sprite> full = spriteOrEmpty("popup_upgrade_star_full.png", engine::Vec2(x, 0));
        addChild(full);
        fullStars.push_back(full);
    }
    updateCurrentLevel(level);
    return true;
}

// Only visibility changes, so the bar can go up or down at any time. Levels above the maximum are
// cut: level 7 of 5 shows 5 stars and is stored as 5.
void UpgradeProgressBar::updateCurrentLevel(int level)
{
    const int filled = std::min(level, maxLevel);
    for (int i = 0; i < static_cast<int>(fullStars.size()); ++i)
        fullStars[i]->setVisible(i < filled);
    currentLevel = filled;
}

std::shared_ptr<UpgradeBlock> UpgradeBlock::createWithPosition(
    const engine::Vec2& position, const std::shared_ptr<engine::Node>& owner, const std::shared_ptr<BuyButton>& button,
    const std::shared_ptr<ScalableBgSprite>& fill, const std::shared_ptr<ScalableBgSprite>& gradient,
    const std::shared_ptr<ScalableBgSprite>& border, const std::shared_ptr<engine::Sprite>& iconSprite,
    const std::string& title, const std::string& currentName, const std::string& currentValue, const std::string& addedName,
    const std::string& addedValue, int currentLevel, int maxLevel)
{
    return qv_engine_allocator<UpgradeBlock>::allocWith([&](UpgradeBlock& row) {
        return row.initWithPosition(position, owner, button, fill, gradient, border, iconSprite, title, currentName,
                                    currentValue, addedName, addedValue, currentLevel, maxLevel);
    });
}

// The button and the owner node are required, while the boxes, icon and labels may be missing.
// Boxes, button and star bar are placed in the popup's coordinates, offset by p; labels, icon
// holder and pointer are children of the row and use coordinates relative to it.
bool UpgradeBlock::initWithPosition(const engine::Vec2& p, const std::shared_ptr<engine::Node>& owner,
                                    const std::shared_ptr<BuyButton>& button, const std::shared_ptr<ScalableBgSprite>& fill,
                                    const std::shared_ptr<ScalableBgSprite>& gradient,
                                    const std::shared_ptr<ScalableBgSprite>& border, const std::shared_ptr<engine::Sprite>& iconSprite,
                                    const std::string& title, const std::string& currentName, const std::string& currentValue,
                                    const std::string& addedName, const std::string& addedValue, int currentLevel, int maxLevel)
{
    // Fails before the button or the boxes are touched, leaving their removal to the caller.
    if (!initEmptySprite(*this) || !button || !owner)
        return false;
    setPosition(p);
    buyButton = button;
    ownerNode = owner;
    fillBox = fill;
    gradientBox = gradient;
    borderBox = border;

    for (const auto& box : {fillBox, gradientBox, borderBox}) {
        if (!box)
            continue;
        box->setPosition(p);
        box->updateDimensionsWithWidth(kRowWidth, kRowHeight);
    }
    // The offset p is added because the button is not a child of this row; the label above it uses
    // a plain 136 for the same column.
    buyButton->setPosition(p.x + 136, p.y + 6);

    upgradeLabel = rowLabel(this, 3, 0.3f, buyButton->lookRect.size.width, TextContainer::kAlignCenter);
    if (upgradeLabel) {
        upgradeLabel->updateText(TextManager::sharedManager()->localizedStringForKey("TEXT_SHOP_UPGRADE_ITEM"));
        // Sits above the button: half its height, plus the button's own offset of 6, plus a gap of
        // 11. A button 60 high puts the label at y = 47.
        upgradeLabel->setPosition(136, buyButton->lookRect.size.height / 2 + 6 + 11);
    }

    iconHolder = popup_pieces::holderSprite(engine::Vec2(-170, 0));
    addChild(iconHolder);
    for (const char* frame : {"upgrade_icon_bg.png", "upgrade_icon_bg_glow.png"})
        if (auto piece = QVUtils::createSprite(frame))
            iconHolder->addChild(piece.get());

    // At the top level there is nothing left to upgrade: the label is hidden and the button moves
    // up by 10. This must come before the star bar is placed, because the bar takes its position
    // from the button.
    if (currentLevel == maxLevel) {
        if (upgradeLabel)
            upgradeLabel->setVisible(false);
        buyButton->setPosition(p.x + 136, p.y + 16);
    }

    levelBar = UpgradeProgressBar::createWithCurrentLevel(currentLevel, maxLevel, 150);
    if (levelBar) {
        // The stars end up at p.y - 48, or p.y - 38 at the top level.
        levelBar->setPosition(buyButton->getPositionX(), buyButton->getPositionY() - 54);
        // The bar is added to the owner node, not to the row, so removeSelf has to detach it
        // separately.
        ownerNode->addChild(levelBar.get());
    }

    updateIconWithSprite(iconSprite);
    titleLabel = rowLabel(this, 3, 0.3f, kMaxLineWidth, TextContainer::kAlignLeft);
    if (titleLabel)
        titleLabel->updateText(title);
    currentNameLabel = rowLabel(this, 0, nameScale, 0, TextContainer::kAlignLeft);
    currentValueLabel = rowLabel(this, 0, valueScale, 0, TextContainer::kAlignLeft);
    addedNameLabel = rowLabel(this, 0, nameScale, 0, TextContainer::kAlignLeft);
    addedValueLabel = rowLabel(this, 0, valueScale, 0, TextContainer::kAlignLeft);

    missionPointer = spriteOrEmpty("mission_pointer_icon_popup.png", engine::Vec2(240, 20));
    addChild(missionPointer);
    // The rocking starts once, here; showing and hiding the pointer later only switches its
    // visibility.
    popup_pieces::rockForever(missionPointer.get());
    missionPointer->setVisible(false);

    updateCurrentPropertyString(currentName, currentValue);
    updateAddedPropertyString(addedName, addedValue);
    updateLabelPositions();
    return true;
}

// Passing null just clears the icon. The new sprite is detached from any previous parent before it
// is added, as a node can have only one.
void UpgradeBlock::updateIconWithSprite(const std::shared_ptr<engine::Sprite>& sprite)
{
    if (icon)
        icon->removeFromParent();
    icon = sprite;
    if (icon && iconHolder) {
        icon->removeFromParent();
        iconHolder->addChild(icon.get());
    }
}

void UpgradeBlock::updateCurrentPropertyString(const std::string& name, const std::string& value, bool highlighted)
{
    const engine::Color3B colour = highlighted ? kHighlight : kWhite;
    for (const auto& [label, text] : {std::pair{currentNameLabel, name}, std::pair{currentValueLabel, value}}) {
        if (!label)
            continue;
        label->updateText(text);
        label->updateColor(colour);
    }
    // New text changes the label widths, and each label starts where the one before it ends, so
    // the line is laid out again.
    updateLabelPositions();
}

// The added value is always shown in the highlight colour, unlike the current one, where the
// caller chooses.
void UpgradeBlock::updateAddedPropertyString(const std::string& name, const std::string& value)
{
    for (const auto& [label, text] : {std::pair{addedNameLabel, name}, std::pair{addedValueLabel, value}}) {
        if (!label)
            continue;
        label->updateText(text);
        label->updateColor(kHighlight);
    }
    updateLabelPositions();
}

// Chains the four property labels on one line and moves the added pair to a second line if they do
// not fit. It does nothing until all five labels exist.
void UpgradeBlock::updateLabelPositions()
{
    if (!titleLabel || !currentNameLabel || !currentValueLabel || !addedNameLabel || !addedValueLabel)
        return;
    titleLabel->setPosition(-110, 9);
    currentNameLabel->setPosition(-110, -19);
    const float y = currentNameLabel->getPositionY();
    // With widths 60, 30, 50 and 30 the labels start at -110, -48, -8 and 44. The line then ends
    // at 74, so 184 is compared with maxLineWidth.
    currentValueLabel->setPosition(endOf(currentNameLabel) + 2, y);
    addedNameLabel->setPosition(endOf(currentValueLabel) + 10, y);
    addedValueLabel->setPosition(endOf(addedNameLabel) + 2, y);
    if (endOf(addedValueLabel) - currentNameLabel->getPositionX() > maxLineWidth) {
        // The second line starts under the current name. With a label height of 20, its y is -19 -
        // 14 - 10 = -43.
        addedNameLabel->setPosition(currentNameLabel->getPositionX(), y - 14 - currentNameLabel->contentHeight() / 2);
        addedValueLabel->setPosition(endOf(addedNameLabel) + 2, addedNameLabel->getPositionY());
    }
}

void UpgradeBlock::showMissionHelperIcon()
{
    if (missionPointer)
        missionPointer->setVisible(true);
}

void UpgradeBlock::hideMissionHelperIcon()
{
    if (missionPointer)
        missionPointer->setVisible(false);
}

void UpgradeBlock::updateProgressBarToLevel(int level)
{
    if (levelBar)
        levelBar->updateCurrentLevel(level);
}

// Detaches the row and the pieces it placed under other parents. The price button is left alone,
// because the popup removes it through removeBuyButton.
void UpgradeBlock::removeSelf()
{
    // Held while it leaves: its parent may hold the last engine reference.
    retain();
    for (const auto& box : {fillBox, gradientBox, borderBox})
        if (box)
            box->removeFromParent();
    if (iconHolder)
        iconHolder->removeFromParent();
    if (levelBar)
        levelBar->removeFromParent();
    removeFromParent();
    autorelease();
}

std::shared_ptr<UpgradeBlock> PopupController::createUpgradeBlockToPosition(const engine::Vec2& position, int32_t buttonId,
                                                                           const std::shared_ptr<engine::Sprite>& icon,
                                                                           const std::string& title, int currentLevel,
                                                                           int maxLevel)
{
    // Currency 0 selects button type 60; any other value gives type 61.
    return createUpgradeBlockToPosition(position, buttonId, icon, title, currentLevel, maxLevel, 0);
}

std::shared_ptr<UpgradeBlock> PopupController::createUpgradeBlockToPosition(const engine::Vec2& position, int32_t buttonId,
                                                                           const std::shared_ptr<engine::Sprite>& icon,
                                                                           const std::string& title, int currentLevel,
                                                                           int maxLevel, int currency)
{
    const engine::Vec2 origin(0, 0);
    // Position and size are provisional, since the row's setup moves and resizes all three boxes.
    std::shared_ptr<ScalableBgSprite> fill = createBoxedAreaWithType(1, origin, 100, 100, -1);
    std::shared_ptr<ScalableBgSprite> gradient = createBoxedAreaWithType(3, origin, 100, 100, -1);
    std::shared_ptr<ScalableBgSprite> border = createBoxedAreaWithType(2, origin, 100, 100, -1);
    std::shared_ptr<BuyButton> buyButton = createBuybuttonWithType(currency != 0 ? 61 : 60, buttonId, 0);
    // The property texts start empty; the caller fills them through updateCurrentPropertyString
    // and updateAddedPropertyString.
    std::shared_ptr<UpgradeBlock> row = UpgradeBlock::createWithPosition(position, backgroundNode, buyButton, fill, gradient,
                                                                         border, icon, title, "", "", "", "", currentLevel, maxLevel);
    // The boxes and the button already belong to the popup by now, so a failed row must take them
    // away again or they would remain on screen.
    if (!row) {
        for (const auto& box : {fill, gradient, border})
            if (box)
                box->removeFromParent();
        removeBuyButton(buyButton);
        return nullptr;
    }
    contentRoot->addChild(row.get());
    // The list lets removeAllUpgradeBlocks find the row, its button and its boxes later.
    upgradeBlocks.push_back(row);
    return row;
}

void PopupController::removeAllUpgradeBlocks()
{
    for (const auto& row : upgradeBlocks) {
        // The button is removed while the row still holds its pointer; the list is cleared only
        // after the loop has finished walking it.
        removeBuyButton(row->buyButton);
        row->removeSelf();
    }
    upgradeBlocks.clear();
}

std::shared_ptr<StatsProgressBar> StatsProgressBar::createWithRatio(float current, float added, float startCurrent, float startAdded)
{
    return qv_engine_allocator<StatsProgressBar>::allocWith(
        [&](StatsProgressBar& bar) { return bar.initWithRatio(current, added, startCurrent, startAdded); });
}

namespace {

/// A bar of two end caps and a middle piece, laid out by a progress bar controller.
std::shared_ptr<ProgressBarController> statBar(engine::Node* parent, float width, const engine::Color3B* colour)
{
    auto info = ProgressBarInfo::create();
    info->capWidth = 7;
    info->pieceWidth = 5;
    // Room for the bar plus two caps of 7: a width of 100 gives 114.
    info->maxWidth = width + 14;
    // Both caps start at the left end, because the bar begins at ratio 0. For a width of 100 they
    // stand at -57 and the middle piece at -50.
    std::shared_ptr<engine::Sprite> left = QVUtils::createSprite("stats_progressbar_border.png", engine::Vec2(-width / 2 - 7, 0), 1.0f, engine::Vec2(0, 0.5f));
    std::shared_ptr<engine::Sprite> right = QVUtils::createSprite("stats_progressbar_border.png", engine::Vec2(-width / 2 - 7, 0), 1.0f, engine::Vec2(0, 0.5f));
    std::shared_ptr<engine::Sprite> middle = QVUtils::createSprite("stats_progressbar_slice.png", engine::Vec2(-width / 2, 0), 1.0f, engine::Vec2(0, 0.5f));
    for (const auto& piece : {left, middle, right}) {
        // One missing piece makes the whole bar fail, which in turn fails initWithRatio.
        if (!piece)
            return nullptr;
        if (colour)
            piece->setColor(*colour);
        parent->addChild(piece.get());
    }
    info->leftCapSprite = left;
    info->middleSprite = middle;
    info->rightCapSprite = right;
    std::shared_ptr<ProgressBarController> bar = ProgressBarController::createWithProgressBarInfo(info);
    if (bar) {
        parent->addChild(bar.get());
        bar->updateBarWidthInstantlyWithRatio(0);
    }
    return bar;
}

} // namespace

// Layers are added from back to front: background, added bar, current bar, shine. The current bar
// covers the added one, which shows only where it reaches further.
bool StatsProgressBar::initWithRatio(float current, float added, float startCurrent, float startAdded)
{
    if (!initEmptySprite(*this))
        return false;
    const float w = barWidth;
    if (auto left = QVUtils::createSprite("stats_progressbar_bg_border_left.png", engine::Vec2(-w / 2, 0), 1.0f, engine::Vec2(1, 0.5f)))
        addChild(left);
    if (auto right = QVUtils::createSprite("stats_progressbar_bg_border_right.png", engine::Vec2(w / 2, 0), 1.0f, engine::Vec2(0, 0.5f)))
        addChild(right);
    if (auto slice = QVUtils::createSprite("stats_progressbar_bg_slice.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0.5f, 0.5f))) {
        // Stretches the slice across the bar; a width of 100 gives a factor of 20.
        slice->setScaleX(w / 5);
        addChild(slice);
    }
    addedBar = statBar(this, w, nullptr);
    const engine::Color3B green(70, 164, 44);
    currentBar = statBar(this, w, &green);
    if (auto left = QVUtils::createSprite("stats_progressbar_shine_border.png", engine::Vec2(-w / 2, 0), 1.0f, engine::Vec2(1, 0.5f)))
        addChild(left);
    if (auto right = QVUtils::createSprite("stats_progressbar_shine_border.png", engine::Vec2(w / 2, 0), 1.0f, engine::Vec2(1, 0.5f))) {
        // Mirrors the left cap. Since its anchor is on the right edge, the flipped sprite extends
        // outward from the bar's right end.
        right->setScaleX(-1);
        addChild(right);
    }
    if (auto slice = QVUtils::createSprite("stats_progressbar_shine_slice.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0.5f, 0.5f))) {
        slice->setScaleX(w / 5);
        addChild(slice);
    }
    if (!currentBar || !addedBar)
        return false;
    // The start ratios are applied at once so that the animation has a beginning: with
    // startCurrent 0.4 and current 0.6, the bar moves from 40 to 60 percent.
    currentBar->updateBarWidthInstantlyWithRatio(startCurrent);
    addedBar->updateBarWidthInstantlyWithRatio(startAdded);
    currentBar->tweenBarToWidthWithRatio(current, 0.2f);
    addedBar->tweenBarToWidthWithRatio(added, 0.2f, 0.2f);
    return true;
}
