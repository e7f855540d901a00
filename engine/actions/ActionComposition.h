#pragma once
// Actions that compose others or only take time: sequence, spawn, repeat, repeat forever, delay.

#include "engine/actions/ActionIntervalBase.h"

#include <concepts>
#include <vector>

namespace engine {

/// Runs its actions one after the other. Instant and zero-length actions run when the sequence reaches
/// them, once each and in order; a sequence of zero length runs them all in its first step. Stopping the
/// sequence (or its target) stops the running action, and the actions after it never run.
class Sequence final : public ActionInterval {
public:
    /// A sequence of the actions in order; a trailing nullptr is allowed. nullptr (with a log line) when
    /// a null action comes before another one.
    template <typename... Actions>
        requires(std::convertible_to<Actions, FiniteTimeAction*> && ...)
    static Sequence* create(Actions... actions)
    {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    /// A sequence of the actions in the vector, same rules.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    ~Sequence() override;

    Sequence* clone() const override;
    /// The reversed actions in reverse order, or nullptr when one of them has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    /// Makes the action at _finished the current one.
    void selectCurrent();
    /// The update of a step that ends or starts actions: the rest of update, kept apart so that a step
    /// inside the running action stays short.
    void advance(float t, float time, float reached);

    // What a step inside the running action reads comes first, next to the base's fields.
    /// The action at _finished (nullptr past the last) with its begin and end time, kept here so that a
    /// step in the middle of an action reads neither list.
    FiniteTimeAction* _current = nullptr;
    float _currentBegin = 0.0f;
    float _currentEnd = 0.0f;
    float _currentDuration = 0.0f;
    bool _currentIsLast = false;
    /// True when the action at _finished has been started.
    bool _currentStarted = false;
    /// Actions before this index have finished in the current run.
    std::size_t _finished = 0;
    std::vector<FiniteTimeAction*> _actions;
    /// End time of each action from the start of the sequence.
    std::vector<float> _ends;
};

/// Runs its actions at the same time; it lasts as long as the longest. Shorter actions finish at their
/// own end; instant ones run at the first step.
class Spawn final : public ActionInterval {
public:
    /// A spawn of the actions; same rules as Sequence::create.
    template <typename... Actions>
        requires(std::convertible_to<Actions, FiniteTimeAction*> && ...)
    static Spawn* create(Actions... actions)
    {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    /// A spawn of the actions in the vector.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    ~Spawn() override;

    Spawn* clone() const override;
    /// The reversed actions together, or nullptr when one of them has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> _actions;
    /// Per action, whether it has finished in the current run.
    std::vector<bool> _finished;
};

/// Runs its action a number of times, restarting it each time; zero times does nothing.
class Repeat final : public ActionInterval {
public:
    /// Repeats the action; nullptr (with a log line) when the action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned getTimes() const { return _times; }

private:
    Repeat() = default;
    bool initWithAction(FiniteTimeAction* action, unsigned times);
    /// Finishes the running pass; false when that stopped this action, or stopped and ran it anew.
    bool finishPass();

    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 0;
    unsigned _completed = 0;
    bool _innerRunning = false;
};

/// Runs its action again and again until stopped; never done. Time left over when a pass ends carries
/// into the next one, so the passes keep their rhythm.
class RepeatForever final : public Action {
public:
    /// Repeats the action for ever; nullptr (with a log line) when the action is null.
    static RepeatForever* create(ActionInterval* action);

    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const final { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return _inner; }

private:
    RepeatForever() : Action(true) {}
    /// Starts the next passes once one ended, carrying the time left over into them.
    void startNextPasses();

    ActionInterval* _inner = nullptr;
};

/// Waits for its duration; useful in sequences.
class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;

private:
    DelayTime() = default;
};

} // namespace engine
