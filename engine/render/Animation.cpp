/*
 * Plays a list of sprite frames over time. An Animation holds the frames with their delays in
 * units, and an Animate is the action that runs it on a sprite. On creation the Animate turns the
 * delays into start points between 0 and 1; startWithTarget() then resets the playback state,
 * update() shows the frames whose start has been reached, and stop() can put the first picture
 * back. Frames are reference counted, and holders retain what they store.
 */
#include "engine/render/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "Animation";

} // namespace

// Answers null for a null frame, which addSpriteFrame() depends on to skip it. The delay is a
// number of units, not seconds.
AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits)
{
    if (!frame)
        return nullptr;
    auto* entry = new AnimationFrame();
    frame->retain();
    entry->_frame = frame;
    entry->_delayUnits = delayUnits;
    entry->autorelease();
    return entry;
}

AnimationFrame::~AnimationFrame() { safeRelease(_frame); }

Animation* Animation::create()
{
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

// Gives each frame a delay of one unit. Null frames are skipped, so the animation may have fewer
// frames than the list.
Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

// Shares the AnimationFrame objects with the caller by retaining them, without copying.
Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops)
{
    Animation* animation = create();
    for (AnimationFrame* frame : frames) {
        if (!frame) {
            logMessage(kTag, "null animation frame skipped");
            continue;
        }
        frame->retain();
        animation->_frames.push_back(frame);
    }
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

Animation::~Animation()
{
    for (AnimationFrame* frame : _frames)
        frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    AnimationFrame* entry = AnimationFrame::create(frame, 1.0f);
    if (!entry) {
        logMessage(kTag, "null sprite frame skipped");
        return;
    }
    // create() returned an autoreleased entry, so without this reference the list would hold a
    // dead pointer once the pool is drained.
    entry->retain();
    _frames.push_back(entry);
}

float Animation::getTotalDelayUnits() const
{
    float units = 0.0f;
    for (const AnimationFrame* frame : _frames)
        units += frame->getDelayUnits();
    return units;
}

// The new list shares its AnimationFrame objects with this one. The restore flag is not a
// parameter of create() and has to be copied separately.
Animation* Animation::clone() const
{
    Animation* copy = create(_frames, _delayPerUnit, _loops);
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

Animate* Animate::create(Animation* animation)
{
    // Checked here because initWithAnimation() uses the pointer at once.
    if (!animation) {
        logMessage(kTag, "animate refused: null animation");
        return nullptr;
    }
    auto* animate = new Animate();
    return autoreleaseIfInitialized(animate, animate->initWithAnimation(animation));
}

bool Animate::initWithAnimation(Animation* animation)
{
    animation->retain();
    _animation = animation;
    // Each frame starts at the share of the units before it.
    const float total = animation->getTotalDelayUnits();
    float before = 0.0f;
    for (const AnimationFrame* frame : animation->getFrames()) {
        // Delays of 1, 2 and 1 units give starts of 0, 0.25 and 0.75. A total of 0 puts every
        // start at 0, so the first update runs straight to the last frame. update() uses one index
        // for this list and the frames, so the animation must not gain frames afterwards.
        _splitTimes.push_back(total > 0.0f ? before / total : 0.0f);
        before += frame->getDelayUnits();
    }
    // The action's duration spans all the loops, which is why update() has to split its progress
    // into loops again.
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate::~Animate()
{
    safeRelease(_animation);
    safeRelease(_originalFrame);
}

// The copy gets its own Animation, so changing the settings of one does not affect the other.
Animate* Animate::clone() const { return create(_animation->clone()); }

// Delays travel with their frames, and the new action works out its own starts: units 1, 3 start
// at 0 and 0.25, reversed they start at 0 and 0.75.
Animate* Animate::reverse() const
{
    std::vector<AnimationFrame*> frames(_animation->getFrames().rbegin(), _animation->getFrames().rend());
    Animation* reversed = Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Any other target gives null, and update() then does nothing.
    _sprite = dynamic_cast<Sprite*>(target);
    if (!_sprite)
        logMessage(kTag, "animate needs a sprite target");
    safeRelease(_originalFrame);
    // Taken before the first update() replaces the picture, and retained because the sprite may
    // let go of it.
    if (_sprite && _animation->getRestoreOriginalFrame() && _sprite->getSpriteFrame()) {
        _originalFrame = _sprite->getSpriteFrame();
        _originalFrame->retain();
    }
    // Starts from the first frame again, so the same action can be run more than once.
    _nextFrame = 0;
    _executedLoops = 0;
    _currentFrameIndex = -1;
}

void Animate::stop()
{
    // Done before the base stop(), while _sprite and _target are still set.
    if (_sprite && _originalFrame && _target)
        _sprite->setSpriteFrame(_originalFrame);
    safeRelease(_originalFrame);
    _sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t)
{
    if (!_sprite)
        return;
    // With 3 loops, t = 0.5 becomes 1.5: loop 1, halfway through. At t = 1 this is skipped, since
    // the remainder of 3 would be 0, the start of a loop; t stays 1 and the frames still left are
    // shown, ending on the last.
    if (t < 1.0f) {
        const float loops = static_cast<float>(_animation->getLoops());
        t *= loops;
        const auto loop = static_cast<unsigned>(std::floor(t));
        // Rewinds once per new loop. Within a loop _nextFrame only moves forward, so a frame is
        // not set again on each update.
        if (loop > _executedLoops) {
            _nextFrame = 0;
            _executedLoops = loop;
        }
        t = std::fmod(t, 1.0f);
    }
    const std::vector<AnimationFrame*>& frames = _animation->getFrames();
    // Catches up after a long step: with starts 0, 0.25 and 0.75 and t = 0.5, frames 0 and 1 are
    // set in turn and _nextFrame becomes 2. Stopping at the first later start relies on the starts
    // never decreasing, which holds as long as no delay is negative.
    for (std::size_t i = _nextFrame; i < frames.size(); ++i) {
        if (_splitTimes[i] > t)
            break;
        _sprite->setSpriteFrame(frames[i]->getSpriteFrame());
        _currentFrameIndex = static_cast<int>(i);
        _nextFrame = i + 1;
    }
}

} // namespace engine
