#pragma once
// A loaded sound: a sample in memory or a stream read while it plays.

#include "soundlib/Mode.h"
#include "soundlib/Result.h"

#include <string>

namespace soundlib {

class System;

/// One sound made by System::createSound. The system owns it; release() frees it early.
/// Warning: the pointer dangles after release() or after its system is released.
class Sound {
public:
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Playback frequency and priority a channel takes when the sound starts on it.
    Result setDefaults(float frequency, int priority);
    Result getDefaults(float* frequency, int* priority) const;
    Result getMode(Mode* mode) const;
    /// Length in milliseconds; the stand-in derives it from the file size at a nominal 16 000 bytes per second.
    Result getLength(unsigned* lengthMs) const;
    /// The path the sound was made from, as the caller gave it.
    const std::string& path() const { return _path; }
    /// Stops every channel that plays the sound and frees it.
    Result release();

private:
    friend class System;
    Sound(System* system, std::string path, Mode mode, unsigned lengthMs);

    System* _system;
    std::string _path;
    Mode _mode;
    unsigned _lengthMs;
    float _frequency = kDefaultFrequency;
    int _priority = kDefaultPriority;
};

} // namespace soundlib
