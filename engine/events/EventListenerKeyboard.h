#pragma once
// A listener for key presses and releases.

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

/// Calls onKeyPressed and onKeyReleased with the key code.
class EventListenerKeyboard : public EventListener {
public:
    /// Listener id of keyboard listeners.
    static constexpr const char* kListenerID = "__keyboard";

    /// A listener in the release pool; set at least one callback before registering.
    static EventListenerKeyboard* create();
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD, kListenerID) {}
};

} // namespace engine
