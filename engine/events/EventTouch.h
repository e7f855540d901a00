#pragma once
// A touch event: one phase for one or more touches.

#include "engine/events/Event.h"
#include "engine/events/Touch.h"

#include <vector>

namespace engine {

/// The touches that changed in one phase.
class EventTouch : public Event {
public:
    /// The phase of the touches.
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), _code(code), _touches(std::move(touches))
    {
    }

    EventCode getEventCode() const { return _code; }
    /// The touches of this phase; the event does not own them.
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

} // namespace engine
