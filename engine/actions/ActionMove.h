#pragma once
// Actions that move their target: move, jump and Bézier, relative and absolute.

#include "engine/actions/ActionIntervalBase.h"
#include "engine/base/Geometry.h"

namespace engine {

/// Base of the relative moves. Displacements add up: several relative moves on one node, or the node
/// moved by someone else meanwhile, all count.
class RelativeMove : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

protected:
    RelativeMove() = default;
    /// Places the target at its start plus the offset, keeping what others moved it by since the last call.
    void placeAtOffset(const Vec2& offset);

private:
    Vec2 _start;
    Vec2 _previous;
};

/// Moves the target by a displacement.
class MoveBy final : public RelativeMove {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void update(float t) override;

private:
    MoveBy() = default;

    Vec2 _delta;
};

/// Moves the target to a position, where it ends exactly.
class MoveTo final : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo() = default;

    Vec2 _start;
    Vec2 _end;
};

/// Moves the target by a displacement along `jumps` parabolic hops of the given height.
class JumpBy final : public RelativeMove {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void update(float t) override;

private:
    JumpBy() = default;

    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 0;
};

/// Moves the target to a position along parabolic hops, ending there exactly.
class JumpTo final : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    JumpTo() = default;

    Vec2 _start;
    Vec2 _end;
    float _height = 0.0f;
    int _jumps = 0;
};

/// The end point and the two control points of a cubic Bézier curve.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

/// Moves the target along a cubic Bézier curve whose points are relative to the start.
class BezierBy final : public RelativeMove {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void update(float t) override;

private:
    BezierBy() = default;

    BezierConfig _config;
};

/// Moves the target along a cubic Bézier curve of absolute points, ending exactly at its end point.
class BezierTo final : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierTo() = default;

    Vec2 _start;
    BezierConfig _config;
};

} // namespace engine
