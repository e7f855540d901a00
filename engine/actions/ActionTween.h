#pragma once
// The tween of a named float property: each step hands the current value and its key to the target.

#include "engine/actions/ActionIntervalBase.h"

#include <string>

namespace engine {

/// Implemented by nodes that take tweened values by key.
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;

    /// Receives the current value of the tweened key; called at every step while a tween runs.
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

/// Tweens a float from one value to another and delivers it to the target, which must be an
/// ActionTweenDelegate; another target gets nothing (with a log line at the start). The last value
/// delivered is exactly `to`.
class ActionTween final : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);

    ActionTween* clone() const override;
    /// The tween from `to` back to `from`.
    ActionTween* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    const std::string& getKey() const { return _key; }

private:
    ActionTween() = default;

    std::string _key;
    float _from = 0.0f;
    float _to = 0.0f;
    ActionTweenDelegate* _delegate = nullptr;
};

} // namespace engine
