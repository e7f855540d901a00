#pragma once
// A named event with a user-data pointer, dispatched synchronously.

#include "engine/events/Event.h"

#include <string>

namespace engine {

/// A custom event: a name and an untyped pointer the sender chooses.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName) : Event(Type::CUSTOM), _eventName(std::move(eventName)) {}

    /// The pointer the sender passed; the event does not own it.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    const std::string& getEventName() const { return _eventName; }

private:
    std::string _eventName;
    void* _userData = nullptr;
};

} // namespace engine
