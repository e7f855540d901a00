/*
 * Keeps a column of dots running down from the node's origin and a handle that slides along it,
 * with y at 0 on the first dot and negative below. The layout sets the spacing and the entry
 * count, and their product, the travel, is what the drag and both ratio conversions work from. The
 * handle is not moved by a new layout, so an owner that changes the count has to place it again by
 * ratio.
 */
#include "module/ui/KioskScrollBar.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionEase.h"
#include "engine/render/Sprite.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Falls back to a plain sprite when the frame is missing, because the handle holder is later moved
// and read without a null check.
std::shared_ptr<engine::Sprite> emptyHolder(engine::Node* parent)
{
    auto sprite = QVUtils::createSprite("empty_general_hud.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    if (!sprite)
        sprite = QVUtils::createSprite();
    parent->addChild(sprite.get());
    return sprite;
}

// Stops the node's running actions first, so a quick press and release does not leave two fades
// pulling the opacity in opposite directions.
void fadeTo(engine::Node* node, uint8_t opacity)
{
    if (!node)
        return;
    node->stopAllActions();
    node->runAction(engine::EaseSineOut::create(engine::FadeTo::create(0.1f, opacity)));
}

} // namespace

std::shared_ptr<KioskScrollBar> KioskScrollBar::create()
{
    return qv_engine_allocator<KioskScrollBar>::allocWith([](KioskScrollBar& made) {
        if (!made.engine::Node::init())
            return false;
        made._init();
        return true;
    });
}

void KioskScrollBar::_init()
{
    // The casts drop the fraction: 0.3 of 255 is 76.5 and becomes 76.
    dotOpacity = static_cast<uint8_t>(0.3f * 255);
    dotDragOpacity = static_cast<uint8_t>(0.5f * 255);
    handleOpacity = static_cast<uint8_t>(0.7f * 255);
    handleDragOpacity = static_cast<uint8_t>(0.9f * 255);
    dots.clear();
    touchAnchor = emptyHolder(this);
    handleHolder = emptyHolder(this);
    handleGraphic = ButtonGraphics::create(106);
    if (handleGraphic) {
        QVUtils::setCascadeOpacityEnabledForAllChildren(handleGraphic, true);
        handleGraphic->setOpacity(handleOpacity);
        handleHolder->addChild(handleGraphic.get());
    }
}

std::shared_ptr<ButtonData> KioskScrollBar::buttonDataForHandleWithId(int buttonId)
{
    // The button hangs on the touch anchor, not on the moving handle, so its area stays over the
    // column during a drag. The rectangle given here is replaced by the next layout, which can
    // only do so if the button already exists.
    handleButton = ButtonData::create();
    if (handleButton)
        handleButton->updateButtonWithSize(engine::Rect(-30, -200, 100, 250), touchAnchor, nullptr, buttonId);
    return handleButton;
}

float KioskScrollBar::currentHeight() const
{
    return dotSpacing * static_cast<float>(std::max(0, entryCount - 1));
}

void KioskScrollBar::updateAppearanceWithTotalCount(int count, int, float height)
{
    dotSpacing = 40.0f;
    entryCount = std::max(0, count);
    float dotScale = 1.0f;
    // Squeezes the column when the normal spacing would overrun the height. For 11 entries in 300,
    // the normal 400 is too long: the spacing becomes round(27.27) = 27, the travel 270 and the
    // dot scale 27 / 40 x 0.5 + 0.5 = 0.8375.
    if (entryCount > 0 && static_cast<float>(entryCount - 1) * 40.0f > height) {
        dotSpacing = std::round(height / static_cast<float>(entryCount));
        dotScale = dotSpacing / 40.0f * 0.5f + 0.5f;
    }
    const float travel = currentHeight();
    // Reaches 50 beyond both end dots: a travel of 270 gives y from -320 to 50.
    if (handleButton)
        handleButton->touchRect = engine::Rect(-30, -50 - travel, 160, travel + 100);
    for (const auto& dot : dots)
        dot->removeFromParent();
    dots.clear();
    for (int i = 0; i < entryCount; ++i) {
        auto dot = QVUtils::createSprite("scroll_bar_dot.png");
        if (!dot)
            dot = QVUtils::createSprite();
        dot->setPosition(engine::Vec2(0, -static_cast<float>(i) * dotSpacing));
        dot->setOpacity(dotOpacity);
        dot->setScale(dotScale);
        addChild(dot.get());
        dots.push_back(dot);
    }
}

void KioskScrollBar::handlePressed()
{
    if (handleGraphic)
        handleGraphic->setScale(1.2f);
    isDragging = true;
    for (const auto& dot : dots)
        fadeTo(dot.get(), dotDragOpacity);
    fadeTo(handleGraphic.get(), handleDragOpacity);
}

void KioskScrollBar::handleReleased()
{
    if (handleGraphic)
        handleGraphic->setScale(1.0f);
    isDragging = false;
    for (const auto& dot : dots)
        fadeTo(dot.get(), dotOpacity);
    fadeTo(handleGraphic.get(), handleOpacity);
}

void KioskScrollBar::dragPositionUpdated(const engine::Vec2& worldPoint)
{
    const engine::Vec2 local = convertToNodeSpace(worldPoint);
    // A touch above the first dot gives 0 and one below the last gives minus the travel; x is
    // ignored.
    handleHolder->setPosition(engine::Vec2(0, std::clamp(local.y, -currentHeight(), 0.0f)));
}

float KioskScrollBar::ratioFromHandlePosition() const
{
    if (entryCount == 0 || dotSpacing == 0.0f)
        return 0.0f;
    const float travel = currentHeight();
    // One entry has no travel: the list is all shown.
    if (travel <= 0.0f)
        return 1.0f;
    // Down is negative, hence the sign change: a handle at -135 in a travel of 270 gives 0.5.
    const float r = -handleHolder->getPositionY() / travel;
    return r < 0.0f ? 0.0f : std::min(r, 1.0f);
}

void KioskScrollBar::updateHandlePositionWithRatio(float ratio)
{
    // Rounded to whole units, so the ratio read back can differ a little: 0.25 of 270 puts the
    // handle at -68, which reads as about 0.252.
    handleHolder->setPosition(engine::Vec2(0, std::round(-currentHeight() * ratio)));
}
