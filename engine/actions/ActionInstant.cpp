/*
 * Applies effects that take no time. The step ignores dt, runs update once at progress 1 and then
 * reports done, while a new start clears that state so the same action can run again. The
 * factories fill a fresh object and hand it back autoreleased, so a caller that keeps one without
 * running it must retain it. Copies and reversals go through the same factories and carry the
 * settings but none of the running state.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/actions/Flippable.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

/// Creates an instant action that needs no set-up beyond the constructor's.
template <typename T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}

// Casts across from Node to the separate Flippable interface. The result is null, with a log line,
// when the target does not implement it, and the flips then do nothing but still count as done.
Flippable* flippableTarget(Node* target)
{
    auto* flippable = dynamic_cast<Flippable*>(target);
    if (!flippable)
        logMessage("engine", "flip ignored: the target cannot be flipped");
    return flippable;
}

} // namespace

// --- ActionInstant ---

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt)
{
    // The done flag is set after the effect, so isDone() is still false while a callback runs. A
    // second step would apply the effect again, and a toggle would then undo itself.
    update(1.0f);
    _done = true;
}

// --- CallFunc, CallFuncN ---

CallFunc* CallFunc::create(std::function<void()> function)
{
    auto* call = new CallFunc();
    call->_function = std::move(function);
    return autoreleased(call);
}

CallFunc* CallFunc::clone() const
{
    return create(_function);
}

CallFunc* CallFunc::reverse() const
{
    return clone();
}

void CallFunc::update(float t)
{
    // Calling an empty std::function throws, hence the test.
    if (_function)
        _function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    auto* call = new CallFuncN();
    call->_function = std::move(function);
    return autoreleased(call);
}

CallFuncN* CallFuncN::clone() const
{
    return create(_function);
}

CallFuncN* CallFuncN::reverse() const
{
    return clone();
}

void CallFuncN::update(float t)
{
    if (_function)
        _function(_target);
}

// --- Show, Hide, ToggleVisibility ---

Show* Show::create()
{
    return autoreleased(new Show());
}

Show* Show::clone() const
{
    return create();
}

// The inverse is the opposite effect, not the earlier state: Show on a node that was already
// visible, followed by its reverse, leaves it hidden.
ActionInstant* Show::reverse() const
{
    return Hide::create();
}

void Show::update(float t)
{
    _target->setVisible(true);
}

Hide* Hide::create()
{
    return autoreleased(new Hide());
}

Hide* Hide::clone() const
{
    return create();
}

ActionInstant* Hide::reverse() const
{
    return Show::create();
}

void Hide::update(float t)
{
    _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create()
{
    return autoreleased(new ToggleVisibility());
}

ToggleVisibility* ToggleVisibility::clone() const
{
    return create();
}

ToggleVisibility* ToggleVisibility::reverse() const
{
    return create();
}

void ToggleVisibility::update(float t)
{
    // Visibility is read when the action runs, not when it starts.
    _target->setVisible(!_target->isVisible());
}

// --- Place, RemoveSelf ---

Place* Place::create(const Vec2& position)
{
    auto* place = new Place();
    place->_position = position;
    return autoreleased(place);
}

Place* Place::clone() const
{
    return create(_position);
}

void Place::update(float t)
{
    _target->setPosition(_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* remove = new RemoveSelf();
    remove->_cleanup = cleanup;
    return autoreleased(remove);
}

RemoveSelf* RemoveSelf::clone() const
{
    return create(_cleanup);
}

RemoveSelf* RemoveSelf::reverse() const
{
    return clone();
}

void RemoveSelf::update(float t)
{
    // Clean-up can stop this very action inside the call. The base step still writes its done flag
    // afterwards, which works because the manager holds back the release of an action removed
    // during its own step.
    _target->removeFromParentAndCleanup(_cleanup);
}

// --- FlipX, FlipY ---

FlipX* FlipX::create(bool flipped)
{
    auto* flip = new FlipX();
    flip->_flipped = flipped;
    return autoreleased(flip);
}

FlipX* FlipX::clone() const
{
    return create(_flipped);
}

FlipX* FlipX::reverse() const
{
    return create(!_flipped);
}

void FlipX::update(float t)
{
    if (Flippable* flippable = flippableTarget(_target))
        flippable->setFlippedX(_flipped);
}

FlipY* FlipY::create(bool flipped)
{
    auto* flip = new FlipY();
    flip->_flipped = flipped;
    return autoreleased(flip);
}

FlipY* FlipY::clone() const
{
    return create(_flipped);
}

FlipY* FlipY::reverse() const
{
    return create(!_flipped);
}

void FlipY::update(float t)
{
    if (Flippable* flippable = flippableTarget(_target))
        flippable->setFlippedY(_flipped);
}

} // namespace engine
