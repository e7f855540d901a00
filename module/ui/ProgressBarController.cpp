/*
 * Turns a fill ratio into scales and positions for three sprites and animates it through an engine
 * action. The action only feeds tweenValue; the per-frame update copies that into currentRatio and
 * redraws, and tweenEnded draws the exact target once the action is over. Ratio changes all end in
 * updateBarWidth, and currentRatio keeps the ratio drawn last, which is where the next tween
 * starts.
 */
#include "module/ui/ProgressBarController.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "module/ui/UiTags.h"
#include "module/util/QVAllocator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const char* const kTweenKey = "_currentTweenWidthRatio";

// NaN would pass through std::clamp unchanged, since its comparisons are false, so it is turned
// into an empty bar first.
float clampedRatio(float ratio) { return std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 1.0f); }

} // namespace

std::shared_ptr<ProgressBarController>
ProgressBarController::createWithProgressBarInfo(const std::shared_ptr<ProgressBarInfo>& info)
{
    return qv_engine_allocator<ProgressBarController>::allocWith([&info](ProgressBarController& bar) {
        if (!bar.init())
            return false;
        if (info) {
            bar.capWidth = info->capWidth;
            bar.pieceWidth = info->pieceWidth;
            bar.maxWidth = info->maxWidth;
            bar.middleSprite = info->middleSprite;
            bar.leftCapSprite = info->leftCapSprite;
            bar.rightCapSprite = info->rightCapSprite;
        }
        bar.scheduleUpdate();
        bar.setVisible(false);
        return true;
    });
}

void ProgressBarController::updateBarWidthWithRatio(float ratio)
{
    currentRatio = clampedRatio(ratio);
    updateBarWidth(currentRatio * maxWidth);
}

void ProgressBarController::updateBarWidthInstantlyWithRatio(float ratio)
{
    finishOnGoingTween();
    updateBarWidthWithRatio(ratio);
}

void ProgressBarController::tweenBarToWidthWithRatio(float ratio, float duration, float delay)
{
    tweening = true;
    tweenDuration = duration;
    tweenApplies = true;
    // currentRatio is what stands on screen, even halfway through a tween being replaced, so the
    // fill does not jump. tweenValue starts there too, which holds the fill still during the
    // delay.
    tweenFrom = currentRatio;
    tweenValue = currentRatio;
    tweenTo = ratio;
    stopActionByTag(uitags::kProgressBarTween);
    engine::Action* tween = engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseSineInOut::create(engine::ActionTween::create(duration, kTweenKey, tweenFrom, ratio)),
        engine::CallFunc::create([this] { tweenEnded(); }));
    tween->setTag(uitags::kProgressBarTween);
    runAction(tween);
}

// An action stopped early never reaches tweenEnded, so the target is drawn here instead.
void ProgressBarController::finishOnGoingTween()
{
    if (tweening) {
        tweening = false;
        if (tweenApplies)
            updateBarWidthWithRatio(tweenTo);
    }
    stopActionByTag(uitags::kProgressBarTween);
}

void ProgressBarController::tweenEnded()
{
    tweening = false;
    if (tweenApplies)
        updateBarWidthWithRatio(tweenTo);
}

void ProgressBarController::updateBarMaxWidth(float width)
{
    // finishOnGoingTween moves currentRatio to the tween's target, so the ratio on screen is kept
    // beforehand. An odd length such as 281 becomes 282.
    const float before = currentRatio;
    maxWidth = width;
    if (static_cast<int64_t>(width) % 2 != 0)
        maxWidth += 1.0f;
    finishOnGoingTween();
    updateBarWidthWithRatio(before);
}

void ProgressBarController::updateBarWidth(float width)
{
    const float c = capWidth, L = maxWidth;
    // Zero-sized caps or pieces would divide by zero: such a bar shows its left cap only.
    const float p = pieceWidth > 0.0f ? pieceWidth : 1.0f;
    // The inner max keeps the clamp's bounds in order when the length is negative.
    const float v = std::clamp(std::round(std::isnan(width) ? 0.0f : width), 0.0f, std::max(L, 0.0f));
    float middle = 0.0f, right = 0.0f, leftX = 1.0f, leftY = 1.0f;
    if (c > 0.0f) {
        // With c 12.5, p 10 and L 280, a width of 140 gives a middle scale of 12.75 and no right
        // cap; 270 gives the full middle of 25.5 and a right cap of -0.2, the minus sign mirroring
        // it.
        middle = v < c ? 0.0f : (v >= L - c ? (L - 2.0f * c) / p : (v - c) / p);
        right = v < L - c ? 0.0f : -(1.0f - (L - v) / c);
        if (v == 0.0f) {
            leftX = 0.0f;
            leftY = 0.8f;
        } else if (v <= c) {
            leftX = v / c;
            leftY = 0.8f + 0.2f * leftX;
        }
    } else {
        middle = v / p;
    }
    if (middleSprite) {
        middleSprite->setScaleX(middle);
        middleSprite->setPositionX(-L / 2.0f + c);
    }
    if (rightCapSprite) {
        rightCapSprite->setScaleX(right);
        rightCapSprite->setPositionX(v - L / 2.0f);
    }
    if (leftCapSprite) {
        leftCapSprite->setScale(leftX, leftY);
        leftCapSprite->setPositionX(-L / 2.0f);
    }
}

void ProgressBarController::update(float dt)
{
    engine::Node::update(dt);
    if (tweening && tweenApplies) {
        currentRatio = clampedRatio(tweenValue);
        updateBarWidth(currentRatio * maxWidth);
    }
}

void ProgressBarController::updateTweenAction(float value, const std::string& key)
{
    if (key == kTweenKey)
        tweenValue = value;
}
