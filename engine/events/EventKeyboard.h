#pragma once
// A key press or release.

#include "engine/events/Event.h"

namespace engine {

/// A key went down or up.
class EventKeyboard : public Event {
public:
    /// Key codes as the window reports them; the back key (escape on a desktop) is 6.
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_PAUSE = 1,
        KEY_ESCAPE = 6,
        KEY_BACK = 6,
        KEY_BACKSPACE = 7,
        KEY_TAB = 8,
        KEY_RETURN = 10,
        KEY_MENU = 15,
        KEY_SPACE = 59,
        KEY_ENTER = 164,
    };

    EventKeyboard(KeyCode keyCode, bool pressed) : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    /// True for a press, false for a release.
    bool isPressed() const { return _pressed; }

private:
    KeyCode _keyCode;
    bool _pressed;
};

} // namespace engine
