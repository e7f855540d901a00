/*
 * Runs actions on their targets, with one entry per target found through an index from target to
 * entry position. An entry retains its target and each filled slot retains its action. Updates
 * walk entries and slots by position while steps may add or remove actions, so a removal only
 * empties its slot, and an entry without running actions only gives up its target. The gaps are
 * closed after the walk, when no position is in use. Code that can call out to actions therefore
 * looks entries up again afterwards instead of holding references.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Prefetch.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager()
{
    // A released node may ask this manager to stop its actions from its destructor: forget it all first.
    std::vector<Entry> entries;
    // With the list and the index emptied first, calls that come back during the loop find no
    // entry and change nothing.
    entries.swap(_entries);
    _entryByTarget.clear();
    for (Entry& entry : entries) {
        for (std::size_t i = 0; i < entry.slotCount; ++i) {
            Action* action = entry.slot(i).action;
            if (!action)
                continue;
            // Cleared before stop() so that a removeAction from inside it returns at once instead
            // of handling the action twice.
            action->_managed = false;
            action->stop();
            action->release();
        }
        if (entry.target)
            entry.target->release();
    }
}

// The first slot lies in the entry itself and the vector holds the rest, so a target with a single
// action needs no extra allocation.
void ActionManager::Entry::addSlot(const Slot& added)
{
    if (slotCount == 0)
        first = added;
    else
        more.push_back(added);
    ++slotCount;
}

void ActionManager::Entry::compactSlots()
{
    // Filled slots move forward in their order and lose their fresh mark. Slots A, empty, C become
    // A, C with a count of 2 and one element in the vector. The write position never passes the
    // read position, so no unread slot is overwritten.
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < slotCount; ++i) {
        const Slot current = slot(i);
        if (current.action)
            slot(kept++) = {current.action, false};
    }
    slotCount = kept;
    more.resize(kept > 0 ? kept - 1 : 0);
}

std::size_t ActionManager::entryFor(const Node* target) const
{
    // The position returned holds only until compact() renumbers the entries.
    const std::size_t* entry = _entryByTarget.find(target);
    return entry ? *entry : kNoEntry;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        logMessage("engine", "addAction refused: null %s", action ? "target" : "action");
        return;
    }
    // An action holds the state of one run on one target, so it can sit in only one slot,
    // whichever target is asked for.
    if (action->_managed) {
        logMessage("engine", "addAction refused: the action is running already");
        return;
    }
    std::size_t index = entryFor(target);
    if (index == kNoEntry) {
        target->retain();
        index = _entries.size();
        Entry& created = _entries.emplace_back();
        created.target = target;
        // The paused argument counts only when the entry is created; a target that already has one
        // keeps its current state.
        created.paused = paused;
        _entryByTarget.set(target, index);
    }
    Entry& entry = _entries[index];
    action->retain();
    action->_managed = true;
    // An action added during an update is marked fresh, and the running loop skips it, so its
    // first step comes with the next update.
    entry.addSlot({action, _updating});
    if (_updating)
        noteChanged(index); // to clear the fresh mark after the update
    ++entry.running;
    // Starting comes last because it may add or remove actions and so move the entries; the entry
    // reference above must not be used after it.
    action->startWithTarget(target);
}

// Empties the slot instead of erasing it, which keeps positions valid for the loops that call
// this.
void ActionManager::removeSlot(std::size_t entry, std::size_t index)
{
    Slot& slot = _entries[entry].slot(index);
    Action* action = slot.action;
    // The slot, the count and the managed mark are all updated before stop(), so code called from
    // there sees the action as gone already. The slot's reference is still held, which keeps the
    // action alive through the call.
    slot.action = nullptr;
    --_entries[entry].running;
    noteChanged(entry);
    action->_managed = false;
    action->stop();
    // An action removed during its own step lives until the step returns; the update releases it then.
    if (action == _stepping)
        ++_releasesAfterStep;
    else
        action->release();
    // Stopping or releasing may have added targets and moved the entries.
    Entry& after = _entries[entry];
    // The target is null when a nested removal inside stop() has already dropped this entry;
    // without that test it would be dropped twice.
    if (after.running == 0 && after.target)
        dropEntry(after);
}

void ActionManager::noteChanged(std::size_t index)
{
    _needsCompaction = true;
    Entry& entry = _entries[index];
    // The flag keeps each entry in the list once, however many of its slots change.
    if (!entry.listedForCompaction) {
        entry.listedForCompaction = true;
        _changedEntries.push_back(index);
    }
}

void ActionManager::dropEntry(Entry& entry)
{
    // The mapping is erased only if it leads to this very entry; one that leads to another entry
    // for the same target stays.
    const std::size_t* indexed = _entryByTarget.find(entry.target);
    if (indexed && *indexed == static_cast<std::size_t>(&entry - _entries.data()))
        _entryByTarget.erase(entry.target);
    Node* target = entry.target;
    entry.target = nullptr;
    ++_droppedEntries;
    _needsCompaction = true;
    // Gives up the entry's reference later rather than now, as this can run inside a step that
    // still uses the target.
    target->autorelease();
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->_managed)
        return;
    const std::size_t entry = entryFor(action->getOriginalTarget());
    if (entry == kNoEntry)
        return;
    for (std::size_t i = 0; i < _entries[entry].slotCount; ++i) {
        if (_entries[entry].slot(i).action == action) {
            removeSlot(entry, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    const std::size_t entry = entryFor(target);
    if (entry == kNoEntry)
        return;
    // Slots are in the order the actions were added, so the oldest match is the one removed.
    for (std::size_t i = 0; i < _entries[entry].slotCount; ++i) {
        const Action* action = _entries[entry].slot(i).action;
        if (action && action->getTag() == tag) {
            removeSlot(entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    const std::size_t entry = entryFor(target);
    if (entry == kNoEntry)
        return;
    // Actions that stopping adds are not part of the removal.
    const std::size_t count = _entries[entry].slotCount;
    // The entry is looked up by position on every pass because removeSlot may move the entries. An
    // empty slot may come from an earlier pass whose stop() removed more actions.
    for (std::size_t i = 0; i < count; ++i) {
        const Action* action = _entries[entry].slot(i).action;
        if (action && action->getTag() == tag)
            removeSlot(entry, i);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    const std::size_t entry = entryFor(target);
    if (entry == kNoEntry)
        return;
    const std::size_t count = _entries[entry].slotCount;
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[entry].slot(i).action)
            removeSlot(entry, i);
    }
}

void ActionManager::removeAllActions()
{
    // Indexes, as stopping an action may add entries.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        // Dropped entries have no target and are skipped. The size is read again on each pass, so
        // entries added by a stop are cleared too.
        if (Node* target = _entries[i].target)
            removeAllActionsFromTarget(target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (tag == Action::kInvalidTag) {
        logMessage("engine", "getActionByTag: an invalid tag finds nothing");
        return nullptr;
    }
    const std::size_t entry = entryFor(target);
    if (entry == kNoEntry)
        return nullptr;
    for (std::size_t i = 0; i < _entries[entry].slotCount; ++i) {
        Action* action = _entries[entry].slot(i).action;
        if (action && action->getTag() == tag)
            return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const std::size_t entry = entryFor(target);
    // The slot count would also include emptied slots awaiting compaction.
    return entry == kNoEntry ? 0 : _entries[entry].running;
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    std::size_t count = 0;
    for (const Entry& entry : _entries)
        count += entry.running;
    return count;
}

void ActionManager::pauseTarget(Node* target)
{
    // A target without an entry has nowhere to keep the flag, so the call has no effect on actions
    // added later.
    if (const std::size_t entry = entryFor(target); entry != kNoEntry)
        _entries[entry].paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (const std::size_t entry = entryFor(target); entry != kNoEntry)
        _entries[entry].paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const std::size_t entry = entryFor(target);
    return entry != kNoEntry && _entries[entry].paused;
}

void ActionManager::update(float dt)
{
    // A nested update would step actions twice in one frame and close gaps under the positions the
    // outer loop is using.
    if (_updating) {
        logMessage("engine", "ActionManager::update called from inside its own update; ignored");
        return;
    }
    _updating = true;
    // Entries and slots are visited by index: steps may append to both, and move the entries.
    const std::size_t entryCount = _entries.size();
    // Targets and actions lie apart on the heap: ask for those a few entries on while this one steps.
    constexpr std::size_t kPrefetchAhead = 4;
    for (std::size_t e = 0; e < entryCount; ++e) {
        if (e + kPrefetchAhead < entryCount) {
            const Entry& ahead = _entries[e + kPrefetchAhead];
            prefetchObject(ahead.target, 2);
            prefetchObject(ahead.first.action, 1);
        }
        for (std::size_t i = 0; i < _entries[e].slotCount; ++i) {
            // Taken anew for every slot, since the previous step may have moved the entries. The
            // pause test is repeated too: a step that pauses its own target holds back the
            // remaining actions of this frame.
            const Entry& entry = _entries[e];
            if (entry.paused)
                break;
            const Slot& slot = entry.slot(i);
            Action* action = slot.action;
            if (!action || slot.fresh)
                continue;
            _stepping = action;
            _releasesAfterStep = 0;
            action->step(dt);
            // Cleared before the action is finished off, so that removeSlot below releases it
            // directly instead of leaving a release owed.
            _stepping = nullptr;
            if (_releasesAfterStep != 0) [[unlikely]] {
                // Removed during its own step: its slot is empty already and it is owed its releases.
                const unsigned owed = _releasesAfterStep;
                // More than one release is owed when the step removes the action, adds it again
                // and removes it once more. If it was added back and kept, the new slot's own
                // reference survives.
                for (unsigned k = 0; k < owed; ++k)
                    action->release();
            } else if (!action->_endless && action->isDone()) {
                removeSlot(e, i);
            }
        }
    }
    // Has to be cleared first, as compact() returns at once during an update.
    _updating = false;
    compact();
}

void ActionManager::compact()
{
    if (_updating || !_needsCompaction)
        return;
    // Slots are compacted before any entry is erased, because the listed positions refer to the
    // numbering before the erase.
    for (const std::size_t index : _changedEntries) {
        Entry& entry = _entries[index];
        entry.listedForCompaction = false;
        if (entry.target)
            entry.compactSlots();
    }
    _changedEntries.clear();
    // Emptied entries wait until they are half the list, so that dropping one does not renumber all.
    if (_droppedEntries * 2 >= _entries.size()) {
        // With 10 entries, 4 dropped ones are left in place (8 < 10) and a fifth sets off the
        // rebuild. Erasing shifts the later entries, so every remaining target gets its new
        // position in the index.
        std::erase_if(_entries, [](const Entry& entry) { return !entry.target; });
        for (std::size_t i = 0; i < _entries.size(); ++i)
            _entryByTarget.set(_entries[i].target, i);
        _droppedEntries = 0;
    }
    _needsCompaction = false;
}

} // namespace engine
