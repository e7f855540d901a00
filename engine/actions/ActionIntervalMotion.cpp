// Interval actions that change where the target is and how it is shaped: move, jump, Bézier, scale,
// rotate, skew and the orbit flip.

#include "engine/actions/ActionInterval.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Height above the straight path after progress t of `jumps` hops; exactly 0 at the start and the end.
float hopHeight(float height, int jumps, float t)
{
    // With height 50 and 2 jumps, t = 0.25 gives phase 0.5 and the peak 50 * 4 * 0.5 * 0.5 = 50; t
    // = 0.5 gives phase 0, the landing between the hops. At t = 1 the product is a whole number,
    // so the phase is 0 again. Zero jumps keep the phase at 0, a flat path. An ease that sends t
    // below 0 makes the phase negative, and the path dips under the line.
    const float phase = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return height * 4.0f * phase * (1.0f - phase);
}

/// One coordinate of a cubic Bézier curve; exactly `a` at 0 and exactly `d` at 1.
float cubicBezier(float a, float b, float c, float d, float t)
{
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At t = 1, u is
    // exactly 0, so the first three terms vanish without rounding.
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

} // namespace

// --- RelativeMove ---

void RelativeMove::startWithTarget(Node* target)
{
    // Both points begin at the current position, so the first update sees no outside movement
    // unless something moves the target in between.
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _previous = _start;
}

void RelativeMove::placeAtOffset(const Vec2& offset)
{
    // Whatever moved the target since the last update is added to the start, so this move combines
    // with others instead of overwriting them. If the last update put x at 50 and other code moved
    // it to 60, the start shifts by 10 and an offset of 60 now lands on 70. This must come before
    // setPosition, which replaces the position being compared.
    _start += _target->getPosition() - _previous;
    const Vec2 position = _start + offset;
    _target->setPosition(position);
    // Recorded after each placement; a stale value would make the next update count this action's
    // own movement as an outside one.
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
    // A relative move needs no knowledge of where it started: the negated delta leads back from
    // wherever the target is when the reverse starts.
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
    // The start point is read here and not in create, so one action can run again from a different
    // place.
    _start = target->getPosition();
}

void MoveTo::update(float t)
{
    // The position is absolute, so movement by other code during the action is overwritten at the
    // next update, unlike in the relative moves.
    _target->setPosition(interpolate(_start, _end, t));
}

// --- JumpBy, JumpTo ---

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    auto* jump = new JumpBy();
    jump->_delta = delta;
    jump->_height = height;
    // A negative count becomes 0, which leaves a straight move without hops.
    jump->_jumps = std::max(jumps, 0);
    return autoreleaseIfInitialized(jump, jump->initWithDuration(duration));
}

JumpBy* JumpBy::clone() const
{
    return create(_duration, _delta, _height, _jumps);
}

JumpBy* JumpBy::reverse() const
{
    // The height and the count stay as they are because the hops are symmetric in time: progress t
    // and 1 - t give the same height, so the reverse retraces the same arcs.
    return create(_duration, -_delta, _height, _jumps);
}

void JumpBy::update(float t)
{
    // The hop is part of the offset, so outside movement is still carried along in the middle of a
    // jump.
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
    // At t = 1 the line is exactly the end point and the hop is 0, so the target lands on the
    // position asked for.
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
    // The control points swap places, as the curve meets them in the other order. With end (100,
    // 0) and control points (20, 50) and (80, 50), the reverse has end (-100, 0) and control
    // points (-20, 50) and (-80, 50).
    return create(_duration, {-end, _config.controlPoint_2 - end, _config.controlPoint_1 - end});
}

void BezierBy::update(float t)
{
    const BezierConfig& c = _config;
    // The curve starts at 0 because the configured points are offsets from the start;
    // placeAtOffset adds the start itself.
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
    // Here the configured points are absolute, so the recorded start position serves as the first
    // point of the curve. The result is set directly and replaces any outside movement.
    _target->setPosition(cubicBezier(_start.x, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                         cubicBezier(_start.y, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t));
}

// --- ScaleTo, ScaleBy ---

bool ScaleTo::initWithScale(float duration, float scaleX, float scaleY)
{
    // Shared by ScaleTo and ScaleBy: the same two fields hold final scales in the first and
    // factors in the second.
    _scaleX = scaleX;
    _scaleY = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* scale = new ScaleTo();
    return autoreleaseIfInitialized(scale, scale->initWithScale(duration, scaleX, scaleY));
}

ScaleTo* ScaleTo::clone() const
{
    return create(_duration, _scaleX, _scaleY);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    // The end values are kept apart from the configured ones so that ScaleBy can work out its own
    // at each start while clone still copies the original settings.
    _endX = _scaleX;
    _endY = _scaleY;
}

void ScaleTo::update(float t)
{
    _target->setScale(interpolate(_startX, _endX, t), interpolate(_startY, _endY, t));
}

ScaleBy* ScaleBy::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    auto* scale = new ScaleBy();
    return autoreleaseIfInitialized(scale, scale->initWithScale(duration, scaleX, scaleY));
}

ScaleBy* ScaleBy::clone() const
{
    return create(_duration, _scaleX, _scaleY);
}

ScaleBy* ScaleBy::reverse() const
{
    // A factor of 0 on either axis has no inverse and would divide by zero, so callers must expect
    // nullptr. Otherwise a factor of 2 reverses to 0.5, and a negative factor keeps its sign.
    if (_scaleX == 0.0f || _scaleY == 0.0f)
        return nullptr;
    return create(_duration, 1.0f / _scaleX, 1.0f / _scaleY);
}

void ScaleBy::startWithTarget(Node* target)
{
    // The base start must run first: it reads the start scale and sets the ends to the bare
    // factors, which the next lines replace. From a scale of 1.5 a factor of 2 ends at 3.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _scaleX;
    _endY = _startY * _scaleY;
}

// --- RotateTo, RotateBy ---

RotateTo* RotateTo::create(float duration, float angle)
{
    auto* rotate = new RotateTo();
    rotate->_angle = angle;
    return autoreleaseIfInitialized(rotate, rotate->initWithDuration(duration));
}

RotateTo* RotateTo::clone() const
{
    return create(_duration, _angle);
}

// Going from 350 to 10, the remainder of -340 by 360 is 20, so the target turns 20 degrees forward
// through 360 instead of 340 back. Going from 0 to 270, it is -90. Start angles beyond one full
// turn are handled the same way.
void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // The turn of at most half a circle either way that reaches the same direction.
    _turn = std::remainder(_angle - _start, 360.0f);
}

void RotateTo::update(float t)
{
    // Within the turn the angle runs from the start; at the end it is the angle asked for, which shows
    // the same direction as start + turn.
    _target->setRotation(t == 1.0f ? _angle : _start + _turn * t);
}

RotateBy* RotateBy::create(float duration, float angle)
{
    auto* rotate = new RotateBy();
    rotate->_angle = angle;
    return autoreleaseIfInitialized(rotate, rotate->initWithDuration(duration));
}

RotateBy* RotateBy::clone() const
{
    return create(_duration, _angle);
}

RotateBy* RotateBy::reverse() const
{
    return create(_duration, -_angle);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t)
{
    // The angle is not reduced to the shortest turn, so 720 makes two full turns. It is counted
    // from the rotation at the start, so rotation set by other code in the meantime is
    // overwritten.
    _target->setRotation(_start + _angle * t);
}

// --- SkewTo, SkewBy ---

bool SkewTo::initWithSkew(float duration, float skewX, float skewY)
{
    // Shared by both skews: SkewTo reads these as final angles, SkewBy as amounts to add.
    _skewX = skewX;
    _skewY = skewY;
    return initWithDuration(duration);
}

SkewTo* SkewTo::create(float duration, float skewX, float skewY)
{
    auto* skew = new SkewTo();
    return autoreleaseIfInitialized(skew, skew->initWithSkew(duration, skewX, skewY));
}

SkewTo* SkewTo::clone() const
{
    return create(_duration, _skewX, _skewY);
}

void SkewTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getSkewX();
    _startY = target->getSkewY();
    _endX = _skewX;
    _endY = _skewY;
}

void SkewTo::update(float t)
{
    _target->setSkewX(interpolate(_startX, _endX, t));
    _target->setSkewY(interpolate(_startY, _endY, t));
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY)
{
    auto* skew = new SkewBy();
    return autoreleaseIfInitialized(skew, skew->initWithSkew(duration, deltaX, deltaY));
}

SkewBy* SkewBy::clone() const
{
    return create(_duration, _skewX, _skewY);
}

SkewBy* SkewBy::reverse() const
{
    return create(_duration, -_skewX, -_skewY);
}

void SkewBy::startWithTarget(Node* target)
{
    // As in ScaleBy, the base start has to come first because it fills the start values used below
    // and writes the ends that are then replaced, here by sums instead of products.
    SkewTo::startWithTarget(target);
    _endX = _startX + _skewX;
    _endY = _startY + _skewY;
}

// --- OrbitCamera ---

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX)
{
    auto* orbit = new OrbitCamera();
    orbit->_radius = radius;
    orbit->_deltaRadius = deltaRadius;
    orbit->_angleZ = angleZ;
    orbit->_deltaAngleZ = deltaAngleZ;
    orbit->_angleX = angleX;
    orbit->_deltaAngleX = deltaAngleX;
    return autoreleaseIfInitialized(orbit, orbit->initWithDuration(duration));
}

OrbitCamera* OrbitCamera::clone() const
{
    return create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

OrbitCamera* OrbitCamera::reverse() const
{
    // Each value starts where the forward run ended and its change is negated: an angle of 30 with
    // a change of 90 reverses to 120 with -90.
    return create(_duration, _radius + _deltaRadius, -_deltaRadius, _angleZ + _deltaAngleZ, -_deltaAngleZ,
                  _angleX + _deltaAngleX, -_deltaAngleX);
}

void OrbitCamera::update(float t)
{
    // The angle comes from the configured values, not from the target's rotation at the start, so
    // the target jumps to the starting angle at the first update. An angle of 30 with a change of
    // 90 stands at 75 halfway.
    _target->setRotation3DY(interpolate(_angleZ, _angleZ + _deltaAngleZ, t));
}

} // namespace engine
