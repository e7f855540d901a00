#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    _target = target;
    _originalTarget = target;
}

void Action::stop()
{
    _target = nullptr;
}

} // namespace engine
