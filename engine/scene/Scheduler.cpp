#include "engine/scene/Scheduler.h"

#include "engine/base/Prefetch.h"

#include <algorithm>

namespace engine {

namespace {

/// Dead plain updates, or dead targets, gathered before one pass erases them from their list: each pass moves
/// the whole list behind the first of them.
constexpr std::size_t kDeadEntriesPerSweep = 64;

} // namespace

struct Scheduler::Timer {
    std::string key;
    std::function<void(float)> callback;
    float interval = 0.0f;
    unsigned repeat = 0;
    float delay = 0.0f;
    bool useDelay = false;
    // -1 until the first frame after scheduling, which only starts the count.
    float elapsed = -1.0f;
    unsigned timesExecuted = 0;
    std::uint64_t addedInPass = 0;
    bool dead = false;

    bool runsForever() const { return repeat == kRepeatForever; }
};

struct Scheduler::TargetEntry {
    void* target = nullptr;
    bool paused = false;
    bool dead = false;
    bool hasUpdate = false;
    int updatePriority = 0;
    std::uint64_t updateOrder = 0;
    std::vector<std::unique_ptr<Timer>> timers;
    std::size_t liveTimers = 0;
    bool listedForTimers = false;
    bool listedWithDeadTimers = false;
    /// Order of making: the order of _targets.
    std::uint64_t serial = 0;
};

Scheduler::UpdateCallback::UpdateCallback(std::function<void(float)> callback)
{
    if (!callback)
        return;
    function = std::make_unique<std::function<void(float)>>(std::move(callback));
    argument = function.get();
    call = [](void* held, float dt) { (*static_cast<std::function<void(float)>*>(held))(dt); };
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetEntry* Scheduler::findTarget(const void* target) const
{
    TargetEntry* const* entry = _targetIndex.find(target);
    return entry ? *entry : nullptr;
}

Scheduler::TargetEntry& Scheduler::targetEntry(void* target, bool paused)
{
    if (TargetEntry* entry = findTarget(target))
        return *entry;
    auto entry = std::make_unique<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    entry->serial = _nextSerial++;
    TargetEntry& result = *entry;
    _targets.push_back(std::move(entry));
    _targetIndex.set(target, &result);
    return result;
}

Scheduler::Timer* Scheduler::findTimer(const TargetEntry& entry, const std::string& key) const
{
    for (const auto& timer : entry.timers)
        if (!timer->dead && timer->key == key)
            return timer.get();
    return nullptr;
}

void Scheduler::schedule(std::function<void(float)> callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key)
{
    if (!callback || !target)
        return;
    TargetEntry& entry = targetEntry(target, paused);
    if (Timer* existing = findTimer(entry, key)) {
        // The key keeps its timing and repeat count; only what it calls and how often change.
        existing->interval = std::max(interval, 0.0f);
        existing->callback = std::move(callback);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(interval, 0.0f);
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0.0f;
    // Timers added while a frame runs wait for the next frame.
    timer->addedInPass = _updating ? _pass : 0;
    entry.timers.push_back(std::move(timer));
    ++entry.liveTimers;
    if (!entry.listedForTimers) {
        entry.listedForTimers = true;
        _timerTargets.push_back(&entry);
    }
}

void Scheduler::schedule(std::function<void(float)> callback, void* target, float interval, bool paused,
                         const std::string& key)
{
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return;
    Timer* timer = findTimer(*entry, key);
    if (!timer)
        return;
    timer->dead = true;
    --entry->liveTimers;
    noteDeadTimer(*entry);
    dropTargetIfEmpty(*entry);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    const TargetEntry* entry = findTarget(target);
    return entry && findTimer(*entry, key);
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const TargetEntry& entry)
{
    if (!entry.hasUpdate)
        return nullptr;
    const std::uint64_t order = entry.updateOrder;
    if (!_pendingUpdates.empty() && order >= _pendingUpdates.front().order) {
        const auto it = std::lower_bound(_pendingUpdates.begin(), _pendingUpdates.end(), order,
                                         [](const UpdateEntry& e, std::uint64_t o) { return e.order < o; });
        return it != _pendingUpdates.end() && it->order == order ? &*it : nullptr;
    }
    const int priority = entry.updatePriority;
    const auto it = std::lower_bound(_updates.begin(), _updates.end(), order, [priority](const UpdateEntry& e, std::uint64_t o) {
        return e.priority != priority ? e.priority < priority : e.order < o;
    });
    return it != _updates.end() && it->order == order ? &*it : nullptr;
}

void Scheduler::dropUpdate(TargetEntry& entry)
{
    if (UpdateEntry* update = findUpdate(entry)) {
        update->dead = true;
        ++_deadUpdates;
        if (update->callback.function)
            _deadUpdateHoldsClosure = true;
    }
    entry.hasUpdate = false;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, std::function<void(float)> callback)
{
    scheduleUpdate(target, priority, paused, UpdateCallback(std::move(callback)));
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, void (*callback)(void* target, float dt))
{
    scheduleUpdate(target, priority, paused, UpdateCallback(callback, target));
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, UpdateCallback callback)
{
    if (!callback || !target)
        return;
    TargetEntry& owner = targetEntry(target, paused);
    if (owner.hasUpdate) {
        if (owner.updatePriority == priority) {
            UpdateEntry* update = findUpdate(owner);
            // A callback replacing itself keeps running to its end; the new one takes over afterwards.
            if (update == _runningUpdate)
                _replacementCallback = std::move(callback);
            else
                update->callback = std::move(callback);
            return;
        }
        dropUpdate(owner);
    }
    UpdateEntry& entry = _pendingUpdates.emplace_back();
    entry.priority = priority;
    entry.order = _nextOrder++;
    entry.callback = std::move(callback);
    entry.paused = owner.paused;
    owner.hasUpdate = true;
    owner.updatePriority = priority;
    owner.updateOrder = entry.order;
}

void Scheduler::unscheduleUpdate(void* target)
{
    TargetEntry* entry = findTarget(target);
    if (!entry || !entry->hasUpdate)
        return;
    dropUpdate(*entry);
    dropTargetIfEmpty(*entry);
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return;
    for (auto& timer : entry->timers)
        timer->dead = true;
    entry->liveTimers = 0;
    if (!entry->timers.empty())
        noteDeadTimer(*entry);
    if (entry->hasUpdate)
        dropUpdate(*entry);
    dropTargetIfEmpty(*entry);
}

void Scheduler::unscheduleAll()
{
    std::vector<void*> targets;
    targets.reserve(_targets.size());
    for (const auto& target : _targets)
        if (!target->dead)
            targets.push_back(target->target);
    for (void* target : targets)
        unscheduleAllForTarget(target);
}

void Scheduler::dropTargetIfEmpty(TargetEntry& entry)
{
    // An empty target forgets its paused state, so a new object at the same address starts clean.
    if (entry.dead || entry.liveTimers > 0 || entry.hasUpdate)
        return;
    entry.dead = true;
    // A callback may have emptied this entry and scheduled the target anew: keep the new entry's index.
    if (TargetEntry* const* indexed = _targetIndex.find(entry.target); indexed && *indexed == &entry)
        _targetIndex.erase(entry.target);
    _deadTargets.push_back(&entry);
}

void Scheduler::noteDeadTimer(TargetEntry& entry)
{
    if (entry.liveTimers == 0)
        _timerTargetsStale = true;
    if (!entry.listedWithDeadTimers) {
        entry.listedWithDeadTimers = true;
        _targetsWithDeadTimers.push_back(&entry);
    }
}

void Scheduler::pauseTarget(void* target)
{
    if (TargetEntry* entry = findTarget(target)) {
        entry->paused = true;
        if (UpdateEntry* update = findUpdate(*entry))
            update->paused = true;
    }
}

void Scheduler::resumeTarget(void* target)
{
    if (TargetEntry* entry = findTarget(target)) {
        entry->paused = false;
        if (UpdateEntry* update = findUpdate(*entry))
            update->paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const
{
    const TargetEntry* entry = findTarget(target);
    return entry && entry->paused;
}

inline void Scheduler::runUpdate(UpdateEntry& entry, float dt)
{
    // The entry stays in place while its callback runs: additions go to the pending list.
    _runningUpdate = &entry;
    entry.callback(dt);
    _runningUpdate = nullptr;
    if (_replacementCallback) [[unlikely]] {
        if (!entry.dead)
            entry.callback = std::move(_replacementCallback);
        _replacementCallback = UpdateCallback();
    }
}

void Scheduler::fireTimer(TargetEntry& entry, Timer& timer, float dt)
{
    // A timer on its last call is over before the call, so a callback that schedules its own key
    // again (a one-shot that re-arms itself) gets a new timer instead of changing the dying one.
    ++timer.timesExecuted;
    const bool last = !timer.runsForever() && timer.timesExecuted > timer.repeat;
    if (last) {
        timer.dead = true;
        --entry.liveTimers;
        noteDeadTimer(entry);
    }
    std::function<void(float)> callback = std::move(timer.callback);
    timer.callback = nullptr;
    callback(dt);
    if (!timer.callback && !timer.dead)
        timer.callback = std::move(callback);
    if (last)
        dropTargetIfEmpty(entry);
}

void Scheduler::runTimers(TargetEntry& entry, float dt)
{
    for (std::size_t i = 0; i < entry.timers.size() && !entry.dead && !entry.paused; ++i) {
        Timer& timer = *entry.timers[i];
        if (timer.dead || timer.addedInPass == _pass)
            continue;
        if (timer.elapsed < 0.0f) {
            timer.elapsed = 0.0f;
            continue;
        }
        timer.elapsed += dt;
        if (timer.useDelay) {
            if (timer.elapsed < timer.delay)
                continue;
            timer.elapsed -= timer.delay;
            timer.useDelay = false;
            fireTimer(entry, timer, timer.delay);
        }
        // Catch up when a frame is longer than the interval; interval 0 fires once with the frame's time.
        while (!timer.dead && !entry.paused) {
            const float interval = timer.interval > 0.0f ? timer.interval : timer.elapsed;
            if (timer.elapsed < interval)
                break;
            timer.elapsed -= interval;
            fireTimer(entry, timer, interval);
            if (timer.elapsed <= 0.0f)
                break;
        }
    }
}

void Scheduler::mergePendingUpdates()
{
    if (_pendingUpdates.empty())
        return;
    // Every pending entry was scheduled after every listed one, so equal priorities stay in order.
    std::stable_sort(_pendingUpdates.begin(), _pendingUpdates.end(),
                     [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    const auto middle = static_cast<std::ptrdiff_t>(_updates.size());
    _updates.reserve(_updates.size() + _pendingUpdates.size());
    for (UpdateEntry& entry : _pendingUpdates)
        if (!entry.dead)
            _updates.push_back(std::move(entry));
    _pendingUpdates.clear();
    std::inplace_merge(_updates.begin(), _updates.begin() + middle, _updates.end(),
                       [](const UpdateEntry& a, const UpdateEntry& b) {
                           return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
                       });
}

void Scheduler::update(float dt)
{
    dt *= _timeScale;
    mergePendingUpdates();
    _updating = true;
    ++_pass;
    // By index and without a reference kept across calls: the list does not grow during the walk.
    const std::size_t count = _updates.size();
    // The targets lie apart on the heap and most updates are short: ask for a target a few entries on.
    constexpr std::size_t kPrefetchAhead = 4;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count)
            prefetchObject(_updates[i + kPrefetchAhead].callback.argument, 1);
        UpdateEntry& entry = _updates[i];
        if (!entry.dead && !entry.paused)
            runUpdate(entry, dt);
    }
    // Targets given timers by the callbacks above are appended, and their new timers skip this pass.
    for (std::size_t i = 0; i < _timerTargets.size(); ++i) {
        TargetEntry& entry = *_timerTargets[i];
        if (!entry.dead && !entry.paused && entry.liveTimers > 0)
            runTimers(entry, dt);
    }
    _updating = false;
    mergePendingUpdates();
    removeDeadEntries();
}

void Scheduler::removeDeadEntries()
{
    // Each list says whether it has anything to sweep. A dead plain update holds nothing and the walk skips
    // it, so the finished particles and effects of a few frames gather before one erase moves the list;
    // one holding a closure goes after its frame, as what the closure holds must.
    const std::size_t gathered = std::max(kDeadEntriesPerSweep, _updates.size() / 4);
    if (_deadUpdates > 0 && (_deadUpdateHoldsClosure || _deadUpdates >= gathered)) {
        _deadUpdates = 0;
        _deadUpdateHoldsClosure = false;
        std::erase_if(_updates, [](const UpdateEntry& entry) { return entry.dead; });
    }
    // Dropping a timer drops what its callback holds, which may unschedule more: sweep until none is left,
    // each round in the order of _targets, then of the timers.
    const auto bySerial = [](const TargetEntry* a, const TargetEntry* b) { return a->serial < b->serial; };
    while (!_targetsWithDeadTimers.empty()) {
        _sweeping.swap(_targetsWithDeadTimers);
        std::sort(_sweeping.begin(), _sweeping.end(), bySerial);
        for (TargetEntry* target : _sweeping) {
            target->listedWithDeadTimers = false;
            std::erase_if(target->timers, [](const std::unique_ptr<Timer>& timer) { return timer->dead; });
        }
        _sweeping.clear();
    }
    // After the sweep, which may have emptied more targets.
    if (_timerTargetsStale) {
        _timerTargetsStale = false;
        std::erase_if(_timerTargets, [](TargetEntry* target) {
            target->listedForTimers = !target->dead && target->liveTimers > 0;
            return !target->listedForTimers;
        });
    }
    // A dead target is out of the index and its timers are swept already, so dropping it runs nothing: the
    // dead ones gather like the updates. _targets is in serial order, so one pass along the sorted dead list
    // finds them without reading each entry.
    if (_deadTargets.size() < std::max(kDeadEntriesPerSweep, _targets.size() / 4))
        return;
    std::sort(_deadTargets.begin(), _deadTargets.end(), bySerial);
    std::size_t kept = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        if (next < _deadTargets.size() && _targets[i].get() == _deadTargets[next]) {
            ++next;
            continue;
        }
        if (kept != i)
            _targets[kept] = std::move(_targets[i]);
        ++kept;
    }
    _targets.resize(kept);
    _deadTargets.clear();
}

} // namespace engine
