/*
 * Reads and changes one playing voice through a handle that does not own it. A handle holds a weak
 * reference to the mixer state, a slot index and the generation the slot had when its sound
 * started. Each call first resolves these through liveSlot, then works directly on the shared
 * slot, so copies of a handle see each other's changes. When the slot no longer plays that sound,
 * setters change nothing and getters write a neutral value along with ErrInvalidHandle.
 */
#include "soundlib/Channel.h"

#include "soundlib/MixerState.h"

#include <algorithm>

namespace soundlib {

Channel::Channel(std::weak_ptr<detail::MixerState> state, int index, std::uint32_t generation)
    : _state(std::move(state)), _index(index), _generation(generation)
{
}

// Returns the slot only while it still plays the sound this handle was made for, else null. The
// pointer is meant for immediate use: resizing the channel list would invalidate it, so callers
// fetch it anew on each call.
detail::ChannelSlot* Channel::liveSlot() const
{
    const std::shared_ptr<detail::MixerState> state = _state.lock();
    // A default-made handle fails here: its weak reference is empty and its index is -1. The sign
    // is tested before the cast, which would turn -1 into a huge index.
    if (!state || _index < 0 || static_cast<std::size_t>(_index) >= state->channels.size())
        return nullptr;
    detail::ChannelSlot& slot = state->channels[static_cast<std::size_t>(_index)];
    // Both tests are needed. stopSlot clears the playing flag but leaves the generation, while a
    // reused slot plays again under a new one: a handle with generation 7 must not reach a sound
    // started as 8.
    if (!slot.playing || slot.generation != _generation)
        return nullptr;
    // The state outlives this call: only the system's release frees it, and that runs on this thread.
    return &slot;
}

Result Channel::stop()
{
    detail::ChannelSlot* slot = liveSlot();
    if (!slot)
        return Result::ErrInvalidHandle;
    // Clearing the playing flag makes every copy of this handle stale at once, so a second stop
    // answers ErrInvalidHandle.
    detail::MixerState::stopSlot(*slot);
    return Result::Ok;
}

Result Channel::setVolume(float volume)
{
    detail::ChannelSlot* slot = liveSlot();
    if (!slot)
        return Result::ErrInvalidHandle;
    // Only the lower end is limited: -0.5 is stored as 0, and 2.5 is stored as it is.
    slot->volume = std::max(volume, 0.0f);
    return Result::Ok;
}

Result Channel::getVolume(float* volume) const
{
    // The getters check the output pointer before the handle, so a null pointer answers
    // ErrInvalidParam even on a stale handle.
    if (!volume)
        return Result::ErrInvalidParam;
    const detail::ChannelSlot* slot = liveSlot();
    *volume = slot ? slot->volume : 0.0f;
    return slot ? Result::Ok : Result::ErrInvalidHandle;
}

Result Channel::setPan(float pan)
{
    detail::ChannelSlot* slot = liveSlot();
    if (!slot)
        return Result::ErrInvalidHandle;
    slot->pan = std::clamp(pan, -1.0f, 1.0f);
    return Result::Ok;
}

Result Channel::getPan(float* pan) const
{
    if (!pan)
        return Result::ErrInvalidParam;
    const detail::ChannelSlot* slot = liveSlot();
    *pan = slot ? slot->pan : 0.0f;
    return slot ? Result::Ok : Result::ErrInvalidHandle;
}

Result Channel::setPitch(float pitch)
{
    detail::ChannelSlot* slot = liveSlot();
    if (!slot)
        return Result::ErrInvalidHandle;
    slot->pitch = std::max(pitch, 0.0f);
    return Result::Ok;
}

Result Channel::getPitch(float* pitch) const
{
    if (!pitch)
        return Result::ErrInvalidParam;
    const detail::ChannelSlot* slot = liveSlot();
    *pitch = slot ? slot->pitch : 0.0f;
    return slot ? Result::Ok : Result::ErrInvalidHandle;
}

Result Channel::setLoopCount(int loopCount)
{
    // Unlike volume, pan and pitch, a bad count is refused and not corrected: -2 answers
    // ErrInvalidParam and the old count stays.
    if (loopCount < -1)
        return Result::ErrInvalidParam;
    detail::ChannelSlot* slot = liveSlot();
    if (!slot)
        return Result::ErrInvalidHandle;
    slot->loopCount = loopCount;
    return Result::Ok;
}

Result Channel::getLoopCount(int* loopCount) const
{
    if (!loopCount)
        return Result::ErrInvalidParam;
    const detail::ChannelSlot* slot = liveSlot();
    *loopCount = slot ? slot->loopCount : 0;
    return slot ? Result::Ok : Result::ErrInvalidHandle;
}

Result Channel::setPaused(bool paused)
{
    detail::ChannelSlot* slot = liveSlot();
    if (!slot)
        return Result::ErrInvalidHandle;
    // Pausing leaves the playing flag set, so the handle stays live and can resume the sound.
    slot->paused = paused;
    return Result::Ok;
}

Result Channel::getPaused(bool* paused) const
{
    if (!paused)
        return Result::ErrInvalidParam;
    const detail::ChannelSlot* slot = liveSlot();
    *paused = slot ? slot->paused : false;
    return slot ? Result::Ok : Result::ErrInvalidHandle;
}

// False comes only with ErrInvalidHandle, so a caller that treats every error as a failure must
// allow for a sound that simply ended.
Result Channel::isPlaying(bool* playing) const
{
    if (!playing)
        return Result::ErrInvalidParam;
    const detail::ChannelSlot* slot = liveSlot();
    *playing = slot != nullptr;
    return slot ? Result::Ok : Result::ErrInvalidHandle;
}

Result Channel::getPosition(unsigned* positionMs) const
{
    if (!positionMs)
        return Result::ErrInvalidParam;
    // The slot keeps fractions of a millisecond and the cast drops them: 33.33 answers 33.
    const detail::ChannelSlot* slot = liveSlot();
    *positionMs = slot ? static_cast<unsigned>(slot->positionMs) : 0u;
    return slot ? Result::Ok : Result::ErrInvalidHandle;
}

Result Channel::getIndex(int* index) const
{
    if (!index)
        return Result::ErrInvalidParam;
    // The handle keeps its index after going stale, but -1 is answered because the slot may belong
    // to another sound by then.
    const detail::ChannelSlot* slot = liveSlot();
    *index = slot ? _index : -1;
    return slot ? Result::Ok : Result::ErrInvalidHandle;
}

// Hands out the slot's own pointer without passing ownership; a stale handle gives null.
Result Channel::getCurrentSound(Sound** sound) const
{
    if (!sound)
        return Result::ErrInvalidParam;
    const detail::ChannelSlot* slot = liveSlot();
    *sound = slot ? slot->sound : nullptr;
    return slot ? Result::Ok : Result::ErrInvalidHandle;
}

} // namespace soundlib
