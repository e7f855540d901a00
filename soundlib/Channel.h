#pragma once
// A handle to one playing voice of the system. Copies name the same voice.

#include "soundlib/Result.h"

#include <cstdint>
#include <memory>

namespace soundlib {

class Sound;
namespace detail {
struct MixerState;
struct ChannelSlot;
}

/// Handle of one channel as it was when a sound started on it. Once that sound stops, ends, or its
/// channel is taken by another sound, every call answers ErrInvalidHandle and changes nothing.
class Channel {
public:
    /// A handle that names no channel.
    Channel() = default;

    /// True for a default-made handle (never for a stale one: ask isPlaying).
    bool isNull() const { return _index < 0; }

    /// Stops the sound; the handle goes stale.
    Result stop();
    /// Gain, 0 silent and 1 as recorded; negative values are taken as 0.
    Result setVolume(float volume);
    Result getVolume(float* volume) const;
    /// Pan from -1 (left) to 1 (right); clamped.
    Result setPan(float pan);
    Result getPan(float* pan) const;
    /// Playback speed, 1 as recorded; negative values are taken as 0.
    Result setPitch(float pitch);
    Result getPitch(float* pitch) const;
    /// -1 repeats for ever, 0 plays once, n plays n more times. Only sounds made with kModeLoopNormal repeat.
    Result setLoopCount(int loopCount);
    Result getLoopCount(int* loopCount) const;
    /// A paused channel keeps its place and its sound; it does not advance.
    Result setPaused(bool paused);
    Result getPaused(bool* paused) const;
    /// Whether the sound still plays (paused counts as playing). A stale handle answers false and ErrInvalidHandle.
    Result isPlaying(bool* playing) const;
    /// Play position in milliseconds.
    Result getPosition(unsigned* positionMs) const;
    /// Index of the channel in the system, 0 to the channel count less one.
    Result getIndex(int* index) const;
    /// The sound that plays on the channel.
    Result getCurrentSound(Sound** sound) const;

private:
    friend class System;
    Channel(std::weak_ptr<detail::MixerState> state, int index, std::uint32_t generation);
    detail::ChannelSlot* liveSlot() const;

    std::weak_ptr<detail::MixerState> _state;
    int _index = -1;
    std::uint32_t _generation = 0;
};

} // namespace soundlib
