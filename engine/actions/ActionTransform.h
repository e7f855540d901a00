#pragma once
// Actions that shape their target in place: scale, rotate, skew and the orbit flip.

#include "engine/actions/ActionIntervalBase.h"

namespace engine {

/// Scales the target to x and y scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool initWithScale(float duration, float scaleX, float scaleY);

    float _scaleX = 1.0f, _scaleY = 1.0f;
    float _startX = 1.0f, _startY = 1.0f;
    float _endX = 1.0f, _endY = 1.0f;
};

/// Multiplies the target's x and y scales by factors.
class ScaleBy final : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    ScaleBy* clone() const override;
    /// Scales by the inverse factors; nullptr for a factor of zero.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy() = default;
};

/// Rotates the target to an angle (clockwise degrees), turning the shorter way; it ends at exactly the
/// angle given.
class RotateTo final : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo() = default;

    float _angle = 0.0f;
    float _start = 0.0f;
    float _turn = 0.0f;
};

/// Rotates the target by an angle (clockwise degrees).
class RotateBy final : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy() = default;

    float _angle = 0.0f;
    float _start = 0.0f;
};

/// Skews the target to x and y skew angles in degrees.
class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);

    SkewTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    SkewTo() = default;
    bool initWithSkew(float duration, float skewX, float skewY);

    float _skewX = 0.0f, _skewY = 0.0f;
    float _startX = 0.0f, _startY = 0.0f;
    float _endX = 0.0f, _endY = 0.0f;
};

/// Skews the target by x and y angles in degrees.
class SkewBy final : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);

    SkewBy* clone() const override;
    SkewBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    SkewBy() = default;
};

/// The orbit-camera flip, drawn flat: the camera's polar angle (angleZ, degrees) turns the target about
/// its vertical axis through Node::setRotation3DY, so 0 shows the face, 90 and 270 show the target edge-on.
/// The radius and the azimuth (angleX) are kept for callers but have no effect on a flat projection.
class OrbitCamera final : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);

    OrbitCamera* clone() const override;
    /// The same turn run backwards.
    OrbitCamera* reverse() const override;
    void update(float t) override;

private:
    OrbitCamera() = default;

    float _radius = 1.0f, _deltaRadius = 0.0f;
    float _angleZ = 0.0f, _deltaAngleZ = 0.0f;
    float _angleX = 0.0f, _deltaAngleX = 0.0f;
};

} // namespace engine
