#pragma once
// Touch listeners: one touch at a time with claiming and swallowing, or all touches of a phase at once.

#include "engine/events/EventListener.h"
#include "engine/events/EventTouch.h"

#include <functional>
#include <vector>

namespace engine {

/// Receives each touch alone. A touch reaches moved, ended and cancelled only when onTouchBegan
/// claimed it by returning true; a swallowing listener keeps a claimed touch from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    /// Listener id of one-by-one touch listeners.
    static constexpr const char* kListenerID = "__touch_one_by_one";

    /// A listener in the release pool; set onTouchBegan before registering.
    static EventListenerTouchOneByOne* create();
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    /// When on, a touch this listener claims goes to no later listener.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    /// Returns true to claim the touch.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    /// True while the touch is claimed by this listener.
    bool hasClaimed(const Touch* touch) const;

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, kListenerID) {}

private:
    friend class EventDispatcher;

    bool _swallowTouches = false;
    std::vector<Touch*> _claimedTouches;
};

/// Receives every touch of a phase in one call (those no one-by-one listener swallowed).
class EventListenerTouchAllAtOnce : public EventListener {
public:
    /// Listener id of all-at-once touch listeners.
    static constexpr const char* kListenerID = "__touch_all_at_once";

    /// A listener in the release pool; set at least one callback before registering.
    static EventListenerTouchAllAtOnce* create();
    bool checkAvailable() const override
    {
        return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
    }

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

protected:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE, kListenerID) {}
};

} // namespace engine
