// Elapsed time and progress of the actions that take time.

#include "engine/actions/ActionIntervalBase.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ActionInterval::initWithDuration(float duration)
{
    if (std::isnan(duration) || duration < 0.0f) {
        logMessage("engine", "action duration %f taken as 0", static_cast<double>(duration));
        duration = 0.0f;
    }
    _duration = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    ++_starts;
}

} // namespace engine
