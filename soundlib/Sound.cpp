/*
 * Keeps a sound's path, mode, length and start defaults behind checked accessors, and hands
 * freeing back to the system that owns it.
 */
#include "soundlib/Sound.h"

#include "soundlib/System.h"

namespace soundlib {

Sound::Sound(System* system, std::string path, Mode mode, unsigned lengthMs)
    : _system(system), _path(std::move(path)), _mode(mode), _lengthMs(lengthMs)
{
}

Result Sound::setDefaults(float frequency, int priority)
{
    // Both values are checked before either is stored, so a bad priority leaves the old frequency
    // in place too.
    if (frequency <= 0.0f || priority < 0 || priority > kLowestPriority)
        return Result::ErrInvalidParam;
    _frequency = frequency;
    _priority = priority;
    return Result::Ok;
}

Result Sound::getDefaults(float* frequency, int* priority) const
{
    if (frequency)
        *frequency = _frequency;
    if (priority)
        *priority = _priority;
    return Result::Ok;
}

Result Sound::getMode(Mode* mode) const
{
    if (!mode)
        return Result::ErrInvalidParam;
    *mode = _mode;
    return Result::Ok;
}

Result Sound::getLength(unsigned* lengthMs) const
{
    if (!lengthMs)
        return Result::ErrInvalidParam;
    *lengthMs = _lengthMs;
    return Result::Ok;
}

Result Sound::release()
{
    // On success this object is destroyed during the call, so nothing after it may touch a member.
    return _system->releaseSound(this);
}

} // namespace soundlib
