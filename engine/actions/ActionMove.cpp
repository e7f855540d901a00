// Actions that move their target: move, jump and Bézier.

#include "engine/actions/ActionMove.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Height above the straight path after progress t of `jumps` hops; exactly 0 at the start and the end.
float hopHeight(float height, int jumps, float t)
{
    // Only the fraction within the current hop remains: with 2 jumps, t = 0.25 gives phase 0.5,
    // the middle of the first hop. At t = 1 the product is whole and the phase 0, so the target
    // lands on the path. Zero jumps leave the path straight.
    const float phase = std::fmod(t * static_cast<float>(jumps), 1.0f);
    // The factor 4 * phase * (1 - phase) peaks at 1 in mid-hop: a height of 50 gives 50 at phase
    // 0.5 and 37.5 at phase 0.25.
    return height * 4.0f * phase * (1.0f - phase);
}

/// One coordinate of a cubic Bézier curve; exactly `a` at 0 and exactly `d` at 1.
float cubicBezier(float a, float b, float c, float d, float t)
{
    // At t = 1 this is exactly 0 and cancels the first three terms, so no rounding reaches the end
    // point.
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

} // namespace

// --- RelativeMove ---

void RelativeMove::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _previous = _start;
}

void RelativeMove::placeAtOffset(const Vec2& offset)
{
    // The difference is what others moved the target by since this action last placed it, and it
    // shifts the whole path. Started at x = 0 and placed at 10, then pushed to 15 by someone else,
    // the target has its start moved to 5, so an offset of 20 puts it at 25.
    _start += _target->getPosition() - _previous;
    const Vec2 position = _start + offset;
    _target->setPosition(position);
    // Without this the next call would take the action's own step for a move made by others and
    // add it twice.
    _previous = position;
}

// --- MoveBy, MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    auto* move = new MoveBy();
    move->_delta = delta;
    return autoreleaseIfInitialized(move, move->initWithDuration(duration));
}

MoveBy* MoveBy::clone() const
{
    return create(_duration, _delta);
}

MoveBy* MoveBy::reverse() const
{
    return create(_duration, -_delta);
}

void MoveBy::update(float t)
{
    placeAtOffset(_delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    auto* move = new MoveTo();
    move->_end = position;
    return autoreleaseIfInitialized(move, move->initWithDuration(duration));
}

MoveTo* MoveTo::clone() const
{
    return create(_duration, _end);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t)
{
    // Worked out from the saved start alone, so a move made by others between two steps is
    // overwritten, unlike in the relative moves.
    _target->setPosition(interpolate(_start, _end, t));
}

// --- JumpBy, JumpTo ---

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    auto* jump = new JumpBy();
    jump->_delta = delta;
    jump->_height = height;
    // A negative count would make the phase negative and send the hops below the path: -1 jump at
    // t = 0.5 would give -3 times the height. It becomes 0, a straight move.
    jump->_jumps = std::max(jumps, 0);
    return autoreleaseIfInitialized(jump, jump->initWithDuration(duration));
}

JumpBy* JumpBy::clone() const
{
    return create(_duration, _delta, _height, _jumps);
}

JumpBy* JumpBy::reverse() const
{
    // The height keeps its sign, so the way back hops upwards too; as a hop is symmetric, it
    // retraces the same arc.
    return create(_duration, -_delta, _height, _jumps);
}

void JumpBy::update(float t)
{
    placeAtOffset({_delta.x * t, _delta.y * t + hopHeight(_height, _jumps, t)});
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    auto* jump = new JumpTo();
    jump->_end = position;
    jump->_height = height;
    jump->_jumps = std::max(jumps, 0);
    return autoreleaseIfInitialized(jump, jump->initWithDuration(duration));
}

JumpTo* JumpTo::clone() const
{
    return create(_duration, _end, _height, _jumps);
}

void JumpTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void JumpTo::update(float t)
{
    const Vec2 line = interpolate(_start, _end, t);
    _target->setPosition(line.x, line.y + hopHeight(_height, _jumps, t));
}

// --- BezierBy, BezierTo ---

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    auto* bezier = new BezierBy();
    bezier->_config = config;
    return autoreleaseIfInitialized(bezier, bezier->initWithDuration(duration));
}

BezierBy* BezierBy::clone() const
{
    return create(_duration, _config);
}

BezierBy* BezierBy::reverse() const
{
    // The same curve walked from its end back to the start, in points relative to the end.
    const Vec2 end = _config.endPosition;
    // The control points swap places because the walk meets the second one first. An end of (100,
    // 0) with controls (20, 50) and (90, 30) becomes an end of (-100, 0) with controls (-10, 30)
    // and (-80, 50).
    return create(_duration, {-end, _config.controlPoint_2 - end, _config.controlPoint_1 - end});
}

void BezierBy::update(float t)
{
    const BezierConfig& c = _config;
    // The curve begins at 0 because placeAtOffset adds the start itself.
    placeAtOffset({cubicBezier(0.0f, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                   cubicBezier(0.0f, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t)});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    auto* bezier = new BezierTo();
    bezier->_config = config;
    return autoreleaseIfInitialized(bezier, bezier->initWithDuration(duration));
}

BezierTo* BezierTo::clone() const
{
    return create(_duration, _config);
}

void BezierTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void BezierTo::update(float t)
{
    const BezierConfig& c = _config;
    // The control points are used as absolute positions; only the first point of the curve depends
    // on where the target stood at the start.
    _target->setPosition(cubicBezier(_start.x, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                         cubicBezier(_start.y, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t));
}

} // namespace engine
