// Actions that shape their target in place: scale, rotate, skew and the orbit flip.

#include "engine/actions/ActionTransform.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

// --- ScaleTo, ScaleBy ---

bool ScaleTo::initWithScale(float duration, float scaleX, float scaleY)
{
    // ScaleTo reads these as the scales to reach, ScaleBy as factors. They stay untouched while
    // the action runs, so clone and a later start see the values given at creation.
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
    // The end is kept apart from the requested scale so that ScaleBy can replace it after this
    // call and still share update.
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
    // A scale multiplied by zero cannot be brought back by another factor, and the division below
    // would not give a finite one. Callers must be ready for nullptr.
    if (_scaleX == 0.0f || _scaleY == 0.0f)
        return nullptr;
    // Factors of 4 and 0.5 become 0.25 and 2, so a target taken from scale 1 to 4 and 0.5 returns
    // to 1 on both axes.
    return create(_duration, 1.0f / _scaleX, 1.0f / _scaleY);
}

void ScaleBy::startWithTarget(Node* target)
{
    // This must come first: it reads the start scales used below, and it sets the ends to the bare
    // factors, which are then overwritten.
    ScaleTo::startWithTarget(target);
    // Computed anew at each start, so repeated runs compound: a factor of 2 takes scale 1 to 2,
    // and the next run takes 2 to 4.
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
    // The angle is not reduced to a half circle as in RotateTo, so 720 makes two full turns.
    // Rotation set by others between steps is overwritten.
    _target->setRotation(_start + _angle * t);
}

// --- SkewTo, SkewBy ---

bool SkewTo::initWithSkew(float duration, float skewX, float skewY)
{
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
    // SkewTo ends at the given angles; SkewBy replaces both ends after this call and inherits the
    // update.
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
    // Negated differences undo the skew by addition, so unlike the reverse of ScaleBy this one
    // exists for zero as well.
    return create(_duration, -_skewX, -_skewY);
}

void SkewBy::startWithTarget(Node* target)
{
    SkewTo::startWithTarget(target);
    // Added to the start angle read by the call above: a target skewed by 10 with a difference of
    // 30 ends at 40, and a second run takes it to 70.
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
    // Begins where this orbit ends, with the differences negated: angleZ 30 with a difference of
    // 90 becomes 120 with -90, which runs back to 30. Radius and angleX are turned round alike, so
    // reversing twice restores the settings, apart from rounding.
    return create(_duration, _radius + _deltaRadius, -_deltaRadius, _angleZ + _deltaAngleZ, -_deltaAngleZ,
                  _angleX + _deltaAngleX, -_deltaAngleX);
}

void OrbitCamera::update(float t)
{
    // The angle comes from the settings and not from the target's current turn, so the first step
    // puts the target near angleZ whatever it showed before.
    _target->setRotation3DY(interpolate(_angleZ, _angleZ + _deltaAngleZ, t));
}

} // namespace engine
