#pragma once
// Frame animations and the action that plays them on a sprite.

#include "engine/actions/ActionIntervalBase.h"
#include "engine/base/Ref.h"

#include <vector>

namespace engine {

class Sprite;
class SpriteFrame;

/// One frame of an animation and how many delay units it shows for.
class AnimationFrame : public Ref {
public:
    /// A frame (retained) shown for the delay units, in the release pool; nullptr for a null frame.
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return _frame; }
    float getDelayUnits() const { return _delayUnits; }

private:
    AnimationFrame() = default;

    SpriteFrame* _frame = nullptr;
    float _delayUnits = 1.0f;
};

/// A list of frames with a delay per unit, a loop count and whether to show the original frame afterwards.
class Animation : public Ref {
public:
    /// An animation with no frames, in the release pool.
    static Animation* create();
    /// Each frame one unit long; null frames are skipped with a log line.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned loops = 1);
    /// Frames with their own units (retained); null entries are skipped with a log line.
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    ~Animation() override;

    /// Adds a frame of one unit.
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<AnimationFrame*>& getFrames() const { return _frames; }
    /// Sum of the frames' units.
    float getTotalDelayUnits() const;
    /// Seconds per unit.
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    /// Seconds one loop lasts.
    float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    /// When on, the sprite shows the frame it had before once the animation stops.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    /// A copy sharing the frames, in the release pool.
    Animation* clone() const;

private:
    Animation() = default;

    std::vector<AnimationFrame*> _frames;
    float _delayPerUnit = 0.0f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

/// Plays an animation on a sprite: duration = one loop x loops. A target that is not a sprite is left
/// unchanged with a log line.
class Animate final : public ActionInterval {
public:
    /// nullptr (with a log line) for a null animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animate* clone() const override;
    /// The frames in reverse order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return _animation; }
    /// The index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return _currentFrameIndex; }

private:
    Animate() = default;
    bool initWithAnimation(Animation* animation);

    Animation* _animation = nullptr;
    std::vector<float> _splitTimes;
    SpriteFrame* _originalFrame = nullptr;
    Sprite* _sprite = nullptr;
    std::size_t _nextFrame = 0;
    unsigned _executedLoops = 0;
    int _currentFrameIndex = -1;
};

} // namespace engine
