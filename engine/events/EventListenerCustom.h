#pragma once
// A listener for custom events of one name.

#include "engine/events/EventCustom.h"
#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

/// Calls its callback for every dispatch of its event name.
class EventListenerCustom : public EventListener {
public:
    /// A listener in the release pool for the event name.
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    bool checkAvailable() const override { return static_cast<bool>(_callback); }
    /// Runs the callback.
    void onEvent(EventCustom* event) const { _callback(event); }

protected:
    EventListenerCustom(const std::string& eventName, std::function<void(EventCustom*)> callback)
        : EventListener(Type::CUSTOM, eventName), _callback(std::move(callback))
    {
    }

private:
    std::function<void(EventCustom*)> _callback;
};

} // namespace engine
