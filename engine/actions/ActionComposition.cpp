// The actions that compose others: sequence, spawn, repeat, repeat forever; and the delay.

#include "engine/actions/ActionComposition.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

namespace {

// A pass of a repeat-forever shorter than a frame may end several times in one step; past this many
// the rest of the step is dropped rather than looping without bound.
constexpr int kMaxPassesPerStep = 1000;

/// The actions up to the last non-null one; false when a null comes before a non-null one.
bool collectActions(const std::vector<FiniteTimeAction*>& actions, std::vector<FiniteTimeAction*>& out,
                    const char* what)
{
    std::size_t count = actions.size();
    while (count > 0 && !actions[count - 1])
        --count;
    for (std::size_t i = 0; i < count; ++i) {
        if (!actions[i]) {
            logMessage("engine", "%s refused: action %zu of %zu is null", what, i, count);
            return false;
        }
    }
    out.assign(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(count));
    for (FiniteTimeAction* action : out)
        action->retain();
    return true;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions)
{
    for (FiniteTimeAction* action : actions)
        action->release();
    actions.clear();
}

/// Fresh copies of the actions, in order.
std::vector<FiniteTimeAction*> clonesOf(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> clones;
    for (const FiniteTimeAction* action : actions)
        clones.push_back(action->clone());
    return clones;
}

} // namespace

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* sequence = new Sequence();
    return autoreleaseIfInitialized(sequence, sequence->initWithActions(actions));
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    if (!collectActions(actions, _actions, "sequence"))
        return false;
    float end = 0.0f;
    for (const FiniteTimeAction* action : _actions) {
        end += action->getDuration();
        _ends.push_back(end);
    }
    return initWithDuration(end);
}

Sequence::~Sequence()
{
    releaseAll(_actions);
}

Sequence* Sequence::clone() const
{
    return create(clonesOf(_actions));
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* action = (*it)->reverse();
        if (!action)
            return nullptr;
        reversed.push_back(action);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _finished = 0;
    _currentStarted = false;
    selectCurrent();
}

void Sequence::selectCurrent()
{
    const bool inRange = _finished < _actions.size();
    _current = inRange ? _actions[_finished] : nullptr;
    _currentBegin = _finished == 0 ? 0.0f : _ends[_finished - 1];
    _currentEnd = inRange ? _ends[_finished] : 0.0f;
    _currentDuration = inRange ? _current->getDuration() : 0.0f;
    _currentIsLast = _finished + 1 == _actions.size();
}

void Sequence::stop()
{
    if (_currentStarted && _current)
        _current->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    const float time = t * _duration;
    // An easing that starts below 0 still reaches the instant actions at the start.
    const float reached = std::max(time, 0.0f) + timeTolerance(_duration);
    // Most steps fall inside the running action, which has a length as it was started.
    if (_currentStarted && reached < _currentEnd) [[likely]] {
        _current->update(_currentIsLast && t == 1.0f ? 1.0f : (time - _currentBegin) / _currentDuration);
        return;
    }
    advance(t, time, reached);
}

void Sequence::advance(float t, float time, float reached)
{
    // Finish every action whose end the sequence has reached. The last one, unless it has no length,
    // stays running until the sequence stops, so that an easing may overshoot its end.
    while (_current) {
        FiniteTimeAction* action = _current;
        if (reached < _currentEnd || (_currentIsLast && _currentDuration > 0.0f))
            break;
        if (!_currentStarted)
            action->startWithTarget(_target);
        _currentStarted = true;
        action->update(1.0f);
        // Stopped by the action itself, or stopped and run anew: nothing after it runs in this step.
        if (!_currentStarted)
            return;
        action->stop();
        _currentStarted = false;
        ++_finished;
        selectCurrent();
    }
    if (!_current)
        return;

    if (!(_currentDuration > 0.0f))
        return; // an instant action not reached: only with a progress that is not a number
    if (!_currentStarted) {
        _current->startWithTarget(_target);
        _currentStarted = true;
    }
    _current->update(_currentIsLast && t == 1.0f ? 1.0f : (time - _currentBegin) / _currentDuration);
}

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* spawn = new Spawn();
    return autoreleaseIfInitialized(spawn, spawn->initWithActions(actions));
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    if (!collectActions(actions, _actions, "spawn"))
        return false;
    float longest = 0.0f;
    for (const FiniteTimeAction* action : _actions)
        longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

Spawn::~Spawn()
{
    releaseAll(_actions);
}

Spawn* Spawn::clone() const
{
    return create(clonesOf(_actions));
}

Spawn* Spawn::reverse() const
{
    // A shorter action ran at the start, so reversed it runs at the end.
    std::vector<FiniteTimeAction*> reversed;
    for (const FiniteTimeAction* action : _actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back)
            return nullptr;
        const float wait = _duration - action->getDuration();
        reversed.push_back(wait > 0.0f ? Sequence::create(DelayTime::create(wait), back) : back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* action : _actions)
        action->startWithTarget(target);
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (i < _finished.size() && !_finished[i])
            _actions[i]->stop();
    }
    _finished.clear();
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    const float time = t * _duration;
    const float tolerance = timeTolerance(_duration);
    const unsigned run = getStartCount();
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i])
            continue;
        FiniteTimeAction* action = _actions[i];
        const float duration = action->getDuration();
        // Instant actions and those shorter than the spawn finish at their own end; the longest ones
        // follow the spawn's progress and stop with it.
        const bool ends = duration <= 0.0f || (duration < _duration && time + tolerance >= duration);
        action->update(ends ? 1.0f : duration == _duration ? t : time / duration);
        if (!_target || getStartCount() != run)
            return; // stopped, or stopped and run anew, by the action
        if (ends) {
            action->stop();
            _finished[i] = true;
        }
    }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    auto* repeat = new Repeat();
    return autoreleaseIfInitialized(repeat, repeat->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        logMessage("engine", "repeat refused: null action");
        return false;
    }
    _inner = action;
    _inner->retain();
    _times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat()
{
    safeRelease(_inner);
}

Repeat* Repeat::clone() const
{
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = _inner->reverse();
    return back ? create(back, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = _times > 0;
    if (_innerRunning)
        _inner->startWithTarget(target);
}

void Repeat::stop()
{
    if (_innerRunning)
        _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

bool Repeat::finishPass()
{
    const unsigned run = getStartCount();
    _inner->update(1.0f);
    if (!_target || getStartCount() != run)
        return false;
    _inner->stop();
    _innerRunning = false;
    ++_completed;
    return true;
}

void Repeat::update(float t)
{
    if (_completed >= _times)
        return;
    const float pass = _inner->getDuration();
    if (pass <= 0.0f) {
        // Passes without length all run at once.
        while (_completed < _times) {
            if (!_innerRunning) {
                _inner->startWithTarget(_target);
                _innerRunning = true;
            }
            if (!finishPass())
                return;
        }
        return;
    }

    // As in a sequence, the last pass stays running until the repeat stops, so easing may overshoot it.
    const float time = t * _duration;
    const float tolerance = timeTolerance(_duration);
    while (_completed + 1 < _times && time + tolerance >= static_cast<float>(_completed + 1) * pass) {
        if (!finishPass())
            return;
        _inner->startWithTarget(_target);
        _innerRunning = true;
    }
    const bool lastPass = _completed + 1 == _times;
    _inner->update(lastPass && t == 1.0f ? 1.0f : (time - static_cast<float>(_completed) * pass) / pass);
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action) {
        logMessage("engine", "repeat forever refused: null action");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->_inner = action;
    action->retain();
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever()
{
    safeRelease(_inner);
}

RepeatForever* RepeatForever::clone() const
{
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    _inner->step(dt);
    if (_target && _inner->isDone()) [[unlikely]]
        startNextPasses();
}

void RepeatForever::startNextPasses()
{
    for (int pass = 0; pass < kMaxPassesPerStep && _target && _inner->isDone(); ++pass) {
        const float duration = _inner->getDuration();
        const float rest = _inner->getElapsed() - duration;
        _inner->stop();
        _inner->startWithTarget(_target);
        if (duration <= 0.0f)
            break; // a pass without length runs once a step
        // The next pass starts in this frame, as in a Repeat, even when no time is left over.
        _inner->step(std::max(rest, 0.0f));
    }
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration)
{
    auto* delay = new DelayTime();
    return autoreleaseIfInitialized(delay, delay->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const
{
    return create(_duration);
}

DelayTime* DelayTime::reverse() const
{
    return create(_duration);
}

} // namespace engine
