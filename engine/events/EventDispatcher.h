#pragma once
// Delivers events to listeners in priority order; safe to change listeners while it dispatches.

#include "engine/events/EventCustom.h"
#include "engine/events/EventListener.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

/// Keeps listeners per listener id and calls them for each event: fixed priorities below zero first
/// (lowest first), then scene-graph listeners topmost node first (the reverse of draw order), then fixed
/// priorities above zero. Listeners added during a dispatch receive the next event; listeners removed
/// during a dispatch receive nothing more, and are released once the outermost dispatch ends.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers a listener that belongs to the node: it runs in scene-graph order and pauses with the
    /// node. The dispatcher retains the listener. A listener registers once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers a listener at a fixed priority (not 0, which is the scene graph's); lower runs first.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    /// Registers a custom-event listener at fixed priority 1 and returns it.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    /// Unregisters a listener; unknown or already removed listeners are ignored.
    void removeEventListener(EventListener* listener);
    /// Unregisters every listener of the custom event.
    void removeCustomEventListeners(const std::string& eventName);
    /// Unregisters every listener of the kind.
    void removeEventListenersForType(EventListener::Type type);
    /// Unregisters every listener.
    void removeAllEventListeners();
    /// Changes a fixed-priority listener's priority.
    void setPriority(EventListener* listener, int fixedPriority);

    /// Holds the node's scene-graph listeners (and its subtree's when recursive).
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    /// Lets the node's listeners run again.
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    /// Unregisters the node's listeners.
    void removeEventListenersForTarget(Node* target, bool recursive = false);

    /// Delivers the event to the listeners of its kind.
    void dispatchEvent(Event* event);
    /// Builds a custom event with the user data and delivers it.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    /// A disabled dispatcher delivers nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Drops every claim on the touch; for a touch that goes away without an ended or cancelled phase.
    void forgetTouch(const Touch* touch);
    /// True when any listener is registered under the id (pending additions count).
    bool hasEventListener(const std::string& listenerID) const;
    /// How many listeners are registered, of every id (a long run checks that they are all removed again).
    std::size_t listenerCount() const;

private:
    /// The listeners of one listener id, kept in dispatch order once sorted.
    struct Group {
        std::vector<EventListener*> listeners;
        std::size_t sceneGraphCount = 0;
        bool fixedOrderDirty = false;
        int dispatching = 0;
    };

    bool canRegister(EventListener* listener, const char* caller) const;
    void registerListener(EventListener* listener);
    void insertIntoGroup(EventListener* listener);
    void sortGroup(Group& group);
    void finishDispatch();
    void dispatchToGroup(const std::string& listenerID, Event* event,
                         const std::function<void(EventListener*)>& deliver);
    void dispatchTouchEvent(EventTouch* event);
    /// Runs the one-by-one listeners touch by touch; takes swallowed touches out; true when stopped.
    bool dispatchTouchesOneByOne(EventTouch* event, std::vector<Touch*>& unswallowed);
    void forEachTargetListener(Node* target, bool recursive, const std::function<void(EventListener*)>& visit);

    std::unordered_map<std::string, Group> _groups;
    std::unordered_map<const Node*, std::vector<EventListener*>> _nodeListeners;
    std::vector<EventListener*> _pendingListeners;
    std::vector<EventListener*> _removedListeners;
    int _dispatchDepth = 0;
    bool _enabled = true;
};

} // namespace engine
