#pragma once
// The base of the actions that take time: elapsed time, progress and interpolation.

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

/// An action that runs for its duration. Each step adds the frame's dt to the elapsed time, so an action
/// of duration d is done after exactly d seconds of stepped time (within float tolerance) and its last
/// update is at progress exactly 1. A duration of zero is done at the first step.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

    bool isDone() const final { return _elapsed + timeTolerance(_duration) >= _duration; }
    void startWithTarget(Node* target) override;
    void step(float dt) final
    {
        _elapsed += dt;
        const bool ended = _elapsed + timeTolerance(_duration) >= _duration;
        update(ended ? 1.0f : std::max(0.0f, static_cast<float>(_elapsed / _duration)));
    }

    /// Seconds stepped since the start.
    float getElapsed() const { return static_cast<float>(_elapsed); }
    /// How many times the action was started; a composite compares it around a child's update to tell
    /// that the child stopped it and ran it anew.
    unsigned getStartCount() const { return _starts; }

protected:
    ActionInterval() = default;

    /// Sets the duration; a negative or NaN duration becomes 0 with a log line.
    bool initWithDuration(float duration);

    /// Slack in seconds under which two times of an action of this length count as equal.
    static float timeTolerance(float duration) { return 1e-5f * (duration > 1.0f ? duration : 1.0f); }
    /// The value at progress t; exactly `from` at 0 and exactly `to` at 1.
    static float interpolate(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }
    static Vec2 interpolate(const Vec2& from, const Vec2& to, float t)
    {
        return {interpolate(from.x, to.x, t), interpolate(from.y, to.y, t)};
    }

private:
    // Kept in double so that long actions stepped at small dt do not drift.
    double _elapsed = 0.0;
    unsigned _starts = 0;
};

} // namespace engine
