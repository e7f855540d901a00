#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager()
{
    // A released node may ask this manager to stop its actions from its destructor: forget it all first.
    std::vector<std::unique_ptr<Entry>> entries;
    entries.swap(_entries);
    _entryByTarget.clear();
    for (auto& entry : entries) {
        for (Slot& slot : entry->slots) {
            if (!slot.action)
                continue;
            slot.action->_managed = false;
            slot.action->stop();
            slot.action->release();
        }
        if (entry->target)
            entry->target->release();
    }
}

ActionManager::Entry* ActionManager::entryFor(const Node* target) const
{
    const auto it = _entryByTarget.find(target);
    return it == _entryByTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        logMessage("engine", "addAction refused: null %s", action ? "target" : "action");
        return;
    }
    if (action->_managed) {
        logMessage("engine", "addAction refused: the action is running already");
        return;
    }
    Entry* entry = entryFor(target);
    if (!entry) {
        target->retain();
        auto created = std::make_unique<Entry>();
        created->target = target;
        created->paused = paused;
        entry = created.get();
        _entries.push_back(std::move(created));
        _entryByTarget.emplace(target, entry);
    }
    action->retain();
    action->_managed = true;
    entry->slots.push_back({action, _updating});
    _needsCompaction = _needsCompaction || _updating; // to clear the fresh mark after the update
    ++entry->running;
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Entry& entry, std::size_t index)
{
    Action* action = entry.slots[index].action;
    entry.slots[index].action = nullptr;
    --entry.running;
    _needsCompaction = true;
    action->_managed = false;
    action->stop();
    action->release();
    if (entry.running == 0 && entry.target)
        dropEntry(entry);
}

void ActionManager::dropEntry(Entry& entry)
{
    const auto it = _entryByTarget.find(entry.target);
    if (it != _entryByTarget.end() && it->second == &entry)
        _entryByTarget.erase(it);
    Node* target = entry.target;
    entry.target = nullptr;
    _needsCompaction = true;
    target->autorelease();
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->_managed)
        return;
    Entry* entry = entryFor(action->getOriginalTarget());
    if (!entry)
        return;
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i].action == action) {
            removeSlot(*entry, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Entry* entry = entryFor(target);
    if (!entry)
        return;
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        const Action* action = entry->slots[i].action;
        if (action && action->getTag() == tag) {
            removeSlot(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    Entry* entry = entryFor(target);
    if (!entry)
        return;
    // Actions that stopping adds are not part of the removal.
    const std::size_t count = entry->slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Action* action = entry->slots[i].action;
        if (action && action->getTag() == tag)
            removeSlot(*entry, i);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* entry = entryFor(target);
    if (!entry)
        return;
    const std::size_t count = entry->slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entry->slots[i].action)
            removeSlot(*entry, i);
    }
}

void ActionManager::removeAllActions()
{
    // Indexes, as stopping an action may add entries.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (Node* target = _entries[i]->target)
            removeAllActionsFromTarget(target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (tag == Action::kInvalidTag) {
        logMessage("engine", "getActionByTag: an invalid tag finds nothing");
        return nullptr;
    }
    const Entry* entry = entryFor(target);
    if (!entry)
        return nullptr;
    for (const Slot& slot : entry->slots) {
        if (slot.action && slot.action->getTag() == tag)
            return slot.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Entry* entry = entryFor(target);
    return entry ? entry->running : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    std::size_t count = 0;
    for (const auto& entry : _entries)
        count += entry->running;
    return count;
}

void ActionManager::pauseTarget(Node* target)
{
    if (Entry* entry = entryFor(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Entry* entry = entryFor(target))
        entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Entry* entry = entryFor(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt)
{
    if (_updating) {
        logMessage("engine", "ActionManager::update called from inside its own update; ignored");
        return;
    }
    _updating = true;
    // Entries and slots are visited by index: steps may append to both vectors.
    const std::size_t entryCount = _entries.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        Entry* entry = _entries[e].get();
        for (std::size_t i = 0; i < entry->slots.size() && !entry->paused; ++i) {
            const Slot slot = entry->slots[i];
            if (!slot.action || slot.fresh)
                continue;
            Action* action = slot.action;
            // Kept alive through its step, which may remove it (a callback stopping its own node).
            action->retain();
            action->step(dt);
            if (entry->slots[i].action == action && action->isDone())
                removeSlot(*entry, i);
            action->release();
        }
    }
    _updating = false;
    compact();
}

void ActionManager::compact()
{
    if (_updating || !_needsCompaction)
        return;
    for (auto& entry : _entries) {
        std::erase_if(entry->slots, [](const Slot& slot) { return !slot.action; });
        for (Slot& slot : entry->slots)
            slot.fresh = false;
    }
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& entry) { return !entry->target; });
    _needsCompaction = false;
}

} // namespace engine
