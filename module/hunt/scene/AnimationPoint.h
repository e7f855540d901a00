#pragma once
// An invisible node that moves along a path of waypoints as its phase runs from 0 to 1, looping or
// back and forth. Feet, arms and weapons follow such points.

#include "engine/actions/ActionTween.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>
#include <vector>

namespace engine {
class Action;
}

class AnimationPoint : public QVBase<engine::Sprite>, public engine::ActionTweenDelegate {
public:
    /// A point at the default position with the mode and phase; empty when a step fails.
    static std::shared_ptr<AnimationPoint> createWithDefaultPosition(const engine::Vec2& position, bool backAndForth,
                                                                     float phase);
    ~AnimationPoint() override;

    /// The same set-up on an existing object.
    bool initWithDefaultPosition(const engine::Vec2& position, bool backAndForth, float phase);
    bool init() override;
    /// "phase" sets the phase; other keys are ignored.
    void updateTweenAction(float value, const std::string& key) override;

    void updateWaypointsArray(const std::vector<engine::Vec2>& points) { waypoints = points; }
    void updateWaypointTimesArray(const std::vector<float>& times) { waypointTimes = times; }
    void updateBezierArray(const std::vector<bool>& flags) { bezierFlags = flags; }
    /// Advances the phase by the step and moves the node; the owner calls it once a frame.
    void updateAnimation(float step);
    /// Sets the phase; the node moves at the next updateAnimation.
    void updatePhaseTo(float value) { phase = value; }
    /// Tweens the phase to the target over the time, stopping the node's other actions.
    void tweenToPhase(float target, float seconds);
    void tweenToDefaultPhaseWithTime(float seconds);
    void killTweenToPhase() { stopAllActions(); }
    void killTweenToDefaultPhase() { stopAllActions(); }
    /// The path point of the current phase, before scaling and the default position.
    engine::Vec2 pathPoint() const;

    float phase = 0.0f;
    bool isReversing = false;
    bool isBackAndForth = false;
    engine::Vec2 defaultPosition;
    float defaultPhase = 0.0f;
    float waypointScale = 1.0f;
    std::vector<engine::Vec2> waypoints;
    std::vector<float> waypointTimes;
    std::vector<bool> bezierFlags;
    engine::Action* tweenToDefaultPhaseAction = nullptr;
    engine::Action* tweenToPhaseAction = nullptr;

protected:
    AnimationPoint() = default;

private:
    void advancePhase(float step);
    bool isControlPoint(std::size_t index) const { return index < bezierFlags.size() && bezierFlags[index]; }
};
