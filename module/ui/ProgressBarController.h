#pragma once
// Drives a horizontal fill of three sprites a screen has placed (left cap, stretchable middle, mirrored right
// cap) for any fill width, and tweens it from its current ratio to a new one. Invisible; it must be in the
// scene for its per-frame update to run.

#include "engine/actions/ActionTween.h"
#include "module/util/QVBase.h"

#include <memory>

struct ProgressBarInfo {
    static std::shared_ptr<ProgressBarInfo> create() { return std::make_shared<ProgressBarInfo>(); }

    /// Width of an end cap at scale 1.
    float capWidth = 0.0f;
    /// Width of the middle piece at scale 1.
    float pieceWidth = 0.0f;
    /// The full bar length.
    float maxWidth = 0.0f;
    /// Its anchor should be at its left edge.
    std::shared_ptr<engine::Node> middleSprite;
    std::shared_ptr<engine::Node> leftCapSprite;
    /// Shown mirrored by a negative x scale.
    std::shared_ptr<engine::Node> rightCapSprite;
};

class ProgressBarController : public QVBase<engine::Node>, public engine::ActionTweenDelegate {
public:
    static std::shared_ptr<ProgressBarController>
    createWithProgressBarInfo(const std::shared_ptr<ProgressBarInfo>& info);

    /// Draws the clamped ratio; a running tween overwrites it at the next frame.
    void updateBarWidthWithRatio(float ratio);
    /// Ends a running tween, then draws the ratio.
    void updateBarWidthInstantlyWithRatio(float ratio);
    /// Tweens from the ratio drawn last (tag 111, sine in-out); a new tween replaces a running one.
    void tweenBarToWidthWithRatio(float ratio, float duration, float delay = 0.0f);
    void finishOnGoingTween();
    void tweenEnded();
    /// The new length, made even; a running tween ends and the bar redraws at its ratio.
    void updateBarMaxWidth(float width);
    /// Lays the pieces out for a fill of the width in points.
    void updateBarWidth(float width);
    void update(float dt) override;
    void updateTweenAction(float value, const std::string& key) override;

    float capWidth = 0.0f;
    float pieceWidth = 0.0f;
    float maxWidth = 0.0f;
    std::shared_ptr<engine::Node> middleSprite;
    std::shared_ptr<engine::Node> leftCapSprite;
    std::shared_ptr<engine::Node> rightCapSprite;
    bool tweening = false;
    float tweenDuration = 0.0f;
    bool tweenApplies = false;
    float tweenValue = 0.0f;
    float tweenFrom = 0.0f;
    float tweenTo = 0.0f;
    float currentRatio = 0.0f;

protected:
    ProgressBarController() = default;
};
