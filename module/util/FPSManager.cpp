/*
 * Turns each frame's time step into a smoothed, clamped frame time and the ratio derived from it.
 * The first request creates the tracker, schedules its update and publishes it through an atomic
 * pointer, which later requests read directly.
 */
#include "module/util/FPSManager.h"

#include "engine/scene/Director.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"

#include <algorithm>

namespace {

constexpr int kUpdatePriority = -10;
// Not exactly 1/60 and 1/30: the ratio then stays strictly between 1 and 2.
constexpr float kShortestFrame = 0.016667f;
constexpr float kLongestFrame = 0.033333f;

} // namespace

const std::shared_ptr<FPSManager>& FPSManager::makeShared()
{
    static std::shared_ptr<FPSManager> shared;
    if (!shared) {
        shared = qv_managed_allocator<FPSManager>::alloc();
        if (shared)
            shared->scheduleUpdates();
    }
    // Stores the address of the static pointer, which outlives the call. After a failed allocation
    // nothing is published, so the next request tries again.
    if (shared)
        made.store(&shared, std::memory_order_release);
    return shared;
}

void FPSManager::scheduleUpdates()
{
    // On the scheduler directly: the tracker never joins a running scene.
    engine::Director::instance().getScheduler()->scheduleUpdate(this, kUpdatePriority, false,
                                                                [this](float dt) { update(dt); });
}

float FPSManager::medianOfRecent() const
{
    const float first = _recent[0], second = _recent[1], third = _recent[2];
    if ((first > second && first < third) || (first < second && first > third))
        return first;
    if ((second > first && second < third) || (second < first && second > third))
        return second;
    return third;
}

void FPSManager::update(float dt)
{
    _recent[_nextSlot - 1] = dt;
    _nextSlot = _nextSlot % 3 + 1;

    const auto& switches = DebugVariables::sharedVariables()->fpsDebug;
    float frame = dt;
    if (switches[0])
        frame = medianOfRecent();
    // A single 0.05 second frame after a steady 0.016 moves the average only to 0.0194.
    _smoothed = 0.1f * frame + 0.9f * _smoothed;
    const float used = switches[1] ? frame : _smoothed;

    // The clamp does not touch _smoothed: a 2 second stall lifts it to about 0.21, and the ratio
    // then stays at its upper bound for several frames.
    _frameTime = std::clamp(used, kShortestFrame, kLongestFrame);
    // This equals 60 times the frame time: 0.025 seconds gives 1.5.
    _ratio = 60.0f / (1.0f / _frameTime);
}
