#pragma once
// The base of every event the dispatcher delivers.

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// An event being dispatched. Listeners may stop its propagation to the listeners after them.
class Event : public Ref {
public:
    /// What kind of event this is; each kind has its own listener kind.
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }
    /// No listener after the current one receives this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    /// The node of the scene-graph listener being called, or nullptr for fixed-priority listeners.
    Node* getCurrentTarget() const { return _currentTarget; }

    /// Set by the dispatcher before each listener call.
    void setCurrentTarget(Node* target) { _currentTarget = target; }
    /// Clears the stop flag so the event can be dispatched again.
    void resetStopped() { _stopped = false; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

} // namespace engine
