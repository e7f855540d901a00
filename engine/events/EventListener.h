#pragma once
// The base of the listeners the event dispatcher calls.

#include "engine/base/Ref.h"

#include <string>

namespace engine {

class EventDispatcher;
class Node;

/// A listener registration handle. The dispatcher retains a registered listener until it is removed.
/// Listeners with scene-graph priority belong to a node and pause with it.
class EventListener : public Ref {
public:
    /// The kind of events the listener takes.
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    /// The key the dispatcher files the listener under (the event name for custom listeners).
    const std::string& getListenerID() const { return _listenerID; }
    /// True when the listener has the callbacks it needs to be registered.
    virtual bool checkAvailable() const = 0;

    /// A disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// True while the listener's node is paused or not running.
    bool isPaused() const { return _paused; }
    /// True while registered with the dispatcher.
    bool isRegistered() const { return _registered; }
    /// The node of a scene-graph listener, or nullptr.
    Node* getAssociatedNode() const { return _node; }
    /// The fixed priority (0 for scene-graph listeners).
    int getFixedPriority() const { return _fixedPriority; }

protected:
    EventListener(Type type, std::string listenerID) : _type(type), _listenerID(std::move(listenerID)) {}

private:
    friend class EventDispatcher;

    Type _type;
    std::string _listenerID;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

} // namespace engine
