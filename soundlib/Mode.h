#pragma once
// How a sound is created and played back. The bits combine with |.

#include <cstdint>

namespace soundlib {

/// Creation and playback flags of a sound.
using Mode = std::uint32_t;

inline constexpr Mode kModeLoopOff = 0x1;          ///< plays once whatever the loop count
inline constexpr Mode kModeLoopNormal = 0x2;       ///< repeats as often as the channel's loop count says
inline constexpr Mode kMode2D = 0x8;               ///< no 3D positioning
inline constexpr Mode kModeCreateStream = 0x80;    ///< read while it plays; plays on one channel at a time
inline constexpr Mode kModeCreateSample = 0x100;   ///< decoded once into memory
inline constexpr Mode kModeUnique = 0x20000;       ///< plays on one channel at a time: playing it again restarts it

/// Defaults of a new sound until Sound::setDefaults changes them.
inline constexpr float kDefaultFrequency = 44100.0f;
/// Priority 0 is the most important and 256 the least; a busy system steals the least important channel.
inline constexpr int kDefaultPriority = 128;
inline constexpr int kLowestPriority = 256;

} // namespace soundlib
