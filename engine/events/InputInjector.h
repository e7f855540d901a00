#pragma once
// What a window would send: touches by finger id and key presses, injected by tests and the runner.

#include "engine/base/Geometry.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventTouch.h"

#include <map>
#include <vector>

namespace engine {

class EventDispatcher;
class Touch;

/// Turns injected finger movements and keys into touch and keyboard events. Locations are window points
/// (design units, origin bottom left). Each finger id keeps one Touch from began to ended or cancelled.
class InputInjector {
public:
    /// A finger and where it is.
    struct TouchPoint {
        int id = 0;
        Vec2 location;
    };

    explicit InputInjector(EventDispatcher& dispatcher);
    ~InputInjector();
    InputInjector(const InputInjector&) = delete;
    InputInjector& operator=(const InputInjector&) = delete;

    /// Fingers go down; an id already down is ignored with a log line.
    void touchesBegan(const std::vector<TouchPoint>& points);
    /// Fingers move; unknown ids are ignored.
    void touchesMoved(const std::vector<TouchPoint>& points);
    /// Fingers lift at the locations; unknown ids are ignored.
    void touchesEnded(const std::vector<TouchPoint>& points);
    /// The window takes the fingers away; unknown ids are ignored.
    void touchesCancelled(const std::vector<TouchPoint>& points);

    /// One finger down.
    void touchBegan(int id, const Vec2& location) { touchesBegan({{id, location}}); }
    /// One finger moved.
    void touchMoved(int id, const Vec2& location) { touchesMoved({{id, location}}); }
    /// One finger lifted.
    void touchEnded(int id, const Vec2& location) { touchesEnded({{id, location}}); }
    /// One finger cancelled.
    void touchCancelled(int id, const Vec2& location) { touchesCancelled({{id, location}}); }
    /// Down and up at one place.
    void tap(int id, const Vec2& location);

    /// A key goes down.
    void keyPressed(EventKeyboard::KeyCode keyCode);
    /// A key comes up.
    void keyReleased(EventKeyboard::KeyCode keyCode);
    /// A key goes down and up (the back key: KeyCode::KEY_BACK).
    void keyPress(EventKeyboard::KeyCode keyCode);

    /// When off, injected input is dropped (the director turns it off during transitions).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Number of fingers down.
    std::size_t activeTouchCount() const { return _touches.size(); }
    /// Cancels every finger that is down.
    void cancelAllTouches();

private:
    void dispatchPhase(EventTouch::EventCode code, const std::vector<TouchPoint>& points);
    void dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& touches);

    EventDispatcher& _dispatcher;
    std::map<int, Touch*> _touches;
    bool _enabled = true;
};

} // namespace engine
