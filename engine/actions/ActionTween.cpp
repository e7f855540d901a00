#include "engine/actions/ActionTween.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cstddef>
#include <typeinfo>

namespace engine {

namespace {

/// The target's delegate. A dynamic type places its delegate base at one offset from its node base, or has
/// none: the cross-cast walks the class tree, and the hunt's repeating tweens restart on the same few
/// types many times a second, so each type's answer is kept (per thread, in a small table; a type past
/// its capacity is cast each time).
ActionTweenDelegate* delegateOf(Node* target)
{
    if (!target)
        return nullptr;
    struct Answer {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool isDelegate;
    };
    constexpr std::size_t kAnswers = 32;
    static thread_local Answer answers[kAnswers];
    static thread_local std::size_t count;
    const std::type_info* type = &typeid(*target);
    char* const base = reinterpret_cast<char*>(target);
    for (std::size_t i = 0; i < count; ++i)
        if (answers[i].type == type)
            return answers[i].isDelegate ? reinterpret_cast<ActionTweenDelegate*>(base + answers[i].offset) : nullptr;
    auto* delegate = dynamic_cast<ActionTweenDelegate*>(target);
    if (count < kAnswers)
        answers[count++] = Answer{type, delegate ? reinterpret_cast<char*>(delegate) - base : 0, delegate != nullptr};
    return delegate;
}

} // namespace

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to)
{
    auto* tween = new ActionTween();
    tween->_key = key;
    tween->_from = from;
    tween->_to = to;
    return autoreleaseIfInitialized(tween, tween->initWithDuration(duration));
}

ActionTween* ActionTween::clone() const
{
    return create(_duration, _key, _from, _to);
}

ActionTween* ActionTween::reverse() const
{
    return create(_duration, _key, _to, _from);
}

void ActionTween::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _delegate = delegateOf(target);
    if (!_delegate)
        logMessage("engine", "tween of \"%s\" ignored: the target takes no tweened values", _key.c_str());
}

void ActionTween::update(float t)
{
    if (_delegate)
        _delegate->updateTweenAction(interpolate(_from, _to, t), _key);
}

} // namespace engine
