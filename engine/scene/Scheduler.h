#pragma once
// Per-frame updates by priority and keyed, timed callbacks, both per target.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/PointerMap.h"

namespace engine {

/// Repeat count that never ends, for Node::schedule and Scheduler::schedule.
constexpr unsigned kRepeatForever = 0xffffffffu - 1;

/// Runs callbacks once per frame. Each target (a node or any object) has at most one update callback,
/// with a priority, and any number of keyed callbacks. Order in a frame: update callbacks by priority,
/// lower first, equal priorities in the order scheduled; then keyed callbacks, target by target in the
/// order the targets got their first keyed callback, each target's in the order scheduled. Adding or removing during a frame is safe: additions start
/// with the next frame, removals take effect at once.
class Scheduler {
public:
    /// Priority of the engine's own updates (the action manager): before every other update.
    static constexpr int kPrioritySystem = INT_MIN;
    /// The lowest priority open to other targets.
    static constexpr int kPriorityNonSystemMin = INT_MIN + 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Schedules a keyed callback: after delay, then every interval (0: every frame) until it ran
    /// repeat + 1 times (kRepeatForever: no end). It first counts time at the frame after this call.
    /// An existing key of the target keeps its timing and gets the new interval and callback.
    /// A target's first schedule sets whether it starts paused.
    void schedule(std::function<void(float)> callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    /// Schedules a keyed callback every interval seconds, for ever.
    void schedule(std::function<void(float)> callback, void* target, float interval, bool paused,
                  const std::string& key);
    /// Cancels a keyed callback; unknown keys are ignored.
    void unschedule(const std::string& key, void* target);
    /// True while the keyed callback is scheduled.
    bool isScheduled(const std::string& key, const void* target) const;
    /// Calls the callback every frame at the priority (lower first); replaces the target's earlier update.
    void scheduleUpdate(void* target, int priority, bool paused, std::function<void(float)> callback);
    /// The same with a plain function called with the target: no call through std::function per frame.
    void scheduleUpdate(void* target, int priority, bool paused, void (*callback)(void* target, float dt));
    /// Stops the target's update callback.
    void unscheduleUpdate(void* target);
    /// Cancels the update and every keyed callback of the target.
    void unscheduleAllForTarget(void* target);
    /// Cancels everything of every target.
    void unscheduleAll();
    /// Holds the target's callbacks (their time stands still) until resumeTarget.
    void pauseTarget(void* target);
    /// Lets the target's callbacks run again.
    void resumeTarget(void* target);
    /// True when the target is paused; false for unknown targets.
    bool isTargetPaused(const void* target) const;

    /// Multiplies the delta time of every callback (1 by default).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    /// Runs one frame of callbacks with the frame's delta time.
    void update(float dt);

private:
    struct Timer;
    /// An update callback: a plain function called with its argument, which is the target, or a
    /// std::function held here.
    struct UpdateCallback {
        void (*call)(void* argument, float dt) = nullptr;
        void* argument = nullptr;
        std::unique_ptr<std::function<void(float)>> function;

        UpdateCallback() = default;
        UpdateCallback(void (*plain)(void*, float), void* target) : call(plain), argument(target) {}
        explicit UpdateCallback(std::function<void(float)> callback);
        explicit operator bool() const { return call != nullptr; }
        void operator()(float dt) const { call(argument, dt); }
    };
    /// One update callback. The entries sit by value in one vector sorted by priority and order of
    /// scheduling, so a frame walks them without a pointer hop per target.
    struct UpdateEntry {
        UpdateCallback callback;
        std::uint64_t order = 0;
        int priority = 0;
        // The owner's paused state, copied here so the frame's walk touches one entry per target.
        bool paused = false;
        bool dead = false;
    };
    struct TargetEntry;

    TargetEntry& targetEntry(void* target, bool paused);
    TargetEntry* findTarget(const void* target) const;
    Timer* findTimer(const TargetEntry& entry, const std::string& key) const;
    /// The target's live update entry, or nullptr.
    UpdateEntry* findUpdate(const TargetEntry& entry);
    void scheduleUpdate(void* target, int priority, bool paused, UpdateCallback callback);
    /// Marks the target's update entry dead.
    void dropUpdate(TargetEntry& entry);
    void runUpdate(UpdateEntry& entry, float dt);
    void runTimers(TargetEntry& entry, float dt);
    void fireTimer(TargetEntry& entry, Timer& timer, float dt);
    void dropTargetIfEmpty(TargetEntry& entry);
    /// Lists the target for the sweep of dead timers after the frame.
    void noteDeadTimer(TargetEntry& entry);
    /// Moves the updates scheduled since the last merge into the sorted list.
    void mergePendingUpdates();
    void removeDeadEntries();

    std::vector<UpdateEntry> _updates;
    /// Updates scheduled since the last merge, in order of scheduling; merged before and after a frame.
    std::vector<UpdateEntry> _pendingUpdates;
    /// Every target entry, in the order made (by serial), until it is dead and swept.
    std::vector<std::unique_ptr<TargetEntry>> _targets;
    /// The targets with keyed callbacks, in the order they got their first one.
    std::vector<TargetEntry*> _timerTargets;
    PointerMap<TargetEntry*> _targetIndex;
    /// What the sweep after a frame visits, so that it does not walk every target: entries that died, and
    /// entries with dead timers. Swept in the order of _targets, as before there were lists.
    std::vector<TargetEntry*> _deadTargets;
    std::vector<TargetEntry*> _targetsWithDeadTimers;
    std::vector<TargetEntry*> _sweeping;
    std::uint64_t _nextSerial = 0;
    /// The update whose callback runs, and a callback it scheduled to replace itself meanwhile.
    UpdateEntry* _runningUpdate = nullptr;
    UpdateCallback _replacementCallback;
    std::uint64_t _nextOrder = 0;
    std::uint64_t _pass = 0;
    float _timeScale = 1.0f;
    bool _updating = false;
    /// Dead entries still in _updates, and whether one of them holds a closure.
    std::size_t _deadUpdates = 0;
    bool _deadUpdateHoldsClosure = false;
    /// A target listed for timers has none left (or died): the list drops it at the sweep.
    bool _timerTargetsStale = false;
};

} // namespace engine
