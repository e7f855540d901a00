/*
 * Turns a phase into a node position: updateAnimation advances the phase, finds the path point for
 * it and places the node at the default position plus the scaled point. Waypoints, times and
 * control flags are matched by index, and the times must rise for the segment search to work. A
 * tween or a direct call can also change the phase, but the node moves only at the next
 * updateAnimation.
 */
#include "module/hunt/scene/AnimationPoint.h"

#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

std::shared_ptr<AnimationPoint> AnimationPoint::createWithDefaultPosition(const engine::Vec2& position,
                                                                          bool backAndForth, float phase)
{
    auto point = qv_engine_allocator<AnimationPoint>::alloc();
    if (!point->initWithDefaultPosition(position, backAndForth, phase))
        return nullptr;
    return point;
}

AnimationPoint::~AnimationPoint() = default;

bool AnimationPoint::initWithDefaultPosition(const engine::Vec2& position, bool backAndForth, float startPhase)
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    isBackAndForth = backAndForth;
    defaultPosition = position;
    phase = startPhase;
    defaultPhase = startPhase;
    // init resets the direction and the scale but not the phase, so the values set above survive;
    // a different waypointScale has to be set after this call.
    return init();
}

bool AnimationPoint::init()
{
    setAnchorPoint({0.0f, 0.0f});
    tweenToDefaultPhaseAction = nullptr;
    tweenToPhaseAction = nullptr;
    waypointScale = 1.0f;
    isReversing = false;
    return true;
}

void AnimationPoint::updateTweenAction(float value, const std::string& key)
{
    // The key must match the one the tween methods pass, or their tweens would have no effect.
    if (key == "phase")
        phase = value;
}

void AnimationPoint::advancePhase(float step)
{
    // Looping wraps the overshoot: 0.9 plus 0.3 gives 0.2. A phase of exactly 1 stays, so the
    // path's end can be reached.
    if (!isBackAndForth) {
        phase += step;
        while (phase > 1.0f)
            phase -= 1.0f;
        while (phase < 0.0f)
            phase += 1.0f;
        return;
    }
    // Back and forth mirrors the overshoot instead: forward, 0.9 plus 0.3 wraps to 0.2 and becomes
    // 0.8, now reversing; backward, 0.1 minus 0.3 wraps to 0.8 and becomes 0.2, now forward.
    if (isReversing) {
        phase -= step;
        if (phase < 0.0f) {
            while (phase < 0.0f)
                phase += 1.0f;
            phase = 1.0f - phase;
            isReversing = false;
        }
        return;
    }
    phase += step;
    if (phase > 1.0f) {
        while (phase > 1.0f)
            phase -= 1.0f;
        phase = 1.0f - phase;
        isReversing = true;
    }
}

engine::Vec2 AnimationPoint::pathPoint() const
{
    const std::size_t count = std::min(waypointTimes.size(), waypoints.size());
    for (std::size_t i = 1; i < count; ++i) {
        if (!(phase <= waypointTimes[i]))
            continue;
        std::size_t start = i - 1;
        std::size_t end = i;
        std::size_t control = 0;
        bool curve = false;
        // A control point joins its two neighbours into one quadratic Bezier curve, and both
        // halves must pick the same three points. With times 0, 0.2 and 0.5 and a control point in
        // the middle, phase 0.1 gives t = 0.2 and phase 0.3 gives t = 0.6 on the same curve. A
        // flag on the first or last waypoint leaves a straight segment.
        if (isControlPoint(i - 1) && i >= 2) {
            start = i - 2;
            control = i - 1;
            curve = true;
        } else if (isControlPoint(i) && i + 1 < count) {
            control = i;
            end = i + 1;
            curve = true;
        }
        const float ts = waypointTimes[start];
        const float te = waypointTimes[end];
        const float span = te - ts;
        // Two waypoints at one time make a zero-length segment: stand at its end.
        const float t = span != 0.0f ? 1.0f - (te - phase) / span : 1.0f;
        const float u = 1.0f - t;
        const engine::Vec2& a = waypoints[start];
        const engine::Vec2& b = waypoints[end];
        if (!curve)
            return {u * a.x + t * b.x, u * a.y + t * b.y};
        const engine::Vec2& k = waypoints[control];
        const double twoTU = 2.0 * static_cast<double>(t) * static_cast<double>(u);
        return {static_cast<float>(u * u * a.x + twoTU * k.x + t * t * b.x),
                static_cast<float>(u * u * a.y + twoTU * k.y + t * t * b.y)};
    }
    // Reached when the phase is past the last time or fewer than two waypoints have times.
    return waypoints.empty() ? engine::Vec2{} : waypoints.front();
}

void AnimationPoint::updateAnimation(float step)
{
    advancePhase(step);
    const engine::Vec2 point = pathPoint();
    setPosition(defaultPosition.x + waypointScale * point.x, defaultPosition.y + waypointScale * point.y);
}

void AnimationPoint::tweenToPhase(float target, float seconds)
{
    // Stops an earlier tween first, so that two never write the phase at once.
    stopAllActions();
    tweenToPhaseAction = runAction(engine::ActionTween::create(seconds, "phase", phase, target));
}

void AnimationPoint::tweenToDefaultPhaseWithTime(float seconds)
{
    stopAllActions();
    tweenToDefaultPhaseAction = runAction(engine::ActionTween::create(seconds, "phase", phase, defaultPhase));
}
