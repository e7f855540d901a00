/*
 * Builds a button's drawing from its catalogue look and later changes its size, text, colours and
 * icons in place. The drawing has two sibling branches: innerNode with the background, icons and
 * shine, and captionNode with the text, which copies the inner node's scale on every update. The
 * container nodes must exist before the build steps that fill them, and sizing comes last because
 * it works on the finished pieces. A look fills only some of the members, so the later methods
 * test each pointer before using it.
 */
#include "module/ui/ButtonGraphics.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/net/GameCenterHelper.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/VorbelMathUtil.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr const char* kEmptyFrame = "empty_general_hud.png";
constexpr float kPieceSize = 100.0f;
constexpr float kCornerSize = 24.0f;
/// The background is drawn this much larger than the look on each axis.
constexpr float kFrameMargin = 12.0f;
// The shine joins innerNode after the icon node but at the default z-order, so this value is what
// keeps the icons drawn above it.
constexpr int kIconZOrder = 10;

// Used for the body, border and shine alike, so the three share the same piece and corner sizes
// and differ only in their frame prefix. The result gets the look's own size later, in
// updateWidth.
std::shared_ptr<ScalableBgSprite> ninePiece(const char* prefix)
{
    return ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, prefix, kPieceSize, kPieceSize, kCornerSize, "",
                                                       0.0f);
}

std::shared_ptr<engine::Sprite> lookIcon(const LookIconSpec& spec)
{
    // The trophy frame is looked up once, when the button is built; a button that already exists
    // keeps its icon if the current trophy changes.
    const std::string frame = spec.trophy ? GameCenterHelper::currentTrophyIconFrame() : std::string(spec.frame);
    std::shared_ptr<engine::Sprite> sprite = QVUtils::createSprite(frame, engine::Vec2(spec.x, spec.y), spec.scale,
                                                                   engine::Vec2(spec.anchorX, spec.anchorY));
    return sprite;
}

} // namespace

std::shared_ptr<ButtonGraphics> ButtonGraphics::create(ButtonGraphicTypes look)
{
    return qv_engine_allocator<ButtonGraphics>::allocWith(
        [look](ButtonGraphics& button) { return button.initWithType(look); });
}

// The order matters: the shine opacity is stored before buildShine reads it, and each container is
// created before something is added to it. A sprite that cannot be created is left out without
// failing the whole button.
bool ButtonGraphics::initWithType(ButtonGraphicTypes look)
{
    if (!engine::Node::init())
        return false;
    // Without this the engine would not call update, and the caption would stay at full size while
    // the rest of the button shrinks under a press.
    scheduleUpdate();
    // Keeps the look that was asked for, even when the catalogue answers an unknown one with the
    // default spec.
    lookType = look;
    const ButtonLookSpec& spec = buttonLookWithType(look);
    shineOpacity = spec.background.shineOpacity;
    lookRect = VorbelMathUtil::centeredRectFromWidth(spec.width, spec.height);
    bgColor = spec.background.color;

    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    innerNode = qv_adopt(engine::Node::create());
    innerNode->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(innerNode);

    buildBackground(spec);

    iconNode = qv_adopt(engine::Node::create());
    iconNode->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    innerNode->addChild(iconNode.get(), kIconZOrder);
    if (spec.icon.present()) {
        icon = lookIcon(spec.icon);
        if (icon) {
            iconNode->addChild(icon.get());
            icon->setOpacity(spec.icon.opacity);
        }
    }
    if (spec.secondIcon.present()) {
        secondaryIcon = lookIcon(spec.secondIcon);
        if (secondaryIcon) {
            iconNode->addChild(secondaryIcon.get());
            secondaryIcon->setVisible(false);
            secondaryIcon->setOpacity(spec.secondIcon.opacity);
        }
    }

    captionNode = qv_adopt(engine::Node::create());
    captionNode->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // Added after innerNode at the same z-order, so the text is drawn over the background and the
    // icons.
    addChild(captionNode);
    buildCaption(spec);
    buildShine(spec);

    // Must follow buildBackground and buildShine, because it resizes only the pieces that exist by
    // then.
    if (spec.background.kind == LookBackground::NinePiece || spec.background.kind == LookBackground::Plate)
        updateWidth(spec.width, spec.height);
    return true;
}

void ButtonGraphics::buildBackground(const ButtonLookSpec& spec)
{
    const LookBackgroundSpec& background = spec.background;
    switch (background.kind) {
    case LookBackground::NinePiece:
        colorBg = ninePiece("generic_button_bg");
        if (colorBg) {
            colorBg->updateOpacity(background.opacity);
            colorBg->tintToColor(background.color);
            innerNode->addChild(colorBg.get());
        }
        borderBg =
            ninePiece(background.border == LookBorder::Small ? "generic_button_s_border" : "generic_button_border");
        if (borderBg)
            innerNode->addChild(borderBg.get());
        return;
    case LookBackground::Circular:
    case LookBackground::CircularBig: {
        const bool big = background.kind == LookBackground::CircularBig;
        badgeBg = QVUtils::createSprite(big ? "round_button_bg_big.png" : "round_button_bg.png");
        if (badgeBg) {
            innerNode->addChild(badgeBg.get());
            badgeBg->setOpacity(static_cast<uint8_t>(background.opacity));
            badgeBg->setColor(background.color);
            badgeBg->setScale(background.circleScale);
        }
        // No member keeps this sprite, so later colour and opacity changes reach the badge beneath
        // it but not the effects. Both take the same circleScale to stay aligned.
        if (std::shared_ptr<engine::Sprite> effects =
                QVUtils::createSprite(big ? "round_button_bg_effects_big.png" : "round_button_bg_effects.png")) {
            effects->setScale(background.circleScale);
            innerNode->addChild(effects.get());
        }
        return;
    }
    case LookBackground::Plate:
        if (std::shared_ptr<engine::Sprite> plate = QVUtils::createSprite("button_upgrade_squeezer.png"))
            innerNode->addChild(plate.get());
        return;
    case LookBackground::Empty:
        if (std::shared_ptr<engine::Sprite> frame = QVUtils::createSprite(kEmptyFrame))
            innerNode->addChild(frame.get());
        return;
    }
}

// Fills at most one of caption and plainCaption, or neither when the look has no text. Needs
// captionNode to exist.
void ButtonGraphics::buildCaption(const ButtonLookSpec& spec)
{
    const LookCaptionSpec& text = spec.caption;
    if (!text.present())
        return;
    // A Key source is translated here, once; any other source is shown exactly as the catalogue
    // has it.
    const std::string shown = text.source == CaptionSource::Key
        ? TextManager::sharedManager()->localizedStringForKey(text.text)
        : std::string(text.text);
    // A look without its own limit gets its width less 12 points, so one 172 wide leaves 160 for
    // the text.
    const float maxWidth = text.maxWidth > 0.0f ? text.maxWidth : spec.width - kFrameMargin;
    const int horizontal = text.leftAligned ? TextContainer::kAlignLeft : TextContainer::kAlignCenter;
    const engine::Vec2 position(text.x, text.y);
    switch (text.form) {
    case CaptionForm::SingleLine:
    case CaptionForm::Wrap:
        // The two calls differ only in the 0.0f after maxWidth; dropping it would turn the wrapped
        // form into the single-line one.
        caption = text.form == CaptionForm::Wrap
            ? TextContainer::create(shown, 0, text.sizeScale, true, maxWidth, 0.0f, horizontal,
                                    TextContainer::kAlignMiddle)
            : TextContainer::create(shown, 0, text.sizeScale, true, maxWidth, horizontal, TextContainer::kAlignMiddle);
        if (caption) {
            captionNode->addChild(caption.get());
            caption->setPosition(position);
            caption->updateColor(text.color);
        }
        return;
    // Kept in a separate member because the enabled and disabled states set its opacity on the
    // label, in 0 to 255, and not through the container. The look's text colour is not applied to
    // this form.
    case CaptionForm::Style11:
        plainCaption =
            TextContainer::create(shown, 11, text.sizeScale, false, maxWidth, horizontal, TextContainer::kAlignMiddle);
        if (plainCaption) {
            plainCaption->setPosition(position);
            captionNode->addChild(plainCaption.get());
        }
        return;
    }
}

// Circular looks get their shine whatever the shine flag says; the flag counts only for nine-piece
// looks. Plate and Empty looks get none.
void ButtonGraphics::buildShine(const ButtonLookSpec& spec)
{
    const LookBackgroundSpec& background = spec.background;
    if (background.kind == LookBackground::NinePiece && background.shine) {
        shineBg = ninePiece("generic_button_shine");
        if (shineBg) {
            shineBg->updateOpacity(shineOpacity);
            innerNode->addChild(shineBg.get());
        }
    } else if (background.kind == LookBackground::Circular || background.kind == LookBackground::CircularBig) {
        const bool big = background.kind == LookBackground::CircularBig;
        badgeShine = QVUtils::createSprite(big ? "round_button_shine_big.png" : "round_button_shine.png");
        if (badgeShine) {
            badgeShine->setScale(background.circleScale);
            innerNode->addChild(badgeShine.get());
        }
    }
}

// Takes the size without the margin, as the catalogue gives it. lookRect is left alone, so a
// screen that resizes a button must adjust the touch rectangle itself.
void ButtonGraphics::updateWidth(float w, float h)
{
    const float W = w + kFrameMargin, H = h + kFrameMargin;
    if (colorBg)
        colorBg->updateDimensionsWithWidth(W, H);
    if (borderBg)
        borderBg->updateDimensionsWithWidth(W, H);
    // For a height of 80, H is 92 and 0.4 * 92 + 24 = 60.8 rounds up to 61; the next step makes it
    // 62, an even height whose half is a whole number.
    float S = std::ceil(0.4f * H + 24.0f);
    if (static_cast<int64_t>(S) % 2 != 0)
        S += 1.0f;
    if (shineBg) {
        shineBg->updateDimensionsWithWidth(W, S);
        // Half the difference between the two heights lifts the shine to the top edge. With H = 92
        // this is floor(31.2 / 2) = 15, and 15 plus half of 62 gives 46, which is half of H.
        shineBg->setPosition(0.0f, std::floor((0.6f * H - 24.0f) / 2.0f));
    }
}

void ButtonGraphics::update(float dt)
{
    engine::Node::update(dt);
    // Copies the scale on each update because the caption is not a child of innerNode; a scale set
    // directly on captionNode is therefore overwritten.
    if (captionNode && innerNode)
        captionNode->setScale(innerNode->getScaleX(), innerNode->getScaleY());
}

// Shows the string as given, with no key lookup, so callers pass text that is already localized.
void ButtonGraphics::updateText(const std::string& text)
{
    if (caption)
        caption->updateText(text);
    if (plainCaption)
        plainCaption->updateText(text);
}

// Expects a fraction from 0 to 1. The badge takes a byte, so 0.5 becomes 127.5 and is cut to 127;
// a value above 1 would not fit the byte.
void ButtonGraphics::updateBgOpacity(float opacity)
{
    if (colorBg)
        colorBg->updateOpacity(opacity);
    if (badgeBg)
        badgeBg->setOpacity(static_cast<uint8_t>(opacity * 255.0f));
}

void ButtonGraphics::updateBgColor(const engine::Color3B& color)
{
    if (colorBg)
        colorBg->tintToColor(color);
    if (badgeBg)
        badgeBg->setColor(color);
}

void ButtonGraphics::changeIconToSecondary()
{
    if (icon)
        icon->setVisible(false);
    if (secondaryIcon)
        secondaryIcon->setVisible(true);
}

void ButtonGraphics::changeIconToPrimary()
{
    if (icon)
        icon->setVisible(true);
    if (secondaryIcon)
        secondaryIcon->setVisible(false);
}

// Leaves the primary icon as it is, unlike changeIconToPrimary, which also shows it. With
// showSecondaryIcon this allows both icons to be visible at once.
void ButtonGraphics::hideSecondaryIcon()
{
    if (secondaryIcon)
        secondaryIcon->setVisible(false);
}

void ButtonGraphics::showSecondaryIcon()
{
    if (secondaryIcon)
        secondaryIcon->setVisible(true);
}

void ButtonGraphics::hideButtonGraphics() { setGraphicsShown(false); }

void ButtonGraphics::showButtonGraphics() { setGraphicsShown(true); }

// Switches the icon and caption containers, not the icons themselves, so the choice between
// primary and secondary icon survives a hide and show.
void ButtonGraphics::setGraphicsShown(bool shown)
{
    for (engine::Node* node : {static_cast<engine::Node*>(colorBg.get()), static_cast<engine::Node*>(borderBg.get()),
                               static_cast<engine::Node*>(shineBg.get()), captionNode.get(), iconNode.get()})
        if (node)
            node->setVisible(shown);
}

void ButtonGraphics::showDisabledState()
{
    changeIconToSecondary();
    updateBgColor(engine::Color3B(90, 90, 90));
    updateBgOpacity(0.5f);
    // Computed from the stored normal opacity, not the current one, so repeated calls do not keep
    // darkening the shine: 0.25 gives 0.125 each time.
    if (shineBg)
        shineBg->updateOpacity(shineOpacity * 0.5f);
    if (borderBg)
        borderBg->updateOpacity(0.5f);
    if (caption)
        caption->updateOpacity(0.5f);
    if (plainCaption && plainCaption->label())
        plainCaption->label()->setOpacity(127);
}

void ButtonGraphics::showEnabledState()
{
    changeIconToPrimary();
    // Restores bgColor, so a tint set through updateBgColor alone is lost here. To make a new
    // colour last, assign bgColor as well.
    updateBgColor(bgColor);
    updateBgOpacity(1.0f);
    if (borderBg)
        borderBg->updateOpacity(1.0f);
    if (shineBg)
        shineBg->updateOpacity(shineOpacity);
    if (caption)
        caption->updateOpacity(1.0f);
    if (plainCaption && plainCaption->label())
        plainCaption->label()->setOpacity(255);
}

// These sizes are written out here and not read from the catalogue, so a change to a look's size
// does not reach them. Each rectangle is centred on the origin: 172 by 86 runs from -86 to 86
// across and from -43 to 43 in height.
engine::Rect ButtonGraphics::KioskIconButtonSize() { return VorbelMathUtil::centeredRectFromWidth(100, 100); }
engine::Rect ButtonGraphics::smallButtonSize() { return VorbelMathUtil::centeredRectFromWidth(88, 88); }
engine::Rect ButtonGraphics::bigButtonSize() { return VorbelMathUtil::centeredRectFromWidth(148, 148); }
engine::Rect ButtonGraphics::orderButtonSize() { return VorbelMathUtil::centeredRectFromWidth(172, 86); }
engine::Rect ButtonGraphics::cashRegisterCollectButtonSize() { return VorbelMathUtil::centeredRectFromWidth(172, 116); }
engine::Rect ButtonGraphics::machineUpgradeButtonSize() { return VorbelMathUtil::centeredRectFromWidth(160, 80); }
engine::Rect ButtonGraphics::droidSelectButtonSize() { return VorbelMathUtil::centeredRectFromWidth(200, 120); }
engine::Rect ButtonGraphics::catchZombiesButtonSize() { return VorbelMathUtil::centeredRectFromWidth(160, 148); }
engine::Rect ButtonGraphics::gameplayButtonSize() { return VorbelMathUtil::centeredRectFromWidth(224, 152); }
