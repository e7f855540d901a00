/*
 * Files listeners into groups keyed by listener ID, sorts a group when a dispatch enters it and
 * then calls its members in turn. While _dispatchDepth is above zero the groups keep their
 * members: additions wait in _pendingListeners, removals clear a flag and queue in
 * _removedListeners, and finishDispatch applies both once the outermost dispatch returns.
 * Callbacks can therefore add, remove or dispatch again without upsetting a walk in progress.
 * Touches take two passes, first the one-by-one listeners, which may claim and swallow them, then
 * the all-at-once listeners with what is left.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/EventTouch.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {

// 0: fixed priorities below zero, 1: scene graph, 2: fixed priorities above zero, 3: removed, awaiting
// release (its node may be gone already, so it is never looked at).
int band(const EventListener* listener)
{
    // A nested dispatch can sort a group that still holds listeners removed earlier in the outer
    // one, so this test must precede any use of the node.
    if (!listener->isRegistered())
        return 3;
    if (listener->getAssociatedNode())
        return 1;
    // Zero is refused at registration and in setPriority, so the sign alone decides here.
    return listener->getFixedPriority() < 0 ? 0 : 2;
}

// Climbs the parents and reverses, so index 0 is the root and the last entry is the node itself. A
// null node gives an empty path, on which front() must not be called.
std::vector<const Node*> pathFromRoot(const Node* node)
{
    std::vector<const Node*> path;
    for (; node; node = node->getParent())
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    return path;
}

// True when the node at the end of path a is drawn after the one at the end of path b, so it is on top; both
// paths start at the same root.
bool drawnAfter(const std::vector<const Node*>& a, const std::vector<const Node*>& b)
{
    // Index 0 is the shared root. For R,A,B and R,A,C the loop stops at 2, where B and C decide
    // the order.
    std::size_t i = 1;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return false; // the same node
    // Here a is an ancestor of b. A child with local z -1 draws below it, so the result is true;
    // with 0 it draws above, so false.
    if (i == a.size())
        return b[i]->getLocalZOrder() < 0; // b is below a when its branch draws before its ancestor
    // The mirror of the case above. The two tests must stay exact opposites, or the sort would get
    // contradictory answers when a and b swap places.
    if (i == b.size())
        return a[i]->getLocalZOrder() >= 0;
    const Node* sa = a[i];
    const Node* sb = b[i];
    // The paths part at two siblings: the higher local z is on top, and on a tie the later
    // arrival.
    if (sa->getLocalZOrder() != sb->getLocalZOrder())
        return sa->getLocalZOrder() > sb->getLocalZOrder();
    return sa->getOrderOfArrival() > sb->getOrderOfArrival();
}

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
}

// --- registration ---

bool EventDispatcher::canRegister(EventListener* listener, const char* caller) const
{
    // A listener holds one node, one priority and one registered flag, so a second registration
    // would overwrite the first; it is refused before anything is changed.
    if (!listener) {
        logMessage("engine", "%s: null listener", caller);
        return false;
    }
    if (!listener->checkAvailable()) {
        logMessage("engine", "%s: the listener lacks its callbacks", caller);
        return false;
    }
    if (listener->_registered) {
        logMessage("engine", "%s: the listener is registered already", caller);
        return false;
    }
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!canRegister(listener, "addEventListenerWithSceneGraphPriority"))
        return;
    if (!node) {
        logMessage("engine", "addEventListenerWithSceneGraphPriority: null node");
        return;
    }
    // Set before registerListener, because insertIntoGroup reads the node to tell scene-graph
    // listeners from fixed ones.
    listener->_node = node;
    listener->_fixedPriority = 0;
    // On a node that is paused or not running the listener starts out held, until
    // resumeEventListenersForTarget clears the flag.
    listener->_paused = !node->isRunning() || node->isPaused();
    // Filled at once even during a dispatch, so pausing or removing by node also reaches listeners
    // that are still pending.
    _nodeListeners[node].push_back(listener);
    registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (!canRegister(listener, "addEventListenerWithFixedPriority"))
        return;
    if (fixedPriority == 0) {
        logMessage("engine", "addEventListenerWithFixedPriority: priority 0 belongs to the scene graph");
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    // Clears a hold that may remain from an earlier scene-graph registration of the same listener.
    listener->_paused = false;
    registerListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    // An empty callback fails checkAvailable, so the listener stays unregistered and the caller
    // gets nullptr.
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::registerListener(EventListener* listener)
{
    // Balanced by a single release, either in removeEventListener or, for removals during a
    // dispatch, in finishDispatch.
    listener->retain();
    listener->_registered = true;
    // Any dispatch depth defers the insertion, even if the group concerned is not the one being
    // walked.
    if (_dispatchDepth > 0)
        _pendingListeners.push_back(listener);
    else
        insertIntoGroup(listener);
}

void EventDispatcher::insertIntoGroup(EventListener* listener)
{
    Group& group = _groups[listener->getListenerID()];
    group.listeners.push_back(listener);
    // A group with scene-graph listeners is sorted on every fresh walk, so only fixed-priority
    // additions need the dirty flag.
    if (listener->_node)
        ++group.sceneGraphCount;
    else
        group.fixedOrderDirty = true;
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->_registered)
        return;
    // From here on dispatchToGroup skips the listener even if it is still in a list, and a second
    // removal returns early, so the reference is not released twice.
    listener->_registered = false;
    // Done without waiting for the dispatch to end, since the node may be destroyed first. Empty
    // lists go too, so no key outlives its node's last listener.
    if (Node* node = listener->_node) {
        auto it = _nodeListeners.find(node);
        if (it != _nodeListeners.end()) {
            std::erase(it->second, listener);
            if (it->second.empty())
                _nodeListeners.erase(it);
        }
    }
    // A pending listener has not been inserted into its group yet. It still goes through
    // _removedListeners, because finishDispatch makes the matching release.
    const auto pending = std::find(_pendingListeners.begin(), _pendingListeners.end(), listener);
    if (pending != _pendingListeners.end()) {
        _pendingListeners.erase(pending);
        _removedListeners.push_back(listener);
        return;
    }
    if (_dispatchDepth > 0) {
        // Its callback may be running: it leaves the lists and dies when the outermost dispatch ends.
        _removedListeners.push_back(listener);
        return;
    }
    auto group = _groups.find(listener->getListenerID());
    if (group != _groups.end()) {
        std::erase(group->second.listeners, listener);
        if (listener->_node)
            --group->second.sceneGraphCount;
        if (group->second.listeners.empty())
            _groups.erase(group);
    }
    // Comes last because it may destroy the listener, whose ID and node are read above.
    listener->release();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    // Works on a copy, since outside a dispatch each removal edits the group's list and the last
    // one erases the group.
    std::vector<EventListener*> doomed;
    if (auto group = _groups.find(eventName); group != _groups.end())
        doomed = group->second.listeners;
    for (EventListener* listener : _pendingListeners)
        if (listener->getListenerID() == eventName)
            doomed.push_back(listener);
    // All kinds share one map of IDs, so the type is checked in case an event name equals another
    // kind's ID.
    for (EventListener* listener : doomed)
        if (listener->getType() == EventListener::Type::CUSTOM)
            removeEventListener(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type)
{
    // Custom listeners are spread over one group per event name, so every group is searched before
    // anything is removed.
    std::vector<EventListener*> doomed;
    for (const auto& [id, group] : _groups)
        for (EventListener* listener : group.listeners)
            if (listener->getType() == type)
                doomed.push_back(listener);
    for (EventListener* listener : _pendingListeners)
        if (listener->getType() == type)
            doomed.push_back(listener);
    for (EventListener* listener : doomed)
        removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<EventListener*> doomed = _pendingListeners;
    for (const auto& [id, group] : _groups)
        doomed.insert(doomed.end(), group.listeners.begin(), group.listeners.end());
    // During a dispatch the groups may still hold listeners already removed; removeEventListener
    // returns early for those.
    for (EventListener* listener : doomed)
        removeEventListener(listener);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority)
{
    // Scene-graph listeners take their order from the node, and 0 is kept for them, so both cases
    // are ignored.
    if (!listener || !listener->_registered || listener->_node || fixedPriority == 0)
        return;
    listener->_fixedPriority = fixedPriority;
    // A pending listener's group may not exist yet; insertIntoGroup marks it dirty later. A walk
    // in progress keeps its order, and the new priority counts from the next sort.
    if (auto group = _groups.find(listener->getListenerID()); group != _groups.end())
        group->second.fixedOrderDirty = true;
}

std::size_t EventDispatcher::listenerCount() const
{
    // Counts list entries, so a listener removed from a group during a dispatch is included until
    // finishDispatch drops it.
    std::size_t count = _pendingListeners.size();
    for (const auto& [id, group] : _groups)
        count += group.listeners.size();
    return count;
}

bool EventDispatcher::hasEventListener(const std::string& listenerID) const
{
    // Being in a group is not enough during a dispatch, because removed listeners stay there with
    // the flag cleared.
    const auto registeredWithId = [&](const EventListener* listener) {
        return listener->_registered && listener->getListenerID() == listenerID;
    };
    if (auto group = _groups.find(listenerID); group != _groups.end())
        if (std::any_of(group->second.listeners.begin(), group->second.listeners.end(), registeredWithId))
            return true;
    return std::any_of(_pendingListeners.begin(), _pendingListeners.end(), registeredWithId);
}

// --- per node ---

void EventDispatcher::forEachTargetListener(Node* target, bool recursive,
                                            const std::function<void(EventListener*)>& visit)
{
    if (!target)
        return;
    if (auto it = _nodeListeners.find(target); it != _nodeListeners.end()) {
        // A copy: visiting may remove listeners of this node.
        const std::vector<EventListener*> listeners = it->second;
        for (EventListener* listener : listeners)
            visit(listener);
    }
    if (recursive)
        for (Node* child : std::vector<Node*>(target->getChildren()))
            forEachTargetListener(child, true, visit);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    // Only the flag changes, not the place in the group. It is read just before each call, so
    // listeners not yet reached miss the current event too.
    forEachTargetListener(target, recursive, [](EventListener* listener) { listener->_paused = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    forEachTargetListener(target, recursive, [](EventListener* listener) { listener->_paused = false; });
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    forEachTargetListener(target, recursive, [this](EventListener* listener) { removeEventListener(listener); });
}

// --- dispatch ---

void EventDispatcher::sortGroup(Group& group)
{
    // Without scene-graph listeners the order changes only through additions or setPriority, so a
    // clean group is not sorted again. Equal priorities keep their order: 5, -1, 5 becomes -1,
    // first 5, second 5.
    if (group.sceneGraphCount == 0) {
        if (group.fixedOrderDirty)
            std::stable_sort(group.listeners.begin(), group.listeners.end(),
                             [](const EventListener* a, const EventListener* b) {
                                 return a->getFixedPriority() < b->getFixedPriority();
                             });
        group.fixedOrderDirty = false;
        return;
    }
    // The scene changes without telling the dispatcher, so scene-graph order is worked out every time.
    struct Keyed {
        EventListener* listener;
        int band;
        std::vector<const Node*> path;
        std::size_t tree; // where its tree's first listener stands in the order so far
    };
    // Bands and paths are worked out once per listener, so comparisons need not climb to the root
    // each time.
    std::vector<Keyed> keyed;
    keyed.reserve(group.listeners.size());
    // Numbers the roots as they are met; emplace leaves a known root's number alone. Roots R, S, R
    // get 0, 1, 0.
    std::unordered_map<const Node*, std::size_t> trees;
    for (EventListener* listener : group.listeners) {
        Keyed key{listener, band(listener), {}, 0};
        // Other bands keep an empty path, so the comparison must settle them before it calls
        // front().
        if (key.band == 1) {
            key.path = pathFromRoot(listener->_node);
            key.tree = trees.emplace(key.path.front(), trees.size()).first->second;
        }
        keyed.push_back(std::move(key));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Priority 3, a node's listener and priority -2 fall into bands 2, 1 and 0, so they run as
        // -2, node, 3.
        if (a.band != b.band)
            return a.band < b.band;
        // Removed listeners compare equal and gather at the end without their nodes being read.
        if (a.band == 3)
            return false;
        if (a.band != 1)
            return a.listener->getFixedPriority() < b.listener->getFixedPriority();
        // Global z outranks the tree and the draw order within it; the higher value is called
        // first.
        const float za = a.listener->_node->getGlobalZOrder(), zb = b.listener->_node->getGlobalZOrder();
        if (za != zb)
            return za > zb;
        if (a.path.front() != b.path.front()) {
            // Separate trees, never by where they were allocated: the running scene's first, then the trees
            // off the stage in the order their listeners first came.
            const bool runningA = a.path.front()->isRunning(), runningB = b.path.front()->isRunning();
            if (runningA != runningB)
                return runningA;
            return a.tree < b.tree;
        }
        // Both paths share a root here, as drawnAfter requires. Listeners of the same node compare
        // equal and keep their order.
        return drawnAfter(a.path, b.path);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        group.listeners[i] = keyed[i].listener;
    group.fixedOrderDirty = false;
}

void EventDispatcher::finishDispatch()
{
    // Removals come before the pending additions. A listener removed while still pending is not
    // found in its group, so the scene-graph count drops only when an entry was really erased.
    for (EventListener* listener : _removedListeners) {
        if (auto group = _groups.find(listener->getListenerID()); group != _groups.end()) {
            auto& list = group->second.listeners;
            if (auto it = std::find(list.begin(), list.end(), listener); it != list.end()) {
                list.erase(it);
                if (listener->_node)
                    --group->second.sceneGraphCount;
            }
            if (list.empty())
                _groups.erase(group);
        }
    }
    // Both queues are emptied into locals first. If a release destroys a callback whose captured
    // objects call the dispatcher, it meets finished groups and empty queues.
    std::vector<EventListener*> removed;
    removed.swap(_removedListeners);
    std::vector<EventListener*> pending;
    pending.swap(_pendingListeners);
    for (EventListener* listener : pending)
        insertIntoGroup(listener);
    // Kept to the end because the loops above still read the listeners.
    for (EventListener* listener : removed)
        listener->release();
}

void EventDispatcher::dispatchToGroup(const std::string& listenerID, Event* event,
                                      const std::function<void(EventListener*)>& deliver)
{
    // Uses find rather than indexing, so an event nobody listens for creates no empty group.
    auto found = _groups.find(listenerID);
    if (found == _groups.end())
        return;
    Group& group = found->second;
    // Lists only grow or shrink between outermost dispatches; sorting waits until no dispatch walks this one.
    if (group.dispatching == 0)
        sortGroup(group);
    // A count, not a flag, because a callback may dispatch to the same group again. The inner walk
    // then leaves the order alone, and the outer index stays right.
    ++group.dispatching;
    for (std::size_t i = 0; i < group.listeners.size(); ++i) {
        EventListener* listener = group.listeners[i];
        // Checked right before each call, so a callback can remove, disable or pause a later
        // listener and have it miss this very event.
        if (!listener->_registered || !listener->_enabled || listener->_paused)
            continue;
        event->setCurrentTarget(listener->_node);
        deliver(listener);
        if (event->isStopped())
            break;
    }
    --group.dispatching;
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchEvent(Event* event)
{
    // Looked at only on entry: disabling the dispatcher from a callback stops nested and later
    // dispatches, not the one running.
    if (!_enabled || !event)
        return;
    ++_dispatchDepth;
    switch (event->getType()) {
    case Event::Type::CUSTOM: {
        // The type tag alone picks the cast, so an event built with Type::CUSTOM must really be an
        // EventCustom.
        auto* custom = static_cast<EventCustom*>(event);
        dispatchToGroup(custom->getEventName(), event, [custom](EventListener* listener) {
            static_cast<EventListenerCustom*>(listener)->onEvent(custom);
        });
        break;
    }
    case Event::Type::KEYBOARD: {
        auto* key = static_cast<EventKeyboard*>(event);
        dispatchToGroup(EventListenerKeyboard::kListenerID, event, [key](EventListener* listener) {
            const auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
            const auto& callback = key->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
            if (callback)
                callback(key->getKeyCode(), key);
        });
        break;
    }
    case Event::Type::TOUCH:
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        break;
    }
    // If a callback dispatches another event, the depth goes 1, 2, 1, 0, and only the last step
    // applies the queued changes.
    if (--_dispatchDepth == 0)
        finishDispatch();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    // Lives on the stack and is gone on return, so listeners must not keep the pointer.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// Walks the group directly, since dispatchToGroup would skip held listeners. Claims are matched by
// address, so a leftover one could match a later touch placed there.
void EventDispatcher::forgetTouch(const Touch* touch)
{
    // A listener paused or disabled since it claimed the touch still must not keep its pointer.
    if (auto group = _groups.find(EventListenerTouchOneByOne::kListenerID); group != _groups.end())
        for (EventListener* listener : group->second.listeners)
            std::erase(static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches, touch);
}

bool EventDispatcher::dispatchTouchesOneByOne(EventTouch* event, std::vector<Touch*>& unswallowed)
{
    const EventTouch::EventCode code = event->getEventCode();
    // Each touch gets its own walk. If a listener swallows the first of two touches, the second
    // still starts at the top, and unswallowed ends up holding only the second.
    for (Touch* touch : event->getTouches()) {
        bool stopped = false;
        dispatchToGroup(EventListenerTouchOneByOne::kListenerID, event, [&](EventListener* base) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            bool claimed = false;
            if (code == EventTouch::EventCode::BEGAN) {
                claimed = listener->onTouchBegan && listener->onTouchBegan(touch, event);
                // A listener that unregistered itself in onTouchBegan gets no later phases, so no
                // claim is stored.
                if (claimed && listener->_registered)
                    listener->_claimedTouches.push_back(touch);
            } else if (listener->hasClaimed(touch)) {
                claimed = true;
                if (code == EventTouch::EventCode::MOVED) {
                    if (listener->onTouchMoved)
                        listener->onTouchMoved(touch, event);
                } else {
                    // Dropped before the callback, so the claim is already gone if the callback
                    // dispatches again.
                    std::erase(listener->_claimedTouches, touch);
                    const auto& callback =
                        code == EventTouch::EventCode::ENDED ? listener->onTouchEnded : listener->onTouchCancelled;
                    if (callback)
                        callback(touch, event);
                }
            }
            // Must come before the swallow below, which sets the same flag. At this point a set
            // flag means a listener stopped the whole event, not just this touch.
            if (event->isStopped()) {
                stopped = true;
                return;
            }
            // A claimer that leaves during a later phase (a close button removing its popup) still
            // swallows it: the listeners below never saw the touch begin.
            const bool stillClaims = code != EventTouch::EventCode::BEGAN || listener->_registered;
            // A listener that claims a beginning touch but unregisters in that callback does not
            // swallow it, and the touch goes on to those below.
            if (claimed && stillClaims && listener->_swallowTouches) {
                std::erase(unswallowed, touch);
                event->stopPropagation(); // ends this touch's round only
            }
        });
        if (stopped)
            return true;
        // Clears the flag a swallow left behind; otherwise the next walk would end after its first
        // call.
        event->resetStopped();
    }
    return false;
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    const EventTouch::EventCode code = event->getEventCode();
    // A copy to take swallowed touches out of, while the loop goes over the event's own list.
    std::vector<Touch*> unswallowed = event->getTouches();
    const bool stopped = dispatchTouchesOneByOne(event, unswallowed);
    // Runs even when the event was stopped, because claimers further down were not called and
    // would keep their claims.
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED)
        for (const Touch* touch : event->getTouches())
            forgetTouch(touch);
    if (stopped || unswallowed.empty())
        return;
    dispatchToGroup(EventListenerTouchAllAtOnce::kListenerID, event, [&](EventListener* base) {
        const auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
        // A code other than the first three falls through to the cancelled callback.
        const auto& callback = code == EventTouch::EventCode::BEGAN   ? listener->onTouchesBegan
                               : code == EventTouch::EventCode::MOVED ? listener->onTouchesMoved
                               : code == EventTouch::EventCode::ENDED ? listener->onTouchesEnded
                                                                      : listener->onTouchesCancelled;
        if (callback)
            callback(unswallowed, event);
    });
}

} // namespace engine
