#pragma once
// Outcome of every sound-library call. Callers may ignore it; a failed call changes nothing.

namespace soundlib {

/// What a call did: Ok, or why it did nothing.
enum class Result {
    Ok,
    ErrInvalidParam,      ///< an argument is out of range or a required pointer is null
    ErrFileNotFound,      ///< the sound's file does not exist or cannot be read
    ErrInvalidHandle,     ///< the channel stopped, was stolen, or its system is gone
    ErrNotInitialised,    ///< the system has not been initialised (or was closed)
    ErrInitialised,       ///< the call is only allowed before init
    ErrChannelUnavailable ///< every channel is busy with a sound of higher priority
};

/// A short English text for a result, for log lines.
const char* resultText(Result result);

} // namespace soundlib
