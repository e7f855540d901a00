/*
 * Drives the scale animations of a button's node and the flags that decide which may run.
 * Registration comes first, since it supplies the node and the normal scale that the targets are
 * computed from. The pulse and the press compete for that one scale, so running actions are
 * stopped by tag before a new one starts. The highlighted flag outlives a press, which lets the
 * release resume the pulse.
 */
#include "module/ui/ButtonData.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "module/ui/UiTags.h"
#include "module/util/QVAllocator.h"

namespace {

constexpr float kPressScale = 0.9f;
constexpr float kPressDuration = 0.05f;
constexpr float kPulseHigh = 1.05f;
constexpr float kPulseLow = 0.95f;
constexpr float kPulseHalf = 0.3f;

engine::Action* scaleBack(float scale, int tag)
{
    engine::Action* action = engine::EaseSineOut::create(engine::ScaleTo::create(kPressDuration, scale));
    action->setTag(tag);
    return action;
}

} // namespace

std::shared_ptr<ButtonData> ButtonData::create()
{
    return qv_engine_allocator<ButtonData>::allocWith([](ButtonData& data) { return data.init() && data._init(); });
}

bool ButtonData::_init()
{
    setVisible(false);
    disabled = false;
    highlighted = false;
    touchRect = engine::Rect(-50.0f, -50.0f, 100.0f, 100.0f);
    return true;
}

void ButtonData::updateButtonWithSize(const engine::Rect& rect, const std::shared_ptr<engine::Node>& container,
                                      const std::shared_ptr<engine::Node>& button, int32_t id, int32_t kind)
{
    touchRect = rect;
    containerNode = container;
    buttonNode = button;
    buttonId = id;
    buttonKind = kind;
    // Read once here, so register the node at its resting scale: one caught in mid-pulse would
    // make later animations settle at the wrong size.
    normalScale = button ? button->getScale() : 1.0f;
}

void ButtonData::updateButtonWithSize(const engine::Rect& rect, const std::shared_ptr<engine::Node>& container,
                                      const std::shared_ptr<engine::Node>& button, int32_t id)
{
    updateButtonWithSize(rect, container, button, id, 0);
}

void ButtonData::highlightButton()
{
    if (disabled)
        return;
    highlighted = true;
    startHighlightAnimation();
}

void ButtonData::startHighlightAnimation()
{
    if (disabled || !buttonNode)
        return;
    // A second pulse on top of a running one would fight it for the scale.
    buttonNode->stopActionByTag(uitags::kButtonHighlight);
    // Each leg takes 0.3 s, so a cycle lasts 0.6 s; with a normalScale of 0.8 the node swings
    // between 0.84 and 0.76.
    auto* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(kPulseHalf, kPulseHigh * normalScale)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(kPulseHalf, kPulseLow * normalScale))));
    pulse->setTag(uitags::kButtonHighlight);
    buttonNode->runAction(pulse);
}

void ButtonData::stopHighlightingButton()
{
    highlighted = false;
    stopHightlightAnimation();
}

// Works on a disabled button too, so it can end a pulse that disableButton left running. The scale
// back carries the highlight tag, so a new pulse or a press cancels it.
void ButtonData::stopHightlightAnimation()
{
    if (!buttonNode)
        return;
    buttonNode->stopActionByTag(uitags::kButtonHighlight);
    buttonNode->runAction(scaleBack(normalScale, uitags::kButtonHighlight));
}

void ButtonData::showPressAnimation()
{
    if (disabled || pressed)
        return;
    pressed = true;
    if (!buttonNode)
        return;
    buttonNode->stopActionByTag(uitags::kButtonHighlight);
    buttonNode->stopActionByTag(uitags::kButtonPress);
    buttonNode->runAction(scaleBack(kPressScale * normalScale, uitags::kButtonPress));
}

void ButtonData::showReleaseAnimation()
{
    // Tests pressed before disabled, so a button disabled while held still returns to its normal
    // scale.
    if (!pressed)
        return;
    pressed = false;
    if (highlighted && !disabled) {
        startHighlightAnimation();
        return;
    }
    if (!buttonNode)
        return;
    buttonNode->stopActionByTag(uitags::kButtonPress);
    buttonNode->runAction(scaleBack(normalScale, uitags::kButtonPress));
}
