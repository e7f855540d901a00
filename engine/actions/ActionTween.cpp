#include "engine/actions/ActionTween.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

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
    _delegate = dynamic_cast<ActionTweenDelegate*>(target);
    if (!_delegate)
        logMessage("engine", "tween of \"%s\" ignored: the target takes no tweened values", _key.c_str());
}

void ActionTween::update(float t)
{
    if (_delegate)
        _delegate->updateTweenAction(interpolate(_from, _to, t), _key);
}

} // namespace engine
