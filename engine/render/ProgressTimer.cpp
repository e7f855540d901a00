/*
 * Shows part of a sprite according to a percentage, either as a bar quad or as a clock-like
 * polygon, and provides two actions that animate that percentage. Drawing asks visibleBarRect or
 * visibleSweep for the shape in the timer's own space, using the content size taken from the
 * sprite. The actions look up the timer when they start and then write through setPercentage on
 * each update, so its clamping applies to them too.
 */
#include "engine/render/ProgressTimer.h"

#include "engine/base/Log.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "ProgressTimer";

Vec2 clamp01(const Vec2& v) { return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)}; }

/// Clockwise angle from twelve o'clock of a direction, in [0, 2 pi).
float clockAngle(const Vec2& direction)
{
    // Swapping the usual atan2 arguments measures from +y and clockwise: (1, 0) gives pi/2, while
    // (-1, 0) gives -pi/2 and is shifted to 3 pi/2.
    float angle = std::atan2(direction.x, direction.y);
    if (angle < 0.0f)
        angle += 2.0f * kPi;
    return angle;
}

/// Where a ray from a point inside the box leaves it.
Vec2 boxExit(const Vec2& from, const Vec2& direction, const Size& box)
{
    // The nearest edge in the direction of travel wins. An axis without movement sets no limit,
    // and a zero direction leaves t infinite, so the start point is returned.
    float t = INFINITY;
    if (direction.x > 0.0f)
        t = std::min(t, (box.width - from.x) / direction.x);
    else if (direction.x < 0.0f)
        t = std::min(t, -from.x / direction.x);
    if (direction.y > 0.0f)
        t = std::min(t, (box.height - from.y) / direction.y);
    else if (direction.y < 0.0f)
        t = std::min(t, -from.y / direction.y);
    return std::isfinite(t) ? from + direction * t : from;
}

// Logs and returns null for a null target as well as for a node of another type; the actions then
// do nothing on update.
ProgressTimer* timerOf(Node* target)
{
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (!timer)
        logMessage(kTag, "progress action needs a progress timer target");
    return timer;
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer();
    const bool ready = sprite && timer->init();
    if (ready) {
        timer->setAnchorPoint(Vec2(0.5f, 0.5f));
        timer->setSprite(sprite);
    }
    return autoreleaseIfInitialized(timer, ready);
}

ProgressTimer::~ProgressTimer() { safeRelease(_sprite); }

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (sprite == _sprite)
        return;
    // Retained before the old sprite is released, in case the old one holds the last other
    // reference to the new one.
    if (sprite)
        sprite->retain();
    safeRelease(_sprite);
    _sprite = sprite;
    // Copied once: if the sprite changes size later, the timer keeps this size until another
    // sprite is set.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage)
{
    // NaN needs its own test because std::clamp would pass it through.
    _percentage = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { _midpoint = clamp01(midpoint); }

Rect ProgressTimer::visibleBarRect() const
{
    const float alpha = _percentage / 100.0f;
    const Vec2 rate = clamp01(_barChangeRate);
    // An axis with rate 0 stays at full extent and one with rate 1 follows the percentage. With
    // rate (1, 0), midpoint (0, 0.5) and 25 percent, x spans -0.125 to 0.125 and is then slid to 0
    // to 0.25. The extent never exceeds 1, so sliding always finds room.
    const Vec2 halfExtent = Vec2((1.0f - rate.x) + alpha * rate.x, (1.0f - rate.y) + alpha * rate.y) * 0.5f;
    Vec2 low = _midpoint - halfExtent, high = _midpoint + halfExtent;
    // Slide the extent back inside the picture rather than cutting it at an edge.
    if (low.x < 0.0f) { high.x -= low.x; low.x = 0.0f; }
    if (high.x > 1.0f) { low.x -= high.x - 1.0f; high.x = 1.0f; }
    if (low.y < 0.0f) { high.y -= low.y; low.y = 0.0f; }
    if (high.y > 1.0f) { low.y -= high.y - 1.0f; high.y = 1.0f; }
    if (_reverse) {
        // Mirrored on the axes that grow, so the bar grows from the other side.
        const Vec2 shownLow = low, shownHigh = high;
        if (rate.x > 0.0f) { low.x = 1.0f - shownHigh.x; high.x = 1.0f - shownLow.x; }
        if (rate.y > 0.0f) { low.y = 1.0f - shownHigh.y; high.y = 1.0f - shownLow.y; }
    }
    const float w = getContentSize().width, h = getContentSize().height;
    return Rect(low.x * w, low.y * h, (high.x - low.x) * w, (high.y - low.y) * h);
}

// Builds a fan outline: the midpoint first, then the rim points in order of angle. In a 100 by 100
// box with a central midpoint, 25 percent gives (50, 50), (50, 100), the corner (100, 100) and
// (100, 50).
std::vector<Vec2> ProgressTimer::visibleSweep() const
{
    if (_percentage <= 0.0f)
        return {};
    const Size box = getContentSize();
    const Vec2 centre(_midpoint.x * box.width, _midpoint.y * box.height);
    const float sweep = _percentage / 100.0f * 2.0f * kPi;
    // Clockwise angles; a reversed timer mirrors them.
    auto direction = [&](float angle) {
        const float a = _reverse ? -angle : angle;
        return Vec2(std::sin(a), std::cos(a));
    };
    std::vector<std::pair<float, Vec2>> rim;
    rim.emplace_back(0.0f, boxExit(centre, direction(0.0f), box));
    for (const Vec2& corner : {Vec2(0, 0), Vec2(box.width, 0), Vec2(box.width, box.height), Vec2(0, box.height)}) {
        const Vec2 offset = corner - centre;
        // A midpoint lying on a corner has no direction towards it, and the outline already holds
        // that point as its centre.
        if (offset.lengthSquared() == 0.0f)
            continue;
        // Flipping x for a reversed timer measures corners in the same sense as the sweep, so one
        // comparison serves both directions.
        float angle = clockAngle(_reverse ? Vec2(-offset.x, offset.y) : offset);
        // Strict bounds leave out corners lying on the first or last ray, whose exit points are
        // added separately.
        if (angle > 0.0f && angle < sweep)
            rim.emplace_back(angle, corner);
    }
    rim.emplace_back(sweep, boxExit(centre, direction(sweep), box));
    // Corners were added in box order, which is not the order in which the sweep meets them.
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec2> outline{centre};
    for (const auto& point : rim)
        outline.push_back(point.second);
    return outline;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (!_sprite || _percentage <= 0.0f)
        return;
    DrawCommand command;
    command.node = this;
    command.transform = transform;
    command.globalZOrder = getGlobalZOrder();
    command.name = _sprite->getDrawName();
    // The timer's displayed colour and opacity tint the sprite's own.
    command.color = modulateColor(Color4B(getDisplayedColor(), getDisplayedOpacity()),
                                  Color4B(_sprite->getColor(), _sprite->getOpacity()));
    if (_type == Type::BAR) {
        const Rect shown = visibleBarRect();
        command.kind = DrawCommand::Kind::Quad;
        command.origin = shown.origin;
        command.size = shown.size;
    } else {
        command.kind = DrawCommand::Kind::Polygon;
        command.size = getContentSize();
        command.points = visibleSweep();
        command.color = modulateColor(colorForFrameName(command.name), command.color);
    }
    renderer.addCommand(std::move(command));
}

ProgressTo* ProgressTo::create(float duration, float percentage)
{
    auto* action = new ProgressTo();
    action->_to = percentage;
    return autoreleaseIfInitialized(action, action->initWithDuration(duration));
}

// Only the goal is copied; the starting percentage belongs to a run, not to the action.
ProgressTo* ProgressTo::clone() const { return create(_duration, _to); }

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _timer = timerOf(target);
    // Read at each start, so a repeated run continues from wherever the timer stands by then.
    _from = _timer ? _timer->getPercentage() : 0.0f;
}

void ProgressTo::update(float t)
{
    if (_timer)
        _timer->setPercentage(interpolate(_from, _to, t));
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    auto* action = new ProgressFromTo();
    action->_from = fromPercentage;
    action->_to = toPercentage;
    return autoreleaseIfInitialized(action, action->initWithDuration(duration));
}

ProgressFromTo* ProgressFromTo::clone() const { return create(_duration, _from, _to); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(_duration, _to, _from); }

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Unlike ProgressTo, the start value is fixed at creation, so the timer jumps to it whatever
    // it showed before. That is also what lets reverse simply swap the two ends.
    _timer = timerOf(target);
}

void ProgressFromTo::update(float t)
{
    if (_timer)
        _timer->setPercentage(interpolate(_from, _to, t));
}

} // namespace engine
