#pragma once
// The base of every action: something a node runs over time through the action manager.

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// An action changes its target over time. The action manager starts it with startWithTarget, steps it
/// once a frame and, when isDone, stops and releases it. An action runs on one target at a time; clone
/// gives a fresh copy (without the tag) that can run elsewhere.
class Action : public Ref {
public:
    /// Tag of an action that has none.
    static constexpr int kInvalidTag = -1;

    /// A fresh copy with the same parameters, in the release pool.
    virtual Action* clone() const = 0;
    /// The action that undoes this one, in the release pool, or nullptr when it has none.
    virtual Action* reverse() const { return nullptr; }

    /// True once the action has nothing left to do.
    virtual bool isDone() const { return true; }
    /// Binds the action to the target and resets its progress; called before the first step.
    virtual void startWithTarget(Node* target);
    /// Unbinds the action from its target. It never finishes the action: pending effects and callbacks
    /// do not run. Safe to call more than once, and from inside the action's own update.
    virtual void stop();
    /// Advances the action by dt seconds of frame time.
    virtual void step(float dt) {}
    /// Applies the action at progress t (0 at the start, 1 at the end; easing may go beyond both).
    virtual void update(float t) {}

    /// The node the action runs on, or nullptr when it is not running.
    Node* getTarget() const { return _target; }
    /// The node the action was last started on; kept after stop so the manager can find it.
    Node* getOriginalTarget() const { return _originalTarget; }
    /// True between startWithTarget and stop.
    bool isRunning() const { return _target != nullptr; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    /// For actions that are never done (isDone is always false): the manager then does not ask each frame.
    explicit Action(bool endless) : _endless(endless) {}

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;

private:
    friend class ActionManager;

    int _tag = kInvalidTag;
    /// Set while the action manager holds the action, so it is never added twice.
    bool _managed = false;
    bool _endless = false;
};

/// An action with a known duration in seconds: the interval actions (duration >= 0) and the instant
/// ones (duration 0). Only finite actions go into sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

protected:
    FiniteTimeAction() = default;

    float _duration = 0.0f;
};

} // namespace engine
