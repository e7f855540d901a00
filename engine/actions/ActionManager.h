#pragma once
// Runs the actions of every node: the director owns one and steps it once a frame.

#include "engine/base/PointerMap.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

/// Holds the running actions, target by target in the order the targets got their first action, and
/// steps them once per update. It retains each running action and each target that has one, so a node
/// removed without clean-up keeps running its actions. Actions and targets may be added or removed from
/// inside an update (by a callback, a remove-self or a clean-up): a removal takes effect at once, and an
/// action added during an update takes its first step in the next one.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    /// Starts the action on the target. `paused` applies when the target has no running action yet;
    /// otherwise the target keeps its paused state. A null argument, or an action already running, is
    /// refused with a log line.
    void addAction(Action* action, Node* target, bool paused);
    /// Stops and drops the action; its pending callbacks never run. Unknown actions are ignored.
    void removeAction(Action* action);
    /// Stops the target's first action with the tag.
    void removeActionByTag(int tag, Node* target);
    /// Stops every action of the target with the tag.
    void removeAllActionsByTag(int tag, Node* target);
    /// Stops every action of the target.
    void removeAllActionsFromTarget(Node* target);
    /// Stops every action of every target.
    void removeAllActions();

    /// The target's first running action with the tag, or nullptr.
    Action* getActionByTag(int tag, const Node* target) const;
    /// Number of actions running on the target.
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Number of actions running on all targets.
    std::size_t getNumberOfRunningActions() const;

    /// Holds the target's actions where they are until resumed.
    void pauseTarget(Node* target);
    /// Lets the target's actions run again.
    void resumeTarget(Node* target);
    /// True while the target's actions are held.
    bool isTargetPaused(const Node* target) const;

    /// Steps every action of every target that is not paused by dt seconds; finished actions are
    /// stopped and dropped.
    void update(float dt);

private:
    struct Slot {
        Action* action = nullptr; ///< null once removed
        bool fresh = false;       ///< added during the current update: first stepped in the next one
    };
    /// One target's actions. Entries sit side by side in one vector and keep their first slot inline, as
    /// most targets run one action at a time: a frame walks them without a pointer hop per target.
    struct Entry {
        Node* target = nullptr; ///< null once the target has no action left
        Slot first;
        std::vector<Slot> more;
        std::uint32_t slotCount = 0;
        std::uint32_t running = 0;
        bool paused = false;
        bool listedForCompaction = false;

        Slot& slot(std::size_t index) { return index == 0 ? first : more[index - 1]; }
        const Slot& slot(std::size_t index) const { return index == 0 ? first : more[index - 1]; }
        void addSlot(const Slot& slot);
        /// Erases the removed slots, keeping the order of the others, and clears their fresh marks.
        void compactSlots();
    };
    static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

    /// The index of the target's entry, or kNoEntry.
    std::size_t entryFor(const Node* target) const;
    /// Stops and releases the action in the slot; drops the entry when it was the last one. By index, as
    /// the action's stop may add entries and move the vector.
    void removeSlot(std::size_t entry, std::size_t index);
    /// Forgets the entry's target and hands its reference to the release pool, so that a node whose last
    /// holder was this manager is not destroyed in the middle of a call of its own.
    void dropEntry(Entry& entry);
    /// Lists the entry for compaction after the update.
    void noteChanged(std::size_t entry);
    /// Erases removed slots, and emptied entries once they make up half the list; only outside an update.
    void compact();

    std::vector<Entry> _entries;
    PointerMap<std::size_t> _entryByTarget;
    /// The entries whose slots changed since the last compaction, so that it does not walk them all.
    std::vector<std::size_t> _changedEntries;
    std::size_t _droppedEntries = 0;
    /// The action being stepped, and how many of its references were dropped meanwhile: the step may
    /// remove its own action (a callback stopping its node), which must outlive the step.
    Action* _stepping = nullptr;
    unsigned _releasesAfterStep = 0;
    bool _updating = false;
    bool _needsCompaction = false;
};

} // namespace engine
