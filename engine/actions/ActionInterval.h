#pragma once
// Actions that take time: the composition actions (sequence, spawn, repeat, delay) and the actions that
// move, scale, rotate, skew, fade, tint, blink or flip their target.

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <concepts>
#include <cstdint>
#include <vector>

namespace engine {

/// An action that runs for its duration. Each step adds the frame's dt to the elapsed time, so an action
/// of duration d is done after exactly d seconds of stepped time (within float tolerance) and its last
/// update is at progress exactly 1. A duration of zero is done at the first step.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    /// Seconds stepped since the start.
    float getElapsed() const { return static_cast<float>(_elapsed); }

protected:
    ActionInterval() = default;

    /// Sets the duration; a negative or NaN duration becomes 0 with a log line.
    bool initWithDuration(float duration);

    /// Slack in seconds under which two times of an action of this length count as equal.
    static float timeTolerance(float duration);
    /// The value at progress t; exactly `from` at 0 and exactly `to` at 1.
    static float interpolate(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }
    static Vec2 interpolate(const Vec2& from, const Vec2& to, float t)
    {
        return {interpolate(from.x, to.x, t), interpolate(from.y, to.y, t)};
    }

private:
    // Kept in double so that long actions stepped at small dt do not drift.
    double _elapsed = 0.0;
};

/// Runs its actions one after the other. Instant and zero-length actions run when the sequence reaches
/// them, once each and in order; a sequence of zero length runs them all in its first step. Stopping the
/// sequence (or its target) stops the running action, and the actions after it never run.
class Sequence final : public ActionInterval {
public:
    /// A sequence of the actions in order; a trailing nullptr is allowed. nullptr (with a log line) when
    /// a null action comes before another one.
    template <typename... Actions>
        requires(std::convertible_to<Actions, FiniteTimeAction*> && ...)
    static Sequence* create(Actions... actions)
    {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    /// A sequence of the actions in the vector, same rules.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    ~Sequence() override;

    Sequence* clone() const override;
    /// The reversed actions in reverse order, or nullptr when one of them has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> _actions;
    /// End time of each action from the start of the sequence.
    std::vector<float> _ends;
    /// Actions before this index have finished in the current run.
    std::size_t _finished = 0;
    /// True when the action at _finished has been started.
    bool _currentStarted = false;
};

/// Runs its actions at the same time; it lasts as long as the longest. Shorter actions finish at their
/// own end; instant ones run at the first step.
class Spawn final : public ActionInterval {
public:
    /// A spawn of the actions; same rules as Sequence::create.
    template <typename... Actions>
        requires(std::convertible_to<Actions, FiniteTimeAction*> && ...)
    static Spawn* create(Actions... actions)
    {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    /// A spawn of the actions in the vector.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    ~Spawn() override;

    Spawn* clone() const override;
    /// The reversed actions together, or nullptr when one of them has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> _actions;
    /// Per action, whether it has finished in the current run.
    std::vector<bool> _finished;
};

/// Runs its action a number of times, restarting it each time; zero times does nothing.
class Repeat final : public ActionInterval {
public:
    /// Repeats the action; nullptr (with a log line) when the action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned getTimes() const { return _times; }

private:
    Repeat() = default;
    bool initWithAction(FiniteTimeAction* action, unsigned times);
    /// Finishes the running pass; false when that stopped this action.
    bool finishPass();

    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 0;
    unsigned _completed = 0;
    bool _innerRunning = false;
};

/// Runs its action again and again until stopped; never done. Time left over when a pass ends carries
/// into the next one, so the passes keep their rhythm.
class RepeatForever final : public Action {
public:
    /// Repeats the action for ever; nullptr (with a log line) when the action is null.
    static RepeatForever* create(ActionInterval* action);

    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return _inner; }

private:
    RepeatForever() = default;

    ActionInterval* _inner = nullptr;
};

/// Waits for its duration; useful in sequences.
class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;

private:
    DelayTime() = default;
};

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

/// Fades the target's opacity to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool initWithOpacity(float duration, uint8_t opacity);

    uint8_t _opacity = 255;
    float _start = 255.0f;
};

/// Fades the target to fully opaque.
class FadeIn final : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    /// A fade out of the same duration.
    ActionInterval* reverse() const override;

private:
    FadeIn() = default;
};

/// Fades the target to fully clear.
class FadeOut final : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    /// A fade in of the same duration.
    ActionInterval* reverse() const override;

private:
    FadeOut() = default;
};

/// Tints the target's colour to a value.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;

    Color3B _color;
    /// Start and end channels as floats; TintBy's end may fall outside 0..255 and is clamped when set.
    float _start[3] = {};
    float _end[3] = {};
};

/// Adds signed amounts to the target's colour channels; each channel stays within 0..255.
class TintBy final : public TintTo {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    TintBy() = default;

    int16_t _delta[3] = {};
};

/// Toggles the target's visibility `blinks` times; at the end (or when stopped) it is as visible as it
/// was at the start.
class Blink final : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Blink() = default;

    int _blinks = 0;
    bool _originalVisible = true;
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
