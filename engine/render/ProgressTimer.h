#pragma once
// The progress timer: shows part of a sprite as a bar or a clock-hand sweep, and the actions that drive it.

#include "engine/actions/ActionIntervalBase.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class Sprite;

/// Shows the percentage of its sprite. A bar grows from the midpoint along the axes the bar change rate
/// enables (rate 1 on an axis: that axis grows with the percentage; 0: it stays whole). A radial timer
/// sweeps clockwise from twelve o'clock around the midpoint (counter-clockwise when reversed).
/// The content size is the sprite's; anchor (0.5, 0.5).
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    /// A radial timer of the sprite (retained); nullptr for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    /// 0 to 100; values outside are clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    /// Where the bar grows from or the sweep turns around, as a fraction of the size; clamped to 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    /// Per axis, how much the bar's extent follows the percentage (0..1).
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    /// A bar grows from the mirrored side; a sweep turns counter-clockwise.
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }

    /// The part of a bar shown, in the content's points.
    Rect visibleBarRect() const;
    /// The outline of the part of a radial timer shown, in the content's points; empty at 0 %.
    std::vector<Vec2> visibleSweep() const;

    /// A bar adds one quad of the visible part; a sweep adds one polygon in the frame's colour.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ProgressTimer() = default;

private:
    Sprite* _sprite = nullptr;
    Type _type = Type::RADIAL;
    float _percentage = 0.0f;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.0f, 1.0f};
    bool _reverse = false;
};

/// Moves a progress timer's percentage from where it is to a value.
class ProgressTo final : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);

    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressTo() = default;

    float _to = 0.0f;
    float _from = 0.0f;
    ProgressTimer* _timer = nullptr;
};

/// Moves a progress timer's percentage from one value to another.
class ProgressFromTo final : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    /// From the end value back to the start value.
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressFromTo() = default;

    float _from = 0.0f;
    float _to = 0.0f;
    ProgressTimer* _timer = nullptr;
};

} // namespace engine
